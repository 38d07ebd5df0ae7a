#pragma once

#include "audio/cutscene/KSTimelineContainer.h"

namespace Morrow {

/// Fires, follows, ends and undoes the events below it as time passes.
class UE_SCRIPT KSTimelineEvent : public KSTimelineBase {
public:
    void Initialise() override;
    void PreLoad() override;
    void StartTimeline() override;
    void Process(float sequencerTime, float playbackRate) override;
    void StopTimeline() override;
    void EndTimeline() override;
    void PauseTimeline() override;
    void ResumeTimeline() override;
    void SkipTimelineTo(float time) override;
    void ManuallySetTime(float sequencerTime) override;
    void ResetCachedData() override;
    void Release() override;

private:
    /// In order of fire time.
    List<Handle<KSEventBase>> Events(bool ascending);

    float elapsedTime = 0;
    // An event may stop the cut-scene in the middle of a step. Then only the events up to the time of the last whole
    // step, and those fired since, have been reached.
    float mSettledTime = 0;
    List<Handle<KSEventBase>> mFired;
    uint32_t mStops = 0;
    List<Handle<KSEventBase>> mEvents;
};

} // namespace Morrow
