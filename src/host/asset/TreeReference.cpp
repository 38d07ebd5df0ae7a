/*
 * Splits a written reference into path, class and index, and resolves it in two steps. Follow
 * walks the path to an object; Select then picks that object or one of its components, by the type
 * that the field wants and the class that the text names.
 */
#include "host/asset/TreeReference.h"

#include "host/object/Scene.h"
#include "host/reflect/Type.h"

#include <charconv>

namespace Host {

TreeReference::TreeReference(std::string_view text) : path(text) {
    // Names may hold ":" too, as the bones of some rigs do, so only a number or a class's name is split off.
    if (const size_t colon = path.rfind(':'); colon != std::string::npos) {
        // The number is cut off first, which leaves the class at the end for the next step:
        // "Body/Hand:Light:1" gives index 1, then class "Light" and path "Body/Hand".
        const char* end = path.data() + path.size();
        int number = 0;
        if (const auto parsed = std::from_chars(path.data() + colon + 1, end, number); parsed.ptr == end) {
            index = number;
            path.erase(colon);
        }
    }
    if (const size_t colon = path.rfind(':'); colon != std::string::npos) {
        const Type* type = Type::Find(path.substr(colon + 1));
        if (type && type->IsA(TypeOf<Component>())) {
            className = path.substr(colon + 1);
            path.erase(colon);
        }
    }
}

Handle<Transform> TreeReference::Follow(const Handle<Transform>& start, std::string_view path) {
    Handle<Transform> found = start;
    for (std::string_view rest = path; found && !rest.empty();) {
        const std::string_view name = rest.substr(0, rest.find('/'));
        // Drops the name and its slash; min covers the last name, which has no slash after it.
        rest.remove_prefix(std::min(rest.size(), name.size() + 1));
        if (name == "..")
            found = found->Parent();
        else if (name != ".")
            found = found->Find(name);
    }
    // Only a single name is searched for further down. A path with a slash must match step by
    // step.
    return found || path.find('/') != path.npos ? found : start->FindDeep(path);
}

Ref<Object> TreeReference::Select(const Handle<Transform>& object, const Type* wanted) const {
    if (!object)
        throw Error(fmt::format("there is no object \"{}\"", path));
    if (className.empty() && TypeOf<SceneObject>()->IsA(wanted))
        return object->GetSceneObject();
    const Type* named = className.empty() ? wanted : Type::Find(className);
    int skipped = 0;
    for (const Ref<Component>& component : object->OwnObject().Components()) {
        const Type& type = component->GetType();
        // The count rises only for components that pass both type tests. With index 1 the first
        // match is passed over and the second returned.
        if (type.IsA(wanted) && type.IsA(named) && skipped++ == index)
            return component;
    }
    throw Error(
        fmt::format("the object \"{}\" has no {}{}", object->Name(), skipped > 0 ? "further " : "", named->name));
}

} // namespace Host
