/*
 * Checks list cells that are driven by Lua scripts, and the automatic tester that presses and
 * closes open dialogs according to their names. The tests build dialogs from JSON, start the
 * tester, let time run and compare the presses with an expected order. Tests on DialogLists note
 * presses through Lua and read them with TakeCalls; those on AutomaticTest note them in C++ and
 * read them with TakePresses. A wait of 0.15 s covers the first pass, due 0.1 s after the start,
 * but not the second. Callbacks are set once the dialog is open and before the tester starts, or
 * the first pass would go unnoted.
 */
#include "core/UEAutoTest.h"
#include "host/toolkit/panel/Panel.h"
#include "support/DialogTest.h"
#include "support/Pointer.h"
#include "ui/dialog/UEDlgPanel.h"
#include "ui/list/cell/DlgScrollCellSetting.h"
#include "ui/text/button/DlgButton.h"

using namespace Testing;

namespace {

using DialogLists = DialogTest;
using Host::Handle;
using Host::Ref;
using RUDavado::UEAutoTest;
using RUDavado::UEAutoTestData;
using UEDialog::DlgButton;
using UEDialog::DlgScrollCellSetting;
using UEDialog::UEDlgPanel;

/// Dialogs of plain buttons, cells and check boxes for the automatic test. Every press of what a dialog can press is
/// noted as "Dialog/Object".
class AutomaticTest : public DialogTest {
protected:
    // The tester belongs to a shared instance that outlives the fixture, so it is stopped here,
    // also when an ASSERT has left the test early.
    ~AutomaticTest() override { UEAutoTestData::ShareInstance().start(0); }

    /// The JSON of an object with a component of that class, and those children.
    static std::string Piece(const std::string& name, const std::string& kind = "DlgButton",
                             const std::string& children = "", bool active = true) {
        // The doubled braces come out as single ones, and fmt writes a bool as true or false,
        // which is valid JSON. Several children are passed as one string joined by commas; an
        // empty string gives an empty array. Names go in as they are, so a quote in one would
        // break the JSON.
        return fmt::format(R"({{"name": "{}", "active": {}, "components": [{{"class": "{}"}}], "children": [{}]}})",
                           name, active, kind, children);
    }
    static std::string Cell(const std::string& name, const std::string& children = "") {
        return Piece(name, "DlgScrollCellSetting", children);
    }
    static std::string Plain(const std::string& name, bool active = true) {
        return fmt::format(R"({{"name": "{}", "active": {}}})", name, active);
    }

    /// Notes the presses of everything under the open dialog that can be pressed, from here on.
    Ref<UEDlgPanel> Watch(const std::string& dialog) {
        const Ref<UEDlgPanel> panel = Ui()->GetDlgPanel(dialog);
        // The argument true takes in inactive buttons, so one that is shown later, or pressed
        // while hidden, is noted too. Cells are found as well, because they count as buttons here.
        for (const Handle<DlgButton>& button :
             panel->Panel()->GetSceneObject()->GetComponentsInChildren<DlgButton>(true)) {
            // The label is fixed at this moment: renaming the button later does not change it, and
            // buttons of one name in the same dialog share a label.
            const std::string name = dialog + "/" + button->Name();
            // A button holds one such callback, so a test that sets its own afterwards replaces
            // this one and has to note the press itself.
            button->SetOnClickCallback([this, name] { presses.push_back(name); });
        }
        return panel;
    }
    Ref<UEDlgPanel> OpenWatched(const std::string& dialog) {
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
        EXPECT_TRUE(Open(dialog)) << dialog;
        return Watch(dialog);
    }
    /// Readies a cell as a list view does: it gathers its buttons and is selected or not.
    static Handle<DlgScrollCellSetting> ReadyCell(const std::string& name, bool selected) {
        // The lookup goes by the object's name alone, so a test has to give its cells distinct
        // names before it calls this.
        const auto cell = Host::SceneObject::Find(name)->GetComponent<DlgScrollCellSetting>();
        cell->InitCell(selected);
        return cell;
    }
    static Handle<UEAutoTest> StartTester() {
        UEAutoTestData::ShareInstance().start(1);
        // No frame has to run in between: the object can be found as soon as start returns.
        return Host::SceneObject::Find("testObj")->GetComponent<UEAutoTest>();
    }
    /// The presses since the last time, in their order, of the dialogs whose names start with `prefix`.
    std::string TakePresses(const std::string& prefix = "") {
        std::string text;
        // The predicate both collects and removes. With "A/x", "B/y" and "A/z" noted, the prefix
        // "A/" returns "A/x A/z" and leaves "B/y" for a later call. The empty prefix matches every
        // press and so empties the list.
        std::erase_if(presses, [&](const std::string& press) {
            if (!press.starts_with(prefix))
                return false;
            text += (text.empty() ? "" : " ") + press;
            return true;
        });
        return text;
    }

