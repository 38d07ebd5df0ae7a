/*
 * Takes dialogs through their whole life, from template to release, and checks what their scripts
 * hear, which show state they are in, what is drawn and what is logged. A typical test registers
 * templates with AddDialog, opens them from code or from a script line, lets frames or seconds
 * pass so that ticks and tweens can act, and then reads the record with TakeCalls. That read
 * empties the record, including the calls its filter leaves out, so a bare TakeCalls() marks the
 * start of the step under test. Order therefore matters: what is read before a frame has run is
 * what happened at once, and what turns up after it had to wait.
 */
#include "host/object/Scene.h"
#include "host/system/Screen.h"
#include "host/toolkit/layout/ScreenAnchor.h"
#include "host/toolkit/panel/Panel.h"
#include "host/toolkit/text/Label.h"
#include "host/toolkit/widget/TextureWidget.h"
#include "support/DialogTest.h"
#include "support/Pointer.h"
#include "ui/dialog/DlgTouchScreen.h"
#include "ui/dialog/setting/DlgViewBaseSetting.h"
#include "ui/effect/UIEffectNode.h"
#include "ui/text/localize/DlgLocalize.h"
#include "ui/text/localize/DlgLocalizeMan.h"

using namespace UEDialog;
using Testing::Shows;

namespace {

// A run of JSON members without braces, because it is spliced in among the other options of a
// dialog's setting.
constexpr char kCached[] = R"("UseCache": true)";
// The hide tween is capped at 0.2 s although the fade below lasts a whole second, so a closed
// dialog is still fading at 0.1 s and done well before 0.3 s.
constexpr char kCachedWithTweens[] = R"("UseCache": true, "TweenSetting": {"PlayWhenHide": true, "MaxHideTime": 0.2})";
// Running from 0 to 1 in one second makes the tween's factor equal to the seconds played: 0.5 s
// gives 0.5. Tests that want the opening finished run 1.2 s.
constexpr char kFade[] = R"({"class": "AlphaTween", "from": 0, "to": 1, "duration": 1})";

class DialogLifeTest : public Testing::DialogTest {
protected:
    // Tells parked panels from live ones by the name of the object they hang under: CloseParent
    // after a close, HideParent after a hide of a cached dialog.
    static std::string Place(const Ref<UEDlgPanel>& panel) { return panel->GetParent(false)->Name(); }
};

// Follows one panel with one sub-dialog from opening to release, and pins down who hears each step
// first.
TEST_F(DialogLifeTest, AScriptOpensATemplateAndHearsEachStepInOrder) {
    AddDialog("Bag", "", Box("Icon", "[1, 0, 0, 1]") + "," + SubDialog("Tab"));
    // The second argument would ask for an extra copy beside the registered one; the third says
    // that the dialog belongs to a script.
    Lua("ui:OpenDialog('Bag', false, true)");
    // OnShow is in the filter but not in the expected text: creation and initialisation happen
    // inside the call, while the show has to wait for a frame. The sub-dialog hears OnCreate and
    // OnInit before its panel does.
    EXPECT_EQ(TakeCalls({"Create", "Add", "Bag.OnIsShowChanged(true", "Init", "OnShow"}),
              "Tab.OnCreate Bag.OnCreate Add(Bag,true) Bag.OnIsShowChanged(true,true) Tab.OnInit Bag.OnInit");

    EXPECT_THAT(PixelAt(0, 0), Shows(Color(1, 0, 0)));
    // Only the pixel check stands between the two reads, so it is what let the frame pass in which
    // the waiting shows are heard. Here the panel comes before its sub-dialog, the reverse of the
    // creation order.
    EXPECT_EQ(TakeCalls(), "Bag.OnShow Bag.OnPostInit Tab.OnShow Tab.OnPostInit");
    // Opening a dialog that is already shown must be silent, even after a frame in which a waiting
    // call could arrive.
    Open("Bag");
    RunFrames();
    EXPECT_EQ(TakeCalls(), "");

    // Neither entry names an open dialog, and the number among them must not upset the call, so
    // Bag is closed.
    Lua("ui:CloseAllDialogBut({'Other', 7})");
    RunFrames(2);
    // The name is unregistered before anything is hidden. Hiding then goes from the panel inwards
    // and releasing from the sub-dialog outwards, so a panel's OnRelease comes when its
    // sub-dialogs are already released.
    EXPECT_EQ(TakeCalls({"Remove", "OnHide", "Release"}),
              "Remove(Bag) Bag.OnHide Tab.OnHide Tab.OnRelease Bag.OnRelease");
    // The script still holds its control after the release, so the control has to answer that it
    // is gone instead of failing.
    EXPECT_EQ(Lua("return Bag.control.IsNull"), "true");
    EXPECT_EQ(log.Errors(), "");
}

// The callback sits on the sub-dialog class, yet panels report to it too, which is why the first
// text expected is the panel's name.
TEST_F(DialogLifeTest, TheScriptsShowCallbackHearsEveryShowThatSucceeds) {
    AddDialog("Bag", "", SubDialog("Tab") + "," + SubDialog("Page"));
    Lua("shown = '' UEDialog.UEDlgChild.CallOnShow = function(dialog) shown = shown .. dialog.name .. ' ' end");
    // Its sub-dialogs are shown from the start.
    Open("Bag");
    EXPECT_EQ(Lua("return shown"), "Bag ");
    // Each call is doubled. The second Hide and the second Show change nothing, so the callback
    // must add the name just once.
    Lua("shown = '' Page.control:Hide() Page.control:Hide() Page.control:Show() Page.control:Show()");
    EXPECT_EQ(Lua("return shown"), "Page ");
    // Clearing the callback has to leave showing itself working, with nobody told.
    Lua("UEDialog.UEDlgChild.CallOnShow = nil shown = '' Page.control:Hide() Page.control:Show()");
    EXPECT_EQ(Lua("return shown"), "");
}

// Runs the whole sequence in one script call, so that no frame falls between the changes and their
// order is exactly the order of the calls.
TEST_F(DialogLifeTest, ASubDialogsScriptHearsItsInitOnceAndWhoAskedForEachChange) {
    AddDialog("Bag", "", SubDialog("Tab"));
    Open("Bag");
    RunFrames();
    TakeCalls();
    // The result joins three answers. IsShow is true after the last Show, recovered is false
    // because the early Recover found no request to show, and IsActiveShow is true since Show was
    // called by name: "true", "false", "true".
    EXPECT_EQ(Lua(R"(
        local tab = Tab.control
        tab:InitDialog()
        tab:Recover()
        local recovered = tab:IsActiveShow()
        tab:Show()
        tab:Reject()
        tab:Recover()
        tab:Hide()
        tab:Show()
        return tostring(tab:IsShow()) .. tostring(recovered) .. tostring(tab:IsActiveShow())
    )"),
              "truefalsetrue");
    RunFrames();
    // The second value is false when a Reject or Recover made the change and true when Hide or
    // Show did. The repeated InitDialog and the first Show, on a dialog already shown, leave no
    // trace. OnHide comes before its change is reported, OnShow after.
    EXPECT_EQ(TakeCalls({"IsShowChanged", "Init", "OnShow", "OnHide"}),
              "Tab.OnHide Tab.OnIsShowChanged(false,false) Tab.OnIsShowChanged(true,false) Tab.OnShow Tab.OnHide "
              "Tab.OnIsShowChanged(false,true) Tab.OnIsShowChanged(true,true) Tab.OnShow");
}

// Works on the setting component directly, bypassing the control, to show that the component's own
// tick turns a changed switch into OnHide and OnShow.
TEST_F(DialogLifeTest, ASettingTurnsItsObjectsSwitchIntoHidesAndShowsThatWaitForItsTick) {
    AddDialog("Bag", "", SubDialog("Tab"));
    const Ref<UEDlgPanel> bag = Open("Bag");
    const Handle<DlgObjectSetting> tab = bag->Find("Tab", false)->GetComponent<DlgObjectSetting>();
    RunFrames();
    TakeCalls();
    const auto calls = [] { return TakeCalls({"Tab.OnShow", "Tab.OnHide"}); };

    // Switched off and on by other means than its control, it is hidden and shown all the same.
    tab->Hide();
    // A frame is needed after each switch. Without it the off and on would fall between two ticks
    // and could not be told apart from no change.
    RunFrames();
    tab->Show();
    RunFrames();
    EXPECT_EQ(calls(), "Tab.OnHide Tab.OnShow");
    // Nor does its control's own switching off and on to re-activate its object tell it anything.
    tab->GetObject()->Reactive();
    RunFrames();
    // The filter takes every call of Tab, not only shows and hides, so that even a report of a
    // changed hierarchy would fail here.
    EXPECT_EQ(TakeCalls({"Tab."}), "");

    // A script that switches the behaviour on again by hand gets it back on the list, but not its tick: the show
    // waits in the late step until the tick is on.
    tab->EnableSettingTick(false);
    tab->Hide();
    tab->Enabled(true);
    tab->Show();
    RunFrames(2);
    // The hide is heard although the tick is off, and the show is not, even after two frames.
    EXPECT_EQ(calls(), "Tab.OnHide");
    tab->EnableSettingTick(true);
    RunFrames();
    EXPECT_EQ(calls(), "Tab.OnShow");

    // Releasing the control must also switch its setting off, or the setting would go on ticking
    // for a control that is gone.
    tab->GetObject()->TryRelease();
    EXPECT_FALSE(tab->Enabled()) << "a released control's setting ticks no more";
    EXPECT_EQ(TakeCalls({"Tab.OnRelease"}), "Tab.OnRelease");
}

// Looks classes up in three ways: by registration, by object name and by full type name. The empty
// log at the end shows that a lookup which finds nothing is no error.
TEST_F(DialogLifeTest, ASettingFindsItsControlClassByItsRegistrationOrByItsObjectsName) {
    AddDialog("Bag", "", SubDialog("Tab") + "," + Box("Ok", "[1, 1, 1, 1]", 20, {}, R"({"class": "DlgButton"})"));
    const Ref<UEDlgPanel> bag = Open("Bag");
    const Handle<DlgObjectSetting> panel = bag->GetComponent<DlgObjectSetting>(false);
    // A panel's object is named after its dialog, not after a class: only a script's control takes the registered one.
    EXPECT_EQ(panel->GetControlType(false, false), nullptr);
    // With the first argument true the setting answers for a script's control, and the registered
    // class is used. With false it goes by the object's name, which for a panel matches no class.
    EXPECT_EQ(panel->GetControlType(true, false), TypeOf<UEDlgPanel>());
    EXPECT_EQ(panel->GetControlTypeName(false, false), panel->ObjName());
    // The framework's own classes are found only by their full names.
    EXPECT_EQ(DlgObjectSetting::TryGetType("UEDlgPanel"), nullptr);
    // The same class that could not be found by its short name one line earlier is found once the
    // name carries its namespace.
    EXPECT_EQ(DlgObjectSetting::TryGetType("UEDialog::UEDlgPanel"), TypeOf<UEDlgPanel>());
    EXPECT_EQ(DlgObjectSetting::TryGetType(""), nullptr);

    // A setting with a fixed object name asks for that; others for the name of their control or object.
    const Handle<DlgObjectSetting> tab = bag->Find("Tab", false)->GetComponent<DlgObjectSetting>();
    EXPECT_EQ(bag->Find("Ok", false)->GetComponent<DlgObjectSetting>()->GetDefaultObjectName(), "DlgButton");
    EXPECT_EQ(tab->GetDefaultObjectName(), "Tab");
    // Its own switch, not its place in the tree.
    bag->Hide();
    EXPECT_TRUE(tab->IsShowSelf());
    // Bag is hidden, so Tab is out of sight although its own switch is still on. Code that needs
    // to know whether something can be seen must ask for the hierarchy.
    EXPECT_FALSE(tab->IsShowInHierarchy());
    EXPECT_EQ(log.Errors(), "");
}

// A show that is undone while it is still being carried out must leave nothing behind that adds a
// second OnShow to the next one.
TEST_F(DialogLifeTest, ASubDialogHiddenByItsScriptAsItWakesShowsOnlyOnceLater) {
    AddDialog("Bag", "", SubDialog("Tab"));
    Open("Bag");
    RunFrames();
    Lua("Tab.control:Hide()");
    RunFrames();
    // The hook takes itself away before it hides the dialog. The Hide changes the hierarchy again,
    // and later shows must run without it.
    Lua(R"(function Scripts.Tab:_CS_OnIsShowInHierarchyChanged(isShow)
               Scripts.Tab._CS_OnIsShowInHierarchyChanged = nil
               if isShow then self.control:Hide() end
           end
           Tab.control:Show())");
    RunFrames(2);
    EXPECT_FALSE(Lua("return Tab.control:IsShow()") == "true");
    // Drops whatever the interrupted show was heard to do, so that only the next Show is counted.
    TakeCalls();
    Lua("Tab.control:Show()");
    // Two frames, so that a second OnShow left over from the interrupted show would have time to
    // arrive.
    RunFrames(2);
    EXPECT_EQ(TakeCalls({"Tab.OnShow"}), "Tab.OnShow");
}

// Tries a template without a setting, a template that does not exist and a blank name, then a
// dialog opened from code that has no class for it.
TEST_F(DialogLifeTest, AFailedOpenRegistersTheNameAndLeavesNoCopy) {
    AddContent("Interface/Dialog/Phone/Bare.template", R"({"name": "Bare"})");
    // The root's child count is taken first, so that an instance left behind by a failed open
    // would show up as one more child.
    const int objects = DlgRoot::Instance()->OwnTransform().ChildCount();
    for (const char* name : {"Bare", "Nowhere", " "})
        EXPECT_FALSE(Open(name));
    // The second value tells whether the opening worked. Failed names are still registered, but
    // the blank one never gets that far.
    EXPECT_EQ(TakeCalls(), "Add(Bare,false) Add(Nowhere,false)");
    EXPECT_EQ(DlgRoot::Instance()->OwnTransform().ChildCount(), objects);
    EXPECT_TRUE(log.Contains("Cannot find ui path : Assets&Resources&Interface&Dialog&Phone&Nowhere.template"));

    // Code that names a dialog without a class of its own gets none.
    AddDialog("Bag");
    // The last argument is false, so the control class must come from the object's name. No class
    // is called Bag, and the instance already made has to be removed again.
    EXPECT_FALSE(Ui()->OpenDialog("Bag", false, false));
    EXPECT_TRUE(log.Contains("type is not a DlgPanel, type == "));
    EXPECT_EQ(DlgRoot::Instance()->OwnTransform().ChildCount(), objects);
}

// Makes the panel straight from its path, without the manager's open call, so that name and path
// are worked out from the text alone.
TEST_F(DialogLifeTest, APanelMadeFromAPathIsNamedByItsLastPart) {
    // One sub-dialog has no name and the other starts switched off. The first cannot be looked up,
    // and the second can be although it has not been shown.
    AddDialog("Bag", "", SubDialog("") + "," + R"({"name": "Later", "active": false, "components": [
        {"class": "DlgChildSetting"}]})");
    const Ref<UEDlgPanel> bag =
        UEDlgPanel::CreateInstance<UEDlgPanel>("Assets&Resources&Interface&Dialog&Phone&Bag", true);
    ASSERT_TRUE(bag);
    EXPECT_EQ(bag->PanelName(), "Bag");
    // The extension is added to the path, while the panel name above is the part after the last
    // separator: "Bag".
    EXPECT_EQ(bag->PrefabPath(), "Assets&Resources&Interface&Dialog&Phone&Bag.template");
    EXPECT_FALSE(bag->GetDlgDialog(""));
    ASSERT_TRUE(bag->GetDlgDialog("Later"));
    // Later is switched off in the template, so the one that counts as shown is the nameless
    // sub-dialog.
    EXPECT_EQ(bag->GetShownDialogs()->Count(), 1);
    const Ref<UEDlgChild> later = bag->GetDlgDialog("Later");
    bag->CloseImmediately();
    // Closing reaches sub-dialogs that were never shown. The reference taken before the close
    // keeps Later at hand for the question.
    EXPECT_TRUE(later->IsClosed());
}

