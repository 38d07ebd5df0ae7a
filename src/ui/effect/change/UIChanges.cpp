/*
 * Supplies the visible step for each kind of change: the base class passes a progress from 0 to 1,
 * and each override blends its two ends and writes the result to the target. The target can be
 * replaced between runs, so the component to write to is looked up from it.
 */
#include "ui/effect/change/UIChanges.h"

#include "core/TransformExtensions.h"
#include "host/text/Numbers.h"
#include "host/text/Strings.h"
#include "host/toolkit/control/Slider.h"
#include "host/toolkit/text/Label.h"

namespace UEDialog {

void UIChangeAlpha::ChangeTarget(float t) {
    if (!target)
        return;
    // The widget is cached, and looked up again once the target is no longer the object it sits
    // on.
    if (!mWidget || mWidget->GetTransform() != target)
        mWidget = UEMonoTools::GetOrAddComponent<Widget>(target->GetSceneObject());
    if (mWidget)
        mWidget->Alpha(Math::Lerp(from, to, t));
    else
        UELogMan::LogWarning("no widget !!!");
}

void UIChangePosition::ChangeTarget(float t) {
    if (!target)
        UELogMan::LogWarning("target is null !");
    else if (isLocal)
        TransformExtensions::SetLocalPosition(target, Vector3::Lerp(from, to, t));
    else
        TransformExtensions::SetPosition(target, Vector3::Lerp(from, to, t));
}

void UIChangeScale::ChangeTarget(float t) {
    if (target)
        TransformExtensions::SetLocalScale(target, Vector3::Lerp(from, to, t));
}

void UIChangeSlider::ChangeTarget(float t) {
    if (const Handle<Slider> slider = target ? target->GetComponent<Slider>() : nullptr)
        slider->Value(Math::LerpUnclamped(from, to, t));
}

void UIChangeLabelNumber::ChangeTarget(float t) {
    const Handle<Label> label = target ? target->GetComponent<Label>() : nullptr;
    if (!label)
        return;
    const float exact = Math::LerpUnclamped(fromValue, toValue, t);
    // Adding zero turns a negative zero into a plain one.
    const float shown = isShowInt ? std::trunc(exact) + 0.f : exact;
    label->Text(Text::Replace(numberFormat, numberFlag, Text::ToString(shown)));
}

float UIChangeLabelNumber::GetCurrentNumber() const {
    const Handle<Label> label = target ? target->GetComponent<Label>() : nullptr;
    if (!label)
        return 0;
    // Reverses the formatting by removing the text around the flag. With a format of "HP {0} pts"
    // and the flag "{0}", the pieces are "HP " and " pts", so "HP 42 pts" leaves 42. Text that
    // does not parse gives 0.
    const std::vector<std::string> around = Text::Split(numberFormat, numberFlag);
    std::string number = label->Text();
    for (size_t i = 0; i < around.size() && i < 2; ++i)
        number = Text::Replace(number, around[i], "");
    return Text::ParseFloat(number).value_or(0);
}

} // namespace UEDialog
