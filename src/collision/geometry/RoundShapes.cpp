/*
 * Tests points against an upright capsule and a freely turned cylinder, with the surface counting
 * as inside.
 */
#include "collision/geometry/RoundShapes.h"

namespace RUDavado {

bool CAPSULE::IsPointIn(const Vector3& pos) const {
    Vector3 d = pos - Center;
    if (HalfLen != 0) {
        if (std::abs(d.x) > Radius || std::abs(d.z) > Radius || d.x * d.x + d.z * d.z > Radius * Radius)
            return false;
        if (std::abs(d.y) <= HalfLen)
            return true;
        // Beyond the straight part, shifting the point by HalfLen brings the cap's centre onto
        // Center. With HalfLen 2, a height of 2.5 becomes 0.5.
        d = pos.WithY(d.y > 0 ? pos.y - HalfLen : pos.y + HalfLen) - Center;
    }
    return d.SqrMagnitude() <= Radius * Radius;
}

bool CYLINDER::IsPointIn(const Vector3& pos) const {
    const Vector3 d = pos - Center;
    const float a = std::abs(Vector3::Dot(d, AxisX));
    const float b = std::abs(Vector3::Dot(d, AxisZ));
    if (a > Radius || b > Radius || a * a + b * b > Radius * Radius)
        return false;
    return std::abs(Vector3::Dot(d, AxisY)) <= HalfLen;
}

} // namespace RUDavado
