#pragma once

#include "render/AssetLease.h"
#include "render/material/UEMaterial.h"

namespace RUDavado {

/// Coats a model with a texture and a sheen, such as ice or stone, over the request's transition time.
class UEMaterialBlendTex : public UEMaterial {
public:
    static inline const std::string BLEND_TEX_VALUE = "_BlendTexValue";
    static inline const std::string BLEND_TEX_ALPHA = "_BlendTexAlpha";
    static inline const std::string TOON_RAMP = "Assets&Resources&Model&TexForReflect&armorreflect.tga";

    UEMaterialBlendTex();

    bool Begin(const MaterialParam& param) override;
    void Update(float deltime) override;
    bool ResetMaterial() override;
    void OnResetClass() override;
    void OnDestroy() override;

protected:
    void SetMaterial(const std::string& shaderName) override;
    bool CreateMaterial(const std::string& shaderName) override;
    void RecoverMaterial() override;

private:
    void OnLoadTexture(const std::string& name, const Ref<Object>& asset);
    void OnLoadRampTexture(const std::string& name, const Ref<Object>& asset);
    void SetTexture(int id, const Ref<Texture>& tex);
    void SetMaterialPower(float process);
    void DropTextures();

    float mBlendTexValue = 0;
    float mBlendTexAlpha = 0;
    Ref<Texture> mBlendTexture;
    Ref<Texture> mRampTexture;
    std::string mBlendTexturePath;
    float mTransTime = 0;
    /// Seconds since it was first shown.
    float mCurTime = 0;
    AssetLease mBlendLease;
    AssetLease mRampLease;
};

} // namespace RUDavado
