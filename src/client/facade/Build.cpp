/*
 * Answers questions about the build and its channel from process-wide platform flags and the
 * update configuration, and holds a string hash. The review answers combine several of these
 * sources.
 */
#include "client/RUDavadoUtil.h"

#include "platform/Platform.h"
#include "platform/sdk/SDKMan.h"
#include "update/UEConfigCtrl.h"
#include "update/UEMultiPackage.h"

namespace RUDavado {

using namespace UE::Update;

namespace {

/// One less than 2^32, on purpose.
constexpr uint64_t kHashModulus = 4294967295;
// As a game id, this asks for the one the platform is configured with.
constexpr int kConfiguredGameId = -1;

} // namespace

// Each step stays far below 2^64, so the remainder is exact, and the result fits into 32 bits
// without loss. For "ab" it is 97 * 31 + 98 = 3105. Plain 32-bit wrapping would give other values
// once a sum reaches the modulus.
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
        // On this path the SDK alone decides: without an SDK object the answer is false, and the
        // configuration is not consulted.
        const Handle<SDKMan> sdk = SDKMan::GetInstance();
        return sdk && sdk->SDKIsReview();
    }
    return UEConfigCtrl::Get()->InArraign;
}

bool RUDavadoUtil::IsShowReviewBackground() {
    return UEMultiPackage::Get()->IsAlwaysShowReviewBackground() || IsIOSMultiPackageInReview();
}

bool RUDavadoUtil::IsChangeGameID() {
    return UEConfigCtrl::Get()->IsReadGameID;
}

bool RUDavadoUtil::IsDiffGameID() {
    return UEConfigCtrl::Get()->Game_ID != static_cast<int>(Platform::GameID);
}

bool RUDavadoUtil::Is64BitMachine() {
    return sizeof(void*) == 8;
}

} // namespace RUDavado
