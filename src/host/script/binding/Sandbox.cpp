#include "host/script/binding/Sandbox.h"

#include <array>
#include <dlfcn.h>
#include <set>
#include <unordered_set>

namespace Host::Lua {
namespace {

constexpr const char* kNativeWhat = "C";
/// What a resume answers where resumes nest too deeply, as the reference VM answers for nested native calls.
constexpr const char* kResumeRefusal = "C stack overflow";
/// What a native function that calls scripts raises where the native stack has only its room left.
constexpr const char* kStackRoomError = "C stack overflow";

/// The key of the registry's table of sealed values. Light userdata keys are not copied into the registry's copy.
char gSealedKey;

/// The VM's own library functions that call scripts from a native frame of their own, by library and name. The VM's
/// functions are a closed set, and most of them have no C body of their own to wrap; every other native function gets
/// the check where it is made (the binding's common entry) or where its module is opened (`GuardModule`).
constexpr std::pair<const char*, const char*> kLibraryFunctionsThatCallScripts[] = {
    {"string", "gsub"}, {"string", "format"}, {"table", "sort"},   {"os", "time"},
    {nullptr, "print"}, {nullptr, "require"}, {nullptr, "module"},
};

/// The thread that the debug functions' optional first argument names, and the slot of the argument after it.
lua_State* ThreadArgument(lua_State* L, int& next) {
    if (lua_type(L, 1) == LUA_TTHREAD) {
        next = 2;
        return lua_tothread(L, 1);
    }
    next = 1;
    return L;
}

// -- Sealed tables and their faces

void PushSealedTable(lua_State* L) {
    lua_pushlightuserdata(L, &gSealedKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1))
        return;
    lua_pop(L, 1);
    lua_newtable(L);
    lua_newtable(L);
    lua_pushliteral(L, "k");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    lua_pushlightuserdata(L, &gSealedKey);
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

struct SealWalk {
    int sealed;
    std::unordered_set<const void*> owned;
    std::unordered_set<const void*> visited;
    /// Registry numbers of the metatables of userdata met on the way.
    std::vector<int> metatables;
};

void SealValue(lua_State* L, int index, SealWalk& walk) {
    index = AbsoluteIndex(L, index);
    const int kind = lua_type(L, index);
    if (kind != LUA_TTABLE && kind != LUA_TFUNCTION && kind != LUA_TUSERDATA)
        return;
    luaL_checkstack(L, 4, "too deep to seal");
    const void* address = lua_topointer(L, index);
    if (kind == LUA_TUSERDATA) {
        if (walk.visited.insert(address).second && lua_getmetatable(L, index)) {
            lua_pushvalue(L, -1);
            walk.metatables.push_back(luaL_ref(L, LUA_REGISTRYINDEX));
            SealValue(L, -1, walk);
            lua_pop(L, 1);
        }
        return;
    }
    if (walk.owned.contains(address) || !walk.visited.insert(address).second)
        return;
    if (kind == LUA_TFUNCTION) {
        if (!lua_iscfunction(L, index)) {
            lua_pushvalue(L, index);
            lua_pushboolean(L, true);
            lua_rawset(L, walk.sealed);
        }
        for (int number = 1; lua_getupvalue(L, index, number); ++number) {
            SealValue(L, -1, walk);
            lua_pop(L, 1);
        }
        return;
    }
    lua_pushvalue(L, index);
    lua_pushboolean(L, true);
    lua_rawset(L, walk.sealed);
    for (lua_pushnil(L); lua_next(L, index); lua_pop(L, 1)) {
        // The face that scripts see of a metatable is theirs.
        const bool face = lua_type(L, -2) == LUA_TSTRING && TextAt(L, -2) == "__metatable";
        SealValue(L, -2, walk);
        if (!face)
            SealValue(L, -1, walk);
    }
    if (lua_getmetatable(L, index)) {
        SealValue(L, -1, walk);
        lua_pop(L, 1);
    }
}

void PushFace(lua_State* L, int index, int memo);

void PushPublicWith(lua_State* L, int index, int memo) {
    if (lua_istable(L, index) && IsSealed(L, index))
        return PushFace(L, index, memo);
    lua_pushvalue(L, index);
}

/// A copy of the sealed table at `index`, whose sealed tables are faces too. `memo` maps what is copied to its copy,
/// so that a table that leads to itself, as a metatable whose `__index` it is, has a face that does.
void PushFace(lua_State* L, int index, int memo) {
    index = AbsoluteIndex(L, index);
    luaL_checkstack(L, 6, "too deep a face");
    lua_pushvalue(L, index);
    lua_rawget(L, memo);
    if (!lua_isnil(L, -1))
        return;
    lua_pop(L, 1);
    lua_newtable(L);
    const int face = lua_gettop(L);
    lua_pushvalue(L, index);
    lua_pushvalue(L, face);
    lua_rawset(L, memo);
    for (lua_pushnil(L); lua_next(L, index); lua_pop(L, 1)) {
        PushPublicWith(L, -2, memo);
        PushPublicWith(L, -2, memo);
        lua_rawset(L, face);
    }
}

/// Sets the `__metatable` of the sealed metatable at `index` to a new face, unless the module set one that is no table
/// (the engine's own name the class there). `getmetatable` answers it.
void GiveFace(lua_State* L, int index) {
    index = AbsoluteIndex(L, index);
    lua_getfield(L, index, "__metatable");
    const bool named = !lua_isnil(L, -1) && !lua_istable(L, -1);
    lua_pop(L, 1);
    if (named)
        return;
    PushPublic(L, index);
    lua_pushvalue(L, -1);
    lua_setfield(L, -2, "__metatable");
    lua_setfield(L, index, "__metatable");
}

/// Seals each value from `first` to the top, and gives the metatables of the userdata met on the way their faces.
void SealAll(lua_State* L, int first, bool giveFaces) {
    const int top = lua_gettop(L);
    PushSealedTable(L);
    SealWalk walk{top + 1, OwnedByScripts(L), {}, {}};
    for (int index = first; index <= top; ++index)
        SealValue(L, index, walk);
    for (const int number : walk.metatables) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, number);
        if (giveFaces)
            GiveFace(L, -1);
        lua_pop(L, 1);
        luaL_unref(L, LUA_REGISTRYINDEX, number);
    }
    lua_settop(L, top);
}

