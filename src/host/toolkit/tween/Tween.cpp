/*
 * UpdateAll ticks the enabled tweens. Tick uses up the delay and passes the remaining time to
 * Advance, which moves mFactor and hands it to Sample for easing, curve and OnUpdate. mFactor
 * itself stays uneased, so a play can turn round midway from where it is.
 */
#include "host/toolkit/tween/Tween.h"

#include "host/object/Time.h"
#include "host/toolkit/LiveList.h"

namespace Host {
namespace {

/// A fall that reaches 1, and then three ever smaller hops on it.
float Bounce(float t) {
    constexpr float kWidth = 2.75f;
    const float time = t * kWidth;
    // A parabola that is 1 at halfLength on either side of peakTime and lowest between: the first
    // hop is 1 at times 1 and 2, and 0.75 at 1.5.
    const auto hop = [time](float peakTime, float halfLength) {
        return 1 - Math::Square(halfLength) + Math::Square(time - peakTime);
    };
    if (time < 1)
        return time * time;
    if (time < 2)
        return hop(1.5f, 0.5f);
    return time < 2.5f ? hop(2.25f, 0.25f) : hop(2.625f, 0.125f);
}

} // namespace

float Ease(Easing easing, float t) {
    // Makes both ends exact for every easing, and turns NaN into 0.
    if (!(t > 0) || t >= 1)
        return t >= 1 ? 1 : 0;
    switch (easing) {
    case Easing::EaseIn: return 1 - std::cos(t * Math::Pi / 2);
    case Easing::EaseOut: return std::sin(t * Math::Pi / 2);
    case Easing::EaseInOut: return (1 - std::cos(t * Math::Pi)) / 2;
    case Easing::BounceIn: return Bounce(t);
    case Easing::BounceOut: return 1 - Bounce(1 - t);
    default: return t;
    }
}

void Tween::Factor(float factor) {
    if (!std::isnan(factor))
        mFactor = Math::Clamp01(factor);
}

void Tween::Play(bool forward) {
    mForward = forward;
    Enabled(true);
}

void Tween::ResetTo(float factor, bool sample) {
    mWait.reset();
    Factor(factor);
    // The ends are taken before the sample below, which may already change the value they are read
    // from.
    if (startFromCurrent)
        SetStartToCurrentValue();
    if (endFromCurrent)
        SetEndToCurrentValue();
    if (sample)
        Sample(mFactor, false);
}

void Tween::Restart(float newDuration, float newDelay) {
    mWait.reset();
    mFactor = 0;
    duration = newDuration;
    delay = newDelay;
    Play(true);
}

void Tween::Sample(float factor, bool isFinished) {
    const float eased = Ease(method, factor);
    OnUpdate(curve.keys.empty() ? eased : curve.Evaluate(eased), isFinished);
}

void Tween::Tick() {
    if (!std::exchange(mStarted, true))
        Start();
    if (!IsActiveAndEnabled())
        return;
    // The frame in which a play begins is often long, and is not counted, so that the beginning is seen.
    const float seconds = !mWait ? 0 : ignoreTimeScale ? Time::UnscaledDelta() : Time::Delta();
    // An empty mWait means that the delay has not begun. A delay of 0.5 with frames of 0.3 leaves
    // 0.5, 0.2 and then -0.1, and that last 0.1 goes to Advance instead of being lost.
    const float wait = mWait.value_or(delay) - seconds;
    mWait = wait > 0 ? wait : 0;
    if (!(wait > 0))
        Advance(std::isnan(wait) ? 0 : -wait);
}

void Tween::Advance(float seconds) {
    // Without a duration, repeating styles also take the branch that ends a play.
    const bool instant = !(duration > 0);
    const float step = instant ? 1 : seconds / duration;
    const float reached = mForward ? mFactor + step : mFactor - step;
    if (style == Style::Loop && !instant) {
        mFactor = reached > 1 || reached < 0 ? Math::Repeat(reached, 1) : reached;
    } else if (style == Style::PingPong && !instant) {
        // Going forward, 1.2 turns the direction and becomes 0.8; going back, -0.1 wraps to 1.9,
        // turns it too and becomes 0.1.
        if (Math::Repeat(reached, 2) > 1)
            mForward = !mForward;
        mFactor = Math::PingPong(reached, 1);
    } else if (mForward ? reached >= 1 : reached <= 0) {
        mFactor = mForward ? 1 : 0;
        Sample(mFactor, true);
        // Disabled before onFinished, so that a handler can start the tween again without having
        // that undone.
        Enabled(false);
        return onFinished();
    } else {
        mFactor = reached;
    }
    Sample(mFactor, false);
}

void Tween::UpdateAll() {
    LiveList<Tween>::Instance().Step("Tween", [](Tween& tween) { tween.Tick(); });
}

void Tween::OnEnable() {
    LiveList<Tween>::Instance().Add(this);
}

void Tween::OnDisable() {
    LiveList<Tween>::Instance().Remove(this);
    mWait.reset();
}

} // namespace Host
