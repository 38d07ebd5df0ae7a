#pragma once

// What keeps a script's hands off the data that native code trusts: the frames of native functions, the depth of the
// native stack, the metatables of userdata and the receivers of the socket module's methods. Main thread only.

#include "host/script/binding/Runtime.h"

namespace Host::Lua {

/// Replaces `debug.setlocal`, `debug.getmetatable`, `coroutine.resume` and `coroutine.wrap`, and gives the metatable
/// of files a public face. For a new state, after the standard libraries.
void GuardNativeData(lua_State* L);

/// A copy of the table at the top, in its place.
void ReplaceWithCopy(lua_State* L);
/// Replaces the metatable of a userdata at the top with the face that scripts see of it: its `__metatable` field when
/// that is a table, else a copy. A script that writes into the face changes nothing that the module reads, above all
/// not the finalizer, which the VM cannot let raise an error.
void ReplaceWithPublicFace(lua_State* L);

/// Makes every method of the socket classes, in their metatables and in the tables of their methods, refuse a first
/// argument that is not a socket of a class that offers the method. The module tells its classes apart by keys in
/// their metatables, which a script can copy into a userdata of its own. For a state that has just opened
/// "socket.core".
void GuardSocketClasses(lua_State* L);

} // namespace Host::Lua
