/*
 * Finds the hosting camera by casting the owner; the scene hooks do nothing unless overridden.
 */
#include "render/camera/UECameraComponent.h"

#include "render/camera/UECamera.h"

namespace RUDavado {

Ref<UECamera> UECameraComponent::UECamera() const {
    return As<RUDavado::UECamera>(Owner());
}

void UECameraComponent::EnterScene() {}

void UECameraComponent::LeaveScene() {}

} // namespace RUDavado
