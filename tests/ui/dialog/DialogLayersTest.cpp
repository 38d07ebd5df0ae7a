/*
 * Drives the dialog system through its public calls and checks how dialogs are layered, hidden,
 * parked, touched and anchored. A test writes small dialog templates, opens them by name, changes
 * something, and then reads back depths, camera layers, screen pixels or recorded script calls.
 * Many tests run frames between a change and its check, because anchors, tweens and shakes do
 * their work as frames pass. The tests reach the same DlgRoot and dialog manager through global
 * access, so the order of opening, hiding and closing within a test is part of what it checks.
 */
#include "attack/shake/MonoCameraShakeComponent.h"
#include "host/object/Scene.h"
#include "host/render/Camera.h"
#include "host/render/RenderTexture.h"
#include "host/system/Screen.h"
#include "host/toolkit/event/EventCamera.h"
#include "host/toolkit/layout/RootScaler.h"
#include "host/toolkit/layout/ScreenAnchor.h"
#include "host/toolkit/panel/Panel.h"
#include "host/toolkit/tween/ValueTweens.h"
#include "host/toolkit/widget/Widget.h"
#include "support/DialogTest.h"
#include "support/Pointer.h"
#include "support/RecordingActivity.h"
#include "ui/dialog/DlgPanelMapping.h"
#include "ui/dialog/UEUITools.h"

#include <filesystem>

using namespace UEDialog;
using Testing::Shows;
namespace Finger = Testing::Finger;

