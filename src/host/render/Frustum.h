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
    /// Four lanes, one plane in each, worked on at once.
    using Lanes = float __attribute__((vector_size(16)));
    static constexpr int kLanes = 4;

    /// Four of the planes, one coordinate to a row. A plane faces inwards and is not normalised; `reach` is its normal
    /// without the signs, which reaches a box's farthest corner.
    struct Planes {
        Lanes normalX, normalY, normalZ, offset;
        Lanes reachX, reachY, reachZ;
    };

    /// The six planes; the last two lanes repeat the first two planes.
    std::array<Planes, 2> mPlanes;
};

} // namespace Host
