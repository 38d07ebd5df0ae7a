/*
 * Drives the dialog system's touch behaviours with simulated fingers and checks where the content
 * ends up, from dragging, pinching, turning and swiping to item drops and the joystick. A fixture
 * opens one dialog with a draggable map, and the tests add further behaviours to that world or map
 * as they need them. The usual path is a press, some moves and a release, then some frames, after
 * which transforms or the calls noted by Lua callbacks are compared. The order of these steps
 * matters, because glides and springs advance with the frames and momentum outlives a release.
 */
#include "host/gesture/GestureRecognizer.h"
#include "host/object/Scene.h"
#include "host/physics/BoxCollider.h"
#include "host/toolkit/tween/ValueTweens.h"
#include "host/toolkit/widget/Widget.h"
#include "support/DialogTest.h"
#include "support/Pointer.h"
#include "ui/effect/control/TouchControls.h"
#include "ui/effect/touch/UIDragDropItemSetting.h"

using namespace UEDialog;
using namespace Testing;

namespace {

/// The map is 400 units wide, around (300, 0), and has 100 units of room each way in its area.
class TouchTest : public DialogTest {
protected:
    // The two frames after opening let the drag behaviour set itself up, so each test finds its
    // area and origin ready. The world transform is kept as the parent for whatever a test adds,
    // and scripts reach the same dialog as World.control.
    TouchTest() {
        AddDialog("World", "", Box("Map", "[1, 1, 1, 1]", 400, {300, 0}, R"(
            {"class": "UITouchDragMove", "size": [200, 200, 0], "touchAnyWhere": false})"));
        world = Open("World")->GetTransform(false);
        map = world->Find("Map");
        drag = map->GetComponent<UITouchDragMove>();
        RunFrames(2);
    }

    /// At (-400, -150), with a radius of 80 units and a dead zone of 20.
    Handle<UIJoystick> AddJoystick() {
        // Markers are direct children of the world, so their local positions read in the same
        // units as the points passed to At.
        const auto mark = [this](float x, float y) {
            const Handle<SceneObject> marker = SceneObject::Create("Marker", world);
            marker->OwnTransform().LocalPosition({x, y});
            return marker;
        };
        const auto stick = SceneObject::Create("Stick", world)->AddComponent<UIJoystick>();
        // Centre and knob start at the same point but need separate objects, since the knob leaves
        // the centre during a touch.
        stick->_center = mark(-400, -150);
        stick->_button = mark(-400, -150);
        // The radius is the distance from the centre to this marker, -320 - (-400) = 80. The next
        // marker gives the dead zone in the same way, -380 - (-400) = 20.
        stick->_border = stick->_maxEdge = mark(-320, -150);
        stick->_beginMove = mark(-380, -150);
        // One marker serves as the corner of both touch areas and as the upper limit of the
        // centre, so moving it changes all three. A test that wants a different 3D area has to
        // assign another object.
        stick->_dynamicTouchArea2D = stick->_dynamicTouchArea3D = stick->TouchMoveMaxPoint = mark(0, 100);
        stick->TouchMoveMinPoint = mark(-640, -360);
        // The markers are in place before this first frame, because the joystick measures its
        // limits from them and keeps the result until CacheValue is called.
        RunFrames(1);
        // The handlers are attached in three ways: by assignment, by Add with a table that comes
        // back as self, and by the + operator. The names stick and longest are globals, so later
        // script chunks can use them; longest keeps the greatest length of the reported move
        // vector.
        Lua(R"(stick = UEDialog.UEDlgJoystick.New(World.control, "Stick")
               local events = UEDialog.UIJoystick
               events.On_JoystickMoveStart = function() Note("Stick.Start") end
               events.On_JoystickTap:Add(function(self) Note(self.note) end, {note = "Stick.Tap"})
               events.On_JoystickMoveEnd = events.On_JoystickMoveEnd + function() Note("Stick.End") end
               longest = 0
               events.On_JoystickMove = function(x, y) longest = math.max(longest, math.sqrt(x * x + y * y)) end)");
        return stick;
    }

    float MapX() const { return map->LocalPosition().x; }

    Handle<Transform> world;
    Handle<Transform> map;
    Handle<UITouchDragMove> drag;
};

// With a time scale of 0, both the drag and the glide after it have to run on unscaled time. The
// depth of 0.4 set at the start must be gone once the map rests.
TEST_F(TouchTest, ContentGlidesOnInStoppedTimeAndRestsOnWholeCoordinates) {
    Time::Scale(0);
    map->LocalPosition({300, 0, 0.4f});
    Finger::Drag(At(300, 0), At(390, 0), 10);
    const float released = MapX();
    EXPECT_GT(released, 320);
    RunSeconds(2);
    EXPECT_GT(MapX(), released);
    EXPECT_EQ(MapX(), Math::Round(MapX()));
    EXPECT_EQ(map->LocalPosition().z, 0);

    // Time that nearly stands still takes no press; slowed time does.
    Time::Scale(0.005f);
    // A press that was taken would pull the map to the left. The position is still whole and still
    // beyond the earlier release point, so nothing was dragged.
    Finger::Drag(At(MapX(), 0), At(MapX() - 60, 0), 10);
    EXPECT_EQ(MapX(), Math::Round(MapX()));
    EXPECT_GT(MapX(), released);
    Time::Scale(0.05f);
    const float slowed = MapX();
    Finger::Drag(At(slowed, 0), At(slowed - 60, 0), 10);
    EXPECT_LT(MapX(), slowed);
    Time::Scale(1);
}

// Corner 0 is the lower left and corner 1 the upper left, both given around the origin object.
// That object holds still when the map moves by 50 units, which is why the area does too.
TEST_F(TouchTest, TheAreaComesFromItsMarkersAndStaysWhileTheContentMoves) {
    const Transform& origin = *map->Find("OriTransform_Map");
    const std::array<Vector3, 4> corners = drag->worldCorners();
    EXPECT_LT(Vector3::Distance(corners[0], origin.TransformPoint({-100, -100, 0})), 0.01f);
    EXPECT_LT(Vector3::Distance(corners[1], origin.TransformPoint({-100, 100, 0})), 0.01f);
    map->LocalPosition({350, 0, 0});
    RunFrames(1);
    EXPECT_LT(Vector3::Distance(drag->worldCorners()[0], corners[0]), 0.01f);
    // Taking touches anywhere measures the content at once.
    drag->EnableTouchAnyWhere(true);
    // The map now stands at 350 and is 400 wide, so its left edge is at 150. Target corners are
    // relative to the area's origin at 300, which gives 150 - 300 = -150.
    EXPECT_NEAR(drag->GetTargetCorners()[0].x, -150, 0.01f);

    // Area markers set on the template give the area, whichever way round they lie.
    const auto mark = [this](float x, float y) {
        const Handle<SceneObject> marker = SceneObject::Create("Marker", world);
        marker->OwnTransform().LocalPosition({x, y});
        return marker->GetTransform();
    };
    const Handle<UITouchDragMove> pad = SceneObject::Create("Pad", world)->AddComponent<UITouchDragMove>();
    pad->customDirection.enable = true;
    // The start marker is the upper right corner and the end marker the lower left. The size is
    // the absolute difference, 100 by 100, and the centre the midpoint, (200 + 100) / 2 = 150 and
    // (100 + 0) / 2 = 50.
    pad->customDirection.areaStart = mark(200, 100);
    pad->customDirection.areaEnd = mark(100, 0);
    RunFrames(1);
    EXPECT_LT(Vector3::Distance(pad->size, {100, 100, 0}), 0.01f);
    EXPECT_LT(Vector3::Distance(pad->center, {150, 50, 0}), 0.01f);
    // A custom direction works with a single axis, so asking for both is answered with one message
    // in the log.
    pad->customDirection.ChangeToCustomOffset({1, 0, 0}, UITouchDragMove::MoveDirection::Both);
    EXPECT_EQ(log.Count("MoveDirection.Both is not support for custom direction."), 1);
    log.Clear();
}

TEST_F(TouchTest, AFlickGlidesOnAndEasesBackFromBeyondTheArea) {
    /// Where the content was after the release and after each of the next 120 frames.
    const auto flick = [this](float from, float length, int frames) {
        // The position alone is not enough for a fresh start: CancelMovement drops the momentum
        // left by an earlier flick, which would otherwise add to this one.
        map->LocalPosition({from, 0});
        drag->CancelMovement();
        Finger::Drag(At(from, 0), At(from + length, 0), frames);
        // The first entry is the place at the release, so front() is where the finger let go and
        // back() is where the content came to rest, 121 entries in all.
        std::vector<float> positions = {MapX()};
        for (int frame = 0; frame < 120; ++frame) {
            RunFrames(1);
            positions.push_back(MapX());
        }
        return positions;
    };
    // 60 units in 10 frames make 6 units a frame. The map starts at 200, its leftmost resting
    // place, and has 200 units to go before the other limit, so the distance measured here is
    // glide without a spring.
    const std::vector<float> slow = flick(200, 60, 10);
    EXPECT_NEAR(slow.back() - slow.front(), 8, 2) << "about a quarter of each step goes into the momentum";

    // 180 units in 6 frames make 30 units a frame, five times the slow flick. Starting at 240
    // keeps the release short of the limit at 400 while the glide crosses it.
    const std::vector<float> fast = flick(240, 180, 6);
    const auto farthest = std::max_element(fast.begin(), fast.end());
    EXPECT_LT(fast.front(), 400);
    EXPECT_GT(*farthest, 402) << "the glide carries the content beyond the area";
    // farthest is an iterator, so farthest[1] is the frame right after the peak. Being still more
    // than a unit away from the resting place there rules out a return in one step.
    EXPECT_GT(farthest[1], fast.back() + 1) << "and a spring, not a jump, brings it back";
    EXPECT_LT(fast.back(), *farthest - 2);
    EXPECT_EQ(fast.back(), 400) << "it rests against the area's edge";
}

// 57 units in 7 steps are about 8.14 units a step, so a whole position at the release cannot come
// from the finger's path and has to come from rounding.
TEST_F(TouchTest, ContentWithoutADragEffectStopsWhereItIsLetGo) {
    drag->dragEffect = UITouchDragMove::DragEffect::None;
    Finger::Drag(At(300, 0), At(357, 0), 7);
    const float released = MapX();
    EXPECT_GT(released, 300);
    EXPECT_EQ(released, Math::Round(released)) << "each step lands on whole units";
    RunSeconds(1);
    EXPECT_EQ(MapX(), released);
}

// Leaving the mode has to give the collider back, so the switch is checked in both directions.
TEST_F(TouchTest, TouchingAnywhereLeavesTheContentsOwnColliderOff) {
    const Handle<Collider> collider = map->GetComponent<Collider>();
    drag->EnableTouchAnyWhere(true);
    EXPECT_FALSE(collider->Enabled());
    drag->EnableTouchAnyWhere(false);
    EXPECT_TRUE(collider->Enabled());
}

TEST_F(TouchTest, DraggedContentClicksNothingButATapOnItStillClicks) {
    // It follows the finger, which stays over it.
    AddDialog("Board", "", Box("Board", "[1, 1, 1, 1]", 400, {-300, 0}, R"(
        {"class": "UITouchDragMove", "size": [200, 200, 0], "touchAnyWhere": false}, {"class": "DlgButton"})"));
    Open("Board");
    RunFrames(2);
    Lua(R"(board = UEDialog.UEDlgButton.New(Board.control, "Board")
           board:SetOnClickCallback(function() Note("Board.Click") end))");
    RunSeconds(0.3);
    Finger::Tap(At(-300, 0));
    RunSeconds(0.6);
    // The board's limits are -400 and -200, and it is 400 wide. Even at -200 it reaches to x 0, so
    // the finger at -140 is released over the same button it pressed, and the drag alone has to
    // hold back the click.
    Finger::Drag(At(-300, 0), At(-140, 0), 8);
    RunSeconds(0.3);
    EXPECT_EQ(TakeCalls({"Board.Click"}), "Board.Click");
}

// The origin hangs below the turned object, so it has to cancel its parent's 30 degrees to have no
// rotation in the world. Without that, the area would be turned along with the content.
TEST_F(TouchTest, TheOriginOfTheAreaStaysUnturned) {
    const Handle<SceneObject> turned = SceneObject::Create("Turned", world);
    turned->GetTransform()->LocalEulerAngles({0, 0, 30});
    turned->AddComponent<UITouchDragMove>();
    RunFrames(1);
    const Handle<Transform> origin = turned->GetTransform()->Find("OriTransform_Turned");
    ASSERT_TRUE(origin);
    EXPECT_LT(Quaternion::Angle(origin->Rotation(), Quaternion::Identity()), 0.01f);
}

TEST_F(TouchTest, ContentSpringsBackOrStopsAtTheEdge) {
    // The map may rest no further left than 200, where its right edge meets the area's right edge
    // at 400. A position below 150 shows that a held finger can pull it past this limit; the
    // release then brings it back to 200.
    Finger::Down(At(300, 0));
    Finger::Move(At(300, 0), At(0, 0));
    EXPECT_LT(MapX(), 150);
    // The spring pays no heed to slowed time.
    Time::Scale(0.1f);
    Finger::Up(At(0, 0));
    RunSeconds(2);
    EXPECT_NEAR(MapX(), 200, 0.01);
    Time::Scale(1);

    Lua(R"(UEDialog.UEDlgTouchDragMove.New(World.control, "Map").dragEffect = 0)");
    // With effect 0 the limit already holds during the drag. Following the finger all the way
    // would end at 200 + 400 = 600, but the map stops at exactly 400.
    Finger::Down(At(200, 0));
    Finger::Move(At(200, 0), At(600, 0));
    EXPECT_EQ(MapX(), 400);
}

TEST_F(TouchTest, ADragStepGoesAtItsSpeedAlongTheAxesThatAreNotLocked) {
    using Direction = UITouchDragMove::MoveDirection;
    // Each case names the share of a full drag expected on each axis. The unlocked case at speed 1
    // has to come first, because its movement becomes the measure for the rest. The finger's path
    // of (80, 60) stays within the map's 100 units of room, so no limit distorts the shares.
    const std::tuple<float, Direction, Vector2> cases[] = {
        {1, Direction::Both, {1, 1}},
        {0.5f, Direction::Both, {0.5f, 0.5f}},
        {1, Direction::Horizontal, {1, 0}},
        {1, Direction::Vertical, {0, 1}},
    };
    Vector2 full;
    for (const auto& [speed, direction, share] : cases) {
        drag->speed = speed;
        drag->moveDirection = direction;
        Finger::Down(At(300, 0));
        Finger::Move(At(300, 0), At(380, 60), 10);
        const Vector2 moved(MapX() - 300, map->LocalPosition().y);
        // A zero vector means that nothing has been measured yet.
        if (full == Vector2())
            full = moved;
        EXPECT_NEAR(moved.x, full.x * share.x, 1) << speed << " " << int(direction);
        EXPECT_NEAR(moved.y, full.y * share.y, 1) << speed << " " << int(direction);
        Finger::Up(At(380, 60));
        // The map goes back to the start and loses its momentum after each case, so that all of
        // them are measured from (300, 0).
        map->LocalPosition({300, 0});
        drag->CancelMovement();
    }
    // If nothing moved at all, the comparisons in the loop would pass with zeros, and this check
    // catches that. The slope of the full drag is the finger's own, 60 / 80 = 0.75.
    EXPECT_GT(full.x, 40);
    EXPECT_NEAR(full.y, full.x * 0.75f, 1);
}

TEST_F(TouchTest, AReleaseWithTwoFingersDownReadsTheBoundsAgainAndSnaps) {
    Finger::Down(At(300, 0));
    // The size changes after the press, so the bounds read there are out of date. The map is now
    // 400 * 0.3 = 120 units each way, or 60 from its middle to an edge. The area runs from 200 to
    // 400 across and from -100 to 100 in height, which gives 200 + 60 = 260 and 100 - 60 = 40 once
    // the second finger is lifted.
    map->LocalScale(Vector3::One() * 0.3f);
    Finger::Down(At(310, 0), 1);
    Finger::Up(At(310, 0), 1);
    EXPECT_NEAR(MapX(), 260, 0.01) << "content narrower than the area rests on its left edge";
    EXPECT_NEAR(map->LocalPosition().y, 40, 0.01) << "and content lower than the area on its top edge";
    Finger::Up(At(300, 0));
}

TEST_F(TouchTest, AFingerLiftedWhileTheBehaviourIsOffLeavesNoPressBehind) {
    drag->EnableTouchAnyWhere(true);
    Finger::Down(At(300, 0));
    Finger::Move(At(300, 0), At(360, 0), 10);
    drag->Enabled(false);
    // The release happens while the behaviour is off, so it has to notice the missing finger once
    // it is on again. A press that lingered would hold the map where it is instead of letting it
    // glide.
    Finger::Up(At(360, 0));
    drag->Enabled(true);
    const float lifted = MapX();
    RunFrames(30);
    EXPECT_GT(MapX(), lifted + 2) << "the content glides on as after any release";
}

// Both drags run straight up or down, so a change in x can only come from a press point left over
// from the first drag. Measured from x 300, the second press at x 150 would pull the map 150 units
// to the left.
TEST_F(TouchTest, ARefusedReleaseStillEndsThePress) {
    Finger::Down(At(300, 0));
    Finger::Move(At(300, 0), At(300, 60));
    drag->enable = false;
    Finger::Up(At(300, 60));
    drag->enable = true;
    Finger::Down(At(150, 0));
    Finger::Move(At(150, 0), At(150, -60));
    EXPECT_NEAR(MapX(), 300, 0.01);
}

TEST_F(TouchTest, ASecondFingerStopsTheDragAndThePinchEndsInTheFinalRange) {
    // A press beside another finger drags nothing, also once that finger is lifted.
    Finger::Down(At(-600, 300), 1);
    Finger::Down(At(300, 0));
    Finger::Up(At(-600, 300), 1);
    const float before = MapX();
    Finger::Move(At(300, 0), At(360, 0));
    EXPECT_EQ(MapX(), before);
    Finger::Up(At(360, 0));
    // The map returns to its start without momentum, so the pinch below can show that two fingers
    // leave its position alone.
    map->LocalPosition({300, 0, 0});
    drag->CancelMovement();

    Lua(R"(zoom = UEDialog.UEDlgTouchPinchZoom.New(World.control, UEDialog.UEDlgGameObject.New(World.control, "Map"))
           zoom:SetScaleRatio(1)
           zoom.speed = 10)");
    // The fingers close from 320 units apart to 80, and the ratio climbs from 1 to 2.5, the most
    // allowed during a pinch. Lifting one finger ends the pinch and brings it down to 2, the most
    // allowed at rest.
    Finger::Down(At(140, 0));
    Finger::Down(At(460, 0), 1);
    Finger::Move(At(140, 0), At(380, 0));
    EXPECT_EQ(MapX(), 300);
    EXPECT_EQ(map->LocalScale().x, 2.5f);
    Finger::Up(At(460, 0), 1);
    EXPECT_EQ(map->LocalScale().x, 2);
    Finger::Up(At(380, 0));

    // This direct step leaves the ratio above the resting limit of 2. If the tap that follows
    // counted as the end of a pinch, the scale would drop back to 2.
    map->GetComponent<UITouchPinchZoom>()->OnPinch(0.5f, false);
    Finger::Tap(At(-600, 300));
    EXPECT_EQ(map->LocalScale().x, 2.5f) << "a touch-up of one finger leaves the ratio alone";
    Finger::Down(At(-500, 300));
    Finger::Down(At(-300, 300), 1);
    Finger::Move(At(-500, 300), At(-700, 300));
    EXPECT_EQ(map->LocalScale().x, 2.5f) << "a pinch over no widget";
    Finger::Up(At(-700, 300));
    Finger::Up(At(-300, 300), 1);

    // A pinch steps in scaled time, and a crossed final range keeps its upper end.
    Lua("zoom:SetScaleRatio(1)");
    Time::Scale(0);
    Finger::Down(At(140, 0));
    Finger::Down(At(460, 0), 1);
    // The same finger path led to 2.5 above, so the standing clock is what keeps the ratio at 1.
    Finger::Move(At(140, 0), At(380, 0));
    EXPECT_EQ(map->LocalScale().x, 1) << "no time, no pinch";
    Finger::Up(At(460, 0), 1);
    Finger::Up(At(380, 0));
    Time::Scale(1);
    const Handle<Transform> picture = SceneObject::Create("Picture", world)->GetTransform();
    picture->LocalScale({2, 2, 1});
    // No target is set, so after its first frame the behaviour works on the transform of its own
    // object.
    const Handle<UITouchPinchZoom> framed = picture->OwnObject().AddComponent<UITouchPinchZoom>();
    RunFrames(1);
    EXPECT_EQ(framed->target, picture);
    // The lower end is above the upper one here. A ratio of 1 is raised to 2 and then cut to 1.5,
    // so the scale becomes (2 * 1.5, 2 * 1.5, 1 * 1.5) = (3, 3, 1.5), depth included.
    framed->minScaleFinal = 2;
    framed->maxScaleFinal = 1.5f;
    framed->SetScaleRatio(1);
    EXPECT_EQ(picture->LocalScale(), Vector3(3, 3, 1.5f)) << "its own scale times the ratio";
    // The gesture is handed over directly with a pinch of 100 pixels over a widget, so the number
    // of fingers is what has to stop it.
    for (const int fingers : {1, 3})
        framed->Zoom({.touchCount = fingers, .pinchPixels = 100, .isOverWidget = true}, true, false);
    EXPECT_EQ(picture->LocalScale(), Vector3(3, 3, 1.5f)) << "only a pinch of two fingers scales";
}

TEST_F(TouchTest, OneFingerSteersWhileAnotherDragsContent) {
    AddJoystick();
    drag->EnableTouchAnyWhere(true);
    Finger::Down(At(-400, -150));
    // The map takes touches anywhere, so this finger would drag it too if the joystick had not
    // claimed it. Finger 1 is still free to drag while the joystick holds finger 0.
    Finger::Move(At(-400, -150), At(-200, -150));
    EXPECT_EQ(MapX(), 300);

    Finger::Down(At(300, 0), 1);
    Finger::Move(At(300, 0), At(360, 0), 5, 1);
    EXPECT_NEAR(MapX(), 360, 1);
    Finger::Up(At(-200, -150));
    EXPECT_EQ(TakeCalls({"Stick"}), "Stick.Start Stick.End");
    // The callback reports its vector in world units, and dividing by the world's scale gives
    // dialog units. The finger went 200 units, but the length stops at the radius of 80.
    EXPECT_NEAR(std::stof(Lua("return longest")) / world->WorldScale().x, 80, 0.01);
}

TEST_F(TouchTest, TheJoystickTapsAndLetsGoOfItsFingerAlsoWhenSwitchedOff) {
    const Handle<UIJoystick> stick = AddJoystick();
    // The finger stays within the dead zone of 20 units, so the joystick reports a tap and an end
    // but no start of a move.
    Finger::Tap(At(-400, -150));
    EXPECT_EQ(TakeCalls({"Stick"}), "Stick.Tap Stick.End");
    // The touch area's upper edge is at y 100, below this touch at y 200.
    Finger::Tap(At(-400, 200));
    EXPECT_EQ(TakeCalls({"Stick"}), "") << "outside the touch area";

    Finger::Down(At(-200, 0));
    EXPECT_NEAR(stick->_center->OwnTransform().LocalPosition().x, -200, 0.01);
    // Switching off has to end the move, free the finger and send the centre home by itself. The
    // calls are collected after the finger is lifted as well, so a second end would show up here.
    Lua("stick:SetJoystickEnable(false)");
    Finger::Up(At(-200, 0));
    EXPECT_EQ(TakeCalls({"Stick"}), "Stick.End");
    EXPECT_EQ(GestureRecognizer::JoystickFinger(), -1);
    EXPECT_NEAR(stick->_center->OwnTransform().LocalPosition().x, -400, 0.01);

    // A script picks the 3D or the 2D touch area; here only the 3D one reaches up to the touch.
    stick->_dynamicTouchArea3D = SceneObject::Create("Far", world);
    // The 3D area gets an object of its own, since raising the shared marker would raise the 2D
    // area too. The touch at y 200 lies between the 2D edge at 100 and the 3D edge at 300, so its
    // answer tells which area is in use.
    stick->_dynamicTouchArea3D->OwnTransform().LocalPosition({0, 300});
    Lua("stick:SetJoystickEnable(true) stick:SwitchJoystickTouchAreaMode(false)");
    Finger::Tap(At(-400, 200));
    EXPECT_THAT(TakeCalls({"Stick"}), testing::EndsWith("Stick.End")) << "the joystick took the touch";
    Lua("stick:SwitchJoystickTouchAreaMode(true)");
    Finger::Tap(At(-400, 200));
    EXPECT_EQ(TakeCalls({"Stick"}), "");
}

TEST_F(TouchTest, AScriptFixesTheJoysticksCentreAndResetsItMidMove) {
    const Handle<UIJoystick> stick = AddJoystick();
    Lua(R"(assert(stick:IsJoystickEnable() and stick:GetJoystickType(0) == UEDialog.UIJoystickType.CenterFollowTouch)
           stick:SetJoystickType(UEDialog.UIJoystickType.CenterFixed))");
    // The touch is 100 units to the right of the centre. A fixed centre stays at -400, and the
    // knob stops at the rim, -400 + 80 = -320.
    Finger::Down(At(-300, -150));
    EXPECT_NEAR(stick->_center->OwnTransform().LocalPosition().x, -400, 0.01);
    EXPECT_NEAR(stick->_button->OwnTransform().LocalPosition().x, -320, 0.01);
    // The finger is still down at this point, so the reset itself has to end the move, let go of
    // the finger and put the knob back on the centre.
    Lua("stick:ResetJoystick()");
    // The fixed centre announces the start both at the touch and at its first move, as its description has it.
    EXPECT_EQ(TakeCalls({"Stick"}), "Stick.Start Stick.Start Stick.End");
    EXPECT_EQ(GestureRecognizer::JoystickFinger(), -1);
    EXPECT_NEAR(stick->_button->OwnTransform().LocalPosition().x, -400, 0.01);
    Finger::Up(At(-300, -150));
    Lua("stick:SetJoystickEnable(false) assert(not stick:IsJoystickEnable())");
    Lua("stick:SetJoystickEnable(true)");
    // The script has just enabled the joystick, so the answer has to take the object's active
    // state into account as well.
    stick->OwnObject().SetActive(false);
    Lua("assert(not stick:IsJoystickEnable(), 'enabled, on an inactive object')");
}

TEST_F(TouchTest, TheJoysticksCentreFollowsTheFingerWithinItsAreaOrStaysWhereTheTouchBegan) {
    const Handle<UIJoystick> stick = AddJoystick();
    stick->TouchMoveHeightlight = SceneObject::Create("Highlight", world);
    const auto x = [](const Handle<SceneObject>& object) { return object->OwnTransform().LocalPosition().x; };
    // The area's right edge is the marker at x 0: beyond it the knob leaves the finger and keeps to the rim.
    Finger::Down(At(-400, -150));
    EXPECT_FALSE(stick->TouchMoveHeightlight->ActiveSelf()) << "the knob is on the centre";
    // The finger ends 200 units from where it began. The knob stays under it at -200, and the
    // centre trails one radius behind at -280.
    Finger::Move(At(-400, -150), At(-200, -150));
    EXPECT_NEAR(x(stick->_button), -200, 0.01);
    EXPECT_NEAR(x(stick->_button) - x(stick->_center), 80, 0.01);
    EXPECT_TRUE(stick->TouchMoveHeightlight->ActiveSelf());
    // The whole stick moves by the finger's distance from the knob.
    Finger::Move(At(-200, -150), At(-190, -150), 1);
    EXPECT_NEAR(x(stick->_button) - x(stick->_center), 80, 0.01);
    // The centre can go no further than x 0, so the knob ends at 0 + 80 = 80 although the finger
    // is at 300.
    Finger::Move(At(-190, -150), At(300, -150));
    EXPECT_NEAR(x(stick->_center), 0, 0.01);
    EXPECT_NEAR(x(stick->_button), 80, 0.01);
    Finger::Up(At(300, -150));
    EXPECT_NEAR(x(stick->_center), -400, 0.01);

    // Fixed at the start: the centre jumps to the touch, kept 80 units inside the screen, and then stays.
    Lua("stick:SetJoystickType(UEDialog.UIJoystickType.CenterFixedOnTouchStart)");
    // The screen's left edge is at -640, and 80 units inside it is -560, so the centre does not
    // quite reach the touch at -600. The later move leaves the centre alone and puts the knob on
    // the rim at -560 + 80 = -480.
    Finger::Down(At(-600, -150));
    EXPECT_NEAR(x(stick->_center), -560, 0.01);
    Finger::Move(At(-600, -150), At(-300, -150));
    EXPECT_NEAR(x(stick->_center), -560, 0.01);
    EXPECT_NEAR(x(stick->_button), -480, 0.01);
    Finger::Up(At(-300, -150));

    // Its limits are measured again from the markers only when a script asks.
    stick->TouchMoveMaxPoint->OwnTransform().LocalPosition({100, 100});
    // CacheValue is what makes the moved marker count. With the old limit the centre would stop at
    // 0 instead of 100.
    Lua("stick:SetJoystickType(UEDialog.UIJoystickType.CenterFollowTouch) stick:CacheValue()");
    Finger::Down(At(-400, -150));
    Finger::Move(At(-400, -150), At(300, -150));
    EXPECT_NEAR(x(stick->_center), 100, 0.01);
    Finger::Up(At(300, -150));
}

TEST_F(TouchTest, TheJoysticksBackgroundFadesWithTheFingerAndItsLimitsComeFromItsMarkers) {
    const Handle<UIJoystick> stick = AddJoystick();
    const auto x = [](const Handle<SceneObject>& object) { return object->OwnTransform().LocalPosition().x; };
    const auto y = [](const Handle<SceneObject>& object) { return object->OwnTransform().LocalPosition().y; };
    stick->_bg = SceneObject::Create("Bg", world)->AddComponent<Widget>();
    stick->_bgTweenAlpha = stick->_bg->OwnObject().AddComponent<AlphaTween>();
    stick->_hideBackgroundOnTouchEnd = true;
    stick->_hideAlpha = 0.25f;
    stick->_hideTime = 1;
    // The background was attached after the joystick's first frame, so its values are read again
    // before the first touch.
    Lua("stick:CacheValue()");
    Finger::Down(At(-400, -150));
    EXPECT_EQ(stick->_bgTweenAlpha->method, Easing::EaseOut);
    // The fade takes _hideTime, which is 1 second, so 1.1 seconds see it through to full alpha.
    RunSeconds(1.1f);
    EXPECT_EQ(stick->_bg->Alpha(), 1);
    Finger::Up(At(-400, -150));
    EXPECT_EQ(stick->_bg->Alpha(), 0.25f) << "at once";
    // Takes the calls of the touch above off the record, so that the next check sees its own.
    TakeCalls({"Stick"});

    // A tap is measured from the centre's home, wherever the touch put the centre.
    Finger::Tap(At(-200, -150));
    // The touch lies 200 units from the home at -400, far outside the dead zone of 20. It is no
    // tap, although the finger never moved.
    EXPECT_EQ(TakeCalls({"Stick"}), "Stick.End");
    // A touch over a widget, or on the area's edge, is not the joystick's.
    Spawn(Box("Blocker", "[1, 1, 1, 1]", 100, {-500, -250}), world)->Layer(world->GetSceneObject()->Layer());
    // This point is inside the joystick's touch area, so the box lying over it is what turns the
    // touch away.
    Finger::Tap(At(-500, -250));
    EXPECT_EQ(TakeCalls({"Stick"}), "");
    Finger::Tap(At(0, -150));
    EXPECT_EQ(TakeCalls({"Stick"}), "");

    // A lower marker inside the screen's inset narrows the centre's room; where the room is crossed, the upper
    // bound wins.
    stick->TouchMoveMinPoint->OwnTransform().LocalPosition({100, -200});
    Lua("stick:SetJoystickType(UEDialog.UIJoystickType.CenterFixedOnTouchStart) stick:CacheValue()");
    Finger::Down(At(-600, -300));
    // Across, the room would run from 100 to 0, and the upper bound of 0 wins. In height, the
    // screen's inset would allow -360 + 80 = -280, but the marker at -200 is stricter, so the
    // centre stops there instead of following the touch down to -300.
    EXPECT_NEAR(x(stick->_center), 0, 0.01);
    EXPECT_NEAR(y(stick->_center), -200, 0.01);
    Finger::Up(At(-600, -300));
    // An upper marker beyond the screen's inset leaves the inset as the limit.
    stick->TouchMoveMinPoint->OwnTransform().LocalPosition({-640, -360});
    stick->TouchMoveMaxPoint->OwnTransform().LocalPosition({1000, 1000});
    stick->_center->OwnTransform().LocalPosition({-400, -150});
    Lua("stick:CacheValue()");
    // The limits are the screen's edges less the radius, 640 - 80 = 560 and 360 - 80 = 280. The
    // upper marker is also the corner of the touch area, so moving it out to 1000 is what lets a
    // touch this far to the right count at all.
    Finger::Down(At(620, 340));
    EXPECT_NEAR(x(stick->_center), 560, 0.01);
    EXPECT_NEAR(y(stick->_center), 280, 0.01);
    Finger::Up(At(620, 340));
}

// A control whose behaviour is missing ignores writes and answers reads with fixed defaults, such
// as a size of 300 by 200. The type passed to GetJoystickType does not come back either: the
// answer is CenterFixed. Limits such as 0.3 are compared with a tolerance, because a float turned
// into a Lua number is not exactly the script's 0.3.
TEST_F(TouchTest, ControlsWithoutTheirBehaviourAnswerDefaultsAndAreaWritesDropDepth) {
    // The depth of 7 is there to be overwritten: scripts set centre and size as 2D vectors, which
    // puts z back to 0.
    drag->center.z = drag->size.z = 7;
    Lua(R"(local d = UEDialog.UEDlgTouchDragMove.New(World.control, "Map")
           assert(d.size.x == 200 and d.size.y == 200)
           d.center = Host.Vector2(5, 6)
           d.size = Host.Vector2(250, 150))");
    EXPECT_EQ(drag->center, Vector3(5, 6, 0));
    EXPECT_EQ(drag->size, Vector3(250, 150, 0));
    // The map has neither a rotate nor a zoom behaviour.
    Lua(R"(local r = UEDialog.UEDlgTouchDragRotate.New(World.control, "Map")
           r.speed = 4 r.enable = true r.maxAngle = 10 r.defaultRotate = Host.Quaternion(0, 0, 0, 1)
           assert(r.target == nil and r.speed == 1 and r.enable == false)
           local z = UEDialog.UEDlgTouchPinchZoom.New(World.control, "Map")
           z.minScale = 1 z.maxScaleFinal = 9 z:SetScaleRatio(2)
           local function near(value, want) return math.abs(value - want) < 1e-6 end
           assert(z.target == nil and z.speed == 1 and not z.enable and near(z.minScale, 0.3))
           assert(near(z.maxScale, 2.5) and near(z.minScaleFinal, 0.5) and z.maxScaleFinal == 2)
           local none = UEDialog.UEDlgTouchDragMove.New(World.control, "#SELF")
           none.center = Host.Vector2(1, 1)
           assert(none.size.x == 300 and none.size.y == 200 and none.center.x == 0 and not none.enable)
           assert(none.dragEffect == UEDialog.UITouchDragMove.DragEffect.None and not none:IsUseCustomDirection())
           assert(none:GetCustomMoveDirection().x == 0 and none:GetCustomAreaEndPosition(true).y == 0)
           local stick = UEDialog.UEDlgJoystick.New(World.control, "Map")
           stick:SetJoystickEnable(true)
           local type = stick:GetJoystickType(UEDialog.UIJoystickType.CenterFollowTouch)
           assert(type == UEDialog.UIJoystickType.CenterFixed and not stick:IsJoystickEnable()))");
    // The script asked for a ratio of 2, which must not reach the map without a zoom behaviour.
    // The check below makes sure that the controls added no behaviour just to hold the values
    // written to them.
    EXPECT_EQ(map->LocalScale(), Vector3::One());
    EXPECT_FALSE(map->GetComponent<UITouchDragRotate>() || map->GetComponent<UITouchPinchZoom>() ||
                 map->GetComponent<UIJoystick>());
}

TEST_F(TouchTest, ControlsReadAndWriteTheirBehaviours) {
    const auto rotate = map->OwnObject().AddComponent<UITouchDragRotate>();
    const auto zoom = map->OwnObject().AddComponent<UITouchPinchZoom>();
    RunFrames(1);
    Lua(R"(local d = UEDialog.UEDlgTouchDragMove.New(World.control, "Map")
           assert(d.dragEffect == UEDialog.UITouchDragMove.DragEffect.Spring)
           d.speed = 3 d.enable = false
           local r = UEDialog.UEDlgTouchDragRotate.New(World.control, "Map")
           r.speed = 4 r.enable = false
           local z = UEDialog.UEDlgTouchPinchZoom.New(World.control, "Map")
           z.maxScale = 3 z.minScaleFinal = 0.25 z.enable = false
           assert(d.speed == 3 and not d.enable and r.speed == 4 and not r.enable and z.maxScale == 3 and not z.enable)
           z:SetScaleRatio(0.1))");
    EXPECT_EQ(drag->speed, 3);
    EXPECT_FALSE(drag->enable);
    EXPECT_EQ(rotate->speed, 4);
    EXPECT_FALSE(zoom->enable);
    // A ratio of 0.1 is first raised to 0.3, the least allowed during a pinch. The script's final
    // minimum of 0.25 lies below that and changes nothing more, whereas a final minimum of 0.5
    // would have given 0.5. The ratio is applied although the script has set enable to false.
    EXPECT_NEAR(map->LocalScale().x, 0.3f, 1e-6f) << "the least final ratio is the script's";
}

TEST_F(TouchTest, AScriptPlacesTheContentPullsItBackAndSetsItsTrack) {
    // The control is kept in a global because the later chunks of this test go on using it.
    Lua(R"(d = UEDialog.UEDlgTouchDragMove.New(World.control, "Map")
           assert(not d:IsUseCustomDirection())
           d:SetTargetPosition(Host.Vector3(1000, 0, 0)))");
    RunSeconds(2);
    // Placing the content is not bound by the area, so it gets far beyond the drag limit of 400
    // and stays there until the refresh below.
    EXPECT_NEAR(MapX(), 1000, 0.5);
    Lua("d:RefreshDragMove()");
    RunSeconds(2);
    EXPECT_NEAR(MapX(), 400, 0.01) << "content wider than the area may overhang it by the difference";

    const auto mark = [this](const char* name, float x, float y) {
        const Handle<SceneObject> marker = SceneObject::Create(name, world);
        marker->OwnTransform().LocalPosition({x, y});
        return marker->GetTransform();
    };
    drag->customDirection.areaStart = mark("From", 100, 0);
    drag->customDirection.areaEnd = mark("To", 500, 100);
    drag->customDirection.enable = true;
    // The content markers hang below the world and not below the map, so the map's present place
    // has no influence on them.
    const Handle<Transform> low = mark("Low", -100, 0);
    const Handle<Transform> high = mark("High", 100, 0);
    Lua(R"(assert(d:IsUseCustomDirection())
           assert(d:GetCustomAreaStartPosition(false).x == 100 and d:GetCustomAreaEndPosition(false).y == 100)
           d:SetCustomContentStartAndEnd(UEDialog.UEDlgGameObject.New(World.control, "Low"),
                                         UEDialog.UEDlgGameObject.New(World.control, "High")))");
    EXPECT_EQ(log.Count("GetTransform Error"), 0);
    EXPECT_EQ(drag->customDirection.contentStart, low);
    EXPECT_EQ(drag->customDirection.contentEnd, high);
    drag->UpdateBounds();
    // Target corners are relative to the area's origin at x 300, so the markers at -100 and 100
    // become -400 and -200. Both markers lie at y 0, which leaves the content without height.
    const std::array<Vector3, 4> corners = drag->GetTargetCorners();
    EXPECT_LT(Vector3::Distance(corners[0], {-400, 0, 0}), 0.01f) << "the content runs between its markers";
    EXPECT_LT(Vector3::Distance(corners[2], {-200, 0, 0}), 0.01f);
}

TEST_F(TouchTest, ADraggedItemCallsBackAndNamesWhatLiesUnderAPoint) {
    const Handle<SceneObject> item = SceneObject::Create("Item", world);
    item->OwnTransform().LocalPosition({-300, 0});
    Spawn(Box("Look", "[1, 1, 1, 1]", 100), item->GetTransform());
    // The collider gives the item something to be touched by, matching the 100 units of the box
    // drawn on it.
    item->AddComponent<BoxCollider>()->size = {100, 100, 0};
    item->AddComponent<UIDragDropItemSetting>();
    const Vector2 onMap = At(300, 0);
    const Vector2 nowhere = At(600, 300);
    // The text goes through fmt, so each empty pair of braces takes the next number, and a literal
    // brace in this script would have to be doubled. The callback notes "there" while the item is
    // still right of the middle, which tells whether it runs before the return to -300.
    Lua(fmt::format(R"(item = UEDialog.UEDlgDragDropItem.New(World.control, "Item")
           local look = UEDialog.UEDlgGameObject.New(World.control, "Item")
           item:SetDragReleaseCallback(function()
               Note("Item.Dropped", item:GetCurrentHoveredObject().name, look.localPosition.x > 0 and "there" or "home")
           end)
           assert(item:GetSpecifiedPosHoveredObject(Host.Vector2({}, {})).name == "Map")
           assert(item:GetSpecifiedPosHoveredObject(Host.Vector2({}, {})) == nil)
           assert(item:GetCurrentHoveredObject() == nil)
           -- Each call makes a control of its own, below the item's.
           local a = item:GetSpecifiedPosHoveredObject(Host.Vector2({}, {}))
           local b = item:GetSpecifiedPosHoveredObject(Host.Vector2({}, {}))
           assert(a ~= b and a.name == b.name and a:GetParentDialog() ~= nil))",
                    onMap.x, onMap.y, nowhere.x, nowhere.y, onMap.x, onMap.y, onMap.x, onMap.y));
    // The finger lets go over the map, so the hovered object named in the callback is the map and
    // not the item being dragged.
    Finger::Drag(At(-300, 0), onMap, 10);
    EXPECT_EQ(TakeCalls({"Item."}), "Item.Dropped(Map,there)") << "the call comes before the item goes home";
    EXPECT_EQ(item->OwnTransform().LocalPosition().x, -300);
}

TEST_F(TouchTest, ASidewaysDragRunsAlongACustomTrack) {
    AddDialog("Slope", "",
              Box("Sled", "[1, 1, 1, 1]", 100, {0, 0}, R"({"class": "UITouchDragMove",
        "touchAnyWhere": false, "moveDirection": "Horizontal", "customDirection": {"enable": true,
        "areaStart": "/From", "areaEnd": "/To"}})") +
                  R"(,
        {"name": "From", "position": [-200, -200, 0]}, {"name": "To", "position": [200, 200, 0]})");
    const Handle<Transform> sled = Open("Slope")->GetTransform(false)->Find("Sled");
    RunFrames(2);
    Lua(R"(assert(UEDialog.UEDlgTouchDragMove.New(Slope.control, "Sled"):GetCustomMoveDirection().y == 400))");
    Finger::Down(At(0, 0));
    // The track runs from (-200, -200) to (200, 200), so it climbs as much as it goes sideways. A
    // drag to the left, without any height of its own, therefore has to change x and y by the same
    // amount.
    Finger::Move(At(0, 0), At(-200, 0), 10);
    const Vector3 moved = sled->LocalPosition();
    EXPECT_LT(moved.x, -50);
    EXPECT_NEAR(moved.y, moved.x, 0.5f) << "the sideways drag runs down the track";
    Finger::Up(At(-200, 0));

