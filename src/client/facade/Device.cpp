/*
 * Passes device, platform and debugging calls on to the platform helper, the SDK manager and the
 * host's screen and device classes. The methods keep no state of their own.
 */
#include "client/RUDavadoUtil.h"

#include "core/UEAutoTest.h"
#include "core/UELogMan.h"
#include "host/system/Device.h"
#include "host/system/Screen.h"
#include "platform/PlatformLogic.h"
#include "platform/UEPlatformUtil.h"
#include "platform/sdk/SDKMan.h"
#include "resource/web/UEWWWUtil.h"

namespace RUDavado {

std::string RUDavadoUtil::GetStreamingAssetsPath() {
    return UEWWWUtil::GetStreamAssetsPathForLoadFromFile();
}

double RUDavadoUtil::GetBatterLevel() {
    return SDKMan::GetInstance()->SDKGetBatterPct();
}

void RUDavadoUtil::StopOrResumeJPush(bool stop) {
    UEPlatformUtil::Get()->StopOrResumeJPush(stop);
}

int RUDavadoUtil::GetPPI() {
    return Screen::Width() * Screen::Height();
}

int RUDavadoUtil::GetMaxCpuFreq() {
    return UEPlatformUtil::GetMaxCpuFreq();
}

int RUDavadoUtil::GetIphoneDeviceGeneration() {
    return UEPlatformUtil::GetIphoneDeviceGeneration();
}

// The level is computed by CalcMemoryLv on each call and leaves as the plain number of its
// enumerator, so renumbering that enumeration changes what callers receive.
int RUDavadoUtil::GetMemoryLv() {
    return static_cast<int>(UEPlatformUtil::CalcMemoryLv());
}

std::string RUDavadoUtil::GetGpuType() {
    return Device::GraphicsName();
}

// The raw device name goes only to the log; callers get the key that DeviceKey derives from it, so
// they must compare against keys, not names.
std::string RUDavadoUtil::GetDeviceModel() {
    const std::string name = UEPlatformUtil::Get()->GetDeviceName();
    UELogMan::LogMsg("GetDeviceModel:" + name);
    UELogMan::LogMsg("deviceNameS:" + name);
    return UEPlatformUtil::DeviceKey(name);
}

bool RUDavadoUtil::GetHasDeviceSimulator() {
    return UEPlatformUtil::Get()->GetHasDeviceSimulator();
}

void RUDavadoUtil::CopyTextToSystemClipboard(const std::string& text) {
    UEPlatformUtil::Get()->CopyTextToSystemClipboard(text);
}

void RUDavadoUtil::SetHelpIntPoint(const Vector2& point) {}

void RUDavadoUtil::OpenConsole(int isTest) {
    UEAutoTestData::ShareInstance().start(isTest);
}

void RUDavadoUtil::ReloadDebugConf() {
    UEPlatform::PlatformLogic::LoadInfo();
}

} // namespace RUDavado
