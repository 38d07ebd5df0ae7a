/*
 * Holds a position and a direction, and rebuilds both matrices whenever a setter really changes
 * one of them.
 */
#include "render/shadow/UETransformForShadow.h"

namespace RUDavado {

void UETransformForShadow::position(const Vector3& value) {
    // A value that is not finite would spoil both matrices, so the last good pose is kept.
    if (value == mLocalPosition || !value.IsFinite())
        return;
    mLocalPosition = value;
    UpdateMatrices();
}

void UETransformForShadow::forward(const Vector3& direction) {
    if (direction == mLastDir || !direction.IsFinite())
        return;
    mLastDir = direction;
    mLocalRotation = Quaternion::LookRotation(direction);
    UpdateMatrices();
}

void UETransformForShadow::UpdateMatrices() {
    localToWorldMatrix = Matrix4x4::TRS(mLocalPosition, mLocalRotation, mLocalScale);
    worldToLocalMatrix = localToWorldMatrix.Inverse();
}

} // namespace RUDavado
