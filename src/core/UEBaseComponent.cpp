/*
 * Keeps a component's id, owner and flags, and gives the lifecycle hooks empty bodies for
 * subclasses to override.
 */
#include "core/UEBaseComponent.h"

namespace RUDavado {

void UEBaseComponent::InitClass() {
    mGUID = ++msGUID;
}

void UEBaseComponent::Update(float deltime) {}

void UEBaseComponent::LateUpdate() {}

void UEBaseComponent::Start() {}

void UEBaseComponent::OnDestroy() {
    mOwner.Reset();
    mEnable = true;
    mLifeOver = false;
}

void UEBaseComponent::OnBegin() {}

void UEBaseComponent::OnReset() {}

void UEBaseComponent::OnEnabled() {}

void UEBaseComponent::OnDisabled() {}

void UEBaseComponent::SetEnable(bool bEnable) {
    if (mEnable == bEnable)
        return;
    // The flag is set before the hook runs, so a hook that reads `Enable()` sees the new value.
    mEnable = bEnable;
    if (bEnable)
        OnEnabled();
    else
        OnDisabled();
}

} // namespace RUDavado
