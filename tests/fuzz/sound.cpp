// Any bytes either decode as a sound or are refused with an error.

#include "host/audio/MediaDecoder.h"
#include "host/audio/SoundSamples.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        Host::SoundSamples::Decode({"fuzz", std::make_shared<Host::Bytes>(data, data + size)});
    } catch (const Host::Error&) {
    }
    return 0;
}
