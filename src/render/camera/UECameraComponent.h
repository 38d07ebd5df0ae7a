#pragma once

#include "core/UEBaseComponent.h"

namespace RUDavado {

class UECamera;

/// Base of the components that the main camera hosts and ticks. Main thread only.
class UECameraComponent : public UEBaseComponent {
public:
    /// The owner, when that is a camera.
    Ref<RUDavado::UECamera> UECamera() const;

    virtual void EnterScene();
    virtual void LeaveScene();
};

} // namespace RUDavado
