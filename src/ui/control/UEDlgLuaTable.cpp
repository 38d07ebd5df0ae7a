/*
 * Calls a control's script functions by enum name and turns whatever goes wrong into a log line
 * and a default result. The public `CallFunc...` methods all go through `Call`, which takes the
 * function from the cache in `GetLuaFunction`. `Release` empties that cache into a static list,
 * which `DisposeLuaFunctions` clears, at shutdown at the latest.
 */
#include "ui/control/UEDlgLuaTable.h"

#include "core/UELogMan.h"
#include "host/object/FrameLoop.h"
#include "host/reflect/EnumNames.h"

namespace UEDialog {

namespace {
const FrameHook kDispose(FramePhase::Shutdown, &UEDlgLuaTable::DisposeLuaFunctions);
}

// `Result` follows from the type of `fallback`: `false` makes it a bool, `-1.0` a double. A script
// that returns nothing gives the fallback too.
template <class Result, class... Flags>
Result UEDlgLuaTable::Call(DlgMethod method, Result fallback, Flags... flags) {
    if (!mTable)
        return fallback;
    // The script may release its own control, and with it this holder.
    const Ref<UEDlgLuaTable> self = this;
    const LuaTable table = mTable;
    try {
        const LuaFunction function = GetLuaFunction(method);
        if (!function) {
            UELogMan::LogError("No function found : " + EnumName(method));
            return fallback;
        }
        const LuaResults results = function.TryInvoke({table, flags...});
        if (results.error)
            UELogMan::LogException(*results.error);
        else if (const LuaValue first = results[0])
            return first.As<Result>();
    } catch (const std::exception& error) {
        UELogMan::LogException(error);
    }
    return fallback;
}

void UEDlgLuaTable::CallFunc(DlgMethod method) {
    Call(method, LuaValue());
}

void UEDlgLuaTable::CallFuncWithBool(DlgMethod method, bool b) {
    Call(method, LuaValue(), b);
}

void UEDlgLuaTable::CallFuncWithTwoBools(DlgMethod method, bool b1, bool b2) {
    Call(method, LuaValue(), b1, b2);
}

bool UEDlgLuaTable::CallFuncReturnBool(DlgMethod method) {
    return Call(method, false);
}

std::optional<std::string> UEDlgLuaTable::CallFuncReturnString(DlgMethod method) {
    return Call(method, std::optional<std::string>());
}

double UEDlgLuaTable::CallFuncReturnNumber(DlgMethod method) {
    return Call(method, -1.0);
}

LuaFunction UEDlgLuaTable::GetLuaFunction(DlgMethod method) {
    if (const auto known = mLuaFuncDic.find(method); known != mLuaFuncDic.end())
        return known->second;
    // The cache belongs to the holder, not to the table, so a new table needs a new holder, as in
    // `UEDlgObject::SetLuaTable`.
    const LuaFunction function = mTable.GetFunction(EnumName(method));
    mLuaFuncDic.emplace(method, function);
    return function;
}

void UEDlgLuaTable::Release() {
    // The cache is emptied before the walk. A script can cause its own release while its function
    // runs, so the functions are set aside here.
    for (const auto& [method, function] : std::exchange(mLuaFuncDic, {})) {
        if (function)
            msToDisposeFunctions.Add(function);
    }
    mTable.Dispose();
}

void UEDlgLuaTable::DisposeLuaFunctions() {
    msToDisposeFunctions.Clear();
}

} // namespace UEDialog
