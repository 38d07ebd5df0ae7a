/*
 * Turns pointer events and frame ticks into button events and keeps the button's looks. A press
 * arms the long-press timer, Tick advances it until the long press and its repeats fire, and a
 * release disarms it. A click passes the fast-click guard, then the long-press rule, and the lock
 * decides which callback runs. Looks are either lists of changes, applied or undone by a flag, or
 * a walk over the cached widgets. The parsed defaults are static and shared by the buttons until
 * shutdown.
 */
#include "ui/text/button/DlgButton.h"

#include "client/RUDavadoRoot.h"
#include "files/StringsMap.h"
#include "host/object/FrameLoop.h"
#include "host/object/Log.h"
#include "host/object/Scene.h"
#include "host/physics/Collider.h"
#include "host/toolkit/event/EventCamera.h"
#include "host/toolkit/widget/Widget.h"
#include "resource/UEResourceMan.h"
#include "ui/dialog/UIManager.h"

#include <algorithm>

namespace UEDialog {

namespace {

constexpr char kClickConfPath[] = "Assets&Resources&Config&Language&default_click_conf.txt";

// Static destruction has no fixed order across source files, so the shared defaults are emptied
// earlier, in the shutdown phase.
const FrameHook kForgetDefaults(FramePhase::Shutdown, &DlgButton::ForgetDefaults);

} // namespace

List<SelectChange>* DlgButton::CustomStateChanges::GetChangesByButtonState(CustomChangesState state) {
    // The order must match the enum, since the state's value is the index: State1 is 0 and State10
    // is 9.
    const std::array lists{&State1Changes, &State2Changes, &State3Changes, &State4Changes, &State5Changes,
                           &State6Changes, &State7Changes, &State8Changes, &State9Changes, &State10Changes};
    // None is -1 and becomes the largest size_t, so the one upper bound check below rejects it
    // too.
    const auto index = static_cast<size_t>(state);
    return index < lists.size() ? lists[index] : nullptr;
}

// The undo comes first, so that where both states change the same thing the new one wins.
// Switching to None only undoes, and switching to the current state undoes and applies it again.
void DlgButton::CustomStateChanges::Switch(CustomChangesState& current, CustomChangesState next) {
    if (List<SelectChange>* changes = GetChangesByButtonState(current))
        SelectChange::ApplyClickChanges(*changes, false);
    current = next;
    if (List<SelectChange>* changes = GetChangesByButtonState(next))
        SelectChange::ApplyClickChanges(*changes, true);
}

void DlgButton::Start() {
    DlgViewBaseSetting::Start();
    // CustomChanges is saved with the button, so a preview left switched on would otherwise still
    // be set here.
    CustomChanges.test = false;
    if (SurroundProperty.AddEffectOnStart)
        ShowSurroundEffect(true);
    LoadDefaultClickChanges();
}

void DlgButton::LoadDefaultClickConf() {
    const Ref<StringsMap> conf = New<StringsMap>();
    // A failed load leaves the defaults empty, and the caller has already set msIsLoaded, so no
    // later button tries again.
    if (!conf->LoadData(kClickConfPath))
        return;
    msDefaultClickChanges = SelectChange::ParseClickChanges(conf);
    msButtonDefaultSound = conf->GetString("BUTTON_DEFAULT_SOUND").value_or("");
    msCellDefaultSound = conf->GetString("CELL_DEFAULT_SOUND").value_or("");
}

void DlgButton::LoadDefaultClickChanges() {
    // The update screen's buttons start before the content can be read, and must not use up the one attempt.
    const Ref<UEResourceMan> resources = RUDavadoRoot::ResMgr();
    // A missing manager counts as ready. The exchange must stay last: && skips it while the
    // manager is not ready, whereas in front it would set the flag with nothing read.
    if ((!resources || resources->IsReady()) && !std::exchange(msIsLoaded, true))
        LoadDefaultClickConf();
    if (!WithDefaultEffect || msDefaultClickChanges.empty())
        return;
    ClickChanges.Clear();
    for (const SelectChange& change : msDefaultClickChanges) {
        // Each button takes clones, because SetTarget ties a change to one transform while the
        // static list serves every button.
        ClickChanges.Add(change.Clone());
        ClickChanges.back().SetTarget(GetTransform());
    }
}

void DlgButton::ForgetDefaults() {
    msIsLoaded = false;
    msDefaultClickChanges.Clear();
    msButtonDefaultSound.clear();
    msCellDefaultSound.clear();
}

void DlgButton::OnEnable() {
    DlgViewBaseSetting::OnEnable();
    ClearAllStates();
    SetRedPointStateWhenActive();
}

void DlgButton::OnDisable() {
    DlgViewBaseSetting::OnDisable();
    ClearAllStates();
}

void DlgButton::Hide() {
    DlgViewBaseSetting::Hide();
    ClearAllStates();
}

// Acts on both gain and loss of focus. The release of a press under way may not arrive, and the
// long press would then go on counting.
void DlgButton::OnApplicationFocus(bool focused) {
    DlgViewBaseSetting::OnApplicationFocus(focused);
    ClearAllStates();
}

void DlgButton::OnRelease() {
    DlgViewBaseSetting::OnRelease();
    mOnLockClickCallback.Reset();
    mOnClickCallback.Reset();
    mOnDoubleClickCallback.Reset();
    mOnPressDownCallback.Reset();
    mOnLongPressCallback.Reset();
    mKeepPressTickCallback.Reset();
    mOnPressUpCallback.Reset();
    mOnPressUpDetailCallback.Reset();
    mOnDragOutSelfCallback.Reset();
    mOnDragOverSelfCallback.Reset();
}

void DlgButton::Tick() {
    DlgViewBaseSetting::Tick();
    const float delta = Time::Delta();
    if (mIsPressed)
        mPressDownTime += delta;
    // The counter may hold kLongAgo, the largest float. Adding a frame's time to it rounds back to
    // the same value, so it does not overflow.
    if (AvoidFastClick)
        mLastClickAddedTime += delta;
    if (AvoidFastDoubleClick)
        mLastDoubleClickTime += delta;
    // The long press goes first, so the frame in which it fires already counts towards the next
    // repeat.
    TickLongPress(delta);
    TickKeepPress(delta);
    TickTrailVisibility(delta);
}

void DlgButton::TickLongPress(float delta) {
    if (!mCanTrigLongpress)
        return;
    mKeepPressingTime += delta;
    if (mKeepPressingTime < LongPressTime)
        return;
    // Before the callbacks, so that one which hides the button ends the ticks for good.
    ClearLongPressState();
    // ClearLongPressState also resets this flag, so it can only be set afterwards.
    mStartPressTick = true;
    OnLongPress_NoneToolkit();
    // The first repeat comes together with the long press; TickKeepPress supplies the later ones.
    OnKeepPressTick();
}

void DlgButton::TickKeepPress(float delta) {
    // Too short an interval turns off the repeats, except the one that TickLongPress sends itself.
    if (PressTickDeltaTime < PRESS_TICK_DELTA_TIME_MIN) {
        Log::Error("PressTickDeltaTime < PRESS_TICK_DELTA_TIME_MIN : 0.1");
        return;
    }
    if (!mStartPressTick)
        return;
    mPressTickAddedTime += delta;
    if (mPressTickAddedTime > PressTickDeltaTime) {
        // The excess is dropped, not carried over: with an interval of 0.6 and ticks of 0.25 s, a
        // repeat comes every 0.75 s. A long frame yields one repeat at most.
        mPressTickAddedTime = 0;
        OnKeepPressTick();
    }
}

// The limit itself still counts as fast. The time runs from the last accepted click, so presses
// and releases soon after a click are silenced as well.
bool DlgButton::IsFastClick() const {
    return AvoidFastClick && mLastClickAddedTime <= FastClickTimeMin;
}

void DlgButton::OnPress(bool pressed) {
    mIsPressed = pressed;
    if (pressed) {
        OnPressDown();
        mKeepPressingTime = 0;
        mCanTrigLongpress = true;
        mPressDownTime = 0;
    } else {
        const PointerTouch* touch = EventCamera::CurrentTouch();
        // Without a current touch the release counts as off the button.
        OnPressUp(touch && touch->current == GetSceneObject());
        // This leaves mPressDownTime alone, because OnClick still needs the length of the finished
        // press.
        ClearLongPressState();
    }
    // Runs whatever the lock and the guard decided, so a locked button still shows its pressed
    // look.
    SelectChange::ApplyClickChanges(ClickChanges, pressed);
}

void DlgButton::OnPressDown() {
    if (mIsLocked || IsFastClick())
        return;
    SendEvent(ButtonEvent::PressDown);
    mOnPressDownCallback();
}

void DlgButton::OnPressUp(bool isOnBtn) {
    if (mIsLocked || IsFastClick())
        return;
    SendEvent(ButtonEvent::PressUp);
    mOnPressUpDetailCallback(isOnBtn);
    mOnPressUpCallback();
}

void DlgButton::OnClick() {
    // A rejected click does not restart the time: with a limit of 0.2 s, clicks at 0, 0.15 and 0.3
    // s let the first and third through.
    if (IsFastClick())
        return;
    // Restarted before the checks below, so a click dropped for its length or made on a locked
    // button also begins a new guard time.
    if (AvoidFastClick)
        mLastClickAddedTime = 0;
    // With a LongPressTime of 1.2, a press held for 1.5 s gives no click unless
    // AllowClickOnLongPress is set.
    if (!AllowClickOnLongPress && mPressDownTime >= LongPressTime)
        return;
    // Sent before the lock is looked at, so a locked button's click can sound too.
    SendEvent(ButtonEvent::Click);
    if (mIsLocked)
        mOnLockClickCallback(LuaValue(mLockData));
    else
        mOnClickCallback();
}

void DlgButton::OnDoubleClick() {
    if (mIsLocked)
        return;
    if (AvoidFastDoubleClick) {
        if (mLastDoubleClickTime <= FastDoubleClickTimeMin)
            return;
        mLastDoubleClickTime = 0;
    }
    mOnDoubleClickCallback();
}

void DlgButton::OnLongPress_NoneToolkit() {
    if (mIsLocked)
        return;
    SendEvent(ButtonEvent::LongPress);
    mOnLongPressCallback();
}

void DlgButton::OnKeepPressTick() {
    // A lock during a press silences the repeats but leaves their timer running, so unlocking
    // before the release resumes them.
    if (mIsLocked)
        return;
    SendEvent(ButtonEvent::KeepPressTick);
    mKeepPressTickCallback();
}

void DlgButton::OnDragOut(const Handle<SceneObject>& draggedObject) {
    // Another object dragged across the button is ignored; only a drag of its own object is
    // reported.
    if (draggedObject == GetSceneObject())
        OnDragOutSelf();
}

void DlgButton::OnDragOver(const Handle<SceneObject>& draggedObject) {
    if (draggedObject == GetSceneObject())
        OnDragOverSelf();
}

void DlgButton::OnDragOutSelf() {
    mOnDragOutSelfCallback();
}

void DlgButton::OnDragOverSelf() {
    mOnDragOverSelfCallback();
}

void DlgButton::SendEvent(ButtonEvent btnEvent) {
    if (!Sound.EnableSound || btnEvent != Sound.Event)
        return;
    const std::string name = Sound.UseDefault ? GetDefaultSoundName() : Sound.CustomSoundName;
    if (!name.empty())
        UIManager::Instance()->PlaySound(name);
}

std::string DlgButton::GetDefaultSoundName() const {
    return msButtonDefaultSound;
}

void DlgButton::SimulateClick() {
    OnClick();
}

void DlgButton::SimulatePressDown() {
    // Opens the fast-click guard so the simulated press gets through, and with it the next real
    // click. The lock still applies.
    mLastClickAddedTime = kLongAgo;
    OnPressDown();
}

void DlgButton::SimulatePressUp(bool isOnBtn) {
    mLastClickAddedTime = kLongAgo;
    OnPressUp(isOnBtn);
}

void DlgButton::SimulateLongPress() {
    OnLongPress_NoneToolkit();
}

void DlgButton::SetOnClickLockCallback(const ButtonLockDelegate& callback, const LuaValue& data) {
    mOnLockClickCallback = callback;
    mLockData = data;
}

void DlgButton::LockClick(LockType lockType) {
    mLockType = lockType;
    mIsLocked = true;
    ShowLockLook(true);
}

void DlgButton::UnlockClick() {
    mIsLocked = false;
    ShowLockLook(false);
    // Cleared last, because ShowLockLook reads the type to know which look to undo.
    mLockType = LockType::None;
}

void DlgButton::ShowLockLook(bool isLocked) {
    const LockType type = mLockType;
    if (type == LockType::ShowLock || type == LockType::LockAndGray)
        ShowRedPoint(isLocked, RedPointType::Lock);
    if (type == LockType::Gray || type == LockType::LockAndGray)
        SetGray(isLocked, false);
    if (type == LockType::Hide)
        DlgViewBaseSetting::Show(!isLocked);
}

const List<Handle<Widget>>& DlgButton::Widgets() {
    if (!mWidgets)
        mWidgets = GetComponentsInChildren<Widget>(true);
    return *mWidgets;
}

bool DlgButton::NoGrayContains(const Handle<Widget>& widget) const {
    if (!widget)
        return false;
    const auto holdsWidget = [&](const Handle<SceneObject>& parent) {
        return parent && widget->OwnTransform().IsChildOf(parent->GetTransform());
    };
    return NoGrayWidgets.Contains(widget) ||
           std::any_of(NoGrayWidgetParents.begin(), NoGrayWidgetParents.end(), holdsWidget);
}

void DlgButton::GrayWidgets(bool isGray) {
    for (const Handle<Widget>& widget : Widgets()) {
        // The list is cached, so a widget may be gone by now; hence the test of the handle.
        if (widget && widget->HasPicture() && !NoGrayContains(widget))
            widget->SetGray(isGray);
    }
}

void DlgButton::HighlightWidgets(bool isHighlight) {
    for (const Handle<Widget>& widget : Widgets()) {
        // Unlike graying, this also takes in widgets without a picture.
        if (widget && !NoGrayContains(widget))
            widget->SetHighlight(isHighlight);
    }
}

void DlgButton::SetGray(bool isGray, bool forceSet) {
    if (!forceSet && isGray == mIsGray)
        return;
    mIsGray = isGray;
    if (WithDefaultGray)
        GrayWidgets(isGray);
    else
        SelectChange::ApplyClickChanges(GrayChanges, isGray);
}

void DlgButton::SetEnable(bool isEnable, bool setGray) {
    if (!mCollider)
        mCollider = GetComponent<Collider>();
    if (mCollider) {
        mCollider->Enabled(isEnable);
        mEnable = isEnable;
    }
    // The gray look follows the request even when there is no collider and mEnable keeps its
    // value.
    if (setGray)
        SetGray(!isEnable, false);
}

void DlgButton::SetHighlight(bool isHighlight) {
    if (std::exchange(mIsHighlight, isHighlight) != isHighlight)
        HighlightWidgets(isHighlight);
}

bool DlgButton::HasHightlightChange() const {
    return SelectChange::HasHighlightChange(ClickChanges) || SelectChange::HasHighlightChange(msDefaultClickChanges);
}

void DlgButton::SetCustomState(CustomChangesState state) {
    CustomChanges.Switch(mCurCustomState, state);
}

void DlgButton::ClearHighlightState() {
    // A highlight on a button whose changes include none was set from elsewhere, and so survives
    // disabling and loss of focus.
    if (mIsHighlight && HasHightlightChange())
        SetHighlight(false);
}

void DlgButton::ClearLongPressState() {
    mKeepPressingTime = 0;
    mCanTrigLongpress = false;
    mStartPressTick = false;
    mPressTickAddedTime = 0;
}

void DlgButton::ClearAllStates() {
    mLastClickAddedTime = kLongAgo;
    ClearLongPressState();
    ClearHighlightState();
}

void DlgButton::ClearAllChanges() {
    SelectChange::ApplyClickChanges(ClickChanges, false);
    // If the widgets were never gathered, none was highlighted or grayed through the list, so
    // there is no need to gather them now.
    if (mIsHighlight && mWidgets)
        HighlightWidgets(false);
    if (!WithDefaultGray)
        SelectChange::ApplyClickChanges(GrayChanges, false);
    else if (mWidgets)
        GrayWidgets(false);
    if (IsRedPointNodeShow())
        mRedPointNode->SetActive(false);
    ShowSurroundEffect(false);
}

} // namespace UEDialog
