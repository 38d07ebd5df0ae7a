#pragma once

// The native modules of the binding layer, and the way scripts are found.

#include "host/script/binding/Runtime.h"

namespace Host::Lua {

/// Opens the standard libraries, less what would let a script reach raw memory or load native code.
void OpenStandardLibraries(lua_State* L);
/// Makes `require` ask the state's loader, and moves the default module path into the loader's search list.
void RouteModulesToLoader(lua_State* L);
/// Runs `opener` and stores the module that it answers as loaded under `name`.
void OpenModule(lua_State* L, const char* name, lua_CFunction opener);
/// The opener of "octets": `tohex(text)` and `fromhex(digits)` for byte strings.
int OpenOctets(lua_State* L);

/// Pushes the compiled script, whose chunk name is "@" and its name.
void LoadScript(lua_State* L, const Bytes& source, const std::string& fileName);

} // namespace Host::Lua
