#pragma once

#include "core/Prelude.h"
#include "host/math/Vector3.h"

namespace RUDavado {

/// The points within `Radius` of a vertical segment. A value.
struct CAPSULE {
    Vector3 Center;
    /// Half the length of the segment.
    float HalfLen = 0;
    float Radius = 0;

    bool IsPointIn(const Vector3& pos) const;
};

/// A cylinder along `AxisY`. A value. Its three axes must be of unit length and perpendicular.
struct CYLINDER {
    Vector3 Center;
    Vector3 AxisX;
    Vector3 AxisY;
    Vector3 AxisZ;
    float HalfLen = 0;
    float Radius = 0;

    bool IsPointIn(const Vector3& pos) const;
};

} // namespace RUDavado
