#pragma once

#include "audio/cutscene/events/KSEventBase.h"
#include "host/math/Curve.h"

namespace Morrow {

/// Base of the events that steer a sequencer.
class KSSequenceControlEvent : public KSEventBase {
public:
    /// By default the event's own.
    UE_SAVED Handle<KSSequencer> sequence;

protected:
    KSSequencer& Target() const;
};

class KSPauseSequenceEvent : public KSSequenceControlEvent {
public:
    void FireEvent() override;
};

class KSPlaySequenceEvent : public KSSequenceControlEvent {
public:
    UE_SAVED bool restartSequencer = false;

    void FireEvent() override;
};

class KSStopSequenceEvent : public KSSequenceControlEvent {
public:
    void FireEvent() override;
};

class KSSkipSequenceEvent : public KSSequenceControlEvent {
public:
    UE_SAVED bool skipToEnd = true;
    UE_SAVED float skipToTime = -1;

    void FireEvent() override;
};

/// Jumps to a time and waits there.
class KSStopAndSkipToTimeSequenceEvent : public KSSequenceControlEvent {
public:
    UE_SAVED float timeToSkipTo = 0;

    void FireEvent() override;
};

class KSSetPlaybackRateEvent : public KSSequenceControlEvent {
public:
    UE_SAVED float playbackRate = 1;

    void FireEvent() override;
};

/// Drives the game's time scale.
class KSTimeScaleEvent : public KSTransientEvent {
public:
    UE_SAVED Curve scaleCurve = Curve::Constant(0, 1, 1);

protected:
    void Apply() override;
    void Follow(float runningTime) override;
    void Undo() override;

private:
    float mPrevious = 1;
};

/// During its span the cut-scene shows the stretch that begins at `startTime` again.
class KSReplayCustomSequenceEvent : public KSEventBase {
public:
    UE_SAVED float startTime = 0;

    void FireEvent() override {}
    /// Takes the place of firing and processing.
    void ProcessReplay(float sequencerTime);
};

} // namespace Morrow
