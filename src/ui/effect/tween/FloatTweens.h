/*
 * Gives tweens of a single float a shared base. A subclass supplies Read and Write for its
 * component, and the base builds the value property and the capture of either end on that pair.
 * The two concrete tweens drive a slider and a sprite this way, and both offer the same number
 * again as fillAmount.
 */
#pragma once

#include "core/Prelude.h"
#include "host/toolkit/tween/Tween.h"

namespace Host {
class Slider;
class UIBasicSprite;
} // namespace Host

namespace UEDialog {

/// Runs one number of a component on its own object from `from` to `to`, and never beyond them. Without that
/// component it writes nothing. Main thread only.
class UE_SCRIPT FloatTween : public Tween {
public:
    UE_SAVED float from = 1;
    UE_SAVED float to = 1;

    UE_PROPERTY float value() const { return Read(); }
    UE_PROPERTY void value(float number) { Write(number); }
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }

protected:
    FloatTween() = default;
    FloatTween(float start, float end) : from(start), to(end) {}

    // Feeds value(), and through it SetStartToCurrentValue and SetEndToCurrentValue, so whatever
    // it returns without a component is stored as that end of the tween.
    virtual float Read() const = 0;
    virtual void Write(float number) = 0;
    void OnUpdate(float factor, bool isFinished) override;
};

class UE_SCRIPT TweenUISlider : public FloatTween {
public:
    UE_PROPERTY Handle<Slider> cachedSlider() const;
    UE_PROPERTY float fillAmount() const { return value(); }
    UE_PROPERTY void fillAmount(float amount) { value(amount); }

    static Handle<TweenUISlider> Begin(const Handle<SceneObject>& go, float duration, float progress);

protected:
    float Read() const override;
    void Write(float number) override;

private:
    // Mutable because cachedSlider() and Read() are const and could not otherwise store a slider
    // here.
    mutable Handle<Slider> mSlider;
};

class UE_SCRIPT TweenFillAmount : public FloatTween {
public:
    UE_PROPERTY Handle<UIBasicSprite> cachedSprite() const;
    UE_PROPERTY float fillAmount() const { return value(); }
    UE_PROPERTY void fillAmount(float amount) { value(amount); }

    static Handle<TweenFillAmount> Begin(const Handle<SceneObject>& go, float duration, float fillAmount);

protected:
    float Read() const override;
    void Write(float number) override;

private:
    mutable Handle<UIBasicSprite> mSprite;
};

} // namespace UEDialog
