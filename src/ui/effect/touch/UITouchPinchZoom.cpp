/*
 * Keeps one ratio, `mCurScale`, and writes it to the target as a multiple of the scale captured
 * first. Pinch steps run through `Zoom` and `OnPinch` into `SetScale`, which holds them to the
 * wider limits. The end of a pinch sends a zero step with `isEnd` set, so the ratio stays put
 * unless it lies outside the final limits.
 */
#include "ui/effect/touch/UITouchPinchZoom.h"

#include "core/TransformExtensions.h"
#include "host/gesture/GestureRecognizer.h"
#include "host/object/Scene.h"

namespace UEDialog {

void UITouchPinchZoom::Start() {
    CaptureOriScale();
    target = Scaled();
    GestureRecognizer::Create();
}

void UITouchPinchZoom::OnEnable() {
    GestureChannel& channel = GestureRecognizer::Ordinary();
    channel.pinchIn.Add({this, &UITouchPinchZoom::OnPinchIn});
    channel.pinchOut.Add({this, &UITouchPinchZoom::OnPinchOut});
    channel.pinchEnd.Add({this, &UITouchPinchZoom::OnPinchEnd});
    channel.touchUp.Add({this, &UITouchPinchZoom::OnTouchUp});
}

void UITouchPinchZoom::OnDisable() {
    GestureChannel& channel = GestureRecognizer::Ordinary();
    channel.pinchIn.Remove({this, &UITouchPinchZoom::OnPinchIn});
    channel.pinchOut.Remove({this, &UITouchPinchZoom::OnPinchOut});
    channel.pinchEnd.Remove({this, &UITouchPinchZoom::OnPinchEnd});
    channel.touchUp.Remove({this, &UITouchPinchZoom::OnTouchUp});
}

void UITouchPinchZoom::OnPinchIn(const Gesture& gesture) {
    Zoom(gesture, true, false);
}

void UITouchPinchZoom::OnPinchOut(const Gesture& gesture) {
    Zoom(gesture, false, false);
}

void UITouchPinchZoom::OnPinchEnd(const Gesture&) {
    StopPinch();
}

void UITouchPinchZoom::OnTouchUp(const Gesture& gesture) {
    if (gesture.touchCount == 2)
        StopPinch();
}

Vector3 UITouchPinchZoom::curScale() const {
    return Scaled()->LocalScale();
}

// Leaves `mCurScale` alone, so the next `SetScale` replaces a scale written here.
void UITouchPinchZoom::curScale(const Vector3& scale) {
    TransformExtensions::SetLocalScale(Scaled(), scale);
}

void UITouchPinchZoom::CaptureOriScale() {
    // Taken once, because a later scale already contains the ratio and would compound it.
    // `SetScale` asks too, as it may be called before `Start`.
    if (!mOriScale)
        mOriScale = curScale();
}

void UITouchPinchZoom::Zoom(const Gesture& gesture, bool isZoomIn, bool isEnd) {
    // The step grows with the frame time: 10 pixels in a frame of 0.02 s at speed 1 take the ratio
    // from 1 to 1.2.
    if (enable && gesture.isOverWidget && gesture.touchCount == 2)
        OnPinch((isZoomIn ? 1 : -1) * gesture.pinchPixels * Time::Delta(), isEnd);
}

void UITouchPinchZoom::OnPinch(float pinchAmount, bool isEnd) {
    SetScale(mCurScale + speed * pinchAmount, isEnd);
}

void UITouchPinchZoom::SetScale(float scale, bool isEnd) {
    CaptureOriScale();
    mCurScale = Math::Clamp(scale, minScale, maxScale);
    // With the default limits, a pinch left at 0.3 settles at 0.5, and one left at 2.5 settles at
    // 2.
    if (isEnd)
        mCurScale = Math::Min(Math::Max(mCurScale, minScaleFinal), maxScaleFinal);
    curScale(*mOriScale * mCurScale);
}

void UITouchPinchZoom::SetScaleRatio(float scaleRatio) {
    SetScale(scaleRatio, true);
}

void UITouchPinchZoom::StopPinch() {
    OnPinch(0, true);
}

} // namespace UEDialog
