/*
 * Owns one object for each effect and runs them as a chain on the camera's image. The public
 * switches go through Toggle, which passes the request to the effect, stores its answer in the
 * public flag and wakes the component. Each Update advances the effects and disables the component
 * once none is on. OnRenderImage collects the bits of the active effects in a mask, and each
 * effect decides from that mask whether it draws. Awake must have filled the list before a switch
 * can have any effect.
 */
#include "render/post/UEImageEffect.h"

#include "core/UEGameObjectUtil.h"
#include "host/object/Scene.h"
#include "host/render/Camera.h"
#include "host/render/Graphics.h"
#include "host/render/RenderTexture.h"
#include "render/post/BlurringKinds.h"
#include "render/post/ColorKinds.h"
#include "render/post/TimedKinds.h"

namespace RUDavado {

// The list and the typed member that receives the result share one object, so a switch made
// through the member shows up in the chain.
template <class Kind>
Ref<Kind> UEImageEffect::AddKind() {
    const auto kind = New<Kind>(this);
    mImplementLst.Add(kind);
    return kind;
}

// The flag takes the effect's answer and not the request, so a refused switch-on leaves it false.
// Before Awake there is no effect object, and the flag stays untouched. Switching off does not
// disable the component, since others may still be on; Update finds that out.
template <class Kind, class Switch, class... Arguments>
bool UEImageEffect::Toggle(bool& flag, const Ref<Kind>& kind, Switch change, const Arguments&... arguments) {
    if (!kind)
        return false;
    flag = std::invoke(change, *kind, arguments...);
    if (flag)
        Enabled(true);
    return flag;
}

void UEImageEffect::Awake() {
    curCamera = GetComponent<Camera>();
    // The order of these calls is the drawing order. Bloom must precede dead gray, and depth of
    // field must precede the camera effect, because the later one works on the earlier one's
    // result.
    mBlendColor = AddKind<UEImageEffectBlendColor>();
    mLoadingDungeon = AddKind<UEImageEffectLoadingDungeon>();
    mTimeWalk = AddKind<UEImageEffectTimeWalk>();
    mBadHurt = AddKind<UEImageEffectBadHurt>();
    mBlackFade = AddKind<UEImageEffectBlackFade>();
    mBloom = AddKind<UEImageEffectBloom>();
    mDeadGray = AddKind<UEImageEffectDeadGray>();
    mDepthOfField = AddKind<UEImageEffectDepthOfField>();
    mBlur = AddKind<UEImageEffectBlur>();
    mCameraEffect = AddKind<UEImageEffectCameraEffect>();
}

void UEImageEffect::Start() {
    if (PostPasses::DeviceSupportsImageEffects())
        return;
    Release();
    UEGameObjectUtil::Destroy(this);
}

void UEImageEffect::Update() {
    bool anyOn = false;
    // The operator does not short-circuit, so every effect advances even after one has reported
    // that it is on.
    for (const Ref<UEImageEffectImplement>& kind : mImplementLst)
        anyOn |= kind->Update();
    if (!anyOn)
        Enabled(false);
}

void UEImageEffect::OnRenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
    // A mask other than 0 proves that the list is filled, and so that mDepthOfField, set in the
    // same Awake, can be used below.
    int mask = 0;
    for (const Ref<UEImageEffectImplement>& kind : mImplementLst)
        mask |= kind->GetMask();
    // Depth of field that cannot draw would leave grading nothing to work on, and bar the rest for no gain.
    if (mask != 0 && !mDepthOfField->CanRender(mask))
        mask &= ~mDepthOfField->GetMask();

    // A copy, because an effect receives it by reference and may replace it with its own result
    // for the next one. The source stays intact for the plain copy at the end.
    Ref<RenderTexture> input = source;
    bool drawn = false;
    for (const Ref<UEImageEffectImplement>& kind : mImplementLst) {
        if (kind->CanRender(mask)) {
            kind->OnRenderImage(input, destination, mask);
            drawn = true;
        }
    }
    // The destination has to be filled even when no effect agreed to draw.
    if (!drawn)
        Graphics::Blit(source, destination);
}

