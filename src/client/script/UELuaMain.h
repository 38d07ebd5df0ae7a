#pragma once

#include "core/Prelude.h"
#include "host/script/LuaTable.h"

namespace RUDavado {

class UEBinaryFile;

/// The client's handle on the main script table. The script host creates it last and releases it first.
/// Main thread only.
///
/// Each entry call runs the table's function of the same name, without the table as an argument. A missing function
/// is skipped and a script error is logged; both give no table. A result that is neither a table nor nil throws.
class UELuaMain : public Object {
public:
    /// Throws when the main script is missing, fails or gives no table.
    static Ref<UELuaMain> CreateInstance();
    /// Empty while no scripts run, and after the main script has failed.
    static Ref<UELuaMain> Get();
    static void ReleaseInstance();

    /// None without a script state.
    static LuaTable NewTable();

    LuaTable NewGame();
    void ReleaseGame();
    LuaTable GetLogin();
    LuaTable GetSDK();
    /// The script table of a dialog or control.
    LuaTable NewDlgObjectBase(const std::string& name, const Ref<Object>& control, bool isPanel);
    void OnApplicationPause(bool paused);
    void OnApplicationFocus(bool focus);
    void ProfilersTick(double elapsedMilliseconds);
    void ProfilersOnGUI();
    /// The script reads the region's event list from `file`, and so moves its position. False when it fails.
    bool LoadRegionEvent(int64_t regionId, UEBinaryFile& file, int64_t version);
    bool ReadsRegionEvents() const { return static_cast<bool>(mFunctionLoadRegionEvent); }
    void TrigerRegionEvent(int64_t regionId, bool isEnter);
    void GetLuaMemoryInfo(Out<LuaTable> statistics, Out<double> currentMemory);

    // These three look their function up at each call.
    void OnKeybordEscUp();
    /// The script runs `callback` to let the download go on.
    void UEUpdateInGame_NotifyDownloadBundle(const Delegate<void()>& callback);
    void StartLuaMemory(bool isStart);

private:
    void LoadMainTable();
    void CreateLuaFunction();
    void ReleaseLuaFunction();
    void Release();

    static Ref<UELuaMain> msInstance;

    LuaTable mTableLuaMain;
    LuaFunction mNewDlgObjectBaseFunction;
    LuaFunction mOnApplicationPauseFunction;
    LuaFunction mOnApplicationFocusFunction;
    LuaFunction mGetLuaMemoryInfoFunction;
    LuaFunction mFunctionNewGame;
    LuaFunction mFunctionReleaseGame;
    LuaFunction mFunctionGetLogin;
    LuaFunction mFunctionProfilersTick;
    LuaFunction mFunctionProfilersOnGUI;
    LuaFunction mFunctionLoadRegionEvent;
    LuaFunction mFunctionTrigerRegionEvent;
    LuaFunction mFunctionGetSDK;
};

} // namespace RUDavado
