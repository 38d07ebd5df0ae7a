/*
 * Runs the part of the SDK bridge that all channels share: one long-lived object sends requests to
 * the host's activity and relays the activity's messages to the scripts. CreateInstance must come
 * first, because it makes the object and tells the activity which name to answer to. Messages then
 * update the shared flags or go through Relay, which finds the scripts' SDK table and calls a
 * function in it. A login runs a counter that UpdateSDKMan advances each time it is called, until
 * an answer or the time-out stops it.
 */
#include "platform/sdk/SDKMan.h"

#include "audio/video/UEMovie.h"
#include "client/UEMainFrame.h"
#include "client/script/UELuaMain.h"
#include "core/UEGameObjectUtil.h"
#include "host/object/Scene.h"
#include "host/system/CrashLog.h"
#include "host/system/WebRequest.h"
#include "host/system/Window.h"
#include "host/text/DateTime.h"
#include "platform/Platform.h"
#include "platform/UEPlatformUtil.h"
#include "platform/sdk/SDKAmerica.h"
#include "platform/sdk/SdkSupport.h"
#include "ui/dialog/UEUITools.h"

namespace UEPlatform {
namespace {

// In milliseconds, the unit in which _Update feeds the counter.
constexpr uint32_t kLoginTimeOutMilliseconds = 20000;
constexpr char kCrashReportId[] = "7e41fa92bd";
constexpr char kProductCode[] = "wexo";
constexpr int kPostTimeOutSeconds = 30;
// Compared exactly, so another success code such as 204 is logged as an error.
constexpr int kHttpOk = 200;

} // namespace

Handle<SDKMan> SDKMan::GetInstance() {
    return msInstance;
}

// Calling it again keeps the existing bridge but reads the orientation and registers the name once
// more. The object's name matters, since the activity addresses its messages to it, and the object
// must survive scene changes to go on receiving them. Reset comes before registration, so the
// starting values are in place before the activity learns the name.
void SDKMan::CreateInstance() {
    if (!msInstance) {
        const Handle<SceneObject> object = UEGameObjectUtil::NewGameObject("SDKMan");
        UEGameObjectUtil::DontDestroyOnLoad(object);
        msInstance = object->AddComponent<SDKAmerica>();
        msInstance->Reset();
    }
    msInstance->DeviceOrientationLandscapeLeft = msInstance->GetDeviceOrientationLandscapeLeft();
    msInstance->SetReceiverName(msInstance->Name());
}

void SDKMan::UpdateSDKMan() {
    if (msInstance)
        msInstance->_Update();
}

// The counter stays paused until StartLoginTimeOut, so updates before a login do not advance it.
void SDKMan::Awake() {
    loginCnt.period(kLoginTimeOutMilliseconds);
    loginCnt.pause(true);
}

void SDKMan::Start() {
    CrashLog::Start(kCrashReportId);
    CrashLog::Note("The SDK bridge has started");
}

// Looked up on first use and then kept. While no activity has been found, each call tries again.
Ref<Activity> SDKMan::GetJavaObject() {
    if (!mJavaObject)
        mJavaObject = Activity::Current();
    return mJavaObject;
}

// A failed registration is logged and does not stop the caller; normalData is refreshed in either
// case.
void SDKMan::SetReceiverName(const std::string& name) {
    TryOrLogError("SetReceiverName, e = ", [&] { GetJavaObject()->Call("SDKSetReceiverName", name); });
    normalData = SDKGetNormalData();
}

// The bridge outlives the script states, so a table from an ended state must be replaced. Without
// a running script main the table stays empty, and Relay then throws.
void SDKMan::CheckTable() {
    if (mTableSDK)
        return;
    if (const Ref<UELuaMain> main = UELuaMain::Get())
        mTableSDK = main->GetSDK();
}

void SDKMan::CallVoidFunc(const std::string& funcName, const LuaValue& param, const LuaValue& param2) {
    Relay(funcName, param, param2);
}

// Works on a local copy of the table, so the lookup and the first argument agree even if the
// called script causes mTableSDK to change. Nil arguments are left out, not passed as nil: with a
// nil param and a true param2 the function receives the table and true, so true moves up one
// place. Of the results, the first is returned.
LuaValue SDKMan::Relay(const std::string& funcName, const LuaValue& param, const LuaValue& param2) {
    CheckTable();
    const LuaTable table = mTableSDK;
    const LuaFunction function = table.GetFunction(funcName);
    if (!function)
        throw Error(table ? "The SDK table has no function " + funcName : "No SDK table takes " + funcName);

    std::vector<LuaArgument> arguments = {table};
    for (const LuaValue* argument : {&param, &param2}) {
        if (!argument->IsNil())
            arguments.emplace_back(*argument);
    }
    return function.Invoke(std::span<const LuaArgument>(arguments))[0];
}

// A null text becomes nil and is therefore omitted, while an empty text is still passed as an
// argument.
void SDKMan::RelayText(const std::string& funcName, const SdkText& text, std::optional<bool> success) {
    CallVoidFunc(funcName, text ? LuaValue::FromString(*text) : nullptr,
                 success ? LuaValue::FromBoolean(*success) : nullptr);
}

void SDKMan::RelayNumber(const std::string& funcName, const SdkText& text) {
    CallVoidFunc(funcName, LuaValue::FromNumber(TextValue::Parse<int>(text.value_or(""))));
}

// The session closes before the kind of logout is recorded, and LOGOUT_NONE records nothing. Each
// relay can throw, which skips the steps after it. A missing main frame skips only the logout
// itself.
void SDKMan::ReturnBackToLogin(LogoutAction action) {
    CallVoidFunc("CloseSession");
    if (action == LogoutAction::LOGOUT_SWITCH_ACCOUNT)
        CallVoidFunc("RecordSwitchAccount");
    else if (action == LogoutAction::LOGOUT_CHANGE_ACCOUNT)
        CallVoidFunc("RecordChangeAccount");
    if (const Ref<UEMainFrame> frame = UEMainFrame::Get())
        frame->LogoutGame(UEMainFrame::LOGOUT_TYPE::BACKLOGIN);
    CallVoidFunc("ResetChangeLineInfo");
}

void SDKMan::Login() {
    StartLoginTimeOut();
}

// The counter is reset before it resumes, so time left from an earlier attempt does not count. A
// second login during the first starts the twenty seconds afresh.
void SDKMan::StartLoginTimeOut() {
    loginCnt.Reset(false);
    loginCnt.pause(false);
    isDoingLogin = true;
}

void SDKMan::StopLoginTimeOut() {
    loginCnt.pause(true);
    isDoingLogin = false;
}

// Frame time is turned from seconds into whole milliseconds, dropping the fraction: 0.0167 becomes
// 16. Expiry merely ends the waiting state; the scripts are not told.
void SDKMan::_Update() {
    if (!loginCnt.pause() && loginCnt.IncCounter(static_cast<uint32_t>(Time::Delta() * 1000)))
        StopLoginTimeOut();
}

// Marks that an answer arrived, while isSDKInitOver stays as it was, so the two flags tell a
// failed start from a pending one.
void SDKMan::InitFailCallBack(const SdkText& msg) {
    isSDKInitBefore = true;
}

void SDKMan::LoginSuccessCallBack(const SdkText& msg) {
    StopLoginTimeOut();
}

void SDKMan::LoginFailCallBack(const SdkText& msg) {
    StopLoginTimeOut();
}

bool SDKMan::GetDeviceOrientationLandscapeLeft() {
    return GetJavaObject()->Call<bool>("IsOrientationLeft");
}

// Returns the value last stored by CreateInstance or SDKOrientationChange, without asking the
// activity.
bool SDKMan::IsDeviceOrientationLandscapeLeft() const {
    return DeviceOrientationLandscapeLeft;
}

// Any text but "0", and null too, counts as not landscape-left. The exchange stores the new value
// and yields the old one, so the platform hears only of changes: with true stored, a first "1"
// notifies and a second does not.
void SDKMan::SDKOrientationChange(const SdkText& msg) {
    UELogMan::LogError(Line("SDKOrientationChange::  ", msg));
    const bool left = msg == "0";
    if (std::exchange(DeviceOrientationLandscapeLeft, left) != left)
        UEPlatformUtil::OnDeviceOrientationChanged(left);
}

bool SDKMan::IsFullScreenCutout() {
    return GetJavaObject()->Call<bool>("IsFullScreenCutout");
}

bool SDKMan::IsMicrophoneMute() {
    return GetJavaObject()->Call<bool>("SDKIsMicorphoneMute");
}

bool SDKMan::SDKAssetsIsFileExists(const std::string& filename) {
    return GetJavaObject()->Call<bool>("SDKAssetsIsFileExists", filename);
}

void SDKMan::GetVibrateService(const SdkText& shakeTime) {
    GetJavaObject()->Call<bool>("GetVibrateService", shakeTime);
}

void SDKMan::GetVideoPlayer(const std::string& url, bool isOpenAudio, bool isSkipCG) {
    GetJavaObject()->Call("GoToVideoPlayer", url, isOpenAudio, isSkipCG);
}

// The presence of a text decides, not its content: an empty text still ends the movie, while null
// clears the flag and leaves the movie alone.
void SDKMan::IsVideoPlayerFinlish(const SdkText& msg) {
    isFinlishPlayerVideo = msg.has_value();
    if (!isFinlishPlayerVideo)
        return;
    UEMovie::GetInstance()->VideoEnd();
}

void SDKMan::LocalNotify(const SdkText& message, const SdkText& title, const DateTime& dtutc, bool dayrepeat,
                         bool weekrepeat) {
    TryOrLogError(Line("AddLocalNotify Exception, notify:", message, " exception:"), [&] {
        // Asked inside the guarded block, so a missing script function is logged and no
        // notification is set.
        if (!CallValueFunc<bool>("IsLocalNotifyAvailable"))
            return;
        // The delay from now in UTC, cut to whole seconds: 90.5 seconds ahead gives 90. The cut
        // goes towards zero, so a time half a second past gives 0 and still passes the check
        // below.
        const auto seconds = static_cast<int32_t>((dtutc.ticks - DateTime::UtcNow().ticks) / DateTime::TicksPerSecond);
        if (seconds < 0)
            return;
        GetJavaObject()->Call("LocalNotify", std::string(kProductCode), title, message, seconds, dayrepeat, weekrepeat);
        UELogMan::LogMsg(Line("AddedLocalNotify notify:", message, " utc_date:", dtutc, " dayrepeat:", dayrepeat,
                              " weekrepeat:", weekrepeat));
    });
}

void SDKMan::CancelLocalNotify() {
    TryOrLogError("CancelLocalNotify, e = ", [&] { GetJavaObject()->Call("CancelLocalNotify"); });
}

void SDKMan::BatterCallBack(const SdkText& msg) {
    if (!IsLoginSucced())
        return;
    // The relay comes before the log line, so that line appears only when the scripts took the
    // message without throwing.
    TryOrLogException([&] {
        RelayText("SetPower", msg);
        UELogMan::LogMsg(Line("SDKMan-BatterCallBack: ", msg));
    });
}

// Text that is no number sets the progress to 0. The logged flag tells that case from a real 0.
void SDKMan::DownloadProportionCallBack(const SdkText& msg) {
    UELogMan::LogError(Line("DownloadProportionCallBack currentporporty:  ", msg));
    const std::optional<int> percent = Text::ParseInt(msg.value_or(""));
    mDownloadProporty = percent.value_or(0);
    UELogMan::LogError(Line("DownloadProportionCallBack isNum num:  ", percent.has_value(), "  ", mDownloadProporty));
}

int SDKMan::GetLBDownloadProporty() const {
    UELogMan::LogError(Line("GetLBDownloadProporty mDownloadProporty: ", mDownloadProporty));
    return mDownloadProporty;
}

void SDKMan::ScreenShot(const SdkText& url) {
    ScreenShotUrl = url;
    UELogMan::LogError(Line("ScreenShot url=", url));
}

// The picture's bytes go back to the activity in a second call, not as a return value; a null
// message is handled as an empty text.
void SDKMan::CreateScreenshot(const SdkText& msg) {
    UELogMan::LogError("CreateScreenshot Start");
    GetJavaObject()->Call("SetScreenShotCallBack", UEDialog::UEUITools::ScreenShotBytes(msg.value_or("")));
}

void SDKMan::SubmitData(const std::string& url, const std::string& json) {
    StartRoutine(Post(url, json));
}

// Takes its texts by value because the routine is suspended across frames, when references to the
// caller's strings could already be dangling. The time-out and the size limit have to be set
// before the request is sent.
Routine SDKMan::Post(std::string url, std::string json) {
    const Ref<WebRequest> request = WebRequest::PostForm(url, WebRequest::FormField("logger", json));
    request->TimeoutSeconds(kPostTimeOutSeconds);
    // Only the code is read, but the answer is held whole all the same.
    request->BodyBytesLimit(Platform::RequestBytesLimit);
    request->Send();
    while (!request->IsDone())
        co_await Wait::NextFrame();

    if (request->ResponseCode() == kHttpOk)
        UELogMan::LogMsg("SubmitData Success :" + json);
    else
        UELogMan::LogMsg(Line("SubmitData Error : ", json, "   ErrorCode : ", request->ResponseCode()));
}

} // namespace UEPlatform
