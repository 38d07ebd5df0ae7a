#pragma once

#include "host/math/Ray.h"
#include "host/object/Out.h"

namespace Host {

struct Matrix4x4;

/// An axis-parallel box, kept as its centre and half sizes. Its faces count as inside.
struct UE_SCRIPT UE_RECORD Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    /// Takes the whole size, not the half sizes.
    constexpr Bounds(const Vector3& center, const Vector3& size) : center(center), extents(size * 0.5f) {}
    static constexpr Bounds FromMinMax(const Vector3& min, const Vector3& max) {
        return {min + (max - min) * 0.5f, max - min};
    }

    UE_PROPERTY constexpr Vector3 Size() const { return extents * 2; }
    UE_PROPERTY constexpr void Size(const Vector3& value) { extents = value * 0.5f; }
    UE_PROPERTY constexpr Vector3 Min() const { return center - extents; }
    UE_PROPERTY constexpr void Min(const Vector3& value) { SetMinMax(value, Max()); }
    UE_PROPERTY constexpr Vector3 Max() const { return center + extents; }
    UE_PROPERTY constexpr void Max(const Vector3& value) { SetMinMax(Min(), value); }
    constexpr void SetMinMax(const Vector3& min, const Vector3& max) { *this = FromMinMax(min, max); }

    /// Grows the box to hold a point or another box.
    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& other);
    /// Adds `amount` to the size, half on each side.
    constexpr void Expand(float amount) { Expand(Vector3::One() * amount); }
    constexpr void Expand(const Vector3& amount) { extents += amount * 0.5f; }

    bool Contains(const Vector3& point) const;
    bool Intersects(const Bounds& other) const;
    bool IntersectRay(const Ray& ray) const;
    /// `distance` is where the ray's line enters the box: negative from inside, and 0 on a miss.
    bool IntersectRay(const Ray& ray, Out<float> distance) const;
    constexpr Vector3 ClosestPoint(const Vector3& point) const {
        return Vector3::Min(Vector3::Max(point, Min()), Max());
    }
    constexpr float SqrDistance(const Vector3& point) const { return (ClosestPoint(point) - point).SqrMagnitude(); }
    /// The least axis-parallel box around this one after an affine transform.
    Bounds Transformed(const Matrix4x4& matrix) const;
    std::string ToString() const;

    constexpr bool operator==(const Bounds& other) const { return center == other.center && extents == other.extents; }
};

} // namespace Host
