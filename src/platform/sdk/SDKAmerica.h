/*
 * Declares the overseas bridge, which adds the account, store, server and service calls to the
 * start, login and share steps of SDKChannel. Calls run in two directions: the request methods go
 * to the activity, and the methods ending in CallBack bring its answers in and pass them to the
 * scripts. SDKChannel drives the login and switch sequences and calls back into the protected
 * overrides at the end of the class to read, store and log an account answer. The notice is the
 * one part with a download and state of its own.
 */
#pragma once

#include "platform/sdk/SDKChannel.h"

namespace UE::Update {
// Declared here without its header, as it is used only as the type inside a Ref. A source that
// reads its members must include the download header.
class UEHttpDownloadParam;
}

namespace UEPlatform {

/// The bridge of the overseas channel, which is the one that the client creates. Its source is split as its sections.
class UE_SCRIPT SDKAmerica : public SDKChannel {
public:
    /// The last notice that was read.
    SdkText mNoticeData;

    // The account

    void Reset() override;
    void BindAccount(const SdkText& serverId, const SdkText& roleid, const SdkText& roleName,
                     const SdkText& customData);
    void SDKBindInfo(const SdkText& pathId);
    bool SDKIsBindExchange();
    bool SDKIsBindEmail();
    void SDKBindEmail();
    void SDKAccountUpgrade(const SdkText& serverid, const SdkText& roleid, const SdkText& rolename,
                           const SdkText& customdata) override;
    // SDKChannel's version sets isSDKInitOver, which purchases, logout and account switches test.
    // If that step is skipped, they stay refused until RequestLogin asks the activity again.
    void InitSuccessCallBack(const SdkText& msg) override;
    void InitFailCallBack(const SdkText& msg) override;
    // AcceptLogin calls the SDKMan version by its qualified name, so handling an answer with it
    // does not lead back into this override.
    void LoginSuccessCallBack(const SdkText& msg) override;
    // Also reached without a failure from the activity: AcceptLogin calls it, through the virtual
    // call, for a login answer that lacks fields.
    void LoginFailCallBack(const SdkText& msg) override;
    void AccountUpgradeSuccessCallBack(const SdkText& msg) override;
    void AccountUpgradeFailCallBack(const SdkText& msg) override;
    void BindInfoSuccessCallBack(const SdkText& msg) override;
    void BindInfoFailCallBack(const SdkText& msg) override;
    void BindEmailSuccessCallBack(const SdkText& msg) override;
    void BindEmailFailCallBack(const SdkText& msg) override;
    void ErrorReportCallBack(const SdkText& msg) override;

    // The store

    void SDKGetVipLevel(const SdkText& serverID, const SdkText& roleID);
    void SDKClaimReward(const SdkText& serverid, const SdkText& roleid, const SdkText& pathid);
    // A null order, or one refused for lack of a ready SDK or a login, ends with an error in the
    // log. No script function is called in that case.
    void Purchase(const Ref<UEPayInfo>& payInfo) override;
    void SDKQueryProduct() override;
    void GetGiftCode(const SdkText& serverId, const SdkText& roleId, const SdkText& code) override;
    void PaySuccessCallBack(const SdkText& msg) override;
    void PayFailCallBack(const SdkText& msg) override;
    void QueryProductSuccessCallBack(const SdkText& msg) override;
    void QueryProductFailCallBack(const SdkText& msg) override;
    void GiftBagSuccessCallBack(const SdkText& msg) override;
    void GiftBagFailCallBack(const SdkText& msg) override;
    void ClaimRewardSuccessCallBack(const SdkText& msg) override;
    void ClaimRewardFailCallBack(const SdkText& msg) override;
    void GetVipLevelSuccessCallback(const SdkText& msg);
    void GetVipLevelFailCallback(const SdkText& msg);

    // Servers, the notice and push data

