#pragma once

#include "core/Prelude.h"
#include "host/gesture/Gesture.h"
#include "host/math/Vector3.h"
#include "host/object/Behaviour.h"

namespace Host {
class AlphaTween;
class Widget;
} // namespace Host

namespace UEDialog {

enum class UIJoystickType : int32_t {
    CenterFixed = 0,
    /// The centre jumps to the touch, and stays there.
    CenterFixedOnTouchStart = 1,
    /// The centre jumps to the touch, and is dragged along when the finger leaves the rim.
    CenterFollowTouch = 2,
};

/// The on-screen movement stick. It follows one finger of the recognizer's joystick channel, and keeps that finger
/// from the other touch behaviours. Marker objects give its geometry, in world units. Main thread only.
class UE_SCRIPT UIJoystick : public Behaviour {
public:
    enum class MessageName : int32_t {
        On_JoystickMoveStart = 0,
        On_JoystickMove = 1,
        On_JoystickMoveEnd = 2,
        On_JoystickTap = 3,
        On_JoystickDoubleTap = 4,
    };

    // Each gets the knob's offset from the centre, which is no longer than the radius.
    using JoystickMoveStartHandler = Event<void(float, float)>;
    using JoystickMoveHandler = Event<void(float, float)>;
    using JoystickMoveEndHandler = Event<void(float, float)>;
    using JoystickTapHandler = Event<void(float, float)>;
    using JoystickDoubleTapHandler = Event<void(float, float)>;

    static inline JoystickMoveStartHandler On_JoystickMoveStart;
    /// In every frame in which the finger is beyond the dead zone.
    static inline JoystickMoveHandler On_JoystickMove;
    /// On every reset, also when no move had started.
    static inline JoystickMoveEndHandler On_JoystickMoveEnd;
    static inline JoystickTapHandler On_JoystickTap;
    static inline JoystickDoubleTapHandler On_JoystickDoubleTap;

    UE_SAVED Handle<Widget> _bg;
    UE_SAVED Handle<SceneObject> _center;
    /// The knob.
    UE_SAVED Handle<SceneObject> _button;
    /// Marks the rim.
    UE_SAVED Handle<SceneObject> _border;
    /// Marks the edge of the dead zone.
    UE_SAVED Handle<SceneObject> _beginMove;
    /// The upper right corner of the touch area, in each of the two modes.
    UE_SAVED Handle<SceneObject> _dynamicTouchArea3D;
    UE_SAVED Handle<SceneObject> _dynamicTouchArea2D;
    /// The centre stays as far from the screen's edges as it is from this marker.
    UE_SAVED Handle<SceneObject> _maxEdge;
    /// Further limits of where the centre may go.
    UE_SAVED Handle<SceneObject> TouchMoveMaxPoint;
    UE_SAVED Handle<SceneObject> TouchMoveMinPoint;
    /// Shown while the knob is off the centre, with its x axis toward it.
    UE_SAVED Handle<SceneObject> TouchMoveHeightlight;
    UE_SAVED Handle<AlphaTween> _bgTweenAlpha;
    UE_SAVED bool _hideBackgroundOnTouchEnd = false;
    UE_SAVED float _hideAlpha = 0;
    /// Seconds.
    UE_SAVED float _hideTime = 0;
    bool showDebugLine = false;

    /// It starts enabled, whatever was set before.
    void SetEnable(bool isEnable);
    bool IsEnable() const;
    /// Measures the markers again, after the screen or the layout has changed.
    void CacheValue();
    void SwitchJoystickTouchAreaMode(bool is2DMode);
    void SetJoystickType(UIJoystickType joystickType) { mjoystickType = joystickType; }
    UIJoystickType GetJoystickType() const { return mjoystickType; }
    /// Moves the knob toward a screen point.
    void UpdateJoystickAxis(const Vector2& touchOrMousePos);
    Vector3 RestrictCenterInScreen(const Vector3& pos) const;
    /// Whether a screen point lies beyond the dead zone, around the centre or around its home.
    bool CanMove(const Vector2& touchOrMousePos, bool useInitPos) const;
    /// Lets go of the finger and goes home.
    void ResetJoystick();

    void OnEnable() override;
    void OnDisable() override;

    UE_HIDDEN static void ClearEvents();

protected:
    void Start() override;

private:
    static constexpr int kNoFinger = -1;

    void On_TouchStart(const Gesture& gesture);
    void On_TouchDown(const Gesture& gesture);
    void On_TouchUp(const Gesture& gesture);
    void On_SimpleTap(const Gesture& gesture);
    void On_DoubleTap(const Gesture& gesture);
    void Tap(const Gesture& gesture, MessageName message);
    bool Follows(const Gesture& gesture) const;
    void Listen(bool listen);

    void SetCenterPos(const Vector3& pos);
    void UpdateJoystickUI();
    void UpdateHighlight();
    void CreateEvent(MessageName message) const;
    bool IsTouchOnJoystickArea(const Vector2& touchOrMousePos) const;
    void ShowBackground(bool isShow, bool withAnim);
    void InitStartMaxPos();
    Vector3 GetWorldPos(const Vector2& touchOrMousePos) const;
    static float GetSqrDistance(const Vector3& a, const Vector3& b) { return (a - b).SqrMagnitude(); }

    UIJoystickType mjoystickType = UIJoystickType::CenterFollowTouch;
    float mR = 0;
    float mSqrR = 0;
    float mSqrBeginMoveDist = 0;
    Vector3 mJoystickInitPos;
    Vector3 mStartMaxPos;
    Vector3 mMinPointScreen;
    Vector3 mMaxPointScreen;
    /// Where the centre may go.
    Vector3 mMinPoint;
    Vector3 mMaxPoint;
    int mJoystickFingerIndex = kNoFinger;
    Vector2 mJoystickRealDir;
    bool mIsStrated = false;
    bool mHasSendMoveStart = false;
    /// Keeps the centre's home in its parent's space, so that the home follows the anchors.
    Handle<SceneObject> mCenterInitObj;
    bool mIs2DMode = false;
    bool mIsEnable = false;
};

} // namespace UEDialog
