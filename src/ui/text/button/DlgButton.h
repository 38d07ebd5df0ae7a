#pragma once

#include "host/script/LuaValue.h"
#include "host/toolkit/event/PointerHandler.h"
#include "ui/dialog/setting/DlgViewBaseSetting.h"
#include "ui/text/button/SelectChange.h"

#include <limits>

namespace Host {
class Collider;
}

namespace UEDialog {

class MoveAlongBase;

/// Turns the pointer's events on its object, which needs a collider, into guarded button events with sounds. It also
/// owns the button's looks: pressed, gray, highlighted, locked, custom states, a badge and a trail. Times are seconds.
/// Main thread only.
class UE_SCRIPT DlgButton : public DlgViewBaseSetting, public PointerHandler {
public:
    enum class ButtonEvent : int32_t { Click, PressDown, PressUp, LongPress, KeepPressTick };
    enum class LockType : int32_t { None, ShowLock, Gray, LockAndGray, Hide };
    enum class CustomChangesState : int32_t {
        None = -1,
        State1,
        State2,
        State3,
        State4,
        State5,
        State6,
        State7,
        State8,
        State9,
        State10,
    };
    enum class RedPointType : int32_t { None = -1, Warning, Red, Yellow, TimeLimit, New, Lock };
    enum class RedPointPivot : int32_t { BottomLeft, TopLeft, TopRight, BottomRight };
    enum class RedPointDepth : int32_t { HigherThanTarget, MaxInButton, CustomDepth };
    enum class EffectSurroundType : int32_t { Rect, Circle, Polygon };

    using ButtonDelegate = Delegate<void()>;
    /// Hears whether the touch ended over the button.
    using ButtonDetailDelegate = Delegate<void(bool)>;
    using ButtonLockDelegate = Delegate<void(const LuaValue&)>;

    struct UE_SCRIPT UE_RECORD UE_BY_REFERENCE SoundSetting {
        bool EnableSound = true;
        /// The one event that sounds.
        ButtonEvent Event = ButtonEvent::Click;
        bool UseDefault = true;
        std::string CustomSoundName;
    };

    struct UE_SCRIPT UE_RECORD UE_BY_REFERENCE CustomStateChanges {
        /// These two are an editor's preview.
        CustomChangesState testState = CustomChangesState::None;
        bool test = false;
        List<SelectChange> State1Changes;
        List<SelectChange> State2Changes;
        List<SelectChange> State3Changes;
        List<SelectChange> State4Changes;
        List<SelectChange> State5Changes;
        List<SelectChange> State6Changes;
        List<SelectChange> State7Changes;
        List<SelectChange> State8Changes;
        List<SelectChange> State9Changes;
        List<SelectChange> State10Changes;

        /// Null for anything but the ten states.
        UE_HIDDEN List<SelectChange>* GetChangesByButtonState(CustomChangesState state);
        /// Undoes the changes of `current`, makes `next` current and applies its changes.
        UE_HIDDEN void Switch(CustomChangesState& current, CustomChangesState next);
    };

    struct UE_SCRIPT UE_RECORD UE_BY_REFERENCE RedPointSetting {
        /// These two are an editor's preview.
        bool Test = false;
        RedPointType TestType = RedPointType::Red;
        Handle<Widget> Target;
        RedPointPivot Pivot = RedPointPivot::TopRight;
        Vector3 PivotOffset;
        RedPointDepth DepthType = RedPointDepth::HigherThanTarget;
        int customDepth = -1;
    };

    struct UE_SCRIPT UE_RECORD UE_BY_REFERENCE SurroundEffectProperty {
        /// Hides the trail while the button moves.
        bool EnableSurroundEffect = false;
        bool AddEffectOnStart = false;
        EffectSurroundType SurrondType = EffectSurroundType::Rect;
        float Speed = 1;
        Handle<Widget> Target;
        /// The path of a `Polygon`, in the target's space.
        List<Vector3> Vertexes;
    };

    static constexpr float PRESS_TICK_DELTA_TIME_MIN = 0.1f;
    /// How long the button must stand still before its trail shows again.
    static constexpr float STATIC_TICK_TIME_MIN = 0.5f;
    /// In the folder of the UI effects.
    static constexpr char EFFECT_PATH[] = "UI_TuoWei.template";