    SdkText SDKGetCDNVersion() override;
    SdkText SDKGetGameServerCDNAddr() override;
    void SDkRequireOldUserServer(const SdkText& columns) override;
    void SDKGetServer(const SdkText& serverid, const SdkText& utc, const SdkText& columns, const SdkText& pagenum,
                      const SdkText& limit) override;
    void SDKGetCommServer(const SdkText& columns) override;
    void GetCrossServer(const SdkText& serverid, const SdkText& utc, const SdkText& columns, const SdkText& pagenum,
                        const SdkText& limit) override;
    int SDKGetGameStatus() override;
    // An exception from the activity passes to the caller, unlike in SDKGetGameStatus, which turns
    // it into 0.
    bool SDKGetCheckUpdate() override;
    void ConnectServer(const SdkText& serverId, const SdkText& roleId, const SdkText& roleName, const SdkText& job,
                       const SdkText& level, const SdkText& img, bool isMultiplex) override;
    void SDKUpSelectServer(const SdkText& serverid, const SdkText& roleid, const SdkText& rolename) override;
    void OperateServerData(const SdkText& serverId, const SdkText& roleId, const SdkText& status) override;
    // The notice is not ready when this returns from starting a download. With a null or empty
    // address, the scripts are called before it returns.
    void SDKGetNotice() override;
    void SDKSavePushData(int pushtype, const SdkText& title, const SdkText& msg, int64_t time, int UTC, int dataType,
                         const SdkText& className) override;
    void SDKDeletPushData() override;
    void ServerOldUserSuccessCallBack(const SdkText& msg) override;
    void ServerOldUserFailCallBack(const SdkText& msg) override;
    void ServerSuccessCallBack(const SdkText& msg) override;
    void ServerFailCallBack(const SdkText& msg) override;
    void CommendServerSuccessCallBack(const SdkText& msg) override;
    void CommendServerFailCallBack(const SdkText& msg) override;
    void CrossServerSuccessCallBack(const SdkText& msg) override;
    void CrossServerFailCallBack(const SdkText& msg) override;
    void ReportSelectServerSuccessCallBack(const SdkText& msg) override;
    void ReportSelectServerFailCallBack(const SdkText& msg) override;
    /// Downloads the notice from that address, and ends in `Callback`.
    void StartLoadNoticeFile(const SdkText& notice);
    // Called when a notice download ends, whether it worked or not. It relies on the parameter's
    // LocalPath still being the one that StartLoadNoticeFile set.
    void FinishDown(const Ref<UE::Update::UEHttpDownloadParam>& param);
    /// Hands a notice, or the failure to get one, to the scripts' "GetNoticeCallBack".
    void Callback(int code, const SdkText& str);

    // Other services

    void ReportData(int dataType);
    SdkText SDKGetLanguage() override;
    void SDKSetLanguage(const SdkText& languagetype) override;
    SdkText GetLocalLanguage() override;
    // The number is passed on as the activity gives it, with no scaling or range check.
    float SDKGetBatterPct() override;
    SdkText SDKGetAppVersionCode() override;
    SdkText SDKGetAppVersionName() override;
    SdkText SDKGetDeviceName() override;
    SdkText SDKGetSystemName() override;
    SdkText SDKGetOPID() override;
    SdkText SDKGetClientIP() override;
    SdkText SDKGetGid() override;
    SdkText SDKGetTimeStamp() override;
    SdkText SDKDeviceId() override;
    SdkText SDKDeviceBrand() override;
    SdkText SDKDeviceOSVersion2() override;
    SdkText SDKCPUAbi() override;
    // Gives an empty text if the call throws. That is not valid JSON, so it has to be tested for
    // before parsing.
    SdkText SDKGetNormalData() override;
    void SDKAppReStart() override;
    void ShareContent(const SdkText& content, int platform) override;
    void SDKUserRate(const SdkText& idstring) override;
    void SDKOpenSupport(const SdkText& roleId, const SdkText& roleName, const SdkText& serverId,
                        const SdkText& serverName) override;
    void SDKFBUrl(const SdkText& url, const SdkText& pageid) override;
    void SDKStartService() override;
    void SDKCloseService() override;
    void SDKTranslation(const SdkText& text, const SdkText& code) override;
    void SDKPreloadADVideo(const SdkText& aduid, const SdkText& jsonData) override;
    void SDKShowADVideo(const SdkText& aduid) override;
    // An exception is logged and goes no further, so a failed report does not interrupt the
    // caller.
    void SDKSubmitEventData(const SdkText& channels, const SdkText& eventName, const SdkText& jsondata) override;
    void TranslationSuccessCallBack(const SdkText& msg) override;
    void TranslationFailCallBack(const SdkText& msg) override;
    void FetchClientIPCallBack(const SdkText& msg) override;
    void FetchTimeStampCallBack(const SdkText& msg) override;
    void FetchRealTimeStampCallBack(const SdkText& msg) override;
    void ADVideoOpenSuccess(const SdkText& msg) override;
    void ADVideoPlayFinish(const SdkText& msg) override;
    void ADVideoOpenFail(const SdkText& msg) override;
    void ADVideoClosed(const SdkText& msg) override;
    void ADVideoLoadSuccess(const SdkText& msg) override;
    void ADVideoLoadFail(const SdkText& msg) override;

protected:
    // Runs before SwitchAccountSuccessCallBack looks at the login state, and its forLog is written
    // to the log at once. The token must therefore be left out of forLog even for a short answer.
    AccountAnswer ReadAnswer(const SdkText& msg) const override;
    // During a switch it gets only complete answers, and runs after Reset has cleared the old uid
    // and token.
    void StoreAccount(const AccountAnswer& answer) override;
    // The flag is false for a login answer, from AcceptLogin, and true for a switch of account.
    void LogShortAnswer(bool isSwitch) const override;
    // Not reached when the switch answer lacks fields, as that path returns to login early.
    void OnAccountSwitched() override;

private:
    /// The data folder, ending in "/".
    static std::string NOTICE_LOCAL_DIRECTORY();

    /// Gives each download of the notice a file of its own.
    int mNoticeDownloadCount = 0;
};

} // namespace UEPlatform
