/*
 * Supports screens whose templates may lack widgets, with a picture loader that reports completion
 * whether or not it succeeds and setters that skip absent targets.
 */
#include "update/screens/BuiltInScreen.h"

#include "client/RUDavadoRoot.h"
#include "host/object/Scene.h"
#include "host/render/Texture.h"
#include "host/toolkit/text/Label.h"
#include "host/toolkit/widget/TextureWidget.h"
#include "resource/UEResourceMan.h"

namespace UE::Update {

void BuiltInScreen::LoadPackagedPicture(const Handle<TextureWidget>& widget, const std::optional<std::string>& path,
                                        const Delegate<void()>& onDone) {
    // The widget is tested when the picture arrives, as it may be gone by then. A result that is
    // not a texture leaves the old picture, but still reports.
    const AssetCallback show = [widget, onDone](const std::string& name, const Ref<Object>& picture) {
        if (widget && As<Texture>(picture))
            widget->MainTexture(As<Texture>(picture));
        onDone();
    };
    const Ref<UEResourceMan> resources = RUDavadoRoot::ResMgr();
    // A refused request is taken to mean that the callback above will not run, so completion is
    // reported here.
    if (!path || !resources || !resources->GetAssetFromStreamingAssets(*path, show, WWWLOAD_TYPE::TEXTURE, false))
        onDone();
}

void SetShown(const Handle<SceneObject>& object, bool isShown) {
    if (object)
        object->SetActive(isShown);
}

void SetShown(const Handle<Component>& component, bool isShown) {
    if (component)
        component->OwnObject().SetActive(isShown);
}

void SetText(const Handle<Label>& label, const std::string& text) {
    if (label)
        label->Text(text);
}

} // namespace UE::Update
