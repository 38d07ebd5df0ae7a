/*
 * Adds the checked state to the button control by forwarding to the wrapped `DlgCheckBox`; without
 * one, setters do nothing.
 */
#include "ui/control/UEDlgCheckBox.h"

namespace UEDialog {

Handle<DlgCheckBox> UEDlgCheckBox::mCheckBox() const {
    return Wrapped<DlgCheckBox>();
}

void UEDlgCheckBox::SetChecked(bool isChecked, bool invokeCallback) {
    if (const Handle<DlgCheckBox> checkBox = mCheckBox())
        checkBox->SetChecked(isChecked, invokeCallback);
}

// False when unchecked, and also when there is no check box.
bool UEDlgCheckBox::IsChecked() const {
    const Handle<DlgCheckBox> checkBox = mCheckBox();
    return checkBox && checkBox->IsChecked();
}

void UEDlgCheckBox::SetOnCheckCallback(const DlgCheckBox::DelegateCheckBox& callback) {
    if (const Handle<DlgCheckBox> checkBox = mCheckBox())
        checkBox->SetOnCheckCallback(callback);
}

} // namespace UEDialog
