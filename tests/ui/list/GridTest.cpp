/*
 * Tests how grids place, sort, recycle and cull their cells, by comparing child positions with
 * numbers worked out from 40-unit cells. The fixture builds a grid, optionally inside a clipped
 * scroll view, and a test then sets properties, asks for a layout and reads the children's local
 * positions. Layouts asked for directly can often be checked at once, while start-up, springs,
 * wrapping and culling need frames to run first. In the scrolling tests the view is moved before
 * the frames run, because its new place decides which cells wrap to new items and which are
 * switched off. Messages after an expectation sometimes state the rule and sometimes the failure
 * that would be seen.
 */
#include "core/UEMonoTools.h"
#include "host/toolkit/scroll/DragScroll.h"
#include "host/toolkit/scroll/PositionSpring.h"
#include "host/toolkit/scroll/ScrollView.h"
#include "support/ToolkitTest.h"
#include "ui/list/grid/DlgGridCircle.h"
#include "ui/list/grid/DlgGridFitContent.h"
#include "ui/list/grid/DlgGridRecycleFitContent.h"
#include "ui/list/grid/UICenterOnPosition.h"

#include <map>
#include <memory>
#include <set>

using namespace Testing;
using namespace UEDialog;

namespace {

// Shared fixture on a 300 by 300 screen. Its helpers give the tests one geometry, so the expected
// numbers can be worked out by hand: cells 40 square, and a view 200 high that shows five rows.
class Grids : public ToolkitTest {
protected:
    Grids() : ToolkitTest(300, 300) {}

    /// Rows of cells that are 40 square.
    template <class Grid>
    Handle<Grid> Make(int cells, int perLine, const Handle<Component>& parent = nullptr) {
        // The grid has not started when it is returned, since no frame has run. Tests that depend
        // on the start call RunFrames themselves.
        const Handle<Grid> grid = Add<Grid>({}, parent);
        grid->arrangement = DlgGridBase::Arrangement::Vertical;
        grid->maxPerLine = perLine;
        // For other grid types the assignment is discarded at compile time, so they need no
        // cellWidth or cellHeight members. Those that measure their cells get the same 40 from the
        // sprites.
        if constexpr (std::is_base_of_v<DlgFixedCellGrid, Grid>)
            grid->cellWidth = grid->cellHeight = 40;
        for (int i = 0; i < cells; ++i)
            AddSprite("white", 40, 40, {}, grid);
        return grid;
    }

    /// Five rows high, with the first row at its top.
    Handle<ScrollView> MakeScrollView() {
        const Handle<Panel> panel = Add<Panel>();
        panel->Clipping(Panel::ClipMode::SoftClip);
        panel->ClipSoftness({});
        // The region is centred on the panel's origin, so it spans y from 100 down to -100. Zero
        // softness keeps the clip edges hard, which matters to the test that reads pixels.
        panel->BaseClipRegion({0, 0, 40, 200});
        const Handle<ScrollView> view = panel->OwnObject().AddComponent<ScrollView>();
        view->movement = ScrollView::Movement::Vertical;
        view->dragEffect = ScrollView::DragEffect::None;
        // A row at y 0 is 40 high and centred on its place. Moved up by 80 it covers 60 to 100 and
        // touches the view's top edge. In grid space the view then shows y from 20 down to -180,
        // with its centre at -80; moving the content up by n lowers all three by n.
        view->MoveRelative({0, 80, 0});
        const Handle<Widget> area = Add<Widget>();
        // The touch area is as large as the screen, so a drag that starts outside the narrow clip
        // region still scrolls the view.
        area->SetDimensions(300, 300);
        MakeTouchable(area);
        area->OwnObject().AddComponent<DragScroll>()->scrollView = view;
        return view;
    }

    /// An endless list laid out in its view, a frame after it was placed.
    Handle<DlgGridEndless> PlacedEndless(int cells, int perLine, const Handle<ScrollView>& view) {
        // The grid becomes a child of the view, so it moves along with the scrolled content.
        const auto grid = Make<DlgGridEndless>(cells, perLine, view);
        grid->Reposition();
        RunFrames();
        return grid;
    }

