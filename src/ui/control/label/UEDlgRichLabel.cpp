/*
 * Forwards text, size and typewriter calls to the wrapped rich label, looking the handle up on
 * each call. When it is empty, setters do nothing and sizes read as zero. No text or typing state
 * is kept here, so a call made without a label is lost and not replayed later.
 */
#include "ui/control/label/UEDlgRichLabel.h"

#include "ui/text/rich/DlgRichLabel.h"

namespace UEDialog {

Handle<DlgRichLabel> UEDlgRichLabel::mRichLabel() const {
    return Wrapped<DlgRichLabel>();
}

void UEDlgRichLabel::SetText(const std::string& text) {
    if (const Handle<DlgRichLabel> label = mRichLabel())
        label->SetText(text);
}

int UEDlgRichLabel::GetWidth() const {
    const Handle<DlgRichLabel> label = mRichLabel();
    return label ? label->GetWidth() : 0;
}

int UEDlgRichLabel::GetHeight() const {
    const Handle<DlgRichLabel> label = mRichLabel();
    return label ? label->GetHeight() : 0;
}

void UEDlgRichLabel::SetTypewriterEffectSpeed(int charsPerSecond) {
    if (const Handle<DlgRichLabel> label = mRichLabel())
        label->SetTypewriterEffectSpeed(charsPerSecond);
}

void UEDlgRichLabel::BeginTypewriterEffect() {
    if (const Handle<DlgRichLabel> label = mRichLabel())
        label->BeginTypewriterEffect();
}

void UEDlgRichLabel::FinishTypewriterEffect() {
    if (const Handle<DlgRichLabel> label = mRichLabel())
        label->FinishTypewriterEffect();
}

// The delegate goes straight to the label, and this class keeps no copy of it.
void UEDlgRichLabel::SetTypewriterFinishCallBack(const Delegate<void()>& callback) {
    if (const Handle<DlgRichLabel> label = mRichLabel())
        label->SetTypewriterFinishCallBack(callback);
}

} // namespace UEDialog
