/*
 * Builds rotations from angles, axes and directions, reads angles back out of them, and blends
 * between two. Euler and FromToRotation end in AngleAxis, while LookRotation goes through a matrix
 * of three axes. RotateTowards measures with Angle and hands a fraction to SlerpUnclamped, which
 * falls back on LerpUnclamped for tiny arcs; both finish in Blend, which restores unit length.
 * Since q and -q are the same rotation, the blends and Angle must ignore that sign.
 */
#include "host/math/Quaternion.h"

#include <glm/gtc/quaternion.hpp>

#include "host/math/Components.h"

namespace Host {
namespace {

Quaternion Blend(const Quaternion& a, float weightA, const Quaternion& b, float weightB) {
    return Quaternion(a.x * weightA + b.x * weightB, a.y * weightA + b.y * weightB, a.z * weightA + b.z * weightB,
                      a.w * weightA + b.w * weightB)
        .Normalized();
}

/// Degrees in 0..360. Rounding noise just below zero reads as 0 rather than as a whole turn.
float PositiveDegrees(double radians) {
    constexpr double noise = 1e-4;
    const double degrees = glm::degrees(radians);
    return static_cast<float>(degrees < -noise ? degrees + 360 : Math::Max(degrees, 0));
}

} // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    // The rightmost factor acts first, so reordering these changes the result.
    return AngleAxis(y, Vector3::Up()) * AngleAxis(x, Vector3::Right()) * AngleAxis(z, Vector3::Forward());
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    const float length = axis.Magnitude();
    if (length == 0)
        return Identity();
    // Quaternions hold the half angle: 90 degrees about +y gives y and w of about 0.707 each.
    const float half = degrees * Math::DegToRad / 2;
    const Vector3 part = axis / length * std::sin(half);
    return {part.x, part.y, part.z, std::cos(half)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 zAxis = forward.Normalized();
    if (zAxis == Vector3::Zero())
        return Identity();
    const Vector3 xAxis = Vector3::Cross(up.Normalized(), zAxis).Normalized();
    // An `up` that is zero or parallel to `forward` leaves no sideways axis, so the shortest turn
    // from +z stands in.
    if (xAxis == Vector3::Zero())
        return FromToRotation(Vector3::Forward(), zAxis);
    const Vector3 yAxis = Vector3::Cross(zAxis, xAxis);
    // glm takes the matrix column by column, so each axis becomes the image of x, y or z.
    const glm::quat q =
        glm::quat_cast(glm::mat3(xAxis.x, xAxis.y, xAxis.z, yAxis.x, yAxis.y, yAxis.z, zAxis.x, zAxis.y, zAxis.z));
    return {q.x, q.y, q.z, q.w};
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    const Vector3 axis = Vector3::Cross(a, b);
    const float sine = axis.Magnitude();
    const float cosine = Vector3::Dot(a, b);
    // Parallel directions give no usable cross product. Opposite ones need a half turn about any
    // perpendicular; equal ones, or a zero input, need no turn.
    if (sine <= Math::ZeroLength)
        return cosine < 0 ? AngleAxis(180, Vector3::Perpendicular(a)) : Identity();
    // The axis has length `sine`, not 1; AngleAxis divides that out.
    return AngleAxis(std::atan2(sine, cosine) * Math::RadToDeg, axis);
}

Vector3 Quaternion::EulerAngles() const {
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(w, x, y, z))); // m[column][row]
    // The turned z axis has x and z parts of cos(pitch) times the sine and cosine of the yaw, so
    // their hypotenuse is cos(pitch) and pitch stays within 90 degrees of level.
    const double pitchCosine = std::hypot(m[2][0], m[2][2]);
    const float pitch = PositiveDegrees(std::atan2(-m[2][1], pitchCosine));
    // Looking straight up or down, yaw and roll turn about one axis: give it all to the yaw.
    if (pitchCosine < 1e-5)
        return {pitch, PositiveDegrees(std::atan2(-m[0][2], m[0][0])), 0};
    return {pitch, PositiveDegrees(std::atan2(m[2][0], m[2][2])), PositiveDegrees(std::atan2(m[0][1], m[1][1]))};
}

Quaternion Quaternion::Normalized() const {
    const float length = std::sqrt(Dot(*this, *this));
    return length > 0 ? Quaternion(x / length, y / length, z / length, w / length) : Identity();
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    const Vector3 part(x, y, z);
    const float length = part.Magnitude();
    // Runs from 0 to 360, passing 180 when w is negative.
    degrees = 2 * std::atan2(length, w) * Math::RadToDeg;
    axis = length > 0 ? part / length : Vector3::Right();
}

std::string Quaternion::ToString() const {
    return Components::Print({x, y, z, w}, 1);
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    const Quaternion turn = Inverse(a) * b;
    // Dropping the sign of w takes the shorter way round, so the result lies in 0..180.
    return 2 * std::atan2(Vector3(turn.x, turn.y, turn.z).Magnitude(), std::abs(turn.w)) * Math::RadToDeg;
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    return Blend(a, 1 - t, b, t * Math::Sign(Dot(a, b)));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    constexpr float nearlyParallel = 0.9999f;
    const float cosine = Dot(a, b);
    // For equal inputs the arc is 0 and both sine weights vanish, so Blend would return the
    // identity instead of the input.
    if (std::abs(cosine) > nearlyParallel)
        return LerpUnclamped(a, b, t);
    const float arc = std::acos(std::abs(cosine));
    // The usual division by sin(arc) is left out because Blend normalises anyway.
    return Blend(a, std::sin((1 - t) * arc), b, std::sin(t * arc) * Math::Sign(cosine));
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = Angle(from, to);
    // The zero test matters for a negative `maxDegrees`, which would otherwise lead to a division
    // by zero. With 90 degrees to go and 30 allowed, t is 1/3.
    return angle == 0 || angle <= maxDegrees ? to : SlerpUnclamped(from, to, maxDegrees / angle);
}

} // namespace Host
