#pragma once

#include "host/physics/Collider.h"

#include <memory>

class btBvhTriangleMeshShape;

namespace Host {

class Mesh;

/// The triangles of a mesh. On a rigid body that moves, their convex hull stands in for them.
class UE_SCRIPT MeshCollider : public Collider {
public:
    UE_SAVED Ref<Mesh> mesh;

protected:
    Bounds LocalBounds() const override;
    bool Intersect(const Vector3& origin, const Vector3& direction, float& distance, Vector3& normal) override;
    btCollisionShape* MakeShape(ShapeStore& store, const Vector3& scale, bool moving, Vector3& offset) override;

private:
    btBvhTriangleMeshShape* MakeTriangles(ShapeStore& store, const Vector3& scale) const;

    // The tree for ray casts, and the state of the mesh that it was built from.
    std::shared_ptr<ShapeStore> mRayStore;
    btBvhTriangleMeshShape* mRayShape = nullptr;
    Weak<Mesh> mRayMesh;
    uint32_t mRayRevision = 0;
};

} // namespace Host
