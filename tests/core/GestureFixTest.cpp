/*
 * Registers touch callbacks under an owner object and injects touches to see which callback is
 * heard: the owner's first one stays until it is removed, and a second one is ignored.
 */
#include "core/GestureFix.h"

#include "host/gesture/GestureRecognizer.h"
#include "host/input/Input.h"
#include "support/HostTest.h"

using namespace RUDavado;

namespace {

using GestureFixTest = Testing::HostTest;

TEST_F(GestureFixTest, AnOwnerKeepsItsFirstCallbackUntilItIsRemoved) {
    const auto touch = [](int finger) {
        Input::InjectTouch(finger, TouchPhase::Began, {5, 5});
        // The injected touch needs a frame to reach the input state before the recognizer looks at
        // it.
        RunFrames();
        GestureRecognizer::Update();
    };
    GestureRecognizer::Create();
    const Ref<Object> owner = New<Object>();
    std::string heard;
    GestureFix::RemoveOnTouchStart(owner, nullptr);
    GestureFix::AddOnTouchStart(owner, [&](const Gesture&) { heard += "first "; });
    GestureFix::AddOnTouchStart(owner, [&](const Gesture&) { heard += "second "; });
    touch(1);
    GestureFix::RemoveOnTouchStart(owner, nullptr);
    touch(2);
    EXPECT_EQ(heard, "first ");
    // The owner is the key: there is no entry without one.
    EXPECT_THROW(GestureFix::AddOnTouchStart(nullptr, [&](const Gesture&) { heard += "nobody "; }), Error);
    touch(3);
    EXPECT_EQ(heard, "first ");
}

} // namespace
