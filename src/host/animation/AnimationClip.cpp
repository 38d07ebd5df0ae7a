/*
 * Turns keyed tracks into channel values at a given time. A clip validates its tracks when it is
 * made and then keeps them in an immutable list that its copies share, so evaluation can index
 * keys without checking them. Sampling first maps the play time into the clip by its wrap mode,
 * then has a rig show the clip at that time.
 */
#include "host/animation/AnimationClip.h"

#include "host/animation/Rig.h"
#include "host/object/Scene.h"

namespace Host {

namespace {

Quaternion ToQuaternion(const Vector4& value) {
    return {value.x, value.y, value.z, value.w};
}

Vector4 ToVector(const Quaternion& rotation) {
    return {rotation.x, rotation.y, rotation.z, rotation.w};
}

// A cubic track stores three values for each key: key 2 has its own at index 7, between its slopes
// at 6 and 8.
const Vector4& KeyValue(const PoseTrack& track, int key) {
    return track.values[track.interpolation == KeyInterpolation::Cubic ? 3 * key + 1 : key];
}

// A Hermite curve. Slopes are per second, so they are scaled by the span to fit `t`, which runs
// from 0 to 1. Halfway, the weights are 0.5 and 0.5 for the values, 0.125 and -0.125 for the
// slopes.
Vector4 CubicBetween(const PoseTrack& track, int key, float t) {
    const float span = track.times[key + 1] - track.times[key];
    const Vector4 slopeOut = track.values[3 * key + 2] * span;
    const Vector4 slopeIn = track.values[3 * key + 3] * span;
    const float t2 = t * t;
    const float t3 = t2 * t;
    return KeyValue(track, key) * (2 * t3 - 3 * t2 + 1) + slopeOut * (t3 - 2 * t2 + t) +
           KeyValue(track, key + 1) * (3 * t2 - 2 * t3) + slopeIn * (t3 - t2);
}

Vector4 Interpolate(const PoseTrack& track, float seconds) {
    // The first key later than `seconds`. With keys at 0, 1, 1 and 2, the time 1 gives next 3 and
    // key 2, so the last of equal keys wins and the division below never has a zero span.
    const int next = static_cast<int>(std::ranges::upper_bound(track.times, seconds) - track.times.begin());
    const int key = std::max(next - 1, 0);
    if (next == 0 || next == track.times.Count() || track.interpolation == KeyInterpolation::Step)
        return KeyValue(track, key);

    const float t = (seconds - track.times[key]) / (track.times[next] - track.times[key]);
    if (track.interpolation == KeyInterpolation::Cubic)
        return CubicBetween(track, key, t);
    if (track.channel == PoseChannel::Rotation && !track.euler)
        return ToVector(Quaternion::Slerp(ToQuaternion(track.values[key]), ToQuaternion(track.values[next]), t));
    return track.values[key] + (track.values[next] - track.values[key]) * t;
}

} // namespace

Vector4 PoseTrack::Evaluate(float seconds) const {
    const Vector4 value = Interpolate(*this, seconds);
    if (channel != PoseChannel::Rotation)
        return value;
    // Normalized because a cubic mix of quaternions, component by component, does not keep unit
    // length.
    return ToVector(euler ? Quaternion::Euler(value.x, value.y, value.z) : ToQuaternion(value).Normalized());
}

void PoseTrack::Validate() const {
    const auto fail = [this](const char* reason) { throw Error(fmt::format("the track of \"{}\" {}", path, reason)); };
    // One infinite or NaN component makes the whole sum non-finite; opposite infinities add up to
    // NaN.
    const auto isFinite = [](const Vector4& value) { return std::isfinite(value.x + value.y + value.z + value.w); };
    if (times.empty())
        fail("has no keys");
    if (values.size() != times.size() * (interpolation == KeyInterpolation::Cubic ? 3 : 1))
        fail("does not have a value for each key");
    if (!std::ranges::all_of(values, isFinite) || !std::ranges::all_of(times, [](float t) { return std::isfinite(t); }))
        fail("has a number that is not finite");
    if (!std::ranges::is_sorted(times))
        fail("has keys that are out of order");
}

AnimationClip::AnimationClip() : AnimationClip(List<PoseTrack>()) {}

AnimationClip::AnimationClip(List<PoseTrack> tracks) {
    for (const PoseTrack& track : tracks) {
        track.Validate();
        // Validation has to come first: it makes sure that there is a last key and that it is the
        // latest.
        mLength = std::max(mLength, track.times.back());
    }
    mTracks = std::make_shared<const List<PoseTrack>>(std::move(tracks));
}

void AnimationClip::Length(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0)
        throw Error("a clip's length cannot be negative");
    mLength = seconds;
}

void AnimationClip::Sample(const Handle<SceneObject>& object, float seconds) const {
    Rig(object->OwnTransform()).Show(*this, TimeInClip(seconds, mWrap));
}

Ref<AnimationClip> AnimationClip::Copy() const {
    return New<AnimationClip>(*this);
}

// With a length of 2, the time 2.5 becomes 0.5 when looping, 1.5 in ping-pong and 2 otherwise.
float AnimationClip::TimeInClip(float seconds, WrapMode wrap) const {
    if (mLength <= 0 || !std::isfinite(seconds))
        return 0;
    switch (wrap) {
    case WrapMode::Loop: return Math::Repeat(seconds, mLength);
    case WrapMode::PingPong: return Math::PingPong(seconds, mLength);
    default: return Math::Clamp(seconds, 0, mLength);
    }
}

void AnimationClip::OnUnload() {
    // A new empty list instead of null, so `Tracks()` can still be dereferenced, and copies that
    // share the old list keep their keys.
    mTracks = std::make_shared<const List<PoseTrack>>();
}

Ref<Asset> AnimationClip::MakeCopy() const {
    return Copy();
}

} // namespace Host
