#include "host/activity/DesktopActivity.h"

#include "host/object/Log.h"
#include "host/system/Application.h"
#include "host/system/Clipboard.h"
#include "host/system/Device.h"
#include "host/system/FileIo.h"
#include "host/system/Screen.h"
#include "host/system/StoredSettings.h"
#include "host/video/FullScreenVideo.h"

#include <nlohmann/json.hpp>
#include <random>

namespace Host {

namespace {

constexpr const char* kPlatformType = "guest";
constexpr const char* kLanguageKey = "Host.SdkLanguage";
constexpr const char* kUnavailable = "not available on a desktop";
constexpr const char* kGiftCodeRefused = "-1";
/// Texts for a role's analytics record on the mainland channel.
constexpr const char* kRoleRecord = "ssssssssss";
constexpr int64_t kBytesPerMegabyte = 1 << 20;

bool Fits(char parameter, const ActivityValue& argument) {
    const bool null = std::holds_alternative<std::monostate>(argument);
    switch (parameter) {
    case 'b': return std::holds_alternative<bool>(argument);
    case 'i': return std::holds_alternative<int32_t>(argument);
    case 'l': return std::holds_alternative<int64_t>(argument);
    case 's': return null || std::holds_alternative<std::string>(argument);
    case 'y': return null || std::holds_alternative<Bytes>(argument);
    default: return false;
    }
}

/// Null counts as empty.
std::string Text(const ActivityValue& argument) {
    const auto* text = std::get_if<std::string>(&argument);
    return text ? *text : "";
}

ActivityValue TextOrNull(const std::optional<std::string>& text) {
    return text ? ActivityValue(*text) : ActivityValue();
}

bool IsPackaged(const std::string& name) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(Application::PackagedFolder() + "/" + name, ignored);
}

/// `level` is that of a backlight, 0 to 255, whose lowest setting still shows the picture.
void DimScreen(int level) {
    constexpr float kDarkest = 0.3f;
    Screen::Brightness(kDarkest + (1 - kDarkest) * static_cast<float>(level) / 255);
}

void SaveScreenshot(const ActivityValue& png) {
    const std::string path = Application::DataFolder() + "/screenshot.png";
    if (const auto* bytes = std::get_if<Bytes>(&png); bytes && !ReplaceFile(path, *bytes))
        throw Error("Cannot write " + path);
}

} // namespace

DesktopActivity::DesktopActivity() : mSettings(DesktopSdkSettings::Load()) {
    DefineSession();
    DefineServers();
    DefinePublisherServices();
    DefineDeviceFacts();
    DefineDeviceServices();
}

ActivityValue DesktopActivity::Invoke(const std::string& method, const List<ActivityValue>& arguments) {
    const auto [first, last] = mMethods.equal_range(method);
    for (auto form = first; form != last; ++form) {
        if (std::ranges::equal(form->second.parameters, arguments, Fits))
            return form->second.body(arguments);
    }
    throw Error("The activity has no method " + method + (first == last ? "" : " for these arguments"));
}

void DesktopActivity::Answer(const std::string& member, const std::string& text) {
    Send(mReceiver, member, text);
}

void DesktopActivity::Define(const std::string& name, const std::string& parameters, Body body) {
    mMethods.emplace(name, Method{parameters, std::move(body)});
}

void DesktopActivity::DefineAction(const std::string& name, const std::string& parameters,
                                   std::function<void(const Arguments&)> action) {
    Define(name, parameters, [action = std::move(action)](const Arguments& arguments) {
        action(arguments);
        return ActivityValue();
    });
}

void DesktopActivity::DefineQuery(const std::string& name, std::function<ActivityValue()> query) {
    Define(name, "", [query = std::move(query)](const Arguments&) { return query(); });
}

void DesktopActivity::DefineConstant(const std::string& name, ActivityValue value) {
    DefineQuery(name, [value = std::move(value)] { return value; });
}

