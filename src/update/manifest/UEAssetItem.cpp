#include "update/manifest/UEAssetItem.h"

#include "client/RUDavadoUtil.h"
#include "core/UELogMan.h"
#include "files/TextValue.h"
#include "files/UELanguage.h"
#include "files/UETextFile.h"
#include "host/text/Strings.h"
#include "resource/bundle/UEBundleCoder.h"
#include "resource/web/UEWWWUtil.h"
#include "update/manifest/ColonFields.h"

namespace UE::Update {
namespace {

enum ItemField { kPath, kSize, kDigest, kType, kLanguage, kVersionCode };

constexpr int kPlainFieldCount = kType + 1;
constexpr size_t kDigestDigits = 32;

/// As the release writer and the downloader write an MD5: comparisons are by text, so one form is taken.
bool IsDigestText(const std::string& md5) {
    return md5.size() == kDigestDigits && std::ranges::all_of(md5, [](char digit) {
               return (digit >= '0' && digit <= '9') || (digit >= 'a' && digit <= 'f');
           });
}

} // namespace

Ref<UEAssetItem> UEAssetItem::CreateAssetItem(int gameid) {
    if (RUDavadoUtil::IsAmericaChannel(gameid))
        return New<UEAssetAmericalItem>();
    return New<UEAssetItem>();
}

bool UEAssetItem::CopyInfo(const Ref<UEAssetItem>& item) {
    if (!item)
        return false;
    MD5 = item->MD5;
    Size = item->Size;
    Type = item->Type;
    return true;
}

bool UEAssetItem::CanUpdate(const Ref<UEAssetItem>& item, const std::string& curlanguage) const {
    return IsMD5Diff(item);
}

bool UEAssetItem::IsMD5Diff(const Ref<UEAssetItem>& item) const {
    return !item || item->MD5 != MD5;
}

bool UEAssetItem::IsTheSameLanguage(const std::string& curlanguage) const {
    return false;
}

bool UEAssetItem::ResetUnupdateInfoFromLocal(const Ref<UEAssetItem>& item) {
    return item && item->AssetPath == AssetPath;
}

bool UEAssetItem::UpdateInfoFromVersion(const Ref<UEAssetItem>& item) {
    if (!item || item->AssetPath != AssetPath)
        return false;
    EncodeBundleName = GetResourcesPath();
    return UEAssetItem::CopyInfo(item);
}

std::string UEAssetItem::GetBaseVer() const {
    return {};
}

void UEAssetItem::MergeItem(const Ref<UEAssetItem>& item) {}

bool UEAssetItem::Load(const Ref<UETextFile>& file, uint32_t version) {
    if (!file)
        return false;
    const std::string line = file->ReadLine().value_or("");
    if (line.empty())
        return true;
    const List<std::string> fields = SplitAtColons(line);
    if (fields.Count() != kPlainFieldCount) {
        UELogMan::LogError("UERecordeBundleInfo Load file error: " + line);
        return false;
    }
    try {
        ParseCommonFields(fields);
        return true;
    } catch (const std::exception& error) {
        mMalformed = error.what();
        UELogMan::LogException(error);
        return false;
    }
}

void UEAssetItem::ParseCommonFields(const List<std::string>& fields) {
    AssetPath = fields[kPath];
    Size = TextValue::Parse<int64_t>(fields[kSize]);
    MD5 = fields[kDigest];
    Type = TextValue::Parse<int>(fields[kType]);
}

bool UEAssetItem::Save(const Ref<UETextFile>& file) const {
    return WriteLine(file, "");
}

bool UEAssetItem::WriteLine(const Ref<UETextFile>& file, const std::string& suffix) const {
    try {
        file->WriteLine(fmt::format("{}:{}:{}:{}{}", AssetPath, Size, MD5, Type, suffix));
        return true;
    } catch (const std::exception& error) {
        UELogMan::LogException(error);
        return false;
    }
}

std::string UEAssetItem::GetResourcesPath() const {
    return UEBundleCoder::FileNameOf(AssetPath);
}

bool UEAssetItem::IsBundleInfoByName(const std::string& bundlename) const {
    return AssetPath == bundlename;
}

bool UEAssetItem::CheckStaysInFolder() const {
    // No file name holds a NUL, and the log line would end at it.
    if (Text::Contains(AssetPath, '\0') || Text::Contains(GetResourcesPath(), '\0')) {
        UELogMan::LogError("A manifest item is refused because the folder cannot store its name, which holds a NUL: " +
                           Text::Replace(AssetPath, std::string(1, '\0'), "\\0"));
        return false;
    }
    const auto stays = [](const std::string& path) { return UEWWWUtil::StaysInFolder(Text::Replace(path, '\\', '/')); };
    if (stays(AssetPath) && stays(GetResourcesPath()))
        return true;
    UELogMan::LogError("A manifest item is refused because its path leaves the folder: " + AssetPath);
    return false;
}

bool UEAssetItem::CheckInstallable() const {
    if (!mMalformed.empty()) {
        UELogMan::LogError(
            fmt::format("A manifest item is refused because its line is malformed ({}): {}", mMalformed, AssetPath));
        return false;
    }
    if (MD5.empty()) {
        UELogMan::LogError("A manifest item is refused because it has no digest: " + AssetPath);
        return false;
    }
    if (!IsDigestText(MD5)) {
        UELogMan::LogError("A manifest item is refused because its digest is not 32 lower-case hexadecimal digits: " +
                           AssetPath);
        return false;
    }
    if (Size < 0) {
        UELogMan::LogError("A manifest item is refused because its size is below zero: " + AssetPath);
        return false;
    }
    return CheckStaysInFolder();
}

bool UEAssetAmericalItem::CopyInfo(const Ref<UEAssetItem>& item) {
    if (const auto overseas = As<UEAssetAmericalItem>(item)) {
        CurrentLanguage = overseas->CurrentLanguage;
        VersionCode = overseas->VersionCode;
    }
    return UEAssetItem::CopyInfo(item);
}

bool UEAssetAmericalItem::CanUpdate(const Ref<UEAssetItem>& item, const std::string& curlanguage) const {
    if (!item)
        return true;
    if (IsMD5Diff(item))
        return item->IsTheSameLanguage(curlanguage);
    // An unchanged file is fetched only to complete a language that was not installed before.
    const auto overseas = As<UEAssetAmericalItem>(item);
    return overseas && overseas->CurrentLanguage == curlanguage &&
           UEWWWUtil::GetBundleFilePathForLoadFromFile(GetResourcesPath(), false).empty();
}

bool UEAssetAmericalItem::IsTheSameLanguage(const std::string& curlanguage) const {
    return CurrentLanguage == curlanguage || CurrentLanguage == UELanguage::LAN_COMMON;
}

bool UEAssetAmericalItem::ResetUnupdateInfoFromLocal(const Ref<UEAssetItem>& item) {
    if (!UEAssetItem::ResetUnupdateInfoFromLocal(item))
        return false;
    if (CurrentLanguage != UELanguage::LAN_COMMON) {
        Size = item->Size;
        MD5 = item->MD5;
    }
    return true;
}

bool UEAssetAmericalItem::UpdateInfoFromVersion(const Ref<UEAssetItem>& item) {
    return UEAssetItem::UpdateInfoFromVersion(item) && CopyInfo(item);
}

std::string UEAssetAmericalItem::GetBaseVer() const {
    return VersionCode;
}

void UEAssetAmericalItem::MergeItem(const Ref<UEAssetItem>& item) {
    const auto overseas = As<UEAssetAmericalItem>(item);
    if (overseas && !overseas->MD5.empty() && overseas->MD5 == MD5)
        VersionCode = overseas->VersionCode;
}

bool UEAssetAmericalItem::Load(const Ref<UETextFile>& file, uint32_t version) {
    if (!file)
        return false;
    const std::string line = file->ReadLine().value_or("");
    if (line.empty())
        return true;
    try {
        const List<std::string> fields = SplitAtColons(line);
        ParseCommonFields(fields);
        CurrentLanguage = fields[kLanguage];
        VersionCode = fields[kVersionCode];
        return true;
    } catch (const std::exception& error) {
        mMalformed = error.what();
        UELogMan::LogException(fmt::format("The manifest line \"{}\" is malformed: {}", line, error.what()));
        return false;
    }
}

bool UEAssetAmericalItem::Save(const Ref<UETextFile>& file) const {
    return WriteLine(file, fmt::format(":{}:{}", CurrentLanguage, VersionCode));
}

} // namespace UE::Update
