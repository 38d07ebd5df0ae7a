#pragma once

#include "host/math/Color.h"
#include "ui/effect/tween/FloatTweens.h"

namespace Host {
class TextureWidget;
class Widget;
} // namespace Host

// The tweens of how a widget is shaded. Templates and scripts name them without a namespace. Main thread only.

namespace UEDialog {

/// A component on a tween's own object. It is looked for once, whether or not it is found.
template <class T>
class OwnComponent {
public:
    Handle<T> Of(const Component& tween) const {
        if (!std::exchange(mCached, true))
            mComponent = tween.GetComponent<T>();
        return mComponent;
    }

private:
    mutable bool mCached = false;
    mutable Handle<T> mComponent;
};

} // namespace UEDialog

class UE_SCRIPT TweenIntensity : public UEDialog::FloatTween {
public:
    static Host::Handle<TweenIntensity> Begin(const Host::Handle<Host::SceneObject>& go, float duration, float value,
                                              float delay = 0);

protected:
    float Read() const override;
    void Write(float number) override;

private:
    UEDialog::OwnComponent<Host::Widget> mWidget;
};

/// The position of a sprite's moving light.
class UE_SCRIPT TweenLightMoveProcess : public UEDialog::FloatTween {
public:
    TweenLightMoveProcess() : FloatTween(-0.5f, 0.5f) {}

    static Host::Handle<TweenLightMoveProcess> Begin(const Host::Handle<Host::SceneObject>& go, float duration,
                                                     float value, float delay = 0);

protected:
    float Read() const override;
    void Write(float number) override;

private:
    UEDialog::OwnComponent<Host::UIBasicSprite> mSprite;
};

/// The angle of a sprite's moving light.
class UE_SCRIPT TweenLightMoveRotate : public UEDialog::FloatTween {
public:
    TweenLightMoveRotate() : FloatTween(-0.5f, 0.5f) {}

    static Host::Handle<TweenLightMoveRotate> Begin(const Host::Handle<Host::SceneObject>& go, float duration,
                                                    float value, float delay = 0);

protected:
    float Read() const override;
    void Write(float number) override;

private:
    UEDialog::OwnComponent<Host::UIBasicSprite> mSprite;
};

/// The colour of a sprite's moving light.
class UE_SCRIPT TweenLightMoveColor : public Host::Tween {
public:
    UE_SAVED Host::Color from = Host::Color::White();
    UE_SAVED Host::Color to = Host::Color::White();

    UE_PROPERTY Host::Color value() const;
    UE_PROPERTY void value(const Host::Color& light);
    UE_PROPERTY Host::Color color() const { return value(); }
    UE_PROPERTY void color(const Host::Color& light) { value(light); }

    static Host::Handle<TweenLightMoveColor> Begin(const Host::Handle<Host::SceneObject>& go, float duration,
                                                   const Host::Color& color);
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }
    void SetCurrentValueToStart() { value(from); }
    void SetCurrentValueToEnd() { value(to); }

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    UEDialog::OwnComponent<Host::UIBasicSprite> mSprite;
};

/// One field of a texture widget's UV rectangle.
class UE_SCRIPT TweenUV : public UEDialog::FloatTween {
public:
    enum class TweenUVType : int32_t { Offset_X = 0, Offset_Y = 1, Scale_X = 2, Scale_Y = 3 };

    UE_SAVED TweenUVType UVTweenType = TweenUVType::Offset_X;

    TweenUV() : FloatTween(0, 0) {}

    static Host::Handle<TweenUV> Begin(const Host::Handle<Host::SceneObject>& go, float duration, float value,
                                       float delay = 0);

protected:
    float Read() const override;
    void Write(float number) override;

private:
    UEDialog::OwnComponent<Host::TextureWidget> mWidget;
};

/// "_Process" of the material that a texture widget is drawn with, and so of every widget in that draw call.
class UE_SCRIPT TweenMoveConvexProcess : public UEDialog::FloatTween {
public:
    static Host::Handle<TweenMoveConvexProcess> Begin(const Host::Handle<Host::SceneObject>& go, float duration,
                                                      float value, float delay = 0);

protected:
    float Read() const override;
    void Write(float number) override;

private:
    UEDialog::OwnComponent<Host::TextureWidget> mWidget;
};
