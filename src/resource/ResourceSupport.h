#pragma once

// Small helpers that only this folder's sources use.

#include "host/object/Time.h"
#include "host/reflect/Type.h"

namespace RUDavado {

/// The clock of every idle time: real seconds since start-up.
inline float RealTimeNow() {
    return static_cast<float>(Host::Time::RealSeconds());
}

/// The enumerator's name, or the number when there is none.
template <class Enum>
std::string EnumName(Enum value) {
    const auto number = static_cast<int64_t>(value);
    const Host::Enumerator* enumerator = Host::TypeOf<Enum>()->FindEnumerator(number);
    return enumerator ? std::string(enumerator->name) : std::to_string(number);
}

} // namespace RUDavado
