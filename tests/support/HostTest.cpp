#include "support/HostTest.h"

#include "host/math/Random.h"
#include "host/object/FrameLoop.h"

#include <thread>

using namespace Host;

namespace Testing {

HostTest::HostTest() {
    Time::Reset();
    Time::UseSteppedClock(kFrameSeconds);
    Random::Seed(1);
}

HostTest::~HostTest() {
    FrameLoop::Shutdown();
}

void HostTest::RunFrames(int count) {
    for (int i = 0; i < count; ++i)
        FrameLoop::RunFrame();
}

void HostTest::RunSeconds(double seconds) {
    RunFrames(static_cast<int>(std::lround(seconds / kFrameSeconds)));
}

bool HostTest::RunUntil(const std::function<bool()>& done, int mostFrames) {
    // Work on the main thread is usually over within a few frames; only a longer wait is paced.
    constexpr int kUnpacedFrames = 20;
    for (int frame = 0; frame < mostFrames; ++frame) {
        if (done())
            return true;
        FrameLoop::RunFrame();
        if (frame >= kUnpacedFrames)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

} // namespace Testing
