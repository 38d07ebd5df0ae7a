/*
 * Swaps a scene object's materials for copies of a leased one and drives a single float on them
 * over time. Begin fetches the material before the base starts the effect, because SetMaterial
 * disables the effect without it. The end texture goes into the saved blocks, so the restore
 * carries it onto the renderers. The textures it replaces are remembered until a reset or destroy
 * puts them back.
 */
#include "render/material/kinds/UEMaterialSceneDissolve.h"

#include "host/render/Material.h"
#include "host/render/PropertyBlock.h"
#include "host/render/Renderer.h"
#include "host/render/Texture.h"
#include "render/Ramp.h"
#include "render/material/UEMaterialUtil.h"

namespace RUDavado {

bool UEMaterialSceneDissolve::Begin(const MaterialParam& param) {
    const std::string& path = param.SceneDissParam.DissolveMaterialPath;
    if (!AssetLease::IsListed(path))
        return false;
    mPercent = RampRate(param.TotalTime);
    mMaterial = As<Material>(mMaterialLease.Load(path));
    return UEMaterial::Begin(param);
}

void UEMaterialSceneDissolve::SetMaterial(const std::string& shaderName) {
    // While mMatSeted holds, a further call changes nothing. The power is written below as well as
    // in Update, so the new copies do not wait a frame for their value.
    if (mMatSeted)
        return;
    if (!mParam.MatObj || !mMaterial) {
        mEnable = false;
        return;
    }
    ChangeMaterial();
    mMatSeted = true;
    SetMaterialPower(mTime * mPercent);
}

void UEMaterialSceneDissolve::Update(float deltime) {
    UEMaterial::Update(deltime);
    if (mEnable && mMaterial && CanPlay && mMatSeted)
        SetMaterialPower(mTime * mPercent);
}

void UEMaterialSceneDissolve::SetMaterialPower(float power) {
    WriteFloat(mNewMatDic, UEMaterialUtil::Property_DissolveRandFactorID, power);
}

void UEMaterialSceneDissolve::OnDisabled() {
    // The end texture has to be in the saved blocks before the base's OnDisabled gives them back.
    const std::string& path = mParam.SceneDissParam.DissolveEndTexturePath;
    if (AssetLease::IsListed(path))
        SetTextureToOldMaterial(As<Texture>(mEndTextureLease.Load(path)));
    UEMaterial::OnDisabled();
}

void UEMaterialSceneDissolve::SetTextureToOldMaterial(const Ref<Texture>& tex) {
    if (!tex)
        return;
    for (auto& [renderer, saved] : mOldMatDic) {
        if (!renderer)
            continue;
        saved.SetPropertyBlock(renderer);
        // TryAdd keeps the first entry, so when the effect runs again, the end texture left by the
        // earlier run is not recorded as the original.
        mOrgTexture.TryAdd(renderer, saved.MatsProBlock->GetTexture(UEMaterialUtil::Property_MainTexID));
        saved.SetTexture(UEMaterialUtil::Property_MainTexID, tex);
    }
}

void UEMaterialSceneDissolve::ResetTextureWhenDestroy() {
    RenderMatinfo state;
    for (const auto& [renderer, texture] : mOrgTexture) {
        if (!renderer)
            continue;
        state.SetPropertyBlock(renderer);
        state.MatsProBlock->SetTexture(UEMaterialUtil::Property_MainTexID, texture);
        renderer->SetPropertyBlock(state.MatsProBlock);
    }
    mOrgTexture.Clear();
}

void UEMaterialSceneDissolve::DropAssets() {
    // The restore comes first, since the blocks it gives back may carry the end texture, which the
    // next call then replaces. The leases go last, after the renderers have been switched back.
    RecoverMaterial();
    ResetTextureWhenDestroy();
    // The material is the resource manager's: forgetting it keeps the base from destroying it.
    mMaterial.Reset();
    mMaterialLease.Release();
    mEndTextureLease.Release();
}

void UEMaterialSceneDissolve::OnResetClass() {
    DropAssets();
    UEMaterial::OnResetClass();
    mPercent = 1;
}

void UEMaterialSceneDissolve::OnDestroy() {
    DropAssets();
    UEMaterial::OnDestroy();
}

} // namespace RUDavado
