#include "host/input/Input.h"

#include "host/object/FrameLoop.h"

#include <SDL.h>
#include <bitset>

namespace Host {

namespace {

constexpr size_t kKeyCount = 320;

/// A set of things that are pressed and released.
template <size_t Count>
struct Switches {
    std::bitset<Count> held;
    std::bitset<Count> pressed;
    std::bitset<Count> released;

    static bool Test(const std::bitset<Count>& bits, int index) {
        return static_cast<size_t>(index) < Count && bits[index];
    }
    void BeginFrame() {
        pressed.reset();
        released.reset();
    }
    void ForgetPresses() {
        held &= ~pressed;
        pressed.reset();
    }
    /// Answers false when the switch has changed in this frame already.
    bool TrySet(int index, bool down) {
        if (static_cast<size_t>(index) >= Count || held[index] == down)
            return true;
        if (pressed[index] || released[index])
            return false;
        held[index] = down;
        (down ? pressed : released)[index] = true;
        return true;
    }
};

struct InputState {
    /// Each answers false when it must wait for the next frame, and all behind it with it.
    std::deque<std::function<bool()>> waiting;
    bool anyEvent = false;

    Switches<kKeyCount> keys;
    List<KeyStroke> strokes;
    std::string composition;
    bool textInput = false;

    Switches<Input::kMouseButtonCount> buttons;
    Vector2 mouse;
    float wheel = 0;

    List<Touch> touches;
    /// The source of each entry of `touches`.
    List<int64_t> touchSources;
    bool touchSeen = false;
    List<Touch> mouseFinger;
} gInput;

int LowestFreeFingerId() {
    int id = 0;
    while (std::ranges::count(gInput.touches, id, &Touch::fingerId) > 0)
        ++id;
    return id;
}

bool TryApplyTouch(int64_t source, TouchPhase phase, const Vector2& position) {
    const int index = gInput.touchSources.IndexOf(source);
    if (index < 0) {
        if (phase == TouchPhase::Began) {
            gInput.touches.Add({LowestFreeFingerId(), phase, position, Vector2()});
            gInput.touchSources.Add(source);
            gInput.touchSeen = true;
        }
        return true;
    }

    Touch& touch = gInput.touches[index];
    if (touch.phase == TouchPhase::Began || touch.IsLifted())
        return false;
    if (position != touch.position)
        touch.phase = TouchPhase::Moved;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled)
        touch.phase = phase;
    touch.delta += position - touch.position;
    touch.position = position;
    return true;
}

void RemoveTouches(bool (*isUnwanted)(const Touch&)) {
    for (int i = gInput.touches.Count() - 1; i >= 0; --i) {
        if (isUnwanted(gInput.touches[i])) {
            gInput.touches.RemoveAt(i);
            gInput.touchSources.RemoveAt(i);
        }
    }
}

void AgeTouches() {
    RemoveTouches([](const Touch& touch) { return touch.IsLifted(); });
    for (Touch& touch : gInput.touches) {
        touch.phase = TouchPhase::Stationary;
        touch.delta = Vector2();
    }
}

void UpdateMouseFinger(const Vector2& delta) {
    gInput.mouseFinger.Clear();
    if (Input::WasMousePressed(0))
        gInput.mouseFinger.Add({0, TouchPhase::Began, gInput.mouse, Vector2()});
    else if (Input::WasMouseReleased(0))
        gInput.mouseFinger.Add({0, TouchPhase::Ended, gInput.mouse, delta});
    else if (Input::IsMouseHeld(0))
        gInput.mouseFinger.Add(
            {0, delta == Vector2() ? TouchPhase::Stationary : TouchPhase::Moved, gInput.mouse, delta});
}

void AddStroke(Key key, const std::string& text) {
    const bool shift = Input::IsKeyHeld(Key::LeftShift) || Input::IsKeyHeld(Key::RightShift);
    const bool control = Input::IsKeyHeld(Key::LeftControl) || Input::IsKeyHeld(Key::RightControl);
    gInput.strokes.Add({key, text, shift, control});
}

// After the window, which feeds the queue.
const FrameHook kBeginFrame(FramePhase::Input, &Input::BeginFrame, -50);
const FrameHook kReset(FramePhase::Shutdown, &Input::Reset);

} // namespace

