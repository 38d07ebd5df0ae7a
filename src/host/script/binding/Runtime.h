#pragma once

// The inside of a script state. Only host/script includes the headers of this folder.

#include "host/object/HeldMemory.h"
#include "host/script/LuaFileLoader.h"
#include "host/script/LuaState.h"

#include <deque>
#include <functional>
#include <lua.hpp>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace Host::Lua {

/// Counts the runs of native frames that engine calls and resumed coroutines nest on the main thread's stack, which
/// the VM does not watch, so that a script that nests them without end gets an error rather than the end of the stack.
/// The VM bounds each coroutine's own stack only, so native functions that call scripts from their frames also look at
/// what is left of the native stack. Main thread only.
class NativeNesting {
public:
    /// As the reference interpreter's bound on nested native calls.
    static constexpr int kMost = 200;

    NativeNesting() { ++sDepth; }
    ~NativeNesting() { --sDepth; }
    NativeNesting(const NativeNesting&) = delete;
    NativeNesting& operator=(const NativeNesting&) = delete;

    static bool IsFull() { return sDepth >= kMost || IsStackLow(); }
    /// Whether the caller runs in the room kept at the end of the main thread's stack for what native code does
    /// between two of these checks: a parse, an engine call that does not call scripts, the unwinding of an error.
    static bool IsStackLow() { return __builtin_frame_address(0) < sStackFloor; }
    /// Finds where that room begins on the calling thread's stack. Main thread.
    static void FindStackFloor();

private:
    static inline int sDepth = 0;
    static inline const void* sStackFloor = nullptr;
};

/// Owns the VM. Its references keep it, so it outlives the VM and can tell them that the VM is gone.
class Runtime : public Object {
public:
    using Action = std::function<void(lua_State*)>;
    using Native = std::function<int(lua_State*)>;

    /// Numbers of values in the VM's registry, and other notes of the binding.
    struct Caches {
        int objects = LUA_NOREF;    ///< weak table: object address to its box
        int classTypes = LUA_NOREF; ///< class table to its Type
        int makeAccess = LUA_NOREF; ///< the script function that makes `__index` and `__newindex`
        int listMetatable = LUA_NOREF;
        int eventMetatable = LUA_NOREF;
        std::unordered_map<const Type*, int> classTables;
        std::unordered_map<const Type*, int> metatables;
        std::unordered_map<const void*, Weak<Object>> callbacks; ///< by script function
        size_t callbacksAfterSweep = 0;
    };

    explicit Runtime(LuaState& state);

    static Runtime& Of(lua_State* L);
    static void ReportError(const std::string& text);
    static void SetErrorSink(void (*sink)(const std::string&));

    bool IsOpen() const { return mState != nullptr; }
    /// Null once closed.
    LuaState* State() const { return mState; }
    lua_State* Vm() const { return mVm; }
    const Ref<LuaFileLoader>& Loader() const { return mLoader; }
    void Close();

    /// The only way into the VM: runs `action` on an empty stack, and answers the error of a script or of C++ with
    /// the script call stack. Does nothing once closed.
    std::optional<std::string> Protect(const Action& action);
    void ProtectAndLog(const Action& action);
    void ProtectAndThrow(const Action& action);

    /// Pushes a function whose exceptions become script errors that begin with `name`.
    /// The body is kept until the VM closes, so make each once.
    void PushNative(lua_State* L, std::string name, Native body);
    /// As `PushNative`, calling the body without the indirection of a `Native`: for the functions of classes.
    template <class Body>
    void PushBody(lua_State* L, std::string name, Body body);
    /// Keeps a body as `PushBody` does, for a function of one's own whose first upvalue is the answer.
    template <class Body>
    void* KeepBody(std::string name, Body body);
    /// Runs the body kept by `KeepBody` in the first upvalue of the running function.
    template <class Body>
    static int RunKept(lua_State* L);
    /// The body kept by `KeepBody` in the first upvalue of the running function.
    template <class Body>
    static Body& KeptAt(lua_State* L);
    /// The name of the body in the first upvalue of the running function.
    static const char* KeptName(lua_State* L);

    void Push(lua_State* L, const LuaValue& value);
    void Push(lua_State* L, const LuaArgument& argument);
    LuaValue Read(lua_State* L, int index);
    /// Every value from `first` to the top.
    List<LuaValue> ReadFrom(lua_State* L, int first);

    /// Takes over one count of `object`. Destructors may do anything, so they must not run inside the collector.
    void ReleaseLater(Object* object);
    void ReleasePending();

    /// The names of the references that C++ holds, by their numbers.
    std::map<int, std::string> referenceNames;
    Caches caches;

private:
    friend class Reference;

    struct NamedNative {
        std::string name;
        Native body;
    };

