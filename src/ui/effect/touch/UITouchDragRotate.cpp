/*
 * Turns the target half a degree per dragged pixel at speed 1, against the drag's sign: a
 * `delta.x` of 100 gives -50 degrees.
 */
#include "ui/effect/touch/UITouchDragRotate.h"

#include "host/object/Transform.h"
#include "host/toolkit/event/EventCamera.h"

namespace UEDialog {

void UITouchDragRotate::OnDrag(const Vector2& delta) {
    constexpr float kDegreesPerPixel = -0.5f;
    if (!enable)
        return;
    if (PointerTouch* touch = EventCamera::CurrentTouch())
        touch->clickNotification = PointerTouch::ClickNotification::None;
    const Handle<Transform> turned = target ? target : mTrans;
    if (!turned)
        return;
    // Multiplying the step on the left keeps the turn about the parent's axis even when the target
    // is already tilted.
    const Quaternion rotation = Quaternion::Euler(0, delta.x * kDegreesPerPixel * speed, 0) * turned->LocalRotation();
    if (Quaternion::Angle(defaultRotate, rotation) <= maxAngle)
        turned->LocalRotation(rotation);
}

} // namespace UEDialog
