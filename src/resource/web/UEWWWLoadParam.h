#pragma once

#include "resource/AssetCallbackList.h"

namespace RUDavado {

class UEAsset;
class UEWWWLoading;

/// Takes the file's name and its finished load.
using WWWLoadingCallback = Delegate<void(const std::string&, const Ref<UEWWWLoading>&)>;

/// The request for one file of the packaged or the update folder. A value, but its copies share one list of asset
/// callbacks. Main thread only.
struct UEWWWLoadParam {
    /// Relative to the folder.
    std::string Name;
    /// When set, the file is looked for under this name.
    std::string EncodeBundlePathName;
    LOADPRIORITY Priority = LOADPRIORITY::LOW;
    WWWLOAD_TYPE AssetType = WWWLOAD_TYPE::BYTES;
    Event<void(const std::string&, const Ref<UEWWWLoading>&)> LoadingCallAction;
    /// Made for the first callback.
    Ref<AssetCallbackList> CallAction;
    /// Passes the update folder over.
    bool FromStreamingAssets = false;

    /// Keeps duplicates.
    void AddAssetCallBack(const AssetCallback& callback);
    bool ReleaseAssetCallBack(const std::string& assetname, const AssetCallback& func);
    /// Answers every asset callback, each with a reference of its own; with null when there is no record.
    void AssetCallBack(const Ref<UEAsset>& asset) const;

    void AddCallBack(const WWWLoadingCallback& callback);
    /// Runs the loading callbacks, once, and marks the load finished.
    void LoadingCallBack(const Ref<UEWWWLoading>& loading);
};

} // namespace RUDavado
