#pragma once

#include "resource/bundle/UEBundle.h"

namespace RUDavado {

class UEAsset;
class UEBundleInfoMap;
class UECompressedAssetMan;
class UECompressedSceneAssetMan;
class UESceneAssetMan;
class UEWWWLoading;

/// How far the bundle map has come. `FAILED` and `FINISHED` last until the next frame.
enum class BUNDLE_FILE_LOAD_STATE : int32_t { BEGIN = 0, LOADING = 1, FAILED = 2, FINISHED = 3, END = 4 };

/// Serves the resource manager's requests from bundles. It loads the bundle map and then the start-up bundles, and owns
/// the managers of bundle mode. The resource manager owns it. Main thread only.
class UEDLCMan : public Object {
public:
    /// While off, no assets are served and levels go through the plain scene manager.
    bool CompressedLoad = true;
    bool LoadAsync = true;
    /// 1 while the start-up bundles are being opened.
    int InitBundleCount = 0;

    UEDLCMan();

    /// Starts loading the bundle map: the update folder's copy, or else the packaged one. Always true.
    bool InitDLCMan();
    /// The map, the start-up bundles and their assets are in.
    bool InitialSuccess();
    /// One of them could not be loaded.
    bool InitialFailed() const;
    /// Starts opening the start-up bundles.
    bool InitGameData();
    void Update();
    void Release();

    /// Null for an empty name, and while `CompressedLoad` is off.
    Ref<UEAssetMan> GetAssetMan(const std::string& assetname) const;
    bool GetAsset(const std::string& assetname, const AssetCallback& callback, LOADPRIORITY priority,
                  ASSET_STAY_TYPE staytype, LOAD_ASYNC async);
    Ref<Object> LoadAssetSynchronous(const std::string& assetname, ASSET_STAY_TYPE staytype);
    void ReleaseAsset(const std::string& assetname, bool removeindic);
    bool ReleaseAssetCallback(const std::string& name, const AssetCallback& func);
    bool GetScene(const std::string& name, const SceneCallback& callback);
    bool OnSceneLevelLoaded();
    void OnLeaveScene(bool skip, bool UnloadAsset);

    bool HasAsset(const std::string& assetname) const;
    Ref<UEBundle> GetBundleByAssetName(const std::string& assetname) const;
    Ref<UEBundle> GetBundleByBundleName(const std::string& bundlename) const;
    /// Straight from its bundle, without a record or a reference.
    Ref<Asset> LoadAssetByAssetName(const std::string& assetname);

    bool HasAssetInLoadedDic(const std::string& assetname) const;
    void AddLoadedBundle(const Ref<UEBundle>& bundle);
    void ReleaseBundleReference(const std::string& assetname, int hashcode);
    int GetLoadedAssetCount() const;
    int GetLoadingAssetCount() const;
    List<Ref<UEAsset>> GetRefAssetLst() const;
    void SetLoadingLevel(RESOURCE_LOADING_LEVEL level, float maxtime);
    bool CanLoadBundleByCount(int maxCount) const;
    /// Has no effect.
    void PreloadBundle(const std::string& bundlename);

    /// The `GAME_LIFE` assets of the five main bundles.
    std::string GetDebugStayAssetInfo() const;
    void SaveLoadedAssets() const;
    /// Negative when `left` took longer.
    static int SortDebugData(const Ref<ResDebugData>& left, const Ref<ResDebugData>& right);

    Ref<UESceneAssetMan> SceneMan() const { return mSceneMan; }
    Ref<UEBundleInfoMap> BundleMap() const { return mBundleMap; }
    Ref<UECompressedAssetMan> CompressedAssetMan() const { return mCompressedAssetMan; }
    Ref<UECompressedSceneAssetMan> CompressedSceneAssetMan() const { return mCompressedSceneAssetMan; }
    Ref<UEBundlePretreatment> Pretreatment() const { return mPretreatment; }

private:
    void OnLoadDLCFile(const std::string& name, const Ref<UEWWWLoading>& loading);
    void StepMapLoad();
    void DropMapLoad();

    Ref<UEWWWLoading> mFileDownLoading;
    BUNDLE_FILE_LOAD_STATE mState = BUNDLE_FILE_LOAD_STATE::BEGIN;
    bool mMapFailed = false;
    Ref<UEBundleInfoMap> mBundleMap;
    Ref<UESceneAssetMan> mSceneMan;
    Ref<UECompressedAssetMan> mCompressedAssetMan;
    Ref<UECompressedSceneAssetMan> mCompressedSceneAssetMan;
    Ref<UEBundlePretreatment> mPretreatment;
};

} // namespace RUDavado