// -- The room check of native functions

constexpr size_t kStandInSlots = 128;
std::array<lua_CFunction, kStandInSlots> gOriginals{};
std::array<bool, kStandInSlots> gWrapsResults{};
std::unordered_map<lua_CFunction, size_t> gSlotOf;

void GiveResultsStackRoom(lua_State* L, int results);

/// Runs the native function of the slot in the stand-in's own frame, which holds the same upvalues and environment,
/// once the stack has room for what it calls; and gives native functions among its results the same check.
template <size_t Slot>
int RunWithStackRoom(lua_State* L) {
    if (NativeNesting::IsStackLow()) [[unlikely]]
        return luaL_error(L, kStackRoomError);
    const int results = gOriginals[Slot](L);
    if (gWrapsResults[Slot] && results > 0) [[unlikely]]
        GiveResultsStackRoom(L, results);
    return results;
}

template <size_t... Slots>
constexpr std::array<lua_CFunction, kStandInSlots> MakeStandIns(std::index_sequence<Slots...>) {
    return {&RunWithStackRoom<Slots>...};
}
constexpr std::array<lua_CFunction, kStandInSlots> kStandIns = MakeStandIns(std::make_index_sequence<kStandInSlots>());

bool IsStandIn(lua_CFunction function) {
    return std::find(kStandIns.begin(), kStandIns.end(), function) != kStandIns.end();
}

/// Whether the code of `function` lies in the VM's own library. Where the VM is linked into the program, everything
/// counts as the VM's, and only the listed functions get the check.
bool IsTheVmsOwn(lua_CFunction function) {
    static const void* vm = [] {
        Dl_info place{};
        return dladdr(reinterpret_cast<void*>(&lua_newstate), &place) ? place.dli_fbase : nullptr;
    }();
    Dl_info place{};
    return !vm || (dladdr(reinterpret_cast<void*>(function), &place) && place.dli_fbase == vm);
}

