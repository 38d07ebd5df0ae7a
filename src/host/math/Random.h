#pragma once

#include "host/math/Quaternion.h"

namespace Host {

/// A small generator whose draws depend on the seed alone. It is not for secrets, and not for two threads at once.
class RandomStream {
public:
    explicit RandomStream(uint64_t seed = 0) : mState(seed) {}

    uint32_t Next();
    /// 0..1, both included.
    float Value();
    /// Both bounds are included.
    float Range(float min, float max);
    /// `max` is excluded; equal bounds give `min`.
    int Range(int min, int max);
    Vector2 InsideUnitCircle();
    Vector3 OnUnitSphere();
    Vector3 InsideUnitSphere();
    Quaternion Rotation();

private:
    uint64_t mState;
};

/// The stream that the whole process shares, for any thread. It starts differently in every run until it is seeded.
class UE_SCRIPT Random {
public:
    static void Seed(uint32_t seed);

    static uint32_t Next();
    /// 0..1, both included.
    UE_PROPERTY static float Value();
    /// Both bounds are included.
    static float Range(float min, float max);
    /// `max` is excluded; equal bounds give `min`.
    static int RangeInt(int min, int max);
    /// Hidden because a script's numbers cannot choose between the two overloads.
    UE_HIDDEN static int Range(int min, int max) { return RangeInt(min, max); }
    UE_PROPERTY static Vector2 InsideUnitCircle();
    UE_PROPERTY static Vector3 OnUnitSphere();
    UE_PROPERTY static Vector3 InsideUnitSphere();
    UE_PROPERTY static Quaternion Rotation();
};

} // namespace Host
