/*
 * Runs a shake on the entity's scene object through a pooled algorithm, taken by the first
 * `BeginShake` and given back by `ClearShake`.
 */
#include "entity/UEEntityShakeComponent.h"

#include "attack/shake/UEShakeAlgorithmNew.h"
#include "entity/UEEntity.h"

namespace RUDavado {

void UEEntityShakeComponent::BeginShake(const UEShakeParam& param) {
    const Ref<UEEntity> entity = Entity();
    SetEnable(entity && entity->GameObject());
    if (!mEnable)
        return;
    if (!mShake) {
        // Bound to the scene object only here; later shakes reuse it until `ClearShake`.
        mShake = UEMonoHelperUtil::GetShakeClass();
        mShake->SetShakeObj(entity->GameObject());
    }
    mShake->BeginShake(param);
}

void UEEntityShakeComponent::ClearShake() {
    // Emptied first, so that disabling, reset and destruction in a row give it back once.
    if (const Ref<UEShakeAlgorithmNew> shake = std::exchange(mShake, nullptr)) {
        shake->OnDestroy();
        UEMonoHelperUtil::AddShakeClass(shake);
    }
}

void UEEntityShakeComponent::Update(float deltime) {
    if (!mShake || !mEnable)
        return;
    mShake->Update(deltime);
    // Ending this way keeps `mShake`.
    mEnable = mShake->Enable();
}

void UEEntityShakeComponent::OnDisabled() {
    ClearShake();
}

void UEEntityShakeComponent::OnReset() {
    ClearShake();
}

void UEEntityShakeComponent::OnDestroy() {
    UEEntityComponent::OnDestroy();
    ClearShake();
}

} // namespace RUDavado
