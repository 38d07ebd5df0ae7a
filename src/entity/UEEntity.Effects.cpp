// What an entity hands on to its effect component, its shake component and its material manager.

#include "entity/UEActorEntity.h"

#include "attack/effect/UEEffectPool.h"
#include "core/UEMonoHelperUtil.h"
#include "entity/UEEntityEffectComponent.h"
#include "entity/UEEntityShakeComponent.h"
#include "render/material/UEMaterialMan.h"

namespace RUDavado {

// Passes an entity's effect, shake and material requests on to three helpers that are made on
// first use and kept in fields. Removing, leaving or looking up an effect never makes the effect
// component: without one, those calls answer false or null. Materials differ: setting or stopping
// them takes a manager if there is none, while ResetMaterial does not. ReleaseMaterialMan gives
// the manager back to the utility that supplied it.
Ref<UEEntityEffectComponent> UEEntity::RequireEffectMan() {
    if (!EffectMan)
        EffectMan = AddEntityComp<UEEntityEffectComponent>(ENTITY_COMP_TYPE::EFFECT_MAN);
    return EffectMan;
}

uint32_t UEEntity::AddEffect(const UEEffectParam& param) {
    UEEffectParam request = param;
    // Whatever GUID the caller put in is overwritten, so the effect belongs to this entity. The
    // parameter is const, hence the copy.
    request.EntityGUID = GUID();
    return RequireEffectMan()->AddEffect(request);
}

bool UEEntity::RemoveEffect(uint32_t id) {
    return EffectMan && EffectMan->RemoveEffectByGUID(id);
}

bool UEEntity::RemoveEffect(const Ref<UEEffect>& effect) {
    return EffectMan && EffectMan->RemoveEffect(effect);
}

bool UEEntity::LeaveEffect(uint32_t id) {
    return EffectMan && EffectMan->LeaveEffectByGUID(id);
}

bool UEEntity::LeaveEffect(const Ref<UEEffect>& effect) {
    return EffectMan && EffectMan->LeaveEffect(effect);
}

void UEEntity::SetAllEffectVisible(bool visible) {
    if (EffectMan)
        EffectMan->SetAllEffectVisible(visible);
}

Ref<UEEffect> UEEntity::GetEffectByID(uint32_t id) const {
    return EffectMan ? EffectMan->GetEffectByGUID(id) : nullptr;
}

void UEEntity::CopyEntityModelAndEffect(const Ref<UEActorEntity>& src) {
    if (src)
        CopyEffects(*src, {});
}

void UEEntity::CopyEffects(const UEEntity& src, const List<uint32_t>& except) {
    // The test is on the source: if it has no effect component, this entity is not given one
    // either.
    if (src.EffectMan)
        RequireEffectMan()->CopyEntityEffect(src.EffectMan, except);
}

void UEEntity::OnWeaponGameObjectLoaded() {
    if (EffectMan)
        EffectMan->OnWeaponGameObjectLoaded();
}

void UEEntity::HoldEffectsFrom(const Handle<Host::Transform>& root) {
    if (EffectMan)
        EffectMan->HoldEffectsFrom(root);
}

EffectLV UEEntity::GetEffectLvForPlay() const {
    const Ref<UEEffectPool> pool = UEEffectPool::Current();
    return pool ? pool->GetEffectAndSoundLv(EntityType) : EffectLV::NORMAL;
}

void UEEntity::ShakeEntity(const UEShakeParam& param) {
    if (!ShakeComp)
        ShakeComp = AddEntityComp<UEEntityShakeComponent>(ENTITY_COMP_TYPE::SHAKE_COMP);
    ShakeComp->BeginShake(param);
}

Ref<UEMaterialMan> UEEntity::MaterialMan() {
    if (!mMaterialMan) {
        mMaterialMan = UEMonoHelperUtil::GetMaterialManClass();
        // A manager is told its entity each time one is taken, before any caller can use it.
        mMaterialMan->SetEntity(this);
    }
    return mMaterialMan;
}

bool UEEntity::SetMaterial(const MaterialParam& param) {
    return MaterialMan()->SetMaterial(param);
}

void UEEntity::StopMaterial(UEMaterialType type) {
    MaterialMan()->StopMaterial(static_cast<int>(type));
}

void UEEntity::StopAllMaterialChanges() {
    MaterialMan()->StopAllMaterial();
}

void UEEntity::ResetMaterial() {
    if (mMaterialMan)
        mMaterialMan->ResetAllMaterial();
}

void UEEntity::ReleaseMaterialMan() {
    // The exchange empties the field first, so the next MaterialMan() takes a manager anew. Reset
    // and OnDestroy both come here, so the value handed over is null if no manager was taken since
    // the last release.
    UEMonoHelperUtil::AddMaterialManClass(std::exchange(mMaterialMan, nullptr));
}

} // namespace RUDavado
