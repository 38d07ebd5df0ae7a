/*
 * Passes the interface's effect calls on to the effect manager that UIManager creates in
 * OnConstructed, and holds no state of its own. The work done here is adapting arguments: a scene
 * object is wrapped as a dialog object, and a script table becomes a list of flags.
 */
#include "ui/dialog/UIManager.h"
#include "ui/control/UEDlgGameObject.h"
#include "ui/effect/UIEffectManager.h"

namespace UEDialog {

bool UIManager::AddEffect(const std::string& name, const Handle<SceneObject>& parent,
                          const DelegateAddEffect& callback) {
    // Only this overload checks for a load in progress; the one that takes a dialog object goes
    // straight to the effect manager.
    if (mUIEffectMan->IsEffectWaitingLoadOnSameGameobject(name, parent))
        return false;
    // Without a parent, null is passed on instead of a wrapper around nothing.
    return AddEffect(name, parent ? New<UEDlgGameObject>(nullptr, parent) : nullptr, callback, nullptr, true);
}

bool UIManager::AddEffect(const std::string& name, const Ref<UEDlgObjectBase>& parent,
                          const DelegateAddEffect& callback, const LuaValue& param, bool changeLayer) {
    return mUIEffectMan->AddEffect(name, parent, callback, param, changeLayer);
}

void UIManager::SetIsLoadEffects(const LuaTable& isLoadEffects) {
    List<bool> flags;
    // Script arrays count from 1. A null table gives an empty list, which still replaces the
    // flags.
    for (int i = 1; isLoadEffects && i <= isLoadEffects.Length(); ++i)
        flags.Add(isLoadEffects.Get<bool>(i));
    mUIEffectMan->SetIsLoadEffects(flags);
}

bool UIManager::CanLoadEffect(const std::string& name) const {
    return mUIEffectMan->CanLoadEffect(name);
}

void UIManager::SetEffectList(const List<std::string>& effectList) {
    mUIEffectMan->SetEffectList(effectList);
}

Handle<SceneObject> UIManager::GetEffect(const std::string& effectName, const Ref<EffectRes>& effectRes) {
    return mUIEffectMan->GetEffect(effectName, effectRes);
}

void UIManager::ReleaseEffect(const std::string& effectName, const Handle<SceneObject>& obj) {
    mUIEffectMan->ReleaseEffect(effectName, obj);
}

void UIManager::UseEffectPool(bool isUseEffectPool) {
    mUIEffectMan->UseEffectPool(isUseEffectPool);
}

void UIManager::ClearEffectPool() {
    // True asks for all idle effects, whatever their age; ClearTimeoutEffect passes false to the
    // same method.
    mUIEffectMan->ClearTimeoutEffect(true);
}

void UIManager::ClearTimeoutEffect() {
    mUIEffectMan->ClearTimeoutEffect(false);
}

void UIManager::SetEffectTimeoutTime(float time) {
    mUIEffectMan->SetEffectTimeoutTime(time);
}

void UIManager::SetClearEffectTimeoutMaxNum(int maxNum) {
    mUIEffectMan->SetClearEffectTimeoutMaxNum(maxNum);
}

} // namespace UEDialog
