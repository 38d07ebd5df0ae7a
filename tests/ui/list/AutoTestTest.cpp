#include "ui/list/ListTest.h"

#include "core/UEAutoTest.h"

using namespace Testing;

namespace {

using AutoTest = ListTest;

TEST_F(AutoTest, WalksTheTasksUntilOneRunsByItself) {
    const auto view = MakeView<DlgGridView>();
    Add<DlgButton>({}, source)->Name("Static_Sprite_Bg1");
    const Handle<SceneObject> running = AddObject({}, source);
    running->Name("Auto");
    running->SetActive(false);
    As<DlgScrollCellSetting>(source)->ContentIgnoreParent.Add(running);
    ASSERT_TRUE(lua.Run("view:InitView(3, nil, Selected); view:UpdateView(-1)"));

    const auto tester = Add<UEAutoTest>();
    tester->Enabled(false);
    const auto runPasses = [&](int count) {
        for (int i = 0; i < count; ++i) {
            tester->GetTasks(view->GetSceneObject());
            RunSeconds(1);
        }
    };
    runPasses(5);
    EXPECT_EQ(TakeNotes(), "select0 select1 select2 select0");
    As<DlgScrollCellSetting>(view->GetCell(1))->ContentIgnoreParent[0]->SetActive(true);
    runPasses(2);
    EXPECT_EQ(TakeNotes(), "select1 select1");
}

TEST_F(AutoTest, IsSwitchedOffAlsoAfterTwoStarts) {
    UEAutoTestData::ShareInstance().start(1);
    const Handle<SceneObject> first = SceneObject::Find("testObj");
    UEAutoTestData::ShareInstance().start(1);
    RunFrames();
    EXPECT_TRUE(first);
    EXPECT_EQ(SceneObject::Find("testObj"), first);
    UEAutoTestData::ShareInstance().start(0);
    RunFrames();
    EXPECT_FALSE(SceneObject::Find("testObj"));
}

} // namespace
