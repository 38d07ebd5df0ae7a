/*
 * Holds a manifest in memory, reads and writes it as text, and ranks versions against each other.
 * The text has the file version, the head, the sizes, the item count and the items; `LoadOpenFile`
 * reads and `WriteAll` writes them in this order, and subclasses can replace the virtual steps for
 * the head and the items. Loading clears the object first and builds the path index last.
 * `FindItem` and the methods that merge or compare items rely on that index matching
 * `LstAssetItem`.
 */
#include "update/manifest/UEVersionBase.h"

#include "client/RUDavadoUtil.h"
#include "files/TextValue.h"
#include "files/UELanguage.h"
#include "files/UETextFile.h"
#include "host/text/Text.h"
#include "resource/bundle/UEBundle.h"
#include "update/manifest/TextFileReplacement.h"

namespace UE::Update {
namespace {

constexpr int kHeadFieldCount = 6;
constexpr int kEveryBuildType = ~0;

// Tuples compare from the left, so generation 2 with version 1 ranks above generation 1 with
// version 900. The script version and the game id have no part in it.
std::tuple<int, int, int> Rank(const Ref<UEVersionBase>& manifest) {
    return {manifest->SepVersion, manifest->BranchVersion, manifest->Version};
}

// A line that is not there reads as empty. A file cut short is therefore refused at the file
// version or the head, keeps a total of 0 at the size line, and gets the count -1 at the items.
std::string NextLine(const Ref<UETextFile>& file) {
    return file->ReadLine().value_or("");
}

} // namespace

void UEVersionBase::OnConstructed() {
    Clear();
}

void UEVersionBase::Clear() {
    Version = 0;
    SepVersion = 0;
    BranchVersion = 0;
    LuaVersion = 0;
    MandatoryUpdate = false;
    TotalSize = 0;
    // The platform's id, not the `NONE` of the declaration, so that a head form without an id
    // leaves the manifest with this one.
    GameID = Platform::GameID;
    ClearAllAssetItem();
    MultiLanguageDict.Clear();
    OldResouceVersionCode.clear();
    VersionPath.clear();
    mIsComplete = false;
    mIsOfNewerFormat = false;
    mUnreadItemLines = 0;
}

// The index holds positions in the list, so the two must be emptied together.
void UEVersionBase::ClearAllAssetItem() {
    LstAssetItem.Clear();
    mDictAssetIdx.clear();
}

void UEVersionBase::AddAssetItem(const Ref<UEAssetItem>& item) {
    // The known object keeps its place in the list and the new one is not stored. An empty path is
    // never found, so such an item is appended each time.
    if (const Ref<UEAssetItem> known = FindItem(item->AssetPath)) {
        known->CopyInfo(item);
        return;
    }
    // The position is noted before the item is added: with three items in the list the new one
    // gets 3.
    mDictAssetIdx[item->AssetPath] = LstAssetItem.Count();
    LstAssetItem.Add(item);
}

Ref<UEAssetItem> UEVersionBase::FindItem(const std::string& assetpath) const {
    const auto found = mDictAssetIdx.find(assetpath);
    // The list is public and may have become shorter since the index was built. This check catches
    // only positions beyond its end, so `BuildAssetDic` is still needed after a change.
    if (assetpath.empty() || found == mDictAssetIdx.end() || !LstAssetItem.HasIndex(found->second))
        return nullptr;
    return LstAssetItem[found->second];
}

void UEVersionBase::BuildAssetDic() {
    mDictAssetIdx.clear();
    for (int i = 0; i < LstAssetItem.Count(); ++i) {
        const Ref<UEAssetItem>& item = LstAssetItem[i];
        // `emplace` keeps the first of two equal paths. For a, b, a the index has a at 0; the
        // second a stays in the list, but `FindItem` does not reach it.
        if (item && !item->AssetPath.empty() && !mDictAssetIdx.emplace(item->AssetPath, i).second)
            UELogMan::LogError("the same key: " + item->AssetPath);
    }
}

bool UEVersionBase::FileOpenRead(const std::string& filepath, const Ref<UETextFile>& file) {
    return file->OpenRead(filepath);
}

bool UEVersionBase::Load(const std::string& filepath, int mask, int gameid) {
    Clear();
    const auto file = New<UETextFile>();
    return FileOpenRead(filepath, file) && LoadOpenFile(file, mask, gameid);
}

bool UEVersionBase::LoadFromBytes(const Bytes& data) {
    Clear();
    const auto file = New<UETextFile>();
    return file->OpenRead(data) && LoadOpenFile(file, -1, -1);
}

bool UEVersionBase::LoadOpenFile(const Ref<UETextFile>& file, int mask, int gameid) {
    try {
        const std::optional<uint32_t> fileVersion = Text::ParseUInt(NextLine(file));
        if (!fileVersion)
            return false;
        if (*fileVersion > FILE_VERSION) {
            mIsOfNewerFormat = true;
            UELogMan::LogError(fmt::format("Version Load file error version is Bigger than {}", FILE_VERSION));
            return false;
        }
        if (!LoadFileHead(NextLine(file), *fileVersion))
            return false;
        // The results of this step and the next are not used: an empty size line or a bad item
        // does not fail the load. A size that is no number throws and does.
        LoadSizeLine(NextLine(file), *fileVersion, gameid);
        LoadAssetItem(file, *fileVersion, mask, gameid);
        // `ReadItems` appends to the list directly, past `AddAssetItem`, so until this call no
        // item can be found by its path.
        BuildAssetDic();
        return true;
    } catch (const std::exception& error) {
        UELogMan::LogException(error);
        // Only the items are dropped; head values that were read before the exception remain.
        ClearAllAssetItem();
        return false;
    }
}

bool UEVersionBase::LoadVersionForCheck(const std::string& filepath) {
    Clear();
    const auto file = New<UETextFile>();
    try {
        if (!file->OpenRead(filepath))
            return false;
        // Unlike in a full load, an unreadable or higher file version does not stop the reading;
        // the head line alone decides. The items stay empty and `IsComplete` stays false.
        const uint32_t fileVersion = Text::ParseUInt(NextLine(file)).value_or(0);
        return LoadFileHead(NextLine(file), fileVersion);
    } catch (const std::exception& error) {
        UELogMan::LogException(error);
        return false;
    }
}

bool UEVersionBase::LoadFileHead(const std::string& headline, uint32_t version) {
    const List<std::string> fields = Text::Split(headline, ' ');
    // More fields than these are ignored. Their order is that of `FormatHead`, with the game id
    // after it.
    if (fields.Count() < kHeadFieldCount)
        return false;
    Version = TextValue::Parse<int>(fields[0]);
    BranchVersion = TextValue::Parse<int>(fields[1]);
    SepVersion = TextValue::Parse<int>(fields[2]);
    ReadMandatoryFlag(fields[3], headline, "LoadFileHead");
    LuaVersion = TextValue::Parse<uint32_t>(fields[4]);
    GameID = static_cast<GAME_ID>(TextValue::Parse<int>(fields[5]));
    return true;
}

void UEVersionBase::ReadMandatoryFlag(const std::string& field, const std::string& headline,
                                      const std::string& readerName) {
    if (const std::optional<bool> flag = Text::ParseBool(field)) {
        MandatoryUpdate = *flag;
        return;
    }
    UELogMan::LogError(fmt::format("{} read MandatoryUpdate exception : {} MandatoryUpdate:{}", readerName, headline,
                                   Text::ToString(MandatoryUpdate)));
}

bool UEVersionBase::LoadSizeLine(const std::string& line, uint32_t version, int gameid) {
    if (line.empty())
        return false;
    if (!RUDavadoUtil::IsAmericaChannel(gameid)) {
        TotalSize = TextValue::Parse<int64_t>(line);
        return true;
    }
    List<std::string> fields = Text::Split(line, ' ');
    // "5000 en:300 fr:200" gives a total of 5000, then 300 for en and 200 for fr.
    TotalSize = TextValue::Parse<int64_t>(fields.TakeAt(0));
    for (const std::string& field : fields) {
        const List<std::string> languageAndSize = Text::Split(field, ':');
        // Doubled spaces give empty fields, which are skipped. Of two entries for one language the
        // first counts.
        if (!field.empty() && !MultiLanguageDict.Contains(languageAndSize[0]))
            MultiLanguageDict.TryAdd(languageAndSize[0], TextValue::Parse<int>(languageAndSize[1]));
    }
    return true;
}

bool UEVersionBase::LoadAssetItem(const Ref<UETextFile>& file, uint32_t version, int mask, int gameid) {
    // The caller's mask and game id are not used here; a subclass that filters passes its own to
    // `ReadItems`.
    return ReadItems(file, version, kEveryBuildType, -1);
}

bool UEVersionBase::ReadItems(const Ref<UETextFile>& file, uint32_t version, int typeMask, int gameid) {
    // An unreadable count becomes -1: the loop does not run, and 0 lines read differ from -1, so
    // the load is incomplete. A count of 0 is complete.
    const int count = Text::ParseInt(NextLine(file)).value_or(-1);
    int linesRead = 0;
    int failures = 0;
    bool lastFailed = false;
    for (; linesRead < count && !file->Reader->AtEnd(); ++linesRead) {
        const Ref<UEAssetItem> item = UEAssetItem::CreateAssetItem(gameid);
        lastFailed = !item->Load(file, version);
        failures += lastFailed ? 1 : 0;
        // An item whose reading failed is still listed if it got its path and its type fits; the
        // failure only adds to the count.
        if (!item->AssetPath.empty() && UEBundle::IsTypeInMask(typeMask, item->Type))
            LstAssetItem.Add(item);
    }
    // A file whose only bad line is its very last was cut in that line.
    const bool isCutInLastLine = lastFailed && failures == 1 && file->Reader->AtEnd();
    // With a count of 3, a file that ends after two items is incomplete, and so is one where only
    // the third fails at the end of the file. If the second fails too, the file counts as complete
    // with two unread lines.
    mIsComplete = linesRead == count && !isCutInLastLine;
    mUnreadItemLines = failures;
    return failures == 0;
}

bool UEVersionBase::Save(const std::string& filepath, bool buildbundle) {
    try {
        if (ReplaceTextFile(filepath, [&](const Ref<UETextFile>& file) { WriteAll(file, buildbundle); }))
            return true;
        UELogMan::LogMsg("UERecordeBundle Save:   file.OpenWrite   false " + filepath);
    } catch (const std::exception& error) {
        UELogMan::LogException(error);
    }
    return false;
}

void UEVersionBase::WriteAll(const Ref<UETextFile>& file, bool buildbundle) {
    file->WriteLine(Text::ToString(FILE_VERSION));
    SaveFileHead(file, buildbundle);

    std::string sizeLine = Text::ToString(TotalSize);
    for (const auto& [language, size] : MultiLanguageDict)
        sizeLine += fmt::format(" {}:{}", language, size);
    file->WriteLine(sizeLine);

    const List<Ref<UEAssetItem>> items = LstAssetItem;
    file->WriteLine(Text::ToString(items.Count()));
    for (const Ref<UEAssetItem>& item : items) {
        // The count is already written, so leaving the item out would make it too high. The
        // exception ends the writing, and `Save` answers false.
        if (!item->Save(file))
            throw Error("The manifest item " + item->AssetPath + " could not be written.");
    }
}

bool UEVersionBase::SaveFileHead(const Ref<UETextFile>& file, bool buildbundle) {
    if (!file)
        return false;
    // The id is written even when it is `NONE`, because `LoadFileHead` of this class refuses a
    // head with fewer than six fields.
    file->WriteLine(fmt::format("{} {}", FormatHead(LuaVersion), static_cast<int>(GameID)));
    return true;
}

std::string UEVersionBase::FormatHead(uint32_t luaVersion) const {
    return fmt::format("{} {} {} {} {}", Version, BranchVersion, SepVersion, Text::ToString(MandatoryUpdate),
                       luaVersion);
}

bool UEVersionBase::IsDifferent(const std::string& assetpath, const Ref<UEAssetItem>& serveritem) const {
    const Ref<UEAssetItem> item = FindItem(assetpath);
    // A path that is not listed here counts as different; the digests are compared only for a
    // listed one.
    return !item || item->AssetPath.empty() || item->IsMD5Diff(serveritem);
}

void UEVersionBase::MergeVersion(const Ref<UEVersionBase>& basever) {
    if (!basever)
        return;
    // Only items listed here are merged; paths that only `basever` has are not added.
    for (const Ref<UEAssetItem>& item : List(LstAssetItem)) {
        if (const Ref<UEAssetItem> earlier = item ? basever->FindItem(item->AssetPath) : nullptr)
            item->MergeItem(earlier);
    }
}

bool UEVersionBase::UpdateInfoFromOtherVersion(const Ref<UEVersionBase>& otherVersion) {
    if (!otherVersion)
        return false;
    Version = otherVersion->Version;
    SepVersion = otherVersion->SepVersion;
    BranchVersion = otherVersion->BranchVersion;
    LuaVersion = otherVersion->LuaVersion;
    MandatoryUpdate = otherVersion->MandatoryUpdate;
    GameID = otherVersion->GameID;
    for (const Ref<UEAssetItem>& item : List(LstAssetItem)) {
        if (item)
            item->UpdateInfoFromVersion(otherVersion->FindItem(item->AssetPath));
    }
    // The total is summed from the own items and not copied, as the other manifest may list other
    // files.
    RefreshInfo();
    return true;
}

void UEVersionBase::RefreshInfo() {
    TotalSize = 0;
    for (const Ref<UEAssetItem>& item : LstAssetItem)
        TotalSize += item ? item->Size : 0;
}

bool UEVersionBase::NeedComputeDifference(const Ref<UEVersionBase>& ver) const {
    return true;
}

int UEVersionBase::GetCurLanguageSize(const std::string& curlan) const {
    return curlan.empty() ? 0 : MultiLanguageDict.ValueOr(curlan, 0);
}

int64_t UEVersionBase::GetTotalSizeByLanguage() const {
    // Both numbers come from a file, so the sum may wrap.
    return static_cast<int64_t>(static_cast<uint64_t>(TotalSize) + GetCurLanguageSize(UELanguage::GetCurLanguage()));
}

bool UEVersionBase::IsInList(const List<std::string>& bundlelst, const std::string& item) const {
    return bundlelst.Contains(item);
}

bool UEVersionBase::CanSaveItemInMask(int itemtype) const {
    return true;
}

bool UEVersionBase::CanFileCopyByVersion(const Ref<UEVersionBase>& streamver) {
    // An all-zero manifest is replaced whatever the game id. Otherwise the ids must be compared
    // here, because `IsLess` alone is true for different ones. Equal versions are not replaced.
    return IsZero() || (GameID == streamver->GameID && IsLess(this, streamver));
}

bool UEVersionBase::IsZero() const {
    return SepVersion == 0 && Version == 0 && BranchVersion == 0;
}

bool UEVersionBase::IsEqual(const Ref<UEVersionBase>& ver1, const Ref<UEVersionBase>& ver2) {
    return Rank(ver1) == Rank(ver2);
}

bool UEVersionBase::IsLess(const Ref<UEVersionBase>& ver1, const Ref<UEVersionBase>& ver2) {
    // For different ids this holds in both directions, so it is no order to sort by, and its being
    // false is not the same as `IsLargeAndEqual`.
    return ver1->GameID != ver2->GameID || Rank(ver1) < Rank(ver2);
}

bool UEVersionBase::IsLarge(const Ref<UEVersionBase>& ver1, const Ref<UEVersionBase>& ver2) {
    return Rank(ver1) > Rank(ver2);
}

bool UEVersionBase::IsLargeAndEqual(const Ref<UEVersionBase>& ver1, const Ref<UEVersionBase>& ver2) {
    // Either test is enough. Game ids are ignored, so equal numbers of two different games pass.
    return IsLarge(ver1, ver2) || IsEqual(ver1, ver2);
}

bool UEVersionBase::IsLessAndEqual(const Ref<UEVersionBase>& ver1, const Ref<UEVersionBase>& ver2) {
    // Through `IsLess` this is also true for different game ids, even when `ver1` ranks higher.
    return IsLess(ver1, ver2) || IsEqual(ver1, ver2);
}

} // namespace UE::Update