// Walks the full circle of a cached dialog: open tween, hide tween, parking, reuse and expiry.
TEST_F(DialogLifeTest, AClosedDialogFadesIsParkedIsReusedAndExpires) {
    AddDialog("Bag", kCachedWithTweens, Box("Icon"), kFade);
    const Ref<UEDlgPanel> bag = Open("Bag");
    EXPECT_EQ(bag->ShowState(), UIShowState::PlayOpen);
    RunSeconds(1.2);
    EXPECT_EQ(bag->ShowState(), UIShowState::Show);

    // Keeps the script table of the first life, to compare it with the one made on reopening.
    Lua("first = Bag ui:CloseDialog('Bag')");
    RunSeconds(0.1);
    // At 0.1 s the hide tween is still running, yet the dialog already counts as closed. The state
    // and the closed flag answer different questions.
    EXPECT_EQ(bag->ShowState(), UIShowState::PlayHide);
    EXPECT_TRUE(bag->IsClosed());
    // Brings the total to 0.24 s, past the cap of 0.2 s, so the fade is cut short and the panel is
    // parked.
    RunSeconds(0.14);
    EXPECT_EQ(bag->ShowState(), UIShowState::Close);
    EXPECT_EQ(Place(bag), "CloseParent");

    EXPECT_EQ(Open("Bag"), bag);
    // The panel is reused but its script table is not, so nothing a script stored in its table
    // during the first life carries over.
    EXPECT_EQ(Lua("return first ~= Bag"), "true");
    RunSeconds(1.2);
    EXPECT_THAT(PixelAt(0, 0), Shows(Color::White()));

    // With a life time of 1 s the parked panel is still there after 0.9 s and gone after 1.1 s.
    Ui()->SetCachePanelLifeTime(1);
    bag->CloseImmediately();
    RunSeconds(0.9);
    EXPECT_FALSE(bag->IsNull());
    RunSeconds(0.2);
    EXPECT_TRUE(bag->IsNull());
    EXPECT_TRUE(Ui()->GetAllExistDialogNames(true).empty());
    EXPECT_EQ(log.Errors(), "");
}

