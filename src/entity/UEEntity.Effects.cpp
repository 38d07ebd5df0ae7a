// What an entity hands on to its effect component, its shake component and its material manager.

#include "entity/UEActorEntity.h"

#include "core/UEMonoHelperUtil.h"
#include "render/material/UEMaterialMan.h"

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
    if (!mMaterialMan) {
        mMaterialMan = UEMonoHelperUtil::GetMaterialManClass();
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
    UEMonoHelperUtil::AddMaterialManClass(std::exchange(mMaterialMan, nullptr));
}

} // namespace RUDavado
