#include "core/UEGameObjectUtil.h"

#include "host/object/Scene.h"
#include "host/system/Application.h"
#include "host/text/Strings.h"

namespace RUDavado {
namespace {

bool IsEffectLayer(int layer) {
    return layer == 8 || layer == 9;
}

bool IsInterfaceLayer(int layer) {
    return layer == 16 || layer == 17;
}

} // namespace

Ref<HostObject> UEGameObjectUtil::Instantiate(const Ref<HostObject>& original) {
    return Objects::Clone(original);
}

void UEGameObjectUtil::Destroy(const Ref<HostObject>& obj, bool immediate) {
    if (immediate || !Application::IsPlaying())
        Objects::DestroyNow(obj);
    else
        Objects::Destroy(obj);
}

void UEGameObjectUtil::DontDestroyOnLoad(const Ref<HostObject>& obj) {
    if (const Ref<Component> component = As<Component>(obj))
        component->OwnObject().KeepAcrossLevels();
    else if (const Ref<SceneObject> object = As<SceneObject>(obj))
        object->KeepAcrossLevels();
}

Handle<SceneObject> UEGameObjectUtil::NewGameObject() {
    return New<SceneObject>();
}

Handle<SceneObject> UEGameObjectUtil::NewGameObject(const std::string& name) {
    return name.empty() ? NewGameObject() : SceneObject::Create(name);
}

Handle<SceneObject> UEGameObjectUtil::NewGameObject(const std::string& name, const List<const Type*>& components) {
    const Handle<SceneObject> object = SceneObject::Create(name);
    for (const Type* type : components)
        object->AddComponent(type);
    return object;
}

void UEGameObjectUtil::SetLayer(const Handle<SceneObject>& go, int layer, bool enforceSet) {
    if (layer < 0 || layer >= SceneObject::LayerCount)
        return;
    impGameObjectlayer(go, layer, enforceSet);
    for (const Handle<Transform>& child : go->OwnTransform().Children())
        SetLayer(child->GetSceneObject(), layer, enforceSet);
}

void UEGameObjectUtil::impGameObjectlayer(const Handle<SceneObject>& obj, int layer, bool force) {
    if (force || !(IsEffectLayer(obj->Layer()) || IsInterfaceLayer(obj->Layer())))
        obj->Layer(layer);
}

Handle<SceneObject> UEGameObjectUtil::GetGameObjectByName(const Handle<SceneObject>& obj, const std::string& name) {
    const Handle<Transform> found = name.empty() ? nullptr : GetGameObjectTransform(obj, name);
    return found ? found->GetSceneObject() : nullptr;
}

Handle<Transform> UEGameObjectUtil::GetGameObjectTransform(const Handle<SceneObject>& obj, const std::string& name) {
    return obj ? obj->OwnTransform().FindDeep(name) : nullptr;
}

Handle<Transform> UEGameObjectUtil::GetBindPoint(const Handle<SceneObject>& obj, const std::string& name) {
    if (!obj)
        return nullptr;
    const bool meansItself = name.empty() || Text::EqualsIgnoreCase(name, "default");
    const Handle<Transform> found = meansItself ? nullptr : GetGameObjectTransform(obj, name);
    return found ? found : obj->GetTransform();
}

} // namespace RUDavado
