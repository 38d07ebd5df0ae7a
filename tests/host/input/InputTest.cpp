/*
 * Queues raw mouse, touch and key events and checks what Input reports after each frame. Events
 * wait until RunFrames: moves of one touch add up within a frame, while a press and its release
 * are spread over two. Edges such as presses, releases and key strokes last for one frame, so each
 * must be checked before frames run again.
 */
#include "host/input/Input.h"

#include "support/HostTest.h"

using namespace Host;

namespace {

using InputTest = Testing::HostTest;

TEST_F(InputTest, AClickWithinOneFrameIsSeenAsPressThenReleaseWhereEachHappened) {
    Input::InjectMouseMove({10, 20});
    Input::InjectMouseButton(0, true);
    // This move is held back together with the release, so the first frame shows 10 and the second
    // a delta of 15 - 10 = 5.
    Input::InjectMouseMove({15, 20});
    Input::InjectMouseButton(0, false);

    RunFrames();
    EXPECT_TRUE(Input::WasMousePressed(0) && Input::IsMouseHeld(0));
    EXPECT_EQ(Input::Pointers()[0].position, Vector2(10, 20));
    // The mouse is listed among the pointers but is not counted as a touch.
    EXPECT_EQ(Input::TouchCount(), 0);

    RunFrames();
    EXPECT_TRUE(Input::WasMouseReleased(0));
    EXPECT_EQ(Input::Pointers()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(Input::Pointers()[0].delta, Vector2(5, 0));

    RunFrames();
    EXPECT_TRUE(Input::Pointers().empty());
    EXPECT_FALSE(Input::AnyActivity() || Input::IsMouseHeld(99));
}

TEST_F(InputTest, TouchesGoThroughTheirPhasesAndReuseTheLowestFreeId) {
    Input::InjectTouch(700, TouchPhase::Began, {1, 1});
    Input::InjectTouch(900, TouchPhase::Began, {50, 50});
    RunFrames();
    // Both moves fall in one frame and are summed: from (50, 50) to (55, 51) is (5, 1).
    Input::InjectTouch(900, TouchPhase::Moved, {52, 50});
    Input::InjectTouch(900, TouchPhase::Moved, {55, 51});
    Input::InjectTouch(700, TouchPhase::Ended, {1, 1});
    RunFrames();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).delta, Vector2(5, 1));

    // Finger 0 was freed when touch 700 ended, so the new touch takes that id. The list keeps the
    // order of arrival, so index and finger id differ here.
    Input::InjectTouch(42, TouchPhase::Began, {9, 9});
    RunFrames();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
}

TEST_F(InputTest, TypingKeepsItsOrderItsRepeatsAndItsModifiers) {
    Input::InjectText("好");
    Input::InjectKey(Key::LeftControl, true);
    Input::InjectKey(Key::Backspace, true);
    // A second press without a release is a repeat and gives a stroke of its own: text, control
    // and two backspaces make four.
    Input::InjectKey(Key::Backspace, true);
    RunFrames();
    ASSERT_EQ(Input::KeyStrokes().Count(), 4);
    EXPECT_EQ(Input::KeyStrokes()[0].text, "好");
    EXPECT_TRUE(Input::KeyStrokes()[3].key == Key::Backspace && Input::KeyStrokes()[3].control);

    Input::InjectKey(Key::Backspace, false);
    RunFrames();
    EXPECT_TRUE(Input::WasKeyReleased(Key::Backspace) && Input::KeyStrokes().empty());
}

} // namespace