/// Replaces the native function at `index` with a stand-in that runs it with the same upvalues and environment once
/// the stack has room. Nothing else refers to the original, so a script cannot reach it.
void GiveStackRoom(lua_State* L, int index, bool wrapsResults) {
    index = AbsoluteIndex(L, index);
    const lua_CFunction original = lua_tocfunction(L, index);
    if (!original || IsStandIn(original))
        return;
    auto [slot, added] = gSlotOf.try_emplace(original, gSlotOf.size());
    if (slot->second >= kStandInSlots) {
        gSlotOf.erase(slot);
        throw Error("too many native functions to give the check of the native stack's room");
    }
    gOriginals[slot->second] = original;
    gWrapsResults[slot->second] = gWrapsResults[slot->second] || wrapsResults;
    int upvalues = 0;
    while (lua_getupvalue(L, index, upvalues + 1))
        ++upvalues;
    lua_pushcclosure(L, kStandIns[slot->second], upvalues);
    lua_getfenv(L, index);
    lua_setfenv(L, -2);
    lua_replace(L, index);
}

bool NeedsStandIn(lua_State* L, int index) {
    const lua_CFunction function = lua_tocfunction(L, index);
    return function && !IsStandIn(function) && !IsTheVmsOwn(function);
}

/// A module's native functions answer others that call scripts, as `socket.protect` and `socket.newtry` do.
void GiveResultsStackRoom(lua_State* L, int results) {
    for (int index = lua_gettop(L) - results + 1; index <= lua_gettop(L); ++index) {
        if (NeedsStandIn(L, index))
            GiveStackRoom(L, index, true);
    }
}

/// Gives the native functions among the upvalues of the native function at `index` the stand-in, as a module may
/// answer one native function that calls another, as the safe JSON module does.
void GiveUpvaluesStackRoom(lua_State* L, int index) {
    index = AbsoluteIndex(L, index);
    for (int number = 1; lua_getupvalue(L, index, number); ++number) {
        if (NeedsStandIn(L, -1)) {
            GiveStackRoom(L, -1, true);
            lua_setupvalue(L, index, number);
        } else {
            lua_pop(L, 1);
        }
    }
}

/// Gives every native function in the table at `index`, and in the tables that it holds short of those that scripts
/// own, the stand-in.
void GiveTableStackRoom(lua_State* L, int index, const std::unordered_set<const void*>& owned,
                        std::unordered_set<const void*>& visited) {
    index = AbsoluteIndex(L, index);
    if (!visited.insert(lua_topointer(L, index)).second)
        return;
    luaL_checkstack(L, 4, "too deep a module");
    for (lua_pushnil(L); lua_next(L, index); lua_pop(L, 1)) {
        if (NeedsStandIn(L, -1)) {
            GiveStackRoom(L, -1, true);
            GiveUpvaluesStackRoom(L, -1);
            lua_pushvalue(L, -2);
            lua_pushvalue(L, -2);
            // Entries that exist may change while the walk goes on.
            lua_rawset(L, index);
        } else if (lua_istable(L, -1) && !owned.contains(lua_topointer(L, -1))) {
            GiveTableStackRoom(L, -1, owned, visited);
        }
    }
}

/// Finds the userdata that the values from `first` to `last` lead to, through fields and upvalues short of what
/// scripts own, and pushes the registry numbers of their metatables.
void FindMetatables(lua_State* L, int index, const std::unordered_set<const void*>& owned,
                    std::unordered_set<const void*>& visited, std::vector<int>& metatables) {
    index = AbsoluteIndex(L, index);
    const int kind = lua_type(L, index);
    if ((kind != LUA_TTABLE && kind != LUA_TFUNCTION && kind != LUA_TUSERDATA) ||
        !visited.insert(lua_topointer(L, index)).second)
        return;
    luaL_checkstack(L, 4, "too deep a module");
    if (kind == LUA_TUSERDATA) {
        if (lua_getmetatable(L, index))
            metatables.push_back(luaL_ref(L, LUA_REGISTRYINDEX));
    } else if (kind == LUA_TFUNCTION) {
        for (int number = 1; lua_getupvalue(L, index, number); ++number) {
            FindMetatables(L, -1, owned, visited, metatables);
            lua_pop(L, 1);
        }
    } else {
        for (lua_pushnil(L); lua_next(L, index); lua_pop(L, 1)) {
            if (!lua_istable(L, -1) || !owned.contains(lua_topointer(L, -1)))
                FindMetatables(L, -1, owned, visited, metatables);
        }
    }
}

