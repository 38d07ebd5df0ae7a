/*
 * Turns SDL's event queue into calls on `Input`, `Screen` and `Application`. The hook for the
 * frame's input phase names `PumpEvents`, which empties the queue through `HandleEvent`, one event
 * at a time. Pointer positions become shares of the window first and `Screen` units after that,
 * with y counted from the bottom, so mouse and touch end up in the same coordinates.
 */
#include "host/system/Window.h"
#include "host/input/Input.h"
#include "host/object/FrameLoop.h"
#include "host/system/Application.h"
#include "host/system/Screen.h"

#include <SDL.h>

namespace Host {

namespace {

Key TranslateKey(SDL_Keycode code) {
    // SDL numbers keys that type an ASCII character by that character, up to 127 for Delete, and
    // the cast needs `Key` to use the same numbers. The A key, 97, passes straight through.
    if (code > 0 && code <= SDLK_DELETE)
        return static_cast<Key>(code);
    // Needs F1 to F12 to be consecutive in `Key` as well: F3 is `SDLK_F1` + 2 and becomes
    // `Key::F1` + 2.
    if (code >= SDLK_F1 && code <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + code - SDLK_F1);
    switch (code) {
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_KP_ENTER: return Key::KeypadEnter;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_LEFT: return Key::Left;
    case SDLK_INSERT: return Key::Insert;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RCTRL: return Key::RightControl;
    case SDLK_LCTRL: return Key::LeftControl;
    case SDLK_RALT: return Key::RightAlt;
    case SDLK_LALT: return Key::LeftAlt;
    default: return Key::None;
    }
}

// SDL counts left, middle, right as 1, 2, 3, so subtracting one would swap the middle and right
// buttons.
int TranslateButton(int button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

/// `x` and `y` are shares of the window, from its top left.
Vector2 ToScreen(float x, float y) {
    // On an 800 by 600 screen the share (0.25, 0.25) becomes (200, 450), because y is turned to
    // count upwards.
    return {x * static_cast<float>(Screen::Width()), (1 - y) * static_cast<float>(Screen::Height())};
}

// Mouse events count in window units, so they are divided by the native size to get shares;
// fingers already arrive as shares.
void MoveMouse(int x, int y) {
    Input::InjectMouseMove(ToScreen(static_cast<float>(x) / static_cast<float>(Screen::NativeWidth()),
                                    static_cast<float>(y) / static_cast<float>(Screen::NativeHeight())));
}

void HandleFinger(const SDL_TouchFingerEvent& finger, TouchPhase phase) {
    // A touch pad reports fingers too, but it moves the mouse.
    if (SDL_GetTouchDeviceType(finger.touchId) == SDL_TOUCH_DEVICE_DIRECT)
        Input::InjectTouch(finger.fingerId, phase, ToScreen(finger.x, finger.y));
}

void HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: Screen::SetNativeSize(event.data1, event.data2); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: Application::SetFocused(true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: Application::SetFocused(false); break;
    case SDL_WINDOWEVENT_MINIMIZED: Application::SetPaused(true); break;
    // A minimized window can come back maximized, so both events end the pause.
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED: Application::SetPaused(false); break;
    default: break;
    }
}

void HandleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT: Application::Quit(); break;
    case SDL_WINDOWEVENT: HandleWindowEvent(event.window); break;
    case SDL_APP_LOWMEMORY: Application::NotifyLowMemory(); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (const Key key = TranslateKey(event.key.keysym.sym); key != Key::None)
            Input::InjectKey(key, event.type == SDL_KEYDOWN);
        break;
    case SDL_TEXTINPUT: Input::InjectText(event.text.text); break;
    case SDL_TEXTEDITING: Input::InjectComposition(event.edit.text); break;
    case SDL_MOUSEMOTION: MoveMouse(event.motion.x, event.motion.y); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Moves first, so that the click counts at the event's own position and not at that of the
        // last motion.
        MoveMouse(event.button.x, event.button.y);
        Input::InjectMouseButton(TranslateButton(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
        break;
    case SDL_MOUSEWHEEL: Input::InjectWheel(event.wheel.preciseY); break;
    case SDL_FINGERDOWN: HandleFinger(event.tfinger, TouchPhase::Began); break;
    case SDL_FINGERMOTION: HandleFinger(event.tfinger, TouchPhase::Moved); break;
    case SDL_FINGERUP: HandleFinger(event.tfinger, TouchPhase::Ended); break;
    default: break;
    }
}

const FrameHook kPumpEvents(FramePhase::Input, &Window::PumpEvents, -100);

} // namespace

void Window::PumpEvents() {
    if (!IsVisible())
        return;
    for (SDL_Event event; SDL_PollEvent(&event);)
        HandleEvent(event);
}

} // namespace Host
