/*
 * Runs a projectile as a small state machine driven by TickMove: wait, launch, fly, finish. The
 * ends, delay and flight values have to be filled in before the delay runs out, because Launch
 * copies them into the mover and the effect request. From then on the mover computes the path, and
 * this class refreshes the target position and moves the effect along. Arrival and failures to
 * find an end both go through HitTarget, so the owner learns of either by polling IsHit.
 */
#include "attack/play/UEAttackActionEvent.h"

#include "attack/effect/UEEffect.h"
#include "audio/sound/UESoundParam.h"
#include "client/RUDavadoRoot.h"
#include "core/UEEntityPool.h"
#include "entity/UEActorEntity.h"
#include "host/object/Scene.h"
#include "host/reflect/EnumNames.h"
#include "scene/UEScene.h"

namespace RUDavado {
namespace {

constexpr char kRootPoint[] = "default";
constexpr char kNearestHitPoint[] = "RangeBJ";

// Null for an entity that is no actor and for an actor whose model is not there, so callers need
// one test before asking for bind points.
Ref<UEActorEntity> WithModel(const Ref<UEEntity>& entity) {
    const Ref<UEActorEntity> actor = As<UEActorEntity>(entity);
    return actor && actor->Model() ? actor : nullptr;
}

} // namespace

UEAttackActionEvent::UEAttackActionEvent(UEMoveMode mode)
    : mMode(mode), mMove(UEAttackActionMoveBase::CreateMoveMethod(mode)) {}

void UEAttackActionEvent::SetFlyParam(float speed, float acc, float angleVel, float radius, float gravity,
                                      float angleZStart, float angleXStart, float angleZEnd, float angleXEnd,
                                      float distanceOffset) {
    // The maximum fly time sits in the middle of the struct and has its own setter. Its present
    // value is passed back in, so the two setters can be called in either order.
    mFlyData = {speed,     acc,       mFlyData.mfMaxFlyTime, angleVel, radius, gravity, angleZStart, angleXStart,
                angleZEnd, angleXEnd, distanceOffset};
}

void UEAttackActionEvent::TickMove(float deltime) {
    mdwCurSpan += deltime;
    // Read before anything below can launch, so the launching tick does not also fly. With a delay
    // of 0.5 and ticks of 0.25, the second tick launches and the third makes the first move.
    const bool waiting = mState == MoveEventState::enumWait;
    if (IsFinished())
        return;
    // Without a mover there is no flight, but the hit is still reported once the delay is over, so
    // whatever waits for the arrival goes on.
    if (!mMove) {
        if (mdwCurSpan >= DelayTime) {
            UELogMan::LogError(fmt::format("att fly mode {} has no mover: {}", EnumName(mMode), EffectName));
            HitTarget();
        }
        return;
    }
    // When the entity is gone, TargetPos keeps its last value and the flight continues there. An
    // entity that is present but cannot give the named point ends the projectile with a hit, even
    // during the delay.
    const Ref<UEEntity> target = TargetEntity.Get();
    if (target &&
        !GetPosition(target, TargetPos, mMove->GetPos(), TargetBindPoint, TargetAttachHangerName, mTargetBone))
        HitTarget();
    else if (!waiting)
        Fly(deltime);
    else if (mdwCurSpan >= DelayTime)
        Launch();
}

void UEAttackActionEvent::Launch() {
    const Ref<UEEntity> caster = CastEntity.Get();
    // A caster that is gone does not stop the launch: CasterPos then holds what the owner or an
    // earlier call put there.
    if (caster &&
        !GetPosition(caster, CasterPos, mMove->GetPos(), CasterBindPoint, CasterAttachHangerName, mCasterBone)) {
        HitTarget();
        return;
    }
    mState = MoveEventState::enumFlying;
    StartMover();

    mEffectParam = UEEffectParam(EffectName);
    mEffectParam.Rotation = Quaternion::LookRotation(TargetPos - CasterPos);
    mEffectParam.Position = CasterPos;
    mEffectParam.EffectLv = EffectLv;
    mEffectParam.StayType = StayType;
    mEffectParam.Priority = Priority;
    // It shows from the next tick on, since a mover may start elsewhere.
    if (const Ref<UEEffect> effect = mEffectParam.AddSceneEffect())
        effect->SetEffectVisible(false);

    if (SoundParam && !SoundParam->PlaySound(CasterPos.x, CasterPos.y, CasterPos.z))
        UELogMan::LogMsg(fmt::format("att fly comp play sound error: {} att: {}", SoundParam->SoundPath, EffectName));
}

void UEAttackActionEvent::StartMover() {
    mMove->SetFlySpeed(mFlyData.mfFlySpeed);
    mMove->SetMaxFlyTime(mFlyData.mfMaxFlyTime);
    mMove->SetFlyAccSpeed(mFlyData.mfFlyAccSpeed);
    mMove->SetFlyAngelVel(mFlyData.mFlyAngleVel);
    mMove->SetFlyRadius(mFlyData.mFlyRadius);
    mMove->SetGravity(mFlyData.mGravity);
    mMove->SetAngleZAxisStart(mFlyData.mAngleZAxisStart);
    mMove->SetAngleXAxisStart(mFlyData.mAngleXAxisStart);
    mMove->SetAngleZAxisEnd(mFlyData.mAngleZAxisEnd);
    mMove->SetAngleXAxisEnd(mFlyData.mAngleXAxisEnd);
    mMove->SetOffSetDistance(mFlyData.mDistanceOffset);
    mMove->StartMove(CasterPos, TargetPos);
}

void UEAttackActionEvent::Fly(float deltime) {
    const Ref<UEEffect> effect = mEffectParam.GetEffect();
    // True from the mover means arrival. While the effect does not exist the mover is given the
    // zero vector as its position, and the flight is still timed and ended.
    if (mMove->TickMove(deltime, effect ? effect->Position() : Vector3::Zero(), TargetPos)) {
        HitTarget();
        return;
    }
    // The effect is placed before it is made visible, so it does not flash at the launch point.
    SetTransform(mMove->GetPos(), mMove->GetMoveDir());
    if (effect)
        effect->SetEffectVisible(true);
}

void UEAttackActionEvent::SetTransform(const Vector3& position, const Vector3& direction) {
    if (const Ref<UEEffect> effect = mEffectParam.GetEffect(); effect && position.IsFinite() && direction.IsFinite()) {
        effect->Position(position);
        effect->Direction(direction);
    }
}

bool UEAttackActionEvent::IsHit() {
    // Reading clears the flag, so one arrival cannot be handled twice.
    return std::exchange(mHit, false);
}

Vector3 UEAttackActionEvent::GetOffsetPos() const {
    return mMove ? mMove->GetOffSet() : Vector3::Zero();
}

void UEAttackActionEvent::HitTarget() {
    mState = MoveEventState::enumFinished;
    RemoveEffect();
    mHit = true;
}

void UEAttackActionEvent::RemoveEffect() {
    // Both members are emptied as they are handed over, so a second call, as from OnReset after a
    // hit, finds no sound or effect to end again.
    if (const Ref<UESoundParam> sound = std::exchange(SoundParam, nullptr))
        sound->StopSound();
    UEScene::RemoveSceneEffect(std::exchange(mEffectParam, {}));
}

void UEAttackActionEvent::OnReset() {
    DelayTime = mdwCurSpan = 0;
    CastEntity = TargetEntity = {};
    // Remembered bones belong to the entities just dropped and must go with them.
    mCasterBone = mTargetBone = {};
    // Finished without setting mHit: later ticks return early and no arrival is reported.
    mState = MoveEventState::enumFinished;
    RemoveEffect();
}

void UEAttackActionEvent::Destroy() {
    OnReset();
    mMove.Reset();
}

bool UEAttackActionEvent::GetPosition(const Ref<UEEntity>& entity, Vector3& position, const Vector3& moverPos,
                                      const std::string& bindPoint, const std::string& hangerName) {
    // The remembered bone is thrown away after the call, which suits a single query.
    UEActorEntity::KnownBone once;
    return GetPosition(entity, position, moverPos, bindPoint, hangerName, once);
}

bool UEAttackActionEvent::GetPosition(const Ref<UEEntity>& entity, Vector3& position, const Vector3& moverPos,
                                      const std::string& bindPoint, const std::string& hangerName,
                                      UEActorEntity::KnownBone& known) {
    if (!entity)
        return false;
    Handle<Transform> point;
    // "default" asks for the entity itself, so it works without a model.
    if (bindPoint != kRootPoint) {
        const Ref<UEActorEntity> actor = WithModel(entity);
        if (!actor)
            return false;
        point = bindPoint == kNearestHitPoint ? actor->GetNearestBJHangPoint(moverPos)
                                              : actor->GetBindPoint(bindPoint, hangerName, known);
    }
    // A bind point that the model does not have falls back to the entity's position and still
    // counts as success.
    position = point ? point->Position() : entity->Position();
    return true;
}

Handle<Transform> UEAttackActionEvent::GetTransformByID(uint32_t entityID, uint32_t casterID,
                                                        const std::string& bindPoint) {
    const Ref<UEEntityPool> pool = RUDavadoRoot::IsRunning() ? RUDavadoRoot::EntityPool() : nullptr;
    if (!pool || bindPoint == kRootPoint)
        return nullptr;
    // The caster is required even for a named bind point, though its position matters just for the
    // nearest one.
    const Ref<UEActorEntity> actor = WithModel(pool->GetEntityByEntityID(entityID));
    const Ref<UEEntity> caster = pool->GetEntityByEntityID(casterID);
    if (!actor || !caster)
        return nullptr;
    return bindPoint == kNearestHitPoint ? actor->GetNearestBJHangPoint(caster->Position())
                                         : actor->GetBindPoint(bindPoint);
}

} // namespace RUDavado
