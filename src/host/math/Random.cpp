/*
 * Draws pseudo-random numbers, points and rotations from a 64-bit state that Next advances; the
 * other draws are built on Next. The static Random functions forward to one shared stream through
 * a temporary LockedStream, whose lock lasts for the whole call. A point that takes several draws
 * therefore gets consecutive ones even when threads compete.
 */
#include "host/math/Random.h"

#include <mutex>
#include <random>

namespace Host {
namespace {

struct SharedStream {
    std::mutex mutex;
    RandomStream stream{std::random_device()()};
};

/// Holds the shared stream's lock until the end of the expression that draws from it.
class LockedStream {
public:
    RandomStream* operator->() { return &Shared().stream; }
    RandomStream& operator*() { return Shared().stream; }

private:
    static SharedStream& Shared() {
        // Built on first use, and only once even if several threads arrive together.
        static SharedStream shared;
        return shared;
    }

    std::lock_guard<std::mutex> mLock{Shared().mutex};
};

} // namespace

uint32_t RandomStream::Next() {
    // SplitMix64: neighbouring seeds give unrelated sequences.
    uint64_t mixed = mState += 0x9E3779B97F4A7C15;
    mixed = (mixed ^ mixed >> 30) * 0xBF58476D1CE4E5B9;
    mixed = (mixed ^ mixed >> 27) * 0x94D049BB133111EB;
    return static_cast<uint32_t>((mixed ^ mixed >> 31) >> 32);
}

float RandomStream::Value() {
    constexpr float largest24Bits = 0xFFFFFF;
    // A float holds 24 bits exactly, and dividing by the largest such number, not by 2^24, lets 1
    // occur.
    return static_cast<float>(Next() >> 8) / largest24Bits;
}

float RandomStream::Range(float min, float max) {
    return std::lerp(min, max, Value());
}

int RandomStream::Range(int min, int max) {
    // Widened first, since the span of two ints can exceed an int.
    const int64_t span = int64_t{max} - min;
    // Scales the draw to 0..|span| - 1 without a modulo: for a span of 10, a draw of 0x80000000
    // gives 5. With min 5 and max 2 the results are 5, 4 and 3.
    const auto offset = static_cast<int64_t>(Next() * static_cast<uint64_t>(std::abs(span)) >> 32);
    return static_cast<int>(span < 0 ? min - offset : min + offset);
}

Vector2 RandomStream::InsideUnitCircle() {
    const float angle = Value() * Math::TwoPi;
    // The square root spreads points evenly by area: half the radius holds only a quarter of the
    // disc.
    return Vector2(std::cos(angle), std::sin(angle)) * std::sqrt(Value());
}

Vector3 RandomStream::OnUnitSphere() {
    // Bands of equal height on a sphere have equal area, so an even height gives even coverage.
    const float height = Range(-1.0f, 1.0f);
    const float angle = Value() * Math::TwoPi;
    const float radius = std::sqrt(1 - height * height);
    return {radius * std::cos(angle), height, radius * std::sin(angle)};
}

Vector3 RandomStream::InsideUnitSphere() {
    const Vector3 direction = OnUnitSphere();
    // Volume grows with the cube of the radius, hence the cube root.
    return direction * std::cbrt(Value());
}

Quaternion RandomStream::Rotation() {
    // A separate statement fixes the order of the draws, which a repeatable sequence depends on.
    const Quaternion facing = Quaternion::LookRotation(OnUnitSphere());
    return facing * Quaternion::AngleAxis(Value() * 360, Vector3::Forward());
}

void Random::Seed(uint32_t seed) {
    *LockedStream() = RandomStream(seed);
}

uint32_t Random::Next() {
    return LockedStream()->Next();
}

float Random::Value() {
    return LockedStream()->Value();
}

float Random::Range(float min, float max) {
    return LockedStream()->Range(min, max);
}

int Random::RangeInt(int min, int max) {
    return LockedStream()->Range(min, max);
}

Vector2 Random::InsideUnitCircle() {
    return LockedStream()->InsideUnitCircle();
}

Vector3 Random::OnUnitSphere() {
    return LockedStream()->OnUnitSphere();
}

Vector3 Random::InsideUnitSphere() {
    return LockedStream()->InsideUnitSphere();
}

Quaternion Random::Rotation() {
    return LockedStream()->Rotation();
}

} // namespace Host
