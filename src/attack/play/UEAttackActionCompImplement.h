#pragma once

#include "attack/UEAttackActionParam.h"
#include "attack/data/UEAttackActionComponentData.h"

namespace RUDavado {

class UEAttackActionEvent;
class UEAttackActionImplement;
class UEEntity;

enum class AttackActionTriggerType : int32_t { None = 0, Wait = 1, Action = 2, Finish = 3 };

/// Base of what plays one record of an attack: it is begun, triggers in its next tick, acts, and finishes. Its
/// presentation owns it, and plays it again when it is reused. Main thread only.
class UEAttackActionCompImplement : public Object {
public:
    using Callback = Delegate<void(const Ref<UEAttackActionCompImplement>&)>;

    /// Null for a type that is no kind of component.
    static Ref<UEAttackActionCompImplement> CreateAttackActionComp(UEAttackActionType type,
                                                                   const Ref<UEAttackActionImplement>& action);

    AttackActionTriggerType TriggerType = AttackActionTriggerType::None;
    /// It may be shared with other presentations.
    Ref<UEAttackActionComponentData> Data;
    Weak<UEAttackActionImplement> AttackAction;
    /// Cleared when it has been called.
    Callback FinishCallback;

    template <class T>
    Ref<T> GetData() const {
        return As<T>(Data);
    }
    Ref<UEEntity> TargetEntity() const;
    Ref<UEEntity> EmitterEntity() const;
    /// A copy of the presentation's request.
    UEAttackActionParam Param() const;
    /// Seconds since the trigger.
    float LocalTime() const { return mLocalTime; }
    bool IsPlaying() const;
    static bool CanPlayHitEffect(EffectLV lv) { return lv != EffectLV::NO_PLAY; }

    virtual void SetData(const Ref<UEAttackActionComponentData>& data);
    /// False while it is playing already.
    virtual bool BeginAction();
    /// `deltime` is in seconds. False when it is not playing.
    virtual bool Update(float deltime);
    virtual void UpdateTriggerCondition(float deltime);
    virtual void OnTrigger() {}
    virtual void OnFinished();
    /// Ends what it shows, without reporting.
    virtual void OnReset();
    virtual void Release();
    /// The record leaves an effect name empty.
    virtual bool HasMissing() const;
    virtual void PreCacheAction();
    /// Destroys the projectiles.
    void ClearEvent();

protected:
    /// Puts an effect of each of the record's templates into the pool.
    void PreCacheEffects() const;

    float mLocalTime = 0;
    List<Ref<UEAttackActionEvent>> mMoveList;
};

} // namespace RUDavado
