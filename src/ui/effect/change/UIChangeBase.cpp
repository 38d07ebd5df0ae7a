/*
 * Runs a timed change whose visible result comes from the ChangeTarget override. Update counts
 * time, waits out the delay and passes progress to ShowProgress, which flips it for a reverse
 * change. At the end StopToEnd shows the final value, stops the updates and may call back.
 */
#include "ui/effect/change/UIChangeBase.h"

#include "host/object/Scene.h"

namespace UEDialog {

void UIChangeBase::Awake() {
    if (!target)
        target = GetTransform();
}

void UIChangeBase::Aim(const Handle<Transform>& newTarget, float duration, float newDelay, bool forward,
                       const Delegate<void()>& callback) {
    // The old start value must not land on an object that the change is no longer about.
    if (target == newTarget)
        Reset();
    else
        isReStart = canUpdate = true;
    SetTarget(newTarget);
    totalTime = duration;
    delay = newDelay;
    changeDirection = forward ? ChangeDirection::Forward : ChangeDirection::Reverse;
    callWhenFinished = callback;
}

void UIChangeBase::StartToChange() {
    isReStart = true;
}

void UIChangeBase::Reset() {
    isReStart = canUpdate = true;
    ShowProgress(0);
}

void UIChangeBase::StopToEnd(bool isSendCallback) {
    ShowProgress(1);
    // Cleared before the callback, so that a callback which aims or resets this change can start
    // it again.
    canUpdate = false;
    if (isSendCallback)
        SendCallback();
}

void UIChangeBase::SendCallback() {
    callWhenFinished();
}

void UIChangeBase::SetTarget(const Handle<Transform>& newTarget) {
    if (newTarget)
        target = newTarget;
}

void UIChangeBase::ChangeTarget(float) {}

void UIChangeBase::Update() {
    if (!canUpdate)
        return;
    // A restart begins at 0 and ignores that frame's delta. With a delay of 1 and a total of 2, a
    // time of 1.5 gives progress 0.25, or 0.75 in reverse.
    mPassTime = std::exchange(isReStart, false) ? 0 : mPassTime + Time::Delta();
    if (mPassTime <= delay)
        return;
    const float elapsed = mPassTime - delay;
    // A total time of 0 ends here, before the division below.
    if (totalTime <= elapsed)
        StopToEnd(true);
    else
        ShowProgress(Math::Clamp01(elapsed / totalTime));
}

void UIChangeBase::ShowProgress(float progress) {
    ChangeTarget(changeDirection == ChangeDirection::Forward ? progress : 1 - progress);
}

} // namespace UEDialog
