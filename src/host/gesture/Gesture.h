#pragma once

#include "host/math/Vector2.h"

namespace Host {

/// What a gesture event tells. Positions are screen pixels from the bottom left; with two fingers, their middle.
struct UE_SCRIPT Gesture {
    /// Stays the same while the finger is down. -1 for a gesture of two fingers.
    int fingerIndex = -1;
    /// The fingers down on this channel, counting those that lift in this frame.
    int touchCount = 0;
    Vector2 startPosition;
    Vector2 position;
    /// The movement since the last frame.
    Vector2 delta;
    /// Unscaled, since the finger came down.
    float heldSeconds = 0;
    /// How much the distance between two fingers changed since the last frame; never negative.
    float pinchPixels = 0;
    /// How far two fingers turned since the last frame, counter-clockwise.
    float twistDegrees = 0;
    /// Whether `position` lies over a widget of the interface.
    bool isOverWidget = false;
};

} // namespace Host
