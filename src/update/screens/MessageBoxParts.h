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

/// Cycles the atlas sprite of its object through a list of names.
// TODO(ui/effect): use UEDlgChangeSpriteAnim in DlgUpdateMsgBox instead, and drop this class
class UE_NO_HOOK MessageBoxFace : public Behaviour {
public:
    /// Starts over, unless the sprite shows the first of these frames already.
    void Play(const List<std::string>& frames);

protected:
    void Update() override;

private:
    List<std::string> mFrames;
    float mSeconds = 0;
};

} // namespace UE::Update
