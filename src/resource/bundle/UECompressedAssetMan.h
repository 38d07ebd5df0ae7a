#pragma once

#include "resource/UEAssetMan.h"

namespace RUDavado {

class UEAssetLoading;
class UEBundleLoadParam;
class UEBundleLoading;

/// The asset manager of bundle mode. It answers a request at once, or queues it behind the opening of its bundle.
/// `UEDLCMan` owns it. Main thread only.
class UECompressedAssetMan : public UEAssetMan {
public:
    explicit UECompressedAssetMan(const Ref<UEDLCMan>& parent);

    /// False for an empty name, and, after a callback with null, for an asset that no bundle holds.
    bool GetAsset(const std::string& name, const AssetCallback& callback, ASSET_STAY_TYPE staytype,
                  LOADPRIORITY priority, LOAD_ASYNC async) override;
    bool ReleaseAssetCallback(const std::string& assetname, const AssetCallback& func) override;
    /// Loads one asset of a start-up bundle. `pretreatment` hears when the bundle is complete, or an asset has failed.
    bool PreloadBundleAssets(const std::string& assetPathName, ASSET_STAY_TYPE staytype,
                             const Ref<UEBundlePretreatment>& pretreatment, const Ref<UEBundle>& bundle) override;

    /// Queues the request for an asset that is neither loaded nor loading.
    bool LoadAsset(const std::string& name, const Ref<UEBundle>& bundle, const AssetCallback& callback,
                   ASSET_STAY_TYPE staytype, LOADPRIORITY priority, LOAD_ASYNC async);
    void OnLoadBundle(const std::string& name, const Ref<UEBundleLoading>& loading);
    /// Continues the asset requests that have waited for a bundle.
    bool AsyncLoadAsset(const Ref<UEBundleLoadParam>& Param, bool bundleerror);
    void PreAssetCallback(const std::string& assetpathname, const Ref<Object>& obj);

    Ref<UEAssetLoading> GetAssetLoading(const std::string& assetname) const;
    Ref<UEBundleLoading> GetBundleLoading(const std::string& bundlename) const;

private:
    /// A start-up bundle whose assets are being loaded.
    struct Preload {
        Ref<UEBundle> bundle;
        Weak<UEBundlePretreatment> pretreatment;
    };

    void GetAssetInTime(const std::string& name, const Ref<UEBundle>& bundle, const AssetCallback& callback);
    void ReportPreloadProgress(int assetsInBundle);

    /// By bundle name.
    OrderedMap<std::string, Preload> mPreloads;
    /// The preloaded assets counted in this pass of the progress bar.
    int mAssetCount = 0;
    /// That pass: 1, then 2.
    int mLoadCount = 1;
};

} // namespace RUDavado
