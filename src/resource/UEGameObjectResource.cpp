/*
 * Ties the life of one scene object to its resource: a finished load instantiates the asset, an
 * adopted object skips that step, and both then pass through the same naming and pose reset in
 * OnLoadRes. DestoryObject undoes either case and runs before another object is adopted.
 */
#include "resource/UEGameObjectResource.h"

#include "core/TransformExtensions.h"
#include "core/UEGameObjectUtil.h"

namespace RUDavado {

UEGameObjectResource::UEGameObjectResource() = default;

void UEGameObjectResource::SetGameObject(const Handle<SceneObject>& obj) {
    if (!obj || obj == mGameObject)
        return;
    const Handle<SceneObject> adopted = obj;
    DestoryObject();
    mResStatus = ResStatus::OK;
    mGameObject = adopted;
    mTransform = adopted->GetTransform();
    // DestoryObject has emptied mObject, so OnLoadRes instantiates nothing here and goes on to
    // rename and reset the adopted object.
    OnLoadRes(std::string(adopted->Name()));
}

void UEGameObjectResource::OnDestroy() {
    UEObjectResource::OnDestroy();
    DestoryObject();
}

void UEGameObjectResource::DestoryObject() {
    // The member is emptied first, so code that runs during the destruction finds no object.
    UEGameObjectUtil::Destroy(std::exchange(mGameObject, nullptr));
    mTransform.Reset();
    UEObjectResource::DestoryObject();
}

bool UEGameObjectResource::OnLoadRes(const std::string& name) {
    UEObjectResource::OnLoadRes(name);
    if (mObject)
        mGameObject = As<SceneObject>(UEGameObjectUtil::Instantiate(mObject));
    if (!mGameObject) {
        mResStatus = ResStatus::ERROR;
        return false;
    }
    mGameObject->Name(mGameObject->Name() + std::to_string(GUID()));
    mTransform = mGameObject->GetTransform();
    TransformExtensions::SetLocalPosition(mTransform, Vector3(0, 0, 0));
    TransformExtensions::SetLocalScale(mTransform, Vector3(1, 1, 1));
    mTransform->LocalRotation(Quaternion::Identity());
    return true;
}

void UEGameObjectResource::SetGameObjectState() {}

} // namespace RUDavado
