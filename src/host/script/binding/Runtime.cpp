/*
 * Carries control and values between C++ and the script VM. C++ enters through `Protect`, which
 * runs an action under a protected call, while script functions come back through `RunNative` or
 * `CallPassedCallback`, where `Guard` turns exceptions into script errors. Plain values are copied
 * across; tables, functions and other values stay in the registry, and C++ holds their numbers.
 * What cannot be done during a call, such as freeing the VM, releasing objects or dropping
 * registry entries, is queued and done when the call depth is back at zero. Loading goes through
 * `LoadText`, which accepts source text alone.
 */
#include "host/script/binding/Runtime.h"

#include "host/object/HeldMemory.h"
#include "host/object/Log.h"
#include "host/object/MainThread.h"
#include "host/script/binding/Box.h"
#include "host/script/binding/Classes.h"
#include "host/script/binding/Conversion.h"
#include "host/script/binding/Modules.h"

#include <pthread.h>

namespace Host::Lua {
namespace {

/// `luaL_ref` hands out positive numbers only.
constexpr int kRuntimeSlot = -1;
/// Scripts and C++ calling each other use the native stack, which the VM does not watch.
constexpr int kMaxDepth = 100;
/// The room kept at the end of the main thread's stack: a quarter of the stack, within these bounds.
constexpr size_t kLeastStackRoom = 256 << 10;
constexpr size_t kMostStackRoom = 2 << 20;
/// The first byte of a precompiled chunk.
constexpr char kPrecompiledMark = '\x1b';
/// Memory held beside the heap waits to be told to the collector until there is this much.
constexpr int64_t kLeastStepBytes = 64 << 10;
/// A whole collection follows once this much, or the script heap's size where that is larger, was held beside the
/// heap since the last: what the boxes that scripts dropped still hold stays below it.
constexpr int64_t kCollectAfterBytes = 32 << 20;

struct CollectorStep {
    int kilobytes;
    bool whole;
};

// Runs under `lua_cpcall`, so that an error raised during the collection comes back as a status. A
// whole collection ignores the size.
int StepCollector(lua_State* L) {
    const auto& step = *static_cast<const CollectorStep*>(lua_touserdata(L, 1));
    lua_gc(L, step.whole ? LUA_GCCOLLECT : LUA_GCSTEP, step.kilobytes);
    return 0;
}

/// What `Protect` is about to hand to `RunAction`. Scripts can reach that function through the registry, and the
/// argument is taken for an action's address, so it runs only the one it is meant to run, once. Main thread only.
const Runtime::Action* gActionToRun = nullptr;

void (*gErrorSink)(const std::string&) = nullptr;

/// The message handler of protected calls. It runs where the error was raised, also at the end of the native stack's
/// room, where a value's `__tostring` is not called: it could raise there again, and so on.
int AddTraceback(lua_State* L) {
    // A number counts as a string here, so an error value of 42 is shown as "42". Where
    // `__tostring` answers something else than text, the type name is shown instead.
    const bool shown = lua_isstring(L, 1) ||
                       (!NativeNesting::IsStackLow() && luaL_callmeta(L, 1, "__tostring") && lua_isstring(L, -1));
    if (!shown)
        lua_pushfstring(L, "(the error is a %s value)", luaL_typename(L, 1));
    // Level 1 leaves this handler out, so the trace starts at the function that raised the error.
    luaL_traceback(L, L, lua_tostring(L, -1), 1);
    return 1;
}

int RunAction(lua_State* L) {
    // The last test matters while no action waits: a null light userdata would then equal the null
    // pointer.
    if (!lua_islightuserdata(L, 1) || lua_touserdata(L, 1) != gActionToRun || !gActionToRun)
        return luaL_error(L, "this function is the engine's own");
    // Cleared before the action runs, so a script that the action calls cannot run it a second
    // time.
    const auto& action = *std::exchange(gActionToRun, nullptr);
    lua_settop(L, 0);
    return Guard(L, "", [&] {
        action(L);
        return 0;
    });
}

/// A delegate passed as an argument of a call from C++.
struct PassedCallback : Object {
    DelegateBase delegate;
    LuaValue (*invoke)(const DelegateBase&, LuaState&, const List<LuaValue>&) = nullptr;
};

// The function that `PushCallback` makes; its upvalue is the object that holds the delegate. It
// answers nothing once the state is closed.
int CallPassedCallback(lua_State* L) {
    return Guard(L, "callback", [L] {
        Runtime& runtime = Runtime::Of(L);
        const Ref<LuaState> state = runtime.State();
        const Ref<PassedCallback> callback = dynamic_cast<PassedCallback*>(ObjectAt(L, lua_upvalueindex(1)));
        if (!state || !callback)
            return 0;
        runtime.Push(L, callback->invoke(callback->delegate, *state, runtime.ReadFrom(L, 1)));
        return 1;
    });
}

/// Hands the pieces of a chunk to the VM, and notes whether the first one begins like a precompiled chunk.
struct NotingReader {
    lua_Reader reader;
    void* data;
    bool started = false;
    bool precompiled = false;
};

const char* ReadNoting(lua_State* L, void* data, size_t* size) {
    auto& noting = *static_cast<NotingReader*>(data);
    // The first piece that is not empty decides, since a precompiled chunk is known by its first
    // byte. The note lets `LoadText` replace the VM's message after a refusal.
    const char* piece = noting.reader(L, noting.data, size);
    if (!noting.started && piece && *size > 0) {
        noting.started = true;
        noting.precompiled = piece[0] == kPrecompiledMark;
    }
    return piece;
}

const char* ReadOnce(lua_State*, void* data, size_t* size) {
    auto& source = *static_cast<std::string_view*>(data);
    *size = source.size();
    // Leaves an empty view behind, so the second call answers null and size 0, which ends the
    // chunk.
    return std::exchange(source, {}).data();
}

/// How error messages show a chunk name: a file or a given name as it is, a string of code in brackets.
std::string ChunkTitle(std::string_view name) {
    // "@main.lua" becomes "main.lua" and "return 1" becomes [string "return 1"]. Code with a line
    // break, or of more than 60 characters, is shown as [string].
    if (name.starts_with('@') || name.starts_with('='))
        return std::string(name.substr(1));
    constexpr size_t kLongestShown = 60;
    const bool printable = std::ranges::all_of(name, [](unsigned char c) { return c >= ' ' && c < 0x7F; });
    return printable && name.size() <= kLongestShown ? fmt::format("[string \"{}\"]", name) : "[string]";
}

} // namespace

// Where the stack cannot be measured the floor stays as it was. While it is null no address lies
// below it, and the count of nested calls is the bound that remains.
void NativeNesting::FindStackFloor() {
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0)
        return;
    void* lowest = nullptr;
    size_t size = 0;
    // The stack grows down towards `lowest`, so the room lies just above it. A stack of 4 MiB
    // keeps 1 MiB; one of 512 KiB has a quarter of 128 KiB, which is raised to 256 KiB.
    if (pthread_attr_getstack(&attributes, &lowest, &size) == 0 && lowest)
        sStackFloor = static_cast<const char*>(lowest) + std::clamp(size / 4, kLeastStackRoom, kMostStackRoom);
    pthread_attr_destroy(&attributes);
}

