#pragma once

#include "attack/data/UEAttackActionComponentData.h"
#include "render/ElementTypes.h"

namespace RUDavado {

/// The values of a hit record. Times are seconds.
struct HitFields {
    std::string EffectName;
    std::string TargetBindPoint = "default";
    /// What the target plays. Empty for nothing.
    std::string ActionName;
    // The reaction of the scene's props. A range of 0 is none.
    float ActionStrength = 0;
    float ActionRange = 0;
    /// Centres the reaction on the attacker.
    bool MineAttacker = false;
    /// From a strike to its trigger.
    float FlyDelayTime = 0;
    /// From the first strike until the effect is removed.
    float MaxHitTime = 1;
    /// Flashes the target.
    bool IsHitShader = false;
    float HitShaderTime = 0.2f;
    bool IsFollowBindPoint = true;
    /// Restarts a hit action that is playing.
    bool IsResetAction = false;

protected:
    UEAttackFlyUseType mTargetUseType = UEAttackFlyUseType::Self;
    HIT_ELEMENT_TYPE mHitElementType = HIT_ELEMENT_TYPE::NONE;
    uint32_t mActionNameHashCode = 0;
};

/// What happens where an attack strikes its target.
class UEAttackHitData : public UEAttackActionComponentData, public HitFields {
public:
    UEAttackHitData() : UEAttackActionComponentData(UEAttackActionType::HitEffect) {}

    // By member name. The setters throw for an unknown one.
    std::string TargetUseType() const;
    void TargetUseType(const std::string& name);
    std::string HitElementType() const;
    void HitElementType(const std::string& name);

    UEAttackFlyUseType GetTargetUseType() const { return mTargetUseType; }
    HIT_ELEMENT_TYPE GetHitElementType() const { return mHitElementType; }
    /// As last loaded or saved: setting `ActionName` does not change it.
    uint32_t ActionNameHashCode() const { return mActionNameHashCode; }

    void OnResetClass() override;
    bool CloneData(const Ref<UEAttackActionComponentData>& data) override;
    List<std::string> GetEffectPathName() const override;

protected:
    void TransferFields(FieldTransfer& io) override;
};

} // namespace RUDavado
