/*
 * Answers overlap tests between boxes and spheres, and traces rays and moving spheres against
 * boxes, triangles, convex hulls and single faces. The hull tests reduce a sphere to its centre by
 * pushing the face planes out by the radius, so a ray is a sphere of radius 0. A hull trace runs a
 * cheap plane test on each face in turn, then an exact one that finds the contact and checks it
 * against the polygon's edges, and stops at the first face that passes. Fractions are measured in
 * lengths of `delta`.
 */
#include "collision/geometry/UECollisionUtil.h"

#include "collision/brush/ConvexData.h"

namespace RUDavado {
namespace {

constexpr float kTolerance = 0.00001f;
/// Metres by which a triangle hit is pulled back towards the start.
constexpr float kPullBack = 0.001f;

bool CornersOverlap(const Vector3& min1, const Vector3& max1, const Vector3& min2, const Vector3& max2) {
    return !(min1.x > max2.x || min2.x > max1.x || min1.y > max2.y || min2.y > max1.y || min1.z > max2.z ||
             min2.z > max1.z);
}

/// Where a ray meets the nearer face plane of one axis of a box.
struct SlabEntry {
    // The fraction stays -1 when the ray starts between the planes or does not move along this
    // axis, and is negative when it moves away. From -2 with delta 4 towards a minimum of 0 it is
    // 0.5.
    SlabEntry(float start, float delta, float min, float max) {
        if (start < min) {
            plane = min;
            outward = -1;
        } else if (start > max) {
            plane = max;
            outward = 1;
        }
        if (outward != 0 && delta != 0)
            fraction = (plane - start) / delta;
    }