Runtime::Runtime(LuaState& state) : mState(&state), mVm(luaL_newstate()), mLoader(LuaFileLoader::Current()) {
    if (!mVm)
        throw Error("cannot create a script state");
    if (IsMainThread())
        NativeNesting::FindStackFloor();
    OpenFfiOutOfReach(mVm);
    if (!mLoader)
        mLoader = New<LuaFileLoader>();
    // Coroutines share the registry, so `Of` finds the runtime from each of them. The pointer
    // holds no count.
    lua_pushlightuserdata(mVm, this);
    lua_rawseti(mVm, LUA_REGISTRYINDEX, kRuntimeSlot);
    lua_pushcfunction(mVm, AddTraceback);
    mErrorHandler = luaL_ref(mVm, LUA_REGISTRYINDEX);
    lua_pushcfunction(mVm, RunAction);
    mActionRunner = luaL_ref(mVm, LUA_REGISTRYINDEX);
}

Runtime& Runtime::Of(lua_State* L) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, kRuntimeSlot);
    auto* runtime = static_cast<Runtime*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return *runtime;
}

void Runtime::ReportError(const std::string& text) {
    (gErrorSink ? gErrorSink : Log::Exception)(text);
}

void Runtime::SetErrorSink(void (*sink)(const std::string&)) {
    gErrorSink = sink;
}

