/*
 * Gives three floats the arithmetic, geometry and blending of a 3D vector. Simple formulas are
 * inline and mostly usable in constant expressions, while those that need quaternions, the damping
 * spring or the shared component helpers are only declared here. Projection, reflection and signed
 * angles build on `Dot` and `Cross`, and `ProjectOnPlane` is what `Project` leaves over. Angles
 * are in degrees, except for the limit of `RotateTowards`, which is in radians.
 */
#pragma once

#include <string>

#include "host/math/Vector2.h"
#include "host/object/Markers.h"

namespace Host {

/// A point or direction in left-handed space: x right, y up, z forward.
struct UE_SCRIPT UE_RECORD Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vector3() = default;
    // `z` may be left out, so `{x, y}` makes a point on the plane z = 0.
    constexpr Vector3(float x, float y, float z = 0) : x(x), y(y), z(z) {}
    // Explicit, so that a 2D vector does not become a 3D one unnoticed: its `y` turns into height
    // here, which is wrong for a pair that came from `XZ`.
    constexpr explicit Vector3(const Vector2& xy, float z = 0) : x(xy.x), y(xy.y), z(z) {}

    UE_PROPERTY static constexpr Vector3 Zero() { return {0, 0, 0}; }
    UE_PROPERTY static constexpr Vector3 One() { return {1, 1, 1}; }
    UE_PROPERTY static constexpr Vector3 Right() { return {1, 0, 0}; }
    UE_PROPERTY static constexpr Vector3 Left() { return {-1, 0, 0}; }
    UE_PROPERTY static constexpr Vector3 Up() { return {0, 1, 0}; }
    UE_PROPERTY static constexpr Vector3 Down() { return {0, -1, 0}; }
    UE_PROPERTY static constexpr Vector3 Forward() { return {0, 0, 1}; }
    UE_PROPERTY static constexpr Vector3 Back() { return {0, 0, -1}; }

    constexpr Vector2 XY() const { return {x, y}; }
    // The ground plane: `z` ends up in the result's `y`, so (1, 2, 3) gives (1, 3).
    constexpr Vector2 XZ() const { return {x, z}; }
    // The three `With` methods leave this vector alone and answer a changed copy.
    constexpr Vector3 WithX(float value) const { return {value, y, z}; }
    constexpr Vector3 WithY(float value) const { return {x, value, z}; }
    constexpr Vector3 WithZ(float value) const { return {x, y, value}; }
    // A single NaN or infinite component is enough to make it false.
    bool IsFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

    UE_PROPERTY float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    UE_PROPERTY constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    /// Zero when the vector is no longer than `Math::ZeroLength`.
    UE_PROPERTY Vector3 Normalized() const {
        const float length = Magnitude();
        // The result has unit length, up to rounding, or is exactly zero, so callers can test for
        // zero when there may be no direction.
        return length > Math::ZeroLength ? *this / length : Vector3();
    }
    void Normalize() { *this = Normalized(); }
    constexpr void Set(float newX, float newY, float newZ) { *this = {newX, newY, newZ}; }
    /// The exact comparison; `==` allows for rounding.
    constexpr bool Equals(const Vector3& other) const { return x == other.x && y == other.y && z == other.z; }
    /// One decimal for each component, as in "(1.0, -2.5, 0.0)".
    std::string ToString() const;

    // For nonzero vectors it is positive when they are less than 90 degrees apart, 0 at right
    // angles and negative beyond. Between unit vectors it is the cosine of the angle.
    static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }
    /// The product, component by component.
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
        return {Math::Min(a.x, b.x), Math::Min(a.y, b.y), Math::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
        return {Math::Max(a.x, b.x), Math::Max(a.y, b.y), Math::Max(a.z, b.z)};
    }
    static Vector3 Abs(const Vector3& v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }
    /// `t` is clamped to 0..1.
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return LerpUnclamped(a, b, Math::Clamp01(t));
    }
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
    /// The unsigned angle in degrees; 0 when either vector is zero.
    static float Angle(const Vector3& from, const Vector3& to);
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);
    // Flips the part of `direction` along the unit vector `normal` and keeps the rest: (2, -3, 1)
    // and (0, 1, 0) have the dot product -3, so (0, -6, 0) is subtracted and (2, 3, 1) remains.
    static constexpr Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
        return direction - normal * (2 * Dot(direction, normal));
    }
    // Swapping the arguments negates the result: `Right` with `Up` gives (0, 0, 1), which is
    // `Forward`, and `Up` with `Right` gives `Back`. Parallel inputs give zero, and the result has
    // unit length only for unit inputs at right angles.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    /// Degrees, positive in the sense of a positive rotation about `axis`.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
    // The part of `v` that runs along `onto`; zero when `onto` is zero.
    static Vector3 Project(const Vector3& v, const Vector3& onto);
    // A zero `normal` takes nothing away and so returns `v` unchanged.
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal) { return v - Project(v, normal); }
    /// Some unit vector at right angles to `v`.
    static Vector3 Perpendicular(const Vector3& v);
    /// Blends the direction along the sphere and the length linearly; `t` is clamped to 0..1.
    static Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
    // The turn and the change of length have separate limits, so one may be finished while the
    // other still goes on over further calls.
    static Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadians, float maxLengthDelta);
    /// See `Math::SmoothDamp`.
    UE_HIDDEN static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                                        float smoothTime, float maxSpeed, float deltaTime);

    constexpr Vector3 operator+(const Vector3& other) const { return {x + other.x, y + other.y, z + other.z}; }
    constexpr Vector3 operator-(const Vector3& other) const { return {x - other.x, y - other.y, z - other.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float factor) const { return {x * factor, y * factor, z * factor}; }
    constexpr Vector3 operator/(float divisor) const { return {x / divisor, y / divisor, z / divisor}; }
    // The tolerance applies to the distance as a whole, not to each axis, and does not grow with
    // the size of the vectors.
    constexpr bool operator==(const Vector3& other) const {
        return (*this - other).SqrMagnitude() < Math::EqualSqrDistance;
    }
    // The sum is complete before it is assigned, so `v += v` works as written.
    UE_HIDDEN constexpr Vector3& operator+=(const Vector3& other) { return *this = *this + other; }
    UE_HIDDEN constexpr Vector3& operator-=(const Vector3& other) { return *this = *this - other; }
    // `factor` arrives by value, so `v *= v.x` scales all three components by the old x: (2, 3, 4)
    // becomes (4, 6, 8).
    UE_HIDDEN constexpr Vector3& operator*=(float factor) { return *this = *this * factor; }
    UE_HIDDEN constexpr Vector3& operator/=(float divisor) { return *this = *this / divisor; }
    /// Throws for an index outside 0..2.
    UE_HIDDEN float& operator[](int index);
    // Answers a copy of the component, so writing by index needs a vector that is not const.
    UE_HIDDEN float operator[](int index) const;
};

// Lets the factor stand on the left, with the same result as the member operator.
constexpr Vector3 operator*(float factor, const Vector3& v) {
    return v * factor;
}

} // namespace Host
