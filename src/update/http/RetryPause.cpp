#include "update/http/RetryPause.h"

#include "host/math/Random.h"

namespace UE::Update {

std::chrono::milliseconds RetryPause(int failures, std::chrono::milliseconds pause) {
    if (failures <= kSteadyRetries)
        return pause;
    // Doubled once for each failure past the steady ones, as a whole number of pauses, which the cap keeps small.
    constexpr int kMostDoublings = 8;
    const int doublings = std::min(failures - kSteadyRetries, kMostDoublings);
    const auto grown = std::min(pause * (1 << doublings), pause * kLongestRetryPauses);
    const double kept = Random::Range(0.5f, 1.0f);
    return std::chrono::duration_cast<std::chrono::milliseconds>(grown * kept);
}

} // namespace UE::Update
