#pragma once

#include "core/Prelude.h"
#include "host/math/Matrix4x4.h"
#include "host/math/Quaternion.h"

namespace RUDavado {

/// The pose of the sun's view, without a scene object. Its matrices are computed only when it changes.
class UETransformForShadow : public Object {
public:
    Matrix4x4 localToWorldMatrix;
    Matrix4x4 worldToLocalMatrix;

    Vector3 position() const { return mLocalPosition; }
    void position(const Vector3& value);
    Vector3 forward() const { return mLocalRotation * Vector3::Forward(); }
    void forward(const Vector3& direction);
    Quaternion Rotation() const { return mLocalRotation; }

private:
    void UpdateMatrices();

    Vector3 mLocalPosition;
    Quaternion mLocalRotation;
    Vector3 mLocalScale = Vector3::One();
    Vector3 mLastDir = Vector3::Forward();
};

} // namespace RUDavado
