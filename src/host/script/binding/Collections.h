#pragma once

// What scripts can do with lists, arrays and events.

struct lua_State;

namespace Host::Lua {

void PushListMetatable(lua_State* L);
void PushEventMetatable(lua_State* L);

} // namespace Host::Lua
