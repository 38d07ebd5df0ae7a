/*
 * Gathers what waits for one bundle: the bundle callbacks, the asset requests and the state of a
 * download. Merge folds a second request into the first, so that one opening serves both. CallBack
 * runs the bundle callbacks only and leaves the asset requests in AssetCallBacks. Release also
 * withdraws from a download that is still running.
 */
#include "resource/queue/UEBundleLoadParam.h"

#include "client/RUDavadoUtil.h"
#include "core/UELogMan.h"
#include "resource/bundle/UEBundle.h"
#include "update/UEUpdateInGame.h"

namespace RUDavado {

using UE::Update::UEUpdateInGame;

UEBundleLoadParam::UEBundleLoadParam(const Ref<UEBundle>& bundle, const BundleCallback& callback)
    : BundlePathName(bundle->BundleName), EncodeBundlePathName(bundle->GetLoadBundleName()),
      BundleCallBackAction(callback) {}

void UEBundleLoadParam::CallBack(const Ref<UEBundleLoading>& loading) {
    // A callback may release this request.
    const std::string name = BundlePathName;
    // Taken out first, so that a second CallBack does not repeat them. A callback added during the
    // run lands in the emptied event and is not part of this run.
    const auto callbacks = std::exchange(BundleCallBackAction, nullptr);
    callbacks(name, loading);
}

void UEBundleLoadParam::AddBundleCallBack(const BundleCallback& callback) {
    BundleCallBackAction.Add(callback);
}

void UEBundleLoadParam::Merge(const Ref<UEBundleLoadParam>& other) {
    BundleLoadPriority = std::max(BundleLoadPriority, other->BundleLoadPriority);
    // One synchronous request makes the whole load synchronous: ASYNC that absorbs SYNC becomes
    // SYNC, and SYNC that absorbs ASYNC stays SYNC.
    if (other->BundleLoadAsyncType == LOAD_ASYNC::SYNC)
        BundleLoadAsyncType = LOAD_ASYNC::SYNC;
    for (const DelegateBase& callback : other->BundleCallBackAction.Targets()) {
        if (!BundleCallBackAction.ContainsTarget(callback))
            BundleCallBackAction.AddTarget(callback);
    }
    for (const Ref<UEAssetLoadParam>& request : std::exchange(other->AssetCallBacks, {}))
        AddAssetCallBack(request);
}

void UEBundleLoadParam::Release() {
    // Must precede the resets below, since it needs the Loading state and the bundle's name to
    // withdraw the callback.
    CancelCallbackFromURL();
    BundleLoadedFromURLState = LoadState::None;
    AssetCallBacks.Clear();
    BundlePathName.clear();
    EncodeBundlePathName.clear();
    BundleCallBackAction.Clear();
}

void UEBundleLoadParam::AddAssetCallBack(const Ref<UEAssetLoadParam>& loadparam) {
    if (!loadparam)
        return;
    // A second request for the same asset is folded into the first, which keeps the list at one
    // entry for each name.
    if (const Ref<UEAssetLoadParam> attached = GetAssetLoadParam(loadparam->Name))
        attached->CollectParam(loadparam);
    else
        AssetCallBacks.Add(loadparam);
}

bool UEBundleLoadParam::ReleaseAssetCallBack(const std::string& assetname, const AssetCallback& func) {
    const Ref<UEAssetLoadParam> attached = GetAssetLoadParam(assetname);
    return attached && attached->ReleaseParam(assetname, func);
}

Ref<UEAssetLoadParam> UEBundleLoadParam::GetAssetLoadParam(const std::string& assetname) const {
    for (const Ref<UEAssetLoadParam>& request : AssetCallBacks) {
        if (request && request->IsAssetLoadParam(assetname))
            return request;
    }
    return nullptr;
}

bool UEBundleLoadParam::StartLoadBundleFromURLSynchronous() {
    return RUDavadoUtil::DownloadBundleInRunningSynchronous(BundlePathName);
}

void UEBundleLoadParam::StartLoadBundleFromURLASynchronous() {
    // Set before the call, so that an answer arriving during it is not overwritten. A refused
    // download goes from Loading to Dead at once, which lets the load be tried again and end
    // without a second download.
    BundleLoadedFromURLState = LoadState::Loading;
    if (!UEUpdateInGame::Get()->DownloadBundleInRunningAsynchronous(BundlePathName,
                                                                    {this, &UEBundleLoadParam::BundleLoadedFromURL}))
        BundleLoadedFromURL(false);
}

void UEBundleLoadParam::BundleLoadedFromURL(bool succed) {
    BundleLoadedFromURLState = succed ? LoadState::Done : LoadState::Dead;
    if (!succed)
        UELogMan::LogError("BundleLoadedFromURL no succed! " + BundlePathName);
}

void UEBundleLoadParam::CancelCallbackFromURL() {
    if (BundleLoadedFromURLState == LoadState::Loading && !UEUpdateInGame::IsEndUpdate())
        UEUpdateInGame::Get()->CancelDownloadBundleCallback(BundlePathName,
                                                            {this, &UEBundleLoadParam::BundleLoadedFromURL});
}

} // namespace RUDavado
