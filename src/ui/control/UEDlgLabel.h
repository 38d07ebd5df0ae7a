/*
 * Declares the control through which dialogs and scripts set a label's text, colours, effects and
 * overflow, and run a typewriter over it. The properties hold no state here: they go straight to
 * the wrapped label, and only the typewriter handle is kept.
 */
#pragma once

#include "host/toolkit/text/Label.h"
#include "ui/control/widget/UEDlgWidget.h"

namespace Host {
// Declared only, since the header merely names it in a handle; the source file includes the full
// class.
class Typewriter;
}

namespace UEDialog {

/// The control over a label.
class UE_SCRIPT UEDlgLabel : public UEDlgWidget {
public:
    using UEDlgWidget::UEDlgWidget;

    UE_PROPERTY std::optional<std::string> text() const;
    UE_PROPERTY void text(const std::optional<std::string>& value);
    // Write-only, like `textInt`: the number is stored as text and read back through `text`.
    UE_PROPERTY void textFloat(float value);
    UE_PROPERTY void textInt(int value);
    UE_PROPERTY Color gradientTop() const;
    UE_PROPERTY void gradientTop(const Color& value);
    UE_PROPERTY Color gradientBottom() const;
    UE_PROPERTY void gradientBottom(const Color& value);
    UE_PROPERTY Color effectColor() const;
    UE_PROPERTY void effectColor(const Color& value);
    UE_PROPERTY Color secondEffectColor() const;
    UE_PROPERTY void secondEffectColor(const Color& value);
    UE_PROPERTY Color thirdEffectColor() const;
    UE_PROPERTY void thirdEffectColor(const Color& value);
    UE_PROPERTY Label::Effect effectStyle() const;
    UE_PROPERTY void effectStyle(Label::Effect value);
    // The second and third effects share an enum of their own, so an `Effect` value does not fit
    // here.
    UE_PROPERTY Label::ExtraEffect secondEffectStyle() const;
    UE_PROPERTY void secondEffectStyle(Label::ExtraEffect value);
    UE_PROPERTY Label::ExtraEffect thirdEffectStyle() const;
    UE_PROPERTY void thirdEffectStyle(Label::ExtraEffect value);
    UE_PROPERTY Vector2 printedSize() const;
    UE_PROPERTY void fontSize(int value);
    UE_PROPERTY Label::Overflow overflowMethod() const;
    UE_PROPERTY void overflowMethod(Label::Overflow value);

    // These add a typewriter to its object when there is none.
    void SetTypewriterEffectSpeed(int charsPerSecond);
    void BeginTypewriterEffect();
    void FinishTypewriterEffect();
    void SetTypewriterFinishCallBack(const Delegate<void()>& callback);

protected:
    Handle<Label> mLabel() const;
    void OnRelease() override;

private:
    Handle<Typewriter> EnsureTypewriter();

    // Null until a typewriter method is first called, and again after `OnRelease`.
    Handle<Typewriter> mTypewriterEffect;
};

} // namespace UEDialog
