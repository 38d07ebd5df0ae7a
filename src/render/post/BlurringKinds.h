#pragma once

#include "render/post/UEImageEffectImplement.h"

namespace RUDavado {

// The image effects that blur the frame. Low-memory devices refuse them. Each switch answers the new state.

/// Makes bright parts glow. With dead gray on too, it hands its result to that instead of writing the frame.
class UEImageEffectBloom : public UEImageEffectImplement {
public:
    explicit UEImageEffectBloom(const Handle<UEImageEffect>& parent);

    bool SetBloom(bool isBloom);
    void SetBloomValue(float bloomIntensity, float bloomThreshhold, bool bloomforui);

    void OnRenderImage(Ref<RenderTexture>& source, const Ref<RenderTexture>& destination, int mask) override;

private:
    float mBloomIntensity = 0.5f;
    float mBloomThreshhold = 0.5f;
    bool mBloomForUI = false;
};

class UEImageEffectBlur : public UEImageEffectImplement {
public:
    explicit UEImageEffectBlur(const Handle<UEImageEffect>& parent);

    bool SetBlur(bool blur);

    void OnRenderImage(Ref<RenderTexture>& source, const Ref<RenderTexture>& destination, int mask) override;
};

/// Blurs what lies off the focus. While it is on, the camera draws into its textures, and it bars all other kinds but
/// colour grading.
class UEImageEffectDepthOfField : public UEImageEffectImplement {
public:
    explicit UEImageEffectDepthOfField(const Handle<UEImageEffect>& parent);

    /// `bforce` allows it on a low-memory device.
    bool SetDepthOfField(bool isOpen, float distance, bool bforce);

    bool CanRender(int mask) override;
    bool Update() override;
    void OnDisable() override;
    void OnRenderImage(Ref<RenderTexture>& source, const Ref<RenderTexture>& destination, int mask) override;

private:
    void ResetCameraBuffer();

    UEPostDepthOfFieldParam mParam;
};

} // namespace RUDavado
