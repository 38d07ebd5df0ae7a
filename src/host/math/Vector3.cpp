/*
 * Implements the 3D operations that need more than component arithmetic. Blending and turning
 * between directions go through `Quaternion`, with direction and length handled apart and joined
 * at the end. Where a vector is too short to have a direction, they fall back to a straight blend
 * or step. Damping takes one `Spring` step and keeps its state between calls in the caller's
 * `velocity`.
 */
#include "host/math/Vector3.h"

#include "host/math/Components.h"
#include "host/math/Quaternion.h"
#include "host/math/Spring.h"

namespace Host {

std::string Vector3::ToString() const {
    return Components::Print({x, y, z}, 1);
}

float& Vector3::operator[](int index) {
    return *Components::Pick({&x, &y, &z}, index);
}

float Vector3::operator[](int index) const {
    return Components::Pick({x, y, z}, index);
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    return Components::AngleBetween(from, to);
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    return Components::ClampLength(v, maxLength);
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    return Components::Approach(current, target, maxDistance);
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    return Angle(from, to) * Math::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onto) {
    const float sqrLength = onto.SqrMagnitude();
    // Dividing by the squared length lets `onto` have any length but zero: (3, 4, 0) onto (2, 0,
    // 0) is 6 / 4 = 1.5 times `onto`, or (3, 0, 0).
    return sqrLength > 0 ? onto * (Dot(v, onto) / sqrLength) : Zero();
}

Vector3 Vector3::Perpendicular(const Vector3& v) {
    const Vector3 direction = v.Normalized();
    // The helper must not be nearly parallel to `v`, or almost nothing would remain of it after
    // the projection. Below 0.9, `Up` keeps a length of more than sqrt(1 - 0.81), about 0.44. A
    // zero `v` yields `Up`.
    const Vector3 helper = std::abs(direction.y) < 0.9f ? Up() : Right();
    return ProjectOnPlane(helper, direction).Normalized();
}

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) {
    const float lengthA = a.Magnitude();
    const float lengthB = b.Magnitude();
    if (lengthA <= Math::ZeroLength || lengthB <= Math::ZeroLength)
        return Lerp(a, b, t);
    const Quaternion turn = Quaternion::Slerp(Quaternion::Identity(), Quaternion::FromToRotation(a, b), t);
    // The rotation acts on a unit vector, so the length can be blended separately: halfway between
    // lengths 2 and 4 it is 3.
    return turn * (a / lengthA) * Math::Lerp(lengthA, lengthB, t);
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadians, float maxLengthDelta) {
    const float length = current.Magnitude();
    const float targetLength = target.Magnitude();
    if (length <= Math::ZeroLength || targetLength <= Math::ZeroLength)
        return MoveTowards(current, target, maxLengthDelta);
    const Quaternion whole = Quaternion::FromToRotation(current, target);
    // The quaternion step takes its limit in degrees, hence the conversion.
    const Quaternion turn = Quaternion::RotateTowards(Quaternion::Identity(), whole, maxRadians * Math::RadToDeg);
    return turn * (current / length) * Math::MoveTowards(length, targetLength, maxLengthDelta);
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    const Math::Spring spring(smoothTime, maxSpeed, deltaTime);
    // Cutting the stretch to `reach` limits the speed: a `maxSpeed` of 10 and a `smoothTime` of
    // 0.3 give a reach of 3, so a target 8 away pulls as if it were 3 away.
    const Vector3 result = spring.Step(current, ClampMagnitude(current - target, spring.reach), velocity);
    // Negative while the result is still short of the target. Going from 0 to 10, a result of 4
    // gives 10 * -6, but 11 gives 10 * 1 and the motion ends on the target, with `velocity`
    // cleared so that the next step does not carry past it.
    if (Dot(target - current, result - target) < 0)
        return result;
    velocity = Zero();
    return target;
}

} // namespace Host
