/*
 * Plays, stops and resets the tweens of one group on a target together, and reports their common
 * end through onFinished. Play notes in mAwaited the tweens whose end is worth waiting for, and
 * UpdateAll ends the play once none of them runs. Clicks, presses and hovering come in through
 * PlayIf. UpdateAll steps only enabled players, as OnEnable and OnDisable keep the list.
 */
#include "host/toolkit/tween/TweenPlayer.h"

#include "host/toolkit/LiveList.h"
#include "host/toolkit/tween/Tween.h"

namespace Host {

SceneObject& TweenPlayer::Target() const {
    return tweenTarget ? *tweenTarget : OwnObject();
}

List<Handle<Tween>> TweenPlayer::FindTweens() const {
    return includeChildren ? Target().GetComponentsInChildren<Tween>(true) : Target().GetComponents<Tween>();
}

List<Handle<Tween>> TweenPlayer::InGroup(List<Handle<Tween>> tweens) const {
    // Filters its own copy, so the cached list keeps the tweens of other groups.
    tweens.RemoveAll([this](const Handle<Tween>& tween) { return !tween || tween->tweenGroup != tweenGroup; });
    return tweens;
}

bool TweenPlayer::Play(bool forward, bool forceResetToBeginning, bool useCache) {
    mAwaited.clear();
    if (!Target().ActiveInHierarchy()) {
        // Tweens do not run on a hidden target, so the end is reported at once.
        onFinished();
        return false;
    }
    if (useCache && !mCachedTweens)
        mCachedTweens = FindTweens();
    const List<Handle<Tween>> tweens = useCache ? *mCachedTweens : FindTweens();
    // Reverse flips the request: forward becomes backward, and backward forward.
    forward = forward != (playDirection == Direction::Reverse);

    for (const Handle<Tween>& tween : InGroup(tweens)) {
        if (!tween)
            continue;
        // Read before Play, which enables the tween.
        const bool resets = resetOnPlay || (resetIfDisabled && !tween->Enabled());
        tween->Play(forward);
        // Repeating styles never end, and a tween on an inactive object does not tick, so neither
        // is waited for.
        if (tween->OwnObject().ActiveInHierarchy() && tween->style == Tween::Style::Once &&
            (tween->duration > 0 || tween->delay > 0))
            mAwaited.Add(tween);
        // An ordinary reset shows its value at once; a forced one leaves that to resetAtStart.
        if (forceResetToBeginning || resets)
            tween->ResetTo(forward ? 0 : 1, !forceResetToBeginning || tween->resetAtStart);
    }
    if (IsPlaying())
        return true;
    onFinished();
    // Looks at the list before the group filter: true if the target has no tweens at all, false if
    // it has some but none to wait for.
    return tweens.empty();
}

void TweenPlayer::EndPlay(bool invokeCallback) {
    const bool wasPlaying = IsPlaying();
    // Emptied before the callback, so that a play started in it keeps its own list.
    mAwaited.clear();
    if (wasPlaying && invokeCallback)
        onFinished();
}

void TweenPlayer::Stop() {
    for (const Handle<Tween>& tween : InGroup(FindTweens())) {
        if (tween)
            tween->Enabled(false);
    }
    EndPlay(true);
}

void TweenPlayer::StopAll(bool invokeCallback) {
    for (const Handle<Tween>& tween : FindTweens()) {
        if (tween)
            tween->Enabled(false);
    }
    EndPlay(invokeCallback);
}

void TweenPlayer::Reset(bool toBeginning, bool force) {
    for (const Handle<Tween>& tween : InGroup(FindTweens())) {
        // With force, the beginning is factor 0 for all. Without it, the beginning of a tween that
        // plays in reverse is 1.
        if (tween)
            tween->ResetTo(toBeginning == (force || tween->IsPlayingForward()) ? 0 : 1);
    }
}

void TweenPlayer::SetOnFinished(const Delegate<void()>& callback) {
    // Copied first, because the old callback runs in EndPlay and could change what the reference
    // points to.
    const Delegate<void()> replacement = callback;
    if (onFinished)
        EndPlay(true);
    onFinished.Set(replacement);
}

void TweenPlayer::UpdateAll() {
    LiveList<TweenPlayer>::Instance().Step("TweenPlayer", [](TweenPlayer& player) {
        // A tween that was switched off or hidden counts as ended, or the callback would never come.
        const auto runs = [](const Handle<Tween>& tween) { return tween && tween->IsActiveAndEnabled(); };
        // An idle player passes this test as well; the check in EndPlay keeps it from calling
        // back.
        if (std::ranges::none_of(player.mAwaited, runs))
            player.EndPlay(true);
    });
}

void TweenPlayer::PlayIf(Trigger cause, bool forward) {
    if (trigger == cause && IsActiveAndEnabled())
        Play(forward);
}

void TweenPlayer::OnClick() {
    PlayIf(Trigger::Click, true);
}

void TweenPlayer::OnPress(bool isPressed) {
    // Pressing plays forward and letting go plays back; hovering works the same way.
    PlayIf(Trigger::Press, isPressed);
}

void TweenPlayer::OnHover(bool isOver) {
    PlayIf(Trigger::Hover, isOver);
}

void TweenPlayer::OnEnable() {
    LiveList<TweenPlayer>::Instance().Add(this);
}

void TweenPlayer::OnDisable() {
    LiveList<TweenPlayer>::Instance().Remove(this);
}

} // namespace Host
