/*
 * Interpolates a number by the tween's factor, and reads and writes it on a slider's value or a
 * sprite's fill amount. From 0.2 to 0.6, a factor of 0.5 gives 0.4.
 */
#include "ui/effect/tween/FloatTweens.h"

#include "host/toolkit/control/Slider.h"
#include "host/toolkit/widget/UIBasicSprite.h"
#include "ui/effect/tween/TweenStart.h"

namespace UEDialog {

void FloatTween::OnUpdate(float factor, bool) {
    value(Math::Lerp(from, to, factor));
}

Handle<Slider> TweenUISlider::cachedSlider() const {
    // The lookup is repeated while nothing is found, so a slider added later is still picked up.
    if (!mSlider)
        mSlider = GetComponent<Slider>();
    return mSlider;
}

Handle<TweenUISlider> TweenUISlider::Begin(const Handle<SceneObject>& go, float duration, float progress) {
    return RunFromCurrent(Tween::Begin<TweenUISlider>(go, duration), progress);
}

float TweenUISlider::Read() const {
    // The call fills `mSlider`, so it must come before the member is used; without a slider the
    // value reads as 0.
    return cachedSlider() ? mSlider->Value() : 0;
}

void TweenUISlider::Write(float number) {
    if (cachedSlider())
        mSlider->Value(number);
}

Handle<UIBasicSprite> TweenFillAmount::cachedSprite() const {
    if (!mSprite)
        mSprite = GetComponent<UIBasicSprite>();
    return mSprite;
}

Handle<TweenFillAmount> TweenFillAmount::Begin(const Handle<SceneObject>& go, float duration, float fillAmount) {
    return RunFromCurrent(Tween::Begin<TweenFillAmount>(go, duration), fillAmount);
}

float TweenFillAmount::Read() const {
    return cachedSprite() ? mSprite->fillAmount() : 0;
}

void TweenFillAmount::Write(float number) {
    // Without a sprite the write is dropped, and the tween runs on without effect.
    if (cachedSprite())
        mSprite->fillAmount(number);
}

} // namespace UEDialog
