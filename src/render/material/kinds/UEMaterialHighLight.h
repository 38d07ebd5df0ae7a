#pragma once

#include "render/AssetLease.h"
#include "render/material/UEMaterial.h"

namespace RUDavado {

class SharedMaterialChange;

/// Makes a model flash in the colours of a hit's element, ever more strongly until the time is up.
class UEMaterialHighLight : public UEMaterial {
public:
    UEMaterialHighLight() : UEMaterial(UEMaterialType::HighLight) {}

    bool Begin(const MaterialParam& param) override;
    void Update(float deltime) override;
    void OnResetClass() override;
    void OnDestroy() override;

protected:
    void SetMaterial(const std::string& shaderName) override;
    void RecoverMaterial() override;

private:
    void OnLoadTexture(const std::string& name, const Ref<Object>& asset);
    /// Applies the texture and the keyword, once both the texture and the renderers are there.
    void SetMaterialProperty();
    void SetProperty(float power);
    void DropTexture();

    Ref<Texture> mHighLightTexture;
    /// The texture's path.
    std::string HighLightTexture;
    float mPercent = 1;
    bool mTextureBeSet = false;
    AssetLease mTextureLease;
    List<Ref<SharedMaterialChange>> mFlashingMaterials;
};

} // namespace RUDavado