void Runtime::Close() {
    if (!IsOpen())
        return;
    // From here on `Protect` does nothing. Inside a call the VM still has running frames, so
    // freeing it is left to the outermost `Protect`.
    mState = nullptr;
    mLoader->Dispose();
    if (mDepth == 0)
        FreeVm();
}

void Runtime::FreeVm() {
    // `mVm` is null before the VM starts to close. The bodies go after it, since its functions
    // point into them until then, and `ReleasePending` comes last, to let go also of what was
    // queued during the closing.
    lua_close(std::exchange(mVm, nullptr));
    mNatives.clear();
    mBodies.clear();
    caches = {};
    referenceNames.clear();
    ReleasePending();
}

std::optional<std::string> Runtime::Protect(const Action& action) {
    if (!IsMainThread())
        return "scripts run on the main thread only";
    // A closed state is no error: callers see the same answer as after a success.
    if (!IsOpen())
        return std::nullopt;
    if (mDepth >= kMaxDepth || NativeNesting::IsFull() || !lua_checkstack(mVm, LUA_MINSTACK))
        return "stack overflow: too many nested calls between scripts and the engine";

    // The action may drop the last other reference to this runtime, whose members are still used
    // below.
    const Ref<Runtime> keep = this;
    const int top = lua_gettop(mVm);
    lua_rawgeti(mVm, LUA_REGISTRYINDEX, mErrorHandler);
    lua_rawgeti(mVm, LUA_REGISTRYINDEX, mActionRunner);
    // The handler now lies at top + 1, with the runner and its argument above it. The call takes
    // those two away and leaves the handler, and above it the message if it failed.
    lua_pushlightuserdata(mVm, const_cast<Action*>(&action));
    std::optional<std::string> error;
    ++mDepth;
    const Action* outer = std::exchange(gActionToRun, &action);
    {
        const NativeNesting nesting;
        const HeldMemory::ScriptCall call;
        if (lua_pcall(mVm, 1, 0, top + 1) != LUA_OK)
            error = TextAt(mVm, -1);
    }
    gActionToRun = outer;
    --mDepth;
    lua_settop(mVm, top);

    if (mDepth == 0 && IsOpen())
        PaceCollector(mVm);
    // Asked again, since finalizers run by the collector may have closed the state. The depth was
    // above zero then, so `Close` left the VM to the branch below.
    if (mDepth == 0 && IsOpen())
        ReleasePending();
    else if (mDepth == 0)
        FreeVm();
    if (mDepth == 0)
        HeldMemory::GiveBackFreed();
    return error;
}

void Runtime::ProtectAndLog(const Action& action) {
    if (const auto error = Protect(action))
        ReportError(*error);
}

void Runtime::ProtectAndThrow(const Action& action) {
    if (const auto error = Protect(action))
        throw Error(*error);
}

void Runtime::PushNative(lua_State* L, std::string name, Native body) {
    // A deque does not move its elements when it grows at the end, so the address stays good until
    // `FreeVm` clears it.
    lua_pushlightuserdata(L, &mNatives.emplace_back(NamedNative{std::move(name), std::move(body)}));
    lua_pushcclosure(L, RunNative, 1);
}

int Runtime::RunNative(lua_State* L) {
    const auto* native = static_cast<const NamedNative*>(lua_touserdata(L, lua_upvalueindex(1)));
    return Guard(L, native->name.c_str(), [&] { return native->body(L); });
}

void Runtime::Push(lua_State* L, const LuaValue& value) {
    switch (value.GetKind()) {
    case LuaValue::Kind::Nil: return lua_pushnil(L);
    case LuaValue::Kind::Boolean: return lua_pushboolean(L, value.mNumber != 0);
    case LuaValue::Kind::Number: return lua_pushnumber(L, value.mNumber);
    case LuaValue::Kind::String: return PushText(L, value.mText);
    default:
        // A registry number means something in its own VM alone; in another it would name an
        // unrelated value.
        if (value.GetRuntime() != this)
            throw Error("the value belongs to another script state");
        lua_rawgeti(L, LUA_REGISTRYINDEX, value.mReference->number);
    }
}

