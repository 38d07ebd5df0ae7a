/*
 * Registers two benchmark pairs. One runs the same Lua loop against a `subject` bound by the
 * host's class binding and against one bound by a metatable made with the plain Lua API. The other
 * stays in C++ and calls two methods of the subject directly, so no Lua cost enters it.
 */
#include "benchmarks/Ratio.h"
#include "benchmarks/ScriptSubject.h"
#include "host/script/LuaState.h"

#include <lua.hpp>

namespace Bench {
namespace {

using namespace Host;

constexpr const char* kMetatable = "Bench.HandWrittenSubject";

/// Runs the same loop over the global `subject`, whichever way that is bound.
void CallFromScript(benchmark::State& timer, LuaState& state) {
    // The chunk runs once here, untimed, and copies the global into a local that the returned
    // closure keeps, so `subject` must be set before this call.
    const LuaFunction loop(state.DoString(R"(
        local subject = subject
        return function()
            local sum = 0
            for i = 1, 10000 do sum = sum + subject:Move(i, 0.5) end
            return sum
        end)")[0]);
    for (auto _ : timer)
        benchmark::DoNotOptimize(loop.Call<double>());
}

void BoundMethod(benchmark::State& timer) {
    const auto state = New<LuaState>();
    state->BindClasses();
    state->Globals().Set("subject", New<ScriptSubject>());
    CallFromScript(timer, *state);
}

int HandWrittenMove(lua_State* L) {
    // The userdata holds a pointer, not the object, hence the double indirection.
    ScriptSubject* subject = *static_cast<ScriptSubject**>(luaL_checkudata(L, 1, kMetatable));
    lua_pushnumber(L, subject->Move(luaL_checknumber(L, 2), luaL_checknumber(L, 3)));
    return 1;
}

void HandWrittenFunction(benchmark::State& timer) {
    const auto subject = New<ScriptSubject>();
    // Declared after `subject`, so it is released first, while the raw pointer stored below is
    // still valid.
    const auto state = New<LuaState>();
    lua_State* L = state->NativeState();
    *static_cast<ScriptSubject**>(lua_newuserdata(L, sizeof(ScriptSubject*))) = subject.Get();
    luaL_newmetatable(L, kMetatable);
    lua_newtable(L);
    lua_pushcfunction(L, HandWrittenMove);
    lua_setfield(L, -2, "Move");
    // Pops the method table into the metatable, where the lookup of `subject:Move` finds it.
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -2);
    lua_setglobal(L, "subject");
    CallFromScript(timer, *state);
}

template <double (ScriptSubject::*kMethod)(double, double)>
void CallDirectly(benchmark::State& timer) {
    ScriptSubject subject;
    for (auto _ : timer)
        benchmark::DoNotOptimize((subject.*kMethod)(2, 0.5));
}

const Ratio scriptCall("script-call", BoundMethod, HandWrittenFunction);
const Ratio hookIdle("hook-idle", CallDirectly<&ScriptSubject::Move>, CallDirectly<&ScriptSubject::MoveWithoutHook>);

} // namespace
} // namespace Bench
