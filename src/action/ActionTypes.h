#pragma once

// Scripts and data files use the numbers and the member names of these enumerations.

#include <cstdint>

namespace RUDavado {

/// Each layer plays one action at a time. The action on the highest layer is the model's current one.
enum class UEACTIONLAYER : int32_t {
    NONE = 0,
    STANDBY_LAYER = 1,
    STRIKE_LAYER = 10,
    MOVE_LAYER = 20,
    SKILL_LAYER = 30,
    INSTANT_SKILL_LAYER = 40,
    BUFF_LAYER = 50,
    NO_DISPLACE_CONTROL_LAYER = 60,
    DISPLACE_CONTROL_LAYER = 70,
    DEATH_LAYER = 80,
    SPECIAL_ONE_LAYER = 90,
    SPECIAL_TWO_LAYER = 100,
    SPECIAL_THREE_LAYER = 110,
    MAX = 111,
};

/// The kinds of timed item. `None`, `Material` and `Max` have no classes.
enum class UEActionDataType : int32_t {
    None = 0,
    SceneEffect = 1,
    ActorEffect = 2,
    ActionSound = 4,
    AnimationQueue = 8,
    StartOpration = 16,
    CameraShake = 32,
    CameraCurve = 64,
    Material = 128,
    Visible = 256,
    AttachSurround = 512,
    AttachHoming = 1024,
    EntityShake = 2048,
    EntityAttachAction = 4096,
    AttackAction = 0x100000,
    Max = 0x100001,
};

/// The runtime kinds, as editing tools name them.
enum class UEActionType : int32_t {
    None = 0,
    SceneEffect = 1,
    ActorEffect = 2,
    ActionSound = 4,
    AnimationQueue = 8,
    StartOpration = 16,
    CameraShake = 32,
    CameraCurve = 64,
    Material = 128,
    AttachVisible = 256,
    AttachSurround = 512,
    AttachHoming = 1024,
    AttackAction = 0x100000,
    Max = 0x100001,
};

} // namespace RUDavado
