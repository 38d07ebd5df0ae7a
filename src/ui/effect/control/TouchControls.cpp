/*
 * Forwards script reads, writes and commands to the touch component behind each control. Each
 * method first asks the control's accessor for the component; without one, a getter answers a
 * fixed default and a setter or command does nothing. The defaults aren't all zero: a speed reads
 * 1, for example, so a plausible value doesn't prove that a component is there. Controls given as
 * arguments become transforms on the way in, and scene objects found under a touch are wrapped in
 * new controls on the way out.
 */
#include "ui/effect/control/TouchControls.h"

#include "ui/control/UEDlgGameObject.h"

namespace UEDialog {

Handle<Transform> UEDlgTouchDragMove::target() const {
    return mDragMove() ? mDragMove()->target : nullptr;
}

// A null handle isn't filtered out: it overwrites the earlier target.
void UEDlgTouchDragMove::target(const Handle<Transform>& value) {
    if (mDragMove())
        mDragMove()->target = value;
}

float UEDlgTouchDragMove::speed() const {
    return mDragMove() ? mDragMove()->speed : 1;
}

void UEDlgTouchDragMove::speed(float value) {
    if (mDragMove())
        mDragMove()->speed = value;
}

// A missing component reads the same as one that is switched off.
bool UEDlgTouchDragMove::enable() const {
    return mDragMove() ? mDragMove()->enable : false;
}

void UEDlgTouchDragMove::enable(bool value) {
    if (mDragMove())
        mDragMove()->enable = value;
}

UITouchDragMove::DragEffect UEDlgTouchDragMove::dragEffect() const {
    return mDragMove() ? mDragMove()->dragEffect : UITouchDragMove::DragEffect::None;
}

void UEDlgTouchDragMove::dragEffect(UITouchDragMove::DragEffect value) {
    if (mDragMove())
        mDragMove()->dragEffect = value;
}

// The component keeps a `Vector3` but scripts see only x and y: a center of (10, 20, 5) reads as
// (10, 20).
Vector2 UEDlgTouchDragMove::center() const {
    return mDragMove() ? mDragMove()->center.XY() : Vector2();
}

// Replaces the whole vector. The new z comes from the conversion of `value`; the earlier z isn't
// carried over.
void UEDlgTouchDragMove::center(const Vector2& value) {
    if (mDragMove())
        mDragMove()->center = Vector3(value);
}

// Without a component this is 300 by 200, not the zero vector that `center` answers.
Vector2 UEDlgTouchDragMove::size() const {
    return mDragMove() ? mDragMove()->size.XY() : Vector2(300, 200);
}

void UEDlgTouchDragMove::size(const Vector2& value) {
    if (mDragMove())
        mDragMove()->size = Vector3(value);
}

void UEDlgTouchDragMove::SetTargetPosition(const Vector3& localPos) {
    if (mDragMove())
        mDragMove()->SetTargetPosition(localPos);
}

void UEDlgTouchDragMove::RefreshDragMove() {
    if (mDragMove())
        mDragMove()->RefreshDragMove();
}

bool UEDlgTouchDragMove::IsUseCustomDirection() const {
    return mDragMove() && mDragMove()->IsUseCustomDirection();
}

// Both ends go over in one call. A null control is passed on as a null transform, not skipped, so
// it can't be used to mean "keep the earlier end".
void UEDlgTouchDragMove::SetCustomContentStartAndEnd(const Ref<UEDlgObjectBase>& contentStart,
                                                     const Ref<UEDlgObjectBase>& contentEnd) {
    if (mDragMove())
        mDragMove()->SetCustomContentStartAndEnd(contentStart ? contentStart->GetTransform(false) : nullptr,
                                                 contentEnd ? contentEnd->GetTransform(false) : nullptr);
}

Vector3 UEDlgTouchDragMove::GetCustomMoveDirection() const {
    return mDragMove() ? mDragMove()->GetCustomMoveDirection() : Vector3::Zero();
}

// Zero can also be a real position, so it doesn't show by itself that the component is missing.
Vector3 UEDlgTouchDragMove::GetCustomAreaStartPosition(bool isWorldSpace) const {
    return mDragMove() ? mDragMove()->GetCustomAreaStartPosition(isWorldSpace) : Vector3::Zero();
}

Vector3 UEDlgTouchDragMove::GetCustomAreaEndPosition(bool isWorldSpace) const {
    return mDragMove() ? mDragMove()->GetCustomAreaEndPosition(isWorldSpace) : Vector3::Zero();
}

Handle<Transform> UEDlgTouchDragRotate::target() const {
    return mDragRotate() ? mDragRotate()->target : nullptr;
}

void UEDlgTouchDragRotate::target(const Handle<Transform>& value) {
    if (mDragRotate())
        mDragRotate()->target = value;
}

float UEDlgTouchDragRotate::speed() const {
    return mDragRotate() ? mDragRotate()->speed : 1;
}

void UEDlgTouchDragRotate::speed(float value) {
    if (mDragRotate())
        mDragRotate()->speed = value;
}

bool UEDlgTouchDragRotate::enable() const {
    return mDragRotate() ? mDragRotate()->enable : false;
}

void UEDlgTouchDragRotate::enable(bool value) {
    if (mDragRotate())
        mDragRotate()->enable = value;
}

void UEDlgTouchDragRotate::maxAngle(float value) {
    if (mDragRotate())
        mDragRotate()->maxAngle = value;
}

void UEDlgTouchDragRotate::defaultRotate(const Quaternion& value) {
    if (mDragRotate())
        mDragRotate()->defaultRotate = value;
}

Handle<Transform> UEDlgTouchPinchZoom::target() const {
    return mPinchZoom() ? mPinchZoom()->target : nullptr;
}

void UEDlgTouchPinchZoom::target(const Handle<Transform>& value) {
    if (mPinchZoom())
        mPinchZoom()->target = value;
}

float UEDlgTouchPinchZoom::speed() const {
    return mPinchZoom() ? mPinchZoom()->speed : 1;
}

void UEDlgTouchPinchZoom::speed(float value) {
    if (mPinchZoom())
        mPinchZoom()->speed = value;
}

bool UEDlgTouchPinchZoom::enable() const {
    return mPinchZoom() ? mPinchZoom()->enable : false;
}

void UEDlgTouchPinchZoom::enable(bool value) {
    if (mPinchZoom())
        mPinchZoom()->enable = value;
}

// Without a component the four limits read 0.3, 2.5, 0.5 and 2. The final range then lies inside
// the wider one, as 0.3 < 0.5 and 2 < 2.5.
float UEDlgTouchPinchZoom::minScale() const {
    return mPinchZoom() ? mPinchZoom()->minScale : 0.3f;
}

// The limits are stored as given, with no comparison here; the caller keeps each minimum below its
// maximum.
void UEDlgTouchPinchZoom::minScale(float value) {
    if (mPinchZoom())
        mPinchZoom()->minScale = value;
}

float UEDlgTouchPinchZoom::maxScale() const {
    return mPinchZoom() ? mPinchZoom()->maxScale : 2.5f;
}

void UEDlgTouchPinchZoom::maxScale(float value) {
    if (mPinchZoom())
        mPinchZoom()->maxScale = value;
}

float UEDlgTouchPinchZoom::minScaleFinal() const {
    return mPinchZoom() ? mPinchZoom()->minScaleFinal : 0.5f;
}

void UEDlgTouchPinchZoom::minScaleFinal(float value) {
    if (mPinchZoom())
        mPinchZoom()->minScaleFinal = value;
}

float UEDlgTouchPinchZoom::maxScaleFinal() const {
    return mPinchZoom() ? mPinchZoom()->maxScaleFinal : 2;
}

void UEDlgTouchPinchZoom::maxScaleFinal(float value) {
    if (mPinchZoom())
        mPinchZoom()->maxScaleFinal = value;
}

void UEDlgTouchPinchZoom::SetScaleRatio(float scaleRatio) {
    if (mPinchZoom())
        mPinchZoom()->SetScaleRatio(scaleRatio);
}

void UEDlgJoystick::ResetJoystick() {
    if (mJoystick())
        mJoystick()->ResetJoystick();
}

void UEDlgJoystick::SetJoystickType(UIJoystickType joystickType) {
    if (mJoystick())
        mJoystick()->SetJoystickType(joystickType);
}

// `CenterFixed` is also the answer without a component, so it doesn't prove that this type was
// set.
UIJoystickType UEDlgJoystick::GetJoystickType(UIJoystickType unused) const {
    return mJoystick() ? mJoystick()->GetJoystickType() : UIJoystickType::CenterFixed;
}

void UEDlgJoystick::CacheValue() {
    if (mJoystick())
        mJoystick()->CacheValue();
}

void UEDlgJoystick::SetJoystickEnable(bool isEnable) {
    if (mJoystick())
        mJoystick()->SetEnable(isEnable);
}

bool UEDlgJoystick::IsJoystickEnable() const {
    return mJoystick() && mJoystick()->IsEnable();
}

void UEDlgJoystick::SwitchJoystickTouchAreaMode(bool is2DMode) {
    if (mJoystick())
        mJoystick()->SwitchJoystickTouchAreaMode(is2DMode);
}

void UEDlgDragDropItem::SetDragReleaseCallback(const UIDragDropItemSetting::DragReleaseDelegate& callback) {
    if (mDragDropItem())
        mDragDropItem()->SetDragReleaseCallback(callback);
}

// The hit is held in a local, so the object tested for null is the very one that gets wrapped.
// This control goes to the new one as its first constructor argument.
Ref<UEDlgGameObject> UEDlgDragDropItem::GetCurrentHoveredObject() {
    const Handle<SceneObject> hit = mDragDropItem() ? mDragDropItem()->GetCurrentHoveredObject() : nullptr;
    return hit ? New<UEDlgGameObject>(this, hit) : nullptr;
}

// Works like `GetCurrentHoveredObject`, but the component is asked about the position given by the
// caller.
Ref<UEDlgGameObject> UEDlgDragDropItem::GetSpecifiedPosHoveredObject(const Vector2& screenTouchPos) {
    const Handle<SceneObject> hit =
        mDragDropItem() ? mDragDropItem()->GetSpecifiedPosHoveredObject(screenTouchPos) : nullptr;
    return hit ? New<UEDlgGameObject>(this, hit) : nullptr;
}

// Sets the component's `_callback` directly, where the drag and drop item hands its callback to a
// method of the component.
void UEDlgDragRelease::SetOnDragReleaseCallback(const UIDragRelease::DelegateDragRelease& callback) {
    if (mDragRelease())
        mDragRelease()->_callback.Set(callback);
}

} // namespace UEDialog
