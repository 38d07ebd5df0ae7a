/*
 * Drives buttons, check boxes, custom-state objects and path movers the way a player and a script
 * would, and checks what comes of it. A test puts its content in place, opens a page built from
 * JSON, then acts through simulated fingers, Lua or direct calls and lets frames run. Results are
 * read back from the recorded Lua calls, the widgets and transforms, the drawn pixels, the mixed
 * sound and the log. Order matters throughout: the default looks and sounds are read once, so
 * their configuration must exist before the first button does, and one click closes a guard that
 * swallows the next until enough time has passed.
 */
#include "files/StringsMap.h"
#include "host/audio/AudioListener.h"
#include "host/object/FrameLoop.h"
#include "host/particle/ParticleSystem.h"
#include "host/toolkit/text/Label.h"
#include "support/MixListener.h"
#include "support/WidgetDialogTest.h"
#include "ui/list/cell/DlgCellSetting.h"
#include "ui/text/button/DlgButton.h"
#include "ui/text/button/DlgCheckBox.h"
#include "ui/text/button/DlgCustomStateSetting.h"
#include "ui/text/button/MoveAlong.h"

namespace UEDialog {
namespace {

using namespace Testing;

// Shared ground for the tests below. OpenButton gives the common case of one red square with a
// full set of noting callbacks; tests that need another layout call OpenPage themselves, and then
// neither the member button nor the Lua global go is set unless they do it.
class Button : public WidgetDialogTest {
protected:
    // The setting is the JSON of the button component alone, so a test can vary it while name,
    // colour and size stay put. The box is 200 wide and centred on the origin, so At(0, 0) hits it
    // and anything beyond 100 on either axis misses.
    void OpenButton(const std::string& setting = R"({"class": "DlgButton"})") {
        OpenPage(Box("Go", "[1, 0, 0, 1]", 200, {}, setting));
        button = Part<DlgButton>("Go");
        // Makes go a Lua global, so later script chunks of the same test can use it. The loop
        // builds each setter's name from the event, for example SetOnClickCallback, and notes the
        // arguments too, which is why a release reads go.OnPressUpDetail(true). Double click, drag
        // and lock callbacks are not among them; tests that need those set them themselves.
        Lua(R"(go = UEDialog.UEDlgButton.New(page, "Go")
               for _, event in ipairs({"OnPressDown", "OnLongPress", "KeepPressTick", "OnPressUpDetail", "OnPressUp", "OnClick"}) do
                   go["Set" .. event .. "Callback"](go, function(...) Note("go." .. event, ...) end)
               end)");
    }
    // Taking the calls also empties the record, so each check sees only what came since the one
    // before. Some tests call it just to discard. Only names that begin with "go." are returned,
    // so every callback that is to be checked must be noted under that prefix.
    static std::string Events() { return TakeCalls({"go."}); }