    struct KeptBody {
        explicit KeptBody(std::string name) : name(std::move(name)) {}
        virtual ~KeptBody() = default;
        std::string name;
    };

    template <class Body>
    struct NamedBody;

    static int RunNative(lua_State* L);
    /// What a call into the engine may allocate for scripts beside the heap before the collector hears of it while
    /// the script is still running.
    static constexpr int64_t kPaceWithinCallBytes = 8 << 20;

    /// Steps the collector by what the main thread's heap grew by while scripts ran (`HeldMemory`). Done once the
    /// outermost call has ended, when its values are garbage, so that a step that finishes a cycle frees what they
    /// held; and within a long call, where it frees at once what holds only memory.
    void PaceCollector(lua_State* L);
    void PushCallback(lua_State* L, const LuaArgument& argument);
    void DropReference(int number);
    void FreeVm();

    LuaState* mState;
    lua_State* mVm;
    Ref<LuaFileLoader> mLoader;
    int mErrorHandler = LUA_NOREF;
    int mActionRunner = LUA_NOREF;
    int mDepth = 0;
    std::deque<NamedNative> mNatives;
    std::vector<std::unique_ptr<KeptBody>> mBodies;
    std::vector<Ref<Object>> mUnusedObjects;
    int64_t mHeldSinceCollection = 0;

    std::mutex mDroppedMutex;
    std::vector<int> mDroppedReferences;
};

/// One registry entry, shared by the copies of a `LuaValue`.
class Reference : public Object {
public:
    Reference(Runtime& owner, int number) : runtime(&owner), number(number) {}
    ~Reference() override { runtime->DropReference(number); }

    const Ref<Runtime> runtime;
    const int number;
};

/// Pushes the script error that `error`, thrown in the function `name`, becomes.
void PushError(lua_State* L, const char* name, const std::exception& error);
/// Raises "C stack overflow" for the function `name`.
int RaiseStackOverflow(lua_State* L, const char* name);

/// Runs the body of a C function, turning what it throws into a script error. Script errors pass through. The body may
/// call scripts, so it does not run where the native stack is nearly used up.
template <class Body>
int Guard(lua_State* L, const char* name, Body&& body) {
    if (NativeNesting::IsStackLow()) [[unlikely]]
        return RaiseStackOverflow(L, name);
    try {
        return body();
    } catch (const std::exception& error) {
        PushError(L, name, error);
    }
    return lua_error(L);
}

template <class Body>
struct Runtime::NamedBody : KeptBody {
    NamedBody(std::string name, Body body) : KeptBody(std::move(name)), body(std::move(body)) {}

    static int Run(lua_State* L) {
        auto* self = static_cast<NamedBody*>(lua_touserdata(L, lua_upvalueindex(1)));
        const int results = Guard(L, self->name.c_str(), [&] { return self->body(L); });
        // A long call's buffers are told to the collector as they come, so that it can free those let go of before
        // the call ends.
        if (HeldMemory::Noted() >= kPaceWithinCallBytes) [[unlikely]]
            Of(L).PaceCollector(L);
        return results;
    }

    Body body;
};

template <class Body>
void* Runtime::KeepBody(std::string name, Body body) {
    return mBodies.emplace_back(std::make_unique<NamedBody<Body>>(std::move(name), std::move(body))).get();
}

template <class Body>
Body& Runtime::KeptAt(lua_State* L) {
    return static_cast<NamedBody<Body>*>(lua_touserdata(L, lua_upvalueindex(1)))->body;
}

template <class Body>
int Runtime::RunKept(lua_State* L) {
    return NamedBody<Body>::Run(L);
}

template <class Body>
void Runtime::PushBody(lua_State* L, std::string name, Body body) {
    lua_pushlightuserdata(L, KeepBody(std::move(name), std::move(body)));
    lua_pushcclosure(L, &NamedBody<Body>::Run, 1);
}

/// Sets a function field of the table on top of the stack. Its errors begin with "OWNER.FIELD".
void SetNative(lua_State* L, const std::string& owner, const char* field, Runtime::Native body);

int AbsoluteIndex(lua_State* L, int index);
/// The text of a string or number.
std::string_view TextAt(lua_State* L, int index);
void PushText(lua_State* L, std::string_view text);
/// Pushes the compiled chunk, or throws. Only text is compiled: a precompiled chunk is refused, since the VM does not
/// check one and a damaged one can crash it.
void LoadChunk(lua_State* L, std::string_view source, const std::string& chunkName);
// `lua_load` for text only: they answer its status, and on failure leave its message, which for a precompiled chunk
// names the chunk.
int LoadText(lua_State* L, lua_Reader reader, void* data, const char* chunkName);
int LoadText(lua_State* L, std::string_view source, const char* chunkName);

} // namespace Host::Lua