    std::vector<std::string> presses;
};

TEST_F(DialogLists, CellsOfATemplateGetTheScriptThatTheirViewNames) {
    AddDialog("Bag", "",
              R"({"name": "Items", "components": [
        {"class": "DlgGridView", "_sourceCellObj": "./Item", "_cellSize": [200, 200]}], "children": [
        {"name": "Grid", "components": [{"class": "DlgGrid"}]}, )" +
                  Box("Item", "[1, 0, 0, 1]", 180, {}, R"({"class": "DlgCellSetting"})") + "]}");
    ASSERT_TRUE(Open("Bag"));
    // The view's table names the script of the cells, so the view gets its table before InitView.
    // A click does not select by itself: the cell's script asks the view to select it, and the
    // view then calls the function that was given to InitView.
    Lua(R"(
        function Scripts.Items:_CS_GetCellLuaFileName() return "Item" end
        function Scripts.Item:_CS_OnClickCell() self.control.ParentView:SelectCell(self.control.Index, true, true) end
        view = UEDialog.UEDlgGridView.New(Bag.control, "Items")
        view:SetLuaTable(NewScript("Items", view))
        view:InitView(2, nil, function(cell) Note("Item.Chosen", cell.Index) end)
        view:UpdateView(-1)
        view:UpdateView(-1))");
    RunFrames(2);
    // UpdateView ran twice, yet the two cells are created once and have one show change and one
    // reset each.
    EXPECT_EQ(TakeCalls({"Item.OnCreate", "Item.Reset", "Item.OnIsShowChanged"}),
              "Item.OnCreate Item.OnCreate Item.OnIsShowChanged(true,true) Item.ResetCell "
              "Item.OnIsShowChanged(true,true) Item.ResetCell");
    // The cells are 200 wide, so the second one is centred at x = 200. A red pixel shows that it
    // is drawn, and the tap at the same point therefore has to choose index 1.
    EXPECT_EQ(PixelAt(200, 0).r, 255);

    Finger::Tap(At(200, 0));
    EXPECT_EQ(TakeCalls({"Item."}), "Item.OnClickCell Item.OnSelected(false) Item.OnSelected(true) Item.Chosen(1)");
    // A script sets the flag, or clicks, itself: the table hears the same callbacks as from the view.
    Lua(R"(
        local cell = view:GetCell(0)
        assert(cell:GetLuaFileName() == "Item" and not cell.Selected)
        assert(UEDialog.UEDlgCell.New().Index == 0, "a cell without its setting")
        assert(not UEDialog.UEDlgCell.New():IsVisibleInView(), "nor is it seen")
        cell.Selected = false
        cell:OnClickCell())");
    // The first OnSelected(false) comes from the assignment, although the flag was already false:
    // setting it calls the script even without a change. The rest comes from the click, which
    // takes the selection from cell 1 and gives it to cell 0.
    EXPECT_EQ(TakeCalls({"Item."}),
              "Item.OnSelected(false) Item.OnClickCell Item.OnSelected(false) Item.OnSelected(true) Item.Chosen(0)");
    // A view that names no file leaves the cell to its registered control's.
    Lua(R"(function Scripts.Items:_CS_GetCellLuaFileName() return "" end
           assert(view:GetCell(0):GetLuaFileName() == "UEDlgCell"))");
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
    // Button_Team is shown just as well but stays unpressed, since the tester picks this dialog's
    // button by name. The dialog stays open, while the puzzle dialog is closed in the same pass.
    EXPECT_EQ(TakeCalls({"Button_"}), "Button_Single");
    EXPECT_TRUE(dungeon->IsShow());
    EXPECT_FALSE(puzzle->IsShow());
    // The first pass came 0.1 s after the start, and the next comes 2.5 s after it.
    RunSeconds(2.05);
    EXPECT_EQ(TakeCalls({"Button_"}), "");
    // This makes 0.5 + 2.05 + 0.2 = 2.75 s since the start, past the second pass at 0.1 + 2.5 =
    // 2.6 s. The check before it stood at 2.55 s, just short of that pass.
    RunSeconds(0.2);
    EXPECT_EQ(TakeCalls({"Button_"}), "Button_Single");
}

