#pragma once

#include "core/Prelude.h"
#include "host/object/Behaviour.h"

namespace RUDavado {

/// Turns its object's front to the main camera. Without a camera it disables itself.
class ObjLookAtCamera : public Behaviour {
public:
    /// Turns it only about the vertical axis.
    UE_SAVED bool isOnlyYAxis = false;

    void SetCameraTransform(const Handle<Transform>& cameraTransform) { _cameraTransform = cameraTransform; }

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    Handle<Transform> _cameraTransform;
};

} // namespace RUDavado
