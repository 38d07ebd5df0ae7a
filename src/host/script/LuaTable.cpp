/*
 * Reads and writes script tables by way of one helper, which pushes the table and its operands and
 * runs a VM action in a protected call. With no live runtime the helper returns at once, so a
 * reader answers the default it set up beforehand: nil, 0 or an empty list. The same default
 * remains when a metamethod raises an error.
 */
#include "host/script/LuaTable.h"

#include "host/script/binding/Runtime.h"

namespace Host {
namespace {

/// Runs `action` with the table at stack index 1 and the further values above it.
void WithTable(Lua::Runtime* runtime, const LuaValue& table, LuaArguments values, const Lua::Runtime::Action& action) {
    if (!runtime)
        return;
    runtime->ProtectAndLog([&](lua_State* L) {
        runtime->Push(L, table);
        for (const LuaArgument& value : values)
            runtime->Push(L, value);
        action(L);
    });
}

} // namespace

LuaValue LuaTable::GetValue(const LuaArgument& key) const {
    LuaValue value;
    WithTable(GetRuntime(), *this, {key}, [&](lua_State* L) {
        // `lua_gettable` replaces the key on top with the value, so it gets a copy; the original
        // at index 2 is needed for the name.
        lua_pushvalue(L, 2);
        lua_gettable(L, 1);
        value = Lua::Runtime::Of(L).Read(L, -1);
        if (lua_type(L, 2) == LUA_TSTRING)
            value.Name(std::string(Lua::TextAt(L, 2)));
    });
    return value;
}

LuaFunction LuaTable::GetFunction(std::string_view name) const {
    const LuaValue value = GetValue(name);
    // The kind is checked first, so a value of another kind gives none instead of an exception.
    return value.GetKind() == Kind::Function ? LuaFunction(value) : nullptr;
}

LuaTable LuaTable::GetTable(std::string_view name) const {
    const LuaValue value = GetValue(name);
    return value.GetKind() == Kind::Table ? LuaTable(value) : nullptr;
}

void LuaTable::Set(const LuaArgument& key, const LuaArgument& value) const {
    WithTable(GetRuntime(), *this, {key, value}, [](lua_State* L) { lua_settable(L, 1); });
}

void LuaTable::RawSet(const LuaArgument& key, const LuaArgument& value) const {
    WithTable(GetRuntime(), *this, {key, value}, [](lua_State* L) { lua_rawset(L, 1); });
}

int LuaTable::Length() const {
    int length = 0;
    WithTable(GetRuntime(), *this, {}, [&](lua_State* L) { length = static_cast<int>(lua_objlen(L, 1)); });
    return length;
}

List<std::pair<LuaValue, LuaValue>> LuaTable::Pairs() const {
    List<std::pair<LuaValue, LuaValue>> pairs;
    WithTable(GetRuntime(), *this, {}, [&](lua_State* L) {
        Lua::Runtime& runtime = Lua::Runtime::Of(L);
        // `lua_next` finds its place by the key left on the stack, so only the value is popped and
        // the key must not be converted in place. Metatables play no part here.
        for (lua_pushnil(L); lua_next(L, 1); lua_pop(L, 1))
            pairs.Add({runtime.Read(L, -2), runtime.Read(L, -1)});
    });
    return pairs;
}

} // namespace Host
