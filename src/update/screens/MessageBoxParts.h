#pragma once

#include "core/Prelude.h"
#include "host/object/Behaviour.h"
#include "host/toolkit/event/PointerHandler.h"

namespace UE::Update {

/// A button of the update's message box. Its object needs a collider.
// TODO(ui/text): use DlgButton in DlgUpdateMsgBoxSetting and DlgUpdate.template instead, and drop this class
class UE_NO_HOOK MessageBoxButton : public Behaviour, public PointerHandler {
public:
    Delegate<void()> onClick;

    void OnPress(bool isPressed) override;
    void OnClick() override;
};

} // namespace UE::Update
