/*
 * Gives a view the button's custom states, sharing its change lists and its undo-then-apply
 * switch.
 */
#include "ui/text/button/DlgCustomStateSetting.h"

namespace UEDialog {

void DlgCustomStateSetting::Start() {
    DlgViewBaseSetting::Start();
    CustomChanges.test = false;
}

void DlgCustomStateSetting::SetCustomState(DlgButton::CustomChangesState state) {
    CustomChanges.Switch(mCurCustomState, state);
}

} // namespace UEDialog
