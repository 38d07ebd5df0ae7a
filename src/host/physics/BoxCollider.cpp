#include "host/physics/BoxCollider.h"

#include "host/physics/ShapeStore.h"

namespace Host {

Bounds BoxCollider::LocalBounds() const {
    return {center, Vector3::Abs(size)};
}

// The library's ray test rounds a box by its margin, which would widen a small touch area.
bool BoxCollider::Intersect(const Vector3& origin, const Vector3& direction, float& distance, Vector3& normal) {
    const Bounds box = LocalBounds();
    float enter = -Math::Infinity;
    float leave = Math::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        const float toCenter = box.center[axis] - origin[axis];
        if (direction[axis] == 0) {
            if (!(std::abs(toCenter) <= box.extents[axis]))
                return false;
            continue;
        }
        const float facing = -Math::Sign(direction[axis]);
        const float near = (toCenter + facing * box.extents[axis]) / direction[axis];
        const float far = (toCenter - facing * box.extents[axis]) / direction[axis];
        leave = Math::Min(leave, far);
        if (near > enter) {
            enter = near;
            normal = {};
            normal[axis] = facing;
        }
    }
    distance = enter;
    return enter >= 0 && enter <= leave;
}

btCollisionShape* BoxCollider::MakeShape(ShapeStore& store, const Vector3& scale, bool moving, Vector3& offset) {
    offset = Vector3::Scale(center, scale);
    return store.Make<btBoxShape>(ToBullet(Vector3::Abs(Vector3::Scale(size, scale)) / 2));
}

} // namespace Host
