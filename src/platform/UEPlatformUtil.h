#pragma once

#include "client/RootModes.h"
#include "host/object/Behaviour.h"
#include "host/object/Delegate.h"
#include "host/object/Out.h"
#include "update/http/TransferProgress.h"

#include <optional>

namespace RUDavado {
class StringsMap;
}

namespace UEPlatform {

enum class AddressFamily { IPv4, IPv6 };

/// The client's window onto the device. A call of the activity that fails is logged and answers 0, false or the empty
/// text, unless its comment says otherwise. It lives on the object "PlatformUtil". Main thread only.
class UEPlatformUtil : public Behaviour {
public:
    /// Made when first asked for.
    static Handle<UEPlatformUtil> Get();

    // The device

    bool GetHasDeviceSimulator();
    std::string GetDeviceName();
    /// `name` with "_" for its commas or, when it has none, for its blanks.
    static std::string DeviceKey(const std::string& name);
    std::string GetOS();
    /// Hexadecimal digits in lower case.
    std::string GetMac();
    int64_t GetTotalMemery();
    int64_t GetUnUsedMemery();
    static MEMORY_LEVEL CalcMemoryLv();
    /// 1200000 after a failure.
    static int GetMaxCpuFreq();
    static std::string GetGpuType();
    void StopOrResumeJPush(bool stop);
    void SetLowBrightness();
    void RecoverBrightness();
    void CopyTextToSystemClipboard(const std::string& text);
    std::string GetTextFromSystemClipboard();

    // These have fixed answers on this platform.
    double GetBatterLevel();
    uint64_t GetCurResidentMemory();
    static int GetIphoneDeviceGeneration();
    void GetIpv6Address(const std::string& host, Out<AddressFamily> addressFamily, Out<std::string> v6Address);

    // The screen, in pixels

    int GetDeviceScreenWidth();
    int GetDeviceScreenHeight();
    int GetStatusBarHeight();
    /// The screen's width less the notch on either side; -1 without the notch table.
    int GetScreenSafeWidth();
    int GetScreenSafeHeight();
    /// What the notch takes on each side; -1 without the notch table. It reloads the table, so keep the answer.
    int GetReservedWidth();
    int GetReservedHeight();
    bool IsLoadCutoutConfig();
    /// From an entry of the notch table, "size_unused_fullScreenHeight". Throws when these are no numbers.
    int GetConfigNotchHight(const std::optional<std::string>& devstr);
    /// Scales a notch that was measured on a much higher screen.
    int GetFtdCutoutSize(const std::string& cutoutFullScreenHeight, const std::string& cutoutSize);

    /// True for landscape-left.
    static bool GetDeviceOrientation();
    static void OnDeviceOrientationChanged(bool isLandscapeLeft);
    static void ToggleDeviceOrientationChanged();
    static void SetOnDeviceOrientationChangedCallback(const Delegate<void()>& callback);

    // The platform's background download of the rest of a small package

    bool IsLBSmallPackage();
    bool IsLBDownloadFinished();
    /// In bytes.
    float GetLBCurrentDLSize();
    float GetTotalDLSize();
    void OpenLBDownload();
    void CloseLBDownload();
    /// The answer arrives as a message to the SDK bridge.
    void GetLBCurrentDLProporty();

    // The platform's file downloads. This platform starts no transfer, and only passes its messages on.

    /// `progressCallBack` gets the size of each chunk.
    void DownloadAsyn(const std::string& url, const std::string& fileName,
                      const HttpProc::DownloadCallBack& progressCallBack, const Delegate<void(bool)>& completeCallBack);
    void CancelDownloadAsyn();
    bool DownloadSyn(const std::string& url, const std::string& fileName);
    UE_MESSAGE void DownloadProgressCallBack(const std::string& msg);
    /// "1" is success.
    UE_MESSAGE void DownloadCompleteCallBack(const std::string& msg);

    /// When the host shuts down.
    static void ForgetOrientation();

private:
    static inline Handle<UEPlatformUtil> mInstance;
    static inline bool msIsInitedCurDeviceOrientation = false;
    static inline bool msIsCurDeviceOrientationLandscapeLeft = true;
    static inline Delegate<void()> msOnDeviceOrientationChangedCallback;

    HttpProc::DownloadCallBack downloadProgressCallback;
    Delegate<void(bool)> downloadCompleteCallback;
    int mStatusBarHeight = 0;
    /// The notch table.
    Ref<StringsMap> mLocalDevice;
};

} // namespace UEPlatform

namespace RUDavado {
using UEPlatform::UEPlatformUtil;
}
