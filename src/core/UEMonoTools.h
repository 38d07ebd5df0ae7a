#pragma once

#include "core/UELogMan.h"
#include "host/object/SceneObject.h"

namespace RUDavado {

/// Finds, adds and removes components, and attaches and destroys children. Main thread only.
class UE_SCRIPT UEMonoTools {
public:
    /// The component on `target` itself, added when missing. Null for a null target, and, with an error line, when
    /// adding yields nothing.
    template <class T>
    static Handle<T> GetOrAddComponent(const Handle<SceneObject>& target) {
        if (!target)
            return nullptr;
        const Ref<SceneObject> object = target;
        const Handle<T> component = object->GetOrAddComponent<T>();
        if (!component)
            ReportFailedAdd(object, TypeOf<T>());
        return component;
    }
    static Handle<Component> GetOrAddComponent(const Handle<SceneObject>& target, const Type* type);
    static Handle<Component> GetOrAddComponent(const Handle<SceneObject>& target, const std::string& typeName);

    /// Every `T` of the hierarchy. Absent for a null `parent`. Without `includeParent` it is also absent, rather than
    /// empty, when the whole hierarchy has no `T` or only a single one on `parent`.
    template <class T>
    static std::optional<List<Handle<T>>> GetComponentsInChildren(const Handle<SceneObject>& parent,
                                                                  bool includeInactive, bool includeParent) {
        if (!parent)
            return std::nullopt;
        List<Handle<T>> found = parent->GetComponentsInChildren<T>(includeInactive);
        if (includeParent)
            return found;
        const int dropped =
            found.RemoveAll([&](const Handle<T>& component) { return component->GetSceneObject() == parent; });
        if (found.empty() && dropped <= 1)
            return std::nullopt;
        return found;
    }
    template <class T>
    static Handle<T> GetComponentInChildren(const Handle<SceneObject>& parent, bool includeInactive,
                                            bool includeParent) {
        const List<Handle<T>> found = AllInChildren<T>(parent, includeInactive, includeParent);
        return found.empty() ? nullptr : found[0];
    }
    /// The `T` on `parent` itself.
    template <class T>
    static Handle<T> GetComponent(const Handle<SceneObject>& parent, bool includeInactive) {
        return includeInactive || parent->ActiveSelf() ? parent->GetComponent<T>() : nullptr;
    }
    /// `name` is first tried as a path below `parent`, and a hit there ends the search even without a `T`. Then it is
    /// tried as the name of any descendant.
    template <class T>
    static Handle<T> GetComponentInChildrenByName(const Handle<SceneObject>& parent, const std::string& name,
                                                  bool includeInactive, bool showLog) {
        const auto fail = [showLog](const std::string& error) {
            if (showLog)
                UELogMan::LogError(error);
            return Handle<T>();
        };
        if (!parent)
            return fail("parent == null");
        if (name.empty())
            return fail("string.IsNullOrEmpty(name)");
        if (const Handle<Transform> child = parent->OwnTransform().Find(name)) {
            const Handle<T> component = child->GetComponent<T>();
            return component ? component : fail("UI: " + name + " does not have the component!");
        }
        for (const Handle<T>& component : AllInChildren<T>(parent, includeInactive, false)) {
            if (component->OwnObject().Name() == name)
                return component;
        }
        return fail("UI: " + parent->Name() + " does not have the element called " + name + " !");
    }
    /// The nearest `T` upwards. Without `includeChild` the search starts at the parent, if there is one.
    template <class T>
    static Handle<T> FindInParents(const Handle<SceneObject>& go, bool includeInactive, bool includeChild) {
        Handle<Transform> level = go ? go->GetTransform() : nullptr;
        if (level && !includeChild && level->Parent())
            level = level->Parent();
        for (; level; level = level->Parent()) {
            if (const Handle<T> component = GetComponent<T>(level->GetSceneObject(), includeInactive))
                return component;
        }
        return nullptr;
    }

    /// These destroy at the end of the frame, and never a transform.
    template <class T>
    static void RemoveComponents(const Handle<SceneObject>& target) {
        if (target)
            DestroyComponents(target->GetComponents<T>());
    }
    template <class T>
    static void RemoveComponentsInChildren(const Handle<SceneObject>& parent, bool includeInactive,
                                           bool includeParent) {
        DestroyComponents(AllInChildren<T>(parent, includeInactive, includeParent));
    }
    /// Adds the behaviour, enabled, when it is missing.
    template <class T>
    static void ToggleEnableBehaviour(const Handle<SceneObject>& gameObject) {
        if (!gameObject)
            return;
        if (const Handle<T> behaviour = gameObject->GetComponent<T>())
            behaviour->Enabled(!behaviour->Enabled());
        else
            gameObject->AddComponent<T>();
    }

    /// Clones a template or scene object and attaches it with `SetChildIdentity`. Null for anything else.
    static Handle<SceneObject> CreateChild(const Handle<SceneObject>& parent, const Ref<HostObject>& childPrefab,
                                           bool changeLayer);
    /// Puts `child` under `parent`, or at the scene root, and resets its pose. Answers whether its parent changed.
    static bool SetChildIdentity(const Handle<SceneObject>& parent, const Handle<SceneObject>& child, bool changeLayer);
    /// True also for `parent` itself.
    static bool IsChild(const Handle<Transform>& parent, const Handle<Transform>& child);
    /// For the whole hierarchy; no layer is protected.
    static void SetLayer(const Handle<SceneObject>& go, int layer);
    /// The children are hidden and detached at once, and destroyed at the end of the frame.
    static void DestroyAllChildren(const Handle<SceneObject>& parent, bool includeParent);

    // As in `UEGameObjectUtil`.
    static Ref<HostObject> Instantiate(const Ref<HostObject>& original);
    static Handle<SceneObject> NewGameObject();
    static Handle<SceneObject> NewGameObject(const std::string& name);
    static Handle<SceneObject> NewGameObject(const std::string& name, const List<const Type*>& components);
    static void Destroy(const Ref<HostObject>& obj, bool immediate = false);

private:
    static void ReportFailedAdd(const Ref<SceneObject>& target, const Type* type);

    template <class T>
    static List<Handle<T>> AllInChildren(const Handle<SceneObject>& parent, bool includeInactive, bool includeParent) {
        return GetComponentsInChildren<T>(parent, includeInactive, includeParent).value_or(List<Handle<T>>());
    }
    template <class T>
    static void DestroyComponents(const List<Handle<T>>& components) {
        for (const Handle<T>& component : components) {
            if (!As<Transform>(component))
                Destroy(component);
        }
    }
};

} // namespace RUDavado
