/*
 * Opens and closes Lua VMs and runs scripts and native modules in them. The constructor makes a
 * runtime, opens the standard libraries and enters the state in a process-wide list, from which
 * `Main` answers; `Close` takes it out again before the VM goes. Work on the VM is mostly a lambda
 * handed to one of the runtime's protect calls: the throwing ones pass a script error on to the
 * caller, the logging ones leave the result at the default it had before. Such a lambda has a
 * stack frame of its own, so its values count from index 1. Callers open modules and bind classes
 * before `Start`, whose steps build on one another.
 */
#include "host/script/LuaState.h"

#include "host/object/Log.h"
#include "host/object/Scene.h"
#include "host/script/binding/Classes.h"
#include "host/script/binding/HookBridge.h"
#include "host/script/binding/Modules.h"
#include "host/script/binding/Sandbox.h"
#include "host/system/Application.h"

extern "C" {
int luaopen_cjson(lua_State* L);
int luaopen_cjson_safe(lua_State* L);
int luaopen_socket_core(lua_State* L);
}

namespace Host {
namespace {

// `Start` runs these in the order given here.
constexpr const char* kBaseScripts[] = {"HostBase.lua", "HostBeats.lua", "HostRoutines.lua"};
// Kept apart from the base scripts because it may only run after `Lua::OpenHooks`.
constexpr const char* kHookRegistryScript = "HostHooks.lua";
constexpr const char* kBaseScriptFolder = "/Assets/Resources/LuaGen64/LuaBind/Lua";

/// Oldest first.
std::vector<LuaState*> gOpenStates;

/// The game's copy of one of the layer's own scripts, or else the engine's.
std::optional<Bytes> ReadOwnScript(LuaFileLoader& loader, const std::string& fileName) {
    if (auto source = loader.ReadFile(fileName))
        return source;
    // A separate loader keeps the engine's folder out of the search path of the state's loader.
    // `DoFile` therefore does not look there.
    LuaFileLoader engineScripts;
    engineScripts.AddSearchFolder(Application::EngineContentFolder() + kBaseScriptFolder);
    return engineScripts.ReadFile(fileName);
}

// Loads and runs one file in a protected call and gives back what the script returns. A script
// that ends in `return 1, 2` gives a list of two values, one without a `return` an empty list.
List<LuaValue> RunScript(Lua::Runtime& runtime, const std::string& fileName, bool isOwn) {
    List<LuaValue> results;
    runtime.ProtectAndThrow([&](lua_State* L) {
        LuaFileLoader& loader = *runtime.Loader();
        const auto source = isOwn ? ReadOwnScript(loader, fileName) : loader.ReadFile(fileName);
        // Tests whether the file was found, not its size: an empty file is a script that does
        // nothing.
        if (!source)
            throw Error(
                fmt::format("cannot open {}: No such file or directory{}", fileName, loader.PlacesTried(fileName)));
        Lua::LoadScript(L, *source, fileName);
        // The call takes the chunk off the stack, so the results begin at index 1, where the chunk
        // was.
        lua_call(L, 0, LUA_MULTRET);
        results = runtime.ReadFrom(L, 1);
    });
    return results;
}

// Only registers an opener in `package.preload`. The profiler's file is read when a script first
// requires it, so a state that does not use it pays nothing.
void PreloadProfiler(lua_State* L) {
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "preload");
    Lua::SetNative(L, "require", LuaState::ProfilerModule, [](lua_State* L) {
        Lua::Runtime& runtime = Lua::Runtime::Of(L);
        // `require` gets the first value that the script returns, so the script has to return its
        // table.
        runtime.Push(L, RunScript(runtime, std::string(LuaState::ProfilerModule) + ".lua", true).front());
        return 1;
    });
}

// Waits before each step, so the first one runs a frame after the start, and ends once a step
// gives false or nil. `step` is taken by value: the coroutine's frame then keeps the script
// function referenced between frames.
Routine StepEachFrame(LuaFunction step) {
    do {
        co_await Wait::NextFrame();
    } while (step.Call<bool>());
}

} // namespace

LuaState::LuaState() : mRuntime(New<Lua::Runtime>(*this)) {
    mRuntime->ProtectAndThrow([](lua_State* L) {
        Lua::OpenStandardLibraries(L);
        Lua::RouteModulesToLoader(L);
    });
    // Comes last: the list holds plain pointers, and a constructor that throws above runs no
    // destructor to take its entry out.
    gOpenStates.push_back(this);
}

LuaState::~LuaState() {
    Close();
}

