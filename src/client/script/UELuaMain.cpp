/*
 * Gives the client typed entry points into the main script. `CreateInstance` runs that script,
 * takes the table that its `GetLuaMain` answers and looks up the entry functions in it. Most calls
 * go through these stored functions, while a few fetch theirs from the table at each use. The way
 * to the scripts leads through `UELuaManager`, so the script host has to be registered before this
 * object is created.
 */
#include "client/script/UELuaMain.h"

#include "client/script/UELuaManager.h"
#include "files/UEBinaryFile.h"
#include "platform/Platform.h"
#include "ui/effect/touch/UIJoystick.h"

namespace RUDavado {

Ref<UELuaMain> UELuaMain::msInstance;

Ref<UELuaMain> UELuaMain::CreateInstance() {
    if (msInstance)
        return msInstance;
    const auto main = New<UELuaMain>();
    main->LoadMainTable();
    main->CreateLuaFunction();
    // Registered last: if loading throws, `Get` stays empty and a later call starts afresh. It
    // also means that `Get` is still empty while the main script itself runs.
    msInstance = main;
    return main;
}

Ref<UELuaMain> UELuaMain::Get() {
    return msInstance;
}

void UELuaMain::ReleaseInstance() {
    if (const Ref<UELuaMain> main = msInstance)
        main->Release();
    msInstance.Reset();
}

void UELuaMain::LoadMainTable() {
    const Ref<UELuaManager> host = UELuaManager::Get();
    // Without a script host this is no error: the instance is still created, with an empty main
    // table.
    if (!host)
        return;
    // Set before the script runs, so that its top-level code can already read the debug flag.
    host->SetDebugMode(Platform::EnableLuaDebug);
    host->DoFile("UELuaMain");
    const auto results = host->CallFunction("GetLuaMain");
    // `CallFunction` answers nothing instead of an empty list, so there is a first value to look
    // at here.
    if (!results || results->front().GetKind() != LuaValue::Kind::Table)
        throw Error("the main script has no function GetLuaMain that answers a table");
    mTableLuaMain = LuaTable(results->front());
    mTableLuaMain.Name("UELuaMain");
}

// Each function is fetched once. If a script later replaces one of these entries in the table, the
// stored function stays the old one.
void UELuaMain::CreateLuaFunction() {
    mNewDlgObjectBaseFunction = mTableLuaMain.GetFunction("NewDlgObjectBase");
    mOnApplicationPauseFunction = mTableLuaMain.GetFunction("OnApplicationPause");
    mOnApplicationFocusFunction = mTableLuaMain.GetFunction("OnApplicationFocus");
    mGetLuaMemoryInfoFunction = mTableLuaMain.GetFunction("GetLuaMemoryInfo");
    mFunctionNewGame = mTableLuaMain.GetFunction("NewGame");
    mFunctionReleaseGame = mTableLuaMain.GetFunction("ReleaseGame");
    mFunctionGetLogin = mTableLuaMain.GetFunction("GetLogin");
    mFunctionProfilersTick = mTableLuaMain.GetFunction("ProfilersTick");
    mFunctionProfilersOnGUI = mTableLuaMain.GetFunction("ProfilersOnGUI");
    mFunctionLoadRegionEvent = mTableLuaMain.GetFunction("LoadRegionEvent");
    mFunctionTrigerRegionEvent = mTableLuaMain.GetFunction("TrigerRegionEvent");
    mFunctionGetSDK = mTableLuaMain.GetFunction("GetSDK");
}

// The list has to name each stored function, so a new one needs an entry here as well as in
// `CreateLuaFunction`.
void UELuaMain::ReleaseLuaFunction() {
    for (LuaFunction* function :
         {&mNewDlgObjectBaseFunction, &mOnApplicationPauseFunction, &mOnApplicationFocusFunction,
          &mGetLuaMemoryInfoFunction, &mFunctionNewGame, &mFunctionReleaseGame, &mFunctionGetLogin,
          &mFunctionProfilersTick, &mFunctionProfilersOnGUI, &mFunctionLoadRegionEvent, &mFunctionTrigerRegionEvent,
          &mFunctionGetSDK})
        function->Dispose();
}

void UELuaMain::Release() {
    ReleaseLuaFunction();
    mTableLuaMain.Dispose();
    UEDialog::UIJoystick::ClearEvents();
}

LuaTable UELuaMain::NewTable() {
    const Ref<UELuaManager> host = UELuaManager::Get();
    // The host and its state are tested separately, because the host stays registered for a while
    // during its release when it has already given up the state.
    return host && host->GetLuaState() ? host->GetLuaState()->NewTable() : nullptr;
}

LuaTable UELuaMain::NewGame() {
    return mFunctionNewGame.Call<LuaTable>();
}

void UELuaMain::ReleaseGame() {
    mFunctionReleaseGame.Call();
}

LuaTable UELuaMain::GetLogin() {
    return mFunctionGetLogin.Call<LuaTable>();
}

LuaTable UELuaMain::GetSDK() {
    return mFunctionGetSDK.Call<LuaTable>();
}

LuaTable UELuaMain::NewDlgObjectBase(const std::string& name, const Ref<Object>& control, bool isPanel) {
    return mNewDlgObjectBaseFunction.Call<LuaTable>(name, control, isPanel);
}

void UELuaMain::OnApplicationPause(bool paused) {
    mOnApplicationPauseFunction.Call(paused);
}

void UELuaMain::OnApplicationFocus(bool focus) {
    mOnApplicationFocusFunction.Call(focus);
}

void UELuaMain::ProfilersTick(double elapsedMilliseconds) {
    mFunctionProfilersTick.Call(elapsedMilliseconds);
}

void UELuaMain::ProfilersOnGUI() {
    mFunctionProfilersOnGUI.Call();
}

bool UELuaMain::LoadRegionEvent(int64_t regionId, UEBinaryFile& file, int64_t version) {
    // The outcome depends on the error alone. What the script returns is not looked at, so a
    // script that returns false still counts as a success.
    return !mFunctionLoadRegionEvent.Invoke({regionId, file, version}).error;
}

void UELuaMain::TrigerRegionEvent(int64_t regionId, bool isEnter) {
    mFunctionTrigerRegionEvent.Call(regionId, isEnter);
}

void UELuaMain::GetLuaMemoryInfo(Out<LuaTable> statistics, Out<double> currentMemory) {
    // Both outputs get their defaults first, so the caller has an empty table and 0 even if a
    // result cannot be converted and this throws.
    statistics = nullptr;
    currentMemory = 0;
    const LuaResults results = mGetLuaMemoryInfoFunction.Invoke();
    statistics = LuaTable(results[0]);
    currentMemory = results[1].As<double>();
}

void UELuaMain::OnKeybordEscUp() {
    // Fetched at each call, so a function that scripts define or replace after the start is found
    // too.
    mTableLuaMain.GetFunction("OnKeybordEscUp").Call();
}

void UELuaMain::UEUpdateInGame_NotifyDownloadBundle(const Delegate<void()>& callback) {
    mTableLuaMain.GetFunction("UEUpdateInGame_NotifyDownloadBundle").Call(callback);
}

void UELuaMain::StartLuaMemory(bool isStart) {
    mTableLuaMain.GetFunction("StartLuaMemory").Call(isStart);
}

} // namespace RUDavado
