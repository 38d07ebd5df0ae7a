#pragma once

#include "core/Prelude.h"
#include "host/script/LuaTable.h"

#include <map>

namespace UEDialog {

/// Holds one control's script table and calls its "_CS_" functions, the table first. A missing function or a script
/// error is logged and gives the default result; without a live table nothing happens. Main thread only.
class UEDlgLuaTable : public Object {
public:
    /// Each name is the function's key in the table.
    enum class DlgMethod : int32_t {
        _CS_OnCreate,
        _CS_OnInit,
        _CS_OnShow,
        _CS_OnPostInit,
        _CS_OnHide,
        _CS_OnRelease,
        _CS_GetCellLuaFileName,
        _CS_OnClickCell,
        _CS_OnSelected,
        _CS_OnDefaultTweenFinish,
        _CS_ResetCameraLayer,
        _CS_OnEachAnchorUpdated,
        _CS_IsShowOnCreateError,
        _CS_OnIsShowChanged,
        _CS_OnIsShowInHierarchyChanged,
        _CS_OnClickOuterArea,
        _CS_UpdateView,
        _CS_OnTexturesLoaded,
        _CS_ResetCell,
    };

    void SetTable(const LuaTable& table) { mTable = table; }
    LuaTable GetTable() const { return mTable; }

    void OnCreate() { CallFunc(DlgMethod::_CS_OnCreate); }
    void OnInit() { CallFunc(DlgMethod::_CS_OnInit); }
    void OnShow() { CallFunc(DlgMethod::_CS_OnShow); }
    void OnPostInit() { CallFunc(DlgMethod::_CS_OnPostInit); }
    void OnHide() { CallFunc(DlgMethod::_CS_OnHide); }
    void OnRelease() { CallFunc(DlgMethod::_CS_OnRelease); }
    /// Empty when the script names none.
    std::string GetCellLuaFileName() { return CallFuncReturnString(DlgMethod::_CS_GetCellLuaFileName).value_or(""); }
    void OnClickCell() { CallFunc(DlgMethod::_CS_OnClickCell); }
    void OnSelected(bool isSelected) { CallFuncWithBool(DlgMethod::_CS_OnSelected, isSelected); }
    void OnDefaultTweenFinish() { CallFunc(DlgMethod::_CS_OnDefaultTweenFinish); }
    void ResetCameraLayer() { CallFunc(DlgMethod::_CS_ResetCameraLayer); }
    void OnEachAnchorUpdated() { CallFunc(DlgMethod::_CS_OnEachAnchorUpdated); }
    bool IsShowOnCreateError() { return CallFuncReturnBool(DlgMethod::_CS_IsShowOnCreateError); }
    void OnIsShowChanged(bool isShow, bool isActiveShowOrHide) {
        CallFuncWithTwoBools(DlgMethod::_CS_OnIsShowChanged, isShow, isActiveShowOrHide);
    }
    void OnIsShowInHierarchyChanged(bool isShow) {
        CallFuncWithBool(DlgMethod::_CS_OnIsShowInHierarchyChanged, isShow);
    }
    /// True when the script has dealt with the touch.
    bool OnClickOuterArea() { return CallFuncReturnBool(DlgMethod::_CS_OnClickOuterArea); }
    void _UpdateView() { CallFunc(DlgMethod::_CS_UpdateView); }
    void OnTexturesLoaded() { CallFunc(DlgMethod::_CS_OnTexturesLoaded); }
    void ResetCell() { CallFunc(DlgMethod::_CS_ResetCell); }

    void CallFunc(DlgMethod method);
    void CallFuncWithBool(DlgMethod method, bool b);
    void CallFuncWithTwoBools(DlgMethod method, bool b1, bool b2);
    bool CallFuncReturnBool(DlgMethod method);
    std::optional<std::string> CallFuncReturnString(DlgMethod method);
    /// -1 by default.
    double CallFuncReturnNumber(DlgMethod method);

    /// Reads the table once for each method, and remembers a missing function too.
    LuaFunction GetLuaFunction(DlgMethod method);

    /// Lets go of the table now, and of its functions at the next `DisposeLuaFunctions`.
    void Release();
    static void DisposeLuaFunctions();

private:
    template <class Result, class... Flags>
    Result Call(DlgMethod method, Result fallback, Flags... flags);

    static inline List<LuaFunction> msToDisposeFunctions;

    LuaTable mTable;
    std::map<DlgMethod, LuaFunction> mLuaFuncDic;
};

} // namespace UEDialog
