#pragma once

// Builds, on first use, what scripts see of a class: its class table and the metatable of its values.

#include "host/script/binding/Box.h"

namespace Host::Lua {

/// Sets the global namespaces, and the functions `typeof`, `IsInstance` and `IsNull`.
void BindClasses(lua_State* L);

/// Pushes the class table, which is also the class as a value; nil for null.
void PushClass(lua_State* L, const Type* type);
/// The class of a class table; null for any other value.
const Type* ClassAt(lua_State* L, int index);
/// Pushes the metatable for boxes of that type.
void PushMetatable(lua_State* L, const Type* type);
/// Where the registry keeps the metatable for boxes of a class or record, which stays there while the VM lives.
int MetatableNumber(lua_State* L, const Type* type);

} // namespace Host::Lua