    // Filled by OpenButton only. It is a handle, so it turns false once the button is gone, which
    // the test that closes the dialog relies on.
    Handle<DlgButton> button;
};

TEST_F(Button, AHoldGivesEveryEventInOrderWithTheDefaultLookAndSound) {
    AddContent("Audio/UI/click.ogg", MixListener::ToneFile(1));
    // Must be added before OpenButton, because the first button reads this table and the result is
    // kept for later ones. The sound is given by its bare file name, while the file itself lies
    // under Audio/UI.
    AddContent("Config/Language/default_click_conf.txt",
               "CLICK_CHANGE_COUNT = 1\nCHANGE_TYPE1 = ChangeScale\n"
               "SELECTED_SCALE1 = (0.9, 0.9, 1)\nBUTTON_DEFAULT_SOUND = click.ogg\n");
    SceneObject::Create("Ears")->AddComponent<AudioListener>();
    MixListener ears;
    OpenButton();

    Finger::Down(At(0, 0));
    EXPECT_THAT(button->OwnTransform().LocalScale(), IsAt(0.9f, 0.9f, 1));
    RunSeconds(1.1);
    // The default long-press time is longer than 1.1 seconds and has passed by 1.3: here only the
    // press is noted, and after 0.2 seconds more the long press comes together with its first
    // tick.
    EXPECT_EQ(Events(), "go.OnPressDown");
    RunSeconds(0.2);
    EXPECT_EQ(Events(), "go.OnLongPress go.KeepPressTick");
    RunSeconds(0.6);
    // By now the finger has been down for 1.1 + 0.2 + 0.6 = 1.9 seconds, through a press, a long
    // press and ticks, and still nothing sounds. The default sound waits for the finger to be
    // lifted.
    EXPECT_EQ(ears.Hear().Total(), 0);
    Finger::Up(At(0, 0));
    // Fixes the order on release: the detailed press-up first, then the plain one, then the click.
    // The leading tick belongs to the 0.6 seconds of holding before it.
    EXPECT_EQ(Events(), "go.KeepPressTick go.OnPressUpDetail(true) go.OnPressUp go.OnClick");
    EXPECT_THAT(button->OwnTransform().LocalScale(), IsAt(1, 1, 1));

    Finger::Tap(At(0, 0));
    // A tap straight after a click is swallowed whole: not only the click is missing but the press
    // and the release as well. The pause of 0.2 seconds further down is enough to open the guard
    // again.
    EXPECT_EQ(Events(), "");
    EXPECT_GT(ears.Hear().Total(), 0);
    RunSeconds(0.2);
    Finger::Tap(At(0, 0));
    EXPECT_THAT(Events(), testing::EndsWith("go.OnClick"));
}

TEST_F(Button, ScriptsTuneTheHoldAndTheTicksAndAReleaseBesideIsOffTheButton) {
    OpenButton();
    // Assigned without local on purpose of use: the later chunks of this test change the same
    // component through the global setting.
    Lua(R"(setting = Host.SceneObject.Find("Go"):GetComponent(typeof(UEDialog.DlgButton))
           setting.AllowClickOnLongPress = false)");
    Finger::Down(At(0, 0));
    RunSeconds(1.3);
    Finger::Up(At(0, 0));
    EXPECT_EQ(Events(), "go.OnPressDown go.OnLongPress go.KeepPressTick go.OnPressUpDetail(true) go.OnPressUp");

    RunSeconds(0.3);
    Finger::Down(At(0, 0));
    // The finger is lifted at 150, past the box's edge at 100. The release is still reported, with
    // false for not being on the button, and no click follows.
    Finger::Up(At(150, 0));
    EXPECT_EQ(Events(), "go.OnPressDown go.OnPressUpDetail(false) go.OnPressUp");

    // An interval below the least of 0.1 is complained about in every frame, pressed or not, hence
    // three lines for three frames. It also stops the repeating ticks: the hold of two seconds
    // that follows notes only the one tick that comes with the long press.
    Lua("setting.PressTickDeltaTime = 0.05");
    log.Clear();
    RunFrames(3);
    EXPECT_EQ(log.Count("PressTickDeltaTime < PRESS_TICK_DELTA_TIME_MIN : 0.1"), 3);
    Finger::Down(At(0, 0));
    RunSeconds(2);
    Finger::Up(At(0, 0));
    EXPECT_EQ(Events(), "go.OnPressDown go.OnLongPress go.KeepPressTick go.OnPressUpDetail(true) go.OnPressUp");
    log.Clear();

    // Clearing the looks keeps the flag, so only a forced gray shows again.
    const Color32 red = PixelAt(0, 0);
    // The first call sets the flag and grays the picture, the clearing brings back the red, and
    // the third call finds the flag already set and paints nothing. The second argument forces the
    // painting even so.
    Lua("setting:SetGray(true, false) setting:ClearAllChanges() setting:SetGray(true, false)");
    EXPECT_EQ(PixelAt(0, 0), red);
    Lua("setting:SetGray(true, true)");
    // A gray pixel has equal channels, whereas the button's red one does not, so comparing red
    // with green tells the two apart without fixing a shade.
    EXPECT_EQ(PixelAt(0, 0).r, PixelAt(0, 0).g);
}

TEST_F(Button, EachGuardAndHoldCountsItsBoundAsReached) {
    OpenButton();
    // Both windows are set to the length of a single frame, 0.02 seconds, so that the boundary can
    // be hit exactly by running one frame.
    Lua(R"(setting = Host.SceneObject.Find("Go"):GetComponent(typeof(UEDialog.DlgButton))
           go:SetOnDoubleClickCallback(function() Note("go.OnDoubleClick") end)
           setting.FastClickTimeMin = 0.02
           setting.FastDoubleClickTimeMin = 0.02)");
    // One frame is exactly the window: still inside it. The next frame is past it.
    Lua("go:SimulateClick() setting:OnDoubleClick()");
    RunFrames();
    Lua("go:SimulateClick() setting:OnDoubleClick()");
    RunFrames();
    Lua("go:SimulateClick() setting:OnDoubleClick()");
    // Of three rounds the first and the third come through. The dropped clicks of the second round
    // do not restart the window: the third round is only 0.02 seconds after them, which would be
    // inside it, but 0.04 after the clicks that counted.
    EXPECT_EQ(Events(), "go.OnClick go.OnDoubleClick go.OnClick go.OnDoubleClick");
    // A simulated press or release opens the guard that the click just closed.
    Lua("go:SimulatePressDown() go:SimulatePressUp(true)");
    EXPECT_EQ(Events(), "go.OnPressDown go.OnPressUpDetail(true) go.OnPressUp");
    Lua("go:SimulateClick() go:SimulatePressUp(false)");
    EXPECT_EQ(Events(), "go.OnClick go.OnPressUpDetail(false) go.OnPressUp");

    // A press of exactly the long-press time is long: it fires, and the click that ends it is dropped, yet restarts
    // the guard.
    RunFrames(2);
    Lua("setting.LongPressTime = 0.02 setting.AllowClickOnLongPress = false");
    Finger::Down(At(0, 0));
    // Finger::Down lets a frame pass, and with a long-press time of one frame that is already
    // enough for the long press and its first tick.
    EXPECT_EQ(Events(), "go.OnPressDown go.OnLongPress go.KeepPressTick");
    Finger::Up(At(0, 0));
    // Clicks after a long press are allowed again here, so the guard is the only thing left that
    // can drop this one. That shows that the click which the long press suppressed closed it.
    Lua("setting.AllowClickOnLongPress = true go:SimulateClick()");
    EXPECT_EQ(Events(), "go.OnPressUpDetail(true) go.OnPressUp");

    // The ticks after the long press wait for more than their interval, counted from the frame of the long press; an
    // interval of exactly the least is allowed.
    float interval = 0;
    // Adds up six frames one by one in float instead of multiplying, so that the interval carries
    // the rounding of a time that is itself summed frame by frame. A product could differ in the
    // last bit and move the tick by a frame.
    for (int frame = 0; frame < 6; ++frame)
        interval += static_cast<float>(kFrameSeconds);
    button->PressTickDeltaTime = interval;
    RunFrames(2);
    Finger::Down(At(0, 0));
    // The frame of the long press counts as the first, so five more make six, which equals the
    // interval of 0.12 seconds and is not yet more than it. The single frame run next is the
    // seventh and brings the tick.
    RunFrames(5);
    EXPECT_EQ(Events(), "go.OnPressDown go.OnLongPress go.KeepPressTick");
    RunFrames();
    EXPECT_EQ(Events(), "go.KeepPressTick");
    Finger::Up(At(0, 0));
    Events();
    Lua("setting.PressTickDeltaTime = 0.1");
    log.Clear();
    RunFrames(3);
    // The log line is the one that an interval of 0.05 gave in every frame. At exactly 0.1 it must
    // stay away, so the comparison is a strict less-than.
    EXPECT_EQ(log.Count("PressTickDeltaTime < PRESS_TICK_DELTA_TIME_MIN : 0.1"), 0);

    // A release that no touch is over is not on the button.
    RunFrames(20);
    // Calls the handler directly instead of moving a finger, so there is no touch whose position
    // could be over the button; the release is therefore reported with false and gives no click.
    button->OnPress(true);
    button->OnPress(false);
    EXPECT_EQ(Events(), "go.OnPressDown go.OnPressUpDetail(false) go.OnPressUp");
    // The press time stands still once released: a click long after a short press is no long press.
    Lua("setting.LongPressTime = 0.5 setting.AllowClickOnLongPress = false");
    RunSeconds(1);
    // A full second has passed since the last release, twice the long-press time. Were the press
    // time still running, this click would count as the end of a long press and be dropped.
    Lua("go:SimulateClick()");
    EXPECT_EQ(Events(), "go.OnClick");
    // Each press counts its own time: two short presses make no long press.
    for (int press = 0; press < 2; ++press) {
        // Two presses of 0.3 seconds add up to 0.6, more than the long-press time of 0.5. Each
        // still ends in a click, so the time starts from zero with every press. The pause before
        // each press keeps the guard out of the result.
        RunSeconds(0.3);
        Finger::Down(At(0, 0));
        RunSeconds(0.3);
        Finger::Up(At(0, 0));
        EXPECT_EQ(Events(), "go.OnPressDown go.OnPressUpDetail(true) go.OnPressUp go.OnClick") << "press " << press;
    }
}

TEST_F(Button, GuardsSwitchedOffLetEveryClickThrough) {
    OpenButton(R"({"class": "DlgButton", "AvoidFastDoubleClick": false})");
    // The double-click guard is switched off in the template and the click guard from the script,
    // between two clicks. The second click is let through at once although the first has just
    // closed the guard, so the switch is looked at when the click comes.
    Lua(R"(setting = Host.SceneObject.Find("Go"):GetComponent(typeof(UEDialog.DlgButton))
           go:SetOnDoubleClickCallback(function() Note("go.OnDoubleClick") end)
           setting:OnDoubleClick() setting:OnDoubleClick()
           go:SimulateClick() setting.AvoidFastClick = false go:SimulateClick())");
    EXPECT_EQ(Events(), "go.OnDoubleClick go.OnDoubleClick go.OnClick go.OnClick");
}

TEST_F(Button, AHidingLockHidesTheButtonUntilItIsUnlockedOnce) {
    OpenButton();
    // This kind of lock works through the object's active flag, so the unlock has to show the
    // button again.
    Lua("go:LockClick(UEDialog.DlgButton.LockType.Hide)");
    EXPECT_FALSE(button->OwnObject().ActiveSelf());
    Lua("go:UnlockClick()");
    // A second unlock finds no hiding lock any more. If the kind of lock were remembered, any
    // later unlock would show a button that a script had hidden for its own reasons.
    EXPECT_TRUE(button->OwnObject().ActiveSelf());
    // The lock goes with its kind: unlocking again does not show what a script has hidden since.
    Lua("go:Hide() go:UnlockClick()");
    EXPECT_FALSE(button->OwnObject().ActiveSelf());
}

TEST_F(Button, AButtonSoundsForTheOneEventThatItIsSetTo) {
    AddContent("Audio/UI/click.ogg", MixListener::ToneFile(0.5));
    SceneObject::Create("Ears")->AddComponent<AudioListener>();
    MixListener ears;
    OpenButton();
    // Both settings belong together: with the default in use, the custom name would not decide
    // what is heard.
    button->Sound.UseDefault = false;
    button->Sound.CustomSoundName = "click.ogg";
    using Event = DlgButton::ButtonEvent;
    // Heard as the press comes, at the long press a second later, and at the release, which follows the long press
    // by less than its sound lasts.
    const struct {
        Event event;
        bool onPress;
        bool onHold;
        bool onRelease;
    } cases[] = {{Event::PressDown, true, false, false},
                 {Event::LongPress, false, true, true},
                 {Event::KeepPressTick, false, true, true},
                 {Event::PressUp, false, false, true}};
    // The tone lasts half a second, which the expectations rest on. A sound at the press is over
    // when the hold is checked 1.1 seconds later, while one from the long press is still running
    // when the finger goes up. The 0.8 seconds at the end let the sound die away and the guard
    // open before the next case.
    for (const auto& c : cases) {
        button->Sound.Event = c.event;
        Finger::Down(At(0, 0));
        EXPECT_EQ(ears.Hear().Total() > 0, c.onPress) << static_cast<int>(c.event);
        RunSeconds(1.1);
        EXPECT_EQ(ears.Hear().Total() > 0, c.onHold) << static_cast<int>(c.event);
        Finger::Up(At(0, 0));
        EXPECT_EQ(ears.Hear().Total() > 0, c.onRelease) << static_cast<int>(c.event);
        RunSeconds(0.8);
    }
}

TEST_F(Button, DisablingOrHidingOpensTheGuardAtOnce) {
    OpenButton();
    const Handle<SceneObject> parent = button->OwnTransform().Parent()->GetSceneObject();
    // Hidden below a parent that is hidden already, it is not disabled again.
    const struct {
        // The lambdas hold the local button by reference through the fixture and are called only
        // within this test, so nothing they use is gone when they run.
        const char* how;
        bool parentHidden;
        std::function<void()> turnOff;
    } cases[] = {{"disabled", false, [&] { button->Enabled(false); }},
                 {"hidden below a hidden parent", true, [&] { button->Hide(); }}};
    for (const auto& c : cases) {
        parent->SetActive(!c.parentHidden);
        // The two clicks come without a frame between them, so the second can get through only if
        // turning the button off opened the guard. In the second case the button is inactive
        // already through its parent, so Hide itself has to do it.
        Lua("go:SimulateClick()");
        c.turnOff();
        Lua("go:SimulateClick()");
        EXPECT_EQ(Events(), "go.OnClick go.OnClick") << c.how;
        // Undoes both ways of turning off, whichever was used, so that each case starts from a
        // shown and enabled button with an empty record.
        parent->SetActive(true);
        button->OwnObject().SetActive(true);
        button->Enabled(true);
        RunFrames();
        Events();
    }
}

TEST_F(Button, DisablingWithoutGrayBlocksTheTapsAndKeepsTheLook) {
    OpenButton();
    // The first argument is whether the button takes input, the second whether its look follows.
    // With false for both, the taps are blocked and IsGray stays false.
    Lua("go:SetEnable(false, false)");
    Finger::Tap(At(0, 0));
    EXPECT_EQ(Events(), "");
    EXPECT_FALSE(button->IsEnable());
    EXPECT_FALSE(button->IsGray());
    Lua("go:SetEnable(true, false)");
    Finger::Tap(At(0, 0));
    EXPECT_THAT(Events(), testing::EndsWith("go.OnClick"));
}

TEST_F(Button, AReleasedButtonCallsNoOneBack) {
    OpenButton();
    Lua(R"(go:SetOnClickLockCallback(function(data) Note("go.Locked", data) end, 7)
           go:SetOnDoubleClickCallback(function() Note("go.OnDoubleClick") end)
           go:SetOnDragOutSelfCallback(function() Note("go.OnDragOut") end))");
    std::string heard;
    button->SetOnDragOverSelfCallback([&] { heard += "over"; });
    // With this guard off, silence from OnDoubleClick below can only mean that the callback is
    // gone, not that the call came too soon.
    button->AvoidFastDoubleClick = false;
    // Drops the callbacks set from Lua as well as the one set from C++. The calls after it must
    // also do no harm by themselves, since a button may still get events between its release and
    // its end.
    button->Release();
    button->SimulateClick();
    button->SimulatePressDown();
    button->SimulatePressUp(true);
    button->SimulateLongPress();
    button->OnKeepPressTick();
    button->OnDoubleClick();
    button->OnDragOut(button->GetSceneObject());
    button->OnDragOver(button->GetSceneObject());
    button->ClearAllStates();
    button->LockClick(DlgButton::LockType::None);
    button->SimulateClick();
    EXPECT_EQ(Events(), "");
    EXPECT_EQ(heard, "");
}

TEST_F(Button, AHighlightThatTheDefaultLooksGiveIsClearedAlsoOnAButtonWithItsOwnLooks) {
    AddContent("Config/Language/default_click_conf.txt", "CLICK_CHANGE_COUNT = 1\nCHANGE_TYPE1 = ButtonHighlight\n");
    OpenButton(R"({"class": "DlgButton", "WithDefaultEffect": false})");
    // The highlight is set by hand, not by a press. Losing the focus resets the button's states,
    // and because the default looks include ButtonHighlight the flag is cleared with them, even
    // though this button does not use those looks. Without such a look the flag is kept, as a
    // later test shows.
    button->SetHighlight(true);
    FrameLoop::NotifyFocus(false);
    EXPECT_FALSE(button->IsHighlight());
}

TEST_F(Button, ClearingTheLooksUndoesThePressAndTheGrayChangesButKeepsTheFlags) {
    OpenPage(Box("Go", "[1, 1, 1, 1]", 200, {}, R"({"class": "DlgButton", "WithDefaultGray": false,
        "ClickChanges": [{"_selectType": "ChangeRotation", "_target": "/Go", "_selectedRotation": [0, 0, 30]}],
        "GrayChanges": [{"_selectType": "ChangeScale", "_target": "/Go", "_selectedScale": [0.5, 0.5, 1]}]})"));
    const Handle<DlgButton> go = Part<DlgButton>("Go");
    // The press turns the box by 30 degrees through ClickChanges, and the gray halves its scale
    // through GrayChanges. Two different properties are used so that each undoing can be seen by
    // itself.
    Finger::Down(At(0, 0));
    go->SetGray(true, false);
    EXPECT_NEAR(go->OwnTransform().LocalEulerAngles().z, 30, 0.01f);
    EXPECT_THAT(go->OwnTransform().LocalScale(), IsAt(0.5f, 0.5f, 1));
    // With WithDefaultGray off, the listed changes take the place of the usual graying, so the
    // widget itself must not be gray although the button counts as gray.
    EXPECT_FALSE(Part<Widget>("Go")->IsGray()) << "grayed through its widgets";
    go->ClearAllChanges();
    EXPECT_NEAR(go->OwnTransform().LocalEulerAngles().z, 0, 0.01f);
    EXPECT_THAT(go->OwnTransform().LocalScale(), IsAt(1, 1, 1));
    EXPECT_TRUE(go->IsGray());
    Finger::Up(At(0, 0));
}

TEST_F(Button, AMoverStepsByTheGamesScaledTime) {
    const Handle<MoveAlongPolygon> mover = SceneObject::Create("Mover")->AddComponent<MoveAlongPolygon>();
    mover->InitVertexes({{0, 0, 0}, {0, 1000, 0}});
    RunFrames();
    // Taken after one frame, so that the mover has started and only the scaled frames are
    // measured. Ten frames of 0.02 seconds at half speed make 0.1 seconds of game time, and 350
    // times 0.1 is 35.
    const float start = mover->GetPosition().y;
    Time::Scale(0.5f);
    RunFrames(10);
    // The time scale is shared by everything that runs, so it is set back before the circle is
    // stepped.
    Time::Scale(1);
    // A tenth of a second of game time at 350 units a second.
    EXPECT_NEAR(mover->GetPosition().y - start, 35, 0.05f);

    // A circle runs around its own centre.
    const Handle<MoveAlongCircle> circle = SceneObject::Create("Circle")->AddComponent<MoveAlongCircle>();
    circle->Center = {50, 0, 0};
    circle->R = 10;
    RunFrames(3);
    EXPECT_NEAR((circle->GetPosition() - circle->Center).Magnitude(), 10, 0.01f);
}

TEST_F(Button, OnlyTheButtonsOwnDragLeavesAndComesBack) {
    OpenButton();
    std::string heard;
    button->SetOnDragOutSelfCallback([&] { heard += "out "; });
    button->SetOnDragOverSelfCallback([&] { heard += "over "; });
    const Handle<SceneObject> other = SceneObject::Create("Other");
    // The argument names the object that is dragged. Calls for another object must leave no trace,
    // so the one "out" and the one "over" heard come from the two calls with the button's own
    // object.
    button->OnDragOut(other);
    button->OnDragOver(other);
    button->OnDragOut(button->GetSceneObject());
    button->OnDragOver(button->GetSceneObject());
    EXPECT_EQ(heard, "out over ");
}

TEST_F(Button, ClearingTheStatesOpensTheGuardEndsAHoldAndKeepsAHighlightThatNoLookGives) {
    OpenButton();
    // Hiding and showing between two clicks in one script opens the guard, so both clicks are
    // noted although no time has passed.
    Lua("go:SimulateClick() go:Hide() go:Show() go:SimulateClick()");
    EXPECT_EQ(Events(), "go.OnClick go.OnClick");

    Lua(R"(setting = Host.SceneObject.Find("Go"):GetComponent(typeof(UEDialog.DlgButton)) setting:SetHighlight(true))");
    Finger::Down(At(0, 0));
    // The focus goes and comes back while the finger stays down. That ends the hold: 1.5 seconds
    // more would be enough for a long press, yet none is noted. The highlight stays, because no
    // configuration gives a ButtonHighlight look here.
    FrameLoop::NotifyFocus(false);
    FrameLoop::NotifyFocus(true);
    RunSeconds(1.5);
    Finger::Up(At(0, 0));
    EXPECT_EQ(Events().find("go.OnLongPress"), std::string::npos);
    EXPECT_TRUE(button->IsHighlight());
}

TEST_F(Button, ExemptWidgetsAreNeitherGrayedNorHighlighted) {
    // NoGrayWidgets names a single widget, while NoGrayWidgetParents exempts what lies below the
    // named object, such as Deep under Kept. Both lists hold for the highlight too, despite their
    // names. Plain is the control case.
    OpenPage(R"({"name": "Go", "components": [{"class": "DlgButton", "NoGrayWidgets": ["/Go/Own"],
        "NoGrayWidgetParents": ["/Go/Kept"]}], "children": [
            {"name": "Own", "components": [{"class": "AtlasSprite", "mAtlas": "@atlas", "mSpriteName": "face_0"}]},
            {"name": "Kept", "children": [{"name": "Deep", "components": [
                {"class": "AtlasSprite", "mAtlas": "@atlas", "mSpriteName": "face_0"}]}]},
            {"name": "Plain", "components": [{"class": "AtlasSprite", "mAtlas": "@atlas", "mSpriteName": "face_0"}]}]})");
    Lua(R"(local setting = Host.SceneObject.Find("Go"):GetComponent(typeof(UEDialog.DlgButton))
           setting:SetGray(true, false) setting:SetHighlight(true))");
    // The first pair is spelled out to give the list its element type; the plain braces after it
    // are converted to that.
    for (const auto& [path, exempt] : {std::pair{"Go/Own", true}, {"Go/Kept/Deep", true}, {"Go/Plain", false}}) {
        EXPECT_EQ(Part<Widget>(path)->IsGray(), !exempt) << path;
        EXPECT_EQ(Part<Widget>(path)->IsHighlight(), !exempt) << path;
    }
}

