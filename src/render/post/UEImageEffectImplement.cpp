/*
 * Gives the kinds of effect their common ground: a material made on demand, the on/off state, the
 * decision whether a kind may draw in a frame, and the return of temporary textures. The bits from
 * GetMask make up a frame's mask, which CanRender tests against the kind's rivals. Unless a kind
 * overrides OnRenderImage, the picture is copied unchanged.
 */
#include "render/post/UEImageEffectImplement.h"

#include "client/RUDavadoRoot.h"
#include "core/UEGameObjectUtil.h"
#include "host/render/Camera.h"
#include "host/render/Graphics.h"
#include "host/render/Material.h"
#include "host/render/RenderTexture.h"
#include "render/post/UEImageEffect.h"

namespace RUDavado {

UEImageEffectImplement::UEImageEffectImplement(const Handle<UEImageEffect>& parent, int index, std::string shaderName)
    : mShaderName(std::move(shaderName)), mCurCamera(parent ? parent->GetCamera() : nullptr), mParent(parent),
      mMask(index) {}

int UEImageEffectImplement::GetMask() const {
    return mActive ? BitOf(mMask) : 0;
}

Ref<Material> UEImageEffectImplement::GetMaterial() {
    return PostPasses::EnsureMaterial(mMaterial, mShaderName);
}

bool UEImageEffectImplement::IsSupported() {
    return PostPasses::IsSupported(GetMaterial());
}

bool UEImageEffectImplement::CanRender(int mask) {
    // The rivals are depth of field and every lower index. For BAD_HURT (3) that is 256 | 7 = 263:
    // with bloom also on the mask is 8 + 16 = 24, which shares no bit, so it may draw; time walk
    // adds 2 and stops it.
    const int rivals = BitOf(DEPTH_FIELD) | (BitOf(mMask) - 1);
    return mActive && mCurCamera && (mask & rivals) == 0 && IsSupported();
}

bool UEImageEffectImplement::Update() {
    return mActive;
}

void UEImageEffectImplement::OnDisable() {
    mActive = false;
    ReleaseBloomTexture();
    ReleaseBlurTexture();
}

void UEImageEffectImplement::Release() {
    mCurCamera.Reset();
    mParent.Reset();
    UEGameObjectUtil::Destroy(std::exchange(mMaterial, {}));
}

void UEImageEffectImplement::OnRenderImage(Ref<RenderTexture>& source, const Ref<RenderTexture>& destination,
                                           int mask) {
    Graphics::Blit(source, destination);
}

TextureFormat UEImageEffectImplement::GetHighFormat() {
    return PostPasses::HighFormat();
}

TextureFormat UEImageEffectImplement::GetLowFormat() {
    return PostPasses::LowFormat();
}

bool UEImageEffectImplement::IgnoreInLowMemory() {
    return RUDavadoRoot::IsLowMemoryIphone();
}

float UEImageEffectImplement::FocalDistance01(float distance) const {
    return mCurCamera ? PostPasses::FocalDistance01(*mCurCamera, distance) : 0;
}

bool UEImageEffectImplement::SwitchIfSupported(bool on) {
    // A true answer means that the kind is now on. Switching off successfully answers false, just
    // as a refusal does.
    if (!IsSupported())
        return false;
    mActive = on;
    return on;
}

void UEImageEffectImplement::Draw(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
    // Reads the cached material directly, so GetMaterial must have run before; CanRender sees to
    // that through IsSupported.
    Graphics::Blit(source, destination, mMaterial);
}

void UEImageEffectImplement::ReleaseBloomTexture() {
    PostPasses::GiveBack(mBloomDownRT);
    PostPasses::GiveBack(mBloomBlursRT1);
    PostPasses::GiveBack(mBloomBlursRT2);
}

void UEImageEffectImplement::ReleaseBlurTexture() {
    for (Ref<RenderTexture>* slot : {&mRenderRT, &mDepthRT, &mBlurRT1, &mBlurRT2})
        PostPasses::GiveBack(*slot);
}

void UEImageEffectImplement::ReleaseCameraTarget() {
    if (mCurCamera)
        mCurCamera->ClearTargetBuffers();
}

} // namespace RUDavado
