/*
 * Drives the SDK bridge from both sides against a recording activity: scripts or direct calls make
 * it call activity methods, and messages sent to "SDKMan" make it call script functions. Most
 * tests boot the client to the login state, set the activity's answers, act, and then compare
 * recorded arguments, script calls and log lines. The bridge keeps the account, the login flags
 * and the device data between steps, so the order of messages within a test matters. The end of
 * the file covers the analytics records and the mainland variant, which has its own field orders
 * and preconditions.
 */
#include "audio/sound/UEAudioMan.h"
#include "client/RUDavadoUtil.h"
#include "host/object/Scene.h"
#include "host/system/Device.h"
#include "host/text/DateTime.h"
#include "platform/AnalyticsRecords.h"
#include "platform/Platform.h"
#include "platform/sdk/SDKMainland.h"
#include "platform/sdk/UEPayInfo.h"
#include "support/ClientTest.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <set>

namespace UEPlatform {
namespace {

using namespace std::string_literals;
using Arguments = Testing::RecordingActivity::Arguments;
using testing::HasSubstr;

class SdkBridge : public Testing::ClientTest {
protected:
    // Boots to the login screen and then discards the script calls made on the way, so that a test
    // sees only what it causes itself.
    void Start(const std::string& script = "") {
        Boot(script);
        ASSERT_TRUE(RunTo(State::GAMELOGIN));
        activity->silent = true;
        TakeCalls();
    }

    /// Answers the calls that the message led to.
    static std::string Receive(const std::string& message, const SdkText& text) {
        // The message takes effect while frames run, so the calls are collected after them; what
        // they made is returned as one text.
        Activity::Send("SDKMan", message, text);
        RunFrames();
        return TakeCalls();
    }

    // The six fields are platform type, user id, token, user name, channel and gid, in that order.
    static void LogIn() { Receive("LoginSuccessCallBack", "guest,u1,SECRET,Ann,ch,802"); }

