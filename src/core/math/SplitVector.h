#pragma once

#include "core/Prelude.h"
#include "host/math/Quaternion.h"
#include "host/math/Vector3.h"

namespace RUDavado {

/// For operations that give scripts three numbers, which spares them a vector object.
inline void SplitVector(const Vector3& vector, Out<float> x, Out<float> y, Out<float> z) {
    x = vector.x;
    y = vector.y;
    z = vector.z;
}

/// The same for a rotation's four numbers.
inline void SplitVector(const Quaternion& rotation, Out<float> x, Out<float> y, Out<float> z, Out<float> w) {
    x = rotation.x;
    y = rotation.y;
    z = rotation.z;
    w = rotation.w;
}

} // namespace RUDavado
