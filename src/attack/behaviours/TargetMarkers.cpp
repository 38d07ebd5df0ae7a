/*
 * Plays animator states for two kinds of marker. Enabled arrows sit in a static list, which one
 * static update walks so that each arrow can react to the state its animator has reached. The
 * target id and the attack flag, both set from outside, decide between the plain loop, the red
 * loop and none. The select effect starts its state on request and tells when that has run through
 * once.
 */
#include "attack/behaviours/TargetMarkers.h"

#include "host/animation/Animator.h"
#include "host/object/Scene.h"

namespace RUDavado {
void UETargetArrow::Awake() {
    animator = GetComponent<Animator>();
    PlayNone();
}

void UETargetArrow::Start() {
    targetID = 0;
    ishostAttacking = false;
}

void UETargetArrow::OnEnable() {
    msUETargetArrows.Add(this);
}

void UETargetArrow::OnDisable() {
    msUETargetArrows.Remove(Handle<UETargetArrow>(this));
}

void UETargetArrow::UpdateUETargetArrow() {
    for (int i = 0; i < msUETargetArrows.Count(); ++i) {
        if (const Handle<UETargetArrow> arrow = msUETargetArrows[i])
            arrow->_Update();
    }
}

void UETargetArrow::_Update() {
    if (!animator)
        return;
    // The exchange hands back the last answer, so red is requested only on the update that first
    // sees a loop. An attack flagged during "enter" takes effect here.
    const bool wasLooping = std::exchange(isLoopState, Shows(Loop) || Shows(Loop_Red));
    if (isLoopState && !wasLooping && ishostAttacking)
        Play(Loop_Red);
    if (targetID == 0 && !IsPlaySelectNone() && !IsPlayNone())
        PlayNone();
}

void UETargetArrow::SetCurTargetID(double id) {
    targetID = id;
}

double UETargetArrow::GetCurTargetID() const {
    return targetID;
}

void UETargetArrow::SetHostAttackingFlag(bool flag) {
    // A flag without a target is dropped. With a target it is stored even when neither loop shows,
    // for `_Update` to apply later.
    ishostAttacking = flag && targetID != 0;
    if (targetID != 0 && Shows(flag ? Loop : Loop_Red))
        Play(flag ? Loop_Red : Loop);
}

void UETargetArrow::PlayEnter() {
    Play(Enter);
}

void UETargetArrow::PlaySelectNone() {
    Play(SelectNone);
}

void UETargetArrow::PlayNone() {
    Play(None);
    targetID = 0;
}

void UETargetArrow::PlayExit() {
    Play(Exit);
    targetID = 0;
}

bool UETargetArrow::IsPlayNone() const {
    return Shows(None);
}

bool UETargetArrow::IsPlaySelectNone() const {
    return Shows(SelectNone);
}

void UETargetArrow::Play(const std::string& state) const {
    if (animator)
        animator->Play(state);
}

bool UETargetArrow::Shows(const std::string& state) const {
    return animator && animator->GetCurrentState(0).IsName(state);
}

void UETargetSelectEffect::Awake() {
    animator = GetComponent<Animator>();
    OwnObject().SetActive(false);
}

void UETargetSelectEffect::PlayEnter() {
    if (animator)
        animator->Play(Enter, 0, 0);
}

bool UETargetSelectEffect::IsPlayingEnter() const {
    if (!animator || !animator->IsInitialized())
        return true;
    const AnimatorStateInfo state = animator->GetCurrentState(0);
    // One pass runs from 0 to 1, so 0.5 is still playing and 1.2 is over, even if the animator has
    // not left the state.
    return state.IsName(Enter) && state.normalizedTime <= 1;
}

} // namespace RUDavado
