/*
 * Weights the control points by powers of `t` and `1 - t` that add up to 1, so a curve starts on
 * its first point and ends on its last; halfway, the quadratic weights are 0.25, 0.5 and 0.25.
 */
#include "ui/effect/tween/Bezier.h"

namespace UEDialog {

Vector3 Bezier::GetPoint(const Vector3& p0, const Vector3& p1, const Vector3& p2, float t) {
    t = Math::Clamp01(t);
    const float u = 1 - t;
    return u * u * p0 + 2 * u * t * p1 + t * t * p2;
}

Vector3 Bezier::GetPoint(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
    t = Math::Clamp01(t);
    const float u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

} // namespace UEDialog
