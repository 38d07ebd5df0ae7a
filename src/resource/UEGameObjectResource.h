#pragma once

#include "host/object/SceneObject.h"
#include "resource/UEObjectResource.h"

namespace RUDavado {

/// An object resource that owns one scene object: a copy of its asset, or one that it has adopted. The base of entities
/// and effects. Main thread only.
///
/// The property `Transform` hides the class of that name, which derived classes therefore spell `Host::Transform`.
class UEGameObjectResource : public UEObjectResource {
public:
    UE_SCRIPT UEGameObjectResource();

    UE_SCRIPT UE_PROPERTY Handle<SceneObject> GameObject() const { return mGameObject; }
    UE_SCRIPT UE_PROPERTY void GameObject(const Handle<SceneObject>& obj) { SetGameObject(obj); }
    UE_SCRIPT UE_PROPERTY Handle<Host::Transform> Transform() const { return mTransform; }

    /// Adopts a scene object in place of the one held. Does nothing for null and for the one held.
    void SetGameObject(const Handle<SceneObject>& obj);

    void OnDestroy() override;
    /// Also destroys the scene object.
    void DestoryObject() override;
    using UEObjectResource::OnLoadRes;
    /// Makes the scene object, appends this component's id to its name and resets its local pose.
    bool OnLoadRes(const std::string& name) override;
    UE_SCRIPT virtual void SetGameObjectState();

    // These give nothing until the scene object is loaded.
    template <class T>
    Handle<T> AddKelvoComponent() {
        return HasLoadedObject() ? mGameObject->AddComponent<T>() : nullptr;
    }
    template <class T>
    Handle<T> GetKelvoComponent() const {
        return HasLoadedObject() ? mGameObject->GetComponent<T>() : nullptr;
    }
    template <class T>
    List<Handle<T>> GetKelvoComponentsInChildren(bool includeInactive) const {
        return HasLoadedObject() ? mGameObject->GetComponentsInChildren<T>(includeInactive) : List<Handle<T>>();
    }

protected:
    Handle<SceneObject> mGameObject;
    Handle<Host::Transform> mTransform;

private:
    bool HasLoadedObject() const { return mResStatus == ResStatus::OK && mGameObject; }
};

} // namespace RUDavado
