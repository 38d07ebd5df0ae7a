#pragma once

#include "audio/cutscene/events/KSEventBase.h"
#include "host/math/Curve.h"

namespace Morrow {

class KSPlayAudioEvent : public KSTransientEvent {
public:
    UE_SAVED std::string soundPath;

protected:
    void Apply() override;
    void Undo() override;
};

/// Plays on the cut-scene music channel.
class KSPlayBackGroundMusicEvent : public KSTransientEvent {
public:
    UE_SAVED std::string musicPath;
    UE_SAVED float fadeIn = 2;
    UE_SAVED float fadeOut = 2;

    // These act on an audio source of the affected object.
    void PauseEvent() override;
    void ResumeEvent() override;

protected:
    void Apply() override;
    void Undo() override;

private:
    bool wasPlaying = false;
};

/// Drives the music volume, and leaves it where the curve ends.
class KSAudioVolumeEvent : public KSEventBase {
public:
    UE_SAVED Curve volume;

    void FireEvent() override;
    void ProcessEvent(float runningTime) override;
};

/// Sets how far action and attack sounds carry.
class KSAudioDistanceEvent : public KSTransientEvent {
public:
    UE_SAVED float minDistance = 0;
    UE_SAVED float maxDistance = 0;

protected:
    void Apply() override;
    void Undo() override;

private:
    float preMinDistance = 0;
    float preMaxDistance = 0;
};

// The rest act on the audio source of the affected object.

class KSFadeAudioEvent : public KSEventBase {
public:
    UE_SAVED Curve fadeCurve = Curve::Linear(0, 1, 1, 0);

    void FireEvent() override;
    void ProcessEvent(float runningTime) override;
};

class KSPauseResumeAudioEvent : public KSEventBase {
public:
    UE_SAVED bool pause = true;

    void FireEvent() override;
};

class KSStopAudioEvent : public KSEventBase {
public:
    void FireEvent() override;
};

} // namespace Morrow
