#pragma once

// Enumerations to and from the names of their members, for log lines and text formats.

#include "host/reflect/Type.h"

namespace Host {

/// The number, for a value that no member has.
template <class Enum>
std::string EnumName(Enum value) {
    const auto number = static_cast<int64_t>(value);
    const Enumerator* member = TypeOf<Enum>()->FindEnumerator(number);
    return member ? std::string(member->name) : std::to_string(number);
}

/// Letter case counts. Throws for a text that names no member.
template <class Enum>
Enum ParseEnum(std::string_view name) {
    const Enumerator* member = TypeOf<Enum>()->FindEnumerator(name);
    if (!member)
        throw Error("\"" + std::string(name) + "\" is no member of " + TypeOf<Enum>()->name + ".");
    return static_cast<Enum>(member->value);
}

} // namespace Host
