#pragma once

#include "render/material/UEMaterial.h"

namespace RUDavado {

/// Darkens a model that stands in shadow, through "_GlobalDark".
class UEMaterialAmbient : public UEMaterial {
public:
    UEMaterialAmbient() : UEMaterial(UEMaterialType::Ambient) {}

    bool ResetMaterial() override;

protected:
    void SetMaterial(const std::string& shaderName) override;
    void RecoverMaterial() override;

private:
    void SetProperty(float power);
};

} // namespace RUDavado
