/*
 * Switches three blurring effects on and off and draws them through textures kept between frames.
 * A switch-on refused for low memory returns before touching the state, so an effect that was
 * already on stays on. Bloom and blur work on the frame they are given, while depth of field
 * substitutes the texture its camera was redirected to. Drawing may reassign `source`, which is a
 * reference, so the caller goes on with the new texture.
 */
#include "render/post/BlurringKinds.h"

#include "host/render/Camera.h"
#include "host/render/Graphics.h"
#include "host/render/Material.h"
#include "host/render/RenderTexture.h"

namespace RUDavado {

UEImageEffectBloom::UEImageEffectBloom(const Handle<UEImageEffect>& parent)
    : UEImageEffectImplement(parent, BLOOM, PostPasses::kBloomShader) {}

bool UEImageEffectBloom::SetBloom(bool isBloom) {
    // It can always be switched off, in case the memory level has dropped since it was switched on.
    if (isBloom && IgnoreInLowMemory())
        return false;
    mActive = isBloom;
    if (!mActive)
        ReleaseBloomTexture();
    return mActive;
}

void UEImageEffectBloom::SetBloomValue(float bloomIntensity, float bloomThreshhold, bool bloomforui) {
    mBloomIntensity = bloomIntensity;
    mBloomThreshhold = bloomThreshhold;
    mBloomForUI = bloomforui;
}

void UEImageEffectBloom::OnRenderImage(Ref<RenderTexture>& source, const Ref<RenderTexture>& destination, int mask) {
    PostPasses::PrepareGlow(mMaterial, {mBloomIntensity, mBloomThreshhold, mBloomForUI}, source, mBloomDownRT,
                            mBloomBlursRT1, mBloomBlursRT2);
    // With dead gray on, the composed frame becomes the new `source` and `destination` stays
    // unwritten here. Otherwise mRenderRT is only a leftover from earlier frames and is given
    // back.
    if (mask & BitOf(DEAD_GRAY)) {
        PostPasses::Fit(mRenderRT, source->Width(), source->Height(), "DeadGrayRT");
        Graphics::Blit(source, mRenderRT, mMaterial, PostPasses::kBloomComposePass);
        source = mRenderRT;
    } else {
        PostPasses::GiveBack(mRenderRT);
        Graphics::Blit(source, destination, mMaterial, PostPasses::kBloomComposePass);
    }
}

UEImageEffectBlur::UEImageEffectBlur(const Handle<UEImageEffect>& parent)
    : UEImageEffectImplement(parent, BLUR, PostPasses::kDepthOfFieldShader) {}

bool UEImageEffectBlur::SetBlur(bool blur) {
    if (blur && IgnoreInLowMemory())
        return false;
    mActive = blur;
    if (!mActive)
        ReleaseBlurTexture();
    return mActive;
}

void UEImageEffectBlur::OnRenderImage(Ref<RenderTexture>& source, const Ref<RenderTexture>& destination, int mask) {
    // The result ends in mBlurRT1 at half the frame's size, and the copy stretches it over the
    // destination.
    PostPasses::Blur(mMaterial, source, mBlurRT1, mBlurRT2);
    Graphics::Blit(mBlurRT1, destination);
}

UEImageEffectDepthOfField::UEImageEffectDepthOfField(const Handle<UEImageEffect>& parent)
    : UEImageEffectImplement(parent, DEPTH_FIELD, PostPasses::kDepthOfFieldShader) {}

bool UEImageEffectDepthOfField::SetDepthOfField(bool isOpen, float distance, bool bforce) {
    if (!isOpen) {
        OnDisable();
        return false;
    }
    // The switch comes before the buffers, so an unsupported shader does not leave the camera
    // redirected. Calling this again while the effect is on refits the buffers and takes the new
    // distance.
    if ((IgnoreInLowMemory() && !bforce) || !SwitchIfSupported(true))
        return false;
    ResetCameraBuffer();
    mParam.FocusDistance = distance;
    return true;
}

void UEImageEffectDepthOfField::ResetCameraBuffer() {
    constexpr int kDepthBits = 24;
    if (mCurCamera)
        PostPasses::RedirectCamera(*mCurCamera, mRenderRT, mDepthRT, kDepthBits);
}

bool UEImageEffectDepthOfField::CanRender(int mask) {
    // The mask is ignored, so no other active kind can bar this one. The camera and both textures
    // are checked here because OnRenderImage uses them without a test.
    return mActive && mCurCamera && mRenderRT && mDepthRT && IsSupported();
}

bool UEImageEffectDepthOfField::Update() {
    // A missing texture counts as a wrong size too, so buffers that could not be made while there
    // was no camera are made once there is one.
    if (mActive && mCurCamera && !PostPasses::HasCameraSize(mRenderRT, *mCurCamera))
        ResetCameraBuffer();
    return mActive;
}

void UEImageEffectDepthOfField::OnDisable() {
    // The camera's target is released before the base shuts the effect down, while mActive still
    // tells whether it was redirected.
    if (mActive)
        ReleaseCameraTarget();
    UEImageEffectImplement::OnDisable();
}

void UEImageEffectDepthOfField::OnRenderImage(Ref<RenderTexture>& source, const Ref<RenderTexture>& destination,
                                              int mask) {
    // The camera drew the scene into mRenderRT, so the frame handed in is dropped.
    source = mRenderRT;
    PostPasses::Blur(mMaterial, source, mBlurRT1, mBlurRT2);
    PostPasses::ComposeDepthOfField(mMaterial, *mCurCamera, mParam, source, mDepthRT, mBlurRT1, destination);
}

} // namespace RUDavado
