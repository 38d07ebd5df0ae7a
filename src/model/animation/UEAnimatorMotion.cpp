/*
 * Plays clips on one animator layer by alternating between two states, "active0" and "active1". A
 * play takes two calls in order: SetClip loads a new clip into the other slot and makes it
 * current, then StartAnimation fades to that slot's state. swapFlag ties slot, placeholder and
 * state together, so the three must switch as one. Changes of state and of a waiting speed are
 * posted as a bit on the owner's board, which decides whether Update is called.
 */
#include "model/animation/UEAnimatorMotion.h"

#include "host/animation/AnimationClip.h"
#include "host/animation/BodyMask.h"
#include "host/asset/BuiltInStore.h"
#include "host/reflect/EnumNames.h"
#include "model/ModelAssets.h"
#include "model/animation/UEAnimationParam.h"
#include "model/animation/UEAnimatorDef.h"

namespace RUDavado {
namespace {

/// Both halves of a split state play the same clip, so only a mask keeps them apart. Null for a whole body.
Ref<BodyMask> MaskOf(UEActionMixType half) {
    if (half != UEActionMixType::UpMix && half != UEActionMixType::DownMix)
        return nullptr;
    const char* name = half == UEActionMixType::UpMix ? UEAnimatorDef::UpMaskAvatar : UEAnimatorDef::DownMaskAvatar;
    return BuiltInStore::Load<BodyMask>(std::string("Model/AnimatorRes/") + name);
}

} // namespace

using enum ANIM_STOP_STATE;

void UEAnimatorMotion::ClipInfo::ReleaseClipAsset() {
    ModelAssets::Release(std::exchange(ClipName, {}));
    mClipNameHash = 0;
}

void UEAnimatorMotion::ClipInfo::Release() {
    ReleaseClipAsset();
    InUsing = false;
}

UEAnimatorMotion::UEAnimatorMotion(UEAnimatorLayer layer, const Handle<Animator>& animator,
                                   const Ref<OverrideController>& controller)
    : Anim(animator), Layer(layer), LayerStr(EnumName(layer)), LayerStrSwap(LayerStr + "1"),
      LayerStrImm(LayerStr + "_Imm"), SpeedName(LayerStr + "_Speed"), mAnimatorControl(controller) {}

void UEAnimatorMotion::SetController(const Ref<OverrideController>& controller) {
    mAnimatorControl = controller;
}

void UEAnimatorMotion::SetAnimator(const Handle<Animator>& animator) {
    Anim = animator;
}

// The bit leaves the old board before the pointer changes; on the new board it is set from the
// present state.
void UEAnimatorMotion::Board(uint32_t* board) {
    if (mBoard)
        *mBoard &= ~(1u << Index());
    mBoard = board;
    Post();
}

void UEAnimatorMotion::State(ANIM_STOP_STATE state) {
    mState = state;
    Post();
}

void UEAnimatorMotion::SpeedWaits(bool waits) {
    bSetSpeedNotInit = waits;
    Post();
}

void UEAnimatorMotion::Post() const {
    if (!mBoard)
        return;
    // Layer 3 owns the value 1 << 3 = 8; the other layers' bits stay as they are.
    if (bSetSpeedNotInit || IsPlaying())
        *mBoard |= 1u << Index();
    else
        *mBoard &= ~(1u << Index());
}

bool UEAnimatorMotion::IsAnimatorReady() const {
    return Anim && Anim->IsInitialized();
}

int UEAnimatorMotion::CurrentStateHash() const {
    return swapFlag ? UEAnimatorDef::ACTIVE_NAME0_HASH : UEAnimatorDef::ACTIVE_NAME1_HASH;
}

bool UEAnimatorMotion::SetClip(const UEAnimationParam& request) {
    if (request.Layer != Layer)
        return false;
    if (!IsAnimatorReady() || !mAnimatorControl) {
        StopAnimation();
        return false;
    }
    State(ANIM_SET_CLIP);
    // The current clip asked for again keeps its slot and its reference; StartAnimation then fades
    // to the state already in use.
    if (!CurrentSlot().IsTheSameClip(request.ClipPathNameHash) && !PlaceClip(request)) {
        StopAnimation();
        return false;
    }
    IsLoop = request.IsLoop;
    return true;
}

bool UEAnimatorMotion::PlaceClip(const UEAnimationParam& request) {
    // Loaded before the slot's old clip is given back, since that is often the same one.
    const Ref<Object> asset = ModelAssets::LoadNow(request.ClipName, request.staytype);
    const Ref<AnimationClip> clip = As<AnimationClip>(asset);
    if (!clip) {
        // Something was loaded under that name, but it is no clip, so its reference goes back
        // here.
        if (asset)
            ModelAssets::Release(request.ClipName);
        return false;
    }
    // After the flip, the current slot is the older one, so its asset is released while the clip
    // about to fade out keeps its own. Clips A, B and C go to mUpClip, mDownClip and mUpClip
    // again, and C's arrival releases A.
    CurrentSlot().InUsing = false;
    swapFlag = !swapFlag;
    ReleaseClipAsset();
    CurrentSlot() = {request.ClipName, request.ClipPathNameHash, true};
    ClipTime = clip->Length();

    // The layers share the override controller, so only the first clip placed wraps the animator's
    // own controller in it.
    if (!mAnimatorControl->Base()) {
        mAnimatorControl->Base(Anim->controller);
        Anim->controller = mAnimatorControl;
    }
    mAnimatorControl->SetClip(swapFlag ? LayerStr : LayerStrSwap, clip);
    return true;
}

bool UEAnimatorMotion::StartAnimation(const UEAnimationParam& request) {
    if (IsStoped() || !IsAnimatorReady())
        return false;
    mSpeed = request.GetPlaySpeed();
    SetSpeed(mSpeed);
    Anim->SetBool(LayerStr, !IsLoop);
    Anim->SetBool(LayerStrImm, false);
    Anim->SetLayerMask(Index(), MaskOf(request.MixType));
    // The request gives a fraction and the fade wants seconds: 0.25 of a 2 second clip starts at
    // 0.5.
    Anim->CrossFade(CurrentStateHash(), request.FadeLength, Index(), request.CliptimeInNormalize * ClipTime);
    SpeedWaits(false);
    State(ANIM_PLAY);
    return true;
}

void UEAnimatorMotion::MarkStopped() {
    State(ANIM_STOPED);
    mSpeed = 1;
    mNormalizedTime = 0;
}

void UEAnimatorMotion::StopAnimation() {
    State(ANIM_STOPED);
    // The base layer keeps its speed and its clip. On the others, a ready animator gets the stop
    // flag, and the speed kept here goes back to 1.
    if (Layer != UEAnimatorLayer::BaseLayer && IsAnimatorReady()) {
        OnResetImmParam();
        MarkStopped();
    }
}

bool UEAnimatorMotion::SetAnimationTime(float seconds) {
    if (!Anim)
        return false;
    // Switched on only for the evaluation: a step of 0 seconds applies the pose without moving
    // time on.
    Anim->Enabled(true);
    Anim->PlayAtSeconds(CurrentStateHash(), Index(), seconds);
    Anim->Update(0);
    Anim->Enabled(false);
    return true;
}

void UEAnimatorMotion::ResetSpeed(float speed) {
    if (!Anim || speed == mSpeed)
        return;
    mSpeed = speed;
    // An animator that is not ready gets the speed later, from Update; the posted bit makes the
    // owner call it.
    if (IsAnimatorReady())
        SetSpeed(speed);
    else
        SpeedWaits(true);
}

void UEAnimatorMotion::SetSpeed(float speed) {
    if (Anim)
        Anim->SetFloat(SpeedName, speed);
}

std::string UEAnimatorMotion::GetActiveClipName() const {
    if (mUpClip.InUsing)
        return mUpClip.ClipName;
    return mDownClip.InUsing ? mDownClip.ClipName : "";
}

float UEAnimatorMotion::NormalizedTime() const {
    return Anim ? Anim->GetCurrentState(Index()).normalizedTime : 0;
}

float UEAnimatorMotion::SpeedMultiplier() const {
    return Anim ? Anim->GetCurrentState(Index()).speedMultiplier : 0;
}

void UEAnimatorMotion::RecordeNormalizedTime(UEAnimatorLayer layer) {
    if (layer != Layer)
        mNormalizedTime = NormalizedTime();
}

void UEAnimatorMotion::ResetState(UEAnimatorLayer layer) {
    if (layer != Layer)
        State(ANIM_STOPED);
}

void UEAnimatorMotion::Update() {
    if (bSetSpeedNotInit && IsAnimatorReady()) {
        SetSpeed(mSpeed);
        SpeedWaits(false);
    }
    // A switched-off animator no longer plays, so the layer counts as stopped, and its bit is
    // cleared unless a speed still waits.
    if (IsPlaying() && Anim && !Anim->IsActiveAndEnabled())
        MarkStopped();
}

void UEAnimatorMotion::OnReset() {
    if (IsStoped() || Layer == UEAnimatorLayer::BaseLayer)
        return;
    MarkStopped();
    if (IsAnimatorReady())
        OnResetImmParam();
}

void UEAnimatorMotion::OnResetImmParam() {
    if (Anim && Layer != UEAnimatorLayer::BaseLayer)
        Anim->SetBool(LayerStrImm, true);
}

void UEAnimatorMotion::ReleaseClipAsset() {
    CurrentSlot().ReleaseClipAsset();
}

void UEAnimatorMotion::Release() {
    StopAnimation();
    mUpClip.Release();
    mDownClip.Release();
}

void UEAnimatorMotion::Destroy() {
    // Comes before the references are dropped, as stopping sets a flag on the animator.
    Release();
    mAnimatorControl.Reset();
    Anim.Reset();
}

} // namespace RUDavado
