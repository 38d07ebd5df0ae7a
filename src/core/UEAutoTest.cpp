/*
 * Plays the game's interface by itself: at intervals it goes through the shown dialogs and
 * simulates clicks chosen by each dialog's name. `Update` keeps the time, `UpdateState` lists the
 * dialogs and `Process` picks the handling, which ends in the press helpers below. Effects that
 * need a moment are checked by routines that wait first. The position in the task list lives in
 * `taskIndex` and carries over from pass to pass. `UEAutoTestData` creates and destroys the object
 * that carries the tester.
 */
#include "core/UEAutoTest.h"

#include "core/UEMonoTools.h"
#include "host/object/Scene.h"
#include "host/toolkit/panel/Panel.h"
#include "ui/control/UEDlgButton.h"
#include "ui/dialog/UEDlgPanel.h"
#include "ui/dialog/UIManager.h"
#include "ui/list/cell/DlgScrollCellSetting.h"
#include "ui/text/button/DlgCheckBox.h"

#include <map>

namespace RUDavado {
namespace {

using namespace UEDialog;
using Dialog = UEAutoTest::Dialog;

/// Seconds that a press is given to take effect.
constexpr float kSettleTime = 0.1f;

/// The dialogs in which buttons are just pressed, with those buttons' name. An empty name stands for all.
const std::map<std::string, std::string>& AppointedButtons() {
    // `Process` looks here before it compares any names itself, so an entry takes precedence over
    // a branch for the same dialog.
    static const std::map<std::string, std::string> buttons{
        {"DlgHelpHint", ""},
        {"DlgFSDialog", ""},
        {"DlgHostRename", ""},
        {"DlgServantHoverGradeUp", ""},
        {"DlgCollection", ""},
        {"DlgDungeonOver", "Button_KeepOn"},
        {"DlgEquipDungeonOver", "Button_KeepOn"},
        {"DlgCameraSetting", "2.5D"},
        {"DlgReincarnationTree", "DlgButton_Challenge"},
        {"DlgDungeonOpen", "Button_Single"},
        {"DlgReligiousTower", "DlgButton_Start"},
        {"DlgTeamPlatform", "Button_Match"},
    };
    return buttons;
}

// Null for a null dialog or one without a panel. `ActiveBelow` turns that into an empty list, so
// the callers can chain lookup and press without checks of their own.
Handle<SceneObject> ObjectOf(const Dialog& dlg) {
    return dlg && dlg->Panel() ? dlg->Panel()->GetSceneObject() : nullptr;
}

Dialog Find(const std::string& name) {
    return UIManager::Instance()->GetDlgPanel(name);
}

template <class T>
List<Handle<T>> ActiveBelow(const Handle<SceneObject>& object) {
    return object ? object->GetComponentsInChildren<T>() : List<Handle<T>>();
}

/// A press may destroy any of the buttons that follow.
template <class T, class Condition>
void PressWhere(List<Handle<T>> buttons, Condition condition) {
    // The list is held by value, so presses that change the interface do not disturb the loop.
    // Each handle is tested just before its own press, not once up front.
    for (const Handle<T>& button : buttons) {
        if (button && condition(*button))
            button->SimulateClick();
    }
}

template <class T>
void PressAll(const Handle<SceneObject>& object) {
    PressWhere(ActiveBelow<T>(object), [](const T&) { return true; });
}

// Scroll cells are buttons too, so a search for buttons also returns them; the cast keeps a cell
// that happens to bear the name from being pressed.
bool IsPlainButtonNamed(const DlgButton& button, std::string_view name) {
    return !dynamic_cast<const DlgScrollCellSetting*>(&button) && button.Name() == name;
}

bool IsChildShown(const Component& parent, int index) {
    // An index past the last child counts as not shown: with two children, index 2 answers false
    // without fetching a child.
    const Transform& transform = parent.OwnTransform();
    return index < transform.ChildCount() && transform.GetChild(index)->OwnObject().ActiveInHierarchy();
}

/// Answers false when the dialog has neither a close button nor a back button.
bool PressWayOut(const Dialog& dlg) {
    // The close button comes first, and at most one of the two is pressed.
    for (const Ref<UEDlgButton>& button : {dlg->CloseButton, dlg->BackButton}) {
        if (button && !button->IsNull()) {
            button->SimulateClick();
            return true;
        }
    }
    return false;
}

} // namespace

void UEAutoTest::Start() {
    shouldCloseDlg = {"DlgCommonUnlockSuccess", "DlgLeagueInvitation",  "DlgPuzzleGame",
                      "DlgEquipMain",           "DlgAccumulativeLogin", "DlgWelfareContiLogin",
                      "DlgWelfareMain",         "DlgServantHover",      "DlgSevendayMain"};
}

void UEAutoTest::Update() {
    // The pass runs in the frame after the one that fills the interval. With a `douration` of 1
    // and frames of 0.4 seconds, three frames bring `localTime` to 1.2 and the fourth runs the
    // pass. The excess is dropped, not carried over.
    if (localTime < douration) {
        localTime += Time::Delta();
        return;
    }
    localTime = 0;
    UpdateState();
}

void UEAutoTest::UpdateState() {
    for (const Dialog& dlg : UIManager::Instance()->GetAllShownPanels()) {
        // Handling one dialog can close another, so each is tested again right before its turn.
        if (dlg && dlg->IsShow())
            Process(dlg);
    }
}

void UEAutoTest::Process(const Dialog& dlg) {
    const std::string name = dlg->name();
    if (const auto appointed = AppointedButtons().find(name); appointed != AppointedButtons().end()) {
        processAppointBtn(dlg, appointed->second);
    } else if (name == "DlgMain") {
        ProcessMain(dlg);
    } else if (name == "DlgFSFrontDialog") {
        processAppointBtn(dlg, "");
        // The presses may already have closed the dialog, so whether to close it is decided after
        // a short wait.
        StartRoutine(DelayCheckDlgState(dlg));
    } else if (name == "DlgTaskTrack") {
        GetTasks(ObjectOf(dlg));
    } else if (name == "DlgActivity") {
        processNormalTask(ObjectOf(dlg));
    } else if (name == "DlgServantMain") {
        WalkServants(dlg);
        dlg->Close();
    } else if (name == "DlgInventoryMain") {
        WalkInventory(dlg);
        PressWayOut(dlg);
    } else if (name != "DlgMainTrailer" && name != "DlgActivityTrackDungeonGrade") {
        // Reached by every name not handled above, but only those listed in `shouldCloseDlg` are
        // closed.
        CloseDlgs(dlg);
    }
}

void UEAutoTest::ProcessMain(const Dialog& dlg) {
    const Handle<SceneObject> object = ObjectOf(dlg);
    const Handle<DlgCheckBox> buttonHungUp = object ? object->GetComponentInChildren<DlgCheckBox>() : nullptr;
    // The check box is pressed only while its first child is visible.
    if (buttonHungUp && IsChildShown(*buttonHungUp, 0))
        buttonHungUp->SimulateClick();
    PressWhere(ActiveBelow<DlgButton>(SceneObject::Find("DlgMainSkill")), [](const DlgButton& button) {
        return button.Name() != "ButtonTab" && button.Name() != "DlgButtonSkillPotion";
    });
}

void UEAutoTest::WalkServants(const Dialog& dlg) {
    for (const Handle<DlgScrollCellSetting>& cell : ActiveBelow<DlgScrollCellSetting>(ObjectOf(dlg))) {
        const std::string name = cell ? cell->Name() : std::string();
        if (name == "0_ScrollCell") {
            cell->SimulateClick();
            // The lookup follows the press directly, so these cells are pressed in this pass only
            // if the dialog can be found at once.
            processCells(Find("DlgServantManual"));
        } else if (name == "1_ScrollCell") {
            cell->SimulateClick();
            processCells(Find("DlgServantFight"));
        } else if (name == "2_ScrollCell") {
            cell->SimulateClick();
        } else if (name == "3_ScrollCell") {
            cell->SimulateClick();
            PressWhere(ActiveBelow<DlgScrollCellSetting>(ObjectOf(Find("DlgGuideServant"))),
                       [](const DlgButton& guide) { return IsChildShown(guide, 2); });
        }
    }
}

void UEAutoTest::WalkInventory(const Dialog& dlg) {
    for (const Handle<DlgScrollCellSetting>& cell : ActiveBelow<DlgScrollCellSetting>(ObjectOf(dlg))) {
        const std::string name = cell ? cell->Name() : std::string();
        if (name == "0_ScrollCell") {
            cell->SimulateClick();
        } else if (name == "2_ScrollCell") {
            cell->SimulateClick();
            PressWhere(ActiveBelow<DlgButton>(ObjectOf(Find("DlgDrug"))), [](const DlgButton& button) {
                return button.IsShowInHierarchy() &&
                       (IsPlainButtonNamed(button, "Button_Install") || IsPlainButtonNamed(button, "Button_Use"));
            });
        }
    }
}

void UEAutoTest::processAppointBtn(const Dialog& dlg, const std::string& appointBtn) {
    PressWhere(ActiveBelow<DlgButton>(ObjectOf(dlg)),
               [&](const DlgButton& button) { return appointBtn.empty() || button.Name() == appointBtn; });
}

void UEAutoTest::processCells(const Dialog& dlg) {
    PressAll<DlgScrollCellSetting>(ObjectOf(dlg));
}

void UEAutoTest::processStory(const Dialog& dlg) {
    PressAll<DlgCheckBox>(ObjectOf(dlg));
}

void UEAutoTest::processNormalTask(const Handle<SceneObject>& objc) {
    for (const Handle<DlgScrollCellSetting>& cell : ActiveBelow<DlgScrollCellSetting>(objc)) {
        // The first cell that is selected, has selection listeners and has buttons ends the
        // search, whether or not one of its buttons matches. Later cells are not looked at in this
        // pass.
        if (cell->Selected() && !cell->_selectChanges.empty() && !cell->GetButtons().empty())
            return PressWhere(cell->GetButtons(),
                              [](const DlgButton& button) { return IsPlainButtonNamed(button, "Button_Go"); });
    }
}

void UEAutoTest::GetTasks(const Handle<SceneObject>& objc) {
    if (!objc)
        return;
    const List<Handle<DlgScrollCellSetting>> cells = ActiveBelow<DlgScrollCellSetting>(objc);
    taskCount = cells.Count();
    // Past the end the walk starts over, but this pass presses nothing: with three cells and
    // `taskIndex` 3, the index becomes 0 and the next pass takes the first cell.
    if (!cells.HasIndex(taskIndex)) {
        taskIndex = 0;
        return;
    }
    const Handle<DlgScrollCellSetting> cell = cells[taskIndex];
    const List<Handle<DlgButton>> buttons = cell->GetButtons();
    if (buttons.empty())
        return;
    for (const Handle<DlgButton>& button : buttons) {
        if (!button || !IsPlainButtonNamed(*button, "Static_Sprite_Bg1"))
            continue;
        button->SimulateClick();
        // The button's press may have destroyed the cell.
        if (cell)
            cell->SimulateClick();
    }
    StartRoutine(CheckAutoState(cell));
}

// The cell is taken by value because the routine outlives the call; a reference to the caller's
// local handle would dangle after the wait.
Routine UEAutoTest::CheckAutoState(Handle<DlgScrollCellSetting> cell) {
    co_await Wait::Seconds(kSettleTime);
    checkTaskCount(cell);
}

void UEAutoTest::checkTaskCount(const Handle<DlgScrollCellSetting>& cell) {
    if (!cell || cell->ContentIgnoreParent.empty())
        return;
    // A task with an active "Auto" marker keeps its place. The index moves on only when there is
    // no such marker and the cell is selected, so an unselected cell is tried again in the next
    // pass.
    const bool runsByItself = std::ranges::any_of(cell->ContentIgnoreParent, [](const Handle<SceneObject>& marker) {
        return marker && marker->Name() == "Auto" && marker->ActiveInHierarchy();
    });
    if (!runsByItself && cell->Selected())
        ++taskIndex;
}

// The dialog may be gone or hidden once the wait is over, hence the test before closing.
Routine UEAutoTest::DelayCheckDlgState(Weak<UEDlgPanel> dlg) {
    co_await Wait::Seconds(kSettleTime);
    if (dlg && dlg->IsShow())
        CloseDlg(dlg);
}

void UEAutoTest::CloseDlgs(const Dialog& dlg) {
    if (shouldCloseDlg.Contains(dlg->name()))
        CloseDlg(dlg);
}

void UEAutoTest::CloseDlg(const Dialog& dlg) {
    // A button press is preferred, as a player would leave the dialog; `Close` is for dialogs that
    // offer neither button.
    if (!PressWayOut(dlg))
        dlg->Close();
}

UEAutoTestData& UEAutoTestData::ShareInstance() {
    static UEAutoTestData autoTest;
    return autoTest;
}

// 1 starts the tester and any other value stops it. Stopping when nothing runs has no effect.
void UEAutoTestData::start(int isTest) {
    // A second start keeps the running tester, so that one stop always ends it.
    if (isTest == 1 && testComp)
        return;
    // Also clears up before a fresh start: if the component is gone but its object remains, that
    // object is destroyed before a new one is made. Each member is emptied before the destruction,
    // so it never keeps a handle to a destroyed object.
    if (testComp)
        UEMonoTools::Destroy(std::exchange(testComp, nullptr));
    if (test)
        UEMonoTools::Destroy(std::exchange(test, nullptr));
    if (isTest != 1)
        return;
    test = UEMonoTools::NewGameObject("testObj");
    test->KeepAcrossLevels();
    testComp = test->AddComponent<UEAutoTest>();
}

} // namespace RUDavado
