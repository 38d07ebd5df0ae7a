#pragma once

#include "host/audio/AudioClip.h"
#include "host/object/Behaviour.h"

namespace Host {

struct VoiceSettings;

enum class AudioRolloff {
    /// Halves with each doubling of the distance beyond the minimum, and falls no further beyond the maximum.
    Inverse,
    /// Full at the minimum distance, silent at the maximum.
    Linear
};

/// Plays one clip at a time from its object's position, in real time whatever the time scale. There is no Doppler
/// effect. Changes to the fields are heard from the end of the frame. Disabling it stops it. Main thread.
class UE_SCRIPT AudioSource : public Behaviour {
public:
    /// What `Play` plays. Changing it ends the sound that is playing.
    UE_SAVED Ref<AudioClip> clip;
    /// Plays whenever it is enabled with a clip.
    UE_SAVED bool playOnAwake = true;
    UE_SAVED bool loop = false;
    UE_SAVED bool mute = false;
    /// 0 to 1.
    UE_SAVED float volume = 1;
    UE_SAVED float pitch = 1;
    /// 0 is the most important, 256 the least. It decides who is silenced when the voices run out.
    UE_SAVED int priority = 128;
    /// 0 is flat, 1 fully positional.
    UE_SAVED float spatialBlend = 0;
    UE_SAVED AudioRolloff rolloff = AudioRolloff::Inverse;
    UE_SAVED float minDistance = 1;
    UE_SAVED float maxDistance = 500;

    /// Starts at `PlayTime`, starts over when it is playing, and resumes when it is paused.
    /// Does nothing without a clip, or while it is disabled or inactive.
    void Play();
    /// Plays a further sound to its end, beside the clip and with this source's settings.
    void PlayOneShot(const Ref<AudioClip>& sound, float volumeScale = 1);
    /// Also puts `PlayTime` back to 0.
    void Stop();
    void Pause();
    void Resume();

    /// True straight after `Play`, muted or not; false when paused and after the end.
    UE_PROPERTY bool IsPlaying() const;
    /// Seconds into the clip. Set before `Play`, it is where the sound starts.
    UE_PROPERTY float PlayTime() const;
    UE_PROPERTY void PlayTime(float seconds);

    /// Passes every source's settings and position to the mixer. The frame loop calls it.
    UE_HIDDEN static void UpdateAll();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Sound {
        uint64_t voice = 0;
        Ref<AudioClip> clip;
        float volumeScale = 1;
    };

    bool HasLivingVoice() const;
    void SetPaused(bool paused);
    void UpdateVoices();
    VoiceSettings Settings() const;
    VoiceSettings OneShotSettings(float volumeScale) const;
    float Attenuation(float distance) const;
    float ClampToClip(float seconds) const;

    Sound mMain;
    List<Sound> mOneShots;
    float mStartSeconds = 0;
    bool mPaused = false;
};

} // namespace Host
