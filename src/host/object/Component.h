#pragma once

#include "host/object/HostObject.h"

namespace Host {

/// One capability of a scene object, which owns it. Made by `SceneObject::AddComponent`; main thread only.
///
/// Notifications run before the call that causes them returns, with the whole tree's active flags already updated.
/// What one throws is logged, and the caller goes on.
class UE_SCRIPT Component : public HostObject {
public:
    UE_PROPERTY const std::string& Name() const override;
    UE_PROPERTY void Name(const std::string& name) override;

    Handle<SceneObject> GetSceneObject() const;
    Handle<Transform> GetTransform() const;
    /// The same without the cost of a handle. Both stay valid until the frame is over, also after destruction.
    UE_HIDDEN SceneObject& OwnObject() const;
    UE_HIDDEN Transform& OwnTransform() const;
    /// Null on no scene object. For walks that ask the processor for memory ahead of use.
    UE_HIDDEN const SceneObject* ObjectPointer() const { return mSceneObject; }

    /// True when added.
    UE_PROPERTY bool Enabled() const { return mEnabled; }
    UE_PROPERTY void Enabled(bool enabled);
    /// Enabled and on an object that is active in the hierarchy: between `OnEnable` and `OnDisable`.
    UE_PROPERTY bool IsActiveAndEnabled() const { return mRunning; }

    // Short forms of the scene object's queries. They need "host/object/SceneObject.h".
    Handle<Component> GetComponent(const Type* type) const;
    template <class T>
    Handle<T> GetComponent() const;
    template <class T>
    Handle<T> GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    List<Handle<T>> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    Handle<T> GetComponentInParent(bool includeInactive = false) const;

protected:
    Component() = default;
    Component(const Component&) = delete;

    /// Once, when its object is first active in the hierarchy, enabled or not. Saved fields are set by then.
    virtual void Awake() {}
    virtual void OnEnable() {}
    /// Also before destruction.
    virtual void OnDisable() {}
    /// Only after `Awake`. References to the component and its object are still good.
    virtual void OnDestroy() {}

    // These reach components that are awake, on the moved object and below it.
    virtual void OnBeforeParentChanged() {}
    virtual void OnParentChanged() {}
    /// A direct child came or went.
    virtual void OnChildrenChanged() {}

    /// After the saved fields were copied from `original` into a clone, for state that is not saved.
    virtual void OnCloned(const Component& original) {}

    void DestroySelf() override;
    Ref<HostObject> CloneSelf() override;

private:
    friend class Behaviour;
    friend class FrameLoop;
    friend class SceneObject;
    friend class Transform;

    /// Sends whichever of `Awake`, `OnEnable` and `OnDisable` the flags call for.
    void Refresh();
    void SendDestruction();
    void Notify(void (Component::*notification)(), const char* name);
    void ReportFailure(const char* notification, const std::exception& error) const;

    virtual void OnRunningChanged() {}
    /// The object became inactive, or the component is being destroyed.
    virtual void OnDeactivated() {}

    SceneObject* mSceneObject = nullptr;
    bool mEnabled = true;
    bool mAwake = false;
    bool mRunning = false;
    bool mDying = false;
};

} // namespace Host
