#pragma once

#include "render/material/UEMaterial.h"

namespace RUDavado {

// The material effects that only draw the model's main textures through another shader.

class UEMaterialGray : public UEMaterial {
public:
    UEMaterialGray();
};

class UEMaterialTransparent : public UEMaterial {
public:
    UEMaterialTransparent();
};

/// A golden rim of two bands.
class UEMaterialInvincible : public UEMaterial {
public:
    UEMaterialInvincible();

    Color rimColor{1, 121 / 255.0f, 0};
    float rimPower = 2.03214f;
    Color rimColor1{1, 200 / 255.0f, 60 / 255.0f};
    float rimPower1 = 2.55178f;

    void Update(float deltime) override;

protected:
    bool CreateMaterial(const std::string& shaderName) override;
};

/// An opacity that swings as the request's `TransparentBlinkParam` says.
class UEMaterialTranparentBlink : public UEMaterial {
public:
    UEMaterialTranparentBlink();

    bool Begin(const MaterialParam& param) override;
    void Update(float deltime) override;

private:
    /// Seconds since it began.
    float mBlinkTime = 0;
};

} // namespace RUDavado