TEST_F(Button, AWidgetAddedAfterTheFirstLookIsLeftAlone) {
    OpenButton();
    // The first highlight makes the button collect its widgets, and that list is used from then
    // on. A widget added later is not in it, so switching the highlight off and on again reaches
    // Go and passes Late by.
    button->SetHighlight(true);
    const Handle<Widget> late = SceneObject::Create("Late", button->GetTransform())->AddComponent<Widget>();
    button->SetHighlight(false);
    button->SetHighlight(true);
    EXPECT_TRUE(Part<Widget>("Go")->IsHighlight());
    EXPECT_FALSE(late->IsHighlight());
}

TEST_F(Button, ClearingTheLooksTakesOffTheBadgeTheTrailAndTheHighlightButKeepsTheFlags) {
    OpenButton(R"({"class": "DlgButton", "SurroundProperty": {"AddEffectOnStart": true}})");
    Lua(R"(go:ShowRedPoint(true, UEDialog.DlgButton.RedPointType.New)
           setting = Host.SceneObject.Find("Go"):GetComponent(typeof(UEDialog.DlgButton))
           setting:SetHighlight(true))");
    RunFrames();
    const Handle<Transform> trail = button->OwnTransform().Find("EffectNode");
    // Makes sure that badge, trail and highlight are really there first; otherwise the checks
    // after the clearing would pass without proving anything.
    ASSERT_TRUE(button->IsRedPointNodeShow() && trail && trail->OwnObject().ActiveSelf());
    ASSERT_TRUE(Part<Widget>("Go")->IsHighlight());
    Lua("setting:ClearAllChanges()");
    EXPECT_FALSE(button->IsRedPointNodeShow());
    // The trail's node is only switched off, not taken away, so the handle found before can still
    // be used. The widget loses its highlight while the button's own flag stays set.
    EXPECT_FALSE(trail->OwnObject().ActiveSelf());
    EXPECT_FALSE(Part<Widget>("Go")->IsHighlight());
    EXPECT_TRUE(button->IsHighlight());
}

