#include "host/render/Frustum.h"

namespace Host {

Frustum::Frustum(const Matrix4x4& worldToClip) {
    for (int axis = 0; axis < 3; ++axis) {
        mPlanes[2 * axis] = worldToClip.GetRow(3) + worldToClip.GetRow(axis);
        mPlanes[2 * axis + 1] = worldToClip.GetRow(3) - worldToClip.GetRow(axis);
    }
}

bool Frustum::Touches(const Bounds& box) const {
    for (const Vector4& plane : mPlanes) {
        const float reach = Vector3::Dot(Vector3::Abs(plane.XYZ()), box.extents);
        // Written so that a box that is not a number counts as outside.
        if (!(Vector3::Dot(plane.XYZ(), box.center) + plane.w + reach >= 0))
            return false;
    }
    return true;
}

} // namespace Host
