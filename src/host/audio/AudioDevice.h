#pragma once

#include "host/audio/SoundSamples.h"
#include "host/math/Vector3.h"

#include <functional>
#include <span>

struct ALCdevice_struct;

namespace Host {

/// How one voice sounds at the moment.
struct VoiceSettings {
    float gain = 1;
    float pitch = 1;
    bool loop = false;
    /// Towards the sound, in the listener's space. Zero plays the channels as they are.
    Vector3 direction;
};

/// The mixer. With a visible window it plays on the system's sound device. Otherwise, or when there is none, it mixes
/// in step with the frames' unscaled time, so that everything behaves alike and a test can listen.
/// Opened at first use, for the rest of the process. Main thread.
class AudioDevice {
public:
    /// Names one sounding of a buffer. Numbers are never reused, and 0 is none; an ended voice ignores every call.
    using Voice = uint64_t;

    static constexpr int kHertz = 44100;
    static constexpr int kMostVoices = 128;

    static AudioDevice& Get();

    /// Hears the mix, as interleaved stereo, while no sound device is in use. Cleared at shutdown.
    static inline std::function<void(std::span<const float>)> tap;

    uint32_t CreateBuffer(const SoundSamples& sound);
    /// Ends the voices that play it.
    void DeleteBuffer(uint32_t buffer);

    /// When every voice is busy it takes that of the least important sound, the one with the highest `priority`,
    /// and answers 0 if the new sound is less important than all of them.
    Voice Start(uint32_t buffer, float fromSeconds, int priority, const VoiceSettings& settings);
    void Adjust(Voice voice, const VoiceSettings& settings);
    void SetPaused(Voice voice, bool paused);
    void Stop(Voice voice);
    /// Sounding or paused.
    bool IsAlive(Voice voice) const;
    float PositionSeconds(Voice voice) const;
    void Seek(Voice voice, float seconds);

    /// Lets the frame's time pass, unless a sound device does so itself.
    static void MixFrame();

private:
    struct Slot {
        uint32_t source = 0;
        uint32_t buffer = 0;
        Voice voice = 0;
        int priority = 0;
    };

    AudioDevice();
    bool OpenSystemDevice();
    void OpenLoopback();
    void Mix(double seconds);
    Slot* TakeSlot(int priority);
    /// The OpenAL source of a living voice, or 0.
    uint32_t SourceOf(Voice voice) const;
    static bool IsBusy(const Slot& slot);
    static void Clear(Slot& slot);

    /// Null while the system's device is in use.
    ALCdevice_struct* mLoopback = nullptr;
    List<Slot> mSlots;
    Voice mLastVoice = 0;
    double mUnmixedSamples = 0;
    List<float> mMix;
};

} // namespace Host
