#pragma once

#include "audio/cutscene/KSTimelineContainer.h"

namespace Morrow {

/// One named action of an actor.
struct UE_RECORD AnimationModelActionData {
    float startTime = 0;
    float stateDuration = 0;
    std::string stateName;
    std::string RunningLayer;
    /// Where a looping action goes on when the cut-scene loops.
    float NormalizedTime = 0;

    float EndTime() const { return startTime + stateDuration; }
};

struct UE_RECORD AnimationModelTrack {
    List<AnimationModelActionData> trackClipList;
    std::string layer;
};

/// Plays named actions on the container's actor.
class UE_SCRIPT KSTimelineModAnimation : public KSTimelineBase {
public:
    UE_SAVED List<AnimationModelTrack> animationsTracks;
    UE_SAVED Handle<Animator> animator;

    void PreLoad() override;
    void StartTimeline() override;
    void StopTimeline() override;
    void Process(float sequencerTime, float playbackRate) override;

private:
    /// The clips that time has entered, or left, in ascending order of the crossed edge.
    std::vector<AnimationModelActionData*> Crossed(float previous, float now, bool entered);
    void PlayClip(AnimationModelActionData& clip);

    float previousTime = 0;
};

} // namespace Morrow
