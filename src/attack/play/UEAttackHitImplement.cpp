/*
 * Plays the hit part of an attack on its target: action, effect, sounds, stirred props and
 * highlight. BeginAction may be called again for further arrivals; it either strikes at once or
 * queues the hit until its delay is over. Both ways lead through OnTrigger to Strike, and a strike
 * that fails finishes the component. The hits share one clock, which Update compares with the
 * maximum hit time. The latest effect request is kept so that OnReset can remove that effect.
 */
#include "attack/play/UEAttackHitImplement.h"

#include "action/UEActionParam.h"
#include "attack/data/UEAttackHitData.h"
#include "attack/effect/UEEffect.h"
#include "attack/play/UEAttackActionEvent.h"
#include "attack/play/UEAttackActionImplement.h"
#include "audio/sound/UEAudioMan.h"
#include "audio/sound/UESoundParam.h"
#include "client/RUDavadoRoot.h"
#include "entity/UEActorEntity.h"
#include "host/object/Scene.h"
#include "scene/UEScene.h"
#include "scene/grass/SkillAffectedProps.h"

namespace RUDavado {

void UEAttackHitImplement::SetData(const Ref<UEAttackActionComponentData>& data) {
    UEAttackActionCompImplement::SetData(data);
    if (const Ref<UEAttackHitData> record = GetData<UEAttackHitData>())
        mMaxHitTime = record->MaxHitTime;
}

bool UEAttackHitImplement::BeginAction() {
    const Ref<UEAttackHitData> record = GetData<UEAttackHitData>();
    // False tells the presentation that no hit began, which it needs for deciding whether anything
    // is playing.
    if (!record || Param().hidehiteffect)
        return false;
    // Just the first hit starts the clock. With a maximum of 2 seconds, a second arrival at 0.5
    // does not move the end from 2 to 2.5.
    if (TriggerType == AttackActionTriggerType::None) {
        mLocalTime = 0;
        TriggerType = AttackActionTriggerType::Action;
    }
    if (record->FlyDelayTime != 0)
        mTimeList.Add(0);
    else
        OnTrigger();
    return true;
}

void UEAttackHitImplement::UpdateTriggerCondition(float deltime) {
    const Ref<UEAttackHitData> record = GetData<UEAttackHitData>();
    if (!record || mTimeList.empty())
        return;
    for (float& age : mTimeList)
        age += deltime;
    // The first entry is the oldest, so it is the one to test, and at most one hit strikes in a
    // tick. The age must exceed the delay: with a delay of 0.5 and ticks of 0.25, the hit comes in
    // the third tick, at 0.75.
    if (mTimeList[0] > record->FlyDelayTime) {
        // Removed before the strike, because a script run by the strike may reset this component
        // and clear the list.
        mTimeList.RemoveAt(0);
        OnTrigger();
    }
}

bool UEAttackHitImplement::Update(float deltime) {
    // The state is read after the base update, which may have changed it, so a component that is
    // no longer acting does not finish a second time.
    if (!UEAttackActionCompImplement::Update(deltime) || TriggerType != AttackActionTriggerType::Action)
        return false;
    mLocalTime += deltime;
    if (mLocalTime >= mMaxHitTime)
        OnFinished();
    return true;
}

void UEAttackHitImplement::OnTrigger() {
    // These references keep the record and the target alive through Strike, even if a script drops
    // them elsewhere meanwhile.
    const Ref<UEAttackHitData> record = GetData<UEAttackHitData>();
    const Ref<UEActorEntity> target = As<UEActorEntity>(TargetEntity());
    if (!record || !target || !Strike(*record, target))
        OnFinished();
}

bool UEAttackHitImplement::Strike(const UEAttackHitData& record, const Ref<UEActorEntity>& target) {
    const Ref<UEEntity> emitter = EmitterEntity();
    // The level is raised before the request is copied in the next line, so that the action and
    // the effect both get it. The target's level stands in when there is no emitter.
    AttackAction->SetEffectLv(emitter ? emitter->GetEffectLvForPlay() : target->GetEffectLvForPlay());
    const UEAttackActionParam request = Param();
    const bool onTarget = record.GetTargetUseType() == UEAttackFlyUseType::Self;
    if (onTarget) {
        // A hit on the target itself needs its resources loaded; without them the strike fails
        // before anything is played.
        if (target->ResStatus() != ResStatus::OK)
            return false;
        PlayHitAction(record, *target);
    }
    // The hit action may have run a script that ended the attack or removed the target.
    if (!Data || !TargetEntity() || !CanPlayHitEffect(request.EffectLv))
        return false;

    // A hit beside the target can use the place where the target stood at the beginning. In the
    // other cases its present position counts, read after the hit action.
    const Vector3 position = !onTarget && request.UsingBeginTargetPos ? request.BeginTargetPos : target->Position();
    if (!onTarget) {
        mEffectParam = EffectRequest(record);
        // Offset comes from the projectile that arrived, so the effect appears at the point it
        // aimed at.
        mEffectParam.Position = position + Offset;
        mEffectParam.AddSceneEffect();
    } else if (!request.HideRoleEffect) {
        AttachEffect(record, *target);
    }
    // The sounds come from where the target is now, even when the effect is shown at its earlier
    // position.
    PlaySounds(record, target->Position());
    StirProps(record, position);
    if (record.IsHitShader && !request.HideRoleEffect)
        target->Highlight(record.HitShaderTime, static_cast<int>(record.GetHitElementType()));
    return true;
}

void UEAttackHitImplement::PlayHitAction(const UEAttackHitData& record, UEActorEntity& target) const {
    // A record without an action name still gets its effect and sounds.
    if (record.ActionName.empty())
        return;
    const UEAttackActionParam request = Param();
    UEActionParam action(record.ActionName);
    action.actNameHashCode = record.ActionNameHashCode();
    action.targetentityid = target.GUID();
    action.shakecamera = false;
    action.restart = record.IsResetAction;
    action.effectlv = request.EffectLv;
    action.hideroleeffect = request.HideRoleEffect;
    action.soundplaydistance = request.SoundPlayDistance;
    action.hitlimittime = request.hitlimittime;
    action.playhitattack = true;
    target.PlayAction(action);
}

UEEffectParam UEAttackHitImplement::EffectRequest(const UEAttackHitData& record) const {
    const UEAttackActionParam request = Param();
    UEEffectParam effect(record.EffectName);
    effect.EffectLv = request.EffectLv;
    effect.StayType = request.StayType;
    effect.Priority = request.Priority;
    return effect;
}

void UEAttackHitImplement::AttachEffect(const UEAttackHitData& record, UEActorEntity& target) {
    mEffectParam = EffectRequest(record);
    // The target's own transform is the fallback when there is no caster or the bind point is not
    // found, which includes "default".
    mEffectParam.BindTransform = target.Transform();
    mEffectParam.FollowBindPoint = record.IsFollowBindPoint;
    // OnReset reads this id to tell an effect held by the entity from one in the scene, where it
    // stays zero.
    mEffectParam.EntityGUID = target.GUID();
    if (const Ref<UEEntity> caster = EmitterEntity()) {
        if (const auto point =
                UEAttackActionEvent::GetTransformByID(target.GUID(), caster->GUID(), record.TargetBindPoint))
            mEffectParam.BindTransform = point;
        // Turns the effect from the bind point towards the caster; it is computed after the bind
        // point has been chosen.
        if (const Handle<Transform> bind = mEffectParam.BindTransform)
            mEffectParam.Rotation = Quaternion::LookRotation(caster->Position() - bind->Position());
    }
    // The mask is what the entity later needs to remove this effect.
    mEffectParam.SetEffectMask(target.AddEffect(mEffectParam));
}

void UEAttackHitImplement::PlaySounds(const UEAttackHitData& record, const Vector3& position) const {
    const UEAttackActionParam request = Param();
    // The request's sound and the record's sound are independent, so both can be heard for one
    // hit.
    if (const Ref<UEAudioMan> audio = RUDavadoRoot::SoundMan(); audio && !request.AudioPathName.empty()) {
        UEAudioParam sound(UE_SOUND_TYPE::SOUND_ACTION);
        sound.ResPathName = request.AudioPathName;
        sound.Level3D(1);
        sound.Position = position;
        sound.ResetPlayVolume(request.SoundPlayDistance);
        audio->ApplyCutSceneDistances(sound);
        audio->PlaySound(sound);
    }
    if (!record.Sound->PlaySound(position.x, position.y, position.z))
        UELogMan::LogMsg(
            fmt::format("hit comp play sound error: {} att: {}", record.Sound->SoundPath, request.AttName));
}

void UEAttackHitImplement::StirProps(const UEAttackHitData& record, const Vector3& hitPosition) const {
    const Ref<UEScene> scene = RUDavadoRoot::Scene();
    // A range of zero means that the hit leaves the props alone.
    if (!scene || record.ActionRange == 0)
        return;
    Vector3 centre = hitPosition;
    // The props are stirred around the attacker instead of around the hit.
    if (record.MineAttacker)
        centre = EmitterEntity() ? EmitterEntity()->Position() : Vector3::Zero();
    scene->OnSkillAffectedEvent(New<UEScnSkillAffectedObjParam>(record.ActionRange, record.ActionStrength, centre));
}

void UEAttackHitImplement::OnReset() {
    UEAttackActionCompImplement::OnReset();
    mTimeList.Clear();
    // Taken out first, so a second reset finds an empty request and has nothing to remove.
    const UEEffectParam latest = std::exchange(mEffectParam, {});
    if (!latest.GetEffect())
        return;
    const Ref<UEEntity> owner = latest.EntityGUID != 0 ? TargetEntity() : nullptr;
    // The scene is asked when the effect is not tied to an entity, when that entity is gone, or
    // when it did not remove the effect itself.
    if (!owner || !owner->RemoveEffect(latest.GetEffectMask()))
        UEScene::RemoveSceneEffect(latest);
}

void UEAttackHitImplement::PreCacheAction() {
    UEAttackActionCompImplement::PreCacheAction();
    PreCacheEffects();
}

} // namespace RUDavado