// -- The debug library's ways to what native code holds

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

/// debug.getlocal([thread,] level or function, n): a native frame holds the engine's tables while it calls scripts.
int GetLocalFunction(lua_State* L) {
    int next = 1;
    lua_State* thread = ThreadArgument(L, next);
    const int number = luaL_checkint(L, next + 1);
    if (lua_isfunction(L, next)) {
        lua_pushvalue(L, next);
        lua_pushstring(L, lua_getlocal(L, nullptr, number));
        return 1;
    }
    lua_Debug frame;
    if (!lua_getstack(thread, luaL_checkint(L, next), &frame))
        return luaL_argerror(L, next, "level out of range");
    const char* name = lua_getlocal(thread, &frame, number);
    if (!name) {
        lua_pushnil(L);
        return 1;
    }
    lua_xmove(thread, L, 1);
    lua_pushstring(L, name);
    PushPublic(L, -2);
    return 2;
}

/// debug.getupvalue(function, n): the engine's own script functions show none, since they hold its tables and its
/// functions.
int GetUpvalueFunction(lua_State* L) {
    luaL_checktype(L, 1, LUA_TFUNCTION);
    if (IsSealed(L, 1))
        return 0;
    const char* name = lua_getupvalue(L, 1, luaL_checkint(L, 2));
    if (!name)
        return 0;
    lua_pushstring(L, name);
    PushPublic(L, -2);
    return 2;
}

/// debug.upvaluejoin(f1, n1, f2, n2), which leaves the engine's own script functions alone: joined, one reaches what
/// the other holds.
int UpvalueJoinFunction(lua_State* L) {
    for (const int slot : {1, 3}) {
        luaL_checktype(L, slot, LUA_TFUNCTION);
        luaL_argcheck(L, !lua_iscfunction(L, slot), slot, "Lua function expected");
        luaL_argcheck(L, !IsSealed(L, slot), slot, "the function is the engine's own");
        luaL_argcheck(L, lua_getupvalue(L, slot, luaL_checkint(L, slot + 1)), slot + 1, "invalid upvalue index");
        lua_pop(L, 1);
    }
    lua_upvaluejoin(L, 1, luaL_checkint(L, 2), 3, luaL_checkint(L, 4));
    return 0;
}

/// getfenv([function or level])
int GetFenvFunction(lua_State* L) {
    if (lua_isfunction(L, 1)) {
        lua_getfenv(L, 1);
    } else {
        const int level = luaL_optint(L, 1, 1);
        luaL_argcheck(L, level >= 0, 1, "level must be non-negative");
        lua_Debug frame;
        if (level == 0) {
            lua_pushvalue(L, LUA_GLOBALSINDEX);
            return 1;
        }
        if (!lua_getstack(L, level, &frame))
            return luaL_argerror(L, 1, "invalid level");
        lua_getinfo(L, "f", &frame);
        if (lua_isnil(L, -1))
            return luaL_error(L, "no function environment for tail call at level %d", level);
        lua_getfenv(L, -1);
    }
    PushPublic(L, -1);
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
        return refuse(kResumeRefusal);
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

/// debug.getmetatable(value), which answers the face of a sealed metatable: for a userdata whose module gave it a
/// face, that one, as `getmetatable` does.
int GetMetatableFunction(lua_State* L) {
    luaL_checkany(L, 1);
    if (!lua_getmetatable(L, 1)) {
        lua_pushnil(L);
        return 1;
    }
    if (lua_type(L, 1) == LUA_TUSERDATA && !IsSealed(L, -1))
        SealAll(L, lua_gettop(L), true);
    lua_getfield(L, -1, "__metatable");
    if (lua_istable(L, -1) && IsSealed(L, -2))
        return 1;
    lua_pop(L, 1);
    PushPublic(L, -1);
    return 1;
}

/// The metatable of a userdata as `getmetatable` answers it: its `__metatable`, which for a metatable that the engine
/// did not name is its face. A metatable that a module made after it opened is sealed the first time it is asked for.
int PublicMetatable(lua_State* L) {
    if (!lua_getmetatable(L, 1))
        return 0;
    if (!IsSealed(L, -1)) {
        Seal(L, -1);
        GiveFace(L, -1);
    }
    lua_getfield(L, -1, "__metatable");
    return 1;
}

/// Userdata go to `PublicMetatable`; everything else to the VM's own `getmetatable`, which the compiler folds in.
constexpr std::string_view kGetMetatable = R"(
local type, getmetatable, public = type, ...
return function(...)
    if type((...)) == "userdata" then return public(...) end
    return getmetatable(...)
end)";

