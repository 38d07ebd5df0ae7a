/*
 * Carries the two sets of callbacks of a web load. LoadingCallBack tells the first set that the
 * load has ended. One of those can then file the data and call AssetCallBack, which answers the
 * second set with the record.
 */
#include "resource/web/UEWWWLoadParam.h"

#include "core/UELogMan.h"
#include "resource/UEAsset.h"
#include "resource/web/UEWWWLoading.h"

namespace RUDavado {

void UEWWWLoadParam::AddAssetCallBack(const AssetCallback& callback) {
    // The list is made even for an empty callback, so that AssetCallBack finds an empty list and
    // not a missing one, which it logs as an error.
    if (!CallAction)
        CallAction = New<AssetCallbackList>();
    if (callback)
        CallAction->Add(callback);
}

bool UEWWWLoadParam::ReleaseAssetCallBack(const std::string& assetname, const AssetCallback& func) {
    return !assetname.empty() && assetname == Name && CallAction && CallAction->Remove(func);
}

void UEWWWLoadParam::AssetCallBack(const Ref<UEAsset>& asset) const {
    if (!CallAction) {
        UELogMan::LogError("UEAssetLoadParam.callback() callaction == null! name: " + Name);
        return;
    }
    // Fetched before the callbacks run, as a fallback: once the record no longer bears this name,
    // the remaining callbacks get this object instead.
    const Ref<Object> obj = asset ? asset->GetAsset(false) : nullptr;
    CallAction->Answer("UEwwwDownLoadParam.callback() cb == null! name: " + Name, [&](const AssetCallback& callback) {
        // An earlier callback may have dropped the record.
        callback(Name, asset && asset->AssetName == Name ? asset->GetAsset(true) : obj);
    });
}

void UEWWWLoadParam::AddCallBack(const WWWLoadingCallback& callback) {
    LoadingCallAction.Add(callback);
}

void UEWWWLoadParam::LoadingCallBack(const Ref<UEWWWLoading>& loading) {
    const auto callbacks = std::exchange(LoadingCallAction, nullptr);
    try {
        callbacks(Name, loading);
    } catch (const std::exception& error) {
        UELogMan::LogException(error);
    }
    // Reached after a callback has thrown, too. It overwrites the state the callbacks left, so a
    // caller that wants another one must set it afterwards.
    loading->State = LoadState::Delete;
}

} // namespace RUDavado
