#pragma once

#include "core/Prelude.h"

namespace UE::Update {

class UEUpdateVersion;
class UEVersionBase;

/// A developer tool that notes which bundles a play session loads. The record is the manifest of a small package that
/// would serve that session, kept as "RecordeFile/smallpackageversion.txt" in the data folder.
/// One instance, ticked by the engine root; main thread only.
class UERecordeBundle : public Object {
public:
    static constexpr char RECORDE_BUNDLE_INFO_NAME[] = "BundleInfo.bytes";
    static constexpr uint32_t RECORDE_BUNDLE_VERSION = 1;

    UERecordeBundle();

    bool BeginRecorde = false;

    static Ref<UERecordeBundle> Get();
    /// Scripts, dialogs and language files belong into every small package, loaded or not.
    static bool MustIncludeInSmallPackage(const std::string& assetPath);
    /// The folders end in "/". A failure is logged.
    static void CopyBundleToTargetDir(const std::string& bundlePath, const std::string& despath,
                                      const std::string& filename);

    /// Continues the record in the file. Only in bundle mode.
    void StartRecorde();
    void StopRecorde();
    void Update();
    std::string GetSizeStr() const;
    /// The update folder's manifest, which supplies sizes and digests. Null while it cannot be read.
    Ref<UEUpdateVersion> GetLocalVersion();

    bool SaveFileToPersistentDataPath();
    bool LoadFileFromPersistentDataPath();
    bool SaveDiffFileToPersistentDataPath();
    bool LoadDiffFileFromPersistentDataPath();
    /// From the update folder into the record's.
    void CopyRecordBundlesToTargetDir() const;

private:
    void UpdateRecordeBundleInfo();
    void Record(const std::string& bundleName);

    Ref<UEUpdateVersion> mAssetVersion;
    Ref<UEVersionBase> mRecordeVersion;
    Ref<UEVersionBase> mDiffVersion;
    /// The record has items that its file lacks.
    bool mDirty = false;
    std::string mSizeStr;
};

} // namespace UE::Update
