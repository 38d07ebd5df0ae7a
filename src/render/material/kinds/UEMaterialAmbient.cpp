/*
 * Writes the requested darkness to the blocks of the model's renderers, and 1 before it lets them
 * go.
 */
#include "render/material/kinds/UEMaterialAmbient.h"

#include "render/material/UEMaterialUtil.h"

namespace RUDavado {

void UEMaterialAmbient::SetMaterial(const std::string& shaderName) {
    if (RegisterRenderers())
        SetProperty(mParam.globalDark);
}

bool UEMaterialAmbient::ResetMaterial() {
    if (!mMatSeted)
        return false;
    // Must come before the list is cleared, or a renderer that has left the model would stay dark.
    SetProperty(1);
    mOldMatDic.Clear();
    SetMaterial(mShaderName);
    return true;
}

void UEMaterialAmbient::RecoverMaterial() {
    SetProperty(1);
    UnregisterRenderers();
}

void UEMaterialAmbient::SetProperty(float power) {
    WriteFloat(mOldMatDic, UEMaterialUtil::Property_GlobalDarkID, power);
}

} // namespace RUDavado
