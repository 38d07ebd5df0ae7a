/*
 * Carries an object along a smooth curve through the keyframes between startTime and endTime.
 * StartTimeline notes the object's pose, Process turns the time into a share of the way and
 * places, turns and shakes the object there, and StopTimeline puts the noted pose back. PointAt
 * does the curve itself and depends on nothing but the keyframes.
 */
#include "audio/cutscene/timelines/KSTimelineObjectPath.h"

#include "audio/cutscene/KSSequencer.h"
#include "host/math/Random.h"
#include "host/object/Scene.h"

#include <algorithm>
#include <cmath>

namespace Morrow {
namespace {

/// How far ahead, as a share of the whole way, the heading is sampled.
constexpr float kHeadingStep = 0.001f;

} // namespace

void KSTimelineObjectPath::Initialise() {
    if (!lookAtTarget && !lookAtTargetPath.empty())
        lookAtTarget = Sequence()->FindAnywhere(lookAtTargetPath);
}

void KSTimelineObjectPath::StartTimeline() {
    if (const Handle<Transform> object = AffectedObject()) {
        mStartPosition = object->Position();
        mStartRotation = object->Rotation();
    }
    Process(0, 1);
}

void KSTimelineObjectPath::StopTimeline() {
    // An object this path has not moved is left alone, and a second stop changes nothing.
    if (!std::exchange(mHasMoved, false))
        return;
    AffectedObject()->Position(mStartPosition);
    AffectedObject()->Rotation(mStartRotation);
}

void KSTimelineObjectPath::Process(float sequencerTime, float playbackRate) {
    const Handle<Transform> object = AffectedObject();
    // After its end it lets go, so that a later path can move the same object.
    const bool wasOver = std::exchange(mIsOver, sequencerTime >= endTime);
    // The first step at or past endTime still goes through, so the object lands exactly on the
    // last point. Running back before endTime clears mIsOver and the path takes hold again.
    if (!object || keyframes.empty() || sequencerTime < startTime || (wasOver && mIsOver))
        return;
    mHasMoved = true;
    // The divisor is above 0 here: startTime is not after sequencerTime, and sequencerTime is
    // before endTime.
    const float share = mIsOver ? 1 : (sequencerTime - startTime) / (endTime - startTime);
    const float way = easing.Length() > 0 ? easing.Evaluate(share) : share;
    object->Position(PointAt(way));
    // The heading is taken from a point just behind to one just ahead. At either end PointAt
    // clamps one of them, which still leaves a direction.
    if (orientationMode == SplineOrientationMode::LookAtTransform && lookAtTarget)
        object->LookAt(lookAtTarget->Position());
    else if (orientationMode == SplineOrientationMode::LookAhead)
        object->LookAt(object->Position() + (PointAt(way + kHeadingStep) - PointAt(way - kHeadingStep)).Normalized());
    // Shaking comes after the turn, so it does not sway the heading. The position is set afresh in
    // each step, so the offsets do not add up.
    if (shakeAmplitude > 0 && !mIsOver) {
        const auto offset = [this] { return Random::Range(-shakeAmplitude, shakeAmplitude); };
        object->Translate({offset(), offset(), offset()});
    }
}

// Needs at least one keyframe. With five, a way of 0.6 gives place 2.4: segment 2, t 0.4, between
// keyframes 2 and 3.
Vector3 KSTimelineObjectPath::PointAt(float way) const {
    const int last = keyframes.Count() - 1;
    // A script may ask for any way along, not-a-number included, which counts as the start.
    const float place = (std::isnan(way) ? 0.0f : std::clamp(way, 0.0f, 1.0f)) * static_cast<float>(last);
    const int segment = static_cast<int>(place);
    // Past either end the outermost keyframe is repeated, so the first tangent is half the first
    // chord.
    const auto point = [&](int offset) { return keyframes[std::min(std::max(segment + offset, 0), last)]; };
    const float t = place - static_cast<float>(segment);
    const Vector3 chord = point(1) - point(0);
    const Vector3 leaving = (point(1) - point(-1)) * 0.5f;
    const Vector3 arriving = (point(2) - point(0)) * 0.5f;
    // A cubic Hermite segment: t = 0 gives point(0), t = 1 gives point(1), and neighbouring
    // segments share the tangent where they meet.
    return point(0) + leaving * t + (chord * 3 - leaving * 2 - arriving) * (t * t) +
           (leaving + arriving - chord * 2) * (t * t * t);
}

} // namespace Morrow
