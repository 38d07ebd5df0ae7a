#pragma once

#include "ui/control/UEDlgObjectBase.h"
#include "ui/effect/EffectRes.h"
#include "ui/effect/UIEffectPool.h"

namespace UEDialog {

/// Turns requests for effects on controls into instances. It loads each asset once, pools the instances, and lets go
/// of both when asked to clear. The dialog manager owns it and is its facade. Main thread only.
class UIEffectManager : public Object {
public:
    /// A bare name stands for a template in the folder of the interface's effects.
    static std::string FullPathOf(const std::string& name);

    /// `callback` may run before this returns. It gets null for a request without a control or a name, and an
    /// uncreated effect for one that is switched off or cannot be loaded.
    bool AddEffect(const std::string& name, const Ref<UEDlgObjectBase>& bind, const DelegateAddEffect& callback,
                   const LuaValue& param, bool changeLayer);
    bool AddEffect(const std::string& fullPath, const Ref<UIEffect>& effect);
    bool IsEffectWaitingLoadOnSameGameobject(const std::string& name, const Handle<SceneObject>& obj) const;

    // The first entry of the list that contains a name decides, by its flag, whether that effect is switched off.
    bool CanLoadEffect(const std::string& name) const;
    int GetEffectIndex(const std::string& name) const;
    bool CanLoadEffectByIndex(int effectIndex) const;
    void SetEffectList(const List<std::string>& effectList) { mEffectList = effectList; }
    void SetIsLoadEffects(const List<bool>& isLoadEffects) { mIsLoadEffects = isLoadEffects; }

    /// For the instances made from now on.
    void UseEffectPool(bool isUseEffectPool) { mIsUseEffectPool = isUseEffectPool; }
    Handle<SceneObject> GetEffect(const std::string& effectName, const Ref<EffectRes>& effectRes);
    void ReleaseEffect(const std::string& effectName, const Handle<SceneObject>& obj);
    void SetEffectTimeoutTime(float seconds) { mEffectPool.SetEffectTimeoutTime(seconds); }
    void SetClearEffectTimeoutMaxNum(int maxNum) { mEffectPool.SetClearEffectTimeoutMaxNum(maxNum); }
    /// One pass over the idle instances, after which the assets that nothing uses are released.
    void ClearTimeoutEffect(bool isForce);
    void Release();

private:
    void GetAsset(const std::string& name);
    void OnEffectLoaded(const std::string& name, const Ref<Object>& asset);
    void ClearTimeoutEffectRes();
    void DropIfUnused(const std::string& name);
    /// Also forgets its record.
    void ReleaseAsset(const std::string& name);

    List<std::string> mEffectList;
    List<bool> mIsLoadEffects;
    UIEffectPool mEffectPool;
    bool mIsUseEffectPool = true;
    OrderedMap<std::string, Ref<EffectRes>> mEffectResDic;
};

} // namespace UEDialog
