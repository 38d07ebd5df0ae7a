#pragma once

#include "attack/effect/UEEffectParam.h"
#include "attack/play/UEAttackActionCompImplement.h"

namespace RUDavado {

class UEAttackHitData;

/// Plays each strike on the target: effect, hit action, sounds, the props' reaction and the flash. It stays active for
/// the record's time from the first strike, and then removes the latest effect.
class UEAttackHitImplement : public UEAttackActionCompImplement {
public:
    /// Added to the position of a hit in the scene.
    Vector3 Offset;

    void SetData(const Ref<UEAttackActionComponentData>& data) override;
    /// One strike. False when the request hides hits.
    bool BeginAction() override;
    bool Update(float deltime) override;
    /// Triggers the oldest strike whose delay has passed.
    void UpdateTriggerCondition(float deltime) override;
    void OnTrigger() override;
    void OnReset() override;
    void PreCacheAction() override;

private:
    /// False when the strike cannot or may not show, which finishes the component.
    bool Strike(const UEAttackHitData& record, const Ref<UEActorEntity>& target);
    void PlayHitAction(const UEAttackHitData& record, UEActorEntity& target) const;
    UEEffectParam EffectRequest(const UEAttackHitData& record) const;
    void AttachEffect(const UEAttackHitData& record, UEActorEntity& target);
    void PlaySounds(const UEAttackHitData& record, const Vector3& position) const;
    void StirProps(const UEAttackHitData& record, const Vector3& hitPosition) const;

    /// Holds the latest effect.
    UEEffectParam mEffectParam;
    float mMaxHitTime = 0;
    /// The ages in seconds of the strikes that wait for their delay, oldest first.
    List<float> mTimeList;
};

} // namespace RUDavado