// Parking keeps the objects, so everything that would stay busy or hold memory on them has to be
// ended on its own: effects, textures and listeners.
TEST_F(DialogLifeTest, AParkedDialogEndsItsEffectsGivesBackItsTexturesAndHearsNoResize) {
    const Bytes red = Picture(2, 2, Color32(255, 0, 0)).EncodePng();
    AddContent("Interface/Atlas/Textures/Red.png", std::string(red.begin(), red.end()));
    AddDialog("Bag", R"("UseCache": true, "loadTextures": [{"texture": "/Icon",
        "texturePath": "Assets&Resources&Interface&Atlas&Textures&Red.png"}])",
              Box("Icon") + "," + Box("Corner", "[1, 1, 1, 1]", 20, {}, R"({"class": "ScreenAnchor"})") +
                  R"(, {"name": "Glow", "components": [{"class": "UIEffectNode"}]})");
    const Ref<UEDlgPanel> bag = Open("Bag");
    // The texture loads in the background, so frames are run until its report comes, up to a
    // limit. The checks below need it to have arrived.
    ASSERT_TRUE(RunUntil([] { return TakeCalls({"Textures"}) == "Bag.OnTexturesLoaded"; }, 100));
    RunFrames(2);
    const Handle<TextureWidget> icon = bag->Find("Icon", false)->GetComponent<TextureWidget>();
    const Handle<ScreenAnchor> anchor = bag->Find("Corner", false)->GetComponent<ScreenAnchor>();
    ASSERT_TRUE(icon->MainTexture());
    // The callback shares ownership of the flag, so it has something valid to write to whenever
    // the effect ends.
    const auto ended = std::make_shared<bool>(false);
    bag->Find("Glow", false)->GetComponent<UIEffectNode>()->SetOnDestoryCallback([ended] { *ended = true; });

    bag->Close();
    RunFrames(2);
    EXPECT_EQ(Place(bag), "CloseParent");
    EXPECT_TRUE(*ended);
    EXPECT_FALSE(icon->MainTexture());
    // Must hold before the resize, or the check after it would prove nothing about the anchor
    // having stayed off.
    ASSERT_FALSE(anchor->Enabled());
    Screen::SetNativeSize(400, 180);
    RunFrames(2);
    EXPECT_FALSE(anchor->Enabled());
}

// A close with a hide tween leaves a gap before the release. Opening in that gap and showing in
// that gap have different outcomes.
TEST_F(DialogLifeTest, ReopeningFinishesAPendingCloseAndShowingCancelsIt) {
    AddDialog("Bag", kCachedWithTweens, "", kFade);
    const Ref<UEDlgPanel> bag = Open("Bag");
    RunSeconds(1.2);
    TakeCalls();

    bag->Close();
    EXPECT_EQ(Open("Bag"), bag);
    // No frame has run since Close, so it was Open that finished the release at once and then
    // created the script anew on the same panel.
    EXPECT_EQ(TakeCalls({"Release", "Create"}), "Bag.OnRelease Bag.OnCreate");
    RunSeconds(1.2);

    bag->Close();
    // Show takes the close back instead: the same life goes on, with the open tween playing.
    EXPECT_TRUE(bag->Show());
    EXPECT_EQ(bag->ShowState(), UIShowState::PlayOpen);
    // The panel is no longer on its way to being parked, so clearing the parked ones must not free
    // it, neither now nor after the time in which its close would have ended.
    Ui()->ReleaseAllCachePanel();
    RunSeconds(1.2);
    EXPECT_EQ(Ui()->GetDlgPanel("Bag"), bag);
    EXPECT_TRUE(bag->IsShow() && !bag->IsNull());
}

// Crosses three ways of closing with six callbacks, which makes eighteen dialogs, D1 to D18. Each
// has a name of its own so that none picks up a parked panel or a changed script from an earlier
// round.
TEST_F(DialogLifeTest, ClosingFromInsideAnyCallbackReleasesOnce) {
    int number = 0;
    for (const char* options : {"", kCached, kCachedWithTweens}) {
        for (const std::string callback : {"OnCreate", "OnInit", "OnShow", "OnPostInit", "OnHide", "OnRelease"}) {
            const std::string name = "D" + std::to_string(++number);
            SCOPED_TRACE(callback + " " + options);
            AddDialog(name, options, SubDialog("Tab"), kFade);
            // The hook closes the dialog from within the step that is being carried out, so the
            // code that called it comes back to a dialog already closing.
            Lua("function Scripts." + name + ":_CS_" + callback + "() self.control:Close() end");
            const Ref<UEDlgPanel> panel = Open(name);
            RunFrames(2);
            // For OnHide and OnRelease this is the close that triggers the hook. For the earlier
            // callbacks it is one close more, which must do nothing further.
            Ui()->CloseDialog(name);
            // Outlasts the capped hide tween of 0.2 s, so all three kinds of dialog are finished
            // by now.
            RunSeconds(0.3);
            EXPECT_EQ(TakeCalls({"Release"}), "Tab.OnRelease " + name + ".OnRelease");
            EXPECT_EQ(panel->ShowState(), UIShowState::Close);
            EXPECT_FALSE(Ui()->GetDlgPanel(name) || panel->IsShowInHierarchy(false));
        }
    }
    EXPECT_EQ(log.Errors(), "");
}

