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
    /// Facing inwards, not normalised.
    std::array<Vector4, 6> mPlanes;
};

} // namespace Host
