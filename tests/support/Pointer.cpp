/*
 * Plays touches into the input system and runs one frame after each, so that every phase gets a
 * frame of its own. The gestures are put together from the single steps: a tap takes 2 frames, and
 * a drag of 5 moves takes 7.
 */
#include "support/Pointer.h"

#include "host/input/Input.h"
#include "host/object/FrameLoop.h"

namespace Testing::Finger {

using namespace Host;

namespace {

void Step(int finger, TouchPhase phase, const Vector2& position) {
    Input::InjectTouch(finger, phase, position);
    FrameLoop::RunFrame();
}

} // namespace

void Down(const Vector2& position, int finger) {
    Step(finger, TouchPhase::Began, position);
}

void Move(const Vector2& from, const Vector2& to, int frames, int finger) {
    // Counts from 1, as `from` is where the finger already is. Five frames give 0.2, 0.4, 0.6, 0.8
    // and 1, so the last step lands on `to`.
    for (int frame = 1; frame <= frames; ++frame)
        Step(finger, TouchPhase::Moved,
             Vector2::Lerp(from, to, static_cast<float>(frame) / static_cast<float>(frames)));
}

void Up(const Vector2& position, int finger) {
    Step(finger, TouchPhase::Ended, position);
}

void Tap(const Vector2& position) {
    Down(position);
    Up(position);
}

void Drag(const Vector2& from, const Vector2& to, int frames) {
    Down(from);
    Move(from, to, frames);
    Up(to);
}

} // namespace Testing::Finger
