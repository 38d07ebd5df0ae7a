#pragma once

#include "render/material/UEMaterial.h"

namespace RUDavado {

/// Moves shader properties from zero to the values of the request's list. They stay on the renderers afterwards.
class UEMaterialChangeProperty : public UEMaterial {
public:
    UEMaterialChangeProperty() : UEMaterial(UEMaterialType::ChangeProperty) {}

    bool Begin(const MaterialParam& param) override;
    void Update(float deltime) override;

protected:
    void SetMaterial(const std::string& shaderName) override;
    void RecoverMaterial() override;

private:
    /// `t` is the share of the time that remains: 0 writes the targets.
    void SetProperty(const MaterialPropertyList* list, float t);

    float mPercent = 1;
};

} // namespace RUDavado
