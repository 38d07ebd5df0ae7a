#include "attack/behaviours/TargetMarkers.h"

#include "host/animation/Animator.h"
#include "host/object/Scene.h"

namespace RUDavado {
namespace {

constexpr char kNone[] = "none";
constexpr char kEnter[] = "enter";
constexpr char kLoop[] = "loop";
constexpr char kLoopRed[] = "loop_red";
constexpr char kExit[] = "exit";
constexpr char kSelectNone[] = "selectNone";

} // namespace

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
    const bool wasLooping = std::exchange(isLoopState, Shows(kLoop) || Shows(kLoopRed));
    if (isLoopState && !wasLooping && ishostAttacking)
        Play(kLoopRed);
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
    ishostAttacking = flag && targetID != 0;
    if (targetID != 0 && Shows(flag ? kLoop : kLoopRed))
        Play(flag ? kLoopRed : kLoop);
}

void UETargetArrow::PlayEnter() {
    Play(kEnter);
}

void UETargetArrow::PlaySelectNone() {
    Play(kSelectNone);
}

void UETargetArrow::PlayNone() {
    Play(kNone);
    targetID = 0;
}

void UETargetArrow::PlayExit() {
    Play(kExit);
    targetID = 0;
}

bool UETargetArrow::IsPlayNone() const {
    return Shows(kNone);
}

bool UETargetArrow::IsPlaySelectNone() const {
    return Shows(kSelectNone);
}

void UETargetArrow::Play(const char* state) const {
    if (animator)
        animator->Play(state);
}

bool UETargetArrow::Shows(const char* state) const {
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
    return state.IsName(Enter) && state.normalizedTime <= 1;
}

} // namespace RUDavado
