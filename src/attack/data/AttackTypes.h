#pragma once

// Attack files hold the numbers of `UEAttackActionType`, and the member names of the others.

#include <cstdint>

namespace RUDavado {

enum class UEAttackActionType : int32_t {
    None = 0,
    FlyEffect = 1,
    HitEffect = 2,
    FlyBackEffect = 3,
    LightningChainEffect = 4,
    IronChainEffect = 5,
};

/// On the entity, or at a point of the scene.
enum class UEAttackFlyUseType : int32_t { Self = 0, Scene = 1 };
enum class UEAttackFlyTargetType : int32_t { EmitterToTarget = 0, TargetToEmitter = 1 };
enum class UEAttackLightTargetType : int32_t { EmitterToTarget = 0, EmitterToEmitter = 1 };

/// Not every mode has a mover: see `UEAttackActionMoveBase::CreateMoveMethod`.
enum class UEMoveMode : int32_t {
    enumLinearMove = 0,
    enumParabolicMove = 1,
    enumMissileMove = 2,
    enumMeteoricMove = 3,
    enumHelixMove = 4,
    enumCurvedMove = 5,
    enumAccMove = 6,
    enumOnTarget = 7,
    enumLink = 8,
    enumRandMove = 9,
    enumCustomParabolicMove = 10,
    enumCustomMissileMove = 11,
    enumCustomMeteoricMove = 12,
    enumOnTargetFix = 13,
    enumMoveModeNum = 14,
};

} // namespace RUDavado
