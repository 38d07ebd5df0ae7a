#pragma once

// Helpers on single numbers. All stay in single precision, and any thread may use them.

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace Host::Math {

inline constexpr float Pi = 3.14159265358979f;
inline constexpr float TwoPi = 2 * Pi;
inline constexpr float DegToRad = Pi / 180;
inline constexpr float RadToDeg = 180 / Pi;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float MaxFloat = std::numeric_limits<float>::max();
/// The smallest positive float.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
/// A vector no longer than this has no direction: it normalises to zero.
inline constexpr float ZeroLength = 0.00001f;
/// Two vectors are equal when their squared difference is below this.
inline constexpr float EqualSqrDistance = 1e-10f;

/// Unlike `std::clamp`, this allows `min > max`: the lower bound is tested first.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> min, std::type_identity_t<T> max) {
    if (value < min)
        return min;
    return value > max ? max : value;
}
template <class T>
constexpr T Min(T a, std::type_identity_t<T> b) {
    return a < b ? a : b;
}
template <class T>
constexpr T Max(T a, std::type_identity_t<T> b) {
    return a > b ? a : b;
}

constexpr float Clamp01(float value) {
    return Clamp(value, 0, 1);
}
constexpr float Square(float value) {
    return value * value;
}
/// Zero counts as positive.
constexpr float Sign(float value) {
    return value >= 0 ? 1.0f : -1.0f;
}

constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
/// `t` is clamped to 0..1.
constexpr float Lerp(float a, float b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
/// Where `value` lies between `a` and `b`, clamped to 0..1; 0 when they are equal.
constexpr float InverseLerp(float a, float b, float value) {
    return a == b ? 0 : Clamp01((value - a) / (b - a));
}
float SmoothStep(float from, float to, float t);
float MoveTowards(float current, float target, float maxDelta);
/// A critically damped spring that never overshoots. `velocity` is kept by the caller between steps.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);

/// Wraps `t` into 0..length.
float Repeat(float t, float length);
/// Swings between 0 and `length` as `t` grows.
float PingPong(float t, float length);

/// The shortest turn from one angle to another, in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);
float MoveTowardsAngle(float current, float target, float maxDelta);
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);

/// Equal to within about one part in a million.
bool Approximately(float a, float b);

/// Truncates towards zero without undefined behaviour: out-of-range values saturate and NaN gives 0.
template <class Integer>
constexpr Integer Truncate(double value) {
    using Limits = std::numeric_limits<Integer>;
    if (value != value)
        return 0;
    if (value >= static_cast<double>(Limits::max()))
        return Limits::max();
    if (value <= static_cast<double>(Limits::min()))
        return Limits::min();
    return static_cast<Integer>(value);
}
constexpr int ToInt(double value) {
    return Truncate<int>(value);
}

/// Halves go to the even neighbour.
inline float Round(float value) {
    return std::nearbyint(value);
}
inline int RoundToInt(double value) {
    return ToInt(std::nearbyint(value));
}
inline int FloorToInt(double value) {
    return ToInt(std::floor(value));
}
inline int CeilToInt(double value) {
    return ToInt(std::ceil(value));
}

constexpr bool IsPowerOfTwo(int value) {
    return value > 0 && (value & (value - 1)) == 0;
}
/// The least power of two that is not below `value`; 0 for values below 1.
int NextPowerOfTwo(int value);

/// Smooth, repeatable gradient noise of about 0..1, which is 0.5 at whole coordinates.
float Noise(float x, float y);

} // namespace Host::Math
