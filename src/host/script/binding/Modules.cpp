#include "host/script/binding/Modules.h"

#include "host/text/Numbers.h"
#include "host/text/Strings.h"

namespace Host::Lua {
namespace {

/// The VM would load "ffi" by itself at the first 64-bit literal, so it is loaded now and then hidden.
constexpr std::string_view kRemoveUnsafeModules = R"(
local ffi = require("ffi")
package.loaded.ffi = nil
package.preload.ffi = nil
package.preload["string.buffer"] = nil
package.loadlib = nil
package.cpath = ""
package.loaders = { package.loaders[1] }
return ffi)";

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

void OpenStandardLibraries(lua_State* L) {
    luaL_openlibs(L);
    LoadChunk(L, kRemoveUnsafeModules, "=binding");
    lua_call(L, 0, 1);
    // The module anchors tables that the VM goes on using.
    luaL_ref(L, LUA_REGISTRYINDEX);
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
