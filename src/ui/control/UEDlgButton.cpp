/*
 * Forwards each call to the `DlgButton` that the control wraps, so that highlight, gray, lock, red
 * point and callbacks live on the button and not in the control. The button is fetched again
 * through `mButton` each time and tested before use. Without one, setters do nothing and getters
 * answer with a neutral value: false, `Red` or `None`. Nothing is remembered for later, so a
 * callback set while there is no button is lost. Locking and unlocking do one thing more: they
 * report the shown state through `OnIsShowChanged`.
 */
#include "ui/control/UEDlgButton.h"

namespace UEDialog {

// Fetched on each call and not kept in a field, so a result is meant only for the call at hand. It
// may be empty.
Handle<DlgButton> UEDlgButton::mButton() const {
    return Wrapped<DlgButton>();
}

void UEDlgButton::SetOnClickCallback(const DlgButton::ButtonDelegate& callback) {
    if (const Handle<DlgButton> button = mButton())
        button->SetOnClickCallback(callback);
}

void UEDlgButton::SetOnDoubleClickCallback(const DlgButton::ButtonDelegate& callback) {
    if (const Handle<DlgButton> button = mButton())
        button->SetOnDoubleClickCallback(callback);
}

void UEDlgButton::SetOnPressDownCallback(const DlgButton::ButtonDelegate& callback) {
    if (const Handle<DlgButton> button = mButton())
        button->SetOnPressDownCallback(callback);
}

void UEDlgButton::SetOnPressUpCallback(const DlgButton::ButtonDelegate& callback) {
    if (const Handle<DlgButton> button = mButton())
        button->SetOnPressUpCallback(callback);
}

void UEDlgButton::SetOnLongPressCallback(const DlgButton::ButtonDelegate& callback) {
    if (const Handle<DlgButton> button = mButton())
        button->SetOnLongPressCallback(callback);
}

void UEDlgButton::SetKeepPressTickCallback(const DlgButton::ButtonDelegate& callback) {
    if (const Handle<DlgButton> button = mButton())
        button->SetKeepPressTickCallback(callback);
}

void UEDlgButton::SetOnDragOutSelfCallback(const DlgButton::ButtonDelegate& callback) {
    if (const Handle<DlgButton> button = mButton())
        button->SetOnDragOutSelfCallback(callback);
}

void UEDlgButton::SetOnDragOverSelfCallback(const DlgButton::ButtonDelegate& callback) {
    if (const Handle<DlgButton> button = mButton())
        button->SetOnDragOverSelfCallback(callback);
}

void UEDlgButton::SetOnPressUpDetailCallback(const DlgButton::ButtonDetailDelegate& callback) {
    if (const Handle<DlgButton> button = mButton())
        button->SetOnPressUpDetailCallback(callback);
}

// `data` is handed over together with the callback, and like the callback it is dropped when there
// is no button.
void UEDlgButton::SetOnClickLockCallback(const DlgButton::ButtonLockDelegate& callback, const LuaValue& data) {
    if (const Handle<DlgButton> button = mButton())
        button->SetOnClickLockCallback(callback, data);
}

void UEDlgButton::SetHighlight(bool isHighlight) {
    if (const Handle<DlgButton> button = mButton())
        button->SetHighlight(isHighlight);
}

bool UEDlgButton::IsHighlight() {
    const Handle<DlgButton> button = mButton();
    return button && button->IsHighlight();
}

void UEDlgButton::SetGray(bool isGray) {
    if (const Handle<DlgButton> button = mButton())
        button->SetGray(isGray);
}

bool UEDlgButton::IsGray() {
    const Handle<DlgButton> button = mButton();
    return button && button->IsGray();
}

void UEDlgButton::SetEnable(bool isEnable, bool setGray) {
    if (const Handle<DlgButton> button = mButton())
        button->SetEnable(isEnable, setGray);
}

// False covers two cases: the button is disabled, or there is no button. `IsHighlight` and
// `IsGray` answer in the same way.
bool UEDlgButton::IsEnable() {
    const Handle<DlgButton> button = mButton();
    return button && button->IsEnable();
}

void UEDlgButton::LockClick(DlgButton::LockType lockType) {
    const Handle<DlgButton> button = mButton();
    if (!button)
        return;
    // Lock first, report second: `IsShowSelf` is read after the button has taken the lock, so the
    // report carries the state that results from it.
    button->LockClick(lockType);
    OnIsShowChanged(IsShowSelf(false), true);
}

// Runs the same two steps as `LockClick`. It reports even if the button was not locked, since
// nothing here checks for that.
void UEDlgButton::UnlockClick() {
    const Handle<DlgButton> button = mButton();
    if (!button)
        return;
    button->UnlockClick();
    OnIsShowChanged(IsShowSelf(false), true);
}

void UEDlgButton::ShowRedPoint(bool isShow, DlgButton::RedPointType type) {
    if (const Handle<DlgButton> button = mButton())
        button->ShowRedPoint(isShow, type);
}

// `Red` is also the answer without a button, and it is the default type of `ShowRedPoint`. Ask
// `IsRedPointNodeShow` to learn whether a point is shown.
DlgButton::RedPointType UEDlgButton::GetRedPointType() const {
    const Handle<DlgButton> button = mButton();
    return button ? button->GetRedPointType() : DlgButton::RedPointType::Red;
}

bool UEDlgButton::IsRedPointNodeShow() const {
    const Handle<DlgButton> button = mButton();
    return button && button->IsRedPointNodeShow();
}

void UEDlgButton::ShowSurroundEffect(bool isShow) {
    if (const Handle<DlgButton> button = mButton())
        button->ShowSurroundEffect(isShow);
}

void UEDlgButton::SetCustomState(DlgButton::CustomChangesState state) {
    if (const Handle<DlgButton> button = mButton())
        button->SetCustomState(state);
}

DlgButton::CustomChangesState UEDlgButton::GetCustomState() const {
    const Handle<DlgButton> button = mButton();
    return button ? button->GetCustomState() : DlgButton::CustomChangesState::None;
}

void UEDlgButton::SimulateClick() {
    if (const Handle<DlgButton> button = mButton())
        button->SimulateClick();
}

void UEDlgButton::SimulatePressDown() {
    if (const Handle<DlgButton> button = mButton())
        button->SimulatePressDown();
}

void UEDlgButton::SimulatePressUp(bool isOnBtn) {
    if (const Handle<DlgButton> button = mButton())
        button->SimulatePressUp(isOnBtn);
}

} // namespace UEDialog
