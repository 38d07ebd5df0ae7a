/*
 * Loads one asset out of an open bundle and answers the request's callbacks with the filed record.
 * SetParam must come before BeginLoad, which either loads and answers at once or starts a host
 * request that Update polls until it is done or timed out. Release gives back the bundle reference
 * that SetParam took, under the same mHolderId.
 */
#include "resource/queue/UEAssetLoading.h"

#include "core/UELogMan.h"
#include "host/asset/AssetRequest.h"
#include "host/object/Asset.h"
#include "resource/ResourceSupport.h"
#include "resource/bundle/UEBundle.h"

namespace RUDavado {

void UEAssetLoading::SetParam(const Ref<UEAssetLoadParam>& param) {
    mParam = param;
    if (param->Bundle)
        param->Bundle->AddAssetReference(param->Name, mHolderId);
    mLoadCount = 0;
}

bool UEAssetLoading::CanLoad() const {
    return mParam && mParam->CanLoad();
}

bool UEAssetLoading::BeginLoad() {
    if (Name().empty() || !mParam->Bundle) {
        // Without a name or a bundle the load ends here, and its callbacks are not run.
        State = LoadState::Delete;
        return false;
    }
    LoadTime = RealTimeNow();
    if (mParam->AsyncType != LOAD_ASYNC::ASYNC) {
        // Marked finished before the callbacks run, so that one which looks at the load finds it
        // over. The answer is true although nothing is left to poll.
        State = LoadState::Delete;
        CallBackSynchronous();
        return true;
    }
    if (StartRequest([&] { return mParam->LoadAssetASynchronousFromBundle(); }))
        return true;
    State = LoadState::Delete;
    CallBack();
    return false;
}

void UEAssetLoading::Update() {
    if (!ShouldPoll())
        return;
    if (mLoadRequest->IsDone())
        Complete();
    else if (CountTimeOut(MaxLoadTime))
        OnTimeOut();
}

void UEAssetLoading::Complete() {
    if (!mParam->Bundle->IsLoaded())
        UELogMan::LogMsg(fmt::format("loading asset {} bundle is null: {}", Name(), mParam->Bundle->BundleName));
    State = LoadState::Delete;
    CallBack();
}

void UEAssetLoading::OnTimeOut() {
    UELogMan::LogError(DeadLinkText());
    if (mLoadCount >= MAX_LOAD_COUNT) {
        State = LoadState::Delete;
        CallBack();
        return;
    }
    // The old request has to go first, because the bundle serves one asynchronous load at a time
    // and BeginLoad asks for a new one.
    DropRequest();
    BeginLoad();
}

void UEAssetLoading::CallBack() {
    Param()->CallBack(FileAsset(RequestedObject()));
}

void UEAssetLoading::CallBackSynchronous() {
    Param()->CallBack(FileAsset(mParam->LoadAssetSynchronousFromBundle()));
}

void UEAssetLoading::DropRequest() {
    // The bundle's slot is emptied only while it holds this load's own request; that of another
    // load must stay.
    if (mLoadRequest && mParam->Bundle->Request == mLoadRequest)
        mParam->Bundle->Request.Reset();
    mLoadRequest.Reset();
}

void UEAssetLoading::Release() {
    if (mParam) {
        if (mParam->Bundle) {
            mParam->Bundle->ReleaseAssetReference(mParam->Name, mHolderId);
            DropRequest();
        }
        // The steps above still need mParam. It is emptied before the request is released, so a
        // nested Release does not repeat them.
        std::exchange(mParam, nullptr)->Release();
    }
    QueuedAssetLoad::Release();
}

} // namespace RUDavado
