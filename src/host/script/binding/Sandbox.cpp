#include "host/script/binding/Sandbox.h"

#include <array>
#include <set>

namespace Host::Lua {
namespace {

constexpr const char* kNativeWhat = "C";
constexpr const char* kResumeOverflow = "C stack overflow";

/// The thread that the debug functions' optional first argument names, and the slot of the argument after it.
lua_State* ThreadArgument(lua_State* L, int& next) {
    if (lua_type(L, 1) == LUA_TTHREAD) {
        next = 2;
        return lua_tothread(L, 1);
    }
    next = 1;
    return L;
}

/// debug.setlocal([thread,] level, n, value), which answers nil for the frame of a native function, as if it had
/// no locals: the function trusts what its slots hold, and crashes on anything else.
int SetLocalFunction(lua_State* L) {
    int next = 1;
    lua_State* thread = ThreadArgument(L, next);
    lua_Debug frame;
    if (!lua_getstack(thread, luaL_checkint(L, next), &frame))
        return luaL_argerror(L, next, "level out of range");
    const int number = luaL_checkint(L, next + 1);
    luaL_checkany(L, next + 2);
    lua_getinfo(thread, "S", &frame);
    const char* name = nullptr;
    if (std::string_view(frame.what) != kNativeWhat) {
        lua_settop(L, next + 2);
        lua_xmove(L, thread, 1);
        name = lua_setlocal(thread, &frame, number);
    }
    lua_pushstring(L, name);
    return 1;
}

/// Moves the results of a resume from `thread` to `L` after a true, or its error after a false. Answers their count.
int MoveResumeResults(lua_State* L, lua_State* thread, int status) {
    const bool resumed = status == LUA_OK || status == LUA_YIELD;
    const int count = resumed ? lua_gettop(thread) : 1;
    luaL_checkstack(L, count + 1, "too many results to resume");
    lua_pushboolean(L, resumed);
    lua_xmove(thread, L, count);
    return count + 1;
}

/// Resumes the thread at `slot` with the arguments above it: as `coroutine.resume`, with a bound on how deeply
/// resumes nest, since each one runs on the native stack.
int Resume(lua_State* L, int slot) {
    lua_State* thread = lua_tothread(L, slot);
    luaL_argcheck(L, thread, slot, "coroutine expected");
    const int arguments = lua_gettop(L) - slot;
    const auto refuse = [L](const char* message) {
        lua_pushboolean(L, false);
        lua_pushstring(L, message);
        return 2;
    };
    lua_Debug frame;
    if (lua_status(thread) == LUA_OK && (thread == L || lua_getstack(thread, 0, &frame)))
        return refuse("cannot resume running coroutine");
    if (lua_status(thread) > LUA_YIELD || (lua_status(thread) == LUA_OK && lua_gettop(thread) == 0))
        return refuse("cannot resume dead coroutine");
    if (NativeNesting::IsFull())
        return refuse(kResumeOverflow);
    if (!lua_checkstack(thread, arguments))
        return refuse("too many arguments to resume");
    lua_xmove(L, thread, arguments);
    const NativeNesting nesting;
    const int status = lua_resume(thread, arguments);
    return MoveResumeResults(L, thread, status);
}

int ResumeFunction(lua_State* L) {
    return Resume(L, 1);
}

/// The function that `coroutine.wrap` answers: its thread is its upvalue. Its errors are raised, after the place of
/// the call, as the VM's own does.
int ResumeWrapped(lua_State* L) {
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    const int results = Resume(L, 1);
    if (lua_toboolean(L, -results))
        return results - 1;
    if (lua_type(L, -1) == LUA_TSTRING) {
        luaL_where(L, 1);
        lua_insert(L, -2);
        lua_concat(L, 2);
    }
    return lua_error(L);
}

int WrapFunction(lua_State* L) {
    luaL_checktype(L, 1, LUA_TFUNCTION);
    lua_State* thread = lua_newthread(L);
    lua_pushvalue(L, 1);
    lua_xmove(L, thread, 1);
    lua_pushcclosure(L, ResumeWrapped, 1);
    return 1;
}

/// The native functions of the libraries that call scripts from their own frames, by the slot of their stand-ins. Each
/// nests on the native stack for every nested call of its script, which only the VM's bound on the coroutine's own
/// stack would stop: a script that nests them in coroutines reached the end of the native stack.
enum RoomSlot : size_t {
    kGsubSlot,
    kFormatSlot,
    kSortSlot,
    kPrintSlot,
    kRequireSlot,
    kSelectSlot,
    kProtectSlot,
    kProtectedSlot,
    kRoomSlots
};
std::array<lua_CFunction, kRoomSlots> gNeedingRoom{};

/// Runs the library function of the slot in the stand-in's own frame, which holds the same upvalues and environment,
/// once the stack has room for what it calls.
template <size_t Slot>
int RunWithStackRoom(lua_State* L) {
    if (NativeNesting::IsStackLow())
        return luaL_error(L, kResumeOverflow);
    return gNeedingRoom[Slot](L);
}

/// Replaces the native function at the top with `standIn`, which runs it from the slot, with the same upvalues and
/// environment. Nothing else refers to the original, so a script cannot reach it.
void ReplaceNative(lua_State* L, size_t slot, lua_CFunction standIn) {
    const int original = lua_gettop(L);
    if (!lua_iscfunction(L, original))
        return;
    gNeedingRoom[slot] = lua_tocfunction(L, original);
    int upvalues = 0;
    while (lua_getupvalue(L, original, upvalues + 1))
        ++upvalues;
    lua_pushcclosure(L, standIn, upvalues);
    lua_getfenv(L, original);
    lua_setfenv(L, -2);
    lua_replace(L, original);
}

template <size_t Slot>
void GiveStackRoom(lua_State* L, int table, const char* name, lua_CFunction standIn = RunWithStackRoom<Slot>) {
    table = AbsoluteIndex(L, table);
    lua_getfield(L, table, name);
    ReplaceNative(L, Slot, standIn);
    lua_setfield(L, table, name);
}

/// socket.protect(function): the function that the module answers calls the given one from its own frame too.
int ProtectFunction(lua_State* L) {
    const int results = gNeedingRoom[kProtectSlot](L);
    ReplaceNative(L, kProtectedSlot, RunWithStackRoom<kProtectedSlot>);
    return results;
}

/// debug.getmetatable(value), which answers the public face of a userdata's metatable.
int GetMetatableFunction(lua_State* L) {
    luaL_checkany(L, 1);
    if (!lua_getmetatable(L, 1))
        lua_pushnil(L);
    else if (lua_type(L, 1) == LUA_TUSERDATA)
        ReplaceWithPublicFace(L);
    return 1;
}

/// Sets the `__metatable` of the metatable at the top to a copy of it, which then is its public face.
void GivePublicFace(lua_State* L) {
    lua_pushvalue(L, -1);
    ReplaceWithCopy(L);
    lua_pushvalue(L, -1);
    lua_setfield(L, -2, "__metatable");
    lua_setfield(L, -2, "__metatable");
}

void SetFunction(lua_State* L, const char* library, const char* name, lua_CFunction function) {
    lua_getglobal(L, library);
    lua_pushcfunction(L, function);
    lua_setfield(L, -2, name);
    lua_pop(L, 1);
}

/// A class of the socket module, as it registers it: the registry's entry of the name is the metatable, whose
/// `__index` table of methods carries the name as `class`.
bool IsSocketClass(lua_State* L, int name, int metatable) {
    if (lua_type(L, name) != LUA_TSTRING || !lua_istable(L, metatable))
        return false;
    const int top = lua_gettop(L);
    lua_getfield(L, metatable, "__index");
    bool found = false;
    if (lua_istable(L, -1)) {
        lua_getfield(L, -1, "class");
        found = lua_rawequal(L, -1, name);
    }
    lua_settop(L, top);
    return found;
}

/// A socket method and the class metatables whose receivers it takes.
struct SocketMethod {
    lua_CFunction function;
    std::string name;
    std::set<const void*> metatables;
};

void ReplaceSocketMethods(lua_State* L, int table, std::map<lua_CFunction, SocketMethod>& methods) {
    Runtime& runtime = Runtime::Of(L);
    for (lua_pushnil(L); lua_next(L, table); lua_pop(L, 1)) {
        if (!lua_iscfunction(L, -1) || lua_type(L, -2) != LUA_TSTRING)
            continue;
        const auto found = methods.find(lua_tocfunction(L, -1));
        if (found == methods.end())
            continue;
        const SocketMethod& method = found->second;
        lua_pushvalue(L, -2);
        runtime.PushNative(L, method.name, [method](lua_State* L) {
            const bool socket = lua_type(L, 1) == LUA_TUSERDATA && lua_getmetatable(L, 1) &&
                                method.metatables.contains(lua_topointer(L, -1));
            if (!socket)
                return luaL_argerror(L, 1, "a socket of the module expected");
            lua_pop(L, 1);
            lua_pushcfunction(L, method.function);
            lua_insert(L, 1);
            lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
            return lua_gettop(L);
        });
        lua_rawset(L, table);
    }
}

/// Notes the native functions of `table` as methods of the metatable at `metatable`. Opened again, the module puts its
/// own back in place of the checking ones.
void NoteSocketMethods(lua_State* L, int table, int metatable, std::map<lua_CFunction, SocketMethod>& methods) {
    for (lua_pushnil(L); lua_next(L, table); lua_pop(L, 1)) {
        if (!lua_iscfunction(L, -1) || lua_type(L, -2) != LUA_TSTRING)
            continue;
        SocketMethod& method = methods[lua_tocfunction(L, -1)];
        method.function = lua_tocfunction(L, -1);
        method.name = std::string("socket ") + lua_tostring(L, -2);
        method.metatables.insert(lua_topointer(L, metatable));
    }
}

} // namespace

void ReplaceWithCopy(lua_State* L) {
    lua_newtable(L);
    for (lua_pushnil(L); lua_next(L, -3); lua_pop(L, 1)) {
        lua_pushvalue(L, -2);
        lua_pushvalue(L, -2);
        lua_rawset(L, -5);
    }
    lua_replace(L, -2);
}

void ReplaceWithPublicFace(lua_State* L) {
    lua_getfield(L, -1, "__metatable");
    if (lua_istable(L, -1))
        lua_replace(L, -2);
    else {
        lua_pop(L, 1);
        ReplaceWithCopy(L);
    }
}

void GuardNativeData(lua_State* L) {
    SetFunction(L, "debug", "setlocal", SetLocalFunction);
    SetFunction(L, "debug", "getmetatable", GetMetatableFunction);
    SetFunction(L, "coroutine", "resume", ResumeFunction);
    SetFunction(L, "coroutine", "wrap", WrapFunction);
    lua_getglobal(L, "string");
    GiveStackRoom<kGsubSlot>(L, -1, "gsub");
    GiveStackRoom<kFormatSlot>(L, -1, "format");
    lua_getglobal(L, "table");
    GiveStackRoom<kSortSlot>(L, -1, "sort");
    GiveStackRoom<kPrintSlot>(L, LUA_GLOBALSINDEX, "print");
    GiveStackRoom<kRequireSlot>(L, LUA_GLOBALSINDEX, "require");
    lua_settop(L, 0);
    lua_getglobal(L, "io");
    lua_getfield(L, -1, "stdout");
    if (lua_getmetatable(L, -1))
        GivePublicFace(L);
    lua_settop(L, 0);
}

void GuardSocketClasses(lua_State* L) {
    const int top = lua_gettop(L);
    if (lua_istable(L, top)) {
        GiveStackRoom<kSelectSlot>(L, top, "select");
        GiveStackRoom<kProtectSlot>(L, top, "protect", ProtectFunction);
    }
    std::vector<std::string> names;
    for (lua_pushnil(L); lua_next(L, LUA_REGISTRYINDEX); lua_pop(L, 1)) {
        if (IsSocketClass(L, top + 1, top + 2))
            names.emplace_back(TextAt(L, top + 1));
    }
    std::vector<int> classes;
    for (const std::string& name : names) {
        lua_getfield(L, LUA_REGISTRYINDEX, name.c_str());
        classes.push_back(luaL_ref(L, LUA_REGISTRYINDEX));
    }
    std::map<lua_CFunction, SocketMethod> methods;
    const auto eachClass = [&](auto step) {
        for (const int number : classes) {
            lua_rawgeti(L, LUA_REGISTRYINDEX, number);
            lua_getfield(L, -1, "__index");
            step(top + 1, top + 2);
            lua_settop(L, top);
        }
    };
    eachClass([&](int metatable, int index) {
        NoteSocketMethods(L, metatable, metatable, methods);
        NoteSocketMethods(L, index, metatable, methods);
    });
    eachClass([&](int metatable, int index) {
        ReplaceSocketMethods(L, metatable, methods);
        ReplaceSocketMethods(L, index, methods);
        lua_pushvalue(L, metatable);
        GivePublicFace(L);
    });
    for (const int number : classes)
        luaL_unref(L, LUA_REGISTRYINDEX, number);
}

} // namespace Host::Lua
