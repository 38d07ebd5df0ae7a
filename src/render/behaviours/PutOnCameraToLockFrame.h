#pragma once

#include "core/Prelude.h"
#include "host/object/Behaviour.h"

namespace RUDavado {

/// Sets the target frame rate, and shows the measured one on the screen.
class PutOnCameraToLockFrame : public Behaviour {
public:
    UE_SAVED int frameCount = 30;
    /// Real seconds between two measurements.
    UE_SAVED float _updateInterval = 0.5f;

protected:
    void Awake() override;
    void Update() override;
    void OnGUI() override;

private:
    double _lastTimeRec = 0;
    int _frameCnt = 0;
    float _fps = 0;
};

} // namespace RUDavado
