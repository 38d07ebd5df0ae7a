/*
 * Keeps the list of running projectors, which enabling joins and disabling leaves, and computes
 * each one's world-to-box matrix.
 */
#include "host/render/Projector.h"

#include "host/render/Camera.h"

namespace Host {

namespace {

List<Projector*> running;

} // namespace

Matrix4x4 Projector::WorldToBox() const {
    // Size 2 and aspect 1.5 give a box 4 high and 6 wide.
    const float halfWidth = orthographicSize * aspect;
    return Matrix4x4::Ortho(-halfWidth, halfWidth, -orthographicSize, orthographicSize, nearClip, farClip) *
           Camera::ViewFrom(OwnTransform());
}

const List<Projector*>& Projector::Running() {
    return running;
}

void Projector::OnEnable() {
    running.Add(this);
}

void Projector::OnDisable() {
    running.Remove(this);
}

} // namespace Host
