#pragma once

#include "core/Prelude.h"
#include "host/object/Behaviour.h"
#include "host/object/SceneObject.h"

namespace Host {
class Label;
class TextureWidget;
} // namespace Host

namespace UE::Update {

/// A screen that is shown before any content is installed. It stands on a stage of its own, with a camera and a
/// pointer, which survives level loads. Every widget of a screen's template is optional. Main thread only.
// TODO(ui/dialog): derive DlgLogo and DlgUpdate from UEDlgResourcePanel instead, and drop this class and Stage.template
class UE_NO_HOOK BuiltInScreen : public Behaviour {
public:
    /// `templatePath` is a full path without its extension. Null when there is no such template, or when its root
    /// lacks the screen's `Setting` behaviour.
    template <class Screen>
    static Handle<Screen> CreateFromResource(const std::string& templatePath) {
        const Handle<SceneObject> object = PutOnStage(templatePath, TypeOf<typename Screen::Setting>());
        return object ? object->AddComponent<Screen>() : nullptr;
    }

    void Show(bool isShow);
    /// Destroys the screen and its stage. The pictures and fonts that only they use become unused.
    void Close();

protected:
    /// Loads a picture of the packaged folder into `widget`. `onDone` runs once, also when there is no such picture.
    static void LoadPackagedPicture(const Handle<TextureWidget>& widget, const std::optional<std::string>& path,
                                    const Delegate<void()>& onDone = {});

private:
    static Handle<SceneObject> PutOnStage(const std::string& templatePath, const Type* setting);
};

// These do nothing for a widget that the template lacks.
void SetShown(const Handle<SceneObject>& object, bool isShown);
void SetShown(const Handle<Component>& component, bool isShown);
void SetText(const Handle<Label>& label, const std::string& text);

} // namespace UE::Update
