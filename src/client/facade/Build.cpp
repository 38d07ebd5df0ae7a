#include "client/RUDavadoUtil.h"

#include "platform/Platform.h"
#include "platform/sdk/SDKMan.h"

namespace RUDavado {
namespace {

/// One less than 2^32, on purpose.
constexpr uint64_t kHashModulus = 4294967295;
constexpr int kConfiguredGameId = -1;

} // namespace

uint32_t RUDavadoUtil::GetStringHashCode(std::string_view text) {
    uint64_t hash = 0;
    for (const unsigned char byte : text)
        hash = (hash * 31 + byte) % kHashModulus;
    return static_cast<uint32_t>(hash);
}

int RUDavadoUtil::GetCurGameID() {
    return static_cast<int>(Platform::GameID);
}

bool RUDavadoUtil::IsAmericaChannel(int gameid) {
    const GAME_ID id = gameid == kConfiguredGameId ? Platform::GameID : static_cast<GAME_ID>(gameid);
    return id >= GAME_ID::AMERICA_PC_INTRANET_PUBLISH && id <= GAME_ID::ANERICA_ANDROID_APKPURE_INTRANET_PUBLISH;
}

bool RUDavadoUtil::IsUseChannelSDK() {
    return !Platform::ForceNoSDK && Platform::GameID >= GAME_ID::INSIDE;
}

bool RUDavadoUtil::IsAmericaEditorOrPC() {
    return Platform::ForceNoSDK;
}

bool RUDavadoUtil::IsMultiPackage() {
    return PlatformInternal::MultiPackTest;
}

bool RUDavadoUtil::IsIOSMultiPackageInReview() {
    return PlatformInternal::MultiPackTest;
}

bool RUDavadoUtil::IsInReview() {
    if (PlatformInternal::MultiPackTest)
        return true;
    if (IsAmericaChannel() && IsUseChannelSDK()) {
        const Handle<SDKMan> sdk = SDKMan::GetInstance();
        return sdk && sdk->SDKIsReview();
    }
    // TODO(update): answer UEConfigCtrl's InArraign
    return false;
}

bool RUDavadoUtil::IsShowReviewBackground() {
    // TODO(update): first, true when UEMultiPackage::IsAlwaysShowReviewBackground
    return IsIOSMultiPackageInReview();
}

bool RUDavadoUtil::IsChangeGameID() {
    // TODO(update): answer UEConfigCtrl's IsReadGameID
    return false;
}

bool RUDavadoUtil::IsDiffGameID() {
    // TODO(update): answer whether UEConfigCtrl's Game_ID differs from Platform::GameID
    return false;
}

bool RUDavadoUtil::Is64BitMachine() {
    return sizeof(void*) == 8;
}

} // namespace RUDavado
