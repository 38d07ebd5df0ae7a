#pragma once

#include "ui/dialog/UEDlgPanel.h"
#include "ui/dialog/setting/DlgPanelSetting.h"

namespace Host {
class Label;
class TextureWidget;
} // namespace Host

namespace UE::Update {

/// A screen that is shown before any content is installed. Every widget of its template is optional.
class UE_NO_HOOK BuiltInScreen : public UEDialog::UEDlgResourcePanel {
protected:
    /// Loads a picture of the packaged folder into `widget`. `onDone` runs once, also when there is no such picture.
    static void LoadPackagedPicture(const Handle<TextureWidget>& widget, const std::optional<std::string>& path,
                                    const Delegate<void()>& onDone = {});
};

// These do nothing for a widget that the template lacks.
void SetShown(const Handle<SceneObject>& object, bool isShown);
void SetShown(const Handle<Component>& component, bool isShown);
void SetText(const Handle<Label>& label, const std::string& text);

} // namespace UE::Update
