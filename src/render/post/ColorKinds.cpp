/*
 * Recolours the frame with one draw per kind, from values that the setters store or, for the
 * blood, from a texture bound to the material. Shader support is settled before anything is stored
 * or loaded, so a refused call leaves the former values in place. Grading treats the mask
 * differently from the other two, because it may follow depth of field in the same frame.
 */
#include "render/post/ColorKinds.h"

#include "files/RUDavadoFileUtil.h"
#include "host/render/Material.h"
#include "host/render/RenderTexture.h"
#include "render/material/UEMaterialUtil.h"

namespace RUDavado {

UEImageEffectBlendColor::UEImageEffectBlendColor(const Handle<UEImageEffect>& parent)
    : UEImageEffectImplement(parent, BLEND_COLOR, PostPasses::kBlendColorShader) {}

bool UEImageEffectBlendColor::SetBlendColorEffect(bool isblend, const Color& bcolor) {
    // Tested ahead of the switch because the colour is stored even when switching off, and an
    // unsupported shader must leave it untouched.
    if (!IsSupported())
        return false;
    blendColor = bcolor;
    return SwitchIfSupported(isblend);
}

void UEImageEffectBlendColor::OnRenderImage(Ref<RenderTexture>& source, const Ref<RenderTexture>& destination,
                                            int mask) {
    mMaterial->SetColor(UEMaterialUtil::Property_TintColor, blendColor);
    Draw(source, destination);
}

UEImageEffectBadHurt::UEImageEffectBadHurt(const Handle<UEImageEffect>& parent)
    : UEImageEffectImplement(parent, BAD_HURT, PostPasses::kBadHurtShader) {}

bool UEImageEffectBadHurt::SetBadHurt(bool isbadhurt) {
    // The answer is false for switching off as well, so the texture is loaded only on the way on.
    // Later calls reuse it until Release.
    if (!SwitchIfSupported(isbadhurt))
        return false;
    if (!mBadTexture) {
        mBadTexture = As<Texture>(mTextureLease.Load(RUDavadoFileUtil::ShaderBadTexPath));
        LoadBadHurtTextureCallBack();
    }
    return true;
}

void UEImageEffectBadHurt::LoadBadHurtTextureCallBack() {
    if (mBadTexture && mMaterial)
        mMaterial->SetTexture("_BloodTex", mBadTexture);
}

void UEImageEffectBadHurt::Release() {
    UEImageEffectImplement::Release();
    mTextureLease.Release();
    // Emptying this makes the next switch-on load the texture again and bind it to the material in
    // use by then.
    mBadTexture.Reset();
}

void UEImageEffectBadHurt::OnRenderImage(Ref<RenderTexture>& source, const Ref<RenderTexture>& destination, int mask) {
    Draw(source, destination);
}

UEImageEffectCameraEffect::UEImageEffectCameraEffect(const Handle<UEImageEffect>& parent)
    : UEImageEffectImplement(parent, CAMERA_EFFECT, PostPasses::kGradingShader) {}

bool UEImageEffectCameraEffect::SetCameraEffect(bool start, float hue, float saturation, float value, float contrast,
                                                float temperature, bool invertOn, bool temperOn) {
    if (!SwitchIfSupported(start))
        return false;
    mCameraEffectParam = {hue, saturation, value, contrast, temperature, invertOn, temperOn};
    return true;
}

bool UEImageEffectCameraEffect::CanRender(int mask) {
    // Depth of field bars the others, and so clears the way.
    return UEImageEffectImplement::CanRender(mask & BitOf(DEPTH_FIELD) ? 0 : mask);
}

void UEImageEffectCameraEffect::OnRenderImage(Ref<RenderTexture>& source, const Ref<RenderTexture>& destination,
                                              int mask) {
    // Depth of field writes its composed frame to `destination`, so with its bit set that is the
    // picture to grade, and it must have drawn before this. Without it the input is `source`.
    PostPasses::Grade(mMaterial, mCameraEffectParam, mask & BitOf(DEPTH_FIELD) ? destination : source, destination);
}

} // namespace RUDavado
