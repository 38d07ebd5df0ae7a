#pragma once

#include "host/object/HostObject.h"

namespace Host {

/// Cloning, destroying and finding what the host owns. Main thread only.
class UE_SCRIPT Objects {
public:
    /// Destroys a scene object, component or asset at the end of the frame, or of the first frame that lies
    /// `delaySeconds` of game time ahead. Nothing happens for one that is gone.
    static void Destroy(const Ref<HostObject>& object, float delaySeconds = 0);
    /// Destroys it before returning. Its memory stays until the frame is over.
    static void DestroyNow(const Ref<HostObject>& object);

    /// A template or scene object gives a live scene object at the scene root, a component gives its twin on a copy
    /// of its scene object, and another asset gives a copy. The name gains "(Clone)". Empty for an empty original.
    static Ref<HostObject> Clone(const Ref<HostObject>& original);
    /// The same for anything but a template, keeping the static type.
    template <class T>
    static Ref<T> CloneAs(const Ref<HostObject>& original) {
        return As<T>(Clone(original));
    }

    /// Every component of a class in the loaded levels, in hierarchy order.
    static List<Handle<Component>> FindComponents(const Type* type, bool includeInactive = false);
    template <class T>
    static List<Handle<T>> FindComponents(bool includeInactive = false) {
        List<Handle<T>> found;
        for (const Handle<Component>& component : FindComponents(nullptr, includeInactive)) {
            if (auto match = As<T>(component))
                found.Add(match);
        }
        return found;
    }
    template <class T>
    static Handle<T> FindComponent(bool includeInactive = false) {
        const auto found = FindComponents<T>(includeInactive);
        return found.empty() ? Handle<T>() : found[0];
    }

    /// Destroys every live scene object, also those kept across levels. For shutdown, and between tests.
    UE_HIDDEN static void DestroyAll();
};

} // namespace Host
