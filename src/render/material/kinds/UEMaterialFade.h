#pragma once

#include "render/material/UEMaterial.h"

namespace RUDavado {

class SharedMaterialChange;

/// What the two fades share: a strength in the property blocks that runs from 0 to 1, or back, over the request's time.
/// Both end by leaving "_alpha" at 1 after a fade in, and at 0 after a fade out.
class UEMaterialFadeBase : public UEMaterial {
public:
    bool Begin(const MaterialParam& param) override;
    void Update(float deltime) override;
    void Play() override;

protected:
    UEMaterialFadeBase(UEMaterialType type, int strengthProperty)
        : UEMaterial(type), mStrengthProperty(strengthProperty) {}

    void SetMaterial(const std::string& shaderName) override;
    void RecoverMaterial() override;

    float Strength() const;
    void SetMaterialPower(float strength);

private:
    void InitFade();

    const int mStrengthProperty;
    float mPercent = 1;
    bool mIsFadeIn = false;
};

/// Switches the model's own materials to alpha blending, and drives "_BlendFactor".
class UEMaterialFade : public UEMaterialFadeBase {
public:
    static inline const std::string AlphaBlendKeyword = "_ALPHABLEND";

    UEMaterialFade();

    /// Deactivates the target's object when it is switched off.
    bool Hide = false;

    bool Begin(const MaterialParam& param) override;
    /// Also clears `Hide`.
    bool ResetMaterial() override;

protected:
    void SetMaterial(const std::string& shaderName) override;
    void RecoverMaterial() override;
    void OnDisabled() override;

private:
    List<Ref<SharedMaterialChange>> mBlendedMaterials;
};

/// Leaves the materials as they are, and drives "_alpha".
class UENoMaterialFade : public UEMaterialFadeBase {
public:
    static inline const std::string FADE_PARAM_NAME = "_alpha";

    UENoMaterialFade();
};

} // namespace RUDavado
