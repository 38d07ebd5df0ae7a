/*
 * Sets up the script state, passes calls on to it and takes it down again. The constructor
 * installs the loader and makes the state; `CreateInstance` then registers the host, starts the
 * state and has `UELuaMain` run the main script. The release begins with the main table, goes on
 * to the looper and the profiler, and closes the state after them. A host whose state is gone
 * still answers memory, collection and traceback requests, but `DoFile`, `CallFunction` and
 * `SetDebugMode` need a live state.
 */
#include "client/script/UELuaManager.h"

#include "client/UEGame.h"
#include "client/UERoot.h"
#include "client/script/LuaLoader.h"
#include "client/script/UELuaMain.h"
#include "core/UELogMan.h"
#include "files/RUDavadoFileUtil.h"
#include "host/object/FrameLoop.h"
#include "host/object/Scene.h"
#include "host/script/LuaLooper.h"

namespace RUDavado {

Ref<UELuaManager> UELuaManager::msInstance;

namespace {

/// Script errors come from the main thread only.
std::string gFirstLoggedError;

// Logs each error but remembers only the first, until `TakeFirstLoggedError` fetches and clears
// it. Later errors are often just consequences of the first.
void LogScriptError(const std::string& text) {
    UELogMan::LogException(Error(text));
    if (gFirstLoggedError.empty())
        gFirstLoggedError = text;
}

} // namespace

namespace {

// Covers a shutdown while the host still exists. After an earlier release the hook finds no host
// and does nothing.
const FrameHook releaseAtShutdown(FramePhase::Shutdown, &UELuaManager::ReleaseInstance);

} // namespace

UELuaManager::UELuaManager() {
    // The loader has to come before the state, because it is installed for the next state that is
    // made.
    LuaLoader::CreateInstance();
    lua = New<LuaState>();
    LuaState::SetErrorSink(LogScriptError);
    OpenLibs();
    OpenCJson();
    lua->BindClasses();
    if (const Handle<UERoot> root = UERoot::GetInstance())
        lua->RunRoutinesOn(root);
}

Ref<UELuaManager> UELuaManager::CreateInstance() {
    if (msInstance)
        return msInstance;
    const auto host = New<UELuaManager>();
    // Registered before the main script runs, because `UELuaMain` finds the host through `Get` and
    // would otherwise be left with an empty table.
    msInstance = host;
    host->InitStart();
    UELuaMain::CreateInstance();
    return host;
}

Ref<UELuaManager> UELuaManager::Get() {
    return msInstance;
}

void UELuaManager::ReleaseInstance() {
    const Ref<UELuaManager> host = msInstance;
    if (!host)
        return;
    // The main table and its functions are given back while the state is still open.
    UELuaMain::ReleaseInstance();
    host->Release();
    msInstance.Reset();
}

void UELuaManager::OpenLibs() {
    lua->OpenBit();
    lua->OpenOctets();
}

void UELuaManager::OpenCJson() {
    lua->OpenJson();
}

void UELuaManager::OpenLuaSocket() {
    if (lua)
        lua->Preload("socket.core", LuaOpen_Socket_Core);
}

int UELuaManager::LuaOpen_Socket_Core(lua_State* vm) {
    return LuaState::OpenSocketCore(vm);
}

void UELuaManager::InitStart() {
    // The search folders are added before the start, so that scripts loaded during it can be found
    // there.
    InitLuaPath();
    try {
        lua->Start({this, &UELuaManager::SetGameAndBranchVersion});
    } catch (const std::exception& error) {
        // A failed start is logged and the setup goes on, unlike a failure of the main script,
        // which passes through `CreateInstance` to its caller.
        UELogMan::LogException(error);
    }
    StartLooper();
}

void UELuaManager::InitLuaPath() {
    const Ref<LuaFileLoader> loader = LuaFileLoader::Current();
    loader->AddSearchFolder(RUDavadoFileUtil::GetPathByName(RUDavadoFileUtil::GetLuaBindBytesPath(), true));
    loader->AddSearchFolder(RUDavadoFileUtil::GetPathByName(RUDavadoFileUtil::GetCustomLuaBytesPath(), true));
}

void UELuaManager::SetGameAndBranchVersion() {
    const LuaTable globals = lua->Globals();
    globals.Set("UEG_GAME_VERSION", UEGame::GameVersion);
    globals.Set("UEG_BRANCH_VERSION", UEGame::BranchVersion);
}

void UELuaManager::StartLooper() {
    loop = UERoot::AddComponent<LuaLooper>();
    if (loop)
        loop->luaState = lua;
}

void UELuaManager::Release() {
    // The looper holds a reference to the state, so it goes before the state is closed.
    Objects::DestroyNow(std::exchange(loop, nullptr));
    UERoot::RemoveComponent<LuaLooper>();
    // Stopping the profiler runs script functions, which needs an open state.
    DetachProfiler();
    // The member is emptied before the close, so code that runs during the close gets no state
    // from `GetLuaState`.
    if (const Ref<LuaState> state = std::exchange(lua, nullptr))
        state->Close();
    LuaState::SetErrorSink(nullptr);
}

void UELuaManager::DoFile(const std::string& filename) {
    lua->DoFile(filename);
}

std::optional<List<LuaValue>> UELuaManager::CallFunction(const std::string& funcName, LuaArguments args) {
    LuaResults results = lua->GetFunction(funcName).Invoke(args);
    if (results.values.empty())
        return std::nullopt;
    return std::move(results.values);
}

std::string UELuaManager::TakeFirstLoggedError() {
    return std::exchange(gFirstLoggedError, {});
}

void UELuaManager::SetDebugMode(bool isDebugMode) {
    lua->Globals().Set("UEG_DEBUG_MODE", isDebugMode);
}

void UELuaManager::LuaGC() {
    if (lua)
        lua->CollectGarbage();
}

float UELuaManager::GetLuaMemory() const {
    return lua ? static_cast<float>(lua->MemoryKilobytes()) : 0;
}

std::string UELuaManager::StatckTraceback(const std::string& message) const {
    return lua ? lua->Traceback(message) : message;
}

void UELuaManager::AttachProfiler() {
    if (mProfiler)
        return;
    mProfiler = LuaTable(lua->Require(LuaState::ProfilerModule));
    mProfiler.Call("start");
}

void UELuaManager::DetachProfiler() {
    // Emptying the member lets a later `AttachProfiler` start the profiler again, since that
    // returns early while it is set.
    const LuaTable profiler = std::exchange(mProfiler, nullptr);
    profiler.Call("stop");
    profiler.Call("clear");
}

} // namespace RUDavado
