/*
 * Drives the grid, scroll, tab and free list views from Lua and from C++, then checks what scripts
 * were told, where cells and the selection marker sit, and what was logged. A typical test makes a
 * view, which the script then knows as the global `view`, calls an init method, then UpdateView,
 * and lets frames or seconds pass. Script callbacks append words such as "select1" to a shared
 * note list, and TakeNotes returns that list and empties it, so each check sees what happened
 * since the previous one. Order therefore matters: a TakeNotes left out or moved changes what the
 * next one must expect.
 */
#include "ui/list/ListTest.h"

#include "core/UEMonoTools.h"
#include "ui/control/UEDlgLabel.h"
#include "ui/list/control/UEDlgCell.h"
#include "ui/list/view/DlgFreeView.h"

#include <fmt/format.h>

using namespace Testing;

namespace {

using GridViews = ListTest;

// The creator returns early when a cell already has a script table, so a second round of "create"
// notes that comes with "shown" and "reset" shows the same tables being used again instead of new
// ones.
TEST_F(GridViews, SecondUpdateReusesTablesAndAHiddenOneWaits) {
    const auto view = MakeView<DlgGridView>();
    // The `quiet` metatable answers any missing callback name with a function that does nothing.
    // The view and its cells can thus call whatever hook they like, and just the hooks spelled out
    // here leave a note.
    ASSERT_TRUE(lua.Run(R"(
        local quiet = { __index = function() return function() end end }
        view:SetLuaTable(setmetatable({ _CS_UpdateView = function() Note("done") end }, quiet))
        view:SetOnUpdateViewCallback(function() Note("updated") end)
        view:InitView(2, function(cell)
            Created(cell)
            if cell:GetLuaTable() then return end
            cell:SetLuaTable(setmetatable({
                _CS_ResetCell = function() Note("reset") end,
                _CS_OnIsShowChanged = function() Note("shown") end,
                _CS_OnClickCell = function() Note("click") end,
            }, quiet))
        end, Selected)
        view:UpdateView(1))"));
    EXPECT_EQ(TakeNotes(), "create0 create1 select1 updated done");

    // While the view is hidden, two updates and a selection leave no note at all. Once it is shown
    // again, a single refresh runs for both updates, and it ends in select0 instead of select1,
    // because the SelectCell(0) made while hidden replaces the index passed to UpdateView.
    view->OwnObject().SetActive(false);
    ASSERT_TRUE(lua.Run("view:UpdateView(1); view:UpdateView(1); view:SelectCell(0, true, true)"));
    EXPECT_EQ(TakeNotes(), "");
    view->OwnObject().SetActive(true);
    RunFrames(2);
    EXPECT_EQ(TakeNotes(), "shown reset create0 shown reset create1 select0 updated done");

    // A tap on a cell that has a script table ends in its _CS_OnClickCell. The selection stays at
    // 0, whereas in the tests below a tap on a cell without a table selects it.
    TapRow(1);
    EXPECT_EQ(TakeNotes(), "click");
    EXPECT_EQ(view->CurSelectIndex, 0);

    int created = 0;
    // The creator is set before the release, so a count of 0 afterwards means that the release cut
    // it off, not that there was nothing to call.
    view->Init(2, [&](const Handle<DlgCellSetting>&, int) { ++created; }, {});
    container->ReleaseObjects();
    view->UpdateView(1);
    EXPECT_EQ(TakeNotes(), "") << "a released view still calls its scripts";
    EXPECT_EQ(created, 0) << "a released view still calls its creator";
    EXPECT_TRUE(lua.Eval<bool>("view:GetCell(0) == nil and view:GetCellList().Count == 0"))
        << "a released view keeps its cells";
}

TEST_F(GridViews, AReleasedViewControlHearsNoMoreSelections) {
    const auto view = MakeView<DlgGridView>();
    ASSERT_TRUE(lua.Run("view:InitView(3, nil, Selected) view:UpdateView(0)"));
    EXPECT_EQ(TakeNotes(), "select0");
    container->ReleaseObjects();
    // The call goes straight to the view component, which outlives its control. The selection must
    // no longer reach the script callback that was handed over through InitView.
    view->SelectCell(2, true, true);
    EXPECT_EQ(TakeNotes(), "");
}

// Removal takes cells out of the list but doesn't renumber the rest: after 1 and 3 go, the three
// cells left keep the indexes 0, 2 and 4.
TEST_F(GridViews, RemovingCellsInTurnRemovesExactlyThose) {
    const auto view = MakeView<DlgGridView>();
    // The global `cells` is fetched before the removals and read after them, so its count of 3
    // shows that the script holds the view's live list. Cell 1 alone has a script table, hence the
    // single "released1" although two cells go.
    ASSERT_TRUE(lua.Run(R"(
        view:InitView(5, nil, Selected)
        view:UpdateView(-1)
        cells = view:GetCellList()
        local one, three = view:GetCell(1), view:GetCell(3)
        one:SetLuaTable(setmetatable({ _CS_OnRelease = function() Note("released1") end },
                                     { __index = function() return function() end end }))
        view:RemoveCell(one)
        view:RemoveCell(three))"));
    EXPECT_EQ(TakeNotes(), "released1");
    RunFrames(2);
    EXPECT_EQ(view->GetCellCount(), 3);
    EXPECT_EQ(view->GetCreateCellCount(), 3);
    EXPECT_EQ(lua.Eval<int>("cells.Count"), 3);
    // Rows are places on screen, and these have closed up. Tapping rows 0, 1 and 2 therefore
    // reports the indexes 0, 2 and 4.
    for (int row = 0; row < 3; ++row)
        TapRow(row);
    EXPECT_EQ(TakeNotes(), "select0 select2 select4");
    EXPECT_EQ(lua.Eval<int>("view:GetSelectedCell().Index"), 4);
    // GetCell takes the place in the list, so GetCell(1) is the cell whose index is 2. Two cells
    // remain, and the next position has the y of the second row, 1 * -40. The earlier removals ran
    // without a selection and noted nothing, while this one runs with index 4 selected and reports
    // select0.
    ASSERT_TRUE(lua.Run(R"(
        view.hideInactive = false
        view:RemoveCell(view:GetCell(1))
        assert(view:GetNextPos(true).y == -40, view:GetNextPos(true).y))"));
    EXPECT_EQ(TakeNotes(), "select0") << "what is left is selected from its start";
}

TEST_F(GridViews, ScriptsSteerTheSelectionAndRotateOrClearTheCells) {
    const auto view = MakeView<DlgGridView>();
    // A full update replaces cells that have no script table, so `before` is stale after the
    // second UpdateView and must not be kept. MoveFirstCellToEnd changes the order and the indexes
    // at once, but the cell's place is checked after Reposition: fourth row, 3 * -40 = -120.
    ASSERT_TRUE(lua.Run(R"(
        view:InitView(4, nil, Selected)
        view:UpdateView(-1)
        local before = view:GetCell(1)
        view:UpdateView(-1)
        assert(view:GetCell(1) ~= before and view:GetCell(1).Index == 1, "a cell without a script table is reused")
        view.NotSelectIfIndexSame = true
        view:SelectCell(2, true, true)
        view:SelectCell(2, true, true)
        view:ForceSelectCell(2)
        view:ReselectCurCell()
        assert(view.NotSelectIfIndexSame)
        view:UnSelectCell(-1)
        assert(view.CurSelectIndex == -1 and not view:GetCell(2).Selected)
        first = view:GetCell(0)
        first.localScale = Host.Vector3(2, 2, 1)
        view:MoveFirstCellToEnd()
        assert(first.localScale.x == 1, "the moved cell is put back under the grid at unit scale")
        assert(view:GetCell(3) == first and first.Index == 3 and view:GetCell(0).Index == 0)
        view:Reposition()
        assert(first.localPosition.y == -120, first.localPosition.y)
        assert(view:GetSourceCellName() == "ItemCell"))"));
    // Four selections of index 2 give three notes. With NotSelectIfIndexSame set, the second
    // SelectCell(2) is swallowed, while ForceSelectCell and ReselectCurCell get through and leave
    // the flag set.
    EXPECT_EQ(TakeNotes(), "select2 select2 select2");

    // One cell is given a script table, so a single "released" is expected from clearing four
    // cells. The child count is read before any frame runs, which means that the cells must be
    // gone from the grid as soon as ClearCellList returns.
    ASSERT_TRUE(lua.Run(R"(
        local quiet = { __index = function() return function() end end }
        view:GetCell(0):SetLuaTable(setmetatable({ _CS_OnRelease = function() Note("released") end }, quiet))
        view:ClearCellList())"));
    EXPECT_EQ(TakeNotes(), "released");
    EXPECT_EQ(view->_uiGridBase->OwnTransform().ChildCount(), 0) << "the cells are destroyed";
    RunFrames(2);
    EXPECT_EQ(lua.Eval<int>("view:GetCellList().Count"), 0);
    EXPECT_EQ(view->GetCreateCellCount(), 4) << "the count stays for the next update";
    // Clearing empties the list but keeps the wanted count of 4, so an update right now would
    // bring back four cells. SetCellCount lowers that to 2 first.
    ASSERT_TRUE(lua.Run("view:SetCellCount(2) view:UpdateViewOnly(-1)"));
    EXPECT_EQ(lua.Eval<int>("view:GetCellList().Count"), 2);
}

// With four cells the valid indexes are 0 to 3. The loop tries -1, the first index past the end
// (4) and one further out (9), and each must end as -1.
TEST_F(GridViews, ASelectionOutsideTheCountClearsItAndTheMarker) {
    const auto view = MakeView<DlgGridView>();
    const Handle<Transform> marker = AddMarker();
    SelectChange badge;
    badge._selectType = SelectChange::SelectType::ActiveObj;
    badge._target = AddSprite("red", 8, 8, {}, source)->GetTransform();
    source->_selectChanges.Add(badge);
    ASSERT_TRUE(lua.Run("view:InitView(4, nil, Selected); view:UpdateView(-1)"));
    for (const int outside : {-1, 4, 9}) {
        lua.Set("outside", outside);
        ASSERT_TRUE(lua.Run("view:SelectCell(2, true, true)"));
        // The half second lets the marker finish its slide to cell 2, so that it is known to be
        // visible before the selection is cleared.
        RunSeconds(0.5);
        ASSERT_TRUE(marker->OwnObject().ActiveInHierarchy());
        ASSERT_TRUE(lua.Run("view:SelectCell(outside, true, true)"));
        RunSeconds(0.5);
        EXPECT_EQ(view->CurSelectIndex, -1) << outside;
        EXPECT_FALSE(marker->OwnObject().ActiveInHierarchy()) << outside;
        EXPECT_TRUE(badge._target->OwnObject().ActiveInHierarchy()) << outside << ": only the marker goes";
        // The selection outside the range doesn't call the script back, so the note of the valid
        // selection stands alone.
        EXPECT_EQ(TakeNotes(), "select2") << outside;
    }

    // The cells at places 1 and 3 of the list now both carry index 1. The search must settle on
    // the later one, and the two calls below give one note between them.
    view->GetCell(3)->Index(1);
    ASSERT_TRUE(lua.Run("view:SelectCell(1, false, true) view:SelectCell(1, true, true)"));
    EXPECT_EQ(TakeNotes(), "select1");
    EXPECT_TRUE(view->GetCell(3)->Selected() && !view->GetCell(1)->Selected()) << "the last cell of an index is chosen";

    std::string pressed;
    view->SetOnLongPressCallback(
        [&](const Handle<DlgCellSetting>&, int index) { pressed += "press" + std::to_string(index) + " "; });
    // Three of the four calls must stay silent: the first because its second argument is false,
    // the second because index 4 equals the count, and the last because the container has released
    // its objects. The blank in "press2 " comes from the callback above.
    view->LongPressCell(2, false);
    view->LongPressCell(4, true);
    view->LongPressCell(2, true);
    container->ReleaseObjects();
    view->LongPressCell(1, true);
    EXPECT_EQ(pressed, "press2 ");

    view->Clear();
    // The index is set by hand after Clear, so that a SelectCell(-1) that did its usual work would
    // be seen turning 3 into -1.
    view->CurSelectIndex = 3;
    view->SelectCell(-1, true, true);
    EXPECT_EQ(view->CurSelectIndex, 3) << "a view without cells selects nothing, not even none";
}

// Each case takes one part away before InitView and names the error it must cause. A case without
// an error text must initialise, which is how the inactive grid is shown to be found.
TEST_F(GridViews, AViewLacksNoPartThatItNeedsAndFindsAnInactiveGrid) {
    const struct {
        const char* lacking;
        // The lambdas capture nothing, so they convert to plain function pointers and fit in a
        // constant table.
        void (*take)(DlgGridView&, DlgCellSetting&);
        const char* error;
    } cases[] = {
        {"source", [](DlgGridView& v, DlgCellSetting&) { v._sourceCellObj = {}; }, "_sourceCellObj == null !"},
        {"cell", [](DlgGridView&, DlgCellSetting& c) { UEMonoTools::Destroy(Handle<DlgCellSetting>(&c), true); },
         "Cannot GetComponent on _sourceCellObj !"},
        {"grid",
         [](DlgGridView& v, DlgCellSetting&) { UEMonoTools::Destroy(v.GetComponentInChildren<DlgGrid>(true), true); },
         "_uiGrid == null"},
        {"nothing",
         [](DlgGridView& v, DlgCellSetting&) { v.GetComponentInChildren<DlgGrid>()->OwnObject().SetActive(false); },
         nullptr},
    };
    for (const auto& c : cases) {
        const auto view = MakeView<DlgGridView>();
        c.take(*view, *source);
        RunFrames(1);
        ASSERT_TRUE(lua.Run("view:InitView(3, nil, nil)"));
        EXPECT_EQ(log.Errors().empty(), !c.error) << "without " << c.lacking;
        if (c.error)
            EXPECT_EQ(log.Count(c.error), 1) << "without " << c.lacking;
        EXPECT_EQ(view->IsInited(), !c.error) << "without " << c.lacking;
        // The next round checks whether the error log is empty, so an error left over from this
        // round would make the last case fail.
        log.Clear();
        view->OwnObject().SetActive(false);
    }

    // A source cell outside the view is reported, and still serves.
    const auto view = MakeView<DlgGridView>();
    source->OwnTransform().SetParent(root->GetTransform());
    ASSERT_TRUE(lua.Run("view:InitView(3, nil, nil)"));
    EXPECT_EQ(log.Count("InitSorceCell Error : source cell is not child of view !"), 1);
    EXPECT_TRUE(view->IsInited());
    log.Clear();
}

// UpdateViewOnly refills the cells that exist: it applies the new selection but moves neither the
// cells nor the scroll position. The shift of 7 and the scroll to the bottom are there to be lost
// if it did.
TEST_F(GridViews, ARefreshSetsTheCountAndTheSelectionAndARefillKeepsPlacesAndScroll) {
    const auto view = MakeView<DlgScrollView>();
    // No time between neighbouring cells, so the slide-in of all twelve is over within the half
    // second below and doesn't disturb the measured places.
    source->_animDiffTime = 0;
    AddSlideIn();
    ASSERT_TRUE(lua.Run("view:InitView(12, nil, Selected); view:UpdateView(3); view:ScrollToBottom(false)"));
    RunSeconds(0.5);
    EXPECT_EQ(TakeNotes(), "select3");
    const Handle<DlgCellSetting> last = view->GetCell(11);
    last->OwnTransform().LocalPosition(last->OwnTransform().LocalPosition() + Vector3(7, 0, 0));
    ASSERT_TRUE(lua.Run("view:UpdateViewOnly(5)"));
    RunFrames(2);
    EXPECT_EQ(TakeNotes(), "select5");
    EXPECT_NEAR(PlaceOf(last).x, 7, 0.01f) << "a refill moved a cell";
    // Shown from the start, row 0 lies at 80 and row 11 would lie at 80 - 11 * 40 = -360. Scrolled
    // to the bottom, row 11 lies at -80, so a refill that reset the scroll would miss by 280.
    EXPECT_NEAR(PlaceOf(last).y, -80, 0.2f) << "a refill scrolled back";

    ASSERT_TRUE(lua.Run("view:UpdateView(-1)"));
    EXPECT_EQ(view->CurSelectIndex, -1);
    // The view is left at the bottom and then emptied. The first AddCell must begin again at index
    // 0 and bring the scroll back to the start, where row 0 lies at 80.
    ASSERT_TRUE(lua.Run(R"(
        view:ScrollToBottom(false)
        view:ClearCellList()
        assert(view:AddCell().Index == 0 and view:AddCell().Index == 1))"));
    RunFrames(2);
    EXPECT_NEAR(PlaceOf(view->GetCell(0)).y, 80, 0.2f) << "a first cell added is not shown from the start";
    ASSERT_TRUE(lua.Run("view:SetCellCount(0); view:UpdateView(-1)"));
    EXPECT_EQ(view->GetCellCount(), 0);
    EXPECT_FALSE(view->OwnTransform().Find("ResPool")) << "a pool that was not asked for";
}

// For a cell without a script table the view applies the select changes itself. For one with a
// table it leaves them to the script, as the last part of the test shows.
TEST_F(GridViews, ACellShowsItsIndexAndItsScriptAloneDecidesWhatItsSelectionShows) {
    const auto make = [this] {
        const auto view = MakeView<DlgGridView>();
        source->IndexLabel = Add<Label>({}, source);
        SelectChange dot;
        // InactiveObj means that the target is hidden while the cell is selected, so a visible dot
        // stands for "not selected" throughout this test.
        dot._selectType = SelectChange::SelectType::InactiveObj;
        dot._target = AddSprite("red", 8, 8, {}, source)->GetTransform();
        source->_selectChanges.Add(dot);
        return view;
    };
    const auto view = make();
    view->_cellSize = {60, 40};
    source->HideOutofViewEffect = true;
    source->EffectNodes.Add(AddObject({}, source));
    const Handle<Transform> marker = AddMarker();
    ASSERT_TRUE(lua.Run(R"(
        function Scripted(cell) cell:SetLuaTable(setmetatable({}, { __index = function() return function() end end })) end
        view:InitView(4, nil, Selected)
        view:UpdateView(0))"));
    const auto dotOf = [](const Handle<DlgCellSetting>& cell) { return cell->_selectChanges[0]._target; };
    EXPECT_EQ(view->GetCell(2)->IndexLabel->Text(), "2");
    // The corners run clockwise from the bottom left. They span 55 by 35, which is 2.5 less on
    // each side than the 60 by 40 cell: 60 / 2 - 2.5 = 27.5 and 40 / 2 - 2.5 = 17.5.
    const DlgCellSetting::FlatCorners corners = view->GetCell(2)->GetCorners(true);
    EXPECT_THAT(corners, testing::ElementsAre(Vector2(-27.5f, -17.5f), Vector2(-27.5f, 17.5f), Vector2(27.5f, 17.5f),
                                              Vector2(27.5f, -17.5f)));
    RunFrames(2);
    EXPECT_TRUE(view->GetCell(3)->EffectNodes[0]->ActiveSelf()) << "a cell outside any scroll view hid its effects";
    EXPECT_FALSE(dotOf(view->GetCell(0))->OwnObject().ActiveSelf());
    EXPECT_TRUE(dotOf(view->GetCell(1))->OwnObject().ActiveSelf());

    // Setting the property changes that one cell and goes past the view, so the marker stays in
    // cell 0 and no note is written. Moving the selection as a whole takes SelectCell or
    // ForceSelectCell.
    ASSERT_TRUE(lua.Run("view:GetCell(3).Selected = true"));
    EXPECT_EQ(marker->Parent(), view->GetCell(0)->GetTransform()) << "a selection by itself moved the marker";
    ASSERT_TRUE(lua.Run("view:ForceSelectCell(2)"));
    EXPECT_EQ(marker->Parent(), view->GetCell(2)->GetTransform()) << "a selection without a slide docks at once";

    EXPECT_THAT(view->GetCell(2)->ToString(), testing::EndsWith(" : 2"));
    ASSERT_FALSE(dotOf(view->GetCell(2))->OwnObject().ActiveSelf());
    view->GetCell(2)->Show(false);
    EXPECT_TRUE(dotOf(view->GetCell(2))->OwnObject().ActiveSelf()) << "hiding undid the selected look";
    EXPECT_NE(marker->Parent(), view->GetCell(2)->GetTransform()) << "a hidden cell keeps the marker";
    view->GetCell(2)->Show(true);
    // The selected look was undone by Show(false). It is applied again by hand here, so that
    // ClearAllChanges has something to undo.
    view->GetCell(2)->ApplySelectChange(true);
    ASSERT_FALSE(dotOf(view->GetCell(2))->OwnObject().ActiveSelf());
    ASSERT_TRUE(lua.Run("view:ClearAllChanges()"));
    EXPECT_TRUE(dotOf(view->GetCell(2))->OwnObject().ActiveSelf()) << "clearing kept what the selection changed";

    view->IsTesting = true;
    TapRow(1);
    // One note for UpdateView(0), one for ForceSelectCell(2) and one for the tap. The direct write
    // to cell 3's Selected property left none.
    EXPECT_EQ(TakeNotes(), "select0 select2 select1");
    std::string pressed;
    view->SetOnLongPressCallback([&](const Handle<DlgCellSetting>&, int index) { pressed = std::to_string(index); });
    view->GetCell(3)->LongPressCell();
    EXPECT_EQ(pressed, "3");
    // Row 0 lies at y = 80 and rows are 40 apart, so y = 0 is row 2. The callback overwrites the
    // "3" of the direct call, which makes "2" proof that the held finger came through.
    Finger::Down(At(0, 0));
    RunSeconds(1.5);
    Finger::Up(At(0, 0));
    EXPECT_EQ(pressed, "2") << "a hold on a cell reaches its view";

    view->OwnObject().SetActive(false);
    const auto scripted = make();
    // `view` now names the second view. Its cells get a table from Scripted that answers any hook
    // with a function doing nothing, so cell 1 is selected and yet its dot stays visible.
    ASSERT_TRUE(lua.Run("view:InitView(2, Scripted, Selected); view:UpdateView(1)"));
    EXPECT_TRUE(dotOf(scripted->GetCell(1))->OwnObject().ActiveSelf()) << "the cell's script did not hide it";
}

// Staggering applies to the entry group, -1, and not to group 3 on the same cell. Centring a tween
// on the cell's place applies to the cell's own tweens and not to those of its children.
TEST_F(GridViews, EntryTweensOfOtherGroupsAndOfPartsKeepWhatWasAuthored) {
    const auto view = MakeView<DlgGridView>();
    source->_animDiffTime = 0.1f;
    AddSlideIn(3)->delay = 0.05f;
    const Handle<PositionTween> wave = AddObject({}, source)->AddComponent<PositionTween>();
    wave->Enabled(false);
    wave->tweenGroup = -1;
    wave->from = {0, 10, 0};
    wave->duration = 0.1f;
    ASSERT_TRUE(lua.Run("view:InitView(4, nil, nil) view:UpdateView(-1) view:UpdateView(-1)"));
    RunSeconds(0.6);
    const Handle<DlgCellSetting> cell = view->GetCell(3);
    EXPECT_EQ(cell->GetComponent<PositionTween>()->delay, 0.05f) << "another group is not staggered";
    Handle<PositionTween> part;
    // The search returns the cell's own tweens as well, so the owner is compared to find the one
    // on the child object.
    for (const Handle<PositionTween>& tween : cell->GetComponentsInChildren<PositionTween>(true)) {
        if (&tween->OwnObject() != &cell->OwnObject())
            part = tween;
    }
    ASSERT_TRUE(part);
    // The child's tween had no delay of its own, so cell 3 gives 3 * 0.1 = 0.3. Its start stays at
    // (0, 10, 0); adding the cell's place would have brought in the -120 of the fourth row.
    EXPECT_NEAR(part->delay, 0.3f, 1e-5f);
    EXPECT_EQ(part->from, Vector3(0, 10, 0)) << "a part moves in its own space";
}

TEST_F(GridViews, ACellsStoredActionRunsOnceAndItSoundsAsACell) {
    const auto view = MakeView<DlgGridView>();
    ASSERT_TRUE(lua.Run("view:InitView(2, nil, nil) view:UpdateView(-1)"));
    const Handle<DlgCellSetting> cell = view->GetCell(1);
    ASSERT_FALSE(cell->Selected());
    // The update has already used up the stored action, which binds the cell as unselected.
    // Selecting the cell first makes a second run visible, as it would reset the flag.
    cell->Selected(true);
    cell->InvokeBeforeCreateCellCallback();
    EXPECT_TRUE(cell->Selected()) << "the binding ran again";

    // The using declarations give the two static members public names in this local struct, so the
    // test can reach them without any change to DlgButton.
    struct Defaults : DlgButton {
        using DlgButton::msButtonDefaultSound;
        using DlgButton::msCellDefaultSound;
    };
    // Both names are replaced with different words, so the result tells which of the two was
    // taken. They are static and shared by the whole process, so the old values are put back
    // below. The check in between is an EXPECT, which doesn't return early and so can't skip that.
    const std::string button = std::exchange(Defaults::msButtonDefaultSound, "button");
    const std::string single = std::exchange(Defaults::msCellDefaultSound, "cell");
    EXPECT_EQ(cell->GetDefaultSoundName(), "cell");
    Defaults::msButtonDefaultSound = button;
    Defaults::msCellDefaultSound = single;
}

// The list of parts holds a label at 0 and a null entry at 1. An index outside the list, 2 or -1,
// quietly gives nothing. The null entry is logged as an error unless the second argument is false.
TEST_F(GridViews, ACellControlMakesEachOfItsPartsOnceAndOnlyForTheParts) {
    const auto view = MakeView<DlgGridView>();
    const Handle<SceneObject> spare = AddObject({}, source);
    spare->AddComponent<DlgButton>();
    spare->SetActive(false);
    source->_cellComponents.Add(Add<Label>({}, source)->GetSceneObject());
    source->_cellComponents.Add(nullptr);
    SelectChange dot;
    dot._selectType = SelectChange::SelectType::InactiveObj;
    dot._target = AddSprite("red", 8, 8, {}, source)->GetTransform();
    source->_selectChanges.Add(dot);
    ASSERT_TRUE(lua.Run("view:InitView(2, nil, nil); view:UpdateView(-1)"));
    const Ref<UEDlgCell> cell = As<UEDlgCell>(view->GetCell(1)->GetObject());
    ASSERT_TRUE(cell);
    const Ref<UEDlgLabel> label = cell->GetCellComponent<UEDlgLabel>(0);
    ASSERT_TRUE(label);
    // The second request returns the same control, so callers may ask repeatedly without building
    // up new wrappers around one label.
    EXPECT_EQ(cell->GetCellComponent<UEDlgLabel>(0), label);
    EXPECT_FALSE(cell->GetCellComponent<UEDlgLabel>(2));
    EXPECT_FALSE(cell->GetCellComponent<UEDlgLabel>(-1));
    EXPECT_FALSE(cell->GetCellComponent<UEDlgLabel>(1, false));
    EXPECT_EQ(log.Errors(), "");
    EXPECT_FALSE(cell->GetCellComponent<UEDlgLabel>(1));
    EXPECT_EQ(log.Count("but cellComponents[1] is null"), 1);
    log.Clear();

    // Its buttons are all those below it, hidden ones too.
    EXPECT_EQ(view->GetCell(1)->GetButtons().Count(), 2);

    // On an inactive cell ApplySelectChange has no effect, and the change isn't kept for later
    // either: the dot is still visible after the cell is shown again. The same call on the active
    // cell then hides it.
    view->GetCell(1)->OwnObject().SetActive(false);
    cell->ApplySelectChange(true);
    view->GetCell(1)->OwnObject().SetActive(true);
    EXPECT_TRUE(view->GetCell(1)->_selectChanges[0]._target->OwnObject().ActiveSelf()) << "a hidden cell changed";
    cell->ApplySelectChange(true);
    EXPECT_FALSE(view->GetCell(1)->_selectChanges[0]._target->OwnObject().ActiveSelf());
}

TEST_F(GridViews, ScriptsSetTheLinesAndMeasureTheBlock) {
    const auto view = MakeView<DlgGridView>();
    // Five cells at two to a line fill three lines, so the block is 2 * 40 = 80 wide and 3 * 40 =
    // 120 high. Its centre is the middle of the outermost cell places: x = (0 + 40) / 2 = 20 and y
    // = (0 - 80) / 2 = -40.
    ASSERT_TRUE(lua.Run(R"(
        view.rowCount = 2
        assert(view.rowCount == 2 and view.cellSize.x == 40)
        view:InitView(5, nil, nil)
        view:UpdateView(-1)
        assert(view:GetViewWidth() == 80 and view:GetViewHeight() == 120, view:GetViewWidth() .. " " .. view:GetViewHeight())
        local centre = view:GetViewCenterPosition()
        assert(centre.x == 20 and centre.y == -40, centre.x .. " " .. centre.y)
        view.cellSize = Host.Vector2(10, 20)
        assert(view.cellSize.y == 20))"));
}

TEST_F(GridViews, ScriptsSwitchTheTweensAndCloseTheGapOfAHiddenCell) {
    const auto view = MakeView<DlgGridView>();
    // With three cells, GetNextPos(true) has the y of the last one, -80. Once cell 1 is hidden and
    // hideInactive is on, Reposition moves cell 2 up into the gap at -40, and the next position
    // follows it. Changing hideInactive must leave both tween switches as they were.
    ASSERT_TRUE(lua.Run(R"(
        view:InitView(3, nil, nil)
        view:UpdateView(-1)
        assert(view:GetCellCount() == 3 and view.PlayTweenOnEnable and view.PlayTweenOnUpdateView)
        view.PlayTweenOnEnable = false
        view.PlayTweenOnUpdateView = false
        view.hideInactive = false
        assert(not view.hideInactive)
        view.hideInactive = true
        assert(view.hideInactive and not view.PlayTweenOnEnable and not view.PlayTweenOnUpdateView)
        gap = view:GetCell(1).localPosition.y
        assert(gap == -40 and view:GetNextPos(true).y == view:GetCell(2).localPosition.y)
        view:GetCell(1):Show(false)
        view:Reposition()
        view:PlayCellTween())"));
    EXPECT_LT(Vector3::Distance(lua.Eval<Vector3>("return view:GetNextPos(false)"), view->GetNextPos(false)), 0.01f);
    RunFrames(2);
    EXPECT_FALSE(view->PlayTweenOnEnable || view->PlayTweenOnUpdateView);
    EXPECT_TRUE(lua.Eval<bool>("view:GetCell(2).localPosition.y == gap and view:GetNextPos(true).y == gap"));
    source->OwnTransform().LocalPosition({0, 0, 5});
    EXPECT_EQ(view->GetNextPos(true).z, 5) << "the next cell lies as deep as its source";
    // GetNextPos(true) is in the grid's own space and GetNextPos(false) in world space. Just x and
    // y are compared, because the source was moved to depth 5 after the cells were laid out.
    const Vector3 world = view->GetCell(2)->OwnTransform().Position() - view->GetNextPos(false);
    EXPECT_LT(world.XY().Magnitude(), 0.01f) << "the next place is not given in world space";
}

// The count goes from 5 to 2 to 4. The four cells at the end must all come from the first five
// clones, renamed and placed for their new indexes.
TEST_F(GridViews, PooledClonesAreReusedAndShareOneSlidingMarker) {
    const auto view = MakeView<DlgGridView>();
    view->UseResPool = true;
    const Handle<Transform> marker = AddMarker();
    ASSERT_TRUE(lua.Run("function Fill(count) view:InitView(count, nil, Selected); view:UpdateView(count - 1) end"));
    ASSERT_TRUE(lua.Run("Fill(5)"));
    const DlgCellViewBase::CellList clones = view->GetCellList();
    ASSERT_TRUE(lua.Run("Fill(2); Fill(4)"));
    RunFrames(2);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(clones.Contains(view->GetCell(i)));
        EXPECT_EQ(view->GetCell(i)->Name(), std::to_string(i) + "_ItemCell");
        EXPECT_EQ(view->GetCell(i)->GetCenterPos(), Vector2(0, -40.0f * i));
    }
    EXPECT_EQ(marker->Parent(), view->GetCell(3)->GetTransform());
    EXPECT_FALSE(view->OwnTransform().Find("ResPool")->OwnObject().ActiveSelf()) << "free clones are drawn";

    // The marker starts in row 3 at 80 - 3 * 40 = -40 and heads for row 0 at 80. After three
    // frames it must lie strictly between the two, which rules out both a marker that hasn't moved
    // and one that jumped.
    Finger::Tap(At(0, 80));
    RunFrames(3);
    EXPECT_GT(PlaceOf(marker).y, -35);
    EXPECT_LT(PlaceOf(marker).y, 75);
    RunSeconds(0.6);
    EXPECT_EQ(marker->Parent(), view->GetCell(0)->GetTransform());
    EXPECT_THAT(marker->LocalPosition(), IsAt(0, 0, 0));
    TapRow(2);
    // Each Fill selects its last cell, which gives 4, 1 and 3. The two taps add 0 and 2.
    EXPECT_EQ(TakeNotes(), "select4 select1 select3 select0 select2");
}

TEST_F(GridViews, TheMarkerDocksAtOnceFromAHiddenCellAndOnlyInTheSelectedItemsCell) {
    const auto view = MakeView<DlgGridView>();
    const Handle<Transform> marker = FillWithMarker(4);
    ASSERT_EQ(marker->Parent(), view->GetCell(0)->GetTransform());
    // No time passes between this selection and the check, so the marker has to dock inside the
    // SelectCell call itself.
    view->GetCell(0)->OwnObject().SetActive(false);
    ASSERT_TRUE(lua.Run("view:SelectCell(2, false, true)"));
    EXPECT_EQ(marker->Parent(), view->GetCell(2)->GetTransform()) << "no slide out of a hidden cell";

    ASSERT_TRUE(lua.Run("view:SelectCell(1, false, true)"));
    view->GetCell(1)->Index(9); // bound to another item while the marker slides
    RunSeconds(0.5);
    // When the slide ends, the target cell's index is 9 while the selection is still 1. Docking
    // compares the two again, so a cell reused for another item doesn't end up with the marker.
    EXPECT_NE(marker->Parent(), view->GetCell(1)->GetTransform());
}

// During a slide the marker remains a child of the cell it leaves and changes parent at the end.
// Hiding that cell would hide the marker with it, so Show(false) must finish the move at once.
TEST_F(GridViews, HidingACellThatSlidesItsMarkerDocksTheMarkerAndStopsTheSlide) {
    const auto view = MakeView<DlgGridView>();
    const Handle<Transform> marker = FillWithMarker(4);
    ASSERT_TRUE(lua.Run("view:SelectCell(2, false, true)"));
    RunSeconds(0.05);
    ASSERT_EQ(marker->Parent(), view->GetCell(0)->GetTransform());
    view->GetCell(0)->Show(false);
    EXPECT_EQ(marker->Parent(), view->GetCell(2)->GetTransform());
    // Time passes after the docking so that a tween still running would push the marker away from
    // the centre of its new cell.
    RunSeconds(0.05);
    EXPECT_THAT(marker->LocalPosition(), IsAt(0, 0, 0)) << "the slide ran on";

    // A slide that ended is over for its cell: hiding that cell while another slide runs leaves that one alone.
    view->GetCell(0)->Show(true);
    ASSERT_TRUE(lua.Run("view:SelectCell(1, false, true)"));
    RunSeconds(0.5);
    ASSERT_EQ(marker->Parent(), view->GetCell(1)->GetTransform());
    ASSERT_TRUE(lua.Run("view:SelectCell(3, false, true)"));
    RunSeconds(0.05);
    // Cell 2 was the start of the slide that has just ended, not of the one running from 1 to 3.
    // The marker must stay in cell 1 until the running slide is done.
    view->GetCell(2)->Show(false);
    EXPECT_EQ(marker->Parent(), view->GetCell(1)->GetTransform());
    RunSeconds(0.5);
    EXPECT_EQ(marker->Parent(), view->GetCell(3)->GetTransform());

    // A slide that cannot play, being of another group, docks the marker at once.
    marker->GetComponent<PositionTween>()->tweenGroup = 5;
    ASSERT_TRUE(lua.Run("view:SelectCell(1, false, true)"));
    EXPECT_EQ(marker->Parent(), view->GetCell(1)->GetTransform());
}

// Delays are worked out by matching a cell's tweens with those of the source. If the numbers
// differ there is no reliable match, and the cell's tweens are left alone.
TEST_F(GridViews, ACellWithOtherTweensThanItsSourceKeepsThemAsTheyAre) {
    const auto view = MakeView<DlgGridView>();
    source->_animDiffTime = 0.1f;
    AddSlideIn()->delay = 0.05f;
    AddSlideIn(3);
    // Bound before its tweens are first gathered: one with more, one with fewer.
    view->Init(
        4,
        [](const Handle<DlgCellSetting>& cell, int index) {
            if (index == 2)
                cell->OwnObject().AddComponent<PositionTween>()->Enabled(false);
            if (index == 3)
                UEMonoTools::Destroy(cell->OwnObject().GetComponents<PositionTween>()[1], true);
        },
        nullptr);
    view->UpdateView(-1);
    const auto delayOf = [&](int index) { return view->GetCell(index)->GetComponent<PositionTween>()->delay; };
    // Cell 1 still has the two tweens of its source and gets 0.05 + 1 * 0.1 = 0.15. By the same
    // sum cells 2 and 3 would get 0.25 and 0.35, but with three tweens and one tween they keep the
    // authored 0.05.
    EXPECT_FLOAT_EQ(delayOf(1), 0.15f);
    EXPECT_FLOAT_EQ(delayOf(2), 0.05f);
    EXPECT_FLOAT_EQ(delayOf(3), 0.05f);
}

TEST_F(GridViews, AFullUpdateBindsItsCellsUnselectedBeforeItSelects) {
    const auto view = MakeView<DlgGridView>();
    ASSERT_TRUE(lua.Run("view:InitView(3, nil, nil) view:UpdateView(1)"));
    ASSERT_TRUE(view->GetCell(1)->Selected());
    // The cell is fetched again after this call, because a full update may have put another object
    // at the same index.
    ASSERT_TRUE(lua.Run("view:UpdateView(-1)"));
    EXPECT_FALSE(view->GetCell(1)->Selected());
}

// The grey look must go when the cell leaves the view, not when it is next used. The handle is
// therefore taken beforehand and checked while the cell lies unused after the count fell from 3 to
// 2.
TEST_F(GridViews, APooledCellIsClearedWhenItIsDropped) {
    const auto view = MakeView<DlgGridView>();
    view->UseResPool = true;
    ASSERT_TRUE(lua.Run("view:InitView(3, nil, nil) view:UpdateView(-1)"));
    RunFrames(1);
    const Handle<DlgCellSetting> dropped = view->GetCell(2);
    dropped->SetGray(true, true);
    ASSERT_TRUE(dropped->GetComponent<AtlasSprite>()->IsGray());
    ASSERT_TRUE(lua.Run("view:InitView(2, nil, nil) view:UpdateView(-1)"));
    EXPECT_FALSE(dropped->GetComponent<AtlasSprite>()->IsGray());
}

// Each cell waits for its own delay plus its index times 0.1. Cell 0 starts after 0.05 s and cell
// 3 after 0.05 + 3 * 0.1 = 0.35 s. The second UpdateView must not add the stagger again.
TEST_F(GridViews, EntryTweensStaggerByIndexAroundEachCellsPlace) {
    const auto view = MakeView<DlgGridView>();
    AddMarker();
    source->_animDiffTime = 0.1f;
    AddSlideIn()->delay = 0.05f;
    AddSlideIn(3, {-100, 0, 0});
    AddSlideIn(4, {0, 50, 0})->worldSpace = true;
    ASSERT_TRUE(lua.Run(R"(
        view:InitView(4, function(cell)
            cell:SetLuaTable(setmetatable({ _CS_OnDefaultTweenFinish = function() Note("entered" .. cell.Index) end },
                                          { __index = function() return function() end end }))
        end, nil)
        view:UpdateView(-1)
        view:UpdateView(-1))"));
    RunSeconds(0.2);
    EXPECT_EQ(view->GetCell(0)->GetCenterPos(), Vector2(0, 0));
    EXPECT_EQ(view->GetCell(3)->GetCenterPos(), Vector2(100, -120));
    // This brings the clock to 0.33 s. A cell 3 that waited for the stagger of 0.3 alone would
    // already be moving, but with the authored 0.05 added it still stands at x = 100.
    RunSeconds(0.13);
    EXPECT_EQ(view->GetCell(3)->GetCenterPos(), Vector2(100, -120)) << "its authored delay comes first";
    RunSeconds(0.3);
    EXPECT_EQ(view->GetCell(3)->GetCenterPos(), Vector2(0, -120));
    EXPECT_EQ(TakeNotes(), "entered0 entered1 entered2 entered3");

    // The arguments are the tween group, whether to play forward, and a callback for the end.
    // "played" comes after the last cell's own "entered" note.
    ASSERT_TRUE(lua.Run("assert(view:PlayViewTween(-1, true, function() Note('played') end))"));
    RunSeconds(0.05);
    EXPECT_EQ(view->GetCell(3)->GetCenterPos(), Vector2(100, -120)) << "a script replays the entry";
    RunSeconds(0.5);
    EXPECT_EQ(view->GetCell(3)->GetCenterPos(), Vector2(0, -120));
    EXPECT_EQ(TakeNotes(), "entered0 entered1 entered2 entered3 played");
    ASSERT_TRUE(lua.Run("view:PlayCellTween()"));
    RunSeconds(0.05);
    EXPECT_EQ(view->GetCell(3)->GetCenterPos(), Vector2(100, -120)) << "a script plays the cell tween";
    RunSeconds(0.5);
    EXPECT_EQ(TakeNotes(), "entered0 entered1 entered2 entered3");

    ASSERT_TRUE(lua.Run("assert(view:PlayViewTween(3, true))"));
    RunSeconds(0.05);
    EXPECT_EQ(view->GetCell(3)->GetCenterPos(), Vector2(-100, -120)) << "another group, also around the cell";
    RunSeconds(0.5);
    EXPECT_EQ(view->GetCell(3)->GetCenterPos(), Vector2(0, -120));
    // Played backward, the tween ends on its starting offset, so the cells are left 100 to the
    // left of their places. The world space check below measures from there, which is why it
    // records the position first.
    ASSERT_TRUE(lua.Run("assert(view:PlayViewTween(3, false))"));
    RunSeconds(0.5);
    EXPECT_EQ(view->GetCell(3)->GetCenterPos(), Vector2(-100, -120)) << "played backward, it ends where it starts";

    // One in world space plays around the cell's place in the world.
    const Vector3 rest = view->GetCell(3)->OwnTransform().Position();
    ASSERT_TRUE(lua.Run("assert(view:PlayViewTween(4, true))"));
    RunSeconds(0.05);
    EXPECT_THAT(view->GetCell(3)->OwnTransform().Position(), IsNear(rest + Vector3(0, 50, 0), 0.01f));
    RunSeconds(0.5);
    EXPECT_THAT(view->GetCell(3)->OwnTransform().Position(), IsNear(rest, 0.01f));
}

// The two switches act independently: one lets a refresh start the slide-in, the other lets
// enabling the view do so. In the last case both are on, but the view was never initialised, so
// neither event may play anything.
TEST_F(GridViews, CellTweensPlayOnARefreshOrAnEnableWhereSwitchedOn) {
    const struct {
        bool onUpdateView;
        bool onEnable;
        bool inited;
        bool refreshPlays;
        bool enablePlays;
    } cases[] = {{true, true, true, true, true},
                 {false, true, true, false, true},
                 {true, false, true, true, false},
                 {true, true, false, false, false}};
    for (const auto& c : cases) {
        const auto view = MakeView<DlgGridView>();
        view->PlayTweenOnUpdateView = c.onUpdateView;
        view->PlayTweenOnEnable = c.onEnable;
        AddSlideIn();
        if (c.inited)
            ASSERT_TRUE(lua.Run("view:InitView(2, nil, nil); view:UpdateView(-1)"));
        // Without InitView there are no cells to look at, so the source cell is watched instead.
        const Handle<Component> watched = c.inited ? Handle<Component>(view->GetCell(0)) : Handle<Component>(source);
        RunFrames(1);
        // The slide-in starts far to the right, so an x above 1 after a single frame means that it
        // is playing. The difference of the two pointers is the number of the case.
        EXPECT_EQ(watched->OwnTransform().LocalPosition().x > 1, c.refreshPlays) << "refresh, case " << &c - cases;
        // Lets the first slide finish, so that an x above 1 after the view is enabled again can't
        // be left over from the refresh.
        RunSeconds(0.5);
        view->OwnObject().SetActive(false);
        view->OwnObject().SetActive(true);
        RunFrames(1);
        EXPECT_EQ(watched->OwnTransform().LocalPosition().x > 1, c.enablePlays) << "enable, case " << &c - cases;
        view->OwnObject().SetActive(false);
    }
}

// Tapping row 0 while tab 0 is current gives no note, so "select0" comes from UpdateView alone.
TEST_F(GridViews, TabsTakeTheirNamesAndIgnoreTheCurrentOne) {
    const auto view = MakeView<DlgTabView, DlgGrid, DlgTabCellSetting>();
    As<DlgTabCellSetting>(source)->_name = Add<Label>({}, source);
    ASSERT_TRUE(lua.Run("view:InitTabView({'Bag', 'Map'}, Selected); view:UpdateView(0)"));
    RunFrames(2);
    TapRow(0);
    TapRow(1);
    EXPECT_EQ(TakeNotes(), "select0 select1");
    EXPECT_EQ(lua.Eval<std::string>("view:GetCell(1)._name.text"), "Map");
    EXPECT_EQ(lua.Eval<std::string>("view:GetCell(0):InitTabCell('Shop') return view:GetCell(0)._name.text"), "Shop");
    // The reference keeps the tab's control alive past the release, which makes it possible to see
    // that its label was dropped.
    const Ref<UEDlgTabCell> tab = As<UEDlgTabCell>(view->GetCell(0)->GetObject());
    ASSERT_TRUE(tab && tab->_name);
    container->ReleaseObjects();
    EXPECT_FALSE(tab->_name) << "a released tab keeps its label's control";
}

TEST_F(GridViews, LayoutSettingsReachTheGridAndTheBackgroundFitsAroundItsCells) {
    // Four cells, two to a column: (0, 0), (0, -40), (40, 0) and (40, -40) in the grid, unless a setting moves them.
    const struct {
        const char* setting;
        void (*set)(DlgGridView&);
        // Added on both sides of the block: 80 + 2 * 10 = 100 wide and 80 + 2 * 5 = 90 high. The
        // fraction case, 2 * 0.45 = 0.9, must not add a unit to the 80.
        Vector2 gap;
        // A lower limit for each axis: a width of 100 is raised to 150, while a limit of 0 leaves
        // the height of 90 as it is.
        Vector2 least;
        Vector2 last;
        // The span of the cell places plus one cell of 40. In the sheared case x runs from 0 to 45
        // and y from 3 to -40, which gives 45 + 40 = 85 and 43 + 40 = 83.
        Vector2 size;
        // The middle of the outermost cell places: (0 + 45) / 2 = 22.5 and (3 - 40) / 2 = -18.5
        // when sheared, or (0 - 50) / 2 = -25 when staggered.
        Vector2 centre;
    } cases[] = {
        {"a gap", nullptr, {10, 5}, {}, {40, -40}, {100, 90}, {20, -20}},
        {"a least width", nullptr, {10, 5}, {150, 0}, {40, -40}, {150, 90}, {20, -20}},
        {"a fraction", nullptr, {0.45f, 0}, {}, {40, -40}, {80, 80}, {20, -20}},
        {"to the left", [](DlgGridView& v) { v._directToLeft = true; }, {}, {}, {-40, -40}, {80, 80}, {-20, -20}},
        {"centred", [](DlgGridView& v) { v._isCenterAlign = true; }, {}, {}, {20, -20}, {80, 80}, {0, 0}},
        {"upwards", [](DlgGridView& v) { v._isUpForward = true; }, {}, {}, {40, 0}, {80, 80}, {20, 20}},
        {"sheared",
         [](DlgGridView& v) { v._lineOffset = Vector2(5, 3); },
         {},
         {},
         {45, -37},
         {85, 83},
         {22.5f, -18.5f}},
        {"staggered",
         [](DlgGridView& v) { v._evenLineOffset = Vector2(0, -10); },
         {},
         {},
         {40, -50},
         {80, 90},
         {20, -25}},
    };
    for (const auto& c : cases) {
        const auto view = MakeView<DlgGridView>();
        view->_direction = DlgGridView::ViewDirection::Horizontal;
        view->_rowCount = 2;
        const Handle<Widget> background = Add<Widget>({}, view);
        // The background and the settings are in place before InitView and UpdateView, since it is
        // the update that lays out the cells and fits the background.
        view->_viewBackground = {background, c.gap, c.least};
        if (c.set)
            c.set(*view);
        ASSERT_TRUE(lua.Run("view:InitView(4, nil, nil); view:UpdateView(-1)"));
        const Vector2 last = view->GetCell(3)->OwnTransform().LocalPosition().XY();
        EXPECT_LT(Vector2::Distance(last, c.last), 0.01f) << c.setting << ": the last cell at " << last.ToString();
        EXPECT_EQ(Vector2(background->Width(), background->Height()), c.size) << c.setting;
        const Vector3 centre = background->OwnTransform().LocalPosition();
        EXPECT_LT(Vector3::Distance(centre, Vector3(c.centre)), 0.01f) << c.setting << ": at " << centre.ToString();
        view->OwnObject().SetActive(false);
    }
}

TEST_F(GridViews, TheMarkerSlidesOnlyAlongTheViewsAxis) {
    // Two to a line, so that the first and the last of four cells differ in x and in y.
    for (const bool vertical : {true, false}) {
        const auto view = MakeView<DlgGridView>();
        view->_direction = vertical ? DlgGridView::ViewDirection::Vertical : DlgGridView::ViewDirection::Horizontal;
        view->_rowCount = 2;
        const Handle<Transform> marker = FillWithMarker(4);
        const Vector2 start = PlaceOf(marker);
        // Cell 3 lies 40 away from cell 0 on both axes. During the slide the marker moves along
        // the view's direction alone, and the other 40 are made up when it docks, so its local
        // position ends at zero.
        ASSERT_TRUE(lua.Run("view:SelectCell(3, true, true)"));
        RunSeconds(0.05);
        const Vector2 moved = PlaceOf(marker) - start;
        EXPECT_NEAR(vertical ? moved.x : moved.y, 0, 0.01f) << (vertical ? "down" : "across");
        // A quarter of the way, out of the old cell.
        EXPECT_GT(std::abs(vertical ? moved.y : moved.x), 1) << (vertical ? "down" : "across");
        EXPECT_LT(std::abs(vertical ? moved.y : moved.x), 20) << (vertical ? "down" : "across");
        RunSeconds(0.5);
        EXPECT_EQ(marker->Parent(), view->GetCell(3)->GetTransform()) << (vertical ? "down" : "across");
        EXPECT_THAT(marker->LocalPosition(), IsAt(0, 0, 0));
        view->OwnObject().SetActive(false);
    }
}

// The first InitTabView uses the template's three per line and then sets the count to 1. The third
// tab thus moves from (2 * 40, 0) to (0, 2 * -40) on the second call. Code that needs several tabs
// per line must set the count before each init.
TEST_F(GridViews, ATabViewTakesItsTemplatesCountPerLineOnceAndOneFromThenOn) {
    const auto view = MakeView<DlgTabView, DlgGrid, DlgTabCellSetting>();
    As<DlgTabCellSetting>(source)->_name = Add<Label>({}, source);
    view->_rowCount = 3;
    ASSERT_TRUE(lua.Run("view:InitTabView({'Bag', 'Map', 'Shop'}, nil); view:UpdateView(-1)"));
    EXPECT_EQ(view->GetCell(2)->OwnTransform().LocalPosition().XY(), Vector2(80, 0));
    EXPECT_EQ(view->_rowCount, 1);
    ASSERT_TRUE(lua.Run("view:InitTabView({'Bag', 'Map', 'Shop'}, nil); view:UpdateView(-1)"));
    EXPECT_EQ(view->GetCell(2)->OwnTransform().LocalPosition().XY(), Vector2(0, -80));
}

// The grid's children become entries by their order: a cell, a plain object and a hidden cell. The
// plain object keeps entry 1 with no cell in it, so the last cell has index 2 and not 1.
TEST_F(GridViews, FreeViewKeepsItsPlacesAcrossAChildThatIsNoCell) {
    const auto view = Add<DlgFreeView>();
    const auto grid = Add<DlgGrid>({}, view);
    grid->OwnObject().SetActive(false);
    Add<DlgCellSetting>({}, grid);
    AddObject({}, grid);
    Add<DlgCellSetting>({}, grid)->OwnObject().SetActive(false);
    lua.Set("view", UEDlgInternalTools::CreateControlObject(container, view, false));
    view->ChangeView();
    ASSERT_EQ(view->_uiGrid, grid) << "an inactive grid is still found";
    grid->OwnObject().SetActive(true);
    ASSERT_TRUE(lua.Run("view:InitFreeView(Created, Selected)"));
    // The message counts from one, so entry 1 is reported as number 2.
    EXPECT_EQ(log.Count("第2个cell"), 1);
    log.Clear();
    ASSERT_EQ(view->GetCellCount(), 3) << "an inactive child is a cell too";
    for (const int index : {0, 2}) {
        EXPECT_FALSE(view->GetCell(index)->OwnObject().ActiveSelf()) << index << " is shown before UpdateView";
        EXPECT_FALSE(view->GetCell(index)->Selected()) << index << " starts selected";
    }
    ASSERT_TRUE(lua.Run("view:UpdateView(2); view:UpdateView(-1)"));
    // Unlike in a grid view, UpdateView(-1) keeps the current selection here, so the second update
    // reports select2 again.
    EXPECT_EQ(TakeNotes(), "create0 create2 select2 create0 create2 select2");
    EXPECT_TRUE(lua.Eval<bool>("view:GetCell(1) == nil and view:GetCell(2).Index == 2"));
    EXPECT_TRUE(view->GetCell(0)->OwnObject().ActiveSelf() && view->GetCell(2)->OwnObject().ActiveSelf());
    // The entry that is no cell counts: its index lies inside the list, so selecting it keeps the selection's
    // index, deselects the cells and calls nothing.
    ASSERT_TRUE(lua.Run("view:SelectCell(1, true, true)"));
    EXPECT_EQ(view->CurSelectIndex, 2);
    EXPECT_FALSE(view->GetCell(2)->Selected());
    EXPECT_EQ(TakeNotes(), "");

    int pressed = -1;
    view->SetOnLongPressCallback([&](const Handle<DlgCellSetting>&, int index) { pressed = index; });
    view->GetCell(2)->LongPressCell();
    EXPECT_EQ(pressed, 2) << "a cell's long press reaches its view";

    int created = 0;
    view->Init([&](const Handle<DlgCellSetting>&, int) { ++created; }, {});
    view->UpdateView(-1);
    // The native creator runs for entry 1 as well, where GetCell gives nil, while the script's
    // creator noted just 0 and 2. A native creator must therefore be ready for an index without a
    // cell.
    EXPECT_EQ(created, 3) << "the entry that is no cell is announced too";
    created = 0;
    log.Clear();
    container->ReleaseObjects();
    view->UpdateView(-1);
    EXPECT_EQ(created, 0) << "a released free view still announces its cells";
}

// Three names are searched from index 1: Tab1, Tab2 and Tab3. Tab10 contains "Tab1" and comes
// first among the children, so it is taken. Tab2 doesn't exist and leaves no empty entry, and Tab4
// is past the count.
TEST_F(GridViews, FreeViewFindsNumberedNamesThatContainTheKeyAndSkipsTheMissingOnes) {
    const auto view = Add<DlgFreeView>();
    view->_manualSelectCell = true;
    view->_cellNamePre = "Tab";
    view->_cellNamePost = "";
    view->_tabCellCount = 3;
    view->_FirstCellIndex = 1;
    for (const char* name : {"Tab10", "Tab1", "Tab3", "Tab4"})
        Add<DlgCellSetting>({}, view)->Name(name);
    lua.Set("view", UEDlgInternalTools::CreateControlObject(container, view, false));
    ASSERT_TRUE(lua.Run("view:InitFreeView(nil, nil)"));
    std::vector<std::string> names;
    for (int i = 0; i < view->GetCellCount(); ++i)
        names.push_back(view->GetCell(i) ? view->GetCell(i)->Name() : "");
    EXPECT_EQ(names, (std::vector<std::string>{"Tab10", "Tab3"}));
}

TEST_F(GridViews, FreeTabViewMakesCellsWithoutACreateCallbackAndIgnoresTheCurrentTab) {
    const auto view = Add<DlgFreeTabView>();
    const auto other = Add<DlgGrid>({}, view);
    // Two grids lie below the view, and the one named beforehand is the second. A ChangeView that
    // searched regardless would come upon `other` first.
    view->_uiGrid = Add<DlgGrid>({}, view);
    view->ChangeView();
    EXPECT_NE(view->_uiGrid, other) << "the grid the template names stays";
    Add<DlgCellSetting>({}, view->_uiGrid);
    Add<DlgCellSetting>({}, view->_uiGrid);
    lua.Set("view", UEDlgInternalTools::CreateControlObject(container, view, false));
    ASSERT_TRUE(lua.Run(R"(
        view:InitFreeTabView(Selected)
        view:UpdateView(1)
        view:SelectCell(1, true, true)
        view:SelectCell(0, true, true)
        assert(view:GetCell(0) and view:GetCell(1).Index == 1 and view.CurSelectIndex == 0))"));
    // The repeated SelectCell(1) is ignored because tab 1 is already current, so two of the three
    // selections are reported.
    EXPECT_EQ(TakeNotes(), "select1 select0");
}

// Two ways to end up without cells, each with one error of its own: a manual view in which no
// child matches the name, and an ordinary one that has no grid.
TEST_F(GridViews, FreeViewWithoutManualCellsSaysSoAndTakesNone) {
    const auto view = Add<DlgFreeView>();
    view->_manualSelectCell = true;
    view->_cellNamePre = "Slot";
    Add<DlgCellSetting>({}, view);
    lua.Set("view", UEDlgInternalTools::CreateControlObject(container, view, false));
    ASSERT_TRUE(lua.Run("view:InitFreeView(Created, Selected); view:UpdateView(-1)"));
    EXPECT_EQ(log.Count("_manualCellList == null"), 1);
    log.Clear();
    EXPECT_EQ(TakeNotes(), "");
    Add<DlgFreeView>()->ChangeView();
    EXPECT_EQ(log.Count("_uiGrid == null"), 1);
    log.Clear();
}

// Six cells are added in falling order and five are found, numbers 0 to 4. The result follows the
// numbers in the names, not the order of the children.
TEST_F(GridViews, FreeViewLooksForFiveNamesByDefault) {
    const auto view = Add<DlgFreeView>();
    view->_manualSelectCell = true;
    for (int i = 5; i >= 0; --i)
        Add<DlgCellSetting>({}, view)->Name(fmt::format("CellNamePre{}CellNamePost", i));
    lua.Set("view", UEDlgInternalTools::CreateControlObject(container, view, false));
    ASSERT_TRUE(lua.Run("view:InitFreeView(nil, nil)"));
    ASSERT_EQ(view->GetCellCount(), 5);
    EXPECT_EQ(view->GetCell(0)->Name(), "CellNamePre0CellNamePost");
    EXPECT_EQ(view->GetCell(4)->Name(), "CellNamePre4CellNamePost");
}

} // namespace
