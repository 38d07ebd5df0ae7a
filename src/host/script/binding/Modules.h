#pragma once

// The native modules of the binding layer, and the way scripts are found.

#include "host/script/binding/Runtime.h"

namespace Host::Lua {

/// Opens the foreign function interface, which the VM needs for 64-bit literals, where no script reaches it: first,
/// so that it is registered as no module, and with its table left at the bottom of the main stack, below every frame.
/// That slot keeps alive what the VM goes on using of it. For a new state, before anything else.
void OpenFfiOutOfReach(lua_State* L);
/// Opens the standard libraries, less what would let a script reach raw memory or load native code. The functions
/// that load chunks load text only, the debug library leaves native functions and userdata alone, and resumes nest
/// only so deep (`GuardNativeData`).
void OpenStandardLibraries(lua_State* L);
/// The opener of "jit.util", which no state offers: it tells where the compiled code lies. Null before the first state.
lua_CFunction CompiledCodeOpener();
/// Makes `require` ask the state's loader, and moves the default module path into the loader's search list.
void RouteModulesToLoader(lua_State* L);
/// Runs `opener` and stores the module that it answers as loaded under `name`.
void OpenModule(lua_State* L, const char* name, lua_CFunction opener);
/// The opener of "octets": `tohex(text)` and `fromhex(digits)` for byte strings.
int OpenOctets(lua_State* L);

/// Pushes the compiled script, whose chunk name is "@" and its name.
void LoadScript(lua_State* L, const Bytes& source, const std::string& fileName);

} // namespace Host::Lua
