/*
 * Turns and scales objects to suit a camera. Enabled controllers enter a live list, and one static
 * call steps through it; ForceUpdate does the work and can also be called directly.
 */
#include "ui/effect/view3d/UI3DController.h"

#include "client/RUDavadoRoot.h"
#include "core/TransformExtensions.h"
#include "host/object/Scene.h"
#include "host/render/Camera.h"
#include "host/toolkit/LiveList.h"
#include "render/camera/UECamera.h"

namespace UEDialog {

namespace {

// Null when the root exists but has no camera owner; ForceUpdate then changes nothing and asks
// again next time.
Handle<Camera> SceneCamera() {
    if (!RUDavadoRoot::Root())
        return Camera::Main();
    const Ref<UECamera> owner = RUDavadoRoot::UECamera();
    return owner ? owner->Camera() : nullptr;
}

} // namespace

void UI3DController::OnEnable() {
    LiveList<UI3DController>::Instance().Add(this);
}

void UI3DController::OnDisable() {
    LiveList<UI3DController>::Instance().Remove(this);
}

void UI3DController::LateUpdateUI3DController() {
    LiveList<UI3DController>::Instance().Step("UI3DController._LateUpdate",
                                              [](UI3DController& controller) { controller._LateUpdate(); });
}

void UI3DController::_LateUpdate() {
    ForceUpdate();
}

void UI3DController::ForceUpdate() {
    // The camera found is kept, so the search is repeated only while the handle is empty.
    if (!_targetCamera)
        _targetCamera = SceneCamera();
    if (!_targetCamera)
        return;
    const Transform& eye = _targetCamera->OwnTransform();
    if (_faceToCamera)
        OwnTransform().Rotation(eye.Rotation());
    if (_keepScale) {
        // Measures depth along the view direction, not straight distance, because perspective size
        // depends on depth alone. At depth 10 with _scale 1 the local scale is 10 * 1 * 0.003 =
        // 0.03.
        const float depth = Vector3::Dot(OwnTransform().Position() - eye.Position(), eye.Forward());
        TransformExtensions::SetLocalScale(GetTransform(), Vector3::One() * (depth * _scale * SCALE_RATIO));
    }
}

} // namespace UEDialog