TEST_F(Button, TheDefaultsAreReadOnceAndCellsTakeTheirOwnSound) {
    // The first button finds no configuration, and no later button looks again.
    OpenButton(R"({"class": "DlgButton", "CustomChanges": {"test": true}})");
    EXPECT_FALSE(button->CustomChanges.test) << "the editor's preview is off once it runs";
    AddContent("Config/Language/default_click_conf.txt",
               "BUTTON_DEFAULT_SOUND = click.ogg\nCELL_DEFAULT_SOUND = cell.ogg\n");
    // This button starts after the file has appeared and still has no sound name, since the first
    // one's fruitless search counts as the reading.
    const Handle<DlgButton> late = SceneObject::Create("Late", button->GetTransform())->AddComponent<DlgButton>();
    RunFrames(2);
    EXPECT_EQ(late->GetDefaultSoundName(), "");

    // Throws away what was read, so that the cell's start reads the table anew. The older button
    // then answers click.ogg too, which shows that the names are shared and looked up when asked
    // for, not copied into each button as it starts.
    DlgButton::ForgetDefaults();
    const Handle<DlgCellSetting> cell =
        SceneObject::Create("Cell", button->GetTransform())->AddComponent<DlgCellSetting>();
    RunFrames(2);
    EXPECT_EQ(cell->GetDefaultSoundName(), "cell.ogg");
    EXPECT_EQ(late->GetDefaultSoundName(), "click.ogg");
}

TEST_F(Button, WithoutAColliderDisablingGraysOnlyThePicturesAndKeepsTheButtonEnabled) {
    OpenPage(R"({"name": "Bare", "components": [{"class": "DlgButton"}], "children": [
        {"name": "Plain", "components": [{"class": "Widget"}]},
        {"name": "Icon", "components": [{"class": "AtlasSprite", "mAtlas": "@atlas", "mSpriteName": "face_0"}]}]})");
    // Enabling works through the collider, and Bare has none, so IsEnable stays true although it
    // was asked to be off. The gray is applied all the same, but reaches just the sprite and
    // leaves the plain Widget as it was.
    EXPECT_EQ(Lua(R"(local setting = Host.SceneObject.Find("Bare"):GetComponent(typeof(UEDialog.DlgButton))
                     setting:SetEnable(false, true)
                     return tostring(setting:IsEnable()) .. " " .. tostring(setting:IsGray()))"),
              "true true");
    EXPECT_TRUE(Part<AtlasSprite>("Bare/Icon")->IsGray());
    EXPECT_FALSE(Part<Widget>("Bare/Plain")->IsGray());
}

TEST_F(Button, EveryButtonTakesEachValueOfTheDefaultLooksInPlaceOfItsOwn) {
    AddContent("Config/Language/default_click_conf.txt",
               "CLICK_CHANGE_COUNT = 4\nCHANGE_TYPE1 = ChangeRotation\nSELECTED_ROTATION1 = (0, 0, 30)\n"
               "CHANGE_TYPE2 = ChangeIntensity\nSELECTED_INTENSITY2 = 2\n"
               "CHANGE_TYPE3 = ChangeWidgetSize\nSELECTED_WIDGET_SIZE3 = (150.9, 60)\n"
               "CHANGE_TYPE4 = ChangeColor\nSELECTED_COLOR4 = FF0000\n");
    // Unless it asks for its own.
    OpenPage(Box("Go", "[1, 1, 1, 1]", 200, {}, R"({"class": "DlgButton", "ClickChanges": [
                 {"_selectType": "ChangeScale", "_target": "/Go", "_selectedScale": [2, 2, 1]}]})") +
             "," + Box("Own", "[1, 1, 1, 1]", 200, {400, 0}, R"({"class": "DlgButton", "WithDefaultEffect": false,
                 "ClickChanges": [{"_selectType": "ChangeScale", "_target": "/Own", "_selectedScale": [2, 2, 1]}]})"));
    const Handle<Transform> go = Part<Transform>("Go");
    Finger::Down(At(0, 0));
    EXPECT_NEAR(go->LocalEulerAngles().z, 30, 0.01f);
    EXPECT_EQ(Part<Widget>("Go")->Intensity(), 2);
    // The size in the table is (150.9, 60); fractions are cut off, not rounded, so the width
    // becomes 150.
    EXPECT_EQ(Part<Widget>("Go")->LocalSize(), Vector2(150, 60));
    EXPECT_EQ(Part<Widget>("Go")->Tint(), Color(1, 0, 0, 1));
    // The button's own look would have doubled the scale. It stays at 1 because the default looks
    // replace the list and are not added to it.
    EXPECT_THAT(go->LocalScale(), IsAt(1, 1, 1));
    Finger::Up(At(0, 0));
    EXPECT_EQ(Part<Widget>("Go")->Intensity(), 1);
    EXPECT_EQ(Part<Widget>("Go")->LocalSize(), Vector2(200, 200));

    Finger::Down(At(400, 0));
    EXPECT_THAT(Part<Transform>("Own")->LocalScale(), IsAt(2, 2, 1));
    EXPECT_NEAR(Part<Transform>("Own")->LocalEulerAngles().z, 0, 0.01f);
    Finger::Up(At(400, 0));
}

TEST_F(Button, EachButtonsCopyOfTheDefaultLooksKeepsItsNamesAndTweenGroup) {
    AddContent("Config/Language/default_click_conf.txt",
               "CLICK_CHANGE_COUNT = 2\nCHANGE_TYPE1 = ChangeSpritePrefix\nSELECTED_SPRITE_PREFIX_NAME1 = big_\n"
               "CHANGE_TYPE2 = PlayTween\nSELECTED_TWEEN_GROUP_ID2 = 3\n");
    // The looks from the table name no target, so they work on the button itself: the prefix on
    // its own sprite, and the tween on what is found from there, here the one in group 3 on the
    // child Glow. That tween is disabled, so only the press can start it.
    OpenPage(R"({"name": "Go", "components": [{"class": "AtlasSprite", "mAtlas": "@atlas", "mSpriteName": "face_0",
        "mWidth": 200, "mHeight": 200}, {"class": "BoxCollider", "size": [200, 200, 0]}, {"class": "DlgButton"}],
        "children": [{"name": "Glow", "components": [{"class": "Widget"},
            {"class": "AlphaTween", "from": 0, "to": 1, "duration": 1, "tweenGroup": 3, "enabled": false}]}]})");
    const Handle<AtlasSprite> go = Part<AtlasSprite>("Go");
    const Handle<Widget> glow = Part<Widget>("Go/Glow");
    Finger::Down(At(0, 0));
    RunFrames(5);
    EXPECT_EQ(go->SpriteName(), "big_face_0");
    // The tween takes a second, and only a few frames of 0.02 seconds have passed, so the alpha
    // must have left 0 without coming near the middle. A range is checked because the exact count
    // of frames does not matter here.
    EXPECT_GT(glow->Alpha(), 0);
    EXPECT_LT(glow->Alpha(), 0.5f);
    Finger::Up(At(0, 0));
    EXPECT_EQ(go->SpriteName(), "face_0");
}

TEST_F(Button, APressRenamesInListOrderHighlightsAndPlaysTweensEachWay) {
    // The same tween from 0 to 1 serves both boxes. Ahead is played forward and so starts at 0,
    // Back is played in reverse and so starts at 1, which is why the ranges checked after five
    // frames mirror each other.
    const std::string fade = R"({"class": "AlphaTween", "from": 0, "to": 1, "duration": 1, "tweenGroup": 3})";
    OpenPage(
        R"({"name": "Badge", "components": [{"class": "AtlasSprite", "mAtlas": "@atlas", "mSpriteName": "face_0"}]},
        {"name": "Glow", "components": [{"class": "Widget"}]},
        {"name": "Other", "components": [{"class": "DlgButton", "WithDefaultEffect": false,
                                          "ClickChanges": [{"_selectType": "ButtonHighlight", "_target": "/Other"}]}]},)" +
        Box("Ahead", "[1, 1, 1, 1]", 20, {-300, 0}, fade) + "," + Box("Back", "[1, 1, 1, 1]", 20, {-300, 100}, fade) +
        "," + Box("Go", "[1, 1, 1, 1]", 200, {}, R"({"class": "DlgButton", "WithDefaultEffect": false, "ClickChanges": [
        {"_selectType": "ChangeSprite", "_target": "/Badge", "_selectedSpriteName": "face_1"},
        {"_selectType": "ChangeSpritePrefix", "_target": "/Badge", "_selectedSpritePrefixName": "big_"},
        {"_selectType": "WidgetHightlight", "_target": "/Glow"},
        {"_selectType": "ButtonHighlight", "_target": "/Other"},
        {"_selectType": "PlayTween", "_target": "/Ahead", "_selectedTweenGroupID": 3},
        {"_selectType": "PlayTweenReverse", "_target": "/Back", "_selectedTweenGroupID": 3}]})"));
    const Handle<AtlasSprite> badge = Part<AtlasSprite>("Badge");
    const Handle<Widget> glow = Part<Widget>("Glow");
    const Handle<DlgButton> other = Part<DlgButton>("Other");
    // Other carries a ButtonHighlight look of its own, and that is what this asks for. The press
    // below lights it from outside, through the look that Go aims at it.
    EXPECT_EQ(
        Lua(R"(return tostring(Host.SceneObject.Find("Other"):GetComponent(typeof(UEDialog.DlgButton)):HasHightlightChange()))"),
        "true");
    Finger::Down(At(0, 0));
    RunFrames(5);
    // Each change records the name that it found, so the prefix joins the name that the change before it gave.
    EXPECT_EQ(badge->SpriteName(), "big_face_1");
    EXPECT_TRUE(glow->IsHighlight());
    EXPECT_TRUE(other->IsHighlight());
    EXPECT_GT(Part<Widget>("Ahead")->Alpha(), 0);
    EXPECT_LT(Part<Widget>("Ahead")->Alpha(), 0.5f);
    EXPECT_GT(Part<Widget>("Back")->Alpha(), 0.5f);
    EXPECT_LT(Part<Widget>("Back")->Alpha(), 1);
    Finger::Up(At(0, 0));
    // Follows from undoing in list order: the first change puts back face_0, then the prefix
    // change puts back the name that it had found, face_1. The sprite therefore ends on face_1 and
    // not on its name from the template.
    EXPECT_EQ(badge->SpriteName(), "face_1");
    EXPECT_FALSE(glow->IsHighlight());
    EXPECT_FALSE(other->IsHighlight());
    EXPECT_FLOAT_EQ(Part<Widget>("Ahead")->Alpha(), 0);
    // Undone, the forward play goes back to its beginning and the reverse one on to its end.
    EXPECT_FLOAT_EQ(Part<Widget>("Back")->Alpha(), 0);
}