// The reopening happens while the old life is still being taken down, so the rest of that close
// must not touch the new one.
TEST_F(DialogLifeTest, ReopeningFromInsideItsOwnCloseLeavesItOpen) {
    for (const std::string callback : {"OnHide", "OnRelease"}) {
        SCOPED_TRACE(callback);
        AddDialog(callback, kCached, Box("Icon"));
        Open(callback);
        RunFrames();
        // The script class is removed before the dialog is opened again, so the new life starts
        // without the hook. Otherwise the close at the end of the round would open it yet again.
        Lua("function Scripts." + callback + ":_CS_" + callback +
            "() Scripts[self.name] = nil ui:OpenDialog(self.name, false, true) end");
        Ui()->CloseDialog(callback);
        RunFrames(2);
        const Ref<UEDlgPanel> panel = Ui()->GetDlgPanel(callback);
        ASSERT_TRUE(panel);
        EXPECT_TRUE(panel->IsShow() && !panel->IsClosed() && panel->GetLuaTable());
        EXPECT_THAT(PixelAt(0, 0), Shows(Color::White()));
        // The copy that was on its way out is not kept beside the new one.
        int copies = 0;
        // Inactive objects are searched as well, because a leftover copy would be parked and
        // switched off.
        for (const Handle<DlgPanelSetting>& setting : Objects::FindComponents<DlgPanelSetting>(true))
            copies += setting->ObjName() == callback ? 1 : 0;
        EXPECT_EQ(copies, 1);
        Ui()->CloseDialog(callback);
    }
}

// The report must wait for the load, and an entry with nothing in it must not hold it up.
TEST_F(DialogLifeTest, TheScriptHearsWhenTheLastPreloadedTextureIsIn) {
    const Bytes red = Picture(2, 2, Color32(255, 0, 0)).EncodePng();
    AddContent("Interface/Atlas/Textures/Red.png", std::string(red.begin(), red.end()));
    AddDialog("Bag", R"("loadTextures": [{}, {"texture": "/Icon",
        "texturePath": "Assets&Resources&Interface&Atlas&Textures&Red.png"}])",
              Box("Icon"));
    Open("Bag");
    // Read straight after opening: the load has only been started, so a report here would come too
    // early.
    EXPECT_EQ(TakeCalls({"Textures"}), "");
    EXPECT_TRUE(RunUntil([] { return TakeCalls({"Textures"}) == "Bag.OnTexturesLoaded"; }, 100));
    EXPECT_THAT(PixelAt(0, 0), Shows(Color(1, 0, 0)));
}

// The key is written with doubled backslashes in both places, once for C++ and once for JSON, and
// both stand for the same text with single ones.
TEST_F(DialogLifeTest, ATemplatesStaticLabelsAreTranslatedOnce) {
    AddContent("Config/Language/static_label.txt", "Bag\\Title\\ = Hello\n");
    ASSERT_TRUE(Ui()->GetLocalizeMan()->Init());
    AddDialog("Bag", kCached, R"({"name": "Title", "components": [{"class": "Label", "mText": "?"}]})",
              R"({"class": "DlgLocalize", "StaticLabels": [{"label": "/Title", "key": "Bag\\Title\\"}]})");
    const Ref<UEDlgPanel> bag = Open("Bag");
    const Handle<Label> title = bag->Find("Title", false)->GetComponent<Label>();
    // No frame has run yet, so the translation is done while the dialog is being made and the
    // placeholder is never drawn.
    EXPECT_EQ(title->Text(), "Hello");
    RunFrames();
    // The component is gone after a frame, so a panel that is reused later has nothing left that
    // would translate it a second time.
    EXPECT_FALSE(bag->GetComponent<DlgLocalize>(false));
}

// The counterpart of a load in the background: here the report belongs to the opening itself.
TEST_F(DialogLifeTest, TexturesThatNeedNoWaitAreReportedAsTheDialogIsMade) {
    const Bytes red = Picture(2, 2, Color32(255, 0, 0)).EncodePng();
    AddContent("Interface/Atlas/Textures/Red.png", std::string(red.begin(), red.end()));
    AddDialog("Bag", R"("loadTextures": [{}, {"texture": "/Icon", "texturePath": ""}])", Box("Icon"));
    AddDialog("Map", R"("loadTextures": [{"texture": "/Icon", "synchronous": true,
        "texturePath": "Assets&Resources&Interface&Atlas&Textures&Red.png"}])",
              Box("Icon"));
    for (const char* name : {"Bag", "Map"}) {
        Open(name);
        // Read before any frame has run. The script must already have heard OnCreate, or it would
        // get the report before it was set up.
        EXPECT_EQ(TakeCalls({"Create", "Textures"}), std::string(name) + ".OnCreate " + name + ".OnTexturesLoaded");
        RunFrames(3);
        // A few frames later nothing more may come: the report is made once, not again by a later
        // tick.
        EXPECT_EQ(TakeCalls({"Textures"}), "");
        Ui()->CloseDialog(name);
    }
}

// A tween that loops or swings to and fro never finishes, so a dialog waiting for it would never
// reach its shown state. Only the style Once passes.
TEST_F(DialogLifeTest, TheDefaultTweenCheckRefusesAGroupThatNeverEnds) {
    const std::pair<const char*, bool> cases[] = {{"Once", true}, {"Loop", false}, {"PingPong", false}};
    for (const auto& [style, passes] : cases) {
        SCOPED_TRACE(style);
        AddDialog(style, "",
                  std::string(R"({"name": "Glow", "components": [{"class": "AlphaTween", "style": ")") + style +
                      R"(", "tweenGroup": 1}, {"class": "AlphaTween", "style": ")" + style + R"("}]})");
        // Clears the messages of earlier rounds, since the count below is for this style alone:
        // none for Once, one each for Loop and PingPong.
        log.Clear();
        EXPECT_EQ(Open(style)->CheckDefaultTween(), passes);
        EXPECT_EQ(log.Count("Check Default Tween Error: tweens style == "), passes ? 0 : 1);
    }
}

// The template has a setting but no toolkit panel, so the depth has nothing to be read from and
// answers -1, while ExceptCollider answers true. Joined as text that is "-1true".
TEST_F(DialogLifeTest, APanelWithoutAToolkitPanelOrTouchOptionsAnswersTheirDefaults) {
    AddContent("Interface/Dialog/Phone/Flat.template",
               R"({"name": "Flat", "components": [{"class": "DlgPanelSetting"}]})");
    const Ref<UEDlgPanel> flat = Open("Flat");
    ASSERT_TRUE(flat);
    EXPECT_EQ(Lua("local flat = ui:GetDlgPanel('Flat') return flat.UIPanelDepth .. tostring(flat.ExceptCollider)"),
              "-1true");
}

