#pragma once

#include "render/AssetLease.h"
#include "render/material/UEMaterial.h"

namespace RUDavado {

/// Draws a scene object with copies of a material from the content, whose "_DissolveRandFactor" falls from 1 to 0, and
/// can leave a new main texture on it afterwards. A dynamic building owns and drives it.
class UEMaterialSceneDissolve : public UEMaterial {
public:
    UEMaterialSceneDissolve() : UEMaterial(UEMaterialType::Dissolve) {}

    /// False, with nothing changed, when the content does not list the material.
    bool Begin(const MaterialParam& param) override;
    void Update(float deltime) override;
    /// Both take the end texture off again.
    void OnResetClass() override;
    void OnDestroy() override;

protected:
    void SetMaterial(const std::string& shaderName) override;
    void OnDisabled() override;

private:
    void SetMaterialPower(float power);
    /// Puts the texture into the blocks that the restore is about to give back.
    void SetTextureToOldMaterial(const Ref<Texture>& tex);
    void ResetTextureWhenDestroy();
    void DropAssets();

    float mPercent = 1;
    /// The "_MainTex" of each renderer's block, usually null, from before the first end texture.
    OrderedMap<Handle<Renderer>, Ref<Texture>> mOrgTexture;
    AssetLease mMaterialLease;
    AssetLease mEndTextureLease;
};

} // namespace RUDavado
