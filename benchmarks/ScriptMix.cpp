/*
 * Measures one Lua loop over vectors, an actor, a ground, a camera and widgets, bound in two ways.
 * `Bound` lets the host bind the classes, while `HandWritten` builds metatables and C functions
 * with the plain Lua API. Each sets the same global names and hands its state to `RunLoop`, which
 * compiles the text and times the calls. On the hand-written side the metatable names tie things
 * together: a userdata gets its metatable by name when pushed and is checked against that name
 * when read.
 */
#include "benchmarks/ScriptMix.h"
#include "benchmarks/Ratio.h"
#include "host/script/LuaState.h"

#include <cstring>
#include <lua.hpp>

namespace Bench {
namespace {

using namespace Host;

/// The calls that a crowd's scripts make most, for each character in each frame, in the same proportions: a ground
/// query through a new vector, a place made and set, what it plays, now and then a turn, and its name placed over its
/// head on the screen. Both sides run this text over the same globals, bound one way or the other.
constexpr const char* kLoop = R"(
    local Vector2, Vector3 = Vector2, Vector3
    local actor, ground, camera, panel, label = actor, ground, camera, panel, label
    local lift = Vector3(0, 2.2, 0)
    return function()
        local sum = 0
        for i = 1, 1000 do
            local x, z = i * 0.01, 4 - i * 0.002
            local y = ground:GetGroundHeight(Vector3(x, 0, z))
            local position = Vector3(x, y, z)
            if not actor:IsActionPlaying(2166136261) then sum = sum + 1 end
            actor.Position = position
            if i % 6 == 0 then actor:SetRotationFloat3(0, 0.5, 0, 0.866) end
            local sx, sy, sz = camera:WorldToScreenPointFloat3(position + lift)
            label.localPosition = panel:GetLocalPositionByScreenPosition(Vector2(sx, sy)):WithZ(0)
            sum = sum + sz
        end
        return sum
    end)";

void RunLoop(benchmark::State& timer, LuaState& state) {
    // The chunk runs once, untimed, and its closure keeps the globals as upvalues, so they must
    // all be set by now. A timed call makes 1000 passes, 166 of which set a rotation.
    const LuaFunction loop(state.DoString(kLoop)[0]);
    for (auto _ : timer)
        benchmark::DoNotOptimize(loop.Call<double>());
}

void Bound(benchmark::State& timer) {
    const auto state = New<LuaState>();
    state->BindClasses();
    // The loop reads both classes as plain globals, but the binding puts them in the `Host` table.
    state->DoString("Vector2, Vector3 = Host.Vector2, Host.Vector3");
    LuaTable globals = state->Globals();
    const auto panel = New<MixWidget>();
    globals.Set("actor", New<MixActor>());
    globals.Set("ground", New<MixGround>());
    globals.Set("camera", New<MixCamera>());
    globals.Set("panel", panel);
    globals.Set("label", New<MixWidget>());
    RunLoop(timer, *state);
}

// The hand-written side: a metatable for each class, with the methods in a table, values held in their userdata and
// objects by a pointer.

constexpr const char* kVector2 = "Bench.Vector2";
constexpr const char* kVector3 = "Bench.Vector3";
constexpr const char* kActor = "Bench.MixActor";
constexpr const char* kGround = "Bench.MixGround";
constexpr const char* kCamera = "Bench.MixCamera";
constexpr const char* kWidget = "Bench.MixWidget";

// For values stored whole in their userdata. The reference points into memory owned by Lua, so it
// is good only while the value stays reachable, as an argument on the stack is.
template <class T>
T& Check(lua_State* L, int index, const char* metatable) {
    return *static_cast<T*>(luaL_checkudata(L, index, metatable));
}

// For objects, whose userdata holds just a pointer: the first dereference reads the pointer, the
// second reaches the object. `Check` would take the pointer's own bytes for the object.
template <class T>
T& CheckObject(lua_State* L, int index, const char* metatable) {
    return **static_cast<T**>(luaL_checkudata(L, index, metatable));
}

// Copies the value into memory that Lua owns and collects. The metatables set no `__gc`, so no
// destructor runs and `T` must not need one.
template <class T>
void PushValue(lua_State* L, const T& value, const char* metatable) {
    new (lua_newuserdata(L, sizeof(T))) T(value);
    luaL_getmetatable(L, metatable);
    lua_setmetatable(L, -2);
}

float CheckFloat(lua_State* L, int index) {
    return static_cast<float>(luaL_checknumber(L, index));
}

// Through `__call` the class table itself is argument 1, so the numbers start at 2.
int NewVector2(lua_State* L) {
    PushValue(L, Vector2(CheckFloat(L, 2), CheckFloat(L, 3)), kVector2);
    return 1;
}

/// Takes what the bound constructors take: nothing, two or three numbers, or a Vector2 and a number.
int NewVector3(lua_State* L) {
    Vector3 value;
    // A count of 1 means just the class table, as in `Vector3()`. `Vector3(1, 2)` has a count of 3
    // and gets its z of 0 from `luaL_optnumber`.
    if (lua_gettop(L) == 1)
        value = Vector3();
    else if (lua_type(L, 2) == LUA_TNUMBER)
        value = Vector3(CheckFloat(L, 2), CheckFloat(L, 3), static_cast<float>(luaL_optnumber(L, 4, 0)));
    else
        value = Vector3(Check<Vector2>(L, 2, kVector2), static_cast<float>(luaL_optnumber(L, 3, 0)));
    PushValue(L, value, kVector3);
    return 1;
}

int AddVector3(lua_State* L) {
    PushValue(L, Check<Vector3>(L, 1, kVector3) + Check<Vector3>(L, 2, kVector3), kVector3);
    return 1;
}

int WithZ(lua_State* L) {
    PushValue(L, Check<Vector3>(L, 1, kVector3).WithZ(CheckFloat(L, 2)), kVector3);
    return 1;
}

int IsActionPlaying(lua_State* L) {
    const auto& actor = CheckObject<MixActor>(L, 1, kActor);
    // The hash arrives as a double, which holds every 32-bit value exactly; the loop's 2166136261
    // would not fit a signed 32-bit integer.
    lua_pushboolean(L, actor.IsActionPlaying(static_cast<uint32_t>(luaL_checknumber(L, 2))));
    return 1;
}

int SetRotationFloat3(lua_State* L) {
    CheckObject<MixActor>(L, 1, kActor)
        .SetRotationFloat3(CheckFloat(L, 2), CheckFloat(L, 3), CheckFloat(L, 4), CheckFloat(L, 5));
    return 0;
}

// Serves as `__newindex`, which Lua calls with the object, the key and the new value. A userdata
// has no fields of its own, so each assignment to an actor comes here.
int SetActorMember(lua_State* L) {
    auto& actor = CheckObject<MixActor>(L, 1, kActor);
    if (std::strcmp(luaL_checkstring(L, 2), "Position") != 0)
        return luaL_error(L, "no such member to write");
    actor.Position(Check<Vector3>(L, 3, kVector3));
    return 0;
}

int GetGroundHeight(lua_State* L) {
    Vector3 normal;
    // The call fills `normal` before the next line pushes it. The height goes first, so a script
    // that takes one result, as the loop does, gets the height.
    lua_pushnumber(L, CheckObject<MixGround>(L, 1, kGround).GetGroundHeight(Check<Vector3>(L, 2, kVector3), normal));
    PushValue(L, normal, kVector3);
    return 2;
}

int WorldToScreenPointFloat3(lua_State* L) {
    float x, y, z;
    CheckObject<MixCamera>(L, 1, kCamera).WorldToScreenPointFloat3(Check<Vector3>(L, 2, kVector3), x, y, z);
    lua_pushnumber(L, x);
    lua_pushnumber(L, y);
    lua_pushnumber(L, z);
    return 3;
}

int GetLocalPositionByScreenPosition(lua_State* L) {
    const auto& widget = CheckObject<MixWidget>(L, 1, kWidget);
    PushValue(L, widget.GetLocalPositionByScreenPosition(Check<Vector2>(L, 2, kVector2)), kVector3);
    return 1;
}

int SetWidgetMember(lua_State* L) {
    auto& widget = CheckObject<MixWidget>(L, 1, kWidget);
    if (std::strcmp(luaL_checkstring(L, 2), "localPosition") != 0)
        return luaL_error(L, "no such member to write");
    widget.localPosition(Check<Vector3>(L, 3, kVector3));
    return 0;
}

/// Makes the metatable `name` with `methods` as its `__index`, and leaves it on the stack.
void NewMetatable(lua_State* L, const char* name, std::initializer_list<luaL_Reg> methods) {
    luaL_newmetatable(L, name);
    lua_newtable(L);
    for (const luaL_Reg& method : methods) {
        lua_pushcfunction(L, method.func);
        lua_setfield(L, -2, method.name);
    }
    lua_setfield(L, -2, "__index");
}

// Expects the table to write to on top of the stack and leaves it there, so it can follow
// `NewMetatable` directly.
void SetFunction(lua_State* L, const char* field, lua_CFunction function) {
    lua_pushcfunction(L, function);
    lua_setfield(L, -2, field);
}

/// A global table that makes values when called.
void SetClass(lua_State* L, const char* global, lua_CFunction make) {
    // This table becomes the global and the next one its metatable; Lua looks for `__call` in the
    // metatable, not in the table that is called.
    lua_newtable(L);
    lua_newtable(L);
    SetFunction(L, "__call", make);
    lua_setmetatable(L, -2);
    lua_setglobal(L, global);
}

// Lua gets a bare pointer and no ownership, so `object` must outlive every script call that uses
// the global.
template <class T>
void SetObject(lua_State* L, const char* global, T* object, const char* metatable) {
    *static_cast<T**>(lua_newuserdata(L, sizeof(T*))) = object;
    luaL_getmetatable(L, metatable);
    lua_setmetatable(L, -2);
    lua_setglobal(L, global);
}

void HandWritten(benchmark::State& timer) {
    // Declared before the state, so they are destroyed after the local reference to it, and the
    // pointers in its userdata stay valid while the loop runs.
    MixActor actor;
    MixGround ground;
    MixCamera camera;
    MixWidget panel, label;
    const auto state = New<LuaState>();
    lua_State* L = state->NativeState();
    const int top = lua_gettop(L);

    NewMetatable(L, kVector2, {});
    NewMetatable(L, kVector3, {{"WithZ", WithZ}});
    SetFunction(L, "__add", AddVector3);
    NewMetatable(L, kActor, {{"IsActionPlaying", IsActionPlaying}, {"SetRotationFloat3", SetRotationFloat3}});
    SetFunction(L, "__newindex", SetActorMember);
    NewMetatable(L, kGround, {{"GetGroundHeight", GetGroundHeight}});
    NewMetatable(L, kCamera, {{"WorldToScreenPointFloat3", WorldToScreenPointFloat3}});
    NewMetatable(L, kWidget, {{"GetLocalPositionByScreenPosition", GetLocalPositionByScreenPosition}});
    SetFunction(L, "__newindex", SetWidgetMember);
    // Drops the metatables that `NewMetatable` left. The registry still holds them under their
    // names, where `SetObject` and `PushValue` find them, so they had to be made before the
    // globals below.
    lua_settop(L, top);

    SetClass(L, "Vector2", NewVector2);
    SetClass(L, "Vector3", NewVector3);
    SetObject(L, "actor", &actor, kActor);
    SetObject(L, "ground", &ground, kGround);
    SetObject(L, "camera", &camera, kCamera);
    SetObject(L, "panel", &panel, kWidget);
    SetObject(L, "label", &label, kWidget);
    RunLoop(timer, *state);
}

const Ratio scriptMix("script-mix", Bound, HandWritten);

} // namespace
} // namespace Bench