    // The third argument of a submission is the event's JSON. There must have been at least one
    // submission before this is called.
    std::string LastEvent() const { return std::get<std::string>(activity->CallsOf("SDKSubmitData").back()[2]); }
};

TEST_F(SdkBridge, AMovieMutesTheGameUntilItsEndMessage) {
    Start();
    // The empty value stands for a method that succeeds without a result.
    activity->Returns("GoToVideoPlayer", {});
    const auto sounds = RUDavado::UEAudioMan::Current();
    // A volume unlike the usual extremes, so that the check at the end can tell a restored volume
    // from a reset one.
    sounds->SetMusicVolume(0.4f);
    Lua("RUDavado.RUDavadoUtil.PlayMovie('Intro.mp4', function() Note('MovieEnded') end, true)");
    const auto movies = activity->CallsOf("GoToVideoPlayer");
    // Must stop the test on failure, because the arguments of the first call are read next.
    ASSERT_EQ(movies.Count(), 1);
    // With the music off while the movie plays, and skippable.
    EXPECT_EQ(movies[0][1], ActivityValue(false));
    EXPECT_EQ(movies[0][2], ActivityValue(true));
    EXPECT_TRUE(sounds->IsMusicSpeech && sounds->IsSoundSpeech);

    // A message without a text does not end it.
    EXPECT_EQ(Receive("IsVideoPlayerFinlish", std::nullopt), "");
    EXPECT_TRUE(sounds->IsMusicSpeech && sounds->IsSoundSpeech);
    // An empty text does end the movie: it is a text, unlike the missing one above. The script's
    // callback runs and the sound comes back.
    EXPECT_THAT(Receive("IsVideoPlayerFinlish", ""), HasSubstr("MovieEnded"));
    EXPECT_FALSE(sounds->IsMusicSpeech || sounds->IsSoundSpeech);
    EXPECT_FLOAT_EQ(sounds->GetScaleVolume(RUDavado::UE_SOUND_TYPE::SOUND_BACKGROUND), 0.4f);
}

TEST_F(SdkBridge, TheStartUpWaitsForTheSdkTwice) {
    // Set before the boot, since the start-up itself already asks whether the SDK is ready.
    activity->silent = true;
    activity->Returns("IsInitSucced", false);
    Boot();
    EXPECT_FALSE(RunTo(State::LOGO));

    // The failure message releases the first wait only. The next one, before UPDATE, holds until
    // IsInitSucced answers true.
    Activity::Send("SDKMan", "InitFailCallBack", "");
    EXPECT_TRUE(RunTo(State::LOGO));
    EXPECT_FALSE(RunTo(State::UPDATE));
    activity->Returns("IsInitSucced", true);
    EXPECT_TRUE(RunTo(State::UPDATE));
}

TEST_F(SdkBridge, WithoutTheSdkNothingWaitsAndNothingIsReported) {
    activity->silent = true;
    activity->Returns("IsInitSucced", false);
    // With the SDK forced off, the false answer to IsInitSucced is no obstacle on the way to the
    // login.
    Boot("", "ForceNoSDK:true");
    EXPECT_TRUE(RunTo(State::GAMELOGIN));
    EXPECT_TRUE(activity->CallsOf("SDKSubmitData").empty());
}

TEST_F(SdkBridge, AScriptLogsInAndBuys) {
    // The script function notes what a login passes on, and the global order is reused by the
    // purchases below.
    Start(R"(function SDK:SDKLoginSuccessSubmitData(kind) Note("In", kind, sdk.uid, sdk.token) end
        order = UEPlatform.UEPayInfo.New()
        order.serverId, order.buyNum, order.itemId, order.roleId, order.inOrderId = "s", 2, "gem", "r", "o")");
    Lua("sdk:Login() sdk:Purchase(order)");
    EXPECT_TRUE(log.Contains("Pay error! itemId: gem isSDKInitOver: True isLoginSuccess: False"));
    // The login's limit is 20 seconds: after 19 it is still pending, and 2.2 more make 21.2.
    RunSeconds(19);
    EXPECT_EQ(Lua("return sdk.isDoingLogin"), "true");
    RunSeconds(2.2);
    EXPECT_EQ(Lua("return sdk.isDoingLogin"), "false");

    // Three fields are too few, so the success message is handled as a failed login with code -1.
    EXPECT_THAT(Receive("LoginSuccessCallBack", "u1,SECRET,Ann"), testing::StartsWith("LoginFailCallBack(-1|"));
    EXPECT_EQ(Lua("return sdk:IsLoginSucced()"), "false");
    // An empty user name and a surplus seventh field are accepted; the token reaches the script
    // but must never reach the log.
    EXPECT_EQ(Receive("LoginSuccessCallBack", "guest,u1,SECRET,,ch,802,more"), "In(guest,u1,SECRET)");
    EXPECT_FALSE(log.Contains("SECRET"));

    // Three purchases with ext1 unset, empty and then "x". The first two send the text "false" in
    // its place, and ext2 is not sent at all.
    Lua("sdk:Purchase(order) order.ext1 = '' sdk:Purchase(order) order.ext1, order.ext2 = 'x', 'y' "
        "sdk:Purchase(order)");
    EXPECT_EQ(activity->CallsOf("SDKPay"), List<Arguments>({{"s"s, "2"s, "gem"s, "r"s, "false"s, "o"s},
                                                            {"s"s, "2"s, "gem"s, "r"s, "false"s, "o"s},
                                                            {"s"s, "2"s, "gem"s, "r"s, "x"s, "o"s}}));
    // A null order is refused with a log line and makes no call, so the count stays at 3.
    Lua("sdk:Purchase(nil)");
    EXPECT_TRUE(log.Contains("Pay error !! payInfo is null!"));
    EXPECT_EQ(activity->CallsOf("SDKPay").Count(), 3);
    // A call that fails is logged, not passed on to the script.
    activity->Fails("SDKPay");
    Lua("sdk:Purchase(order)");
    EXPECT_EQ(log.Count(Host::LogLevel::Error, "Pay, e = "), 1);
}

TEST_F(SdkBridge, ALoginGivesUpOnTheFrameThatMakesTwentySecondsAndEachLoginCountsFromNothing) {
    Start();
    const auto doing = [&] { return Lua("return tostring(sdk.isDoingLogin)"); };
    Lua("sdk:Login()");
    // A thousand frames make the twenty seconds, 0.02 each: after 999 the login is still pending,
    // and one more frame ends it.
    RunFrames(999);
    EXPECT_EQ(doing(), "true");
    RunFrames(1);
    EXPECT_EQ(doing(), "false");

    Lua("sdk:Login()");
    // Half the limit is used up before this login fails. If the next one went on counting from
    // there, its 998 frames would make 1498 and it would have ended long before.
    RunFrames(500);
    Receive("LoginFailCallBack", "-1|no");
    EXPECT_EQ(doing(), "false");
    Lua("sdk:Login()");
    RunFrames(998);
    EXPECT_EQ(doing(), "true");
    // A successful login ends the waiting at once, without the limit being reached.
    LogIn();
    EXPECT_EQ(doing(), "false");
}

TEST_F(SdkBridge, MessagesReachTheirScriptFunctions) {
    Start();
    // Each row holds a message, its text and the script calls expected from it; an empty
    // expectation means that no script is called. A missing text is left out of the call, as in
    // CrossServerSuccessCallBack(false), and several failures share the success function with
    // false as the last argument. Number fields accept blanks and a sign, so " +42 " becomes 42,
    // while "three" calls nothing. The rows run in one session without a login, which is why the
    // battery message stays silent.
    const std::tuple<const char*, SdkText, const char*> cases[] = {
        {"PaySuccessCallBack", "paid", "PaySuccessCallBack(paid,true)"},
        {"PayFailCallBack", "no", "PaySuccessCallBack(no,false)"},
        {"CrossServerFailCallBack", std::nullopt, "CrossServerSuccessCallBack(false)"},
        {"ReportSelectServerFailCallBack", "", "ReportSelectServerCallBack()"},
        {"GiftBagFailCallBack", " -3 ", "SDKCheckGiftCodeCallBack(-3)"},
        {"GiftBagFailCallBack", "three", ""},
        {"GetVipLevelSuccessCallback", "5", "GetVipLevelSuccessCallback(5)"},
        {"ClaimRewardSuccessCallBack", "dropped", "ClaimRewardSuccessCallBack()"},
        {"BatterCallBack", "80", ""},
        {"LogoutSuccessCallBack", "", ""},
        {"SwitchAccountSuccessCallBack", "a,b,c,d,e,f", ""},
        {"ExitGameSuccessCallBack", "", "UEGlobal.ExitGame()"},
        {"AccountUpgradeSuccessCallBack", "up", "AccountUpgrade(up,true)"},
        {"AccountUpgradeFailCallBack", "no", "AccountUpgrade(no,false)"},
        {"ErrorReportCallBack", " +42 ", "SDKErrorReportCallBack(42)"},
        {"QueryProductSuccessCallBack", "list", "SDKGetProductsCallBack(list,true)"},
        {"QueryProductFailCallBack", "none", "SDKGetProductsCallBack(none,false)"},
        {"GiftBagSuccessCallBack", " 3 ", "SDKCheckGiftCodeCallBack(3)"},
        {"GiftBagSuccessCallBack", "many", ""},
        {"GetVipLevelFailCallback", "no", "GetVipLevelFailCallback(no)"},
        {"ClaimRewardFailCallBack", "late", "ClaimRewardFailCallBack(late)"},
        {"ServerOldUserFailCallBack", "no", "SDKGetUserServersCallBack(no,false)"},
        {"ServerOldUserSuccessCallBack", "old", "SDKGetUserServersCallBack(old,true)"},
        {"ServerSuccessCallBack", "list", "SDKGetServersCallBack(list,true)"},
        {"ServerFailCallBack", "none", "SDKGetServersCallBack(none,false)"},
        {"CommendServerFailCallBack", "no", "SDKGetRecommandServerCallBack(no,false)"},
        {"CommendServerSuccessCallBack", "best", "SDKGetRecommandServerCallBack(best,true)"},
        {"ReportSelectServerSuccessCallBack", "ok", "ReportSelectServerCallBack(ok)"},
        {"ConnectServerSuccessCallBack", "in", ""},
        {"ConnectServerFailCallBack", "out", ""},
        {"CrossServerSuccessCallBack", "far", "CrossServerSuccessCallBack(far,true)"},
        {"TranslationSuccessCallBack", "hola", "TranslationSuccessCallBack(hola)"},
        {"TranslationFailCallBack", "no", "TranslationFailCallBack(no)"},
        {"FetchClientIPCallBack", "10.0.0.1", "SDKFetchClientIPCallBack(10.0.0.1)"},
        {"FetchTimeStampCallBack", "5", "SDKFetchTimeStampCallBack(5)"},
        {"FetchRealTimeStampCallBack", "6", "SDKRealTimeStampCallBack(6)"},
        {"ADVideoOpenSuccess", "a", "ADVideoOpenSuccess(a)"},
        {"ADVideoPlayFinish", "a", "ADVideoPlayFinish(a)"},
        {"ADVideoOpenFail", "a", "ADVideoOpenFail(a)"},
        {"ADVideoClosed", "a", "ADVideoClosed(a)"},
        {"ADVideoLoadFail", "a", "ADVideoLoadFail(a)"},
        {"ADVideoLoadSuccess", "a", "ADVideoLoadSuccess(a)"},
        {"ShareSuccessCallBack", "s", "UEC2SCmd.PlayerShare()"},
        {"ShareFailCallBack", "s", ""},
        {"ShareCancelCallBack", "s", ""},
        {"BindInfoSuccessCallBack", "kept", "BindInfoSuccessCallBack()"},
        {"BindInfoFailCallBack", "taken", "BindInfoFailCallBack(taken)"},
        {"BindEmailSuccessCallBack", "kept", "BindEmailSuccessCallBack()"},
        {"BindEmailFailCallBack", "wrong", "BindEmailFailCallBack(wrong)"},
    };
    for (const auto& [message, text, calls] : cases)
        EXPECT_EQ(Receive(message, text), calls) << message;
    // The raw text is logged with its blanks, before it is turned into -3.
    EXPECT_THAT(log.Errors(), HasSubstr("GiftBagFailCallBack :  -3 "));
    // The store's answers are logged each at its level; a gift code's before its text is read as a number.
    const std::pair<Host::LogLevel, const char*> lines[] = {
        {Host::LogLevel::Warning, "PaySuccessCallBack----paid"},
        {Host::LogLevel::Warning, "PayFailCallBack----no"},
        {Host::LogLevel::Message, "QueryProductSuccessCallBack : list"},
        {Host::LogLevel::Message, "QueryProductFailCallBack :none"},
        {Host::LogLevel::Message, "GiftBagSuccessCallBack :  3 "},
        {Host::LogLevel::Message, "GiftBagSuccessCallBack : many"},
        {Host::LogLevel::Error, "GiftBagFailCallBack : three"},
    };
    // Counting by level means that the same line at another level fails too.
    for (const auto& [level, line] : lines)
        EXPECT_EQ(log.Count(level, line), 1) << line;
    // The expected line has no separator between the name and the text; the search is for these
    // exact characters.
    EXPECT_THAT(log.Errors(), HasSubstr("ServerOldUserFailCallBackno"));
    EXPECT_TRUE(log.Contains("ServerOldUserSuccessCallBack : old"));
}

TEST_F(SdkBridge, EveryOperationFitsTheActivity) {
    Start();
    LogIn();
    // Drops what the boot and the login logged, so that an error found below comes from one of the
    // operations called here.
    log.Clear();
    // Calls the first group without arguments and the second with the first count numbers of 1 to
    // 7. The order of pairs is unspecified, so the checks below compare calls method by method;
    // the two ConnectServer calls come after the loop on purpose, as they share a method with
    // SDKUpSelectServer.
    Lua(R"(for _, name in ipairs({"SDKQueryProduct", "SDKDeletPushData", "SDKGetCDNVersion", "SDKGetCheckUpdate",
            "SDKGetGameServerCDNAddr", "SDKGetGameStatus", "SDKGetLanguage", "GetLocalLanguage", "SDKGetBatterPct",
            "SDKGetAppVersionCode", "SDKGetDeviceName", "SDKGetSystemName", "SDKGetTimeStamp", "SDKGetClientIP",
            "SDKGetGid", "SDKDeviceId", "SDKDeviceBrand", "SDKDeviceOSVersion2", "SDKCPUAbi", "SDKStartService",
            "SDKCloseService", "SDKIsBindExchange", "SDKIsBindEmail", "SDKBindEmail", "HasSDKExit", "ExitGame",
            "SwitchAccount", "SDKLogout", "IsMicrophoneMute", "CancelLocalNotify"}) do sdk[name](sdk) end
        for name, count in pairs({GetGiftCode = 3, SDkRequireOldUserServer = 1, SDKGetServer = 5, SDKGetCommServer = 1,
            GetCrossServer = 5, SDKUpSelectServer = 3, OperateServerData = 3, SDKSavePushData = 7, SDKSetLanguage = 1,
            ShareContent = 2, Share = 3, SDKUserRate = 1, SDKOpenSupport = 4, SDKTranslation = 2, SDKShowADVideo = 1,
            SDKPreloadADVideo = 2, SDKAccountUpgrade = 4, SDKClaimReward = 3, GetVibrateService = 1}) do
            sdk[name](sdk, unpack({1, 2, 3, 4, 5, 6, 7}, 1, count))
        end
        sdk:ConnectServer(1, 2, 3, 4, 5, 6, true) sdk:ConnectServer(1, 2, 3, 4, 5, 6, false))");
    EXPECT_EQ(log.Errors(), "");

