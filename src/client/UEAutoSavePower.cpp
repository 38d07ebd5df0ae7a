/*
 * Watches for idle time by comparing the clock with the main frame's last touch, and switches
 * between 30 and 15 frames per second together with the screen brightness. `Tick` switches in both
 * directions, while `Reset` goes back to normal without waiting for a touch.
 */
#include "client/UEAutoSavePower.h"

#include "client/RUDavadoUtil.h"
#include "client/UEMainFrame.h"
#include "host/object/Time.h"
#include "host/system/Application.h"
#include "platform/UEPlatformUtil.h"
#include "platform/sdk/SDKMan.h"

namespace RUDavado {
namespace {

constexpr int kSavingFrameRate = 15;
constexpr int kNormalFrameRate = 30;

} // namespace

void UEAutoSavePower::Tick(uint32_t deltaMilliseconds) {
    const Ref<UEMainFrame> frame = UEMainFrame::Get();
    if (!frame || !RUDavadoUtil::IsUseChannelSDK())
        return;

    // A changed touch time restarts the idle count, so it is taken over before the check below.
    if (frame->LastTouchTime() != mLastTouchTime) {
        if (std::exchange(mIsSavePower, false))
            RecoverToNormal();
        mLastTouchTime = frame->LastTouchTime();
    }

    const Handle<SDKMan> sdk = SDKMan::GetInstance();
    // With the limit at 180, a last touch at second 100 keeps normal mode up to and including
    // second 280.
    const bool isIdle = Time::RealSeconds() - mLastTouchTime > msEnterSavePowerModeTime;
    if (isIdle && !mIsSavePower && sdk && sdk->isLoginSuccess) {
        mIsSavePower = true;
        SetSavePowerMode();
    }
}

void UEAutoSavePower::Reset() {
    if (!RUDavadoUtil::IsUseChannelSDK())
        return;
    mIsSavePower = false;
    if (const Ref<UEMainFrame> frame = UEMainFrame::Get())
        mLastTouchTime = frame->LastTouchTime();
    RecoverToNormal();
}

void UEAutoSavePower::SetSavePowerMode() {
    Application::TargetFrameRate(kSavingFrameRate);
    UEPlatformUtil::Get()->SetLowBrightness();
}

void UEAutoSavePower::RecoverToNormal() {
    Application::TargetFrameRate(kNormalFrameRate);
    UEPlatformUtil::Get()->RecoverBrightness();
}

} // namespace RUDavado