TEST_F(DialogLifeTest, AHideFadesOutBackwardsUntilItsTweenEndsOrItsTimeIsUp) {
    // Five settings that differ only in how a hide ends: no limit, a limit of 0.25 s, no hide
    // tween by default, the default limit, and tweens switched off altogether.
    AddDialog("Bag", R"("TweenSetting": {"PlayWhenHide": true, "MaxHideTime": 0})", "", kFade);
    AddDialog("Tip", R"("TweenSetting": {"PlayWhenHide": true, "MaxHideTime": 0.25})", "", kFade);
    AddDialog("Map", R"("TweenSetting": {})", "", kFade);
    AddDialog("Shop", R"("TweenSetting": {"PlayWhenHide": true})", "", kFade);
    AddDialog("Still", R"("TweenSetting": {"EnableDefaultTween": false, "PlayWhenHide": true})", "", kFade);
    const Ref<UEDlgPanel> bag = Open("Bag");
    const Ref<UEDlgPanel> tip = Open("Tip");
    const Ref<UEDlgPanel> map = Open("Map");
    // With its tweens switched off a dialog shows and hides at once.
    const Ref<UEDlgPanel> still = Open("Still");
    EXPECT_EQ(still->ShowState(), UIShowState::Show);
    still->Hide();
    EXPECT_EQ(still->ShowState(), UIShowState::Hide);
    // Not parked, it is switched off where it is.
    EXPECT_FALSE(still->IsShowSelf(false));
    EXPECT_NE(Place(still), "HideParent");
    RunSeconds(1.2);
    EXPECT_EQ(bag->ShowState(), UIShowState::Show);

    // Without a time limit the hide lasts as long as its tween, which runs back to the start.
    bag->Hide();
    RunSeconds(0.6);
    EXPECT_EQ(bag->ShowState(), UIShowState::PlayHide);
    EXPECT_FALSE(bag->IsShow());
    // After 0.6 s of playing backwards from 1 the factor is about 0.4. Had it started again from
    // 0, it would be somewhere else.
    EXPECT_NEAR(bag->GetDefaultTweens()[0]->Factor(), 0.4f, 0.05f);
    RunSeconds(0.5);
    // 0.6 s and 0.5 s make 1.1 s, more than the tween's one second, so it was the tween's end that
    // finished the hide.
    EXPECT_EQ(bag->ShowState(), UIShowState::Hide);

    // By default the hide plays no tween, and one that does is cut short after 0.45 s.
    map->Hide();
    EXPECT_EQ(map->ShowState(), UIShowState::Hide);
    const Ref<UEDlgPanel> shop = Open("Shop");
    RunSeconds(1.2);
    shop->Hide();
    // With steps of about 0.02 s, 22 frames come to 0.44 s and stay below the limit of 0.45 s. The
    // next frame makes it 0.46 s and ends the hide.
    RunFrames(22);
    EXPECT_EQ(shop->ShowState(), UIShowState::PlayHide);
    RunFrames();
    EXPECT_EQ(shop->ShowState(), UIShowState::Hide);

    // The limit counts the hide that is under way, from nought, and ends it at the frame that reaches it.
    Time::UseSteppedClock(0.125);
    // Steps of 0.125 s add up without rounding, so the second frame lands exactly on 0.25 s. The
    // second round would end a frame early if the count were carried over from the first.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        tip->Hide();
        RunFrames();
        EXPECT_EQ(tip->ShowState(), UIShowState::PlayHide);
        RunFrames();
        EXPECT_EQ(tip->ShowState(), UIShowState::Hide);
        tip->Show();
        // Ten steps are 1.25 s, enough for the open tween to finish before the next hide begins.
        RunFrames(10);
    }

    // Its setting's tick counts it: with the tick off, even with the behaviour switched on again by hand, it waits.
    const Handle<DlgObjectSetting> setting = tip->GetComponent<DlgObjectSetting>(false);
    setting->EnableSettingTick(false);
    setting->Enabled(true);
    tip->Hide();
    // Three frames are 0.375 s, past the limit but far short of the one-second tween, so only the
    // missing tick can explain that the hide is still playing.
    RunFrames(3);
    EXPECT_EQ(tip->ShowState(), UIShowState::PlayHide);
    setting->EnableSettingTick(true);
    // Two ticks count 0.25 s. Five frames in all are 0.625 s, so it is the limit and not the
    // tween's end that finishes the hide.
    RunFrames(2);
    EXPECT_EQ(tip->ShowState(), UIShowState::Hide);
}

// Separates two ways back to being shown: a repeated Show, which must not restart the tween, and a
// recovery from the reject rules, which plays none.
TEST_F(DialogLifeTest, ASecondShowLetsTheOpenTweenRunOnAndARecoveredDialogComesBackAtOnce) {
    AddDialog("Bag", R"("TweenSetting": {})", SubDialog("Tab") + "," + SubDialog("Page"), kFade);
    AddDialog("Rival");
    UseRules(R"(<RejectList><Dlg dlgName="Rival"><RejectInfo dlgName="Bag"/></Dlg></RejectList>)");
    const Ref<UEDlgPanel> bag = Open("Bag");
    RunSeconds(0.6);
    EXPECT_TRUE(bag->Show());
    // Brings the total to 1.2 s. If the second Show had restarted the one-second tween, it would
    // have played only 0.6 s and the state would still be PlayOpen.
    RunSeconds(0.6);
    EXPECT_EQ(bag->ShowState(), UIShowState::Show);

    // Page is hidden on its own account, so the recovery of its panel must not bring it back.
    Lua("Page.control:Hide()");
    Open("Rival");
    RunFrames();
    EXPECT_EQ(bag->ShowState(), UIShowState::Hide);
    TakeCalls();
    Ui()->CloseDialog("Rival");
    RunFrames();
    // One frame after Rival has gone the dialog is already fully shown, although its fade would
    // take a second.
    EXPECT_EQ(bag->ShowState(), UIShowState::Show);
    // Page is missing here because it was hidden before the rules hid its panel.
    EXPECT_EQ(TakeCalls({"OnShow"}), "Bag.OnShow Tab.OnShow");
}

// A cached dialog must be left alone both when it is opened while shown and when an extra copy is
// wanted while it is parked.
TEST_F(DialogLifeTest, OpeningAShownDialogAgainPlaysNothingAndAnExtraCopyLeavesTheParkedOneParked) {
    AddDialog("Bag", R"("UseCache": true, "TweenSetting": {})", "", kFade);
    const Ref<UEDlgPanel> bag = Open("Bag");
    RunSeconds(1.2);
    ASSERT_EQ(bag->ShowState(), UIShowState::Show);
    TakeCalls();
    EXPECT_EQ(Open("Bag"), bag);
    EXPECT_EQ(bag->ShowState(), UIShowState::Show) << "no second open tween";
    RunFrames();
    EXPECT_EQ(TakeCalls(), "");

    bag->CloseImmediately();
    ASSERT_EQ(Ui()->GetClosedDialog("Bag"), bag);
    TakeCalls();
    // The second argument asks for an extra copy, so the parked panel is not taken out for it.
    const Ref<UEDlgPanel> extra = Ui()->OpenDialog("Bag", true, true);
    ASSERT_TRUE(extra);
    EXPECT_NE(extra, bag);
    EXPECT_TRUE(extra->IsShow());
    EXPECT_EQ(Ui()->GetClosedDialog("Bag"), bag);
    // The extra copy is not entered under the dialog's name. Whoever opened it has to keep the
    // reference, as the manager will not find it by name.
    EXPECT_FALSE(Ui()->GetDlgPanel("Bag"));
    EXPECT_EQ(TakeCalls({"Add(", "Remove("}), "");
}

// Without rules Init gives up before it reaches the label table, so the key has no text. Once the
// rules are there the same key is found.
TEST_F(DialogLifeTest, InitReadsTheStaticLabelsOnlyOnceTheRulesAreThere) {
    AddContent("Config/Language/static_label.txt", "Bag\\Title\\ = Hello\n");
    EXPECT_FALSE(Ui()->Init());
    EXPECT_EQ(Ui()->GetLocalizeMan()->GetString("Bag\\Title\\"), std::nullopt);
    UseRules("");
    EXPECT_EQ(Ui()->GetLocalizeMan()->GetString("Bag\\Title\\"), "Hello");
}

// An open tween has to begin at 0 wherever the hide left it, be that at its end or part of the way
// back.
TEST_F(DialogLifeTest, AnOpenTweenStartsOverAfterAHideThatPlayedNoneAndNoneStartsWhileTheManagerSaysNo) {
    AddDialog("Map", R"("TweenSetting": {})", "", kFade);
    const Ref<UEDlgPanel> map = Open("Map");
    RunSeconds(1.2);
    map->Hide();
    ASSERT_EQ(map->ShowState(), UIShowState::Hide);
    map->Show();
    RunSeconds(0.5);
    EXPECT_EQ(map->ShowState(), UIShowState::PlayOpen);
    // Map hid without a tween, so its tween was still at 1. Half a second after the new show it
    // must stand at 0.5.
    EXPECT_NEAR(map->GetDefaultTweens()[0]->Factor(), 0.5f, 0.05f);

    // A show during the hide tween plays the open tween from its start.
    AddDialog("Bag", R"("TweenSetting": {"PlayWhenHide": true, "MaxHideTime": 0})", "", kFade);
    const Ref<UEDlgPanel> bag = Open("Bag");
    RunSeconds(1.2);
    bag->Hide();
    RunSeconds(0.5);
    ASSERT_EQ(bag->ShowState(), UIShowState::PlayHide);
    bag->Show();
    RunSeconds(0.3);
    EXPECT_EQ(bag->ShowState(), UIShowState::PlayOpen);
    // The hide had brought the tween back to about 0.5. Running on from there would give 0.8 after
    // 0.3 s; starting over gives 0.3.
    EXPECT_NEAR(bag->GetDefaultTweens()[0]->Factor(), 0.3f, 0.05f);

    // With the manager's default tweens off, none plays.
    RunSeconds(0.6);
    map->Hide();
    Ui()->EnablePanelDefaultTween(false);
    map->Show();
    EXPECT_EQ(map->ShowState(), UIShowState::Show);
}

