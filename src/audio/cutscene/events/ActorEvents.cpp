/*
 * Cut-scene events that change one actor: its place, visibility, material or animation. The first
 * five work through `Entity()`, and of these only `KSEnableObjectEvent` has a fallback when it is
 * null; the animation event uses the affected object directly. Material effects are described in a
 * `MaterialParam` and handed to the entity's material manager. The transient events pair `Apply`
 * with `Undo`, while `KSEntityBlendTexEvent` needs a second event with `enable` off to end its
 * effect.
 */
#include "audio/cutscene/events/ActorEvents.h"

#include "entity/UEActorEntity.h"
#include "host/animation/AnimationClip.h"
#include "host/animation/Animator.h"
#include "host/object/Scene.h"
#include "host/render/Renderer.h"
#include "render/material/UEMaterialMan.h"

#include <algorithm>

namespace Morrow {
namespace {

constexpr const char* kController = "Assets&Resources&Model&AnimatorRes&SequencerControl.controller";
constexpr float kSecondsPerMillisecond = 0.001f;

/// Through the entity, whose update would otherwise switch its object back.
void SetActive(UEActorEntity& entity, bool active) {
    entity.SetVisible(active);
}

void StartMaterial(UEActorEntity& entity, const MaterialParam& param) {
    if (const Ref<UEMaterialMan> materials = entity.MaterialMan())
        materials->SetMaterial(param);
}

} // namespace

void KSHideModEvent::Apply() {
    // The actor is moved, not deactivated: by default to -10000 on the z axis.
    if (const auto entity = Entity())
        entity->LocalPosition(isHide ? mDefaultPos : LocalPosition);
}

void KSHideModEvent::Undo() {
    const auto entity = Entity();
    if (!entity)
        return;
    for (const Handle<Renderer>& renderer : entity->GetKelvoComponentsInChildren<Renderer>(true))
        renderer->Enabled(!prevHide);
    SetActive(*entity, prevHide);
    entity->SetAllEffectVisible(prevHide);
}

void KSEnableObjectEvent::Apply() {
    // Read before the switch and from the same target that `Show` picks, so `Undo` leaves an
    // object hidden if it was hidden before.
    prevEnable = Entity() ? Entity()->Visible() : AffectedObject()->ActiveSelf();
    Show(enable);
}

void KSEnableObjectEvent::Undo() {
    Show(prevEnable);
}

void KSEnableObjectEvent::Show(bool shown) {
    if (const auto entity = Entity())
        entity->Visible(shown);
    else
        AffectedObject()->SetActive(shown);
}

void KSEntityDissolveEvent::Apply() {
    const auto entity = Entity();
    if (!entity)
        return;
    // Replaces the authored duration. The defaults of 1800 and 1000 ms give a duration of 1 s,
    // while the material gets a total of 1 s and a random time of 1.8 s.
    duration = static_cast<float>(std::min(Randtime, Updowntime)) * kSecondsPerMillisecond;
    MaterialParam param(entity);
    param.MatType = UEMaterialType::ModelDissolve;
    param.TotalTime = static_cast<float>(Updowntime) * kSecondsPerMillisecond;
    param.ModelDissParam = ModelDissolveParam(ElementType);
    param.ModelDissParam.DissolveType = DissolveType;
    param.ModelDissParam.Hide = Hide;
    param.ModelDissParam.Revert = Revert;
    param.ModelDissParam.BlendColor = BlendColor;
    param.ModelDissParam.RandTotalTime = static_cast<float>(Randtime) * kSecondsPerMillisecond;
    StartMaterial(*entity, param);
}

void KSEntityDissolveEvent::Undo() {
    // Visibility follows `Hide`, not the state before `Apply`: with `Hide` set the actor ends up
    // inactive.
    if (const auto entity = Entity())
        SetActive(*entity, !Hide);
}

void KSEntityFadeEvent::Apply() {
    Fade(Fadein);
}

void KSEntityFadeEvent::Undo() {
    // Undoing starts the opposite fade instead of restoring a saved state.
    Fade(!Fadein);
}

void KSEntityFadeEvent::Fade(bool fadeIn) {
    const auto entity = Entity();
    if (!entity)
        return;
    MaterialParam param(entity);
    param.MatType = UEMaterialType::Fade;
    param.FadeParam.IsFadeIn = fadeIn;
    param.ReStart = Restart;
    param.ContainsAttach = Influencechild;
    // A fire-and-forget event does not use its duration, so the fade gets a fixed 1 s.
    param.TotalTime = IsFireAndForget() ? 1 : duration;
    StartMaterial(*entity, param);
}

void KSEntityBlendTexEvent::FireEvent() {
    const auto entity = Entity();
    // `StartMaterial` checks the manager itself, but the stop branch below uses it directly.
    if (!entity || !entity->MaterialMan())
        return;
    if (!enable) {
        entity->MaterialMan()->StopMaterial(static_cast<int>(UEMaterialType::BlendTex));
        return;
    }
    MaterialParam param(entity);
    param.MatType = UEMaterialType::BlendTex;
    param.Continued = true;
    param.BlendTexParam.BlendTex = BlendTexPath;
    param.BlendTexParam.BlendTexValue = BlendTexValue;
    param.BlendTexParam.BlendTexAlpha = BlendTexAlpha;
    param.BlendTexParam.TransTime = TransTime;
    StartMaterial(*entity, param);
}

void KSPlayAnimationEvent::PauseEvent() {
    // `mAnim` is null before `Apply` and after `Undo`, so pausing then does nothing.
    if (mAnim)
        mAnim->Enabled(false);
}

void KSPlayAnimationEvent::ResumeEvent() {
    if (mAnim)
        mAnim->Enabled(true);
}

void KSPlayAnimationEvent::Apply() {
    // The leases are members, so they outlast this call while the animation plays.
    const auto base = As<AnimatorController>(mController.Load(kController));
    const auto clip = As<AnimationClip>(mClip.Load(AnimPath));
    // If either asset is missing, the animator is left untouched.
    if (!base || !clip)
        return;
    // A new override for each `Apply` swaps the clip without altering the shared base controller.
    const auto controller = New<OverrideController>(base);
    controller->SetClip("SkillLayer", clip);
    mAnim = AffectedObject()->GetOrAddComponent<Animator>();
    mAnim->Enabled(true);
    mAnim->controller = controller;
    // Clears the flag that an earlier `Undo` set on the same animator.
    mAnim->SetBool("Stop", false);
    mAnim->Play("Active", -1, 0);
}

void KSPlayAnimationEvent::Undo() {
    // Emptying the field keeps a later pause or resume away from an animator this event no longer
    // drives.
    if (const Handle<Animator> animator = std::exchange(mAnim, {}))
        animator->SetBool("Stop", true);
}

} // namespace Morrow
