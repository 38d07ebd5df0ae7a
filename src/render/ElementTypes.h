#pragma once

#include "core/Prelude.h"

namespace RUDavado {

/// The element of a hit. It chooses the target's flash.
enum class HIT_ELEMENT_TYPE { NONE = 0, ICE = 1, FIRE = 2, POISON = 3, THUNDER = 4 };

/// The element of a model's look.
enum class MODEL_ELEMENT_TYPE {
    ELEMENT_NONE = 1,
    ELEMENT_ICE = 2,
    ELEMENT_FIRE = 3,
    ELEMENT_NATURE = 4,
    ELEMENT_THUNDER = 5,
};

} // namespace RUDavado
