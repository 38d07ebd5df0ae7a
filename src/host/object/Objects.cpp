#include "host/object/Objects.h"

#include "host/object/SceneObject.h"
#include "host/object/Time.h"
#include "host/object/World.h"

namespace Host {

void Objects::Destroy(const Ref<HostObject>& object, float delaySeconds) {
    if (object)
        World::Get().doomed.Add({object, Time::GameSeconds() + (delaySeconds > 0 ? delaySeconds : 0)});
}

void Objects::DestroyNow(const Ref<HostObject>& object) {
    // The argument may be a field that a notification overwrites.
    if (const Ref<HostObject> held = object)
        held->DestroySelf();
}

Ref<HostObject> Objects::Clone(const Ref<HostObject>& original) {
    return original ? original->CloneSelf() : nullptr;
}

List<Handle<Component>> Objects::FindComponents(const Type* type, bool includeInactive) {
    List<Handle<Component>> found;
    for (const SceneObject* root : World::Get().roots)
        found.AddRange(root->GetComponentsInChildren(type, includeInactive));
    return found;
}

void Objects::DestroyAll() {
    // Destruction may make new objects; give up on a behaviour that does so without end.
    constexpr int kMostRounds = 16;
    World& world = World::Get();
    for (int round = 0; round < kMostRounds && !world.roots.empty(); ++round) {
        for (const Handle<SceneObject>& root : SceneObject::Roots())
            DestroyNow(root);
    }
    world.DestroyDue();
    world.doomed.Clear();
    world.levels.Clear();
}

} // namespace Host
