#pragma once

#include "ui/control/UEDlgObjectBase.h"

namespace Host {
class Armature;
class ArmaturePlayer;
} // namespace Host

namespace UEDialog {

class EffectRes;
class UIEffectSetting;

/// One request for an effect on a control and, once created, the live effect. Its instance is only on loan from the
/// effect manager. Scripts may keep it after it has ended, when it does nothing any more. Main thread only.
class UE_SCRIPT UIEffect : public Object {
public:
    /// The child of the control that carries the instances.
    static constexpr char EFFECT_HANG_NODE_NAME[] = "EffectHangNode";

    std::string Name;
    Ref<UEDlgObjectBase> Bind;
    /// The caller's own.
    LuaValue Param;

    UIEffect(const std::string& name, const Ref<UEDlgObjectBase>& bind, const DelegateAddEffect& callback,
             const LuaValue& param, bool changeLayer)
        : Name(name), Bind(bind), Param(param), mCallback(callback), mChangeLayer(changeLayer) {}
    UIEffect(const std::string& name, const Ref<UEDlgObjectBase>& bind, const LuaValue& param)
        : UIEffect(name, bind, nullptr, param, false) {}

    /// Makes the instance if it can, and calls back either way, unless the control vanishes meanwhile.
    void Create(const Ref<EffectRes>& effectRes);
    /// Gives the instance back, if any, and lets go of the control, the parameter and the callback.
    void Destory();
    void SetVisible(bool yesOrNo);
    bool IsLoadSuccess() const { return static_cast<bool>(mInstance); }
    /// Null unless the template is a skeletal animation.
    Ref<ArmaturePlayer> GetSkeletal2DAimation() const;
    /// Whether it ends by itself.
    UE_PROPERTY bool AutoDestory() const;

    /// Made when missing.
    UE_HIDDEN Ref<UEDlgGameObject> GetEffectHangNode() const;
    /// False also when the instance was destroyed along with its control.
    UE_HIDDEN bool IsAlive() const;

private:
    void Hang(const Handle<SceneObject>& instance);

    Weak<EffectRes> mEffectRes;
    Ref<UEDlgGameObject> mInstance;
    DelegateAddEffect mCallback;
    bool mChangeLayer = false;
    Handle<UIEffectSetting> mEffectSetting;
    Handle<Armature> mArmatureComponent;
};

} // namespace UEDialog
