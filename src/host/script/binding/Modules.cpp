#include "host/script/binding/Modules.h"

#include "host/script/binding/Sandbox.h"

#include "host/text/Numbers.h"
#include "host/text/Strings.h"

namespace Host::Lua {
namespace {

constexpr std::string_view kRemoveUnsafeModules = R"(
package.preload.ffi = nil
package.preload["string.buffer"] = nil
-- These tell where the VM's code and the engine's lie, and hand its registers to a callback.
package.preload["jit.util"] = nil
package.preload["jit.profile"] = nil
jit.attach = nil
package.loadlib = nil
-- What a proxy's finalizer raises, the VM throws from wherever the collector happens to run, which it cannot unwind.
newproxy = nil
package.cpath = ""
package.loaders = { package.loaders[1] }
)";

/// The stack slots of the load functions' arguments.
constexpr int kChunkSlot = 1;
constexpr int kNameSlot = 2;
constexpr int kPieceSlot = 5;

/// The standard answer of the load functions: the function, with `env` when that is a table; or nil and the message.
int LoadAnswer(lua_State* L, int status, int envSlot) {
    if (status != LUA_OK) {
        lua_pushnil(L);
        lua_insert(L, -2);
        return 2;
    }
    if (lua_istable(L, envSlot)) {
        lua_pushvalue(L, envSlot);
        lua_setfenv(L, -2);
    }
    return 1;
}

/// Calls the function of the first slot for each piece, and keeps the piece in a slot of its own while it is read.
const char* ReadFromFunction(lua_State* L, void*, size_t* size) {
    luaL_checkstack(L, 2, "too many nested functions");
    if (NativeNesting::IsStackLow())
        luaL_error(L, "C stack overflow");
    lua_pushvalue(L, kChunkSlot);
    lua_call(L, 0, 1);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        *size = 0;
        return nullptr;
    }
    if (!lua_isstring(L, -1))
        luaL_error(L, "reader function must return a string");
    lua_replace(L, kPieceSlot);
    return lua_tolstring(L, kPieceSlot, size);
}

/// Reads an open file in blocks, and closes it at the end.
struct FilePieces {
    std::FILE* file;
    char block[BUFSIZ];
};

const char* ReadBlock(lua_State*, void* data, size_t* size) {
    auto& pieces = *static_cast<FilePieces*>(data);
    *size = pieces.file && !std::feof(pieces.file) ? std::fread(pieces.block, 1, sizeof pieces.block, pieces.file) : 0;
    return *size > 0 ? pieces.block : nullptr;
}

int LoadString(lua_State* L, int envSlot) {
    size_t length = 0;
    const char* source = luaL_checklstring(L, kChunkSlot, &length);
    const char* name = luaL_optstring(L, kNameSlot, source);
    return LoadAnswer(L, LoadText(L, {source, length}, name), envSlot);
}

/// Pushes the compiled file, or nil, or the message; answers the status. No name reads the standard input.
int LoadFile(lua_State* L, const char* fileName) {
    FilePieces pieces{fileName ? std::fopen(fileName, "rb") : stdin, {}};
    if (!pieces.file) {
        lua_pushfstring(L, "cannot open %s", fileName);
        return LUA_ERRFILE;
    }
    const std::string chunkName = fileName ? std::string("@") + fileName : "=stdin";
    const int status = LoadText(L, ReadBlock, &pieces, chunkName.c_str());
    const bool failedToRead = std::ferror(pieces.file);
    if (fileName)
        std::fclose(pieces.file);
    if (!failedToRead)
        return status;
    lua_pop(L, 1);
    lua_pushfstring(L, "cannot read %s", fileName ? fileName : "stdin");
    return LUA_ERRFILE;
}

// The standard load functions, which also take a mode that could let precompiled chunks in; here it is ignored.

/// loadstring(text [, name])
int LoadStringFunction(lua_State* L) {
    return LoadString(L, 0);
}

/// load(text or function [, name [, mode [, env]]])
int LoadFunction(lua_State* L) {
    constexpr int kEnvSlot = 4;
    if (lua_type(L, kChunkSlot) == LUA_TSTRING || lua_type(L, kChunkSlot) == LUA_TNUMBER) {
        lua_settop(L, kEnvSlot);
        return LoadString(L, kEnvSlot);
    }
    luaL_checktype(L, kChunkSlot, LUA_TFUNCTION);
    const char* name = luaL_optstring(L, kNameSlot, "=(load)");
    lua_settop(L, kPieceSlot);
    return LoadAnswer(L, LoadText(L, ReadFromFunction, nullptr, name), kEnvSlot);
}

