#pragma once

#include "core/Prelude.h"
#include "core/UECounter.h"
#include "host/object/Behaviour.h"
#include "host/script/LuaTable.h"

#include <optional>

namespace Host {
class Activity;
struct DateTime;
} // namespace Host

namespace UEPlatform {

class UEPayInfo;

/// A text on its way to or from the SDK, where null and empty differ.
using SdkText = std::optional<std::string>;

enum class LogoutAction { LOGOUT_NONE = -1, LOGOUT_CHANGE_ACCOUNT = 0, LOGOUT_SWITCH_ACCOUNT = 1 };
enum class RoleInfoSendType { INFO_CHANGE = 0, LOGIN = 1, CREATE_NEW_ROLE = 2 };

struct UE_SCRIPT PageNoticeInfo {
    int index = 0;
    int Type = 0;
    SdkText Content;
    SdkText ContentUrl;
};

class IUpdate {
public:
    virtual ~IUpdate() = default;
    virtual void _Update() = 0;
};

/// The bridge to the publisher's SDK. Requests go to the host's activity by method name. Answers come back as messages
/// to the object "SDKMan", which reach the member of the same name; many are then relayed to the scripts' SDK table.
///
/// This class holds the mechanism, the shared state and a default for every operation and message; a channel's variant
/// overrides them. The bridge lives as long as the process, and so outlives every script state. Main thread only.
class UE_SCRIPT SDKMan : public Behaviour, public IUpdate {
public:
    UE_READ_ONLY SdkText uid;
    /// Never log it.
    UE_READ_ONLY SdkText token;
    UE_READ_ONLY SdkText platformType;
    UE_READ_ONLY SdkText userName;
    /// The SDK's description of the device and the channel, as JSON.
    SdkText normalData;
    bool isSDKInitOver = false;
    bool isLoginSuccess = false;
    bool isShareSDKInit = false;
    /// Until the answer comes, or for twenty seconds.
    bool isDoingLogin = false;
    /// The SDK's first answer, good or bad, has arrived.
    bool isSDKInitBefore = false;
    bool isLineFirstLogin = false;
    bool isFinlishPlayerVideo = false;
    /// The engine never fills it.
    UE_READ_ONLY std::optional<List<PageNoticeInfo>> NoticePage;
    SdkText channelId;
    SdkText gid;
    bool DeviceOrientationLandscapeLeft = true;
    SdkText ScreenShotUrl;
    /// For scripts.
    SdkText TimeStamp;

    /// Empty before `CreateInstance`.
    static Handle<SDKMan> GetInstance();
    /// Makes the overseas bridge unless there is one, and registers the bridge with the activity.
    static void CreateInstance();
    static void UpdateSDKMan();
    /// Runs the login time-out.
    void _Update() override;

    // The mechanism

    Ref<Activity> GetJavaObject();
    void SetReceiverName(const std::string& name);
    /// Fetches the SDK table when there is none, or its script state is gone.
    void CheckTable();
    /// Calls the SDK table's function of that very key, with the table first and without the null arguments.
    /// Throws when there is no such function.
    void CallVoidFunc(const std::string& funcName, const LuaValue& param = nullptr, const LuaValue& param2 = nullptr);
    template <class T>
    T CallValueFunc(const std::string& funcName, const LuaValue& param = nullptr) {
        return Relay(funcName, param, nullptr).template As<T>();
    }
    void ReturnBackToLogin(LogoutAction action);

    // The device. A failure of the activity reaches the caller, except with notifications.

    bool GetDeviceOrientationLandscapeLeft();
    bool IsDeviceOrientationLandscapeLeft() const;
    bool IsFullScreenCutout();
    bool IsMicrophoneMute();
    /// Whether the application's package holds the file.
    bool SDKAssetsIsFileExists(const std::string& filename);
    void GetVibrateService(const SdkText& shakeTime);
    /// Plays a video full screen, and is answered by `IsVideoPlayerFinlish`.
    void GetVideoPlayer(const std::string& url, bool isOpenAudio, bool isSkipCG);
    /// Does nothing for a time that has passed, or when the scripts' "IsLocalNotifyAvailable" says no.
    void LocalNotify(const SdkText& message, const SdkText& title, const DateTime& dtutc, bool dayrepeat,
                     bool weekrepeat);
    void CancelLocalNotify();
    /// The background download's last reported progress, in percent.
    int GetLBDownloadProporty() const;
    void ScreenShot(const SdkText& url);
    /// Posts `json` as the form field "logger", once, and logs the outcome.
    void SubmitData(const std::string& url, const std::string& json);

