#include "host/physics/MeshCollider.h"

#include "host/physics/ShapeStore.h"
#include "host/render/Mesh.h"

namespace Host {

Bounds MeshCollider::LocalBounds() const {
    return mesh ? mesh->LocalBounds() : Bounds();
}

bool MeshCollider::Intersect(const Vector3& origin, const Vector3& direction, float& distance, Vector3& normal) {
    const float step = direction.Magnitude();
    if (!mesh || step == 0)
        return false;
    if (mRayMesh != mesh || mRayRevision != mesh->Revision()) {
        mRayStore = std::make_shared<ShapeStore>();
        mRayShape = MakeTriangles(*mRayStore, Vector3::One());
        mRayMesh = mesh;
        mRayRevision = mesh->Revision();
    }
    if (!mRayShape)
        return false;

    // The library casts segments; this one ends beyond the far side of the mesh.
    const Bounds box = LocalBounds();
    const float reach = (Vector3::Distance(origin, box.center) + box.extents.Magnitude() + 1) / step;
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + direction * reach);
    const btQuaternion upright = btQuaternion::getIdentity();
    btCollisionObject object;
    btCollisionWorld::ClosestRayResultCallback result(from, to);
    btCollisionWorld::rayTestSingle(btTransform(upright, from), btTransform(upright, to), &object, mRayShape,
                                    btTransform::getIdentity(), result);
    if (!result.hasHit())
        return false;
    distance = result.m_closestHitFraction * reach;
    normal = FromBullet(result.m_hitNormalWorld);
    return true;
}

btCollisionShape* MeshCollider::MakeShape(ShapeStore& store, const Vector3& scale, bool moving, Vector3& offset) {
    if (!mesh || mesh->VertexCount() == 0)
        return nullptr;
    if (!moving)
        return MakeTriangles(store, scale);
    auto* hull = store.Make<btConvexHullShape>();
    for (const Vector3& position : mesh->Positions())
        hull->addPoint(ToBullet(Vector3::Scale(position, scale)), false);
    hull->recalcLocalAabb();
    return hull;
}

btBvhTriangleMeshShape* MeshCollider::MakeTriangles(ShapeStore& store, const Vector3& scale) const {
    const List<int> indices = mesh->Triangles();
    const List<Vector3>& positions = mesh->Positions();
    const auto usable = [&](int i) { return positions.HasIndex(indices[i]) && positions[indices[i]].IsFinite(); };
    const auto corner = [&](int i) { return ToBullet(Vector3::Scale(positions[indices[i]], scale)); };
    auto* triangles = store.Make<btTriangleMesh>();
    for (int i = 0; i + 2 < indices.Count(); i += 3) {
        if (usable(i) && usable(i + 1) && usable(i + 2))
            triangles->addTriangle(corner(i), corner(i + 1), corner(i + 2));
    }
    return triangles->getNumTriangles() > 0 ? store.Make<btBvhTriangleMeshShape>(triangles, true) : nullptr;
}

} // namespace Host
