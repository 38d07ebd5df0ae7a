#pragma once

// Calls from C++ into scripts through a described signature: delegates and hooks.

#include "host/script/binding/Conversion.h"

namespace Host::Lua {

/// Sets a delegate from a function or nil. One function always gives equal delegates.
void ReadDelegate(lua_State* L, int index, const Type* type, void* target);
/// Pushes nil, the script function that the delegate was made from, or a function that calls it.
void PushDelegate(lua_State* L, const Type* type, const void* delegate);

/// Gathers the arguments of a script function. What the caller passes by reference is lent to the script, and
/// expires with this object.
class ScriptCall {
public:
    /// The stack must be empty.
    ScriptCall(lua_State* vm, const LuaFunction& function);
    ScriptCall(const ScriptCall&) = delete;
    ~ScriptCall();

    /// A null `type` gives nil.
    void AddArgument(const Type* type, Passing passing, void* address);
    /// All but the out arguments.
    void AddArguments(const Signature& signature, void** arguments);
    /// Calls, and answers the stack index of the first of `resultCount` results.
    int Run(int resultCount);

private:
    void Lend(const Type* type, void* address, bool readOnly);

    lua_State* L;
    std::vector<Box*> mLent;
};

/// Stores what a script answered. Nil leaves a value that cannot be nil as it is.
void ReadAnswer(lua_State* L, int index, const Type* type, void* target);

inline bool IsOutput(const Parameter& parameter) {
    return parameter.passing == Passing::Out || parameter.passing == Passing::InOut;
}

} // namespace Host::Lua
