#pragma once

namespace RUDavado {

/// Takes `dt` off a fade's remaining seconds, and answers how far to blend. `rate` is 1 over the whole time.
/// The blend goes by the time before the step, so a fade starts at 0; the step that uses up the time gives 1.
inline float CountDown(float& remaining, float dt, float rate) {
    const float before = remaining;
    remaining -= dt;
    return remaining <= 0 ? 1 : 1 - before * rate;
}

} // namespace RUDavado