TEST_F(Button, AMoverInATemplateStartsByItselfAndRunsInWorldUnitsWhenNotLocal) {
    log.Clear();
    // Four movers cover the cases of a start: Runner moves off by itself, Idle has no vertex and
    // reports an error once, Waiting and Lone have MoveOnStart off and are only placed on their
    // first vertex.
    OpenPage(R"({"name": "Runner", "components": [{"class": "MoveAlongPolygon", "IsLocal": false, "Speed": 50,
                 "Vertexes": [[0, 0, 0], [1000, 0, 0]]}]}, {"name": "Idle", "components": [{"class": "MoveAlongPolygon"}]},
                {"name": "Waiting", "components": [{"class": "MoveAlongPolygon", "MoveOnStart": false,
                 "Vertexes": [[5, 0, 0], [1000, 0, 0]]}]},
                {"name": "Lone", "components": [{"class": "MoveAlongPolygon", "MoveOnStart": false, "Vertexes": [[7, 3, 0]]}]})");
    RunSeconds(1);
    EXPECT_EQ(Part<MoveAlongBase>("Lone")->GetPosition(), Vector3(7, 3, 0)) << "placed on its one vertex";
    // At 50 units a second for one second. The tolerance of 3 allows for a few frames, each of
    // which moves it by one unit.
    EXPECT_NEAR(Part<MoveAlongBase>("Runner")->GetPosition().x, 50, 3);
    EXPECT_EQ(log.Count(LogLevel::Error, "Vertexes == null || Vertexes.Length <= 0"), 1);
    EXPECT_EQ(Part<MoveAlongBase>("Waiting")->GetPosition().x, 5) << "placed at its start, and waiting to be asked";
    log.Clear();
}

TEST_F(Button, ALockGraysItShowsABadgeAndTakesTheClicks) {
    OpenButton();
    const Color32 unlocked = PixelAt(0, 0);
    // The box ends at 100 on both axes, so this point lies just outside its corner. Only the badge
    // can change the pixel there, which makes it a test for the badge being drawn.
    const Color32 corner = PixelAt(105, 105);
    Lua(R"(go:SetOnClickLockCallback(function(data) Note("go.Locked", data.level) end, {level = 30})
           go:LockClick(UEDialog.DlgButton.LockType.LockAndGray)
           go:ShowRedPoint(true, UEDialog.DlgButton.RedPointType.New))");
    RunFrames();
    EXPECT_EQ(PixelAt(0, 0).r, PixelAt(0, 0).g);
    EXPECT_NE(PixelAt(105, 105), corner);
    // The script asked for the New badge, but while the button is locked the lock icon is shown in
    // its place.
    EXPECT_EQ(Part<AtlasSprite>("Go/RedPointNode")->SpriteName(), "common_ico_lock");
    Finger::Tap(At(0, 0));
    // The lock callback replaces the whole series of events: no press, release or click is noted
    // for this tap, and the data given with the callback comes back as its argument.
    EXPECT_EQ(Events(), "go.Locked(30)");
    // Locked, it takes no double click, no long press and no tick of a hold.
    Lua(R"(go:SetOnDoubleClickCallback(function() Note("go.OnDoubleClick") end))");
    // Lets the guard open first, so that the silence of the double click is due to the lock.
    RunSeconds(0.3);
    button->OnDoubleClick();
    button->SimulateLongPress();
    button->OnKeepPressTick();
    EXPECT_EQ(Events(), "");

    Lua("go:UnlockClick()");
    RunFrames();
    EXPECT_EQ(PixelAt(0, 0), unlocked);
    // Both pixels are back to their first values, so unlocking removes the badge as well as the
    // gray.
    EXPECT_EQ(PixelAt(105, 105), corner);
}

TEST_F(Button, ALockBadgeMadeHiddenIsNotGrayAndSitsAboveTheButtonsWidgets) {
    OpenPage(Text::Replace(
        Box("Go", "[1, 0, 0, 1]", 200, {}, R"({"class": "DlgButton", "RedPoint": {"DepthType": "MaxInButton"}})"),
        R"("components")", R"("children": [{"name": "Top", "components": [{"class": "Widget",
                    "mDepth": 5}]}], "components")"));
    button = Part<DlgButton>("Go");
    button->LockClick(DlgButton::LockType::Gray);
    // Asking to hide a badge that does not exist yet still makes its node, only inactive. Its look
    // is set at that moment, and the later call just has to show it, without the button's gray
    // having reached it.
    button->ShowRedPoint(false, DlgButton::RedPointType::Lock);
    button->ShowRedPoint(true, DlgButton::RedPointType::Lock);
    const Handle<AtlasSprite> badge = Part<AtlasSprite>("Go/RedPointNode");
    EXPECT_FALSE(badge->IsGray()) << "its look was set while it was being hidden";
    EXPECT_EQ(badge->Depth(), 6);
}

TEST_F(Button, ABadgeWaitsForItsTargetAndAClickMayCloseTheDialog) {
    OpenButton();
    button->ShowRedPoint(true, DlgButton::RedPointType::None);
    EXPECT_FALSE(button->IsRedPointNodeShow()) << "no badge of no type";
    button->ShowRedPoint(true, DlgButton::RedPointType::Red);
    // The button is visible, so the badge is shown at once and nothing is stored. The type read
    // here is that of a request that had to wait for its target to be shown, not that of the badge
    // on screen.
    EXPECT_EQ(button->GetRedPointType(), DlgButton::RedPointType::None) << "only a request that waited is kept";
    button->ClearRedPoint();
    // A frame lets the cleared node go, so that the next badge is made on a new one.
    RunFrames();
    button->Hide();
    // The target is hidden, so the request waits. Showing the button replays it, which is why the
    // same question is answered differently just after Show.
    button->ShowRedPoint(true, DlgButton::RedPointType::New);
    EXPECT_FALSE(button->IsRedPointNodeShow());
    button->Show();
    EXPECT_TRUE(button->IsRedPointNodeShow());
    button->Hide();
    // The question is about the node's own active flag, not about whether it can be seen. Hiding
    // the button does not touch that flag.
    EXPECT_TRUE(button->IsRedPointNodeShow()) << "hidden with its button, it is shown itself";
    button->Show();
    // A target hidden through its parent waits too, and a badge made anew takes its icon again.
    button->ClearRedPoint();
    RunFrames();
    const Handle<SceneObject> root = Part<Transform>("Go")->Parent()->GetSceneObject();
    root->SetActive(false);
    button->ShowRedPoint(true, DlgButton::RedPointType::New);
    EXPECT_FALSE(button->IsRedPointNodeShow());
    root->SetActive(true);
    EXPECT_TRUE(button->IsRedPointNodeShow());
    EXPECT_EQ(Part<AtlasSprite>("Go/RedPointNode")->SpriteName(), "common_ico_new");
    // A replayed request is replayed once.
    button->ShowRedPoint(false, DlgButton::RedPointType::New);
    button->Hide();
    button->Show();
    EXPECT_FALSE(button->IsRedPointNodeShow());
    // A hide that waited hides when it is replayed.
    button->ShowRedPoint(true, DlgButton::RedPointType::New);
    button->Hide();
    button->ShowRedPoint(false, DlgButton::RedPointType::New);
    button->Show();
    EXPECT_FALSE(button->IsRedPointNodeShow());

    // The editor's test hook shows its badge on a node made anew, once.
    const Handle<SceneObject> former = Part<AtlasSprite>("Go/RedPointNode")->GetSceneObject();
    button->RedPoint.Test = true;
    button->RedPoint.TestType = DlgButton::RedPointType::Yellow;
    button->TickTestRedPoint();
    EXPECT_FALSE(button->RedPoint.Test);
    RunFrames();
    EXPECT_FALSE(former);
    EXPECT_EQ(Part<AtlasSprite>("Go/RedPointNode")->SpriteName(), "common_ico_yellow");
    // The yellow badge was shown at once and so was not stored. The type kept is still New, from
    // the last request that waited.
    EXPECT_EQ(button->GetRedPointType(), DlgButton::RedPointType::New);

    // The press-up callback comes before the click in the same release, so the page is closed
    // while the button is still working through its events. The handle must be false afterwards,
    // and the click that is left must cause no error.
    Lua("go:SetOnPressUpCallback(function() ui:CloseDialog('Page', true) end)");
    log.Clear();
    Finger::Tap(At(0, 0));
    RunFrames(2);
    EXPECT_FALSE(button);
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(Button, ACheckBoxTogglesAlsoWhenTheGuardDropsTheClick) {
    OpenPage(Box("Tick") + "," + Box("Box", "[1, 0, 0, 1]", 200, {300, 0}, R"({"class": "DlgCheckBox",
        "CheckedChanges": [{"_selectType": "ActiveObj", "_target": "/Tick"}]})"));
    const Handle<SceneObject> tick = Part<Widget>("Tick")->GetSceneObject();
    // The names begin with "go." so that Events picks them up, although the control is called box
    // here.
    Lua(R"(box = UEDialog.UEDlgCheckBox.New(page, "Box")
           box:SetOnCheckCallback(function(on) Note("go.Check", on) end)
           box:SetOnClickCallback(function() Note("go.Click") end))");
    EXPECT_FALSE(tick->ActiveSelf());
    Finger::Tap(At(300, 0));
    EXPECT_TRUE(tick->ActiveSelf());
    Finger::Tap(At(300, 0));
    // The second tap comes right after the first. The guard drops its click, so go.Click appears
    // once, but the box toggles for both taps. A box that went by the click alone would stay
    // checked.
    EXPECT_EQ(Events(), "go.Click go.Check(true) go.Check(false)");
    // Released, it tells no one.
    const Handle<DlgCheckBox> box = Part<DlgCheckBox>("Box");
    box->Release();
    // The second argument asks for the callback to be told, so the silence that is checked next
    // comes from the release alone.
    box->SetChecked(true, true);
    EXPECT_EQ(Events(), "");
}

TEST_F(Button, ACheckBoxStartsAsItsTemplateSaysWithoutTellingAnyone) {
    OpenPage(Box("Tick") + "," + Box("Box", "[1, 0, 0, 1]", 200, {300, 0}, R"({"class": "DlgCheckBox",
        "DefaultChecked": true, "isClickSetCheck": false,
        "CheckedChanges": [{"_selectType": "ActiveObj", "_target": "/Tick"}]})"));
    // Read before any control is made from Lua: the template's default has already been applied to
    // the looks, at a time when no callback could hear it.
    EXPECT_TRUE(Part<Widget>("Tick")->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(Lua(R"(box = UEDialog.UEDlgCheckBox.New(page, "Box")
        box:SetOnCheckCallback(function(on) Note("go.Check", on) end)
        return tostring(box:IsChecked()))"),
              "true");
    // Unchecks without telling, then SetDefaultChecked returns to the template's value, also
    // silently. The tap after that goes from checked to unchecked and is the first change that the
    // callback hears.
    Lua("box:SetChecked(false, false)");
    Part<DlgCheckBox>("Box")->SetDefaultChecked();
    EXPECT_EQ(Events(), "");
    EXPECT_TRUE(Part<Widget>("Tick")->GetSceneObject()->ActiveSelf());
    Finger::Tap(At(300, 0));
    EXPECT_EQ(Events(), "go.Check(false)");
    EXPECT_FALSE(Part<Widget>("Tick")->GetSceneObject()->ActiveSelf());
}

TEST_F(Button, TheTrailRoundsAPathWithARepeatedVertex) {
    OpenButton(R"({"class": "DlgButton", "SurroundProperty": {"AddEffectOnStart": true, "SurrondType": "Polygon",
                   "Vertexes": [[0, 0, 0], [0, 0, 0], [70, 0, 0], [70, 700, 0]]}})");
    RunSeconds(1);
    const Vector3 place = Part<MoveAlongBase>("Go/EffectNode/MoveAlongNode")->GetPosition();
    // The path starts with an edge of length zero, which must take no time and must not spoil the
    // position. In one second the mover covers 350 units: 70 along the bottom, then 350 - 70 = 280
    // up. The tolerance of 30 is about four frames of 7 units each.
    EXPECT_EQ(place.x, 70);
    EXPECT_NEAR(place.y, 280, 30);
}

