#pragma once

#include "core/Prelude.h"
#include "host/system/Gui.h"

namespace RUDavado {

/// Three host calculations for scripts. Main thread only.
class UE_SCRIPT UEKelvoUtil {
public:
    /// Applies the transform's rotation and scale, but not its position. Without a transform, `offset` as it is.
    static Vector3 GameObjectMatrixMultiply(const Handle<Transform>& objtrans, const Vector3& offset);
    static void SetGUIStateStyleTextColor(GuiStyle& style, const Color& c);
    static void LookRotation(float forwardx, float forwardy, float forwardz, float upx, float upy, float upz,
                             Out<float> x, Out<float> y, Out<float> z, Out<float> w);
};

} // namespace RUDavado
