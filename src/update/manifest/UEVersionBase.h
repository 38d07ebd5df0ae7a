#pragma once

#include "platform/Platform.h"
#include "update/manifest/UEAssetItem.h"

#include <unordered_map>

namespace UE::Update {

/// A version manifest: the version numbers of one content set, and an item for each of its files. docs/publishing.md
/// shows the file. Owned by its maker; main thread only.
class UE_SCRIPT UEVersionBase : public Object {
public:
    /// The file version that is written, and the highest that is read.
    static constexpr uint32_t FILE_VERSION = 1;

    // Versions are ordered by `SepVersion`, the generation of the application, then `BranchVersion`, then `Version`.
    int Version = 0;
    int SepVersion = 0;
    int BranchVersion = 0;
    uint32_t LuaVersion = 0;
    bool MandatoryUpdate = false;
    /// In bytes; on the overseas channel, without the files that belong to one language.
    int64_t TotalSize = 0;
    GAME_ID GameID = GAME_ID::NONE;
    /// In file order. Call `BuildAssetDic` after changing it.
    List<Ref<UEAssetItem>> LstAssetItem;
    /// The bytes that each language adds to `TotalSize`.
    OrderedMap<std::string, int> MultiLanguageDict;
    // For scripts.
    std::string OldResouceVersionCode;
    std::string VersionPath;

    UE_PROPERTY int AssetNum() const { return LstAssetItem.Count(); }
    /// The position of each path in `LstAssetItem`.
    UE_HIDDEN const std::unordered_map<std::string, int>& DictAssetIdx() const { return mDictAssetIdx; }
    /// False when the last load found no item count, or the file broke off before its last item was whole.
    UE_PROPERTY bool IsComplete() const { return mIsComplete; }
    /// Whether the last load failed on a file version above `FILE_VERSION`, which a newer application writes.
    UE_HIDDEN bool IsOfNewerFormat() const { return mIsOfNewerFormat; }
    /// The item lines of the last load that could not be read whole. Those without their fields are not listed.
    UE_HIDDEN int UnreadItemLines() const { return mUnreadItemLines; }

    /// An item whose path is there already only hands over its information.
    virtual void AddAssetItem(const Ref<UEAssetItem>& item);
    virtual void ClearAllAssetItem();
    virtual void Clear();
    /// Asked of a folder's manifest: whether the packaged one is to replace it.
    virtual bool CanFileCopyByVersion(const Ref<UEVersionBase>& streamver);
    /// True when the head was accepted: bad items fail only themselves. -1 stands for the device's build types and
    /// for the configured game id.
    virtual bool Load(const std::string& filepath, int mask = -1, int gameid = -1);
    /// A failure leaves the old file as it was. `buildbundle` is for `SaveFileHead`.
    virtual bool Save(const std::string& filepath, bool buildbundle);
    virtual bool LoadFromBytes(const Bytes& data);
    /// Reads the head only.
    bool LoadVersionForCheck(const std::string& filepath);
    virtual bool NeedComputeDifference(const Ref<UEVersionBase>& ver) const;
    virtual void MergeVersion(const Ref<UEVersionBase>& basever);

    Ref<UEAssetItem> FindItem(const std::string& assetpath) const;
    void BuildAssetDic();
    bool IsDifferent(const std::string& assetpath, const Ref<UEAssetItem>& serveritem) const;
    /// Takes the other's head, and the information of each of its own items from the other's item.
    bool UpdateInfoFromOtherVersion(const Ref<UEVersionBase>& otherVersion);
    /// Makes `TotalSize` the sum of the items.
    void RefreshInfo();
    int GetCurLanguageSize(const std::string& curlan) const;
    int64_t GetTotalSizeByLanguage() const;
    bool IsInList(const List<std::string>& bundlelst, const std::string& item) const;
    bool CanSaveItemInMask(int itemtype) const;

    bool IsZero() const;
    static bool IsEqual(const Ref<UEVersionBase>& ver1, const Ref<UEVersionBase>& ver2);
    /// Also true for different game ids, which the other tests ignore.
    static bool IsLess(const Ref<UEVersionBase>& ver1, const Ref<UEVersionBase>& ver2);
    static bool IsLarge(const Ref<UEVersionBase>& ver1, const Ref<UEVersionBase>& ver2);
    static bool IsLargeAndEqual(const Ref<UEVersionBase>& ver1, const Ref<UEVersionBase>& ver2);
    static bool IsLessAndEqual(const Ref<UEVersionBase>& ver1, const Ref<UEVersionBase>& ver2);

protected:
    void OnConstructed() override;

    virtual bool FileOpenRead(const std::string& filepath, const Ref<UETextFile>& file);
    // In these two a number that does not parse throws.
    virtual bool LoadFileHead(const std::string& headline, uint32_t version);
    virtual bool LoadSizeLine(const std::string& line, uint32_t version, int gameid);
    virtual bool SaveFileHead(const Ref<UETextFile>& file, bool buildbundle);
    virtual bool LoadAssetItem(const Ref<UETextFile>& file, uint32_t version, int mask, int gameid);

    /// Reads the count and the item lines, keeping the items that have a path and a build type in `typeMask`.
    bool ReadItems(const Ref<UETextFile>& file, uint32_t version, int typeMask, int gameid);
    /// Logs a field that is no boolean, with the reader's name in front, and leaves the flag alone.
    void ReadMandatoryFlag(const std::string& field, const std::string& headline, const std::string& readerName);
    /// The head line up to the script version.
    std::string FormatHead(uint32_t luaVersion) const;

private:
    bool LoadOpenFile(const Ref<UETextFile>& file, int mask, int gameid);
    void WriteAll(const Ref<UETextFile>& file, bool buildbundle);

    std::unordered_map<std::string, int> mDictAssetIdx;
    bool mIsComplete = false;
    bool mIsOfNewerFormat = false;
    int mUnreadItemLines = 0;
};

} // namespace UE::Update
