#pragma once

#include "update/manifest/UEVersionBase.h"

namespace UE::Update {

/// Holds the local and the server's manifest, and works out what an update must download and delete.
/// Owned by an updater; main thread only.
class UEVersionManBase : public Object {
public:
    /// Content of this generation or a later one needs a newer application.
    static constexpr int kFirstUnsupportedSepVersion = 19;

    /// In bytes.
    int64_t DownloadSize = 0;

    const Ref<UEVersionBase>& LocalVersion() const { return mLocalVersion; }
    const Ref<UEVersionBase>& ServerVersion() const { return mServerVersion; }
    /// Items of the server's manifest, in its order.
    const List<Ref<UEAssetItem>>& LstDownload() const { return mLstDownload; }
    /// Items of the local manifest, in its order.
    const List<Ref<UEAssetItem>>& LstDelete() const { return mLstDelete; }

    bool LoadLocalVersionAccordingToFilePath(const std::string& localfilepath);
    bool LoadServerVersionAccordingToFilePath(const std::string& localfilepath);
    virtual bool NeedUpdate() const;
    bool IsTheRightPackage() const;
    /// Fills the lists and `DownloadSize`. False means that nothing needs doing, and changes nothing.
    virtual bool CalcVersionDiff();
    /// The download after `item`, or the first for null. Null after the last, and for an item that is not listed.
    Ref<UEAssetItem> GetNextAssetItem(const Ref<UEAssetItem>& item) const;
    /// The download with that path, or null.
    Ref<UEAssetItem> GetAssetItem(const std::string& assetPath) const;
    void Reset();

    /// Whether this device installs that item of the server's: an overseas one only for its language.
    virtual bool IsWanted(const Ref<UEAssetItem>& item, const std::string& language) const;
    /// Adds to the downloads each wanted item of the server's that the local manifest lists with the same digest, but
    /// that `isInPlace` does not find as the item describes it. With `isRepair`, where `CalcVersionDiff` found nothing
    /// to do, the lists are emptied first. Answers how many were added.
    int AddMissingFiles(const std::function<bool(const Ref<UEAssetItem>&)>& isInPlace, bool isRepair);

protected:
    UEVersionManBase(const Ref<UEVersionBase>& localVersion, const Ref<UEVersionBase>& serverVersion);

    /// A copy of the manifest's list, less null entries.
    static List<Ref<UEAssetItem>> ItemsOf(const Ref<UEVersionBase>& manifest);
    /// Whether a player of `language` lacks that item of the server's.
    bool IsOutdated(const Ref<UEAssetItem>& serverItem, const std::string& language) const;
    void AddDownload(const Ref<UEAssetItem>& item);
    void ClearLists();

    Ref<UEVersionBase> mLocalVersion;
    Ref<UEVersionBase> mServerVersion;
    List<Ref<UEAssetItem>> mLstDownload;
    List<Ref<UEAssetItem>> mLstDelete;
};

} // namespace UE::Update
