/*
 * Forwards the state to the wrapped `DlgCustomStateSetting` and keeps no copy of it.
 */
#include "ui/control/UEDlgCustomState.h"

namespace UEDialog {

Handle<DlgCustomStateSetting> UEDlgCustomState::mCustomStateSetting() const {
    return Wrapped<DlgCustomStateSetting>();
}

void UEDlgCustomState::SetCustomState(DlgButton::CustomChangesState state) {
    if (const Handle<DlgCustomStateSetting> setting = mCustomStateSetting())
        setting->SetCustomState(state);
}

// `None` means either that the setting says so or that there is no setting.
DlgButton::CustomChangesState UEDlgCustomState::GetCustomState() const {
    const Handle<DlgCustomStateSetting> setting = mCustomStateSetting();
    return setting ? setting->GetCustomState() : DlgButton::CustomChangesState::None;
}

} // namespace UEDialog
