/*
 * Makes boxes from sizes, tests them against rays, points and each other, and maps them through
 * transforms. The three mapping functions share one template that takes the point mapping as a
 * callback and boxes the mapped corners. Nothing is kept between calls.
 */
#include "core/UEMathUtil.h"

#include "collision/geometry/AABB.h"

#include "host/object/Transform.h"

namespace RUDavado {
namespace {

// All eight corners are needed, because a rotation can make any of them the extreme one. The
// result may exceed the shape: a unit cube turned by 45 degrees about y gets a box 1.414 wide, and
// turning that box back gives 2.
template <class Map>
Bounds AroundMappedCorners(const Bounds& box, Map map) {
    const Vector3 low = box.Min();
    const Vector3 high = box.Max();
    Vector3 least = map(low);
    Vector3 most = least;
    for (int corner = 1; corner < 8; ++corner) {
        // The three bits of `corner` choose the high x, y and z, so 5 means high x, low y, high z.
        const Vector3 point =
            map({corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y, corner & 4 ? high.z : low.z});
        least = Vector3::Min(least, point);
        most = Vector3::Max(most, point);
    }
    return Bounds::FromMinMax(least, most);
}

} // namespace

Bounds UEMathUtil::DimensionToBound(const Vector3& dim, BoundOriginType type) {
    switch (type) {
    // A size of (2, 4, 6) is centred on (0, 2, 0) here, so its y runs from 0 to 4.
    case BoundOriginType::BOT_BOTTOM_CENTER: return {Vector3(0, dim.y / 2, 0), dim};
    case BoundOriginType::BOT_LEFT_BOTTOM: return {dim / 2, dim};
    default: return {Vector3::Zero(), dim};
    }
}

bool UEMathUtil::RaycastBound(const Ray& ray, const Bounds& bound) {
    return bound.IntersectRay(ray);
}

bool UEMathUtil::RaycastBound(const Ray& ray, const Bounds& bound, Out<float> distance) {
    return bound.IntersectRay(ray, distance);
}

bool UEMathUtil::BoundIntersect(const Bounds& bound0, const Bounds& bound1) {
    return bound0.Intersects(bound1);
}

bool UEMathUtil::BoundIntersect(const Bounds& bound0, const Bounds& bound1, InOut<Bounds> intersectBounds) {
    // Along one axis, 0..4 and 3..8 overlap in 3..4, which gives centre 3.5 and size 1.
    const Vector3 low = Vector3::Max(bound0.Min(), bound1.Min());
    const Vector3 high = Vector3::Min(bound0.Max(), bound1.Max());
    if (high.x <= low.x || high.y <= low.y || high.z <= low.z)
        return false;
    intersectBounds = Bounds((low + high) / 2, high - low);
    return true;
}

bool UEMathUtil::BoundContainsPoint(const Bounds& bound, const Vector3& pos) {
    return bound.Contains(pos);
}

bool UEMathUtil::Bound0ContainsBound1(const Bounds& bound0, const Bounds& bound1) {
    // Two opposite corners suffice, since both boxes are aligned to the axes.
    return bound0.Contains(bound1.Min()) && bound0.Contains(bound1.Max());
}

Bounds UEMathUtil::TransformBounds(const Handle<Transform>& tm, const Bounds& bd) {
    return tm ? AroundMappedCorners(bd, [&](const Vector3& corner) { return tm->TransformPoint(corner); }) : bd;
}

Bounds UEMathUtil::InverseTransformBounds(const Handle<Transform>& tm, const Bounds& bd) {
    return tm ? AroundMappedCorners(bd, [&](const Vector3& corner) { return tm->InverseTransformPoint(corner); }) : bd;
}

Bounds UEMathUtil::TransformBounds(const Matrix4x4& tm, const Bounds& bd) {
    return AroundMappedCorners(bd, [&](const Vector3& corner) { return tm.MultiplyPoint3x4(corner); });
}

bool UEMathUtil::IsBoundsInvalide(const Bounds& bd) {
    const Vector3 size = bd.Size();
    return FloatEqual(size.x, 0) || FloatEqual(size.y, 0) || FloatEqual(size.z, 0);
}

bool UEMathUtil::IsAABBInvalide(const AABB& aabb) {
    const Vector3 extents = aabb.Extents();
    return FloatEqual(extents.x, 0) || FloatEqual(extents.y, 0) || FloatEqual(extents.z, 0);
}

} // namespace RUDavado
