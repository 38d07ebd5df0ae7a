/*
 * Calls script functions in protected mode and collects their results. The overloads all lead to
 * the `TryInvoke` that takes a span, and `Invoke` adds only the report of an error.
 */
#include "host/script/LuaFunction.h"

#include "host/script/binding/Runtime.h"

namespace Host {

LuaResults LuaFunction::TryInvoke(std::span<const LuaArgument> arguments) const {
    LuaResults results;
    Lua::Runtime* runtime = GetRuntime();
    if (!runtime)
        return results;
    // Nothing of this object is used once the function runs, since the script may get it disposed.
    results.error = runtime->Protect([&](lua_State* L) {
        // Lua expects the function first and its arguments above it, in order. The results replace
        // them, so they start at index 1, provided the stack was empty here. An error leaves
        // before `values` is set.
        runtime->Push(L, static_cast<const LuaValue&>(*this));
        for (const LuaArgument& argument : arguments)
            runtime->Push(L, argument);
        lua_call(L, static_cast<int>(arguments.size()), LUA_MULTRET);
        results.values = runtime->ReadFrom(L, 1);
    });
    return results;
}

LuaResults LuaFunction::TryInvoke(LuaArguments arguments) const {
    return TryInvoke(std::span(arguments));
}

LuaResults LuaFunction::Invoke(std::span<const LuaArgument> arguments) const {
    LuaResults results = TryInvoke(arguments);
    if (results.error)
        Lua::Runtime::ReportError(*results.error);
    return results;
}

LuaResults LuaFunction::Invoke(LuaArguments arguments) const {
    return Invoke(std::span(arguments));
}

LuaValue Lua::MakeValue(LuaState& state, const LuaArgument& value) {
    return state.MakeValue(value);
}

// A script may pass fewer values than a callback has parameters; the rest become default values.
LuaValue Lua::ValueAt(const List<LuaValue>& values, size_t index) {
    return index < values.size() ? values[static_cast<std::ptrdiff_t>(index)] : LuaValue();
}

} // namespace Host
