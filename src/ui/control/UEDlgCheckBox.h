/*
 * Declares a button control that also has a checked state; the inherited button calls go through
 * `mButton`, the added ones through `mCheckBox`.
 */
#pragma once

#include "ui/control/UEDlgButton.h"
#include "ui/text/button/DlgCheckBox.h"

namespace UEDialog {

/// The control over a check box.
class UE_SCRIPT UEDlgCheckBox : public UEDlgButton {
public:
    using UEDlgButton::UEDlgButton;

    void SetChecked(bool isChecked, bool invokeCallback = true);
    bool IsChecked() const;
    void SetOnCheckCallback(const DlgCheckBox::DelegateCheckBox& callback);

protected:
    Handle<DlgCheckBox> mCheckBox() const;
};

} // namespace UEDialog