TEST_F(Button, EachKindOfLookIsShownWhilePressedAndPutBackAsFirstFound) {
    OpenPage(R"({"name": "Icon", "position": [7, 8, 0], "components": [{"class": "AtlasSprite", "mAtlas": "@atlas",
                 "mSpriteName": "face_0", "mWidth": 20, "mHeight": 30}]},
        {"name": "Holder", "children": [{"name": "Inner", "components": [{"class": "AtlasSprite", "mAtlas": "@atlas",
                                                                          "mSpriteName": "face_0"}]}]},
        {"name": "Badge", "components": [{"class": "AtlasSprite", "mAtlas": "@atlas", "mSpriteName": "face_0"}]},
        {"name": "Hint", "active": false, "components": [{"class": "Widget"}]},
        {"name": "Text", "components": [{"class": "Label", "mFontSize": 20}]},
        {"name": "Knob", "scale": [2, 2, 1]},)" +
             Box("Go", "[1, 1, 1, 1]", 200, {}, R"({"class": "DlgButton", "WithDefaultEffect": false, "ClickChanges": [
        {"_selectType": "ChangeColor", "_target": "/Icon", "_selectedColor": [1, 0, 0, 1]},
        {"_selectType": "ChangeWidgetSize", "_target": "/Icon", "_selectedWidgetSize": [120.9, 40.5]},
        {"_selectType": "ChangeIntensity", "_target": "/Icon", "_selectedIntensity": 2},
        {"_selectType": "ChangePosition", "_target": "/Icon", "_selectedPosition": [5, 6, 0]},
        {"_selectType": "ChangeRotation", "_target": "/Icon", "_selectedRotation": [0, 0, 30]},
        {"_selectType": "ChangeSpriteSuffix", "_target": "/Badge", "_selectedSpriteSuffixName": "_sel"},
        {"_selectType": "InactiveObj", "_target": "/Hint"},
        {"_selectType": "ChangeFontSize", "_target": "/Text", "_selectedFontSize": 34},
        {"_selectType": "ChangeScale", "_target": "/Knob", "_selectedScale": [0.5, 0.5, 1]},
        {"_selectType": "ChangeSprite", "_target": "/Holder", "_selectedSpriteName": "face_1"}]})"));
    const Handle<AtlasSprite> icon = Part<AtlasSprite>("Icon");
    const Handle<AtlasSprite> badge = Part<AtlasSprite>("Badge");
    const Handle<Label> text = Part<Label>("Text");
    const Handle<SceneObject> hint = page->GetTransform(false)->Find("Hint")->GetSceneObject();
    const Handle<Transform> knob = Part<Transform>("Knob");
    // The second round proves that undoing does not wear anything out: the same pressed values and
    // the same first-found values must come again, although the scale was changed from outside in
    // between.
    for (int round = 0; round < 2; ++round) {
        Finger::Down(At(0, 0));
        EXPECT_EQ(icon->Tint(), Color(1, 0, 0, 1));
        // The sizes 120.9 and 40.5 lose their fractions, giving 120 by 40.
        EXPECT_EQ(icon->LocalSize(), Vector2(120, 40));
        EXPECT_EQ(icon->Intensity(), 2);
        EXPECT_THAT(icon->OwnTransform().LocalPosition(), IsAt(5, 6, 0));
        EXPECT_NEAR(icon->OwnTransform().LocalEulerAngles().z, 30, 0.01f);
        EXPECT_EQ(badge->SpriteName(), "face_0_sel");
        EXPECT_FALSE(hint->ActiveSelf());
        EXPECT_EQ(text->FontSize(), 34);
        EXPECT_EQ(Part<AtlasSprite>("Holder/Inner")->SpriteName(), "face_0") << "only the target's own sprite";
        EXPECT_THAT(knob->LocalScale(), IsAt(0.5f, 0.5f, 1));
        // Changes the scale behind the button's back. On release the knob goes to 2, the value
        // recorded at the first press, and neither stays at 3 nor records 3 as the new original
        // for the second round.
        knob->LocalScale({3, 3, 1}); // as a tween might, while it is pressed
        Finger::Up(At(0, 0));
        EXPECT_EQ(icon->Tint(), Color::White());
        EXPECT_EQ(icon->LocalSize(), Vector2(20, 30));
        EXPECT_EQ(icon->Intensity(), 1);
        EXPECT_THAT(icon->OwnTransform().LocalPosition(), IsAt(7, 8, 0));
        EXPECT_NEAR(icon->OwnTransform().LocalEulerAngles().z, 0, 0.01f);
        EXPECT_EQ(badge->SpriteName(), "face_0");
        // Hidden in the template, and shown once the first press is over.
        EXPECT_TRUE(hint->ActiveSelf());
        EXPECT_EQ(text->FontSize(), 20);
        EXPECT_THAT(knob->LocalScale(), IsAt(2, 2, 1)) << "the scale that it had at the first press";
        // Waits for the guard to open, as a press too soon after the click would be ignored and
        // the next round would find no looks.
        RunSeconds(0.3f);
    }
}

TEST_F(Button, AParkedTargetMovesBetweenItsTwoParents) {
    OpenPage(R"({"name": "Holder", "children": [{"name": "Item", "position": [5, 6, 0]}]}, {"name": "Park"},
                {"name": "Elsewhere"})");
    const Handle<Transform> item = Part<Transform>("Holder/Item");
    const Handle<Transform> holder = Part<Transform>("Holder");
    const Handle<Transform> park = Part<Transform>("Park");
    // The first InitActiveObjOriInfo call settles Park as the other parent; the second one, with
    // Elsewhere, changes nothing, as the item is found under Park afterwards.
    Lua(R"(change = UEDialog.SelectChange()
           change._selectType = UEDialog.SelectChange.SelectType.ActiveObj
           change:SetTarget(Host.SceneObject.Find("Holder"):GetTransform():Find("Item"))
           change:InitActiveObjOriInfo(Host.SceneObject.Find("Park"):GetTransform())
           change:InitActiveObjOriInfo(Host.SceneObject.Find("Elsewhere"):GetTransform())
           change:Select(false))");
    EXPECT_EQ(item->Parent(), park);
    EXPECT_FALSE(item->OwnObject().ActiveSelf());
    // Moves the item while it is parked, so that coming home has to restore the recorded place (5,
    // 6, 0) and not merely keep the current one.
    item->LocalPosition({50, 50, 0});
    Lua("change:Select(true)");
    EXPECT_EQ(item->Parent(), holder);
    EXPECT_EQ(item->LocalPosition(), Vector3(5, 6, 0));
    EXPECT_TRUE(item->OwnObject().ActiveSelf());

    // Only a tween selection takes the plain road, and a target moved away meanwhile stays where it is.
    Lua("change:SelectActiveObjOrOthers(false, false)");
    EXPECT_EQ(item->Parent(), holder);
    item->SetParent(Part<Transform>("Elsewhere"));
    Lua("change:SelectActiveObjOrOthers(true, false)");
    // Elsewhere is neither of the two recorded parents, so the item is taken to belong to someone
    // else by now: it is neither moved to Park nor switched off.
    EXPECT_EQ(item->Parent(), Part<Transform>("Elsewhere"));
    EXPECT_TRUE(item->OwnObject().ActiveSelf());
}

