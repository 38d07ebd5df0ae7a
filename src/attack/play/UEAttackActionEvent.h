#pragma once

#include "attack/effect/UEEffectParam.h"
#include "attack/move/UEAttackActionMoveBase.h"
#include "attack/play/EntityUse.h"
#include "entity/UEActorEntity.h"

namespace RUDavado {

class UESoundParam;

/// What a projectile hands to its mover at launch.
struct FlyDataParam {
    float mfFlySpeed = 0;
    float mfFlyAccSpeed = 0;
    float mfMaxFlyTime = 0;
    float mFlyAngleVel = 0;
    float mFlyRadius = 0;
    float mGravity = 0;
    float mAngleZAxisStart = 0;
    float mAngleXAxisStart = 0;
    float mAngleZAxisEnd = 0;
    float mAngleXAxisEnd = 0;
    float mDistanceOffset = 0;
};

/// One projectile: it waits out its delay, carries an effect to its target and ends with a hit. A fly or fly-back
/// component owns it, for one flight. Main thread only.
class UEAttackActionEvent : public Object {
public:
    enum class MoveEventState { enumWait = 0, enumFlying = 1, enumHit = 2, enumFinished = 3 };

    explicit UEAttackActionEvent(UEMoveMode mode);

    // Each end is the entity's bind point while the entity is in use, and otherwise the position.
    EntityUse CastEntity;
    Vector3 CasterPos;
    std::string CasterBindPoint;
    std::string CasterAttachHangerName;
    EntityUse TargetEntity;
    /// Follows the target entity, so the flight goes on to where that was last seen.
    Vector3 TargetPos;
    std::string TargetBindPoint;
    std::string TargetAttachHangerName;

    /// Seconds.
    float DelayTime = 0;
    std::string EffectName;
    EffectLV EffectLv = EffectLV::NORMAL;
    ASSET_STAY_TYPE StayType = ASSET_STAY_TYPE::USE_LIFE;
    LOADPRIORITY Priority = LOADPRIORITY::NORMAL;
    /// Played at launch. It belongs to the component's record.
    Ref<UESoundParam> SoundParam;

    UEMoveMode Mode() const { return mMode; }
    void MaxFlyTime(float seconds) { mFlyData.mfMaxFlyTime = seconds; }
    void SetFlyParam(float speed, float acc, float angleVel, float radius, float gravity, float angleZStart,
                     float angleXStart, float angleZEnd, float angleXEnd, float distanceOffset);

    /// `deltime` is in seconds.
    void TickMove(float deltime);
    bool IsFinished() const { return mState == MoveEventState::enumFinished; }
    /// True once after the hit.
    bool IsHit();
    /// From the target to the point aimed at.
    Vector3 GetOffsetPos() const;
    void HitTarget();
    /// Ends the effect, and the sound when that loops.
    void RemoveEffect();
    /// Ignores values that are not finite.
    void SetTransform(const Vector3& position, const Vector3& direction);
    /// Ends it without a hit.
    void OnReset();
    /// Also drops the mover.
    void Destroy();

    /// False, leaving `position` alone, without an entity and when a named bind point is asked of one without a model.
    /// "RangeBJ" is the "BJ_" hang point nearest to `moverPos`.
    static bool GetPosition(const Ref<UEEntity>& entity, Vector3& position, const Vector3& moverPos,
                            const std::string& bindPoint, const std::string& hangerName);
    /// The same for an end asked for in every tick: `known` keeps the bone found for it.
    static bool GetPosition(const Ref<UEEntity>& entity, Vector3& position, const Vector3& moverPos,
                            const std::string& bindPoint, const std::string& hangerName,
                            UEActorEntity::KnownBone& known);
    /// The same hang point, chosen for the caster. Null for "default".
    static Handle<Transform> GetTransformByID(uint32_t entityID, uint32_t casterID, const std::string& bindPoint);

private:
    void Launch();
    void StartMover();
    void Fly(float deltime);

    UEMoveMode mMode;
    Ref<UEAttackActionMoveBase> mMove;
    /// Seconds since it was made.
    float mdwCurSpan = 0;
    MoveEventState mState = MoveEventState::enumWait;
    /// Holds the effect in flight.
    UEEffectParam mEffectParam;
    bool mHit = false;
    FlyDataParam mFlyData;
    UEActorEntity::KnownBone mCasterBone;
    UEActorEntity::KnownBone mTargetBone;
};

} // namespace RUDavado
