/*
 * Drives a vertically scrolling view with simulated fingers, the wheel, scroll bars and springs,
 * and checks where it comes to rest. The fixture builds a clipped panel with ten touchable rows
 * and appends a word to one string for each drag callback, so that a test sees both which came and
 * in what order. Tests act, let frames or seconds run, then read the offset through one helper.
 * The last test checks the scroll arithmetic without a scene.
 */
#include "host/toolkit/scroll/ScrollView.h"
#include "host/input/Input.h"
#include "host/object/Scene.h"
#include "host/toolkit/control/ScrollBar.h"
#include "host/toolkit/scroll/DragScroll.h"
#include "host/toolkit/scroll/PanelSpring.h"
#include "host/toolkit/scroll/PositionSpring.h"
#include "host/toolkit/scroll/ScrollMath.h"
#include "support/ToolkitTest.h"

using namespace Host;
using namespace Testing;

namespace {

struct ClickCounter : Component, PointerHandler {
    int clicks = 0;
    void OnClick() override { ++clicks; }
};

/// A view 100 tall over ten rows of 50, so that it scrolls from 0 to 400.
class ScrollViewTest : public ToolkitTest {
protected:
    ScrollViewTest() {
        panel = Add<Panel>();
        panel->Clipping(Panel::ClipMode::SoftClip);
        panel->BaseClipRegion({0, 0, 100, 100});
        panel->ClipSoftness({});
        view = panel->OwnObject().AddComponent<ScrollView>();
        view->movement = ScrollView::Movement::Vertical;
        view->verticalScrollBar = Add<ScrollBar>();
        view->onDragStarted = [this] { events += "started "; };
        view->onDragFinished = [this] { events += "finished "; };
        view->onDraggedToStart = [this] { events += "start "; };
        view->onDraggedToEnd = [this] { events += "end "; };
        // Row i is centred at 25 - 50 * i: row 0 covers 0 to 50 and meets the top of the clip
        // region, and row 9 ends at -450.
        for (int i = 0; i < 10; ++i) {
            rows.Add(AddSprite("white", 100, 50, Vector2(0, 25 - 50 * i), panel));
            MakeTouchable(rows.back());
            rows.back()->OwnObject().AddComponent<DragScroll>();
        }
        RunFrames(2);
    }

    // Scrolling moves the panel one way and its clip window the other, so the window stays put;
    // each reading checks that the two agree.
    float Scrolled() const {
        EXPECT_NEAR(panel->ClipOffset().y, -panel->OwnTransform().LocalPosition().y, 0.01f);
        return panel->OwnTransform().LocalPosition().y;
    }

