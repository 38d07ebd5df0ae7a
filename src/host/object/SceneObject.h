#pragma once

#include "host/object/LargePages.h"
#include "host/object/Transform.h"

namespace Host {

class Level;

/// A named node of the scene that carries components. The host owns it until it is destroyed (see `Objects`);
/// everyone else holds a `Handle`. Main thread only.
///
/// Queries match subclasses. Those that go down the tree give the object's own components first, then its
/// descendants' depth first; without `includeInactive` they skip every object whose own flag is off, with all below.
class UE_SCRIPT SceneObject final : public HostObject {
public:
    static constexpr int LayerCount = 32;

    /// An active object at the scene root of the active level.
    explicit SceneObject(const std::string& name = "New Scene Object");
    /// The same, or at the origin of `parent` and on its layer.
    static Handle<SceneObject> Create(const std::string& name, const Handle<Transform>& parent = nullptr);
    /// An object outside the scene, for building a template, a level or a clone. It and what is created under it get
    /// no notifications until `Wake`.
    UE_HIDDEN static Handle<SceneObject> CreateDormant(const std::string& name);
    /// Brings a dormant root into the scene, keeping its local pose.
    UE_HIDDEN void Wake(const Handle<Transform>& parent = nullptr);
    UE_HIDDEN bool IsDormant() const { return mDormant; }

    // A frame reads the flags of many objects, which lie on a few large pages: see `LargePages`.
    static void* operator new(size_t bytes) { return LargePages::Take(bytes); }
    static void operator delete(void* object, size_t bytes) { LargePages::Give(object, bytes); }

    /// A live copy of this tree named "<name>(Clone)", with the same local pose. Saved fields are copied; references
    /// into the tree lead into the copy, all others stay shared.
    Handle<SceneObject> Instantiate(const Handle<Transform>& parent = nullptr) const;
    /// The same copy, dormant and under the same name.
    UE_HIDDEN Handle<SceneObject> CopyDormant() const;

    UE_PROPERTY const std::string& Name() const override { return HostObject::Name(); }
    /// A rename counts as a change of the tree (see `Transform::WatchedTreeChanges`).
    UE_PROPERTY void Name(const std::string& name) override;

    Handle<Transform> GetTransform() const { return mTransform; }
    UE_HIDDEN Transform& OwnTransform() const { return *mTransform; }

    UE_PROPERTY bool ActiveSelf() const { return mActiveSelf; }
    UE_PROPERTY bool ActiveInHierarchy() const { return mActiveInHierarchy; }
    void SetActive(bool active);

    /// 0 to 31; another value is refused with an error line.
    UE_PROPERTY int Layer() const { return mLayer; }
    UE_PROPERTY void Layer(int layer);
    void SetLayerRecursively(int layer);
    /// Any text; "Untagged" at first.
    UE_PROPERTY const std::string& Tag() const { return mTag; }
    UE_PROPERTY void Tag(const std::string& tag) { mTag = tag; }

    /// Lets it outlive level loads for as long as it is a root.
    void KeepAcrossLevels();
    /// Empty when its root is kept across levels, or was made before any level was loaded.
    Ref<Level> GetLevel() const;

    /// On an active object `Awake` and `OnEnable` run before this returns; the handle is empty if they destroy it.
    template <class T>
    Handle<T> AddComponent() {
        const Ref<T> component = New<T>();
        Attach(component);
        return component;
    }
    template <class T>
    Handle<T> GetOrAddComponent() {
        const Handle<T> existing = GetComponent<T>();
        return existing ? existing : AddComponent<T>();
    }
    /// Logs an error and answers an empty handle for a class that is no component or cannot be made.
    Handle<Component> AddComponent(const Type* type);
    Handle<Component> AddComponent(const std::string& className);
    /// Adds a component that is on no object yet.
    UE_HIDDEN void Attach(const Ref<Component>& component);

    template <class T>
    Handle<T> GetComponent() const {
        return First<T>(Scope::Own, true);
    }
    template <class T>
    List<Handle<T>> GetComponents() const {
        return All<T>(Scope::Own, true);
    }
    template <class T>
    Handle<T> GetComponentInChildren(bool includeInactive = false) const {
        return First<T>(Scope::Down, includeInactive);
    }
    template <class T>
    List<Handle<T>> GetComponentsInChildren(bool includeInactive = false) const {
        return All<T>(Scope::Down, includeInactive);
    }
    /// Its own first, then each ancestor's.
    template <class T>
    Handle<T> GetComponentInParent(bool includeInactive = false) const {
        return First<T>(Scope::Up, includeInactive);
    }
    template <class T>
    List<Handle<T>> GetComponentsInParent(bool includeInactive = false) const {
        return All<T>(Scope::Up, includeInactive);
    }

