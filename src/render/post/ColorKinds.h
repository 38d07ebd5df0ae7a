#pragma once

#include "host/math/Color.h"
#include "render/AssetLease.h"
#include "render/post/UEImageEffectImplement.h"

namespace RUDavado {

// The image effects that change the frame's colours. Each switch answers the new state, and changes nothing when the
// shader is not supported.

/// Tints the whole frame.
class UEImageEffectBlendColor : public UEImageEffectImplement {
public:
    explicit UEImageEffectBlendColor(const Handle<UEImageEffect>& parent);

    bool SetBlendColorEffect(bool isblend, const Color& bcolor);

    void OnRenderImage(Ref<RenderTexture>& source, const Ref<RenderTexture>& destination, int mask) override;

private:
    Color blendColor;
};

/// Lays blood over the frame's edges.
class UEImageEffectBadHurt : public UEImageEffectImplement {
public:
    explicit UEImageEffectBadHurt(const Handle<UEImageEffect>& parent);

    bool SetBadHurt(bool isbadhurt);

    void Release() override;
    void OnRenderImage(Ref<RenderTexture>& source, const Ref<RenderTexture>& destination, int mask) override;

private:
    void LoadBadHurtTextureCallBack();

    Ref<Texture> mBadTexture;
    AssetLease mTextureLease;
};

/// Colour grading. It is the one kind that draws on top of depth of field.
class UEImageEffectCameraEffect : public UEImageEffectImplement {
public:
    explicit UEImageEffectCameraEffect(const Handle<UEImageEffect>& parent);

    /// Switching off keeps the former values.
    bool SetCameraEffect(bool start, float hue, float saturation, float value, float contrast, float temperature,
                         bool invertOn, bool temperOn);

    bool CanRender(int mask) override;
    void OnRenderImage(Ref<RenderTexture>& source, const Ref<RenderTexture>& destination, int mask) override;

private:
    CameraEffectParam mCameraEffectParam;
};

} // namespace RUDavado
