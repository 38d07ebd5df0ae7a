/*
 * Cut-scene events for sound, working on two levels. Playing sounds and music, the music volume
 * and the distances go through `UEAudioMan`; fading, pausing and stopping act on the affected
 * object's `AudioSource`. The background music event uses both, the manager to start and stop and
 * the source to pause and resume. Where the manager or source is missing, the step is skipped.
 */
#include "audio/cutscene/events/AudioEvents.h"

#include "audio/cutscene/KSSequencer.h"
#include "audio/sound/UEAudioChannel.h"
#include "audio/sound/UEAudioMan.h"
#include "host/audio/AudioSource.h"
#include "host/object/Scene.h"

namespace Morrow {

void KSPlayAudioEvent::Apply() {
    if (const auto audio = UEAudioMan::Current())
        audio->PlaySound(UE_SOUND_TYPE::SOUND_ACTION, soundPath);
}

void KSPlayAudioEvent::Undo() {
    if (const auto audio = UEAudioMan::Current())
        audio->StopSoundByName(soundPath, UE_SOUND_TYPE::SOUND_ACTION);
}

void KSPlayBackGroundMusicEvent::PauseEvent() {
    const auto source = AffectedObject()->GetComponent<AudioSource>();
    // Remembered so that `ResumeEvent` does not start a source that was already silent before the
    // pause.
    wasPlaying = source && source->IsPlaying();
    if (wasPlaying)
        source->Pause();
}

void KSPlayBackGroundMusicEvent::ResumeEvent() {
    const auto source = AffectedObject()->GetComponent<AudioSource>();
    if (!source || !wasPlaying)
        return;
    // Realigns the music with the sequencer: fired at 10 s and resumed at 14 s, it continues from
    // 4 s.
    source->PlayTime(Sequence()->RunningTime() - firetime);
    source->Resume();
}

void KSPlayBackGroundMusicEvent::Apply() {
    if (const auto audio = UEAudioMan::Current())
        audio->PlayChannelBackGroundMusic(musicPath, UE_SOUND_CHANNEL_TYPE::CAMERA, fadeIn, fadeOut, 0);
}

void KSPlayBackGroundMusicEvent::Undo() {
    if (const auto audio = UEAudioMan::Current())
        audio->StopChannelMusic(UE_SOUND_CHANNEL_TYPE::CAMERA);
}

void KSAudioVolumeEvent::FireEvent() {
    // Applies the start of the curve in the firing frame, without waiting for the first process
    // step.
    ProcessEvent(0);
}

void KSAudioVolumeEvent::ProcessEvent(float runningTime) {
    if (const auto audio = UEAudioMan::Current())
        audio->SetMusicVolume(volume.Evaluate(runningTime));
}

void KSAudioDistanceEvent::Apply() {
    if (const auto audio = UEAudioMan::Current()) {
        audio->ForSequncer = true;
        // Saves the old distance and sets the new one in one step. Overlapping events of this kind
        // must be undone in reverse order to get back to the first values.
        preMinDistance = std::exchange(audio->MinDistance, minDistance);
        preMaxDistance = std::exchange(audio->MaxDistance, maxDistance);
    }
}

void KSAudioDistanceEvent::Undo() {
    if (const auto audio = UEAudioMan::Current()) {
        audio->ForSequncer = false;
        audio->MinDistance = preMinDistance;
        audio->MaxDistance = preMaxDistance;
    }
}

void KSFadeAudioEvent::FireEvent() {
    ProcessEvent(0);
}

void KSFadeAudioEvent::ProcessEvent(float runningTime) {
    // The curve's value replaces the source's volume outright, and the earlier volume is not kept.
    if (const auto source = AffectedObject()->GetComponent<AudioSource>())
        source->volume = fadeCurve.Evaluate(runningTime);
}

void KSPauseResumeAudioEvent::FireEvent() {
    if (const auto source = AffectedObject()->GetComponent<AudioSource>())
        pause ? source->Pause() : source->Resume();
}

void KSStopAudioEvent::FireEvent() {
    if (const auto source = AffectedObject()->GetComponent<AudioSource>())
        source->Stop();
}

} // namespace Morrow
