#pragma once

#include "attack/shake/UEShakeAlgorithmNew.h"
#include "render/camera/UECameraComponent.h"

namespace RUDavado {

/// Shakes the main camera's lens under the root that scripts place, and is enabled while it does. The camera makes it
/// on first use. Main thread only.
class UECameraShakeComponent : public UECameraComponent {
public:
    /// Dropped while the camera has no lens.
    void BeginShake(const UEShakeParam& param);
    /// Stops, and puts the lens back.
    void ClearShake();

    void Update(float deltime) override;
    void OnDisabled() override;
    void OnDestroy() override;

private:
    /// Kept for the next shake when one ends by itself.
    Ref<UEShakeAlgorithmNew> mShake;
    UEShakeParam _LastParam;
};

} // namespace RUDavado
