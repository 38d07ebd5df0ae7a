/*
 * Fades a dialog's background in when it is shown, or puts it straight to its end state. The frame
 * numbers of the last show and hide are shared by all backgrounds, which lets one that replaces
 * another within a frame skip the fade.
 */
#include "ui/control/UEDlgBackground.h"

#include "host/object/FrameLoop.h"
#include "host/object/Time.h"
#include "host/toolkit/tween/ValueTweens.h"
#include "ui/dialog/UIManager.h"

namespace UEDialog {

namespace {
const FrameHook kForget(FramePhase::Shutdown, &UEDlgBackground::ForgetFrames);
}

void UEDlgBackground::ForgetFrames() {
    msOnShowFrameCount = msOnHideFrameCount = -1;
}

void UEDlgBackground::OnCreate() {
    UEDlgViewBase::OnCreate();
    mTweenAlpha = GetComponent<AlphaTween>(false);
}

void UEDlgBackground::OnShow() {
    UEDlgViewBase::OnShow();
    msOnShowFrameCount = Time::FrameCount();
    const Ref<UIManager> manager = UIManager::Existing();
    // A hide and then a show in frame 120 leave both numbers at 120, so the new background does
    // not fade.
    if (!manager || manager->IsPanelDefaultTweenEnable())
        EnableTween(mParentPanel && mParentPanel->IsActiveShow() && msOnShowFrameCount != msOnHideFrameCount);
}

void UEDlgBackground::OnHide() {
    UEDlgViewBase::OnHide();
    if (msOnShowFrameCount != Time::FrameCount())
        msOnHideFrameCount = Time::FrameCount();
}

void UEDlgBackground::EnableTween(bool isEnable) {
    if (!mTweenAlpha)
        return;
    mTweenAlpha->tweenGroup = isEnable ? 0 : -1;
    mTweenAlpha->ResetTo(isEnable ? 0 : 1);
    if (isEnable) {
        // It shows nothing until it has played, and the dialog may open without its own tweens or have ended them.
        mTweenAlpha->PlayForward();
        return;
    }
    // The tween will not play, so its end is announced by hand. A handler may destroy the tween,
    // hence the second check.
    mTweenAlpha->onFinished();
    if (mTweenAlpha)
        mTweenAlpha->Enabled(false);
}

} // namespace UEDialog