void SetFunction(lua_State* L, const char* library, const char* name, lua_CFunction function) {
    if (library)
        lua_getglobal(L, library);
    else
        lua_pushvalue(L, LUA_GLOBALSINDEX);
    lua_pushcfunction(L, function);
    lua_setfield(L, -2, name);
    lua_pop(L, 1);
}

/// The registry numbers of the tables that the registry keeps under a name, short of those that scripts own: modules
/// keep the metatables of their userdata there.
std::vector<int> NamedTables(lua_State* L, const std::unordered_set<const void*>& owned) {
    // A reference is a new key of the registry, and a key added while a table is walked moves its entries: the walk
    // only gathers, and the references are taken after it.
    lua_newtable(L);
    const int found = lua_gettop(L);
    int count = 0;
    for (lua_pushnil(L); lua_next(L, LUA_REGISTRYINDEX); lua_pop(L, 1)) {
        if (lua_type(L, -2) == LUA_TSTRING && lua_istable(L, -1) && !owned.contains(lua_topointer(L, -1))) {
            lua_pushvalue(L, -1);
            lua_rawseti(L, found, ++count);
        }
    }
    std::vector<int> tables;
    for (int number = 1; number <= count; ++number) {
        lua_rawgeti(L, found, number);
        tables.push_back(luaL_ref(L, LUA_REGISTRYINDEX));
    }
    lua_pop(L, 1);
    return tables;
}

// -- The socket module's classes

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

std::unordered_set<const void*> OwnedByScripts(lua_State* L) {
    std::unordered_set<const void*> tables{lua_topointer(L, LUA_GLOBALSINDEX), lua_topointer(L, LUA_REGISTRYINDEX)};
    const auto addTablesOf = [&](int table) {
        for (lua_pushnil(L); lua_next(L, table); lua_pop(L, 1)) {
            if (lua_istable(L, -1))
                tables.insert(lua_topointer(L, -1));
        }
    };
    const int top = lua_gettop(L);
    addTablesOf(LUA_GLOBALSINDEX);
    lua_getglobal(L, "package");
    if (lua_istable(L, -1)) {
        addTablesOf(top + 1);
        lua_getfield(L, top + 1, "loaded");
        if (lua_istable(L, -1))
            addTablesOf(top + 2);
    }
    lua_settop(L, top);
    return tables;
}

void ReplaceWithCopy(lua_State* L) {
    lua_newtable(L);
    for (lua_pushnil(L); lua_next(L, -3); lua_pop(L, 1)) {
        lua_pushvalue(L, -2);
        lua_pushvalue(L, -2);
        lua_rawset(L, -5);
    }
    lua_replace(L, -2);
}

void Seal(lua_State* L, int index) {
    const int top = lua_gettop(L);
    lua_pushvalue(L, index);
    SealAll(L, top + 1, true);
    lua_settop(L, top);
}

bool IsSealed(lua_State* L, int index) {
    const int kind = lua_type(L, index);
    if (kind != LUA_TTABLE && kind != LUA_TFUNCTION)
        return false;
    index = AbsoluteIndex(L, index);
    PushSealedTable(L);
    lua_pushvalue(L, index);
    lua_rawget(L, -2);
    const bool sealed = !lua_isnil(L, -1);
    lua_pop(L, 2);
    return sealed;
}

void PushPublic(lua_State* L, int index) {
    if (!lua_istable(L, index) || !IsSealed(L, index))
        return lua_pushvalue(L, index);
    index = AbsoluteIndex(L, index);
    lua_newtable(L);
    PushFace(L, index, lua_gettop(L));
    lua_remove(L, -2);
}

