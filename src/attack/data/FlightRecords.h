#pragma once

#include "attack/data/UEAttackActionComponentData.h"
#include "host/math/Vector3.h"

namespace RUDavado {

/// What flies, between which ends, and how. The texts are kept as the file has them, and compared exactly at launch.
struct FlightFields {
    std::string EffectName;
    /// "Self" is the entity's bind point; any other text a fixed point.
    std::string EmitterUseType = "Self";
    /// "default" is the entity's position, and "RangeBJ" its nearest "BJ_" hang point.
    std::string EmitterBindPoint = "default";
    std::string EmitterAttachHangerName;
    std::string TargetUseType = "Self";
    std::string TargetBindPoint = "default";
    /// A member of `UEMoveMode`.
    std::string FlyType = "enumLinearMove";
    /// A member of `UEAttackFlyTargetType`.
    std::string FlyTargetType = "EmitterToTarget";
    int FlyCount = 1;
    /// Seconds between two launches.
    float FlyDelayTime = 0;
    float FlySpeed = 1;
    float FlyAcc = 0;
    /// Seconds.
    float FlyMaxTime = 2;
    /// Radians a second.
    float FlyAngelVel = 25.132742f;
    float FlyRadius = 1.5f;
    float Gravity = 9.8f;
    // The bounds of an arc's roll (z) and tilt (x), in degrees.
    float AngleZAxisStart = 90;
    float AngleXAxisStart = 90;
    float AngleZAxisEnd = 90;
    float AngleXAxisEnd = 90;
    /// The point aimed at, seen from the starting entity, when the request names none.
    Vector3 Offset;
    /// Half the side of the square over which arcs scatter.
    float DistanceOffset = 0;
};

/// What the fly and fly-back records share.
class FlightRecord : public UEAttackActionComponentData, public FlightFields {
public:
    void OnResetClass() override;
    bool CloneData(const Ref<UEAttackActionComponentData>& data) override;
    List<std::string> GetEffectPathName() const override;

protected:
    explicit FlightRecord(UEAttackActionType type);

    void TransferFields(FieldTransfer& io) override;

private:
    bool FliesBack() const { return AttackType() == UEAttackActionType::FlyBackEffect; }
    void ResetFields();
};

/// The projectiles with which an attack begins.
class UEAttackFlyData : public FlightRecord {
public:
    UEAttackFlyData() : FlightRecord(UEAttackActionType::FlyEffect) {}
};

/// The projectiles that leave when one of those has arrived.
class UEAttackFlyBackData : public FlightRecord {
public:
    UEAttackFlyBackData() : FlightRecord(UEAttackActionType::FlyBackEffect) {}
};

} // namespace RUDavado
