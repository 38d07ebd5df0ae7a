/*
 * Runs the life of a scene object from construction through activation to destruction. An object
 * starts dormant, and `Wake` links it into the scene. Activation works in two steps:
 * `UpdateActiveFlags` settles the flags of the whole tree and lists the affected components, and
 * only then does `RefreshAll` let them react, so a notification does not meet half-updated flags.
 * Destruction likewise sends its notifications first, through `SendDestruction`, and takes the
 * tree apart afterwards in `RetireTree`.
 */
#include "host/object/SceneObject.h"

#include "host/object/Level.h"
#include "host/object/Log.h"
#include "host/object/PoseChanges.h"
#include "host/object/World.h"

#include <fmt/format.h>

namespace Host {
namespace {

/// Lists of changed components kept for reuse, so that switching an object on or off allocates nothing once warm.
/// A notification may switch other objects, so each call takes a list of its own and gives it back.
thread_local List<List<Component*>> tSpareChangedLists;

List<Component*> TakeChangedList() {
    // A nested call finds the outer call's list gone and starts with a new one. When both have
    // returned theirs, two lists are in store.
    if (tSpareChangedLists.empty())
        return {};
    List<Component*> list = std::move(tSpareChangedLists.back());
    tSpareChangedLists.pop_back();
    return list;
}

void GiveBackChangedList(List<Component*> list) {
    list.Clear();
    tSpareChangedLists.push_back(std::move(list));
}

} // namespace

SceneObject::SceneObject(const std::string& name) {
    Name(name);
}

void SceneObject::Name(const std::string& name) {
    // The constructor sets the name before `OnConstructed` has made the transform.
    if (mTransform)
        mTransform->NoteTreeChange();
    HostObject::Name(name);
}

void SceneObject::OnConstructed() {
    // The host's own reference, given up in `RetireTree`.
    RetainReference();
    const auto transform = New<Transform>();
    mTransform = transform.Get();
    mTransform->mSceneObject = this;
    mComponents.Add(transform);
    if (!mDormant) {
        // An object constructed directly enters the scene at once. It is marked dormant first
        // because `Wake` throws for any other object.
        mDormant = true;
        Wake();
    }
}

Handle<SceneObject> SceneObject::Create(const std::string& name, const Handle<Transform>& parent) {
    const Handle<SceneObject> object = CreateDormant(name);
    // The layer is set before `Wake`, so that the first notifications see it.
    if (parent)
        object->mLayer = parent->OwnObject().mLayer;
    object->Wake(parent);
    return object;
}

Handle<SceneObject> SceneObject::CreateDormant(const std::string& name) {
    auto* object = new SceneObject(name);
    // Must be set before `FinishConstruction`, or `OnConstructed` would wake the object. `New`
    // leaves no room for that step.
    object->mDormant = true;
    object->FinishConstruction();
    // The adopted reference ends with this statement. The one taken in `OnConstructed` keeps the
    // object alive behind the weak handle.
    return Ref<SceneObject>::Adopt(object);
}

void SceneObject::Wake(const Handle<Transform>& parentHandle) {
    if (!mDormant || mTransform->mParent)
        throw Error("'" + Name() + "' is not a dormant root");
    Transform* const parent = parentHandle.Get();
    // Below a dormant parent the object is only linked. It stays dormant until the root above it
    // wakes.
    if (parent && parent->OwnObject().mDormant) {
        mTransform->SetParent(parent, false);
        return;
    }
    List<Component*> changed;
    mLevel = Level::Active();
    EnterScene(parent, changed);
    RefreshAll(changed);
    if (parent)
        parent->OwnObject().NotifyOwn(&Component::OnChildrenChanged, "OnChildrenChanged");
}

void SceneObject::EnterScene(Transform* parent, List<Component*>& changed) {
    // The assignment yields false, so the visitor clears the flag and keeps the walk going. Every
    // object is reached because each has at least its transform as a component.
    const Visitor leaveDormancy = [](Component& component, void*) { return component.OwnObject().mDormant = false; };
    Visit(Scope::Down, true, leaveDormancy, nullptr);
    mTransform->Link(parent);
    // This comes last because the flags depend on the dormancy and the parent set above.
    UpdateActiveFlags(changed);
}

void SceneObject::SetActive(bool active) {
    if (mActiveSelf == active)
        return;
    mActiveSelf = active;
    RefreshActivation();
}

void SceneObject::RefreshActivation() {
    List<Component*> changed = TakeChangedList();
    UpdateActiveFlags(changed);
    RefreshAll(changed);
    GiveBackChangedList(std::move(changed));
}

void SceneObject::UpdateActiveFlags(List<Component*>& changed) {
    const Transform* parent = mTransform->mParent;
    const bool active =
        mActiveSelf && !mDormant && !IsDestroyed() && (!parent || parent->OwnObject().mActiveInHierarchy);
    // A child depends on its ancestors only through this flag, so when it stands still, nothing
    // below can change. If A is switched on and its child B has its own flag off, A changes, B
    // stays inactive and the walk ends at B.
    if (active == mActiveInHierarchy)
        return;
    mActiveInHierarchy = active;
    for (const Ref<Component>& component : mComponents)
        changed.Add(component.Get());
    for (Transform* child : mTransform->mChildren)
        child->OwnObject().UpdateActiveFlags(changed);
}

void SceneObject::RefreshAll(const List<Component*>& components) {
    // The pointers hold: what a notification destroys stays in memory until the frame is over.
    for (Component* component : components)
        component->Refresh();
}

void SceneObject::Layer(int layer) {
    if (layer >= 0 && layer < LayerCount) {
        if (std::exchange(mLayer, layer) != layer)
            ++sLayerOrComponentChanges;
    } else
        Log::Error(fmt::format("'{}' cannot go on layer {}: layers run from 0 to 31", Name(), layer));
}

void SceneObject::SetLayerRecursively(int layer) {
    Layer(layer);
    // A refused layer leaves `mLayer` as it was. Stopping here gives one error line for layer 40
    // instead of one for each object of the tree.
    if (mLayer != layer)
        return;
    for (Transform* child : mTransform->mChildren)
        child->OwnObject().SetLayerRecursively(layer);
}

void SceneObject::KeepAcrossLevels() {
    mKeptAcrossLevels = true;
    mLevel = nullptr;
}

Ref<Level> SceneObject::GetLevel() const {
    // Only the root's level is read, so a child follows whatever tree it is in.
    return mTransform->Root()->OwnObject().mLevel;
}

void SceneObject::InheritPlacement(const SceneObject& root) {
    mLevel = root.mLevel;
    mKeptAcrossLevels = root.mKeptAcrossLevels;
}

void SceneObject::Attach(const Ref<Component>& component) {
    if (IsDestroyed())
        ThrowEmptyReference();
    if (component->mSceneObject)
        throw Error("the component is already on '" + component->Name() + "'");
    component->mSceneObject = this;
    mComponents.Add(component);
    ++sLayerOrComponentChanges;
    // Refreshed last, since notifications may run in here and must find the component on its
    // object.
    component->Refresh();
}

void SceneObject::NotifyOwn(Notification notification, const char* name) {
    // Goes by index and reads the count anew each time, because a notification may add components
    // to the list.
    for (int i = 0; i < mComponents.Count(); ++i) {
        Component* component = mComponents[i].Get();
        if (component && component->mAwake && !component->mDying)
            component->Notify(notification, name);
    }
}

void SceneObject::NotifyTree(Notification notification, const char* name) {
    NotifyOwn(notification, name);
    for (int i = 0; i < mTransform->mChildren.Count(); ++i)
        mTransform->mChildren[i]->OwnObject().NotifyTree(notification, name);
}

void SceneObject::DestroySelf() {
    if (mDying)
        return;
    // Set before any notification, so that a nested call to destroy this object returns at once.
    mDying = true;
    SetActive(false);
    SendDestruction();
    // A notification may have destroyed an ancestor, and this tree with it.
    if (IsDestroyed())
        return;
    // Read only now, since a notification may have moved the object to another parent.
    Transform* const parent = mTransform->mParent;
    mTransform->Unlink();
    RetireTree();
    if (parent)
        parent->OwnObject().NotifyOwn(&Component::OnChildrenChanged, "OnChildrenChanged");
}

void SceneObject::SendDestruction() {
    mDying = true;
    // Loops over a copy, because notifications may change the list. The copied references also
    // keep the components alive meanwhile.
    for (const Ref<Component>& component : List<Ref<Component>>(mComponents)) {
        if (component)
            component->SendDestruction();
    }
    // A child that a notification moves out of the tree survives.
    for (Transform* child : List<Transform*>(mTransform->mChildren)) {
        if (child->mParent == mTransform)
            child->OwnObject().SendDestruction();
    }
}

void SceneObject::RetireTree() {
    mDying = true;
    PoseChanges::Note();
    if (mTransform->mWatched)
        ++Transform::sWatchedLosses;
    mActiveInHierarchy = false;
    Retire();
    ReleaseReference();
    // The list is emptied before the loop, so that this object no longer leads to children that
    // are being retired.
    for (Transform* child : std::exchange(mTransform->mChildren, {})) {
        child->mParent = nullptr;
        child->OwnObject().RetireTree();
    }
    for (const Ref<Component>& component : std::exchange(mComponents, {})) {
        // Only one that arrived during the notifications has not heard yet.
        if (component)
            component->SendDestruction();
        // Tested again, since the notification may have destroyed the component itself.
        if (component)
            component->Retire();
    }
}

} // namespace Host
