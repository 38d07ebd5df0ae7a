/*
 * Runs the life cycle that the components of an attack share. BeginAction arms a component, the
 * next Update triggers it, and OnFinished resets it and runs FinishCallback. `TriggerType` carries
 * the state from Wait through Action to Finish, after which the component can begin again.
 * Subclasses build on OnTrigger and Update, and reach the entities and the request through
 * `AttackAction`.
 */
#include "attack/play/UEAttackActionCompImplement.h"

#include "attack/effect/UEEffectPool.h"
#include "attack/play/ChainComponents.h"
#include "attack/play/FlightComponents.h"
#include "attack/play/UEAttackActionEvent.h"
#include "attack/play/UEAttackActionImplement.h"
#include "attack/play/UEAttackHitImplement.h"
#include "audio/sound/UESoundParam.h"

namespace RUDavado {

Ref<UEAttackActionCompImplement>
UEAttackActionCompImplement::CreateAttackActionComp(UEAttackActionType type,
                                                    const Ref<UEAttackActionImplement>& action) {
    Ref<UEAttackActionCompImplement> comp;
    switch (type) {
    case UEAttackActionType::FlyEffect: comp = New<UEAttackFlyImplement>(); break;
    case UEAttackActionType::HitEffect: comp = New<UEAttackHitImplement>(); break;
    case UEAttackActionType::FlyBackEffect: comp = New<UEAttackFlyBackImplement>(); break;
    case UEAttackActionType::LightningChainEffect: comp = New<UEAttackLightningChainImplement>(); break;
    case UEAttackActionType::IronChainEffect: comp = New<UEAttackIronChainImplement>(); break;
    default: return nullptr;
    }
    comp->AttackAction = action;
    return comp;
}

Ref<UEEntity> UEAttackActionCompImplement::TargetEntity() const {
    return AttackAction ? AttackAction->GetTargetEntity() : nullptr;
}

Ref<UEEntity> UEAttackActionCompImplement::EmitterEntity() const {
    return AttackAction ? AttackAction->GetEmitterEntity() : nullptr;
}

// Needs `AttackAction` to be set, whereas the two entity getters answer null without it.
UEAttackActionParam UEAttackActionCompImplement::Param() const {
    return AttackAction->Param();
}

bool UEAttackActionCompImplement::IsPlaying() const {
    return TriggerType == AttackActionTriggerType::Wait || TriggerType == AttackActionTriggerType::Action;
}

void UEAttackActionCompImplement::SetData(const Ref<UEAttackActionComponentData>& data) {
    Data = data;
}

bool UEAttackActionCompImplement::BeginAction() {
    if (IsPlaying())
        return false;
    TriggerType = AttackActionTriggerType::Wait;
    return true;
}

bool UEAttackActionCompImplement::Update(float deltime) {
    if (!IsPlaying())
        return false;
    UpdateTriggerCondition(deltime);
    // True even when OnTrigger has just finished the component, so an overriding Update has to
    // check the state again before it goes on.
    return true;
}

void UEAttackActionCompImplement::UpdateTriggerCondition(float deltime) {
    if (TriggerType != AttackActionTriggerType::Wait)
        return;
    // State and clock are set before OnTrigger, because OnTrigger may call OnFinished. Set
    // afterwards, Action would overwrite Finish and the component would seem to play on.
    TriggerType = AttackActionTriggerType::Action;
    mLocalTime = 0;
    OnTrigger();
}

void UEAttackActionCompImplement::OnFinished() {
    OnReset();
    // The reset comes first, so the handler sees a finished component and may begin it again. The
    // callback is taken out before it runs: it fires once, and one set by the handler survives.
    std::exchange(FinishCallback, nullptr)(this);
}

void UEAttackActionCompImplement::OnReset() {
    TriggerType = AttackActionTriggerType::Finish;
    if (Data && Data->Sound)
        Data->Sound->StopSound();
    // Loops over a copy, so a change to `mMoveList` during a reset does not disturb it. The
    // projectiles stay in the list; ClearEvent is what destroys them.
    for (const Ref<UEAttackActionEvent>& projectile : List(mMoveList))
        projectile->OnReset();
}

void UEAttackActionCompImplement::Release() {
    // Has to come first, as it still needs `Data` for the sound and the list for the projectiles.
    // It does not run FinishCallback, so a release ends the component silently.
    OnReset();
    ClearEvent();
    Data.Reset();
}

void UEAttackActionCompImplement::ClearEvent() {
    for (const Ref<UEAttackActionEvent>& projectile : std::exchange(mMoveList, {}))
        projectile->Destroy();
}

bool UEAttackActionCompImplement::HasMissing() const {
    return Data && Data->GetEffectPathName().Contains(std::string());
}

void UEAttackActionCompImplement::PreCacheAction() {
    if (Data && Data->Sound)
        Data->Sound->PreLoad(LOADPRIORITY::NORMAL, ASSET_STAY_TYPE::USE_LIFE);
}

// PreCacheAction of this class does not call it. A subclass whose effects suit the pool does so
// itself, as FlightComponent does.
void UEAttackActionCompImplement::PreCacheEffects() const {
    const Ref<UEEffectPool> pool = UEEffectPool::Current();
    if (!pool || !Data)
        return;
    for (const std::string& name : Data->GetEffectPathName())
        pool->PreCacheEffect(name, Param().Priority, Param().StayType);
}

} // namespace RUDavado
