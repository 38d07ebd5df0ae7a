/*
 * Carries an effect from request to end: it borrows an instance from UIManager, hangs it below the
 * control, reports to the callback, and finally gives the instance back. EffectRes calls Create
 * when the asset's load is answered, or the manager does so at once if it is already there.
 * Scripts that run on the way may destroy the control or this effect, hence the local references
 * and repeated checks.
 */
#include "ui/effect/UIEffect.h"

#include "host/skeletal/Armature.h"
#include "ui/control/UEDlgGameObject.h"
#include "ui/dialog/UEUITools.h"
#include "ui/dialog/UIManager.h"
#include "ui/effect/EffectRes.h"
#include "ui/effect/UIEffectSetting.h"

namespace UEDialog {

void UIEffect::Create(const Ref<EffectRes>& effectRes) {
    const Ref<UIEffect> self = this;
    mEffectRes = effectRes;
    // An effect that already has an instance doesn't borrow a second one.
    const bool canCreate = !mInstance && effectRes && effectRes->Res && Bind && Bind->GetGameObject(false);
    if (const Handle<SceneObject> instance = canCreate ? UIManager::Instance()->GetEffect(Name, effectRes) : nullptr) {
        Hang(instance);
        // The control vanished while hanging, so the instance goes back and the callback is
        // dropped uncalled.
        if (!Bind || !Bind->GetGameObject(false))
            return Destory();
        effectRes->AddActiveEffect(self);
    }
    // Taken out of the field before the call, so it runs once at most, even if it leads back here.
    std::exchange(mCallback, {})(self);
}

// Activating objects runs scripts, which may destroy the control at any step.
void UIEffect::Hang(const Handle<SceneObject>& instance) {
    // Held locally, because the scripts started below may clear Bind through Destory.
    const Ref<UEDlgObjectBase> bind = Bind;
    mInstance = New<UEDlgGameObject>(nullptr, instance);
    mArmatureComponent = instance->GetComponentInChildren<Armature>(true);
    mEffectSetting = instance->GetOrAddComponent<UIEffectSetting>();
    GetEffectHangNode()->SetChildIdentity(mInstance, mChangeLayer, true);
    UEUITools::MakeSureGameObjectAwake(bind->GetGameObject(false));
    if (mEffectSetting)
        mEffectSetting->Init(this, bind->GetTransform(false));
}

// Effects on the same control share one node, found by its name. Without a control the wrapper
// holds no node.
Ref<UEDlgGameObject> UIEffect::GetEffectHangNode() const {
    Handle<SceneObject> node;
    if (const Handle<Transform> control = Bind ? Bind->GetTransform(false) : nullptr) {
        const Handle<Transform> existing = control->Find(EFFECT_HANG_NODE_NAME);
        node = existing ? existing->GetSceneObject() : SceneObject::Create(EFFECT_HANG_NODE_NAME, control);
    }
    return New<UEDlgGameObject>(Bind ? Bind->GetParentDialog() : nullptr, node);
}

// Emptying mInstance first makes IsAlive false, so the manager's check for unused assets no longer
// counts this effect, and a nested call skips the block.
void UIEffect::Destory() {
    const Ref<UIEffect> self = this;
    // An effect that was never made still lets go of its control, parameter and callback.
    if (const Ref<UEDlgGameObject> instance = std::exchange(mInstance, {})) {
        if (const Ref<EffectRes> effectRes = mEffectRes.Lock())
            effectRes->RemoveActiveEffect(self);
        if (std::exchange(mArmatureComponent, {}))
            Armature::ClearSharedCache();
        if (const Handle<UIEffectSetting> setting = std::exchange(mEffectSetting, {}))
            setting->Detach();
        if (const Ref<UIManager> manager = UIManager::Existing())
            manager->ReleaseEffect(Name, instance->GetGameObject(false));
    }
    Bind = nullptr;
    Param = nullptr;
    mCallback = nullptr;
}

void UIEffect::SetVisible(bool yesOrNo) {
    if (const Ref<UEDlgObjectBase> instance = mInstance)
        instance->Show(yesOrNo);
}

Ref<ArmaturePlayer> UIEffect::GetSkeletal2DAimation() const {
    return mArmatureComponent ? mArmatureComponent->Player() : nullptr;
}

bool UIEffect::AutoDestory() const {
    return mEffectSetting && mEffectSetting->AutoDestroy;
}

// Stricter than IsLoadSuccess: the wrapper in mInstance can outlast the scene object it stands
// for.
bool UIEffect::IsAlive() const {
    return mInstance && !mInstance->IsNull();
}

} // namespace UEDialog