    activity->Returns("SDKGetOPID", "op"s);
    activity->Returns("SDKGetAppVersionName", "1.2"s);
    // SDKGetTimeStamp is answered by the same activity method as SDKGetOPID, hence "op" twice. The
    // resource version and the game id are empty texts, which leaves three spaces in a row in the
    // joined result.
    EXPECT_EQ(Lua(R"(sdk:SDKFBUrl("page", "id") sdk:SDKGetVipLevel("s", "r") sdk:ReportData(4) sdk:SDKBindInfo("p")
        sdk:SDKGetServerInfo("s") sdk:SDKGetRealTimeStamp() sdk:UpdateUserInfo() sdk:SDKPlayVideo()
        return table.concat({sdk:SDKGetTimeStamp(), sdk:SDKGetOPID(), sdk:SDKGetAppVersionCode(),
            tostring(sdk:SDKIsReview()), tostring(sdk:SDKIsTest()), sdk:GetResourceVersion(), sdk:GetGameID(),
            tostring(sdk:CanShare()), tostring(sdk:IsSDKSupportShare())}, " "))"),
              "op op 1.2 false false   false false");
    // The page goes to the activity; the second argument, the id, does not.
    EXPECT_EQ(activity->CallsOf("SDKFBUrl"), List<Arguments>({{"page"s}}));
    EXPECT_EQ(activity->CallsOf("GetVIPLevel"), List<Arguments>({{"s"s, "r"s}}));
    EXPECT_EQ(log.Count(Host::LogLevel::Error, "SDKGetVipLevel serverID: s, roleID: r"), 1);
    EXPECT_EQ(activity->CallsOf("ReportData"), List<Arguments>({{4}}));
    EXPECT_EQ(activity->CallsOf("BindInfo"), List<Arguments>({{"p"s}}));
    EXPECT_TRUE(log.Contains("sdkamericapathIdp"));
    // The numbers given by the script arrive as texts, because these parameters are texts on the
    // bridge's side.
    EXPECT_EQ(activity->CallsOf("BindAccount"), List<Arguments>({{"1"s, "2"s, "3"s, "4"s}}));
    EXPECT_EQ(activity->CallsOf("GetGiftCode"), List<Arguments>({{"1"s, "2"s, "3"s}}));
    EXPECT_EQ(activity->CallsOf("ClaimReward"), List<Arguments>({{"1"s, "2"s, "3"s}}));
    EXPECT_EQ(activity->CallsOf("OperateServerData"), List<Arguments>({{"1"s, "2"s, "3"s}}));
    const Arguments five = {"1"s, "2"s, "3"s, "4"s, "5"s};
    EXPECT_EQ(activity->CallsOf("SDKGetServer"), List<Arguments>({five}));
    EXPECT_EQ(activity->CallsOf("SDKUpCrossServer"), List<Arguments>({five}));
    const Arguments six = {"1"s, "2"s, "3"s, "4"s, "5"s, "6"s};
    // The first call is SDKUpSelectServer with its three values. Both ConnectServer calls use the
    // same method with six, and their final true or false is not sent.
    EXPECT_EQ(activity->CallsOf("SDKUpSelectServer"), List<Arguments>({{"1"s, "2"s, "3"s}, six, six}));
    EXPECT_EQ(activity->CallsOf("SDKRequireOldUserServer"), List<Arguments>({{"1"s}}));
    EXPECT_EQ(activity->CallsOf("SDKGetCommServer"), List<Arguments>({{"1"s}}));
    // One call with an empty argument list, which is not the same as no call.
    EXPECT_EQ(activity->CallsOf("SDKDeletPushData"), List<Arguments>({{}}));
    // The one call here with mixed types: the fourth value must be 64 bits wide, and a plain int
    // in its place would not compare equal.
    EXPECT_EQ(activity->CallsOf("SDKSavePushData"), List<Arguments>({{1, "2"s, "3"s, int64_t{4}, 5, 6, "7"s}}));
    // The script's argument is not handed on.
    EXPECT_EQ(activity->CallsOf("SDKUserRate"), List<Arguments>({{}}));
    EXPECT_THAT(log.Errors(), HasSubstr("CanShare, isShareSDKInit = False"));
    // Sharing depends on the share SDK's own answer: refused after a failure, allowed after a
    // success. The logout in between shows that a reset of the account does not take it away.
    Receive("ShareInitFailCallBack", "no");
    EXPECT_EQ(Lua("return sdk:CanShare()"), "false");
    Receive("ShareInitSuccessCallBack", "");
    EXPECT_TRUE(log.Contains("SDK Share INIT SUCCESS!"));
    Receive("LogoutSuccessCallBack", "");
    EXPECT_EQ(Lua("return sdk:CanShare()"), "true");

