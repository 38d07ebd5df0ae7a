/*
 * Adds missing components, places children under a parent and takes hierarchies apart, with
 * creation and destruction passed on to `UEGameObjectUtil`. `CreateChild` clones and then relies
 * on `SetChildIdentity` for parent, pose and layer. Adding, moving or hiding an object can run
 * behaviours that destroy it, so handles are tested again after such steps.
 */
#include "core/UEMonoTools.h"

#include "core/TransformExtensions.h"
#include "core/UEGameObjectUtil.h"
#include "files/CommonUtility.h"
#include "host/reflect/Type.h"
#include "host/text/Strings.h"

namespace RUDavado {

Handle<Component> UEMonoTools::GetOrAddComponent(const Handle<SceneObject>& target, const Type* type) {
    if (!target || !type)
        return nullptr;
    // Holds the object through `AddComponent`, because `ReportFailedAdd` still reads its name when
    // the object has been destroyed meanwhile.
    const Ref<SceneObject> object = target;
    Handle<Component> component = object->GetComponent(type);
    if (!component)
        component = object->AddComponent(type);
    if (!component)
        ReportFailedAdd(object, type);
    return component;
}

Handle<Component> UEMonoTools::GetOrAddComponent(const Handle<SceneObject>& target, const std::string& typeName) {
    // A name for which `GetType` answers null ends in a null result without an error line.
    return GetOrAddComponent(target, CommonUtility::GetType(typeName));
}

void UEMonoTools::ReportFailedAdd(const Ref<SceneObject>& target, const Type* type) {
    // The new component may have destroyed its whole object as it woke.
    const std::string& name = static_cast<SceneObject*>(target.GetStored())->Name();
    UELogMan::LogError(
        fmt::format("Failed to add component on \"{}\" : {}", name, Text::Replace(type->fullName, "::", ".")));
}

Handle<SceneObject> UEMonoTools::CreateChild(const Handle<SceneObject>& parent, const Ref<HostObject>& childPrefab,
                                             bool changeLayer) {
    const Handle<SceneObject> child = As<SceneObject>(UEGameObjectUtil::Instantiate(childPrefab));
    // Needs no null test before it: for a null `child` this does nothing, and the null is
    // returned.
    SetChildIdentity(parent, child, changeLayer);
    return child;
}

bool UEMonoTools::SetChildIdentity(const Handle<SceneObject>& parent, const Handle<SceneObject>& child,
                                   bool changeLayer) {
    if (!child)
        return false;
    const Handle<Transform> transform = child->GetTransform();
    const Handle<Transform> newParent = parent ? parent->GetTransform() : nullptr;
    // Has to be worked out before the assignment, after which the two would be equal. A child
    // already in place is not attached again, but its pose is still reset.
    const bool moves = transform->Parent() != newParent;
    if (moves)
        transform->Parent(newParent);

    // The pose comes after the move because local values count from the new parent: under a parent
    // at (5, 0, 0) the child lands at (5, 0, 0). At the scene root it goes to the world origin.
    if (parent)
        TransformExtensions::SetLocalPosition(transform, Vector3::Zero());
    else
        TransformExtensions::SetPosition(transform, Vector3::Zero());
    transform->LocalRotation(Quaternion::Identity());
    TransformExtensions::SetLocalScale(transform, Vector3::One());
    // At the scene root there is no layer to copy, so `changeLayer` has no effect.
    if (parent && changeLayer)
        SetLayer(child, parent->Layer());
    return moves;
}

bool UEMonoTools::IsChild(const Handle<Transform>& parent, const Handle<Transform>& child) {
    return parent && child && child->IsChildOf(parent);
}

void UEMonoTools::SetLayer(const Handle<SceneObject>& go, int layer) {
    if (go)
        go->SetLayerRecursively(layer);
}

void UEMonoTools::DestroyAllChildren(const Handle<SceneObject>& parent, bool includeParent) {
    if (!parent)
        return;
    // Detaching comes first because `Destroy` acts only at the end of the frame; until then the
    // object would still count as a child.
    const auto discard = [](const Handle<Transform>& transform) {
        // Each step notifies behaviours, which may destroy the object themselves.
        if (transform)
            transform->Parent(nullptr);
        if (transform)
            Destroy(transform->GetSceneObject());
    };
    const Handle<Transform> top = parent->GetTransform();
    for (const Handle<Transform>& child : top->Children()) {
        // Discarding an earlier child may have destroyed this one.
        if (child)
            child->OwnObject().SetActive(false);
        discard(child);
    }
    // The parent goes last and, unlike its children, is not deactivated first.
    if (includeParent)
        discard(top);
}

Ref<HostObject> UEMonoTools::Instantiate(const Ref<HostObject>& original) {
    return UEGameObjectUtil::Instantiate(original);
}

Handle<SceneObject> UEMonoTools::NewGameObject() {
    return UEGameObjectUtil::NewGameObject();
}

Handle<SceneObject> UEMonoTools::NewGameObject(const std::string& name) {
    return UEGameObjectUtil::NewGameObject(name);
}

Handle<SceneObject> UEMonoTools::NewGameObject(const std::string& name, const List<const Type*>& components) {
    return UEGameObjectUtil::NewGameObject(name, components);
}

void UEMonoTools::Destroy(const Ref<HostObject>& obj, bool immediate) {
    UEGameObjectUtil::Destroy(obj, immediate);
}

} // namespace RUDavado
