#include "core/UEAutoTest.h"
#include "support/DialogTest.h"
#include "support/Pointer.h"
#include "ui/dialog/UEDlgPanel.h"

using namespace Testing;

namespace {

using DialogLists = DialogTest;

TEST_F(DialogLists, CellsOfATemplateGetTheScriptThatTheirViewNames) {
    AddDialog("Bag", "",
              R"({"name": "Items", "components": [
        {"class": "DlgGridView", "_sourceCellObj": "./Item", "_cellSize": [200, 200]}], "children": [
        {"name": "Grid", "components": [{"class": "DlgGrid"}]}, )" +
                  Box("Item", "[1, 0, 0, 1]", 180, {}, R"({"class": "DlgCellSetting"})") + "]}");
    ASSERT_TRUE(Open("Bag"));
    Lua(R"(
        function Scripts.Items:_CS_GetCellLuaFileName() return "Item" end
        function Scripts.Item:_CS_OnClickCell() self.control.ParentView:SelectCell(self.control.Index, true, true) end
        view = UEDialog.UEDlgGridView.New(Bag.control, "Items")
        view:SetLuaTable(NewScript("Items", view))
        view:InitView(2, nil, function(cell) Note("Item.Chosen", cell.Index) end)
        view:UpdateView(-1)
        view:UpdateView(-1))");
    RunFrames(2);
    EXPECT_EQ(TakeCalls({"Item.OnCreate", "Item.Reset", "Item.OnIsShowChanged"}),
              "Item.OnCreate Item.OnCreate Item.OnIsShowChanged(true,true) Item.ResetCell "
              "Item.OnIsShowChanged(true,true) Item.ResetCell");
    EXPECT_EQ(PixelAt(200, 0).r, 255);

    Finger::Tap(At(200, 0));
    EXPECT_EQ(TakeCalls({"Item."}), "Item.OnClickCell Item.OnSelected(false) Item.OnSelected(true) Item.Chosen(1)");
    // A script sets the flag, or clicks, itself: the table hears the same callbacks as from the view.
    Lua(R"(
        local cell = view:GetCell(0)
        assert(cell:GetLuaFileName() == "Item" and not cell.Selected)
        assert(UEDialog.UEDlgCell.New().Index == 0, "a cell without its setting")
        cell.Selected = false
        cell:OnClickCell())");
    EXPECT_EQ(TakeCalls({"Item."}),
              "Item.OnSelected(false) Item.OnClickCell Item.OnSelected(false) Item.OnSelected(true) Item.Chosen(0)");
    Lua("Bag.control:CloseImmediately()");
    RunFrames(2);
    EXPECT_EQ(TakeCalls({"Item.OnRelease"}), "Item.OnRelease Item.OnRelease");
}

TEST_F(DialogLists, AutomaticTestActsOnDialogsByTheirNames) {
    const std::string button = R"({"class": "DlgButton"})";
    AddDialog("DlgDungeonOpen", "",
              Box("Button_Single", "[1, 1, 1, 1]", 100, {}, button) + "," +
                  Box("Button_Team", "[1, 1, 1, 1]", 100, {}, button));
    AddDialog("DlgPuzzleGame");
    const auto dungeon = Open("DlgDungeonOpen");
    const auto puzzle = Open("DlgPuzzleGame");
    Lua(R"(
        for _, name in ipairs({"Button_Single", "Button_Team"}) do
            UEDialog.UEDlgButton.New(DlgDungeonOpen.control, name):SetOnClickCallback(function() Note(name) end)
        end
        RUDavado.RUDavadoUtil.OpenConsole(1))");
    RunSeconds(0.5);
    EXPECT_EQ(TakeCalls({"Button_"}), "Button_Single");
    EXPECT_TRUE(dungeon->IsShow());
    EXPECT_FALSE(puzzle->IsShow());
    // The first pass came 0.1 s after the start, and the next comes 2.5 s after it.
    RunSeconds(2.05);
    EXPECT_EQ(TakeCalls({"Button_"}), "");
    RunSeconds(0.2);
    EXPECT_EQ(TakeCalls({"Button_"}), "Button_Single");
}

