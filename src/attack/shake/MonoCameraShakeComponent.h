#pragma once

#include "attack/shake/UEShakeAlgorithmNew.h"
#include "host/object/Behaviour.h"

namespace RUDavado {

/// Shakes the object it sits on, such as the interface's camera. Disabling it ends the shake. Main thread only.
class MonoCameraShakeComponent : public Behaviour {
public:
    /// A shake is running.
    bool Enable = false;

    void BeginShake(const UEShakeParam& param);
    /// Stops, and puts the object back.
    void ClearShake();

protected:
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Ref<UEShakeAlgorithmNew> mShake;
    UEShakeParam _LastParam;
};

} // namespace RUDavado
