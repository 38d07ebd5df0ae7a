#pragma once

#include "host/math/Vector3.h"

namespace Host {

/// A rotation; the default is the identity. Angles are degrees, and +90 about y turns +z into +x.
struct UE_SCRIPT UE_RECORD Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    UE_PROPERTY static constexpr Quaternion Identity() { return {}; }
    /// Turns about z, then x, then y.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& angles) { return Euler(angles.x, angles.y, angles.z); }
    /// The identity for a zero axis.
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    /// Turns +z to `forward`, with +y as near to `up` as it can be. The identity for a zero `forward`.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up);
    static Quaternion LookRotation(const Vector3& forward) { return LookRotation(forward, Vector3::Up()); }
    /// The shortest arc between two directions.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

    /// Each angle in 0..360.
    UE_PROPERTY Vector3 EulerAngles() const;
    UE_PROPERTY void EulerAngles(const Vector3& angles) { *this = Euler(angles); }
    /// The identity when all components are zero.
    UE_PROPERTY Quaternion Normalized() const;
    void Normalize() { *this = Normalized(); }
    UE_HIDDEN void ToAngleAxis(float& degrees, Vector3& axis) const;
    /// The exact comparison; `==` allows for rounding.
    constexpr bool Equals(const Quaternion& other) const {
        return x == other.x && y == other.y && z == other.z && w == other.w;
    }
    std::string ToString() const;

    /// Of a unit quaternion.
    static constexpr Quaternion Inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Angle(const Quaternion& a, const Quaternion& b);
    /// The normalised linear blend along the shorter arc; `t` is clamped to 0..1.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
        return LerpUnclamped(a, b, Math::Clamp01(t));
    }
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    /// The blend at constant speed along the shorter arc; `t` is clamped to 0..1.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
        return SlerpUnclamped(a, b, Math::Clamp01(t));
    }
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);

    /// The rotation that applies `q` first and this one second.
    constexpr Quaternion operator*(const Quaternion& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
                w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    constexpr Vector3 operator*(const Vector3& v) const {
        const Vector3 axis(x, y, z);
        const Vector3 swing = Vector3::Cross(axis, v) * 2;
        return v + swing * w + Vector3::Cross(axis, swing);
    }
    constexpr bool operator==(const Quaternion& other) const { return Equals(other) || Dot(*this, other) > 0.999999f; }
    UE_HIDDEN constexpr Quaternion& operator*=(const Quaternion& q) { return *this = *this * q; }
};

} // namespace Host
