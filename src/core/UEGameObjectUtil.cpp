/*
 * Makes, destroys, searches and measures scene objects for the engine layer. Searches by name end
 * in `GetGameObjectTransform`, and layer changes in `impGameObjectlayer`, which protects the
 * effect and interface layers. The renderer, bounds, material and box queries start from
 * `AllRenderers`, and each then decides for itself which renderers count. Nothing is kept between
 * calls.
 */
#include "core/UEGameObjectUtil.h"

#include "collision/geometry/AABB.h"
#include "core/UEMathUtil.h"
#include "entity/UEEntity.h"
#include "host/object/Scene.h"
#include "host/render/Material.h"
#include "host/render/MeshRenderer.h"
#include "host/render/SkinnedMeshRenderer.h"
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

// Passing true includes inactive objects. A null object gives an empty list, so callers can loop
// without a test of their own.
List<Handle<Renderer>> AllRenderers(const Handle<SceneObject>& object) {
    return object ? object->GetComponentsInChildren<Renderer>(true) : List<Handle<Renderer>>();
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

// A component stands for the object it sits on. Anything else that is not a scene object is left
// alone.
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
    // Unlike in the overload above, an empty name goes straight to `Create` here.
    const Handle<SceneObject> object = SceneObject::Create(name);
    for (const Type* type : components)
        object->AddComponent(type);
    return object;
}

void UEGameObjectUtil::SetLayer(const Handle<SceneObject>& go, int layer, bool enforceSet) {
    if (layer < 0 || layer >= SceneObject::LayerCount)
        return;
    // `go` must not be null. A protected object keeps its layer, but the walk still goes on below
    // it: with `layer` 5, a parent on 8 stays there while its child on 0 moves to 5.
    impGameObjectlayer(go, layer, enforceSet);
    for (const Handle<Transform>& child : go->OwnTransform().Children())
        SetLayer(child->GetSceneObject(), layer, enforceSet);
}

void UEGameObjectUtil::impGameObjectlayer(const Handle<SceneObject>& obj, int layer, bool force) {
    if (force || !(IsEffectLayer(obj->Layer()) || IsInterfaceLayer(obj->Layer())))
        obj->Layer(layer);
}

void UEGameObjectUtil::SetEntityLayer(const Ref<UEEntity>& entity, int layer) {
    if (entity && entity->GameObject() && layer >= 0 && layer < SceneObject::LayerCount)
        impGameObjectlayer(entity->GameObject(), layer);
}

Handle<SceneObject> UEGameObjectUtil::GetGameObjectByName(const Handle<SceneObject>& obj, const std::string& name) {
    // An empty name finds nothing here, whereas `GetBindPoint` takes it to mean the object itself.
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
    // For "Default" no search is made, even if a child has that name.
    const Handle<Transform> found = meansItself ? nullptr : GetGameObjectTransform(obj, name);
    return found ? found : obj->GetTransform();
}

List<Handle<Renderer>> UEGameObjectUtil::GetGameObjectRenderer(const Handle<SceneObject>& obj) {
    List<Handle<Renderer>> renderers = AllRenderers(obj);
    // Each renderer is judged by the layer of its own object, not by that of a parent.
    renderers.RemoveAll([](const Handle<Renderer>& renderer) { return IsEffectLayer(renderer->OwnObject().Layer()); });
    return renderers;
}

Bounds UEGameObjectUtil::GetGameObjectBounds(const Handle<SceneObject>& obj) {
    Bounds gathered;
    if (!obj)
        return gathered;
    // Effect layers count here, unlike in `GetGameObjectAABB`.
    for (const Handle<Renderer>& renderer : AllRenderers(obj)) {
        const Handle<SkinnedMeshRenderer> skinned = As<SkinnedMeshRenderer>(renderer);
        if (!skinned && !As<MeshRenderer>(renderer))
            continue;
        const Bounds box = skinned ? skinned->LocalBounds() : renderer->WorldBounds();
        // The first box replaces the empty start value; growing that one would keep its own extent
        // in the result.
        if (UEMathUtil::IsBoundsInvalide(gathered))
            gathered = box;
        else
            gathered.Encapsulate(box);
    }
    gathered.center -= obj->OwnTransform().Position();
    return gathered;
}

std::optional<List<Ref<Material>>> UEGameObjectUtil::CloneMaterials(const Handle<SceneObject>& obj) {
    if (!obj)
        return std::nullopt;
    List<Ref<Material>> copies;
    for (const Handle<Renderer>& renderer : AllRenderers(obj)) {
        // The renderers keep their own materials. One that fills two slots is copied twice.
        for (const Ref<Material>& material : renderer->materials) {
            if (material)
                copies.Add(Objects::CloneAs<Material>(material));
        }
    }
    return copies;
}

void UEGameObjectUtil::GetGameObjectAABB(const Handle<SceneObject>& obj, AABB& aabb) {
    if (!obj)
        return;
    // Cleared first, so earlier contents do not count and an object without matching renderers
    // leaves a cleared box.
    aabb.Clear();
    for (const Handle<Renderer>& renderer : AllRenderers(obj))
        MergeAABB(renderer, aabb);
}

void UEGameObjectUtil::MergeAABB(const Handle<Renderer>& render, AABB& aabb) {
    if (!render || IsEffectLayer(render->OwnObject().Layer()))
        return;
    if (const auto skinned = As<SkinnedMeshRenderer>(render)) {
        aabb.Merge(skinned->LocalBounds().Min(), skinned->LocalBounds().Max());
    } else if (As<MeshRenderer>(render)) {
        // In a turned object's space the two world corners can change places on any axis.
        const Vector3 a = render->OwnTransform().InverseTransformPoint(render->WorldBounds().Min());
        const Vector3 b = render->OwnTransform().InverseTransformPoint(render->WorldBounds().Max());
        // For an unscaled object at the origin, turned 180 degrees about y, world corners (1,0,1)
        // and (3,2,3) become (-1,0,-1) and (-3,2,-3), which sort to (-3,0,-3) and (-1,2,-1).
        aabb.Merge(Vector3::Min(a, b), Vector3::Max(a, b));
    }
}

} // namespace RUDavado
