#pragma once

#include "core/Prelude.h"

namespace RUDavado {
class UETextFile;
}

namespace UE::Update {

/// One file of a content set: a line "path:size:md5:type" of a manifest, which owns it. Main thread only.
class UE_SCRIPT UEAssetItem : public Object {
public:
    /// The kind of item that the channel of `gameid` uses; -1 stands for the configured game id.
    static Ref<UEAssetItem> CreateAssetItem(int gameid = -1);

    /// Relative to the update folder, and the item's key.
    std::string AssetPath;
    /// Compared as text, so letter case counts.
    std::string MD5;
    /// In bytes. 64-bit, as one file of a release may pass 2 GiB.
    int64_t Size = 0;
    /// The interface build type, such as `RUDavadoFileUtil::UI_LOW_BUNDLE_TYPE`.
    int Type = 0;
    /// Set only by `UpdateInfoFromVersion`.
    std::string EncodeBundleName;

    /// Copies all but the path.
    virtual bool CopyInfo(const Ref<UEAssetItem>& item);
    /// Asked of the local item: whether the server's `item` is to be downloaded.
    virtual bool CanUpdate(const Ref<UEAssetItem>& item, const std::string& curlanguage) const;
    virtual bool IsMD5Diff(const Ref<UEAssetItem>& item) const;
    virtual bool IsTheSameLanguage(const std::string& curlanguage) const;
    /// Asked of a server item that is not downloaded: makes it describe the file that stays, the local `item`.
    virtual bool ResetUnupdateInfoFromLocal(const Ref<UEAssetItem>& item);
    /// Fills this item from one with the same path.
    virtual bool UpdateInfoFromVersion(const Ref<UEAssetItem>& item);
    /// What completes the name of the file's folder on the CDN.
    virtual std::string GetBaseVer() const;
    virtual void MergeItem(const Ref<UEAssetItem>& item);
    /// Reads one line. An empty or missing one leaves the item empty, and is no failure.
    UE_HIDDEN virtual bool Load(const Ref<UETextFile>& file, uint32_t version);
    UE_HIDDEN virtual bool Save(const Ref<UETextFile>& file) const;

    /// The name under which the file is stored: `AssetPath`, coded when bundle names are.
    std::string GetResourcesPath() const;
    bool IsBundleInfoByName(const std::string& bundlename) const;
    /// False, with a log line, for a path that is absolute or climbs out of its folder, plain or coded.
    bool CheckStaysInFolder() const;
    /// Also false, with a log line, for a line that could not be read whole, without a digest of 32 lower-case
    /// hexadecimal digits, or with a size below zero.
    bool CheckInstallable() const;

protected:
    /// Throws for a field that is missing or no number; the fields before it are set.
    void ParseCommonFields(const List<std::string>& fields);
    /// Writes the four common fields and then `suffix`.
    bool WriteLine(const Ref<UETextFile>& file, const std::string& suffix) const;

    /// Why the line could not be read whole; empty for a line that was. The fields before the fault stay set.
    std::string mMalformed;
};

/// The item of the overseas channel, whose line ends with ":language:version code".
class UE_SCRIPT UEAssetAmericalItem : public UEAssetItem {
public:
    /// "COMMON" marks a bundle that every language needs.
    std::string CurrentLanguage;
    /// The content version whose folder on the CDN holds this file.
    std::string VersionCode;

    bool CopyInfo(const Ref<UEAssetItem>& item) override;
    bool CanUpdate(const Ref<UEAssetItem>& item, const std::string& curlanguage) const override;
    bool IsTheSameLanguage(const std::string& curlanguage) const override;
    bool ResetUnupdateInfoFromLocal(const Ref<UEAssetItem>& item) override;
    bool UpdateInfoFromVersion(const Ref<UEAssetItem>& item) override;
    std::string GetBaseVer() const override;
    /// Keeps the version code of an earlier `item` with the same digest, whose file is on the CDN already.
    void MergeItem(const Ref<UEAssetItem>& item) override;
    UE_HIDDEN bool Load(const Ref<UETextFile>& file, uint32_t version) override;
    UE_HIDDEN bool Save(const Ref<UETextFile>& file) const override;
};

} // namespace UE::Update
