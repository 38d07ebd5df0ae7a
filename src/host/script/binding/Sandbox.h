#pragma once

// What keeps a script's hands off the data that native code trusts: the frames of native functions, the depth of the
// native stack, the metatables of userdata and the receivers of the socket module's methods. Main thread only.
//
// The engine's own tables (the metatables of userdata, with every table and script function that they lead to) are
// sealed: wherever the libraries hand a script a value from a place that it does not own (a metatable, an upvalue, a
// local, an environment, the registry), a sealed table comes as a face, a copy whose sealed tables are faces too, and
// a sealed script function keeps its upvalues. What a script writes into a face changes nothing that native code reads.

#include "host/script/binding/Runtime.h"

#include <unordered_set>

namespace Host::Lua {

/// Replaces `getmetatable`, `getfenv`, `debug.getmetatable`, `debug.getlocal`, `debug.setlocal`, `debug.getupvalue`,
/// `debug.upvaluejoin`, `coroutine.resume` and `coroutine.wrap`; gives the library functions that call scripts from a
/// native frame of their own the check of the native stack's room; and seals the libraries' metatables. For a new
/// state, after the standard libraries and the binding's own load and debug functions (`OpenStandardLibraries`).
void GuardNativeData(lua_State* L);

/// A copy of the table at the top, in its place.
void ReplaceWithCopy(lua_State* L);

/// Seals the value at `index` and whatever it leads to through fields, metatables and upvalues, short of the tables
/// that scripts own (the globals, the registry, the libraries and the loaded modules).
void Seal(lua_State* L, int index);
/// The tables that scripts own, at which a seal stops: the globals, the registry, every table among the globals, the
/// tables of `package` and every loaded module.
std::unordered_set<const void*> OwnedByScripts(lua_State* L);
/// Whether the table or function at `index` is sealed.
bool IsSealed(lua_State* L, int index);
/// Pushes what a script may see of the value at `index`: a face where it is a sealed table, else the value itself.
void PushPublic(lua_State* L, int index);
/// Runs `lua_call` with the debug hook off, for the engine's own script functions, which must not run a script's hook
/// while they hold what is not yet sealed.
void CallWithoutHooks(lua_State* L, int arguments, int results);

/// After a native module's opener, whose results lie from `first` to the top: seals the metatables of the userdata
/// that the module made and registered, gives them their faces, and gives every native function of the module, and
/// every native function that those answer later, the check of the native stack's room.
void GuardModule(lua_State* L, int first);
/// Pushes an opener for `package.preload` that runs `opener` and then guards what it opened.
void PushGuardedOpener(lua_State* L, const std::string& name, lua_CFunction opener);

/// Makes every method of the socket classes, in their metatables and in the tables of their methods, refuse a first
/// argument that is not a socket of a class that offers the method. The module tells its classes apart by keys in
/// their metatables, which a script can copy into a userdata of its own. For a state that has just opened
/// "socket.core".
void GuardSocketClasses(lua_State* L);

} // namespace Host::Lua
