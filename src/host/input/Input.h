#pragma once

#include "host/input/Key.h"
#include "host/math/Vector2.h"
#include "host/object/Basics.h"

namespace Host {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct UE_SCRIPT Touch {
    /// The lowest number that was free when the finger came down.
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    /// The movement since the last frame.
    Vector2 delta;

    bool IsLifted() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

/// One step of typing: either a key that went down or repeated, or text.
struct KeyStroke {
    Key key = Key::None;
    std::string text;
    bool shift = false;
    bool control = false;
};

/// The keys, the mouse and the touches, as they stood at the start of this frame. Positions are screen pixels from the
/// bottom left. The window and tests feed it alike, through the `Inject` calls. Main thread.
class UE_SCRIPT Input {
public:
    /// Left, right and middle.
    static constexpr int kMouseButtonCount = 3;

    static bool IsKeyHeld(Key key);
    static bool WasKeyPressed(Key key);
    static bool WasKeyReleased(Key key);
    /// Whether the player did anything at all in this frame, or still holds something.
    UE_PROPERTY static bool AnyActivity();

    static bool IsMouseHeld(int button);
    static bool WasMousePressed(int button);
    static bool WasMouseReleased(int button);
    UE_PROPERTY static Vector2 MousePosition();
    /// Notches turned in this frame, positive away from the user.
    UE_PROPERTY static float WheelDelta();

    UE_PROPERTY static bool TouchSupported();
    /// A lifted touch still counts in the frame in which it ends.
    UE_PROPERTY static int TouchCount();
    static Touch GetTouch(int index);
    UE_HIDDEN static const List<Touch>& Touches();
    /// The touches or, when there are none, the left mouse button as finger 0.
    UE_HIDDEN static const List<Touch>& Pointers();

    /// This frame's typing, in order.
    UE_HIDDEN static const List<KeyStroke>& KeyStrokes();
    /// What an input method is still composing.
    UE_HIDDEN static const std::string& Composition();
    /// Switch it on while a text field has the focus: the window then reports text, and shows an input method.
    UE_PROPERTY static bool TextInputActive();
    UE_PROPERTY static void TextInputActive(bool active);

    // Injected events count from the next frame. A press and its release never share a frame: the later one waits.
    UE_HIDDEN static void InjectKey(Key key, bool down);
    UE_HIDDEN static void InjectText(const std::string& text);
    UE_HIDDEN static void InjectComposition(const std::string& text);
    UE_HIDDEN static void InjectMouseMove(const Vector2& position);
    UE_HIDDEN static void InjectMouseButton(int button, bool down);
    UE_HIDDEN static void InjectWheel(float notches);
    /// `source` is any number that tells the fingers apart.
    UE_HIDDEN static void InjectTouch(int64_t source, TouchPhase phase, const Vector2& position);

    /// Takes in the injected events. The frame loop calls it first in each frame.
    UE_HIDDEN static void BeginFrame();
    /// Keeps from the game whatever began in this frame, to its very end. For what covers the whole screen.
    UE_HIDDEN static void Swallow();
    /// Forgets everything, held or waiting.
    UE_HIDDEN static void Reset();
};

} // namespace Host
