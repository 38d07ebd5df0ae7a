/*
 * Answers questions about the device, mostly by calling a method of the Android activity by name
 * and logging a failure instead of passing it on. The helpers Tell, Ask, AskText and Query hold
 * that pattern, and they reach the activity through Java(). The notch methods build on one
 * another: GetScreenSafeWidth needs GetReservedWidth, which loads the notch table, looks the
 * device up and falls back to the status bar. The orientation is kept in statics and pushed to one
 * callback, while the download callbacks belong to the component and are driven by incoming
 * messages.
 */
#include "platform/UEPlatformUtil.h"

#include "core/UEGameObjectUtil.h"
#include "files/StringsMap.h"
#include "host/object/FrameLoop.h"
#include "host/object/Scene.h"
#include "host/system/Device.h"
#include "host/system/Screen.h"
#include "platform/sdk/SDKMan.h"
#include "platform/sdk/SdkSupport.h"
#include "ui/dialog/UEUITools.h"

namespace UEPlatform {
namespace {

constexpr char kNotchTable[] = "Assets&Resources&Config&Language&local_device_cutout.txt";
/// A notch measured on a screen up to this much higher is taken as it is.
constexpr int kNotchHeightTolerance = 100;
constexpr int kLowBrightness = 10;
constexpr int kFallbackCpuKilohertz = 1200000;

// The orientation and its callback are static and outlive the component, so without this hook they
// would keep their last state after shutdown.
const FrameHook forgetAtShutdown(FramePhase::Shutdown, &UEPlatformUtil::ForgetOrientation);

// The bridge is looked up on each call and not kept. While there is none, the current activity
// takes its place.
Ref<Activity> Java() {
    const Handle<SDKMan> bridge = SDKMan::GetInstance();
    return bridge ? bridge->GetJavaObject() : Activity::Current();
}

/// A call whose failure is logged as an error of `operation`.
template <class... Arguments>
void Tell(const std::string& operation, const std::string& method, const Arguments&... arguments) {
    // Java() runs inside the guarded lambda too, so an exception from finding the activity is
    // logged like one from the call itself.
    TryOrLogError(operation + ", e = ", [&] { Java()->Call(method, arguments...); });
}

template <class Result>
Result Ask(const std::string& operation, const std::string& method) {
    // Value-initialised, so that a call that throws leaves 0, false or an empty value to return.
    Result answer{};
    TryOrLogError(operation + ", e = ", [&] { answer = Java()->Call<Result>(method); });
    return answer;
}

// An SdkText without a value becomes the empty text, so the caller cannot tell that case from a
// failed call.
std::string AskText(const std::string& operation, const std::string& method) {
    return Ask<SdkText>(operation, method).value_or("");
}

/// A call whose failure is logged as an exception.
template <class Result>
Result Query(const std::string& method) {
    // Works like Ask, but needs no operation name, since the exception itself is logged.
    Result answer{};
    TryOrLogException([&] { answer = Java()->Call<Result>(method); });
    return answer;
}

} // namespace

// DontDestroyOnLoad keeps the object through scene changes, and with it the download callbacks and
// the cached status bar height.
Handle<UEPlatformUtil> UEPlatformUtil::Get() {
    if (!mInstance) {
        const Handle<SceneObject> object = UEGameObjectUtil::NewGameObject("PlatformUtil");
        UEGameObjectUtil::DontDestroyOnLoad(object);
        mInstance = object->AddComponent<UEPlatformUtil>();
    }
    return mInstance;
}

bool UEPlatformUtil::GetHasDeviceSimulator() {
    return Ask<bool>("GetHasDeviceSimulator", "hasDeviceSimulator");
}

std::string UEPlatformUtil::GetDeviceName() {
    const std::string name = AskText("GetDeviceName", "GetDeviceName");
    UELogMan::LogWarning("SDK GET deviceName = " + name);
    return name;
}

// Only one kind of separator is replaced: "AB 12" becomes "AB_12" and "AB12,3" becomes "AB12_3",
// but "AB 12,3" becomes "AB 12_3" and keeps its blank. GetReservedWidth looks devices up by this
// key, so the names in the notch table must follow the same rule.
std::string UEPlatformUtil::DeviceKey(const std::string& name) {
    return Text::Replace(name, Text::Contains(name, ',') ? ',' : ' ', '_');
}

// The prefix is added inside the guarded lambda, so a failure gives the empty text and not a bare
// "Android OS ".
std::string UEPlatformUtil::GetOS() {
    std::string system;
    TryOrLogError("GetOS, e = ", [&] {
        system = Line("Android OS ", Java()->CallText("GetSystemVersion"));
        UELogMan::LogWarning("SDK GET os = " + system);
    });
    return system;
}

// An address such as "AA:BB:0C" comes out as "aabb0c".
std::string UEPlatformUtil::GetMac() {
    const std::string address = Text::ToLower(Text::Replace(AskText("GetMac", "GetMacAddress"), ":", ""));
    UELogMan::LogWarning("SDK GET mac = " + address);
    return address;
}

int64_t UEPlatformUtil::GetTotalMemery() {
    return Ask<int64_t>("GetTotalMemery", "GetTotalMemery");
}

int64_t UEPlatformUtil::GetUnUsedMemery() {
    return Ask<int64_t>("GetUnUsedMemery", "GetUnUsedMemery");
}

// Each limit belongs to the lower level: 1500 is still low, 2000 middle and 4000 high, and 4001 is
// the first perfect value.
MEMORY_LEVEL UEPlatformUtil::CalcMemoryLv() {
    const int megabytes = Device::MemoryMegabytes();
    if (megabytes <= 1500)
        return MEMORY_LEVEL::MEMORY_LOW;
    if (megabytes <= 2000)
        return MEMORY_LEVEL::MEMORY_MIDDLE;
    return megabytes <= 4000 ? MEMORY_LEVEL::MEMORY_HIGH : MEMORY_LEVEL::MEMORY_PERFECT;
}

int UEPlatformUtil::GetMaxCpuFreq() {
    // Has its own handler because Ask would answer 0 after a failure, where this method needs the
    // fallback frequency.
    try {
        const int frequency = Java()->Call<int>("GetMaxCpuFreq");
        UELogMan::LogMsg(Line("SDK GET GetCurrentCpuFreq = ", frequency));
        return frequency;
    } catch (const std::exception& error) {
        UELogMan::LogMsg(Line("GetMaxCpuFreq, e = ", error.what()));
        return kFallbackCpuKilohertz;
    }
}

std::string UEPlatformUtil::GetGpuType() {
    return AskText("GetGpuType", "GetGPUType");
}

void UEPlatformUtil::StopOrResumeJPush(bool stop) {
    UELogMan::LogMsg(Line("JPush stop ?: ", stop));
    Tell("StopOrResumeJPush", stop ? "StopPush" : "ResumePush");
}

void UEPlatformUtil::SetLowBrightness() {
    Tell("SetLowBrightness", "SetLowBrightness", kLowBrightness);
}

void UEPlatformUtil::RecoverBrightness() {
    Tell("RecoverBrightness", "RecoverBrightness");
}

void UEPlatformUtil::CopyTextToSystemClipboard(const std::string& text) {
    Tell("CopyTextToSystemClipboard", "CopyTextToClipboard", text);
}

std::string UEPlatformUtil::GetTextFromSystemClipboard() {
    return AskText("GetTextFromSystemClipboard", "GetTextFromClipboard");
}

double UEPlatformUtil::GetBatterLevel() {
    return 1;
}

uint64_t UEPlatformUtil::GetCurResidentMemory() {
    return 0;
}

int UEPlatformUtil::GetIphoneDeviceGeneration() {
    UELogMan::LogMsg("GetIphoneDeviceGeneration: 0");
    return 0;
}

// Both outputs are written on each call, so the caller never sees what they held before.
void UEPlatformUtil::GetIpv6Address(const std::string& host, Out<AddressFamily> addressFamily,
                                    Out<std::string> v6Address) {
    UELogMan::LogMsg("GetIpv6Address");
    addressFamily = AddressFamily::IPv4;
    v6Address.clear();
}

int UEPlatformUtil::GetDeviceScreenWidth() {
    return Query<int>("SDKGetScreenWidth");
}

int UEPlatformUtil::GetDeviceScreenHeight() {
    return Query<int>("SDKGetScreenHeight");
}

// Asked for until the answer is at least 1, and then kept. A call that throws leaves the field as
// it was, so the next call tries again.
int UEPlatformUtil::GetStatusBarHeight() {
    if (mStatusBarHeight < 1)
        TryOrLogException([&] { mStatusBarHeight = Java()->Call<int>("getStatusBarHeight"); });
    return mStatusBarHeight;
}

int UEPlatformUtil::GetScreenSafeWidth() {
    const int reserved = GetReservedWidth();
    // The notch is taken off both sides to keep the area centred: a width of 2400 with 80 reserved
    // gives 2240. The -1 for a missing table is passed on and never enters the sum.
    return reserved < 0 ? -1 : Screen::Width() - 2 * reserved;
}

int UEPlatformUtil::GetScreenSafeHeight() {
    return Screen::Height();
}

int UEPlatformUtil::GetReservedWidth() {
    // Must come first, because it also creates the `mLocalDevice` that is used below.
    if (!IsLoadCutoutConfig())
        return -1;
    const std::string name = GetDeviceName();
    UELogMan::LogMsg("devicename::" + name);
    const std::optional<std::string> entry = mLocalDevice->GetString(DeviceKey(name));

    int reserved = 0;
    // Parsing a malformed entry throws. The guard logs that and leaves `reserved` at 0, which also
    // is the answer for a device that has neither an entry nor a cutout.
    TryOrLogError("GetDevice Exception: exception:", [&] {
        const Handle<SDKMan> bridge = SDKMan::GetInstance();
        const bool hasCutout = bridge && bridge->IsFullScreenCutout();
        if (!entry && !hasCutout)
            return;
        const int notch = GetConfigNotchHight(entry);
        // The notch is 0 when the device has a cutout but no usable entry, and the height of the
        // status bar is then used instead.
        reserved = notch > 0 ? notch : GetStatusBarHeight();
    });
    return reserved;
}

int UEPlatformUtil::GetReservedHeight() {
    return 0;
}

bool UEPlatformUtil::IsLoadCutoutConfig() {
    if (!mLocalDevice)
        mLocalDevice = New<StringsMap>();
    return mLocalDevice->LoadData(kNotchTable);
}

// For "80_x_2400" the size is 80 and the measured height 2400. No entry, or one with fewer than
// three fields, gives 0, which GetReservedWidth takes as unknown.
int UEPlatformUtil::GetConfigNotchHight(const std::optional<std::string>& devstr) {
    const std::vector<std::string> fields = Text::Split(devstr.value_or(""), '_');
    return fields.size() >= 3 ? GetFtdCutoutSize(fields[2], fields[0]) : 0;
}

int UEPlatformUtil::GetFtdCutoutSize(const std::string& cutoutFullScreenHeight, const std::string& cutoutSize) {
    // Kept in 64 bits, like the safe height, so that neither the difference nor the product below
    // can overflow an int.
    const int64_t measuredHeight = TextValue::Parse<int>(cutoutFullScreenHeight);
    const int size = TextValue::Parse<int>(cutoutSize);
    const int nativeHeight = UEDialog::UEUITools::GetScreenOriHeight();
    const int64_t safeHeight = UEDialog::UEUITools::GetScreenSafeHeight();
    // A measured height of 0 or less is caught here, before it could become the divisor. With a
    // native height of 2200, a notch measured at 2300 is returned unchanged, and one measured at
    // 2301 is scaled.
    if (measuredHeight <= 0 || measuredHeight - nativeHeight <= kNotchHeightTolerance)
        return size;

    // Multiplies before dividing, so that the integer division does not lose the ratio: a size of
    // 80 measured at 2400 with a safe height of 2160 gives 80 * 2160 / 2400 = 72.
    const auto scaled = static_cast<int>(size * safeHeight / measuredHeight);
    UELogMan::LogMsg(Line("GetFtdCutoutSize:: ", scaled));
    return scaled;
}

bool UEPlatformUtil::GetDeviceOrientation() {
    const Handle<SDKMan> bridge = SDKMan::GetInstance();
    // The bridge is asked once, and later changes arrive through OnDeviceOrientationChanged. The
    // flag is set only when a bridge exists, so without one the default is returned and the next
    // call tries again.
    if (bridge && !std::exchange(msIsInitedCurDeviceOrientation, true))
        msIsCurDeviceOrientationLandscapeLeft = bridge->IsDeviceOrientationLandscapeLeft();
    return msIsCurDeviceOrientationLandscapeLeft;
}

void UEPlatformUtil::OnDeviceOrientationChanged(bool isLandscapeLeft) {
    UELogMan::LogMsg(Line("OnDeviceOrientationChanged::", isLandscapeLeft));
    // Stored before the callback runs, so that the callback does not work against the old side.
    msIsCurDeviceOrientationLandscapeLeft = isLandscapeLeft;
    msOnDeviceOrientationChangedCallback();
}

// Takes the same path as a real change, so the callback is told as well. It starts from the stored
// side and does not ask the bridge.
void UEPlatformUtil::ToggleDeviceOrientationChanged() {
    OnDeviceOrientationChanged(!msIsCurDeviceOrientationLandscapeLeft);
}

void UEPlatformUtil::SetOnDeviceOrientationChangedCallback(const Delegate<void()>& callback) {
    msOnDeviceOrientationChangedCallback = callback;
}

// Returns to the starting state, so the next GetDeviceOrientation asks the bridge again.
void UEPlatformUtil::ForgetOrientation() {
    msIsInitedCurDeviceOrientation = false;
    msIsCurDeviceOrientationLandscapeLeft = true;
    msOnDeviceOrientationChangedCallback.Reset();
}

bool UEPlatformUtil::IsLBSmallPackage() {
    return Query<bool>("SDKLBIsSmallPkg");
}

bool UEPlatformUtil::IsLBDownloadFinished() {
    return Query<bool>("SDKLBIsDownloadFinished");
}

// Read as a 64-bit count and only then converted. A float holds each whole number exactly only up
// to 16777216, so larger sizes may be rounded.
float UEPlatformUtil::GetLBCurrentDLSize() {
    return static_cast<float>(Query<int64_t>("SDKLBGetCurrentDLSize"));
}

float UEPlatformUtil::GetTotalDLSize() {
    return static_cast<float>(Query<int64_t>("SDKLBGetTotalDLSize"));
}

void UEPlatformUtil::OpenLBDownload() {
    TryOrLogException([] { Java()->Call("SDKLBOpenDownload"); });
}

void UEPlatformUtil::CloseLBDownload() {
    TryOrLogException([] { Java()->Call("SDKLBCloseDownload"); });
}

void UEPlatformUtil::GetLBCurrentDLProporty() {
    TryOrLogException([] { Java()->Call("SDKLBCurrentDownload"); });
}

void UEPlatformUtil::DownloadAsyn(const std::string& url, const std::string& fileName,
                                  const HttpProc::DownloadCallBack& progressCallBack,
                                  const Delegate<void(bool)>& completeCallBack) {
    UELogMan::LogMsg("DownloadAsyn, url = " + url + " filename = " + fileName);
    // Only one pair of callbacks is held, so a second call replaces the first pair without calling
    // it.
    downloadProgressCallback = progressCallBack;
    downloadCompleteCallback = completeCallBack;
}

// The completion callback is dropped without being called, so the caller gets no answer for a
// cancelled download.
void UEPlatformUtil::CancelDownloadAsyn() {
    UELogMan::LogMsg("CancelDownloadAsyn");
    downloadProgressCallback.Reset();
    downloadCompleteCallback.Reset();
}

bool UEPlatformUtil::DownloadSyn(const std::string& url, const std::string& fileName) {
    UELogMan::LogMsg("DownloadSyn, url = " + url + " filename = " + fileName);
    return false;
}

void UEPlatformUtil::DownloadProgressCallBack(const std::string& msg) {
    UELogMan::LogError("DownloadProgressCallBack, msg = " + msg);
    // A message of "4096" reports 4096 received bytes, and one that is not a number reports 0.
    downloadProgressCallback(
        {.state = HttpProc::WORK_STATE::WORKING, .curReceivedBytes = Text::ParseInt(msg).value_or(0)});
    UELogMan::LogMsg("DownloadProgressCallBack finish");
}

void UEPlatformUtil::DownloadCompleteCallBack(const std::string& msg) {
    // Dropped first: the callback may start the next download.
    const Delegate<void(bool)> complete = std::exchange(downloadCompleteCallback, nullptr);
    // Also has to come before the call: a download started by `complete` stores a new progress
    // callback, which a later reset would wipe out.
    downloadProgressCallback.Reset();
    // A text that is not a number parses to no value, which is unequal to 1 and therefore reports
    // failure.
    complete(Text::ParseInt(msg) == 1);
}

} // namespace UEPlatform
