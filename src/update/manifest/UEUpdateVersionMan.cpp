/*
 * Compares the local manifest with the server's and plans which files to download and which to
 * delete. `CalcVersionDiff` first asks whether the local version is current, then resets the
 * language sums and the lists, because the later steps add to them. From there it goes one of
 * three ways: item by item against an existing local version, by language for a first overseas
 * install, or with the whole server list. Along the first two ways the sizes for the other
 * languages are summed as well.
 */
#include "update/manifest/UEUpdateVersionMan.h"

#include "client/RUDavadoRoot.h"
#include "client/RUDavadoUtil.h"
#include "files/RUDavadoFileUtil.h"
#include "files/UELanguage.h"
#include "host/reflect/EnumNames.h"
#include "host/text/Numbers.h"

namespace UE::Update {
namespace {

/// A language's size has 32 bits, and stops at their limit.
void AddSize(int& sum, int size) {
    // The sum is formed in 64 bits so that it can pass the limit before it is cut: 2147483000 +
    // 1000 gives 2147483647 and does not wrap.
    sum = static_cast<int>(std::clamp<int64_t>(int64_t{sum} + size, INT32_MIN, INT32_MAX));
}

} // namespace

UEUpdateVersionMan::UEUpdateVersionMan() : UEVersionManBase(New<UEUpdateVersion>(), New<UEUpdateVersion>()) {}

Ref<UEUpdateVersion> UEUpdateVersionMan::GetVersionFromLocal() {
    const auto manifest = New<UEUpdateVersion>();
    const std::string path = RUDavadoFileUtil::UPDATE_DIRECTORY() + RUDavadoFileUtil::VersionName;
    return manifest->LoadVersionForCheck(path) ? manifest : nullptr;
}

bool UEUpdateVersionMan::CalcVersionDiff() {
    UELogMan::LogMsg(
        fmt::format("CalcVersionDiff: RUDavadoUtil.IsMultiPackage() {} mLocalVersion.MuliPack: {} mServerVersion: {}",
                    Text::ToString(RUDavadoUtil::IsMultiPackage()), EnumName(mLocalVersion->GameID),
                    EnumName(mServerVersion->GameID)));
    // Nothing has been reset yet, so after false the lists and language sums are still those from
    // before the call.
    if (IsLocalVersionCurrent())
        return false;

    const List<std::string> languages = ResetLanguageSizes();
    ClearLists();
    if (mLocalVersion->Version != 0) {
        CompareItems(UELanguage::GetCurLanguage(), languages);
    } else if (RUDavadoUtil::IsAmericaChannel()) {
        PlanFirstOverseasInstall(UELanguage::GetCurLanguage(), languages);
    } else {
        // No item is filtered here, and the size is the total that the manifest states, not a sum
        // made from the list.
        mLstDownload = ItemsOf(mServerVersion);
        DownloadSize = mServerVersion->TotalSize;
    }
    return true;
}

bool UEUpdateVersionMan::IsLocalVersionCurrent() const {
    // With several packages only a strictly higher local version of the same game id is current.
    // Equal numbers or another id lead on to the comparison of the items.
    if (RUDavadoUtil::IsMultiPackage())
        return UEUpdateVersion::IsMultiLarge(mLocalVersion, mServerVersion);
    // Where the files depend on the device or the language, equal numbers do not prove that they are all there.
    if (RUDavadoRoot::IsIosLowMemoryIphone() || RUDavadoUtil::IsAmericaChannel())
        return UEVersionBase::IsLarge(mLocalVersion, mServerVersion);
    return UEVersionBase::IsLargeAndEqual(mLocalVersion, mServerVersion);
}

List<std::string> UEUpdateVersionMan::ResetLanguageSizes() {
    const List<std::string> languages = UELanguage::GetMultiLanguagePath(false).value_or(List<std::string>());
    if (!languages.empty())
        MultiLanguageDict.Clear();
    for (const std::string& language : languages) {
        // The common files get no entry, so `AddLanguageSizes` passes over them when it meets
        // their name in the list.
        if (language != UELanguage::LAN_COMMON)
            MultiLanguageDict[language] = 0;
    }
    return languages;
}

void UEUpdateVersionMan::AddLanguageSizes(const List<std::string>& languages, int size,
                                          const std::function<bool(const std::string&)>& counts) {
    // Only the listed languages are summed: without a list, the entries keep their values.
    for (const std::string& language : languages) {
        if (int* sum = MultiLanguageDict.Find(language); sum && counts(language))
            AddSize(*sum, size);
    }
}

void UEUpdateVersionMan::CompareItems(const std::string& currentLanguage, const List<std::string>& languages) {
    for (const Ref<UEAssetItem>& item : ItemsOf(mServerVersion)) {
        if (IsOutdated(item, currentLanguage)) {
            AddDownload(item);
            const auto overseas = As<UEAssetAmericalItem>(item);
            UELogMan::LogMsg(
                fmt::format("add item: {} lan: {}", item->AssetPath, overseas ? overseas->CurrentLanguage : ""));
        } else {
            item->ResetUnupdateInfoFromLocal(mLocalVersion->FindItem(item->AssetPath));
        }
        // This runs for downloaded and kept items alike, since a file that is current for this
        // language may be outdated for another. An item of 300 bytes that is outdated for two
        // other languages adds 300 to both.
        AddLanguageSizes(languages, item->Size, [&](const std::string& language) {
            return language != currentLanguage && IsOutdated(item, language);
        });
    }
    for (const Ref<UEAssetItem>& item : ItemsOf(mLocalVersion)) {
        // `FindItem` uses the path index, so the server manifest must have been indexed after its
        // last change; `Load` does that.
        if (!mServerVersion->FindItem(item->AssetPath))
            mLstDelete.Add(item);
    }
}

void UEUpdateVersionMan::PlanFirstOverseasInstall(const std::string& currentLanguage,
                                                  const List<std::string>& languages) {
    for (const Ref<UEAssetItem>& item : ItemsOf(mServerVersion)) {
        // Without a local version there is no digest to compare, so the language alone decides. An
        // item for the current language is downloaded and, unlike in `CompareItems`, adds to no
        // other language.
        if (item->IsTheSameLanguage(currentLanguage)) {
            AddDownload(item);
            continue;
        }
        AddLanguageSizes(languages, item->Size,
                         [&](const std::string& language) { return item->IsTheSameLanguage(language); });
    }
}

} // namespace UE::Update