namespace {

using DialogLayersTest = Testing::DialogTest;

// The three boxes share a centre and differ in size, so one row of pixels shows the stacking. Half
// widths are 50 for Alert, 100 for Map and 200 for Bag, so x = 0 sees the highest dialog, x = 80
// the next one and x = 160 the lowest.
TEST_F(DialogLayersTest, DialogsStackByBandAndThenByCamera) {
    AddDialog("Alert", R"("PanelDepth": "Top")", Box("Icon", "[1, 0, 0, 1]", 100));
    AddDialog("Bag", "",
              Box("Icon", "[0, 1, 0, 1]", 400) + "," +
                  Box("List", "[0, 1, 0, 1]", 20, {}, R"({"class": "Panel", "mDepth": 2})"));
    AddDialog("Map", "", Box("Icon", "[0, 0, 1, 1]", 200));
    EXPECT_EQ(Open("Alert")->UIPanelDepth(), 1001);
    const Ref<UEDlgPanel> bag = Open("Bag");
    EXPECT_EQ(bag->UIPanelDepth(), 1);
    // Map gets 4 and not 2, because the List panel inside Bag takes up depth as well, and a new
    // dialog must clear the highest panel of the one below it.
    EXPECT_EQ(Open("Map")->UIPanelDepth(), 4);
    EXPECT_THAT(PixelAt(0, 0), Shows(Color(1, 0, 0)));
    EXPECT_THAT(PixelAt(80, 0), Shows(Color(0, 0, 1)));
    EXPECT_THAT(PixelAt(160, 0), Shows(Color(0, 1, 0)));

    // Bag still has depth 1 against Alert's 1001, yet it now covers the centre: the camera a
    // dialog is drawn by counts before its depth.
    bag->SetTopLayer(true);
    EXPECT_THAT(PixelAt(0, 0), Shows(Color(0, 1, 0)));
    // Bag was the only dialog on the top layer, so its hide leaves the top camera with nothing to
    // draw and the camera goes off.
    bag->Hide();
    EXPECT_FALSE(DlgRoot::Instance()->Camera2DTop->IsActiveAndEnabled());
    // One whose hide keeps the cameras as they are leaves the top camera on.
    AddDialog("Tip", R"("ChangeLayerOnHide": false)", Box("Icon"));
    const Ref<UEDlgPanel> tip = Open("Tip");
    tip->SetTopLayer(true);
    tip->Hide();
    EXPECT_TRUE(DlgRoot::Instance()->Camera2DTop->IsActiveAndEnabled());
}

TEST_F(DialogLayersTest, ABandEndsWhereTheNextStarts) {
    using enum UIDepthType;
    const Handle<DlgRoot> root = DlgRoot::Instance();
    // The default band stops at 999. A dialog at 998 is followed by 999, and from then on new
    // dialogs share 999 instead of running into the next band.
    EXPECT_EQ(root->GetNextDepth(998, Default), 999);
    EXPECT_EQ(root->GetNextDepth(999, Default), 999);
    // Top3 is not held below 1401, the depth at which the first Top4 dialog opens, so these two
    // bands can overlap.
    EXPECT_EQ(root->GetNextDepth(1400, Top3), 1401);
    EXPECT_EQ(root->GetNextDepth(5000, Toppest), 5001);
    // A value outside the enum ends up in the highest band instead of failing.
    EXPECT_EQ(root->GetNextDepthType(UIDepthType{123}), Toppest);
}

// The order of opening matters. Map has to open while Alert is the only top dialog; once Bag,
// which is of Map's own band, is on top, a default dialog is lifted as it opens, as Note is at the
// end.
TEST_F(DialogLayersTest, ADialogJoinsTheTopLayerOnlyBesideATopDialogOfItsOwnBand) {
    AddDialog("Alert", R"("PanelDepth": "Top")", Box("Icon"));
    AddDialog("Bag", "", Box("Icon"));
    AddDialog("Map", "", Box("Icon"));
    AddDialog("Note", "", Box("Icon"));
    AddDialog("Floor", R"("PanelDepth": "Bottom")", Box("Icon"));
    Open("Alert")->SetTopLayer(true);
    EXPECT_FALSE(Open("Map")->IsTopLayer()) << "a top dialog of a higher band lifts no default dialog";
    Open("Bag")->SetTopLayer(true);
    EXPECT_FALSE(Open("Floor")->IsTopLayer()) << "the bottom band is never lifted";
    EXPECT_TRUE(Open("Note")->IsTopLayer());
}

TEST_F(DialogLayersTest, TheRootsCamerasHearTheirOwnLayersAndTheTextureCameraWaitsForATarget) {
    const Handle<DlgRoot> root = DlgRoot::Instance();
    using enum DlgCamLayer;
    for (const DlgCamLayer layer : {UI_3D, UI_2D, UI_3D_Top, UI_2D_Top}) {
        const Handle<Camera> camera = root->GetCameraByLayer(layer);
        // The number of a camera layer doubles as the depth of its camera, so reordering the
        // enum's values would also reorder what is drawn over what.
        EXPECT_EQ(camera->depth, static_cast<float>(layer));
        // The event mask has to match the layer mask exactly. A wider mask would let a camera take
        // touches meant for the dialogs of another one.
        EXPECT_EQ(camera->GetComponent<EventCamera>()->eventReceiverMask, DlgRoot::GetLayerMaskByCamLayer(layer));
    }
    // What the root is made with.
    EXPECT_EQ(root->Camera2D->OwnObject().Tag(), "GuiCamera");
    EXPECT_FALSE(root->Camera3D->orthographic);
    EXPECT_EQ(root->Camera3D->OwnTransform().LocalPosition(), DlgRoot::CAMERA_3D_LOCAL_POS);
    EXPECT_FALSE(root->Camera3DTexture->GetComponent<EventCamera>()) << "the texture camera takes no touches";
    EXPECT_TRUE(root->GetComponent<Panel>());
    EXPECT_EQ(root->OwnObject().Layer(), DlgRoot::GetLayerByCamLayer(UI_2D));
    EXPECT_EQ(root->GetComponent<RootScaler>()->minimumHeight, 320);
    EXPECT_EQ(root->GetComponent<RootScaler>()->maximumHeight, 1536);
    // One fit is on and the other off; which of them it is stays open here.
    EXPECT_NE(root->GetComponent<RootScaler>()->fitWidth, root->GetComponent<RootScaler>()->fitHeight);
    for (const DlgCamLayer layer : {UI_3D, UI_2D, UI_3D_Top, UI_2D_Top}) {
        const Handle<Camera> camera = root->GetCameraByLayer(layer);
        // These cameras clear depth only, so that what the cameras before them drew stays visible.
        // The texture camera below clears colour too, as it starts a picture of its own.
        EXPECT_EQ(camera->clearMode, ClearMode::Depth);
        EXPECT_EQ(camera->GetComponent<EventCamera>()->hitOrder, EventCamera::HitOrder::WidgetDepth);
    }
    EXPECT_EQ(root->Camera3D->nearClip, 0.03f);
    EXPECT_EQ(root->Camera3DTexture->clearMode, ClearMode::Color);
    // Put back upright and in perspective.
    root->Camera3DTexture->orthographic = true;
    root->Camera3DTexture->OwnTransform().LocalRotation(Quaternion::Euler(0, 90, 0));
    // Both values were spoiled by hand just above, so a reset that did nothing would fail the next
    // two checks.
    root->Reset3DTextureCam();
    EXPECT_FALSE(root->Camera3DTexture->orthographic);
    EXPECT_EQ(root->Camera3DTexture->OwnTransform().LocalRotation(), Quaternion::Identity());
    EXPECT_EQ(root->GetEffectPoolParent()->OwnTransform().LocalPosition(), Vector3());
    EXPECT_FALSE(root->GetEffectPoolParent()->ActiveSelf());

    const SceneObject& texture = root->Camera3DTexture->OwnObject();
    EXPECT_FALSE(texture.ActiveSelf());
    // The camera's object is active only while it has a target: it starts off, a texture switches
    // it on, and null switches it off again.
    root->Set3DTextureCameraTarget(New<RenderTexture>(16, 16));
    EXPECT_TRUE(texture.ActiveSelf());
    root->Set3DTextureCameraTarget(nullptr);
    EXPECT_FALSE(texture.ActiveSelf());

    root->Shake2DCam(100, 10, 1, 5, 0, false, false);
    // With false as the last argument the shake component stays disabled. The script test further
    // down passes true, with larger numbers, and sees the camera move.
    EXPECT_FALSE(root->Camera2D->GetComponent<RUDavado::MonoCameraShakeComponent>()->Enabled());

    const Handle<ScreenAnchor> anchor = SceneObject::Create("Foot")->AddComponent<ScreenAnchor>();
    for (const auto& [side, widget] : {std::pair{WidgetPivot::Bottom, "Widget_AnchorTarget_V"},
                                       std::pair{WidgetPivot::Top, "Widget_AnchorTarget_H"}}) {
        // The side has to be set before the call, because the root picks the container by it. The
        // same anchor is used for both rounds, so the second one also shows that an earlier
        // container is replaced.
        anchor->side = side;
        root->SetUIAnchorTarget(anchor);
        ASSERT_TRUE(anchor->container);
        EXPECT_EQ(anchor->container->Name(), widget);
    }
}

TEST_F(DialogLayersTest, WithinAFrameTheTweensHaveTheLastWordOverTheAnchors) {
    AddDialog("Fx", "",
              Box("Frame") + R"(, {"name": "Bar", "components": [{"class": "Widget", "mWidth": 50, "mHeight": 10}]})");
    const Handle<Transform> fx = Open("Fx")->GetTransform(false);
    const Handle<Widget> bar = fx->Find("Bar")->GetComponent<Widget>();
    // Bar is 50 wide in its template. Anchoring it to Frame stretches it to Frame's width of 200,
    // which proves that the anchor is at work before the tween joins in.
    bar->SetAnchor(fx->Find("Frame"));
    RunFrames(2);
    EXPECT_EQ(bar->Width(), 200);
    const Handle<WidthTween> grow = bar->OwnObject().AddComponent<WidthTween>();
    // With both ends at 300 the tween gives 300 at any point of its run, so the check doesn't
    // depend on timing. If the anchor ran after the tween, the width would be back at 200.
    grow->from = grow->to = 300;
    RunFrames(2);
    EXPECT_EQ(bar->Width(), 300);
}

TEST_F(DialogLayersTest, ABandCountsOnlyItsOwnDialogsAndInnerPanelsStayAboveTheirRoot) {
    AddDialog("Notice", R"("PanelDepth": "Top4")", Box("Icon"));
    AddDialog("Alert", R"("PanelDepth": "Top3")",
              Box("Icon") + "," + Box("List", "[1, 1, 1, 1]", 20, {}, R"({"class": "Panel", "mDepth": 0})"));
    // Notice opens first on purpose: if all open dialogs counted, Alert would land above 1401 and
    // not at the start of its own band.
    EXPECT_EQ(Open("Notice")->UIPanelDepth(), 1401);
    const Ref<UEDlgPanel> alert = Open("Alert");
    EXPECT_EQ(alert->UIPanelDepth(), 1301) << "the dialog of the band that overlaps it does not count";
    // The template gives List a depth of 0, which would not put it above the root. It is lifted to
    // one above the dialog's 1301.
    EXPECT_EQ(alert->Find("List", false)->GetComponent<Panel>()->Depth(), 1302);
}

TEST_F(DialogLayersTest, AClosedCachedDialogIsParkedAndComesBackAtItsPlace) {
    AddDialog("Bag", R"("UseCache": true)", Box("Icon"));
    const Ref<UEDlgPanel> bag = Open("Bag");
    bag->localPosition({30, 0, 0});
    bag->Close();
    RunFrames(2);
    EXPECT_EQ(bag->localPosition(), Vector3::Zero());
    // The parked dialog is moved again, so the zero after reopening has to come from the opening
    // and not from the parking. Reading it through the old reference also relies on the cache
    // handing back the same panel.
    bag->localPosition({30, 0, 0});
    Open("Bag");
    EXPECT_EQ(bag->localPosition(), Vector3::Zero());
}

TEST_F(DialogLayersTest, ScriptsShakeTheFlatCameraAndAskForCamerasAndLayers) {
    // Camera layer 0 has no camera, so a script gets nil for it and -1 as its object layer. The
    // mask 0x1B0000 has bits 16, 17, 19 and 20 set, which includes the layer 19 asked for just
    // before. The returned 0 shows that starting a shake doesn't move the camera by itself; the
    // frames that follow do.
    EXPECT_EQ(Lua(R"(
        local root = UEDialog.DlgRoot.Instance
        assert(root:GetCameraByLayer(2) == root.Camera2D and root:GetCameraByLayer(0) == nil)
        assert(UEDialog.DlgRoot.GetLayerByCamLayer(4) == 19 and UEDialog.DlgRoot.GetLayerByCamLayer(0) == -1)
        assert(root:GetUILayerMask() == 0x1B0000 and UEDialog.DlgRoot.Get3DTextureLayerMask() == 0x6201)
        root:Shake2DCam(1000, 100, 1, 20, 0, false, true)
        return root.Camera2D:GetTransform().LocalPosition.y
    )"),
              "0");
    RunSeconds(0.05f);
    const Handle<Camera> flat = DlgRoot::Instance()->Camera2D;
    EXPECT_NE(flat->OwnTransform().LocalPosition(), Vector3::Zero());
    // Stopping must bring the camera back to exactly zero, since any offset left over would shift
    // everything that the flat camera draws.
    Lua("UEDialog.DlgRoot.Instance:StopCamShake()");
    RunSeconds(0.1f);
    EXPECT_EQ(flat->OwnTransform().LocalPosition(), Vector3::Zero());
    EXPECT_EQ(log.Errors(), "");
}

// Each box reaches 100 units from the centre, so a tap at x = -400 lands on the backdrop and one
// at the centre lands on the dialog itself.
TEST_F(DialogLayersTest, OnlyTheTopBackdropShowsAndATouchOnItClosesOnlyTheTopDialog) {
    for (const char* name : {"Low", "High"})
        AddDialog(name, R"("WithBackground": true, "OuterAreaEvent": {"EnableOuterAreaEvent": true})", Box("Icon"));
    const Ref<UEDlgPanel> low = Open("Low");
    const Color32 oneBackdrop = PixelAt(-400, 0);
    EXPECT_GT(oneBackdrop.b, 100);
    const Ref<UEDlgPanel> high = Open("High");
    // Were both backdrops drawn, a see-through one would blend twice and change this colour.
    EXPECT_EQ(PixelAt(-400, 0), oneBackdrop);
    EXPECT_EQ(Ui()->GetFocusPanelName(), "High");

    high->Hide();
    EXPECT_EQ(PixelAt(-400, 0), oneBackdrop);
    // Now the lower dialog is the last to hear of a touch.
    low->Hide();
    high->Show();
    RunFrames();
    low->Show();
    RunFrames();

    // This tap hits the dialog's own Icon, which is not outside, so nothing closes.
    Finger::Tap(At(0, 0));
    EXPECT_FALSE(high->IsClosed());
    Finger::Tap(At(-400, 0));
    EXPECT_TRUE(high->IsClosed());
    EXPECT_FALSE(low->IsClosed());
    EXPECT_EQ(PixelAt(-400, 0), oneBackdrop);

    // A script that returns true keeps its dialog open. The same tap closed High a moment ago,
    // when no script had answered for it.
    Lua("function Scripts.Low:_CS_OnClickOuterArea() return true end");
    Finger::Tap(At(-400, 0));
    EXPECT_FALSE(low->IsClosed());
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(DialogLayersTest, APanelThatGivesUpTheFocusShowsAgainTheBackdropsItHid) {
    for (const char* name : {"Low", "Mid", "High"})
        AddDialog(name, R"("WithBackground": true)");
    const Ref<UEDlgPanel> low = Open("Low");
    const Ref<UEDlgPanel> mid = Open("Mid");
    const Ref<UEDlgPanel> high = Open("High");
    RunFrames();
    // Gives one digit per dialog in the order Low, Mid, High, so "001" means that only High shows
    // its backdrop.
    const auto backdrops = [&] {
        std::string shown;
        for (const Ref<UEDlgPanel>& panel : {low, mid, high})
            shown += panel->IsShowBackground() ? "1" : "0";
        return shown;
    };
    EXPECT_EQ(backdrops(), "001");
    // It has the focus already, so this hides nothing more.
    high->Focus(true);
    high->Focus(false);
    EXPECT_EQ(backdrops(), "111");
    // Mid's backdrop is already off when High takes the focus, so High hides only Low's and later
    // gives back only that one: the result is "101" and not "111".
    mid->ShowBackground(false);
    high->Focus(true);
    EXPECT_EQ(backdrops(), "001");
    high->Focus(false);
    EXPECT_EQ(backdrops(), "101");
    // Losing a focus that it no longer holds shows nothing again.
    low->ShowBackground(false);
    high->Focus(false);
    EXPECT_EQ(backdrops(), "001");
}

TEST_F(DialogLayersTest, AnOuterClickIsForTheTopDialogThatListensAndNotForWhatCoversIt) {
    // The text leaves its outer brace open so that a caller can add more keys before closing it.
    constexpr char kListens[] = R"("OuterAreaEvent": {"EnableOuterAreaEvent": true)";
    AddDialog("Tip", std::string(kListens) + "}", Box("Icon", "[1, 1, 1, 1]", 100));
    AddDialog("Map", "", Box("Pin", "[1, 1, 1, 1]", 100, {400, 0}));
    AddDialog("Note", std::string(kListens) + R"(, "ExceptCollider": false})", Box("Line", "[1, 1, 1, 1]", 100));
    AddDialog("Plain", R"("OuterAreaEvent": {})");
    // Written out in full because this dialog must have no Panel among its components, and with
    // that no depth to be compared by.
    AddContent("Interface/Dialog/Phone/Flat.template",
               std::string(R"({"name": "Flat", "components": [{"class": "DlgPanelSetting", )") + kListens + "}}]}");

    AddDialog("Hint", std::string(kListens) + "}");
    // A dialog that has hidden no longer hears touches, even at the depth of the top one and before it.
    const Ref<UEDlgPanel> hint = Open("Hint");
    const Ref<UEDlgPanel> tip = Open("Tip");
    Open("Map");
    RunFrames();
    hint->Hide();
    hint->Panel()->Depth(tip->UIPanelDepth());
    RunFrames();
    // The tap lands on Map's Pin. Map doesn't listen for outer touches, but it lies above Tip, so
    // the touch belongs to it and Tip must stay.
    Finger::Tap(At(400, 0));
    EXPECT_FALSE(tip->IsClosed()) << "a touch on a higher dialog";
    Finger::Tap(At(0, 300));
    EXPECT_TRUE(tip->IsClosed()) << "a dialog that does not listen does not count";
    EXPECT_FALSE(hint->IsClosed());
    Ui()->CloseDialog("Map");

    const Ref<UEDlgPanel> note = Open("Note");
    RunFrames();
    // The tap hits Note's own Line. With ExceptCollider set to false that doesn't spare the
    // dialog, unlike a tap on the Icon in the backdrop test.
    Finger::Tap(At(0, 0));
    EXPECT_TRUE(note->IsClosed()) << "its own widgets count as outside";

    const Ref<UEDlgPanel> plain = Open("Plain");
    RunFrames();
    Finger::Tap(At(0, 300));
    EXPECT_FALSE(plain->IsClosed());
    // The switch works from the next touch on; the identical tap just before it did nothing.
    Lua("Plain.control:EnableOuterAreaEvent(true)");
    Finger::Tap(At(0, 300));
    EXPECT_TRUE(plain->IsClosed());

    const Ref<UEDlgPanel> flat = Open("Flat");
    RunFrames();
    Finger::Tap(At(0, 300));
    EXPECT_FALSE(flat->IsClosed()) << "a dialog without a depth is never on top";
}

TEST_F(DialogLayersTest, OfTwoListeningDialogsTheHigherTakesAnOuterTouchWhicheverOpenedFirst) {
    constexpr char kListens[] = R"("OuterAreaEvent": {"EnableOuterAreaEvent": true})";
    AddDialog("Tip", kListens);
    AddDialog("Hint", kListens);
    const Ref<UEDlgPanel> tip = Open("Tip");
    const Ref<UEDlgPanel> hint = Open("Hint");
    RunFrames();
    // Hint opened last and lies higher. Raising Tip past it turns the depth order round while the
    // opening order stays, so the result shows which of the two decides.
    tip->Panel()->Depth(hint->UIPanelDepth() + 5);
    RunFrames();
    Finger::Tap(At(0, 300));
    EXPECT_TRUE(tip->IsClosed());
    EXPECT_FALSE(hint->IsClosed());
}

TEST_F(DialogLayersTest, WithoutAScriptTheBackButtonClosesItsDialogAndTheCloseButtonAsksTheManager) {
    const std::string buttons = Box("Back", "[1, 1, 1, 1]", 100, {-400, 0}, R"({"class": "DlgButton"})") + "," +
                                Box("Close", "[1, 1, 1, 1]", 100, {400, 0}, R"({"class": "DlgButton"})");
    for (const char* name : {"Bag", "Shop"})
        AddDialog(name, R"("BackButton": "/Back", "CloseButton": "/Close")", buttons);
    AddDialog("Map");
    // Maps Bag to the plain panel class, which leaves it without a Lua table. It must be done
    // before Bag is opened, as the class is settled by then.
    DlgPanelMapping::Register<UEDlgPanel>("Bag");
    const Ref<UEDlgPanel> map = Open("Map");
    const Ref<UEDlgPanel> shop = Open("Shop");
    // A button takes no click just after it is made.
    RunSeconds(1);
    for (const float x : {-400.f, 400.f})
        Finger::Tap(At(x, 0));
    EXPECT_FALSE(shop->IsClosed()) << "its script decides";
    // Shop's buttons sit exactly where Bag's will be, so Shop goes away before Bag opens.
    shop->CloseImmediately();

    const Ref<UEDlgPanel> bag = Ui()->OpenDialog("Bag", false, false);
    ASSERT_TRUE(bag && !bag->GetLuaTable());
    RunSeconds(1);
    // The manager's closing of all dialogs leaves them to the game's scripts.
    Finger::Tap(At(400, 0));
    EXPECT_FALSE(bag->IsClosed() || map->IsClosed());
    Finger::Tap(At(-400, 0));
    EXPECT_TRUE(bag->IsClosed());
    EXPECT_FALSE(map->IsClosed());
}

// The backdrop's alpha runs from 0 to 1, and halfway through it reads about 0.5. The first dialog
// has no backdrop to take over from and fades in; the second replaces the first within one frame
// and has to be at 1 already, or the screen would flicker between them.
TEST_F(DialogLayersTest, ABackdropFadesInUnlessItTakesOverFromAnother) {
    AddContent("Interface/Dialog/DynWidget/DlgBackground.template", R"({"name": "DlgBackground", "components": [
        {"class": "DlgBackground"}, {"class": "Widget"}, {"class": "AlphaTween", "from": 0, "to": 1}]})");
    const auto alphaAfterSwitchingTo = [&](const std::string& name) {
        AddDialog(name, R"("WithBackground": true, "TweenSetting": {})");
        // Both within one frame.
        DlgRoot::Instance()->CallAfter(0.01f, [name] {
            Ui()->CloseAllDialog();
            Open(name);
        });
        RunSeconds(0.5);
        return Ui()->GetDlgPanel(name)->GetComponentInChildren<Widget>(false, false, false)->Alpha();
    };
    // The tolerance leaves room for the 0.01 seconds before the dialog opens and for the length of
    // a frame.
    EXPECT_NEAR(alphaAfterSwitchingTo("First"), 0.5, 0.1);
    EXPECT_EQ(alphaAfterSwitchingTo("Second"), 1);
}

