#pragma once

#include "host/math/Math.h"

/// The rules that everything dragged, flung or sprung in the interface shares.
namespace Host::ScrollMath {

/// Slows `velocity` down over one frame and answers the distance covered meanwhile.
Vector3 Dampen(Vector3& velocity, float strength, float deltaTime);

/// The part of the remaining way that a spring covers in one frame, 0..1. It never overshoots, however strong.
float SpringFraction(float strength, float deltaTime);

/// How far to move `content` so that it covers `area`. Smaller content goes to the area's left, top and far edges.
Vector3 ConstrainOffset(const Bounds& content, const Bounds& area);

} // namespace Host::ScrollMath
