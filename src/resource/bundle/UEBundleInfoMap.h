#pragma once

#include "resource/bundle/UEBundle.h"

namespace RUDavado {

/// The bundle map: which bundle holds which asset. The file is a version, a count and that many records of `UEBundle`,
/// with its texts in UTF-16. `UEDLCMan` owns the client's map. Main thread only.
class UEBundleInfoMap : public Object {
public:
    static constexpr char BUNDLE_INFO_NAME[] = "BundleInfo.bytes";

    /// 0 while the map is empty.
    uint32_t Version = 0;

    // A file that is cut short or damaged answers false and leaves the map empty.
    /// Reads the copy in the update folder.
    bool LoadDLCFileFromPersist();
    /// Reads the packaged copy, by its uncoded name.
    bool LoadDLCFileFromStreaming();
    bool LoadFromBytes(const Bytes& bytes, bool binary);
    bool LoadFromPath(const std::string& path, bool binary, int mask);
    /// Keeps the records whose build type is in `mask`; 0 stands for the device's mask. Also takes a text file.
    bool LoadBinary(const Ref<UEFile>& file, int mask);

    /// Writes into the update folder, by the uncoded name.
    bool SaveDLCFile() const;
    /// A file that is there already stays as it was when this fails.
    bool SaveToPath(const std::string& path, uint32_t version, bool binary) const;
    bool SaveBinary(const Ref<UEFile>& file, uint32_t version) const;

    /// Closes every bundle with all that was loaded from it, and empties the map.
    void Release();
    /// Only empties the map.
    void UnLoadBundleMap();

    const List<Ref<UEBundle>>& LstBundle() const { return mLstBundle; }
    const UEBundle::AssetLookup& DicAssetName() const { return mDicAssetName; }
    Ref<UEBundle> GetBundleByAssetName(const std::string& assetname) const;
    bool HasAsset(const std::string& assetname) const;
    Ref<UEBundle> GetBundle(const std::string& bundlename) const;
    int GetCount() const { return mLstBundle.Count(); }
    Ref<UEBundle> GetBundleByIndex(int index) const;
    /// The names of the bundles that have been opened in this run.
    List<std::string> GetLoadedBundleLst() const;
    /// The bundles that are open.
    List<Ref<UEBundle>> GetNotUnloadBundle() const;
    /// Writes `size`, and how often each bundle was opened, to "bundle.txt" in the data folder.
    void SaveLoadedBundleLst(const std::string& size) const;

    // For tools. These work on the list of records, and leave the lookup by asset name alone.
    /// Makes the bundle's record when there is none. False when it lists the asset already.
    bool RegisterBundleName(const std::string& assetname, const std::string& bundlename);
    void AddBundle(const Ref<UEBundle>& bundle);
    bool UnRegisterByBundleName(const std::string& bundlename);
    bool RemoveBundle(const Ref<UEBundle>& bundle);
    std::string GetBundleName(const std::string& assetname) const;
    int GetBundleTypeByName(const std::string& bundlename) const;
    bool Equal(const Ref<UEBundleInfoMap>& other) const;

    /// The code of the language that a bundle's name carries, or "COMMON".
    static std::string GetCurrentlanguageByName(const std::string& bundlename, const List<std::string>& languages);
    static bool IsAtlasDialogRes(const std::string& bundlename);
    static bool IsBundleUIHighType(int type);
    static bool IsBundleUILowType(int type);

private:
    bool ReadRecords(const Ref<UEFile>& file, int mask);

    List<Ref<UEBundle>> mLstBundle;
    UEBundle::AssetLookup mDicAssetName;
};

} // namespace RUDavado
