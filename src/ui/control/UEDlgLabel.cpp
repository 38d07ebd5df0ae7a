/*
 * Passes the reads and writes of a label control on to the label component it wraps. Every access
 * fetches the component afresh through `mLabel`; without one a setter does nothing and a getter
 * answers a fixed fallback, so callers need no check of their own. The typewriter methods work on
 * a second component, which `EnsureTypewriter` finds or adds on first use and keeps in
 * `mTypewriterEffect` until `OnRelease`.
 */
#include "ui/control/UEDlgLabel.h"

#include "host/text/Numbers.h"
#include "host/toolkit/text/Typewriter.h"

namespace UEDialog {

Handle<Label> UEDlgLabel::mLabel() const {
    return Wrapped<Label>();
}

std::optional<std::string> UEDlgLabel::text() const {
    const Handle<Label> label = mLabel();
    // Nullopt means that there is no label, which an empty text does not.
    return label ? std::optional(label->Text()) : std::nullopt;
}

// Nullopt clears the text: the label is given an empty string.
void UEDlgLabel::text(const std::optional<std::string>& value) {
    if (const Handle<Label> label = mLabel())
        label->Text(value.value_or(""));
}

// A float holds about seven decimal digits. 0.1f is really about 0.100000001, and rounding to
// seven digits keeps that tail out of the text.
void UEDlgLabel::textFloat(float value) {
    constexpr int kSignificantDigits = 7;
    text(Text::General(value, kSignificantDigits));
}

void UEDlgLabel::textInt(int value) {
    text(Text::ToString(value));
}

Color UEDlgLabel::gradientTop() const {
    const Handle<Label> label = mLabel();
    // White is also a colour a real label may have, so the result does not tell whether a label is
    // there.
    return label ? label->GradientTop() : Color::White();
}

void UEDlgLabel::gradientTop(const Color& value) {
    if (const Handle<Label> label = mLabel())
        label->GradientTop(value);
}

Color UEDlgLabel::gradientBottom() const {
    const Handle<Label> label = mLabel();
    return label ? label->GradientBottom() : Color::White();
}

void UEDlgLabel::gradientBottom(const Color& value) {
    if (const Handle<Label> label = mLabel())
        label->GradientBottom(value);
}

Color UEDlgLabel::effectColor() const {
    const Handle<Label> label = mLabel();
    return label ? label->EffectColor() : Color::White();
}

void UEDlgLabel::effectColor(const Color& value) {
    if (const Handle<Label> label = mLabel())
        label->EffectColor(value);
}

Color UEDlgLabel::secondEffectColor() const {
    const Handle<Label> label = mLabel();
    return label ? label->SecondEffectColor() : Color::White();
}

void UEDlgLabel::secondEffectColor(const Color& value) {
    if (const Handle<Label> label = mLabel())
        label->SecondEffectColor(value);
}

Color UEDlgLabel::thirdEffectColor() const {
    const Handle<Label> label = mLabel();
    return label ? label->ThirdEffectColor() : Color::White();
}

void UEDlgLabel::thirdEffectColor(const Color& value) {
    if (const Handle<Label> label = mLabel())
        label->ThirdEffectColor(value);
}

Label::Effect UEDlgLabel::effectStyle() const {
    const Handle<Label> label = mLabel();
    return label ? label->EffectStyle() : Label::Effect::None;
}

void UEDlgLabel::effectStyle(Label::Effect value) {
    if (const Handle<Label> label = mLabel())
        label->EffectStyle(value);
}

Label::ExtraEffect UEDlgLabel::secondEffectStyle() const {
    const Handle<Label> label = mLabel();
    return label ? label->SecondEffectStyle() : Label::ExtraEffect::None;
}

void UEDlgLabel::secondEffectStyle(Label::ExtraEffect value) {
    if (const Handle<Label> label = mLabel())
        label->SecondEffectStyle(value);
}

Label::ExtraEffect UEDlgLabel::thirdEffectStyle() const {
    const Handle<Label> label = mLabel();
    return label ? label->ThirdEffectStyle() : Label::ExtraEffect::None;
}

void UEDlgLabel::thirdEffectStyle(Label::ExtraEffect value) {
    if (const Handle<Label> label = mLabel())
        label->ThirdEffectStyle(value);
}

Vector2 UEDlgLabel::printedSize() const {
    const Handle<Label> label = mLabel();
    return label ? label->PrintedSize() : Vector2();
}

void UEDlgLabel::fontSize(int value) {
    if (const Handle<Label> label = mLabel())
        label->FontSize(value);
}

Label::Overflow UEDlgLabel::overflowMethod() const {
    const Handle<Label> label = mLabel();
    // The fallback is an ordinary mode, not a mark for a missing label.
    return label ? label->OverflowMethod() : Label::Overflow::ShrinkContent;
}

void UEDlgLabel::overflowMethod(Label::Overflow value) {
    if (const Handle<Label> label = mLabel())
        label->OverflowMethod(value);
}

// Works before `BeginTypewriterEffect` too, since the typewriter is added on demand and holds the
// speed itself.
void UEDlgLabel::SetTypewriterEffectSpeed(int charsPerSecond) {
    if (const Handle<Typewriter> typewriter = EnsureTypewriter())
        typewriter->charsPerSecond = charsPerSecond;
}

void UEDlgLabel::BeginTypewriterEffect() {
    if (const Handle<Typewriter> typewriter = EnsureTypewriter())
        typewriter->Restart();
}

void UEDlgLabel::FinishTypewriterEffect() {
    if (const Handle<Typewriter> typewriter = EnsureTypewriter())
        typewriter->Finish();
}

// The callback sits in the typewriter component and not in this control, so nulling
// `mTypewriterEffect` does not by itself remove it.
void UEDlgLabel::SetTypewriterFinishCallBack(const Delegate<void()>& callback) {
    if (const Handle<Typewriter> typewriter = EnsureTypewriter())
        typewriter->onFinished.Set(callback);
}

void UEDlgLabel::OnRelease() {
    UEDlgWidget::OnRelease();
    // The control may be created again over another component. A handle kept from before would
    // then drive the old object's typewriter.
    mTypewriterEffect = nullptr;
}

// Looked up once and then reused. The result may still be null, so callers test it.
Handle<Typewriter> UEDlgLabel::EnsureTypewriter() {
    if (!mTypewriterEffect)
        mTypewriterEffect = GetOrAddComponent<Typewriter>(false);
    return mTypewriterEffect;
}

} // namespace UEDialog
