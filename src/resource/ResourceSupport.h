#pragma once

// Small helpers that only this folder's sources use.

#include "host/object/Time.h"
#include "host/reflect/EnumNames.h"

namespace RUDavado {

/// The clock of every idle time: real seconds since start-up.
inline float RealTimeNow() {
    return static_cast<float>(Host::Time::RealSeconds());
}

} // namespace RUDavado
