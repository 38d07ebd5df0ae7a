/*
 * Drives one asset through request, answer and return, with mResStatus as the state: Load moves
 * NONE to WAIT, the two-argument OnLoadRes moves on to OK or ERROR, and DestoryObject goes back to
 * NONE. The request is made under mPathName but the answer is tracked in mHeldName, so the two can
 * differ after a path change.
 */
#include "resource/UEObjectResource.h"

#include "client/RUDavadoRoot.h"
#include "host/object/HostObject.h"
#include "resource/UEResourceMan.h"

namespace RUDavado {

UEObjectResource::UEObjectResource() = default;

void UEObjectResource::PathName(const std::string& path) {
    if (path == mPathName)
        return;
    mResStatus = ResStatus::NONE;
    mPathName = path;
}

bool UEObjectResource::IsLoaded() {
    return mResStatus == ResStatus::OK;
}

bool UEObjectResource::CanLoad() {
    const Ref<UEResourceMan> resources = RUDavadoRoot::ResMgrImp();
    return !mPathName.empty() && resources && resources->HasAsset(mPathName);
}

bool UEObjectResource::Load() {
    if (!CanLoad() || mResStatus != ResStatus::NONE)
        return false;
    // Set before the request, since an answer within LoadRes would otherwise have its OK or ERROR
    // overwritten by WAIT.
    mResStatus = ResStatus::WAIT;
    return LoadRes(mPathName, LoadCallback());
}

bool UEObjectResource::LoadRes(const std::string& name, const AssetCallback& callback) {
    return RUDavadoRoot::ResMgrImp()->GetAsset(name, callback, mLoadPriority, ASSET_STAY_TYPE::USE_LIFE, mAsyncType);
}

void UEObjectResource::Destroy() {
    OnDestroy();
}

void UEObjectResource::DestoryObject() {
    if (const Ref<UEResourceMan> resources = RUDavadoRoot::ResMgrImp()) {
        if (mResStatus == ResStatus::WAIT)
            resources->ReleaseAssetCallback(mPathName, LoadCallback());
        if (!mHeldName.empty())
            resources->ReleaseAsset(mHeldName, false);
    }
    mHeldName.clear();
    mObject.Reset();
    mResStatus = ResStatus::NONE;
}

bool UEObjectResource::OnLoadRes(const std::string& name) {
    return true;
}

void UEObjectResource::OnLoadRes(const std::string& name, const Ref<Object>& obj) {
    // A second answer first gives back what the earlier one left. The new status is written after
    // this, because DestoryObject resets it to NONE.
    if (mObject || !mHeldName.empty())
        DestoryObject();
    mHeldName = name;
    mObject = As<HostObject>(obj);
    mResStatus = mObject ? ResStatus::OK : ResStatus::ERROR;
    OnLoadRes(name);
    OnResLoaded();
}

void UEObjectResource::OnDestroy() {
    UEComponentOperation::OnDestroy();
    // Runs before mPathName is cleared, since a pending request is withdrawn under that name.
    DestoryObject();
    mLoadPriority = LOADPRIORITY::NORMAL;
    mAsyncType = LOAD_ASYNC::ASYNC;
    mPathName.clear();
}

AssetCallback UEObjectResource::LoadCallback() {
    // The typed pointer picks the two-argument overload.
    void (UEObjectResource::*method)(const std::string&, const Ref<Object>&) = &UEObjectResource::OnLoadRes;
    return {this, method};
}

} // namespace RUDavado
