/*
 * Passes printing, indexing, angles and limited steps for the 2D vector to the `Components`
 * helpers that the 3D vector also calls, so a change there reaches both.
 */
#include "host/math/Vector2.h"

#include "host/math/Components.h"

namespace Host {

std::string Vector2::ToString() const {
    return Components::Print({x, y}, 1);
}

float& Vector2::operator[](int index) {
    return *Components::Pick({&x, &y}, index);
}

float Vector2::operator[](int index) const {
    return Components::Pick({x, y}, index);
}

float Vector2::Angle(const Vector2& from, const Vector2& to) {
    return Components::AngleBetween(from, to);
}

Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength) {
    return Components::ClampLength(v, maxLength);
}

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistance) {
    return Components::Approach(current, target, maxDistance);
}

// `Angle` is unsigned, so the cross product supplies the sign: from (0, 1) to (1, 0) it is 0 * 0 -
// 1 * 1 = -1, which turns 90 degrees into -90.
float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
    return Angle(from, to) * Math::Sign(Cross(from, to));
}

} // namespace Host
