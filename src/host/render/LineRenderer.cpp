/*
 * Appends the line's positions to the caller's list, turning object-space ones into world space.
 */
#include "host/render/LineRenderer.h"

#include "host/object/Transform.h"

namespace Host {

void LineRenderer::GatherPoints(List<Vector3>& points) const {
    for (const Vector3& position : positions)
        points.Add(useWorldSpace ? position : OwnTransform().TransformPoint(position));
}

} // namespace Host