// A panel passes its shows and hides on only to the sub-dialogs whose own switch is on.
TEST_F(DialogLifeTest, ASubDialogThatIsNotShownHearsNothingOfItsPanelsShowsAndHides) {
    AddDialog("Bag", "", SubDialog("Tab") + "," + R"({"name": "Later", "active": false, "components": [
        {"class": "DlgChildSetting"}]})");
    const Ref<UEDlgPanel> bag = Open("Bag");
    RunFrames();
    bag->Hide();
    RunFrames();
    bag->Show();
    RunFrames();
    // Every change is followed by a frame so that it is heard by itself. Later appears nowhere, as
    // it has been switched off since the template was loaded.
    EXPECT_EQ(TakeCalls({"OnShow", "OnHide"}), "Bag.OnShow Tab.OnShow Bag.OnHide Tab.OnHide Bag.OnShow Tab.OnShow");
    Lua("Later.control:Show()");
    RunFrames(2);
    EXPECT_EQ(TakeCalls({"OnShow", "OnHide"}), "Later.OnShow");
}

TEST_F(DialogLifeTest, AStandaloneSubDialogStartsHidden) {
    const Handle<SceneObject> box = SceneObject::Create("Box", DlgRoot::Instance()->GetTransform());
    // The control is built by hand on a bare object, with no panel above it.
    const Ref<UEDlgChild> child = New<UEDlgChild>(nullptr, Handle<Component>(box->AddComponent<DlgChildSetting>()));
    child->InitDialog();
    EXPECT_FALSE(child->IsShow());
    // Outside the rules, as the update flow's message box is, it shows on request.
    child->AllowUIReject(false);
    EXPECT_TRUE(child->Show());
    EXPECT_TRUE(child->IsShow());
}

// Closing an extra copy must touch neither the registered dialog nor the parked ones.
TEST_F(DialogLifeTest, AnExtraCopyClosesWithoutUnregisteringTheDialog) {
    AddDialog("Tip", kCached);
    const Ref<UEDlgPanel> first = Open("Tip");
    const Ref<UEDlgPanel> extra = Ui()->OpenDialog("Tip", true, true);
    extra->Close();
    RunFrames();
    // The template is cached, yet the extra copy is released outright: only a registered dialog is
    // parked for reuse.
    EXPECT_TRUE(extra->IsNull());
    EXPECT_EQ(Ui()->GetDlgPanel("Tip"), first);
    EXPECT_FALSE(Ui()->GetClosedDialog("Tip"));
}

// Changes the panel during its life, closes it and opens it again, and expects the template's
// state back.
TEST_F(DialogLifeTest, AReusedPanelKeepsItsOneBackdropComesBackAsItsTemplateAndHearsItsInitAgain) {
    AddDialog("Bag", R"("UseCache": true, "WithBackground": true)",
              R"({"name": "Later", "active": false, "components": [{"class": "DlgChildSetting"}]})");
    const Ref<UEDlgPanel> bag = Open("Bag");
    // Counts inactive backdrops as well, so that a second one that is merely switched off cannot
    // hide.
    const auto backdrops = [&] { return bag->GetComponentsInChildren<DlgBackground>(true).Count(); };
    EXPECT_EQ(backdrops(), 1);
    // Two rounds, because a backdrop or a callback added at each reuse would pile up.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        RunFrames();
        // Leaves a sub-dialog shown that the template has switched off. After the reuse it must be
        // off again.
        Lua("Later.control:Show()");
        bag->CloseImmediately();
        TakeCalls();
        ASSERT_EQ(Open("Bag"), bag);
        RunFrames();
        EXPECT_EQ(backdrops(), 1);
        EXPECT_TRUE(bag->IsShowBackground());
        EXPECT_FALSE(bag->Find("Later", false)->OwnObject().ActiveSelf());
        EXPECT_EQ(TakeCalls({"Bag.OnInit", "Bag.OnPostInit"}), "Bag.OnInit Bag.OnPostInit");
    }
}

// The cache switch may change between a hide and the next show, so bringing a panel back must
// depend on where it is, not on what the switch says now.
TEST_F(DialogLifeTest, AParkedDialogComesBackAfterTheCacheIsSwitchedOff) {
    AddDialog("Bag", kCached);
    const Ref<UEDlgPanel> bag = Open("Bag");
    bag->Hide();
    EXPECT_EQ(Place(bag), "HideParent");
    Ui()->EnablePanelCache(false);
    bag->Show();
    EXPECT_TRUE(bag->IsShowInHierarchy(false));
}

// Calls the manager from the script's side, to show that names, overloads and returned lists come
// through as scripts use them.
TEST_F(DialogLifeTest, ScriptsAskTheManagerAboutDialogsAndSetItsSwitches) {
    AddDialog("Bag", R"("UseCache": true, "WithBackground": true)", Box("Icon"));
    AddDialog("Tip", kCached);
    Open("Bag");
    Open("Tip");
    RunFrames();
    const Ref<UEDlgPanel> bag = Ui()->GetDlgPanel("Bag");
    EXPECT_EQ(Ui()->FindPanelByTransform(bag->GetTransform(false)), bag);
    // A failing assert ends the script before its return, so the "nil" at the end vouches for all
    // of them. The parked Tip is released while the cache is still on, which matters, since with
    // the cache off that call would leave it parked.
    EXPECT_EQ(Lua(R"(
        local bag = ui:GetDlgPanel("Bag")
        assert(UEDialog.UIManager.UIVersion == 1 and ui:ExistDlgBackground() and ui:GetFocusPanelName() == "Bag")
        assert(ui:FindPanelByTransform(Host.SceneObject.Find("Icon"):GetTransform()) == bag and not ui:Exist3DDialog() and not ui:ExistTopDialog())
        assert(ui:ContainsLayerBut(UEDialog.DlgCamLayer.UI_2D) and ui:ContainsLayerBut(UEDialog.DlgCamLayer.UI_2D, bag))
        local x, y = ui:GetLastUIEventPosition().x, ui:GetLastUIEventPosition().y
        assert(x and y and ui:IsPhone())
        ui:ResetAllLayer()
        ui:FocusPanel(bag)
        ui:HideDialog("Tip")
        ui:CloseAll()
        assert(table.concat(ui:GetAllExistDialogNames(false):ToTable(), ",") == "Bag,Tip")

        ui:EnablePanelDefaultTween(false)
        ui:OpenRichLabelWordNewLine(true)
        ui:UseEffectPool(true)
        ui:SetEffectTimeoutTime(5)
        ui:SetClearEffectTimeoutMaxNum(2)
        ui:ClearTimeoutEffect()
        ui:ClearEffectPool()
        assert(not ui:IsPanelDefaultTweenEnable() and ui:CanLoadEffect("Glow") and ui:IsPanelCacheEnable())
        ui:CloseDialog("Tip", true)
        assert(ui:GetClosedDialog("Tip") and not ui:GetDlgPanel("Tip"))
        assert(table.concat(ui:GetAllExistDialogNames(true):ToTable(), ",") == "Bag,Tip")
        ui:ReleaseAllCachePanel()
        ui:SetCachePanelLifeTime(0)
        ui:EnablePanelCache(false)
        return tostring(ui:GetClosedDialog("Tip"))
    )"),
              "nil");
    EXPECT_TRUE(Label::singleLineKeepsWords);
    // The flag is a static shared by all labels, so the script switches it off again as well
    // instead of leaving it on for others.
    Lua("ui:OpenRichLabelWordNewLine(false)");
    EXPECT_FALSE(Label::singleLineKeepsWords);
    EXPECT_EQ(log.Errors(), "");
}

