/*
 * Drives list views through scripts, simulated touches and direct calls, then checks cell places,
 * logged errors and the notes that script callbacks leave. A typical test builds a view with
 * MakeView, changes its settings or the source cell, and only then calls InitView and UpdateView,
 * because the set-up reads those settings and the cells are made from the source. Frames or
 * seconds are run before places are read, as layout, springs and tweens need them. Vertical views
 * here mostly show y from 100 down to -100, so five cells of 40 rest at 80, 40, 0, -40 and -80.
 * TakeNotes empties the notes it returns, so each check sees only what came since the last one.
 * Expected errors must be cleared from the log, since the fixture's destructor fails on any that
 * remain.
 */
#include "ui/list/ListTest.h"

#include "core/UEMonoTools.h"
#include "host/physics/BoxCollider.h"
#include "host/toolkit/scroll/DragScroll.h"
#include "host/toolkit/tween/TweenPlayer.h"
#include "ui/control/UEDlgGameObject.h"
#include "ui/list/cell/DlgFoldingScrollCellSetting.h"
#include "ui/list/control/UEDlgCell.h"
#include "ui/list/control/UEDlgDynGridViewBase.h"
#include "ui/list/grid/DlgGridCircle.h"
#include "ui/list/grid/DlgGridEndless.h"
#include "ui/list/grid/DlgGridFitContent.h"
#include "ui/list/grid/DlgGridRecycleFitContent.h"
#include "ui/list/view/DlgCenterScrollView.h"
#include "ui/list/view/DlgDynGridViewBase.h"
#include "ui/list/view/DlgEndlessScrollView.h"
#include "ui/list/view/DlgFoldingScrollView.h"
#include "ui/list/view/DlgScrollTextView.h"
#include "ui/text/rich/DlgRichLabel.h"

using namespace Testing;

namespace {

// The helpers separate two numberings: a plain view keeps a cell for each item, while a recycling
// view has a few slots whose items change. Tests of recycling views must therefore go through
// CellOf, or through the script's GetCell, when they mean an item.
class ScrollViews : public ListTest {
protected:
    /// Rests before it lifts, so that nothing is flung.
    static void DragBy(float way) {
        // A positive way moves the finger up, which pulls the content up and brings later items
        // into view. With 150 the finger goes from y -75 to y 75, or 3.75 lines.
        Finger::Down(At(0, -way / 2));
        Finger::Move(At(0, -way / 2), At(0, way / 2));
        RunSeconds(1);
        Finger::Up(At(0, way / 2));
    }

    // In a recycling view the result is only meaningful while the item has a cell; the index given
    // to GetCell here is the slot that holds the item, not the item itself.
    static Handle<DlgCellSetting> CellOf(const Handle<DlgScrollView>& view, int item) {
        return view->GetCell(view->RealIndexToObjIndex(item));
    }

    /// Each cell lies where its item belongs, and every line in view has one.
    testing::AssertionResult IsDealtRight(const Handle<DlgRecycleScrollView>& view) const {
        const int perLine = view->_rowCount;
        int inView = 0;
        for (const Handle<DlgCellSetting>& cell : view->GetCellList()) {
            // The comparison runs over the slots, so it also catches a slot that was moved to a
            // new line but kept its former index, or the reverse.
            if (cell->GetCenterPos() != Vector2(cell->Index() % perLine * 40, cell->Index() / perLine * -40))
                return testing::AssertionFailure() << cell->Name() << " is at " << cell->GetCenterPos().ToString();
            // A cell 40 high touches the view's 200 while its centre is less than 120 from the
            // middle. The slightly smaller bound leaves out a cell that merely touches the edge,
            // such as the sixth one at -120 when the list rests at its start. Only the first cell
            // of a line is counted, so the sum is in lines.
            inView += cell->Index() % perLine == 0 && std::abs(PlaceOf(cell).y) < 119.9f;
        }
        // At least five, not exactly five: while the content rests between two lines, parts of six
        // lines are in view.
        return inView >= 5 ? testing::AssertionSuccess() : testing::AssertionFailure() << inView << " lines in view";
    }

