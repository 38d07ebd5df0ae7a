/*
 * Runs a shake on the lens of `UECamera`, borrowing the algorithm from `UEMonoHelperUtil` when
 * none is held. It is kept after a shake ends by itself, and goes back when the component is
 * disabled or destroyed.
 */
#include "attack/shake/UECameraShakeComponent.h"

#include "core/UEMonoHelperUtil.h"
#include "host/object/Scene.h"
#include "host/render/Camera.h"
#include "render/camera/UECamera.h"

namespace RUDavado {

void UECameraShakeComponent::BeginShake(const UEShakeParam& param) {
    // A held algorithm already knows its object, so the lens is needed only to set up a new one.
    SetEnable(mShake || (UECamera() && UECamera()->Camera()));
    if (!mEnable)
        return;
    if (!mShake) {
        mShake = UEMonoHelperUtil::GetShakeClass();
        mShake->SetShakeObj(UECamera()->Camera()->GetSceneObject());
    }
    _LastParam = param;
    mShake->BeginShake(param);
}

void UECameraShakeComponent::ClearShake() {
    // The member is emptied first, so a second call, such as destruction after disabling, finds
    // nothing to return twice.
    if (const Ref<UEShakeAlgorithmNew> shake = std::exchange(mShake, nullptr)) {
        shake->StopShake();
        UEMonoHelperUtil::AddShakeClass(shake);
    }
}

void UECameraShakeComponent::Update(float deltime) {
    if (!mShake || !mEnable)
        return;
    mShake->Update(deltime);
    if (!mShake->Enable() && _LastParam.Loop)
        BeginShake(_LastParam);
    mEnable = mShake->Enable();
}

void UECameraShakeComponent::OnDisabled() {
    UECameraComponent::OnDisabled();
    ClearShake();
}

void UECameraShakeComponent::OnDestroy() {
    UECameraComponent::OnDestroy();
    ClearShake();
}

} // namespace RUDavado