TEST_F(Button, TheDefaultLooksAreReadLeniently) {
    AddContent("Config/Looks.txt",
               "CLICK_CHANGE_COUNT = 4\n"
               "CHANGE_TYPE1 = changescale\nSELECTED_COLOR1 = [FF000080]\n"
               "CHANGE_TYPE2 = 8\nSELECTED_SCALE2 = (0.9, 0.9)\nSELECTED_COLOR2 = 00FF00\n"
               "CHANGE_TYPE3 = ChangeScale\nSELECTED_SCALE3 = 0.9\nSELECTED_SPRITE_SUFFIX_NAME3 = _sel\n"
               "SELECTED_FONT_SIZE3 = big\n"
               "CHANGE_TYPE4 = 25\n");
    const Ref<StringsMap> table = New<StringsMap>();
    // The file was added as Config/Looks.txt; here its path is written from the project's root,
    // with & between the parts.
    ASSERT_TRUE(table->LoadData("Assets&Resources&Config&Looks.txt"));
    List<SelectChange> looks = SelectChange::ParseClickChanges(table);
    EXPECT_EQ(log.Count("Parse error"), 0) << "the file is read without parse errors";
    ASSERT_EQ(looks.Count(), 4);
    // Type names are matched with their case, so changescale is not known and gives None. The
    // entry still counts, and its other values are read.
    EXPECT_EQ(looks[0]._selectType, SelectChange::SelectType::None);
    // Square brackets round a colour are accepted, and eight digits include the alpha: hexadecimal
    // 80 is 128, so 128 / 255.
    EXPECT_EQ(looks[0]._selectedColor, Color(1, 0, 0, 128 / 255.0f));
    // A type may be given by its number as well; 8 stands for the same type as the name
    // ChangeScale. A scale with two parts is taken with 0 for the third.
    EXPECT_EQ(looks[1]._selectType, SelectChange::SelectType::ChangeScale);
    EXPECT_EQ(looks[1]._selectedScale, Vector3(0.9f, 0.9f, 0));
    EXPECT_EQ(looks[1]._selectedColor, Color(0, 1, 0, 1));
    // A single number is no vector and gives zero, not a uniform scale. The missing colour becomes
    // white, and the word given as a font size, like the numbers that are not there, becomes -1.
    EXPECT_EQ(looks[2]._selectedScale, Vector3::Zero());
    EXPECT_EQ(looks[2]._selectedColor, Color::White());
    EXPECT_EQ(looks[2]._selectedFontSize, -1);
    EXPECT_EQ(looks[2]._selectedTweenGroupID, -1);
    EXPECT_EQ(looks[2]._selectedIntensity, -1);
    EXPECT_EQ(looks[2]._selectedSpriteSuffixName, "_sel");
    EXPECT_EQ(looks[2]._selectedSpritePrefixName, "");

    const auto target = SceneObject::Create("Target");
    looks[3].SetTarget(target->GetTransform());
    // The number 25 is kept as the type though no look answers to it. Using it logs a line each
    // time, once for selecting and once for undoing, hence 2, and does not stop the program.
    looks[3].Select(true);
    looks[3].Select(false);
    EXPECT_EQ(log.Count("Unimplemented type : 25"), 2);
    log.Clear();
}

TEST_F(Button, TrailsRunRoundARectangleAndACircle) {
    OpenPage(Box("Flat", "[1, 1, 1, 1]", 200, {-200, 0}, R"({"class": "DlgButton", "SurroundProperty": {
                 "AddEffectOnStart": true, "SurrondType": "Rect"}})") +
             "," +
             Text::Replace(Box("Round", "[1, 1, 1, 1]", 100, {200, 0}, R"({"class": "DlgButton", "SurroundProperty": {
                 "AddEffectOnStart": true, "SurrondType": "Circle", "Speed": 0.5}})"),
                           R"("mHeight": 100)", R"("mHeight": 60)") +
             "," +
             Text::Replace(
                 Box("Ready", "[1, 1, 1, 1]", 20, {0, 200}, R"({"class": "DlgButton", "SurroundProperty": {
                 "AddEffectOnStart": true}})"),
                 R"("components")",
                 R"("children": [{"name": "EffectNode", "children": [{"name": "MoveAlongNode"}]}], "components")"));
    // Ready brings its own EffectNode with a MoveAlongNode. The count of 1 shows that no second
    // one is made beside it, and the mover is added to the node that is there.
    EXPECT_EQ(Part<Transform>("Ready")->Children().Count(), 1) << "the template's own trail node is used";
    EXPECT_TRUE(Part<MoveAlongBase>("Ready/EffectNode/MoveAlongNode"));
    const Handle<MoveAlongBase> flat = Part<MoveAlongBase>("Flat/EffectNode/MoveAlongNode");
    const Handle<MoveAlongBase> round = Part<MoveAlongBase>("Round/EffectNode/MoveAlongNode");
    ASSERT_TRUE(flat && round);
    RunSeconds(0.1f);
    // 350 units a second up the left side, from the bottom-left corner.
    EXPECT_EQ(flat->GetPosition().x, -100);
    // In 0.1 seconds the mover covers about 35 units, from -100 to about -65. The limits of -80
    // and -30 leave room for a few frames of 7 units.
    EXPECT_GT(flat->GetPosition().y, -100 + 20);
    EXPECT_LT(flat->GetPosition().y, -100 + 70);
    RunSeconds(0.5f);
    // After about 0.6 seconds it has gone 210 units: 200 up the left side and some 10 along the
    // top, so y stands at 100 and x has just left -100.
    EXPECT_EQ(flat->GetPosition().y, 100);
    EXPECT_GT(flat->GetPosition().x, -100);

    // Half a turn a second: a quarter turn in half a second, at the radius of half the larger side.
    const float before = round->OwnTransform().LocalEulerAngles().z;
    RunSeconds(0.5f);
    EXPECT_NEAR(round->GetPosition().Magnitude(), 50, 0.01f);
    // The angle wraps at 360, so the difference may be negative. Adding 720 before the remainder
    // brings it into the range from 0 to 360: a quarter turn clockwise, -90, becomes 270.
    const float turned = std::fmod(round->OwnTransform().LocalEulerAngles().z - before + 720, 360.0f);
    EXPECT_TRUE(std::abs(turned - 90) < 8 || std::abs(turned - 270) < 8) << turned;
    // Clockwise about the axis it faces, with its up pointing away from the centre.
    EXPECT_NEAR(turned, 270, 8);
    const Vector3 away = round->GetPosition().Normalized();
    const Vector3 up = round->OwnTransform().Up();
    EXPECT_NEAR(away.x, up.x, 0.01f);
    EXPECT_NEAR(away.y, up.y, 0.01f);
}

TEST_F(Button, AWorldCircleTurnsOnFromWhereItFacesInTheWorld) {
    OpenPage(R"({"name": "Turned", "rotation": [0, 0, 90], "children": [{"name": "Round", "components": [
                 {"class": "MoveAlongCircle", "IsLocal": false, "Speed": 0.25, "R": 10}]}]})");
    // Measured in world angles, since the parent is already turned by 90 degrees. The mover has to
    // go on from that world angle; starting from its local one would make it jump.
    const float before = Part<Transform>("Turned/Round")->EulerAngles().z;
    RunSeconds(0.5f);
    // A quarter turn a second, clockwise: an eighth of a turn in half a second.
    const float turned = std::fmod(Part<Transform>("Turned/Round")->EulerAngles().z - before + 720, 360.0f);
    // 0.25 turns a second for half a second is an eighth, 45 degrees. Clockwise counts down, so
    // 360 - 45 = 315. A tolerance of 8 covers about four frames of 1.8 degrees.
    EXPECT_NEAR(turned, 315, 8);
}

