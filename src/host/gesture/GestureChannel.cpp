#include "host/gesture/GestureChannel.h"

#include "host/gesture/GestureRecognizer.h"
#include "host/input/Input.h"
#include "host/object/Log.h"
#include "host/object/Time.h"

namespace Host {

namespace {

constexpr float kTapSlopPixels = 10;
constexpr float kDoubleTapSlopPixels = 40;
constexpr double kDoubleTapSeconds = 0.3;
constexpr double kLongTapSeconds = 1;
constexpr float kSwipePixels = 60;
constexpr double kSwipeSeconds = 0.5;
constexpr float kLeastPinchPixels = 0.01f;
constexpr float kLeastTwistDegrees = 0.01f;
constexpr float kPinchPixelsPerNotch = 4;
/// The wheel's pinch ends when it has rested this long.
constexpr double kWheelRestSeconds = 0.25;

} // namespace

void GestureChannel::Update(int leftOutFinger) {
    Fingers touches = {};
    for (const Touch& touch : Input::Pointers()) {
        if (touch.fingerId != leftOutFinger && touch.fingerId < kMostFingers)
            touches[touch.fingerId] = &touch;
    }

    TakeIn(touches);
    if (!mIndependentFingers)
        UpdateWheel();
    for (int index = 0; index < kMostFingers; ++index) {
        if (mFingers[index].down && touches[index] && touches[index]->phase == TouchPhase::Began)
            Raise(touchStart, Describe(index));
    }
    if (!mIndependentFingers && !mLastWheelSeconds)
        UpdatePair(touches);

    // A handler may switch the recognizer off, so each finger is looked at afresh.
    for (int index = 0; index < kMostFingers; ++index) {
        if (!mFingers[index].down)
            continue;
        if (touches[index] && !touches[index]->IsLifted())
            Hold(index);
        else
            Lift(index, touches[index] && touches[index]->phase == TouchPhase::Ended);
    }
}

void GestureChannel::Forget() {
    mFingers = {};
    mLastTap.reset();
    mPinch.reset();
    mLastWheelSeconds.reset();
}

void GestureChannel::TakeIn(const Fingers& touches) {
    for (int index = 0; index < kMostFingers; ++index) {
        Finger& finger = mFingers[index];
        const Touch* touch = touches[index];
        if (touch && touch->phase == TouchPhase::Began)
            finger = {true, true, true, false, Time::UnscaledSeconds(), touch->position, touch->position};
        finger.delta = touch ? touch->position - finger.position : Vector2();
        finger.position += finger.delta;
        if (Vector2::Distance(finger.position, finger.startPosition) > kTapSlopPixels) {
            finger.dragging = true;
            finger.mayTap = false;
        }
    }

    mTouchCount = static_cast<int>(std::ranges::count(mFingers, true, &Finger::down));
    if (mTouchCount > 1 && !mIndependentFingers) {
        for (Finger& finger : mFingers)
            finger.alone = finger.mayTap = false;
    }
}

void GestureChannel::UpdatePair(const Fingers& touches) {
    std::array<const Finger*, kMostFingers> held = {};
    int heldCount = 0;
    for (int index = 0; index < kMostFingers; ++index) {
        if (mFingers[index].down && touches[index] && !touches[index]->IsLifted())
            held[heldCount++] = &mFingers[index];
    }
    if (heldCount != 2) {
        EndPinch();
        return;
    }

    const Finger& first = *held[0];
    const Finger& second = *held[1];
    const Vector2 span = second.position - first.position;
    const Vector2 lastSpan = span - second.delta + first.delta;
    const float growth = span.Magnitude() - lastSpan.Magnitude();
    const Gesture gesture = {
        .touchCount = 2,
        .startPosition = (first.startPosition + second.startPosition) / 2,
        .position = (first.position + second.position) / 2,
        .delta = (first.delta + second.delta) / 2,
        .heldSeconds = static_cast<float>(Time::UnscaledSeconds() - std::max(first.startSeconds, second.startSeconds)),
        .pinchPixels = std::abs(growth),
        .twistDegrees = Vector2::SignedAngle(lastSpan, span),
    };
    if (gesture.pinchPixels > kLeastPinchPixels) {
        mPinch = gesture;
        Raise(growth < 0 ? pinchIn : pinchOut, gesture);
    }
    if (span != lastSpan && std::abs(gesture.twistDegrees) > kLeastTwistDegrees)
        Raise(twist, gesture);
}

void GestureChannel::UpdateWheel() {
    const float notches = Input::WheelDelta();
    const Vector2 mouse = Input::MousePosition();
    Gesture gesture = {.touchCount = 2, .startPosition = mouse, .position = mouse};

    if (notches != 0 && mTouchCount == 0) {
        gesture.pinchPixels = std::abs(notches) * kPinchPixelsPerNotch;
        mPinch = gesture;
        mLastWheelSeconds = Time::UnscaledSeconds();
        // Pinching in is what enlarges content, and that is what people expect of turning the wheel away.
        Raise(notches > 0 ? pinchIn : pinchOut, gesture);
    } else if (mLastWheelSeconds &&
               (mTouchCount > 0 || Time::UnscaledSeconds() - *mLastWheelSeconds > kWheelRestSeconds)) {
        mLastWheelSeconds.reset();
        EndPinch();
        Raise(touchUp, gesture);
    }
}

void GestureChannel::EndPinch() {
    if (std::optional<Gesture> last = std::exchange(mPinch, std::nullopt)) {
        last->delta = Vector2();
        last->pinchPixels = last->twistDegrees = 0;
        Raise(pinchEnd, *last);
    }
}

void GestureChannel::Hold(int index) {
    Finger& finger = mFingers[index];
    const Gesture gesture = Describe(index);
    Raise(touchDown, gesture);
    if (finger.mayTap && gesture.heldSeconds >= kLongTapSeconds) {
        finger.mayTap = false;
        Raise(longTap, gesture);
    }
    if (finger.alone && finger.dragging && finger.delta != Vector2())
        Raise(drag, gesture);
}

void GestureChannel::Lift(int index, bool completed) {
    const Gesture gesture = Describe(index);
    const Finger finger = std::exchange(mFingers[index], {});
    const double now = Time::UnscaledSeconds();

    if (completed && finger.mayTap) {
        const bool second = mLastTap && finger.startSeconds - mLastTap->seconds <= kDoubleTapSeconds &&
                            Vector2::Distance(mLastTap->position, finger.position) <= kDoubleTapSlopPixels;
        mLastTap = second ? std::nullopt : std::optional(Tap{now, finger.position});
        Raise(second ? doubleTap : simpleTap, gesture);
    } else if (completed && finger.alone && gesture.heldSeconds <= kSwipeSeconds &&
               Vector2::Distance(finger.startPosition, finger.position) >= kSwipePixels) {
        Raise(swipe, gesture);
    }
    Raise(touchUp, gesture);
}

Gesture GestureChannel::Describe(int index) const {
    const Finger& finger = mFingers[index];
    return {
        .fingerIndex = index,
        .touchCount = mTouchCount,
        .startPosition = finger.startPosition,
        .position = finger.position,
        .delta = finger.delta,
        .heldSeconds = static_cast<float>(Time::UnscaledSeconds() - finger.startSeconds),
    };
}

void GestureChannel::Raise(const Handlers& handlers, Gesture gesture) {
    if (!handlers)
        return;
    Log::Guard("Gesture", [&] {
        gesture.isOverWidget = GestureRecognizer::isOverWidget(gesture.position);
        handlers(gesture);
    });
}

} // namespace Host