    // "In" is the former code of Indonesian, which the bridge turns into "id".
    activity->Returns("SDKGetLanguage", "In"s);
    EXPECT_EQ(Lua("return sdk:SDKGetLanguage()"), "id");
    // The update flow's answers come back as the SDK gives them.
    activity->Returns("SDKGetCDNVersion", "v9"s);
    activity->Returns("SDKGetGameServerCDNAddr", "a;b"s);
    activity->Returns("SDKGetCheckUpdate", false);
    activity->Returns("SDKGetGameStatus", 7);
    EXPECT_EQ(Lua("return table.concat({sdk:SDKGetCDNVersion(), sdk:SDKGetGameServerCDNAddr(), "
                  "tostring(sdk:SDKGetCheckUpdate()), sdk:SDKGetGameStatus()}, ' ')"),
              "v9 a;b false 7");

    // The method name has to be spelled as the bridge calls it, or the prepared answer would not
    // be found.
    activity->Returns("SDKIsMicorphoneMute", true);
    activity->Returns("SDKAssetsIsFileExists", true);
    EXPECT_EQ(Lua("return tostring(sdk:IsMicrophoneMute()) .. ' ' .. tostring(sdk:SDKAssetsIsFileExists('a.mp4'))"),
              "true true");
    EXPECT_EQ(activity->CallsOf("SDKAssetsIsFileExists"), List<Arguments>({{"a.mp4"s}}));
}

TEST_F(SdkBridge, TheOverseasQueriesThatFailAnswerNothingAndEachSaysWhatItGot) {
    Start();
    const Handle<SDKMan> sdk = SDKMan::GetInstance();
    for (const char* method :
         {"SDKGetGid", "SDKGetBatteryPct", "SDKGetNormalData", "SDKSubmitData", "SDKGetGameStatus"})
        activity->Fails(method);
    // From here on the log holds the failing queries alone, so the lines looked for cannot stem
    // from the boot.
    log.Clear();
    EXPECT_EQ(sdk->SDKGetGameStatus(), 0);
    EXPECT_TRUE(log.Contains("SDKGetGameStatus failed"));
    // A failed query gives an empty text or 0 and still logs the value it ended up with, without
    // throwing to the caller.
    EXPECT_EQ(sdk->SDKGetGid(), "");
    EXPECT_EQ(sdk->SDKGetBatterPct(), 0);
    EXPECT_EQ(sdk->SDKGetNormalData(), "");
    sdk->SDKSubmitEventData("1|0|0", "dc_probe", "{}");
    for (const char* line :
         {"SDKGetGid: ", "SDKGetBatterPct: 0", "SDKSubmitEventData:  channels: 1|0|0 eventName: dc_probe jsondata: {}"})
        EXPECT_TRUE(log.Contains(line)) << line;

    // A prepared answer replaces the failure set above, so the same methods now succeed.
    activity->Returns("SDKGetGid", "g7"s);
    activity->Returns("SDKGetBatteryPct", 0.5f);
    activity->Returns("SDKSubmitData", {});
    EXPECT_EQ(sdk->SDKGetGid(), "g7");
    EXPECT_EQ(sdk->SDKGetBatterPct(), 0.5f);
    sdk->SDKSubmitEventData("2|0|0", "dc_other", "[]");
    Lua("sdk:ReportData(4)");
    // The report of type 4 goes through a method of its own, so the event stays the last
    // submission.
    EXPECT_EQ(activity->CallsOf("SDKSubmitData").back(), Arguments({"2|0|0"s, "dc_other"s, "[]"s}));
    for (const char* line : {"SDKGetGid: g7", "SDKGetBatterPct: 0.5", "CS---ReportData dataType: 4"})
        EXPECT_TRUE(log.Contains(line)) << line;
    EXPECT_THAT(log.Errors(), HasSubstr("CS---ReportData dataType: 4"));

    // A share sends no null title, and a picture by its whole path.
    activity->Returns("SDKShare", {});
    // A null title or summary is sent as an empty text, and an empty picture stays empty.
    sdk->Share(std::nullopt, "s", "shot.png");
    sdk->Share("t", "s", "");
    sdk->Share("t", std::nullopt, "");
    // The path is made absolute and its "shots/.." part removed, so it equals the one from plain
    // "shot.png".
    sdk->Share("t", "s", "./shots/../shot.png");
    const std::string picture = (std::filesystem::current_path() / "shot.png").string();
    EXPECT_EQ(activity->CallsOf("SDKShare"),
              List<Arguments>({{""s, "s"s, picture}, {"t"s, "s"s, ""s}, {"t"s, ""s, ""s}, {"t"s, "s"s, picture}}));
    EXPECT_TRUE(log.Contains("SDK Share! title: t summary:s imageurl:" + picture));
    activity->Fails("SDKShare");
    // The failure is logged as an error and does not leave Share.
    sdk->Share("t", "s", "");
    EXPECT_THAT(log.Errors(), HasSubstr("Share error, e = "));
    activity->Returns("SDKShare", {});
    sdk->ShareContent("c", 3);
    // ShareContent uses the same activity method as Share but with two arguments, the second a
    // number.
    EXPECT_EQ(activity->CallsOf("SDKShare").back(), Arguments({"c"s, 3}));
    sdk->SDKPreloadADVideo("ad", "{}");
    sdk->SDKOpenSupport("r", "n", "s", "sn");
    EXPECT_EQ(activity->CallsOf("SDKAdmobInit"), List<Arguments>({{"ad"s, "{}"s}}));
    EXPECT_EQ(activity->CallsOf("SDKOpenSupport"), List<Arguments>({{"r"s, "n"s, "s"s, "sn"s}}));
}

