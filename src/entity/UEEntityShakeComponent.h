#pragma once

#include "entity/UEEntityComponent.h"

namespace RUDavado {

class UEShakeAlgorithmNew;
struct UEShakeParam;

/// Shakes an entity's scene object, and is enabled while it does. The entity makes it on first use. Main thread only.
class UEEntityShakeComponent : public UEEntityComponent {
public:
    UEEntityShakeComponent() : UEEntityComponent(ENTITY_COMP_TYPE::SHAKE_COMP) {}

    /// Starts again from where the object stood before any shake. Dropped while the entity has no object.
    void BeginShake(const UEShakeParam& param);
    /// Stops, and puts the object back.
    void ClearShake();

    void Update(float deltime) override;
    void OnDisabled() override;
    void OnReset() override;
    void OnDestroy() override;

private:
    /// Kept for the next shake when one ends by itself.
    Ref<UEShakeAlgorithmNew> mShake;
};

} // namespace RUDavado
