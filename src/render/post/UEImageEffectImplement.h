#pragma once

#include "render/post/PostPasses.h"

namespace RUDavado {

class UEImageEffect;

/// Base of the kinds of effect that a `UEImageEffect` chain owns. Main thread only.
class UEImageEffectImplement : public Object {
public:
    // The kinds' indices. Of those that are on, as a rule only the lowest draws.
    static constexpr int BLEND_COLOR = 0;
    static constexpr int TIME_WALK = 1;
    static constexpr int LOAD_DUNGEON = 2;
    static constexpr int BAD_HURT = 3;
    static constexpr int BLOOM = 4;
    static constexpr int DEAD_GRAY = 5;
    static constexpr int BLUR = 6;
    static constexpr int BLACK_FADE = 7;
    static constexpr int DEPTH_FIELD = 8;
    static constexpr int CAMERA_EFFECT = 9;

    /// A kind's bit in a frame's mask, which tells the kinds that are on.
    static constexpr int BitOf(int index) { return 1 << index; }

    bool IsActive() const { return mActive; }
    /// Its bit while it is on, else 0.
    virtual int GetMask() const;
    /// Null while the shader cannot be found.
    virtual Ref<Material> GetMaterial();
    virtual bool IsSupported();
    /// Whether it may draw in a frame with that mask.
    virtual bool CanRender(int mask);
    /// Once a frame. Answers whether it is still on.
    virtual bool Update();
    /// Switches it off, and gives back its textures.
    virtual void OnDisable();
    virtual void Release();
    /// Called when `CanRender` allows. A kind may leave its result in `source`, for those after it.
    virtual void OnRenderImage(Ref<RenderTexture>& source, const Ref<RenderTexture>& destination, int mask);

    static TextureFormat GetHighFormat();
    static TextureFormat GetLowFormat();
    static bool IgnoreInLowMemory();
    /// 0 without a camera.
    float FocalDistance01(float distance) const;

protected:
    UEImageEffectImplement(const Handle<UEImageEffect>& parent, int index, std::string shaderName);

    /// The usual switch: false, with nothing changed, when the shader is not supported.
    bool SwitchIfSupported(bool on);
    /// Draws through all passes of the material.
    void Draw(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination);

    void ReleaseBloomTexture();
    void ReleaseBlurTexture();
    void ReleaseCameraTarget();

    Ref<Material> mMaterial;
    const std::string mShaderName;
    bool mActive = false;
    // Temporary textures, held from frame to frame.
    Ref<RenderTexture> mDepthRT;
    Ref<RenderTexture> mRenderRT;
    Ref<RenderTexture> mBlurRT1;
    Ref<RenderTexture> mBlurRT2;
    Ref<RenderTexture> mBloomDownRT;
    PostPasses::BloomLevels mBloomBlursRT1;
    PostPasses::BloomLevels mBloomBlursRT2;
    Handle<Camera> mCurCamera;
    Handle<UEImageEffect> mParent;
    /// The kind's index.
    const int mMask;
};

} // namespace RUDavado