TEST_F(DialogLists, AutomaticTestClosesThroughTheCloseControlFirstAndLeavesUnknownDialogs) {
    const auto button = [](const std::string& name, bool shown = true) {
        const std::string box = Box(name, "[1, 1, 1, 1]", 50, {}, R"({"class": "DlgButton"})");
        return shown ? box : R"({"active": false, )" + box.substr(1);
    };
    const std::string ways = R"("BackButton": "/Back", "CloseButton": "/Close")";
    // The pass presses only the shown buttons; the way out is pressed all the same.
    AddDialog("DlgFSFrontDialog", ways, button("Back", false) + "," + button("Close", false) + "," + button("Ok"));
    AddDialog("DlgInventoryMain", ways, button("Back") + "," + button("Close"));
    AddDialog("DlgTeamPlatform", "", button("Button_Match") + "," + button("Button_Other"));
    for (const char* name : {"DlgSevendayMain", "DlgServantMain", "DlgOther"})
        AddDialog(name);
    for (const char* name :
         {"DlgFSFrontDialog", "DlgInventoryMain", "DlgTeamPlatform", "DlgSevendayMain", "DlgServantMain", "DlgOther"})
        ASSERT_TRUE(Open(name)) << name;
    Lua(R"(
        for _, dialog in ipairs({"DlgFSFrontDialog", "DlgInventoryMain"}) do
            local control = _G[dialog].control
            control.BackButton:SetOnClickCallback(function() Note(dialog .. ".Back") end)
            control.CloseButton:SetOnClickCallback(function() Note(dialog .. ".Close") end)
        end
        UEDialog.UEDlgButton.New(DlgFSFrontDialog.control, "Ok"):SetOnClickCallback(function() Note("DlgFSFrontDialog.Ok") end)
        for _, name in ipairs({"Button_Match", "Button_Other"}) do
            UEDialog.UEDlgButton.New(DlgTeamPlatform.control, name):SetOnClickCallback(function() Note(name) end)
        end
        RUDavado.RUDavadoUtil.OpenConsole(1))");
    RunSeconds(0.15);
    EXPECT_EQ(TakeCalls({".Back", ".Close", ".Ok", "Button_"}),
              "DlgFSFrontDialog.Ok DlgInventoryMain.Close Button_Match");
    // The front dialog is still there 0.1 s after its buttons were pressed.
    RunSeconds(0.1);
    EXPECT_EQ(TakeCalls({".Back", ".Close", ".Ok"}), "DlgFSFrontDialog.Close");
    for (const char* name : {"DlgSevendayMain", "DlgServantMain"})
        EXPECT_FALSE(Ui()->GetDlgPanel(name) && Ui()->GetDlgPanel(name)->IsShow()) << name;
    EXPECT_TRUE(Ui()->GetDlgPanel("DlgOther")->IsShow());

    // Any value but 1 stops it.
    Lua("RUDavado.RUDavadoUtil.OpenConsole(2)");
    RunFrames();
    EXPECT_FALSE(Host::SceneObject::Find("testObj"));
}

TEST_F(DialogLists, AutomaticTestPressesTheMainSkillsButTheTabAndThePotion) {
    const auto button = [](const std::string& name, const std::string& kind = "DlgButton") {
        return Box(name, "[1, 1, 1, 1]", 50, {}, R"({"class": ")" + kind + R"("})");
    };
    // The hang-up box is pressed only while its first child is shown.
    const std::string hangUp = button("HangUp", "DlgCheckBox");
    AddDialog("DlgMain", "",
              hangUp.substr(0, hangUp.size() - 1) + R"(, "children": [{"name": "Shown", "active": false}]},)" +
                  R"({"name": "DlgMainSkill", "children": [)" + button("ButtonTab") + "," +
                  button("DlgButtonSkillPotion") + "," + button("Skill1") + "]}");
    ASSERT_TRUE(Open("DlgMain"));
    Lua(R"(
        for _, name in ipairs({"ButtonTab", "DlgButtonSkillPotion", "Skill1"}) do
            UEDialog.UEDlgButton.New(DlgMain.control, "DlgMainSkill/" .. name):SetOnClickCallback(function() Note(name) end)
        end
        UEDialog.UEDlgButton.New(DlgMain.control, "HangUp"):SetOnClickCallback(function() Note("HangUp") end)
        RUDavado.RUDavadoUtil.OpenConsole(1))");
    RunSeconds(0.15);
    EXPECT_EQ(TakeCalls({"ButtonTab", "Potion", "Skill1", "HangUp"}), "Skill1");
    Host::SceneObject::Find("HangUp")->OwnTransform().Find("Shown")->OwnObject().SetActive(true);
    RunFrames();
    EXPECT_EQ(TakeCalls({"HangUp"}), "");
    RunSeconds(2.5);
    EXPECT_EQ(TakeCalls({"HangUp"}), "HangUp");
    Lua("RUDavado.RUDavadoUtil.OpenConsole(0)");
}

} // namespace