    // The session
    virtual SdkText GetGameID();
    virtual SdkText GetChannelID();
    virtual SdkText GetPlatformType();
    virtual SdkText GetGid();
    virtual bool InitSDK();
    virtual bool IsInitSucced();
    virtual bool IsLoginSucced();
    /// Starts the login time-out.
    virtual void Login();
    virtual void Logout();
    /// Forgets the account.
    virtual void Reset();
    virtual void DataBreakPoint(const SdkText& type, const SdkText& extension);
    virtual bool HasSDKExit();
    virtual void ExitGame();
    virtual void SDKPlayVideo();
    virtual void LoginRoleInfo(RoleInfoSendType sendType, int64_t roleid, const SdkText& rolename, uint8_t rolelevel,
                               int64_t roleleagueid, const SdkText& rolecreatetime, const SdkText& roleleveltime);
    virtual SdkText GetLoginDeviceToken();
    virtual void CheckIfShowToolBar();
    virtual void UpdateUserInfo();
    virtual void SDKAccountUpgrade(const SdkText& serverid, const SdkText& roleid, const SdkText& rolename,
                                   const SdkText& customdata);

    // Purchases
    virtual void Purchase(const Ref<UEPayInfo>& payInfo);
    virtual void SDKQueryProduct();
    virtual void GetGiftCode(const SdkText& serverId, const SdkText& roleId, const SdkText& code);

    // Servers, the notice and push data
    virtual SdkText SDKGetCDNVersion();
    /// Addresses joined by ";".
    virtual SdkText SDKGetGameServerCDNAddr();
    virtual void SDkRequireOldUserServer(const SdkText& columns);
    virtual void SDKGetServer(const SdkText& serverid, const SdkText& utc, const SdkText& columns,
                              const SdkText& pagenum, const SdkText& limit);
    virtual void SDKGetCommServer(const SdkText& columns);
    virtual void GetCrossServer(const SdkText& serverid, const SdkText& utc, const SdkText& columns,
                                const SdkText& pagenum, const SdkText& limit);
    virtual void SDKGetServerInfo(const SdkText& serverid);
    virtual SdkText GetResourceVersion();
    virtual int SDKGetGameStatus();
    virtual bool SDKGetCheckUpdate();
    virtual void ConnectServer(const SdkText& serverId, const SdkText& roleId, const SdkText& roleName,
                               const SdkText& job, const SdkText& level, const SdkText& img, bool isMultiplex);
    virtual void SDKUpSelectServer(const SdkText& serverid, const SdkText& roleid, const SdkText& rolename);
    virtual void OperateServerData(const SdkText& serverId, const SdkText& roleId, const SdkText& status);
    virtual void SDKGetNotice();
    virtual void SDKSavePushData(int pushtype, const SdkText& title, const SdkText& msg, int64_t time, int UTC,
                                 int dataType, const SdkText& className);
    virtual void SDKDeletPushData();

    // The device and the application
    virtual SdkText SDKGetLanguage();
    virtual void SDKSetLanguage(const SdkText& languagetype);
    virtual SdkText GetLocalLanguage();
    virtual bool SDKIsReview();
    virtual bool SDKIsTest();
    virtual float SDKGetBatterPct();
    /// The same as the version name.
    virtual SdkText SDKGetAppVersionCode();
    virtual SdkText SDKGetAppVersionName();
    virtual SdkText SDKGetDeviceName();
    virtual SdkText SDKGetSystemName();
    virtual SdkText SDKGetOPID();
    virtual SdkText SDKGetClientIP();
    virtual SdkText SDKGetGid();
    /// Not a time: the same as `SDKGetOPID`. Time stamps arrive as messages.
    virtual SdkText SDKGetTimeStamp();
    virtual void SDKGetRealTimeStamp();
    virtual SdkText SDKDeviceId();
    virtual SdkText SDKDeviceBrand();
    virtual SdkText SDKDeviceOSVersion2();
    virtual SdkText SDKCPUAbi();
    /// The JSON of a `UENormalDataInfo`.
    virtual SdkText SDKGetNormalData();
    virtual void SDKAppReStart();

    // Sharing, support, adverts and analytics
    virtual bool IsSDKSupportShare();
    virtual bool CanShare();
    virtual void Share(const SdkText& title, const SdkText& summary, const SdkText& imageurl);
    virtual void ShareContent(const SdkText& content, int platform);
    virtual void SDKUserRate(const SdkText& idstring);
    virtual void SDKOpenSupport(const SdkText& roleId, const SdkText& roleName, const SdkText& serverId,
                                const SdkText& serverName);
    virtual void SDKFBUrl(const SdkText& url, const SdkText& pageid);
    virtual void SDKStartService();
    virtual void SDKCloseService();
    virtual void SDKTranslation(const SdkText& text, const SdkText& code);
    virtual void SDKPreloadADVideo(const SdkText& aduid, const SdkText& jsonData);
    virtual void SDKShowADVideo(const SdkText& aduid);
    virtual void SDKSubmitEventData(const SdkText& channels, const SdkText& eventName, const SdkText& jsondata);

    // Messages from the SDK