TEST_F(SdkBridge, EachQueryAndRequestCallsItsOwnMethod) {
    Start();
    // Pairs the bridge's operation with the activity method behind it. The names can differ:
    // SDKDeviceBrand asks SDKGetDeviceBrand, and SDKCPUAbi asks SDKCpuAbi.
    const std::pair<const char*, const char*> queries[] = {
        {"SDKGetDeviceName", "SDKGetDeviceName"},
        {"SDKGetSystemName", "SDKGetSystemName"},
        {"SDKDeviceBrand", "SDKGetDeviceBrand"},
        {"SDKDeviceOSVersion2", "SDKDeviceOSVersion2"},
        {"SDKCPUAbi", "SDKCpuAbi"},
        {"SDKGetClientIP", "SDKGetClientIP"},
        {"GetLocalLanguage", "GetLocalLanguage"},
        {"SDKGetNormalData", "SDKGetNormalData"},
    };
    for (const auto& [operation, method] : queries)
        activity->Returns(method, "answer of "s + method);
    // All answers are prepared before the first query and each names its method, so an operation
    // that asks the wrong one returns a visibly wrong text.
    for (const auto& [operation, method] : queries)
        EXPECT_EQ(Lua("return sdk:"s + operation + "()"), "answer of "s + method) << operation;

    // Only Indonesian's former code is changed.
    activity->Returns("SDKGetLanguage", "pt"s);
    EXPECT_EQ(Lua("return sdk:SDKGetLanguage()"), "pt");

    // The two binding questions get opposite answers, so that mixing them up would show.
    activity->Returns("IsBindExchange", true);
    activity->Returns("IsBindEmail", false);
    activity->Returns("ISSDKExitGame", true);
    EXPECT_EQ(Lua("return tostring(sdk:SDKIsBindExchange()) .. tostring(sdk:SDKIsBindEmail()) .. "
                  "tostring(sdk:HasSDKExit())"),
              "truefalsetrue");
    activity->Returns("ISSDKExitGame", false);
    EXPECT_EQ(Lua("return tostring(sdk:HasSDKExit())"), "false");

    for (const char* method : {"SDKAppReStart", "SDKStartService", "SDKCloseService", "BindEmail"})
        activity->Returns(method, {});
    Lua(R"(sdk:SDKSetLanguage("fr") sdk:SDKTranslation("hola", "es") sdk:SDKStartService() sdk:SDKAppReStart()
        sdk:SDKBindEmail())");
    EXPECT_EQ(activity->CallsOf("SDKSetLanguage"), List<Arguments>({{"fr"s}}));
    EXPECT_EQ(activity->CallsOf("SDKTranslation"), List<Arguments>({{"hola"s, "es"s}}));
    EXPECT_EQ(activity->CallsOf("SDKStartService").Count(), 1);
    // Starting the service must not touch the method that closes it.
    EXPECT_EQ(activity->CallsOf("SDKCloseService").Count(), 0);
    EXPECT_EQ(activity->CallsOf("SDKAppReStart").Count(), 1);
    EXPECT_EQ(activity->CallsOf("BindEmail").Count(), 1);

    // The login screen's availability is the scripts' answer, asked with their table.
    Lua("function SDK.IsLoginUIAvailable(self) return self == SDK and available end");
    // Evaluated through the global that the script function returns; the function also compares
    // self with SDK, so a call without the table would give false.
    EXPECT_EQ(Lua("available = true return tostring(sdk:CallLuaIsLoginUIAvailable())"), "true");
    EXPECT_EQ(Lua("available = false return tostring(sdk:CallLuaIsLoginUIAvailable())"), "false");
}

TEST_F(SdkBridge, AnInitCallsTheSdkOnceWhereItIsUsedAndEachAnswerIsReported) {
    Start();
    const Handle<SDKMan> sdk = SDKMan::GetInstance();
    // The boot has already finished the init, and with the flag set InitSDK would answer true
    // without asking the SDK.
    sdk->isSDKInitOver = false;
    activity->Fails("SDKInit");
    EXPECT_FALSE(sdk->InitSDK());
    EXPECT_TRUE(log.Contains("Init, e = "));
    activity->Returns("SDKInit", {});
    EXPECT_TRUE(sdk->InitSDK());
    sdk->isSDKInitOver = true;
    // With the init over the answer is true, and with the SDK forced off it is false; neither
    // needs a call, so the total below stays at two.
    EXPECT_TRUE(sdk->InitSDK());
    Platform::ForceNoSDK = true;
    EXPECT_FALSE(sdk->InitSDK());
    // A static switch: left on, it would change the rest of this test and the ones after it.
    Platform::ForceNoSDK = false;
    EXPECT_EQ(activity->CallsOf("SDKInit").Count(), 2);
    activity->Fails("SDKLogin");
    sdk->Login();
    // A login request that fails must clear the flag itself, as no answer will come to do it.
    EXPECT_FALSE(sdk->isDoingLogin);
    EXPECT_TRUE(log.Contains("Login, e = "));

    // A question that fails does not hold the start-up.
    activity->Fails("IsInitSucced");
    // On failure the question is answered with true, so that a start-up waiting for it goes on.
    EXPECT_TRUE(sdk->IsInitSucced());
    EXPECT_TRUE(log.Contains("IsInitSucced, e = "));

    // Earlier submissions are in the record too, so each answer is measured against the count
    // before it.
    int events = activity->CallsOf("SDKSubmitData").Count();
    for (const char* answer : {"InitFailCallBack", "InitSuccessCallBack"}) {
        Receive(answer, "");
        EXPECT_EQ(activity->CallsOf("SDKSubmitData").Count(), ++events) << answer;
        EXPECT_THAT(LastEvent(), HasSubstr(R"("vey_reserved_trigger":"dc_sdk_init")")) << answer;
    }
}

