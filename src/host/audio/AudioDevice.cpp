/*
 * Plays buffers on a pool of OpenAL sources, which grows to kMostVoices slots and is then shared
 * by priority. Start ties a slot to a fresh voice number, and the later calls look the slot up by
 * that number, so a number whose slot was cleared or reused finds nothing. On the system's device
 * OpenAL keeps time by itself. On the loopback device time passes only when MixFrame renders the
 * frame's share of samples, which also moves voices on and ends them.
 */
#include "host/audio/AudioDevice.h"

#include "host/object/FrameLoop.h"
#include "host/object/Log.h"
#include "host/object/Time.h"
#include "host/system/Window.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

namespace Host {

namespace {

constexpr int kChannels = 2;
constexpr float kLowestPitch = 0.01f;
constexpr float kHighestPitch = 8;
/// After a longer stall, sounds carry on from where they were.
constexpr double kLongestMixSeconds = 10;

// Never deleted: clips that static objects hold give their buffers back while the process exits.
AudioDevice* gDevice = nullptr;

bool MakeContext(ALCdevice* device, const ALCint* attributes) {
    ALCcontext* context = device ? alcCreateContext(device, attributes) : nullptr;
    return context && alcMakeContextCurrent(context);
}

// The device is read from the context before that is destroyed. A context must not be current when
// it is destroyed, and the device can close only after its context is gone.
void CloseContext() {
    ALCcontext* context = alcGetCurrentContext();
    ALCdevice* device = alcGetContextsDevice(context);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
}

void Apply(ALuint source, const VoiceSettings& settings) {
    const Vector3& direction = settings.direction;
    alSourcef(source, AL_GAIN, settings.gain);
    // OpenAL accepts only pitches above zero, so 0 or a negative pitch plays at the lowest one.
    alSourcef(source, AL_PITCH, std::clamp(settings.pitch, kLowestPitch, kHighestPitch));
    alSourcei(source, AL_LOOPING, settings.loop);
    alSourcei(source, AL_SOURCE_SPATIALIZE_SOFT, direction != Vector3());
    // OpenAL is right-handed.
    alSource3f(source, AL_POSITION, direction.x, direction.y, -direction.z);
}

// Early in the frame, since the time that is mixed has passed under the last frame's settings.
const FrameHook kMix(FramePhase::Input, &AudioDevice::MixFrame);
const FrameHook kClearTap(FramePhase::Shutdown, [] { AudioDevice::tap = nullptr; });

} // namespace

AudioDevice& AudioDevice::Get() {
    if (!gDevice)
        gDevice = new AudioDevice;
    return *gDevice;
}

AudioDevice::AudioDevice() {
    // Without a visible window the system's device is not even tried, so no warning is logged.
    if (!Window::IsVisible() || !OpenSystemDevice())
        OpenLoopback();
    std::atexit(CloseContext);
    // Sources work out their own roll-off, which lets them blend between flat and positional sound.
    alDistanceModel(AL_NONE);
}

bool AudioDevice::OpenSystemDevice() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (MakeContext(device, nullptr))
        return true;
    if (device)
        alcCloseDevice(device);
    Log::Warning("There is no sound device; the game runs silently");
    return false;
}

void AudioDevice::OpenLoopback() {
    // Mix relies on this layout: two floats for each frame of sound. The closing 0 ends the list.
    constexpr ALCint kFormat[] = {
        ALC_FREQUENCY, kHertz, ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, 0};
    mLoopback = alcLoopbackOpenDeviceSOFT(nullptr);
    if (!MakeContext(mLoopback, kFormat))
        throw Error("Cannot start the sound mixer");
}

uint32_t AudioDevice::CreateBuffer(const SoundSamples& sound) {
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    // Every count but 1 is taken as stereo, so samples must come as mono or as interleaved pairs.
    alBufferData(buffer, sound.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, sound.samples.data(),
                 static_cast<ALsizei>(std::span(sound.samples).size_bytes()), sound.hertz);
    return buffer;
}

void AudioDevice::DeleteBuffer(uint32_t buffer) {
    // While the process exits, the context may be gone already, and the buffer with it.
    if (!alcGetCurrentContext())
        return;
    // OpenAL refuses to delete a buffer that is still attached to a source, even a stopped one, so
    // the slots let go of it first.
    for (Slot& slot : mSlots) {
        if (slot.buffer == buffer)
            Clear(slot);
    }
    alDeleteBuffers(1, &buffer);
}

