/*
 * Gives a pair of floats the arithmetic, comparison and blending of a 2D vector, with the plain
 * arithmetic usable in constant expressions. Most operations answer a new value; apart from
 * assignment and writes to the public fields, a vector changes in place through `Normalize`,
 * `Set`, the compound operators and the writable index. Lengths, distances and normalizing all
 * rest on `SqrMagnitude`, and `==` uses it for a comparison with tolerance.
 */
#pragma once

#include <string>

#include "host/math/Scalar.h"
#include "host/object/Markers.h"

namespace Host {

/// A point or direction in a plane.
struct UE_SCRIPT UE_RECORD Vector2 {
    float x = 0;
    float y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    UE_PROPERTY static constexpr Vector2 Zero() { return {0, 0}; }
    UE_PROPERTY static constexpr Vector2 One() { return {1, 1}; }
    UE_PROPERTY static constexpr Vector2 Right() { return {1, 0}; }
    UE_PROPERTY static constexpr Vector2 Left() { return {-1, 0}; }
    UE_PROPERTY static constexpr Vector2 Up() { return {0, 1}; }
    UE_PROPERTY static constexpr Vector2 Down() { return {0, -1}; }

    UE_PROPERTY float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Enough for comparing lengths without a root if the limit is squared too: (3, 4) gives 25, to
    // be set against 5 * 5. Components beyond about 1.8e19 overflow to infinity when squared.
    UE_PROPERTY constexpr float SqrMagnitude() const { return x * x + y * y; }
    /// Zero when the vector is no longer than `Math::ZeroLength`.
    UE_PROPERTY Vector2 Normalized() const {
        const float length = Magnitude();
        // Testing the length first avoids dividing by zero, which would give NaN, or by a length
        // so small that the direction is mostly rounding error.
        return length > Math::ZeroLength ? *this / length : Vector2();
    }
    void Normalize() { *this = Normalized(); }
    constexpr void Set(float newX, float newY) { *this = {newX, newY}; }
    /// The exact comparison; `==` allows for rounding.
    constexpr bool Equals(const Vector2& other) const { return x == other.x && y == other.y; }
    /// One decimal for each component, as in "(1.0, -2.5)".
    std::string ToString() const;

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).Magnitude(); }
    /// The product, component by component.
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    // Each axis is chosen on its own, so the result may be neither input: (1, 5) and (3, 2) give
    // (1, 2).
    static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
        return {Math::Min(a.x, b.x), Math::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
        return {Math::Max(a.x, b.x), Math::Max(a.y, b.y)};
    }
    static Vector2 Abs(const Vector2& v) { return {std::abs(v.x), std::abs(v.y)}; }
    /// `t` is clamped to 0..1.
    static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        return LerpUnclamped(a, b, Math::Clamp01(t));
    }
    // A `t` outside 0..1 runs past the ends: from (2, 0) to (6, 0) at 1.5 it gives (8, 0). At 1,
    // rounding may leave the result slightly off `b`.
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
    /// The unsigned angle in degrees; 0 when either vector is zero.
    static float Angle(const Vector2& from, const Vector2& to);
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength);
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistance);
    // `normal` must have unit length, since nothing here divides by its length. For (1, -1) and
    // the normal (0, 1) the dot product is -1, so (0, -2) is subtracted and (1, 1) remains.
    static constexpr Vector2 Reflect(const Vector2& direction, const Vector2& normal) {
        return direction - normal * (2 * Dot(direction, normal));
    }
    /// Positive when `b` lies counter-clockwise of `a`.
    static constexpr float Cross(const Vector2& a, const Vector2& b) { return a.x * b.y - a.y * b.x; }
    /// Degrees, counter-clockwise positive.
    static float SignedAngle(const Vector2& from, const Vector2& to);

    constexpr Vector2 operator+(const Vector2& other) const { return {x + other.x, y + other.y}; }
    constexpr Vector2 operator-(const Vector2& other) const { return {x - other.x, y - other.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vector2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    // Because of the tolerance, a == b and b == c do not imply a == c, so this does not suit the
    // keys of hashed or sorted containers. A NaN component makes it false.
    constexpr bool operator==(const Vector2& other) const {
        return (*this - other).SqrMagnitude() < Math::EqualSqrDistance;
    }
    UE_HIDDEN constexpr Vector2& operator+=(const Vector2& other) { return *this = *this + other; }
    UE_HIDDEN constexpr Vector2& operator-=(const Vector2& other) { return *this = *this - other; }
    UE_HIDDEN constexpr Vector2& operator*=(float factor) { return *this = *this * factor; }
    UE_HIDDEN constexpr Vector2& operator/=(float divisor) { return *this = *this / divisor; }
    /// Throws for an index outside 0..1.
    UE_HIDDEN float& operator[](int index);
    UE_HIDDEN float operator[](int index) const;
};

constexpr Vector2 operator*(float factor, const Vector2& v) {
    return v * factor;
}

} // namespace Host
