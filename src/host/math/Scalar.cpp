/*
 * Implements easing, wrapping, angle and noise helpers that keep no state between calls. The angle
 * functions reduce to DeltaAngle, which rests on Repeat, and then reuse the plain versions on an
 * unwrapped target. Their results can therefore leave 0..360: halfway from 350 to 10 is 360. Noise
 * blends four corner slopes with SmoothStep.
 */
#include "host/math/Scalar.h"

#include <bit>

#include "host/math/Spring.h"

namespace Host::Math {
namespace {

/// The slope of the noise at a lattice point, applied to an offset from that point.
float LatticeSlope(uint32_t column, uint32_t row, float dx, float dy) {
    uint32_t hash = column * 0x9E3779B1u ^ row * 0x85EBCA77u;
    hash = (hash ^ hash >> 15) * 0x2C1B3C6Du;
    hash ^= hash >> 13;
    // Two hash bits pick one of four diagonal slopes; the value is 0 at the lattice point itself.
    return (hash & 0x100 ? dx : -dx) + (hash & 0x200 ? dy : -dy);
}

} // namespace

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    return LerpUnclamped(from, to, t * t * (3 - 2 * t));
}

float MoveTowards(float current, float target, float maxDelta) {
    // Landing exactly on the target avoids stepping past it.
    if (std::abs(target - current) <= maxDelta)
        return target;
    return current + Sign(target - current) * maxDelta;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    const Spring spring(smoothTime, maxSpeed, deltaTime);
    const float result = spring.Step(current, Clamp(current - target, -spring.reach, spring.reach), velocity);
    // Negative while the result is still short of the target. From 0 towards 10, a result of 4
    // gives 10 * -6; one of 11 gives 10 * 1, so the spring stops at 10 with no velocity left over.
    if ((target - current) * (result - target) < 0)
        return result;
    velocity = 0;
    return target;
}

float Repeat(float t, float length) {
    // Rounding down handles negatives: -30 in 360 becomes 330. The clamp catches rounding at the
    // ends.
    return length == 0 ? 0 : Clamp(t - std::floor(t / length) * length, 0, length);
}

float PingPong(float t, float length) {
    // For length 3, t = 4 gives 3 - |4 - 3| = 2, already on the way back.
    return length - std::abs(Repeat(t, length * 2) - length);
}

float DeltaAngle(float current, float target) {
    const float delta = Repeat(target - current, 360);
    // From 10 to 350 is 340 forwards, so it becomes -20.
    return delta > 180 ? delta - 360 : delta;
}

float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    // Steps towards current + delta, not `target`, which may lie the long way round.
    return std::abs(delta) <= maxDelta ? target : MoveTowards(current, current + delta, maxDelta);
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, maxSpeed, deltaTime);
}

bool Approximately(float a, float b) {
    // The second bound lets two zeros pass the strict comparison, as the relative one is then 0.
    return std::abs(b - a) < Max(1e-6f * Max(std::abs(a), std::abs(b)), Epsilon * 8);
}

int NextPowerOfTwo(int value) {
    // The largest power of two an int can hold; greater values also give this.
    constexpr int largest = 1 << 30;
    return value < 1 ? 0 : static_cast<int>(std::bit_ceil(static_cast<unsigned>(Min(value, largest))));
}

float Noise(float x, float y) {
    // Unsigned wrapping takes column -1 to 0 when 1 is added, so neighbouring cells share corners
    // across zero.
    const auto column = static_cast<uint32_t>(FloorToInt(x));
    const auto row = static_cast<uint32_t>(FloorToInt(y));
    const float dx = x - std::floor(x);
    const float dy = y - std::floor(y);
    // Each corner receives the offset measured from itself, hence dx - 1 on the right.
    const float lower = SmoothStep(LatticeSlope(column, row, dx, dy), LatticeSlope(column + 1, row, dx - 1, dy), dx);
    const float upper =
        SmoothStep(LatticeSlope(column, row + 1, dx, dy - 1), LatticeSlope(column + 1, row + 1, dx - 1, dy - 1), dx);
    return 0.5f + 0.5f * SmoothStep(lower, upper, dy);
}

} // namespace Host::Math
