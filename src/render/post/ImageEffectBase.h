#pragma once

#include "host/math/Vector4.h"
#include "host/object/Behaviour.h"
#include "host/render/RenderHooks.h"
#include "render/AssetLease.h"

namespace Host {
class Material;
} // namespace Host

namespace RUDavado {

/// Base of the image effects that sit on a camera by themselves, outside the chain. Each draws the frame through one
/// material, and passes it on unchanged while its shader cannot be found.
class ImageEffectBase : public Behaviour, public ImageFilter {
public:
    /// Made on first use. May be null.
    Ref<Material> Mat();
    /// Asks for the textures that the effect needs.
    UE_MESSAGE virtual void LoadResources();

    void OnRenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) override;

protected:
    explicit ImageEffectBase(std::string shaderPath) : mShaderPath(std::move(shaderPath)) {}

    void OnDestroy() override;
    /// Does nothing without a material.
    void SetProperty(const std::string& name, const Vector4& value);

    Ref<Material> mMat;

private:
    std::string mShaderPath;
};

class SepiaTone : public ImageEffectBase {
public:
    SepiaTone();

    /// From 0, the frame as it is, to 1, all sepia.
    void SetGlass(float value);
};

/// Smears the frame away from a centre.
class MotionBlur : public ImageEffectBase {
public:
    MotionBlur();

    /// `x` and `y`: the smear's length, as a share of the way to the centre.
    void Offset(const Vector4& offset);
    /// `x` and `y`: from 0 to 1 across the frame.
    void Center(const Vector4& center);
};

/// Makes the frame waver. It needs `LoadResources` first.
class HeatDistortion : public ImageEffectBase {
public:
    HeatDistortion();

    /// How fast the noise drifts.
    void HeatTime(float value);
    /// How far it pushes, as a share of the frame.
    void HeatForce(float value);
    /// How often it repeats across the frame.
    void HeatScale(float value);
    /// The clock of the drift, in seconds.
    void RealTime(float value);

    void LoadResources() override;

protected:
    void OnDestroy() override;

private:
    void LoadTextureCallBack(const std::string& name, const Ref<Object>& asset);

    AssetLease mNoiseLease;
};

} // namespace RUDavado
