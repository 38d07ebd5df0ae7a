#pragma once

#include "host/math/Vector3.h"

namespace Host {

/// A half-line. The constructor normalises the direction; whoever writes the field keeps it so.
struct UE_SCRIPT UE_RECORD Ray {
    Vector3 origin;
    Vector3 direction;

    constexpr Ray() = default;
    Ray(const Vector3& origin, const Vector3& direction) : origin(origin), direction(direction.Normalized()) {}

    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
    std::string ToString() const { return "Origin: " + origin.ToString() + ", Dir: " + direction.ToString(); }
};

} // namespace Host
