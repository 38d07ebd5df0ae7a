/*
 * Puts a flash texture on the model's own materials and raises its strength as the time runs out.
 * The texture and the renderers can become ready in either order, so both paths call
 * SetMaterialProperty, which acts only when it has the two. The shader keyword is turned on
 * through shared changes, which are held until the effect recovers.
 */
#include "render/material/kinds/UEMaterialHighLight.h"

#include "core/UELogMan.h"
#include "host/render/Material.h"
#include "host/render/Texture.h"
#include "render/Ramp.h"
#include "render/material/SharedMaterialChange.h"
#include "render/material/UEMaterialUtil.h"

namespace RUDavado {
namespace {

const std::string& FlashTextureOf(HIT_ELEMENT_TYPE element) {
    // An element without a case of its own gets the default texture.
    switch (element) {
    case HIT_ELEMENT_TYPE::ICE: return HighLightParam::BingTexPath;
    case HIT_ELEMENT_TYPE::FIRE: return HighLightParam::HuoTexPath;
    case HIT_ELEMENT_TYPE::POISON: return HighLightParam::DuTexPath;
    case HIT_ELEMENT_TYPE::THUNDER: return HighLightParam::DianTexPath;
    default: return HighLightParam::BaiTexPath;
    }
}

} // namespace

bool UEMaterialHighLight::Begin(const MaterialParam& param) {
    mPercent = RampRate(param.TotalTime);
    HighLightTexture = FlashTextureOf(param.HighLightParam.highLightType);
    // The element may differ from last time. The old texture has to go before the base class
    // begins, or SetMaterial could apply it to the renderers.
    DropTexture();
    UEMaterial::Begin(param);
    // If the request is refused no callback can be counted on, so the effect is switched off here.
    if (!mTextureLease.Request(HighLightTexture, {this, &UEMaterialHighLight::OnLoadTexture}))
        Enable(false);
    return true;
}

void UEMaterialHighLight::OnLoadTexture(const std::string& name, const Ref<Object>& asset) {
    mHighLightTexture = As<Texture>(asset);
    if (mHighLightTexture) {
        SetMaterialProperty();
        return;
    }
    UELogMan::LogError("Load HighLight Texture error! " + name);
    Enable(false);
}

void UEMaterialHighLight::SetMaterial(const std::string& shaderName) {
    if (RegisterRenderers())
        SetMaterialProperty();
}

void UEMaterialHighLight::SetMaterialProperty() {
    // The flag is set last in this test, so a call that comes too early leaves it false and a
    // later one can still do the work. Once set, it keeps the keyword changes from being added
    // twice.
    if (!mMatSeted || !mHighLightTexture || std::exchange(mTextureBeSet, true))
        return;
    WriteTexture(mOldMatDic, UEMaterialUtil::Property_FlashMapID, mHighLightTexture);
    for (const auto& [renderer, saved] : mOldMatDic) {
        for (const Ref<Material>& material : saved.Mats) {
            if (renderer && material)
                mFlashingMaterials.Add(SharedMaterialChange::Keyword(material, HighLightParam::FlashKeyword));
        }
    }
}

void UEMaterialHighLight::Update(float deltime) {
    UEMaterial::Update(deltime);
    // With an intensity of 2 and a quarter of the time left, the strength is 1.5.
    if (mEnable && CanPlay)
        SetProperty(mParam.HighLightParam.intensity * (1 - mTime * mPercent));
}

void UEMaterialHighLight::SetProperty(float power) {
    WriteFloat(mOldMatDic, UEMaterialUtil::Property_FlashID, power);
}

void UEMaterialHighLight::RecoverMaterial() {
    // Needs the renderer list, so it comes before the renderers are unregistered.
    SetProperty(0);
    mFlashingMaterials.Clear();
    // Lets the texture and keyword be applied again if renderers are registered later.
    mTextureBeSet = false;
    UnregisterRenderers();
}

void UEMaterialHighLight::OnResetClass() {
    UEMaterial::OnResetClass();
    DropTexture();
    mPercent = 1;
}

void UEMaterialHighLight::OnDestroy() {
    UEMaterial::OnDestroy();
    DropTexture();
}

void UEMaterialHighLight::DropTexture() {
    mTextureLease.Release();
    mHighLightTexture.Reset();
    mTextureBeSet = false;
}

} // namespace RUDavado
