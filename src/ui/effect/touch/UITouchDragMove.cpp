/*
 * Drags content with one finger, lets it glide on after release and keeps it within an area. Input
 * comes either from the UI camera or, with `touchAnyWhere`, from the gesture channel; both end in
 * `Press`, `DragTo` and `Lift`. `DragTo` projects the finger onto a plane and passes the
 * difference to `Drag`, which moves the content and builds up momentum for `_LateUpdate` to spend.
 * Bounds and area are both measured relative to `mTrans`, an origin that `PlaceOrigin` holds at
 * its starting place. `Constrain` compares the two and corrects the content at once or by a
 * spring.
 */
#include "ui/effect/touch/UITouchDragMove.h"

#include "core/TransformExtensions.h"
#include "core/UEMonoTools.h"
#include "host/gesture/GestureRecognizer.h"
#include "host/object/Scene.h"
#include "host/physics/Collider.h"
#include "host/reflect/EnumNames.h"
#include "host/render/Camera.h"
#include "host/toolkit/LiveList.h"
#include "host/toolkit/event/EventCamera.h"
#include "host/toolkit/layout/WidgetBounds.h"
#include "host/toolkit/scroll/PositionSpring.h"
#include "host/toolkit/scroll/ScrollMath.h"

#include <fmt/format.h>

