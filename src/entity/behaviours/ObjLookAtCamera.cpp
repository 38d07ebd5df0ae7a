/*
 * Works from the camera's angles, not from its position.
 */
#include "entity/behaviours/ObjLookAtCamera.h"

#include "host/object/Scene.h"
#include "host/render/Camera.h"

namespace RUDavado {

// A transform given earlier through SetCameraTransform is replaced if a camera is found, and kept
// otherwise.
void ObjLookAtCamera::OnEnable() {
    if (const Handle<Camera> camera = Camera::Main() ? Camera::Main() : Camera::Current())
        _cameraTransform = camera->GetTransform();
    if (!_cameraTransform)
        Enabled(false);
}

void ObjLookAtCamera::LateUpdate() {
    if (!_cameraTransform)
        return;
    const Vector3 camera = _cameraTransform->EulerAngles();
    const Vector3 tilt = isOnlyYAxis ? OwnTransform().EulerAngles() : -camera;
    // Camera angles (30, 40, 0) give (-30, 220, 0).
    OwnTransform().EulerAngles(tilt.WithY(camera.y + 180));
}

} // namespace RUDavado
