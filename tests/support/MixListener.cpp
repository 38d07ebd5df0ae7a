/*
 * Measures how loud the mixer's output is by way of the device's tap, and makes tones to play.
 * There is one tap, so a second listener would displace the first.
 */
#include "support/MixListener.h"

#include "host/audio/AudioDevice.h"
#include "host/object/FrameLoop.h"

using namespace Host;

namespace Testing {

MixListener::MixListener() {
    AudioDevice::tap = [this](std::span<const float> stereo) { Measure(stereo); };
}

MixListener::~MixListener() {
    AudioDevice::tap = nullptr;
}

MixListener::Loudness MixListener::Hear() {
    constexpr int kSettlingFrames = 4;
    // Cleared so that an earlier measurement is not reported if no sound arrives.
    mLastFrame = {};
    for (int i = 0; i < kSettlingFrames; ++i)
        FrameLoop::RunFrame();
    return mLastFrame;
}

void MixListener::Measure(std::span<const float> stereo) {
    std::array<float, 2> energy = {};
    // Samples alternate between left and right, so even ones are left.
    for (size_t i = 0; i < stereo.size(); ++i)
        energy[i % 2] += stereo[i] * stereo[i];
    const auto count = static_cast<float>(stereo.size() / 2);
    mLastFrame = {std::sqrt(energy[0] / count), std::sqrt(energy[1] / count)};
}

std::string MixListener::ToneFile(double seconds) {
    constexpr uint32_t kHertz = 8000;
    const auto count = static_cast<uint32_t>(seconds * kHertz);

    std::string file;
    const auto put = [&](auto... values) { (file.append(reinterpret_cast<const char*>(&values), sizeof values), ...); };
    file += "RIFF";
    // The size leaves out the first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for the
    // data header make 36. One second gives 16036.
    put(36 + 2 * count);
    file += "WAVEfmt ";
    put(uint32_t{16}, uint16_t{1}, uint16_t{1}, kHertz, 2 * kHertz, uint16_t{2}, uint16_t{16});
    file += "data";
    put(2 * count);
    for (uint32_t i = 0; i < count; ++i)
        put(static_cast<int16_t>(16000 * std::sin(2 * std::numbers::pi * 440 * i / kHertz)));
    return file;
}

} // namespace Testing