    float plane = 0;
    /// 0 when the ray starts between the two planes.
    float outward = 0;
    float fraction = -1;
};

/// Whether the point lies over the face's polygon, widened by `margin`.
bool IsOverPolygon(const CovFace& face, const Vector3& point, float margin) {
    // The edge planes face outwards, so moving them along their normals widens the polygon, and
    // being outside one of them is enough to fail.
    for (int i = 0; i < face.GetEdgeNum(); ++i) {
        if (face.GetEdgeHalfSpace(i)->Translated(margin).Outside(point))
            return false;
    }
    for (int i = 0; i < face.GetExtraHSNum(); ++i) {
        if (face.GetExtraHalfSpace(i)->Translated(margin).Outside(point))
            return false;
    }
    return true;
}

} // namespace

bool UECollisionUtil::AABBAABBOverlap(const AABB& a, const AABB& b) {
    return CornersOverlap(a.Mins(), a.Maxs(), b.Mins(), b.Maxs());
}

bool UECollisionUtil::AABBAABBOverlap(const Bounds& a, const Bounds& b) {
    return CornersOverlap(a.Min(), a.Max(), b.Min(), b.Max());
}

bool UECollisionUtil::AABBAABBOverlap(const Vector3& vCenter1, const Vector3& vExt1, const Vector3& vCenter2,
                                      const Vector3& vExt2) {
    // Boxes overlap when, on each axis, the centres are no further apart than the two half sizes
    // together.
    const Vector3 apart = Vector3::Abs(vCenter1 - vCenter2);
    const Vector3 reach = vExt1 + vExt2;
    return apart.x <= reach.x && apart.y <= reach.y && apart.z <= reach.z;
}

bool UECollisionUtil::AABBSphereOverlap(const AABB& aabb, const Vector3& vCenter, float radius) {
    Bounds box;
    box.center = aabb.Center();
    box.extents = aabb.Extents();
    return box.SqrDistance(vCenter) <= radius * radius;
}

bool UECollisionUtil::RayToAABB3(const Vector3& start, const Vector3& delta, const Vector3& mins, const Vector3& maxs,
                                 Out<Vector3> point, Out<float> fraction, Out<Vector3> normal) {
    const SlabEntry x(start.x, delta.x, mins.x, maxs.x);
    const SlabEntry y(start.y, delta.y, mins.y, maxs.y);
    const SlabEntry z(start.z, delta.z, mins.z, maxs.z);
    // The ray is within all three slabs only after entering the last one, so the largest fraction
    // decides. On a tie x goes before y, and y before z.
    const SlabEntry* last = y.fraction > x.fraction ? &y : &x;
    if (z.fraction > last->fraction)
        last = &z;
    const Vector3 reached = start + delta * last->fraction;
    // The coordinate on the entered axis is copied from the plane, so that rounding cannot move
    // the hit off the face.
    const Vector3 entry(last == &x ? x.plane : reached.x, last == &y ? y.plane : reached.y,
                        last == &z ? z.plane : reached.z);
    const Vector3 margin = Vector3::One() * EPSILON_COLLISION;

    // The entry point is tested as a box without size. This also rejects a ray that runs parallel
    // to a slab it is outside of.
    if (last->fraction < 0 || !CornersOverlap(entry, entry, mins - margin, maxs + margin)) {
        point = start;
        fraction = 0;
        normal = {};
        // Reached both from inside the box and on a miss; only a start between all three pairs of
        // planes counts as a hit.
        return x.outward == 0 && y.outward == 0 && z.outward == 0;
    }
    point = entry;
    fraction = last->fraction;
    normal = {last == &x ? x.outward : 0, last == &y ? y.outward : 0, last == &z ? z.outward : 0};
    return true;
}

bool UECollisionUtil::RayToTriangle(const Vector3& start, const Vector3& delta, const Vector3& v0, const Vector3& v1,
                                    const Vector3& v2, Out<Vector3> point, bool b2Sides, Out<float> fraction) {
    const auto miss = [&] {
        point = {};
        fraction = 0;
        return false;
    };
    const float length = delta.Magnitude();
    const Vector3 direction = delta.Normalized();
    const Vector3 edge1 = v1 - v0;
    const Vector3 edge2 = v2 - v0;
    const Vector3 pvec = Vector3::Cross(direction, edge2);
    const float determinant = Vector3::Dot(edge1, pvec);
    // Back sides give a negative determinant and parallel rays one near zero. Written as a
    // negation, so that NaN misses too; a zero `delta` ends here, before the division by its
    // length.
    if (!(determinant >= kTolerance))
        return miss();

    // u and v are the barycentric coordinates times the determinant.
    const Vector3 tvec = start - v0;
    const float u = Vector3::Dot(tvec, pvec);
    if (u < -kTolerance || u > determinant + kTolerance)
        return miss();
    const Vector3 qvec = Vector3::Cross(tvec, edge1);
    const float v = Vector3::Dot(direction, qvec);
    if (v < -kTolerance || u + v > determinant + kTolerance)
        return miss();
    const float distance = Vector3::Dot(edge2, qvec) / determinant;
    // A start up to 0.001 behind the surface still hits.
    if (!(distance >= -kPullBack && distance <= length))
        return miss();

    // A distance of 2 on a length of 4 gives 1.999 / 4 = 0.49975; distances below 0.001 give 0 and
    // never a step backwards.
    fraction = (Math::Max(distance, kPullBack) - kPullBack) / length;
    point = start + delta * fraction;
    return true;
}

bool UECollisionUtil::IsSphereOutsideCH(const Vector3& centroid, float radius, const ConvexData& ch) {
    for (int i = 0; i < ch.GetFaceNum(); ++i) {
        // Near an edge the sphere can be clear of the hull and yet beyond no single plane. For a
        // cube of half size 1, a sphere of radius 1 at (1.9, 1.9, 0) gives false.
        if (ch.GetFace(i)->Translated(radius).Outside(centroid))
            return true;
    }
    return false;
}

bool UECollisionUtil::IsVertexOutsideCH(const Vector3& v, const ConvexData& ch) {
    return IsSphereOutsideCH(v, 0, ch);
}

bool UECollisionUtil::SphereCollideWithCH(const Vector3& start, const Vector3& delta, float radius,
                                          const ConvexData& ch, Out<Ref<CovFace>> hitFace, Out<Vector3> hitPos,
                                          Out<float> fraction) {
    // On a convex hull only the face of entry passes both tests.
    for (int i = 0; i < ch.GetFaceNum(); ++i) {
        const Ref<CovFace>& face = ch.GetFace(i);
        // The order matters: the exact test does not check the direction of travel, and relies on
        // the pre-test to drop faces the sphere is leaving.
        if (SphereIntersectFacePreTest(start, delta, radius, *face) &&
            SphereIntersectFaceExactTest(start, delta, radius, *face, hitPos, fraction)) {
            hitFace = face;
            return true;
        }
    }
    return false;
}

bool UECollisionUtil::RayIntersectWithCH(const Vector3& start, const Vector3& delta, const ConvexData& ch,
                                         Out<Ref<CovFace>> hitFace, Out<Vector3> hitPos, Out<float> fraction) {
    return SphereCollideWithCH(start, delta, 0, ch, hitFace, hitPos, fraction);
}

bool UECollisionUtil::SphereIntersectFacePreTest(const Vector3& start, const Vector3& delta, float radius,
                                                 const CovFace& face) {
    // The tolerance loosens both ends, so a sphere that starts or stops just touching the plane
    // still goes on to the exact test.
    return face.Dist2Plane(start) > radius - kTolerance && face.Dist2Plane(start + delta) < radius + kTolerance;
}

bool UECollisionUtil::SphereIntersectFaceExactTest(const Vector3& start, const Vector3& delta, float radius,
                                                   const CovFace& face, Out<Vector3> hitPos, Out<float> fraction) {
    const float approach = Vector3::Dot(face.Normal(), delta);
    if (std::abs(approach) < kTolerance)
        return false;
    // Solves for the centre being `radius` in front of the plane. From distance 5 with radius 1
    // and an approach of -8 it is (1 - 5) / -8 = 0.5.
    fraction = (face.Dist() + radius - Vector3::Dot(face.Normal(), start)) / approach;
    if (fraction < 0 || fraction > 1)
        return false;
    hitPos = start + delta * fraction;
    return IsOverPolygon(face, hitPos, radius);
}

bool UECollisionUtil::SphereIntersectPolygonTest(const Vector3& start, const Vector3& delta, float radius,
                                                 const CovFace& face, Out<Vector3> hitpos, Out<float> fraction) {
    // Moving away never hits, even when touching; a zero `delta` passes and can still report a
    // contact at the start.
    if (Vector3::Dot(delta, face.Normal()) > 0)
        return false;
    const Vector3 end = start + delta;
    const float d0 = face.Dist2Plane(start);
    const float d1 = face.Dist2Plane(end);
    const float touching = radius + kTolerance;
    // Already touching the plane, from either side: the start itself is the contact, and the
    // polygon is widened by the radius.
    if (std::abs(d0) < touching) {
        if (!IsOverPolygon(face, start, radius))
            return false;
        fraction = 0;
        hitpos = start;
        return true;
    }
    // Needs a start clear in front and an end that touches or lies behind; the first condition
    // also keeps the divisor below from zero.
    if (!(std::abs(d0 - d1) >= kTolerance && d0 > touching && d1 < touching))
        return false;
    // With distances 5 and -3 and radius 1 this is 4 / 8 = 0.5.
    fraction = (d0 - radius) / (d0 - d1);
    hitpos = start * (1 - fraction) + end * fraction;
    // Moves from the centre to the point touching the plane and tests it without a margin, so a
    // sphere that would only graze an edge is not a hit here.
    return IsOverPolygon(face, hitpos - face.Normal() * radius, 0);
}

} // namespace RUDavado