TEST_F(SdkBridge, AnAccountLastsUntilAResetWhichKeepsTheGidAndTheInit) {
    Start();
    const Handle<SDKMan> sdk = SDKMan::GetInstance();
    // Joins the account fields into one text, each followed by a space. A missing field shows as
    // "null", which keeps it apart from an empty one.
    const auto account = [&] {
        std::string texts;
        for (const SdkText& text :
             {sdk->platformType, sdk->uid, sdk->token, sdk->userName, sdk->channelId, sdk->gid, sdk->normalData})
            texts += text.value_or("null") + " ";
        return texts;
    };
    Receive("LoginSuccessCallBack", "guest,u1,SECRET,Ann,ch,802,more");
    // These two are not part of the login message; they are set by hand to see whether the reset
    // clears them.
    sdk->normalData = "n";
    sdk->isLineFirstLogin = true;
    EXPECT_EQ(account(), "guest u1 SECRET Ann ch 802 n ");
    EXPECT_EQ(Lua("return table.concat({sdk:GetPlatformType(), sdk:GetChannelID(), sdk:GetGid()}, ' ')"),
              "guest ch 802");
    Receive("LogoutSuccessCallBack", "");
    // Five empty fields give five spaces, then comes the gid 802 with its space, then the space of
    // the emptied normal data. Nothing becomes null.
    EXPECT_EQ(account(), "     802  ");
    EXPECT_FALSE(sdk->isLineFirstLogin);
    EXPECT_TRUE(sdk->isSDKInitOver && sdk->isSDKInitBefore);

    // Only a failure that the scripts cannot take apart is a data error.
    Receive("LoginFailCallBack", "-1|no");
    EXPECT_FALSE(log.Contains("sdk login fail call back data error"));
    // Without the bar there is no code to split off, and that is what counts as a data error.
    Receive("LoginFailCallBack", "no");
    EXPECT_TRUE(log.Contains("sdk login fail call back data error"));
}

TEST_F(SdkBridge, ASwitchOfAccountReturnsToTheLoginAlsoInNewScripts) {
    Start();
    LogIn();
    Frame()->LogoutGame(Logout::EXIT);
    RunFrames();
    // Sent while the game is between two script environments; the bridge has to survive it with no
    // function to call.
    Activity::Send("SDKMan", "PayFailCallBack", "while no scripts run");
    ASSERT_TRUE(RunTo(State::GAMELOGIN));
    // Discards the calls of the second start, so that the next expectation begins with the switch.
    TakeCalls();

    // The switch's submit relay carries nothing, not even an empty platform type.
    Lua("function SDK.SDKLoginSuccessSubmitData(self, ...) Note('SDKLoginSuccessSubmitData', select('#', ...)) end");
    // select('#') counts nil and empty arguments too, so 0 proves that nothing at all was passed.
    // The return to the login follows in this fixed order.
    EXPECT_THAT(Receive("SwitchAccountSuccessCallBack", "guest,u2,SECRET,Bob,ch,802"),
                testing::StartsWith("SDKLoginSuccessSubmitData(0) CloseSession() RecordSwitchAccount() SetLoadType(3) "
                                    "ResetChangeLineInfo()"));
    EXPECT_EQ(Lua("return sdk.uid"), "u2");

    // An unreadable account still leads back to the login, but the submit function is not called
    // and the bridge is left logged out.
    EXPECT_THAT(Receive("SwitchAccountSuccessCallBack", "SECRET"), testing::StartsWith("CloseSession()"));
    EXPECT_EQ(Lua("return sdk.isLoginSuccess"), "false");
    EXPECT_FALSE(log.Contains("SECRET"));

    LogIn();
    // A logout records a change of account, whereas the switch above records a switch.
    EXPECT_THAT(Receive("LogoutSuccessCallBack", ""), testing::StartsWith("CloseSession() RecordChangeAccount() "));
}

TEST_F(SdkBridge, ASecondCreationAsksTheOrientationRegistersAndFetchesTheDeviceDataAgain) {
    Start();
    activity->Returns("IsOrientationLeft", false);
    activity->Returns("SDKGetNormalData", R"({"gpu":"g"})"s);
    // Start has created one bridge already. The new answers are set beforehand, so finding them in
    // the bridge proves that it asked again.
    SDKMan::CreateInstance();
    const Handle<SDKMan> bridge = SDKMan::GetInstance();
    EXPECT_FALSE(bridge->DeviceOrientationLandscapeLeft);
    EXPECT_EQ(bridge->normalData, R"({"gpu":"g"})");
    const auto registered = activity->CallsOf("SDKSetReceiverName");
    // One registration from the boot and one from this second creation.
    EXPECT_EQ(registered.Count(), 2);
    EXPECT_EQ(registered[1], Arguments({"SDKMan"s}));
}

TEST_F(SdkBridge, NotificationsAreScheduledUnlessPastOrUnwanted) {
    Start("function SDK:IsLocalNotifyAvailable() return not unwanted end");
    // The clock stands still so that the delays computed from UtcNow are exact.
    DateTime::FreezeClock(DateTime(2020, 1, 1));
    Lua(R"(function Notify(seconds) sdk:LocalNotify("text", "title", Host.DateTime.UtcNow:AddSeconds(seconds), true, false) end
        Notify(-0.5) Notify(-1.5) unwanted = true Notify(60))");
    // Releases the clock before the check, so that it does not stay frozen for other tests.
    DateTime::FreezeClock(std::nullopt);
    // Of the three requests one is scheduled: -0.5 seconds becomes a delay of 0, -1.5 counts as
    // past, and the one at 60 is unwanted. The title goes before the text here, the reverse of the
    // script's call.
    EXPECT_EQ(activity->CallsOf("LocalNotify"), List<Arguments>({{"wexo"s, "title"s, "text"s, 0, true, false}}));
}

