/*
 * Holds the effects that hand the base class a type and a shader path and leave the swapping of
 * materials to it. Two of them add something: one sets its rim values on the material once it is
 * created, the other writes a new opacity to the substitutes in each step. Both of these check
 * after the base step whether the effect has ended, and if so undo it at once.
 */
#include "render/material/kinds/SubstituteKinds.h"

#include "host/render/Material.h"
#include "render/material/UEMaterialUtil.h"

namespace RUDavado {

UEMaterialGray::UEMaterialGray()
    : UEMaterial(UEMaterialType::Gray, "Assets&Resources&shader&Model&DialogGray.shader") {}

UEMaterialTransparent::UEMaterialTransparent()
    : UEMaterial(UEMaterialType::Transparent, "Assets&Resources&shader&Transparent&Skin_rgb_blend.shader") {}

UEMaterialInvincible::UEMaterialInvincible()
    : UEMaterial(UEMaterialType::Invincible, "Assets&Resources&shader&Skin&Skin_invincible_culloff.shader") {}

bool UEMaterialInvincible::CreateMaterial(const std::string& shaderName) {
    if (!UEMaterial::CreateMaterial(shaderName))
        return false;
    mMaterial->SetColor("_RimColor", rimColor);
    mMaterial->SetFloat("_RimPower", rimPower);
    mMaterial->SetColor("_RimColor1", rimColor1);
    mMaterial->SetFloat("_RimPower1", rimPower1);
    return true;
}

void UEMaterialInvincible::Update(float deltime) {
    UEMaterial::Update(deltime);
    // Also when it has stopped silently.
    if (!mEnable && mMaterial)
        OnDisabled();
}

UEMaterialTranparentBlink::UEMaterialTranparentBlink()
    : UEMaterial(UEMaterialType::TransparentBlink, "Assets&Resources&shader&Skin&Skin_transparent_blink.shader") {}

bool UEMaterialTranparentBlink::Begin(const MaterialParam& param) {
    // An effect can begin again, so the swing restarts from its highest opacity.
    mBlinkTime = 0;
    return UEMaterial::Begin(param);
}

void UEMaterialTranparentBlink::Update(float deltime) {
    UEMaterial::Update(deltime);
    if (!mMaterial)
        return;
    if (!mEnable) {
        OnDisabled();
    } else if (mMaterial->HasProperty(UEMaterialUtil::Property_BlinkA_AlphaID)) {
        const TranparentBlinkParam& blink = mParam.TransparentBlinkParam;
        // The swing starts at 1, falls to 0 and returns. At speed 1 it reaches 0 after about 0.79
        // seconds and 1 again after about 1.57. With a start of 0.2 and a range of 0.6 the opacity
        // moves between 0.8 and 0.2.
        const float swing = std::abs(std::cos(2 * mBlinkTime * blink.BlinkASpeed));
        WriteFloat(mNewMatDic, UEMaterialUtil::Property_BlinkA_AlphaID, blink.BlinkAStart + swing * blink.BlinkARange);
        mBlinkTime += deltime;
    }
}

} // namespace RUDavado
