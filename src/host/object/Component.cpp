/*
 * Takes a component through waking, enabling, disabling and destruction. `Refresh` compares the
 * component's flags with the state of its scene object and sends what has become due; destruction
 * sets `mDying` and goes through the same method. These notifications pass through `Notify`, which
 * logs standard exceptions so that the remaining steps still run. Name, transform and lookups come
 * from the scene object, and asking for them without one throws.
 */
#include "host/object/Component.h"

#include "host/object/Log.h"
#include "host/object/SceneObject.h"
#include "host/reflect/Type.h"

#include <fmt/format.h>

namespace Host {

const std::string& Component::Name() const {
    return OwnObject().Name();
}

void Component::Name(const std::string& name) {
    OwnObject().Name(name);
}

Handle<SceneObject> Component::GetSceneObject() const {
    return mSceneObject;
}

Handle<Transform> Component::GetTransform() const {
    return &OwnTransform();
}

SceneObject& Component::OwnObject() const {
    if (!mSceneObject)
        throw Error("the component is on no scene object; make components with AddComponent");
    return *mSceneObject;
}

Transform& Component::OwnTransform() const {
    return OwnObject().OwnTransform();
}

void Component::Enabled(bool enabled) {
    if (mEnabled == enabled)
        return;
    mEnabled = enabled;
    // On no scene object the flag is only stored, because `Refresh` reads that object.
    if (mSceneObject)
        Refresh();
}

Handle<Component> Component::GetComponent(const Type* type) const {
    return OwnObject().GetComponent(type);
}

void Component::Refresh() {
    if (!mAwake && !mDying && mSceneObject->ActiveInHierarchy()) {
        // Set before the call, so that an `Awake` which leads to another `Refresh` is not sent
        // twice.
        mAwake = true;
        Notify(&Component::Awake, "Awake");
    }
    // Worked out after `Awake`, which may itself have disabled the component, deactivated the
    // object or begun the destruction.
    const bool shouldRun = mAwake && mEnabled && !mDying && mSceneObject->ActiveInHierarchy();
    if (shouldRun != mRunning) {
        // Stored before the notifications, so that a nested `Refresh` compares against the new
        // state and does not send the same change again.
        mRunning = shouldRun;
        OnRunningChanged();
        if (shouldRun)
            Notify(&Component::OnEnable, "OnEnable");
        else
            Notify(&Component::OnDisable, "OnDisable");
    }
    // Outside the block above, so that it also reaches a component that was already disabled and
    // had no change to report; a behaviour's routines outlive disabling and end here.
    if (mDying || !mSceneObject->ActiveInHierarchy())
        OnDeactivated();
}

void Component::SendDestruction() {
    if (mDying)
        return;
    mDying = true;
    // With `mDying` set nothing can wake or run any more, so a running component gets `OnDisable`
    // here, ahead of `OnDestroy`.
    Refresh();
    if (mAwake)
        Notify(&Component::OnDestroy, "OnDestroy");
}

void Component::DestroySelf() {
    if (mDying || !mSceneObject)
        return;
    if (this == &OwnTransform()) {
        Log::Error(fmt::format("The transform of '{}' cannot be destroyed; destroy the scene object", Name()));
        return;
    }
    SendDestruction();
    // The notifications may have destroyed the whole object.
    if (IsDestroyed())
        return;
    Retire();
    // This may drop the last reference, so nothing after it may use the component.
    mSceneObject->mComponents.Remove(Ref<Component>(this));
}

Ref<HostObject> Component::CloneSelf() {
    const int index = OwnObject().mComponents.IndexOf(this);
    const Handle<SceneObject> copy = OwnObject().CopyDormant();
    // The whole scene object is copied, and the twin is found by its index, which relies on the
    // copy keeping the components in the same order.
    const Ref<Component> twin = copy->mComponents[index];
    copy->Name(Name() + "(Clone)");
    // Comes after the renaming, so that notifications sent on waking see the final name.
    copy->Wake();
    return twin;
}

void Component::Notify(void (Component::*notification)(), const char* name) {
    try {
        (this->*notification)();
    } catch (const std::exception& error) {
        ReportFailure(name, error);
    }
}

void Component::ReportFailure(const char* notification, const std::exception& error) const {
    Log::Exception(fmt::format("{}.{} on '{}': {}", GetType().name, notification, Name(), error.what()));
}

} // namespace Host
