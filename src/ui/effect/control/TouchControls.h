/*
 * Lets scripts set up dragging, rotating and pinching, run a joystick, and follow drag and drop.
 * The controls declare no fields of their own: each one reaches its component through `Wrapped`
 * and forwards to it, so settings live in the component and two controls over the same one see the
 * same values. A property is a pair of overloads, where the getter takes no argument and the
 * setter takes one.
 */
#pragma once

#include "ui/control/UEToolkitObject.h"
#include "ui/effect/touch/UIDragDropItemSetting.h"
#include "ui/effect/touch/UIDragRelease.h"
#include "ui/effect/touch/UIJoystick.h"
#include "ui/effect/touch/UITouchDragMove.h"
#include "ui/effect/touch/UITouchDragRotate.h"
#include "ui/effect/touch/UITouchPinchZoom.h"

namespace UEDialog {

// The controls over the touch behaviours.
// Without its component, a control answers a neutral value and ignores writes. Main thread only.

class UE_SCRIPT UEDlgTouchDragMove : public UEToolkitObject {
public:
    using UEToolkitObject::UEToolkitObject;

    // Null means that no target is set or that there is no component.
    UE_PROPERTY Handle<Transform> target() const;
    UE_PROPERTY void target(const Handle<Transform>& value);
    UE_PROPERTY float speed() const;
    UE_PROPERTY void speed(float value);
    UE_PROPERTY bool enable() const;
    UE_PROPERTY void enable(bool value);
    UE_PROPERTY UITouchDragMove::DragEffect dragEffect() const;
    UE_PROPERTY void dragEffect(UITouchDragMove::DragEffect value);
    UE_PROPERTY Vector2 center() const;
    UE_PROPERTY void center(const Vector2& value);
    UE_PROPERTY Vector2 size() const;
    UE_PROPERTY void size(const Vector2& value);

    // `localPos` is handed over as given; nothing is converted between spaces here.
    void SetTargetPosition(const Vector3& localPos);
    void RefreshDragMove();
    bool IsUseCustomDirection() const;
    // Takes controls instead of transforms. Either may be null, and both ends are replaced
    // together.
    void SetCustomContentStartAndEnd(const Ref<UEDlgObjectBase>& contentStart, const Ref<UEDlgObjectBase>& contentEnd);
    Vector3 GetCustomMoveDirection() const;
    // The flag is passed on unchanged; without a component the answer is zero for both of its
    // values.
    Vector3 GetCustomAreaStartPosition(bool isWorldSpace) const;
    Vector3 GetCustomAreaEndPosition(bool isWorldSpace) const;

    UE_HIDDEN Handle<UITouchDragMove> mDragMove() const { return Wrapped<UITouchDragMove>(); }
};

// Shares the target, speed and enable properties of the drag control, but acts on its own
// component, so the two are set separately.
class UE_SCRIPT UEDlgTouchDragRotate : public UEToolkitObject {
public:
    using UEToolkitObject::UEToolkitObject;

    UE_PROPERTY Handle<Transform> target() const;
    UE_PROPERTY void target(const Handle<Transform>& value);
    UE_PROPERTY float speed() const;
    UE_PROPERTY void speed(float value);
    UE_PROPERTY bool enable() const;
    UE_PROPERTY void enable(bool value);
    // This and `defaultRotate` can be written but not read back through this control.
    UE_PROPERTY void maxAngle(float value);
    UE_PROPERTY void defaultRotate(const Quaternion& value);

    UE_HIDDEN Handle<UITouchDragRotate> mDragRotate() const { return Wrapped<UITouchDragRotate>(); }
};

// Holds two pairs of scale limits. Each limit is written on its own, and setting one doesn't
// adjust the others here.
class UE_SCRIPT UEDlgTouchPinchZoom : public UEToolkitObject {
public:
    using UEToolkitObject::UEToolkitObject;

    UE_PROPERTY Handle<Transform> target() const;
    UE_PROPERTY void target(const Handle<Transform>& value);
    UE_PROPERTY float speed() const;
    UE_PROPERTY void speed(float value);
    UE_PROPERTY bool enable() const;
    UE_PROPERTY void enable(bool value);
    UE_PROPERTY float minScale() const;
    UE_PROPERTY void minScale(float value);
    UE_PROPERTY float maxScale() const;
    UE_PROPERTY void maxScale(float value);
    UE_PROPERTY float minScaleFinal() const;
    UE_PROPERTY void minScaleFinal(float value);
    UE_PROPERTY float maxScaleFinal() const;
    UE_PROPERTY void maxScaleFinal(float value);
    // A command, not a property: the ratio can't be read back through this control.
    void SetScaleRatio(float scaleRatio);

    UE_HIDDEN Handle<UITouchPinchZoom> mPinchZoom() const { return Wrapped<UITouchPinchZoom>(); }
};

/// The movement itself reaches scripts through the static events of `UIJoystick`.
class UE_SCRIPT UEDlgJoystick : public UEToolkitObject {
public:
    using UEToolkitObject::UEToolkitObject;

    void ResetJoystick();
    void SetJoystickType(UIJoystickType joystickType);
    /// The argument is not used.
    UIJoystickType GetJoystickType(UIJoystickType unused) const;
    void CacheValue();
    // Read back with `IsJoystickEnable`, which also answers false when there is no component.
    void SetJoystickEnable(bool isEnable);
    bool IsJoystickEnable() const;
    void SwitchJoystickTouchAreaMode(bool is2DMode);

    UE_HIDDEN Handle<UIJoystick> mJoystick() const { return Wrapped<UIJoystick>(); }
};

// Reports a release through a callback and answers hover questions on request; no hover result is
// kept in the control between calls.
class UE_SCRIPT UEDlgDragDropItem : public UEToolkitObject {
public:
    using UEToolkitObject::UEToolkitObject;

    void SetDragReleaseCallback(const UIDragDropItemSetting::DragReleaseDelegate& callback);
    /// These answer a new control each time, or null over nothing.
    Ref<UEDlgGameObject> GetCurrentHoveredObject();
    Ref<UEDlgGameObject> GetSpecifiedPosHoveredObject(const Vector2& screenTouchPos);

    UE_HIDDEN Handle<UIDragDropItemSetting> mDragDropItem() const { return Wrapped<UIDragDropItemSetting>(); }
};

// The callback is stored in the component, not in this control.
class UE_SCRIPT UEDlgDragRelease : public UEToolkitObject {
public:
    using UEToolkitObject::UEToolkitObject;

    /// Replaces any earlier one.
    void SetOnDragReleaseCallback(const UIDragRelease::DelegateDragRelease& callback);

    UE_HIDDEN Handle<UIDragRelease> mDragRelease() const { return Wrapped<UIDragRelease>(); }
};

} // namespace UEDialog