void UEImageEffect::OnDisable() {
    for (const Ref<UEImageEffectImplement>& kind : mImplementLst)
        kind->OnDisable();
}

void UEImageEffect::OnDestroy() {
    Release();
}

// The member is emptied before the loop, so the call from OnDestroy finds nothing left to do after
// the one from Start.
void UEImageEffect::Release() {
    for (const Ref<UEImageEffectImplement>& kind : std::exchange(mImplementLst, {}))
        kind->Release();
}

bool UEImageEffect::SetBlendColor(bool isblend, const Color& blendColor) {
    return Toggle(isBlendColor, mBlendColor, &UEImageEffectBlendColor::SetBlendColorEffect, isblend, blendColor);
}

bool UEImageEffect::SetBlackFade(bool isFadeInBlack, float changeTime) {
    return Toggle(isBlackFade, mBlackFade, &UEImageEffectBlackFade::SetBlackFadeEffect, isFadeInBlack, changeTime);
}

bool UEImageEffect::SetDeadEffect(bool isDead, float changeTime) {
    // Switching off also answers false, so bad hurt is ended only when the gray really comes on.
    if (!Toggle(isDeadGray, mDeadGray, &UEImageEffectDeadGray::SetDeadEffect, isDead, changeTime))
        return false;
    mBadHurt->SetBadHurt(false);
    return true;
}

bool UEImageEffect::SetBadHurt(bool isTrue) {
    return Toggle(isBadHurt, mBadHurt, &UEImageEffectBadHurt::SetBadHurt, isTrue);
}

bool UEImageEffect::SetBloom(bool isbloom) {
    // The values go first, so that bloom starts with the current public fields.
    ResetBloomValue();
    return Toggle(isShowBloomNew, mBloom, &UEImageEffectBloom::SetBloom, isbloom);
}

void UEImageEffect::ResetBloomValue() {
    if (mBloom)
        mBloom->SetBloomValue(bloomIntensity, bloomThreshhold, BloomForUI);
}

bool UEImageEffect::SetBlur(bool blur) {
    return Toggle(isBlur, mBlur, &UEImageEffectBlur::SetBlur, blur);
}

bool UEImageEffect::SetCameraEffect(bool start, float hue, float saturation, float value, float contrast,
                                    float temperature, bool invertOn, bool temperOn) {
    return Toggle(isCameraEffect, mCameraEffect, &UEImageEffectCameraEffect::SetCameraEffect, start, hue, saturation,
                  value, contrast, temperature, invertOn, temperOn);
}

bool UEImageEffect::DepthOfField(bool isOpen, float distance, bool bforce) {
    return Toggle(isDepthOfField, mDepthOfField, &UEImageEffectDepthOfField::SetDepthOfField, isOpen, distance, bforce);
}

bool UEImageEffect::TimeWalk(bool blurToBlack) {
    return Toggle(isTimeWalking, mTimeWalk, &UEImageEffectTimeWalk::SetTimeWalk, blurToBlack);
}

bool UEImageEffect::LoadingDungeon() {
    return Toggle(isLoadingDungeon, mLoadingDungeon, &UEImageEffectLoadingDungeon::SetLoadingDungeon);
}

void UEImageEffect::ResetAllEffect() {
    SetBlendColor(false, Color::Black());
    // The -1 has no effect here, as a fade that is switched off returns before it reads the time.
    SetBlackFade(false, -1);
    SetBadHurt(false);
    SetBloom(false);
    SetBlur(false);
    SetCameraEffect(false, 0, 0, 0, 0, 0, false, false);
    SetDeadEffect(false, -1);
    DepthOfField(false, 0, false);
    TimeWalk(false);
    // This effect has no switch for off, so it is stopped directly. That bypasses Toggle, and the
    // flag must be cleared by hand.
    if (mLoadingDungeon)
        mLoadingDungeon->OnDisable();
    isLoadingDungeon = false;
}

} // namespace RUDavado
