#include "update/manifest/UEInGameVersion.h"

#include "client/RUDavadoUtil.h"
#include "files/RUDavadoFileUtil.h"
#include "host/asset/BuiltInStore.h"
#include "host/reflect/EnumNames.h"
#include "host/text/Numbers.h"
#include "resource/web/UEWWWUtil.h"

namespace UE::Update {
namespace {

bool Decide(bool answer, const std::string& reason) {
    UELogMan::LogMsg(reason);
    return answer;
}

} // namespace

bool UEInGameVersion::IsSmallPackage() {
    if (RUDavadoUtil::IsAmericaChannel()) {
        const bool isSmall = BuiltInStore::Contains(RUDavadoFileUtil::SMALL_VERSION_FILE_PATH);
        UELogMan::LogError(fmt::format("UEInGameVersion:IsSmallPackage: {}", isSmall));
        return isSmall;
    }
    UELogMan::LogError("UEInGameVersion:IsSmallPackage: IsFileExistsInStreamingAssets ");
    std::string path;
    return UEWWWUtil::IsFileExistsInStreamingAssets(RUDavadoFileUtil::SmallPackageVersionName, path);
}

bool UEInGameVersion::NeedComputeDifference(const Ref<UEVersionBase>& ver) const {
    const std::string gameIds = fmt::format("ver1.GameID {} ver2.GameID: {}", EnumName(GameID), EnumName(ver->GameID));
    const std::string branches =
        fmt::format("BranchVersion {} ver.BranchVersion: {}", BranchVersion, ver->BranchVersion);
    const std::string versions = fmt::format("ver1.Version {} ver2.Version: {}", Version, ver->Version);
    const bool sameGeneration = SepVersion == ver->SepVersion;
    const bool sameBranch = sameGeneration && BranchVersion == ver->BranchVersion;

    if (GameID != ver->GameID) {
        return Decide(true, fmt::format("NeedComputeDifference true: {} RUDavadoUtil.IsDiffGameID(): {}", gameIds,
                                        Text::ToString(RUDavadoUtil::IsDiffGameID())));
    }
    if (SepVersion < ver->SepVersion)
        return Decide(true, "NeedComputeDifference true: " + versions);
    if (sameGeneration && BranchVersion < ver->BranchVersion)
        return Decide(true, "NeedComputeDifference true: " + branches);
    if (sameBranch && Version < ver->Version)
        return Decide(true, "NeedComputeDifference: " + versions);
    if (sameBranch && Version == ver->Version) {
        return Decide(AssetNum() != ver->AssetNum(),
                      fmt::format("NeedComputeDifference true: count {} ver.count: {}", AssetNum(), ver->AssetNum()));
    }
    return Decide(false, fmt::format("NeedComputeDifference false:  {} {}{}", gameIds, branches, versions));
}

} // namespace UE::Update
