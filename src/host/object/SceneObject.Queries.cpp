/*
 * Finds components, scene objects and message receivers by walking the scene tree. Component
 * queries by class go through `Matching`, which collects what `Visit` passes to it. `Deliver` uses
 * the same path to list all receivers before it calls the first one. The searches by name and tag
 * go through `VisitAllActive` instead, which starts at the roots of the world and passes over
 * inactive objects with all that is below them.
 */
#include "host/object/SceneObject.h"
#include "host/object/Log.h"
#include "host/object/World.h"
#include "host/reflect/Invoke.h"

#include <limits>

namespace Host {
namespace {

constexpr int kNoLimit = std::numeric_limits<int>::max();

Handle<Component> FirstOf(const List<Handle<Component>>& components) {
    return components.empty() ? nullptr : components[0];
}

/// Walks the active objects from `object` down until `visit` answers true.
template <class Visit>
bool VisitActive(SceneObject& object, const Visit& visit) {
    // The flag already includes the ancestors, so nothing below an inactive object can be active
    // and the whole branch is left out.
    if (!object.ActiveInHierarchy())
        return false;
    return visit(object) || std::ranges::any_of(object.OwnTransform().ChildPointers(), [&](Transform* child) {
               return VisitActive(child->OwnObject(), visit);
           });
}

template <class Visit>
void VisitAllActive(const Visit& visit) {
    // This runs over the live list of roots, so `visit` must not change that list.
    for (SceneObject* root : World::Get().roots) {
        if (VisitActive(*root, visit))
            return;
    }
}

} // namespace

// Answers true when the visitor ended the walk, which every level of the recursion passes on at
// once. Only `mActiveSelf` is tested, so a walk that starts below an inactive parent still counts
// its own object.
bool SceneObject::Visit(Scope scope, bool includeInactive, Visitor visitor, void* context) const {
    const bool counts = includeInactive || mActiveSelf;
    if (counts) {
        for (const Ref<Component>& component : mComponents) {
            if (component && visitor(*component, context))
                return true;
        }
    }
    // The climb goes on past an object that is switched off; only that object's components are
    // left out. Downwards, such an object ends its whole branch.
    if (scope == Scope::Up && mTransform->mParent)
        return mTransform->mParent->OwnObject().Visit(scope, includeInactive, visitor, context);
    if (scope == Scope::Down && counts) {
        for (const Transform* child : mTransform->mChildren) {
            if (child->OwnObject().Visit(scope, includeInactive, visitor, context))
                return true;
        }
    }
    return false;
}

// Collects up to `most` components, which must be at least 1; a null `type` matches every
// component. With `most` 1 and the second of three components matching, the count is 0 after the
// first and 1 after the second, so the third is not visited.
List<Handle<Component>> SceneObject::Matching(Scope scope, bool includeInactive, const Type* type, int most) const {
    struct Search {
        const Type* type;
        int most;
        List<Handle<Component>> found;
    } search{type, most, {}};
    // `Visitor` is a plain function pointer, so the lambda may capture nothing and gets its state
    // through `context`.
    const Visitor visitor = [](Component& component, void* context) {
        auto& search = *static_cast<Search*>(context);
        if (!search.type || component.GetType().IsA(search.type))
            search.found.Add(&component);
        return search.found.Count() >= search.most;
    };
    Visit(scope, includeInactive, visitor, &search);
    return search.found;
}

Handle<Component> SceneObject::AddComponent(const Type* type) {
    // A transform is refused because `OnConstructed` gives each object its own.
    const bool canAdd = type && type->IsA(TypeOf<Component>()) && !type->IsA(TypeOf<Transform>());
    const Ref<Component> component = canAdd ? As<Component>(type->Create()) : nullptr;
    if (!component) {
        Log::Error((type ? type->name : "A missing class") + " cannot be added to '" + Name() + "' as a component");
        return nullptr;
    }
    Attach(component);
    return component;
}

Handle<Component> SceneObject::AddComponent(const std::string& className) {
    if (const Type* type = Type::Find(className))
        return AddComponent(type);
    Log::Error("There is no class named " + className + " to add to '" + Name() + "'");
    return nullptr;
}

Handle<Component> SceneObject::GetComponent(const Type* type) const {
    return FirstOf(Matching(Scope::Own, true, type, 1));
}

Handle<Component> SceneObject::GetComponent(const std::string& className) const {
    const Type* type = Type::Find(className);
    // An unknown name must stop here: passed on as a null type, it would match every component.
    return type ? GetComponent(type) : nullptr;
}

List<Handle<Component>> SceneObject::GetComponents(const Type* type) const {
    return Matching(Scope::Own, true, type, kNoLimit);
}

Handle<Component> SceneObject::GetComponentInChildren(const Type* type, bool includeInactive) const {
    return FirstOf(Matching(Scope::Down, includeInactive, type, 1));
}

List<Handle<Component>> SceneObject::GetComponentsInChildren(const Type* type, bool includeInactive) const {
    return Matching(Scope::Down, includeInactive, type, kNoLimit);
}

Handle<Component> SceneObject::GetComponentInParent(const Type* type, bool includeInactive) const {
    return FirstOf(Matching(Scope::Up, includeInactive, type, 1));
}

bool SceneObject::SendMessage(const std::string& method, const std::optional<std::string>& argument) {
    return Deliver(Scope::Own, method, argument);
}

bool SceneObject::BroadcastMessage(const std::string& method, const std::optional<std::string>& argument) {
    return Deliver(Scope::Down, method, argument);
}

bool SceneObject::Deliver(Scope scope, const std::string& method, const std::optional<std::string>& argument) {
    bool received = false;
    // The list is complete before the first call, so a receiver may add or destroy components
    // without disturbing the loop. The handle of a destroyed one tests false and is skipped.
    for (const Handle<Component>& component : Matching(scope, false, nullptr, kNoLimit)) {
        // `Matching` looks only at each object's own flag. This also leaves out objects below an
        // inactive parent and those that an earlier receiver switched off.
        if (!component || !component->OwnObject().mActiveInHierarchy)
            continue;
        Component& receiver = *component;
        try {
            received |= CallByName(receiver, method, argument);
        } catch (const std::exception& error) {
            // A failed call counts as received, and the remaining components still get the
            // message.
            received = true;
            receiver.ReportFailure(method.c_str(), error);
        }
    }
    return received;
}

// For "/A/B/C" the leading slash sets `fromRoot`, `first` becomes "A" and `rest` becomes "B/C". An
// object named "A" then matches only if it has no parent, and its transform looks up the rest.
Handle<SceneObject> SceneObject::Find(std::string_view path) {
    const bool fromRoot = path.starts_with('/');
    path.remove_prefix(fromRoot);
    if (path.empty())
        return nullptr;
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);

