#pragma once

#include "render/AssetLease.h"
#include "render/material/UEMaterial.h"

namespace RUDavado {

/// Burns a model away along a pattern, or with `Revert` brings it back. Meanwhile the entity casts no shadow.
class UEMaterialModelDissolve : public UEMaterial {
public:
    static inline const std::string DISSOLVE_IMAGE = "_ChannelTex";
    static inline const std::string DISSOLVE_COLOR = "_DissolveColor";
    static inline const std::string DISSOLVE_BACK_COLOR = "_DissolveBackColor";
    static inline const std::string DISSOLVE_RAND_FACTOR = "_DissolveRandFactor";
    static inline const std::string DISSOLVE_DOWN_FACTOR = "_DissolveUpDownFactor";
    static inline const std::string DISSOLVE_START_RANGE = "_StartFactor";
    static inline const std::string DISSOLVE_BLACK_SIZE = "_ParamFactor";
    static inline const std::string ILLUMINATE = "_Illuminate";
    static inline const std::string DISSOLVE_BLENDCOLOR = "_BlendColor";

    UEMaterialModelDissolve();

    /// Deactivates the target's object when it is switched off.
    bool Hide = false;
    bool Revert = false;

    bool Begin(const MaterialParam& param) override;
    void Update(float deltime) override;
    bool ResetMaterial() override;
    void OnResetClass() override;
    void OnDestroy() override;

    /// Switches on the keyword named like the pattern, and off the others.
    static void SetKeyWord(const Ref<Material>& targetMat, DISSOLVE_TYPE curPattern);

protected:
    void SetMaterial(const std::string& shaderName) override;
    bool CreateMaterial(const std::string& shaderName) override;
    void RecoverMaterial() override;
    void OnDisabled() override;

private:
    /// Asks for the pattern texture.
    void SetShaderNameByType();
    void OnLoadTexture(const std::string& name, const Ref<Object>& asset);
    void WriteProgress();
    void SetMaterialPower(float randpower, float updownpower);
    /// The lowest and the highest point of the model in the world, between which the up-down patterns run.
    Vector4 VerticalSpan() const;
    /// Moves the `IsDissolving` mark from the entity that this effect has marked to `entity`, which may be null.
    void MarkDissolving(const Weak<UEEntity>& entity);

    Ref<Texture> mDissolveTexture;
    /// The pattern's path.
    std::string DissolveTexture;
    // Seconds.
    float mTotalTime = 0;
    float mUpDownTime = 0;
    float mRandTime = 0;
    AssetLease mTextureLease;
    Weak<UEEntity> mMarkedEntity;
};

} // namespace RUDavado
