/*
 * Registers the importer that decodes a sound file whole and wraps the samples in a clip. The clip
 * holds the samples until Buffer is first called, then only the device's buffer, which unloading
 * or destruction gives back.
 */
#include "host/audio/AudioClip.h"

#include "host/asset/Importer.h"
#include "host/audio/AudioDevice.h"
#include "host/audio/MediaDecoder.h"

namespace Host {

namespace {

const Importer kImporter({".wav", ".ogg", ".mp3"}, [](AssetFile& file) -> AssetBuilder {
    SoundSamples sound = SoundSamples::Decode({file.Path(), std::make_shared<const Bytes>(std::move(file.Contents()))});
    return [sound = std::move(sound)](AssetLinker&) mutable { return New<AudioClip>(std::move(sound)); };
});

} // namespace

// Counts frames, not samples: 88200 samples in 2 channels at 44100 Hz last 1 second.
AudioClip::AudioClip(SoundSamples sound)
    : mSound(std::move(sound)), mLength(static_cast<float>(mSound.samples.Count() / mSound.channels) / mSound.hertz) {
    if (mSound.samples.empty())
        throw Error("the file holds no sound");
}

AudioClip::~AudioClip() {
    ReleaseData();
}

uint32_t AudioClip::Buffer() {
    if (mBuffer == 0) {
        mBuffer = AudioDevice::Get().CreateBuffer(mSound);
        mSound.samples = List<int16_t>();
    }
    return mBuffer;
}

void AudioClip::OnUnload() {
    ReleaseData();
}

// Zeroing mBuffer makes the destructor's call harmless after an unload.
void AudioClip::ReleaseData() {
    mSound.samples = List<int16_t>();
    if (mBuffer != 0)
        AudioDevice::Get().DeleteBuffer(std::exchange(mBuffer, 0));
}

} // namespace Host
