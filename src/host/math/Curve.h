#pragma once

#include "host/object/List.h"
#include "host/object/Markers.h"

namespace Host {

/// What a curve does outside the times of its keys.
enum class CurveWrap { Clamp, Loop, PingPong };

/// Tangents are slopes, in value per unit of time. An infinite one makes its segment a step.
struct UE_SCRIPT UE_RECORD CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    constexpr CurveKey() = default;
    constexpr CurveKey(float time, float value, float inTangent = 0, float outTangent = 0)
        : time(time), value(value), inTangent(inTangent), outTangent(outTangent) {}
};

/// A value over time: cubic Hermite segments between keys.
struct UE_SCRIPT UE_RECORD Curve {
    /// In ascending time.
    List<CurveKey> keys;
    CurveWrap preWrap = CurveWrap::Clamp;
    CurveWrap postWrap = CurveWrap::Clamp;

    Curve() = default;
    /// The keys may come in any order.
    explicit Curve(const List<CurveKey>& unsortedKeys);
    static Curve Constant(float timeStart, float timeEnd, float value);
    static Curve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static Curve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    /// 0 for a curve without keys.
    float Evaluate(float time) const;
    /// The number of keys.
    UE_PROPERTY int Length() const;
    /// The time of the last key, or 0.
    UE_PROPERTY float EndTime() const;

    /// Answers the key's index, or -1 when there already is a key at that time.
    int AddKey(const CurveKey& key);
    /// Adds a key whose tangents follow its neighbours.
    int AddKey(float time, float value);
    /// Replaces a key and answers its new index. It keeps its old time when another key has the new one.
    int MoveKey(int index, const CurveKey& key);
    void RemoveKey(int index);
    /// Points both tangents of a key along the line between its neighbours.
    void SmoothTangents(int index);
};

} // namespace Host