// With states A, B and C opened in that order the answer is C; once C is closed it is B again.
Ref<LuaState> LuaState::Main() {
    return gOpenStates.empty() ? nullptr : gOpenStates.back();
}

void LuaState::SetErrorSink(void (*sink)(const std::string&)) {
    Lua::Runtime::SetErrorSink(sink);
}

// The destructor calls this as well, so each step has to bear a second run on a closed state.
void LuaState::Close() {
    std::erase(gOpenStates, this);
    // Freeing the VM frees objects, one of which may own this state.
    const Ref<Lua::Runtime> runtime = mRuntime;
    runtime->Close();
    // `this` may be gone by now, so nothing here or below may touch a member.
    Lua::RemoveDeadHooks();
}

bool LuaState::IsOpen() const {
    return mRuntime->IsOpen();
}

void LuaState::OpenBit() {
    mRuntime->ProtectAndThrow([](lua_State* L) { Lua::OpenModule(L, "bit", luaopen_bit); });
}

void LuaState::OpenOctets() {
    mRuntime->ProtectAndThrow([](lua_State* L) { Lua::OpenModule(L, "octets", Lua::OpenOctets); });
}

void LuaState::OpenJson() {
    mRuntime->ProtectAndThrow([](lua_State* L) {
        Lua::OpenModule(L, "cjson", luaopen_cjson);
        Lua::OpenModule(L, "cjson.safe", luaopen_cjson_safe);
    });
}

// Opens nothing yet: the wrapped opener waits in `package.preload` until a script requires the
// module.
void LuaState::Preload(const std::string& name, ModuleOpener opener) {
    mRuntime->ProtectAndThrow([&](lua_State* L) {
        lua_getglobal(L, "package");
        lua_getfield(L, -1, "preload");
        Lua::PushGuardedOpener(L, name, opener);
        // The stack holds `package`, `preload` and the opener, so -2 is `preload`.
        lua_setfield(L, -2, name.c_str());
    });
}

int LuaState::OpenSocketCore(lua_State* vm) {
    const int results = luaopen_socket_core(vm);
    // Has to leave the stack as it was, because `results` counts the values on top of it.
    Lua::GuardSocketClasses(vm);
    return results;
}

LuaState::ModuleOpener LuaState::CompiledCodeOpener() {
    return Lua::CompiledCodeOpener();
}

void LuaState::BindClasses() {
    mRuntime->ProtectAndThrow(Lua::BindClasses);
}

void LuaState::RunRoutinesOn(const Handle<Behaviour>& owner) {
    mRuntime->ProtectAndThrow([&](lua_State* L) {
        mRuntime->PushNative(L, "Routine.Start", [owner](lua_State* L) {
            // The owner is looked at when a script starts a routine, not when the global is made,
            // so it may have died in between; the script then gets the error.
            if (!owner || !owner->StartRoutine(StepEachFrame(LuaFunction(Lua::Runtime::Of(L).Read(L, 1)))))
                throw Error("the behaviour that resumes routines is gone or inactive");
            return 0;
        });
        lua_setglobal(L, "_StepEachFrame");
    });
}

void LuaState::Start(const Delegate<void()>& afterBaseScripts) {
    // Holds the runtime for the whole start, even if a script or the callback lets go of this
    // state.
    const Ref<Lua::Runtime> runtime = mRuntime;
    runtime->ProtectAndThrow(PreloadProfiler);
    for (const char* script : kBaseScripts)
        RunScript(*runtime, script, true);
    // Can use what the base scripts defined, but runs before the hooks are opened and their
    // registry exists.
    afterBaseScripts();
    runtime->ProtectAndThrow(Lua::OpenHooks);
    RunScript(*runtime, kHookRegistryScript, true);
}

List<LuaValue> LuaState::DoFile(const std::string& fileName) {
    return RunScript(*mRuntime, fileName, false);
}

List<LuaValue> LuaState::DoString(std::string_view source, const std::string& chunkName) {
    List<LuaValue> results;
    mRuntime->ProtectAndThrow([&](lua_State* L) {
        // The leading "=" makes Lua show the name as it stands: errors begin with `chunk:1:` and
        // not with `[string "chunk"]:1:`.
        Lua::LoadChunk(L, source, "=" + chunkName);
        lua_call(L, 0, LUA_MULTRET);
        results = Lua::Runtime::Of(L).ReadFrom(L, 1);
    });
    return results;
}

