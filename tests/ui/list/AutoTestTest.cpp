/*
 * Drives the automatic tester over the tasks of a grid view and checks the life of the object it
 * runs on. The first test calls the passes by hand and reads from the notes which cells they
 * selected. The second starts, restarts and stops the shared instance across a change of level.
 */
#include "ui/list/ListTest.h"

#include "core/UEAutoTest.h"
#include "host/object/Level.h"

using namespace Testing;

namespace {

using AutoTest = ListTest;

TEST_F(AutoTest, WalksTheTasksUntilOneRunsByItself) {
    const auto view = MakeView<DlgGridView>();
    Add<DlgButton>({}, source)->Name("Static_Sprite_Bg1");
    const Handle<SceneObject> running = AddObject({}, source);
    running->Name("Auto");
    running->SetActive(false);
    // Only a marker of that name tells that the task runs by itself.
    const Handle<SceneObject> other = AddObject({}, source);
    other->Name("Other");
    As<DlgScrollCellSetting>(source)->ContentIgnoreParent.Add(other);
    As<DlgScrollCellSetting>(source)->ContentIgnoreParent.Add(running);
    ASSERT_TRUE(lua.Run("view:InitView(3, nil, Selected); view:UpdateView(-1)"));

    const auto tester = Add<UEAutoTest>();
    // Switched off so that its own updates add no passes: the notes then come from the calls in
    // runPasses alone.
    tester->Enabled(false);
    const auto runPasses = [&](int count) {
        for (int i = 0; i < count; ++i) {
            tester->GetTasks(view->GetSceneObject());
            RunSeconds(1);
        }
    };
    runPasses(5);
    EXPECT_EQ(TakeNotes(), "select0 select1 select2 select0");
    // The last selection was cell 0, so cell 1 is next. Its marker is entry 1, after the decoy;
    // once it is active, both passes stay on cell 1.
    As<DlgScrollCellSetting>(view->GetCell(1))->ContentIgnoreParent[1]->SetActive(true);
    runPasses(2);
    EXPECT_EQ(TakeNotes(), "select1 select1");

    // A task whose cell did not become selected is tried again.
    const auto unselected = As<DlgScrollCellSetting>(view->GetCell(0));
    unselected->Selected(false);
    tester->taskIndex = 0;
    tester->checkTaskCount(unselected);
    EXPECT_EQ(tester->taskIndex, 0);
}

TEST_F(AutoTest, IsSwitchedOffAlsoAfterTwoStarts) {
    UEAutoTestData::ShareInstance().start(1);
    const Handle<SceneObject> first = SceneObject::Find("testObj");
    UEAutoTestData::ShareInstance().start(1);
    RunFrames();
    EXPECT_TRUE(first);
    EXPECT_EQ(SceneObject::Find("testObj"), first);
    Level::Enter("next", {}, LevelLoadMode::Single);
    RunFrames();
    EXPECT_TRUE(first);
    UEAutoTestData::ShareInstance().start(0);
    RunFrames();
    EXPECT_FALSE(SceneObject::Find("testObj"));
}

} // namespace
