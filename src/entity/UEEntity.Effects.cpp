// What an entity hands on to its effect component, its shake component and its material manager.

#include "entity/UEActorEntity.h"

namespace RUDavado {

uint32_t UEEntity::AddEffect(const UEEffectParam& param) {
    // TODO(attack): make EffectMan on first use; its AddEffect, with EntityGUID set
    return 0;
}

bool UEEntity::RemoveEffect(uint32_t id) {
    // TODO(attack): EffectMan's RemoveEffectByGUID
    return false;
}

bool UEEntity::RemoveEffect(const Ref<UEEffect>& effect) {
    // TODO(attack): EffectMan's RemoveEffect
    return false;
}

bool UEEntity::LeaveEffect(uint32_t id) {
    // TODO(attack): EffectMan's LeaveEffectByGUID
    return false;
}

bool UEEntity::LeaveEffect(const Ref<UEEffect>& effect) {
    // TODO(attack): EffectMan's LeaveEffect
    return false;
}

void UEEntity::SetAllEffectVisible(bool visible) {
    // TODO(attack): EffectMan's SetAllEffectVisible
}

Ref<UEEffect> UEEntity::GetEffectByID(uint32_t id) const {
    // TODO(attack): EffectMan's GetEffectByGUID
    return nullptr;
}

void UEEntity::CopyEntityModelAndEffect(const Ref<UEActorEntity>& src) {
    if (src)
        CopyEffects(*src, {});
}

void UEEntity::CopyEffects(const UEEntity& src, const List<uint32_t>& except) {
    // TODO(attack): when src has an EffectMan, make one; its CopyEntityEffect
}

void UEEntity::OnWeaponGameObjectLoaded() {
    // TODO(attack): EffectMan's OnWeaponGameObjectLoaded
}

EffectLV UEEntity::GetEffectLvForPlay() const {
    // TODO(attack): the effect pool's GetEffectAndSoundLv(EntityType)
    return EffectLV::NORMAL;
}

void UEEntity::ShakeEntity(const UEShakeParam& param) {
    // TODO(attack): make ShakeComp on first use; its BeginShake
}

Ref<UEMaterialMan> UEEntity::MaterialMan() {
    // TODO(render): on first use, UEMonoHelperUtil::GetMaterialManClass and its SetEntity
    return mMaterialMan;
}

bool UEEntity::SetMaterial(const MaterialParam& param) {
    // TODO(render): MaterialMan()->SetMaterial(param)
    return false;
}

void UEEntity::StopMaterial(UEMaterialType type) {
    // TODO(render): MaterialMan()->StopMaterial(type)
}

void UEEntity::StopAllMaterialChanges() {
    // TODO(render): MaterialMan()->StopAllMaterial()
}

void UEEntity::ResetMaterial() {
    // TODO(render): with an mMaterialMan, its ResetAllMaterial
}

void UEEntity::ReleaseMaterialMan() {
    // TODO(render): UEMonoHelperUtil::AddMaterialManClass(mMaterialMan)
    mMaterialMan.Reset();
}

} // namespace RUDavado
