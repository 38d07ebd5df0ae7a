#pragma once

#include "host/object/List.h"

#include <span>

namespace Testing {

/// Listens to the mixer for as long as it lives. One at a time.
class MixListener {
public:
    /// Root mean square, where a full-scale square wave is 1.
    struct Loudness {
        float left = 0;
        float right = 0;
        float Total() const { return left + right; }
    };

    MixListener();
    ~MixListener();

    /// Runs a few frames, so that changed settings have faded in, and answers what was heard in the last.
    Loudness Hear();

    /// A mono WAV file that holds a 440 Hz tone, for tests that need a sound asset.
    static std::string ToneFile(double seconds);

private:
    void Measure(std::span<const float> stereo);

    Loudness mLastFrame;
};

} // namespace Testing
