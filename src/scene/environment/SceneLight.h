#pragma once

// Hands the level's light to the shaders. The values last across levels, and the last writer wins. Main thread only.

#include "core/Prelude.h"
#include "host/math/Color.h"
#include "host/math/Vector3.h"

namespace RUDavado::SceneLight {

void PublishColors(const Color& diffuse, const Color& back);
void PublishFactor(float factor);
void PublishSun(const Vector3& direction);

} // namespace RUDavado::SceneLight
