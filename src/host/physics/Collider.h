#pragma once

#include "host/math/Bounds.h"
#include "host/math/Ray.h"
#include "host/object/Component.h"

class btCollisionShape;

namespace Host {

class Collider;
class ShapeStore;

struct UE_SCRIPT RayHit {
    Handle<Collider> collider;
    Vector3 point;
    Vector3 normal;
    float distance = 0;
};

/// A shape that rays hit and rigid bodies rest on, while it is enabled. Main thread only.
class UE_SCRIPT Collider : public Component {
public:
    /// Rays hit a trigger, but bodies pass through it.
    UE_SAVED bool isTrigger = false;

    UE_PROPERTY Bounds WorldBounds() const;
    /// Tests this collider alone. A ray that starts inside a box misses it.
    bool Raycast(const Ray& ray, Out<RayHit> hit, float maxDistance = Math::Infinity);

    /// The enabled colliders, in the order enabled.
    UE_HIDDEN static const List<Collider*>& All();

protected:
    friend class Simulation;

    void OnEnable() override;
    void OnDisable() override;

    virtual Bounds LocalBounds() const = 0;
    /// In the object's space. `distance` counts in lengths of `direction`, which need not be 1.
    virtual bool Intersect(const Vector3& origin, const Vector3& direction, float& distance, Vector3& normal) = 0;
    /// The shape at `scale` and its offset from the object's origin, or null when there is none.
    virtual btCollisionShape* MakeShape(ShapeStore& store, const Vector3& scale, bool moving, Vector3& offset) = 0;
};

} // namespace Host
