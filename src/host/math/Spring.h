#pragma once

#include "host/math/Scalar.h"

namespace Host::Math {

/// One time step of the critically damped spring behind every `SmoothDamp`.
struct Spring {
    Spring(float smoothTime, float maxSpeed, float step)
        : frequency(2 / Max(smoothTime, ShortestSmoothTime)), reach(maxSpeed * Max(smoothTime, ShortestSmoothTime)),
          deltaTime(step) {}

    /// `stretch` is the offset from the rest position, already limited to `reach`.
    template <class T>
    T Step(const T& current, const T& stretch, T& velocity) const {
        const float decay = std::exp(-frequency * deltaTime);
        const T impulse = (velocity + stretch * frequency) * deltaTime;
        velocity = (velocity - impulse * frequency) * decay;
        return current - stretch + (stretch + impulse) * decay;
    }

    static constexpr float ShortestSmoothTime = 0.0001f;

    float frequency;
    /// The longest stretch that keeps the motion within the speed limit.
    float reach;
    float deltaTime;
};

} // namespace Host::Math