/// loadfile([file [, mode [, env]]])
int LoadFileFunction(lua_State* L) {
    constexpr int kEnvSlot = 3;
    const char* fileName = luaL_optstring(L, 1, nullptr);
    lua_settop(L, kEnvSlot);
    return LoadAnswer(L, LoadFile(L, fileName), kEnvSlot);
}

/// dofile([file]): the chunk's results, or its error.
int DoFileFunction(lua_State* L) {
    const char* fileName = luaL_optstring(L, 1, nullptr);
    lua_settop(L, 1);
    if (LoadFile(L, fileName) != LUA_OK)
        lua_error(L);
    if (NativeNesting::IsStackLow())
        return luaL_error(L, "C stack overflow");
    lua_call(L, 0, LUA_MULTRET);
    return lua_gettop(L) - 1;
}

/// debug.setupvalue(function, n, value), which leaves a native function's upvalues alone, as the reference
/// interpreter does: the function trusts what they hold, and crashes on anything else. The engine's own script
/// functions keep theirs too, which are the engine's tables.
int SetUpvalueFunction(lua_State* L) {
    luaL_checkany(L, 3);
    const int number = luaL_checkint(L, 2);
    luaL_checktype(L, 1, LUA_TFUNCTION);
    if (lua_iscfunction(L, 1) || IsSealed(L, 1))
        return 0;
    lua_settop(L, 3);
    const char* name = lua_setupvalue(L, 1, number);
    if (!name)
        return 0;
    lua_pushstring(L, name);
    return 1;
}

/// debug.setmetatable(value, table or nil), which leaves userdata alone: a module knows its userdata by their
/// metatable, and would take another's bytes for its own.
int SetMetatableFunction(lua_State* L) {
    if (lua_type(L, 1) == LUA_TUSERDATA)
        return luaL_argerror(L, 1, "the metatable of a userdata belongs to the module that made it");
    luaL_argcheck(L, lua_isnoneornil(L, 2) || lua_istable(L, 2), 2, "nil or table expected");
    lua_settop(L, 2);
    lua_setmetatable(L, 1);
    lua_pushboolean(L, 1);
    return 1;
}

/// debug.getfenv(value), which gives a copy of a userdata's environment: a value that the engine lends as part of
/// another keeps that other alive through it. Other environments come as scripts see them.
int GetFenvFunction(lua_State* L) {
    luaL_checkany(L, 1);
    lua_getfenv(L, 1);
    if (lua_istable(L, -1) && IsSealed(L, -1))
        PushPublic(L, -1);
    else if (lua_type(L, 1) == LUA_TUSERDATA && lua_istable(L, -1))
        ReplaceWithCopy(L);
    return 1;
}

/// debug.setfenv(value, table), which leaves userdata alone, for the same reason, and native functions, as the
/// standard `setfenv` does: a native function may take its environment for the metatable of what it makes.
int SetFenvFunction(lua_State* L) {
    if (lua_type(L, 1) == LUA_TUSERDATA)
        return luaL_argerror(L, 1, "the environment of a userdata belongs to the module that made it");
    if (lua_iscfunction(L, 1))
        return luaL_error(L, "'setfenv' cannot change environment of given object");
    luaL_checktype(L, 2, LUA_TTABLE);
    lua_settop(L, 2);
    if (lua_setfenv(L, 1) == 0)
        return luaL_error(L, "'setfenv' cannot change environment of given object");
    return 1;
}

/// debug.getregistry(): a copy. The binding keeps its own state in the registry and trusts what it finds there, so a
/// script may read the registry but not change what its slots hold. Sealed tables, the metatables of userdata among
/// them, show their faces, and the sandbox's own entries, under light userdata keys, are left out.
int GetRegistryFunction(lua_State* L) {
    lua_settop(L, 0);
    lua_newtable(L);
    for (lua_pushnil(L); lua_next(L, LUA_REGISTRYINDEX); lua_pop(L, 1)) {
        if (lua_islightuserdata(L, -2))
            continue;
        PushPublic(L, -2);
        PushPublic(L, -2);
        lua_rawset(L, 1);
    }
    return 1;
}