LuaValue LuaState::Require(const std::string& moduleName) {
    const LuaResults results = Globals().GetFunction("require").TryInvoke({moduleName});
    if (results.error)
        throw Error(*results.error);
    // Naming the temporary copy is enough, since the name is stored in the runtime under the
    // reference number that copies share. For a module that gives a plain value or nothing this
    // has no effect.
    results[0].Name(moduleName);
    return results[0];
}

LuaTable LuaState::Globals() const {
    LuaValue globals;
    mRuntime->ProtectAndLog([&](lua_State* L) { globals = mRuntime->Read(L, LUA_GLOBALSINDEX); });
    return LuaTable(globals);
}

LuaFunction LuaState::GetFunction(const std::string& name) const {
    LuaTable table = Globals();
    std::string_view rest = name;
    // For "a.b.c" the loop steps into `a`, then `b`, and leaves "c" for the lookup below. A
    // missing table on the way reads as empty, so the walk goes on and the miss is logged once,
    // with the full name.
    for (size_t dot = rest.find('.'); dot != rest.npos; dot = rest.find('.')) {
        table = table.GetTable(rest.substr(0, dot));
        rest.remove_prefix(dot + 1);
    }
    const LuaFunction function = table.GetFunction(rest);
    if (!function)
        Log::Message(fmt::format("Lua function {} not exists", name));
    return function;
}

LuaTable LuaState::NewTable() const {
    LuaValue table;
    mRuntime->ProtectAndLog([&](lua_State* L) {
        lua_newtable(L);
        table = mRuntime->Read(L, 1);
    });
    return LuaTable(table);
}

LuaValue LuaState::MakeValue(const LuaArgument& value) const {
    LuaValue result;
    mRuntime->ProtectAndThrow([&](lua_State* L) {
        // Pushing and reading back is the conversion: the value takes the same way as an argument
        // of a script call.
        mRuntime->Push(L, value);
        result = mRuntime->Read(L, 1);
    });
    return result;
}

void LuaState::CollectGarbage() {
    const Ref<Lua::Runtime> runtime = mRuntime;
    // Drops pending references first, so that the collection can already free what they held. The
    // release after it frees the objects that this collection found unused.
    runtime->ReleasePending();
    runtime->ProtectAndLog([](lua_State* L) { lua_gc(L, LUA_GCCOLLECT, 0); });
    runtime->ReleasePending();
}

void LuaState::ReleasePending() {
    mRuntime->ReleasePending();
}

int LuaState::MemoryKilobytes() const {
    return IsOpen() ? lua_gc(mRuntime->Vm(), LUA_GCCOUNT, 0) : 0;
}

std::string LuaState::Traceback(const std::string& message) const {
    // Set beforehand, so the bare message remains when the protected call fails.
    std::string text = message;
    mRuntime->Protect([&](lua_State* L) {
        // Level 1 leaves out level 0, the native function that is running this lambda.
        luaL_traceback(L, L, message.c_str(), 1);
        text = Lua::TextAt(L, -1);
    });
    return text;
}

List<Ref<Object>> LuaState::HeldObjects() const {
    List<Ref<Object>> objects;
    mRuntime->ProtectAndLog([&](lua_State* L) {
        Lua::PushObjectTable(L);
        for (lua_pushnil(L); lua_next(L, 1); lua_pop(L, 1)) {
            // Entries whose object has no references left are skipped. The others stay alive as
            // long as the returned list does.
            if (Object* object = Lua::ObjectAt(L, -1); object && object->ReferenceCount() > 0)
                objects.Add(object);
        }
    });
    return objects;
}

List<LuaState::HeldTable> LuaState::HeldTables() const {
    mRuntime->ReleasePending();
    List<HeldTable> tables;
    mRuntime->ProtectAndLog([&](lua_State* L) {
        // Walks a copy, because a `__tostring` called below runs script code, which may add or
        // drop references. The names also belong to functions and other values, hence the check
        // for a table.
        for (const auto& [number, name] : std::map(mRuntime->referenceNames)) {
            lua_rawgeti(L, LUA_REGISTRYINDEX, number);
            if (lua_istable(L, 1)) {
                // Pushes a result only when the metatable has the field; otherwise the address
                // serves as text.
                const bool hasText = luaL_callmeta(L, 1, "__tostring");
                const std::string text = fmt::format("table: {}", lua_topointer(L, 1));
                tables.Add({number, hasText ? std::string(Lua::TextAt(L, -1)) : text, name});
            }
            // Clears the table and any text, so that the next table lies at index 1 again.
            lua_settop(L, 0);
        }
    });
    return tables;
}

lua_State* LuaState::NativeState() const {
    return IsOpen() ? mRuntime->Vm() : nullptr;
}

} // namespace Host