void DesktopActivity::DefineReply(const std::string& name, const std::string& parameters, const std::string& member,
                                  const std::string& text) {
    DefineAction(name, parameters, [=, this](const Arguments&) { Answer(member, text); });
}

void DesktopActivity::DefineIgnored(const std::string& name, const std::string& parameters) {
    DefineAction(name, parameters, [](const Arguments&) {});
}

void DesktopActivity::DefineSession() {
    // The SDK starts unasked, as soon as there is someone to tell.
    DefineAction("SDKSetReceiverName", "s", [this](const Arguments& arguments) {
        mReceiver = Text(arguments[0]);
        if (!mInitialised)
            Initialise();
    });
    DefineAction("SDKInit", "", [this](const Arguments&) { Initialise(); });
    DefineQuery("IsInitSucced", [this] { return mInitialised; });

    DefineAction("SDKLogin", "", [this](const Arguments&) { Answer("LoginSuccessCallBack", LoginAnswer()); });
    DefineReply("SDKLogout", "", "LogoutSuccessCallBack", "");
    for (const char* name : {"SwitchAccountLogin", "SDKChangeAccount"})
        DefineReply(name, "", "SwitchAccountFailCallBack", kUnavailable);

    DefineConstant("ISSDKExitGame", false);
    DefineReply("SDKExitGame", "", "ExitGameSuccessCallBack", "");
    for (const char* name : {"QuitKelvo", "SDKAppReStart"})
        DefineAction(name, "", [](const Arguments&) { Application::Quit(); });

    DefineConstant("SDKGetGid", mSettings.gameId);
    DefineConstant("SDKGetOPID", mSettings.channelId);
    DefineConstant("SDKGetAppVersionName", mSettings.appVersion);
    DefineQuery("SDKGetNormalData", [this] { return NormalData(); });
    DefineQuery("SDKGetLanguage", [] { return StoredSettings::GetString(kLanguageKey, Device::Facts().language); });
    DefineAction("SDKSetLanguage", "s",
                 [](const Arguments& arguments) { StoredSettings::SetString(kLanguageKey, Text(arguments[0])); });
}

void DesktopActivity::DefineServers() {
    DefineConstant("SDKGetGameServerCDNAddr", mSettings.cdnAddresses);
    DefineConstant("SDKGetCDNVersion", mSettings.cdnVersion);
    DefineConstant("SDKGetNotice", TextOrNull(mSettings.noticeUrl));
    DefineConstant("SDKGetCheckUpdate", true);
    DefineConstant("SDKGetGameStatus", 0);
    DefineConstant("SDKGetClientIP", "127.0.0.1");

    const std::string outcome = mSettings.servers ? "SuccessCallBack" : "FailCallBack";
    const std::string servers = mSettings.servers.value_or("no servers are listed in sdk.json");
    DefineReply("SDKGetServer", "sssss", "Server" + outcome, servers);
    DefineReply("SDKUpCrossServer", "sssss", "CrossServer" + outcome, servers);
    DefineReply("SDKGetCommServer", "s", "CommendServer" + outcome, servers);
    DefineReply("SDKRequireOldUserServer", "s", "ServerOldUser" + outcome, servers);
    DefineReply("SDKUpSelectServer", "sss", "ReportSelectServerSuccessCallBack", "");
    DefineReply("SDKUpSelectServer", "ssssss", "ConnectServerSuccessCallBack", "");
    DefineIgnored("OperateServerData", "sss");

    // The whole package is always installed.
    DefineConstant("SDKLBIsSmallPkg", false);
    DefineConstant("SDKLBIsDownloadFinished", true);
    DefineConstant("SDKLBGetCurrentDLSize", int64_t{0});
    DefineConstant("SDKLBGetTotalDLSize", int64_t{0});
    DefineReply("SDKLBCurrentDownload", "", "DownloadProportionCallBack", "100");
    DefineIgnored("SDKLBOpenDownload", "");
    DefineIgnored("SDKLBCloseDownload", "");
}

