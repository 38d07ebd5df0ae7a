/*
 * Turns a source's fields into voices on the audio device. Play and PlayOneShot start voices and
 * keep their numbers along with their clips. Once a frame UpdateAll goes through the enabled
 * sources, drops the voices that have ended and passes fresh settings to the rest. Voice 0 stands
 * for none, also when the device had no voice to spare.
 */
#include "host/audio/AudioSource.h"

#include "host/audio/AudioDevice.h"
#include "host/audio/AudioListener.h"
#include "host/object/FrameLoop.h"
#include "host/object/Transform.h"

namespace Host {

namespace {

List<AudioSource*> gEnabled;

const FrameHook kUpdate(FramePhase::AfterLateUpdate, &AudioSource::UpdateAll, 100);

/// Not-a-number counts as 0.
float Unit(float value) {
    return value > 0 ? std::min(value, 1.0f) : 0;
}

} // namespace

void AudioSource::Play() {
    if (!clip || !IsActiveAndEnabled())
        return;
    if (mPaused && HasLivingVoice()) {
        Resume();
        return;
    }
    AudioDevice& device = AudioDevice::Get();
    device.Stop(mMain.voice);
    mPaused = false;
    // The start time is used up here, so the next Play begins at 0 unless it is set again.
    const float from = ClampToClip(std::exchange(mStartSeconds, 0));
    mMain = {device.Start(clip->Buffer(), from, priority, Settings()), clip};
}

void AudioSource::PlayOneShot(const Ref<AudioClip>& sound, float volumeScale) {
    if (!sound || !IsActiveAndEnabled())
        return;
    const uint64_t voice = AudioDevice::Get().Start(sound->Buffer(), 0, priority, OneShotSettings(volumeScale));
    // A refused shot is stored with voice 0, and the next UpdateVoices removes it.
    mOneShots.Add({voice, sound, volumeScale});
}

void AudioSource::Stop() {
    // The test keeps a source that never played from opening the device just by being disabled.
    if (mMain.voice != 0)
        AudioDevice::Get().Stop(mMain.voice);
    for (const Sound& shot : mOneShots)
        AudioDevice::Get().Stop(shot.voice);
    mMain = {};
    mOneShots.Clear();
    mStartSeconds = 0;
    mPaused = false;
}

void AudioSource::Pause() {
    SetPaused(true);
}

void AudioSource::Resume() {
    SetPaused(false);
}

void AudioSource::SetPaused(bool paused) {
    mPaused = paused;
    if (mMain.voice != 0)
        AudioDevice::Get().SetPaused(mMain.voice, paused);
    for (const Sound& shot : mOneShots)
        AudioDevice::Get().SetPaused(shot.voice, paused);
}

bool AudioSource::IsPlaying() const {
    const auto isAlive = [](const Sound& shot) { return AudioDevice::Get().IsAlive(shot.voice); };
    return !mPaused && (HasLivingVoice() || std::ranges::any_of(mOneShots, isAlive));
}

float AudioSource::PlayTime() const {
    return HasLivingVoice() ? AudioDevice::Get().PositionSeconds(mMain.voice) : mStartSeconds;
}

void AudioSource::PlayTime(float seconds) {
    // Without a living voice the time is stored unclamped, since the clip may still change before
    // Play, which clamps it.
    if (HasLivingVoice())
        AudioDevice::Get().Seek(mMain.voice, ClampToClip(seconds));
    else
        mStartSeconds = seconds > 0 ? seconds : 0;
}

void AudioSource::UpdateAll() {
    for (AudioSource* source : gEnabled)
        source->UpdateVoices();
}

void AudioSource::OnEnable() {
    gEnabled.Add(this);
    if (playOnAwake)
        Play();
}

void AudioSource::OnDisable() {
    gEnabled.Remove(this);
    Stop();
}

// A voice counts only while its clip is still the one in the field. That is how a changed clip
// makes UpdateVoices stop the old sound.
bool AudioSource::HasLivingVoice() const {
    return mMain.voice != 0 && mMain.clip == clip && AudioDevice::Get().IsAlive(mMain.voice);
}

void AudioSource::UpdateVoices() {
    if (HasLivingVoice())
        AudioDevice::Get().Adjust(mMain.voice, Settings());
    else if (mMain.voice != 0)
        AudioDevice::Get().Stop(std::exchange(mMain, {}).voice);

    // Removing an ended shot also lets go of its clip.
    mOneShots.RemoveAll([](const Sound& shot) { return !AudioDevice::Get().IsAlive(shot.voice); });
    for (const Sound& shot : mOneShots)
        AudioDevice::Get().Adjust(shot.voice, OneShotSettings(shot.volumeScale));
}

VoiceSettings AudioSource::Settings() const {
    VoiceSettings settings;
    settings.gain = mute ? 0 : Unit(volume) * AudioListener::Volume();
    // The device's clamp would let not-a-number through.
    settings.pitch = std::isfinite(pitch) ? pitch : 1;
    settings.loop = loop;
    // A flat source leaves the direction zero, which switches positioning off. At blend 0.5 with
    // an attenuation of 0.25, the gain is multiplied by 0.625, and the direction lies halfway
    // between straight ahead and the sound.
    if (const float blend = Unit(spatialBlend); blend > 0) {
        const Vector3 offset = AudioListener::ToListenerSpace(OwnTransform().Position());
        settings.gain *= Math::Lerp(1, Attenuation(offset.Magnitude()), blend);
        settings.direction = Vector3::Lerp(Vector3::Forward(), offset.Normalized(), blend);
    }
    return settings;
}

VoiceSettings AudioSource::OneShotSettings(float volumeScale) const {
    VoiceSettings settings = Settings();
    settings.gain *= Unit(volumeScale);
    // A looping shot would never end, and so never leave the list.
    settings.loop = false;
    return settings;
}

// With a minimum of 1 and a maximum of 5, distance 3 gives 1/3 for Inverse and 0.5 for Linear.
// Distance 10 gives 0.2 and 0.
float AudioSource::Attenuation(float distance) const {
    if (distance <= minDistance)
        return 1;
    if (rolloff == AudioRolloff::Inverse)
        return Unit(minDistance / std::min(distance, maxDistance));
    // If the maximum is not above the minimum, the comparison already fails here, so the division
    // never meets a zero or negative range.
    return distance < maxDistance ? Unit((maxDistance - distance) / (maxDistance - minDistance)) : 0;
}

float AudioSource::ClampToClip(float seconds) const {
    // The mixer refuses a position at the very end, and would start from the beginning instead.
    constexpr float kEndMarginSeconds = 0.001f;
    // Needs a clip. In a clip of 2 seconds, 5 becomes 1.999; a clip shorter than the margin starts
    // at 0.
    return seconds > 0 ? std::min(seconds, std::max(clip->Length() - kEndMarginSeconds, 0.0f)) : 0;
}

} // namespace Host