// Four dialogs are open, one of them named "7", to see exactly which entries of the list protect a
// dialog.
TEST_F(DialogLifeTest, ScriptsKeepTheDialogsTheyNameWhenClosingAllOthers) {
    for (const char* name : {"Bag", "Tip", "Map", "7"})
        AddDialog(name);
    for (const char* name : {"Bag", "Tip", "Map", "7"})
        Open(name);
    RunFrames();
    // Only texts name dialogs.
    Lua("ui:CloseAllDialogBut({'Tip', false, 'Map ', 7})");
    RunFrames(2);
    // The number 7 does not save the dialog "7", and 'Map ' with its trailing blank does not save
    // Map, so Tip alone is left.
    EXPECT_EQ(Ui()->GetAllExistDialogNames(true), List<std::string>{"Tip"});
}

// Even a cached dialog is not kept when the life time is 0; it must not wait for a later frame to
// be cleared away.
TEST_F(DialogLifeTest, WithNoLifeTimeADialogClosedByATouchIsReleasedInThatFrame) {
    AddDialog("Tip", R"("UseCache": true, "OuterAreaEvent": {"EnableOuterAreaEvent": true})");
    Ui()->SetCachePanelLifeTime(0);
    const Ref<UEDlgPanel> tip = Open("Tip");
    RunFrames();
    // The touch lands outside the dialog, whose outer-area event closes it on the press, before
    // the finger is lifted.
    Testing::Finger::Down(At(400, 0));
    EXPECT_TRUE(tip->IsClosed());
    EXPECT_FALSE(Ui()->GetClosedDialog("Tip"));
    Testing::Finger::Up(At(400, 0));
}

TEST_F(DialogLifeTest, ShownDialogsAreFoundByTheirBandAndTheirCameraLayer) {
    using enum DlgCamLayer;
    AddDialog("Bag");
    AddDialog("Alert", R"("PanelDepth": "Top")");
    const Ref<UEDlgPanel> bag = Open("Bag");
    const Ref<UEDlgPanel> alert = Open("Alert");
    RunFrames();
    // The higher query takes in the band asked for and all above it, while the query by band
    // further down takes that band only. So Default gives both dialogs in the one and just Bag in
    // the other.
    EXPECT_EQ(Ui()->GetHigherShowPanelsByDepth(UIDepthType::Top), List<Ref<UEDlgPanel>>{alert});
    EXPECT_EQ(Ui()->GetHigherShowPanelsByDepth(UIDepthType::Default), (List<Ref<UEDlgPanel>>{bag, alert}));
    EXPECT_EQ(Ui()->GetShowPanelsByDepth(UIDepthType::Default), List<Ref<UEDlgPanel>>{bag});

    const struct {
        DlgCamLayer layer;
        bool is3D, isTop;
    } cases[] = {{UI_2D, false, false}, {UI_3D, true, false}, {UI_2D_Top, false, true}, {UI_3D_Top, true, true}};
    // Only Alert changes its layer, so each answer depends on it alone: 3D and top are separate
    // properties, and UI_3D_Top has both.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.layer));
        alert->SetCameraLayer(c.layer);
        EXPECT_EQ(Ui()->Exist3DDialog(nullptr), c.is3D);
        EXPECT_EQ(Ui()->ExistTopDialog(nullptr), c.isTop);
        // The dialog passed in is left out of the search, which leaves Bag, and that is neither.
        EXPECT_FALSE(Ui()->Exist3DDialog(alert) || Ui()->ExistTopDialog(alert));
    }
}

TEST_F(DialogLifeTest, AParkedDialogWaitsFiveMinutesUnlessTheCacheIsSwitchedOff) {
    AddDialog("Tip", kCached);
    const Ref<UEDlgPanel> tip = Open("Tip");
    RunFrames();
    tip->CloseImmediately();
    ASSERT_TRUE(tip->GetUIPanels()) << "a parked panel keeps what it gathered";
    // Moves the panel's time stamp back instead of waiting, runs a frame so that the manager can
    // clear up, and tells whether the panel is still parked.
    const auto idleFor = [&](float seconds) {
        tip->LastCacheTimeStamp(static_cast<float>(Host::Time::RealSeconds()) - seconds);
        RunFrames();
        return Ui()->GetClosedDialog("Tip") == tip;
    };
    EXPECT_TRUE(idleFor(299));
    Ui()->EnablePanelCache(false);
    // 400 s is well past the limit, but with the cache switched off nothing expires, and the call
    // to release all parked panels leaves it too.
    EXPECT_TRUE(idleFor(400));
    Ui()->ReleaseAllCachePanel();
    EXPECT_EQ(Ui()->GetClosedDialog("Tip"), tip);
    Ui()->EnablePanelCache(true);
    // The stamp is set anew to 300 s before the frame runs, so this tests the limit itself, not
    // the 400 s from before.
    EXPECT_FALSE(idleFor(300));
    EXPECT_FALSE(tip->GetUIPanels()) << "an expired panel is freed whole";
}

// Depths and backdrops are changed by hand to bring about a tie and a state in which no dialog may
// have the focus.
TEST_F(DialogLifeTest, FocusGoesToTheTopBackdropTheFirstOnATieAndLeavesOtherDialogsAlone) {
    AddDialog("Bag", R"("WithBackground": true)");
    AddDialog("Tip");
    const Ref<UEDlgPanel> bag = Open("Bag");
    const Ref<UEDlgPanel> tip = Open("Tip");
    RunFrames();
    tip->Focus(true);
    Ui()->FocusPanel(bag);
    // The answer joins the names of all focused dialogs. Tip keeps the focus it was given by hand,
    // since it has no backdrop to compete with.
    EXPECT_EQ(Ui()->GetFocusPanelName(), "BagTip");
    bag->Focus(false);
    Ui()->FocusPanel(tip);
    // Tip has no backdrop, so asking for it moves nothing: Bag does not get its focus back and Tip
    // keeps its own.
    EXPECT_EQ(Ui()->GetFocusPanelName(), "Tip");

    AddDialog("Map", R"("WithBackground": true)");
    const Ref<UEDlgPanel> map = Open("Map");
    RunFrames();
    tip->Focus(false);
    EXPECT_EQ(Ui()->GetFocusPanelName(), "Map");
    // Puts Bag level with Map. Although Map is the one asked for, Bag was opened first and wins
    // the tie, and Map loses the focus.
    bag->Panel()->Depth(map->UIPanelDepth());
    Ui()->FocusPanel(map);
    EXPECT_EQ(Ui()->GetFocusPanelName(), "Bag");

    // Below nought no dialog takes the focus, and the one that had it loses it.
    bag->Panel()->Depth(-1);
    map->Panel()->Depth(-1);
    Ui()->FocusPanel(map);
    EXPECT_EQ(Ui()->GetFocusPanelName(), "");
}

// When the manager itself goes, its panels are freed without OnHide or OnRelease. The references
// held here allow them to be asked afterwards.
TEST_F(DialogLifeTest, ReleasingTheManagerTellsNoScript) {
    AddDialog("Bag", "", SubDialog("Tab"));
    AddDialog("Tip", kCached);
    const Ref<UEDlgPanel> bag = Open("Bag");
    const Ref<UEDlgPanel> tip = Open("Tip");
    RunFrames();
    tip->CloseImmediately();
    ASSERT_EQ(Ui()->GetClosedDialog("Tip"), tip);
    TakeCalls();
    // One dialog is open and one is parked at this moment, and both must be freed by this one
    // call.
    UIManager::ReleaseInstance();
    RunFrames();
    EXPECT_TRUE(bag->IsNull());
    EXPECT_TRUE(tip->IsNull()) << "a parked dialog goes too";
    EXPECT_EQ(TakeCalls(), "");
}

