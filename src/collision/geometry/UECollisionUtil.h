#pragma once

#include "collision/geometry/AABB.h"
#include "host/math/Bounds.h"

namespace RUDavado {

class ConvexData;
class CovFace;

/// The overlap and intersection tests that all traces are built on. Touching counts as overlapping.
/// It keeps no state; the hull tests read the planes' shared tolerance, and so belong to the main thread.
class UECollisionUtil {
public:
    /// How far beside a box a ray may enter one of its face planes and still hit.
    static constexpr float EPSILON_COLLISION = 0.0001f;

    /// By the corners.
    static bool AABBAABBOverlap(const AABB& a, const AABB& b);
    static bool AABBAABBOverlap(const Bounds& a, const Bounds& b);
    static bool AABBAABBOverlap(const Vector3& vCenter1, const Vector3& vExt1, const Vector3& vCenter2,
                                const Vector3& vExt2);
    /// By the box's centre form.
    static bool AABBSphereOverlap(const AABB& aabb, const Vector3& vCenter, float radius);

    /// The ray has no end, so `fraction`, in lengths of `delta`, may pass 1. From inside the box it hits at 0 with a
    /// zero normal. A miss gives the start, 0 and a zero normal.
    static bool RayToAABB3(const Vector3& start, const Vector3& delta, const Vector3& mins, const Vector3& maxs,
                           Out<Vector3> point, Out<float> fraction, Out<Vector3> normal);
    /// A segment against the front of a triangle; `b2Sides` finds no back-side hits either. The hit is reported
    /// 0.001 short of the surface. A miss gives zeros.
    static bool RayToTriangle(const Vector3& start, const Vector3& delta, const Vector3& v0, const Vector3& v1,
                              const Vector3& v2, Out<Vector3> point, bool b2Sides, Out<float> fraction);

    /// True only when the sphere lies beyond a single face plane.
    static bool IsSphereOutsideCH(const Vector3& centroid, float radius, const ConvexData& ch);
    static bool IsVertexOutsideCH(const Vector3& v, const ConvexData& ch);

    // `hitPos` is the sphere's centre at the contact. After a miss the outputs mean nothing.
    static bool SphereCollideWithCH(const Vector3& start, const Vector3& delta, float radius, const ConvexData& ch,
                                    Out<Ref<CovFace>> hitFace, Out<Vector3> hitPos, Out<float> fraction);
    static bool RayIntersectWithCH(const Vector3& start, const Vector3& delta, const ConvexData& ch,
                                   Out<Ref<CovFace>> hitFace, Out<Vector3> hitPos, Out<float> fraction);
    /// Whether the sphere starts in front of the face's plane and ends touching it or behind it.
    static bool SphereIntersectFacePreTest(const Vector3& start, const Vector3& delta, float radius,
                                           const CovFace& face);
    static bool SphereIntersectFaceExactTest(const Vector3& start, const Vector3& delta, float radius,
                                             const CovFace& face, Out<Vector3> hitPos, Out<float> fraction);
    /// Counts only contacts with the inside of the polygon, unless the sphere touches its plane from the start.
    static bool SphereIntersectPolygonTest(const Vector3& start, const Vector3& delta, float radius,
                                           const CovFace& face, Out<Vector3> hitpos, Out<float> fraction);
};

} // namespace RUDavado