    // The same by a class as a value. No class matches every component.
    Handle<Component> GetComponent(const Type* type) const;
    Handle<Component> GetComponent(const std::string& className) const;
    List<Handle<Component>> GetComponents(const Type* type) const;
    Handle<Component> GetComponentInChildren(const Type* type, bool includeInactive = false) const;
    List<Handle<Component>> GetComponentsInChildren(const Type* type, bool includeInactive = false) const;
    Handle<Component> GetComponentInParent(const Type* type, bool includeInactive = false) const;
    /// In the order added, the transform first. For walks that run no callback.
    UE_HIDDEN const List<Ref<Component>>& Components() const { return mComponents; }
    /// Grows whenever any object's layer changes or any object is given a component; while it stands still, every
    /// object keeps its layer and its components (less those destroyed). Main thread only.
    UE_HIDDEN static uint64_t LayerOrComponentChanges() { return sLayerOrComponentChanges; }

    /// Calls the method of that name on every component of an active object, and answers whether any had it.
    /// A method without parameters gets no argument.
    bool SendMessage(const std::string& method, const std::optional<std::string>& argument = std::nullopt);
    /// The same for it and every active object below it.
    bool BroadcastMessage(const std::string& method, const std::optional<std::string>& argument = std::nullopt);

    /// An active object by name, or by a "/" path that starts at any object (at a root, after a leading "/").
    /// The empty name finds nothing.
    static Handle<SceneObject> Find(std::string_view path);
    static Handle<SceneObject> FindWithTag(const std::string& tag);
    static List<Handle<SceneObject>> FindAllWithTag(const std::string& tag);
    static List<Handle<SceneObject>> Roots();

protected:
    void OnConstructed() override;
    void DestroySelf() override;
    Ref<HostObject> CloneSelf() override { return Instantiate(); }

private:
    friend class Component;
    friend class Level;
    friend class Transform;

    enum class Scope { Own, Down, Up };
    /// Answers true to end the walk.
    using Visitor = bool (*)(Component& component, void* context);
    using Notification = void (Component::*)();

    bool Visit(Scope scope, bool includeInactive, Visitor visitor, void* context) const;
    List<Handle<Component>> Matching(Scope scope, bool includeInactive, const Type* type, int most) const;

    template <class T>
    Handle<T> First(Scope scope, bool includeInactive) const {
        T* found = nullptr;
        const Visitor visitor = [](Component& component, void* result) {
            return (*static_cast<T**>(result) = dynamic_cast<T*>(&component)) != nullptr;
        };
        Visit(scope, includeInactive, visitor, &found);
        return found;
    }
    template <class T>
    List<Handle<T>> All(Scope scope, bool includeInactive) const {
        List<Handle<T>> found;
        const Visitor visitor = [](Component& component, void* result) {
            if (T* match = dynamic_cast<T*>(&component))
                static_cast<List<Handle<T>>*>(result)->Add(match);
            return false;
        };
        Visit(scope, includeInactive, visitor, &found);
        return found;
    }

    /// Makes the tree part of the scene. The components that must hear of it are appended to `changed`.
    void EnterScene(Transform* parent, List<Component*>& changed);
    void RefreshActivation();
    void UpdateActiveFlags(List<Component*>& changed);
    static void RefreshAll(const List<Component*>& components);
    void InheritPlacement(const SceneObject& root);
    void NotifyOwn(Notification notification, const char* name);
    void NotifyTree(Notification notification, const char* name);
    void SendDestruction();
    void RetireTree();
    bool Deliver(Scope scope, const std::string& method, const std::optional<std::string>& argument);

    static inline uint64_t sLayerOrComponentChanges = 0;

    Transform* mTransform = nullptr;
    List<Ref<Component>> mComponents;
    std::string mTag = "Untagged";
    int mLayer = 0;
    bool mActiveSelf = true;
    bool mActiveInHierarchy = false;
    bool mDormant = false;
    bool mDying = false;

    // Meaningful on roots only.
    Weak<Level> mLevel;
    bool mKeptAcrossLevels = false;
};

template <class T>
Handle<T> Component::GetComponent() const {
    return OwnObject().GetComponent<T>();
}

template <class T>
Handle<T> Component::GetComponentInChildren(bool includeInactive) const {
    return OwnObject().GetComponentInChildren<T>(includeInactive);
}

template <class T>
List<Handle<T>> Component::GetComponentsInChildren(bool includeInactive) const {
    return OwnObject().GetComponentsInChildren<T>(includeInactive);
}

template <class T>
Handle<T> Component::GetComponentInParent(bool includeInactive) const {
    return OwnObject().GetComponentInParent<T>(includeInactive);
}

} // namespace Host
