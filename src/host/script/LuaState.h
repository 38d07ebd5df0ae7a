#pragma once

#include "host/script/LuaTable.h"

struct lua_State;

namespace Host {

/// One script VM with the standard libraries. Made with `New<LuaState>()`; main thread only.
///
/// The usual order is: install a `LuaFileLoader`, make the state, open the modules, `BindClasses`, `Start`.
/// A closed state does nothing and answers nil.
class UE_HIDDEN LuaState : public Object {
public:
    using ModuleOpener = int (*)(lua_State*);

    /// A table that C++ holds.
    struct HeldTable {
        int number; ///< of the reference
        std::string text;
        std::string name;
    };

    /// A started state can `require` it. Its table answers "start", "stop", "clear" and "report".
    static constexpr const char* ProfilerModule = "HostProfiler";

    LuaState();
    ~LuaState() override;

    /// The newest state that is still open, or none.
    static Ref<LuaState> Main();
    /// Receives the errors of protected calls, with their script call stacks. By default `Log::Exception` does.
    static void SetErrorSink(void (*sink)(const std::string& text));

    /// Makes every reference inert, removes the state's hooks and disposes its loader. When a script is running,
    /// the VM itself is freed as soon as that script returns.
    void Close();
    bool IsOpen() const;

    void OpenBit();
    void OpenOctets();
    /// "cjson" and "cjson.safe".
    void OpenJson();
    /// Makes `require(name)` run `opener`.
    void Preload(const std::string& name, ModuleOpener opener);
    /// The opener of "socket.core".
    static int OpenSocketCore(lua_State* vm);
    /// The opener of "jit.util", which tells where the VM's compiled code and the engine's functions lie. No state
    /// offers it to its scripts; a development tool may `Preload` it. Null before the first state is made.
    static ModuleOpener CompiledCodeOpener();

    /// Shows scripts every script-visible class, under its namespace. A class is built when first used.
    void BindClasses();
    /// Lets scripts start routines, which `owner` resumes.
    void RunRoutinesOn(const Handle<Behaviour>& owner);
    /// Runs the base scripts, then `afterBaseScripts`, then the hook registry script. Throws when one fails.
    void Start(const Delegate<void()>& afterBaseScripts = nullptr);

    // These throw the error's text, with the script call stack.
    List<LuaValue> DoFile(const std::string& fileName);
    List<LuaValue> DoString(std::string_view source, const std::string& chunkName = "chunk");
    LuaValue Require(const std::string& moduleName);

    LuaTable Globals() const;
    /// The global function of that name, where dots lead through tables. Logs when there is none.
    LuaFunction GetFunction(const std::string& name) const;
    LuaTable NewTable() const;
    /// `value` as scripts see it.
    LuaValue MakeValue(const LuaArgument& value) const;

    /// A full collection, which also lets go of the objects that scripts no longer hold.
    void CollectGarbage();
    /// Frees the references dropped on other threads, and the objects that the collector has found unused.
    void ReleasePending();
    int MemoryKilobytes() const;
    /// `message` followed by the script call stack; `message` alone when that cannot be had.
    std::string Traceback(const std::string& message) const;

    /// The objects that scripts hold.
    List<Ref<Object>> HeldObjects() const;
    /// The tables that C++ holds, by rising reference number.
    List<HeldTable> HeldTables() const;

    /// For native modules and benchmarks. Null once closed. The bottom of its stack keeps alive what the VM uses of
    /// the foreign function interface: pop only what you pushed, never empty the stack.
    lua_State* NativeState() const;

private:
    Ref<Lua::Runtime> mRuntime;
};

} // namespace Host
