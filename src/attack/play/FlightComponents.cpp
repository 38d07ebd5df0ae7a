/*
 * Launches a record's projectiles and follows them until the last has ended. OnTrigger builds them
 * into `mMoveList` with growing delays; Update ticks them, passes hits to OnProjectileHit and
 * finishes the component once all report their end. The subclasses decide which entity stands at
 * the start and where a flight to a scene point ends. In UEAttackFlyImplement a hit also runs
 * PartFinishCallback.
 */
#include "attack/play/FlightComponents.h"

#include "attack/data/FlightRecords.h"
#include "attack/effect/UEEffectPool.h"
#include "attack/play/UEAttackActionEvent.h"
#include "core/UELogMan.h"
#include "core/UEMathUtil.h"
#include "host/reflect/EnumNames.h"

namespace RUDavado {
namespace {

/// Keeps a damaged file from exhausting the memory.
constexpr int kMostProjectiles = 1000;

/// Absent for a name that is unknown or has no mover.
std::optional<UEMoveMode> FlyableMode(const std::string& name) {
    if (!TypeOf<UEMoveMode>()->FindEnumerator(name))
        return std::nullopt;
    const auto mode = ParseEnum<UEMoveMode>(name);
    // A mover is made and dropped at once, just to learn whether the mode has one. This keeps
    // CreateMoveMethod the single list of modes that can fly.
    return UEAttackActionMoveBase::CreateMoveMethod(mode) ? std::optional(mode) : std::nullopt;
}

} // namespace

void FlightComponent::OnTrigger() {
    const Ref<FlightRecord> record = GetData<FlightRecord>();
    // Destroys what an earlier run left behind. The early returns below then leave an empty list,
    // at which Update stops.
    ClearEvent();
    if (!record || record->FlyCount <= 0) {
        OnFinished();
        return;
    }
    const std::optional<UEMoveMode> mode = FlyableMode(record->FlyType);
    if (!mode) {
        UELogMan::LogError(fmt::format("att fly type {} has no mover: {}", record->FlyType, Param().AttName));
        OnFinished();
        return;
    }
    for (int i = 0; i < std::min(record->FlyCount, kMostProjectiles); ++i) {
        const Ref<UEAttackActionEvent> projectile = MakeProjectile(*record, *mode);
        // A FlyCount of 3 with a FlyDelayTime of 0.2 gives delays of 0, 0.2 and 0.4.
        projectile->DelayTime = static_cast<float>(i) * record->FlyDelayTime;
        mMoveList.Add(projectile);
    }
}

Ref<UEAttackActionEvent> FlightComponent::MakeProjectile(const FlightRecord& record, UEMoveMode mode) const {
    const UEAttackActionParam request = Param();
    const auto projectile = New<UEAttackActionEvent>(mode);
    projectile->EffectName = record.EffectName;
    projectile->Priority = request.Priority;
    projectile->StayType = request.StayType;
    projectile->EffectLv = request.EffectLv;
    projectile->SoundParam = record.Sound;
    projectile->SetFlyParam(record.FlySpeed, record.FlyAcc, record.FlyAngelVel, record.FlyRadius, record.Gravity,
                            record.AngleZAxisStart, record.AngleXAxisStart, record.AngleZAxisEnd, record.AngleXAxisEnd,
                            record.DistanceOffset);
    projectile->MaxFlyTime(record.FlyMaxTime);
    SetEnds(*projectile, record);
    return projectile;
}

void FlightComponent::SetEnds(UEAttackActionEvent& projectile, const FlightRecord& record) const {
    // Every FlyTargetType but EmitterToTarget counts as reversed. Bind points, attachment names
    // and use types are then exchanged here, while the entities follow SwapsEntities:
    // UEAttackFlyImplement exchanges them too, UEAttackFlyBackImplement keeps the emitter at the
    // start.
    const bool reversed = record.FlyTargetType != "EmitterToTarget";
    projectile.CasterBindPoint = record.EmitterBindPoint;
    projectile.CasterAttachHangerName = record.EmitterAttachHangerName;
    projectile.TargetBindPoint = record.TargetBindPoint;
    if (reversed) {
        std::swap(projectile.CasterBindPoint, projectile.TargetBindPoint);
        std::swap(projectile.CasterAttachHangerName, projectile.TargetAttachHangerName);
    }
    const std::string& startUse = reversed ? record.TargetUseType : record.EmitterUseType;
    const std::string& endUse = reversed ? record.EmitterUseType : record.TargetUseType;

    Ref<UEEntity> start = EmitterEntity();
    Ref<UEEntity> end = TargetEntity();
    if (SwapsEntities(reversed))
        std::swap(start, end);
    // Taken when the component triggers, also for projectiles whose delay lets them leave later.
    // The same holds for the scene point below.
    if (start)
        projectile.CasterPos = start->Position();
    if (startUse == "Self")
        projectile.CastEntity = start;
    // Self hands over the entity itself; other use types give a point that is worked out once,
    // here.
    if (endUse == "Self")
        projectile.TargetEntity = end;
    else
        projectile.TargetPos = ScenePoint(record, start, endUse);
}

bool FlightComponent::Update(float deltime) {
    if (!UEAttackActionCompImplement::Update(deltime) || mMoveList.empty())
        return false;
    bool allEnded = true;
    // A hit may run a script that ends the attack.
    for (int i = 0; i < mMoveList.Count(); ++i) {
        // The index and the fresh Count keep the loop valid if a hit empties the list, and the
        // held reference keeps this projectile alive to the end of the pass.
        const Ref<UEAttackActionEvent> projectile = mMoveList[i];
        projectile->TickMove(deltime);
        allEnded &= projectile->IsFinished();
        if (projectile->IsHit())
            OnProjectileHit(projectile->GetOffsetPos());
    }
    if (allEnded) {
        // Emptied before OnFinished, whose OnReset would otherwise reset the ended projectiles
        // once more.
        mMoveList.Clear();
        OnFinished();
    }
    return true;
}

void FlightComponent::PreCacheAction() {
    UEAttackActionCompImplement::PreCacheAction();
    PreCacheEffects();
}

void UEAttackFlyImplement::OnTrigger() {
    const Ref<UEEffectPool> pool = UEEffectPool::Current();
    if (pool && !pool->IsCachedItemFull())
        FlightComponent::OnTrigger();
    else
        OnFinished();
}

Vector3 UEAttackFlyImplement::ScenePoint(const FlightRecord& record, const Ref<UEEntity>& start,
                                         const std::string& useType) const {
    if (const Vector3 asked = Param().TargetPos; !asked.Equals(UEMathUtil::INVALID_VECTOR3))
        return asked;
    // The offset turns with the start entity, which is the one after any exchange. With the entity
    // at (10, 0, 0), turned by 180 degrees about y, an offset of (0, 0, 5) gives (10, 0, -5).
    if (start)
        return start->Position() + start->Rotation() * record.Offset;
    UELogMan::LogError(
        fmt::format("FlyToTarget: castentity is null! targetusetype: {} name: {}", useType, record.EffectName));
    return Vector3::Zero();
}

void UEAttackFlyImplement::OnProjectileHit(const Vector3& offset) {
    // Set before the callback, which receives only this component. The next hit overwrites it, so
    // a handler has to read it during the call.
    Offset = offset;
    OnPartFinished();
}

void UEAttackFlyImplement::OnPartFinished() {
    PartFinishCallback(this);
}

void UEAttackFlyImplement::OnFinished() {
    FlightComponent::OnFinished();
    // Kept until now because it serves many hits, unlike FinishCallback. As the base call has
    // already run FinishCallback, a PartFinishCallback set in that handler is lost here.
    PartFinishCallback.Reset();
}

Vector3 UEAttackFlyBackImplement::ScenePoint(const FlightRecord& record, const Ref<UEEntity>& start,
                                             const std::string& useType) const {
    // The requested position alone decides; neither `start` nor the record's Offset replaces it,
    // in contrast to UEAttackFlyImplement.
    const Vector3 asked = Param().TargetPos;
    if (asked.x == UEMathUtil::INVALID_VECTOR3.x)
        UELogMan::LogError("fly back att pos " + asked.ToString());
    return asked;
}

} // namespace RUDavado
