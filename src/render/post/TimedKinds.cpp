/*
 * Turns game time into shader values for the fades, the dungeon transition and the time walk. A
 * switch call starts a clock, Update then works out the strength or progress and answers whether
 * the effect is still on, and OnRenderImage draws with the material. The fades stay at full
 * strength until they are switched off. The two transitions stop themselves and clear their own
 * flag in the parent, because no switch call marks their end.
 */
#include "render/post/TimedKinds.h"

#include "core/UEGameObjectUtil.h"
#include "host/object/Time.h"
#include "host/render/Camera.h"
#include "host/render/Material.h"
#include "host/render/RenderTexture.h"
#include "render/Ramp.h"
#include "render/post/UEImageEffect.h"

namespace RUDavado {
namespace {

float Now() {
    return static_cast<float>(Time::GameSeconds());
}

} // namespace

// Only a negative time becomes the default: -1 gives 1 second, while 0 is kept as 0.
void PostRamp::Start(bool increase, float changeTime) {
    ChangeTime = changeTime < 0 ? DefaultChangeTime : changeTime;
    StartTime = Now();
    IsIncrease = increase;
}

float PostRamp::Factor() const {
    const float progress = Math::Clamp01(RampProgress(Now() - StartTime, ChangeTime));
    return IsIncrease ? progress : 1 - progress;
}

// The comparison is strict, so a ramp is not yet over at exactly ChangeTime.
bool PostRamp::IsOver() const {
    return Now() - StartTime > ChangeTime;
}

// The ramp is used only for rising. Switching off returns early, so the effect stops at once
// without fading back.
bool UEImageEffectFade::Switch(bool on, float changeTime) {
    if (!SwitchIfSupported(on))
        return false;
    mParam.Start(true, changeTime);
    // Set here as well, so that a frame drawn before the next Update does not show the strength of
    // an earlier fade.
    mFactor = mParam.Factor();
    return true;
}

bool UEImageEffectFade::Update() {
    if (mActive)
        mFactor = mParam.Factor();
    return mActive;
}

void UEImageEffectFade::OnRenderImage(Ref<RenderTexture>& source, const Ref<RenderTexture>& destination, int mask) {
    mMaterial->SetFloat("_GrayFactor", mFactor);
    Draw(source, destination);
}

UEImageEffectBlackFade::UEImageEffectBlackFade(const Handle<UEImageEffect>& parent)
    : UEImageEffectFade(parent, BLACK_FADE, PostPasses::kBlackFadeShader) {}

bool UEImageEffectBlackFade::SetBlackFadeEffect(bool isFadeInBlack, float changeTime) {
    return Switch(isFadeInBlack, changeTime);
}

UEImageEffectDeadGray::UEImageEffectDeadGray(const Handle<UEImageEffect>& parent)
    : UEImageEffectFade(parent, DEAD_GRAY, PostPasses::kDeadGrayShader) {}

bool UEImageEffectDeadGray::SetDeadEffect(bool isDead, float changeTime) {
    return Switch(isDead, changeTime);
}

// With bloom's bit taken out, the base test does not see bloom as a rival, and the gray can go
// over its result.
bool UEImageEffectDeadGray::CanRender(int mask) {
    return UEImageEffectFade::CanRender(mask & ~BitOf(BLOOM));
}

// A frame of 0.5 seconds counts as 0.03. At that pace the one-second show needs 34 frames, since
// 33 steps reach only 0.99.
float UEPostLoadingDungeonParam::Step() {
    CurTime += std::min(Time::Delta(), PostPasses::kLongestLoadingStepSeconds);
    return CurTime - StartTime;
}

UEImageEffectLoadingDungeon::UEImageEffectLoadingDungeon(const Handle<UEImageEffect>& parent)
    : UEImageEffectImplement(parent, LOAD_DUNGEON, PostPasses::kLoadingDungeonShader) {}

bool UEImageEffectLoadingDungeon::SetLoadingDungeon() {
    if (!SwitchIfSupported(true))
        return false;
    mParam = {Now(), Now()};
    mMaterial->SetFloat("_TimeX", 0);
    return true;
}

bool UEImageEffectLoadingDungeon::Update() {
    if (!mActive)
        return false;
    const float elapsed = mParam.Step();
    if (elapsed > mParam.ShowTime) {
        mActive = false;
        if (mParent)
            mParent->isLoadingDungeon = false;
    } else if (mMaterial) {
        mMaterial->SetFloat("_TimeX", elapsed);
    }
    return mActive;
}

void UEImageEffectLoadingDungeon::OnRenderImage(Ref<RenderTexture>& source, const Ref<RenderTexture>& destination,
                                                int mask) {
    Draw(source, destination);
}

void UEPostTimeWalkParam::Start(Camera& camera, Material& material, bool forward) {
    IsForward = forward;
    StartTime = Now();
    // A restarted walk may still hold its earlier picture, which must go before the slot is
    // overwritten.
    FreeFrozenFrame();
    CurWorldTexture = PostPasses::CaptureFrame(camera);
    material.SetTexture("_FreezeTex", CurWorldTexture);
    material.SetFloat("_TimeFactor", forward ? 0 : 1);
}

float UEPostTimeWalkParam::Progress() const {
    return (Now() - StartTime) / ShowTime;
}

void UEPostTimeWalkParam::Reset() {
    // This must come before the assignment below, which drops the reference.
    PostPasses::GiveBack(CurWorldTexture);
    *this = {};
}

// The exchange empties the slot first, so OnDisable followed by Release does not destroy the same
// texture twice.
void UEPostTimeWalkParam::FreeFrozenFrame() {
    UEGameObjectUtil::Destroy(std::exchange(CurWorldTexture, {}));
}

UEImageEffectTimeWalk::UEImageEffectTimeWalk(const Handle<UEImageEffect>& parent)
    : UEImageEffectImplement(parent, TIME_WALK, PostPasses::kTimeWalkShader) {}

bool UEImageEffectTimeWalk::SetTimeWalk(bool blurToBlack) {
    if (!mCurCamera || !IsSupported())
        return false;
    // The capture runs through the chain, and must not freeze a walk that is under way.
    mActive = false;
    if (blurToBlack)
        mParam.Start(*mCurCamera, *mMaterial, true);
    mActive = blurToBlack;
    return mActive;
}

bool UEImageEffectTimeWalk::Update() {
    if (!mActive || !GetMaterial())
        return false;
    const float progress = mParam.Progress();
    mMaterial->SetFloat("_TimeFactor", progress);
    if (progress > 1) {
        mActive = false;
        mParam.Reset();
        if (mParent)
            mParent->isTimeWalking = false;
    }
    return mActive;
}

void UEImageEffectTimeWalk::OnDisable() {
    UEImageEffectImplement::OnDisable();
    mParam.FreeFrozenFrame();
}

void UEImageEffectTimeWalk::Release() {
    UEImageEffectImplement::Release();
    mParam.FreeFrozenFrame();
}

void UEImageEffectTimeWalk::OnRenderImage(Ref<RenderTexture>& source, const Ref<RenderTexture>& destination, int mask) {
    Draw(source, destination);
}

} // namespace RUDavado
