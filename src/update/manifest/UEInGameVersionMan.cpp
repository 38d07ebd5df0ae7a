#include "update/manifest/UEInGameVersionMan.h"

#include "client/RUDavadoUtil.h"
#include "files/UELanguage.h"
#include "host/reflect/EnumNames.h"
#include "host/text/Numbers.h"
#include "resource/web/UEWWWUtil.h"
#include "update/manifest/UEInGameVersion.h"

namespace UE::Update {

UEInGameVersionMan::UEInGameVersionMan() : UEVersionManBase(New<UEInGameVersion>(), New<UEInGameVersion>()) {}

bool UEInGameVersionMan::ExistAssetInUpdate(const Ref<UEAssetItem>& item) {
    std::string path;
    return UEWWWUtil::GetBundleFilePathForLoadFromUpdate(item->GetResourcesPath(), path);
}

bool UEInGameVersionMan::CalcVersionDiff() {
    UELogMan::LogMsg(fmt::format(
        "CalcVersionDiff: RUDavadoUtil.IsMultiPackage() {} mLocalVersion.GameID: {} mServerVersion.GameID: {}",
        Text::ToString(RUDavadoUtil::IsMultiPackage()), EnumName(mLocalVersion->GameID),
        EnumName(mServerVersion->GameID)));
    if (!mLocalVersion->NeedComputeDifference(mServerVersion))
        return false;

    ClearLists();
    if (mLocalVersion->Version == 0) {
        mLstDownload = ItemsOf(mServerVersion);
        DownloadSize = mServerVersion->GetTotalSizeByLanguage();
        return true;
    }
    const std::string language = UELanguage::GetCurLanguage();
    for (const Ref<UEAssetItem>& item : ItemsOf(mServerVersion)) {
        if (!ExistAssetInUpdate(item) && IsOutdated(item, language))
            AddDownload(item);
    }
    for (const Ref<UEAssetItem>& item : ItemsOf(mLocalVersion)) {
        if (ExistAssetInUpdate(item) || !mServerVersion->FindItem(item->AssetPath))
            mLstDelete.Add(item);
    }
    return true;
}

bool UEInGameVersionMan::IsWanted(const Ref<UEAssetItem>& item, const std::string& language) const {
    return !ExistAssetInUpdate(item) && UEVersionManBase::IsWanted(item, language);
}

} // namespace UE::Update
