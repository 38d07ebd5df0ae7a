/*
 * Copies version numbers out of a manifest for display, and asks the updater for the progress
 * figures on each read instead of storing them.
 */
#include "update/screens/InfoParam.h"

#include "update/UEUpdate.h"
#include "update/UEUpdateUtil.h"
#include "update/manifest/UEVersionBase.h"

namespace UE::Update {

void VersionInfo::InitWithAssetVersion(const Ref<UEVersionBase>& manifest) {
    mVersion = manifest->Version;
    mBranchVersion = manifest->BranchVersion;
    mSepVersion = manifest->SepVersion;
}

void VersionInfo::InitWithAssetVersionAndDefaultGameID(const Ref<UEVersionBase>& manifest, int defaultGameID) {
    InitWithAssetVersion(manifest);
    // The manifest's own id wins; with a default of 802, only a manifest marked NONE gets 802.
    mGameID = manifest->GameID == GAME_ID::NONE ? defaultGameID : static_cast<int>(manifest->GameID);
}

std::string VersionInfo::GetVersionString(const std::optional<std::string>& format) const {
    return UEUpdateUtil::FormatText(format, fmt::format("{}.{}.{}.{}", mGameID, mSepVersion, mBranchVersion, mVersion));
}

int64_t InfoParam::TotalSize() const {
    // The end is checked first, so the updater is not asked once it is over.
    return UEUpdate::IsEndUpdate() ? 0 : UEUpdate::Get()->GetUpdateTotalSize();
}

int64_t InfoParam::CurrentSize() const {
    return UEUpdate::IsEndUpdate() ? 0 : UEUpdate::Get()->GetUpdateCurrentSize();
}

} // namespace UE::Update
