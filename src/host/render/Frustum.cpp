/*
 * Takes the planes of a frustum from the rows of a view-projection matrix and lays them out in
 * lanes for `Touches`.
 */
#include "host/render/Frustum.h"

namespace Host {

Frustum::Frustum(const Matrix4x4& worldToClip) {
    constexpr int kPlanes = 6;
    for (int lane = 0; lane < 2 * kLanes; ++lane) {
        const int plane = lane % kPlanes;
        const int axis = plane / 2;
        // A point is inside where -w <= x <= w, hence w + x >= 0 and w - x >= 0. Lane 3 is plane
        // 3, so axis 1 and row 3 minus row 1; lane 6 wraps to plane 0.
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

} // namespace Host