TEST_F(DialogLists, AutomaticTestClosesThroughTheCloseControlFirstAndLeavesUnknownDialogs) {
    const auto button = [](const std::string& name, bool shown = true) {
        const std::string box = Box(name, "[1, 1, 1, 1]", 50, {}, R"({"class": "DlgButton"})");
        // The opening brace of the box is cut off and written again with the extra field behind
        // it, so {"name": ... becomes {"active": false, "name": ... and the rest of the object is
        // untouched.
        return shown ? box : R"({"active": false, )" + box.substr(1);
    };
    const std::string ways = R"("BackButton": "/Back", "CloseButton": "/Close")";
    // The pass presses only the shown buttons; the way out is pressed all the same.
    AddDialog("DlgFSFrontDialog", ways, button("Back", false) + "," + button("Close", false) + "," + button("Ok"));
    // Both ways out are shown here and the close control has to win, so Back must not turn up
    // among the calls.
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
    // The closing is due at about 0.1 + 0.1 = 0.2 s, between the check at 0.15 s, which saw only
    // Ok, and this one at 0.25 s.
    EXPECT_EQ(TakeCalls({".Back", ".Close", ".Ok"}), "DlgFSFrontDialog.Close");
    // A closed dialog may have no panel any more or one that is hidden, and both count. The left
    // side of && keeps a missing panel from being asked.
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
    // The last brace of the box is cut off so that a children array can join the same object, and
    // the brace is then put back. The child starts inactive, which keeps the first pass from
    // pressing HangUp.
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
    // Showing the child presses nothing by itself: only about 0.15 s have gone by, and the second
    // pass is due at 2.6 s. The 2.5 s that follow lead past it.
    RunFrames();
    EXPECT_EQ(TakeCalls({"HangUp"}), "");
    RunSeconds(2.5);
    EXPECT_EQ(TakeCalls({"HangUp"}), "HangUp");
    Lua("RUDavado.RUDavadoUtil.OpenConsole(0)");
}

TEST_F(AutomaticTest, PressesTheButtonsThatEachDialogNames) {
    // An empty list stands for every button, a blank name for none.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"DlgHelpHint", {}},
        {"DlgFSDialog", {}},
        {"DlgHostRename", {}},
        {"DlgServantHoverGradeUp", {}},
        {"DlgCollection", {}},
        {"DlgDungeonOver", {"Button_KeepOn"}},
        {"DlgEquipDungeonOver", {"Button_KeepOn"}},
        {"DlgCameraSetting", {"2.5D"}},
        {"DlgReincarnationTree", {"DlgButton_Challenge"}},
        {"DlgDungeonOpen", {"Button_Single"}},
        {"DlgReligiousTower", {"DlgButton_Start"}},
        {"DlgTeamPlatform", {"Button_Match"}},
        {"DlgMainTrailer", {""}},
        {"DlgActivityTrackDungeonGrade", {""}},
    };
    for (const auto& [dialog, named] : cases) {
        // Two decoys stand before the named buttons in each dialog, so a tester that simply took
        // the first button, or all of them, would fail the named cases.
        std::string children = Piece("Other") + "," + Piece("Button_Other");
        for (const std::string& name : named)
            children += name.empty() ? "" : "," + Piece(name);
        AddDialog(dialog, "", children);
        OpenWatched(dialog);
    }
    const Handle<UEAutoTest> tester = StartTester();
    RunSeconds(0.15);
    std::string firstPass;
    // An empty list expects both decoys in their order, such as "DlgHelpHint/Other
    // DlgHelpHint/Button_Other"; a named one expects only its button, such as
    // "DlgDungeonOver/Button_KeepOn"; a blank name expects nothing. The slash in the prefix makes
    // TakePresses match the whole dialog name.
    for (const auto& [dialog, named] : cases) {
        std::string expected;
        for (const std::string& name : named.empty() ? std::vector<std::string>{"Other", "Button_Other"} : named)
            expected += name.empty() ? "" : (expected.empty() ? "" : " ") + std::string(dialog) + "/" + name;
        EXPECT_EQ(TakePresses(std::string(dialog) + "/"), expected) << dialog;
        // The check above looks at one dialog at a time. The joined text also holds the order of
        // the dialogs, and the second pass is compared with it in one piece.
        firstPass += expected.empty() ? "" : (firstPass.empty() ? "" : " ") + expected;
    }

    // The next pass comes on the frame that finds the period reached, and it starts the timer again.
    RunSeconds(0.2);
    EXPECT_EQ(TakePresses(), "");
    // Puts the timer at its full period, which spares the test the wait for the second pass.
    tester->localTime = tester->douration;
    RunFrames();
    EXPECT_EQ(TakePresses(), firstPass);
    // The timer restarts from exactly zero: the time by which the frame overshot the period is not
    // carried over.
    EXPECT_EQ(tester->localTime, 0);
}