void Runtime::Push(lua_State* L, const LuaArgument& argument) {
    using Kind = LuaArgument::Kind;
    switch (argument.mKind) {
    case Kind::Nil: return lua_pushnil(L);
    case Kind::Boolean: return lua_pushboolean(L, argument.mNumber != 0);
    case Kind::Number: return lua_pushnumber(L, argument.mNumber);
    case Kind::Text: return PushText(L, {static_cast<const char*>(argument.mAddress), argument.mLength});
    case Kind::Value: return Push(L, *static_cast<const LuaValue*>(argument.mAddress));
    case Kind::Object: return PushObject(L, static_cast<Object*>(const_cast<void*>(argument.mAddress)));
    case Kind::Class: return PushClass(L, argument.mType);
    case Kind::Record: return PushValue(L, argument.mType, argument.mAddress);
    case Kind::Callback: return PushCallback(L, argument);
    case Kind::Sequence:
        lua_createtable(L, static_cast<int>(argument.mLength), 0);
        for (size_t i = 0; i < argument.mLength; ++i) {
            Push(L, argument.mElement(argument.mAddress, i));
            // Script arrays start at 1: the element at i = 2 goes to key 3. A nil element leaves a
            // hole.
            lua_rawseti(L, -2, static_cast<int>(i) + 1);
        }
    }
}

void Runtime::PushCallback(lua_State* L, const LuaArgument& argument) {
    const auto& delegate = *static_cast<const DelegateBase*>(argument.mAddress);
    if (!delegate)
        return lua_pushnil(L);
    const auto callback = New<PassedCallback>();
    // Copied, because the argument merely points at the delegate while the script may keep the
    // function for later.
    callback->delegate = delegate;
    callback->invoke = argument.mInvoke;
    PushObject(L, callback.Get());
    lua_pushcclosure(L, CallPassedCallback, 1);
}

LuaValue Runtime::Read(lua_State* L, int index) {
    LuaValue value;
    switch (lua_type(L, index)) {
    case LUA_TNONE:
    case LUA_TNIL: return value;
    case LUA_TBOOLEAN: return LuaValue::FromBoolean(lua_toboolean(L, index));
    case LUA_TNUMBER: return LuaValue::FromNumber(lua_tonumber(L, index));
    case LUA_TSTRING: return LuaValue::FromString(std::string(TextAt(L, index)));
    case LUA_TTABLE: value.mKind = LuaValue::Kind::Table; break;
    case LUA_TFUNCTION: value.mKind = LuaValue::Kind::Function; break;
    default: value.mKind = LuaValue::Kind::Other;
    }
    // `luaL_ref` pops what it stores, so it gets a copy and the stack keeps its height, on which
    // the loop in `ReadFrom` relies.
    lua_pushvalue(L, index);
    const int number = luaL_ref(L, LUA_REGISTRYINDEX);
    referenceNames.emplace(number, std::string());
    value.mReference = New<Reference>(*this, number);
    return value;
}

List<LuaValue> Runtime::ReadFrom(lua_State* L, int first) {
    List<LuaValue> values;
    for (int index = first; index <= lua_gettop(L); ++index)
        values.Add(Read(L, index));
    return values;
}

// The last copy of a value may go on another thread or in the middle of a call, so the number is
// just noted here. `ReleasePending` frees the registry entry.
void Runtime::DropReference(int number) {
    std::lock_guard lock(mDroppedMutex);
    mDroppedReferences.push_back(number);
}

void Runtime::PaceCollector(lua_State* L) {
    if (HeldMemory::Noted() < kLeastStepBytes)
        return;
    const int64_t held = HeldMemory::Take();
    mHeldSinceCollection += held;
    const int64_t heap = int64_t{lua_gc(L, LUA_GCCOUNT, 0)} << 10;
    // The step is in KiB: 200 KiB held gives a step of 200. With a heap of 10 MiB a whole
    // collection is due after 32 MiB held, with one of 50 MiB after 50 MiB.
    CollectorStep step{static_cast<int>(std::min<int64_t>(held >> 10, INT_MAX)),
                       mHeldSinceCollection >= std::max(kCollectAfterBytes, heap)};
    if (step.whole)
        mHeldSinceCollection = 0;
    // Finalizers may call scripts; those calls must neither pace nor release, as this one is about to.
    ++mDepth;
    if (lua_cpcall(L, StepCollector, &step) != LUA_OK) {
        ReportError(std::string(TextAt(L, -1)));
        lua_pop(L, 1);
    }
    --mDepth;
    HeldMemory::CountFromHere();
}

