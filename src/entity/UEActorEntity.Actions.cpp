// What an actor hands on to its action player, its animator and the attack manager.

#include "entity/UEActorEntity.h"
#include "action/UEActionDef.h"
#include "action/UEActionParam.h"
#include "action/UELogicActionBarMan.h"
#include "attack/UEAttackActionMan.h"
#include "client/RUDavadoRoot.h"
#include "client/RUDavadoUtil.h"
#include "files/RUDavadoFileUtil.h"
#include "host/reflect/EnumNames.h"
#include "host/text/Numbers.h"
#include "model/UEEntityModel.h"
#include "model/animation/UEEntityAnimator.h"

namespace RUDavado {
namespace {

// The request is taken by value, so the caller's parameter keeps its own effect level.
UEActionParam AtLeast(EffectLV level, UEActionParam request) {
    request.SetEffectLv(level);
    return request;
}

std::string LayerLabel(UEACTIONLAYER layer) {
    return UEActionDef::ActionLayerType.ValueOr(EnumName(layer));
}

} // namespace

// The actor's present effect level is put into a copy of the request on its way to the player.
// False can mean that there is no action player yet, as well as that the player declined.
bool UEActorEntity::PlayAction(const UEActionParam& param) {
    return ActionMan() && ActionMan()->PlayAction(AtLeast(GetEffectLvForPlay(), param));
}

bool UEActorEntity::QueueAction(const UEActionParam& param) {
    return ActionMan() && ActionMan()->QueueAction(AtLeast(GetEffectLvForPlay(), param));
}

bool UEActorEntity::IsActionPlaying(uint32_t actnamehashcode) const {
    // Nothing here can run a script, so no reference needs to be held.
    const UELogicActionBarMan* player = mModel ? mModel->ActionBarMan.Get() : nullptr;
    return player && player->IsActionPlaying(actnamehashcode);
}

bool UEActorEntity::StopActionByNameHashCode(uint32_t actnamehashcode) {
    return ActionMan() && ActionMan()->StopActionByName(actnamehashcode);
}

// Actions are looked up by the hash code of their name, so both ways of stopping one end in the
// same call.
bool UEActorEntity::StopActionByName(const std::string& actname) {
    return StopActionByNameHashCode(RUDavadoUtil::GetStringHashCode(actname));
}

void UEActorEntity::StopChannelAction(int layer) {
    StopChannelAction(layer, false);
}

void UEActorEntity::StopChannelAction(int layer, bool onlyStopLoopAction) {
    // The local reference keeps the player alive until the call returns, even if stopping an
    // action makes the actor let go of it. The layer is cast as it comes, without a range check.
    if (const Ref<UELogicActionBarMan> player = ActionMan())
        player->StopChannelAction(static_cast<UEACTIONLAYER>(layer), onlyStopLoopAction);
}

void UEActorEntity::StopAllChannelAction() {
    if (const Ref<UELogicActionBarMan> player = ActionMan())
        player->StopAllChannelAction();
}

void UEActorEntity::StopChannelExceptDeath() {
    if (const Ref<UELogicActionBarMan> player = ActionMan())
        player->StopChannelExceptDeath();
}

bool UEActorEntity::PreLoadAction(const std::string& actionname, LOAD_ASYNC loadtype) {
    return ActionMan() && ActionMan()->PreLoadData(actionname, loadtype);
}

bool UEActorEntity::PreLoadActionByBranch(int branch, LOADPRIORITY priority, ASSET_STAY_TYPE staytype) {
    return ActionMan() && ActionMan()->PreLoadByBranch(branch, priority, staytype);
}

bool UEActorEntity::ResetActionAnimSpeed(uint32_t actnamehashcode, float speed) {
    // Null covers both a missing player and an action that the player does not have; either way
    // the answer is false.
    const Ref<UELogicActionBar> bar = ActionMan() ? ActionMan()->GetAction(actnamehashcode) : nullptr;
    return bar && bar->ResetSpeed(speed);
}

void UEActorEntity::PlayAnimationOnLoad() {
    if (const Ref<UELogicActionBarMan> player = ActionMan())
        player->PlayActionOnLoad();
}

void UEActorEntity::CheckAnimation() {
    // A hidden actor skips the check, and so does one without a model.
    if (mVisible && mModel)
        mModel->CheckAnimation();
}

float UEActorEntity::GetMoveLeftTime() const {
    // Without a player the answer is 0, which a caller cannot tell from a move that has run out.
    // LoopActionClipTime answers in the same way.
    return ActionMan() ? ActionMan()->MoveLeftTime() : 0;
}

float UEActorEntity::LoopActionClipTime(const std::string& actName) const {
    return ActionMan() ? ActionMan()->LoopActionClipTime(actName) : 0;
}

// Builds one line for each channel that has an active action and counts those lines in lineNum. An
// actor that has not arrived, or has no player, gives an empty text.
std::string UEActorEntity::GetActionInfo(Out<int> lineNum) const {
    lineNum = HasArrived() ? 0 : 1;
    std::string text;
    if (!HasArrived() || !ActionMan())
        return text;
    for (const Ref<UELogicActionBarChannel>& channel : ActionMan()->GetActionChannelMap()) {
        if (!channel || !channel->ActiveAct)
            continue;
        text += fmt::format("layer: {} {}-cur action: {}", LayerLabel(channel->Layer), static_cast<int>(channel->Layer),
                            channel->ActiveAct->ActionData()->ActName());
        // Queued actions go on the line of their channel and do not raise the count: two busy
        // channels with three queued actions between them make 2.
        for (const Ref<UELogicActionBar>& queued : channel->QueuedActs)
            text += " queue action: " + queued->ActionData()->ActName();
        text += "\n";
        ++lineNum;
    }
    return text;
}

std::string UEActorEntity::GetActiveActionInfo() const {
    // The null here joins three cases, not arrived, no player and no active action, and all of
    // them give an empty text.
    const Ref<UELogicActionBar> bar = HasArrived() && ActionMan() ? ActionMan()->GetCurActiveChannelAction() : nullptr;
    if (!bar)
        return {};
    return fmt::format("{}-{} loop={}", LayerLabel(bar->ActionLayer()), bar->ActionData()->ActName(),
                       Text::ToString(bar->IsLoop()));
}

std::string UEActorEntity::GetAnimInfo(Out<int> lineNum) const {
    std::string text = "AnimResInfo:\n";
    lineNum = HasArrived() ? 0 : 1;
    const Ref<UEEntityAnimator> animator = GetComponent<UEEntityAnimator>();
    if (!HasArrived() || !animator)
        return text;
    // Motions that are not playing are passed over. Two playing motions add two lines and raise
    // lineNum by 2; the heading is not counted here.
    for (const Ref<UEAnimatorMotion>& motion : animator->LayerMotionDic) {
        if (!motion->IsPlaying())
            continue;
        text += fmt::format("anim: {}-cur loop: {}\n", motion->GetActiveClipName(), Text::ToString(motion->IsLoop));
        ++lineNum;
    }
    return text;
}

// This plain form passes the clip on as it is. Unlike PlayActionAnimation and SynchronousMotion,
// it does not go through WithStayType.
bool UEActorEntity::PlayAnimation(const std::string& clipname, int mode) {
    return AnimatorComp && AnimatorComp->PlayAnimation(clipname, mode);
}

bool UEActorEntity::StopAnimation(const std::string& clipname) {
    return AnimatorComp && AnimatorComp->StopAnimation(clipname);
}

UEAnimationParam UEActorEntity::WithStayType(const UEAnimationParam& param) const {
    // The host player's clips are requested with GAME_LIFE whatever the caller chose; other actors
    // keep the caller's stay type. The change is made on a copy, so the caller can use its
    // parameter again for another actor.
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
    // The animator is resumed before the model checks its animation, so the check does not meet a
    // paused animator. This check goes straight to the model and, unlike CheckAnimation, does not
    // ask whether the actor is visible.
    AnimatorComp->PauseAnimation(bpause);
    if (!bpause && mModel)
        mModel->CheckAnimation();
}

void UEActorEntity::PreLoadAtt(const std::string& name) {
    // The path is put together just as in PlayAttackActionByName, so a name preloaded here is the
    // same resource that is played later. Both must change together.
    RUDavadoRoot::UEAttackActionMan()->PreLoad(UEAttackActionParam(RUDavadoFileUtil::msAttResPath + name));
}

// Starts an attack action with this actor as the caster. A request that shows no effect never
// reaches the attack manager and gives -1; otherwise the manager's own number comes back.
int UEActorEntity::PlayAttackActionByName(const UEActionParam& param) {
    if (!param.showeffect)
        return -1;
    UEAttackActionParam attack(RUDavadoFileUtil::msAttResPath + param.actName);
    attack.CastEntityID = GUID();
    attack.TargetPos = param.targetPos;
    attack.TargetEntityID = param.targetentityid;
    // A higher level shows fewer effects, so the maximum lets the stricter side win: a NORMAL (0)
    // request on an actor at LESS (1) is played at LESS.
    attack.EffectLv = std::max(param.effectlv, GetEffectLvForPlay());
    // The stay type comes from the actor, not from the request.
    attack.StayType = StayType;
    attack.AudioPathName = param.attAudioPathName;
    return RUDavadoRoot::UEAttackActionMan()->AddAttackAction(attack);
}

void UEActorEntity::RemoveAttackAction(int guid) {
    RUDavadoRoot::UEAttackActionMan()->RemoveAttackAction(guid);
}

} // namespace RUDavado
