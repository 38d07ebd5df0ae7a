#pragma once

#include "resource/LoadedAssetTable.h"

#include <deque>

namespace RUDavado {

class UEBundlePretreatment;
class UEDLCMan;

/// Base of the asset managers: the records of the loaded assets, the bundles held open for them, and the rules that
/// release both. Main thread only.
class UEAssetMan : public Object {
public:
    using AssetTable = LoadedAssetTable;

    /// `UpdateAsset` trims only while there are more records than this.
    float MaxAssetReleaseCount = 200;
    /// The seconds between two trims.
    float ReleaseAssetTime = 1;
    /// In seconds. Only noted: bundles go by `UEBundle::MAX_RELEASE_DELAY_TIME`.
    float UnLoadBundleDelayTime = 180;

    /// Bundles are looked up in the parent's bundle map.
    explicit UEAssetMan(const Ref<UEDLCMan>& parent);

    virtual bool GetAsset(const std::string& name, const AssetCallback& callback, ASSET_STAY_TYPE staytype,
                          LOADPRIORITY priority, LOAD_ASYNC async);
    /// Closes every bundle with all that was loaded from it, and drops every record.
    virtual void Release();
    /// Counts one reference.
    virtual Ref<Object> LoadAssetSynchronous(const std::string& name, ASSET_STAY_TYPE staytype);
    virtual bool ReleaseAssetCallback(const std::string& name, const AssetCallback& func);
    virtual bool PreloadBundleAssets(const std::string& name, ASSET_STAY_TYPE staytype,
                                     const Ref<UEBundlePretreatment>& pretreatment, const Ref<UEBundle>& bundle);
    virtual bool HasAssetLoaded(const std::string& name) const;
    /// Files an object, also a data file that does not parse. A name that is filed keeps its record. Null for null.
    virtual Ref<UEAsset> AddAsset(const std::string& name, const Ref<HostObject>& obj);
    virtual void ReleaseBundleReference(const std::string& name, int hashcode);
    /// The release pass: drops every record that passes `UEAsset::CanRelease`.
    virtual void ReleaseAsset(bool force, bool unload);
    /// A forced release pass, after which every bundle that has been idle long enough is closed.
    virtual void OnLeaveScene(bool skip, bool unload);
    virtual void Update();
    virtual void ReleaseInLoadBundleError(const Ref<UEBundle>& bundle);
    /// Closes the bundle that has been idle longest, if that is long enough and no asset is loading.
    virtual void UnLoadBundle();

    Ref<UEBundle> GetBundle(const std::string& assetname) const;
    Ref<UEBundle> GetBundleByBundleName(const std::string& bundlename) const;
    Ref<UEBundle> GetLoadedBundle(const std::string& bundlename) const;
    Ref<UEBundle> GetLoadingBundle(const std::string& bundlename) const;
    Ref<UEAsset> GetLoadedAsset(const std::string& assetname) const;
    Ref<UEAsset> GetLoadingAsset(const std::string& assetname) const;
    bool InLoadedDic(const std::string& bundlename) const;
    bool InLoadingBundle(const std::string& bundlename) const;
    bool HasAssetInLoadedDic(const std::string& assetname) const;
    Ref<UEBundle> GetLoadedBundleByAssetName(const std::string& assetname) const;
    Ref<UEBundle> GetLoadingBundleByAssetName(const std::string& assetname) const;

    /// Ignores a bundle that is not open.
    void AddLoadedBundle(const Ref<UEBundle>& bundle);
    void AddLoadingBundle(const std::string& bundlename);
    /// A record without an object, not yet filed.
    Ref<UEAsset> GetUEAssetFromCache(const std::string& name);

    /// False when the asset is not loaded. `removeindic` drops the record whatever its count and stay type.
    bool ReleaseAssetReference(const std::string& name, bool removeindic);
    /// Drops the reference that `HoldBundle` took and forgets the bundle, which closes unless it is still in use.
    void UnloadBundle(const std::string& bundlename, bool allasset);
    /// Closes a bundle, keeping what was loaded from it.
    void ReleaseBundleFromDic(const std::string& bundlename);
    bool HasUnloadBundle() const;
    /// Trims one record now and then on a low-memory device. An owner that wants that calls it in every frame.
    void UpdateAsset();
    /// Destroys the first asset that passes the unforced release test.
    void ReleaseAssetInGame();

    const AssetTable& DicAsset() const { return mDicAsset; }
    const AssetTable& DicLoadingAsset() const { return mDicLoadingAsset; }
    int GetLoadedBundleCount() const { return mDicBundle.Count(); }
    /// The records that have references.
    List<Ref<UEAsset>> GetRefAssetLst() const;
    /// The `GAME_LIFE` records.
    List<Ref<UEAsset>> GetStayAssetLst() const;
    void SaveLoadedAssets(const Ref<UETextFile>& file) const;

protected:
    using BundleTable = OrderedMap<std::string, Ref<UEBundle>>;

    /// Answers a request for an asset that has a record.
    static void AnswerFromRecord(const std::string& name, UEAsset& record, const AssetCallback& callback,
                                 ASSET_STAY_TYPE staytype);
    /// Opens the bundle when needed, and files both it and the asset. Null when the bundle does not give the asset.
    Ref<UEAsset> LoadRecordNow(const std::string& name, const Ref<UEBundle>& bundle);
    /// Keeps a whole bundle open until `UnloadBundle`.
    void HoldBundle(const Ref<UEBundle>& bundle);
    static void ReleaseHold(const Ref<UEBundle>& bundle);

    AssetTable mDicAsset;
    AssetTable mDicLoadingAsset;
    BundleTable mDicBundle;
    BundleTable mDicLoadingBundle;
    Weak<UEDLCMan> mParent;

private:
    void Recycle(const std::string& name);

    std::deque<Ref<UEAsset>> mLstCachedAsset;
    /// The real time of the last trim; 0 before the first.
    float mLastClearTime = 0;
};

} // namespace RUDavado
