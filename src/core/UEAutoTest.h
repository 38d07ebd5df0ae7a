#pragma once

#include "core/Prelude.h"
#include "host/object/Behaviour.h"

namespace UEDialog {
class DlgScrollCellSetting;
class UEDlgPanel;
} // namespace UEDialog

namespace RUDavado {

/// Plays through the game's dialogs by itself: every few seconds it presses buttons and cells of the dialogs on screen,
/// chosen by their names. Main thread only.
class UEAutoTest : public Behaviour {
public:
    using Dialog = Ref<UEDialog::UEDlgPanel>;

    /// Seconds between two passes, and since the last one.
    float douration = 2.5f;
    float localTime = 2.4f;
    /// The dialogs that are simply closed.
    List<std::string> shouldCloseDlg;
    /// Which cell of the task tracker is being tried, and how many it had.
    int taskIndex = 0;
    int taskCount = 0;

    /// One pass.
    void UpdateState();
    /// Presses the buttons of that name, or all for an empty name.
    void processAppointBtn(const Dialog& dlg, const std::string& appointBtn);
    void processCells(const Dialog& dlg);
    /// Presses every check box.
    void processStory(const Dialog& dlg);
    /// Starts the selected activity.
    void processNormalTask(const Handle<SceneObject>& objc);
    /// Starts the current task of the tracker.
    void GetTasks(const Handle<SceneObject>& objc);
    /// Moves on to the next task unless this one runs by itself.
    void checkTaskCount(const Handle<UEDialog::DlgScrollCellSetting>& cell);
    /// Closes it if it is one of `shouldCloseDlg`.
    void CloseDlgs(const Dialog& dlg);
    void CloseDlg(const Dialog& dlg);

protected:
    void Start() override;
    void Update() override;

private:
    void Process(const Dialog& dlg);
    void ProcessMain(const Dialog& dlg);
    void WalkServants(const Dialog& dlg);
    void WalkInventory(const Dialog& dlg);
    Routine DelayCheckDlgState(Weak<UEDialog::UEDlgPanel> dlg);
    Routine CheckAutoState(Handle<UEDialog::DlgScrollCellSetting> cell);
};

/// The switch of the automatic test.
class UEAutoTestData {
public:
    static UEAutoTestData& ShareInstance();
    /// 1 turns it on, and anything else off.
    void start(int isTest);

private:
    Handle<SceneObject> test;
    Handle<UEAutoTest> testComp;
};

} // namespace RUDavado
