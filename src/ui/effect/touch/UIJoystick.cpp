/*
 * Turns the touches of one finger into a knob offset and raises static events with it. `Start`
 * records the centre's home and `CacheValue` measures the markers, on which the later geometry
 * rests. A touch that starts in the area claims the finger; each further report moves the knob
 * through `UpdateJoystickAxis` and then raises the move events. Lifting the finger or disabling
 * the object leads to `ResetJoystick`, which puts everything back. All positions are compared in
 * world space, after `GetWorldPos` has converted the screen point.
 */
#include "ui/effect/touch/UIJoystick.h"

#include "core/TransformExtensions.h"
#include "core/UEMonoTools.h"
#include "host/gesture/GestureRecognizer.h"
#include "host/object/FrameLoop.h"
#include "host/render/Camera.h"
#include "host/system/Screen.h"
#include "host/toolkit/tween/ValueTweens.h"
#include "host/toolkit/widget/Widget.h"
#include "ui/dialog/DlgRoot.h"

namespace UEDialog {

namespace {

// The events are static and outlive each joystick, so their handlers are dropped at shutdown.
const FrameHook dropHandlers(FramePhase::Shutdown, &UIJoystick::ClearEvents);

Vector3 PositionOf(const Handle<SceneObject>& object) {
    return object->OwnTransform().Position();
}

} // namespace

void UIJoystick::Start() {
    mIsEnable = mIsStrated = true;
    GestureRecognizer::Create();
    // The home marker is a sibling of the centre and stays put when a touch moves the centre.
    // Without it `CacheValue` measures nothing.
    if (const Handle<Transform> parent = _center ? _center->OwnTransform().Parent() : nullptr) {
        mCenterInitObj = UEMonoTools::NewGameObject("_CenterInitObj");
        UEMonoTools::SetChildIdentity(parent->GetSceneObject(), mCenterInitObj, true);
        TransformExtensions::SetPosition(mCenterInitObj->GetTransform(), PositionOf(_center));
    }
    CacheValue();
}

void UIJoystick::OnEnable() {
    Listen(true);
}

void UIJoystick::OnDisable() {
    Listen(false);
    ResetJoystick();
}

void UIJoystick::Listen(bool listen) {
    const auto set = [&](GestureChannel::Handlers& event, void (UIJoystick::*handler)(const Gesture&)) {
        // Scripts may call `OnEnable` on a joystick that listens already.
        event.Remove({this, handler});
        if (listen)
            event.Add({this, handler});
    };
    GestureChannel& channel = GestureRecognizer::Joystick();
    set(channel.touchStart, &UIJoystick::On_TouchStart);
    set(channel.touchUp, &UIJoystick::On_TouchUp);
    set(channel.touchDown, &UIJoystick::On_TouchDown);
    set(channel.simpleTap, &UIJoystick::On_SimpleTap);
    set(channel.doubleTap, &UIJoystick::On_DoubleTap);
}

void UIJoystick::ClearEvents() {
    On_JoystickMoveStart.Clear();
    On_JoystickMove.Clear();
    On_JoystickMoveEnd.Clear();
    On_JoystickTap.Clear();
    On_JoystickDoubleTap.Clear();
}

// Switching off in the middle of a touch leaves the knob where it is, because `On_TouchDown` no
// longer follows the finger. The reset comes when the finger lifts.
void UIJoystick::SetEnable(bool isEnable) {
    mIsEnable = isEnable;
}

bool UIJoystick::IsEnable() const {
    return mIsEnable && OwnObject().ActiveInHierarchy();
}

void UIJoystick::CacheValue() {
    if (!_center || !_button || !_maxEdge || !_border || !_beginMove || !TouchMoveMaxPoint || !TouchMoveMinPoint ||
        !mCenterInitObj)
        return;
    mMinPointScreen = GetWorldPos({0, 0});
    mMaxPointScreen = GetWorldPos(Vector2(Screen::Width(), Screen::Height()));
    const Vector3 center = PositionOf(_center);
    const float edge = Vector3::Distance(center, PositionOf(_maxEdge));
    // The stricter of the two limits wins. If the screen begins at x = -10 and the edge distance
    // is 2, a marker at -9 gives -8, and a marker at -5 gives -5.
    mMinPoint = Vector3::Max(mMinPointScreen + Vector3(edge, edge), PositionOf(TouchMoveMinPoint));
    mMaxPoint = Vector3::Min(mMaxPointScreen - Vector3(edge, edge), PositionOf(TouchMoveMaxPoint));
    mR = Vector3::Distance(center, PositionOf(_border));
    mSqrR = mR * mR;
    mSqrBeginMoveDist = GetSqrDistance(center, PositionOf(_beginMove));
    // Read from the marker and not from `_center`, which a touch may have moved away from home at
    // this moment.
    mJoystickInitPos = PositionOf(mCenterInitObj);
    InitStartMaxPos();
    if (_hideBackgroundOnTouchEnd)
        ShowBackground(false, true);
}

void UIJoystick::SwitchJoystickTouchAreaMode(bool is2DMode) {
    mIs2DMode = is2DMode;
    InitStartMaxPos();
}

void UIJoystick::InitStartMaxPos() {
    if (_dynamicTouchArea3D && _dynamicTouchArea2D)
        mStartMaxPos = PositionOf(mIs2DMode ? _dynamicTouchArea2D : _dynamicTouchArea3D);
}

// The area is bounded only above and on the right, so it reaches to the left and lower edges of
// the screen.
bool UIJoystick::IsTouchOnJoystickArea(const Vector2& touchOrMousePos) const {
    const Vector3 point = GetWorldPos(touchOrMousePos);
    return point.x < mStartMaxPos.x && point.y < mStartMaxPos.y;
}

Vector3 UIJoystick::GetWorldPos(const Vector2& touchOrMousePos) const {
    const Handle<Camera> camera = DlgRoot::Instance()->Camera2D;
    return camera ? camera->ScreenToWorldPoint(Vector3(touchOrMousePos)) : Vector3();
}

// Clamps x and y and keeps the given depth. With limits of -8 and 8, an x of 9.5 becomes 8. Should
// the limits cross, the upper one wins.
Vector3 UIJoystick::RestrictCenterInScreen(const Vector3& pos) const {
    return Vector3::Min(Vector3::Max(pos, mMinPoint), mMaxPoint).WithZ(pos.z);
}

void UIJoystick::SetCenterPos(const Vector3& pos) {
    if (_center)
        TransformExtensions::SetPosition(_center->GetTransform(), RestrictCenterInScreen(pos));
}

void UIJoystick::UpdateJoystickAxis(const Vector2& touchOrMousePos) {
    if (!_center || !_button)
        return;
    const Vector3 point = GetWorldPos(touchOrMousePos);
    // The centre moves by as much as the finger has run ahead of the knob. With a radius of 1, the
    // centre at 0, the knob on the rim at 1 and the finger at 1.5, the centre goes to 0.5 and the
    // knob ends under the finger again.
    if (mjoystickType == UIJoystickType::CenterFollowTouch && GetSqrDistance(point, PositionOf(_center)) > mSqrR)
        SetCenterPos(PositionOf(_center) + (point - PositionOf(_button)));
    // The centre is read again, since it may have moved just now, or been held back by the screen
    // limits. In the latter case the clamp keeps the knob on the rim.
    mJoystickRealDir = Vector3::ClampMagnitude(point - PositionOf(_center), mR).XY();
    UpdateJoystickUI();
    UpdateHighlight();
}

void UIJoystick::UpdateJoystickUI() {
    if (_button && _center)
        TransformExtensions::SetPosition(_button->GetTransform(), PositionOf(_center) + Vector3(mJoystickRealDir));
}

// The caller must have checked `_button` and `_center`, as `UpdateJoystickAxis` does.
void UIJoystick::UpdateHighlight() {
    if (!TouchMoveHeightlight)
        return;
    // The difference of two local positions is a direction only if both objects share a parent. A
    // zero offset has no direction, so the rotation is left alone then.
    const Vector3 offset = _button->OwnTransform().LocalPosition() - _center->OwnTransform().LocalPosition();
    const bool isOffCenter = offset != Vector3::Zero();
    if (isOffCenter)
        TouchMoveHeightlight->OwnTransform().Rotation(Quaternion::FromToRotation(Vector3::Right(), offset));
    TouchMoveHeightlight->SetActive(isOffCenter);
}

bool UIJoystick::CanMove(const Vector2& touchOrMousePos, bool useInitPos) const {
    if (!_center)
        return false;
    // A tap asks about the home position, because in the moving types the centre has already
    // jumped to the finger and the distance to it would say little.
    const Vector3 origin = useInitPos ? mJoystickInitPos : PositionOf(_center);
    return GetSqrDistance(GetWorldPos(touchOrMousePos), origin) >= mSqrBeginMoveDist;
}

void UIJoystick::ShowBackground(bool isShow, bool withAnim) {
    const float alpha = isShow ? 1 : _hideAlpha;
    if (withAnim && _bg && _bgTweenAlpha) {
        _bgTweenAlpha->method = Easing::EaseOut;
        // Starting from the present alpha lets a fade that is cut short turn round without a jump.
        _bgTweenAlpha->from = _bg->Alpha();
        _bgTweenAlpha->to = alpha;
        _bgTweenAlpha->duration = _hideTime;
        _bgTweenAlpha->ResetToBeginning();
        _bgTweenAlpha->PlayForward();
    } else {
        // A tween still running would overwrite the alpha set below.
        if (_bgTweenAlpha)
            _bgTweenAlpha->Enabled(false);
        if (_bg)
            _bg->Alpha(alpha);
    }
    if (TouchMoveHeightlight && TouchMoveHeightlight->ActiveInHierarchy())
        TouchMoveHeightlight->SetActive(false);
}

// Before `Start` the home position is still zero, and an early `OnDisable` would send the centre
// there.
void UIJoystick::ResetJoystick() {
    if (!mIsStrated)
        return;
    mJoystickRealDir = {};
    // The centre goes first, because the knob is placed relative to it.
    SetCenterPos(mJoystickInitPos);
    UpdateJoystickUI();
    mJoystickFingerIndex = kNoFinger;
    GestureRecognizer::JoystickFinger(kNoFinger);
    mHasSendMoveStart = false;
    if (_hideBackgroundOnTouchEnd)
        ShowBackground(false, false);
    // Raised last, so that a handler finds the finger released and the knob at home. It receives
    // (0, 0).
    CreateEvent(MessageName::On_JoystickMoveEnd);
}

void UIJoystick::CreateEvent(MessageName message) const {
    const auto [x, y] = mJoystickRealDir;
    switch (message) {
    case MessageName::On_JoystickMoveStart: return On_JoystickMoveStart(x, y);
    case MessageName::On_JoystickMove: return On_JoystickMove(x, y);
    case MessageName::On_JoystickMoveEnd: return On_JoystickMoveEnd(x, y);
    case MessageName::On_JoystickTap: return On_JoystickTap(x, y);
    case MessageName::On_JoystickDoubleTap: return On_JoystickDoubleTap(x, y);
    }
}

// Any event may reset or disable the joystick, so the handlers ask this again after raising one.
bool UIJoystick::Follows(const Gesture& gesture) const {
    return IsEnable() && gesture.fingerIndex == mJoystickFingerIndex;
}

void UIJoystick::On_TouchStart(const Gesture& gesture) {
    if (!IsEnable() || gesture.isOverWidget || !IsTouchOnJoystickArea(gesture.position))
        return;
    mHasSendMoveStart = false;
    mJoystickFingerIndex = gesture.fingerIndex;
    if (mjoystickType != UIJoystickType::CenterFixed)
        SetCenterPos(GetWorldPos(gesture.position));
    else if (CanMove(gesture.position, false))
        CreateEvent(MessageName::On_JoystickMoveStart);
    if (!Follows(gesture))
        return;
    UpdateJoystickAxis(gesture.position);
    if (_hideBackgroundOnTouchEnd)
        ShowBackground(true, true);
}

void UIJoystick::On_TouchDown(const Gesture& gesture) {
    if (!Follows(gesture))
        return;
    // The claim is renewed with each report of the finger.
    GestureRecognizer::JoystickFinger(mJoystickFingerIndex);
    UpdateJoystickAxis(gesture.position);
    if (!CanMove(gesture.position, false))
        return;
    // The first report beyond the dead zone raises both the start and a move. Sliding back into
    // the dead zone pauses the moves without an end event, and leaving it again raises no second
    // start.
    if (!std::exchange(mHasSendMoveStart, true))
        CreateEvent(MessageName::On_JoystickMoveStart);
    if (Follows(gesture))
        CreateEvent(MessageName::On_JoystickMove);
}

void UIJoystick::On_TouchUp(const Gesture& gesture) {
    // Also while switched off, or the finger would stay claimed.
    if (gesture.fingerIndex == mJoystickFingerIndex)
        ResetJoystick();
}

void UIJoystick::On_SimpleTap(const Gesture& gesture) {
    Tap(gesture, MessageName::On_JoystickTap);
}

void UIJoystick::On_DoubleTap(const Gesture& gesture) {
    Tap(gesture, MessageName::On_JoystickDoubleTap);
}

// A tap counts while its finger is still followed, so one that arrives after the reset in
// `On_TouchUp` raises nothing.
void UIJoystick::Tap(const Gesture& gesture, MessageName message) {
    if (Follows(gesture) && !CanMove(gesture.position, true))
        CreateEvent(message);
    if (Follows(gesture))
        UpdateJoystickAxis(gesture.position);
}

} // namespace UEDialog
