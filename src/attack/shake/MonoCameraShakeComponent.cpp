/*
 * Runs a shake on the object this component sits on. The algorithm is borrowed from
 * `UEMonoHelperUtil` at the first shake, kept between shakes, and handed back by `ClearShake`.
 */
#include "attack/shake/MonoCameraShakeComponent.h"

#include "core/UEMonoHelperUtil.h"
#include "host/object/Scene.h"

namespace RUDavado {

void MonoCameraShakeComponent::BeginShake(const UEShakeParam& param) {
    Enable = true;
    if (!mShake) {
        mShake = UEMonoHelperUtil::GetShakeClass();
        mShake->SetShakeObj(GetSceneObject());
    }
    _LastParam = param;
    mShake->BeginShake(param);
}

void MonoCameraShakeComponent::ClearShake() {
    Enable = false;
    if (const Ref<UEShakeAlgorithmNew> shake = std::exchange(mShake, nullptr)) {
        shake->OnDestroy();
        UEMonoHelperUtil::AddShakeClass(shake);
    }
}

void MonoCameraShakeComponent::Update() {
    if (!mShake || !Enable)
        return;
    mShake->Update(std::floor(Time::Delta() * 1000));
    // A looping shake restarts before the flag is copied below, so `Enable` stays true and the
    // next frame still ticks it.
    if (!mShake->Enable() && _LastParam.Loop)
        BeginShake(_LastParam);
    Enable = mShake->Enable();
}

void MonoCameraShakeComponent::OnDisable() {
    ClearShake();
}

void MonoCameraShakeComponent::OnDestroy() {
    ClearShake();
}

} // namespace RUDavado
