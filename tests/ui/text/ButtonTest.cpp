#include "host/audio/AudioListener.h"
#include "support/MixListener.h"
#include "support/WidgetDialogTest.h"
#include "ui/text/button/DlgButton.h"
#include "ui/text/button/MoveAlong.h"

namespace UEDialog {
namespace {

using namespace Testing;

class Button : public WidgetDialogTest {
protected:
    void OpenButton(const std::string& setting = R"({"class": "DlgButton"})") {
        OpenPage(Box("Go", "[1, 0, 0, 1]", 200, {}, setting));
        button = Part<DlgButton>("Go");
        Lua(R"(go = UEDialog.UEDlgButton.New(page, "Go")
               for _, event in ipairs({"OnPressDown", "OnLongPress", "KeepPressTick", "OnPressUpDetail", "OnPressUp", "OnClick"}) do
                   go["Set" .. event .. "Callback"](go, function(...) Note("go." .. event, ...) end)
               end)");
    }
    static std::string Events() { return TakeCalls({"go."}); }

    Handle<DlgButton> button;
};

TEST_F(Button, AHoldGivesEveryEventInOrderWithTheDefaultLookAndSound) {
    AddContent("Audio/UI/click.ogg", MixListener::ToneFile(1));
    AddContent("Config/Language/default_click_conf.txt",
               "CLICK_CHANGE_COUNT = 1\nCHANGE_TYPE1 = ChangeScale\n"
               "SELECTED_SCALE1 = (0.9, 0.9, 1)\nBUTTON_DEFAULT_SOUND = click.ogg\n");
    SceneObject::Create("Ears")->AddComponent<AudioListener>();
    MixListener ears;
    OpenButton();

    Finger::Down(At(0, 0));
    EXPECT_THAT(button->OwnTransform().LocalScale(), IsAt(0.9f, 0.9f, 1));
    RunSeconds(1.1);
    EXPECT_EQ(Events(), "go.OnPressDown");
    RunSeconds(0.2);
    EXPECT_EQ(Events(), "go.OnLongPress go.KeepPressTick");
    RunSeconds(0.6);
    EXPECT_EQ(ears.Hear().Total(), 0);
    Finger::Up(At(0, 0));
    EXPECT_EQ(Events(), "go.KeepPressTick go.OnPressUpDetail(true) go.OnPressUp go.OnClick");
    EXPECT_THAT(button->OwnTransform().LocalScale(), IsAt(1, 1, 1));

    Finger::Tap(At(0, 0));
    EXPECT_EQ(Events(), "");
    EXPECT_GT(ears.Hear().Total(), 0);
    RunSeconds(0.2);
    Finger::Tap(At(0, 0));
    EXPECT_THAT(Events(), testing::EndsWith("go.OnClick"));
}

TEST_F(Button, ALockGraysItShowsABadgeAndTakesTheClicks) {
    OpenButton();
    const Color32 unlocked = PixelAt(0, 0);
    const Color32 corner = PixelAt(105, 105);
    Lua(R"(go:SetOnClickLockCallback(function(data) Note("go.Locked", data.level) end, {level = 30})
           go:LockClick(UEDialog.DlgButton.LockType.LockAndGray)
           go:ShowRedPoint(true, UEDialog.DlgButton.RedPointType.New))");
    RunFrames();
    EXPECT_EQ(PixelAt(0, 0).r, PixelAt(0, 0).g);
    EXPECT_NE(PixelAt(105, 105), corner);
    EXPECT_EQ(Part<AtlasSprite>("Go/RedPointNode")->SpriteName(), "common_ico_lock");
    Finger::Tap(At(0, 0));
    EXPECT_EQ(Events(), "go.Locked(30)");

    Lua("go:UnlockClick()");
    RunFrames();
    EXPECT_EQ(PixelAt(0, 0), unlocked);
    EXPECT_EQ(PixelAt(105, 105), corner);
}

TEST_F(Button, ABadgeWaitsForItsTargetAndAClickMayCloseTheDialog) {
    OpenButton();
    button->Hide();
    button->ShowRedPoint(true, DlgButton::RedPointType::New);
    EXPECT_FALSE(button->IsRedPointNodeShow());
    button->Show();
    EXPECT_TRUE(button->IsRedPointNodeShow());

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
    Lua(R"(UEDialog.UEDlgCheckBox.New(page, "Box"):SetOnCheckCallback(function(on) Note("go.Check", on) end))");
    EXPECT_FALSE(tick->ActiveSelf());
    Finger::Tap(At(300, 0));
    EXPECT_TRUE(tick->ActiveSelf());
    Finger::Tap(At(300, 0));
    EXPECT_EQ(Events(), "go.Check(true) go.Check(false)");
}

TEST_F(Button, TheTrailRoundsAPathWithARepeatedVertex) {
    OpenButton(R"({"class": "DlgButton", "SurroundProperty": {"AddEffectOnStart": true, "SurrondType": "Polygon",
                   "Vertexes": [[0, 0, 0], [0, 0, 0], [70, 0, 0], [70, 700, 0]]}})");
    RunSeconds(1);
    const Vector3 place = Part<MoveAlongBase>("Go/EffectNode/MoveAlongNode")->GetPosition();
    EXPECT_EQ(place.x, 70);
    EXPECT_NEAR(place.y, 280, 30);
}

} // namespace
} // namespace UEDialog