void ReplaceUnsafeFunctions(lua_State* L) {
    const std::pair<const char*, lua_CFunction> functions[] = {
        {"loadstring", LoadStringFunction},
        {"load", LoadFunction},
        {"loadfile", LoadFileFunction},
        {"dofile", DoFileFunction},
    };
    for (const auto& [name, function] : functions) {
        lua_pushcfunction(L, function);
        lua_setglobal(L, name);
    }
    lua_getglobal(L, "debug");
    lua_pushcfunction(L, SetUpvalueFunction);
    lua_setfield(L, -2, "setupvalue");
    lua_pushcfunction(L, GetRegistryFunction);
    lua_setfield(L, -2, "getregistry");
    lua_pushcfunction(L, SetMetatableFunction);
    lua_setfield(L, -2, "setmetatable");
    lua_pushcfunction(L, GetFenvFunction);
    lua_setfield(L, -2, "getfenv");
    lua_pushcfunction(L, SetFenvFunction);
    lua_setfield(L, -2, "setfenv");
    lua_pop(L, 1);
}

int SearchLoader(lua_State* L) {
    const std::string fileName = Text::Replace(luaL_checkstring(L, 1), ".", "/");
    const Ref<LuaFileLoader> loader = Runtime::Of(L).Loader();
    if (const auto source = loader->ReadFile(fileName))
        LoadScript(L, *source, fileName);
    else
        PushText(L, loader->PlacesTried(fileName));
    return 1;
}

int ToHex(lua_State* L) {
    luaL_checkstring(L, 1);
    const std::string_view bytes = TextAt(L, 1);
    PushText(L, Text::ToHex(bytes.data(), bytes.size()));
    return 1;
}

int FromHex(lua_State* L) {
    luaL_checkstring(L, 1);
    std::string bytes;
    for (std::string_view digits = TextAt(L, 1); !digits.empty(); digits.remove_prefix(2)) {
        const auto byte = Text::ParseHex(digits.substr(0, 2));
        if (!byte || digits.size() < 2)
            throw Error("expected pairs of hexadecimal digits");
        bytes += static_cast<char>(*byte);
    }
    PushText(L, bytes);
    return 1;
}

} // namespace

void OpenFfiOutOfReach(lua_State* L) {
    lua_pushcfunction(L, luaopen_ffi);
    if (lua_pcall(L, 0, 1, 0) != LUA_OK)
        throw Error(fmt::format("cannot open the foreign function interface: {}", TextAt(L, -1)));
}

namespace {

lua_CFunction gCompiledCodeOpener = nullptr;

} // namespace

lua_CFunction CompiledCodeOpener() {
    return gCompiledCodeOpener;
}

void OpenStandardLibraries(lua_State* L) {
    luaL_openlibs(L);
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "preload");
    lua_getfield(L, -1, "jit.util");
    if (lua_iscfunction(L, -1))
        gCompiledCodeOpener = lua_tocfunction(L, -1);
    lua_pop(L, 3);
    LoadChunk(L, kRemoveUnsafeModules, "=binding");
    lua_call(L, 0, 0);
    ReplaceUnsafeFunctions(L);
    GuardNativeData(L);
}

void RouteModulesToLoader(lua_State* L) {
    Runtime& runtime = Runtime::Of(L);
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "path");
    for (const std::string& pattern : Text::Split(TextAt(L, -1), ';')) {
        if (!pattern.empty())
            runtime.Loader()->AddSearchPattern(pattern);
    }
    lua_pushliteral(L, "");
    lua_setfield(L, -3, "path");

    lua_getfield(L, -2, "loaders");
    runtime.PushNative(L, "require", SearchLoader);
    lua_rawseti(L, -2, 2);
    lua_pop(L, 3);
}

void OpenModule(lua_State* L, const char* name, lua_CFunction opener) {
    lua_getfield(L, LUA_REGISTRYINDEX, "_LOADED");
    lua_pushcfunction(L, opener);
    lua_pushstring(L, name);
    lua_call(L, 1, 1);
    GuardModule(L, lua_gettop(L));
    lua_setfield(L, -2, name);
    lua_pop(L, 1);
}

int OpenOctets(lua_State* L) {
    lua_newtable(L);
    SetNative(L, "octets", "tohex", ToHex);
    SetNative(L, "octets", "fromhex", FromHex);
    lua_pushvalue(L, -1);
    lua_setglobal(L, "octets");
    return 1;
}

void LoadScript(lua_State* L, const Bytes& source, const std::string& fileName) {
    LoadChunk(L, {reinterpret_cast<const char*>(source.data()), source.size()}, "@" + fileName);
}

} // namespace Host::Lua
