/*
 * Answers box queries and grows or transforms boxes that are stored as centre and half sizes.
 * Overlap and containment derive the two corners and compare them axis by axis, while the ray test
 * clips the ray's line against one pair of faces after another. Growing goes through SetMinMax,
 * which turns corners back into centre and half sizes.
 */
#include "host/math/Bounds.h"

#include "host/math/Matrix4x4.h"

namespace Host {
namespace {

// This is not an ordering: of two points, each may fail against the other. Any NaN component makes
// it false.
bool NotAbove(const Vector3& a, const Vector3& b) {
    return a.x <= b.x && a.y <= b.y && a.z <= b.z;
}

} // namespace

void Bounds::Encapsulate(const Vector3& point) {
    SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point));
}

// Two opposite corners are enough, since a box that holds both holds everything between them.
void Bounds::Encapsulate(const Bounds& other) {
    Encapsulate(other.Min());
    Encapsulate(other.Max());
}

bool Bounds::Contains(const Vector3& point) const {
    return NotAbove(Min(), point) && NotAbove(point, Max());
}

bool Bounds::Intersects(const Bounds& other) const {
    return NotAbove(Min(), other.Max()) && NotAbove(other.Min(), Max());
}

bool Bounds::IntersectRay(const Ray& ray) const {
    float distance = 0;
    return IntersectRay(ray, distance);
}

// The distance counts multiples of the direction vector. On one axis with centre 0, half size 1,
// origin -5 and direction 1, the line enters at 4 and leaves at 6.
bool Bounds::IntersectRay(const Ray& ray, Out<float> distance) const {
    distance = 0.0f;
    float enter = -Math::Infinity;
    float leave = Math::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        const float toCenter = center[axis] - ray.origin[axis];
        const float speed = ray.direction[axis];
        // A line parallel to these faces never crosses them, so it either misses outright or this
        // axis sets no limit. Dividing by the zero speed is avoided as well.
        if (speed == 0) {
            if (std::abs(toCenter) > extents[axis])
                return false;
            continue;
        }
        // Giving the half size the sign of the speed makes the first quotient the nearer face,
        // whichever way the ray runs.
        const float halfSpan = extents[axis] * Math::Sign(speed);
        enter = Math::Max(enter, (toCenter - halfSpan) / speed);
        leave = Math::Min(leave, (toCenter + halfSpan) / speed);
    }
    // A negative `leave` means that the box lies behind the origin. The negated form also turns a
    // NaN into a miss.
    if (!(enter <= leave && leave >= 0))
        return false;
    // `enter` is still minus infinity when the direction is zero on all axes and the origin is
    // inside.
    distance = std::isinf(enter) ? 0.0f : enter;
    return true;
}

Bounds Bounds::Transformed(const Matrix4x4& matrix) const {
    Bounds result;
    result.center = matrix.MultiplyPoint3x4(center);
    // Each half axis is transformed alone and its absolute parts are added, which covers all eight
    // corners. A square with half sizes 1, turned by 45 degrees, gets about 1.414 on both axes.
    result.extents = Vector3::Abs(matrix.MultiplyVector({extents.x, 0, 0})) +
                     Vector3::Abs(matrix.MultiplyVector({0, extents.y, 0})) +
                     Vector3::Abs(matrix.MultiplyVector({0, 0, extents.z}));
    return result;
}

std::string Bounds::ToString() const {
    return "Center: " + center.ToString() + ", Extents: " + extents.ToString();
}

} // namespace Host
