#include "update/screens/BuiltInScreen.h"

#include "client/RUDavadoRoot.h"
#include "core/UEGameObjectUtil.h"
#include "files/RUDavadoFileUtil.h"
#include "host/asset/BuiltInStore.h"
#include "host/object/Scene.h"
#include "host/render/Texture.h"
#include "host/toolkit/text/Label.h"
#include "host/toolkit/widget/TextureWidget.h"
#include "resource/UEResourceMan.h"

namespace UE::Update {

Handle<SceneObject> BuiltInScreen::PutOnStage(const std::string& templatePath, const Type* setting) {
    const Ref<Template> stageTemplate = BuiltInStore::Load<Template>("Update/Stage");
    const Ref<Template> screenTemplate =
        As<Template>(BuiltInStore::LoadFile(templatePath + RUDavadoFileUtil::PrefabExt));
    if (stageTemplate && screenTemplate) {
        const Handle<SceneObject> stage = stageTemplate->Instantiate();
        const Handle<SceneObject> screen = screenTemplate->Instantiate(stage->GetTransform());
        if (screen->GetComponent(setting)) {
            stage->SetLayerRecursively(stage->Layer());
            UEGameObjectUtil::DontDestroyOnLoad(stage);
            return screen;
        }
        Objects::DestroyNow(stage);
    }
    UELogMan::LogError("The screen cannot be made from " + templatePath);
    return nullptr;
}

void BuiltInScreen::Show(bool isShow) {
    OwnObject().SetActive(isShow);
}

void BuiltInScreen::Close() {
    Objects::Destroy(OwnTransform().Parent()->GetSceneObject());
}

void BuiltInScreen::LoadPackagedPicture(const Handle<TextureWidget>& widget, const std::optional<std::string>& path,
                                        const Delegate<void()>& onDone) {
    const AssetCallback show = [widget, onDone](const std::string& name, const Ref<Object>& picture) {
        if (widget && As<Texture>(picture))
            widget->MainTexture(As<Texture>(picture));
        onDone();
    };
    const Ref<UEResourceMan> resources = RUDavadoRoot::ResMgr();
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
