#pragma once

#include "host/math/Color.h"

namespace Host {

/// Shows a thin line between two points of the world in this frame only. Main thread.
void DrawDebugLine(const Vector3& from, const Vector3& to, const Color& color);

} // namespace Host
