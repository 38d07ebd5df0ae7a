#pragma once

#include "audio/cutscene/KSTimelineContainer.h"
#include "host/math/Curve.h"
#include "host/math/Quaternion.h"

namespace Morrow {

enum class SplineOrientationMode { Keep = 0, LookAtTransform = 1, LookAhead = 2 };

/// Moves the affected object along a smooth line through points in the world.
class UE_SCRIPT KSTimelineObjectPath : public KSTimelineBase {
public:
    /// The way between two neighbours takes an equal share of the time.
    UE_SAVED List<Vector3> keyframes;
    UE_SAVED float startTime = 0;
    UE_SAVED float endTime = 10;
    /// From the share of the time to the share of the way; even without keys.
    UE_SAVED Curve easing;
    UE_SAVED SplineOrientationMode orientationMode = SplineOrientationMode::Keep;
    UE_SAVED Handle<Transform> lookAtTarget;
    /// Finds the target when that is not set.
    UE_SAVED std::string lookAtTargetPath;
    /// Metres.
    UE_SAVED float shakeAmplitude = 0;

    void Initialise() override;
    void StartTimeline() override;
    void StopTimeline() override;
    void Process(float sequencerTime, float playbackRate) override;
    /// `way` runs from 0 to 1. The tangent at each point is parallel to the line between its neighbours.
    Vector3 PointAt(float way) const;

private:
    Vector3 mStartPosition;
    Quaternion mStartRotation;
    bool mHasMoved = false;
    bool mIsOver = false;
};

} // namespace Morrow
