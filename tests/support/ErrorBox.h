#pragma once

#include "host/math/Vector2.h"
#include "host/object/Ref.h"
#include "host/render/Picture.h"

namespace UE::Update {
class DlgUpdateMsgBoxSetting;
}

namespace Testing {

/// The message box of the update screen, which the client also shows when it cannot start.
class ErrorBox {
public:
    /// None while the update screen is closed.
    static Host::Handle<UE::Update::DlgUpdateMsgBoxSetting> Box();
    static bool IsShown();
    static std::string Title();
    static std::string Message();
    /// How many pixels around its centred button have the gold of the update screen's buttons.
    static int GoldOfTheButton(const Host::Picture& picture);
    /// Taps its centred button.
    static void ClickOk();
};

} // namespace Testing
