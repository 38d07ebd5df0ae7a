/*
 * Carries calls across the border between C++ delegates and script functions, in both directions.
 * A script function stored in a delegate is wrapped in a callback object, found again through a
 * weak cache keyed by the function's address; a C++ delegate given to a script becomes a closure
 * over a boxed copy. Each direction recognises what the other made and unwraps it, so a round trip
 * adds no layers. When C++ calls a script, arguments are pushed, the function runs, and its
 * answers are read back into the caller's memory before anything lent expires.
 */
#include "host/script/binding/Callback.h"

#include "host/reflect/DynamicFunction.h"
#include "host/script/binding/Call.h"

namespace Host::Lua {
namespace {

/// A script function behind a delegate. Its errors are logged, and never reach the C++ caller.
class ScriptCallback : public DynamicFunction {
public:
    ScriptCallback(Runtime& runtime, LuaFunction function) : mRuntime(&runtime), mFunction(std::move(function)) {}

    const LuaFunction& Function() const { return mFunction; }
    bool IsAlive() const override { return mRuntime->IsOpen(); }

    void Invoke(const Signature& signature, void** arguments, void* result) override {
        // The script may clear or replace the delegate that holds this callback, so the call keeps
        // its own reference.
        const Ref<ScriptCallback> keep = this;
        mRuntime->ProtectAndLog([&](lua_State* L) {
            const Table<Parameter>& parameters = signature.parameters;
            const auto outputCount = std::count_if(parameters.begin(), parameters.end(), IsOutput);
            ScriptCall call(L, mFunction);
            call.AddArguments(signature, arguments);
            // The result comes first, then the outputs in parameter order: a result and two
            // outputs ask for three values. `call` must outlive the reading, since an answer may
            // itself be a lent box.
            int index = call.Run(static_cast<int>(outputCount) + (result ? 1 : 0));
            if (result)
                ReadAnswer(L, index++, signature.result, result);
            for (size_t i = 0; i < parameters.size(); ++i) {
                if (IsOutput(parameters[i]))
                    ReadAnswer(L, index++, parameters[i].type, arguments[i]);
            }
        });
    }

private:
    Ref<Runtime> mRuntime;
    LuaFunction mFunction;
};

void SweepDeadCallbacks(Runtime::Caches& caches) {
    constexpr size_t kSlack = 64;
    // Sweeping only after the map has about doubled spreads its cost over many insertions: if 100
    // entries survived the last sweep, the next one runs at 264.
    if (caches.callbacks.size() < 2 * caches.callbacksAfterSweep + kSlack)
        return;
    std::erase_if(caches.callbacks, [](const auto& entry) { return !entry.second; });
    caches.callbacksAfterSweep = caches.callbacks.size();
}

Ref<ScriptCallback> CallbackFor(lua_State* L, int index) {
    Runtime& runtime = Runtime::Of(L);
    const void* identity = lua_topointer(L, index);
    // A live callback holds its function, so the address cannot pass to another function
    // meanwhile. A dead entry locks to null and is overwritten below.
    Ref<ScriptCallback> callback = As<ScriptCallback>(runtime.caches.callbacks[identity].Lock());
    if (!callback) {
        callback = New<ScriptCallback>(runtime, LuaFunction(runtime.Read(L, index)));
        runtime.caches.callbacks[identity] = callback;
        SweepDeadCallbacks(runtime.caches);
    }
    return callback;
}

int CallBoxedDelegate(lua_State* L) {
    return Guard(L, "callback", [L] {
        const Box* box = BoxAt(L, lua_upvalueindex(1));
        if (!box || box->type->kind != TypeKind::Delegate)
            return 0;
        return CallThunk(L, 1, box->type->signature, box->type->delegate->call, box->Resolve());
    });
}

/// The C++ delegate behind a function that `PushDelegate` made, or null.
const Box* BoxedDelegateAt(lua_State* L, int index) {
    // Comparing the C function first ensures that upvalue 1 is the box pushed by `PushDelegate`.
    // The box stays valid after the pop, because the closure still holds it.
    if (lua_tocfunction(L, index) != CallBoxedDelegate)
        return nullptr;
    lua_getupvalue(L, index, 1);
    const Box* box = BoxAt(L, -1);
    lua_pop(L, 1);
    return box;
}

} // namespace

void ReadDelegate(lua_State* L, int index, const Type* type, void* target) {
    if (lua_isnoneornil(L, index)) {
        Temporaries temporaries;
        type->value.assign(target, temporaries.Make(type));
    } else if (const Box* box = BoxedDelegateAt(L, index); box && box->type == type) {
        // A delegate of the same type is copied as it is; one of another type is bound below like
        // a script function.
        type->value.assign(target, box->Resolve());
    } else {
        type->delegate->bind(target, *CallbackFor(L, index), type);
    }
}

void PushDelegate(lua_State* L, const Type* type, const void* delegate) {
    if (!type->delegate->isSet(delegate))
        return lua_pushnil(L);
    if (const auto* callback = dynamic_cast<const ScriptCallback*>(type->delegate->target(delegate)))
        return Runtime::Of(L).Push(L, static_cast<const LuaValue&>(callback->Function()));
    // The closure owns a copy, so it does not depend on the lifetime of `delegate`.
    PushCopy(L, type, delegate);
    lua_pushcclosure(L, CallBoxedDelegate, 1);
}

ScriptCall::ScriptCall(lua_State* vm, const LuaFunction& function) : L(vm) {
    Runtime::Of(L).Push(L, static_cast<const LuaValue&>(function));
}

ScriptCall::~ScriptCall() {
    for (Box* box : mLent)
        box->storage = Box::Storage::Expired;
}

// Leaves the box on top as the next argument. The copy inserted at index 1 shifts the function and
// earlier arguments up by one, which `Run` allows for.
void ScriptCall::Lend(const Type* type, void* address, bool readOnly) {
    mLent.push_back(&PushDirect(L, type, address, readOnly));
    // A copy below the function keeps the box from the collector until it is marked.
    lua_pushvalue(L, -1);
    lua_insert(L, 1);
}

// A pointer is followed to its element, and a null one becomes nil. Boxed values other than
// classes are lent when passed by reference or when they cannot be copied; an in-out value that
// can be copied goes as a copy, and its change returns as an answer.
void ScriptCall::AddArgument(const Type* type, Passing passing, void* address) {
    if (!type || !address)
        return lua_pushnil(L);
    if (type->kind == TypeKind::Pointer)
        return AddArgument(type->element, Passing::Reference, *static_cast<void**>(address));
    const bool copyable = type->trivial || type->value.copy;
    if (IsBoxed(type) && type->kind != TypeKind::Class && (passing == Passing::Reference || !copyable))
        Lend(type, address, passing == Passing::ConstReference);
    else
        PushValue(L, type, address);
}

void ScriptCall::AddArguments(const Signature& signature, void** arguments) {
    for (const Parameter& parameter : signature.parameters) {
        // Advances for out arguments too, to keep addresses and parameters in step.
        void* address = *arguments++;
        if (parameter.passing != Passing::Out)
            AddArgument(parameter.type, parameter.passing, address);
    }
}

int ScriptCall::Run(int resultCount) {
    // With two boxes lent and three arguments, the function is at 3 and the top at 6, so three
    // arguments are passed and the results start at 3.
    const int function = static_cast<int>(mLent.size()) + 1;
    lua_call(L, lua_gettop(L) - function, resultCount);
    return function;
}

// Lua fills missing results with nil, so a script that returns too little leaves those targets
// unchanged, unless nil is an exact value of the type. Flags follow Lua's truth, where 0 counts as
// true.
void ReadAnswer(lua_State* L, int index, const Type* type, void* target) {
    if (!type || (lua_isnil(L, index) && DistanceTo(L, index, type) != Distance::kExact))
        return;
    if (type->kind == TypeKind::Bool)
        *static_cast<bool*>(target) = lua_toboolean(L, index);
    else if (type->kind == TypeKind::StringView)
        throw Error("a script cannot answer a text that the caller does not own");
    else
        ReadValue(L, index, type, target);
}

} // namespace Host::Lua
