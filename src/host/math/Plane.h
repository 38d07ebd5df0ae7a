#pragma once

#include "host/math/Ray.h"
#include "host/object/Out.h"

namespace Host {

/// The points p with Dot(normal, p) + distance = 0. The constructors normalise the normal.
struct UE_SCRIPT UE_RECORD Plane {
    Vector3 normal;
    float distance = 0;

    constexpr Plane() = default;
    Plane(const Vector3& normal, float distance) : normal(normal.Normalized()), distance(distance) {}
    Plane(const Vector3& direction, const Vector3& point)
        : normal(direction.Normalized()), distance(-Vector3::Dot(normal, point)) {}
    /// Faces the side from which the three points run clockwise.
    Plane(const Vector3& a, const Vector3& b, const Vector3& c) : Plane(Vector3::Cross(b - a, c - a), a) {}

    /// Negative behind the plane.
    constexpr float GetDistanceToPoint(const Vector3& point) const { return Vector3::Dot(normal, point) + distance; }
    constexpr bool IsInFront(const Vector3& point) const { return GetDistanceToPoint(point) > 0; }
    constexpr Vector3 ClosestPoint(const Vector3& point) const { return point - normal * GetDistanceToPoint(point); }
    /// Misses when the ray is parallel (`enter` is 0) or the plane is not ahead of it (`enter` is 0 or negative).
    bool Raycast(const Ray& ray, Out<float> enter) const;
    std::string ToString() const;
};

} // namespace Host
