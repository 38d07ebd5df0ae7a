#pragma once

#include "core/Prelude.h"
#include "host/math/Vector3.h"

namespace UEDialog {

/// Points on quadratic and cubic curves. `t` is clamped to 0..1.
class UE_SCRIPT Bezier {
public:
    static Vector3 GetPoint(const Vector3& p0, const Vector3& p1, const Vector3& p2, float t);
    static Vector3 GetPoint(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t);
};

} // namespace UEDialog