TEST_F(SdkBridge, EventRecordsKeepTheirMemberOrder) {
    Start();
    // One day and 2.5 seconds after the epoch: 86400 + 2.5, cut to the whole second 86402.
    DateTime::FreezeClock(DateTime(1970, 1, 2, 0, 0, 2, 500));
    activity->Returns("SDKGetDeviceId", "dev"s);
    Lua("RUDavado.RUDavadoUtil.SubmitAdData('e')");
    const std::string fields = R"({"vey_reserved_trigger":"e","dc_activation_log":"q3wk8r","g_distinct_id":"dev",)"
                               R"("platform":"android","event_date":"1970-01-02 00:00:02","event_time":86402,)"
                               R"("result":"1","duration":1)";
    // The data member is the record so far, closed with a brace and stored as a JSON text; dump
    // adds the quotes and escapes. That is why fields is kept without its closing brace.
    EXPECT_EQ(LastEvent(), fields + R"(,"data":)" + nlohmann::json(fields + "}").dump() + "}");

    // Includes a memory value that the device's own must override, and a name that the record does
    // not know and must leave out.
    SDKMan::GetInstance()->normalData = R"({"gpu": "g", "memory": "1", "other": 5})";
    RUDavadoUtil::SubmitAdData("e", true);
    DateTime::FreezeClock(std::nullopt);
    // The ordered variant keeps members as they stand in the text; the plain json type would sort
    // them by name and hide a wrong order.
    auto event = nlohmann::ordered_json::parse(LastEvent());
    std::string names;
    for (const auto& member : event.items())
        names += member.key() + " ";
    EXPECT_EQ(names, "vey_reserved_trigger dc_activation_log game_id event_date event_time platform channel account "
                     "role_id g_ip g_distinct_id device_model device_os_version device_brand device_os_version2 "
                     "network cpu_num gpu memory screen_h screen_w cpu_hardware cpu_ghz cpu_abi client_version data "
                     "result duration ");
    EXPECT_EQ(event["gpu"], "g");
    EXPECT_EQ(event["memory"], std::to_string(Device::MemoryMegabytes()));
    const std::string data = event["data"];
    // The data text holds the same record without itself and without dc_activation_log, so both
    // are removed before the comparison.
    event.erase("data");
    event.erase("dc_activation_log");
    EXPECT_EQ(data, event.dump());

    // Unreadable device data empties the data member, yet the event is still sent with the rest of
    // its fields.
    SDKMan::GetInstance()->normalData = "not JSON";
    RUDavadoUtil::SubmitAdData("e", true);
    EXPECT_THAT(LastEvent(), HasSubstr(R"("client_version":"","data":"","result":"1","duration":1})"));
}

TEST(AnalyticsRecords, TheBusinessRecordKeepsItsOrderItsNumberAndItsText) {
    // The name ends in a valid two-byte character followed by the byte ff, which is not valid
    // UTF-8. The output keeps the character and puts the replacement character, ef bf bd, in place
    // of the byte. The timestamp stays a number, without quotes.
    const UESubmitInfo record = {"g", "c", "s", "o", "r", "3", "1", "caf\xc3\xa9\xff", 42};
    EXPECT_EQ(ToJson(record), R"({"gameid":"g","clientid":"c","snid":"s","openid":"o","roleid":"r","level":"3",)"
                              R"("vip_level":"1","event_name":")"
                              "caf\xc3\xa9\xef\xbf\xbd"
                              R"(","timestamp":42})");
}

TEST(AnalyticsRecords, NormalDataIsReadByNameAndOnlyFromAnObject) {
    // Empty text, an array, a bare string and a cut-off object: whatever is not a complete object
    // is refused by an exception.
    for (const char* json : {"", "[1]", R"("text")", "{"})
        EXPECT_THROW(ReadNormalData(json), std::exception) << json;
    // Members of another type do not throw: null gives an empty text, the text "5" in a number
    // field gives 0, and the number 8 in a text field becomes "8". The unknown member is ignored.
    const UENormalDataInfo info =
        ReadNormalData(R"({"game_id":null,"event_time":"5","duration":2,"cpu_num":8,"gpu":"g","other":1})");
    EXPECT_EQ(info.game_id, "");
    EXPECT_EQ(info.event_time, 0);
    EXPECT_EQ(info.duration, 2);
    EXPECT_EQ(info.cpu_num, "8");
    EXPECT_EQ(info.gpu, "g");
}

TEST_F(SdkBridge, ProgressBatteryAndScreenshotMessagesReachTheBridge) {
    Start();
    // The progress is 1 before any message has arrived.
    EXPECT_EQ(Lua("return sdk:GetLBDownloadProporty()"), "1");
    // Blanks around the number and a sign are accepted. Anything that is not wholly an integer,
    // such as "4.2" or "4x", is stored as 0, with no part of it kept.
    const std::pair<const char*, const char*> progress[] = {{" 42 ", "42"}, {"+7", "7"}, {"-3", "-3"},
                                                            {"4.2", "0"},   {"4x", "0"}, {"", "0"}};
    for (const auto& [text, stored] : progress) {
        Receive("DownloadProportionCallBack", text);
        EXPECT_EQ(Lua("return sdk:GetLBDownloadProporty()"), stored) << text;
    }

    // The battery level is passed to the scripts only once an account is logged in.
    EXPECT_EQ(Receive("BatterCallBack", "80"), "");
    LogIn();
    EXPECT_EQ(Receive("BatterCallBack", "80"), "SetPower(80)");
    EXPECT_TRUE(log.Contains("SDKMan-BatterCallBack: 80"));

    Receive("ScreenShot", "http://shots/1");
    EXPECT_EQ(Lua("return sdk.ScreenShotUrl"), "http://shots/1");
    Receive("CreateScreenshot", "");
    const auto shots = activity->CallsOf("SetScreenShotCallBack");
    ASSERT_EQ(shots.Count(), 1);
    const Bytes& png = std::get<Bytes>(shots[0][0]);
    // A PNG file starts with an eight-byte signature whose second to fourth bytes are the letters
    // PNG, so there must be more than eight bytes before they are read.
    ASSERT_GT(png.Count(), 8);
    EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
}