bool Input::IsKeyHeld(Key key) {
    return gInput.keys.Test(gInput.keys.held, static_cast<int>(key));
}

bool Input::WasKeyPressed(Key key) {
    return gInput.keys.Test(gInput.keys.pressed, static_cast<int>(key));
}

bool Input::WasKeyReleased(Key key) {
    return gInput.keys.Test(gInput.keys.released, static_cast<int>(key));
}

bool Input::AnyActivity() {
    return gInput.anyEvent || gInput.keys.held.any() || gInput.buttons.held.any() || !gInput.touches.empty();
}

bool Input::IsMouseHeld(int button) {
    return gInput.buttons.Test(gInput.buttons.held, button);
}

bool Input::WasMousePressed(int button) {
    return gInput.buttons.Test(gInput.buttons.pressed, button);
}

bool Input::WasMouseReleased(int button) {
    return gInput.buttons.Test(gInput.buttons.released, button);
}

Vector2 Input::MousePosition() {
    return gInput.mouse;
}

float Input::WheelDelta() {
    return gInput.wheel;
}

bool Input::TouchSupported() {
    return gInput.touchSeen || SDL_GetNumTouchDevices() > 0;
}

int Input::TouchCount() {
    return gInput.touches.Count();
}

Touch Input::GetTouch(int index) {
    return gInput.touches[index];
}

const List<Touch>& Input::Touches() {
    return gInput.touches;
}

const List<Touch>& Input::Pointers() {
    return gInput.touches.empty() ? gInput.mouseFinger : gInput.touches;
}

const List<KeyStroke>& Input::KeyStrokes() {
    return gInput.strokes;
}

const std::string& Input::Composition() {
    return gInput.composition;
}

bool Input::TextInputActive() {
    return gInput.textInput;
}

void Input::TextInputActive(bool active) {
    gInput.textInput = active;
    gInput.composition.clear();
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return;
    if (active)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

void Input::InjectKey(Key key, bool down) {
    gInput.waiting.push_back([=] {
        if (!gInput.keys.TrySet(static_cast<int>(key), down))
            return false;
        if (down)
            AddStroke(key, "");
        return true;
    });
}

void Input::InjectText(const std::string& text) {
    gInput.waiting.push_back([=] {
        gInput.composition.clear();
        AddStroke(Key::None, text);
        return true;
    });
}

void Input::InjectComposition(const std::string& text) {
    gInput.waiting.push_back([=] {
        gInput.composition = text;
        return true;
    });
}

void Input::InjectMouseMove(const Vector2& position) {
    gInput.waiting.push_back([=] {
        // A press or release is seen where it happened.
        if (gInput.buttons.pressed.any() || gInput.buttons.released.any())
            return position == gInput.mouse;
        gInput.mouse = position;
        return true;
    });
}

void Input::InjectMouseButton(int button, bool down) {
    gInput.waiting.push_back([=] { return gInput.buttons.TrySet(button, down); });
}

void Input::InjectWheel(float notches) {
    gInput.waiting.push_back([=] {
        gInput.wheel += notches;
        return true;
    });
}

void Input::InjectTouch(int64_t source, TouchPhase phase, const Vector2& position) {
    gInput.waiting.push_back([=] { return TryApplyTouch(source, phase, position); });
}

void Input::BeginFrame() {
    const Vector2 lastMouse = gInput.mouse;
    gInput.keys.BeginFrame();
    gInput.buttons.BeginFrame();
    gInput.strokes.Clear();
    gInput.wheel = 0;
    AgeTouches();

    gInput.anyEvent = !gInput.waiting.empty();
    while (!gInput.waiting.empty() && gInput.waiting.front()())
        gInput.waiting.pop_front();
    UpdateMouseFinger(gInput.mouse - lastMouse);
}

void Input::Swallow() {
    gInput.keys.ForgetPresses();
    gInput.buttons.ForgetPresses();
    gInput.strokes.Clear();
    gInput.wheel = 0;
    RemoveTouches([](const Touch& touch) { return touch.phase == TouchPhase::Began; });
    if (!IsMouseHeld(0) && !WasMouseReleased(0))
        gInput.mouseFinger.Clear();
}

void Input::Reset() {
    gInput = {};
}

} // namespace Host