TEST_F(Button, TheEnginesTrailIsDrawnRoundTheButton) {
    OpenPage(Box("Go", "[0, 0, 0, 1]", 200, {}, R"({"class": "DlgButton", "SurroundProperty": {
                 "AddEffectOnStart": true, "EnableSurroundEffect": true, "SurrondType": "Rect", "Speed": 2}})"));
    RunSeconds(1);
    const Handle<Transform> node = page->GetTransform(false)->Find("Go/EffectNode/MoveAlongNode");
    ASSERT_TRUE(node);
    const Handle<ParticleSystem> motes = node->GetComponentInChildren<ParticleSystem>();
    ASSERT_TRUE(motes) << log.Errors();
    const Picture frame = TestScreen::Draw();
    TestScreen::Save(frame, "button-trail");
    // Counts pixels that are clearly red and less than half as blue. The button is black, so it
    // adds none itself; what is counted comes from the trail drawn round it.
    int warm = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x)
            warm += frame.At(x, y).r > 120 && frame.At(x, y).b < frame.At(x, y).r / 2;
    }
    EXPECT_GT(warm, 30);
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(Button, ABadgeSitsByItsPivotAndTheTrailHidesWhileTheButtonMoves) {
    OpenPage(Box("Go", "[0, 0, 0, 1]", 100, {}, R"({"class": "DlgButton", "RedPoint": {"PivotOffset": [-10, -10, 0]},
                 "SurroundProperty": {"AddEffectOnStart": true, "EnableSurroundEffect": true}})") +
             "," + Box("Own", "[0, 0, 0, 1]", 20, {200, 0}, R"({"class": "DlgButton",
                 "RedPoint": {"DepthType": "CustomDepth", "customDepth": 9}})"));
    Lua(R"(go = UEDialog.UEDlgButton.New(page, "Go")
           go:ShowRedPoint(false, UEDialog.DlgButton.RedPointType.Warning)
           UEDialog.UEDlgButton.New(page, "Own"):ShowRedPoint(true, UEDialog.DlgButton.RedPointType.Red))");
    const Handle<AtlasSprite> badge = Part<AtlasSprite>("Go/RedPointNode");
    EXPECT_FALSE(badge->OwnObject().ActiveSelf());
    EXPECT_EQ(badge->SpriteName(), "common_ico_warning");
    // The box is 100 wide, so its corner is at (50, 50); the offset of -10 on both axes moves the
    // badge in to (40, 40).
    EXPECT_EQ(badge->OwnTransform().LocalPosition(), Vector3(40, 40, 0));
    EXPECT_EQ(badge->Depth(), Part<Widget>("Go")->Depth() + 1);
    EXPECT_EQ(badge->OwnObject().Layer(), Part<Widget>("Go")->OwnObject().Layer());
    EXPECT_EQ(Part<AtlasSprite>("Own/RedPointNode")->Depth(), 9);

    const Handle<Transform> go = Part<Transform>("Go");
    const Handle<SceneObject> mover = Part<MoveAlongBase>("Go/EffectNode/MoveAlongNode")->GetSceneObject();
    RunSeconds(0.3);
    EXPECT_TRUE(mover->ActiveSelf());
    for (int frame = 0; frame < 10; ++frame) {
        // Moves the button by one unit in every frame. The trail must be hidden from the first of
        // them on, since it would otherwise be seen trailing behind.
        go->LocalPosition(go->LocalPosition() + Vector3(1, 0, 0));
        RunFrames();
        EXPECT_FALSE(mover->ActiveSelf()) << frame;
    }
    // The trail returns only after the button has stood still for a while: at 0.4 seconds it is
    // still hidden, at 0.6 it is back. The delay keeps it from flickering when a movement pauses
    // briefly.
    RunSeconds(0.4);
    EXPECT_FALSE(mover->ActiveSelf());
    RunSeconds(0.2);
    EXPECT_TRUE(mover->ActiveSelf());
    // A local that hides the fixture's member of the same name, which is empty here because
    // OpenButton was not called.
    const Handle<DlgButton> button = Part<DlgButton>("Go");
    EXPECT_TRUE(button->HasEffect());
    go->GetSceneObject()->SetActive(false);
    EXPECT_FALSE(button->HasEffect()) << "hidden with its button";
}

TEST_F(Button, AScriptsTrailStandsUntilShownAndStopsWhenHidden) {
    OpenPage(Box("Go", "[1, 1, 1, 1]", 200, {-200, 0}, R"({"class": "DlgButton"})") + "," +
             Text::Replace(Box("Ready", "[1, 1, 1, 1]", 20, {200, 0}, R"({"class": "DlgButton"})"), R"("components")",
                           R"("children": [{"name": "EffectNode", "children": [{"name": "MoveAlongNode"}]}],
                              "components")"));
    // Asking to hide a trail that does not exist yet creates its nodes and mover but leaves them
    // at rest, so the script can prepare it ahead of time.
    Lua(R"(go = UEDialog.UEDlgButton.New(page, "Go") go:ShowSurroundEffect(false))");
    const Handle<MoveAlongBase> mover = Part<MoveAlongBase>("Go/EffectNode/MoveAlongNode");
    ASSERT_TRUE(mover);
    const Vector3 start = mover->GetPosition();
    RunSeconds(0.2f);
    EXPECT_EQ(mover->GetPosition(), start) << "made hidden, it does not start by itself";
    const Handle<DlgButton> button = Part<DlgButton>("Go");
    // Shows the node without going through ShowSurroundEffect. That makes the trail visible but
    // does not set it moving; only ShowSurroundEffect(true) starts the mover.
    button->ShowEffectNode(true);
    RunFrames(1);
    const Vector3 shown = mover->GetPosition();
    RunSeconds(0.2f);
    EXPECT_EQ(mover->GetPosition(), shown) << "nor when its node is shown";
    Lua("go:ShowSurroundEffect(true)");
    RunSeconds(0.2f);
    EXPECT_NE(mover->GetPosition(), start);
    Lua("go:ShowSurroundEffect(false)");
    // Hiding stops the mover as well as switching its node off. The node is shown again next to
    // prove it: an active mover that had merely been paused by its inactive object would run on.
    const Vector3 stopped = mover->GetPosition();
    EXPECT_FALSE(button->HasEffect());
    button->ShowEffectNode(true);
    RunSeconds(0.2f);
    EXPECT_EQ(mover->GetPosition(), stopped) << "hidden, it stopped";

    // Without the switch for it, the trail stays while its button moves.
    Lua("go:ShowSurroundEffect(true)");
    const Handle<Transform> go = Part<Transform>("Go");
    for (int frame = 0; frame < 3; ++frame) {
        go->LocalPosition(go->LocalPosition() + Vector3(1, 0, 0));
        RunFrames();
        EXPECT_TRUE(mover->OwnObject().ActiveSelf()) << frame;
    }

    // A template's own trail node: its effect node is switched, and the mover's node stays as it is.
    Part<DlgButton>("Ready")->ShowSurroundEffect(false);
    EXPECT_FALSE(Part<Transform>("Ready/EffectNode")->OwnObject().ActiveSelf());
    EXPECT_TRUE(Part<Transform>("Ready/EffectNode/MoveAlongNode")->OwnObject().ActiveSelf());
}

TEST_F(Button, ABadgeFallsBackToAWidgetBelowTheButtonAndSaysSo) {
    OpenPage(R"({"name": "Bare", "components": [{"class": "DlgButton"}], "children": [
                    {"name": "Dot", "components": [{"class": "Widget", "mWidth": 10, "mHeight": 10}]}]},
                {"name": "Empty", "components": [{"class": "DlgButton"}]})");
    // Bare has no widget of its own, so the badge goes to the first one found below it, Dot, and
    // an error asks for a proper target. Empty has none at all and gets no badge.
    Part<DlgButton>("Bare")->ShowRedPoint(true, DlgButton::RedPointType::Red);
    EXPECT_TRUE(page->GetTransform(false)->Find("Bare/Dot/RedPointNode"));
    EXPECT_EQ(Part<DlgButton>("Bare")->GetRedPointParent(), Part<Transform>("Bare/Dot"));
    Part<DlgButton>("Empty")->ShowRedPoint(true, DlgButton::RedPointType::Red);
    for (const char* line :
         {"CheckRedPoint Warning : please attach a target(Sprite/Label/Texture/Widget) to RedPoint.Target!: ",
          "Add red point error, RedPoint.Target == null : "})
        EXPECT_GE(log.Count(LogLevel::Error, line), 1) << line;
    // Exactly one such line: it belongs to Empty. Bare found a substitute and must not report a
    // missing target.
    EXPECT_EQ(log.Count(LogLevel::Error, "Add red point error, RedPoint.Target == null : "), 1);
    log.Clear();
}

TEST_F(Button, ScriptsSwitchCustomLooksAndUndoTheLastOne) {
    OpenPage(Box("Tick") + "," + Box("Star", "[1, 1, 1, 1]", 50, {100, 0}) + "," +
             R"({"name": "Looks", "components": [{"class": "DlgCustomStateSetting", "CustomChanges": {"test": true,
                 "State3Changes": [{"_selectType": "InactiveObj", "_target": "/Tick"}],
                 "State10Changes": [{"_selectType": "ChangeScale", "_target": "/Star", "_selectedScale": [2, 2, 1]}]}}]})");
    const Handle<SceneObject> tick = page->GetTransform(false)->Find("Tick")->GetSceneObject();
    const Handle<Transform> star = page->GetTransform(false)->Find("Star");
    EXPECT_EQ(Lua(R"(looks = UEDialog.UEDlgCustomState.New(page, "Looks")
        local State = UEDialog.DlgButton.CustomChangesState
        looks:SetCustomState(State.State3)
        return tostring(looks:GetCustomState() == State.State3))"),
              "true");
    EXPECT_FALSE(tick->ActiveSelf());
    // Setting a new state first undoes the one before, so Tick, which State3 had hidden, is shown
    // again as Star grows. None then undoes State10 and applies nothing.
    Lua("looks:SetCustomState(UEDialog.DlgButton.CustomChangesState.State10)");
    EXPECT_TRUE(tick->ActiveSelf());
    EXPECT_THAT(star->LocalScale(), IsAt(2, 2, 1));
    Lua("looks:SetCustomState(UEDialog.DlgButton.CustomChangesState.None)");
    EXPECT_THAT(star->LocalScale(), IsAt(1, 1, 1));
    EXPECT_EQ(Lua("return tostring(looks:GetCustomState() == UEDialog.DlgButton.CustomChangesState.None)"), "true");
    // The editor's preview is off once it runs, and the object need not carry its control's name.
    EXPECT_FALSE(Part<DlgCustomStateSetting>("Looks")->CustomChanges.test);
    AddContent("Interface/Dialog/DynWidget/Looks.template",
               R"({"name": "Looks", "components": [{"class": "DlgCustomStateSetting"}]})");
    // The template's object is called Looks, like the file, and not after the control class.
    // Creating the widget must still succeed, without an error in the log.
    EXPECT_TRUE(page->CreateWidget<DlgCustomStateSetting>("Looks"));
    EXPECT_EQ(log.Errors(), "");
}

} // namespace
} // namespace UEDialog
