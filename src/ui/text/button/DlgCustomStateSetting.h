#pragma once

#include "ui/text/button/DlgButton.h"

namespace UEDialog {

/// Marks an object, of any name, that has up to ten looks.
class UE_SCRIPT DlgCustomStateSetting : public DlgViewBaseSetting {
public:
    UE_SAVED DlgButton::CustomStateChanges CustomChanges;

    void SetCustomState(DlgButton::CustomChangesState state);
    DlgButton::CustomChangesState GetCustomState() const { return mCurCustomState; }
    bool RequireSameObjectName() const override { return false; }

protected:
    void Start() override;

private:
    DlgButton::CustomChangesState mCurCustomState = DlgButton::CustomChangesState::None;
};

} // namespace UEDialog
