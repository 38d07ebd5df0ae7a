#pragma once

#include "host/physics/Collider.h"

namespace Host {

/// Ray casts against the enabled colliders. Bit n of a layer mask selects layer n. Main thread only.
class UE_SCRIPT Physics {
public:
    /// Metres per second squared.
    static inline Vector3 Gravity = Vector3(0, -9.81f, 0);

    /// The nearest hit.
    static bool Raycast(const Ray& ray, Out<RayHit> hit, float maxDistance = Math::Infinity, int layerMask = -1);
    /// One hit for each collider, nearest first.
    static List<RayHit> RaycastAll(const Ray& ray, float maxDistance = Math::Infinity, int layerMask = -1);
    /// The same into a list that the caller reuses.
    UE_HIDDEN static void RaycastInto(List<RayHit>& hits, const Ray& ray, float maxDistance, int layerMask);
};

} // namespace Host
