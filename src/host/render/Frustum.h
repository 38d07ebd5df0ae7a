#pragma once

#include "host/math/Bounds.h"
#include "host/math/Matrix4x4.h"

#include <array>

namespace Host {

/// The part of the world that a view-projection matrix maps to -1..1.
class Frustum {
public:
    explicit Frustum(const Matrix4x4& worldToClip);

    /// May answer true for a box that lies just outside a corner. Inline: culling asks it of every renderer.
    bool Touches(const Bounds& box) const {
        const auto all = [](float value) { return Lanes{value, value, value, value}; };
        const Lanes centerX = all(box.center.x), centerY = all(box.center.y), centerZ = all(box.center.z);
        const Lanes extentX = all(box.extents.x), extentY = all(box.extents.y), extentZ = all(box.extents.z);
        // Each lane adds in the order of the plane's dot products, so that every box comes out as it would plane by
        // plane; and written so that a box that is not a number counts as outside.
        const auto inside = [&](const Planes& p) {
            const Lanes reach = p.reachX * extentX + p.reachY * extentY + p.reachZ * extentZ;
            return p.normalX * centerX + p.normalY * centerY + p.normalZ * centerZ + p.offset + reach >= 0;
        };
        const auto both = inside(mPlanes[0]) & inside(mPlanes[1]);
        return (both[0] & both[1] & both[2] & both[3]) != 0;
    }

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
