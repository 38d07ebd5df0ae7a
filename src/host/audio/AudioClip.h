#pragma once

#include "host/audio/SoundSamples.h"
#include "host/object/Asset.h"

namespace Host {

enum class AudioLoadState { Unloaded, Loading, Loaded, Failed };

/// A sound, from a ".wav", ".ogg" or ".mp3" file. Sources that play it stop when it is unloaded. Main thread.
class UE_SCRIPT AudioClip : public Asset {
public:
    /// Throws when there are no samples.
    UE_HIDDEN explicit AudioClip(SoundSamples sound);
    ~AudioClip() override;

    /// In seconds.
    UE_PROPERTY float Length() const { return mLength; }
    UE_PROPERTY int Channels() const { return mSound.channels; }
    UE_PROPERTY int Frequency() const { return mSound.hertz; }
    /// A clip is decoded whole before anyone gets it, so it is never seen loading.
    UE_PROPERTY AudioLoadState LoadState() const { return AudioLoadState::Loaded; }

    /// The sound device's copy, which replaces the samples at first use.
    UE_HIDDEN uint32_t Buffer();

protected:
    void OnUnload() override;

private:
    void ReleaseData();

    SoundSamples mSound;
    float mLength;
    uint32_t mBuffer = 0;
};

} // namespace Host
