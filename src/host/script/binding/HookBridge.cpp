#include "host/script/binding/HookBridge.h"

#include "host/reflect/Hook.h"
#include "host/script/binding/Callback.h"

namespace Host::Lua {
namespace {

struct ScriptHook {
    Ref<Runtime> runtime;
    LuaFunction function;
};

std::unordered_map<uint32_t, ScriptHook> gHooks;

void ReadOutputs(lua_State* L, int table, const Signature& signature, void** arguments) {
    if (!lua_istable(L, table))
        return;
    int position = 0;
    for (const Parameter& parameter : signature.parameters) {
        void* target = *arguments++;
        if (!IsOutput(parameter))
            continue;
        lua_rawgeti(L, table, ++position);
        ReadAnswer(L, lua_gettop(L), parameter.type, target);
        lua_pop(L, 1);
    }
}

void RunHook(const HookedMethod& method, HookMode mode, void* self, void** arguments, void* result) {
    const auto found = gHooks.find(method.id);
    if (found == gHooks.end())
        return;
    // The function may replace or remove its own hook.
    const ScriptHook hook = found->second;
    const auto error = hook.runtime->Protect([&](lua_State* L) {
        ScriptCall call(L, hook.function);
        if (!method.isStatic)
            call.AddArgument(method.owner, Passing::Reference, self);
        call.AddArguments(method.signature, arguments);
        int index = call.Run(2);
        if (mode != HookMode::Instead)
            return;
        if (result)
            ReadAnswer(L, index++, method.signature.result, result);
        ReadOutputs(L, index, method.signature, arguments);
    });
    if (error)
        Runtime::ReportError(fmt::format("hook of {}: {}", method.name, *error));
}

const HookedMethod& MethodAt(lua_State* L, int index) {
    const double id = luaL_checknumber(L, index);
    const HookedMethod* method = id >= 0 && id <= UINT32_MAX ? Hooks::Find(static_cast<uint32_t>(id)) : nullptr;
    if (!method)
        throw Error(fmt::format("no method has the hook id {}", id));
    return *method;
}

/// `Hooks.Register(id, mode, function)`
int Register(lua_State* L) {
    const HookedMethod& method = MethodAt(L, 1);
    const double number = luaL_checknumber(L, 2);
    const auto mode = static_cast<HookMode>(number >= 1 ? static_cast<int>(std::min(number, 3.0)) : 0);
    if (mode != HookMode::None && !lua_isfunction(L, 3))
        throw Error("expected a function, got " + Describe(L, 3));
    Runtime& runtime = Runtime::Of(L);
    if (!runtime.IsOpen())
        return 0;
    if (!Hooks::SetMode(method.id, mode))
        throw Error(fmt::format("a script cannot give the result of {}", method.fullName));
    if (mode == HookMode::None)
        gHooks.erase(method.id);
    else
        gHooks[method.id] = {&runtime, LuaFunction(runtime.Read(L, 3))};
    return 0;
}

/// `Hooks.Find(name)` answers a table from each matching method's full name to its id.
int Find(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    lua_newtable(L);
    for (const HookedMethod* method : Hooks::Find(name)) {
        lua_pushnumber(L, method->id);
        lua_setfield(L, -2, method->fullName.c_str());
    }
    return 1;
}

int Mode(lua_State* L) {
    lua_pushnumber(L, static_cast<int>(Hooks::GetMode(MethodAt(L, 1).id)));
    return 1;
}

void RemoveHooksIf(const std::function<bool(const ScriptHook&)>& condition) {
    std::erase_if(gHooks, [&](const auto& entry) {
        return condition(entry.second) && Hooks::SetMode(entry.first, HookMode::None);
    });
}

int Clear(lua_State* L) {
    RemoveHooksIf([runtime = &Runtime::Of(L)](const ScriptHook& hook) { return hook.runtime == runtime; });
    return 0;
}

} // namespace

void OpenHooks(lua_State* L) {
    Hooks::SetHandler(RunHook);
    lua_newtable(L);
    SetNative(L, "Hooks", "Register", Register);
    SetNative(L, "Hooks", "Find", Find);
    SetNative(L, "Hooks", "Mode", Mode);
    SetNative(L, "Hooks", "Clear", Clear);
    lua_setglobal(L, "Hooks");
}

void RemoveDeadHooks() {
    RemoveHooksIf([](const ScriptHook& hook) { return !hook.runtime->IsOpen(); });
}

} // namespace Host::Lua
