#pragma once

#include "host/object/List.h"

#include <stop_token>

namespace Host {

struct MediaFile;

/// Decoded sound: 16 bits, one channel or two interleaved. A value; any thread.
struct SoundSamples {
    int channels = 1;
    int hertz = 44100;
    List<int16_t> samples;

    /// The whole sound track, with further channels mixed down; no samples when the file has none.
    /// Throws when the file is damaged or the sound too long. A stop request leaves the sound incomplete.
    static SoundSamples Decode(const MediaFile& file, const std::stop_token& stop = {});
};

} // namespace Host
