/*
 * Computes damped travel, spring progress and pull-back offsets as plain arithmetic on its
 * arguments; `Dampen` also updates the velocity it is handed.
 */
#include "host/toolkit/scroll/ScrollMath.h"

namespace Host::ScrollMath {
namespace {

/// Velocities are distances per frame at 60 frames a second.
constexpr float kFramesPerMillisecond = 0.06f;

float WholeMilliseconds(float seconds) {
    return Math::Round(Math::Clamp01(seconds) * 1000);
}

} // namespace

Vector3 Dampen(Vector3& velocity, float strength, float deltaTime) {
    const float milliseconds = WholeMilliseconds(deltaTime);
    const float keptPerMillisecond = 1 - 0.001f * strength;
    // No slowdown has to leave here: the logarithm of 1 is 0 and would be the divisor below.
    if (keptPerMillisecond >= 1)
        return velocity * milliseconds * kFramesPerMillisecond;
    if (!(keptPerMillisecond > 0)) {
        velocity = {};
        return {};
    }
    const float kept = std::pow(keptPerMillisecond, milliseconds);
    // This sums the shrinking speed over the frame. At strength 9 and 17 ms, `kept` is about 0.857
    // and the step about 0.95 of the velocity.
    const Vector3 step = velocity * ((kept - 1) / std::log(keptPerMillisecond)) * kFramesPerMillisecond;
    velocity *= kept;
    return step;
}

float SpringFraction(float strength, float deltaTime) {
    const float keptPerMillisecond = Math::Clamp01(1 - 0.001f * strength);
    return keptPerMillisecond > 0 ? 1 - std::pow(keptPerMillisecond, WholeMilliseconds(deltaTime)) : 1;
}

Vector3 ConstrainOffset(const Bounds& content, const Bounds& area) {
    Vector3 offset;
    for (int axis = 0; axis < 3; ++axis) {
        // Content from 10 to 110 over an area from 0 to 50 has a `lowGap` of -10, so it moves back
        // by 10.
        const float lowGap = area.Min()[axis] - content.Min()[axis];
        const float highGap = area.Max()[axis] - content.Max()[axis];
        if (content.extents[axis] < area.extents[axis])
            offset[axis] = axis == 0 ? lowGap : highGap;
        else
            offset[axis] = highGap > 0 ? highGap : Math::Min(lowGap, 0);
    }
    return offset;
}

} // namespace Host::ScrollMath
