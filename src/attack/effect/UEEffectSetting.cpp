/*
 * Times the life of an effect and fits it to its level. `Init` begins a use: it enables the
 * component, zeroes the clock and shows or hides the low-level objects. `Update` then adds up
 * frame time until the lifetime is reached, disables the component and calls the handler, so
 * another lifetime needs `Init` again.
 */
#include "attack/effect/UEEffectSetting.h"

#include "core/UELogMan.h"
#include "host/animation/Animator.h"
#include "host/object/Scene.h"
#include "host/particle/ParticleSystem.h"
#include "host/render/MeshRenderer.h"
#include "host/render/SkinnedMeshRenderer.h"

namespace RUDavado {

void UEEffectSetting::Awake() {
    animators = GetComponentsInChildren<Animator>(true);
}

void UEEffectSetting::OnEnable() {
    for (const Handle<Animator>& animator : List(animators)) {
        if (animator && animator->IsInitialized())
            animator->Play(animator->GetCurrentState(0).nameHash, 0, 0);
    }
}

void UEEffectSetting::Init(EffectLV lv) {
    Enabled(true);
    curTime = 0;
    level = lv;
    // `Update` would end such an effect in its first frame, as the lifetime is already reached;
    // clearing the flag keeps it alive.
    if (LifeTime <= 0)
        AutoDestory = false;
    SetLowLevelEffectObjActivity(level != EffectLV::LESS);
}

void UEEffectSetting::SetLowLevelEffectObjActivity(bool active) {
    for (const Handle<SceneObject>& object : List(lowLevel)) {
        if (object && object->ActiveSelf() != active)
            object->SetActive(active);
    }
}

void UEEffectSetting::Update() {
    if (!AutoDestory)
        return;
    curTime += Time::Delta();
    if (LifeTime <= curTime) {
        // Disabled before the handler runs: if the handler leads to a new `Init`, switching off
        // afterwards would stop the new lifetime. With `LifeTime` 2 and frames of 0.5 seconds this
        // happens in the fourth `Update`.
        Enabled(false);
        OnDestroyHandler();
    }
}

void UEEffectSetting::SetSpecialParticleRender(const Handle<Renderer>& render) {
    if (!render || dynamicSet.empty()) {
        UELogMan::LogError(fmt::format("ueeffectsetting SetSpecialParticleRender error! render: {} dynamicSet: {}",
                                       render ? render->Name() : "", dynamicSet.Count()));
        return;
    }
    const Handle<SkinnedMeshRenderer> skinned = As<SkinnedMeshRenderer>(render);
    for (const Handle<ParticleSystem>& particles : dynamicSet) {
        if (!particles)
            continue;
        particles->shape.kind = skinned ? EmitterKind::SkinnedMeshRenderer : EmitterKind::MeshRenderer;
        if (skinned)
            particles->shape.skinnedMeshRenderer = skinned;
        else
            particles->shape.meshRenderer = As<MeshRenderer>(render);
    }
}

void UEEffectSetting::Reset() {
    for (const Handle<ParticleSystem>& particles : dynamicSet) {
        if (particles) {
            // Both are dropped, whichever was bound, so the particles no longer refer to the
            // model's mesh.
            particles->shape.meshRenderer.Reset();
            particles->shape.skinnedMeshRenderer.Reset();
        }
    }
}

void UEEffectSetting::OnDestroy() {
    OnDestroyHandler.Reset();
    animators.Clear();
    level = EffectLV::NORMAL;
    curTime = 0;
}

} // namespace RUDavado
