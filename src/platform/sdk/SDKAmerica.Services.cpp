/*
 * Serves the scripts with device, app and language data, and passes on calls for support, sharing,
 * translation, advertising and event reports. Getters ask the activity and return its answer
 * directly, while the callback methods relay a text to the scripts. Some calls are wrapped so that
 * an exception is logged and a default is returned; the others let it reach the caller. The
 * activity's methods are named by strings, which the compiler cannot check, and several differ
 * from the C++ names.
 */
#include "platform/sdk/SDKAmerica.h"

#include "platform/sdk/SdkSupport.h"

namespace UEPlatform {

// Maps one code and leaves the rest alone: "IN" or "in" becomes "id", "en" stays "en", and null
// stays null because it is tested before the comparison.
SdkText SDKAmerica::SDKGetLanguage() {
    const SdkText language = GetJavaObject()->CallText("SDKGetLanguage");
    // Devices still report Indonesian by its former code.
    return language && Text::EqualsIgnoreCase(*language, "IN") ? "id" : language;
}

SdkText SDKAmerica::SDKGetGid() {
    // Returned when the call throws, so a failure gives an empty text and not null. An answer from
    // the activity replaces it, whatever it is.
    SdkText answer = "";
    TryOrLogException([&] { answer = GetJavaObject()->CallText("SDKGetGid"); });
    UELogMan::LogMsg(Line("SDKGetGid: ", answer));
    return answer;
}

float SDKAmerica::SDKGetBatterPct() {
    // A failed call reports 0, which looks the same as an empty battery.
    float charge = 0;
    TryOrLogException([&] { charge = GetJavaObject()->Call<float>("SDKGetBatteryPct"); });
    UELogMan::LogMsg(Line("SDKGetBatterPct: ", charge));
    return charge;
}

SdkText SDKAmerica::SDKGetNormalData() {
    SdkText json = "";
    TryOrLogException([&] { json = GetJavaObject()->CallText("SDKGetNormalData"); });
    return json;
}

void SDKAmerica::SDKSubmitEventData(const SdkText& channels, const SdkText& eventName, const SdkText& jsondata) {
    // Logged before the call, so the event's contents are in the log even when the submission
    // throws.
    UELogMan::LogMsg(
        Line("SDKSubmitEventData:  channels: ", channels, " eventName: ", eventName, " jsondata: ", jsondata));
    TryOrLogException([&] { GetJavaObject()->Call("SDKSubmitData", channels, eventName, jsondata); });
}

void SDKAmerica::ReportData(int dataType) {
    // Written on every call as a trace; an entry at error level does not mean that the report
    // failed.
    UELogMan::LogError(Line("CS---ReportData dataType: ", dataType));
    GetJavaObject()->Call("ReportData", dataType);
}

// The text goes to the activity unchanged. The mapping of "IN" to "id" in SDKGetLanguage applies
// to reading only and is not reversed here.
void SDKAmerica::SDKSetLanguage(const SdkText& languagetype) {
    GetJavaObject()->Call("SDKSetLanguage", languagetype);
}

SdkText SDKAmerica::GetLocalLanguage() {
    return GetJavaObject()->CallText("GetLocalLanguage");
}

SdkText SDKAmerica::SDKGetAppVersionCode() {
    return GetJavaObject()->CallText("SDKGetAppVersionName");
}

SdkText SDKAmerica::SDKGetAppVersionName() {
    return GetJavaObject()->CallText("SDKGetAppVersionName");
}

SdkText SDKAmerica::SDKGetDeviceName() {
    return GetJavaObject()->CallText("SDKGetDeviceName");
}

SdkText SDKAmerica::SDKGetSystemName() {
    return GetJavaObject()->CallText("SDKGetSystemName");
}

SdkText SDKAmerica::SDKGetOPID() {
    return GetJavaObject()->CallText("SDKGetOPID");
}

SdkText SDKAmerica::SDKGetClientIP() {
    return GetJavaObject()->CallText("SDKGetClientIP");
}

SdkText SDKAmerica::SDKGetTimeStamp() {
    return GetJavaObject()->CallText("SDKGetOPID");
}

SdkText SDKAmerica::SDKDeviceId() {
    return GetJavaObject()->CallText("SDKGetDeviceId");
}

SdkText SDKAmerica::SDKDeviceBrand() {
    return GetJavaObject()->CallText("SDKGetDeviceBrand");
}

SdkText SDKAmerica::SDKDeviceOSVersion2() {
    return GetJavaObject()->CallText("SDKDeviceOSVersion2");
}

SdkText SDKAmerica::SDKCPUAbi() {
    return GetJavaObject()->CallText("SDKCpuAbi");
}

void SDKAmerica::SDKAppReStart() {
    GetJavaObject()->Call("SDKAppReStart");
}

// Shares the activity name "SDKShare" with SDKChannel::Share, but sends a text and a number where
// that one sends three texts. Changing the argument types here changes which Java signature is
// asked for.
void SDKAmerica::ShareContent(const SdkText& content, int platform) {
    GetJavaObject()->Call("SDKShare", content, platform);
}

void SDKAmerica::SDKUserRate(const SdkText& idstring) {
    GetJavaObject()->Call("SDKUserRate");
}

void SDKAmerica::SDKOpenSupport(const SdkText& roleId, const SdkText& roleName, const SdkText& serverId,
                                const SdkText& serverName) {
    GetJavaObject()->Call("SDKOpenSupport", roleId, roleName, serverId, serverName);
}

void SDKAmerica::SDKFBUrl(const SdkText& url, const SdkText& pageid) {
    GetJavaObject()->Call("SDKFBUrl", url);
}

void SDKAmerica::SDKStartService() {
    GetJavaObject()->Call("SDKStartService");
}

void SDKAmerica::SDKCloseService() {
    GetJavaObject()->Call("SDKCloseService");
}

void SDKAmerica::SDKTranslation(const SdkText& text, const SdkText& code) {
    GetJavaObject()->Call("SDKTranslation", text, code);
}

void SDKAmerica::SDKPreloadADVideo(const SdkText& aduid, const SdkText& jsonData) {
    GetJavaObject()->Call("SDKAdmobInit", aduid, jsonData);
}

// The activity spells this name with a capital M, unlike "SDKAdmobInit" in the preload call. Java
// names are case-sensitive, so neither string can be adjusted to match the other.
void SDKAmerica::SDKShowADVideo(const SdkText& aduid) {
    GetJavaObject()->Call("SDKAdMobShow", aduid);
}

void SDKAmerica::TranslationSuccessCallBack(const SdkText& msg) {
    UELogMan::LogMsg(Line("TranslationSuccessCallBack :  ", msg));
    RelayText("TranslationSuccessCallBack", msg);
}

// Failure has a script function of its own, so no flag is passed; the server lists instead use one
// function for both outcomes.
void SDKAmerica::TranslationFailCallBack(const SdkText& msg) {
    UELogMan::LogError(Line("TranslationFailCallBack : ", msg));
    RelayText("TranslationFailCallBack", msg);
}

void SDKAmerica::FetchClientIPCallBack(const SdkText& msg) {
    RelayText("SDKFetchClientIPCallBack", msg);
}

void SDKAmerica::FetchTimeStampCallBack(const SdkText& msg) {
    RelayText("SDKFetchTimeStampCallBack", msg);
}

// The script function's name lacks the "Fetch" that the two relays above have in theirs.
void SDKAmerica::FetchRealTimeStampCallBack(const SdkText& msg) {
    RelayText("SDKRealTimeStampCallBack", msg);
}

// Each advertising event goes to a script function with the same name as the method, so renaming
// one side alone breaks the link.
void SDKAmerica::ADVideoOpenSuccess(const SdkText& msg) {
    RelayText("ADVideoOpenSuccess", msg);
}

void SDKAmerica::ADVideoPlayFinish(const SdkText& msg) {
    RelayText("ADVideoPlayFinish", msg);
}

void SDKAmerica::ADVideoOpenFail(const SdkText& msg) {
    RelayText("ADVideoOpenFail", msg);
}

void SDKAmerica::ADVideoClosed(const SdkText& msg) {
    RelayText("ADVideoClosed", msg);
}

void SDKAmerica::ADVideoLoadSuccess(const SdkText& msg) {
    RelayText("ADVideoLoadSuccess", msg);
}

void SDKAmerica::ADVideoLoadFail(const SdkText& msg) {
    RelayText("ADVideoLoadFail", msg);
}

} // namespace UEPlatform
