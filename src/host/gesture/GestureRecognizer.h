#pragma once

#include "host/gesture/GestureChannel.h"

namespace Host {

/// Turns the touches into gestures. On a desktop the mouse is a finger and the wheel pinches.
/// It does not tick itself: the interface's root calls `Update` once a frame. Main thread.
class GestureRecognizer {
public:
    /// For everyone but the joystick. It leaves out the joystick's finger.
    static GestureChannel& Ordinary();
    /// Sees every finger, each on its own, and runs first.
    static GestureChannel& Joystick();

    /// The `fingerIndex` that the joystick has claimed, or -1.
    static int JoystickFinger();
    static void JoystickFinger(int fingerIndex);

    /// Until it is created, `Update` does nothing; handlers may be added earlier. A second call changes nothing.
    static void Create();
    static bool Exists();
    /// Switching it off forgets the fingers that are down, and the joystick's claim.
    static bool Enabled();
    static void Enabled(bool enabled);

    static void Update();

    /// The ordinary channel's touches in this frame, also before `Update`.
    static int TouchCount();
    /// The position of the `index`th of them, or zero.
    static Vector2 FingerPosition(int index);

    /// Filled by the toolkit: whether a screen position lies over a widget.
    static inline Delegate<bool(const Vector2&)> isOverWidget;
};

} // namespace Host