    /// Never grayed or highlighted, nor is anything on or below the parents.
    UE_SAVED List<Handle<Widget>> NoGrayWidgets;
    UE_SAVED List<Handle<SceneObject>> NoGrayWidgetParents;
    /// Whether the game's default click changes replace `ClickChanges` at the start.
    UE_SAVED bool WithDefaultEffect = true;
    UE_SAVED List<SelectChange> ClickChanges;
    /// Whether gray means the widgets' own gray state, or else `GrayChanges`.
    UE_SAVED bool WithDefaultGray = true;
    UE_SAVED List<SelectChange> GrayChanges;
    UE_SAVED CustomStateChanges CustomChanges;
    UE_SAVED SoundSetting Sound;
    UE_SAVED SurroundEffectProperty SurroundProperty;
    UE_SAVED RedPointSetting RedPoint;
    UE_SAVED float LongPressTime = 1.2f;
    UE_SAVED float PressTickDeltaTime = 0.6f;
    UE_SAVED bool AvoidFastClick = true;
    UE_SAVED float FastClickTimeMin = 0.2f;
    UE_SAVED bool AvoidFastDoubleClick = true;
    UE_SAVED float FastDoubleClickTimeMin = 0.2f;
    UE_SAVED bool AllowClickOnLongPress = true;

    // Each event has one callback.
    void SetOnClickCallback(const ButtonDelegate& callback) { mOnClickCallback = callback; }
    ButtonDelegate GetOnClickCallback() const { return mOnClickCallback; }
    void SetOnDoubleClickCallback(const ButtonDelegate& callback) { mOnDoubleClickCallback = callback; }
    ButtonDelegate GetOnDoubleClickCallback() const { return mOnDoubleClickCallback; }
    void SetOnPressDownCallback(const ButtonDelegate& callback) { mOnPressDownCallback = callback; }
    ButtonDelegate GetOnPressDownCallback() const { return mOnPressDownCallback; }
    void SetOnPressUpDetailCallback(const ButtonDetailDelegate& callback) { mOnPressUpDetailCallback = callback; }
    ButtonDetailDelegate GetOnPressUpDetailCallback() const { return mOnPressUpDetailCallback; }
    void SetOnPressUpCallback(const ButtonDelegate& callback) { mOnPressUpCallback = callback; }
    ButtonDelegate GetOnPressUpCallback() const { return mOnPressUpCallback; }
    void SetOnLongPressCallback(const ButtonDelegate& callback) { mOnLongPressCallback = callback; }
    ButtonDelegate GetOnLongPressCallback() const { return mOnLongPressCallback; }
    void SetKeepPressTickCallback(const ButtonDelegate& callback) { mKeepPressTickCallback = callback; }
    ButtonDelegate GetKeepPressTickCallback() const { return mKeepPressTickCallback; }
    void SetOnDragOutSelfCallback(const ButtonDelegate& callback) { mOnDragOutSelfCallback = callback; }
    void SetOnDragOverSelfCallback(const ButtonDelegate& callback) { mOnDragOverSelfCallback = callback; }
    /// Runs with `data`, in place of the click callback, while the button is locked.
    void SetOnClickLockCallback(const ButtonLockDelegate& callback, const LuaValue& data = nullptr);

    // The pointer's events
    UE_HIDDEN void OnPress(bool pressed) override;
    void OnClick() override;
    void OnDoubleClick() override;
    UE_HIDDEN void OnDragOut(const Handle<SceneObject>& draggedObject) override;
    UE_HIDDEN void OnDragOver(const Handle<SceneObject>& draggedObject) override;

    // The button's events
    virtual void OnPressDown();
    virtual void OnPressUp(bool isOnBtn);
    virtual void OnLongPress_NoneToolkit();
    virtual void OnKeepPressTick();
    void OnDragOutSelf();
    void OnDragOverSelf();
    /// Plays the sound, if this is its event.
    void SendEvent(ButtonEvent btnEvent);
    virtual std::string GetDefaultSoundName() const;

    // These leave the press timers and the pressed look alone. Only the click is subject to the fast-click guard.
    void SimulateClick();
    void SimulatePressDown();
    void SimulatePressUp(bool isOnBtn);
    void SimulateLongPress();

    /// A second lock does not undo the look of the first.
    void LockClick(LockType lockType);
    void UnlockClick();

    virtual void SetGray(bool isGray, bool forceSet = false);
    bool IsGray() const { return mIsGray; }
    /// Switches the collider. Without one the button stays enabled.
    virtual void SetEnable(bool isEnable, bool setGray = true);
    virtual bool IsEnable() const { return mEnable; }
    void SetHighlight(bool isHighlight);
    bool IsHighlight() const { return mIsHighlight; }
    bool HasHightlightChange() const;
    bool NoGrayContains(const Handle<Widget>& widget) const;
    void SetCustomState(CustomChangesState state);
    CustomChangesState GetCustomState() const { return mCurCustomState; }

