/*
 * Carries the request for one built-in asset from its start to its answer. A synchronous request
 * is served at once through the asset manager; for others the host is asked, and `Update` polls
 * until the request is done or times out. The result is then filed as a record and handed to the
 * callbacks that have gathered by then. `SetParam` has to come before `BeginLoad`.
 */
#include "resource/builtin/UEEditAssetLoading.h"

#include "core/UELogMan.h"
#include "files/RUDavadoFileUtil.h"
#include "host/asset/BuiltInStore.h"
#include "resource/ResourceSupport.h"
#include "resource/UEAssetMan.h"

namespace RUDavado {

void UEEditAssetLoading::SetParam(const UEEditAssetLoadParam& param) {
    mParam = param;
    // A load is reused, so the retries of its last request must not count against this one.
    mLoadCount = 0;
}

bool UEEditAssetLoading::BeginLoad() {
    if (mParam.Name.empty()) {
        State = LoadState::Delete;
        return false;
    }
    LoadTime = RealTimeNow();
    if (mParam.AsyncType == LOAD_ASYNC::SYNC) {
        State = LoadState::Delete;
        if (const Ref<UEAssetMan> manager = mParam.AssetMan)
            CallBack(As<HostObject>(manager->LoadAssetSynchronous(mParam.Name, ASSET_STAY_TYPE::USE_LIFE)));
        return true;
    }
    // By its whole path, since files that differ only in their extension share a load path.
    if (StartRequest([&] { return BuiltInStore::LoadFileAsync(RUDavadoFileUtil::GetPathByName(mParam.Name)); }))
        return true;
    State = LoadState::Delete;
    CallBack();
    return false;
}

void UEEditAssetLoading::Update() {
    if (!ShouldPoll())
        return;
    if (mLoadRequest->IsDone()) {
        State = LoadState::Done;
        CallBack();
        State = LoadState::Delete;
    } else if (CountTimeOut(MaxLoadTime)) {
        OnTimeOut();
    }
}

void UEEditAssetLoading::OnTimeOut() {
    UELogMan::LogError(DeadLinkText());
    if (mLoadCount > MAX_LOAD_COUNT) {
        State = LoadState::Dead;
        CallBack();
    } else {
        BeginLoad();
    }
}

void UEEditAssetLoading::Release() {
    // The copies of the request share this list, so it is emptied for all of them.
    mParam.CallAction->Clear();
    mParam.AssetMan.Reset();
    QueuedAssetLoad::Release();
}

void UEEditAssetLoading::CallBack() {
    CallBack(RequestedObject());
}

void UEEditAssetLoading::CallBack(const Ref<HostObject>& obj) {
    const UEEditAssetLoadParam request = mParam;
    if (const Ref<UEAsset> record = FileAsset(obj)) {
        // When an asynchronous load has lost all its callbacks, the asset is still filed but no
        // reference is counted, since nobody is left to give it back.
        const bool counts = request.AsyncType == LOAD_ASYNC::SYNC || !request.CallAction->Items().empty();
        request.CallBack(record->GetAsset(counts));
        return;
    }
    UELogMan::LogError(fmt::format("editassetloading CallBack error: {} path: {} loadpath: {}", obj ? obj->Name() : "",
                                   request.Name, RUDavadoFileUtil::GetResourcesLoadPathByName(request.Name)));
    request.CallBack(nullptr);
}

} // namespace RUDavado
