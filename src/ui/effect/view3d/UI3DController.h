#pragma once

#include "core/Prelude.h"
#include "host/object/Behaviour.h"

namespace Host {
class Camera;
} // namespace Host

namespace UEDialog {

/// Keeps its object facing a camera, at a constant size on the screen. The UI root ticks it. Main thread only.
class UE_SCRIPT UI3DController : public Behaviour {
public:
    /// Local scale per unit of distance.
    static constexpr float SCALE_RATIO = 0.003f;

    /// Without one, the scene's camera.
    UE_SAVED Handle<Camera> _targetCamera;
    UE_SAVED bool _faceToCamera = true;
    UE_SAVED bool _keepScale = true;
    UE_SAVED float _scale = 1;

    UE_HIDDEN static void LateUpdateUI3DController();
    virtual void _LateUpdate();
    /// Works also while it is disabled.
    void ForceUpdate();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace UEDialog