    void ClearHighlightState();
    void ClearLongPressState();
    void ClearAllStates();
    /// Undoes every look but keeps the flags, so that graying again needs `forceSet`.
    virtual void ClearAllChanges();
    void Hide() override;

    /// While the button is locked, only the lock badge can change. A request for an inactive target waits until the
    /// button is next enabled.
    void ShowRedPoint(bool isShow, RedPointType type = RedPointType::Red);
    /// The type of the last request that had to wait, not the one that is shown.
    RedPointType GetRedPointType() const { return mRedPointTypeWhenInactive; }
    bool IsRedPointNodeShow() const;
    static std::string GetRedPointIcon(RedPointType type);
    Handle<Transform> GetRedPointParent();
    void ClearRedPoint();
    void TickTestRedPoint();

    void ShowSurroundEffect(bool isShow);
    bool HasEffect() const;
    void ShowEffectNode(bool isShow);

    /// The configuration is read by the first button that asks, and never again.
    void LoadDefaultClickChanges();
    /// When the host shuts down.
    UE_HIDDEN static void ForgetDefaults();

protected:
    void Start() override;
    void Tick() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnRelease() override;
    void OnApplicationFocus(bool focused) override;

    /// Every widget on and below its object, as they were when first asked for.
    const List<Handle<Widget>>& Widgets();

    static inline std::string msButtonDefaultSound;
    static inline std::string msCellDefaultSound;

    bool mEnable = true;
    bool mIsGray = false;
    bool mIsHighlight = false;
    bool mIsLocked = false;

private:
    static constexpr float kLongAgo = std::numeric_limits<float>::max();

    static void LoadDefaultClickConf();
    bool IsFastClick() const;
    void TickLongPress(float delta);
    void TickKeepPress(float delta);
    void ShowLockLook(bool isLocked);
    void GrayWidgets(bool isGray);
    void HighlightWidgets(bool isHighlight);

    void CheckRedPointTarget();
    bool CheckCanSetRedPoint(bool isShow, RedPointType type);
    void CreateRedPoint();
    Vector3 GetRedPointLocalPos() const;
    int GetWidgetMaxDepth();
    void SetRedPointStateWhenActive();

    Handle<MoveAlongBase> CreateMoveAlong();
    void FindOrMakeTrailNodes();
    void TickTrailVisibility(float delta);

    static inline bool msIsLoaded = false;
    static inline List<SelectChange> msDefaultClickChanges;

    CustomChangesState mCurCustomState = CustomChangesState::None;
    std::optional<List<Handle<Widget>>> mWidgets;
    Handle<Collider> mCollider;

    Handle<SceneObject> mEffectNode;
    Handle<SceneObject> mMoveAlongNode;
    Handle<MoveAlongBase> mCurMoveAlong;
    Vector3 mLastPos;
    float mStaticTickAddedTime = 0;

    Handle<SceneObject> mRedPointNode;
    Handle<AtlasSprite> mRedPointIcon;
    RedPointType mRedPointType = RedPointType::None;
    bool mIsShowRedPointWhenInactive = false;
    RedPointType mRedPointTypeWhenInactive = RedPointType::None;
    bool mIsSetRedPointWhenInactive = false;

    ButtonDelegate mOnClickCallback;
    ButtonDelegate mOnDoubleClickCallback;
    ButtonDelegate mOnPressDownCallback;
    ButtonDelegate mOnLongPressCallback;
    ButtonDelegate mKeepPressTickCallback;
    ButtonDelegate mOnPressUpCallback;
    ButtonDetailDelegate mOnPressUpDetailCallback;
    ButtonDelegate mOnDragOutSelfCallback;
    ButtonDelegate mOnDragOverSelfCallback;
    ButtonLockDelegate mOnLockClickCallback;
    LuaValue mLockData;
    LockType mLockType = LockType::None;

    bool mIsPressed = false;
    /// How long the current press has lasted, or the last one did.
    float mPressDownTime = 0;
    bool mCanTrigLongpress = false;
    float mKeepPressingTime = 0;
    bool mStartPressTick = false;
    float mPressTickAddedTime = 0;
    /// The times since the last click and double click that passed their guards.
    float mLastClickAddedTime = kLongAgo;
    float mLastDoubleClickTime = 0;
};

struct UIEventStorage {
    Handle<DlgButton> LastHitButton;
};

} // namespace UEDialog
