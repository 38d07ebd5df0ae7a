/*
 * Evaluates and edits a curve made of keys in ascending time. Evaluate wraps an outside time into
 * the range of the keys, finds the two keys around it by binary search and blends them with their
 * facing tangents. Both that search and AddKey rely on the sort order, which the constructor sets
 * up and the editing methods keep. Code that changes `keys` directly must keep it too.
 */
#include "host/math/Curve.h"

#include <algorithm>

#include "host/math/Scalar.h"

namespace Host {
namespace {

// With keys from 1 to 3, time 3.5 becomes 1.5 when looping and 2.5 when going back and forth.
float Wrap(float time, float start, float end, CurveWrap wrap) {
    switch (wrap) {
    case CurveWrap::Loop: return start + Math::Repeat(time - start, end - start);
    case CurveWrap::PingPong: return start + Math::PingPong(time - start, end - start);
    default: return Math::Clamp(time, start, end);
    }
}

// Uses only the tangents that face the segment: the one leaving `from` and the one arriving at
// `to`. They are scaled by the span because they are slopes per unit of time. With flat tangents,
// a quarter of the way from 0 to 1 gives 0.15625.
float Hermite(const CurveKey& from, const CurveKey& to, float time) {
    const float span = to.time - from.time;
    // A step holds the earlier value until the next key. Infinite tangents would otherwise put
    // infinity or NaN into the sum.
    if (span <= 0 || std::isinf(from.outTangent) || std::isinf(to.inTangent))
        return from.value;
    const float t = (time - from.time) / span;
    const float rest = 1 - t;
    const float blend = t * t * (3 - 2 * t);
    return Math::LerpUnclamped(from.value, to.value, blend) +
           span * t * rest * (rest * from.outTangent - t * to.inTangent);
}

// Equal times occur when a lone key serves as both of its own neighbours.
float Slope(const CurveKey& from, const CurveKey& to) {
    return from.time == to.time ? 0 : (to.value - from.value) / (to.time - from.time);
}

} // namespace

Curve::Curve(const List<CurveKey>& unsortedKeys) : keys(unsortedKeys) {
    // Keys with equal times are kept, in the order given. At that very time the last of them
    // counts.
    std::stable_sort(keys.begin(), keys.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

Curve Curve::Constant(float timeStart, float timeEnd, float value) {
    return EaseInOut(timeStart, value, timeEnd, value);
}

// The tangents can be set only once both keys exist; each then gets the slope of the connecting
// line.
Curve Curve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    Curve curve = EaseInOut(timeStart, valueStart, timeEnd, valueEnd);
    for (int index = 0; index < curve.Length(); ++index)
        curve.SmoothTangents(index);
    return curve;
}

// Adds whole keys with zero tangents, as the overload that takes time and value would smooth them.
// If both times are equal, the second key is refused and one remains.
Curve Curve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    Curve curve;
    curve.AddKey(CurveKey(timeStart, valueStart));
    curve.AddKey(CurveKey(timeEnd, valueEnd));
    return curve;
}

float Curve::Evaluate(float time) const {
    if (keys.empty())
        return 0;
    const float start = keys.front().time;
    const float end = keys.back().time;
    // The end time itself is not wrapped, so a looping curve still reaches its last value there.
    if (time < start || time > end)
        time = Wrap(time, start, end, time < start ? preWrap : postWrap);
    // Finds the first key strictly later than `time`; the key before it starts the segment.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const CurveKey& key) { return t < key.time; });
    if (next == keys.end())
        return keys.back().value;
    return next == keys.begin() ? next->value : Hermite(*(next - 1), *next, time);
}

int Curve::Length() const {
    return static_cast<int>(keys.size());
}

float Curve::EndTime() const {
    return keys.empty() ? 0 : keys.back().time;
}

// The search yields the first key that is not earlier, which is both the only place to check for a
// clash and the place to insert.
int Curve::AddKey(const CurveKey& key) {
    const auto place =
        std::lower_bound(keys.begin(), keys.end(), key.time, [](const CurveKey& k, float t) { return k.time < t; });
    if (place != keys.end() && place->time == key.time)
        return -1;
    const auto index = static_cast<int>(place - keys.begin());
    keys.insert(place, key);
    return index;
}

// Only the new key is smoothed; its neighbours keep their tangents although their surroundings
// have changed.
int Curve::AddKey(float time, float value) {
    const int index = AddKey(CurveKey(time, value));
    if (index >= 0)
        SmoothTangents(index);
    return index;
}

int Curve::MoveKey(int index, const CurveKey& key) {
    const CurveKey replacement = key; // `key` may be the one that is removed
    const float oldTime = keys[index].time;
    // The key must go first, or it would block its own time when only its value changes.
    RemoveKey(index);
    const int moved = AddKey(replacement);
    // With keys at 0, 1 and 2, moving the first to time 2 finds that taken, so the new value and
    // tangents go back to time 0.
    return moved >= 0 ? moved
                      : AddKey(CurveKey(oldTime, replacement.value, replacement.inTangent, replacement.outTangent));
}

void Curve::RemoveKey(int index) {
    keys.RemoveAt(index);
}

void Curve::SmoothTangents(int index) {
    CurveKey& key = keys[index];
    // At either end the key stands in for the missing neighbour. In the middle its own value has
    // no influence: between (0, 0) and (2, 4) the slope is 2.
    key.inTangent = Slope(keys[Math::Max(index - 1, 0)], keys[Math::Min(index + 1, Length() - 1)]);
    key.outTangent = key.inTangent;
}

} // namespace Host