void CallWithoutHooks(lua_State* L, int arguments, int results) {
    const lua_Hook hook = lua_gethook(L);
    const int mask = lua_gethookmask(L);
    const int count = lua_gethookcount(L);
    lua_sethook(L, nullptr, 0, 0);
    lua_call(L, arguments, results);
    lua_sethook(L, hook, mask, count);
}

void GuardModule(lua_State* L, int first) {
    const int top = lua_gettop(L);
    const std::unordered_set<const void*> owned = OwnedByScripts(L);
    std::unordered_set<const void*> visited;
    std::vector<int> metatables;
    for (int index = first; index <= top; ++index) {
        // The module's own table is among the globals already where the opener set it there.
        if (lua_istable(L, index)) {
            for (lua_pushnil(L); lua_next(L, index); lua_pop(L, 1))
                FindMetatables(L, -1, owned, visited, metatables);
        } else {
            FindMetatables(L, index, owned, visited, metatables);
        }
    }
    for (const int number : NamedTables(L, owned))
        metatables.push_back(number);
    std::unordered_set<const void*> given;
    for (int index = first; index <= top; ++index) {
        if (NeedsStandIn(L, index))
            GiveStackRoom(L, index, true);
        else if (lua_istable(L, index))
            GiveTableStackRoom(L, index, owned, given);
    }
    for (const int number : metatables) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, number);
        GiveTableStackRoom(L, -1, owned, given);
        Seal(L, -1);
        GiveFace(L, -1);
        lua_pop(L, 1);
        luaL_unref(L, LUA_REGISTRYINDEX, number);
    }
    lua_settop(L, top);
}

void PushGuardedOpener(lua_State* L, const std::string& name, lua_CFunction opener) {
    Runtime::Of(L).PushNative(L, "require " + name, [opener](lua_State* L) {
        lua_pushcfunction(L, opener);
        lua_insert(L, 1);
        lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
        GuardModule(L, 1);
        return lua_gettop(L);
    });
}

void GuardNativeData(lua_State* L) {
    for (const auto& [library, name] : kLibraryFunctionsThatCallScripts) {
        if (library)
            lua_getglobal(L, library);
        else
            lua_pushvalue(L, LUA_GLOBALSINDEX);
        lua_getfield(L, -1, name);
        if (lua_iscfunction(L, -1)) {
            GiveStackRoom(L, -1, false);
            lua_setfield(L, -2, name);
        }
        lua_settop(L, 0);
    }
    SetFunction(L, "debug", "setlocal", SetLocalFunction);
    SetFunction(L, "debug", "getlocal", GetLocalFunction);
    SetFunction(L, "debug", "getupvalue", GetUpvalueFunction);
    SetFunction(L, "debug", "upvaluejoin", UpvalueJoinFunction);
    SetFunction(L, "debug", "getmetatable", GetMetatableFunction);
    SetFunction(L, nullptr, "getfenv", GetFenvFunction);
    SetFunction(L, "coroutine", "resume", ResumeFunction);
    SetFunction(L, "coroutine", "wrap", WrapFunction);
    LoadChunk(L, kGetMetatable, "=binding");
    lua_getglobal(L, "getmetatable");
    lua_pushcfunction(L, PublicMetatable);
    lua_call(L, 2, 1);
    Seal(L, -1);
    lua_setglobal(L, "getmetatable");

    // The files' metatable, the loader's, and that of the VM's 64-bit numbers.
    for (const int number : NamedTables(L, OwnedByScripts(L))) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, number);
        Seal(L, -1);
        GiveFace(L, -1);
        lua_pop(L, 1);
        luaL_unref(L, LUA_REGISTRYINDEX, number);
    }
    lua_getglobal(L, "io");
    lua_getfield(L, -1, "stdout");
    Seal(L, -1);
    LoadChunk(L, "return 1LL", "=binding");
    lua_call(L, 0, 1);
    Seal(L, -1);
    lua_settop(L, 0);
}

void GuardSocketClasses(lua_State* L) {
    const int top = lua_gettop(L);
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
    });
    for (const int number : classes)
        luaL_unref(L, LUA_REGISTRYINDEX, number);
}

} // namespace Host::Lua