    /// A centring view lays out nothing until it has a target to centre on; then it is given one.
    template <class View>
    void ExpectItWaitsForACentreTarget(const Handle<View>& view) {
        // A centring view is laid out from its middle, so the first cell's place is set to the
        // origin in place of the 80 that MakeView gives.
        view->_firstCellPos = {};
        // A failed ASSERT leaves only this helper, not the test that called it. That is why the
        // callers check HasFatalFailure right afterwards.
        ASSERT_TRUE(lua.Run("view:InitView(12, nil, Selected); view:UpdateView(-1)"));
        EXPECT_TRUE(log.Contains("CenterTarget == null"));
        EXPECT_TRUE(view->GetCellList().empty());
        // The error was expected; left in the log, it would fail the fixture's destructor.
        log.Clear();
        // Setting the target does not lay out the view by itself here; the callers run InitView
        // and UpdateView again afterwards.
        view->CenterTarget = AddObject({}, view)->GetTransform();
    }
};

// Runs with one and with three cells per line, so that the column arithmetic of the recycling grid
// is covered as well as the plain case.
class RecycledLines : public ScrollViews, public testing::WithParamInterface<int> {};
INSTANTIATE_TEST_SUITE_P(CellsPerLine, RecycledLines, testing::Values(1, 3));

TEST_P(RecycledLines, AreDraggedToTheEndAndBack) {
    const auto view = MakeView<DlgRecycleScrollView, DlgGridRecycle>();
    view->_rowCount = GetParam();
    // With alignment and the drag effect off, the places after a drag come from the drag and the
    // recycling alone, not from a spring towards a cell.
    view->_autoAlign = view->_enableDragEffect = false;
    view->_isShowScrollTip = true;
    view->_scrollTipObj = AddObject({}, view);
    view->_scrollTipObjHead = AddObject({}, view);
    // The callback keeps only the index. If the script stored the cell itself, it would hold the
    // control alive and the weak reference checked at the end could not expire.
    ASSERT_TRUE(lua.Run("view:InitView(1000, function(cell) last = cell.Index end, nil); view:UpdateView(-1)"));
    RunFrames(2);
    // Held weakly, so that the test itself does not keep alive the control whose release it
    // checks.
    const Weak<UEDlgObject> firstControl = view->GetCell(0)->GetObject();

    // Each drag covers 2000. One cell a line gives 1000 lines of 40, which is 40000 or 20 drags,
    // and two more make 22. With three a line the integer division gives 333 * 40 / 2000 = 6, and
    // so 8 drags, enough for the 13360 of 334 lines.
    const int drags = 1000 / GetParam() * 40 / 2000 + 2;
    for (const bool forward : {true, false}) {
        const Vector2 grip = At(0, 0);
        const Vector2 release = At(0, forward ? 2000 : -2000);
        for (int drag = 0; drag < drags; ++drag) {
            Finger::Drag(grip, release, 20);
            // Checked after each drag and not only at the ends, because a slot dealt wrongly in
            // the middle could be put right again by a later deal.
            ASSERT_TRUE(IsDealtRight(view)) << "drag " << drag;
        }
        RunFrames(2);
        // Five lines fill the view and one more covers the part line that shows while scrolling,
        // so the count is 6 or 18 however far the list was dragged.
        EXPECT_EQ(view->GetCellCount(), 6 * GetParam());
        // Item 999 stands on the last visible line at -80 once the end is reached, and item 0 on
        // the first one at 80 after the way back. With three a line, 999 is also the first cell of
        // its line.
        EXPECT_NEAR(PlaceOf(CellOf(view, forward ? 999 : 0)).y, forward ? -80 : 80, 0.2f);
        EXPECT_NEAR(lua.Eval<float>("view:GetProgress()"), forward ? 1 : 0, 0.001f);
        // The tail marker is on while items lie beyond the end of the view and the head marker
        // while items lie before its start, so at either end of the list exactly one is on.
        EXPECT_EQ(view->_scrollTipObj->ActiveSelf(), !forward);
        EXPECT_EQ(view->_scrollTipObjHead->ActiveSelf(), forward);
    }
    // The script's references to former controls go only when its garbage is collected; without
    // this the weak pointer could still be set although nothing uses the control any more.
    ASSERT_TRUE(lua.Run("collectgarbage()"));
    EXPECT_FALSE(firstControl) << "the controls of former items pile up";
}

// Covers the start, the middle and the end of a long list, then a list of three that fits and so
// has nothing beyond either end, and last a view whose tips are switched off while a tip would
// apply.
TEST_F(ScrollViews, ScrollTipsShowWhileMoreLiesBeyondTheirEnd) {
    const struct {
        int items;
        float progress;
        bool tipsOn;
        bool tail;
        bool head;
    } cases[] = {{100, 0, true, true, false},
                 {100, 0.5f, true, true, true},
                 {100, 1, true, false, true},
                 {3, 0.5f, true, false, false},
                 {100, 0.5f, false, false, false}};
    for (const auto& c : cases) {
        const auto view = MakeView<DlgRecycleScrollView, DlgGridRecycle>();
        view->_isShowScrollTip = c.tipsOn;
        view->_scrollTipObj = AddObject({}, view);
        view->_scrollTipObjHead = AddObject({}, view);
        lua.Set("items", c.items);
        lua.Set("progress", c.progress);
        // The progress is set after UpdateView, since it is applied to content that has been laid
        // out. The frames that follow let the tips catch up with it.
        ASSERT_TRUE(lua.Run("view:InitView(items, nil, nil); view:UpdateView(-1); view:SetProgress(progress)"));
        RunFrames(2);
        EXPECT_EQ(view->_scrollTipObj->ActiveSelf(), c.tail) << c.items << " items at " << c.progress;
        EXPECT_EQ(view->_scrollTipObjHead->ActiveSelf(), c.head) << c.items << " items at " << c.progress;
        // The views of earlier cases stay in the scene, so each is switched off before the next is
        // built at the same place; otherwise it would go on being drawn and touched.
        view->OwnObject().SetActive(false);
    }
}

// Follows one selection through a jump, a scroll away from it, a tap and a jump to the end. The
// marker is a single object that moves from cell to cell, so it has to survive the recycling of
// the cell that carries it.
TEST_F(ScrollViews, RecyclingViewJumpsToItsSelectionAndTakesTheMarkerAlong) {
    const auto view = MakeView<DlgRecycleScrollView, DlgGridRecycle>();
    const Handle<Transform> marker = AddMarker();
    // This setting is shared by all drag scrolls and may still hold a value from another test.
    // Clearing it shows that setting up this view is what fills it in.
    DragScroll::ignoreType = nullptr;
    ASSERT_TRUE(lua.Run(R"(
        view:SetAutoAlignFinishCallback(function(index) Note("align" .. index) end)
        view:InitView(100, nil, Selected)
        view:UpdateView(97))"));
    // The notes are read before any frame has run, so alignment and selection are both reported
    // within UpdateView, in this order.
    EXPECT_EQ(TakeNotes(), "align97 select97");
    EXPECT_EQ(DragScroll::ignoreType, TypeOf<DlgGridRecycle>()) << "a press in a recycling grid outlives its cell";
    EXPECT_TRUE(IsDealtRight(view));
    // Item 97 cannot go to the top, as only two items follow it. The view stops at its end with 95
    // to 99 in sight and 99 at -80.
    EXPECT_NEAR(PlaceOf(CellOf(view, 99)).y, -80, 0.2f);
    // Six cells cover 94 to 99, so 93 is the nearest item without one, and the script gets nil for
    // it.
    EXPECT_TRUE(lua.Eval<bool>("view:GetCell(97).Selected and view:GetCell(93) == nil"));

    ASSERT_TRUE(lua.Run("view:SetProgress(0)"));
    RunFrames(2);
    // The selection, item 97, has no cell at the start of the list. The marker must be out of
    // sight then, and not ride on a cell that now shows another item.
    EXPECT_FALSE(marker->OwnObject().ActiveInHierarchy());
    TapRow(1);
    // TapRow waits 0.6 seconds, longer than the marker's slide of 0.2, so it has docked by now.
    EXPECT_EQ(marker->Parent(), CellOf(view, 1)->GetTransform());

    ASSERT_TRUE(lua.Run("view:ScrollToBottom(true)"));
    RunSeconds(3);
    // The tap selects without aligning, while the scroll to the bottom does both. The argument
    // true is what makes that scroll select the last item.
    EXPECT_EQ(TakeNotes(), "select1 align99 select99");
    EXPECT_TRUE(IsDealtRight(view));
    EXPECT_NEAR(PlaceOf(marker).y, -80, 0.2f);
}

// The cell remembers that it is gray, but a part of it can lose the look on its own. A second
// request for the same state therefore has to reach the widgets again instead of ending early at
// an unchanged flag.
TEST_F(ScrollViews, ARecycledCellGraysAgainWhateverItKeptFromItsLastItem) {
    const auto view = MakeView<DlgRecycleScrollView, DlgGridRecycle>();
    source->WithDefaultGray = true;
    ASSERT_TRUE(lua.Run("view:InitView(100, nil, nil); view:UpdateView(-1)"));
    const Handle<DlgCellSetting> cell = view->GetCell(0);
    const Handle<Widget> picture = cell->GetComponent<Widget>();
    cell->SetGray(true, false);
    ASSERT_TRUE(picture->IsGray());
    // Takes the gray from the widget alone, behind the cell's back, so that the cell's own state
    // and the widget's look now differ.
    picture->SetGray(false);
    cell->SetGray(true, false);
    EXPECT_TRUE(picture->IsGray());
}

// The flag depends on lines, not on items: 15 items at three a line make five lines and fit, while
// one item more starts a sixth line and does not.
TEST_F(ScrollViews, ARecyclingViewKeepsItsScrollRestrictedOnceEveryItemFitsInIt) {
    // The view shows five lines of cells.
    const struct {
        int perLine;
        int items;
        bool allFit;
    } cases[] = {{1, 3, true}, {1, 5, true}, {1, 6, false}, {3, 15, true}, {3, 16, false}};
    for (const auto& c : cases) {
        const auto view = MakeView<DlgRecycleScrollView, DlgGridRecycle>();
        view->_rowCount = c.perLine;
        lua.Set("items", c.items);
        ASSERT_TRUE(lua.Run("view:InitView(items, nil, nil); view:UpdateView(-1)"));
        RunFrames(2);
        const auto grid = view->_scrollView->GetComponentInChildren<DlgGridRecycle>();
        // Stops here when the grid is not found, as the next lines read its fields.
        ASSERT_TRUE(grid);
        EXPECT_EQ(grid->canShowAllCell, c.allFit) << c.items << " items, " << c.perLine << " a line";
        // The grid counts items from zero, so its highest index is one below the count, regardless
        // of how many cells were made.
        EXPECT_EQ(grid->maxIndex, c.items - 1);
        view->OwnObject().SetActive(false);
    }
}

// Each binding makes two script tables, one for the cell and one for its button, and each counts
// itself in and out. Tables that outlive their binding would show as a count that grows with the
// distance scrolled.
TEST_F(ScrollViews, RebindingReleasesTheCellsTableAndTheControlsBelowIt) {
    const auto view = MakeView<DlgRecycleScrollView, DlgGridRecycle>();
    // The button is added to the source before InitView, so that the cells made from it have one
    // too; the script then looks it up by this name.
    Add<DlgButton>({}, source)->Name("Buy");
    // The metatable answers a lookup of any missing key with an empty function, so the control can
    // call whichever other method it expects of its table. Only the release method does something
    // here: it takes the table off the count.
    ASSERT_TRUE(lua.Run(R"(
        live = 0
        local function Counted()
            live = live + 1
            return setmetatable({ _CS_OnRelease = function() live = live - 1 end },
                                { __index = function() return function() end end })
        end
        view:InitView(100, function(cell)
            cell:SetLuaTable(Counted())
            UEDialog.UEDlgButton.New(cell, "Buy"):SetLuaTable(Counted())
        end, nil)
        view:UpdateView(-1)
        view:ScrollToCell(60, true))"));
    RunSeconds(3);
    // Reaching item 60 means that the slots have been dealt to new items several times over, which
    // is when former tables have to be released.
    EXPECT_NEAR(PlaceOf(CellOf(view, 60)).y, 80, 0.2f);
    // Six cells with two tables each. Without a release on rebinding, the tables of the items
    // passed on the way would be counted as well.
    EXPECT_EQ(lua.Eval<int>("live"), 12);
    container->ReleaseObjects();
    EXPECT_EQ(lua.Eval<int>("live"), 0);
}

// For scripts the cell list counts items while the created count is of real cells, so the same
// view answers 100 and 6. An item without a cell gives nil, not the cell that shares its slot.
TEST_F(ScrollViews, ARecyclingViewTellsScriptsWhichItemsHaveCells) {
    const auto view = MakeView<DlgRecycleScrollView, DlgGridRecycle>();
    // Cell 5 exists but lies at 80 - 5 * 40 = -120, one line below the view, so existing and being
    // visible are different answers. The selection of item 2 is made last, just before the jump to
    // the end takes its cell away.
    ASSERT_TRUE(lua.Run(R"(
        view:InitView(100, nil, nil)
        view:UpdateView(-1)
        assert(view:GetCreateCellCount() == 6 and view:GetCellList().Count == 100)
        assert(view:IsCellExist(3) and view:GetCell(3).Index == 3)
        assert(not view:IsCellExist(50) and view:GetCell(50) == nil)
        assert(view:GetCell(0):IsVisibleInView() and not view:GetCell(5):IsVisibleInView())
        view:SetCellCount(40)
        assert(view:GetCellList().Count == 40)
        view:SelectCell(2, false, false)
        view:SetProgress(1))"));
    RunFrames(2);
    // A selection without a live cell is still dropped, and its cell comes back unselected.
    ASSERT_TRUE(lua.Run(R"(
        assert(view:IsCellExist(38))
        view:UnSelectCell(38)
        assert(view.CurSelectIndex == 2)
        assert(not view:IsCellExist(2) and view:GetCell(2) == nil)
        assert(UEDialog.UEDlgScrollView.New():GetLatestCenterIndex() == -1, "a control without its view")
        assert(UEDialog.UEDlgScrollView.New().CurSelectIndex == -1, "selects nothing without its view")
        assert(UEDialog.UEDlgGridView.New().rowCount == 0, "has no lines without its view")
        view:UnSelectCell(-1)
        view:SetProgress(0))"));
    RunFrames(2);
    // Checked after scrolling back, when item 2 has a cell again. Its slot has held other items
    // meanwhile, so a stale selected look would show here.
    EXPECT_TRUE(lua.Eval<bool>("view.CurSelectIndex == -1 and not view:GetCell(2).Selected"));
    EXPECT_EQ(view->GetLogicCellCount(), 40);
    EXPECT_TRUE(lua.Eval<bool>("view:RemoveCell(2) return view:GetCellList().Count == 39"));
}

// 105 items are 4200 long, and a view of 200 leaves 4000 to scroll. Half of that is 2000 or 50
// lines, so a bar value of 0.5 brings item 50 exactly to the top.
TEST_F(ScrollViews, BarOfARecyclingViewSpansAllItems) {
    const auto view = MakeView<DlgRecycleScrollView, DlgGridRecycle>();
    view->_scrollBarType = DlgScrollView::ScrollBarShowType::Display;
    // The first set-up has no bar to display and reports it. The same view is then given one and
    // set up again, so a failed set-up must not spoil the next.
    ASSERT_TRUE(lua.Run("view:InitView(105, nil, nil)"));
    EXPECT_TRUE(log.Contains("VerticalScrollBar is null, but ScrollBarType is Display"));
    log.Clear();

    view->_vScrollBar = Add<ScrollBar>({}, view);
    ASSERT_TRUE(lua.Run("view:InitView(105, nil, nil); view:UpdateView(-1)"));
    RunFrames(2);
    // Goes through the bar and not through SetProgress, so it tests the way from the bar's value
    // back to the content.
    view->_vScrollBar->Value(0.5f);
    RunFrames(2);
    ASSERT_TRUE(IsDealtRight(view));
    EXPECT_NEAR(PlaceOf(CellOf(view, 50)).y, 80, 0.2f);
    // The bar measures this widget in place of the cells, as only six cells exist and their extent
    // says nothing about the length of the list.
    EXPECT_TRUE(view->_scrollBound->OwnObject().ActiveSelf());
    // From the first cell's top-left corner, one cell wide and all the lines long.
    EXPECT_EQ(view->_scrollBound->OwnTransform().LocalPosition(), Vector3(-20, 100, 0));
    EXPECT_EQ(view->_scrollBound->LocalSize(), Vector2(40, 4200));
}

// The first cell sits at the left edge, at -80 in a view 200 wide. The travel is 100 * 40 - 200 =
// 3800, so the tolerance of 0.01 amounts to 38, just under one cell.
TEST_F(ScrollViews, AHorizontalRecyclingViewTellsItsProgressAlongItsAxis) {
    const auto view = MakeView<DlgRecycleScrollView, DlgGridRecycle>();
    view->_direction = DlgScrollView::ViewDirection::Horizontal;
    view->_viewSize = {200, 120};
    view->_firstCellPos = {-80, 0};
    ASSERT_TRUE(lua.Run("view:InitView(100, nil, nil); view:UpdateView(-1); view:SetProgress(0.5)"));
    RunFrames(2);
    EXPECT_NEAR(lua.Eval<float>("view:GetProgress()"), 0.5f, 0.01f);
}

// The count is the six lines that the view needs, cut down to the items there are, but at least
// the number of lines asked for. So 3 items make 3 cells, asking for 8 lines makes 8, and asking
// for 2 at three a line still makes 6 * 3 = 18.
TEST_F(ScrollViews, ARecyclingViewCreatesAScreenOfCellsAndOneLineMore) {
    // The view shows five lines of cells.
    const struct {
        int perLine;
        int items;
        int customRows;
        int creates;
    } cases[] = {{1, 100, 0, 6}, {1, 3, 0, 3}, {1, 3, 8, 8}, {3, 100, 0, 18}, {3, 100, 2, 18}, {3, 100, 8, 24}};
    for (const auto& c : cases) {
        const auto view = MakeView<DlgRecycleScrollView, DlgGridRecycle>();
        view->_rowCount = c.perLine;
        view->customCreateRow = c.customRows;
        lua.Set("items", c.items);
        ASSERT_TRUE(lua.Run("view:InitView(items, nil, nil)"));
        // Counted right after InitView, so the cells are made by the set-up and do not wait for
        // the first update.
        EXPECT_EQ(lua.Eval<int>("view:GetCreateCellCount()"), c.creates)
            << c.items << " items, " << c.perLine << " a line, " << c.customRows << " lines asked for";
        // The source waits beside the grid, where no layout reaches it.
        EXPECT_EQ(source->OwnTransform().Parent(), view->_uiGridBase->OwnTransform().Parent());
        view->OwnObject().SetActive(false);
    }
}

TEST_F(ScrollViews, ARecyclingViewDealsItsSlotsAroundTheItemItJumpsTo) {
    const struct {
        int selected;
        const char* firstSlots;
        int perLine = 1;
    } cases[] = {{-1, "0_0_ItemCell 1_1_ItemCell"},
                 {50, "0_50_ItemCell 1_51_ItemCell"},
                 {95, "0_95_ItemCell 1_96_ItemCell"},
                 {97, "0_99_ItemCell 1_94_ItemCell"},
                 {50, "0_48_ItemCell 1_49_ItemCell", 3}};
    for (const auto& c : cases) {
        const auto view = MakeView<DlgRecycleScrollView, DlgGridRecycle>();
        view->_rowCount = c.perLine;
        lua.Set("selected", c.selected);
        ASSERT_TRUE(lua.Run("view:InitView(100, nil, nil); view:UpdateView(selected)"));
        // GetCell takes a slot here, as this is the view itself and not its script control; 0 and
        // 1 are the first two slots, whatever they show.
        EXPECT_EQ(view->GetCell(0)->Name() + " " + view->GetCell(1)->Name(), c.firstSlots) << "selected " << c.selected;
        EXPECT_FALSE(view->_scrollBound->OwnObject().ActiveSelf()) << "the bars are not displayed";
        view->OwnObject().SetActive(false);
    }

    // An instant scroll deals the cells anew also when its item has one, and the selection comes back selected.
    const auto view = MakeView<DlgRecycleScrollView, DlgGridRecycle>();
    ASSERT_TRUE(lua.Run(R"(
        view:InitView(100, Created, nil)
        view:UpdateView(-1)
        view:SelectCell(2, false, false)
        notes = {}
        view:ScrollToCell(2, false))"));
    // Item 2 had a cell already, yet all six slots are bound again, beginning with the item
    // scrolled to.
    EXPECT_EQ(TakeNotes(), "create2 create3 create4 create5 create6 create7");
    // Item 60 is far enough away that every slot changes its item in between, so the selected look
    // of item 2 has to be restored when 2 is dealt again.
    ASSERT_TRUE(lua.Run("view:ScrollToCell(60, false); view:ScrollToCell(1, false)"));
    EXPECT_TRUE(lua.Eval<bool>("view:GetCell(2).Selected and not view:GetCell(3).Selected"));

    // So does a cell that a drag brings back onto it.
    Finger::Drag(At(0, 0), At(0, 400), 10);
    // The drag covers ten lines, so item 2, which was on the second line, is well above the view
    // and its slot has gone to another item.
    RunSeconds(2);
    ASSERT_FALSE(lua.Eval<bool>("view:IsCellExist(2)"));
    // Thirty lines back are more than the way to the start, where the content comes to rest again
    // with item 2 in view.
    Finger::Drag(At(0, 0), At(0, -1200), 10);
    RunSeconds(2);
    EXPECT_TRUE(lua.Eval<bool>("view:IsCellExist(2)"));
    EXPECT_TRUE(lua.Eval<bool>("view:GetCell(2).Selected"));

    // A full update first puts each cell back at zero, depth included.
    view->GetCell(0)->OwnTransform().LocalPosition({0, 0, 5});
    ASSERT_TRUE(lua.Run("view:UpdateView(-1)"));
    EXPECT_EQ(view->GetCell(0)->OwnTransform().LocalPosition().z, 0);

    // A drag aligns the item of the nearest cell, not its slot.
    ASSERT_TRUE(lua.Run("view:UpdateView(50)"));
    RunFrames(2);
    DragBy(150);
    RunSeconds(2);
    // With six cells a slot number would be 5 at most, so an answer of 50 or more can only be an
    // item.
    EXPECT_GE(lua.Eval<int>("view:GetLatestCenterIndex()"), 50);
}

// A removal shortens the list and leaves the other items' numbers alone until the next update or
// set-up, so a jump to 3 deals its six cells from item 4 on.
TEST_F(ScrollViews, ARecyclingViewSkipsRemovedItemsUntilItIsUpdated) {
    const auto view = MakeView<DlgRecycleScrollView, DlgGridRecycle>();
    ASSERT_TRUE(lua.Run(R"(
        view:InitView(100, Created, nil)
        view:UpdateView(-1)
        notes = {}
        view:RemoveCell(3)
        view:RemoveCell(3)
        view:ScrollToCell(3, false))"));
    EXPECT_EQ(TakeNotes(), "create4 create5 create6 create7 create8 create9");
    // Each of the two calls takes one off the count of 100, and the grid's highest index follows
    // to 97.
    EXPECT_EQ(view->GetLogicCellCount(), 98);
    const auto grid = view->_scrollView->GetComponentInChildren<DlgGridRecycle>();
    EXPECT_EQ(grid->maxIndex, 97);

    // Past the last item nothing scrolls and nothing is dealt.
    ASSERT_TRUE(lua.Run("view:ScrollToCell(98, false)"));
    EXPECT_EQ(TakeNotes(), "");
    view->SelectAndScrollToCell(98, false, false);
    EXPECT_TRUE(log.Contains("nIndex >= logicCellCount , index = 98"));
    log.Clear();

    // An update forgets the removals, and so does a new set-up.
    ASSERT_TRUE(lua.Run("view:UpdateView(-1); notes = {}; view:ScrollToCell(3, false)"));
    EXPECT_EQ(TakeNotes(), "create3 create4 create5 create6 create7 create8");
    // No UpdateView comes in between, so it is InitView itself that drops the list of removed
    // items; item 3 is dealt again at once.
    ASSERT_TRUE(lua.Run("view:RemoveCell(3); view:InitView(98, Created, nil); view:ScrollToCell(3, false)"));
    EXPECT_EQ(TakeNotes(), "create3 create4 create5 create6 create7 create8");
}

// Asks for three cells a line and a bar that is displayed, both of which these views overrule
// during Init. Lines are as high as their content here, so neither a grid of equal lines nor a bar
// goes with them.
TEST_F(ScrollViews, ViewsOfCellsOfVaryingSizeKeepToOneColumnWithoutBars) {
    const Handle<DlgScrollView> views[] = {MakeView<DlgRecycleFitContentScrollView, DlgGridRecycleFitContent>(),
                                           MakeView<DlgFitContentScrollView, DlgGridFitContent>()};
    log.Clear(); // scripts are given no control over the recycling kind
    for (const Handle<DlgScrollView>& view : views) {
        view->_rowCount = 3;
        view->_scrollBarType = DlgScrollView::ScrollBarShowType::Display;
        view->_vScrollBar = Add<ScrollBar>({}, view);
        // Init is called on the view directly, as one of the two kinds has no script control to
        // call it through.
        view->Init(10, {}, {});
        EXPECT_EQ(view->_rowCount, 1) << view->OwnObject().Name();
        EXPECT_EQ(view->_scrollBarType, DlgScrollView::ScrollBarShowType::NotDisplay) << view->OwnObject().Name();
    }
}

// Works with twelve cells, four of them added after the set-up, so the added ones must scroll and
// align like the first eight.
TEST_F(ScrollViews, DragSnapsToACellAndWhatIsOutsideIsClippedOrHidden) {
    const auto view = MakeView<DlgScrollView>();
    source->HideOutofViewEffect = true;
    source->EffectNodes.Add(AddObject({}, source));
    ASSERT_TRUE(lua.Run("view:InitView(8, nil, nil); view:UpdateView(-1); for i = 1, 4 do view:AddCell() end"));
    view->GetCell(6)->ShowSurroundEffect(true);
    RunFrames(2);
    // Cell 6 lies at 80 - 240 = -160, below the view. Its surrounding effect was switched on a
    // moment ago and still has to stay hidden there.
    EXPECT_FALSE(view->GetCell(6)->EffectNodes[0]->ActiveSelf() || view->GetCell(6)->HasEffect());

    ASSERT_TRUE(
        lua.Run("view:SetOnDragFinishedCallback(function() Note('finished' .. view:GetLatestCenterIndex()) end)"));
    // A pull of 150 is 3.75 lines, so cell 4 ends up nearest to the top line, at 70, and the view
    // then moves it the last 10 to 80.
    DragBy(150);
    RunSeconds(2);
    EXPECT_EQ(TakeNotes(), "finished4") << "the callback runs before the view aligns";
    // The finished callback already named cell 4, so the nearest cell is known before the view
    // moves, and the movement does not change the answer.
    EXPECT_EQ(lua.Eval<int>("view:GetLatestCenterIndex()"), 4);
    EXPECT_NEAR(PlaceOf(view->GetCell(4)).y, 80, 0.2f);
    // An alignment after a drag runs at the view's own speed, unlike an instant scroll, which uses
    // the maximum.
    EXPECT_EQ(view->_uiGridBase->GetComponent<UICenterOnPosition>()->springStrength, view->_scrollSpeed);
    // After the alignment cell 3 is at 120 and wholly outside, while cell 6 is at 0 and gets back
    // both its nodes and its surrounding effect.
    EXPECT_FALSE(view->GetCell(3)->EffectNodes[0]->ActiveSelf());
    EXPECT_TRUE(view->GetCell(6)->EffectNodes[0]->ActiveSelf() && view->GetCell(6)->HasEffect());
    const Picture picture = Draw();
    // The two points lie on either side of the edge at 100. Cell 3 spans 100 to 140, so without
    // clipping the point at 103 would be white as well.
    EXPECT_EQ(PixelAt(picture, 0, 97).r, 255);
    EXPECT_EQ(PixelAt(picture, 0, 103).r, 0);
}

// No effect nodes are given here, so a rule that looked only at the list of nodes would pass over
// the cell and leave its surrounding effect on.
TEST_F(ScrollViews, ACellsTrailAloneIsEffectEnoughToBeHiddenOutOfView) {
    const auto view = MakeView<DlgScrollView>();
    source->HideOutofViewEffect = true;
    ASSERT_TRUE(lua.Run("view:InitView(8, nil, nil); view:UpdateView(-1)"));
    view->GetCell(0)->ShowSurroundEffect(true);
    view->GetCell(6)->ShowSurroundEffect(true);
    RunFrames(2);
    EXPECT_TRUE(view->GetCell(0)->HasEffect());
    EXPECT_FALSE(view->GetCell(6)->HasEffect());
}

// A cell looks for a view among its parents. Were its own view accepted, that view's enormous size
// would count every place as visible and the effects would stay on.
TEST_F(ScrollViews, ACellThatIsAScrollViewItselfIsJudgedByTheViewThatItIsACellOf) {
    const auto view = MakeView<DlgScrollView>();
    source->HideOutofViewEffect = true;
    source->EffectNodes.Add(AddObject({}, source));
    // Each row scrolls sideways through a view of its own, which takes in everything.
    source->OwnObject().AddComponent<DlgScrollView>()->_viewSize = {1e5f, 1e5f};
    ASSERT_TRUE(lua.Run("view:InitView(8, nil, nil); view:UpdateView(-1)"));
    RunFrames(2);
    EXPECT_TRUE(view->GetCell(0)->EffectNodes[0]->ActiveSelf());
    EXPECT_FALSE(view->GetCell(6)->EffectNodes[0]->ActiveSelf()) << "a row below the list's view";
}

// The source leaves HideOutofViewEffect at its default, so even the cells at -120 and below keep
// their nodes on.
TEST_F(ScrollViews, WithoutTheRuleACellKeepsItsEffectsOutOfView) {
    const auto view = MakeView<DlgScrollView>();
    source->EffectNodes.Add(AddObject({}, source));
    ASSERT_TRUE(lua.Run("view:InitView(8, nil, nil); view:UpdateView(-1)"));
    RunFrames(2);
    for (const Handle<DlgCellSetting>& cell : view->GetCellList())
        EXPECT_TRUE(cell->EffectNodes[0]->ActiveSelf()) << cell->Name();
}

TEST_F(ScrollViews, ACellShowsItsEffectsExactlyWhileItLiesWhollyInTheClipRegion) {
    // As narrow as a cell, and its centre below the view's: it shows y from -100 to 60.
    const auto view = MakeView<DlgScrollView>();
    // Centred at -20 and 160 high, the view spans -100 to 60. The six cells lie at 80 down to
    // -120; those at 40, 0, -40 and -80 are wholly inside, and the ones at either end are out.
    view->_viewSize = {40, 160};
    view->_viewCenter = {0, -20};
    source->HideOutofViewEffect = true;
    source->EffectNodes.Add(AddObject({}, source));
    // A pivot other than the centre would shift the drag area against the view, so the set-up has
    // to change the pivot as well as size and place, which is checked below.
    view->_background->GetComponent<Widget>()->Pivot(WidgetPivot::TopLeft);
    ASSERT_TRUE(lua.Run("view:InitView(6, nil, nil); view:UpdateView(-1)"));
    RunFrames(2);
    int shown = 0;
    for (const Handle<DlgCellSetting>& cell : view->GetCellList()) {
        const float y = PlaceOf(cell).y;
        // A cell counts as inside only if both of its edges are. The slack of 0.01 admits the
        // cells whose edge lies exactly on the view's, such as the one at 40 with its top at 60.
        const bool inside = y + 20 <= 60.01f && y - 20 >= -100.01f;
        EXPECT_EQ(cell->EffectNodes[0]->ActiveSelf(), inside) << cell->Name() << " at " << y;
        shown += inside;
    }
    // Guards the loop above, which would also pass if the cells lay somewhere else and all of them
    // were hidden.
    EXPECT_EQ(shown, 4);
    const Handle<Widget> dragArea = view->_background->GetComponent<Widget>();
    EXPECT_EQ(Vector2(dragArea->Width(), dragArea->Height()), view->_viewSize);
    EXPECT_EQ(dragArea->OwnTransform().LocalPosition().XY(), view->_viewCenter);
    EXPECT_EQ(dragArea->Pivot(), WidgetPivot::Center);
    const Picture picture = Draw();
    // The first and third points are inside the clip region, 5 from its edges. The second is 5
    // above its top and falls on the first cell, which spans 60 to 100 and so would be drawn there
    // without clipping.
    EXPECT_EQ(PixelAt(picture, -10, 55).r, 255);
    EXPECT_EQ(PixelAt(picture, -10, 65).r, 0);
    EXPECT_EQ(PixelAt(picture, -10, -95).r, 255);
    // A point less than the tolerance beyond an edge is in view: here the left edge is at 0.
    view->_viewCenter = {20, -20};
    EXPECT_TRUE(view->IsPointVisibleInView({-5e-7f, 0}, true));
    EXPECT_FALSE(view->IsPointVisibleInView({-2e-6f, 0}, true));
    // And here the top edge, where the clip offset that the scrolled content left counts as well.
    view->_viewCenter = {20, -80 - view->GetViewCenter().y};
    EXPECT_TRUE(view->IsPointVisibleInView({20, 5e-7f}, true));
    EXPECT_FALSE(view->IsPointVisibleInView({20, 2e-6f}, true));
}

// A soft edge of 10 moves the first cell from 80 down to 70 unless it is ignored. Growing upwards,
// the last cell stands at -80: three items put the first at -80 + 2 * 40 = 0, and twelve put it at
// -80 + 11 * 40 = 360, far above the view.
TEST_F(ScrollViews, TheSoftEdgeAndTheGrowingDirectionSetWhereTheContentStarts) {
    const struct {
        Vector2 softness;
        bool ignoreSoftness;
        bool upForward;
        int items;
        float firstY;
    } cases[] = {{{0, 10}, true, false, 12, 80},
                 {{0, 10}, false, false, 12, 70},
                 {{}, true, true, 3, 0},
                 {{}, true, true, 12, 360}};
    for (const auto& c : cases) {
        const auto view = MakeView<DlgScrollView>();
        view->_viewBorderSoftness = c.softness;
        view->_ignoreSoftnessRegion = c.ignoreSoftness;
        view->_isUpForward = c.upForward;
        lua.Set("items", c.items);
        ASSERT_TRUE(lua.Run("view:InitView(items, nil, nil); view:UpdateView(-1)"));
        RunFrames(2);
        EXPECT_NEAR(PlaceOf(view->GetCell(0)).y, c.firstY, 0.2f) << c.items << " items";
        view->OwnObject().SetActive(false);
    }
}

// The list is at its start and is pulled down, so it can only move past its end stop. The last two
// cases show that the callbacks still come when the content itself may not follow.
TEST_F(ScrollViews, DragSwitchesDecideWhetherTheContentFollowsPastItsStart) {
    const struct {
        int items;
        bool forbidIfFit;
        bool edgeDrag;
        bool dragEffect;
        const char* notes;
        bool pulled;
    } cases[] = {{12, true, true, true, "started atStart", true},
                 {3, true, true, true, "", false},
                 {3, false, true, true, "started atStart", true},
                 {12, true, false, true, "started atStart", false},
                 {12, true, true, false, "started atStart", false}};
    for (const auto& c : cases) {
        const auto view = MakeView<DlgScrollView>();
        // Alignment is off, so that it neither moves the cells nor adds notes of its own.
        view->_autoAlign = false;
        view->_forbidDragIfFit = c.forbidIfFit;
        view->isDisableEdgeDrag = !c.edgeDrag;
        view->_enableDragEffect = c.dragEffect;
        lua.Set("items", c.items);
        ASSERT_TRUE(lua.Run(R"(
            view:InitView(items, nil, nil)
            view:UpdateView(-1)
            view:SetOnDragStartedCallback(function() Note("started") end)
            view:SetOnDraggedToStartPositionCallback(function() Note("atStart") end))"));
        RunFrames(2);
        Finger::Down(At(0, 30));
        Finger::Move(At(0, 30), At(0, -30));
        RunFrames(2);
        // Read while the finger is still down; after the release the content springs back, and a
        // pull could no longer be told from no pull.
        const float y = PlaceOf(view->GetCell(0)).y;
        Finger::Up(At(0, -30));
        RunSeconds(1);
        EXPECT_EQ(TakeNotes(), c.notes) << c.items << " items";
        // The first cell rests at 80, so a place below 79 means that the content did follow the
        // finger.
        EXPECT_EQ(y < 79, c.pulled) << c.items << " items: the first cell at " << y;
        view->OwnObject().SetActive(false);
    }
}

// The touch starts at x 45. Cells reach only to 20 and the view to 60, so nothing but the
// background can take the drag.
TEST_F(ScrollViews, TheBackgroundDragsTheViewUnlessTheTemplateForbidsDragging) {
    for (const bool enableDrag : {true, false}) {
        const auto view = MakeView<DlgScrollView>();
        view->_autoAlign = false;
        view->_enableDrag = enableDrag;
        // An offset left on the scroll view would shift all its cells, so the set-up has to bring
        // it back to the origin before anything is laid out.
        view->_scrollView->OwnTransform().LocalPosition({7, 9, 0});
        ASSERT_TRUE(lua.Run("view:InitView(12, nil, nil)"));
        EXPECT_EQ(view->_scrollView->OwnTransform().LocalPosition(), Vector3())
            << "the scroll view stays off its place";
        ASSERT_TRUE(lua.Run("view:UpdateView(-1)"));
        RunFrames(2);
        // Beside the cells, where only the background is.
        Finger::Down(At(45, 0));
        Finger::Move(At(45, 0), At(45, 60));
        RunSeconds(1);
        Finger::Up(At(45, 60));
        RunSeconds(1);
        // Dragging up by 60 takes the first cell from 80 to 140 and, with alignment off, it stays
        // there; without dragging it stays at 80.
        EXPECT_EQ(PlaceOf(view->GetCell(0)).y > 100, enableDrag) << "dragging allowed: " << enableDrag;
        view->OwnObject().SetActive(false);
    }
}

TEST_F(ScrollViews, APositionIsSetOnTheContentAsItIsNowAndAResizeStartsTheClippingAfresh) {
    const auto view = MakeView<DlgScrollView>();
    ASSERT_TRUE(lua.Run("view:InitView(8, nil, nil); view:UpdateView(-1); for i = 1, 4 do view:AddCell() end"));
    // The four cells were added in the call before, and no frame has run since. Had the old extent
    // been used, the end would have been eight cells long and cell 11 would lie 160 lower, at
    // -240.
    ASSERT_TRUE(lua.Run("view:SetProgress(1)"));
    RunFrames(2);
    EXPECT_NEAR(PlaceOf(view->GetCell(11)).y, -80, 0.2f) << "the end of the content before the cells were added";
    // Size and place are the same as before, so only the scrolling starts anew. The clipping
    // region has to return with the content; left at the scrolled place, it would cut the first
    // cells off.
    ASSERT_TRUE(lua.Run("view:ResizeScrollView(Host.Vector2(120, 200), Host.Vector3(0, 0, 0), -1)"));
    RunFrames(2);
    EXPECT_NEAR(PlaceOf(view->GetCell(0)).y, 80, 0.2f);
    EXPECT_TRUE(view->GetCell(0)->IsVisibleInView());
    const Picture picture = Draw();
    EXPECT_EQ(PixelAt(picture, 0, 80).r, 255);
    EXPECT_EQ(PixelAt(picture, 0, 110).r, 0);
}

// The first view keeps the size and place that its background was given by hand. The second shows
// that the drag area need not be a widget.
TEST_F(ScrollViews, ADragAreaNotSizedByItsViewIsLeftAlone) {
    const auto view = MakeView<DlgScrollView>();
    view->_autoDragArea = false;
    const Handle<Widget> dragArea = view->_background->GetComponent<Widget>();
    dragArea->SetDimensions(30, 20);
    dragArea->OwnTransform().LocalPosition({5, 5, 0});
    ASSERT_TRUE(lua.Run("view:InitView(12, nil, nil); view:UpdateView(-1)"));
    EXPECT_EQ(Vector2(dragArea->Width(), dragArea->Height()), Vector2(30, 20));
    EXPECT_EQ(dragArea->OwnTransform().LocalPosition().XY(), Vector2(5, 5));
    view->OwnObject().SetActive(false);

    // A bare collider as the drag area takes the view's size too.
    const auto bare = MakeView<DlgScrollView>();
    const Handle<BoxCollider> collider = Add<BoxCollider>({}, bare);
    bare->_background = collider->GetTransform();
    ASSERT_TRUE(lua.Run("view:InitView(12, nil, nil)"));
    // The collider gets the view's width and height, with no depth.
    EXPECT_EQ(collider->size, Vector3(120, 200, 0));
}

/// Gives a cell setting one selection change of that kind, on that target.
void AddSelectChange(DlgScrollCellSetting& cell, SelectChange::SelectType type, const Handle<Transform>& target) {
    SelectChange change;
    change._selectType = type;
    change._target = target;
    cell._selectChanges.Add(change);
}

// Four cells of 40 take 160 of the view's 200 and fit, so the answer hinges on whether the part of
// 400 is measured. Each case marks the source before the set-up, because the cells made from it
// take over its marks.
TEST_F(ScrollViews, PartsOfACellMarkedToBeIgnoredDoNotStretchTheContent) {
    // A part four hundred high would make four cells too long for the view.
    const struct {
        const char* what;
        void (*mark)(DlgScrollCellSetting&, const Handle<Transform>& part, const Handle<Transform>& tall);
        bool fits;
    } cases[] = {
        {"nothing", [](DlgScrollCellSetting&, const Handle<Transform>&, const Handle<Transform>&) {}, false},
        {"a widget, but not what lies below it",
         [](DlgScrollCellSetting& c, const Handle<Transform>& part, const Handle<Transform>&) {
             // Only the named widget is left out of the measure. The tall one below it is still
             // counted, which is what tells this list apart from the list of ignored parents.
             c.ContentIgnoreWidgets.Add(part->GetComponent<Widget>());
         },
         false},
        {"the widget itself",
         [](DlgScrollCellSetting& c, const Handle<Transform>&, const Handle<Transform>& tall) {
             c.ContentIgnoreWidgets.Add(tall->GetComponent<Widget>());
         },
         true},
        {"a parent and all below it",
         [](DlgScrollCellSetting& c, const Handle<Transform>& part, const Handle<Transform>&) {
             // Here the object and all below it are left out, so naming the small part is enough
             // to drop its tall child.
             c.ContentIgnoreParent.Add(part->GetSceneObject());
         },
         true},
        {"what a selection shows",
         [](DlgScrollCellSetting& c, const Handle<Transform>&, const Handle<Transform>& tall) {
             AddSelectChange(c, SelectChange::SelectType::ActiveObj, tall);
         },
         true},
        {"nothing for a sliding marker",
         [](DlgScrollCellSetting& c, const Handle<Transform>&, const Handle<Transform>& tall) {
             // A marker that slides is not taken for something a selection shows, so its size
             // still counts and the content does not fit.
             AddSelectChange(c, SelectChange::SelectType::TweenSelect, tall);
         },
         false},
    };
    for (const auto& c : cases) {
        const auto view = MakeView<DlgScrollView>();
        const Handle<AtlasSprite> part = AddSprite("white", 10, 10, {}, source);
        // The tall sprite is a child of the small part, which gives the cases a parent and a child
        // to tell apart.
        const Handle<AtlasSprite> tall = AddSprite("white", 10, 400, {}, part);
        c.mark(*As<DlgScrollCellSetting>(source), part->GetTransform(), tall->GetTransform());
        // Item 1 is selected, so that an object which a selection switches on is really active
        // when the content is measured.
        ASSERT_TRUE(lua.Run("view:InitView(4, nil, nil); view:UpdateView(1)"));
        RunFrames(2);
        EXPECT_EQ(lua.Eval<bool>("view:IsFitContent()"), c.fits) << c.what;
        view->OwnObject().SetActive(false);
    }
}

// The marker leaves its old cell at once but becomes a child of the new one only when its slide of
// 0.2 seconds is over. Docking it earlier would end the slide before it is seen.
TEST_F(ScrollViews, SelectAndScrollSlidesTheMarkerOver) {
    const auto view = MakeView<DlgScrollView>();
    const Handle<Transform> marker = FillWithMarker(12);
    ASSERT_EQ(marker->Parent(), view->GetCell(0)->GetTransform());
    ASSERT_TRUE(lua.Run("view:SelectAndScrollToCell(2, false, false)"));
    EXPECT_NE(marker->Parent(), view->GetCell(2)->GetTransform()) << "docked at once, without its slide";
    RunSeconds(0.5);
    EXPECT_EQ(marker->Parent(), view->GetCell(2)->GetTransform());
}

// The values that a drag ends with are taken from the view's settings, not from what the scroll
// view held when the drag began.
TEST_F(ScrollViews, AFinishedDragPutsTheConfiguredDragEffectBack) {
    const auto view = MakeView<DlgScrollView>();
    view->_autoAlign = false;
    ASSERT_TRUE(lua.Run("view:InitView(12, nil, nil); view:UpdateView(-1)"));
    RunFrames(2);
    // As whatever reaches the scroll view itself may leave it.
    view->_scrollView->dragEffect = ScrollView::DragEffect::None;
    view->_scrollView->constrainOnDrag = true;
    // The pull is only there to raise the drag-finished notice, on which the view writes its
    // settings back.
    DragBy(60);
    RunSeconds(1);
    EXPECT_EQ(view->_scrollView->dragEffect, ScrollView::DragEffect::MomentumAndSpring);
    EXPECT_FALSE(view->_scrollView->constrainOnDrag);
}

// One view goes through the whole sequence, so each part starts from where the last one left the
// content, the selection and the callbacks. Inserting or moving a step changes the places and
// notes expected after it.
TEST_F(ScrollViews, ScriptsHearDragsJumpSelectAndResize) {
    const auto view = MakeView<DlgScrollView>();
    view->_autoAlign = false;
    ASSERT_TRUE(lua.Run(R"(
        view:InitView(12, nil, Selected)
        view:UpdateView(-1)
        view:SetOnDragStartedCallback(function() Note("started") end)
        view:SetOnDragFinishedCallback(function() Note("finished") end)
        view:SetOnDraggedToStartPositionCallback(function() Note("atStart") end)
        view:SetOnDraggedToEndPositionCallback(function() Note("atEnd") end)
        assert(not view:IsFitContent()))"));
    DragBy(-60);
    RunSeconds(1);
    DragBy(60);
    RunSeconds(1);
    // The first pull goes down at the start of the list and reports the start; the second goes up
    // into the list and meets neither end.
    EXPECT_EQ(TakeNotes(), "started atStart finished started finished");
    // Another control's colliders drag this view once a script names it.
    const Handle<SceneObject> pad = SceneObject::Create("Pad");
    pad->AddComponent<BoxCollider>();
    const Handle<SceneObject> folded = SceneObject::Create("Folded", pad->GetTransform());
    folded->AddComponent<BoxCollider>();
    folded->SetActive(false);
    lua.Set("pad", New<UEDlgGameObject>(nullptr, pad));
    ASSERT_TRUE(lua.Run("view:SetTargetDraggable(pad) view:SetTargetDraggable(pad)"));
    // Naming the target twice must not stack two drag scrolls on it, or one movement of the finger
    // would reach the view twice.
    EXPECT_EQ(pad->GetComponents<DragScroll>().Count(), 1) << "the one that drags this view already is kept";
    ASSERT_TRUE(pad->GetComponent<DragScroll>());
    EXPECT_EQ(pad->GetComponent<DragScroll>()->scrollView, view->_scrollView);
    EXPECT_FALSE(pad->GetComponent<DragScroll>()->findsScrollView) << "it is told, and does not look by itself";
    ASSERT_TRUE(folded->GetComponent<DragScroll>()) << "a part of the target that is switched off drags nothing";
    EXPECT_EQ(folded->GetComponent<DragScroll>()->scrollView, view->_scrollView);
    // 80 plus the pull of 60 from before, so neither the release nor the wiring of the target has
    // moved the content.
    EXPECT_NEAR(PlaceOf(view->GetCell(0)).y, 140, 0.5f) << "aligned although told not to";
    // With false the scroll selects nothing, so the notes that follow hold only what the drag
    // reports.
    ASSERT_TRUE(lua.Run("view:ScrollToBottom(false)"));
    RunSeconds(1);
    DragBy(60);
    RunSeconds(1);
    EXPECT_EQ(TakeNotes(), "started atEnd finished");

    ASSERT_TRUE(lua.Run("view:SelectAndScrollToCell(6, false, true)"));
    RunSeconds(1);
    EXPECT_EQ(TakeNotes(), "select6");
    // Item 6 can still reach the top line: the last five of twelve items begin with 7.
    EXPECT_NEAR(PlaceOf(view->GetCell(6)).y, 80, 0.2f);
    ASSERT_TRUE(lua.Run("view:SelectAndScrollToCell(7, false, false)"));
    RunSeconds(1);
    EXPECT_EQ(TakeNotes(), "") << "asked for no callback";
    // The selection changes even though its callback was not wanted, so scripts that pass false
    // must read the new index themselves.
    EXPECT_EQ(view->CurSelectIndex, 7);
    // After dragging is disabled, calls still scroll the view; it is only the finger that no
    // longer moves it or raises notices.
    ASSERT_TRUE(lua.Run("view:ScrollToTop(false) view:EnableDrag(false)"));
    RunSeconds(1);
    EXPECT_NEAR(PlaceOf(view->GetCell(0)).y, 80, 0.2f);
    DragBy(60);
    RunSeconds(1);
    EXPECT_EQ(TakeNotes(), "");
    EXPECT_NEAR(PlaceOf(view->GetCell(0)).y, 80, 0.2f);
    // Without its effect the view is also held within its bounds while it is dragged, which is why
    // both settings change together.
    ASSERT_TRUE(lua.Run("view:EnableDragEffect(false)"));
    EXPECT_EQ(view->_scrollView->dragEffect, ScrollView::DragEffect::None);
    EXPECT_TRUE(view->_scrollView->constrainOnDrag);

    ASSERT_TRUE(lua.Run("view:ScrollToTop(true)"));
    EXPECT_EQ(TakeNotes(), "select0");
    // The cells run from 0 to 11, so 12 and -1 are the nearest indices out of range on either
    // side. Each is reported once and leaves the selection at 0.
    ASSERT_TRUE(lua.Run("view:SelectAndScrollToCell(12, false, true) view:SelectAndScrollToCell(-1, false, true)"));
    EXPECT_EQ(log.Count("_cellList == null || nIndex < 0 || nIndex >= mCellCount , index = 12"), 1);
    EXPECT_EQ(log.Count("_cellList == null || nIndex < 0 || nIndex >= mCellCount , index = -1"), 1);
    EXPECT_EQ(view->CurSelectIndex, 0);
    log.Clear();
    ASSERT_TRUE(lua.Run(R"(
        view:SetAutoAlignFinishCallback(function(index) Note("align" .. index) end)
        view:ResizeScrollView(Host.Vector2(120, 200), Host.Vector3(0, 0, 0), 0))"));
    // Resizing with an item scrolls to it and aligns, but does not select: there is no note from
    // Selected.
    EXPECT_EQ(TakeNotes(), "align0");
    // A scroll after a resize jumps, which is done with a spring of the greatest strength.
    EXPECT_EQ(view->_uiGridBase->GetComponent<UICenterOnPosition>()->springStrength, DlgScrollView::MAX_SCROLL_SPEED);
    ASSERT_TRUE(lua.Run("view:ResizeScrollView(Host.Vector2(120, 200), Host.Vector3(10, -5, 0), 12)"));
    EXPECT_EQ(TakeNotes(), "") << "there is no item 12 to scroll to";
    // The new place is applied although the item to scroll to is out of range.
    EXPECT_EQ(view->OwnTransform().LocalPosition(), Vector3(10, -5, 0));
    // Twelve cells of 40 are exactly 480 long, so in a view of that length they just fit.
    ASSERT_TRUE(lua.Run("view:ResizeScrollView(Host.Vector2(120, 480), Host.Vector3(0, 0, 0), -1)"));
    RunFrames(2);
    EXPECT_TRUE(lua.Eval<bool>("view:IsFitContent() and view:GetSelectedCell() == nil"));
    EXPECT_EQ(TakeNotes(), "");

    ASSERT_TRUE(lua.Run("view:ResizeScrollView(Host.Vector2(120, 200), Host.Vector3(0, 0, 0), -1)"));
    // The view lives on after its control is released. Its notices are raised by hand below, and
    // none may reach the script any more.
    container->ReleaseObjects();
    for (Delegate<void()>* notice : {&view->_scrollView->onDragStarted, &view->_scrollView->onDragFinished,
                                     &view->_scrollView->onDraggedToStart, &view->_scrollView->onDraggedToEnd})
        (*notice)();
    view->FinishAutoAlign(3);
    EXPECT_EQ(TakeNotes(), "") << "a released view still calls its scripts";
}

// Covers the three ways of showing bars. One displayed always is made opaque and one not needed on
// the scroll axis is switched off and made transparent.
TEST_F(ScrollViews, BarsShownAlwaysStayOnTheScrollAxisAndTellItsProgress) {
    const auto view = MakeView<DlgScrollView>();
    view->_scrollBarType = DlgScrollView::ScrollBarShowType::Display;
    for (Handle<ProgressBar>* bar : {&view->_vScrollBar, &view->_hScrollBar}) {
        *bar = Add<ScrollBar>({}, view);
        (*bar)->foreground = AddSprite("white", 4, 4, {}, *bar);
        (*bar)->Alpha(0.5f);
    }
    ASSERT_TRUE(lua.Run("view:InitView(12, nil, nil); view:UpdateView(-1); view:SetProgress(1)"));
    RunSeconds(2);
    EXPECT_NEAR(lua.Eval<float>("view:GetProgress()"), 1, 0.001f);
    EXPECT_NEAR(PlaceOf(view->GetCell(11)).y, -80, 0.2f);
    EXPECT_EQ(view->_vScrollBar->Alpha(), 1) << "faded although shown always";
    EXPECT_FALSE(view->_hScrollBar->OwnObject().ActiveSelf());
    EXPECT_EQ(view->_hScrollBar->Alpha(), 0);
    // The bar must not announce its initial value as it starts, which would scroll the content to
    // that value.
    EXPECT_FALSE(view->_vScrollBar->notifyOnStart);
    // The scroll view is given the bar of the other axis too, although that one is switched off.
    EXPECT_EQ(view->_scrollView->horizontalScrollBar, view->_hScrollBar);
    view->OwnObject().SetActive(false);

    // A bar shown while dragging keeps its alpha, which the scroll view fades.
    const auto dragging = MakeView<DlgScrollView>();
    dragging->_scrollBarType = DlgScrollView::ScrollBarShowType::WhenDragging;
    dragging->_vScrollBar = Add<ScrollBar>({}, dragging);
    dragging->_vScrollBar->foreground = AddSprite("white", 4, 4, {}, dragging->_vScrollBar);
    dragging->_vScrollBar->Alpha(0.5f);
    ASSERT_TRUE(lua.Run("view:InitView(12, nil, nil)"));
    EXPECT_EQ(dragging->_vScrollBar->Alpha(), 0.5f);
    dragging->OwnObject().SetActive(false);

    // Bars that are not displayed are switched off, and the scroll view would show them only if needed.
    const auto hidden = MakeView<DlgScrollView>();
    hidden->_vScrollBar = Add<ScrollBar>({}, hidden);
    hidden->_hScrollBar = Add<ScrollBar>({}, hidden);
    ASSERT_TRUE(lua.Run("view:InitView(12, nil, nil)"));
    EXPECT_FALSE(hidden->_vScrollBar->OwnObject().ActiveSelf());
    EXPECT_FALSE(hidden->_hScrollBar->OwnObject().ActiveSelf());
    EXPECT_EQ(hidden->_scrollView->showScrollBars, ScrollView::BarMode::OnlyIfNeeded);
}

// Each case takes one part away and expects the set-up to stop at it, with a single error and the
// view left uninitialised. The order of the checks thus matters: a lacking part must not cause
// further errors from later steps.
TEST_F(ScrollViews, AViewLacksNoPartThatItNeeds) {
    const struct {
        const char* lacking;
        void (*take)(DlgScrollView&);
        const char* error;
    } cases[] = {
        {"scroll view", [](DlgScrollView& v) { v._scrollView = {}; }, "_scrollView == null"},
        {"clipping panel", [](DlgScrollView& v) { UEMonoTools::Destroy(v._scrollView->OwnPanel(), true); },
         "cannot find a clipping panel on "},
        {"background", [](DlgScrollView& v) { v._background = {}; }, "_background == null"},
        {"centring", nullptr, "cannot find UICenterOnPosition in "},
        {"bar shown always", [](DlgScrollView& v) { v._scrollBarType = DlgScrollView::ScrollBarShowType::Display; },
         "VerticalScrollBar is null, but ScrollBarType is Display"},
        {"bar shown while dragging",
         [](DlgScrollView& v) {
             v._direction = DlgScrollView::ViewDirection::Horizontal;
             v._scrollBarType = DlgScrollView::ScrollBarShowType::WhenDragging;
         },
         "HorizontalScrollBar is null, but ScrollBarType is WhenDragging"},
    };
    for (const auto& c : cases) {
        const auto view = MakeView<DlgScrollView>();
        if (c.take)
            c.take(*view);
        else
            view->_uiGridBase = Add<DlgGrid>({}, view->_scrollView);
        ASSERT_TRUE(lua.Run("view:InitView(8, nil, nil)"));
        EXPECT_EQ(log.Count(c.error), 1) << "without " << c.lacking;
        // One error in total, and not just one of the expected kind, shows that nothing went on
        // after the lack was found.
        EXPECT_EQ(log.Count(Host::LogLevel::Error, ""), 1) << "without " << c.lacking << ", more is told";
        EXPECT_FALSE(view->IsInited()) << "without " << c.lacking;
        log.Clear();
        view->OwnObject().SetActive(false);
    }
}

// Twelve lines are 480 long and the view 220, so it can scroll 260. Item 6 needs 6 * 40 = 240 and
// goes to the leading edge; item 7 would need 280, so the view goes to its end and aligns the last
// item, 11. Item 9 then finds the view there already and nothing is aligned.
TEST_F(ScrollViews, ACellOnTheLastPageOfAViewOfPartLinesComesToTheTrailingEdge) {
    // The view shows five and a half lines: a cell of the last page would leave a gap at the leading edge.
    // The way along the scroll axis from its middle towards its trailing edge.
    const struct {
        int item;
        const char* notes;
        int placed;
        float way;
    } scrolls[] = {{2, "align2", 2, -90}, {7, "align11", 11, 90}, {9, "", 11, 90}, {6, "align6", 6, -90}};
    for (const bool vertical : {true, false}) {
        const auto view = MakeView<DlgScrollView>();
        view->_viewSize = {120, 220};
        if (!vertical) {
            view->_direction = DlgScrollView::ViewDirection::Horizontal;
            view->_viewSize = {220, 120};
            view->_firstCellPos = {-80, 0};
        }
        ASSERT_TRUE(lua.Run(R"(
            view:SetAutoAlignFinishCallback(function(index) Note("align" .. index) end)
            view:InitView(12, nil, nil)
            view:UpdateView(-1))"));
        RunFrames(2);
        for (const auto& s : scrolls) {
            lua.Set("item", s.item);
            ASSERT_TRUE(lua.Run("view:ScrollToCell(item, false)"));
            // The jump uses the strongest spring, so a quarter of a second is enough for it to
            // settle.
            RunSeconds(0.25);
            EXPECT_EQ(TakeNotes(), s.notes) << "to " << s.item;
            const Vector2 place = PlaceOf(view->GetCell(s.placed));
            // The vertical axis points up while the list runs down, so the sign is turned to let
            // both directions share one expected value. The cell's centre lies 110 - 20 = 90 from
            // the middle at either edge.
            EXPECT_NEAR(vertical ? -place.y : place.x, s.way, 0.2f) << "to " << s.item << ", vertical " << vertical;
        }
        view->OwnObject().SetActive(false);
    }

    const auto recycling = MakeView<DlgRecycleScrollView, DlgGridRecycle>();
    recycling->_viewSize = {120, 220};
    // Item 95 would need 3800, but 100 items in a view of 220 scroll only 3780. The view stops at
    // its end with item 99 at -90, which leaves item 95 four lines higher, at 70.
    ASSERT_TRUE(lua.Run("view:InitView(100, nil, nil); view:UpdateView(95)"));
    RunFrames(2);
    EXPECT_NEAR(PlaceOf(CellOf(recycling, 99)).y, -90, 0.2f);
    EXPECT_NEAR(PlaceOf(CellOf(recycling, 95)).y, 70, 0.2f);
    // Six lines are needed to cover five and a half, and one more makes seven.
    EXPECT_EQ(recycling->GetCellCount(), 7) << "a screen of cells and one line more";
}

TEST_F(ScrollViews, CentreViewSelectsAndGrowsTheNearestCell) {
    const auto view = MakeView<DlgCenterScrollView, DlgGrid, DlgCenterScrollCell>();
    view->_firstCellPos = {};
    // The view is told not to align, and the drag below still ends with a cell on the centre line,
    // so this kind of view aligns regardless.
    view->_autoAlign = false; // whatever the template says
    view->CenterTarget = AddObject({}, view)->GetTransform();
    ASSERT_TRUE(lua.Run("view:InitView(12, nil, Selected); view:UpdateView(-1)"));
    RunFrames(2);
    DragBy(110);
    RunSeconds(2);
    // Nothing but a drag has happened, so it is the arrival on the centre line that selects the
    // cell.
    EXPECT_EQ(TakeNotes(), "select5");
    EXPECT_NEAR(PlaceOf(view->GetCell(5)).y, 0, 0.2f);
    EXPECT_NEAR(view->GetCell(5)->OwnTransform().LocalScale().x, 1.5f, 0.01f);

    // A cell added afterwards is set up as it is bound, and grows on the centre line too.
    ASSERT_TRUE(lua.Run("assert(view:AddCell())"));
    const Handle<Transform> added = view->GetCell(12)->GetTransform();
    // The content has moved since the first layout. The negated position of the scroll view
    // cancels that movement and puts the new cell right on the centre line.
    added->LocalPosition(-view->_scrollView->OwnTransform().LocalPosition());
    RunFrames(1);
    // One frame is enough, as the scale follows from the place in each frame and is not a tween.
    EXPECT_NEAR(added->LocalScale().x, 1.5f, 0.01f);
}

// The scale falls evenly from 1.5 on the centre line. With an edge scale of 0 it loses 0.625 over
// the 250 to the edge, so it is 0.875 there and 1.1875 halfway. An edge scale of 0.5 is reached
// exactly at the edge. Unless all axes scale, only the one along the view changes.
TEST_F(ScrollViews, ACentreCellGrowsTowardsTheCentreLineAlongItsViewsAxis) {
    // Five cells fit; the edge lies 250 from the centre line.
    const struct {
        bool horizontal;
        bool allScale;
        float edgeScale;
        float place;
        Vector3 scale;
        bool setUpHidden = false;
    } cases[] = {
        {true, true, 0, 0, {1.5f, 1.5f, 1}},
        {true, true, 0, 125, {1.1875f, 1.1875f, 1}},
        {true, true, 0, -250, {0.875f, 0.875f, 1}},
        {true, true, 0, 500, {1.5f, 1.5f, 1}},
        {true, true, 0, -750, {1.5f, 1.5f, 1}},
        {true, false, 0, 125, {1.1875f, 1, 1}},
        {false, false, 0, -125, {1, 1.1875f, 1}},
        {false, true, 0.5f, 250, {0.5f, 0.5f, 1}},
        {true, true, 0, 125, {1.1875f, 1.1875f, 1}, true},
    };
    for (const auto& c : cases) {
        const auto view = MakeView<DlgCenterScrollView, DlgGrid, DlgCenterScrollCell>();
        view->_direction =
            c.horizontal ? DlgScrollView::ViewDirection::Horizontal : DlgScrollView::ViewDirection::Vertical;
        view->_viewSize = c.horizontal ? Vector2(500, 100) : Vector2(100, 500);
        view->_cellSize = {100, 100};
        view->_firstCellPos = {};
        view->isAllScale = c.allScale;
        view->minNormalScale = c.edgeScale;
        view->CenterTarget = AddObject({}, view)->GetTransform();
        // In the last case the content is inactive while the view is set up, so the cells have to
        // find what they need for scaling once they are switched on.
        view->_scrollView->OwnObject().SetActive(!c.setUpHidden);
        ASSERT_TRUE(lua.Run("view:InitView(3, nil, nil); view:UpdateView(-1)"));
        view->_scrollView->OwnObject().SetActive(true);
        RunFrames(1);
        const Handle<Transform> cell = view->GetCell(1)->GetTransform();
        Vector3 place = -view->_scrollView->OwnTransform().LocalPosition();
        // Offsets the cell from the centre line along the view's axis only; index 0 is x and 1 is
        // y.
        place[c.horizontal ? 0 : 1] += c.place;
        cell->LocalPosition(place);
        RunFrames(1);
        const Vector3 scale = cell->LocalScale();
        // Compares by distance, so that a wrong scale on an axis that should have stayed at 1
        // fails as well.
        EXPECT_TRUE(Vector3::Distance(scale, c.scale) < 0.001f)
            << (c.horizontal ? "across" : "down") << " at " << c.place << (c.setUpHidden ? ", set up hidden" : "")
            << ": " << scale.ToString();
        view->OwnObject().SetActive(false);
    }
}

// The spring's strength tells how a scroll is done: a selection that asks for movement uses the
// view's own speed of 12, and an instant scroll uses the maximum.
TEST_F(ScrollViews, ACentreViewSpringsItsSelectionOntoItsTargetAndNeedsOne) {
    const auto view = MakeView<DlgCenterScrollView, DlgGrid, DlgCenterScrollCell>();
    view->_scrollSpeed = 12;
    ExpectItWaitsForACentreTarget(view);
    // Ends the test if the helper failed, since without its target the view has no cells and the
    // steps below would read missing ones.
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(lua.Run("view:InitView(12, nil, Selected); view:UpdateView(-1); view:SelectCell(2, true, true)"));
    const auto centring = view->_scrollView->GetComponentInChildren<UICenterOnPosition>();
    EXPECT_EQ(centring->springStrength, 12);
    // The note is there before any time has passed, so the selection is reported as it is made and
    // not when the spring arrives.
    EXPECT_EQ(TakeNotes(), "select2");
    RunSeconds(2);
    EXPECT_NEAR(PlaceOf(view->GetCell(2)).y, 0, 0.2f);
    ASSERT_TRUE(lua.Run("view:ScrollToCell(6, false)"));
    EXPECT_EQ(centring->springStrength, DlgScrollView::MAX_SCROLL_SPEED);
}

// With twelve items, item 4 can be brought to the top line. Five items just fill the view, so
// nothing scrolls, nothing is reported and item 4 stays on the last line at -80.
TEST_F(ScrollViews, AnEndlessViewScrollsItsCellToTheLeadingEdgeUnlessAllFit) {
    const struct {
        int items;
        const char* notes;
    } cases[] = {{12, "align4"}, {5, ""}};
    for (const auto& c : cases) {
        const auto view = MakeView<DlgEndlessScrollView, DlgGridEndless>();
        view->_scrollBarType = DlgScrollView::ScrollBarShowType::Display;
        view->_vScrollBar = Add<ScrollBar>({}, view);
        lua.Set("items", c.items);
        ASSERT_TRUE(lua.Run(R"(
            view:SetAutoAlignFinishCallback(function(index) Note("align" .. index) end)
            view:InitView(items, nil, nil)
            view:UpdateView(-1)
            view:ScrollToCell(4, true))"));
        EXPECT_EQ(TakeNotes(), c.notes) << c.items << " items";
        // An endless list has no end for a bar to measure, so the bar asked for above is turned
        // off during the set-up.
        EXPECT_EQ(view->_scrollBarType, DlgScrollView::ScrollBarShowType::NotDisplay);
        RunSeconds(2);
        EXPECT_NEAR(PlaceOf(view->GetCell(4)).y, c.items > 5 ? 80 : -80, 0.2f) << c.items << " items";
        view->OwnObject().SetActive(false);
    }
}

// The template's wish not to align is overruled, as a view that centres its cells would otherwise
// come to rest between two of them.
TEST_F(ScrollViews, AnEndlessCentreViewAlignsAfterEveryDragAndCentresItsSelection) {
    const auto view = MakeView<DlgEndlessCenterScrollView, DlgGridEndless>();
    view->_autoAlign = false;
    ExpectItWaitsForACentreTarget(view);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(lua.Run("view:InitView(12, nil, Selected); view:UpdateView(-1)"));
    EXPECT_TRUE(view->_autoAlign);
    const auto centring = view->_scrollView->GetComponentInChildren<UICenterOnPosition>();
    // A strength that no scroll uses, so the check below proves that the selection itself sets the
    // view's speed.
    centring->springStrength = 1;
    view->SelectCell(2, true, true);
    EXPECT_EQ(centring->springStrength, view->_scrollSpeed);
    RunSeconds(2);
    EXPECT_EQ(TakeNotes(), "select2");
    EXPECT_NEAR(PlaceOf(view->GetCell(2)).y, 0, 0.2f);
}

// The arc belongs to the view, and Init copies it to the grid. The first half checks the values
// that a view starts with, the second those set through the script control.
TEST_F(ScrollViews, ACircleViewHandsItsArcToItsGrid) {
    const auto view = Add<DlgCircleView>();
    const auto grid = Add<DlgGridCircle>({}, view);
    view->_sourceCellObj = AddSprite("white", 40, 40, {}, view)->GetSceneObject();
    view->_sourceCellObj->AddComponent<DlgCellSetting>();
    view->Init(3, {}, {});
    EXPECT_EQ(grid->startAngle, 270);
    EXPECT_EQ(grid->deltaAngle, 30);
    EXPECT_EQ(grid->radius, 100);
    const auto circle = New<UEDlgCircleView>(Ref<UEDlgObjectBase>(container), Handle<Component>(view));
    circle->startAngle(90);
    circle->deltaAngle(-20);
    circle->radius(60);
    circle->rowCount(2);
    // Clears the grid's copy, so that the values found afterwards can only come from the view
    // through the second Init.
    grid->startAngle = grid->deltaAngle = grid->radius = 0;
    view->Init(3, {}, {});
    EXPECT_EQ(grid->startAngle, 90);
    EXPECT_EQ(grid->deltaAngle, -20);
    EXPECT_EQ(grid->radius, 60);
    EXPECT_EQ(view->_rowCount, 2);
}

// A tap on an open cell folds it, and opening another cell first folds the one that is open.
// Dragging is locked while content opens or closes, because the layout moves under the finger; the
// scroll to the opened cell comes after that.
TEST_F(ScrollViews, FoldingLocksDraggingAndThenScrollsToTheCell) {
    const auto view = MakeView<DlgFoldingScrollView, DlgGridFitContent, DlgFoldingScrollCellSetting>();
    view->_foldingTime = 0.2f;
    // Whatever the template says, selecting the selected cell again selects it again.
    view->NotSelectIfIndexSame = true;
    const auto block = Add<ScaleTween>({}, source);
    block->Name("Tween");
    block->from = {1, 0, 1};
    // A second tween sits on the same block, to check that both get the view's folding time and
    // the folding group.
    block->OwnObject().AddComponent<AlphaTween>()->from = 0;
    const auto cell = [&](int index) { return As<DlgFoldingScrollCellSetting>(view->GetCell(index)); };
    const auto isOpen = [&](int index) { return cell(index)->_tweenTrans->OwnObject().ActiveSelf(); };
    RunFrames();
    // The second call passes nil, and the notes below still come, so nil does not take the first
    // callback away. UpdateView(0) selects the first item, which gives the first unfold.
    ASSERT_TRUE(lua.Run(R"(
        view:SetOnStartExtendCallback(function(isExtend) Note(isExtend and "unfold" or "fold") end)
        view:SetOnStartExtendCallback(nil)
        view:InitView(12, nil, nil)
        view:UpdateView(0))"));
    RunSeconds(1);
    TapRow(0);
    TapRow(0);
    // Taps the third row, at y 0, without the wait that TapRow adds, so that the lock on dragging
    // can be seen before it ends.
    Finger::Tap(At(0, 0));
    // Opening at the start, folding and opening again by the two taps on row 0, and then row 2
    // folds the open cell before it unfolds its own.
    EXPECT_EQ(TakeNotes(), "unfold fold unfold fold unfold");
    EXPECT_FALSE(view->_scrollView->enableDrag);
    RunSeconds(2);
    EXPECT_TRUE(view->_scrollView->enableDrag);
    EXPECT_TRUE(isOpen(2) && !isOpen(0) && cell(2)->IsFoldingFinished);
    EXPECT_NEAR(PlaceOf(cell(2)).y, 80, 0.2f);
    const auto opening = cell(5)->_tweenTrans->GetComponent<ScaleTween>();
    EXPECT_EQ(opening->duration, 0.2f) << "a clone's content opens in the view's folding time";
    EXPECT_EQ(opening->tweenGroup, DlgFoldingScrollCellSetting::kFoldTweenGroup);
    const auto fading = cell(5)->_tweenTrans->GetComponent<AlphaTween>();
    EXPECT_EQ(fading->duration, 0.2f) << "its content fades in in the view's folding time";
    EXPECT_EQ(fading->tweenGroup, DlgFoldingScrollCellSetting::kFoldTweenGroup);

    ASSERT_TRUE(lua.Run("view:GetCell(3):ChangeFoldState()"));
    view->OwnObject().SetActive(false);
    // The fold begun just before can no longer finish once the view is off, so switching off has
    // to give dragging back; otherwise the view would stay locked when shown again.
    EXPECT_TRUE(view->_scrollView->enableDrag);
    cell(2)->ChangeFoldState(true);
    // No frame has run since the call, so a fold in an inactive view takes its final state at once
    // instead of waiting for a tween.
    EXPECT_TRUE(!isOpen(2) && cell(2)->IsFoldingFinished);
}

// A disabled cell ignores the request and does not keep it for later: after folding is allowed
// again, a single call leads to a single unfold.
TEST_F(ScrollViews, AScriptFoldsAFoldingCellOnlyWhileFoldingIsAllowed) {
    const auto view = MakeView<DlgFoldingScrollView, DlgGridFitContent, DlgFoldingScrollCellSetting>();
    view->_foldingTime = 0;
    Add<ScaleTween>({}, source)->Name("Tween");
    RunFrames();
    ASSERT_TRUE(lua.Run(R"(
        view:InitView(6, nil, nil)
        view:UpdateView(-1)
        cell = view:GetCell(4)
        cell:SetOnExtendCallback(function(isExtend) Note(isExtend and "unfold" or "fold") end)
        assert(cell.IsFolding and cell.EnableFolding)
        cell.EnableFolding = false
        assert(not cell.EnableFolding)
        cell:ChangeFoldState()
        assert(cell.IsFolding)
        cell.EnableFolding = true
        cell:ChangeFoldState())"));
    RunFrames(2);
    EXPECT_EQ(TakeNotes(), "unfold");
    EXPECT_TRUE(lua.Eval<bool>("not cell.IsFolding and cell.IsFoldingFinished"));

    const auto released = As<DlgFoldingScrollCellSetting>(view->GetCell(4));
    container->ReleaseObjects();
    // The released cell still folds, but its callback has gone with the control, so nothing
    // reaches the script.
    released->ChangeFoldState(true);
    EXPECT_EQ(TakeNotes(), "") << "a released cell still calls its script";
}

// The content takes 80 of the view's 200 and leaves room for 120 / 40 = 3 lines. With a cell
// unfolded the last page therefore begins at item 9, and with all folded at item 7; the places
// checked below follow from these two numbers.
TEST_F(ScrollViews, AnUnfoldedCellTakesLinesFromTheViewAndAFoldInTheLastLinesSpringsBackToTheEnd) {
    const auto view = MakeView<DlgFoldingScrollView, DlgGridFitContent, DlgFoldingScrollCellSetting>();
    view->_foldingTime = 0.2f;
    // An unfolded cell's content reaches 80 below the cell, so three lines fit beside it.
    view->_foldingCellEndPos = {0, -20};
    Add<ScaleTween>({}, source)->Name("Tween");
    const auto cell = [&](int index) { return As<DlgFoldingScrollCellSetting>(view->GetCell(index)); };
    // Waits out the folding time of 0.2 seconds, the frame after it and the spring, and then
    // answers the cell's height in the root's space.
    const auto settled = [&](int index) {
        RunSeconds(1.5);
        return PlaceOf(cell(index)).y;
    };
    RunFrames();
    ASSERT_TRUE(lua.Run("view:InitView(12, nil, nil); view:UpdateView(-1)"));
    RunFrames(2);
    view->SelectAndScrollToCell(8, false, false);
    // Item 8 is just before the last page of three lines, so it can still go to the top at 80.
    EXPECT_NEAR(settled(8), 80, 1) << "the ninth of twelve still goes to the top";
    view->SelectAndScrollToCell(11, false, false);
    // The last cell would rest at -80; its content needs 80 below it, so it comes to rest at 0
    // instead.
    EXPECT_NEAR(settled(11), 0, 1) << "the last cell rises by its content";
    // Goes back to the start, so that the places below are reached by the fold's own scroll and
    // are not left over from the step before.
    view->ScrollToCell(0, false);
    settled(0);
    cell(11)->ChangeFoldState(true);
    EXPECT_FALSE(cell(11)->IsFoldingFinished) << "a fold under way, after an unfold that finished";
    EXPECT_NEAR(settled(11), -80, 1) << "folding the last cell goes back to the end";
    view->SelectAndScrollToCell(7, false, false);
    settled(7);
    view->ScrollToCell(0, false);
    settled(0);
    cell(7)->ChangeFoldState(true);
    // Folding puts five lines back in view. At the end item 11 is at -80, and item 7 is four lines
    // above it at 80.
    EXPECT_NEAR(settled(7), 80, 1) << "the first of the last view's lines goes back to the end too";

    view->_scrollToCellOnExtend = false;
    view->ScrollToCell(0, false);
    settled(0);
    cell(6)->ChangeFoldState(true);
    // The state and the content change at once with the call; only the tween and a possible scroll
    // take time.
    EXPECT_TRUE(!cell(6)->IsFolding && cell(6)->_tweenTrans->OwnObject().ActiveSelf());
    // From the start of the list, item 6 lies at 80 - 6 * 40 = -160. It is still there after the
    // unfold, out of view, because scrolling on unfold is off.
    EXPECT_NEAR(settled(6), -160, 1) << "unfolding scrolls although the view is told not to";
    view->OwnObject().SetActive(false);

    // A list no longer than its view goes back to its start, even while its last cell is unfolded.
    const auto shortView = MakeView<DlgFoldingScrollView, DlgGridFitContent, DlgFoldingScrollCellSetting>();
    shortView->_foldingTime = 0.2f;
    shortView->_foldingCellEndPos = {0, -20};
    Add<ScaleTween>({}, source)->Name("Tween");
    RunFrames();
    // Set up directly, as no script takes part from here on.
    shortView->Init(5, {}, {});
    shortView->UpdateView(-1);
    RunFrames(2);
    const auto shortCell = [&](int index) { return As<DlgFoldingScrollCellSetting>(shortView->GetCell(index)); };
    shortCell(4)->ChangeFoldState(true);
    // Cell 0 opens and is folded again below while cell 4 was opened first, so the fold happens in
    // a list whose last cell had its content out.
    shortCell(0)->ChangeFoldState(true);
    RunSeconds(1.5);
    shortCell(0)->ChangeFoldState(true);
    RunSeconds(1.5);
    EXPECT_NEAR(PlaceOf(shortCell(0)).y, 80, 1);
}

// The count beside an unfolded cell is (length - 80) / 40, but only where that leaves a positive
// room. Otherwise the last count found is kept.
TEST_F(ScrollViews, TheLinesBesideAnUnfoldedCellKeepTheirCountWhenTheContentLeavesNoRoom) {
    const auto view = MakeView<DlgFoldingScrollView, DlgGridFitContent, DlgFoldingScrollCellSetting>();
    view->_foldingCellEndPos = {0, -20}; // an unfolded cell's content reaches 80 below it
    Add<ScaleTween>({}, source)->Name("Tween");
    RunFrames();
    view->Init(12, {}, {});
    view->UpdateView(-1);
    const auto cell = As<DlgFoldingScrollCellSetting>(view->GetCell(0));
    const struct {
        float length;
        int linesBeside;
    } cases[] = {{200, 3}, {80, 3}, {160, 2}, {40, 2}};
    for (const auto& c : cases) {
        view->ResizeScrollView({120, c.length}, {}, -1);
        cell->IsFolding = true;
        // With all cells folded the count is just length over line height: 5, 2, 4 and 1 for the
        // four cases. Reading it in between must not disturb the count kept for an unfolded cell.
        EXPECT_EQ(view->GetMaxPerRow(), Math::ToInt(c.length / 40)) << "a view " << c.length << " long, all folded";
        cell->IsFolding = false;
        EXPECT_EQ(view->GetMaxPerRow(), c.linesBeside) << "a view " << c.length << " long, one cell unfolded";
    }
}

// The wait of one frame lets the layout settle after the content has reached its size. Scrolling
// in the very frame in which the lock ends would aim at places that are about to change.
TEST_F(ScrollViews, AFoldScrollsOneFrameAfterItsDragLockEnds) {
    const auto view = MakeView<DlgFoldingScrollView, DlgGridFitContent, DlgFoldingScrollCellSetting>();
    view->_foldingTime = 0.2f;
    view->_foldingCellEndPos = {0, -20};
    Add<ScaleTween>({}, source)->Name("Tween");
    RunFrames();
    ASSERT_TRUE(lua.Run("view:InitView(12, nil, nil); view:UpdateView(-1)"));
    RunFrames(2);
    const auto centring = view->_uiGridBase->GetComponent<UICenterOnPosition>();
    const auto cell = [&](int index) { return As<DlgFoldingScrollCellSetting>(view->GetCell(index)); };
    const auto expectCentredOneFrameLate = [&](int index, const char* what) {
        // Waits for the unlock itself and not for a fixed time, so the next check looks at exactly
        // the frame in which dragging comes back.
        ASSERT_TRUE(RunUntil([&] { return view->_scrollView->enableDrag; }, 100));
        EXPECT_NE(centring->centeredObject(), cell(index)->GetSceneObject()) << what << ": as the lock ends";
        RunFrames();
        EXPECT_EQ(centring->centeredObject(), cell(index)->GetSceneObject()) << what << ": a frame later";
    };
    cell(8)->ChangeFoldState(true);
    expectCentredOneFrameLate(8, "unfolding");
    EXPECT_EQ(centring->springStrength, view->_scrollSpeed) << "an unfolded cell is scrolled to at the view's speed";
    // Cell 11 is opened and left to settle first, so that the second call below folds it; the
    // scroll to 0 takes the centring away from it in between.
    cell(11)->ChangeFoldState(true);
    RunSeconds(1);
    view->ScrollToCell(0, false);
    RunSeconds(1);
    cell(11)->ChangeFoldState(true);
    expectCentredOneFrameLate(11, "folding the last cell");
}

// A pooled cell keeps its old state while it is out of use. When it is taken back, content, flag
// and the view's record of unfolded cells all have to start as folded.
TEST_F(ScrollViews, APooledFoldingCellSetsItselfUpAgainWhenItIsTakenBack) {
    const auto view = MakeView<DlgFoldingScrollView, DlgGridFitContent, DlgFoldingScrollCellSetting>();
    view->UseResPool = true;
    view->_foldingTime = 0;
    Add<ScaleTween>({}, source)->Name("Tween");
    RunFrames();
    // Without a script control to bind them, the update alone sets the cells up.
    const auto fill = [&](int count) {
        view->Init(count, {}, {});
        view->UpdateView(-1);
    };
    fill(4);
    const auto cell = As<DlgFoldingScrollCellSetting>(view->GetCell(3));
    cell->ChangeFoldState(true);
    RunFrames(2);
    ASSERT_TRUE(cell->_tweenTrans->OwnObject().ActiveSelf());
    // Going down to two items puts cell 3 into the pool while it is unfolded, and going up to four
    // takes it out again.
    fill(2);
    fill(4);
    // Makes sure that the very same cell came back; a new one would be folded anyway and the
    // checks below would prove nothing.
    ASSERT_TRUE(view->GetCellList().Contains(cell));
    EXPECT_FALSE(cell->_tweenTrans->OwnObject().ActiveSelf()) << "a new item shows the former one's content";
    EXPECT_TRUE(cell->IsFolding) << "a new item is folded, as it looks";
    EXPECT_FALSE(view->ExistUnfoldingCell());
    // So the first tap opens it.
    cell->ChangeFoldState(true);
    RunFrames(2);
    EXPECT_TRUE(!cell->IsFolding && cell->_tweenTrans->OwnObject().ActiveSelf());
}

// Closing plays the opening tween backwards from full height. The separate middle part shows that
// the end of the list is raised only when the last cell is the unfolded one.
TEST_F(ScrollViews, AFoldPlaysTheContentBackAndOnlyAnUnfoldedLastCellRaisesTheEnd) {
    const auto view = MakeView<DlgFoldingScrollView, DlgGridFitContent, DlgFoldingScrollCellSetting>();
    view->_foldingTime = 0.4f;
    view->_scrollToCellOnExtend = false;
    view->_foldingCellEndPos = {0, -20};
    const auto block = Add<ScaleTween>({}, source);
    block->Name("Tween");
    block->from = {1, 0, 1};
    RunFrames();
    ASSERT_TRUE(lua.Run(R"(
        view:SetOnStartExtendCallback(function(isExtend) Note("start") end)
        view:InitView(12, nil, nil)
        view:UpdateView(-1))"));
    RunFrames(2);
    const auto cell = [&](int index) { return As<DlgFoldingScrollCellSetting>(view->GetCell(index)); };
    const auto scaleOf = [&](int index) { return cell(index)->_tweenTrans->LocalScale().y; };
    cell(3)->ChangeFoldState(true);
    RunSeconds(1);
    ASSERT_NEAR(scaleOf(3), 1, 0.001f);
    cell(3)->ChangeFoldState(true);
    RunSeconds(0.1);
    // A quarter of the folding time has passed, so the content should have lost some of its height
    // but not half. A tween played from its beginning would still be short of half here.
    EXPECT_GT(scaleOf(3), 0.5f) << "the content opens again instead of closing";
    EXPECT_LT(scaleOf(3), 1);

    // An unfolded cell in the middle leaves the last place where it is.
    cell(3)->IsFolding = false;
    view->ScrollToCell(11, false);
    RunSeconds(1);
    // The last item rests at -80, as with all cells folded; it would be at 0 if any unfolded cell
    // raised the end.
    EXPECT_NEAR(PlaceOf(cell(11)).y, -80, 0.5f);
    // Drops the notes of the folds above, so that the last check sees only what comes after the
    // release.
    TakeNotes();

    // Only a cell of the list is scrolled to; a released view tells no one.
    view->SelectAndScrollToCell(-1, false, false);
    EXPECT_EQ(log.Count("_cellList == null || nIndex < 0 || nIndex >= _cellList.Count , index = -1"), 1);
    log.Clear();
    container->ReleaseObjects();
    view->NotifyStartExtend(true);
    EXPECT_EQ(TakeNotes(), "");
}

// The dot is the first change on the source and the marker the second, so the dot is found at
// index 0 in each cell. It is of the kind that is hidden by a selection, so it shows on the
// unselected cells.
TEST_F(ScrollViews, ASelectedFoldingCellShowsItsLookAndTheMarkerSlidesOverToIt) {
    const auto view = MakeView<DlgFoldingScrollView, DlgGridFitContent, DlgFoldingScrollCellSetting>();
    view->_foldingTime = 0.2f;
    Add<ScaleTween>({}, source)->Name("Tween");
    SelectChange dot;
    dot._selectType = SelectChange::SelectType::InactiveObj;
    dot._target = AddSprite("red", 8, 8, {}, source)->GetTransform();
    source->_selectChanges.Add(dot);
    const Handle<Transform> marker = AddMarker();
    RunFrames();
    ASSERT_TRUE(lua.Run("view:InitView(6, nil, nil); view:UpdateView(0)"));
    RunFrames(2);
    const auto dotOf = [&](int index) {
        return view->GetCell(index)->_selectChanges[0]._target->OwnObject().ActiveSelf();
    };
    ASSERT_EQ(marker->Parent(), view->GetCell(0)->GetTransform());
    view->SelectAndScrollToCell(2, false, false);
    EXPECT_NE(marker->Parent(), view->GetCell(2)->GetTransform()) << "docked at once, without its slide";
    // The look changes at once, while the marker still needs its slide of 0.2 seconds, so the two
    // are checked before and after the wait.
    EXPECT_FALSE(dotOf(2)) << "the selected look is not shown";
    EXPECT_TRUE(dotOf(0));
    RunSeconds(0.5);
    EXPECT_EQ(marker->Parent(), view->GetCell(2)->GetTransform());
}

// An entry tween ends at a fixed place, which must be the cell's place in the current layout.
// After lines have moved, a tween with the old end would carry its cell back to where it used to
// be.
TEST_F(ScrollViews, AFinishedFoldPreparesTheEntryOfEveryFoldingCellAgain) {
    const auto view = MakeView<DlgFoldingScrollView, DlgGridFitContent, DlgFoldingScrollCellSetting>();
    view->_foldingTime = 0.2f;
    Add<ScaleTween>({}, source)->Name("Tween");
    AddSlideIn();
    RunFrames();
    view->Init(6, {}, {});
    view->UpdateView(-1);
    // Lets the entry of 0.1 seconds run out, so that no tween is moving the cells when one is
    // removed.
    RunSeconds(0.5);
    // The cells below the removed one move up, past the places that their entry was prepared for.
    view->RemoveCell(0);
    RunFrames(2);
    As<DlgFoldingScrollCellSetting>(view->GetCell(2))->ChangeFoldState(true);
    RunSeconds(0.5);
    // Goes over all the cells and not just the one that folded, as the removal has moved every
    // cell below it.
    for (const Handle<DlgCellSetting>& cell : view->GetCellList())
        EXPECT_EQ(cell->GetComponent<PositionTween>()->to, cell->OwnTransform().LocalPosition()) << cell->Name();
}

// The mirror of the vertical case: the content closes in width, and the last cell, which would
// rest at 80 on the right, moves left by 80 to leave room for its content.
TEST_F(ScrollViews, AHorizontalFoldingViewFoldsItsContentAcrossAndMakesRoomToTheLeft) {
    const auto view = MakeView<DlgFoldingScrollView, DlgGridFitContent, DlgFoldingScrollCellSetting>();
    view->_direction = DlgScrollView::ViewDirection::Horizontal;
    view->_viewSize = {200, 120};
    view->_firstCellPos = {-80, 0};
    view->_foldingCellEndPos = {20, 0};
    view->_foldingTime = 0.2f;
    Add<ScaleTween>({}, source)->Name("Tween");
    const auto player = source->OwnObject().AddComponent<TweenPlayer>();
    // A player that answers clicks in reverse would start the cell's tweens on a tap, on top of
    // the folding. The set-up has to turn it off and make it play forward.
    player->trigger = TweenPlayer::Trigger::Click;
    player->playDirection = TweenPlayer::Direction::Reverse;
    const auto cell = [&](int index) { return As<DlgFoldingScrollCellSetting>(view->GetCell(index)); };
    RunFrames();
    ASSERT_TRUE(lua.Run("view:InitView(12, nil, nil); view:UpdateView(-1)"));
    RunFrames(2);
    // A folded cell's content has no width but keeps its height; in a vertical view it is the
    // height that goes.
    EXPECT_EQ(cell(3)->_tweenTrans->LocalScale(), Vector3(0, 1, 1));
    EXPECT_TRUE(player->trigger == TweenPlayer::Trigger::None &&
                player->playDirection == TweenPlayer::Direction::Forward)
        << "a click would play the cell's own tweens";
    view->SelectAndScrollToCell(11, false, false);
    RunSeconds(1);
    EXPECT_NEAR(PlaceOf(cell(11)).x, 0, 0.5f) << "the last cell moves left by its content";
}

// Setting the text is enough to create the cell, without InitView or UpdateView from the script.
// Setting it again reuses that one cell.
TEST_F(ScrollViews, TextViewFillsItsOnlyCell) {
    const auto view = MakeView<DlgScrollTextView>();
    source->_cellComponents.Add(Add<Label>({}, source)->GetSceneObject());
    ASSERT_TRUE(lua.Run("view.text = 'Once'; view.text = 'Twice'"));
    ASSERT_EQ(view->GetCellCount(), 1);
    EXPECT_EQ(view->GetCell(0)->GetCellComponent<Label>(0)->Text(), "Twice");

    const auto rich = MakeView<DlgScrollTextView>();
    rich->useRichLabel = true;
    const Handle<Label> template_ = Add<Label>({}, source);
    template_->Width(100);
    source->_cellComponents.Add(template_->GetSceneObject());
    // The rich label sits on the same object as the plain one, so both are found as component 0 of
    // the cell, each by its own type.
    template_->OwnObject().AddComponent<DlgRichLabel>();
    ASSERT_TRUE(lua.Run("view.text = 'Rich'"));
    RunFrames();
    ASSERT_EQ(rich->GetCellCount(), 1);
    EXPECT_EQ(rich->GetCell(0)->GetCellComponent<Label>(0)->Text(), "Rich") << "through the rich label";
    // A width above zero shows that the rich label has laid the text out and was not merely passed
    // over.
    EXPECT_GT(rich->GetCell(0)->GetCellComponent<DlgRichLabel>(0)->GetWidth(), 0);
}

} // namespace