    // Takes the index among the transform's children, which is not the index in the grid's own
    // list once a cell is hidden or removed.
    static Vector2 PlaceOf(const Handle<Component>& grid, int child) {
        return grid->OwnTransform().GetChild(child)->LocalPosition().XY();
    }
};

TEST_F(Grids, RowsTakeOffsetsCentringAndPivot) {
    const auto grid = Make<DlgGrid>(7, 3);
    grid->evenlineOffset = {10, 0};
    grid->OwnTransform().GetChild(4)->LocalPosition({0, 0, 5});
    grid->Reposition();
    EXPECT_EQ(PlaceOf(grid, 4), Vector2(50, -40));
    EXPECT_EQ(grid->OwnTransform().GetChild(4)->LocalPosition().z, 5) << "a child keeps its depth";
    EXPECT_EQ(PlaceOf(grid, 6), Vector2(0, -80));

    grid->evenlineOffset = {};
    grid->centerAlign = true;
    grid->Reposition();
    // Seven cells at three a line span 80 between the outer cell centres both ways, so centring
    // shifts by half of that, 40 left and 40 up.
    EXPECT_EQ(PlaceOf(grid, 0), Vector2(-40, 40));

    grid->centerAlign = false;
    grid->pivot = WidgetPivot::BottomLeft;
    grid->Reposition();
    // With the pivot at the bottom left, the last of three lines lands on the origin, which lifts
    // the grid by 80. The view height is three whole cells, 120, and the centre lies midway
    // between the outer cell centres, at 40 and 40.
    EXPECT_EQ(PlaceOf(grid, 6), Vector2(0, 0));
    EXPECT_EQ(grid->GetViewHeight(), 120);
    EXPECT_EQ(grid->GetViewCenterPosition(), Vector2(40, 40));

    grid->pivot = WidgetPivot::TopRight;
    grid->Reposition();
    // The widest line has three cells, so the shift is two steps, -80. Measuring the last line,
    // which holds a single cell, would give no shift at all.
    EXPECT_EQ(PlaceOf(grid, 0), Vector2(-80, 0)) << "the widest line is measured, not the last";
}

TEST_F(Grids, LinesFollowTheirCountDirectionAndShear) {
    const auto hideSecond = [](DlgGrid& g) { g.OwnTransform().GetChild(1)->OwnObject().SetActive(false); };
    // Each row sets up a fresh grid of four cells and names the one child whose place tells the
    // case apart. A maxPerLine of 0 means the line has no end.
    const struct {
        const char* what;
        int perLine;
        bool vertical;
        std::function<void(DlgGrid&)> set;
        int child;
        Vector2 place;
    } cases[] = {
        {"one unbounded row", 0, true, nullptr, 3, {120, 0}},
        {"one unbounded column", 0, false, nullptr, 3, {0, -120}},
        {"columns to the left", 2, false, [](DlgGrid& g) { g.directToLeft = true; }, 2, {-40, 0}},
        {"rows stay rightward", 2, true, [](DlgGrid& g) { g.directToLeft = true; }, 1, {40, 0}},
        {"shear",
         3,
         true,
         [](DlgGrid& g) {
             g.lineOffset = {5, 3};
         },
         3,
         {5, -40}},
        {"shear",
         3,
         true,
         [](DlgGrid& g) {
             g.lineOffset = {5, 3};
         },
         1,
         {40, 3}},
        {"inactive kept in place",
         1,
         true,
         [&](DlgGrid& g) {
             hideSecond(g);
             // With hideInactive off, the inactive second cell still uses up its slot, so child 2
             // stays on the third line at -80. With the default, the next case has it close up to
             // -40.
             g.hideInactive = false;
         },
         2,
         {0, -80}},
        {"inactive dropped", 1, true, hideSecond, 2, {0, -40}},
        {"a hidden grid", 1, true, [](DlgGrid& g) { g.OwnObject().SetActive(false); }, 2, {0, -80}},
    };
    for (const auto& c : cases) {
        const auto grid = Make<DlgGrid>(4, c.perLine);
        if (!c.vertical)
            grid->arrangement = DlgGridBase::Arrangement::Horizontal;
        if (c.set)
            c.set(*grid);
        grid->Reposition();
        EXPECT_EQ(PlaceOf(grid, c.child), c.place) << c.what;
        // The finished grid is switched off so that it takes no part in the frames or layouts that
        // follow.
        grid->OwnObject().SetActive(false);
    }

    const auto grid = Make<DlgGrid>(2, 3);
    grid->evenlineOffset = {10, 0};
    grid->GetChildList();
    grid->ResetChildPositions(7, false);
    EXPECT_EQ(PlaceOf(grid, 0), Vector2(0, -80)) << "the first child goes on the line of its index";
    grid->ResetChildPositions(4, false);
    EXPECT_EQ(PlaceOf(grid, 0), Vector2(10, -40)) << "the odd line is counted from the first of all";
}

TEST_F(Grids, APivotShiftsSpringTargetsAndBoundsOnlyTheCellsLaidOut) {
    const auto grid = Make<DlgGrid>(3, 1);
    grid->cellWidth = 60;
    const Handle<Transform> springing = grid->OwnTransform().GetChild(0);
    const Handle<PositionSpring> spring = springing->OwnObject().AddComponent<PositionSpring>();
    // The spring is off, yet the pivot's shift must still go to its target instead of to the
    // cell's position.
    spring->Enabled(false);
    const Handle<Transform> hidden = grid->OwnTransform().GetChild(2);
    hidden->LocalPosition({0, -500, 0});
    hidden->OwnObject().SetActive(false);
    // Only two cells are laid out, at 0 and -40, so the bottom pivot shifts up by one row of 40.
    // Had the hidden third cell been counted, the shift would be 80.
    grid->pivot = WidgetPivot::BottomLeft;
    grid->Reposition();
    EXPECT_EQ(PlaceOf(grid, 0), Vector2(0, 0)) << "a springing cell is moved by its spring only";
    EXPECT_EQ(spring->target.XY(), Vector2(0, 40));
    EXPECT_EQ(PlaceOf(grid, 1), Vector2(0, 0));
    // The hidden cell is not given a slot but still gets the shift: -500 plus 40 is -460.
    EXPECT_EQ(PlaceOf(grid, 2), Vector2(0, -460)) << "a hidden cell is shifted along";
    // Two rows of 40 give 80. The text after this check names the failure, which would show as
    // 120.
    EXPECT_EQ(grid->GetViewHeight(), 80) << "a hidden cell counts for the measures";
    EXPECT_EQ(grid->GetViewWidth(), 60);
}

TEST_F(Grids, ChildrenAddedAndRemovedAreLaidOutAtOnce) {
    const auto grid = Make<DlgGrid>(3, 1);
    grid->Reposition();
    const Handle<AtlasSprite> newcomer = AddSprite("white", 40, 40, {});
    // No Reposition call and no frame follows: AddChild itself takes over the parent and lays out
    // again, putting the fourth cell at -120.
    grid->AddChild(newcomer->GetTransform());
    EXPECT_EQ(newcomer->OwnTransform().Parent(), grid->GetTransform());
    EXPECT_EQ(PlaceOf(grid, 3), Vector2(0, -120));
    EXPECT_EQ(grid->GetChild(3), newcomer->GetTransform());
    EXPECT_FALSE(grid->GetChild(4));
    EXPECT_EQ(grid->GetIndex(newcomer->GetTransform()), 3);

    // The removed cell remains a child of the transform, so child indices do not move. Only the
    // grid's list gets shorter: child 1 becomes the first row and child 3, the newcomer, the third
    // at -80.
    EXPECT_TRUE(grid->RemoveChild(grid->OwnTransform().GetChild(0)));
    EXPECT_EQ(PlaceOf(grid, 1), Vector2(0, 0));
    EXPECT_EQ(PlaceOf(grid, 3), Vector2(0, -80));
    // An object that is not in the grid's list is reported as not removed.
    EXPECT_FALSE(grid->RemoveChild(AddObject({}, nullptr)->GetTransform()));
}

TEST_F(Grids, AGridKeptWithinItsPanelIsPulledInAtOnce) {
    const Handle<Panel> panel = Add<Panel>();
    panel->Clipping(Panel::ClipMode::SoftClip);
    panel->ClipSoftness({});
    panel->BaseClipRegion({0, 0, 40, 200});
    const auto grid = Make<DlgGrid>(3, 1, panel);
    grid->keepWithinPanel = true;
    // The panel shows y from 100 to -100, so rows starting at 500 are far above it. The check only
    // asks that the grid was brought clearly closer, without waiting for a frame.
    grid->OwnTransform().LocalPosition({0, 500, 0});
    grid->Reposition();
    EXPECT_LT(grid->OwnTransform().LocalPosition().y, 200);
}

TEST_F(Grids, RequestsBeforeTheStartOrWhileHiddenRunOnce) {
    const auto grid = Make<DlgGrid>(2, 1);
    int layouts = 0;
    grid->onReposition = [&] { ++layouts; };
    // The request comes before the grid's start, which would lay out as well. Both must end in a
    // single callback, and the two further frames must add none.
    grid->repositionNow(true);
    RunFrames(3);
    EXPECT_EQ(layouts, 1);

    grid->OwnObject().SetActive(false);
    // While the grid is hidden the request is only remembered. It is carried out once after the
    // grid is switched on again, which the second count confirms.
    grid->TryReposition();
    EXPECT_EQ(layouts, 1);
    grid->OwnObject().SetActive(true);
    RunFrames(3);
    EXPECT_EQ(layouts, 2);
}

TEST_F(Grids, CentringMovesAlongTheScrollAxisOnlyAndTheNearestCellAllowsForAFling) {
    const Handle<ScrollView> view = MakeScrollView();
    const auto grid = Make<DlgGrid>(6, 1, view);
    grid->Reposition();
    const Handle<UICenterOnPosition> centre = grid->OwnObject().AddComponent<UICenterOnPosition>();
    int finished = 0;
    centre->onFinished = [&] { ++finished; };
    const Handle<Transform> third = grid->OwnTransform().GetChild(3);
    const Vector3 before = third->Position();
    // Switched off first, so that the check below proves that CenterOn enables the component.
    centre->Enabled(false);
    // The aim is off by 50 across and 40 up. The view scrolls vertically, so the cell must end 40
    // higher with its x unchanged. The spring needs time, hence the two seconds before the check.
    centre->CenterOn(third, before + Vector3(50, 40, 0));
    EXPECT_TRUE(centre->Enabled()) << "centring switches the component on";
    RunSeconds(2);
    EXPECT_LT(Vector3::Distance(third->Position(), before + Vector3(0, 40, 0)), 0.1f) << "across the scroll axis";
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(centre->centeredObject(), third->GetSceneObject());
    // Centring on nothing clears the centred object and leaves the content where it came to rest.
    centre->CenterOn(nullptr, Vector3());
    RunSeconds(1);
    EXPECT_FALSE(centre->centeredObject());
    EXPECT_LT(Vector3::Distance(third->Position(), before + Vector3(0, 40, 0)), 0.1f);

    const Vector3 between =
        (grid->OwnTransform().GetChild(1)->Position() + grid->OwnTransform().GetChild(2)->Position()) / 2;
    // The aim is midway between children 1 and 2. At equal distance the earlier child is kept, so
    // callers get a stable answer.
    EXPECT_EQ(centre->GetClosestToPos(between), 1) << "the first of two as near wins";
    // Content flung one cell's way on brings the cell before to the aim.
    const Vector3 step = grid->OwnTransform().GetChild(3)->Position() - grid->OwnTransform().GetChild(2)->Position();
    // The momentum is chosen so that the expected travel, momentum times momentumAmount times 0.1,
    // is exactly one row down. Child 2 would then arrive where child 3 is now, which makes it the
    // nearest. The query also stops the scroll, so it has a side effect.
    view->Momentum(step / (view->momentumAmount * 0.1f));
    EXPECT_EQ(centre->GetClosestToPos(grid->OwnTransform().GetChild(3)->Position()), 2);
    EXPECT_EQ(view->Momentum(), Vector3()) << "the scroll goes on";

    // The two failures differ: an empty container answers 0, while a missing scroll view answers
    // -1 and logs a message.
    EXPECT_EQ(Add<UICenterOnPosition>({}, view)->GetClosestToPos({}), 0) << "no children";
    EXPECT_EQ(Add<UICenterOnPosition>()->GetClosestToPos({}), -1) << "no scroll view";
    EXPECT_EQ(log.Count("mScrollView == null"), 1);
    log.Clear();
    EXPECT_EQ(Add<UICenterOnPosition>()->springStrength, 8);
    view->OwnObject().SetActive(false);
    EXPECT_EQ(Add<UICenterOnPosition>({}, view)->GetClosestToPos({}), 0) << "a hidden view still counts";
    view->OwnObject().SetActive(true);

    view->movement = ScrollView::Movement::Horizontal;
    const Vector3 resting = third->Position();
    // The aim differs only vertically, which a horizontal view cannot follow, so nothing may move.
    centre->CenterOn(third, resting + Vector3(0, 30, 0));
    RunSeconds(1);
    EXPECT_LT(Vector3::Distance(third->Position(), resting), 0.1f) << "a view that only moves across stays put";
    view->movement = ScrollView::Movement::Vertical;
    auto held = std::make_shared<int>();
    const std::weak_ptr<int> watch = held;
    // The pointer is moved into the callback, which becomes its sole owner. The test still holds a
    // handle to the component, so the weak pointer expires only if destruction itself drops the
    // callback.
    centre->onFinished = [held = std::move(held)] {};
    UEMonoTools::Destroy(centre, true);
    EXPECT_TRUE(watch.expired()) << "a destroyed component keeps what its callback holds";
}

TEST_F(Grids, CircleSpreadsAroundTheStartAngle) {
    const auto grid = Make<DlgGridCircle>(3, 0);
    grid->Reposition();
    // The cells lie on a circle of radius 100, 30 degrees apart: the first at 240 degrees gives x
    // -50 and y -86.6, the second at 270 gives 0 and -100.
    EXPECT_LT(Vector2::Distance(PlaceOf(grid, 0), {-50, -86.6f}), 0.01f);
    EXPECT_LT(Vector2::Distance(PlaceOf(grid, 1), {0, -100}), 0.01f);
    // On the arc a child loses its depth, and the view spans the arc's ends plus one cell.
    grid->OwnTransform().GetChild(2)->LocalPosition({0, 0, 5});
    grid->Reposition();
    EXPECT_EQ(grid->OwnTransform().GetChild(2)->LocalPosition().z, 0);
    // The third cell mirrors the first at x 50, so the ends are 100 apart, and one cell of 40 is
    // added.
    EXPECT_NEAR(grid->GetViewWidth(), 100 + 40, 0.01f);
}

TEST_F(Grids, FitContentStacksByMeasuredSize) {
    const auto grid = Make<DlgGridFitContent>(3, 1);
    grid->padding = {0, 5};
    RunFrames();
    // Centre to centre, that is half a cell, the padding of both cells and half a cell: 20 + 5 + 5
    // + 20.
    EXPECT_EQ(PlaceOf(grid, 0).y - PlaceOf(grid, 1).y, 50);

    grid->OwnTransform().GetChild(1)->GetComponent<Widget>()->Height(100);
    grid->repositionNow(true);
    RunFrames();
    // The middle cell now takes 100 plus 5 on either side: 20 + 5 + 110 + 5 + 20 is 160. After its
    // layout the grid switches itself off until the next request.
    EXPECT_EQ(PlaceOf(grid, 0).y - PlaceOf(grid, 2).y, 160);
    EXPECT_FALSE(grid->Enabled());

    // The 300-high sprite hangs below the last cell, so it would enlarge that cell's measured
    // bounds if inactive widgets were counted.
    const auto tall = AddSprite("white", 40, 300, {}, grid->OwnTransform().GetChild(2)->GetComponent<Widget>());
    tall->OwnObject().SetActive(false);
    grid->repositionNow(true);
    RunFrames();
    EXPECT_EQ(PlaceOf(grid, 0).y - PlaceOf(grid, 2).y, 160) << "a hidden widget takes no room";
}

TEST_F(Grids, FitContentWaitsForItsStartTicksOnlyWhenAskedAndSaysWhenItIsDone) {
    const auto grid = Make<DlgGridFitContent>(3, 1);
    int heard = 0;
    grid->onReposition = [&] { ++heard; };
    // Before the start this call records a request and places nothing. The following frames
    // perform it once, and the callback is heard once.
    grid->Reposition();
    EXPECT_EQ(PlaceOf(grid, 1), Vector2()) << "before its start it only asks";
    RunFrames();
    EXPECT_EQ(heard, 1);
    const Vector2 placed = PlaceOf(grid, 1);
    EXPECT_NE(placed, Vector2());
    // Switched on without a request, it lays out nothing.
    grid->OwnTransform().GetChild(1)->LocalPosition({7, 7, 0});
    // Enabling alone is no request: the cell moved by hand stays at 7, 7, no callback comes, and
    // the grid switches itself off again.
    grid->Enabled(true);
    RunFrames();
    EXPECT_EQ(PlaceOf(grid, 1), Vector2(7, 7));
    EXPECT_FALSE(grid->Enabled());
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(grid->children().Count(), 3);
    AddSprite("white", 40, 40, {}, grid);
    // The child list is cached by the layout, so a cell added straight to the hierarchy is not
    // seen until the grid lays out again.
    EXPECT_EQ(grid->children().Count(), 3) << "the list is kept until the next layout";

    const auto hidden = Make<DlgGridFitContent>(3, 1);
    // A hidden grid gets no frames to fulfil a request in, so Reposition does the work
    // immediately.
    hidden->OwnObject().SetActive(false);
    hidden->Reposition();
    EXPECT_NE(PlaceOf(hidden, 1), Vector2()) << "a hidden grid lays out at once";
}

TEST_F(Grids, ARecycledFitContentGridMeasuresWholeCellsAndStacksFromTheGivenChild) {
    const auto grid = Make<DlgGridRecycleFitContent>(3, 1);
    const Handle<Transform> first = grid->OwnTransform().GetChild(0);
    EXPECT_EQ(grid->GetCellSize(first), Vector2(40, 40));
    // ResetChildPositions works on the cached list, so the cache is filled first. The odd places
    // set next reveal which cells the call touched.
    grid->CacheAllChildren();
    first->LocalPosition({99, 99, 0});
    grid->OwnTransform().GetChild(1)->LocalPosition({99, 99, 0});
    grid->ResetChildPositions(1, false);
    EXPECT_EQ(PlaceOf(grid, 0), Vector2(99, 99));
    EXPECT_NE(PlaceOf(grid, 1), Vector2(99, 99));
    grid->OwnTransform().GetChild(2)->LocalPosition({77, 77, 0});
    // With three children the valid starts are 0 to 2. Both 3, one past the end, and -1 are
    // ignored without moving anything.
    grid->ResetChildPositions(3, false);
    grid->ResetChildPositions(-1, false);
    EXPECT_EQ(PlaceOf(grid, 2), Vector2(77, 77)) << "a start outside the list lays out nothing";
}

TEST_F(Grids, ARecycledFitContentRowStaysWhilePartOfItIsSeen) {
    const Handle<ScrollView> view = MakeScrollView();
    const auto grid = Make<DlgGridRecycleFitContent>(6, 1, view);
    grid->Reposition();
    RunFrames();
    // The view now shows the grid from -85 down to -285. Row 0 ends at -20 and wraps behind the
    // last row to -240. Row 2 spans -60 to -100, so a strip of it is still visible and it must
    // stay.
    view->MoveRelative({0, 105, 0});
    RunFrames();
    EXPECT_EQ(PlaceOf(grid, 0), Vector2(0, -240));
    EXPECT_EQ(PlaceOf(grid, 2), Vector2(0, -80)) << "its lower edge is still in the view";
}

TEST_F(Grids, ARecycledFitContentRowJumpsByItsNewHeightAndTheNextOneByTheGrownStack) {
    // Six rows 40 high; each row that wraps is refilled twice as high.
    const Handle<ScrollView> view = MakeScrollView();
    const auto grid = Make<DlgGridRecycleFitContent>(6, 1, view);
    // The first placement reports with isScroll false and keeps the rows at 40. Only a wrapped row
    // grows, so its height changes between leaving the view and being stacked.
    grid->onInitializeItem = [](const Handle<SceneObject>& cell, int, int, bool isScroll) {
        if (isScroll)
            cell->GetComponent<Widget>()->SetDimensions(40, 80);
    };
    grid->Reposition();
    RunFrames();
    view->restrictWithinPanel = true;
    // The view shows -70 to -270, so rows 0 and 1 have left it. Row 0, now 80 high, is centred 40
    // below the edge at -220, at -260, and ends at -300. Row 1 follows at -340.
    view->MoveRelative({0, 90, 0});
    RunFrames();
    // Below the last row (its lower edge at -220) come the first, 80 high, and then the second.
    EXPECT_EQ(PlaceOf(grid, 0), Vector2(0, -260));
    EXPECT_EQ(PlaceOf(grid, 1), Vector2(0, -340));
    const auto isOn = [&](int child) { return grid->OwnTransform().GetChild(child)->OwnObject().ActiveSelf(); };
    EXPECT_TRUE(isOn(0) && !isOn(1)) << "culled by the height it had when it left the view";
    EXPECT_FALSE(view->restrictWithinPanel) << "a vertical list is not held within its panel";
    grid->OwnObject().SetActive(false);

    // Across, six columns 40 wide: the first one wraps behind the last.
    const Handle<ScrollView> across = MakeScrollView();
    across->movement = ScrollView::Movement::Horizontal;
    across->OwnPanel()->BaseClipRegion({0, 0, 200, 40});
    // The y part cancels the 80 from MakeScrollView, and the x part puts the first column against
    // the left edge of a view 200 wide.
    across->MoveRelative({-80, -80, 0});
    const auto columns = Make<DlgGridRecycleFitContent>(6, 1, across);
    columns->arrangement = DlgGridBase::Arrangement::Horizontal;
    columns->Reposition();
    RunFrames();
    across->restrictWithinPanel = true;
    // The view's left edge moves to 30 in grid space, past column 0, which ends at 20. The last
    // column ends at 220, so the wrapped one is centred at 240.
    across->MoveRelative({-50, 0, 0});
    RunFrames();
    EXPECT_EQ(PlaceOf(columns, 0), Vector2(240, 0));
    EXPECT_FALSE(across->restrictWithinPanel) << "every column it moved had an item";

    // With only six items the first column would show a seventh: it stays, and the scroll is held within its panel.
    columns->maxIndex = 5;
    columns->Reposition();
    RunFrames();
    // The move back brings column 0 into view again, and the next move pushes it out. This time it
    // would need item 6, beyond maxIndex 5, so it stays at 0.
    across->MoveRelative({50, 0, 0});
    RunFrames();
    across->MoveRelative({-50, 0, 0});
    RunFrames();
    EXPECT_EQ(PlaceOf(columns, 0), Vector2(0, 0));
    EXPECT_TRUE(across->restrictWithinPanel) << "a column was refused";
}

TEST_F(Grids, FitContentAcrossStacksByMeasuredWidth) {
    const auto grid = Make<DlgGridFitContent>(3, 1);
    grid->arrangement = DlgGridBase::Arrangement::Horizontal;
    grid->padding = {5, 0};
    grid->OwnTransform().GetChild(1)->GetComponent<Widget>()->Width(100);
    grid->OwnTransform().GetChild(2)->LocalScale({0.5f, 1, 1});
    RunFrames();
    // Half the first cell, both paddings and half the widened one: 20 + 5 + 5 + 50. The last cell
    // is scaled to a width of 20, so its step is 50 + 5 + 5 + 10, which is 70.
    EXPECT_EQ(PlaceOf(grid, 1).x - PlaceOf(grid, 0).x, 80);
    EXPECT_EQ(PlaceOf(grid, 2).x - PlaceOf(grid, 1).x, 70) << "a cell's scale sizes its band";
    EXPECT_EQ(PlaceOf(grid, 0).y, PlaceOf(grid, 1).y);
    // GetVariableSize answers with half sizes: a cell 100 by 40 gives 50 and 20. GetCellSize of
    // the recycling grid gives whole ones.
    EXPECT_EQ(grid->GetVariableSize(grid->OwnTransform().GetChild(1), false), Vector2(50, 20));
}

TEST_F(Grids, FitContentSortsNamesAsADictionary) {
    const auto grid = Make<DlgGridFitContent>(0, 1);
    List<Handle<Transform>> cells;
    for (const char* name : {"bow", "Bow", "apple2", "Apple10", "apple10", "Apple"}) {
        Transform& cell = AddSprite("white", 40, 40, {}, grid)->OwnTransform();
        cell.OwnObject().Name(name);
        cells.Add(&cell);
    }
    grid->Sort(cells);
    std::vector<std::string> names;
    for (const Handle<Transform>& cell : cells)
        names.push_back(cell->Name());
    // Letters are compared without case first, and lower case precedes upper case between
    // otherwise equal names. Digits are compared one by one, not as numbers, so apple10 comes
    // before apple2.
    EXPECT_THAT(names, testing::ElementsAre("Apple", "apple10", "Apple10", "apple2", "bow", "Bow"));

    cells[0]->LocalPosition({30, -10, 0});
    cells[1]->LocalPosition({10, 20, 0});
    // A result of 1 puts the first argument after the second: cell 0 is lower, at -10 against 20,
    // and further right, at 30 against 10.
    EXPECT_EQ(DlgGridBase::SortVertical(cells[0], cells[1]), 1) << "the upper one comes first";
    EXPECT_EQ(DlgGridBase::SortHorizontal(cells[0], cells[1]), 1) << "the left one comes first";
    EXPECT_EQ(DlgGridBase::SortVertical(cells[0], cells[0]), 0);
}

TEST_F(Grids, RecycleWrapsTheSurplusBeforeTheFirstLine) {
    const auto grid = Make<DlgGridRecycle>(6, 3, MakeScrollView());
    grid->maxIndex = 12;
    grid->centerAlign = true;
    grid->Reposition();
    List<int> items;
    // Hooked up after the first layout, so the list holds only what the resets below report.
    grid->onInitializeItem = [&](const Handle<SceneObject>&, int, int realIndex, bool) { items.Add(realIndex); };
    // The last item 12 leaves two cells over, and 13 one, which takes the last place before the first line. From
    // item 0 the cells over start again at the first place.
    const struct {
        int first;
        int last;
        List<int> expected;
    } cases[] = {{9, 12, {9, 10, 11, 12, 7, 8}}, {9, 13, {9, 10, 11, 12, 13, 8}}, {0, 3, {0, 1, 2, 3, 0, 1}}};
    // Six cells starting at item 9 with last item 12 show four items. The two left over take 7 and
    // 8, the places directly before 9, and are reported after the regular ones.
    for (const auto& c : cases) {
        grid->maxIndex = c.last;
        items.Clear();
        grid->ResetChildPositions(c.first, true);
        EXPECT_EQ(items, c.expected) << "from item " << c.first << " to " << c.last;
    }

    // Only the cells that show items count for the pivot's shift: here one, in the first place of its line.
    const auto single = Make<DlgGridRecycle>(4, 3, MakeScrollView());
    single->maxIndex = 9;
    single->pivot = WidgetPivot::Top;
    single->Reposition();
    single->ResetChildPositions(9, false);
    EXPECT_EQ(PlaceOf(single, 0), Vector2(0, -120));
}

TEST_F(Grids, EndlessListShowsNoGapAndStopsAtItsLimits) {
    const auto grid = Make<DlgGridEndless>(6, 1, MakeScrollView());
    grid->minIndex = -10;
    grid->maxIndex = 24;
    std::set<int> items;
    List<int> placed;
    grid->onInitializeItem = [&](const Handle<SceneObject>&, int, int realIndex, bool isScroll) {
        items.insert(realIndex);
        if (!isScroll)
            placed.Add(realIndex);
    };
    grid->Reposition();
    EXPECT_EQ(placed, (List<int>{0, 1, 2, 3, 4, 5})) << "the first placement reports every cell";
    RunFrames();

    for (const float way : {130.0f, -130.0f}) {
        for (int drag = 0; drag < 9; ++drag) {
            // Each drag covers 1.9 times 130, or 247 units. Reaching item 24 takes 800 and
            // returning from there to item -10 takes 1200, so nine drags each way run well into
            // both limits.
            Finger::Drag(At(0, -way), At(0, way * 0.9f), 10);
            const Picture picture = Draw();
            // Samples every 10 units down the view. A missing row would leave a gap 40 high, which
            // several samples would hit.
            for (float y = -95; y < 100; y += 10)
                ASSERT_EQ(PixelAt(picture, 0, y).r, 255) << "drag " << drag << " at " << y;
        }
    }
    EXPECT_EQ(*items.begin(), -10);
    EXPECT_EQ(*items.rbegin(), 24);
    // From -10 to 24 are 35 items. Together with both ends being right, the count proves that no
    // item was skipped or made up.
    EXPECT_EQ(items.size(), 35u);
}

TEST_F(Grids, AnEndlessGridCountsItemsAlongItsLinesAndRoundsHalvesToEven) {
    const struct {
        int perLine;
        bool centred;
        Vector3 place;
        int item;
    } cases[] = {
        {3, false, {0, 0, 0}, 0},    {3, false, {80, -40, 0}, 5}, {3, false, {0, -120, 0}, 9},
        {3, false, {20, -20, 0}, 0}, {3, false, {60, -60, 0}, 8}, {3, false, {100, -100, 0}, 8},
        {1, true, {0, 100, 0}, 0},   {1, true, {0, 60, 0}, 1},    {1, true, {0, -100, 0}, 5},
    };
    for (const auto& c : cases) {
        const auto grid = Make<DlgGridEndless>(6, c.perLine, MakeScrollView());
        grid->centerAlign = c.centred;
        grid->Reposition();
        // The item is the rounded line times perLine plus the rounded column. At 60, -60 both are
        // 1.5 and round to 2, giving 8; at 100, -100 both are 2.5 and also round to 2. Centring
        // six rows puts item 0 at y 100, so y 60 is item 1.
        EXPECT_EQ(grid->GetRealIndex(c.place, grid->OwnTransform().GetChild(0)), c.item)
            << c.place.ToString() << ", " << c.perLine << " a line" << (c.centred ? ", centred" : "");
        grid->OwnObject().SetActive(false);
    }

    // Across, items run down each column first.
    const Handle<ScrollView> across = MakeScrollView();
    across->movement = ScrollView::Movement::Horizontal;
    const auto columns = Make<DlgGridEndless>(6, 3, across);
    columns->Reposition();
    // Column 2 times three per column plus row 1 is 7. Counting along rows would give another
    // item.
    EXPECT_EQ(columns->GetRealIndex({80, -40, 0}, columns->OwnTransform().GetChild(0)), 7);
    columns->OwnObject().SetActive(false);

    // A freely moving view is no endless list: nothing is placed.
    const Handle<ScrollView> free = MakeScrollView();
    free->movement = ScrollView::Movement::Unrestricted;
    const auto loose = Make<DlgGridEndless>(3, 1, free);
    loose->Reposition();
    EXPECT_EQ(PlaceOf(loose, 2), Vector2());
    loose->OwnObject().SetActive(false);

    // Without hiding inactive cells, a switched-off cell keeps its place in the count.
    const auto gapped = Make<DlgGridEndless>(3, 1, MakeScrollView());
    gapped->hideInactive = false;
    gapped->OwnTransform().GetChild(1)->OwnObject().SetActive(false);
    gapped->Reposition();
    EXPECT_EQ(PlaceOf(gapped, 2), Vector2(0, -80));
}

TEST_F(Grids, AnEndlessCellWhoseWrapIsRefusedStaysAndIsCulledByThePlaceItWasRefused) {
    const Handle<ScrollView> view = MakeScrollView();
    const auto grid = Make<DlgGridEndless>(6, 1, view);
    grid->maxIndex = 5;
    grid->Reposition();
    RunFrames();
    // Cleared so that the last check shows the refused wrap setting it.
    view->restrictWithinPanel = false;
    // The two top cells would wrap below the last one, to items 6 and 7, which the list does not have.
    view->MoveRelative({0, 100, 0});
    RunFrames();
    const auto isOn = [&](int child) { return grid->OwnTransform().GetChild(child)->OwnObject().ActiveSelf(); };
    EXPECT_EQ(PlaceOf(grid, 0), Vector2(0, 0));
    EXPECT_EQ(PlaceOf(grid, 1), Vector2(0, -40));
    // The refused places are -240 and -280, within reach of a view that ends at -280. The rows'
    // real places, 0 and -40, lie above its top edge at -80.
    EXPECT_TRUE(isOn(0) && isOn(1)) << "they are culled by where the wrap would have put them, which is in view";
    EXPECT_TRUE(view->restrictWithinPanel) << "the scroll stops at the end of the items";
}

TEST_F(Grids, AnEndlessCellWrapsOnceItIsHalfAPoolBehindAndAPartLineCountsForThePool) {
    // Six rows make a pool 240 long; the view's centre starts 80 below the first row.
    const Handle<ScrollView> view = MakeScrollView();
    const auto rows = PlacedEndless(6, 1, view);
    view->MoveRelative({0, 40, 0});
    RunFrames();
    view->MoveRelative({0, -40, 0});
    RunFrames();
    // Out and back leaves the centre at -80. Row 5 at -200 is 120 away, exactly half the pool, and
    // moves up by 240 to 40. So the limit itself already wraps.
    EXPECT_EQ(PlaceOf(rows, 5), Vector2(0, 40)) << "the last row is exactly half a pool behind the centre";
    EXPECT_FALSE(view->restrictWithinPanel);
    rows->canShowAllCell = true;
    view->MoveRelative({0, 10, 0});
    RunFrames();
    EXPECT_TRUE(view->restrictWithinPanel) << "a list that shows all its items stays within its panel";
    rows->OwnObject().SetActive(false);

    // A row switched off since the placement no longer counts for the pool: five rows make one 200 long.
    const Handle<ScrollView> shorter = MakeScrollView();
    const auto five = PlacedEndless(6, 1, shorter);
    five->OwnTransform().GetChild(5)->OwnObject().SetActive(false);
    shorter->MoveRelative({0, 40, 0});
    RunFrames();
    // Half of the shorter pool is 100. Row 0 is 120 from the centre, so it wraps, and by 200
    // instead of 240.
    EXPECT_EQ(PlaceOf(five, 0), Vector2(0, -200));
    shorter->OwnObject().SetActive(false);

    // Eleven cells two a line make six lines, the last one half full.
    const Handle<ScrollView> pairs = MakeScrollView();
    const auto grid = PlacedEndless(11, 2, pairs);
    pairs->MoveRelative({0, 50, 0});
    RunFrames();
    // The pool is six lines, 240 long, because the half-full line counts as a whole one. Five
    // lines would put the cell at -200.
    EXPECT_EQ(PlaceOf(grid, 0), Vector2(0, -240));
}

TEST_F(Grids, AnEndlessListKeepsAPressedCellThatLeavesTheViewAndANamedRefillLetsTheListGoOn) {
    // Eight rows make a pool 320 long, so a row can leave the view without wrapping.
    const Handle<ScrollView> view = MakeScrollView();
    const auto grid = Make<DlgGridEndless>(8, 1, view);
    const Handle<Widget> first = grid->OwnTransform().GetChild(0)->GetComponent<Widget>();
    MakeTouchable(first);
    // The view's touch area covers the same spot, so the row is raised to a greater depth for the
    // press to land on it.
    first->Depth(10);
    grid->Reposition();
    RunFrames();
    const auto isOn = [&](int child) { return grid->OwnTransform().GetChild(child)->OwnObject().ActiveSelf(); };
    Finger::Down(At(0, 80));
    // The centre moves to -150, so row 0 is less than 160 away and does not wrap. It is 50 above
    // the view's edge, more than one cell, and only the press keeps it switched on.
    view->MoveRelative({0, 70, 0});
    RunFrames();
    EXPECT_TRUE(isOn(0)) << "the pressed row is culled";
    Finger::Up(At(0, 150));
    // The cell is judged again when the view moves, so after the release one unit is enough to
    // have it culled.
    view->MoveRelative({0, 1, 0});
    RunFrames();
    EXPECT_FALSE(isOn(0));
    grid->OwnObject().SetActive(false);

    // As in the refused wrap below the last item, but each cell is named for the item past the end.
    // Six endless cells over items 0 to 5, each cell named for the item `shown`.
    const auto endlessShowing = [&](const char* shown) {
        const Handle<ScrollView> scroll = MakeScrollView();
        const auto cells = Make<DlgGridEndless>(6, 1, scroll);
        cells->maxIndex = 5;
        // The middle number of the name is the item a cell claims to show; the two scenarios below
        // differ in it alone.
        for (const Handle<Transform>& cell : cells->OwnTransform().Children())
            cell->OwnObject().Name(shown);
        cells->Reposition();
        RunFrames();
        return scroll;
    };
    const Handle<ScrollView> named = endlessShowing("0_6_Cell");
    named->restrictWithinPanel = true;
    // The same move as in the refused wrap. The name says 6, one past maxIndex 5, and this makes
    // the list refill the cell and release the scroll.
    named->MoveRelative({0, 100, 0});
    RunFrames();
    EXPECT_FALSE(named->restrictWithinPanel) << "a refill of the item past the end lets the scroll go on";
    named->OwnObject().SetActive(false);

    const Handle<ScrollView> atTheEnd = endlessShowing("0_5_Cell");
    atTheEnd->MoveRelative({0, 100, 0});
    RunFrames();
    EXPECT_TRUE(atTheEnd->restrictWithinPanel) << "a cell that shows the last item is no refill";
    atTheEnd->OwnObject().SetActive(false);

    // A wrap onto the last item is reported once, whatever the cell's name says.
    const Handle<ScrollView> toTheLast = MakeScrollView();
    const auto cells = Make<DlgGridEndless>(6, 1, toTheLast);
    cells->maxIndex = 7;
    for (const Handle<Transform>& cell : cells->OwnTransform().Children())
        cell->OwnObject().Name("0_8_Cell");
    std::map<int, int> reports;
    cells->onInitializeItem = [&](const Handle<SceneObject>&, int, int realIndex, bool isScroll) {
        // Adds one for a wrap and nothing for the first placement, so the counts below are wraps
        // alone.
        reports[realIndex] += isScroll;
    };
    cells->Reposition();
    RunFrames();
    // Rows 0 and 1 wrap to items 6 and 7, the last one allowed. The further move of 40 must not
    // report either of them again.
    toTheLast->MoveRelative({0, 100, 0});
    RunFrames();
    toTheLast->MoveRelative({0, 40, 0});
    RunFrames();
    EXPECT_EQ(reports[6], 1);
    EXPECT_EQ(reports[7], 1);
}

TEST_F(Grids, AnEndlessGridCullsByItsCellsPlaceInItsOwnSpaceAndFindsAHiddenPanel) {
    // Eight rows make a pool 320 long; the last rows wrap above the first. The view shows the grid's y from 20 - g
    // down to -180 - g, and a cell stays on while it lies less than one cell beyond that: the row at -200 is off.
    for (const float g : {-20.0f, -30.0f}) {
        const Handle<ScrollView> view = MakeScrollView();
        const auto grid = Make<DlgGridEndless>(8, 1, view);
        grid->OwnTransform().LocalPosition({0, g, 0});
        grid->Reposition();
        RunFrames();
        view->MoveRelative({0, 1, 0});
        RunFrames();
        view->MoveRelative({0, -1, 0});
        RunFrames();
        std::string on;
        for (const Handle<Transform>& cell : grid->OwnTransform().Children())
            on += cell->OwnObject().ActiveSelf() ? "1" : "0";
        // Rows 6 and 7 wrap to 80 and 40. For -20 the view's top is at 40, so row 6 is exactly one
        // cell beyond and goes off. For -30 the top is at 50 and row 6 is just 30 beyond, so it
        // stays on.
        EXPECT_EQ(on, g == -20 ? "11111001" : "11111011") << "the grid " << g << " below the panel, two rows wrapped";
        // A new first placement lays out the culled rows too, and switches them back on.
        grid->Reposition();
        for (int row = 0; row < 8; ++row) {
            EXPECT_TRUE(grid->OwnTransform().GetChild(row)->OwnObject().ActiveSelf()) << row;
            EXPECT_EQ(PlaceOf(grid, row), Vector2(0, -40.0f * row)) << row;
        }
        view->OwnObject().SetActive(false);
    }

    const Handle<ScrollView> hidden = MakeScrollView();
    const auto grid = Make<DlgGridEndless>(3, 1, hidden);
    grid->hideInactive = false;
    hidden->OwnObject().SetActive(false);
    grid->Reposition();
    EXPECT_EQ(PlaceOf(grid, 2), Vector2(0, -80)) << "laid out while its panel is switched off";
}

TEST_F(Grids, UnboundedEndlessRefillsACellNamedForTheItemPastTheEnd) {
    const auto grid = Make<DlgGridEndless>(6, 1, MakeScrollView());
    // With no limits set maxIndex is 0, so a name with item 1 counts as the one past the end, and
    // each wrap brings a refill as well.
    for (const Handle<Transform>& cell : grid->OwnTransform().Children())
        cell->OwnObject().Name("0_1_Cell");
    int wraps = 0;
    int refills = 0;
    Handle<SceneObject> last;
    grid->onInitializeItem = [&](const Handle<SceneObject>& cell, int, int realIndex, bool isScroll) {
        if (!isScroll || realIndex <= 0)
            return;
        // A refill reports the same cell twice in a row, so a repeat of the last cell counts as a
        // refill and a change of cell as a wrap. Equal totals mean one refill per wrap.
        ++(cell == last ? refills : wraps);
        last = cell;
    };
    grid->Reposition();
    RunFrames();
    Finger::Drag(At(0, -130), At(0, 117), 10);
    EXPECT_GT(wraps, 0);
    EXPECT_EQ(refills, wraps);
}

} // namespace