AudioDevice::Voice AudioDevice::Start(uint32_t buffer, float fromSeconds, int priority, const VoiceSettings& settings) {
    Slot* slot = TakeSlot(priority);
    if (!slot)
        return 0;
    Clear(*slot);
    *slot = {slot->source, buffer, ++mLastVoice, priority};
    alSourcei(slot->source, AL_BUFFER, static_cast<ALint>(buffer));
    // On a source that is not playing, the offset is kept until alSourcePlay, so the sound begins
    // there directly.
    alSourcef(slot->source, AL_SEC_OFFSET, fromSeconds);
    Apply(slot->source, settings);
    alSourcePlay(slot->source);
    return slot->voice;
}

// Prefers an idle slot, then a new one, and only then takes a busy one. The pointer holds only
// until the list grows again.
AudioDevice::Slot* AudioDevice::TakeSlot(int priority) {
    if (const auto idle = std::ranges::find_if_not(mSlots, IsBusy); idle != mSlots.end())
        return &*idle;
    if (mSlots.Count() < kMostVoices) {
        Slot& slot = mSlots.emplace_back();
        alGenSources(1, &slot.source);
        // Positions then count from the listener, which fits the listener-space direction that
        // Apply passes.
        alSourcei(slot.source, AL_SOURCE_RELATIVE, AL_TRUE);
        return &slot;
    }
    // Among equals the first slot in the list is taken. With all voices busy at priority 128, a
    // new sound of 128 replaces one, while a sound of 200 gets none.
    const auto least = std::ranges::max_element(mSlots, {}, &Slot::priority);
    return least->priority >= priority ? &*least : nullptr;
}

void AudioDevice::Adjust(Voice voice, const VoiceSettings& settings) {
    if (const ALuint source = SourceOf(voice))
        Apply(source, settings);
}

void AudioDevice::SetPaused(Voice voice, bool paused) {
    const ALuint source = SourceOf(voice);
    if (source == 0)
        return;
    // alSourcePlay on a source that is already playing would start it over, so only a paused one
    // is played again.
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (paused)
        alSourcePause(source);
    else if (state == AL_PAUSED)
        alSourcePlay(source);
}

// Does not ask whether the voice still sounds, so that an ended one lets go of its buffer too. A 0
// can only match a slot that is clear already.
void AudioDevice::Stop(Voice voice) {
    if (const auto slot = std::ranges::find(mSlots, voice, &Slot::voice); slot != mSlots.end())
        Clear(*slot);
}

bool AudioDevice::IsAlive(Voice voice) const {
    return SourceOf(voice) != 0;
}

float AudioDevice::PositionSeconds(Voice voice) const {
    float seconds = 0;
    if (const ALuint source = SourceOf(voice))
        alGetSourcef(source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void AudioDevice::Seek(Voice voice, float seconds) {
    if (const ALuint source = SourceOf(voice))
        alSourcef(source, AL_SEC_OFFSET, seconds);
}

// A 0 may match a cleared slot, which IsBusy then turns down.
uint32_t AudioDevice::SourceOf(Voice voice) const {
    const auto slot = std::ranges::find(mSlots, voice, &Slot::voice);
    return slot != mSlots.end() && IsBusy(*slot) ? slot->source : 0;
}

bool AudioDevice::IsBusy(const Slot& slot) {
    if (slot.voice == 0)
        return false;
    // A voice that ran to its end keeps its number in the slot, so only the source's state tells
    // that the slot is free.
    ALint state = AL_STOPPED;
    alGetSourcei(slot.source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED;
}

// The source must stop first, since OpenAL does not change the buffer of a playing or paused one.
// Only the source itself is kept for the next voice.
void AudioDevice::Clear(Slot& slot) {
    alSourceStop(slot.source);
    alSourcei(slot.source, AL_BUFFER, 0);
    slot = {slot.source};
}

void AudioDevice::MixFrame() {
    // Looks at gDevice rather than calling Get, so that a game without sound never opens a device
    // here.
    if (gDevice && gDevice->mLoopback)
        gDevice->Mix(std::min<double>(Time::UnscaledDelta(), kLongestMixSeconds));
}

void AudioDevice::Mix(double seconds) {
    // The fraction of a sample is carried over. A frame of 1/144 second is 306.25 samples: 306 are
    // mixed, and about every fourth frame mixes 307.
    mUnmixedSamples += seconds * kHertz;
    const auto count = static_cast<ALCsizei>(mUnmixedSamples);
    mUnmixedSamples -= count;
    // Voices must be mixed even when nobody listens, or they would never end. Time skipped here is
    // already subtracted and is not made up later.
    if (count == 0 || (!tap && std::ranges::none_of(mSlots, IsBusy)))
        return;
    mMix.resize(static_cast<size_t>(count) * kChannels);
    // The count is per channel, so 306 fill 612 floats.
    alcRenderSamplesSOFT(mLoopback, mMix.data(), count);
    if (tap)
        tap(mMix);
}

} // namespace Host