TEST_F(DialogLifeTest, TheTouchMarkerShowsForTheLengthOfItsTween) {
    DlgTouchScreen::ShowTouchPos(Vector3(At(200, 100)));
    const Handle<DlgTouchScreenSetting> marker = Objects::FindComponent<DlgTouchScreenSetting>();
    ASSERT_TRUE(marker);
    EXPECT_THAT(marker->Offset->OwnTransform().LocalPosition(), Testing::IsNear(Vector3(200, 100, 0), 0.5f));
    // Placed in its band, and on a layer that no interface camera draws until a top dialog takes it along.
    EXPECT_GT(marker->GetComponent<Host::Panel>()->Depth(), static_cast<int>(UIDepthType::Toppest));
    EXPECT_EQ(marker->Offset->Layer(), 21);

    // A second touch within the tween moves it, and shows it for a whole tween again.
    RunSeconds(0.3);
    DlgTouchScreen::ShowTouchPos(Vector3(At(-200, 0)));
    EXPECT_THAT(marker->Offset->OwnTransform().LocalPosition(), Testing::IsNear(Vector3(-200, 0, 0), 0.5f));
    // The search includes inactive objects, so this shows that the second touch reused the marker
    // instead of making another.
    EXPECT_EQ(Objects::FindComponents<DlgTouchScreenSetting>(true).Count(), 1);
    RunSeconds(0.3);
    // 0.6 s have passed since the first touch but only 0.3 s since the second. At 0.6 s after the
    // second the marker is gone, so without a restart it would be gone here already.
    EXPECT_TRUE(marker->IsShowInHierarchy());
    RunSeconds(0.3);
    EXPECT_FALSE(marker->IsShowInHierarchy());
    // Its showing and hiding are no shows and hides of a dialog.
    EXPECT_EQ(As<UEDlgPanel>(marker->GetObject())->ShowState(), UIShowState::None);
    EXPECT_EQ(log.Errors(), "");
}

// The marker is built from a small template with one object for each kind of device, and exactly
// one of them may be on at a time.
TEST_F(DialogLifeTest, TheTouchMarkerShowsTheVariantOfTheDevice) {
    AddContent("Update/Marker.template", R"({"name": "Marker", "components": [{"class": "Panel"},
        {"class": "DlgTouchScreenSetting", "PadObj": "/Pad", "PhoneObj": "/Phone"}],
        "children": [{"name": "Pad"}, {"name": "Phone"}]})");
    const Ref<DlgTouchScreen> marker = UEDlgPanel::CreateFromResource<DlgTouchScreen>("Assets/Resources/Update/Marker");
    ASSERT_TRUE(marker);
    for (const bool isPhone : {true, false}) {
        // Despite the method's name, true brings up the phone's object and false the pad's.
        // Running both values also shows that the object switched on before is switched off again.
        marker->ShowPadObj(isPhone);
        EXPECT_EQ(marker->Find("Phone", false)->OwnObject().ActiveSelf(), isPhone);
        EXPECT_EQ(marker->Find("Pad", false)->OwnObject().ActiveSelf(), !isPhone);
    }
}

// A view's shown flag, its object's switch and its pending refresh are three separate things, and
// the test moves each one without the others.
TEST_F(DialogLifeTest, AViewKeepsItsOwnShownFlagAndPutsOffARefreshUntilItIsEnabledAgain) {
    AddDialog("Bag", "", R"({"name": "Shelf", "children": [
        {"name": "View", "components": [{"class": "DlgViewBaseSetting"}]}]})");
    const Ref<UEDlgPanel> bag = Open("Bag");
    RunFrames(2);
    const Handle<SceneObject> shelf = bag->Find("Shelf", false)->GetSceneObject();
    const Handle<DlgViewBaseSetting> view = shelf->OwnTransform().Find("View")->GetComponent<DlgViewBaseSetting>();
    // The hooks note each run of the setting's own methods, so the record shows whether the
    // setting or the script acted and in which order.
    Lua(R"(Hooks.After("UEDialog.DlgViewBaseSetting.OnInit", function() Note("Setting.OnInit") end)
           Hooks.After("UEDialog.DlgViewBaseSetting._UpdateView", function() Note("Setting.Refresh") end)
           view = UEDialog.UEDlgViewBase(Bag.control, "Shelf/View")
           view:SetLuaTable(NewScript("View", view)))");
    const std::vector<std::string> heard = {"Setting.", "UpdateView", "InHierarchy"};
    TakeCalls();

    // Under an inactive parent a refresh waits, however often it is asked for.
    shelf->SetActive(false);
    view->_TryUpdateView();
    view->_TryUpdateView();
    EXPECT_TRUE(view->IsCalledUpdateWhenInactive());
    // The first set-up forgets it and the shown flag; a later one changes nothing.
    EXPECT_TRUE(view->Show());
    // The first Init resets both the flag set by Show and the waiting refresh, so whatever is to
    // last must be asked for after it.
    view->Init();
    EXPECT_FALSE(view->IsShow());
    EXPECT_FALSE(view->IsCalledUpdateWhenInactive());
    EXPECT_TRUE(view->Show());
    view->Init();
    EXPECT_TRUE(view->IsShow() && view->IsInited());
    // Two calls of Init give one OnInit, and the refreshes asked for under the inactive parent
    // have not run.
    EXPECT_EQ(TakeCalls(heard), "View.OnIsShowInHierarchyChanged(false) Setting.OnInit");

    // Asked for again, it runs once the parent is enabled, after the show is heard, and not at the next enable.
    view->_TryUpdateView();
    // Asked for twice again, as the first Init dropped the earlier request. Both together must
    // lead to a single refresh.
    view->_TryUpdateView();
    shelf->SetActive(true);
    EXPECT_EQ(TakeCalls(heard), "View.OnIsShowInHierarchyChanged(true) Setting.Refresh View.UpdateView");
    shelf->SetActive(false);
    shelf->SetActive(true);
    // Switching off and on once more brings no refresh, because the first enable used the request
    // up.
    EXPECT_EQ(TakeCalls({"Setting.", "UpdateView"}), "");
    view->_TryUpdateView();
    EXPECT_EQ(TakeCalls(heard), "Setting.Refresh View.UpdateView");

    // The flag follows Show and Hide only, so a toggle shows a view that was switched on by other means.
    view->Hide();
    EXPECT_FALSE(view->IsShow() || view->IsShowSelf());
    view->OwnObject().SetActive(true);
    // The object was switched on from outside while the flag still says hidden. The toggle goes by
    // the flag, so it shows the view instead of hiding it.
    view->ToggleShow();
    EXPECT_TRUE(view->IsShow() && view->IsShowSelf());
    view->ToggleShow();
    EXPECT_FALSE(view->IsShow() || view->IsShowSelf());

    // Released, it no longer calls its control back.
    view->Show();
    view->Release();
    // Finishing an update after the release must not reach the script, whose control no longer
    // belongs to the view.
    view->FinishUpdateView();
    EXPECT_EQ(TakeCalls({"UpdateView"}), "");

    // A free object need not carry its control's name.
    AddContent("Interface/Dialog/DynWidget/Card.template",
               R"({"name": "Card", "components": [{"class": "DlgCustomObjectSetting"}]})");
    EXPECT_TRUE(bag->CreateWidget<DlgCustomObjectSetting>("Card"));
    EXPECT_EQ(log.Errors(), "");
}

class TabletTest : public Testing::DialogTest {
protected:
    // A native size of 240 by 180 is a 4:3 screen, and that shape is what makes the run a
    // tablet's.
    TabletTest() : DialogTest(240, 180) {}
};

// Bag exists for both devices and Map for the phone only, so the first shows the preference and
// the second the fallback, which must not be logged as an error.
TEST_F(TabletTest, TakesItsOwnTemplateAndFallsBackToThePhones) {
    AddDialog("Bag");
    AddDialog("Bag", "", "", "", "Pad");
    AddDialog("Map");
    EXPECT_THAT(Open("Bag")->PrefabPath(), testing::EndsWith("&Pad&Bag.template"));
    EXPECT_THAT(Open("Map")->PrefabPath(), testing::EndsWith("&Phone&Map.template"));
    EXPECT_EQ(log.Errors(), "");
}

} // namespace
