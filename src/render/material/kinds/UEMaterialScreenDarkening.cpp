/*
 * Moves a size and an alpha linearly over the effect's time and writes both into the property
 * blocks of the object's renderers. Begin turns the two ranges into rates per second before the
 * base starts the effect. SetMaterial then writes the first values, and Update writes later ones
 * from the advanced time.
 */
#include "render/material/kinds/UEMaterialScreenDarkening.h"

#include "host/object/SceneObject.h"
#include "host/render/Renderer.h"
#include "render/material/UEMaterialUtil.h"

namespace RUDavado {
namespace {

constexpr int kShrinking = 1;
constexpr int kGrowing = 2;

} // namespace

bool UEMaterialScreenDarkening::Begin(const MaterialParam& param) {
    // Without a positive time no rate can be derived, and the former ones stay, which are 1 and 0
    // after a reset.
    if (param.TotalTime > 0) {
        const ScreenDarkParam& dark = param.ScreenParam;
        mPercent = (dark.BiggestSize - dark.SmallestSize) / param.TotalTime;
        mAlphaPercent = std::abs(dark.BiggestAlpha - dark.SmallestAlpha) / param.TotalTime;
    }
    return UEMaterial::Begin(param);
}

List<Handle<Renderer>> UEMaterialScreenDarkening::GetActiveRender() const {
    return mParam.MatObj ? mParam.MatObj->GetComponentsInChildren<Renderer>(true) : List<Handle<Renderer>>();
}

// Sizes 0.2 and 1.2 over 2 seconds give a rate of 0.5. After half a second type 1 is at 0.45 and
// type 2 at 0.95. Other types hold the size at 1.
float UEMaterialScreenDarkening::GetSize() const {
    const ScreenDarkParam& dark = mParam.ScreenParam;
    if (dark.EffectType == kShrinking)
        return dark.SmallestSize + mPercent * mTime;
    return dark.EffectType == kGrowing ? dark.BiggestSize - mPercent * mTime : 1;
}

float UEMaterialScreenDarkening::GetAlpha() const {
    const ScreenDarkParam& dark = mParam.ScreenParam;
    if (dark.SmallestAlpha > dark.BiggestAlpha)
        return dark.BiggestAlpha + mAlphaPercent * (mParam.TotalTime - mTime);
    return dark.SmallestAlpha + mAlphaPercent * mTime;
}

void UEMaterialScreenDarkening::SetMaterial(const std::string& shaderName) {
    if (RegisterRenderers())
        SetMaterialProperty();
}

void UEMaterialScreenDarkening::Update(float deltime) {
    UEMaterial::Update(deltime);
    if (mEnable && CanPlay)
        SetMaterialProperty();
}

void UEMaterialScreenDarkening::SetMaterialProperty() {
    SetProperty(GetSize());
}

void UEMaterialScreenDarkening::SetProperty(float power) {
    const Color tint = mParam.ScreenParam.TextureColor.WithAlpha(GetAlpha());
    WriteBlocks(mOldMatDic, [&](const RenderMatinfo& block) {
        block.SetFloat(UEMaterialUtil::Property_Process, power);
        block.SetColor(UEMaterialUtil::Property_TintColor, tint);
    });
}

void UEMaterialScreenDarkening::RecoverMaterial() {
    UnregisterRenderers();
}

void UEMaterialScreenDarkening::OnResetClass() {
    UEMaterial::OnResetClass();
    mPercent = 1;
    mAlphaPercent = 0;
}

} // namespace RUDavado