    Handle<Panel> panel;
    Handle<ScrollView> view;
    List<Handle<AtlasSprite>> rows;
    std::string events;
};

TEST_F(ScrollViewTest, FollowsTheFingerAndStaysWhenItRests) {
    const auto counter = rows[1]->OwnObject().AddComponent<ClickCounter>();
    Finger::Down(At(0, -40));
    Finger::Move(At(0, -40), At(20, 20));
    EXPECT_NEAR(Scrolled(), 60, 0.2f);
    // The finger rests before it lifts, so no momentum carries the rows beyond 60.
    RunSeconds(1);
    Finger::Up(At(20, 20));
    RunSeconds(1);
    EXPECT_NEAR(Scrolled(), 60, 0.2f);
    EXPECT_NEAR(view->verticalScrollBar->Value(), 0.15f, 0.01f);
    EXPECT_EQ(events, "started finished ");
    EXPECT_EQ(counter->clicks, 0);
    // Scrolled by 60, row 1 covers 10 to 60, so this tap lands on it.
    Finger::Tap(At(0, 30));
    EXPECT_EQ(counter->clicks, 1);
}

TEST_F(ScrollViewTest, AFlingGlidesOnAndComesToRestInside) {
    Finger::Drag(At(0, -40), At(0, 20));
    RunSeconds(2);
    EXPECT_THAT(Scrolled(), testing::AllOf(testing::Gt(100), testing::Lt(400)));
    Finger::Drag(At(0, -45), At(0, 95), 2);
    RunSeconds(3);
    EXPECT_NEAR(Scrolled(), 400, 0.1f);
    EXPECT_EQ(view->Momentum(), Vector3::Zero());
}

TEST_F(ScrollViewTest, GivesWayAtItsEndsUnlessConstrained) {
    Finger::Drag(At(0, 40), At(0, -40));
    EXPECT_LT(Scrolled(), -20);
    RunSeconds(2);
    EXPECT_NEAR(Scrolled(), 0, 0.1f);
    EXPECT_EQ(std::exchange(events, ""), "started start finished ");

    view->isDisableEdgeDrag = true;
    // From the end at 400, a further drag of 80 moves nothing, yet the end callback still comes.
    view->SetDragAmount(0, 1);
    Finger::Drag(At(0, -40), At(0, 40));
    EXPECT_NEAR(Scrolled(), 400, 0.1f);
    EXPECT_EQ(events, "started end finished ");
}

TEST_F(ScrollViewTest, BarsTheWheelAndSpringsMoveIt) {
    view->verticalScrollBar->Value(0.5f);
    EXPECT_NEAR(Scrolled(), 200, 0.1f);
    EXPECT_NEAR(As<ScrollBar>(view->verticalScrollBar)->BarSize(), 0.2f, 0.001f);
    view->verticalScrollBar->OwnObject().SetActive(false);
    view->verticalScrollBar->Value(0.25f);
    // The bar's object is inactive, but its value still counts here: 0.25 of 400 is 100.
    view->UpdatePosition();
    EXPECT_NEAR(Scrolled(), 100, 0.1f);

    Input::InjectMouseMove(At(0, 0));
    Input::InjectWheel(-1);
    RunFrames();
    EXPECT_NEAR(Scrolled(), 160, 0.1f);

    int moves = 0;
    panel->onClipMoved = [&] { ++moves; };
    // The flag swallows one notification, so the spring's move and the reset below count as one.
    panel->skipNextClipMoved = true;
    PanelSpring::Begin(panel->GetSceneObject(), {0, 300, 0}, 200000)->onFinished = [&] { events += "landed"; };
    RunFrames();
    EXPECT_EQ(Scrolled(), 300);
    EXPECT_EQ(events, "landed");
    view->ResetPosition();
    EXPECT_EQ(moves, 1);
}

TEST_F(ScrollViewTest, ShortContentRestsAtThePivotAndNeedNotDrag) {
    for (int i = 1; i < 10; ++i)
        rows[i]->OwnObject().SetActive(false);
    view->disableDragIfFits = true;
    Finger::Drag(At(0, 40), At(0, -40));
    EXPECT_EQ(events, "");
    // Row 0 alone covers 0 to 50; putting its bottom on the view's bottom at -50 takes a shift of
    // -50.
    view->contentPivot = WidgetPivot::BottomLeft;
    EXPECT_TRUE(view->RestrictWithinBounds(true));
    EXPECT_NEAR(Scrolled(), -50, 0.1f);
}

TEST_F(ScrollViewTest, LosingThePressedRowEndsTheDrag) {
    Finger::Down(At(0, 40));
    Finger::Move(At(0, 40), At(0, 0));
    rows[0]->OwnObject().SetActive(false);
    EXPECT_FALSE(view->IsDragging());
    Finger::Up(At(0, 0));
    RunSeconds(2);
    // Without row 0 the content starts at 0, which is 50 below the view's top.
    EXPECT_NEAR(Scrolled(), 50, 0.1f);
}

TEST_F(ScrollViewTest, APositionSpringReachesATargetThatMoves) {
    const auto spring = PositionSpring::Begin(rows[0]->GetSceneObject(), {50, 0, 0}, 13);
    RunFrames(3);
    spring->target.x = 80;
    RunSeconds(2);
    EXPECT_THAT(rows[0]->OwnTransform().LocalPosition(), IsAt(80, 0, 0));
    EXPECT_FALSE(spring->Enabled());
}

TEST(ScrollMath, DampensAndConstrainsByItsRules) {
    Vector3 velocity(10, 0, 0);
    EXPECT_NEAR(ScrollMath::Dampen(velocity, 9, 0.0204f).x, 10.978f, 0.002f);
    // This is 10 * 0.991^20: the 20.4 ms are rounded to 20 steps that each lose 0.9%.
    EXPECT_NEAR(velocity.x, 8.346f, 0.001f);

    const Bounds area({}, {100, 100, 100});
    // Content smaller than the area goes to its left and top: the left edge moves from -10 to -50,
    // the top from 10 to 50. Larger content just closes gaps: a left edge at -30 moves by -20,
    // while a depth from -90 to 110 already covers the area.
    EXPECT_THAT(ScrollMath::ConstrainOffset({{}, {20, 20, 20}}, area), IsAt(-40, 40, 40));
    EXPECT_THAT(ScrollMath::ConstrainOffset({{70, -70, 10}, {200, 200, 200}}, area), IsAt(-20, 20, 0));
}

} // namespace
