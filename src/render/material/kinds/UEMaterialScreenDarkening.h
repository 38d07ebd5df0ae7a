#pragma once

#include "render/material/UEMaterial.h"

namespace RUDavado {

/// Drives the size ("_Process") and the colour ("_TintColor") of an effect that darkens the screen. The last values
/// stay on its renderers.
class UEMaterialScreenDarkening : public UEMaterial {
public:
    UEMaterialScreenDarkening() : UEMaterial(UEMaterialType::ScreenDarkening) {}

    bool Begin(const MaterialParam& param) override;
    void Update(float deltime) override;
    void OnResetClass() override;

protected:
    void SetMaterial(const std::string& shaderName) override;
    void RecoverMaterial() override;
    /// All of the object's renderers: these are on the effect layer, which other kinds leave alone.
    List<Handle<Renderer>> GetActiveRender() const override;

private:
    float GetSize() const;
    float GetAlpha() const;
    void SetMaterialProperty();
    void SetProperty(float power);

    // The changes of size and of alpha in a second.
    float mPercent = 1;
    float mAlphaPercent = 0;
};

} // namespace RUDavado
