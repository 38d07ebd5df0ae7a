#pragma once

#include "ui/control/UEDlgViewBase.h"

namespace Host {
class AlphaTween;
}

namespace UEDialog {

/// A dialog's backdrop. It fades in with the dialog's opening tweens, unless it takes over from a backdrop that was
/// hidden in the same frame.
class UE_SCRIPT UEDlgBackground : public UEDlgViewBase {
public:
    using UEDlgViewBase::UEDlgViewBase;

    void OnCreate() override;
    void OnShow() override;
    void OnHide() override;
    /// On, the fade waits at its start in tween group 0. Off, it is finished at once.
    void EnableTween(bool isEnable);

    /// When the host shuts down.
    UE_HIDDEN static void ForgetFrames();

private:
    static inline int msOnShowFrameCount = -1;
    static inline int msOnHideFrameCount = -1;

    Handle<AlphaTween> mTweenAlpha;
};

} // namespace UEDialog
