#pragma once

// Scripts and data files use the numbers and the member names of these enumerations.

#include <cstdint>

namespace RUDavado {

/// The kinds of model part, `SKELETON` to `DYNCOV`, and what else a load message can be about.
enum class UEMODEL_TYPE : int32_t {
    NONE = -1,
    SKELETON = 0,
    SKIN = 1,
    ATTACH = 2,
    ANIMATION = 3,
    NODE = 4,
    DYNCOV = 5,
    ENTITY = 6,
    /// A skin has arrived, and is not merged yet.
    SKIN_LOAD = 7,
};

/// `All` is a whole body that is shown alone; the others are pieces that are merged.
enum class SkinModelType : int32_t { Body = 0, Hair = 1, Head = 2, All = 3 };

enum class ATTACH_FOLLOW_TYPE : int32_t {
    /// It stays where it is hung.
    NONE = 0,
    /// It circles the carrier.
    SURROUND = 1,
    /// It is kept at the position of a skeleton transform.
    FLOAT = 2,
};

/// The value is the index of the layer in the animator's controller.
enum class UEAnimatorLayer : int32_t {
    None = -1,
    BaseLayer = 0,
    StandbyLayer = 1,
    SmallHitLayer = 2,
    RunLayer = 3,
    AttackLayer = 4,
    DownMoveLayer = 5,
    BigHitLayer = 6,
    SkillLayer = 7,
    ControlLayer = 8,
    DisplaceControlLayer = 9,
    DieLayer = 10,
    MAX = 11,
};

/// Which half of the body a clip entry of a split animation moves.
enum class UEActionMixType : int32_t { None = 0, UpMix = 1, DownMix = 2 };

} // namespace RUDavado
