#pragma once

#include "core/Prelude.h"
#include "host/animation/Animator.h"

namespace RUDavado {

/// The names in the controller of actors.
struct UEAnimatorDef {
    static constexpr char ANIMATOR_CONTROL_NAME[] = "PlayerControl";
    static constexpr char ACTIVE_NAME0[] = "active0";
    static constexpr char ACTIVE_NAME1[] = "active1";
    static constexpr char STOP_NAME[] = "stop";
    static constexpr char SPEED_NAME[] = "Speed";
    static constexpr char DownMaskAvatar[] = "DownMaskAvatar";
    static constexpr char UpMaskAvatar[] = "UpMaskAvatar";

    static inline const int ACTIVE_NAME0_HASH = Animator::Hash(ACTIVE_NAME0);
    static inline const int ACTIVE_NAME1_HASH = Animator::Hash(ACTIVE_NAME1);
    static inline const int STOP_NAME_HASH = Animator::Hash(STOP_NAME);
};

/// A state behaviour without effect, which a controller may carry.
class UEAnimatorDebug : public StateBehaviour {
public:
    UE_SAVED int a = 0;
};

} // namespace RUDavado