namespace UEDialog {

namespace {

constexpr float kSpringStrength = 13;
constexpr float kGlideDamping = 9;
constexpr float kMomentumBlend = 0.67f;
/// World units.
constexpr float kLeastMomentum = 0.0001f;
/// A smaller correction is only the rounding of the measurement, and must not end a glide.
constexpr float kLeastCorrection = 0.001f;
constexpr float kLeastTimeScale = 0.01f;
constexpr int kRightMouseButton = -2;
constexpr int kMiddleMouseButton = -3;

LiveList<UITouchDragMove>& EnabledDragMoves() {
    return LiveList<UITouchDragMove>::Instance();
}

bool HasSeveralTouches() {
    return GestureRecognizer::TouchCount() >= 2;
}

Vector3 PositionOf(const Handle<Transform>& marker, bool isWorldSpace) {
    return isWorldSpace ? marker->Position() : marker->LocalPosition();
}

// The corners run from lower left to upper left, upper right and lower right.
std::array<Vector3, 4> CornersOfBox(const Bounds& box) {
    const Vector3 low = box.Min();
    const Vector3 high = box.Max();
    return {{{low.x, low.y, high.z}, {low.x, high.y, high.z}, {high.x, high.y, low.z}, {high.x, low.y, low.z}}};
}

void SpringTo(const Handle<Transform>& content, const Vector3& position, bool worldSpace) {
    const Handle<PositionSpring> spring = PositionSpring::Begin(content->GetSceneObject(), position, kSpringStrength);
    // Presses are accepted while time stands still, so the spring has to work then too.
    spring->ignoreTimeScale = true;
    spring->worldSpace = worldSpace;
}

} // namespace

// `center` and `size` keep their old values if the custom direction is switched off or a marker is
// absent.
void UITouchDragMove::CustomDirection::Init(const Handle<Transform>& t, Vector3& center, Vector3& size) {
    if (!t)
        return;
    CalculateCustomDirction();
    CalculateRelativeCenterAndSize(t, center, size);
}

void UITouchDragMove::CustomDirection::CalculateCustomDirction() {
    // Both markers need the same parent for this difference to be a direction.
    if (areaStart && areaEnd)
        mMoveDirection = areaEnd->LocalPosition() - areaStart->LocalPosition();
}

void UITouchDragMove::CustomDirection::CalculateRelativeCenterAndSize(const Handle<Transform>& t, Vector3& center,
                                                                      Vector3& size) const {
    if (!enable || !areaStart || !areaEnd || !t)
        return;
    const Vector3 start = t->InverseTransformPoint(areaStart->Position());
    const Vector3 end = t->InverseTransformPoint(areaEnd->Position());
    center = (start + end) / 2;
    // The end may lie below or to the left of the start. From (0, 0) to (100, -200) the centre is
    // (50, -100) and the size (100, 200).
    size = Vector3::Abs(end - start);
}

Bounds UITouchDragMove::CustomDirection::CalculateRelativeBounds(const Handle<Transform>& t) const {
    if (!contentStart || !contentEnd || !t)
        return {};
    return Bounds::FromMinMax(t->InverseTransformPoint(contentStart->Position()),
                              t->InverseTransformPoint(contentEnd->Position()));
}

// Keeps the length of the offset but lays it along the line from start to end; the sign of the
// free axis tells which way. For a line along (3, 4), a horizontal offset of -10 becomes (-6, -8).
// With a free move direction an error is logged and the content goes toward the end.
Vector3 UITouchDragMove::CustomDirection::ChangeToCustomOffset(const Vector3& offset, MoveDirection moveDir) const {
    if (!enable)
        return offset;
    float sign = 1;
    if (moveDir == MoveDirection::Horizontal)
        sign = offset.x > 0 ? 1 : -1;
    else if (moveDir == MoveDirection::Vertical)
        sign = offset.y > 0 ? 1 : -1;
    else
        UELogMan::LogError(fmt::format("MoveDirection.{} is not support for custom direction.", EnumName(moveDir)));
    return mMoveDirection.Normalized() * offset.Magnitude() * sign;
}

void UITouchDragMove::CustomDirection::SetContentStartAndEnd(const Handle<Transform>& start,
                                                             const Handle<Transform>& end) {
    contentStart = start;
    contentEnd = end;
}

Vector3 UITouchDragMove::CustomDirection::GetAreaStartPosition(bool isWorldSpace) const {
    return areaStart && areaEnd ? PositionOf(areaStart, isWorldSpace) : Vector3();
}

Vector3 UITouchDragMove::CustomDirection::GetAreaEndPosition(bool isWorldSpace) const {
    return areaEnd ? PositionOf(areaEnd, isWorldSpace) : Vector3();
}

void UITouchDragMove::Start() {
    if (!target)
        target = GetTransform();
    // This is the place of the behaviour's own object, which need not be the target.
    mOriPos = OwnTransform().Position();
    mTrans = SceneObject::Create("OriTransform_" + target->Name(), GetTransform())->GetTransform();
    mTrans->Rotation(Quaternion::Identity());
    mTargetPos = target->Position();
    mCachedCollider = GetComponent<Collider>();
    customDirection.Init(mTrans, center, size);
    // Applied again here, because a call before `Start` had no collider to switch yet.
    EnableTouchAnyWhere(touchAnyWhere);
}

void UITouchDragMove::EnableTouchAnyWhere(bool enableTouchAnyWhere) {
    touchAnyWhere = enableTouchAnyWhere;
    // With the collider off, the UI camera no longer finds this object by it, and the gesture
    // handlers do the work instead.
    if (mCachedCollider)
        mCachedCollider->Enabled(!enableTouchAnyWhere);
    if (enableTouchAnyWhere) {
        UpdateBounds();
        GestureRecognizer::Create();
    }
}

void UITouchDragMove::OnEnable() {
    EnabledDragMoves().Add(this);
    // The handlers are attached in both modes and test `touchAnyWhere` themselves, so the mode can
    // change without attaching them anew.
    GestureChannel& channel = GestureRecognizer::Ordinary();
    channel.touchStart.Add({this, &UITouchDragMove::OnTouchStart});
    channel.touchDown.Add({this, &UITouchDragMove::OnTouchDown});
    channel.touchUp.Add({this, &UITouchDragMove::OnTouchUp});
}

void UITouchDragMove::OnDisable() {
    EnabledDragMoves().Remove(this);
    // A finger that is down now must not carry on its drag after the next `OnEnable`.
    mStarted = mPressed = false;
    GestureChannel& channel = GestureRecognizer::Ordinary();
    channel.touchStart.Remove({this, &UITouchDragMove::OnTouchStart});
    channel.touchDown.Remove({this, &UITouchDragMove::OnTouchDown});
    channel.touchUp.Remove({this, &UITouchDragMove::OnTouchUp});
}

void UITouchDragMove::UpdateUITouchDragMove() {
    EnabledDragMoves().Step("UITouchDragMove._Update", [](UITouchDragMove& drag) { drag._Update(); });
}

void UITouchDragMove::LateUpdateUITouchDragMove() {
    EnabledDragMoves().Step("UITouchDragMove._LateUpdate", [](UITouchDragMove& drag) { drag._LateUpdate(); });
}

void UITouchDragMove::_Update() {
    PlaceOrigin();
}

// The origin is a child and would move with its parent. Resetting it to the recorded position
// keeps the measurements in a frame that stands still.
void UITouchDragMove::PlaceOrigin() {
    if (!mTrans)
        return;
    TransformExtensions::SetPosition(mTrans, mOriPos);
    // Undoing its own object's scale leaves the origin at the parent's.
    const auto undo = [](float scale) { return std::abs(scale) > Math::ZeroLength ? 1 / scale : 1; };
    const Vector3 scale = OwnTransform().LocalScale();
    TransformExtensions::SetLocalScale(mTrans, {undo(scale.x), undo(scale.y), undo(scale.z)});
}

void UITouchDragMove::_LateUpdate() {
    if (!target || mMomentum.Magnitude() < kLeastMomentum)
        return;
    const float seconds = Time::UnscaledDelta();
    // Momentum also fades while the finger is down, so holding still before the release leaves
    // little or no glide.
    const Vector3 step = ScrollMath::Dampen(mMomentum, kGlideDamping, seconds);
    if (mPressed)
        return;
    Move(step);
    // The origin is a child of the behaviour's object, which may be the content that has just moved.
    PlaceOrigin();
    // Measured after the origin is back in place, since the bounds are relative to it.
    UpdateBounds();
    // Within the area no spring may pull against the glide. If a correction was made, `Constrain`
    // has already ended the momentum.
    if (!Constrain(dragEffect == DragEffect::None))
        CancelSpring();
    ScrollMath::Dampen(mMomentum, kGlideDamping, seconds);
    if (mMomentum.Magnitude() < kLeastMomentum)
        CancelMovement();
}

// A gesture names its own finger. The UI camera's last touch may be another, such as the one on the joystick.
void UITouchDragMove::OnTouchStart(const Gesture& gesture) {
    if (touchAnyWhere)
        Press(gesture.fingerIndex);
}

void UITouchDragMove::OnTouchDown(const Gesture& gesture) {
    if (touchAnyWhere)
        DragTo(gesture.fingerIndex, gesture.position);
}

void UITouchDragMove::OnTouchUp(const Gesture& gesture) {
    if (touchAnyWhere)
        Lift(gesture.fingerIndex);
}

void UITouchDragMove::OnPress(bool pressed) {
    if (pressed)
        Press(EventCamera::CurrentTouchId());
    else
        Lift(EventCamera::CurrentTouchId());
}

void UITouchDragMove::OnDrag(const Vector2&) {
    const PointerTouch* touch = EventCamera::CurrentTouch();
    DragTo(EventCamera::CurrentTouchId(), touch ? touch->position : GestureRecognizer::FingerPosition(0));
}

// Acts as a press without any drag, which stops the content, measures it and brings it back into
// the area. It has an effect only where a real press would be accepted.
void UITouchDragMove::RefreshDragMove() {
    OnPress(true);
    OnPress(false);
}

bool UITouchDragMove::AcceptsPresses() const {
    const int touchId = EventCamera::CurrentTouchId();
    // A full pause is accepted, but a scale between 0 and 0.01 is not.
    const bool timeRuns = Time::Scale() >= kLeastTimeScale || Time::Scale() == 0;
    return enable && mTrans && touchId != kRightMouseButton && touchId != kMiddleMouseButton && timeRuns &&
           IsActiveAndEnabled() && target;
}

void UITouchDragMove::Press(int touchId) {
    // A second finger cannot take over a drag, and `mTrans` is known to exist below.
    if (mPressed || HasSeveralTouches() || !AcceptsPresses())
        return;
    // Makes the first `DragTo` record the finger's place without moving the content.
    mStarted = false;
    mPressed = true;
    mTouchID = touchId;
    CancelMovement();
    // `CancelMovement` rounds the content's position and may shift it, so the bounds are taken
    // afterwards.
    UpdateBounds();
    CancelSpring();
    mPlane = Plane(mTrans->Rotation() * Vector3::Back(), EventCamera::LastWorldPosition());
}

void UITouchDragMove::Lift(int touchId) {
    const bool endsDrag = mPressed && mTouchID == touchId;
    // Cleared before the check below, or a behaviour disabled through `enable` would stay pressed.
    if (endsDrag)
        mPressed = false;
    if (!AcceptsPresses())
        return;
    if (HasSeveralTouches())
        UpdateBounds();
    // Only the end of its own drag, and only with the spring effect, lets the content travel back.
    // Otherwise it is corrected at once.
    Constrain(!endsDrag || dragEffect != DragEffect::Spring);
}

void UITouchDragMove::DragTo(int touchId, const Vector2& screenPoint) {
    if (!mPressed || mTouchID != touchId)
        return;
    const Handle<Camera> camera =
        EventCamera::CurrentCamera() ? EventCamera::CurrentCamera() : EventCamera::CameraForLayer(OwnObject().Layer());
    if (!enable || HasSeveralTouches() || !IsActiveAndEnabled() || !target || !camera) {
        // The finger moves on meanwhile, and the content must not jump after it.
        mStarted = false;
        return;
    }
    if (PointerTouch* touch = EventCamera::CurrentTouch())
        touch->clickNotification = PointerTouch::ClickNotification::BasedOnDelta;
    const Ray ray = camera->ScreenPointToRay(Vector3(screenPoint));
    float distance = 0;
    // A ray that misses the plane leaves `mLastPos` alone, so the next hit covers the whole way
    // since the last one.
    if (!mPlane.Raycast(ray, distance))
        return;
    const Vector3 point = ray.GetPoint(distance);
    const Vector3 offset = point - std::exchange(mLastPos, point);
    // If the finger is first seen at x = 100 and then at 103, the offsets are 0 and 3.
    Drag(std::exchange(mStarted, true) ? WithoutLockedAxis(offset) : Vector3());
}

void UITouchDragMove::Drag(Vector3 worldOffset) {
    // A zero offset skips the conversion, since it has no direction to turn.
    if (worldOffset.x != 0 || worldOffset.y != 0) {
        // Speed and custom direction apply in the target's local axes, and depth is removed there.
        const Vector3 local = (target->InverseTransformDirection(worldOffset) * speed).WithZ(0);
        worldOffset = target->TransformDirection(customDirection.ChangeToCustomOffset(local, moveDirection));
    }
    // With a `momentumAmount` of 50, a step of 10 units adds 10 * 0.5 * 0.67 = 3.35 to the
    // momentum.
    if (dragEffect != DragEffect::None)
        mMomentum = Vector3::Lerp(mMomentum, mMomentum + worldOffset * (momentumAmount * 0.01f), kMomentumBlend);
    const Vector3 before = target->LocalPosition();
    Move(worldOffset);
    // The bounds follow the distance really moved, which rounding can make different from
    // `worldOffset`. This saves measuring the content on each drag.
    mBounds.center += target->LocalPosition() - before;
    // With the spring effect the content may be pulled out of the area until `Lift` sends it back.
    if (dragEffect != DragEffect::Spring)
        Constrain(true);
}

// `mTargetPos` is not updated here. The `CancelMovement` in the next `Press` reads where the
// spring has brought the content.
void UITouchDragMove::SetTargetPosition(const Vector3& localPos) {
    if (target)
        SpringTo(target, localPos, !target->Parent());
}

void UITouchDragMove::Move(const Vector3& worldDelta) {
    if (enable)
        SetTargetWorldPosition(mTargetPos + worldDelta);
}

// `mTargetPos` keeps the exact position while the content gets whole local units, so slow drags
// are not lost. In an unscaled parent, three steps of 0.4 from 0 show 0, 1 and 1, whereas rounding
// each step by itself would stay at 0.
void UITouchDragMove::SetTargetWorldPosition(const Vector3& worldPos) {
    mTargetPos = worldPos;
    if (!target)
        return;
    if (!target->Parent())
        return TransformExtensions::SetPosition(target, worldPos);
    const Vector3 local = target->Parent()->InverseTransformPoint(worldPos);
    TransformExtensions::SetLocalPosition(target, {Math::Round(local.x), Math::Round(local.y), local.z});
}

void UITouchDragMove::CancelMovement() {
    mTargetPos = mMomentum = {};
    if (!target)
        return;
    const Vector3 local = target->LocalPosition();
    TransformExtensions::SetLocalPosition(target, {Math::Round(local.x), Math::Round(local.y), Math::Round(local.z)});
    // Reading the position back drops the fraction kept so far, and the next move starts from what
    // is shown.
    mTargetPos = target->Position();
}

void UITouchDragMove::CancelSpring() {
    if (target)
        PositionSpring::Cancel(target->GetSceneObject());
}

// If the target or the origin is absent, the widget measurement is skipped and the last bounds
// stay.
void UITouchDragMove::UpdateBounds() {
    if (IsUseCustomDirection())
        mBounds = customDirection.CalculateRelativeBounds(mTrans);
    else if (target && mTrans)
        mBounds = WidgetBounds::Relative(mTrans, target);
}

bool UITouchDragMove::Constrain(bool immediate) {
    const bool moved = ConstrainTargetToBounds(target, mBounds, immediate);
    // Brings `mTargetPos` in line with the corrected position; otherwise the next `Move` would
    // start from the old one and undo the correction.
    if (moved)
        CancelMovement();
    return moved;
}

// Returns whether a correction was made or begun. `targetBounds` is shifted along only in the
// immediate case, because a spring has yet to move the content.
bool UITouchDragMove::ConstrainTargetToBounds(const Handle<Transform>& content, Bounds& targetBounds, bool immediate) {
    const Vector3 offset =
        GetOffsetAlongMoveDirection(CalculateConstrainOffset(targetBounds.Min(), targetBounds.Max()));
    if (!content || offset.Magnitude() < kLeastCorrection)
        return false;
    if (immediate) {
        TransformExtensions::AddLocalPosition(content, offset);
        targetBounds.center += offset;
        // An earlier spring would pull the content away from its corrected place.
        PositionSpring::Cancel(content->GetSceneObject());
    } else {
        SpringTo(content, content->LocalPosition() + offset, false);
    }
    return true;
}

Vector3 UITouchDragMove::CalculateConstrainOffset(const Vector3& min, const Vector3& max) {
    return ScrollMath::ConstrainOffset(Bounds::FromMinMax(min, max), Bounds(center, size));
}

// A custom line may be slanted, so its correction needs both axes. Otherwise content that is
// locked on an axis is not corrected along it either.
Vector3 UITouchDragMove::GetOffsetAlongMoveDirection(const Vector3& offset) const {
    return IsUseCustomDirection() ? offset : WithoutLockedAxis(offset);
}

Vector3 UITouchDragMove::WithoutLockedAxis(const Vector3& offset) const {
    if (moveDirection == MoveDirection::Horizontal)
        return offset.WithY(0);
    return moveDirection == MoveDirection::Vertical ? offset.WithX(0) : offset;
}

// Centre first, then the full size and not half of it.
std::array<float, 6> UITouchDragMove::finalClipRegion() const {
    return {center.x, center.y, center.z, size.x, size.y, size.z};
}

std::array<Vector3, 4> UITouchDragMove::worldCorners() const {
    // Before `Start` there is no origin yet, and the object's own transform stands in for it.
    const Transform& origin = mTrans ? *mTrans : OwnTransform();
    std::array<Vector3, 4> corners = CornersOfBox(Bounds(center, size));
    for (Vector3& corner : corners)
        corner = origin.TransformPoint(corner);
    return corners;
}

// These corners are relative to the origin, unlike those of `worldCorners`, and are as old as the
// last update of the bounds.
std::array<Vector3, 4> UITouchDragMove::GetTargetCorners() const {
    return CornersOfBox(mBounds);
}

// The new markers take effect with the next `UpdateBounds`, for example at the next press.
void UITouchDragMove::SetCustomContentStartAndEnd(const Handle<Transform>& contentStart,
                                                  const Handle<Transform>& contentEnd) {
    customDirection.SetContentStartAndEnd(contentStart, contentEnd);
}

Vector3 UITouchDragMove::GetCustomMoveDirection() const {
    return customDirection.GetMoveDirection();
}

Vector3 UITouchDragMove::GetCustomAreaStartPosition(bool isWorldSpace) const {
    return customDirection.GetAreaStartPosition(isWorldSpace);
}

Vector3 UITouchDragMove::GetCustomAreaEndPosition(bool isWorldSpace) const {
    return customDirection.GetAreaEndPosition(isWorldSpace);
}

} // namespace UEDialog