TEST_F(SdkBridge, TheMainlandVariantHasItsOwnAnswersAndOrders) {
    Start();
    const Handle<SDKMainland> mainland = SceneObject::Create("Mainland")->AddComponent<SDKMainland>();
    // The two fields are the gid and the channel, available in this variant before a login.
    mainland->InitSuccessCallBack("g,c");
    EXPECT_TRUE(activity->CallsOf("SDKDataBreakPoint").empty());
    const auto order = New<UEPayInfo>();
    order->inOrderId = "o";
    order->itemName = "gem";
    order->currency = "USD";
    order->roleId = "r";
    order->roleName = "n";
    order->price = "9.99";
    order->rate = "10";
    // Asked before the login, so it is refused; the single SDKPay call checked below is not this
    // one.
    mainland->Purchase(order);
    // What it takes from the base bridge as it is.
    EXPECT_EQ(mainland->SDKGetGid(), "g");
    EXPECT_TRUE(mainland->SDKGetCheckUpdate());
    EXPECT_EQ(mainland->SDKDeviceId(), std::nullopt);
    // This variant expects token, gid, channel and user id. Three fields are not enough, and no
    // login is recorded.
    mainland->LoginSuccessCallBack("SECRET,g2,c2");
    EXPECT_FALSE(mainland->isLoginSuccess);
    mainland->LoginSuccessCallBack("SECRET,g2,c2,u");
    EXPECT_EQ(*mainland->token + *mainland->gid + *mainland->channelId + *mainland->uid, "SECRETg2c2u");
    // One report for two success messages: the incomplete one made none.
    EXPECT_EQ(activity->CallsOf("SDKDataBreakPoint"), List<Arguments>({{"Game_SDK_Login_Success_Call"s, "none"s}}));
    EXPECT_FALSE(log.Contains("SECRET"));

    mainland->Purchase(nullptr);
    mainland->Purchase(order);
    // Logged in, but the SDK has not said that it is ready.
    mainland->isSDKInitOver = false;
    mainland->Purchase(order);
    mainland->isSDKInitOver = true;
    // Order members that were never set are passed as null and not as empty texts. Of the four
    // purchases one arrives: before the login, without an order, and with the init flag cleared,
    // nothing is sent.
    const ActivityValue null;
    EXPECT_EQ(activity->CallsOf("SDKPay"),
              List<Arguments>({{"o"s, "gem"s, "USD"s, null, null, "ext"s, "r"s, "n"s, null, "9.99"s, "10"s}}));
    EXPECT_TRUE(log.Contains(" price= 9.99 buyNum= "));

    // Failures ask for another attempt only up to a bound: ten of them leave three ShareInit calls
    // in all.
    for (int i = 0; i < 10; ++i)
        mainland->ShareInitFailCallBack("");
    EXPECT_EQ(activity->CallsOf("ShareInit").Count(), 3);
}

TEST_F(SdkBridge, TheMainlandVariantSendsEachReportInItsOrderAndAsksOnlyWhatItMay) {
    Start();
    const Handle<SDKMainland> mainland = SceneObject::Create("Mainland")->AddComponent<SDKMainland>();
    const auto callsOf = [&](const char* method) { return activity->CallsOf(method); };
    // Before the init message, an exit is not passed to the SDK.
    mainland->ExitGame();
    EXPECT_TRUE(callsOf("SDKExitGame").empty());
    mainland->InitSuccessCallBack("g,c");
    // An empty detail is sent as "none".
    mainland->DataBreakPoint("Game_Start_Game", "");
    EXPECT_EQ(callsOf("SDKDataBreakPoint"), List<Arguments>({{"Game_Start_Game"s, "none"s}}));
    // Ten different values, so that two swapped parameters cannot go unnoticed.
    mainland->SubmitCreateRoleInfo("1", "2", "3", "4", "5", "6", "7", "8", "9", "10");
    EXPECT_EQ(callsOf("SDKCreateRole"),
              List<Arguments>({{"1"s, "2"s, "3"s, "4"s, "5"s, "6"s, "7"s, "8"s, "9"s, "10"s}}));

    mainland->LoginSuccessCallBack("SECRET,g2,c2,u");
    // The key, the value and the number 3 are not handed on; the last two arguments follow
    // directly after the eighth.
    mainland->SubmitRoleInfo("1", "2", "3", "4", "5", "6", "7", "8", "key", "value", 3, "9", "10");
    // The analytics records go the same way; the role's data is the last call.
    const auto submitted = callsOf("SDKSubmitData");
    EXPECT_EQ(submitted[submitted.Count() - 1],
              Arguments({"1"s, "2"s, "3"s, "4"s, "5"s, "6"s, "7"s, "8"s, "9"s, "10"s}));
    // Logged in, a login is still asked for but waits for nothing, and a change of account is not asked.
    const int logins = callsOf("SDKLogin").Count();
    mainland->Login();
    // The account is already there, so no waiting state is entered that a timeout would have to
    // end.
    EXPECT_FALSE(mainland->isDoingLogin);
    EXPECT_EQ(callsOf("SDKLogin").Count(), logins + 1);
    mainland->LogoutChangeAccount();
    EXPECT_TRUE(callsOf("SDKChangeAccount").empty());
    mainland->Share("t", "s", "");
    EXPECT_EQ(callsOf("SDKShare"), List<Arguments>({{"t"s, "s"s, ""s}}));

    // Leaving the game forgets the account, as a reset does.
    mainland->ExitGameSuccessCallBack("");
    // The user id and the token become empty, while the channel goes back to "0".
    EXPECT_EQ(*mainland->uid + "|" + *mainland->token + "|" + *mainland->channelId, "||0");
    EXPECT_FALSE(mainland->isLoginSuccess);
    // Now logged out, a login would wait for its answer; since the request itself fails, the
    // waiting flag must be cleared again.
    activity->Fails("SDKLogin");
    mainland->Login();
    EXPECT_FALSE(mainland->isDoingLogin);
}

TEST_F(SdkBridge, TheMainlandVariantRefusesEachOperationBeforeItsTimeWithItsOwnLine) {
    Start();
    const Handle<SDKMainland> mainland = SceneObject::Create("Mainland")->AddComponent<SDKMainland>();
    const SdkText s = "s";
    // Maps the name that an operation puts into its log line to a call of it, so that both phases
    // below can run the same set.
    const std::pair<const char*, std::function<void()>> operations[] = {
        {"SwitchAccount", [&] { mainland->SwitchAccount(); }},
        {"SDKLogout", [&] { mainland->SDKLogout(); }},
        {"SQPersonal", [&] { mainland->SQPersonal(); }},
        {"SubmitCreateRoleInfo", [&] { mainland->SubmitCreateRoleInfo(s, s, s, s, s, s, s, s, s, s); }},
        {"SubmitRoleInfo", [&] { mainland->SubmitRoleInfo(s, s, s, s, s, s, s, s, s, s, 1, s, s); }},
        {"SubmitUpgradeRoleInfo", [&] { mainland->SubmitUpgradeRoleInfo(s, s, s, s, s, s, s, s, s, s); }},
    };
    // These need the init and a login. The other two, SQPersonal and SubmitCreateRoleInfo, need
    // the init alone.
    const std::set<std::string> needLogin = {"SwitchAccount", "SDKLogout", "SubmitRoleInfo", "SubmitUpgradeRoleInfo"};
    for (const auto& [name, run] : operations) {
        // Cleared before each operation, so that the count of 1 belongs to this one.
        log.Clear();
        run();
        EXPECT_EQ(log.Count(std::string(name) + " error!  isSDKInitOver: False isLoginSuccess: False"), 1) << name;
    }
    // Only the init flag changes between the two passes, so an operation that falls silent in the
    // second was held back by that flag alone.
    mainland->InitSuccessCallBack("g,c");
    for (const auto& [name, run] : operations) {
        log.Clear();
        run();
        EXPECT_EQ(log.Count(std::string(name) + " error!  isSDKInitOver: True isLoginSuccess: False"),
                  needLogin.contains(name) ? 1 : 0)
            << name;
    }
}

} // namespace
} // namespace UEPlatform
