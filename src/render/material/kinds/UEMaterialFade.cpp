/*
 * Runs a strength value up or down with the remaining time and writes it to the model's property
 * blocks. The base class does the timing for both fades, which differ in the property they drive.
 * The blending fade also holds a change on each of the model's materials, and releasing those
 * changes ends its claim on the blending.
 */
#include "render/material/kinds/UEMaterialFade.h"

#include "entity/UEEntity.h"
#include "host/object/SceneObject.h"
#include "host/render/Material.h"
#include "render/Ramp.h"
#include "render/material/SharedMaterialChange.h"
#include "render/material/UEMaterialUtil.h"

namespace RUDavado {

bool UEMaterialFadeBase::Begin(const MaterialParam& param) {
    if (!UEMaterial::Begin(param))
        return false;
    mIsFadeIn = param.FadeParam.IsFadeIn;
    mPercent = RampRate(param.TotalTime);
    // The entity may be hidden before a fade in, and nothing would be seen of the fade otherwise.
    if (mIsFadeIn && param.Entity)
        param.Entity->Visible(true);
    InitFade();
    return true;
}

void UEMaterialFadeBase::Play() {
    UEMaterial::Play();
    InitFade();
}

void UEMaterialFadeBase::InitFade() {
    // A fade that has to wait writes nothing yet. Play comes back here once it may run.
    if (CanPlay)
        SetMaterialPower(mIsFadeIn ? 0 : 1);
}

void UEMaterialFadeBase::Update(float deltime) {
    UEMaterial::Update(deltime);
    if (mEnable && CanPlay)
        SetMaterialPower(Strength());
}

float UEMaterialFadeBase::Strength() const {
    // With 2 seconds in all and 0.5 left, 0.25 remains: a fade in stands at 0.75, a fade out at
    // 0.25.
    const float remaining = mTime * mPercent;
    return mIsFadeIn ? 1 - remaining : remaining;
}

void UEMaterialFadeBase::SetMaterialPower(float strength) {
    WriteFloat(mOldMatDic, mStrengthProperty, strength);
}

void UEMaterialFadeBase::SetMaterial(const std::string& shaderName) {
    RegisterRenderers();
}

void UEMaterialFadeBase::RecoverMaterial() {
    WriteFloat(mOldMatDic, UEMaterialUtil::Property_AlphaID, mIsFadeIn ? 1 : 0);
    UnregisterRenderers();
}

UEMaterialFade::UEMaterialFade() : UEMaterialFadeBase(UEMaterialType::Fade, UEMaterialUtil::Property_BlendFactorID) {}

bool UEMaterialFade::Begin(const MaterialParam& param) {
    // OnDisabled reads this, so it is set before the base class can switch anything off.
    Hide = param.FadeParam.HideWhenEnd;
    return UEMaterialFadeBase::Begin(param);
}

void UEMaterialFade::SetMaterial(const std::string& shaderName) {
    if (!RegisterRenderers())
        return;
    for (const auto& [renderer, saved] : mOldMatDic) {
        for (const Ref<Material>& material : saved.Mats) {
            // The change is held for as long as the fade needs the material blended. Clearing the
            // list gives it up.
            if (material)
                mBlendedMaterials.Add(SharedMaterialChange::Blend(material, AlphaBlendKeyword));
        }
    }
}

bool UEMaterialFade::ResetMaterial() {
    if (!mMatSeted)
        return false;
    // A renderer that leaves may share its material with a model that goes on fading.
    SetMaterialPower(1);
    mBlendedMaterials.Clear();
    mOldMatDic.Clear();
    Hide = false;
    SetMaterial(mShaderName);
    // The new renderers join at the current strength, so the fade goes on without a jump.
    SetMaterialPower(Strength());
    return true;
}

void UEMaterialFade::RecoverMaterial() {
    // Another model's fade may keep a shared material blended.
    SetMaterialPower(mParam.FadeParam.IsFadeIn ? 1 : 0);
    mBlendedMaterials.Clear();
    UEMaterialFadeBase::RecoverMaterial();
}

void UEMaterialFade::OnDisabled() {
    if (Hide && mParam.MatObj)
        mParam.MatObj->SetActive(false);
    UEMaterialFadeBase::OnDisabled();
}

// The driven property is "_alpha" itself, so the last write in RecoverMaterial also completes a
// fade that was cut short.
UENoMaterialFade::UENoMaterialFade()
    : UEMaterialFadeBase(UEMaterialType::NoMaterialFade, ShaderNames::IdOf(FADE_PARAM_NAME)) {}

} // namespace RUDavado
