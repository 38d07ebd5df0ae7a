#pragma once

#include "core/Prelude.h"

// The modes that the engine root runs in. Scripts and settings files use the numbers.
namespace RUDavado {

enum class RES_LOAD_TYPE {
    RESLOAD_NONE = 0,
    RESLOAD_FROM_BUNDLE = 1,
    RESLOAD_FROM_RESOURCES = 2,
    RESLOAD_FROM_RESOURCES_AND_BUNDLE = 3,
};

/// 0 stands for "not set yet".
enum class MEMORY_LEVEL { MEMORY_LOW = 1, MEMORY_MIDDLE = 2, MEMORY_HIGH = 3, MEMORY_PERFECT = 4 };

} // namespace RUDavado
