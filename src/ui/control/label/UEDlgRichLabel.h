/*
 * Declares the script control for a rich text label, with its typewriter effect and finish
 * callback.
 */
#pragma once

#include "ui/control/UEDlgViewBase.h"

namespace UEDialog {

class DlgRichLabel;

/// The control over a rich label.
class UE_SCRIPT UEDlgRichLabel : public UEDlgViewBase {
public:
    using UEDlgViewBase::UEDlgViewBase;

    void SetText(const std::string& text);
    // Asked of the label on every call, and 0 without one, as is the height.
    int GetWidth() const;
    int GetHeight() const;
    void SetTypewriterEffectSpeed(int charsPerSecond);
    void BeginTypewriterEffect();
    void FinishTypewriterEffect();
    void SetTypewriterFinishCallBack(const Delegate<void()>& callback);

protected:
    Handle<DlgRichLabel> mRichLabel() const;
};

} // namespace UEDialog
