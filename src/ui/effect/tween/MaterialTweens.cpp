/*
 * Drives shading values of a widget, sprite or material from tweens. The float tweens only read
 * and write their value, while the colour tween also does its own interpolation. The Begin
 * functions hand the new tween to RunFromCurrent, which reads the present value as the start, so
 * Read runs before the first Write. Components come through OwnComponent, which searches once per
 * tween: a component added after that first search is not noticed.
 */
#include "ui/effect/tween/MaterialTweens.h"

#include "host/render/Material.h"
#include "host/toolkit/widget/TextureWidget.h"
#include "ui/effect/tween/TweenStart.h"

using namespace UEDialog;

namespace {

/// What the intensity and light tweens read on an object that lacks their component.
constexpr float kValueWithoutWidget = 5;
constexpr char kProcessProperty[] = "_Process";

// Returns a reference into the caller's rectangle, so a change reaches the widget only when the
// caller hands the rectangle back. Offset_X takes the default branch, as would a saved number
// outside the enum.
float& FieldOf(Rect& uv, TweenUV::TweenUVType type) {
    switch (type) {
    case TweenUV::TweenUVType::Offset_Y: return uv.y;
    case TweenUV::TweenUVType::Scale_X: return uv.width;
    case TweenUV::TweenUVType::Scale_Y: return uv.height;
    default: return uv.x;
    }
}

// Null stands both for a missing widget and for a widget without a material, so callers need one
// check.
Ref<Material> DrawnMaterial(const Handle<TextureWidget>& widget) {
    return widget ? widget->DynamicMaterial() : nullptr;
}

} // namespace

// The parameter hides the value() property here. With a duration of zero or less the end value is
// already written, and the tween disabled, when this returns.
Handle<TweenIntensity> TweenIntensity::Begin(const Handle<SceneObject>& go, float duration, float value, float delay) {
    return RunFromCurrent(Tween::Begin<TweenIntensity>(go, duration, delay), value);
}

float TweenIntensity::Read() const {
    const Handle<Widget> widget = mWidget.Of(*this);
    return widget ? widget->Intensity() : kValueWithoutWidget;
}

void TweenIntensity::Write(float number) {
    if (const Handle<Widget> widget = mWidget.Of(*this))
        widget->Intensity(number);
}

Handle<TweenLightMoveProcess> TweenLightMoveProcess::Begin(const Handle<SceneObject>& go, float duration, float value,
                                                           float delay) {
    return RunFromCurrent(Tween::Begin<TweenLightMoveProcess>(go, duration, delay), value);
}

float TweenLightMoveProcess::Read() const {
    const Handle<UIBasicSprite> sprite = mSprite.Of(*this);
    return sprite ? sprite->lightProcess() : kValueWithoutWidget;
}

void TweenLightMoveProcess::Write(float number) {
    if (const Handle<UIBasicSprite> sprite = mSprite.Of(*this))
        sprite->lightProcess(number);
}

Handle<TweenLightMoveRotate> TweenLightMoveRotate::Begin(const Handle<SceneObject>& go, float duration, float value,
                                                         float delay) {
    return RunFromCurrent(Tween::Begin<TweenLightMoveRotate>(go, duration, delay), value);
}

float TweenLightMoveRotate::Read() const {
    const Handle<UIBasicSprite> sprite = mSprite.Of(*this);
    return sprite ? sprite->lightRotate() : kValueWithoutWidget;
}

void TweenLightMoveRotate::Write(float number) {
    if (const Handle<UIBasicSprite> sprite = mSprite.Of(*this))
        sprite->lightRotate(number);
}

// Without a sprite this is white, and white is then also what RunFromCurrent stores as the start.
Color TweenLightMoveColor::value() const {
    const Handle<UIBasicSprite> sprite = mSprite.Of(*this);
    return sprite ? sprite->lightColor() : Color::White();
}

void TweenLightMoveColor::value(const Color& light) {
    if (const Handle<UIBasicSprite> sprite = mSprite.Of(*this))
        sprite->lightColor(light);
}

Handle<TweenLightMoveColor> TweenLightMoveColor::Begin(const Handle<SceneObject>& go, float duration,
                                                       const Color& color) {
    return RunFromCurrent(Tween::Begin<TweenLightMoveColor>(go, duration), color);
}

void TweenLightMoveColor::OnUpdate(float factor, bool) {
    value(Color::Lerp(from, to, factor));
}

// The start is read from the field that UVTweenType names at this moment. Changing the type
// afterwards leaves `from` holding the number of the former field.
Handle<TweenUV> TweenUV::Begin(const Handle<SceneObject>& go, float duration, float value, float delay) {
    return RunFromCurrent(Tween::Begin<TweenUV>(go, duration, delay), value);
}

float TweenUV::Read() const {
    const Handle<TextureWidget> widget = mWidget.Of(*this);
    // FieldOf needs a rectangle it can refer into, so a missing widget is replaced by a default
    // one.
    Rect uv = widget ? widget->UvRect() : Rect();
    return FieldOf(uv, UVTweenType);
}

void TweenUV::Write(float number) {
    if (const Handle<TextureWidget> widget = mWidget.Of(*this)) {
        // Fetches the whole rectangle anew on each write and replaces one field, so that tweens of
        // different fields on one widget do not undo each other. With Scale_X and 0.5, only the
        // width becomes 0.5.
        Rect uv = widget->UvRect();
        FieldOf(uv, UVTweenType) = number;
        widget->UvRect(uv);
    }
}

Handle<TweenMoveConvexProcess> TweenMoveConvexProcess::Begin(const Handle<SceneObject>& go, float duration, float value,
                                                             float delay) {
    return RunFromCurrent(Tween::Begin<TweenMoveConvexProcess>(go, duration, delay), value);
}

float TweenMoveConvexProcess::Read() const {
    const Ref<Material> material = DrawnMaterial(mWidget.Of(*this));
    return material ? material->GetFloat(kProcessProperty) : 0;
}

// The material is asked for on each write and not kept, so the number goes to whichever one the
// widget returns at that time.
void TweenMoveConvexProcess::Write(float number) {
    if (const Ref<Material> material = DrawnMaterial(mWidget.Of(*this)))
        material->SetFloat(kProcessProperty, number);
}
