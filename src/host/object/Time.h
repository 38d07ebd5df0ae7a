#pragma once

#include "host/object/Markers.h"

namespace Host {

/// The host's clocks, in seconds. `RealSeconds` and `FrameCount` may be read from any thread, the rest only from the
/// main thread.
class UE_SCRIPT Time {
public:
    /// Since start-up. Unscaled, and moving also within a frame unless the clock is stepped.
    UE_PROPERTY static double RealSeconds();
    /// Scaled time at the start of this frame.
    UE_PROPERTY static double GameSeconds();
    UE_PROPERTY static double UnscaledSeconds();
    /// The scaled length of the last frame, of which at most `MaximumDelta` counts; the fixed step in a fixed tick.
    UE_PROPERTY static float Delta();
    UE_PROPERTY static float UnscaledDelta();
    /// How many frames have begun.
    UE_PROPERTY static int FrameCount();

    /// A value that is negative or not finite is ignored.
    UE_PROPERTY static float Scale();
    UE_PROPERTY static void Scale(float scale);
    UE_PROPERTY static float FixedDelta();
    UE_PROPERTY static void FixedDelta(float seconds);
    UE_PROPERTY static float MaximumDelta();
    UE_PROPERTY static void MaximumDelta(float seconds);

    /// From now on real time moves only by `secondsPerFrame` as each frame begins, and by `Advance`.
    UE_HIDDEN static void UseSteppedClock(double secondsPerFrame);
    UE_HIDDEN static void UseRealClock();
    UE_HIDDEN static bool IsStepped();
    UE_HIDDEN static void Advance(double seconds);
    /// Puts every clock and setting back to how the process started, on the real clock. For tests.
    UE_HIDDEN static void Reset();

private:
    friend class FrameLoop;

    static void BeginFrame();
    /// Enters the next fixed tick that is due, or leaves the last one and answers false.
    static bool NextFixedTick();
};

} // namespace Host
