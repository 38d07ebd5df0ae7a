#include "host/render/Frustum.h"

namespace Host {

Frustum::Frustum(const Matrix4x4& worldToClip) {
    constexpr int kPlanes = 6;
    for (int lane = 0; lane < 2 * kLanes; ++lane) {
        const int plane = lane % kPlanes;
        const int axis = plane / 2;
        const Vector4 row = plane % 2 == 0 ? worldToClip.GetRow(3) + worldToClip.GetRow(axis)
                                           : worldToClip.GetRow(3) - worldToClip.GetRow(axis);
        Planes& planes = mPlanes[lane / kLanes];
        const int at = lane % kLanes;
        planes.normalX[at] = row.x;
        planes.normalY[at] = row.y;
        planes.normalZ[at] = row.z;
        planes.offset[at] = row.w;
        planes.reachX[at] = std::abs(row.x);
        planes.reachY[at] = std::abs(row.y);
        planes.reachZ[at] = std::abs(row.z);
    }
}

bool Frustum::Touches(const Bounds& box) const {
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

} // namespace Host
