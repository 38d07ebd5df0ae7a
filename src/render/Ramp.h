#pragma once

namespace RUDavado {

// A ramp of no length is complete, so that no shader ever gets a value that is not finite.

/// How much of a ramp has passed: 1 at its end, and more afterwards.
constexpr float RampProgress(float elapsedSeconds, float lengthSeconds) {
    return lengthSeconds > 0 ? elapsedSeconds / lengthSeconds : 1;
}

/// What turns the seconds that remain of a ramp into the share that remains.
constexpr float RampRate(float lengthSeconds) {
    return lengthSeconds > 0 ? 1 / lengthSeconds : 0;
}

} // namespace RUDavado
