#include "host/script/binding/Sandbox.h"
#include "host/script/LuaFileLoader.h"
#include "host/script/binding/ScriptName.h"
#include "support/Files.h"
#include "support/HostTest.h"
#include "support/ScriptFixture.h"

#include <lua.hpp>
#include <set>

namespace Host {
namespace {

using testing::AllOf;
using testing::HasSubstr;

/// Defines `Walker()`, which walks as a script can, without calling the engine: the fields of tables,
/// `getmetatable` and `debug.getmetatable` of every value, the upvalues and environments of functions. `visit(value,
/// path)` queues a value; `run(onValue)` calls `onValue(value, path)` for each value reached, in the order reached,
/// and ends with the first answer that is not nil.
constexpr char kWalker[] = R"lua(
    local function Walker()
        local seen, queue, paths = {}, {}, {}
        local walker = {}
        function walker.visit(value, path)
            local kind = type(value)
            if (kind == "table" or kind == "function" or kind == "userdata" or kind == "thread") and not seen[value] then
                seen[value] = true
                queue[#queue + 1] = value
                paths[value] = path
            end
        end
        local visit = walker.visit
        function walker.run(onValue)
            local index = 1
            while queue[index] do
                local value = queue[index]
                local path = paths[value]
                index = index + 1
                local answer = onValue(value, path)
                if answer ~= nil then return answer end
                local kind = type(value)
                if kind == "table" then
                    for key, item in next, value do
                        visit(key, path .. "[key]")
                        visit(item, path .. "." .. tostring(key))
                    end
                elseif kind == "function" then
                    for slot = 1, 255 do
                        local name, upvalue = debug.getupvalue(value, slot)
                        if name == nil then break end
                        visit(upvalue, path .. "^" .. slot)
                    end
                    visit(getfenv(value), path .. "~env")
                end
                if kind ~= "table" then visit(debug.getfenv(value), path .. "~fenv") end
                visit(getmetatable(value), path .. "~mt")
                visit(debug.getmetatable(value), path .. "~debugmt")
            end
        end
        return walker
    end
)lua";

/// Walks everything that a script can get at without calling the engine, from the globals, the registry, the loaded
/// modules and the metatables of numbers and strings. Answers where it found a table that offers a function named
/// `wanted` (`cdef` unless set), or nil.
const std::string kFindFfi = std::string(kWalker) + R"lua(
    local wanted = wanted or "cdef"
    local walker = Walker()
    walker.visit(_G, "_G")
    walker.visit(debug.getregistry(), "registry")
    walker.visit(package.loaded, "package.loaded")
    walker.visit(debug.getmetatable(1LL), "the metatable of 1LL")
    walker.visit(debug.getmetatable(""), "the metatable of strings")
    return walker.run(function(value, path)
        if type(value) == "table" and type(rawget(value, wanted)) == "function" then return path end
    end))lua";

/// Walks as a `Walker` does, also through the locals of every frame, the native ones among them, that a hook sees
/// while the engine and the libraries call scripts, from the registry and every engine value the script makes. Leaves
/// every table that it reached in the global `reached`, and its path in `reachedPaths`.
const std::string kWalkEveryPath = std::string(kWalker) + R"lua(
    reached, reachedPaths = {}, {}
    local walker = Walker()
    local visit = walker.visit
    local function visitLocals()
        for level = 2, 60 do
            if not debug.getinfo(level, "f") then break end
            for slot = 1, 200 do
                local name, value = debug.getlocal(level, slot)
                if name == nil then break end
                visit(value, "local " .. name .. " of " .. tostring(debug.getinfo(level, "n").name))
            end
        end
    end
    -- The engine's calls into scripts, a class's first use, and the libraries' callbacks, under a hook.
    debug.sethook(visitLocals, "c")
    local keeper = Zoo.Keeper()
    keeper.onVisit:Add(function() end)
    keeper.onVisit(1)
    keeper.pens:Add(Zoo.Pen())
    for _ in keeper.pens:Items() do end
    local _ = Zoo.Scales, Host.Vector3(1, 2, 3) + Host.Vector3(), tostring(Zoo.Wolf())
    table.sort({3, 2, 1}, function(a, b) return a < b end)
    string.gsub("ab", "%a", function() end)
    debug.sethook()
    local roots = {_G, debug.getregistry(), package.loaded, "", 1LL, io.stdout, io.tmpfile(), keeper, keeper.pens,
                   keeper.onVisit, keeper.yard, Host.Vector3(), Zoo.Wolf(), ...}
    for name in (classNames or ""):gmatch("[^ ]+") do
        local class = _G
        for part in name:gmatch("[^.]+") do class = class and class[part] end
        roots[#roots + 1] = class
    end
    for number, root in ipairs(roots) do
        visit(root, "root " .. number)
        visit(getmetatable(root), "getmetatable(root " .. number .. ")")
        visit(debug.getmetatable(root), "debug.getmetatable(root " .. number .. ")")
    end
    walker.run(function(value, path)
        if type(value) == "table" then
            reached[#reached + 1] = value
            reachedPaths[#reached] = path
        end
    end))lua";

/// Every table that the metatables of userdata lead to, read as native code reads them (fields, metatables, upvalues),
/// short of the tables that scripts own: the globals, the registry, the libraries and the loaded modules. The userdata
/// are found through everything that the registry and the globals lead to.
std::set<const void*> EngineTables(lua_State* L) {
    const std::unordered_set<const void*> owned = Lua::OwnedByScripts(L);

    std::set<const void*> seen;
    std::set<const void*> engine;
    // The metatables met are kept on the stack, not in the registry, which the walk goes through: a key added to a
    // table while it is walked moves its entries.
    lua_newtable(L);
    const int metatables = lua_gettop(L);
    int metatableCount = 0;
    // `inside` is false while userdata are looked for, and true within what their metatables lead to.
    const auto walk = [&](auto& self, int index, bool inside) -> void {
        index = Lua::AbsoluteIndex(L, index);
        const int kind = lua_type(L, index);
        const void* address = lua_topointer(L, index);
        if (kind != LUA_TTABLE && kind != LUA_TFUNCTION && kind != LUA_TUSERDATA)
            return;
        if (inside && kind == LUA_TTABLE && owned.contains(address))
            return;
        if (!(inside ? engine : seen).insert(address).second)
            return;
        lua_checkstack(L, 8);
        if (kind == LUA_TUSERDATA && lua_getmetatable(L, index)) {
            lua_rawseti(L, metatables, ++metatableCount);
        }
        if (kind == LUA_TTABLE) {
            for (lua_pushnil(L); lua_next(L, index); lua_pop(L, 1)) {
                // What a module put there is what scripts are meant to see.
                const bool face =
                    lua_type(L, -2) == LUA_TSTRING && std::string_view(lua_tostring(L, -2)) == "__metatable";
                self(self, -2, inside);
                if (!face)
                    self(self, -1, inside);
            }
        }
        if (kind == LUA_TFUNCTION) {
            for (int number = 1; lua_getupvalue(L, index, number); ++number) {
                self(self, -1, inside);
                lua_pop(L, 1);
            }
        }
        if (kind != LUA_TUSERDATA && lua_getmetatable(L, index)) {
            self(self, -1, inside);
            lua_pop(L, 1);
        }
        if (!inside && kind != LUA_TTABLE) {
            lua_getfenv(L, index);
            self(self, -1, inside);
            lua_pop(L, 1);
        }
    };
    walk(walk, LUA_REGISTRYINDEX, false);
    walk(walk, LUA_GLOBALSINDEX, false);
    for (int number = 1; number <= metatableCount; ++number) {
        lua_rawgeti(L, metatables, number);
        walk(walk, -1, true);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return engine;
}

/// Finds every native function that a script can reach (the libraries, every engine class and the metatables of its
/// values, the registry, the modules and what their functions answer), drives each with values whose metamethods and
/// callbacks note whether a native frame called them, and holds each to the room of the native stack:
///   - at the room's edge, no native function calls a script from a native frame of its own;
///   - there, every native of an engine class or a native module refuses with "C stack overflow";
///   - each one that calls scripts from its frame, made to call itself through the script, ends in an error that the
///     script catches, at the room's edge and inside 199 nested coroutines; and so does every other.
/// Raises an error that lists what broke the rules.
constexpr char kDriveEveryNative[] = R"lua(
    jit.off()
    local funcinfo = require("jit.util").funcinfo
    local NativeDepth, classNames = NativeDepth, classNames
    local socket = require("socket.core")
    local keeper = Zoo.Keeper()
    local modules = {socket, socket.tcp(), socket.udp(), require("cjson"), require("cjson.safe"), require("octets"),
                     require("bit"), require("HostProfiler")}

    -- Each call gets fresh values, since some natives change what they are given.
    local mode, current, nativeHits, entered = "record", nil, 0, 0
    local function hit()
        if mode == "record" then
            if NativeDepth() < entered then nativeHits = nativeHits + 1 end
            error("hostile", 0)
        end
        local results = {current.fn(current.make())}
        return results[1]
    end
    local names = {"__index", "__newindex", "__tostring", "__lt", "__le", "__eq", "__concat", "__len", "__call",
                   "__unm", "__add"}
    local function metamethods()
        local metatable = {}
        for _, name in ipairs(names) do metatable[name] = hit end
        return metatable
    end
    -- Also a list of one, for natives that read a list raw and its items through their metatables. Their metatables
    -- are their own, since `package.seeall` writes into one.
    local function hostile() return setmetatable({setmetatable({}, metamethods())}, metamethods()) end
    local makers = {
        hostile,
        function() return function(...) return hit() end end,
        function() return {hostile(), hostile(), hostile()} end,
        function() return "x" end,
        function() return "%s" end,
    }
    local function vectors(kinds, most)
        local found = {}
        local function extend(prefix)
            if #prefix > 0 then found[#found + 1] = prefix end
            if #prefix == most then return end
            for kind = 1, kinds do
                local longer = {unpack(prefix)}
                longer[#longer + 1] = kind
                extend(longer)
            end
        end
        extend({})
        return found
    end
    local function maker(kinds)
        return function()
            local values = {}
            for i, kind in ipairs(kinds) do values[i] = makers[kind]() end
            return unpack(values, 1, #kinds)
        end
    end
    local hostileVectors, mixedVectors, engineVectors = vectors(3, 3), vectors(5, 3), vectors(3, 2)
    -- These act on the process or the files and read only strings and numbers, never through a metamethod: they are
    -- driven with the hostile values alone. A hook runs from the VM's own dispatch, one deep, as hooks do not nest.
    local processWide = {[os.exit] = true, [os.execute] = true, [io.popen] = true, [os.remove] = true,
                         [os.rename] = true, [os.tmpname] = true, [io.output] = true, [io.input] = true,
                         [io.close] = true}
    -- The metamethods of 64-bit numbers read numbers, strings and numbers of the VM's own; given two strings, the VM's
    -- arithmetic on them never ends.
    for _, method in pairs(debug.getmetatable(1LL)) do processWide[method] = true end
    -- These change the whole VM: the hook, and the metatable of every value of a type. Both read their arguments raw.
    local undriven = {[debug.sethook] = true, [debug.setmetatable] = true}
    -- A message handler runs from the VM's own unwinding, once: an error within it ends in "error in error handling".
    local oneDeep = {[xpcall] = true}

    local candidates, seen = {}, {}
    local queue = {}
    local function named(key)
        return (type(key) == "string" or type(key) == "number") and tostring(key) or "<" .. type(key) .. ">"
    end
    local function visit(value, path, tag)
        local kind = type(value)
        if (kind == "table" or kind == "function" or kind == "userdata") and not seen[value] then
            seen[value] = true
            queue[#queue + 1] = {value, path, tag}
            if kind == "function" and debug.getinfo(value, "S").what == "C" and not undriven[value] then
                -- A finalizer, which the collector calls, never raises; it calls no script, since what it frees
                -- waits for the end of the call.
                local finalizer = path:sub(-5) == ".__gc"
                candidates[#candidates + 1] = {fn = value, path = path, tag = finalizer and "finalizer" or tag,
                                               vm = funcinfo(value).ffid ~= nil}
            end
        end
    end
    local function walk()
        local index = 1
        while queue[index] do
            local value, path, tag = unpack(queue[index])
            index = index + 1
            local kind = type(value)
            if kind == "table" then
                for key, item in next, value do
                    local itemTag = tag
                    if tag == "registry" and type(item) == "table" and type(rawget(item, "__metatable")) == "string" then
                        itemTag = "engine"
                    end
                    visit(key, path .. "[key]", tag)
                    visit(item, path .. "." .. named(key), itemTag)
                end
            elseif kind == "function" then
                for slot = 1, 255 do
                    local name, upvalue = debug.getupvalue(value, slot)
                    if name == nil then break end
                    visit(upvalue, path .. "^" .. slot, tag)
                end
            end
            visit(getmetatable(value), path .. "~mt", tag)
            visit(debug.getmetatable(value), path .. "~mt", tag)
        end
    end
    for name in classNames:gmatch("[^ ]+") do
        local class = _G
        for part in name:gmatch("[^.]+") do class = class and class[part] end
        visit(class, name, "engine")
    end
    for _, value in ipairs({keeper, keeper.pens, keeper.onVisit, keeper.yard, Host.Vector3(), Zoo.Wolf()}) do
        visit(value, named(value), "engine")
    end
    for number, module in ipairs(modules) do visit(module, "module " .. number, "module") end
    visit(debug.getregistry(), "registry", "registry")
    for number, root in ipairs({_G, package.loaded, "", 1LL, io.stdout}) do
        visit(root, "library " .. number, "library")
        visit(debug.getmetatable(root), "library " .. number .. "~mt", "library")
    end
    walk()

    local function drive(candidate, kinds)
        package.loaded.x, x = nil, nil
        current = {fn = candidate.fn, make = maker(kinds)}
        entered = NativeDepth()
        return pcall(candidate.fn, current.make())
    end
    local function vectorsOf(candidate)
        if candidate.tag == "engine" then return engineVectors end
        if candidate.vm and not processWide[candidate.fn] then return mixedVectors end
        return hostileVectors
    end

    -- Opened again, a module answers the functions that it answered before.
    local reopens = {}
    for _, opener in pairs(package.preload) do reopens[opener] = true end

    -- Away from the edge: which call scripts from a native frame of their own, and what functions they answer.
    package.preload.x = function() return hit() end
    local callers, count = {}, #candidates
    for number = 1, count do
        local candidate = candidates[number]
        for _, kinds in ipairs(vectorsOf(candidate)) do
            local before = nativeHits
            local results = {drive(candidate, kinds)}
            if nativeHits > before then
                callers[candidate] = callers[candidate] or kinds
            end
            if candidate.tag ~= "result" and not reopens[candidate.fn] then
                for i = 2, #results do
                    if type(results[i]) == "table" then
                        for key, item in pairs(results[i]) do visit(item, candidate.path .. "()." .. named(key), "result") end
                    else
                        visit(results[i], candidate.path .. "()", "result")
                    end
                end
            end
        end
        if number % 200 == 0 then collectgarbage() end
    end
    for number = count + 1, #candidates do
        local candidate = candidates[number]
        for _, kinds in ipairs(vectorsOf(candidate)) do
            local before = nativeHits
            drive(candidate, kinds)
            if nativeHits > before then callers[candidate] = callers[candidate] or kinds end
        end
    end
    local broken = {}
    local callersFound = 0
    for _ in pairs(callers) do callersFound = callersFound + 1 end

    -- Each that calls itself through the script ends, in an error or with its results, where the process would
    -- otherwise end.
    local function chains()
        mode = "recurse"
        for candidate, kinds in pairs(callers) do drive(candidate, kinds) end
        mode = "record"
    end
    local function everyCandidate(where, atTheEdge)
        for _, candidate in ipairs(candidates) do
            local refused = false
            for _, kinds in ipairs(vectorsOf(candidate)) do
                local before = nativeHits
                local ok, message = drive(candidate, kinds)
                if atTheEdge and nativeHits > before and not oneDeep[candidate.fn] then
                    broken[#broken + 1] = candidate.path .. ": calls a script from its frame " .. where
                end
                refused = refused or (not ok and type(message) == "string" and message:find("C stack overflow") ~= nil)
            end
            if atTheEdge and not refused and not candidate.vm and (candidate.tag == "engine" or candidate.tag == "module") then
                broken[#broken + 1] = candidate.path .. ": does not refuse " .. where
            end
        end
    end
    local reached = false
    local function level()
        local ok = pcall(string.gsub, "x", "x", level)
        if not ok and not reached then
            reached = true
            everyCandidate("at the room's edge", true)
            chains()
        end
        return ""
    end
    level()
    local function nested(depth)
        if depth == 0 then
            everyCandidate("inside 199 coroutines", false)
            return chains()
        end
        local resumed, message = coroutine.resume(coroutine.create(function() nested(depth - 1) end))
        assert(resumed, message)
    end
    nested(199)
    assert(reached and #candidates > 1000 and callersFound >= 5, #candidates .. " " .. callersFound)
    if #broken > 0 then error(#broken .. " of " .. #candidates .. ":\n" .. table.concat(broken, "\n"), 0) end
)lua";

class Sandbox : public Testing::HostTest {
protected:
    /// Runs the statements in a child process, which then closes the state, so that a crash fails the test rather
    /// than ending it. A failure of the statements shows their error.
    void RunApart(std::string_view source) {
        const auto run = [&] {
            const testing::AssertionResult ran = lua.Run(source);
            lua.State().Close();
            std::fputs(ran.message(), stderr);
            std::exit(ran ? 0 : 1);
        };
        EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
    }

    Testing::ScriptFixture lua;
};

TEST_F(Sandbox, NoScriptReachesTheForeignFunctionInterface) {
    EXPECT_EQ(lua.Eval<std::string>(std::string("local where = (function() ") + kFindFfi + " end)() " +
                                    "return tostring(where)"),
              "nil");
    EXPECT_THAT(lua.ErrorOf("local _ = 2LL require('ffi')"), HasSubstr("module 'ffi' not found"));

    // What keeps the interface alive for the VM still does after collections: 64-bit literals and their metatable go
    // on working.
    EXPECT_TRUE(lua.Run(R"(
        collectgarbage() collectgarbage()
        local big = loadstring("return 2LL ^ 40 + 1ULL")()
        collectgarbage()
        assert(tostring(big) == "1099511627777ULL" and big + 1 == 1099511627778ULL))"));
}

TEST_F(Sandbox, NoScriptReachesWhatTellsWhereTheCodeLies) {
    for (const char* module : {"jit.util", "jit.profile"})
        EXPECT_THAT(lua.ErrorOf(fmt::format("require('{}')", module)),
                    HasSubstr(fmt::format("module '{}' not found", module)));
    // The code's addresses, the engine's functions' and the frames', and the registers at a trace's exit.
    for (const char* function : {"funcinfo", "tracemc", "ircalladdr", "dumpstack", "attach"}) {
        EXPECT_EQ(lua.Eval<std::string>(fmt::format("local wanted = '{}' local where = (function() {} end)() "
                                                    "return tostring(where)",
                                                    function, kFindFfi)),
                  "nil")
            << function;
    }
    EXPECT_TRUE(lua.Run("jit.opt.start('hotloop=5') jit.off() jit.on() assert(jit.status() and jit.version)"));

    // A development tool may still hand it to its own scripts.
    lua.State().Preload("jit.util", LuaState::CompiledCodeOpener());
    EXPECT_TRUE(lua.Run("assert(require('jit.util').funcinfo(string.byte).addr)"));
}

TEST_F(Sandbox, AScriptCannotChangeWhatANativeFunctionHolds) {
    EXPECT_TRUE(lua.Run(R"(
        local resume = coroutine.wrap(function() coroutine.yield(1) return 2 end)
        local words = string.gmatch("a b", "%a")
        for _, native in ipairs({resume, words, octets.tohex}) do
            assert(debug.setupvalue(native, 1, 5) == nil and debug.setupvalue(native, 1, require("cjson").null) == nil)
        end
        assert(resume() == 1 and resume() == 2 and words() == "a" and octets.tohex("a") == "61")
        local kept = 1
        local function read() return kept end
        assert(debug.setupvalue(read, 1, 3) == "kept" and read() == 3))"));
}

TEST_F(Sandbox, AScriptCannotMakeTheEngineFreeWhatACopiedValueHolds) {
    // The finalizer of an object's boxes is in reach of `debug.getmetatable`. Called on a copy of a record, it took
    // the record's numbers for the object and the anchor to release: the bits of the two floats below were the address.
    EXPECT_TRUE(lua.Run(R"(
        local wolf = Zoo.Wolf()
        local finalize = debug.getmetatable(wolf).__gc
        local values = {Host.Vector3(1e-30, 3e-20, 7), Host.Vector2(1, 2)}
        for _, value in ipairs(values) do
            finalize(value)
        end
        values = nil
        collectgarbage()
        collectgarbage()
        assert(Host.Vector3(1, 2, 3).y == 2 and wolf:Kind() ~= nil)
        finalize(wolf)
        assert(not pcall(function() return wolf.name end)))"));
}

TEST_F(Sandbox, TheEnginesOwnFunctionsInTheRegistryRunNothingAScriptHandsThem) {
    // The runner of the engine's protected calls took its argument for the address of the call to make: given a
    // record, it called through the record's numbers.
    EXPECT_TRUE(lua.Run(R"(
        local tried = 0
        for _, value in pairs(debug.getregistry()) do
            if type(value) == "function" and debug.getinfo(value, "S").what == "C" then
                for _, argument in ipairs({Host.Vector3(1, 2, 3), debug.upvalueid(Host.Vector3.WithZ, 1), 1}) do
                    pcall(value, argument)
                end
                tried = tried + 1
            end
        end
        assert(tried >= 2 and Host.Vector3(1, 2, 3).z == 3))"));
    EXPECT_THAT(lua.ErrorOf(R"(
        for _, value in pairs(debug.getregistry()) do
            if type(value) == "function" then
                local ok, message = pcall(value, Host.Vector3())
                if not ok and message:find("engine's own") then error(message) end
            end
        end)"),
                HasSubstr("this function is the engine's own"));
}

TEST_F(Sandbox, AScriptCannotChangeWhatTheBindingKeepsInTheRegistryNorWhoseAUserdataIs) {
    // Each of these crashed the client: the binding's slots in the registry overwritten, a class table mapped to a
    // value that is no class, and a record given the metatable of a socket, whose methods then wrote past it.
    lua.State().Preload("socket.core", LuaState::OpenSocketCore);
    EXPECT_TRUE(lua.Run(R"(
        local registry = debug.getregistry()
        local vector, wolf = Host.Vector3(1, 2, 3), Zoo.Wolf()
        for key, value in pairs(registry) do
            if type(value) == "table" and type(rawget(value, Host.Vector3)) == "userdata" then
                local fake = {}
                value[fake] = vector
                assert(typeof(fake) == nil and not pcall(IsInstance, vector, fake))
            end
        end
        for key in pairs(registry) do registry[key] = 5 end
        assert(debug.getregistry()[1] ~= 5)
        assert((Host.Vector3(1, 2, 3) + vector).y == 4 and Zoo.Wolf() and wolf.position.z == 0)

        local socket = require("socket.core").tcp()
        for _, value in ipairs({vector, wolf, socket}) do
            local ok, message = pcall(debug.setmetatable, value, debug.getmetatable(socket))
            assert(not ok and message:find("belongs to the module that made it"), message)
        end
        assert(not pcall(function() return vector:settimeout(1) end) and socket:close() == 1)
        local plain = {}
        assert(debug.setmetatable(plain, {__index = {answer = 42}}) == true and plain.answer == 42)
        assert(not pcall(debug.setmetatable, plain, 1)))"));
}

TEST_F(Sandbox, AValueLentAsPartOfAnotherKeepsTheOtherWhateverTheScriptDoesToItsEnvironment) {
    // A member or element keeps its whole through its environment. Emptied, or replaced, the whole was collected and
    // the part read freed memory.
    EXPECT_TRUE(lua.Run(R"(
        local parts = {}
        for i = 1, 20 do
            local keeper = Zoo.Keeper()
            keeper.yard.size = i
            keeper.pens:Add(Zoo.Pen())
            parts[#parts + 1] = keeper.yard
            parts[#parts + 1] = keeper.pens[0]
        end
        for _, part in ipairs(parts) do
            local ok, message = pcall(debug.setfenv, part, {})
            assert(not ok and message:find("belongs to the module that made it"), message)
            local environment = debug.getfenv(part)
            for key in pairs(environment) do environment[key] = nil end
        end
        collectgarbage()
        collectgarbage()
        for i = 1, 200 do local _ = {Zoo.Pen(), Host.Vector3(i, i, i)} end
        local sizes = 0
        for _, part in ipairs(parts) do sizes = sizes + part.size end
        assert(sizes == 210 + 20, sizes)
        local function f() return x end
        assert(debug.setfenv(f, {x = 5}) == f and f() == 5 and debug.getfenv(f).x == 5))"));
}

TEST_F(Sandbox, ScriptsLoadOnlyTextAndStringDumpStays) {
    Testing::TempFolder folder;
    lua.Set("folder", folder.Path());
    ASSERT_TRUE(lua.Run(R"(
        dumped = string.dump(function() return "ran" end)
        damaged = dumped:sub(1, 5) .. "\255\255\255" .. dumped:sub(9)
        local function write(name, bytes)
            local file = assert(io.open(folder .. "/" .. name, "wb"))
            file:write(bytes)
            file:close()
        end
        write("dumped.lua", dumped)
        write("damaged.lua", damaged)
        write("text.lua", "return 'text', ...")
    )"));
    const std::pair<const char*, const char*> refusals[] = {
        {"return loadstring(dumped)", "precompiled"},
        {"return loadstring(damaged, 'piece')", "[string \"piece\"]: "},
        {"return load(dumped, '=piece', 'b')", "piece: a precompiled chunk"},
        {"return load(dumped, nil, nil, {})", "precompiled"},
        {"local sent = false return load(function() if not sent then sent = true return dumped end end)",
         "precompiled"},
        {"return loadfile(folder .. '/dumped.lua', 'b')", "dumped.lua: a precompiled chunk"},
        {"return loadfile(folder .. '/damaged.lua')", "precompiled"},
    };
    for (const auto& [call, expected] : refusals) {
        const std::string source = fmt::format("local chunk, error = (function() {} end)() ", call);
        EXPECT_THAT(lua.Eval<std::string>(source + "assert(chunk == nil) return error"), HasSubstr(expected)) << call;
    }
    EXPECT_THAT(lua.ErrorOf("dofile(folder .. '/damaged.lua')"), HasSubstr("damaged.lua"));

    EXPECT_TRUE(lua.Run(R"(
        assert(loadstring("return 1 + ...")(1) == 2 and load("return x", "=x", "b", {x = 3})() == 3)
        local pieces = {"return ", "4"}
        assert(load(function() return table.remove(pieces, 1) end)() == 4)
        assert(select(2, loadfile(folder .. "/text.lua")("arg")) == "arg")
        assert(loadfile(folder .. "/text.lua", "t", {})() == "text" and dofile(folder .. "/text.lua") == "text")
        assert(select("#", dofile(folder .. "/text.lua")) == 1)
        local chunk, error = loadstring("return (")
        assert(chunk == nil and error:find("unexpected symbol"))
        assert(not pcall(dofile, folder .. "/none.lua")))"));
}

TEST_F(Sandbox, TheEngineRefusesAPrecompiledScriptAndNamesIt) {
    Testing::TempFolder folder;
    const auto loader = New<LuaFileLoader>();
    LuaFileLoader::Install(loader);
    const auto state = New<LuaState>();
    loader->AddSearchFolder(folder.Path());
    const auto dumped = state->DoString("return string.dump(function() return 1 end)")[0].As<std::string>();
    folder.Write("shop.lua", dumped);
    folder.Write("bent.lua", dumped.substr(0, 4) + std::string(40, '\xFF'));

    for (const char* name : {"shop", "bent"}) {
        EXPECT_THAT([&] { state->DoFile(name); },
                    testing::ThrowsMessage<Error>(AllOf(HasSubstr(name), HasSubstr("precompiled"))))
            << name;
        EXPECT_THAT([&] { state->Require(name); }, testing::ThrowsMessage<Error>(HasSubstr("precompiled"))) << name;
    }
    EXPECT_THAT([&] { state->DoString(dumped, "typed"); }, testing::ThrowsMessage<Error>(HasSubstr("typed")));
    state->Close();
}

TEST_F(Sandbox, TheDebugLibraryWritesIntoNoNativeFrameNorANativeFunctionsEnvironment) {
    // A native function trusts what its slots hold: sorting through a number in place of the list crashed.
    RunApart(R"(
        local list, answers = {5, 3, 1, 4, 2}, {}
        table.sort(list, function(a, b)
            answers[#answers + 1] = debug.setlocal(2, 1, 0) or "nil"
            return a < b
        end)
        local letters = {}
        string.gsub("ab", "%a", function(letter)
            answers[#answers + 1] = debug.setlocal(2, 1, {}) or "nil"
            letters[#letters + 1] = letter
        end)
        assert(table.concat(list, " ") == "1 2 3 4 5" and table.concat(letters) == "ab")
        assert(not table.concat(answers):find("[^nil]"), table.concat(answers, " "))
        local ok, message = pcall(debug.setfenv, io.open, {})
        assert(not ok and message:find("cannot change environment"), message)
        assert(io.open("/dev/null")):close()

        -- A script's own frames take new values as before, also those of a suspended coroutine.
        local function own() local value = 1 assert(debug.setlocal(1, 1, 7) == "value") return value end
        assert(own() == 7)
        -- The yield, at the top of a suspended coroutine, is native.
        local routine = coroutine.create(function() local value = 1 coroutine.yield() return value end)
        coroutine.resume(routine)
        assert(debug.setlocal(routine, 0, 1, 9) == nil and debug.setlocal(routine, 1, 1, 9) == "value")
        assert(select(2, coroutine.resume(routine)) == 9)
        assert(debug.setlocal(1, 200, 0) == nil and not pcall(debug.setlocal, 50, 1, 0)))");
}

TEST_F(Sandbox, NestedResumesEndInAnErrorThatTheScriptCatches) {
    // Each resume runs on the native stack, which nothing watched: a wrap that resumed a wrap of itself ended the
    // process.
    RunApart(R"(
        local function nest() return coroutine.wrap(nest)() end
        local ok, message = pcall(nest)
        assert(not ok and message:find("C stack overflow"), message)
        local depth, last = 0, nil
        local function deeper()
            depth = depth + 1
            local resumed, result = coroutine.resume(coroutine.create(deeper))
            last = last or (not resumed and result)
            return true
        end
        deeper()
        assert(last == "C stack overflow" and depth > 150 and depth <= 200, depth)

        -- Afterwards, and short of the bound, coroutines work as they did.
        local twice = coroutine.wrap(function(a) local b = coroutine.yield(a + 1) return b * 2 end)
        assert(twice(1) == 2 and twice(5) == 10)
        ok, message = pcall(function() local result = twice() return result end)
        assert(not ok and message:match("^test:%d+: cannot resume dead coroutine$"), message)
        local failing = coroutine.wrap(function() error("inner") end)
        ok, message = pcall(function() local result = failing() return result end)
        assert(not ok and message:match("^test:%d+: test:%d+: inner$"), message)
        local thrown = {}
        ok, message = pcall(coroutine.wrap(function() error(thrown) end))
        assert(not ok and message == thrown)

        local routine = coroutine.create(function(...) coroutine.yield(select("#", ...), ...) end)
        local results = {coroutine.resume(routine, 1, nil, 3)}
        assert(results[1] == true and results[2] == 3 and results[3] == 1 and results[4] == nil and results[5] == 3)
        assert(coroutine.resume(routine) == true and coroutine.status(routine) == "dead")
        results = {coroutine.resume(routine)}
        assert(results[1] == false and results[2] == "cannot resume dead coroutine")
        local outer
        outer = coroutine.create(function() return coroutine.resume(outer) end)
        results = {coroutine.resume(outer)}
        assert(results[2] == false and results[3] == "cannot resume running coroutine")
        local broken = coroutine.create(function() error("broken", 0) end)
        results = {coroutine.resume(broken)}
        assert(results[1] == false and results[2] == "broken" and coroutine.status(broken) == "dead")
        assert(not pcall(coroutine.resume, 5) and not pcall(coroutine.wrap, 5)))");
}

TEST_F(Sandbox, NativeFunctionsThatCallScriptsEndInAnErrorBeforeTheNativeStackDoes) {
    // Each of these calls the script from its own native frame. The VM bounds the stack of each coroutine only, so a
    // script that nested one of them in coroutines that nest reached the end of the native stack.
    lua.State().Preload("socket.core", LuaState::OpenSocketCore);
    RunApart(R"(
        local socket = require("socket.core")
        local keeper, modules = Zoo.Keeper(), 0
        local routes = {
            gsub = function(inner) string.gsub("x", "x", inner) end,
            gsubTable = function(inner) ("x"):gsub("x", setmetatable({}, {__index = function() inner() end})) end,
            sort = function(inner)
                local once = false
                table.sort({2, 1}, function(a, b) if not once then once = true inner() end return a < b end)
            end,
            require = function(inner)
                modules = modules + 1
                local name = "nested" .. modules
                package.preload[name] = function() inner() return true end
                require(name)
            end,
            load = function(inner)
                local sent = false
                assert(load(function() if not sent then sent = true inner() end end))
            end,
            select = function(inner) socket.select({{getfd = function() inner() return 1 end}}, nil, 0) end,
            protect = function(inner) socket.protect(inner)() end,
            -- An engine call that calls the global Callback, as `event:Add(f, self)` does.
            engine = function(inner)
                local callback = Callback
                Callback = function(f, self) Callback = callback inner() return callback(f, self) end
                keeper.onVisit:Add(print, {})
            end,
        }
        for name, route in pairs(routes) do
            local function nest(depth)
                if depth == 0 then
                    local resumed, message = coroutine.resume(coroutine.create(function() nest(3000) end))
                    if not resumed then error(message, 0) end
                    return
                end
                route(function() nest(depth - 1) end)
            end
            local ok, message = pcall(nest, 3000)
            assert(not ok and tostring(message):find("C stack overflow"), name .. ": " .. tostring(message))
        end

        -- Short of that, they work as before.
        assert(("a-b"):gsub("%-", "+") == "a+b" and not pcall(string.gsub))
        local list = {5, 3, 1}
        table.sort(list, function(a, b) return a > b end)
        assert(list[1] == 5 and list[3] == 1 and require("cjson").encode({1}) == "[1]")
        local try = socket.newtry(function() end)
        assert(select(2, socket.protect(function() try(nil, "failed") end)()) == "failed")
        assert(select(3, socket.protect(function(...) return ... end)(1, nil, 3)) == 3)
        local ok, message = pcall(socket.protect(function() error("plain", 0) end))
        assert(not ok and message == "plain" and #socket.select({}, nil, 0) == 0))");
}

TEST_F(Sandbox, EveryNativeFunctionThatCallsScriptsChecksTheRoomOfTheNativeStack) {
    // `os.time` read its table through `__index` from its own frame without the check: nested at the room's edge, it
    // ended the process.
    lua.State().Preload("socket.core", LuaState::OpenSocketCore);
    lua.State().Preload("jit.util", LuaState::CompiledCodeOpener());
    std::string classNames;
    for (const Type* type : Type::All()) {
        if (type->scriptVisible)
            classNames += Lua::ScriptName(type) + " ";
    }
    lua.Set("classNames", classNames);
    lua_State* vm = lua.State().NativeState();
    lua_pushcfunction(vm, [](lua_State* L) {
        lua_pushnumber(L, static_cast<double>(reinterpret_cast<uintptr_t>(__builtin_frame_address(0))));
        return 1;
    });
    lua_setglobal(vm, "NativeDepth");
    Testing::TempFolder folder;
    const auto run = [&] {
        // What the natives read and write stays away from the test's own files and terminal.
        std::freopen("/dev/null", "r", stdin);
        std::freopen("/dev/null", "w", stdout);
        std::filesystem::current_path(folder.Path());
        const testing::AssertionResult ran = lua.Run(kDriveEveryNative);
        lua.State().Close();
        std::fputs(ran.message(), stderr);
        std::exit(ran ? 0 : 1);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
}

TEST_F(Sandbox, AtTheEndOfTheRoomANativeFunctionThatCallsScriptsGoesNoDeeper) {
    // Coroutines nested as deep as the room allows, and then a formatting whose `__tostring` formats again, as deep as
    // a coroutine's own stack allows: that alone took more than the room, and the process ended.
    RunApart(R"(
        local shown
        shown = setmetatable({}, {__tostring = function() return string.format("%s", shown) end})
        local outcome
        local function level()
            local function eat(left)
                if left == 0 then
                    local resumed = coroutine.resume(coroutine.create(level))
                    if not resumed and not outcome then outcome = {pcall(string.format, "%s", shown)} end
                    return
                end
                table.sort({2, 1}, function(a, b) eat(left - 1) return a < b end)
            end
            eat(200)
        end
        pcall(level)
        assert(outcome and not outcome[1] and outcome[2]:find("stack overflow"), tostring(outcome and outcome[2]))
        assert(string.format("%d %s %5.2f %q", 7, "a", 1.5, "b") == '7 a  1.50 "b"')
        assert(("%x"):format(255) == "ff" and not pcall(string.format, "%d", "x")))");
}

TEST_F(Sandbox, ASealStopsAtTheTablesScriptsOwnAndNowhereElse) {
    ASSERT_TRUE(lua.Run("outer = {inner = {}} package.loaded.mine = {deeper = {}}"));
    lua_State* vm = lua.State().NativeState();
    const auto owned = Lua::OwnedByScripts(vm);
    const auto holds = [&](const char* expression) {
        EXPECT_EQ(luaL_dostring(vm, (std::string("return ") + expression).c_str()), 0) << expression;
        const bool held = owned.contains(lua_topointer(vm, -1));
        lua_pop(vm, 1);
        return held;
    };
    EXPECT_TRUE(owned.contains(lua_topointer(vm, LUA_GLOBALSINDEX)));
    EXPECT_TRUE(owned.contains(lua_topointer(vm, LUA_REGISTRYINDEX)));
    for (const char* table : {"outer", "string", "package.loaded", "package.preload", "package.loaded.mine"})
        EXPECT_TRUE(holds(table)) << table;
    for (const char* table : {"outer.inner", "package.loaded.mine.deeper"})
        EXPECT_FALSE(holds(table)) << table;
    ASSERT_TRUE(luaL_dostring(vm, "return io.stdout") == 0 && lua_getmetatable(vm, -1));
    EXPECT_FALSE(owned.contains(lua_topointer(vm, -1))) << "a userdata's metatable";
    lua_pop(vm, 2);
}

TEST_F(Sandbox, OpeningAModuleSealsEveryTableTheRegistryNames) {
    // Modules keep the metatables of their userdata in the registry under a name. Those were found while the registry
    // was walked, and a reference taken to each during the walk added keys to the registry and moved its entries, so
    // that the walk went past some of them unsealed.
    lua.State().Preload("socket.core", LuaState::OpenSocketCore);
    lua_State* vm = lua.State().NativeState();
    constexpr int kNamed = 600;
    for (int i = 0; i < kNamed; ++i) {
        luaL_newmetatable(vm, fmt::format("named {}", i).c_str());
        lua_pop(vm, 1);
    }
    ASSERT_TRUE(lua.Run("require('socket.core')"));
    std::vector<int> unsealed;
    for (int i = 0; i < kNamed; ++i) {
        luaL_getmetatable(vm, fmt::format("named {}", i).c_str());
        if (!Lua::IsSealed(vm, -1))
            unsealed.push_back(i);
        lua_pop(vm, 1);
    }
    EXPECT_THAT(unsealed, testing::IsEmpty());
}

TEST_F(Sandbox, NoScriptReachesARealMetatableByAnyPath) {
    // A file's metatable answered a copy whose `__index` was the real one, an upvalue of a record's constructor was the
    // record's metatable, and one of the JSON module's functions kept the metatable of its settings: a finalizer
    // written there ran for every such value, and one that raised ended the process.
    lua.State().Preload("socket.core", LuaState::OpenSocketCore);
    ASSERT_TRUE(lua.Run(R"(
        jit.off()
        local socket = require("socket.core")
        modules = {socket, socket.tcp(), socket.udp(), require("cjson"), require("cjson.safe"), require("cjson").new(),
                   require("octets"), require("bit"), require("HostProfiler")})"));
    std::string classNames;
    for (const Type* type : Type::All()) {
        if (type->scriptVisible)
            classNames += Lua::ScriptName(type) + " ";
    }
    lua.Set("classNames", classNames);
    ASSERT_TRUE(lua.Run(std::string("(function(...) ") + kWalkEveryPath + " end)(unpack(modules))"));
    lua_State* vm = lua.State().NativeState();
    const std::set<const void*> engine = EngineTables(vm);
    EXPECT_GT(engine.size(), 100u);
    lua_getglobal(vm, "reached");
    const int reached = static_cast<int>(lua_objlen(vm, -1));
    EXPECT_GT(reached, 2000);
    lua_getglobal(vm, "reachedPaths");
    std::vector<std::string> real;
    for (int i = 1; i <= reached; ++i) {
        lua_rawgeti(vm, -2, i);
        lua_rawgeti(vm, -2, i);
        if (engine.contains(lua_topointer(vm, -2)))
            real.emplace_back(lua_tostring(vm, -1));
        lua_pop(vm, 2);
    }
    lua_pop(vm, 2);
    EXPECT_THAT(real, testing::IsEmpty());

    // The faces show what the metatables hold, and the methods work as before.
    EXPECT_TRUE(lua.Run(R"(
        local file = assert(io.tmpfile())
        local face = getmetatable(file)
        assert(face == debug.getmetatable(io.stdout) and face.__index == face and face.__index.write == file.write)
        face.__index.write, face.__gc = nil, function() error("x") end
        assert(file:write("a", 1) and file:seek("set") == 0 and file:read("*a") == "a1")
        for line in file:lines() do assert(line == "a1") end
        assert(file:close() and io.type(file) == "closed file")
        local _, settings = debug.getupvalue(require("cjson").new().encode, 1)
        assert(type(getmetatable(settings).__gc) == "function" and require("cjson").encode({1}) == "[1]")
        local index = debug.getmetatable(Host.Vector3()).__index
        assert(type(index) == "function" and debug.getupvalue(index, 1) == nil and debug.setupvalue(index, 1, {}) == nil)
        assert(not pcall(debug.upvaluejoin, function() return index end, 1, index, 1))
        local kept = 1
        local function own() return kept end
        local function other() return 5 end
        assert(select(2, debug.getupvalue(own, 1)) == 1 and getfenv(own) == _G and getfenv(0) == _G)
        debug.upvaluejoin(own, 1, function() return other end, 1)
        assert(own() == other and getmetatable(setmetatable({}, {__metatable = "mine"})) == "mine"))"));
}

TEST_F(Sandbox, TheRoutesThatEndedTheClientEndInAnErrorOrFinish) {
    // A finalizer written where the face of the files' metatable leads, and into the JSON settings' metatable, ran
    // for every file or module, and one that raised ended the process; `os.time` at the end of the room, reading a
    // table whose `__index` calls it, ended it too.
    RunApart(R"(
        getmetatable(io.stdout).__index.__gc = function() error("x") end
        for _ = 1, 100 do
            local _, settings = debug.getupvalue(require("cjson").new().encode, 1)
            getmetatable(settings).__gc = function() error("x") end
        end
        for _ = 1, 3 do
            assert(pcall(function()
                for _ = 1, 100 do io.tmpfile() end
                local junk = {}
                for i = 1, 200000 do junk[i % 100 + 1] = {i} end
                collectgarbage("collect")
            end))
        end
        local t = setmetatable({}, {__index = function(self) return os.time(self) end})
        local outcome
        local function nest()
            local ok = pcall(string.gsub, "x", "x", function() nest() return "" end)
            if not ok and outcome == nil then outcome = {pcall(os.time, t)} end
        end
        nest()
        assert(outcome[1] == false and outcome[2]:find("C stack overflow"), tostring(outcome[2])))");
}

TEST_F(Sandbox, NoScriptGivesTheCollectorAFinalizerThatRaises) {
    // The VM throws what a finalizer raises from wherever the collector happens to run, and crashes unwinding it
    // from most of those places. A proxy's metatable, and those of files and engine values, took a script's function.
    RunApart(std::string(R"(
        local raising = function() error({}) end
        local function churn()
            for i = 1, 3000 do
                if newproxy then getmetatable(newproxy(true)).__gc = raising end
                local values = {io.open("/dev/null"), Host.Vector3(i, 0, 0), Zoo.Wolf(), Zoo.Keeper().pens}
                for j = 1, 10 do values[#values + 1] = tostring(j) .. i end
            end
        end
        local failures = {}
        for round = 1, 3 do
            local ok, message = pcall(churn)
            failures[#failures + 1] = not ok and tostring(message) or nil
        end
        assert(#failures == 0, failures[1])
        getmetatable(io.stdout).__gc = raising
        for _, value in ipairs({io.stdout, Host.Vector3(), Zoo.Wolf(), Zoo.Keeper().pens}) do
            debug.getmetatable(value).__gc = raising
        end
        for _, value in pairs(debug.getregistry()) do
            if type(value) == "table" then rawset(value, "__gc", raising) end
        end
        assert(pcall(churn))

        -- What the collector calls is still the module's own: files are closed as they are collected.
        for i = 1, 3000 do
            assert(io.open("/dev/null"))
            if i % 100 == 0 then collectgarbage() end
        end
        assert(getmetatable(io.stdout).__index.write == io.stdout.write and getmetatable(Host.Vector3()) == "Host.Vector3")
        local wanted = "newproxy"
        local where = (function() )") +
             kFindFfi + R"( end)()
        assert(where == nil, where))");
}

TEST_F(Sandbox, ASocketMethodTakesOnlyOneOfTheModulesSockets) {
    // The module tells its classes apart by keys in their metatables. A userdata of another module, or a script's
    // proxy, whose metatable carried them was taken for a socket: its bytes were read and written as one.
    lua.State().Preload("socket.core", LuaState::OpenSocketCore);
    lua_State* vm = lua.State().NativeState();
    lua_pushcfunction(vm, [](lua_State* L) {
        lua_newuserdata(L, 0);
        lua_newtable(L);
        for (lua_pushnil(L); lua_next(L, 1); lua_pop(L, 1)) {
            lua_pushvalue(L, -2);
            lua_pushvalue(L, -2);
            lua_rawset(L, 3);
        }
        lua_setmetatable(L, -2);
        return 1;
    });
    lua_setglobal(vm, "UserdataWith");
    RunApart(R"(
        local function triesFakes(socket)
            local tcp, udp = socket.tcp(), socket.udp()
            local fakes = {UserdataWith(debug.getmetatable(tcp)), UserdataWith(getmetatable(udp)), io.stdout, udp}
            if newproxy then
                local proxy = newproxy(true)
                for key, value in pairs(debug.getmetatable(tcp)) do getmetatable(proxy)[key] = value end
                fakes[#fakes + 1] = proxy
            end
            local tried = 0
            for _, fake in ipairs(fakes) do
                for _, functions in ipairs({getmetatable(tcp), getmetatable(tcp).__index}) do
                    for name, method in pairs(functions) do
                        -- Of a socket of another class, only what the classes do not share.
                        if type(method) == "function" and (fake ~= udp or name == "getfd") then
                            local ok, message = pcall(method, fake, 12345, 1)
                            assert(not ok and message:find("expected"), name .. ": " .. tostring(message))
                            tried = tried + 1
                        end
                    end
                end
            end
            return tried
        end
        local tried = triesFakes(require("socket.core"))
        assert(tried > 40, tried)
        -- Opened again, the module registers its methods again.
        package.loaded["socket.core"] = nil
        local socket = require("socket.core")
        assert(triesFakes(socket) == tried)
        local tcp, udp = socket.tcp(), socket.udp()

        -- The module's own sockets go on working, also once a connection has changed their class.
        local server = assert(socket.tcp())
        assert(server:bind("127.0.0.1", 0) and server:listen())
        local _, port = server:getsockname()
        local client = socket.tcp()
        client:settimeout(5)
        assert(client:connect("127.0.0.1", port))
        local peer = assert(server:accept())
        assert(client:send("hello\n") == 6 and peer:receive() == "hello")
        assert(tostring(peer):find("tcp{client}") and udp:setsockname("127.0.0.1", 0) and udp:getfd() >= 0)
        for _, each in ipairs({server, client, peer, tcp, udp}) do each:close() end)");
}

} // namespace
} // namespace Host
