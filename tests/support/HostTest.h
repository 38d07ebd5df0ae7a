#pragma once

#include "host/object/Scene.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

namespace Testing {

/// An empty scene on a stepped clock with a seeded random source. Everything is destroyed when the test ends.
class HostTest : public testing::Test {
protected:
    static constexpr double kFrameSeconds = 0.02;

    HostTest();
    ~HostTest() override;

    static void RunFrames(int count = 1);
    /// Runs as many frames as make up `seconds`.
    static void RunSeconds(double seconds);
    /// Runs frames until `done` answers true, and answers whether it did. Gives worker threads time between frames,
    /// and gives up after `mostFrames`.
    static bool RunUntil(const std::function<bool()>& done, int mostFrames = 5000);

    LogCapture log;
};

MATCHER_P2(IsNear, expected, tolerance,
           "is within " + testing::PrintToString(tolerance) + " of " + expected.ToString()) {
    *result_listener << "which is " << arg.ToString();
    return Host::Vector3::Distance(arg, expected) <= tolerance;
}

/// Matches a vector that lies within a thousandth of (x, y, z).
inline auto IsAt(float x, float y, float z) {
    return IsNear(Host::Vector3(x, y, z), 0.001f);
}

} // namespace Testing
