/*
 * Lets timeline events steer a sequencer, their own unless another is set, drive the game's time
 * scale for a span, and shift the cut-scene's clock so that an earlier stretch shows again.
 */
#include "audio/cutscene/events/PlaybackEvents.h"

#include "audio/cutscene/KSSequencer.h"
#include "host/object/Scene.h"
#include "host/object/Time.h"

namespace Morrow {

KSSequencer& KSSequenceControlEvent::Target() const {
    return sequence ? *sequence : *Sequence();
}

void KSPauseSequenceEvent::FireEvent() {
    Target().Pause();
}

void KSPlaySequenceEvent::FireEvent() {
    // The event's own sequencer is not stopped first, since that would end the run that is firing
    // this event.
    if (restartSequencer && &Target() != &*Sequence())
        Target().Stop();
    Target().Play();
}

void KSStopSequenceEvent::FireEvent() {
    Target().Stop();
}

void KSSkipSequenceEvent::FireEvent() {
    Target().SkipTimelineTo(skipToEnd ? Target().Duration() : skipToTime);
}

void KSStopAndSkipToTimeSequenceEvent::FireEvent() {
    Target().SkipTimelineTo(timeToSkipTo);
    Target().Pause();
}

void KSSetPlaybackRateEvent::FireEvent() {
    Target().SetPlaybackRate(playbackRate);
}

void KSTimeScaleEvent::Apply() {
    mPrevious = Time::Scale();
    Follow(0);
}

void KSTimeScaleEvent::Follow(float runningTime) {
    Time::Scale(scaleCurve.Evaluate(runningTime));
}

void KSTimeScaleEvent::Undo() {
    Time::Scale(mPrevious);
}

void KSReplayCustomSequenceEvent::ProcessReplay(float sequencerTime) {
    float& shift = Sequence()->replayTimeDelta;
    const float time = sequencerTime - shift;
    // With firetime 10, duration 4 and startTime 2 the shift becomes -8. A later time of 3 then
    // counts as 11 once the shift is taken off, so the span still holds.
    shift = time >= firetime && time <= firetime + duration ? startTime - firetime : 0;
}

} // namespace Morrow
