/*
 * Runs the camera's post-processing from a set of flags, with materials made on demand and kept by
 * shader path. The switches set flags and parameters, and answer whether the request was carried
 * out, not whether the effect is on. Update ends what has run its time and disables the component
 * when no flag is left. OnRenderImage draws the first effect in a fixed order whose flag is set
 * and whose material is usable. Depth of field also redirects the camera into textures held here,
 * so those must be detached from the camera before they are given back.
 */
#include "render/post/UEImageEffect1.h"

#include "client/RUDavadoRoot.h"
#include "core/UEGameObjectUtil.h"
#include "files/RUDavadoFileUtil.h"
#include "host/object/Log.h"
#include "host/object/Scene.h"
#include "host/render/Camera.h"
#include "host/render/Graphics.h"
#include "host/render/LensFlare.h"
#include "host/render/Material.h"
#include "host/render/RenderTexture.h"
#include "render/material/UEMaterialUtil.h"

#include <fmt/format.h>

namespace RUDavado {

using namespace PostPasses;

void UEImageEffect1::Awake() {
    curCamera = GetComponent<Camera>();
}

void UEImageEffect1::Start() {
    if (DeviceSupportsImageEffects()) {
        mBloodLease.Request(RUDavadoFileUtil::ShaderBadTexPath, {this, &UEImageEffect1::OnLoadBloodTexture});
        return;
    }
    Release();
    UEGameObjectUtil::Destroy(this);
}

// The material is made here if need be, so the texture is already in it when bad hurt is first
// drawn. A failed load makes no material and sets nothing.
void UEImageEffect1::OnLoadBloodTexture(const std::string& name, const Ref<Object>& asset) {
    if (const Ref<Material> material = MaterialIf(static_cast<bool>(asset), kBadHurtShader))
        material->SetTexture("_BloodTex", As<Texture>(asset));
}

// The first call for a path fills its slot, and later calls answer the same material, so values
// set on it last from one frame to the next. An unsupported material stays in its slot until
// Release, but callers get null.
Ref<Material> UEImageEffect1::MaterialOf(const std::string& shader) {
    const Ref<Material> material = EnsureMaterial(mMaterials[shader], shader);
    return IsSupported(material) ? material : nullptr;
}

// Tests the flag first, so no material is made for an effect that is off.
Ref<Material> UEImageEffect1::MaterialIf(bool flag, const std::string& shader) {
    return flag ? MaterialOf(shader) : nullptr;
}

void UEImageEffect1::SwitchOn(bool& flag) {
    flag = true;
    Enabled(true);
}

bool UEImageEffect1::IsNeeded() const {
    const bool anyFlag = isBlendColor || isCameraEffect || isDeadGray || isBadHurt || isBlackFade || isShowBloomNew ||
                         isTimeWalking || isLoadingDungeon || isDepthOfField || isBlur;
    return anyFlag && DeviceSupportsImageEffects();
}

bool UEImageEffect1::DepthOfField(bool isOpen, float distance, bool bforce) {
    if (!isOpen) {
        isDepthOfField = false;
        ReleaseBlurTexture();
        return true;
    }
    // Tested before anything changes, so a refused request leaves the present focus and flag as
    // they were.
    if ((IgnoreInLowMemory() && !bforce) || !MaterialOf(kDepthOfFieldShader))
        return false;
    SwitchOn(isDepthOfField);
    // Done at once, so the camera has its textures without waiting for the size check in Update.
    ResetCameraBuffer();
    _depthOfFieldParam.focusDistance = distance;
    return true;
}

bool UEImageEffect1::SetBlur(bool blur) {
    if (blur) {
        SwitchOn(isBlur);
    } else {
        // The two blur textures are shared with depth of field, whose drawing passes the same
        // slots to Blur again.
        isBlur = false;
        GiveBack(blur1);
        GiveBack(blur2);
    }
    return true;
}

bool UEImageEffect1::LoadingDungeon() {
    if (!MaterialOf(kLoadingDungeonShader))
        return false;
    SwitchOn(isLoadingDungeon);
    _loadingDungeonParam = {};
    return true;
}

bool UEImageEffect1::TimeWalk(bool blurToBlack) {
    const Ref<Material> material = MaterialOf(kTimeWalkShader);
    if (!material || !curCamera)
        return false;
    // Lowered during the capture, so that an earlier walk is not drawn into the new frozen
    // picture.
    isTimeWalking = false;
    Enabled(true);
    // The argument is a direction here, not on or off: false runs the factor from 1 down to 0.
    _timeWalkParam.Start(*curCamera, *material, blurToBlack);
    isTimeWalking = true;
    return true;
}

bool UEImageEffect1::SetBlackFade(bool isFadeInBlack, float changeTime) {
    if (!MaterialOf(kBlackFadeShader))
        return false;
    // Set for both directions, because a fade back has to be drawn until it is over. Update then
    // clears the flag.
    SwitchOn(isBlackFade);
    _blackFadeParam.Start(isFadeInBlack, changeTime);
    return true;
}

bool UEImageEffect1::SetBadHurt(bool isTrue) {
    if (!MaterialOf(kBadHurtShader))
        return false;
    isBadHurt = false;
    if (isTrue)
        SwitchOn(isBadHurt);
    return true;
}

bool UEImageEffect1::SetDeadEffect(bool isDead, float changeTime) {
    // A falling ramp begins at full strength, so fading back when no gray is showing would make
    // the picture jump to gray.
    if (!MaterialOf(kDeadGrayShader) || (!isDead && !isDeadGray))
        return false;
    if (isDead)
        isBadHurt = false;
    SwitchOn(isDeadGray);
    _deadParam.Start(isDead, changeTime);
    return true;
}

bool UEImageEffect1::SetCameraEffect(bool start, float hue, float saturation, float value, float contrast,
                                     float temperature, bool invertOn, bool temperOn) {
    if (!MaterialOf(kGradingShader))
        return false;
    isCameraEffect = false;
    if (start) {
        // The values are matched by position, so this order must follow the fields of
        // CameraEffectParam. Two swapped numbers would still compile.
        mCameraEffectParam = {hue, saturation, value, contrast, temperature, invertOn, temperOn};
        SwitchOn(isCameraEffect);
    }
    return true;
}

bool UEImageEffect1::SetBloom(bool isBloom) {
    if (isBloom) {
        SwitchOn(isShowBloomNew);
    } else {
        isShowBloomNew = false;
        ReleaseBloomTexture();
    }
    return true;
}

void UEImageEffect1::ResetAllEffect() {
    isBlendColor = isDeadGray = BloomForUI = isCameraEffect = isBlackFade = isBadHurt = isTimeWalking = false;
    // A new record is a rising ramp, so the tests in Update for a finished fall do not apply to
    // it.
    _deadParam = {};
    _blackFadeParam = {};
    SetBloom(false);
    DepthOfField(false, 0, false);
    SetBlur(false);
}

bool UEImageEffect1::IgnoreInLowMemory() {
    return RUDavadoRoot::IsLowMemoryIphone();
}

// Without a camera the answer is 0, which stands for the near plane.
float UEImageEffect1::FocalDistance01(float distance) const {
    return curCamera ? PostPasses::FocalDistance01(*curCamera, distance) : 0;
}

Handle<Transform> UEImageEffect1::CameraTrans() const {
    return curCamera ? curCamera->GetTransform() : nullptr;
}

// The search is repeated on each call until a flare is found, and its transform is then kept.
Handle<Transform> UEImageEffect1::LensFlareTrans() {
    if (!lensFlareTrans) {
        if (const Handle<LensFlare> flare = Objects::FindComponent<LensFlare>())
            lensFlareTrans = flare->GetTransform();
    }
    return lensFlareTrans;
}

void UEImageEffect1::Update() {
    if (!IsNeeded()) {
        Enabled(false);
        return;
    }
    UpdateLoadingDungeon();
    UpdateTimeWalk();
    // Only a finished fall ends the effect. A finished rise keeps its flag and holds full
    // strength.
    if (!_deadParam.IsIncrease && _deadParam.IsOver())
        isDeadGray = false;
    if (!_blackFadeParam.IsIncrease && _blackFadeParam.IsOver())
        isBlackFade = false;
    // This also serves a flag that comes from a template, and one that outlasted a time of being disabled.
    if (isDepthOfField && curCamera && !HasCameraSize(mRenderRT, *curCamera))
        ResetCameraBuffer();
}

void UEImageEffect1::UpdateLoadingDungeon() {
    if (!isLoadingDungeon)
        return;
    const float elapsed = _loadingDungeonParam.Step();
    // At exactly ShowTime it is still on. In the frame that ends it, the false flag also keeps the
    // material from being touched.
    isLoadingDungeon = elapsed <= _loadingDungeonParam.ShowTime;
    if (const Ref<Material> material = MaterialIf(isLoadingDungeon, kLoadingDungeonShader))
        material->SetFloat("_TimeX", elapsed);
}

void UEImageEffect1::UpdateTimeWalk() {
    if (!isTimeWalking)
        return;
    const float progress = _timeWalkParam.Progress();
    // Backwards, 0.5 seconds of the 2 give a progress of 0.25 and a factor of 0.75, which
    // continues from the 1 that Start wrote.
    if (const Ref<Material> material = MaterialOf(kTimeWalkShader))
        material->SetFloat("_TimeFactor", _timeWalkParam.IsForward ? progress : 1 - progress);
    if (progress > 1) {
        isTimeWalking = false;
        _timeWalkParam.Reset();
        Log::Error(fmt::format("TimeWalk end {}", static_cast<float>(Time::GameSeconds())));
    }
}

void UEImageEffect1::OnRenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
    Ref<Material> material;
    // Besides answering, this leaves the material for the branch it opens. An effect that is on
    // but has no usable shader answers false, so the next one gets its turn.
    const auto chosen = [&](bool flag, const std::string& shader) {
        material = MaterialIf(flag, shader);
        return static_cast<bool>(material);
    };

