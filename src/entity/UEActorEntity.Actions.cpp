// What an actor hands on to its action player, its animator and the attack manager.

#include "entity/UEActorEntity.h"
#include "client/RUDavadoUtil.h"
#include "host/text/Numbers.h"
#include "model/UEEntityModel.h"
#include "model/animation/UEEntityAnimator.h"

namespace RUDavado {

bool UEActorEntity::PlayAction(const UEActionParam& param) {
    // TODO(action): ActionMan()'s PlayAction, of a copy raised to GetEffectLvForPlay
    return false;
}

bool UEActorEntity::QueueAction(const UEActionParam& param) {
    // TODO(action): ActionMan()'s QueueAction, of a copy raised to GetEffectLvForPlay
    return false;
}

bool UEActorEntity::IsActionPlaying(uint32_t actnamehashcode) const {
    // TODO(action): ActionMan()'s GetAction has that name and is not life-over
    return false;
}

bool UEActorEntity::StopActionByNameHashCode(uint32_t actnamehashcode) {
    // TODO(action): ActionMan()'s StopActionByName
    return false;
}

bool UEActorEntity::StopActionByName(const std::string& actname) {
    return StopActionByNameHashCode(RUDavadoUtil::GetStringHashCode(actname));
}

void UEActorEntity::StopChannelAction(int layer) {
    // TODO(action): ActionMan()'s StopChannelAction
}

void UEActorEntity::StopChannelAction(int layer, bool onlyStopLoopAction) {
    // TODO(action): ActionMan()'s StopChannelAction
}

void UEActorEntity::StopAllChannelAction() {
    // TODO(action): ActionMan()'s StopAllChannelAction
}

void UEActorEntity::StopChannelExceptDeath() {
    // TODO(action): ActionMan()'s StopChannelExceptDeath
}

bool UEActorEntity::PreLoadAction(const std::string& actionname, LOAD_ASYNC loadtype) {
    // TODO(action): ActionMan()'s PreLoadData
    return false;
}

bool UEActorEntity::PreLoadActionByBranch(int branch, LOADPRIORITY priority, ASSET_STAY_TYPE staytype) {
    // TODO(action): ActionMan()'s PreLoadByBranch
    return false;
}

bool UEActorEntity::ResetActionAnimSpeed(uint32_t actnamehashcode, float speed) {
    // TODO(action): ResetSpeed of ActionMan()'s GetAction
    return false;
}

void UEActorEntity::PlayAnimationOnLoad() {
    // TODO(action): ActionMan()'s PlayActionOnLoad
}

void UEActorEntity::CheckAnimation() {
    if (mVisible && mModel)
        mModel->CheckAnimation();
}

float UEActorEntity::GetMoveLeftTime() const {
    // TODO(action): ActionMan()'s MoveLeftTime
    return 0;
}

float UEActorEntity::LoopActionClipTime(const std::string& actName) const {
    // TODO(action): ActionMan()'s LoopActionClipTime
    return 0;
}

std::string UEActorEntity::GetActionInfo(Out<int> lineNum) const {
    lineNum = HasArrived() ? 0 : 1;
    // TODO(action): one line for each channel with an active bar
    return {};
}

std::string UEActorEntity::GetActiveActionInfo() const {
    // TODO(action): the label, name and loop flag of ActionMan()'s GetCurActiveChannelAction
    return {};
}

std::string UEActorEntity::GetAnimInfo(Out<int> lineNum) const {
    std::string text = "AnimResInfo:\n";
    lineNum = HasArrived() ? 0 : 1;
    const Ref<UEEntityAnimator> animator = GetComponent<UEEntityAnimator>();
    if (!HasArrived() || !animator)
        return text;
    for (const Ref<UEAnimatorMotion>& motion : animator->LayerMotionDic) {
        if (!motion->IsPlaying())
            continue;
        text += fmt::format("anim: {}-cur loop: {}\n", motion->GetActiveClipName(), Text::ToString(motion->IsLoop));
        ++lineNum;
    }
    return text;
}

bool UEActorEntity::PlayAnimation(const std::string& clipname, int mode) {
    return AnimatorComp && AnimatorComp->PlayAnimation(clipname, mode);
}

bool UEActorEntity::StopAnimation(const std::string& clipname) {
    return AnimatorComp && AnimatorComp->StopAnimation(clipname);
}

UEAnimationParam UEActorEntity::WithStayType(const UEAnimationParam& param) const {
    UEAnimationParam request = param;
    if (EntityType == kHostPlayerType)
        request.staytype = ASSET_STAY_TYPE::GAME_LIFE;
    return request;
}

bool UEActorEntity::PlayActionAnimation(const UEAnimationParam& param) {
    return AnimatorComp && AnimatorComp->PlayActionAnimation(WithStayType(param));
}

bool UEActorEntity::SynchronousMotion(const UEAnimationParam& param) {
    return AnimatorComp && AnimatorComp->SynchronousMotion(WithStayType(param));
}

void UEActorEntity::Pause(bool bpause) {
    if (!AnimatorComp)
        return;
    AnimatorComp->PauseAnimation(bpause);
    if (!bpause && mModel)
        mModel->CheckAnimation();
}

void UEActorEntity::PreLoadAtt(const std::string& name) {
    // TODO(attack): UEAttackActionMan's PreLoad of RUDavadoFileUtil::msAttResPath + name
}

int UEActorEntity::PlayAttackActionByName(const UEActionParam& param) {
    // TODO(attack): with param.showeffect, build a UEAttackActionParam; UEAttackActionMan's AddAttackAction
    return -1;
}

void UEActorEntity::RemoveAttackAction(int guid) {
    // TODO(attack): UEAttackActionMan's RemoveAttackAction
}

} // namespace RUDavado
