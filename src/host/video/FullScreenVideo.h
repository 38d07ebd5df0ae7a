#pragma once

#include "host/object/Basics.h"

namespace Host {

/// Shows one video over everything else, whole, with black bars where it does not fill the screen. The game runs on
/// beneath it, but gets no input. Main thread.
class FullScreenVideo {
public:
    struct Options {
        bool muted = false;
        /// By a click, a touch or Escape.
        bool skippable = true;
    };

    /// `address` is a path, or "file://" and a path. `onEnd` runs once, in a later frame, whether the video ends, is
    /// skipped or fails; it runs at once when a further call replaces the video.
    static void Play(const std::string& address, const Options& options, const Delegate<void()>& onEnd);
    static bool IsPlaying();
};

} // namespace Host