    virtual void InitSuccessCallBack(const SdkText& msg);
    virtual void InitFailCallBack(const SdkText& msg);
    virtual void LoginSuccessCallBack(const SdkText& msg);
    virtual void LoginFailCallBack(const SdkText& msg);
    virtual void LogoutSuccessCallBack(const SdkText& msg);
    virtual void LogoutFailCallBack(const SdkText& msg);
    virtual void ExitGameSuccessCallBack(const SdkText& msg);
    virtual void ExitGameFailCallBack(const SdkText& msg);
    virtual void SwitchAccountSuccessCallBack(const SdkText& msg);
    virtual void SwitchAccountFailCallBack(const SdkText& msg);
    virtual void AccountUpgradeSuccessCallBack(const SdkText& msg);
    virtual void AccountUpgradeFailCallBack(const SdkText& msg);
    virtual void BindInfoSuccessCallBack(const SdkText& msg);
    virtual void BindInfoFailCallBack(const SdkText& msg);
    virtual void BindEmailSuccessCallBack(const SdkText& msg);
    virtual void BindEmailFailCallBack(const SdkText& msg);
    virtual void ErrorReportCallBack(const SdkText& msg);
    virtual void LineMaintenanceCallBack(const SdkText& msg);
    virtual void PaySuccessCallBack(const SdkText& msg);
    virtual void PayFailCallBack(const SdkText& msg);
    virtual void QueryProductSuccessCallBack(const SdkText& msg);
    virtual void QueryProductFailCallBack(const SdkText& msg);
    virtual void GiftBagSuccessCallBack(const SdkText& msg);
    virtual void GiftBagFailCallBack(const SdkText& msg);
    virtual void ClaimRewardSuccessCallBack(const SdkText& msg);
    virtual void ClaimRewardFailCallBack(const SdkText& msg);
    virtual void BillingInitSuccessCallBack(const SdkText& msg);
    virtual void BillingInitFailCallBack(const SdkText& msg);
    virtual void BillingGetProductSuccessCallBack(const SdkText& msg);
    virtual void BillingGetProductFailCallBack(const SdkText& msg);
    virtual void BillingFinishPurchaseSuccessCallBack(const SdkText& msg);
    virtual void BillingFinishPurchaseFailCallBack(const SdkText& msg);
    virtual void ServerOldUserSuccessCallBack(const SdkText& msg);
    virtual void ServerOldUserFailCallBack(const SdkText& msg);
    virtual void ServerSuccessCallBack(const SdkText& msg);
    virtual void ServerFailCallBack(const SdkText& msg);
    virtual void CommendServerSuccessCallBack(const SdkText& msg);
    virtual void CommendServerFailCallBack(const SdkText& msg);
    virtual void CrossServerSuccessCallBack(const SdkText& msg);
    virtual void CrossServerFailCallBack(const SdkText& msg);
    virtual void ReportSelectServerSuccessCallBack(const SdkText& msg);
    virtual void ReportSelectServerFailCallBack(const SdkText& msg);
    virtual void ConnectServerSuccessCallBack(const SdkText& msg);
    virtual void ConnectServerFailCallBack(const SdkText& msg);
    virtual void ShareInitSuccessCallBack(const SdkText& msg);
    virtual void ShareInitFailCallBack(const SdkText& msg);
    virtual void ShareSuccessCallBack(const SdkText& msg);
    virtual void ShareFailCallBack(const SdkText& msg);
    virtual void ShareCancelCallBack(const SdkText& msg);
    virtual void TranslationSuccessCallBack(const SdkText& msg);
    virtual void TranslationFailCallBack(const SdkText& msg);
    virtual void FetchClientIPCallBack(const SdkText& msg);
    virtual void FetchTimeStampCallBack(const SdkText& msg);
    virtual void FetchRealTimeStampCallBack(const SdkText& msg);
    virtual void ADVideoOpenSuccess(const SdkText& msg);
    virtual void ADVideoPlayFinish(const SdkText& msg);
    virtual void ADVideoOpenFail(const SdkText& msg);
    virtual void ADVideoClosed(const SdkText& msg);
    virtual void ADVideoLoadSuccess(const SdkText& msg);
    virtual void ADVideoLoadFail(const SdkText& msg);
    virtual void Touch3DCallBack(const SdkText& msg);
    virtual void Touch3DCancelCallBack(const SdkText& msg);
    virtual void VideoFinishCallBack();
    virtual void CreateScreenshot(const SdkText& msg);
    virtual void BatterCallBack(const SdkText& msg);
    /// "0" is landscape-left.
    void SDKOrientationChange(const SdkText& msg);
    void IsVideoPlayerFinlish(const SdkText& msg);
    void DownloadProportionCallBack(const SdkText& msg);

protected:
    void Awake() override;
    /// Starts the crash log.
    void Start() override;

    void StartLoginTimeOut();
    /// The relay of an SDK text, with or without an outcome, and of a number.
    void RelayText(const std::string& funcName, const SdkText& text, std::optional<bool> success = std::nullopt);
    /// Throws when the text is no 32-bit number.
    void RelayNumber(const std::string& funcName, const SdkText& text);

private:
    LuaValue Relay(const std::string& funcName, const LuaValue& param, const LuaValue& param2);
    void StopLoginTimeOut();
    Routine Post(std::string url, std::string json);

    static inline Handle<SDKMan> msInstance;

    LuaTable mTableSDK;
    /// Milliseconds; paused while no login is under way.
    UECounter loginCnt;
    Ref<Activity> mJavaObject;
    int mDownloadProporty = 1;
};

/// No bridge exists for this platform.
class IOSSDK {};

} // namespace UEPlatform

namespace RUDavado {
using UEPlatform::SDKMan;
}
