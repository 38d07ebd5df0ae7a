#pragma once

// Lets script functions answer for woven methods.

struct lua_State;

namespace Host::Lua {

/// Sets the global table "Hooks" with the native half of the hook registry; the registry script adds the rest.
void OpenHooks(lua_State* L);
/// Takes back the hooks whose functions belong to closed states.
void RemoveDeadHooks();

} // namespace Host::Lua