    Handle<SceneObject> found;
    VisitAllActive([&](SceneObject& object) {
        if (object.Name() != first || (fromRoot && object.mTransform->mParent))
            return false;
        const Handle<Transform> end = object.mTransform->Find(rest);
        // An inactive end does not count. The walk then goes on, since another object named
        // `first` may lead to an active one.
        if (end && end->OwnObject().mActiveInHierarchy)
            found = end->GetSceneObject();
        return static_cast<bool>(found);
    });
    return found;
}

Handle<SceneObject> SceneObject::FindWithTag(const std::string& tag) {
    Handle<SceneObject> found;
    VisitAllActive([&](SceneObject& object) {
        if (object.mTag == tag)
            found = &object;
        return static_cast<bool>(found);
    });
    return found;
}

List<Handle<SceneObject>> SceneObject::FindAllWithTag(const std::string& tag) {
    List<Handle<SceneObject>> found;
    VisitAllActive([&](SceneObject& object) {
        if (object.mTag == tag)
            found.Add(&object);
        // Answering false keeps the walk going over every active object.
        return false;
    });
    return found;
}

List<Handle<SceneObject>> SceneObject::Roots() {
    // Inactive roots are included, unlike in the searches above.
    const List<SceneObject*>& roots = World::Get().roots;
    return {roots.begin(), roots.end()};
}

} // namespace Host
