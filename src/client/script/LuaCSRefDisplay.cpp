/*
 * Draws two blocks of red text over the screen while there is a main script state. The left block
 * tallies the objects that the state holds by type, and the right block lists the held tables
 * whose number is above `minIndex`. Both are gathered anew on each GUI pass, so the display keeps
 * no data between passes.
 */
#include "client/script/LuaCSRefDisplay.h"

#include "host/reflect/Type.h"
#include "host/script/LuaState.h"
#include "host/system/Gui.h"
#include "ui/dialog/UEDlgPanel.h"

#include <algorithm>
#include <fmt/format.h>

namespace RUDavado {
namespace {

void ShowInRed(float left, const std::string& text) {
    constexpr float kUnlimited = 10000;
    Gui::Tint(Color(1, 0, 0, 1));
    Gui::Label({left, 0, kUnlimited, kUnlimited}, text);
    // The tint stays in force for later drawing, so it goes back to white here.
    Gui::Tint(Color(1, 1, 1, 1));
}

} // namespace

void LuaCSRefDisplay::OnGUI() {
    if (const Ref<LuaState> state = LuaState::Main()) {
        ShowObjTypeCount(*state);
        ShowFuncRefMap(*state);
    }
}

List<LuaCSRefDisplay::ObjTypeCount> LuaCSRefDisplay::GetTypeCountList(const LuaState& state) {
    List<ObjTypeCount> rows;
    for (const Ref<Object>& object : state.HeldObjects()) {
        if (!object.GetStored())
            continue;
        // Destroyed objects count too: they are the leaks.
        const Type* type = &object.GetStored()->GetType();
        // The search is linear, since the rows are as few as the distinct types.
        auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& known) { return known.objType == type; });
        if (row == rows.end()) {
            rows.Add({.objType = type});
            // The search left `row` at the old end of the list, so it must point to the new
            // element before the count goes up.
            row = rows.end() - 1;
        }
        ++row->objCount;
        if (type == TypeOf<UEDialog::UEDlgPanel>())
            row->extStr += ", " + As<UEDialog::UEDlgPanel>(object)->PanelName();
    }
    // A stable sort keeps types with equal counts in the order in which they were first met.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.objCount > b.objCount; });
    return rows;
}

void LuaCSRefDisplay::ShowObjTypeCount(const LuaState& state) {
    std::string text;
    for (const ObjTypeCount& row : GetTypeCountList(state))
        text += fmt::format("{} : {}{}\n", row.objType->name, row.objCount, row.extStr);
    ShowInRed(0, text);
}

void LuaCSRefDisplay::ShowFuncRefMap(const LuaState& state) {
    std::string text;
    int lines = 0;
    for (const LuaState::HeldTable& table : state.HeldTables()) {
        // With the default of 300, table 300 is skipped and table 301 is the first that can be
        // listed.
        if (table.number <= minIndex)
            continue;
        text += fmt::format("{} : {} ({})\n", table.number, table.text, table.name);
        if (++lines > MAX_SHOW_COUNT)
            break;
    }
    ShowInRed(500, text);
}

} // namespace RUDavado