void Runtime::ReleaseLater(Object* object) {
    mUnusedObjects.push_back(Ref<Object>::Adopt(object));
}

void Runtime::ReleasePending() {
    // Declared before the lock, so it is let go after it: if it is the last reference, the mutex
    // is free again before it is destroyed.
    const Ref<Runtime> keep = this;
    // The list is moved out first, so a destructor that queues more objects adds to a fresh list.
    // This comes before the lock because such destructors may drop references, and `DropReference`
    // takes the same mutex.
    std::exchange(mUnusedObjects, {});

    std::lock_guard lock(mDroppedMutex);
    // Once the VM is gone its registry is too, and the numbers are simply forgotten.
    if (mVm) {
        for (const int number : mDroppedReferences) {
            luaL_unref(mVm, LUA_REGISTRYINDEX, number);
            referenceNames.erase(number);
        }
    }
    mDroppedReferences.clear();
}

const char* Runtime::KeptName(lua_State* L) {
    return static_cast<const KeptBody*>(lua_touserdata(L, lua_upvalueindex(1)))->name.c_str();
}

int RaiseStackOverflow(lua_State* L, const char* name) {
    // Level 1 is the caller of the running function, so the message reads like "main.lua:12:
    // callback: C stack overflow".
    luaL_where(L, 1);
    lua_pushfstring(L, "%s%sC stack overflow", name, *name ? ": " : "");
    lua_concat(L, 2);
    return lua_error(L);
}

// Leaves the message on the stack without raising it, so that `Guard` can raise it after its catch
// block has ended and the exception is destroyed.
void PushError(lua_State* L, const char* name, const std::exception& error) {
    luaL_where(L, 1);
    lua_pushfstring(L, "%s%s%s", name, *name ? ": " : "", error.what());
    lua_concat(L, 2);
}

void SetNative(lua_State* L, const std::string& owner, const char* field, Runtime::Native body) {
    Runtime::Of(L).PushNative(L, owner + "." + field, std::move(body));
    lua_setfield(L, -2, field);
}

int AbsoluteIndex(lua_State* L, int index) {
    // With five values on the stack, -1 becomes 5. Pseudo-indices, from the registry's downwards,
    // do not depend on the height and stay as they are.
    return index < 0 && index > LUA_REGISTRYINDEX ? lua_gettop(L) + index + 1 : index;
}

std::string_view TextAt(lua_State* L, int index) {
    size_t length = 0;
    // The VM turns a number into a string in its slot, so this must not be used on a number key
    // during `lua_next`. The view is good while the string stays in the VM.
    const char* text = lua_tolstring(L, index, &length);
    return text ? std::string_view(text, length) : std::string_view();
}

void PushText(lua_State* L, std::string_view text) {
    // An empty view may have a null pointer, which is not handed on.
    lua_pushlstring(L, text.empty() ? "" : text.data(), text.size());
}

int LoadText(lua_State* L, lua_Reader reader, void* data, const char* chunkName) {
    NotingReader noting{reader, data};
    const int status = lua_loadx(L, ReadNoting, &noting, chunkName, "t");
    if (status != LUA_OK && noting.precompiled) {
        // The VM's own message makes way for one that names the chunk; the status stays the same.
        lua_pop(L, 1);
        PushText(L, ChunkTitle(chunkName) + ": a precompiled chunk cannot be loaded, only source text");
    }
    return status;
}

int LoadText(lua_State* L, std::string_view source, const char* chunkName) {
    return LoadText(L, ReadOnce, &source, chunkName);
}

void LoadChunk(lua_State* L, std::string_view source, const std::string& chunkName) {
    // The text is copied into the exception, and the VM's message stays on the stack for the
    // caller's cleanup.
    if (LoadText(L, source, chunkName.c_str()) != LUA_OK)
        throw Error(std::string(TextAt(L, -1)));
}

} // namespace Host::Lua
