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
    if (IsLocalVersionCurrent())
        return false;

    ResetLanguageSizes();
    ClearLists();
    if (mLocalVersion->Version != 0) {
        CompareItems(UELanguage::GetCurLanguage());
    } else if (RUDavadoUtil::IsAmericaChannel()) {
        PlanFirstOverseasInstall(UELanguage::GetCurLanguage());
    } else {
        mLstDownload = ItemsOf(mServerVersion);
        DownloadSize = mServerVersion->TotalSize;
    }
    return true;
}

bool UEUpdateVersionMan::IsLocalVersionCurrent() const {
    if (RUDavadoUtil::IsMultiPackage())
        return UEUpdateVersion::IsMultiLarge(mLocalVersion, mServerVersion);
    // Where the files depend on the device or the language, equal numbers do not prove that they are all there.
    if (RUDavadoRoot::IsIosLowMemoryIphone() || RUDavadoUtil::IsAmericaChannel())
        return UEVersionBase::IsLarge(mLocalVersion, mServerVersion);
    return UEVersionBase::IsLargeAndEqual(mLocalVersion, mServerVersion);
}

void UEUpdateVersionMan::ResetLanguageSizes() {
    const List<std::string> languages = UELanguage::GetMultiLanguagePath(false).value_or(List<std::string>());
    if (!languages.empty())
        MultiLanguageDict.Clear();
    for (const std::string& language : languages) {
        if (language != UELanguage::LAN_COMMON)
            MultiLanguageDict[language] = 0;
    }
}

void UEUpdateVersionMan::CompareItems(const std::string& currentLanguage) {
    for (const Ref<UEAssetItem>& item : ItemsOf(mServerVersion)) {
        if (IsOutdated(item, currentLanguage)) {
            AddDownload(item);
            const auto overseas = As<UEAssetAmericalItem>(item);
            UELogMan::LogMsg(
                fmt::format("add item: {} lan: {}", item->AssetPath, overseas ? overseas->CurrentLanguage : ""));
        } else {
            item->ResetUnupdateInfoFromLocal(mLocalVersion->FindItem(item->AssetPath));
        }
        for (auto& [language, size] : MultiLanguageDict) {
            if (language != currentLanguage && IsOutdated(item, language))
                AddSize(size, item->Size);
        }
    }
    for (const Ref<UEAssetItem>& item : ItemsOf(mLocalVersion)) {
        if (!mServerVersion->FindItem(item->AssetPath))
            mLstDelete.Add(item);
    }
}

void UEUpdateVersionMan::PlanFirstOverseasInstall(const std::string& currentLanguage) {
    for (const Ref<UEAssetItem>& item : ItemsOf(mServerVersion)) {
        if (item->IsTheSameLanguage(currentLanguage)) {
            AddDownload(item);
            continue;
        }
        for (auto& [language, size] : MultiLanguageDict) {
            if (item->IsTheSameLanguage(language))
                AddSize(size, item->Size);
        }
    }
}

} // namespace UE::Update
