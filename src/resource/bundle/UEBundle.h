#pragma once

#include "resource/UEResourceDef.h"

namespace Host {
class Asset;
class AssetRequest;
class Bundle;
} // namespace Host

namespace RUDavado {

class UEAssetMan;
class UEBundlePretreatment;
class UEFile;

/// A bundle's dependency class. Those above 1 are opened at start-up.
enum class BUNDLE_STATE : int32_t {
    NO_DEPENDENT_PACKAGE = 0,
    NOT_UNLOAD_NO_DEPENDENT_PACKAGE = 1,
    DEPENDENT_PACKAGE = 2,
    NOT_UNLOAD_DEPENDENT_PACKAGE = 3,
    /// Start-up also loads all its assets.
    NOT_UNLOAD_AND_LOADASSET_DEPENDENT_PACKAGE = 4,
};

enum class BUNDLE_QUOTE_STATE : int32_t {
    NONE = 0,
    /// Open, and not used yet.
    LOADED = 1,
    /// A load holds a reference.
    QUOTE = 2,
    /// Its idle time runs.
    FREE = 3,
};

struct AssetPathNameInfo {
    /// The name that requests use.
    std::string AssetPathName;
    /// 0 for an entry that was read from a file.
    uint32_t AssetPathNameHash = 0;
    /// The path inside the bundle.
    std::string AssetLoadPathName;
};

/// One bundle of the bundle map, which owns it: what the map says about it, and the host's bundle while that is open.
/// Main thread only.
class UEBundle : public Object {
public:
    using AssetLookup = OrderedMap<std::string, Ref<UEBundle>>;

    /// The seconds that a bundle stays open after its last use.
    static inline float MAX_RELEASE_DELAY_TIME = 180;

    std::string BundleName;
    /// The name of its file.
    std::string EncodeBundleName;
    ASSET_STAY_TYPE StayType = ASSET_STAY_TYPE::USE_LIFE;
    BUNDLE_STATE BundleState = BUNDLE_STATE::NO_DEPENDENT_PACKAGE;
    /// One of the UI bundle types of `RUDavadoFileUtil`.
    int UIBuildType = 0;
    /// Only carried along: `IsTheSameLanguage` goes by the name.
    std::string CurrentLanguage;

    /// The asynchronous load that occupies the bundle. The asset load queue clears it.
    Ref<AssetRequest> Request;
    /// The real time at which it last became free.
    float FreeTime = 0;
    /// How often its file has been opened in this run.
    float LoadCount = 0;
    /// The progress of `LoadAllAssets`, by asset name.
    OrderedMap<std::string, bool> IsAssetLoaded;
    /// For tools to use.
    Ref<Object> PackBundleInfo;

    explicit UEBundle(const std::string& name = {});

    // Its record in the bundle map, binary or text as the file is.
    /// False for a record that cannot be read (see `IsDamaged`), and for one whose build type is not in the mask.
    bool LoadBundleInfo(const Ref<UEFile>& file, uint32_t version, int mask);
    bool Load(const Ref<UEFile>& file, uint32_t version);
    bool IsDamaged() const { return mDamaged; }
    bool Save(const Ref<UEFile>& file, uint32_t version) const;
    /// An asset that the lookup holds already stays with its earlier bundle.
    void AddAssetDic(AssetLookup& lookup, bool logDuplicates);
    /// False when the asset is listed already.
    bool AddFile(const std::string& assetname);
    /// Ignores letter case and the language.
    bool Equal(const Ref<UEBundle>& other) const;

    const List<AssetPathNameInfo>& AssetsLst() const { return mAssetsLst; }
    const std::string& GetLoadBundleName() const { return EncodeBundleName; }
    bool HasAsset(const std::string& assetname) const;
    /// Empty for an asset that is not listed.
    std::string GetAssetPathNameForLoad(const std::string& assetname) const;

    // A mask has one bit for each build type.
    bool IsBundleType(int mask) const;
    static bool IsTypeInMask(int mask, int type);
    /// The build types that this device uses.
    static int GetBundleMask();
    static int GetBundleVersionMask(int type);
    /// Its interface assets lie in "BundleInterface".
    bool IsSplitUIBundle() const;
    /// False when its name carries another language than the current one.
    bool IsTheSameLanguage() const;
    bool NeedLoadInInit() const;
    bool IsNotUnLoadPackage() const;
    bool IsDependentPackage() const;

    Ref<Host::Bundle> Bundle() const { return mPreLoad; }
    bool IsLoaded() const { return static_cast<bool>(mPreLoad); }
    BUNDLE_QUOTE_STATE QuoteState() const { return mQuoteState; }
    /// Takes the result of a bundle load, and answers whether the bundle is open now.
    bool SetAssetBundle(const Ref<Host::Bundle>& bundle);

    /// Fetches and opens the bundle when needed. Null when that fails.
    Ref<Asset> LoadAsset(const std::string& assetname);
    /// Null while the bundle is closed.
    Ref<AssetRequest> LoadAssetAsync(const std::string& assetname);
    void LoadAllAssets(const Ref<UEAssetMan>& assetMan, const Ref<UEBundlePretreatment>& pretreatment);
    /// Whether `LoadAllAssets` waits for nothing.
    bool IsOneBundleLoaded() const;

    // These go by the file in the data folder's root.
    Ref<Host::Bundle> LoadScene(const std::string& scenename);
    void PreLoadBundle();
    std::string GetBundlePathName() const;
    bool CheckBundle() const;

    void AddAssetReference(const std::string& assetname, int holder);
    void ReleaseAssetReference(const std::string& assetname, int holder);
    /// The number of assets that have references.
    int GetReferenceCount() const { return mAssetReference.Count(); }
    bool CanUnLoad() const;
    /// Refuses unless the bundle is free. `allasset` also destroys what was loaded from it.
    bool UnloadBundle(bool allasset);
    /// Closes it whoever uses it.
    void Release(bool allasset);
    /// Negative when `left` has been free longer.
    static int SortByTime(const Ref<UEBundle>& left, const Ref<UEBundle>& right);

private:
    void ReadRecord(const Ref<UEFile>& file, uint32_t version);
    AssetPathNameInfo ReadEntry(const std::string& storedPath, uint32_t version) const;
    bool WriteRecord(const Ref<UEFile>& file, uint32_t version) const;
    void OpenNow();
    void FreeIfUnreferenced();

    List<AssetPathNameInfo> mAssetsLst;
    bool mDamaged = false;
    Ref<Host::Bundle> mPreLoad;
    BUNDLE_QUOTE_STATE mQuoteState = BUNDLE_QUOTE_STATE::NONE;
    /// The holders' ids, by asset name.
    OrderedMap<std::string, List<int>> mAssetReference;
};

} // namespace RUDavado