    sled->GetComponent<UITouchDragMove>()->moveDirection = UITouchDragMove::MoveDirection::Vertical;
    // The sled has left the middle, so the next press has to be aimed at its new place.
    const Vector2 grip = At(moved.x, moved.y);
    Finger::Down(grip);
    // The start is read after the press, because the sled may have glided on since the last
    // release. Only the difference made by this drag is compared.
    const Vector3 start = sled->LocalPosition();
    Finger::Move(grip, grip + Vector2(0, 100), 10);
    const Vector3 climbed = sled->LocalPosition() - start;
    EXPECT_GT(climbed.x, 20) << "an upward drag runs up the track";
    EXPECT_NEAR(climbed.y, climbed.x, 0.5f);
    Finger::Up(grip + Vector2(0, 100));
}

TEST_F(TouchTest, ASwipeIsTheLastDirectionThatPassedTheThreshold) {
    const auto swipe = map->OwnObject().AddComponent<UIDragRelease>();
    // The second callback replaces the first.
    Lua(R"(local swipe = UEDialog.UEDlgDragRelease.New(World.control, "Map")
           swipe:SetOnDragReleaseCallback(function(d) Note("First", d) end)
           swipe:SetOnDragReleaseCallback(function(d) Note("To", d) end))");
    // Steps add up from the press on, and each axis has its own threshold, which has to be
    // exceeded: exactly 40 is not enough. After 50 and -100 the sum is -50, so the left (2)
    // replaces the right (3). After 50 and -50 the sum is 0, and the right stays. Where both axes
    // pass at once, as with (50, -50), the vertical one wins.
    const std::tuple<Vector2, List<Vector2>, std::string> cases[] = {
        {{40, 40}, {{30, 30}}, ""},
        {{40, 40}, {{50, 20}}, "To(3)"},
        {{40, 40}, {{50, 0}, {-100, 0}}, "To(2)"},
        {{40, 40}, {{50, 0}, {-50, 0}}, "To(3)"},
        {{40, 40}, {{50, -50}}, "To(1)"},
        {{40, 40}, {{10, 0}}, ""},
        {{40, 40}, {{40, 0}, {0, -20}}, ""},
        {{40, 80}, {{0, 60}}, ""},
        {{40, 80}, {{60, 0}}, "To(3)"},
    };
    for (const auto& [least, steps, expected] : cases) {
        swipe->minAddDelta = least;
        // Each press has to forget the direction found before it. The case with a single step of
        // (10, 0) would otherwise repeat the result of the case ahead of it.
        swipe->OnPressArea(true);
        for (const Vector2& step : steps)
            swipe->OnDragArea(step);
        swipe->OnPressArea(false);
        EXPECT_EQ(TakeCalls({"To(", "First("}), expected) << steps.front().x << ", " << steps.front().y;
    }

    // The area below passes its events on to the swipe above it.
    swipe->minAddDelta = {40, 40};
    const Handle<SceneObject> child = SceneObject::Create("Area", map);
    // The area sits on a child of the map and has no callback of its own, so the call can only
    // come from the swipe on the map. The 60 units upward exceed its threshold of 40 and give
    // direction 0.
    const auto area = child->AddComponent<UIDragReleaseArea>();
    RunFrames(1);
    area->OnPress(true);
    area->OnDrag({0, 60});
    area->OnPress(false);
    EXPECT_EQ(TakeCalls({"To("}), "To(0)");
}

TEST_F(TouchTest, ATurnBeyondTheLimitIsDropped) {
    const auto rotate = map->OwnObject().AddComponent<UITouchDragRotate>();
    Lua(R"(UEDialog.UEDlgTouchDragRotate.New(World.control, "Map").maxAngle = 30)");
    RunFrames(1);
    // Ten units of drag turn the map by 5 degrees at speed 1, against the sign of the drag, so -40
    // gives 20 degrees and the vertical part does nothing. The second drag would lead to 40
    // degrees, beyond the limit of 30. It is dropped as a whole, so the angle stays at 20 and is
    // not cut to 30.
    rotate->OnDrag({-40, 100});
    rotate->OnDrag({-40, 0});
    EXPECT_NEAR(map->LocalEulerAngles().y, 20, 0.01);
    rotate->speed = 2;
    // Four units at speed 2 turn the map by 4 * 0.5 * 2 = 4 degrees, from 20 to 24.
    rotate->OnDrag({-4, 0});
    EXPECT_NEAR(map->LocalEulerAngles().y, 24, 0.01) << "at twice the speed";

    // A target of its own turns about its parent's vertical axis.
    const Handle<Transform> knob = SceneObject::Create("Knob", world)->GetTransform();
    const Quaternion tilted = Quaternion::Euler(90, 0, 0);
    knob->LocalRotation(tilted);
    rotate->target = knob;
    Lua(R"(UEDialog.UEDlgTouchDragRotate.New(World.control, "Map").defaultRotate = Host.Quaternion(0.7071068, 0, 0, 0.7071068))");
    // The script's quaternion has equal x and w parts of about 0.7071, the sine and cosine of 45
    // degrees, which is a turn of 90 degrees about x.
    EXPECT_LT(Quaternion::Angle(rotate->defaultRotate, tilted), 0.01f) << "the script's rest rotation";
    rotate->defaultRotate = tilted;
    rotate->speed = 1;
    rotate->OnDrag({-20, 0});
    // The turn of 10 degrees stands to the left of the tilt, so it acts in the parent's axes. In
    // the other order it would turn the knob about its own tilted axis.
    EXPECT_LT(Quaternion::Angle(knob->LocalRotation(), Quaternion::Euler(0, 10, 0) * tilted), 0.01f);
    EXPECT_NEAR(map->LocalEulerAngles().y, 24, 0.01) << "the behaviour's own object stays";
}

} // namespace
