#pragma once

#include "ui/text/button/DlgButton.h"

namespace UEDialog {

/// A button with a checked state. Every click toggles it, also one that the lock or a guard keeps from the button.
class UE_SCRIPT DlgCheckBox : public DlgButton {
public:
    using DelegateCheckBox = Delegate<void(bool)>;

    UE_SAVED List<SelectChange> CheckedChanges;
    UE_SAVED bool DefaultChecked = false;
    /// Whether a click toggles it. Waking sets this, whatever the template says.
    UE_SAVED bool isClickSetCheck = true;

    void SetOnCheckCallback(const DelegateCheckBox& callback) { mCheckCallback = callback; }
    /// Acts also when the state is the same as before.
    void SetChecked(bool isChecked, bool invokeCallback = true);
    bool IsChecked() const { return mIsChecked; }
    void SetDefaultChecked();
    void OnClick() override;

protected:
    void Awake() override;
    void OnRelease() override;

private:
    bool mIsChecked = false;
    DelegateCheckBox mCheckCallback;
};

} // namespace UEDialog
