#pragma once

// Calls from scripts into C++.

#include "host/script/binding/Conversion.h"

namespace Host::Lua {

/// One way to call a name. An instance method takes its object as the first script argument.
struct Overload {
    const Method* method;
    /// The class that lists an instance method; null for a static method or a constructor.
    const Type* owner;
};

/// The address of the `owner` part of the value at stack index 1. Throws when it is no living `owner`.
void* SelfAt(lua_State* L, const Type* owner, bool forWriting);

/// The nearest overload for the arguments on the stack, the earliest among equals; null when none fits.
const Overload* ChooseOverload(lua_State* L, std::span<const Overload> overloads);

// These take their arguments from the whole stack and answer the number of results.
int CallOverload(lua_State* L, const Overload& overload);
int CallBestOverload(lua_State* L, std::span<const Overload> overloads);

/// Calls a delegate or fires an event with the arguments from stack index `first` on.
int CallThunk(lua_State* L, int first, const Signature& signature, Thunk thunk, void* self);

} // namespace Host::Lua
