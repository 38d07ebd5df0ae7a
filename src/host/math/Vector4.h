/*
 * Gives four floats the same arithmetic, comparison and blending as the smaller vectors, without
 * their angles and geometry. `w` is treated as an equal fourth component throughout, in lengths,
 * products and blends alike. Code that uses it as a homogeneous coordinate has to set it and
 * divide by it itself.
 */
#pragma once

#include <string>

#include "host/math/Vector3.h"
#include "host/object/Markers.h"

namespace Host {

/// Four floats: a homogeneous point, a shader parameter or a set of borders.
struct UE_SCRIPT UE_RECORD Vector4 {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z = 0, float w = 0) : x(x), y(y), z(z), w(w) {}
    // `w` defaults to 0, the homogeneous form of a direction, which a translation leaves alone. A
    // point has to pass 1.
    constexpr explicit Vector4(const Vector3& xyz, float w = 0) : x(xyz.x), y(xyz.y), z(xyz.z), w(w) {}

    UE_PROPERTY static constexpr Vector4 Zero() { return {0, 0, 0, 0}; }
    UE_PROPERTY static constexpr Vector4 One() { return {1, 1, 1, 1}; }

    constexpr Vector2 XY() const { return {x, y}; }
    // Drops `w` without dividing by it: (8, 4, 2, 2) gives (8, 4, 2), not (4, 2, 1).
    constexpr Vector3 XYZ() const { return {x, y, z}; }

    UE_PROPERTY float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // `w` counts too, so the homogeneous point (3, 4, 0, 1) gives 26 and not 25.
    UE_PROPERTY constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    /// Zero when the vector is no longer than `Math::ZeroLength`.
    UE_PROPERTY Vector4 Normalized() const {
        const float length = Magnitude();
        // `w` is scaled with the rest: (0, 0, 3, 4) has length 5 and becomes (0, 0, 0.6, 0.8).
        return length > Math::ZeroLength ? *this / length : Vector4();
    }
    void Normalize() { *this = Normalized(); }
    constexpr void Set(float newX, float newY, float newZ, float newW) { *this = {newX, newY, newZ, newW}; }
    /// The exact comparison; `==` allows for rounding.
    constexpr bool Equals(const Vector4& other) const {
        // A vector that holds a NaN is not even equal to itself, while 0 and -0 count as equal.
        return x == other.x && y == other.y && z == other.z && w == other.w;
    }
    /// One decimal for each component, as in "(1.0, -2.5, 0.0, 4.0)".
    std::string ToString() const;

    // With a plane's normal and offset in `a` and a point with `w` = 1 in `b`, this evaluates the
    // plane equation: (0, 1, 0, -2) and (5, 3, 0, 1) give 3 - 2 = 1.
    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Distance(const Vector4& a, const Vector4& b) { return (a - b).Magnitude(); }
    /// The product, component by component.
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
        return {Math::Min(a.x, b.x), Math::Min(a.y, b.y), Math::Min(a.z, b.z), Math::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
        return {Math::Max(a.x, b.x), Math::Max(a.y, b.y), Math::Max(a.z, b.z), Math::Max(a.w, b.w)};
    }
    static Vector4 Abs(const Vector4& v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z), std::abs(v.w)}; }
    /// `t` is clamped to 0..1.
    static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
        return LerpUnclamped(a, b, Math::Clamp01(t));
    }
    // `w` is blended like the others and `t` is not limited: a `w` going from 1 to 3 reaches 5 at
    // `t` = 2.
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) { return a + (b - a) * t; }

    constexpr Vector4 operator+(const Vector4& other) const {
        return {x + other.x, y + other.y, z + other.z, w + other.w};
    }
    constexpr Vector4 operator-(const Vector4& other) const {
        return {x - other.x, y - other.y, z - other.z, w - other.w};
    }
    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4 operator*(float factor) const { return {x * factor, y * factor, z * factor, w * factor}; }
    // The divisor must not be 0, which is why `Normalized` tests the length before it divides.
    constexpr Vector4 operator/(float divisor) const { return {x / divisor, y / divisor, z / divisor, w / divisor}; }
    // The squared differences of all four components are added before the comparison, so several
    // small ones together can exceed a tolerance that each would pass alone.
    constexpr bool operator==(const Vector4& other) const {
        return (*this - other).SqrMagnitude() < Math::EqualSqrDistance;
    }
    UE_HIDDEN constexpr Vector4& operator+=(const Vector4& other) { return *this = *this + other; }
    UE_HIDDEN constexpr Vector4& operator-=(const Vector4& other) { return *this = *this - other; }
    UE_HIDDEN constexpr Vector4& operator*=(float factor) { return *this = *this * factor; }
    // The divisor is a copy, so `v /= v.w` divides all four by the old `w`: (8, 4, 2, 2) becomes
    // (4, 2, 1, 1).
    UE_HIDDEN constexpr Vector4& operator/=(float divisor) { return *this = *this / divisor; }
    /// Throws for an index outside 0..3.
    UE_HIDDEN float& operator[](int index);
    UE_HIDDEN float operator[](int index) const;
};

constexpr Vector4 operator*(float factor, const Vector4& v) {
    return v * factor;
}

} // namespace Host
