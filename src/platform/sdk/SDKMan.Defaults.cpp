/*
 * Supplies neutral bodies for the virtual members of the bridge, so that a channel's variant needs
 * to override only what its SDK supports. Requests and messages do nothing, and questions answer
 * with false, zero, an empty text or null, apart from a few that read the shared fields and one
 * that says yes. None of these bodies calls the activity or the scripts. A caller that sends a
 * request through a default therefore gets no message back because of it, and must not wait for
 * one.
 */
#include "platform/sdk/SDKMan.h"

// What an operation or a message does on a channel that does not offer it.
namespace UEPlatform {

// An empty text is still a present value. Callers that test has_value see true here, unlike with
// the null defaults further down.
SdkText SDKMan::GetGameID() {
    return "";
}

// Reads the shared field, which is null until something fills it. SDKMainland, for example, sets
// it to "0" on reset and later to the channel from the SDK's answer.
SdkText SDKMan::GetChannelID() {
    return channelId;
}

SdkText SDKMan::GetPlatformType() {
    return platformType;
}

// A variant that stores gid from its answers, as SDKMainland does, needs no override for this.
SdkText SDKMan::GetGid() {
    return gid;
}

bool SDKMan::InitSDK() {
    return false;
}

// Does not consult isSDKInitOver. A variant that maintains that flag has to override this too, or
// the two will disagree.
bool SDKMan::IsInitSucced() {
    return false;
}

// BatterCallBack asks this first, so a variant that keeps this default drops the battery messages
// there.
bool SDKMan::IsLoginSucced() {
    return false;
}

// The account fields stay as they are; a variant must clear them itself if its logout calls for
// it.
void SDKMan::Logout() {}

// CreateInstance calls this on a new bridge before registering it with the activity, so an
// override is the place for a variant's starting values.
void SDKMan::Reset() {}

void SDKMan::DataBreakPoint(const SdkText& type, const SdkText& extension) {}

// A variant that answers true should override ExitGame as well, since the default one does
// nothing.
bool SDKMan::HasSDKExit() {
    return false;
}

void SDKMan::ExitGame() {}

void SDKMan::SDKPlayVideo() {}

void SDKMan::LoginRoleInfo(RoleInfoSendType sendType, int64_t roleid, const SdkText& rolename, uint8_t rolelevel,
                           int64_t roleleagueid, const SdkText& rolecreatetime, const SdkText& roleleveltime) {}

SdkText SDKMan::GetLoginDeviceToken() {
    return "";
}

// SDKMainland ends its Reset with this call, so an override must cope with running right after the
// account was forgotten.
void SDKMan::CheckIfShowToolBar() {}

void SDKMan::UpdateUserInfo() {}

void SDKMan::SDKAccountUpgrade(const SdkText& serverid, const SdkText& roleid, const SdkText& rolename,
                               const SdkText& customdata) {}

// The order is not even read, so no purchase starts and no pay message results.
void SDKMan::Purchase(const Ref<UEPayInfo>& payInfo) {}

void SDKMan::SDKQueryProduct() {}

void SDKMan::GetGiftCode(const SdkText& serverId, const SdkText& roleId, const SdkText& code) {}

SdkText SDKMan::SDKGetCDNVersion() {
    return "";
}

// Callers that split the list at ";" have to allow for an empty text.
SdkText SDKMan::SDKGetGameServerCDNAddr() {
    return "";
}

void SDKMan::SDkRequireOldUserServer(const SdkText& columns) {}

// Without an override no list is fetched, and neither ServerSuccessCallBack nor ServerFailCallBack
// follows from this call.
void SDKMan::SDKGetServer(const SdkText& serverid, const SdkText& utc, const SdkText& columns, const SdkText& pagenum,
                          const SdkText& limit) {}

void SDKMan::SDKGetCommServer(const SdkText& columns) {}

void SDKMan::GetCrossServer(const SdkText& serverid, const SdkText& utc, const SdkText& columns, const SdkText& pagenum,
                            const SdkText& limit) {}

void SDKMan::SDKGetServerInfo(const SdkText& serverid) {}

SdkText SDKMan::GetResourceVersion() {
    return "";
}

int SDKMan::SDKGetGameStatus() {
    return 0;
}

// The one yes-or-no question here that defaults to true. A channel that wants no update check must
// override it.
bool SDKMan::SDKGetCheckUpdate() {
    return true;
}

void SDKMan::ConnectServer(const SdkText& serverId, const SdkText& roleId, const SdkText& roleName, const SdkText& job,
                           const SdkText& level, const SdkText& img, bool isMultiplex) {}

void SDKMan::SDKUpSelectServer(const SdkText& serverid, const SdkText& roleid, const SdkText& rolename) {}

void SDKMan::OperateServerData(const SdkText& serverId, const SdkText& roleId, const SdkText& status) {}

void SDKMan::SDKGetNotice() {}

void SDKMan::SDKSavePushData(int pushtype, const SdkText& title, const SdkText& msg, int64_t time, int UTC,
                             int dataType, const SdkText& className) {}

void SDKMan::SDKDeletPushData() {}

SdkText SDKMan::SDKGetLanguage() {
    return "";
}

void SDKMan::SDKSetLanguage(const SdkText& languagetype) {}

SdkText SDKMan::GetLocalLanguage() {
    return "";
}

bool SDKMan::SDKIsReview() {
    return false;
}

bool SDKMan::SDKIsTest() {
    return false;
}

// Zero is also a possible reading, so the caller cannot tell an empty battery from a channel that
// does not report one.
float SDKMan::SDKGetBatterPct() {
    return 0;
}

SdkText SDKMan::SDKGetAppVersionCode() {
    return "";
}

SdkText SDKMan::SDKGetAppVersionName() {
    return "";
}

SdkText SDKMan::SDKGetDeviceName() {
    return "";
}

SdkText SDKMan::SDKGetSystemName() {
    return "";
}

SdkText SDKMan::SDKGetOPID() {
    return "";
}

SdkText SDKMan::SDKGetClientIP() {
    return "";
}

// Reads the same field as GetGid but is a separate virtual, so overriding one leaves the other
// unchanged.
SdkText SDKMan::SDKGetGid() {
    return gid;
}

SdkText SDKMan::SDKGetTimeStamp() {
    return "";
}

void SDKMan::SDKGetRealTimeStamp() {}

// This and the following device questions, down to SDKGetNormalData, answer null and not an empty
// text. Callers must check for a value before using the result.
SdkText SDKMan::SDKDeviceId() {
    return std::nullopt;
}

SdkText SDKMan::SDKDeviceBrand() {
    return std::nullopt;
}

SdkText SDKMan::SDKDeviceOSVersion2() {
    return std::nullopt;
}

SdkText SDKMan::SDKCPUAbi() {
    return std::nullopt;
}

// SetReceiverName copies this into normalData, so with this default that field becomes null at
// registration.
SdkText SDKMan::SDKGetNormalData() {
    return std::nullopt;
}

void SDKMan::SDKAppReStart() {}

bool SDKMan::IsSDKSupportShare() {
    return false;
}

// Does not look at isShareSDKInit; a variant that tracks that flag has to connect the two itself.
bool SDKMan::CanShare() {
    return false;
}

// No share starts, so none of the success, failure and cancel messages will follow.
void SDKMan::Share(const SdkText& title, const SdkText& summary, const SdkText& imageurl) {}

void SDKMan::ShareContent(const SdkText& content, int platform) {}

void SDKMan::SDKUserRate(const SdkText& idstring) {}

void SDKMan::SDKOpenSupport(const SdkText& roleId, const SdkText& roleName, const SdkText& serverId,
                            const SdkText& serverName) {}

void SDKMan::SDKFBUrl(const SdkText& url, const SdkText& pageid) {}

void SDKMan::SDKStartService() {}

void SDKMan::SDKCloseService() {}

void SDKMan::SDKTranslation(const SdkText& text, const SdkText& code) {}

void SDKMan::SDKPreloadADVideo(const SdkText& aduid, const SdkText& jsonData) {}

void SDKMan::SDKShowADVideo(const SdkText& aduid) {}

void SDKMan::SDKSubmitEventData(const SdkText& channels, const SdkText& eventName, const SdkText& jsondata) {}

// Leaves isSDKInitOver and isSDKInitBefore untouched, while InitFailCallBack does set the latter.
// A variant must record a successful start itself.
void SDKMan::InitSuccessCallBack(const SdkText& msg) {}

// Does not lead back to the login screen; a variant that wants this calls ReturnBackToLogin.
void SDKMan::LogoutSuccessCallBack(const SdkText& msg) {}

void SDKMan::LogoutFailCallBack(const SdkText& msg) {}

void SDKMan::ExitGameSuccessCallBack(const SdkText& msg) {}

void SDKMan::ExitGameFailCallBack(const SdkText& msg) {}

// The uid and token of the previous account remain until a variant stores the new ones.
void SDKMan::SwitchAccountSuccessCallBack(const SdkText& msg) {}

void SDKMan::SwitchAccountFailCallBack(const SdkText& msg) {}

void SDKMan::AccountUpgradeSuccessCallBack(const SdkText& msg) {}

void SDKMan::AccountUpgradeFailCallBack(const SdkText& msg) {}

void SDKMan::BindInfoSuccessCallBack(const SdkText& msg) {}

void SDKMan::BindInfoFailCallBack(const SdkText& msg) {}

void SDKMan::BindEmailSuccessCallBack(const SdkText& msg) {}

void SDKMan::BindEmailFailCallBack(const SdkText& msg) {}

void SDKMan::ErrorReportCallBack(const SdkText& msg) {}

void SDKMan::LineMaintenanceCallBack(const SdkText& msg) {}

void SDKMan::PaySuccessCallBack(const SdkText& msg) {}

void SDKMan::PayFailCallBack(const SdkText& msg) {}

void SDKMan::QueryProductSuccessCallBack(const SdkText& msg) {}

void SDKMan::QueryProductFailCallBack(const SdkText& msg) {}

void SDKMan::GiftBagSuccessCallBack(const SdkText& msg) {}

void SDKMan::GiftBagFailCallBack(const SdkText& msg) {}

void SDKMan::ClaimRewardSuccessCallBack(const SdkText& msg) {}

void SDKMan::ClaimRewardFailCallBack(const SdkText& msg) {}

void SDKMan::BillingInitSuccessCallBack(const SdkText& msg) {}

void SDKMan::BillingInitFailCallBack(const SdkText& msg) {}

void SDKMan::BillingGetProductSuccessCallBack(const SdkText& msg) {}

void SDKMan::BillingGetProductFailCallBack(const SdkText& msg) {}

void SDKMan::BillingFinishPurchaseSuccessCallBack(const SdkText& msg) {}

void SDKMan::BillingFinishPurchaseFailCallBack(const SdkText& msg) {}

void SDKMan::ServerOldUserSuccessCallBack(const SdkText& msg) {}

void SDKMan::ServerOldUserFailCallBack(const SdkText& msg) {}

void SDKMan::ServerSuccessCallBack(const SdkText& msg) {}

void SDKMan::ServerFailCallBack(const SdkText& msg) {}

void SDKMan::CommendServerSuccessCallBack(const SdkText& msg) {}

void SDKMan::CommendServerFailCallBack(const SdkText& msg) {}

void SDKMan::CrossServerSuccessCallBack(const SdkText& msg) {}

void SDKMan::CrossServerFailCallBack(const SdkText& msg) {}

void SDKMan::ReportSelectServerSuccessCallBack(const SdkText& msg) {}

void SDKMan::ReportSelectServerFailCallBack(const SdkText& msg) {}

void SDKMan::ConnectServerSuccessCallBack(const SdkText& msg) {}

void SDKMan::ConnectServerFailCallBack(const SdkText& msg) {}

void SDKMan::ShareInitSuccessCallBack(const SdkText& msg) {}

// SDKMainland adds its limited retries on top of its base's handling of this message.
void SDKMan::ShareInitFailCallBack(const SdkText& msg) {}

void SDKMan::ShareSuccessCallBack(const SdkText& msg) {}

void SDKMan::ShareFailCallBack(const SdkText& msg) {}

void SDKMan::ShareCancelCallBack(const SdkText& msg) {}

void SDKMan::TranslationSuccessCallBack(const SdkText& msg) {}

void SDKMan::TranslationFailCallBack(const SdkText& msg) {}

void SDKMan::FetchClientIPCallBack(const SdkText& msg) {}

// The TimeStamp field keeps its value; a variant that wants scripts to read the time there must
// fill it.
void SDKMan::FetchTimeStampCallBack(const SdkText& msg) {}

void SDKMan::FetchRealTimeStampCallBack(const SdkText& msg) {}

void SDKMan::ADVideoOpenSuccess(const SdkText& msg) {}

void SDKMan::ADVideoPlayFinish(const SdkText& msg) {}

void SDKMan::ADVideoOpenFail(const SdkText& msg) {}

void SDKMan::ADVideoClosed(const SdkText& msg) {}

void SDKMan::ADVideoLoadSuccess(const SdkText& msg) {}

void SDKMan::ADVideoLoadFail(const SdkText& msg) {}

void SDKMan::Touch3DCallBack(const SdkText& msg) {}

void SDKMan::Touch3DCancelCallBack(const SdkText& msg) {}

// Carries no text, unlike the other messages here. It is separate from IsVideoPlayerFinlish, which
// is the one that ends the movie.
void SDKMan::VideoFinishCallBack() {}

} // namespace UEPlatform
