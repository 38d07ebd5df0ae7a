#pragma once

#include "ui/control/UEDlgViewBase.h"
#include "ui/text/button/DlgCustomStateSetting.h"

namespace UEDialog {

/// The control over an object with up to ten looks.
class UE_SCRIPT UEDlgCustomState : public UEDlgViewBase {
public:
    using UEDlgViewBase::UEDlgViewBase;

    void SetCustomState(DlgButton::CustomChangesState state);
    DlgButton::CustomChangesState GetCustomState() const;

protected:
    Handle<DlgCustomStateSetting> mCustomStateSetting() const;
};

} // namespace UEDialog
