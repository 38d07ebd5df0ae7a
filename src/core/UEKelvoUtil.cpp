/*
 * Wraps host calculations so that scripts can call them with plain arguments.
 */
#include "core/UEKelvoUtil.h"

#include "core/math/SplitVector.h"
#include "host/object/Transform.h"

namespace RUDavado {

Vector3 UEKelvoUtil::GameObjectMatrixMultiply(const Handle<Transform>& objtrans, const Vector3& offset) {
    // Scaled by 2 and standing at (5,0,0), an unrotated object turns offset (1,0,0) into (2,0,0).
    return objtrans ? objtrans->LocalToWorldMatrix().MultiplyVector(offset) : offset;
}

void UEKelvoUtil::SetGUIStateStyleTextColor(GuiStyle& style, const Color& c) {
    style.textColor = c;
}

void UEKelvoUtil::LookRotation(float forwardx, float forwardy, float forwardz, float upx, float upy, float upz,
                               Out<float> x, Out<float> y, Out<float> z, Out<float> w) {
    // The quaternion leaves as four separate floats.
    SplitVector(Quaternion::LookRotation({forwardx, forwardy, forwardz}, {upx, upy, upz}), x, y, z, w);
}

} // namespace RUDavado
