/*
 * Forwards text, colour, atlas and typewriter calls to the wrapped background label. Each method
 * fetches its handle anew and tests it, so with no component behind the control setters do nothing
 * and numeric getters return zero. The rich control inherits the plain one's methods, which go
 * through mBgLabel, while its own go through mBgRichLabel.
 */
#include "ui/control/label/UEDlgBgLabel.h"

#include "host/toolkit/widget/Atlas.h"
#include "ui/text/rich/DlgBgRichLabel.h"

namespace UEDialog {

Handle<DlgBgLabel> UEDlgBgLabel::mBgLabel() const {
    return Wrapped<DlgBgLabel>();
}

void UEDlgBgLabel::SetText(const std::string& text) {
    if (const Handle<DlgBgLabel> label = mBgLabel())
        label->SetText(text);
}

// Zero means either no label or a label that reports zero; a caller cannot tell them apart.
int UEDlgBgLabel::GetWidth() const {
    const Handle<DlgBgLabel> label = mBgLabel();
    return label ? label->GetWidth() : 0;
}

int UEDlgBgLabel::GetHeight() const {
    const Handle<DlgBgLabel> label = mBgLabel();
    return label ? label->GetHeight() : 0;
}

void UEDlgBgLabel::SetBgColor(const Color& color) {
    if (const Handle<DlgBgLabel> label = mBgLabel())
        label->SetBgColor(color);
}

Handle<DlgBgRichLabel> UEDlgBgRichLabel::mBgRichLabel() const {
    return Wrapped<DlgBgRichLabel>();
}

// Here the value is a field of the label, read directly; 0 stands in when there is no label.
float UEDlgBgRichLabel::SpriteAnimDeltaTime() const {
    const Handle<DlgBgRichLabel> label = mBgRichLabel();
    return label ? label->SpriteAnimDeltaTime : 0;
}

void UEDlgBgRichLabel::SpriteAnimDeltaTime(float seconds) {
    if (const Handle<DlgBgRichLabel> label = mBgRichLabel())
        label->SpriteAnimDeltaTime = seconds;
}

void UEDlgBgRichLabel::SetAtlas(const Handle<Atlas>& atlas) {
    if (const Handle<DlgBgRichLabel> label = mBgRichLabel())
        label->SetAtlas(atlas);
}

void UEDlgBgRichLabel::BeginTypewriterEffect() {
    if (const Handle<DlgBgRichLabel> label = mBgRichLabel())
        label->BeginTypewriterEffect();
}

void UEDlgBgRichLabel::FinishTypewriterEffect() {
    if (const Handle<DlgBgRichLabel> label = mBgRichLabel())
        label->FinishTypewriterEffect();
}

} // namespace UEDialog
