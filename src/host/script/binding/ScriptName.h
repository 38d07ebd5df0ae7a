#pragma once

// How scripts spell a described type; light enough for code that never touches the script machine.

#include "host/reflect/Type.h"

#include <string>

namespace Host::Lua {

/// "RUDavado.Spinner", as scripts spell it.
std::string ScriptName(const Type* type);

} // namespace Host::Lua