void DesktopActivity::DefinePublisherServices() {
    DefineReply("SDKPay", "ssssss", "PayFailCallBack", kUnavailable);
    DefineReply("SDKPay", "sssssssssss", "PayFailCallBack", kUnavailable);
    DefineReply("SDKQueryProduct", "", "QueryProductFailCallBack", kUnavailable);
    DefineReply("GetGiftCode", "sss", "GiftBagFailCallBack", kGiftCodeRefused);
    DefineReply("GetVIPLevel", "ss", "GetVipLevelFailCallback", kUnavailable);
    DefineReply("ClaimReward", "sss", "ClaimRewardFailCallBack", kUnavailable);
    DefineReply("BindAccount", "ssss", "AccountUpgradeFailCallBack", kUnavailable);
    DefineReply("BindInfo", "s", "BindInfoFailCallBack", kUnavailable);
    DefineReply("BindEmail", "", "BindEmailFailCallBack", kUnavailable);
    DefineConstant("IsBindExchange", false);
    DefineConstant("IsBindEmail", false);
    DefineReply("ShareInit", "", "ShareInitFailCallBack", kUnavailable);
    DefineReply("SDKShare", "sss", "ShareFailCallBack", kUnavailable);
    DefineReply("SDKShare", "si", "ShareFailCallBack", kUnavailable);
    DefineReply("SDKTranslation", "ss", "TranslationFailCallBack", kUnavailable);
    DefineReply("SDKAdmobInit", "ss", "ADVideoLoadFail", kUnavailable);
    DefineReply("SDKAdMobShow", "s", "ADVideoOpenFail", kUnavailable);

    // Analytics, push messages and the publisher's own pages expect no answer, and have nowhere to go.
    for (const char* name : {"SDKUserRate", "SDKShowPersonal", "SDKStartService", "SDKCloseService", "StopPush",
                             "ResumePush", "SDKDeletPushData", "CancelLocalNotify"})
        DefineIgnored(name, "");
    for (const char* name : {"SDKSubmitData", "SDKCreateRole", "SDKUpgradeData"})
        DefineIgnored(name, kRoleRecord);
    DefineIgnored("SDKSubmitData", "sss");
    DefineIgnored("SDKDataBreakPoint", "ss");
    DefineIgnored("ReportData", "i");
    DefineIgnored("SDKOpenSupport", "ssss");
    DefineIgnored("SDKSavePushData", "issliis");
    DefineIgnored("LocalNotify", "sssibb");
}

void DesktopActivity::DefineDeviceFacts() {
    DefineQuery("GetDeviceName", Device::Model);
    DefineQuery("SDKGetDeviceName", Device::Model);
    DefineQuery("SDKGetDeviceBrand", [] { return Device::Facts().brand; });
    DefineQuery("SDKGetDeviceId", Device::UniqueId);
    DefineQuery("SDKGetSystemName", [] { return Device::Facts().systemName; });
    DefineQuery("GetSystemVersion", [] { return Device::Facts().systemVersion; });
    DefineQuery("SDKDeviceOSVersion2", Device::OperatingSystem);
    DefineQuery("SDKCpuAbi", [] { return Device::Facts().architecture; });
    DefineQuery("GetMaxCpuFreq", [] { return Device::Facts().processorKilohertz; });
    DefineQuery("GetGPUType", Device::GraphicsName);
    DefineQuery("GetTotalMemery", [] { return Device::MemoryMegabytes() * kBytesPerMegabyte; });
    DefineQuery("GetUnUsedMemery", [] { return Device::FreeMemoryMegabytes() * kBytesPerMegabyte; });
    DefineQuery("SDKGetBatteryPct", Device::BatteryLevel);
    DefineQuery("GetLocalLanguage", [] { return Device::Facts().language; });
    DefineQuery("SDKGetScreenWidth", Screen::NativeWidth);
    DefineQuery("SDKGetScreenHeight", Screen::NativeHeight);
    // What phones answer too: the real address would identify the player.
    DefineConstant("GetMacAddress", "02:00:00:00:00:00");
    DefineConstant("hasDeviceSimulator", false);
    DefineConstant("getStatusBarHeight", 0);
    DefineConstant("IsOrientationLeft", true);
    DefineConstant("IsFullScreenCutout", false);
    DefineConstant("SDKIsMicorphoneMute", true);
}