    if (chosen(isBlendColor, kBlendColorShader)) {
        material->SetColor(UEMaterialUtil::Property_TintColor, blendColor);
        Graphics::Blit(source, destination, material);
    } else if (chosen(isTimeWalking, kTimeWalkShader) || chosen(isLoadingDungeon, kLoadingDungeonShader)) {
        // The test above stops at the first success, so the material is the time walk's when both
        // are on.
        Graphics::Blit(source, destination, material);
    } else if (DrawDepthOfField(destination)) {
        // Grading goes over the finished picture, so the destination is both read and written.
        if (chosen(isCameraEffect, kGradingShader))
            Grade(material, mCameraEffectParam, destination, destination);
    } else if (chosen(isBlur, kDepthOfFieldShader)) {
        // The plain blur borrows the depth-of-field material, and its result is left in blur1.
        Blur(material, source, blur1, blur2);
        Graphics::Blit(blur1, destination);
    } else if (chosen(isDeadGray, kDeadGrayShader)) {
        material->SetFloat("_GrayFactor", _deadParam.Factor());
        Graphics::Blit(source, destination, material);
    } else if (chosen(isCameraEffect, kGradingShader)) {
        Grade(material, mCameraEffectParam, source, destination);
    } else if (chosen(isBlackFade, kBlackFadeShader)) {
        material->SetFloat("_blackFactor", _blackFadeParam.Factor());
        Graphics::Blit(source, destination, material);
    } else if (chosen(isBadHurt, kBadHurtShader)) {
        Graphics::Blit(source, destination, material);
    } else if (chosen(isShowBloomNew, kBloomShader)) {
        PrepareGlow(material, {bloomIntensity, bloomThreshhold, BloomForUI}, source, bloomDown, bloomBlurs1,
                    bloomBlurs2);
        Graphics::Blit(source, destination, material, kBloomComposePass);
    } else {
        Graphics::Blit(source, destination);
    }
}

