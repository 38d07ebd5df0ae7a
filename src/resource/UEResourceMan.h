#pragma once

#include "resource/UEResourceDef.h"

namespace Host {
class HostObject;
}

namespace RUDavado {

class UEAssetLoadingMan;
class UEBundleLoadingMan;
class UEDLCMan;
class UEEditAssetLoadingMan;
class UEEditAssetMan;
class UEWWWAssetMan;
class UEWWWLoadingMan;

/// The one entry for loading and releasing assets, levels and packaged files. It routes each request by the engine
/// root's load type. The engine root owns it: see `RUDavadoRoot::ResMgr`. Main thread only.
///
/// An asset is named by its path with "&" for "/": "Assets&Resources&Effect&Fire.template". Each callback that gets an
/// object holds one reference to it, which `ReleaseAsset` gives back.
class UEResourceMan : public Object {
public:
    // For each `RESOURCE_LOADING_LEVEL`: the most bundles at once, and the seconds until an idle one is closed.
    static constexpr int FASTEST_BUNDLE_COUNT = 3;
    static constexpr float FASTEST_UNLOADBUNDLE_TIME = 10;
    static constexpr int COMMENLY_BUNDLE_COUNT = 2;
    static constexpr float COMMENLY_UNLOADBUNDLE_TIME = 5;
    static constexpr int SLOW_BUNDLE_COUNT = 1;
    static constexpr float SLOW_UNLOADBUNDLE_TIME = 0;

    /// For the scripts' own use.
    UE_SCRIPT bool IsDebug = false;

    UE_SCRIPT UEResourceMan();

    /// Makes the managers and queues below, which exist until `Release`.
    void Start();
    /// Sets the process-wide idle delays and the cap of the free lists.
    void SetLoadingLevelByMemory(MEMORY_LEVEL level);
    /// Only starts the initialisation: poll `IsGameDataInit` and `IsGameDataError` for its outcome.
    UE_SCRIPT bool InitResourceMan();
    UE_SCRIPT bool IsGameDataInit();
    /// The bundle map, a start-up bundle or one of its assets could not be loaded, so game data will never be ready.
    bool IsGameDataError() const;
    void Update();
    void Release();

    void OnEnterScene();
    /// The release pass: frees assets by their stay types, and closes the bundles that have been idle long enough.
    void OnLeaveScene(bool skip, bool unloadAssets);
    /// Whether the level that has just come in is the one to enter.
    bool OnSceneLevelLoaded();

    /// True when the request was served or queued.
    UE_SCRIPT bool GetAsset(const std::string& assetname, const AssetCallback& callback, LOADPRIORITY priority,
                            ASSET_STAY_TYPE staytype, LOAD_ASYNC async);
    UE_SCRIPT bool GetAssetForLua(const std::string& assetname, const AssetCallback& callback, LOADPRIORITY priority,
                                  ASSET_STAY_TYPE staytype, LOAD_ASYNC async);
    /// Loads at once. Null when it cannot.
    UE_SCRIPT Ref<Object> GetAsset(const std::string& assetname, ASSET_STAY_TYPE staytype);
    /// Outside bundle mode it answers false and never calls back.
    UE_SCRIPT bool PreloadAsset(const std::string& assetname, const AssetCallback& callback, LOADPRIORITY priority,
                                ASSET_STAY_TYPE staytype);
    UE_SCRIPT bool HasAsset(const std::string& assetname);
    /// Empty when the bundle map does not list the asset.
    std::string GetBundleName(const std::string& assetname);
    /// Null outside the editor.
    UE_SCRIPT Ref<HostObject> GetObjectInResources(const std::string& name);
    /// Gives one reference back; `removeindic` also drops the asset at once. Built-in assets are never released.
    UE_SCRIPT void ReleaseAsset(const std::string& name, bool removeindic = false);
    /// Withdraws a pending callback, and answers whether there was one. The load goes on.
    UE_SCRIPT bool ReleaseAssetCallback(const std::string& name, const AssetCallback& func);
    /// Starts loading the level with that asset name.
    UE_SCRIPT bool GetScene(const std::string& name, const SceneCallback& callback);

    /// Loads a file of the packaged folder. With `hasencode` the file lies there under its coded name.
    bool GetAssetFromStreamingAssets(const std::string& assetname, const AssetCallback& callback,
                                     WWWLOAD_TYPE assettype, bool hasencode);
    /// Empty when there is no such file.
    std::string GetAssetFromStreamingAssetsSynchronous(const std::string& filename);
    UE_SCRIPT void ReleaseAssetForWWW(const std::string& name, bool removeindic = false);
    UE_SCRIPT bool ReleaseAssetCallbackForWWW(const std::string& name, const AssetCallback& func);

    bool CanLoadBundleByCount(int maxCount);
    /// Frees the loaded assets that nothing holds. All other objects go with their last reference.
    UE_SCRIPT void GCCollect();
    UE_SCRIPT std::string GetDebugInfo();
    UE_SCRIPT std::string GetDebugLoadLevelInfo();
    /// Lists the loaded assets in "AssetInfo.txt" in the data folder.
    UE_SCRIPT void SaveLoadedAssets();
    /// Writes the bundle map into the update folder.
    UE_SCRIPT void SaveBundleMap();

    /// Always true outside bundle mode.
    bool IsReady() const;
    void IsReady(bool ready) { IsResReady = ready; }
    bool CompressedLoad() const;
    void CompressedLoad(bool compressed);
    bool LoadAsync() const;
    void LoadAsync(bool async);

    Ref<UEDLCMan> DLCMan() const { return mDLCMan; }
    Ref<UEWWWAssetMan> WWWMan() const { return mWWWMan; }
    Ref<UEBundleLoadingMan> BundleLoadingMan() const { return mBundleLoadingMan; }
    Ref<UEAssetLoadingMan> AssetLoadingMan() const { return mAssetLoadingMan; }
    Ref<UEWWWLoadingMan> WWWLoadingMan() const { return mWWWLoadingMan; }
    Ref<UEEditAssetMan> EditAssetMan() const { return mEditAssetMan; }
    Ref<UEEditAssetLoadingMan> EditLoadingMan() const { return mEditLoadingMan; }

private:
    Ref<UEDLCMan> mDLCMan;
    Ref<UEWWWAssetMan> mWWWMan;
    Ref<UEBundleLoadingMan> mBundleLoadingMan;
    Ref<UEAssetLoadingMan> mAssetLoadingMan;
    Ref<UEWWWLoadingMan> mWWWLoadingMan;
    Ref<UEEditAssetMan> mEditAssetMan;
    Ref<UEEditAssetLoadingMan> mEditLoadingMan;
    bool IsResReady = false;
};

} // namespace RUDavado
