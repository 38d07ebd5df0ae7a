/*
 * Injects touches, mouse buttons and wheel steps and compares the gesture events that come out
 * with a string. Recording handlers append to one text, and Frame runs the input, updates the
 * recognizer and takes the text away, so each expectation covers just the events since the
 * previous Frame, in the order they were raised. The recognizer remembers fingers and earlier taps
 * between calls, so the steps of a test depend on the ones before.
 */
#include "host/gesture/GestureRecognizer.h"
#include "host/input/Input.h"
#include "support/HostTest.h"

using namespace Host;

namespace {

class GestureTest : public Testing::HostTest {
protected:
    GestureTest() {
        GestureRecognizer::Create();
        Record(GestureRecognizer::Ordinary(), "");
    }

    /// Notes each event as its name and finger count.
    void Record(GestureChannel& channel, const std::string& prefix) {
        const std::pair<GestureChannel::Handlers*, const char*> events[] = {
            {&channel.touchStart, "start"}, {&channel.touchDown, "down"},   {&channel.touchUp, "up"},
            {&channel.simpleTap, "tap"},    {&channel.doubleTap, "double"}, {&channel.longTap, "long"},
            {&channel.drag, "drag"},        {&channel.swipe, "swipe"},      {&channel.pinchIn, "in"},
            {&channel.pinchOut, "out"},     {&channel.pinchEnd, "end"},     {&channel.twist, "twist"},
        };
        for (const auto& event : events) {
            // The name is copied into the handler because `events` and `prefix` are gone when it
            // runs. It also holds `this`, so it must not be called after the fixture is gone.
            event.first->Add([this, name = prefix + event.second](const Gesture& gesture) {
                mHeard += fmt::format("{}{}{}", mHeard.empty() ? "" : " ", name, gesture.touchCount);
                last[name] = gesture;
            });
        }
    }
    std::string Frame() {
        // Injected input becomes visible only once a frame has run, so the recognizer is updated
        // after that.
        RunFrames();
        GestureRecognizer::Update();
        return std::exchange(mHeard, "");
    }
    std::string Finger(int finger, TouchPhase phase, float x, float y) {
        Input::InjectTouch(finger, phase, {x, y});
        return Frame();
    }

    std::map<std::string, Gesture> last;

private:
    std::string mHeard;
};

using enum TouchPhase;

TEST_F(GestureTest, OneFingerTapsDoubleTapsSwipesAndHolds) {
    EXPECT_EQ(Finger(0, Began, 10, 10), "start1 down1");
    // A shift of 2 still counts as a tap. The second tap follows at once and is reported as a
    // double tap in place of a single one.
    EXPECT_EQ(Finger(0, Ended, 12, 10), "tap1 up1");
    Finger(0, Began, 10, 10);
    EXPECT_EQ(Finger(0, Ended, 10, 10), "double1 up1");

    Finger(0, Began, 10, 10);
    // A move of 90 makes the press a drag, and lifting the finger then gives a swipe instead of a
    // tap.
    EXPECT_EQ(Finger(0, Moved, 100, 10), "down1 drag1");
    EXPECT_EQ(last["down"].delta, Vector2(90, 0));
    EXPECT_EQ(Finger(0, Ended, 100, 10), "swipe1 up1");

    Finger(0, Began, 10, 10);
    // Holding still while the clock moves on by a second makes a long tap, after which lifting
    // gives no tap.
    Time::Advance(1);
    EXPECT_EQ(Frame(), "down1 long1");
    EXPECT_EQ(Finger(0, Ended, 10, 10), "up1");
}

TEST_F(GestureTest, TwoFingersPinchAndLiftingOneEndsItWithACountOfTwo) {
    // This hook is static and would outlive the test, so it is cleared at the end.
    GestureRecognizer::isOverWidget = [](const Vector2& position) { return position.x > 140; };
    Finger(0, Began, 100, 100);
    EXPECT_EQ(Finger(1, Began, 200, 100), "start2 down2 down2");
    // The fingers go from 100 apart to 90, a pinch in by 10. Their middle, 145, and finger 1 are
    // past 140, while finger 0 is not. Moving finger 0 to 80 then widens the gap to 110, a pinch
    // out.
    EXPECT_EQ(Finger(1, Moved, 190, 100), "in2 down2 down2");
    EXPECT_EQ(last["in"].pinchPixels, 10);
    EXPECT_TRUE(last["in"].isOverWidget);
    EXPECT_EQ(Finger(0, Moved, 80, 100), "out2 down2 down2");
    // The lifted finger is still counted in the frame in which it ends. The one left behind counts
    // as one again and gives no tap when it goes.
    EXPECT_EQ(Finger(1, Ended, 190, 100), "end2 down2 up2");
    EXPECT_EQ(Finger(0, Ended, 80, 100), "up1");
    GestureRecognizer::isOverWidget = nullptr;
}

TEST_F(GestureTest, TheOrdinaryChannelNeverSeesTheClaimedFinger) {
    GestureChannel& joystick = GestureRecognizer::Joystick();
    Record(joystick, "j-");
    // The claim is made inside the joystick's own event, which is raised before the ordinary
    // channel's, so that channel misses the finger from its first frame on.
    joystick.touchDown.Add([](const Gesture& gesture) {
        if (gesture.startPosition.x < 50)
            GestureRecognizer::JoystickFinger(gesture.fingerIndex);
    });
    joystick.touchUp.Add([](const Gesture&) { GestureRecognizer::JoystickFinger(-1); });

    EXPECT_EQ(Finger(0, Began, 10, 10), "j-start1 j-down1");
    // The joystick channel counts both fingers, the ordinary one only the unclaimed finger, which
    // is also index 0 in the static queries.
    EXPECT_EQ(Finger(1, Began, 300, 10), "j-start2 j-down2 j-down2 start1 down1");
    EXPECT_EQ(GestureRecognizer::TouchCount(), 1);
    EXPECT_EQ(GestureRecognizer::FingerPosition(0), Vector2(300, 10));
    // The claim is given up during this frame's touch up, yet the ordinary channel gets no end for
    // a finger it was not told of.
    EXPECT_EQ(Finger(0, Ended, 10, 10), "j-tap2 j-up2 j-down2 down1");
}

TEST_F(GestureTest, TheMouseIsAFingerAndTheWheelPinches) {
    Input::InjectMouseButton(0, true);
    EXPECT_EQ(Frame(), "start1 down1");
    Input::InjectMouseButton(0, false);
    EXPECT_EQ(Frame(), "tap1 up1");

    // A wheel step acts as a pinch of two fingers, which ends by itself once the wheel has rested.
    Input::InjectWheel(1);
    EXPECT_EQ(Frame(), "in2");
    Time::Advance(1);
    EXPECT_EQ(Frame(), "end2 up2");
}

TEST_F(GestureTest, AHandlerMayFailOrResetTheRecognizer) {
    // Added after the recording handler, so "start1" is noted first. The reset then drops the
    // finger: no "down1" follows in that frame, and its later end raises nothing. The exception
    // ends up in the log and does not leave Update.
    GestureRecognizer::Ordinary().touchStart.Add([](const Gesture&) {
        GestureRecognizer::Enabled(false);
        GestureRecognizer::Enabled(true);
        throw Error("broken handler");
    });
    EXPECT_EQ(Finger(0, Began, 10, 10), "start1");
    EXPECT_EQ(Finger(0, Ended, 10, 10), "");
    EXPECT_TRUE(log.Contains("broken handler"));
}

} // namespace
