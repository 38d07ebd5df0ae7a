/*
 * Draws a camera's frame through a material that is made on demand from a shader path. Drawing and
 * the setters go through Mat(), so whichever comes first creates the material. Values live only in
 * that material, so one that is set while the shader cannot be found is lost.
 */
#include "render/post/ImageEffectBase.h"

#include "files/RUDavadoFileUtil.h"
#include "host/render/Graphics.h"
#include "host/render/Material.h"
#include "host/render/RenderTexture.h"
#include "render/material/UEMaterialUtil.h"
#include "render/post/PostPasses.h"

namespace RUDavado {

Ref<Material> ImageEffectBase::Mat() {
    // Asks again on each call, so a shader that was missing or has been unloaded is picked up as
    // soon as it can be found.
    return PostPasses::EnsureMaterial(mMat, mShaderPath);
}

void ImageEffectBase::LoadResources() {}

void ImageEffectBase::OnRenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
    if (Mat())
        Graphics::Blit(source, destination, mMat);
    else
        Graphics::Blit(source, destination);
}

void ImageEffectBase::OnDestroy() {
    mMat.Reset();
}

void ImageEffectBase::SetProperty(const std::string& name, const Vector4& value) {
    if (Mat())
        mMat->SetVector(name, value);
}

SepiaTone::SepiaTone() : ImageEffectBase("Assets&Resources&shader&ImageEffect&SepiaToneEffect.shader") {}

void SepiaTone::SetGlass(float value) {
    // The property is looked up first, so a shader that lacks it is left alone.
    if (Mat() && mMat->HasProperty(UEMaterialUtil::Property_Gloss))
        mMat->SetFloat(UEMaterialUtil::Property_Gloss, value);
}

MotionBlur::MotionBlur() : ImageEffectBase("Assets&Resources&shader&ImageEffect&MotionBlurEffect.shader") {}

void MotionBlur::Offset(const Vector4& offset) {
    SetProperty("_Offset", offset);
}

void MotionBlur::Center(const Vector4& center) {
    SetProperty("_Center", center);
}

HeatDistortion::HeatDistortion() : ImageEffectBase("Assets&Resources&shader&ImageEffect&HeatDistortion.shader") {}

void HeatDistortion::HeatTime(float value) {
    // SetProperty writes vectors, so the number travels in x with y at 0, as it does in the three
    // setters below.
    SetProperty("_HeatTime", {value, 0});
}

void HeatDistortion::HeatForce(float value) {
    SetProperty("_HeatForce", {value, 0});
}

void HeatDistortion::HeatScale(float value) {
    SetProperty("_HeatScale", {value, 0});
}

void HeatDistortion::RealTime(float value) {
    SetProperty("_RealTime", {value, 0});
}

void HeatDistortion::LoadResources() {
    // The noise reaches the material only when the callback runs; requesting it does not touch the
    // material.
    mNoiseLease.Request(RUDavadoFileUtil::ShaderHeatDistorTexPath, {this, &HeatDistortion::LoadTextureCallBack});
}

void HeatDistortion::LoadTextureCallBack(const std::string& name, const Ref<Object>& asset) {
    // A null asset leaves the material as it was. Otherwise Mat() creates the material here if no
    // setter or draw has done so yet.
    if (asset && Mat())
        mMat->SetTexture("_NoiseTex", As<Texture>(asset));
}

void HeatDistortion::OnDestroy() {
    // The lease belongs to this class and not to the base, so it has to be released here.
    mNoiseLease.Release();
    ImageEffectBase::OnDestroy();
}

} // namespace RUDavado