void DesktopActivity::DefineDeviceServices() {
    Define("SDKAssetsIsFileExists", "s", [](const Arguments& arguments) { return IsPackaged(Text(arguments[0])); });
    Define("GetVibrateService", "s", [](const Arguments&) { return false; });
    DefineAction("CopyTextToClipboard", "s", [](const Arguments& arguments) { Clipboard::Text(Text(arguments[0])); });
    DefineQuery("GetTextFromClipboard", [] { return Clipboard::Text(); });
    DefineAction("SetLowBrightness", "i", [](const Arguments& arguments) { DimScreen(std::get<int>(arguments[0])); });
    DefineAction("RecoverBrightness", "", [](const Arguments&) { Screen::Brightness(1); });
    DefineAction("SetScreenShotCallBack", "y", [](const Arguments& arguments) { SaveScreenshot(arguments[0]); });
    DefineAction("SDKFBUrl", "s", [](const Arguments& arguments) { Application::OpenUrl(Text(arguments[0])); });

    DefineAction("GoToVideoPlayer", "sbb", [this](const Arguments& arguments) {
        // The caller passes its music-mute flag, so a player who has switched the music off gets a silent movie.
        const FullScreenVideo::Options options = {.muted = std::get<bool>(arguments[1]),
                                                  .skippable = std::get<bool>(arguments[2])};
        FullScreenVideo::Play(Text(arguments[0]), options, [self = Weak<DesktopActivity>(this)] {
            if (self)
                self->Answer("IsVideoPlayerFinlish", "");
        });
    });
}

void DesktopActivity::Initialise() {
    mInitialised = true;
    Answer("InitSuccessCallBack", mSettings.channelId + "," + mSettings.gameId);
}

std::string DesktopActivity::LoginAnswer() const {
    std::random_device random;
    const std::string token = fmt::format("{:08x}{:08x}{:08x}{:08x}", random(), random(), random(), random());
    std::string userName = mSettings.userName;
    std::ranges::replace(userName, ',', ' ');
    return fmt::format("{},{},{},{},{},{}", kPlatformType, Device::UniqueId(), token, userName, mSettings.channelId,
                       mSettings.gameId);
}

std::string DesktopActivity::NormalData() const {
    const DeviceFacts& device = Device::Facts();
    const nlohmann::ordered_json data = {
        {"game_id", mSettings.gameId},
        {"platform", "desktop"},
        {"channel", mSettings.channelId},
        {"account", ""},
        {"role_id", ""},
        {"g_ip", "127.0.0.1"},
        {"g_distinct_id", Device::UniqueId()},
        {"device_model", device.model},
        {"device_os_version", device.systemVersion},
        {"device_brand", device.brand},
        {"device_os_version2", Device::OperatingSystem()},
        {"network", Device::NetworkReachability() == Reachability::Carrier ? "carrier" : "wifi"},
        {"cpu_num", std::to_string(device.processorCount)},
        {"gpu", Device::GraphicsName()},
        {"memory", std::to_string(device.memoryMegabytes)},
        {"screen_h", std::to_string(Screen::NativeHeight())},
        {"screen_w", std::to_string(Screen::NativeWidth())},
        {"cpu_hardware", device.architecture},
        {"cpu_ghz", fmt::format("{:.2f}", device.processorKilohertz / 1e6)},
        {"cpu_abi", device.architecture},
        {"client_version", mSettings.appVersion},
    };
    return data.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace Host
