#pragma once

#include "core/Prelude.h"

namespace Host {
class Camera;
class RenderTexture;
} // namespace Host

namespace RUDavado {

/// Lets shaders fade far geometry into the sky instead of cutting it off: it publishes "_cullBlendRange", a small
/// picture of the sky as "_skyTex", and the keyword "CULL_BLEND_ON". One for the process; main thread only.
class UECameraCullBlend : public Object {
public:
    /// `Noise` acts as `None`.
    enum class CullBlendType { None = 0, Sky = 1, Noise = 2 };

    static Ref<UECameraCullBlend> GetInstance();

    void SetCullBlendRange(float near, float far);
    /// Without a main camera the type is recorded, but nothing is built until it has been changed and set again.
    void SetCullType(CullBlendType type);
    CullBlendType BlendType() const { return mCullBlendType; }
    float GetFarClipPlane() const;

    /// Keeps the sky camera in step with the main one.
    void Update();
    /// Nothing needs doing, since the picture is drawn anew in every frame.
    void OnSkyChange();
    void Destroy();

private:
    void BuildSky();
    void DropSky();
    void createSkyRenderTexture(const Handle<Camera>& mainCamera);

    static Ref<UECameraCullBlend> instance;

    float Far = 0;
    float Near = 0;
    Ref<RenderTexture> skyTexture;
    Handle<Camera> skyBoxCam;
    Handle<Camera> mainCam;
    CullBlendType mCullBlendType = CullBlendType::None;
};

} // namespace RUDavado
