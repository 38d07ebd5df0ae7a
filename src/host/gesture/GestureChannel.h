#pragma once

#include "host/gesture/Gesture.h"
#include "host/object/Basics.h"

#include <array>

namespace Host {

struct Touch;

/// Follows up to ten fingers and raises their gestures. `GestureRecognizer` owns the two channels. Main thread.
///
/// A finger gives `touchStart`, then `touchDown` in every frame in which it is held, the first included, then the
/// gesture that it ends with, if any, and last `touchUp`. What a handler throws is logged.
class GestureChannel {
public:
    using Handlers = Event<void(const Gesture&)>;

    Handlers touchStart;
    Handlers touchDown;
    Handlers touchUp;

    // These need a finger that stays alone on its channel, except on the joystick channel.
    Handlers simpleTap;
    /// Instead of `simpleTap`, for the second of two quick taps.
    Handlers doubleTap;
    /// Once, while the finger is still held.
    Handlers longTap;
    /// In each frame in which the finger moves, once it has left the place where it came down.
    Handlers drag;
    /// Ends a short, quick drag.
    Handlers swipe;

    /// Two fingers came closer.
    Handlers pinchIn;
    Handlers pinchOut;
    /// Before the `touchUp` that ends the pinch.
    Handlers pinchEnd;
    Handlers twist;

    /// With `independentFingers`, fingers never combine into a gesture of two.
    explicit GestureChannel(bool independentFingers) : mIndependentFingers(independentFingers) {}

private:
    friend class GestureRecognizer;

    static constexpr int kMostFingers = 10;

    struct Finger {
        bool down = false;
        /// Neither moved away, nor held long, nor joined by another.
        bool mayTap = false;
        bool alone = false;
        bool dragging = false;
        double startSeconds = 0;
        Vector2 startPosition;
        Vector2 position;
        Vector2 delta;
    };
    struct Tap {
        double seconds = 0;
        Vector2 position;
    };
    using Fingers = std::array<const Touch*, kMostFingers>;

    void Update(int leftOutFinger);
    /// Forgets the fingers without raising anything; they count again only after they were lifted.
    void Forget();

    void TakeIn(const Fingers& touches);
    void UpdatePair(const Fingers& touches);
    void UpdateWheel();
    void EndPinch();
    void Hold(int index);
    void Lift(int index, bool completed);
    Gesture Describe(int index) const;
    static void Raise(const Handlers& handlers, Gesture gesture);

    bool mIndependentFingers;
    std::array<Finger, kMostFingers> mFingers;
    int mTouchCount = 0;
    std::optional<Tap> mLastTap;
    /// The last step of the pinch that is under way.
    std::optional<Gesture> mPinch;
    /// Set while the mouse wheel is what pinches.
    std::optional<double> mLastWheelSeconds;
};

} // namespace Host
