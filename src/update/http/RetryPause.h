#pragma once

#include "core/Prelude.h"

#include <chrono>

namespace UE::Update {

/// The pause after the `failures`-th failure in a row of what is tried without end, such as a manifest that a server
/// does not offer. The first few keep `pause`, the pause of a failed try, so that what heals at once heals as fast as
/// ever; each later one is twice as long, up to a few minutes, less a random part of up to a half, so that clients
/// that failed together come back apart. Any thread.
std::chrono::milliseconds RetryPause(int failures, std::chrono::milliseconds pause);

/// The failures in a row that keep the pause of a failed try.
inline constexpr int kSteadyRetries = 5;
/// The longest pause, in pauses of a failed try: three minutes.
inline constexpr int kLongestRetryPauses = 180;

} // namespace UE::Update
