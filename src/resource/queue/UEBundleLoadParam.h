#pragma once

#include "resource/queue/UEAssetLoadParam.h"

namespace RUDavado {

class UEBundleLoading;

/// Takes the bundle's name and its finished load.
using BundleCallback = Delegate<void(const std::string&, const Ref<UEBundleLoading>&)>;

/// The request to open one bundle, with the asset requests that wait for it. Its load owns it. Main thread only.
class UEBundleLoadParam : public Object {
public:
    /// The name in the bundle map.
    std::string BundlePathName;
    /// The name of the file.
    std::string EncodeBundlePathName;
    Event<void(const std::string&, const Ref<UEBundleLoading>&)> BundleCallBackAction;
    /// Looks in the packaged folder only.
    bool FromStreamingAssets = false;
    LOADPRIORITY BundleLoadPriority = LOADPRIORITY::LOW;
    LOAD_ASYNC BundleLoadAsyncType = LOAD_ASYNC::ASYNC;
    /// At most one for each asset.
    List<Ref<UEAssetLoadParam>> AssetCallBacks;
    /// The download of a missing file: `None` until asked for, `Loading`, and then `Done` or `Dead`.
    LoadState BundleLoadedFromURLState = LoadState::None;

    UEBundleLoadParam() = default;
    UEBundleLoadParam(const Ref<UEBundle>& bundle, const BundleCallback& callback);

    /// Runs the bundle callbacks, once.
    void CallBack(const Ref<UEBundleLoading>& loading);
    void AddBundleCallBack(const BundleCallback& callback);
    /// Takes in another request for the same bundle: its callbacks, its asset requests and its urgency.
    void Merge(const Ref<UEBundleLoadParam>& other);
    void Release();

    void AddAssetCallBack(const Ref<UEAssetLoadParam>& loadparam);
    bool ReleaseAssetCallBack(const std::string& assetname, const AssetCallback& func);
    Ref<UEAssetLoadParam> GetAssetLoadParam(const std::string& assetname) const;

    bool StartLoadBundleFromURLSynchronous();
    void StartLoadBundleFromURLASynchronous();
    /// The end of the background download.
    void BundleLoadedFromURL(bool succed);
    void CancelCallbackFromURL();
};

} // namespace RUDavado
