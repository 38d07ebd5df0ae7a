/*
 * Adds a checked flag with its own look to the button; waking applies the default silently, while
 * a click can flip it and report.
 */
#include "ui/text/button/DlgCheckBox.h"

namespace UEDialog {

void DlgCheckBox::Awake() {
    DlgButton::Awake();
    SetDefaultChecked();
    isClickSetCheck = true;
}

void DlgCheckBox::SetChecked(bool isChecked, bool invokeCallback) {
    mIsChecked = isChecked;
    SelectChange::ApplyClickChanges(CheckedChanges, isChecked);
    // Flag and look are already new here, so a callback reading IsChecked gets the value it was
    // passed.
    if (invokeCallback)
        mCheckCallback(isChecked);
}

void DlgCheckBox::SetDefaultChecked() {
    SetChecked(DefaultChecked, false);
}

void DlgCheckBox::OnClick() {
    DlgButton::OnClick();
    if (isClickSetCheck)
        SetChecked(!mIsChecked, true);
}

void DlgCheckBox::OnRelease() {
    DlgButton::OnRelease();
    mCheckCallback.Reset();
}

} // namespace UEDialog
