#pragma once

#include "host/math/Bounds.h"
#include "host/math/Matrix4x4.h"

#include <array>

namespace Host {

/// The part of the world that a view-projection matrix maps to -1..1.
class Frustum {
public:
    explicit Frustum(const Matrix4x4& worldToClip);

    /// May answer true for a box that lies just outside a corner.
    bool Touches(const Bounds& box) const;

private:
    struct Plane {
        /// Facing inwards, not normalised.
        Vector3 normal;
        float offset;
        /// The normal's components without their signs, which reach a box's farthest corner.
        Vector3 reach;
    };

    std::array<Plane, 6> mPlanes;
};

} // namespace Host
