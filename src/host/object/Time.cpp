/*
 * Derives every clock from one monotonic source. BeginFrame samples real time once, turns the
 * distance from the previous sample into the frame's unscaled and scaled lengths, and adds the
 * scaled one to game time; NextFixedTick then lets fixed time catch up with game time, one step
 * per call. The frame's state is plain data, while the values behind RealSeconds and FrameCount
 * are atomic because other threads may read them.
 */
#include "host/object/Time.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>

namespace Host {
namespace {

constexpr float kShortestStepSeconds = 0.001f;
constexpr float kLongestStepSeconds = 10;
constexpr float kLargestScale = 100;

struct FrameClock {
    double game = 0;
    double unscaled = 0;
    double fixed = 0;
    double stepPerFrame = 0;
    float delta = 0;
    float unscaledDelta = 0;
    float scale = 1;
    float fixedDelta = 0.02f;
    float maximumDelta = 1.0f / 3;
    bool inFixedTick = false;
};

FrameClock gClock;
std::atomic<int> gFrameCount = 0;
std::atomic<bool> gStepped = false;
/// The time itself on the stepped clock; what is added to the system's on the real one.
std::atomic<double> gRealBase = 0;

double SystemSeconds() {
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

double Time::RealSeconds() {
    return gStepped ? gRealBase.load() : gRealBase + SystemSeconds();
}

double Time::GameSeconds() {
    return gClock.game;
}

double Time::UnscaledSeconds() {
    return gClock.unscaled;
}

float Time::Delta() {
    return gClock.inFixedTick ? gClock.fixedDelta : gClock.delta;
}

float Time::UnscaledDelta() {
    return gClock.unscaledDelta;
}

int Time::FrameCount() {
    return gFrameCount;
}

float Time::Scale() {
    return gClock.scale;
}

void Time::Scale(float scale) {
    if (std::isfinite(scale) && scale >= 0)
        gClock.scale = std::min(scale, kLargestScale);
}

float Time::FixedDelta() {
    return gClock.fixedDelta;
}

void Time::FixedDelta(float seconds) {
    if (std::isfinite(seconds))
        gClock.fixedDelta = std::clamp(seconds, kShortestStepSeconds, kLongestStepSeconds);
}

float Time::MaximumDelta() {
    return gClock.maximumDelta;
}

void Time::MaximumDelta(float seconds) {
    if (std::isfinite(seconds))
        gClock.maximumDelta = std::clamp(seconds, kShortestStepSeconds, kLongestStepSeconds);
}

void Time::UseSteppedClock(double secondsPerFrame) {
    // Starting from the frame's own time keeps the real time that has passed since out of the next frame.
    if (!gStepped)
        gRealBase = gClock.unscaled;
    gStepped = true;
    gClock.stepPerFrame = secondsPerFrame;
}

void Time::UseRealClock() {
    // RealSeconds still has to see the stepped flag here. Taking the system's time off its answer
    // gives the offset with which the real clock carries on from the same value.
    gRealBase = RealSeconds() - SystemSeconds();
    gStepped = false;
}

bool Time::IsStepped() {
    return gStepped;
}

void Time::Advance(double seconds) {
    gRealBase += seconds;
}

void Time::Reset() {
    gClock = {};
    gFrameCount = 0;
    gStepped = false;
    gRealBase = -SystemSeconds();
}

void Time::BeginFrame() {
    if (gStepped)
        Advance(gClock.stepPerFrame);
    const double now = RealSeconds();
    // An elapsed time below zero, as after a negative Advance, counts as an empty frame, so game
    // time never runs backwards.
    const double elapsed = std::max(now - gClock.unscaled, 0.0);
    // The cap applies before the scale: with a maximum of 0.25 and a scale of 2, a stall of 1 s
    // adds 0.5 s of game time, while UnscaledDelta still reports the full second.
    const double scaled = std::min<double>(elapsed, gClock.maximumDelta) * gClock.scale;
    gClock.unscaled = now;
    gClock.unscaledDelta = static_cast<float>(elapsed);
    gClock.delta = static_cast<float>(scaled);
    gClock.game += scaled;
    ++gFrameCount;
}

bool Time::NextFixedTick() {
    constexpr double kSlackSeconds = 1e-6;
    // With game time at 0.05 and a step of 0.02, ticks are due at 0.02 and 0.04; the third call
    // answers false and the last 0.01 waits for a later frame. That false answer also switches
    // Delta back to the frame's length. The slack keeps rounding from delaying a tick that is due
    // just now.
    gClock.inFixedTick = gClock.fixed + gClock.fixedDelta <= gClock.game + kSlackSeconds;
    if (gClock.inFixedTick)
        gClock.fixed += gClock.fixedDelta;
    return gClock.inFixedTick;
}

} // namespace Host