// Works from the textures the camera was redirected to, not from the filter's source. It answers
// false when a part is missing, so that the caller can go on to the other effects.
bool UEImageEffect1::DrawDepthOfField(const Ref<RenderTexture>& destination) {
    const Ref<Material> material = MaterialIf(isDepthOfField, kDepthOfFieldShader);
    if (!material || !curCamera || !mRenderRT || !mDepthRT)
        return false;
    // Bound by position, so these names depend on the order of the record's three fields.
    const auto& [distance, nearScale, farScale] = _depthOfFieldParam;
    Blur(material, mRenderRT, blur1, blur2);
    ComposeDepthOfField(material, *curCamera, {distance, nearScale, farScale}, mRenderRT, mDepthRT, blur1, destination);
    return true;
}

void UEImageEffect1::ResetCameraBuffer() {
    constexpr int kDepthBits = 16;
    if (curCamera)
        RedirectCamera(*curCamera, mRenderRT, mDepthRT, kDepthBits);
}

void UEImageEffect1::ReleaseBlurTexture() {
    // The camera must stop drawing into these textures before they go back, or it would go on
    // writing into one that has a new user. Without mRenderRT there is no redirection to undo.
    if (curCamera && mRenderRT)
        curCamera->ClearTargetBuffers();
    for (Ref<RenderTexture>* slot : {&mRenderRT, &mDepthRT, &blur1, &blur2})
        GiveBack(*slot);
}

void UEImageEffect1::ReleaseBloomTexture() {
    GiveBack(bloomDown);
    GiveBack(bloomBlurs1);
    GiveBack(bloomBlurs2);
}

// The flags are left alone, and Update restores the camera's textures if depth of field is still
// wanted.
void UEImageEffect1::OnDisable() {
    ReleaseBloomTexture();
    ReleaseBlurTexture();
    _timeWalkParam.FreeFrozenFrame();
}

void UEImageEffect1::OnDestroy() {
    Release();
}

void UEImageEffect1::Release() {
    mBloodLease.Release();
    for (const Ref<Material>& material : mMaterials.Values())
        UEGameObjectUtil::Destroy(material);
    // Cleared after the destruction, because EnsureMaterial makes a new material only for an empty
    // slot and would otherwise answer a destroyed one. It also leaves nothing to destroy twice
    // when OnDestroy follows Start's call.
    mMaterials.Clear();
    _timeWalkParam.FreeFrozenFrame();
}

} // namespace RUDavado