TEST_F(DialogLayersTest, TheEnginesBackdropDarkensWhatLiesBehindTheDialog) {
    // Without the template from the test content, the engine has to supply its own backdrop.
    std::filesystem::remove(content.Folder() + "/Assets/Resources/Interface/Dialog/DynWidget/DlgBackground.template");
    AddDialog("Under", "", Box("Wide", "[1, 1, 1, 1]", 1200));
    AddDialog("Over", R"("WithBackground": true)", Box("Icon", "[1, 1, 1, 1]", 100));
    Open("Under");
    const Color32 before = PixelAt(-400, 0);
    Open("Over");
    RunSeconds(0.5);
    const Color32 behind = PixelAt(-400, 0);
    Testing::TestScreen::Save(Testing::TestScreen::Draw(), "engine-backdrop");
    EXPECT_EQ(before, Color32(255, 255, 255));
    // White at 255 darkened to 102 is 40 percent of its brightness, as under a black layer of 60
    // percent opacity. The dialog's own box at the centre stays at 255, because the backdrop lies
    // behind it.
    EXPECT_NEAR(behind.r, 102, 3);
    EXPECT_EQ(PixelAt(0, 0), Color32(255, 255, 255));
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(DialogLayersTest, ScriptsAskAPanelAndItsSubDialogsAndMoveThem) {
    AddDialog("Bag", R"("WithBackground": true, "OuterAreaEvent": {})", Box("Icon") + "," + SubDialog("Tab"));
    Open("Bag");
    RunFrames();
    TakeCalls();
    // The steps build on each other. The top layer is taken and given back before the band
    // changes, and Tab is rejected, recovered, hidden and shown before it is removed. After Reject
    // the tab is not shown, yet IsActiveHide is false, and Recover brings it back; a plain Hide is
    // undone with Show.
    EXPECT_EQ(Lua(R"(
        local bag, tab = Bag.control, Bag.control:GetDlgDialog("Tab")
        assert(bag.PanelName == "Bag" and bag.PrefabPath:find("Phone&Bag.template", 1, true))
        assert(bag.ShowState == UEDialog.UIShowState.Show and bag.PanelDepth == UEDialog.UIDepthType.Default)
        assert(bag.UIPanelDepth >= 1 and bag.IsOnFocus and bag.WithBackground and bag:IsShowBackground())
        assert(not bag.WithDefaultAnim and not bag.IsPanelUseCache and not bag.IsEnableOuterAreaEvent)
        assert(tab:IsShow() and tab.AllowUIReject and not tab:IsPanel() and bag:IsPanel())
        assert(bag:GetDialogs().Count == 1 and bag:GetShownDialogs().Count == 1)
        assert(bag:FindDlgObjectByPath("Tab") == tab)
        assert(bag:GetCameraLayer() == UEDialog.DlgCamLayer.UI_2D and not bag:IsTopLayer())
        assert(bag:GetDialogByLayer(UEDialog.DlgCamLayer.UI_2D) == bag and bag:ContainsLayer(UEDialog.DlgCamLayer.UI_2D))
        bag:SetTopLayer(true)
        assert(bag:IsTopLayer())
        bag:SetCameraLayer(UEDialog.DlgCamLayer.UI_2D)
        bag:ChangeDepth(UEDialog.UIDepthType.Top)
        assert(bag.PanelDepth == UEDialog.UIDepthType.Top and bag.UIPanelDepth > 1000)
        bag:ForceChangeLayer()
        bag:ShowBackground(false)
        assert(not bag:IsShowBackground())
        bag:ShowBackground(true)
        bag:EnableOuterAreaEvent(true)
        assert(bag.IsEnableOuterAreaEvent)
        bag:SetIsUpdate(true)
        bag:SetUpdateUIPanels(true)
        bag:EnableUIAnchors(true)
        assert(bag:GetUIPanels().Count >= 1 and bag:CheckDefaultTween() and bag:GetDefaultTweens().Count == 0)

        tab:Reject()
        assert(not tab:IsShow() and not tab:IsActiveHide())
        assert(tab:Recover() and tab:IsShow())
        tab:Hide()
        assert(tab:Show() and not tab:IsClosed())
        bag:RemoveDialog(tab)
        assert(bag:GetDlgDialog("Tab") == nil)
        bag:RealHide()
        return tostring(bag:IsShow()) .. " " .. tostring(bag.ShowState == UEDialog.UIShowState.Hide)
    )"),
              "false true");
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(DialogLayersTest, A3DDialogShownAgainSwitchesTheCameraOnThatItsHideSwitchedOff) {
    AddDialog("Bag");
    const Ref<UEDlgPanel> bag = Ui()->OpenDialog("Bag", false, true, true);
    RunFrames();
    const SceneObject& camera = DlgRoot::Instance()->Camera3D->OwnObject();
    // Asserted first, since the camera checks mean nothing if the flags above didn't put the
    // dialog on the 3D layer.
    ASSERT_EQ(bag->GetCameraLayer(), DlgCamLayer::UI_3D);
    EXPECT_TRUE(camera.ActiveSelf());
    bag->Hide();
    RunFrames();
    EXPECT_FALSE(camera.ActiveSelf());
    bag->Show();
    RunFrames();
    EXPECT_TRUE(camera.ActiveSelf());
}

// A flat Map would be lifted here, as Bag is a top dialog of the same band. Opening in 3D takes
// precedence over that.
TEST_F(DialogLayersTest, A3DDialogStaysOnItsLayerBesideATopDialog) {
    AddDialog("Bag");
    AddDialog("Map");
    Open("Bag")->SetTopLayer(true);
    const Ref<UEDlgPanel> map = Ui()->OpenDialog("Map", false, true, true);
    RunFrames();
    EXPECT_EQ(map->GetCameraLayer(), DlgCamLayer::UI_3D);
}

TEST_F(DialogLayersTest, ANewCameraLayerIsToldToTheSubDialogsOnce) {
    AddDialog("Bag", "", SubDialog("Tab"));
    const Ref<UEDlgPanel> bag = Open("Bag");
    RunFrames();
    // Drops the calls recorded while opening, so that only those caused by the layer change are
    // counted.
    TakeCalls();
    // The second round sets the layer that is already in force, and Tab must not be told again.
    for (int round = 0; round < 2; ++round)
        bag->SetCameraLayer(DlgCamLayer::UI_3D);
    EXPECT_EQ(TakeCalls({"ResetCameraLayer"}), "Tab.ResetCameraLayer");
    EXPECT_EQ(bag->GetCameraLayer(), DlgCamLayer::UI_3D);

    // The same layer again puts back an object that has left it.
    bag->SetLayer(0);
    bag->SetCameraLayer(DlgCamLayer::UI_3D);
    EXPECT_TRUE(DlgRoot::IsLayerInCamLayer(bag->GetLayer(), DlgCamLayer::UI_3D));

    // Over a dialog of the 3D camera, the top layer is the 3D one.
    AddDialog("Map");
    // Map itself is flat, but Bag is on the 3D layer at this moment, and a top dialog has to be
    // drawn after it.
    Open("Map")->SetTopLayer(true);
    EXPECT_EQ(Ui()->GetDlgPanel("Map")->GetCameraLayer(), DlgCamLayer::UI_3D_Top);
    EXPECT_TRUE(Ui()->GetDlgPanel("Map")->IsTopLayer());
    // Its own 3D layer does not count.
    Ui()->CloseDialog("Map", true);
    // Bag is now the only dialog on a 3D layer, and since it doesn't count itself, it goes to the
    // flat top layer.
    bag->SetTopLayer(true);
    EXPECT_EQ(bag->GetCameraLayer(), DlgCamLayer::UI_2D_Top);
}

TEST_F(DialogLayersTest, ATouchInAnActiveExceptRectIsNotOutside) {
    AddDialog("Tip", R"("OuterAreaEvent": {"EnableOuterAreaEvent": true, "ExceptRects": ["/Spared"]})",
              R"({"name": "Spared", "position": [400, 0, 0], "components": [{"class": "Widget"}]})");
    const Ref<UEDlgPanel> tip = Open("Tip");
    RunFrames();
    Finger::Tap(At(400, 0));
    EXPECT_FALSE(tip->IsClosed());
    // A spared rect counts only while its object is active. The tap that follows is the same as
    // the one before, so the object's state is all that differs.
    tip->Find("Spared", false)->OwnObject().SetActive(false);
    Finger::Tap(At(400, 0));
    EXPECT_TRUE(tip->IsClosed());
}

TEST_F(DialogLayersTest, AnchorsFollowTheSafeAreaAfterAResize) {
    AddDialog("Hud", "", Box("Corner", "[1, 1, 1, 1]", 20, {}, R"({"class": "ScreenAnchor", "side": "TopRight"})"));
    const Handle<Transform> corner = Open("Hud")->Find("Corner", false);
    RunFrames(2);
    // The corner of a view of 1280 by 720 units, measured from its centre.
    EXPECT_THAT(corner->LocalPosition(), Testing::IsNear(Vector3(640, 360, 0), 1));
    TakeCalls();

    const auto activity = Testing::RecordingActivity::Install();
    // The device name and its cutout entry have to be in place before the resize, which is when
    // the safe width is worked out.
    activity->Returns("GetDeviceName", std::string("Notched"));
    AddContent("Config/Language/local_device_cutout.txt", "Notched=10_0_0\n");
    Screen::SetNativeSize(400, 180);
    RunFrames(3);
    // The height of 720 units over 180 pixels makes four units a pixel. The cutout takes 10 pixels
    // from each side, so 380 of 400 remain, and half of 380 times 4 is 760.
    EXPECT_THAT(corner->LocalPosition(), Testing::IsNear(Vector3(760, 360, 0), 1));
    EXPECT_EQ(TakeCalls(), "Hud.OnEachAnchorUpdated");
    // Anchors without a container keep half the notched margin on each side.
    const int margin = Screen::Width() - UEUITools::GetScreenSafeWidth();
    ASSERT_GT(margin, 0);
    EXPECT_EQ(ScreenAnchor::safeInset.x, static_cast<float>(margin) / 2);

    // Another resize asks for the safe width again: 460 of 480 pixels, four units each.
    Screen::SetNativeSize(480, 180);
    RunFrames(3);
    EXPECT_THAT(corner->LocalPosition(), Testing::IsNear(Vector3(920, 360, 0), 1));
}

TEST_F(DialogLayersTest, APanelThatStopsUpdatingHoldsItsAnchorsAndItsCallbacks) {
    AddDialog("Hud", "", Box("Corner", "[1, 1, 1, 1]", 20, {}, R"({"class": "ScreenAnchor", "side": "TopRight"})"));
    const Ref<UEDlgPanel> hud = Open("Hud");
    const Handle<Transform> corner = hud->Find("Corner", false);
    RunFrames(2);
    TakeCalls();
    hud->SetIsUpdate(false);
    // The panel list may be null or empty, so it is checked before its first entry is read.
    ASSERT_TRUE(hud->GetUIPanels() && !hud->GetUIPanels()->empty());
    EXPECT_FALSE((*hud->GetUIPanels())[0]->updates);
    // Moved off its place, so that any run of the anchor would show. The resize and the hide and
    // show that follow would otherwise bring on both an anchor update and an OnShow call.
    corner->LocalPosition(Vector3::Zero());
    Screen::SetNativeSize(400, 180);
    hud->Hide();
    hud->Show();
    RunFrames(2);
    EXPECT_EQ(corner->LocalPosition(), Vector3::Zero());
    EXPECT_EQ(TakeCalls({"OnShow"}), "");

    // What was held back is made up for: the anchor runs, and the OnShow of the earlier Show
    // arrives now.
    hud->SetIsUpdate(true);
    EXPECT_TRUE((*hud->GetUIPanels())[0]->updates);
    RunFrames(2);
    EXPECT_NE(corner->LocalPosition(), Vector3::Zero());
    EXPECT_THAT(TakeCalls({"OnShow"}), testing::StartsWith("Hud.OnShow"));
}

// A flat dialog has the containers of its anchors replaced, while one opened in 3D keeps those
// named in its template. Both use the same children, so only the way of opening differs.
TEST_F(DialogLayersTest, A3DDialogsAnchorsKeepTheContainersOfItsTemplate) {
    const std::string children = Box("Frame") + "," +
                                 Box("Corner", "[1, 1, 1, 1]", 20, {},
                                     R"({"class": "ScreenAnchor", "side": "TopRight", "container": "/Frame"})");
    AddDialog("Bag", "", children);
    AddDialog("Map", "", children);
    const auto container = [](const Ref<UEDlgPanel>& panel) {
        return panel->Find("Corner", false)->GetComponent<ScreenAnchor>()->container->Name();
    };
    EXPECT_EQ(container(Ui()->OpenDialog("Map", false, true, true)), "Frame");
    EXPECT_NE(container(Open("Bag")), "Frame");
}

TEST_F(DialogLayersTest, WhileAParkingPlaceIsOnAParkedDialogStopsUpdatingAndStartsAgainWhenItComesBack) {
    AddDialog("Hud", R"("UseCache": true)");
    const Ref<UEDlgPanel> hud = Open("Hud");
    RunFrames();
    // An active parent leaves a parked dialog active too, so its panels have to be told to stop
    // updating.
    DlgRoot::Instance()->OwnTransform().Find("HideParent")->OwnObject().SetActive(true);
    hud->Hide();
    ASSERT_TRUE(hud->GetUIPanels() && !hud->GetUIPanels()->empty());
    EXPECT_FALSE((*hud->GetUIPanels())[0]->updates);
    hud->Show();
    EXPECT_TRUE((*hud->GetUIPanels())[0]->updates);
    DlgRoot::Instance()->OwnTransform().Find("HideParent")->OwnObject().SetActive(false);
}

TEST_F(DialogLayersTest, AnchorsRunAgainWhenTheDeviceTurns) {
    // A dialog's anchors run once, whatever their template says.
    AddDialog("Hud", "",
              Box("Corner", "[1, 1, 1, 1]", 20, {},
                  R"({"class": "ScreenAnchor", "side": "TopRight", "runOnlyOnce": false})"));
    const Handle<Transform> corner = Open("Hud")->Find("Corner", false);
    RunFrames(2);
    corner->LocalPosition(Vector3::Zero());
    RunFrames(2);
    EXPECT_EQ(corner->LocalPosition(), Vector3::Zero());
    // The screen size hasn't changed, so nothing but this call makes the anchors run again, and
    // the corner returns to the same 640 by 360.
    Ui()->OnDeviceOrientationChanged();
    RunFrames(2);
    EXPECT_THAT(corner->LocalPosition(), Testing::IsNear(Vector3(640, 360, 0), 1));
}

} // namespace
