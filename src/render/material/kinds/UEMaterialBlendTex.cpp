/*
 * Draws the model through a substitute shader and raises that shader's progress value over the
 * transition time. Begin copies the request, CreateMaterial puts the constant values on the
 * material, and SetMaterial asks for the coat and ramp textures. These may arrive later and go
 * into the substitutes' property blocks on arrival. If either fails to load, the whole effect is
 * switched off.
 */
#include "render/material/kinds/UEMaterialBlendTex.h"

#include "core/UELogMan.h"
#include "host/render/Material.h"
#include "host/render/Renderer.h"
#include "host/render/Texture.h"
#include "render/Ramp.h"
#include "render/material/UEMaterialUtil.h"

namespace RUDavado {

UEMaterialBlendTex::UEMaterialBlendTex()
    : UEMaterial(UEMaterialType::BlendTex, "Assets&Resources&shader&Skin&Skin_BlendTex.shader") {}

bool UEMaterialBlendTex::Begin(const MaterialParam& param) {
    // CreateMaterial and SetMaterial read these fields, so they are filled before the base class
    // begins.
    mBlendTexturePath = param.BlendTexParam.BlendTex;
    mBlendTexValue = param.BlendTexParam.BlendTexValue;
    mBlendTexAlpha = param.BlendTexParam.BlendTexAlpha;
    mTransTime = param.BlendTexParam.TransTime;
    mCurTime = 0;
    return UEMaterial::Begin(param);
}

bool UEMaterialBlendTex::CreateMaterial(const std::string& shaderName) {
    if (!UEMaterial::CreateMaterial(shaderName))
        return false;
    mMaterial->SetFloat(BLEND_TEX_VALUE, mBlendTexValue);
    mMaterial->SetFloat(BLEND_TEX_ALPHA, mBlendTexAlpha);
    // The coat starts out unseen, and Update raises it from here.
    mMaterial->SetFloat(UEMaterialUtil::Property_ProcessID, 0);
    return true;
}

void UEMaterialBlendTex::SetMaterial(const std::string& shaderName) {
    // The load callbacks write to `mNewMatDic`, so the requests follow the base class's work on
    // the renderers.
    UEMaterial::SetMaterial(shaderName);
    mBlendLease.Request(mBlendTexturePath, {this, &UEMaterialBlendTex::OnLoadTexture});
    mRampLease.Request(TOON_RAMP, {this, &UEMaterialBlendTex::OnLoadRampTexture});
}

void UEMaterialBlendTex::OnLoadTexture(const std::string& name, const Ref<Object>& asset) {
    // An asset that is not a texture gives null here and is handled like a failed load.
    mBlendTexture = As<Texture>(asset);
    if (mBlendTexture) {
        SetTexture(UEMaterialUtil::Property_BlendTexID, mBlendTexture);
        return;
    }
    UELogMan::LogError("Load Blend Texture error! " + name);
    Enable(false);
}

void UEMaterialBlendTex::OnLoadRampTexture(const std::string& name, const Ref<Object>& asset) {
    mRampTexture = As<Texture>(asset);
    if (mRampTexture) {
        SetTexture(UEMaterialUtil::Property_RampTexID, mRampTexture);
        return;
    }
    UELogMan::LogError("Load Ramp Texture error! " + name);
    Enable(false);
}

void UEMaterialBlendTex::SetTexture(int id, const Ref<Texture>& tex) {
    WriteTexture(mNewMatDic, id, tex);
}

bool UEMaterialBlendTex::ResetMaterial() {
    if (!UEMaterial::ResetMaterial())
        return false;
    // Renewed renderers do not carry the textures yet. The progress is not written here, since the
    // next playing step in Update does that.
    SetTexture(UEMaterialUtil::Property_BlendTexID, mBlendTexture);
    SetTexture(UEMaterialUtil::Property_RampTexID, mRampTexture);
    return true;
}

void UEMaterialBlendTex::Update(float deltime) {
    UEMaterial::Update(deltime);
    if (mEnable && mMaterial && CanPlay) {
        // Time counts only while the effect may play, so a pause holds the coat where it is. This
        // clock is separate from the effect's total time.
        mCurTime += deltime;
        SetMaterialPower(RampProgress(mCurTime, mTransTime));
    }
}

void UEMaterialBlendTex::SetMaterialPower(float process) {
    WriteFloat(mNewMatDic, UEMaterialUtil::Property_ProcessID, process);
}

void UEMaterialBlendTex::RecoverMaterial() {
    // The property blocks keep what others have written meanwhile.
    for (const auto& [renderer, saved] : mOldMatDic) {
        // A renderer may have been destroyed in the meantime.
        if (renderer)
            renderer->materials = saved.Mats;
    }
    // Clears this effect's own trace from the blocks. It needs the renderer list, so it comes
    // before the renderers are unregistered.
    WriteFloat(mOldMatDic, UEMaterialUtil::Property_ProcessID, 0);
    UnregisterRenderers();
}

void UEMaterialBlendTex::OnResetClass() {
    UEMaterial::OnResetClass();
    DropTextures();
    mBlendTexturePath.clear();
    mBlendTexValue = mBlendTexAlpha = mTransTime = mCurTime = 0;
}

void UEMaterialBlendTex::OnDestroy() {
    UEMaterial::OnDestroy();
    DropTextures();
}

// Used both for reuse and for destruction. Leases and references go together, so that no texture
// is held on to after its lease is released.
void UEMaterialBlendTex::DropTextures() {
    mBlendLease.Release();
    mRampLease.Release();
    mBlendTexture.Reset();
    mRampTexture.Reset();
}

} // namespace RUDavado
