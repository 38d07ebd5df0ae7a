/*
 * Exposes the image widget's type, fill and effect settings as properties. Each accessor fetches
 * the wrapped sprite again and tests it, so a control with no sprite ignores writes and answers
 * reads with a fallback. The effect setter reaches further, as it also switches a tween component
 * on the same object. Nothing is cached here.
 */
#include "ui/control/widget/UEDlgBasicSprite.h"
#include "ui/effect/tween/MaterialTweens.h"

namespace UEDialog {

Handle<UIBasicSprite> UEDlgBasicSprite::mBasicSprite() const {
    return Wrapped<UIBasicSprite>();
}

// Without a sprite the answer is Simple, which a real sprite may also give, so it does not prove
// that one exists.
UIBasicSprite::Type UEDlgBasicSprite::type() const {
    const Handle<UIBasicSprite> sprite = mBasicSprite();
    return sprite ? sprite->type() : UIBasicSprite::Type::Simple;
}

void UEDlgBasicSprite::type(UIBasicSprite::Type value) {
    if (const Handle<UIBasicSprite> sprite = mBasicSprite())
        sprite->type(value);
}

float UEDlgBasicSprite::fillAmount() const {
    const Handle<UIBasicSprite> sprite = mBasicSprite();
    return sprite ? sprite->fillAmount() : 0;
}

// The value is passed on without clamping here.
void UEDlgBasicSprite::fillAmount(float value) {
    if (const Handle<UIBasicSprite> sprite = mBasicSprite())
        sprite->fillAmount(value);
}

UIBasicSprite::FillDirection UEDlgBasicSprite::fillDirection() const {
    const Handle<UIBasicSprite> sprite = mBasicSprite();
    return sprite ? sprite->fillDirection() : UIBasicSprite::FillDirection::Horizontal;
}

void UEDlgBasicSprite::fillDirection(UIBasicSprite::FillDirection value) {
    if (const Handle<UIBasicSprite> sprite = mBasicSprite())
        sprite->fillDirection(value);
}

// Without a sprite the X and Y bounds read as 0 for a minimum and 1 for a maximum, so the range
// comes out as 0 to 1 and not as an empty 0 to 0.
float UEDlgBasicSprite::fillAmountXMin() const {
    const Handle<UIBasicSprite> sprite = mBasicSprite();
    return sprite ? sprite->fillAmountXMin() : 0;
}

void UEDlgBasicSprite::fillAmountXMin(float value) {
    if (const Handle<UIBasicSprite> sprite = mBasicSprite())
        sprite->fillAmountXMin(value);
}

float UEDlgBasicSprite::fillAmountXMax() const {
    const Handle<UIBasicSprite> sprite = mBasicSprite();
    return sprite ? sprite->fillAmountXMax() : 1;
}

void UEDlgBasicSprite::fillAmountXMax(float value) {
    if (const Handle<UIBasicSprite> sprite = mBasicSprite())
        sprite->fillAmountXMax(value);
}

float UEDlgBasicSprite::fillAmountYMin() const {
    const Handle<UIBasicSprite> sprite = mBasicSprite();
    return sprite ? sprite->fillAmountYMin() : 0;
}

void UEDlgBasicSprite::fillAmountYMin(float value) {
    if (const Handle<UIBasicSprite> sprite = mBasicSprite())
        sprite->fillAmountYMin(value);
}

float UEDlgBasicSprite::fillAmountYMax() const {
    const Handle<UIBasicSprite> sprite = mBasicSprite();
    return sprite ? sprite->fillAmountYMax() : 1;
}

void UEDlgBasicSprite::fillAmountYMax(float value) {
    if (const Handle<UIBasicSprite> sprite = mBasicSprite())
        sprite->fillAmountYMax(value);
}

// The fallback is the inherited width(), which looks the handle up as a Widget and itself gives 0
// when that is empty too.
int UEDlgBasicSprite::curWidth() const {
    const Handle<UIBasicSprite> sprite = mBasicSprite();
    return sprite ? sprite->curWidth() : width();
}

int UEDlgBasicSprite::curHeight() const {
    const Handle<UIBasicSprite> sprite = mBasicSprite();
    return sprite ? sprite->curHeight() : height();
}

UIBasicSprite::EffectType UEDlgBasicSprite::effectType() const {
    const Handle<UIBasicSprite> sprite = mBasicSprite();
    return sprite ? sprite->effectType() : UIBasicSprite::EffectType::None;
}

void UEDlgBasicSprite::effectType(UIBasicSprite::EffectType value) {
    const Handle<UIBasicSprite> sprite = mBasicSprite();
    // With no sprite the tween is left as it was.
    if (!sprite)
        return;
    sprite->effectType(value);
    // The tween is enabled for the two moving-light effects alone. Going from LightMove to None
    // disables it, and going from LightMove to LightMoveZwrite leaves it enabled. If the object
    // has no such tween, just the sprite changes.
    if (const Handle<TweenLightMoveProcess> tween = GetComponent<TweenLightMoveProcess>(false))
        tween->Enabled(value == UIBasicSprite::EffectType::LightMove ||
                       value == UIBasicSprite::EffectType::LightMoveZwrite);
}

} // namespace UEDialog