TEST_F(AutomaticTest, PassesOverADialogThatIsNoLongerShownWhenItsTurnComes) {
    const std::string ways = R"("BackButton": "/Back", "CloseButton": "/Close")";
    AddDialog("DlgFSFrontDialog", ways,
              Piece("Back", "DlgButton", "", false) + "," + Piece("Close", "DlgButton", "", false) + "," + Piece("Ok"));
    // The hint fades out when it is hidden: then it is no longer shown, but its buttons are still active.
    AddDialog("DlgHelpHint", R"("TweenSetting": {"PlayWhenHide": true})", Piece("Hint"),
              R"({"class": "AlphaTween", "from": 0, "to": 1, "duration": 0.05})");
    // The front dialog is opened first so that its turn comes first; the hint's turn must still
    // lie ahead when Ok hides it.
    const Ref<UEDlgPanel> front = OpenWatched("DlgFSFrontDialog");
    const Ref<UEDlgPanel> hint = OpenWatched("DlgHelpHint");
    // The front dialog's button hides both: the hint is not pressed, and the front dialog is not closed later.
    Host::SceneObject::Find("Ok")->GetComponent<DlgButton>()->SetOnClickCallback([&] {
        presses.push_back("DlgFSFrontDialog/Ok");
        front->Hide();
        hint->Hide();
    });
    StartTester();
    // Long enough for the pass at 0.1 s and for the delayed closing that would follow at 0.2 s. A
    // press of Close would be noted although that button is inactive, because Watch takes in
    // inactive ones.
    RunSeconds(0.3);
    EXPECT_EQ(TakePresses(), "DlgFSFrontDialog/Ok");
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(AutomaticTest, ClosesEachDialogOfItsList) {
    // None of these dialogs has a button or a close control, so the tester has to close them
    // without pressing anything.
    const char* const closed[] = {"DlgCommonUnlockSuccess", "DlgLeagueInvitation",  "DlgPuzzleGame",
                                  "DlgEquipMain",           "DlgAccumulativeLogin", "DlgWelfareContiLogin",
                                  "DlgWelfareMain",         "DlgServantHover",      "DlgSevendayMain"};
    for (const char* name : closed) {
        AddDialog(name);
        ASSERT_TRUE(Open(name)) << name;
    }
    StartTester();
    RunSeconds(0.15);
    for (const char* name : closed)
        EXPECT_FALSE(Ui()->GetDlgPanel(name) && Ui()->GetDlgPanel(name)->IsShow()) << name;
}

TEST_F(AutomaticTest, WalksTheServantsCellsAndTheDialogsThatTheyOpen) {
    // Ends with a comma so that a third child can be added directly; without one this text would
    // not be valid JSON. The cell with just two children is therefore written out by hand.
    const std::string guideChildren = Plain("A") + "," + Plain("B") + ",";
    AddDialog("DlgServantMain", "",
              Cell("0_ScrollCell") + "," + Cell("1_ScrollCell") + "," + Cell("2_ScrollCell") + "," +
                  Cell("3_ScrollCell") + "," + Cell("4_ScrollCell"));
    AddDialog("DlgServantManual", "", Cell("Manual") + "," + Piece("ManualButton"));
    AddDialog("DlgServantFight", "", Cell("Fight"));
    // A guide is pressed only while its third child shows.
    AddDialog("DlgGuideServant", "",
              Cell("Shown", guideChildren + Plain("C")) + "," + Cell("Hidden", guideChildren + Plain("C", false)) +
                  "," + Cell("Short", Plain("A") + "," + Plain("B")) + "," + Piece("GuideButton"));
    // No callback here opens a dialog, so the ones that the servant cells lead to are opened
    // beforehand, and the main one last.
    for (const char* name : {"DlgServantManual", "DlgServantFight", "DlgGuideServant", "DlgServantMain"})
        OpenWatched(name);
    StartTester();
    RunSeconds(0.15);
    // The walk alternates: cell 0 leads to the manual, cell 1 to the fight and cell 3 to the
    // guides, while cell 2 leads nowhere. Cell 4 is never pressed, nor are the plain buttons of
    // the other dialogs, and a guide without a third child is passed over like one whose third
    // child is hidden.
    EXPECT_EQ(TakePresses(), "DlgServantMain/0_ScrollCell DlgServantManual/Manual DlgServantMain/1_ScrollCell "
                             "DlgServantFight/Fight DlgServantMain/2_ScrollCell DlgServantMain/3_ScrollCell "
                             "DlgGuideServant/Shown");
    EXPECT_FALSE(Ui()->GetDlgPanel("DlgServantMain") && Ui()->GetDlgPanel("DlgServantMain")->IsShow());
}

TEST_F(AutomaticTest, WalksTheInventoryAndUsesTheShownDrugs) {
    AddDialog("DlgInventoryMain", R"("CloseButton": "/Close")",
              Cell("0_ScrollCell") + "," + Cell("1_ScrollCell") + "," + Cell("2_ScrollCell") + "," + Piece("Close"));
    // Installing hides the spare use button. A cell with a button's name is no button.
    AddDialog("DlgDrug", "",
              Piece("Button_Use") + "," + Piece("Button_Install") + "," + R"({"name": "Spare", "children": [)" +
                  Piece("Button_Use") + "]}," + Piece("Button_Other") + "," + Cell("Button_Use"));
    OpenWatched("DlgDrug");
    OpenWatched("DlgInventoryMain");
    Host::SceneObject::Find("Button_Install")->GetComponent<DlgButton>()->SetOnClickCallback([&] {
        presses.push_back("DlgDrug/Button_Install");
        // The spare button is still active when the pass begins and comes after Install. It goes
        // unpressed only if the tester looks at whether a button is shown when its turn comes, not
        // in a list made beforehand.
        Host::SceneObject::Find("Spare")->SetActive(false);
    });
    StartTester();
    RunSeconds(0.15);
    // Cell 1 of the inventory is skipped, and the drug dialog is dealt with before the inventory
    // is closed through its control. Button_Use appears once, though three objects bear that name.
    EXPECT_EQ(TakePresses(), "DlgInventoryMain/0_ScrollCell DlgInventoryMain/2_ScrollCell DlgDrug/Button_Use "
                             "DlgDrug/Button_Install DlgInventoryMain/Close");
}

TEST_F(AutomaticTest, StartsTheFirstSelectedActivityThatChangesOnSelection) {
    // The parts get names made from the activity's, because they are looked up by name below; they
    // are renamed to what the tester looks for only after that.
    const auto activity = [](const std::string& name) {
        return Cell(name, Piece(name + "Go") + "," + Piece("Button_Other") + "," + Cell(name + "Cell"));
    };
    AddDialog("DlgActivity", "",
              activity("Unselected") + "," + activity("Unchanging") + "," + activity("Chosen") + "," +
                  activity("Later"));
    ASSERT_TRUE(Open("DlgActivity"));
    for (const auto& [name, selected, changing] : {std::tuple{"Unselected", false, true},
                                                   {"Unchanging", true, false},
                                                   {"Chosen", true, true},
                                                   {"Later", true, true}}) {
        const auto cell = ReadyCell(name, selected);
        // One empty entry is enough: what counts is that the list is not empty. Unchanging is
        // selected as well but has no entry, so it is passed over.
        if (changing)
            cell->_selectChanges.Add({});
    }
    Watch("DlgActivity");
    // Each has a go button, and a cell of that name, which is not pressed.
    for (const char* name : {"Unselected", "Unchanging", "Chosen", "Later"}) {
        for (const char* part : {"Go", "Cell"}) {
            const auto button = Host::SceneObject::Find(std::string(name) + part)->GetComponent<DlgButton>();
            button->Name("Button_Go");
            // Replaces the callback from Watch, whose labels do not tell which activity a button
            // belongs to. The captured pointers refer to string literals, so they stay valid after
            // the loops.
            button->SetOnClickCallback([this, name, part] { presses.push_back(fmt::format("{}/{}", name, part)); });
        }
    }
    StartTester();
    RunSeconds(0.15);
    // Unselected and Unchanging each lack one condition. Later meets both but comes after Chosen,
    // and the tester stops at the first match.
    EXPECT_EQ(TakePresses(), "Chosen/Go");
}

TEST_F(AutomaticTest, PressesTheCurrentTaskOfTheTracker) {
    AddDialog("DlgTaskTrack", "",
              Cell("Task", Piece("Static_Sprite_Bg1") + "," + Piece("Other") + "," + Cell("Static_Sprite_Bg1")));
    ASSERT_TRUE(Open("DlgTaskTrack"));
    // There is no list view here to ready the cell, so the test does it. The cell is left
    // unselected, and its task is pressed nonetheless.
    ReadyCell("Task", false);
    Watch("DlgTaskTrack");
    StartTester();
    RunSeconds(0.15);
    // The button inside the cell is pressed first and then the cell itself. The shared label
    // appears once, although a button and a nested cell both bear that name.
    EXPECT_EQ(TakePresses(), "DlgTaskTrack/Static_Sprite_Bg1 DlgTaskTrack/Task");
}

} // namespace
