/*
 * Keeps the loaded levels in one list in `World`, whose first entry is the active level. Entering
 * a level appends it, puts all its roots into the scene, refreshes what changed and then fires
 * `Loaded`. Unloading takes the level off the list before destroying its roots, then fires
 * `Unloaded`.
 */
#include "host/object/Level.h"

#include "host/object/Log.h"
#include "host/object/Objects.h"
#include "host/object/SceneObject.h"
#include "host/object/World.h"

namespace Host {

Ref<Level> Level::Enter(const std::string& name, const List<Handle<SceneObject>>& roots, LevelLoadMode mode) {
    if (mode == LevelLoadMode::Single) {
        // `All` gives a copy, since each `Unload` shortens the list in `World`.
        for (const Ref<Level>& level : All())
            level->Unload();
        for (const Handle<SceneObject>& root : SceneObject::Roots()) {
            if (root && !root->mKeptAcrossLevels && !root->OwnTransform().ParentPointer())
                Objects::DestroyNow(root);
        }
    }

    const auto level = New<Level>(name);
    World::Get().levels.Add(level);
    // Every root is in the scene before the first notification, so that behaviours can find one another.
    List<Component*> changed;
    for (const Handle<SceneObject>& root : roots) {
        root->mLevel = level;
        root->EnterScene(nullptr, changed);
    }
    SceneObject::RefreshAll(changed);
    Log::Guard("Level.Loaded", [&] { Loaded(level, mode); });
    return level;
}

void Level::Unload() {
    // Holds the level until `Unloaded` has run, as the list may have the last other reference.
    const Ref<Level> self = this;
    // A repeated or nested call finds the level gone and stops here, so `Unloaded` fires once.
    if (!World::Get().levels.Remove(self))
        return;
    for (const Handle<SceneObject>& root : Roots()) {
        if (root && root->GetLevel() == self)
            Objects::DestroyNow(root);
    }
    Log::Guard("Level.Unloaded", [&] { Unloaded(self); });
}

bool Level::IsLoaded() const {
    return World::Get().levels.Contains(this);
}

List<Handle<SceneObject>> Level::Roots() const {
    List<Handle<SceneObject>> roots = SceneObject::Roots();
    roots.RemoveAll([this](const Handle<SceneObject>& root) { return root->mLevel != this; });
    return roots;
}

Ref<Level> Level::Active() {
    const List<Ref<Level>>& levels = World::Get().levels;
    return levels.empty() ? nullptr : levels[0];
}

// With levels A, B, C, activating C gives C, A, B. An unloaded level is not put back.
void Level::MakeActive() {
    const Ref<Level> self = this;
    if (World::Get().levels.Remove(self))
        World::Get().levels.Insert(0, self);
}

Ref<Level> Level::Find(const std::string& name) {
    for (const Ref<Level>& level : World::Get().levels) {
        if (level->mName == name)
            return level;
    }
    return nullptr;
}

List<Ref<Level>> Level::All() {
    return World::Get().levels;
}

} // namespace Host
