#include "host/render/Frustum.h"

namespace Host {

Frustum::Frustum(const Matrix4x4& worldToClip) {
    const auto plane = [](const Vector4& row) { return Plane{row.XYZ(), row.w, Vector3::Abs(row.XYZ())}; };
    for (int axis = 0; axis < 3; ++axis) {
        mPlanes[2 * axis] = plane(worldToClip.GetRow(3) + worldToClip.GetRow(axis));
        mPlanes[2 * axis + 1] = plane(worldToClip.GetRow(3) - worldToClip.GetRow(axis));
    }
}

bool Frustum::Touches(const Bounds& box) const {
    for (const Plane& plane : mPlanes) {
        const float reach = Vector3::Dot(plane.reach, box.extents);
        // Written so that a box that is not a number counts as outside.
        if (!(Vector3::Dot(plane.normal, box.center) + plane.offset + reach >= 0))
            return false;
    }
    return true;
}

} // namespace Host
