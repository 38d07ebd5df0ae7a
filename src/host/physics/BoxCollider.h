#pragma once

#include "host/physics/Collider.h"

namespace Host {

/// A box in its object's space. It may be flat, as the touch areas of widgets are.
class UE_SCRIPT BoxCollider : public Collider {
public:
    UE_SAVED Vector3 center;
    UE_SAVED Vector3 size = Vector3::One();

protected:
    Bounds LocalBounds() const override;
    bool Intersect(const Vector3& origin, const Vector3& direction, float& distance, Vector3& normal) override;
    btCollisionShape* MakeShape(ShapeStore& store, const Vector3& scale, bool moving, Vector3& offset) override;
};

} // namespace Host
