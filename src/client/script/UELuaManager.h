#pragma once

#include "core/Prelude.h"
#include "host/script/LuaState.h"

namespace Host {
class LuaLooper;
}

namespace RUDavado {

/// The script host: owns the one script state, sets it up and runs the main script. The client state machine creates
/// and releases it; a new host starts from nothing. Main thread only.
class UELuaManager : public Object {
public:
    UELuaManager();

    /// Throws when the main script fails; the host then stays registered, without a main table.
    static Ref<UELuaManager> CreateInstance();
    /// Empty while no scripts run.
    static Ref<UELuaManager> Get();
    static void ReleaseInstance();

    /// Empty after the release.
    Ref<LuaState> GetLuaState() const { return lua; }
    /// Throws when the script is missing or fails.
    void DoFile(const std::string& filename);
    /// The results of a global function; nothing when it is missing, fails or returns nothing.
    std::optional<List<LuaValue>> CallFunction(const std::string& funcName, LuaArguments args = {});
    void SetDebugMode(bool isDebugMode);
    /// The first script error that a protected call logged since the last time this was asked, or empty: a call that
    /// fails answers only its default, so the start of a game asks here why it failed.
    static std::string TakeFirstLoggedError();

    void LuaGC();
    /// In whole kilobytes.
    float GetLuaMemory() const;
    /// `message` followed by the script call stack. Never fails.
    std::string StatckTraceback(const std::string& message) const;

    void AttachProfiler();
    void DetachProfiler();
    /// Lets scripts `require` "socket.core".
    void OpenLuaSocket();

private:
    static int LuaOpen_Socket_Core(lua_State* vm);

    void OpenLibs();
    void OpenCJson();
    void InitStart();
    void InitLuaPath();
    void SetGameAndBranchVersion();
    void StartLooper();
    void Release();

    static Ref<UELuaManager> msInstance;

    Ref<LuaState> lua;
    Handle<LuaLooper> loop;
    LuaTable mProfiler;
};

} // namespace RUDavado
