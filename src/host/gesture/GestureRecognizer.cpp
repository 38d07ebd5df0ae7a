#include "host/gesture/GestureRecognizer.h"

#include "host/input/Input.h"
#include "host/object/FrameLoop.h"
#include "host/object/Time.h"

namespace Host {

namespace {

constexpr int kNoFinger = -1;

struct RecognizerState {
    GestureChannel ordinary{false};
    GestureChannel joystick{true};
    int joystickFinger = kNoFinger;
    bool exists = false;
    bool enabled = true;
    int lastFrame = -1;
} gRecognizer;

const FrameHook kReset(FramePhase::Shutdown, [] { gRecognizer = {}; });

} // namespace

GestureChannel& GestureRecognizer::Ordinary() {
    return gRecognizer.ordinary;
}

GestureChannel& GestureRecognizer::Joystick() {
    return gRecognizer.joystick;
}

int GestureRecognizer::JoystickFinger() {
    return gRecognizer.joystickFinger;
}

void GestureRecognizer::JoystickFinger(int fingerIndex) {
    gRecognizer.joystickFinger = fingerIndex;
}

void GestureRecognizer::Create() {
    gRecognizer.exists = true;
}

bool GestureRecognizer::Exists() {
    return gRecognizer.exists;
}

bool GestureRecognizer::Enabled() {
    return gRecognizer.enabled;
}

void GestureRecognizer::Enabled(bool enabled) {
    gRecognizer.enabled = enabled;
    if (!enabled) {
        gRecognizer.joystickFinger = kNoFinger;
        Joystick().Forget();
        Ordinary().Forget();
    }
}

void GestureRecognizer::Update() {
    if (!Exists() || !Enabled() || std::exchange(gRecognizer.lastFrame, Time::FrameCount()) == Time::FrameCount())
        return;
    Joystick().Update(kNoFinger);
    if (Enabled())
        Ordinary().Update(JoystickFinger());
}

int GestureRecognizer::TouchCount() {
    const List<Touch>& touches = Input::Pointers();
    return touches.Count() - static_cast<int>(std::ranges::count(touches, JoystickFinger(), &Touch::fingerId));
}

Vector2 GestureRecognizer::FingerPosition(int index) {
    for (const Touch& touch : Input::Pointers()) {
        if (touch.fingerId != JoystickFinger() && index-- == 0)
            return touch.position;
    }
    return {};
}

} // namespace Host
