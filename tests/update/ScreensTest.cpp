/*
 * Runs the updater's start-up screens in a launched client and checks them by their widgets, by
 * the record behind them and by drawn pictures. UEUpdate keeps an InfoParam record, SetInfoParam
 * puts such a record on the DlgUpdate screen, and DlgUpdateMsgBox is a child of that screen that
 * asks the player and reports the answer. A test first prepares texts, device facts or releases,
 * then launches, runs frames until a condition holds, and then looks or clicks. Holding back a
 * file on the server stops a run at a chosen point, and the hold has to be lifted before that run
 * can finish.
 */
#include "audio/video/UEVideoPlayer.h"
#include "host/reflect/EnumNames.h"
#include "host/render/Graphics.h"
#include "host/render/RenderTexture.h"
#include "host/render/Texture.h"
#include "host/system/Application.h"
#include "host/system/Device.h"
#include "host/system/Screen.h"
#include "host/text/Strings.h"
#include "host/toolkit/control/ProgressBar.h"
#include "host/toolkit/panel/Panel.h"
#include "host/toolkit/text/Label.h"
#include "host/toolkit/tween/ValueTweens.h"
#include "host/toolkit/widget/AtlasSprite.h"
#include "host/toolkit/widget/TextureWidget.h"
#include "platform/Platform.h"
#include "support/Pointer.h"
#include "support/RenderTest.h"
#include "ui/dialog/UIManager.h"
#include "ui/effect/frame/UIFrameAnimations.h"
#include "ui/text/button/DlgButton.h"
#include "update/UEUpdate.h"
#include "update/UEUpdateUtil.h"
#include "update/UpdateFixture.h"
#include "update/manifest/UEVersionBase.h"
#include "update/screens/DlgLogo.h"
#include "update/screens/DlgUpdate.h"
#include "update/screens/DlgUpdateMsgBox.h"

#include <set>

using namespace Testing;
using namespace UE::Update;
using testing::HasSubstr;

namespace {

class ScreensTest : public UpdateFixture {
protected:
    // Looks the widgets up through the current updater at each call. After another Launch the
    // answer is therefore the new run's screen, while a handle kept from before is not. Once a run
    // has ended there is no dialog to ask.
    static Handle<DlgUpdateSetting> Widgets() { return UEUpdate::Get()->UpdateDialog()->Wrapped<DlgUpdateSetting>(); }
    static Handle<DlgUpdateMsgBoxSetting> Box() { return Widgets()->MessageBox; }
    // Asks for the whole chain of parents, so a button in a hidden box counts as hidden even when
    // its own switch is on. The handle has to be alive.
    static bool IsShown(const Handle<Component>& widget) { return widget->OwnObject().ActiveInHierarchy(); }
    static bool RunToBox() {
        return RunUntil([] { return IsShown(Box()); });
    }

    // Answers a question the way a player does: the camera under the root of the button's own tree
    // turns its place into screen coordinates, and a finger taps there. So the button also has to
    // be visible and within reach, which a direct OnClick would not test.
    static void Click(const Handle<UEDialog::DlgButton>& button) {
        ASSERT_TRUE(IsShown(button));
        const Handle<Camera> camera = button->OwnTransform().Root()->GetSceneObject()->GetComponentInChildren<Camera>();
        const Vector3 place = camera->WorldToScreenPoint(button->OwnTransform().Position());
        Finger::Tap({place.x, place.y});
    }

    /// Saves the screen, and answers how many of its pixels have the gold of the logo, the bar and the buttons.
    static int GoldPixels(const std::string& name) {
        const Picture picture = TestScreen::Draw();
        TestScreen::Save(picture, name);
        return CountPixels(picture, Shows(Color(0.95f, 0.77f, 0.44f), 16));
    }

    /// A game's own English texts, in which each title of a box has a text of its own and the faces of an error
    /// have an empty name between them.
    void WriteOwnTexts() {
        std::string table = ReadFile(SourcePath("content/Assets/Resources/Update/Language/Language_EN/UpdateText.txt"));
        for (const auto& [shipped, own] :
             {std::pair{"ERR_HINT = The game cannot start", "ERR_HINT = Stopped"},
              std::pair{"ERR_MEMERY_TITLE = The game cannot start", "ERR_MEMERY_TITLE = Short"},
              std::pair{"ERR_EMOTION = sad1;sad2", "ERR_EMOTION = sad1;;sad2"}}) {
            // Replace leaves a text without a match as it is, so a changed shipped line would
            // otherwise go unnoticed and the tests would run with the wrong titles.
            ASSERT_NE(table.find(shipped), std::string::npos) << shipped;
            table = Text::Replace(table, shipped, own);
        }
        folders.WriteApp("Assets/Resources/Update/Language/Language_EN/UpdateText.txt", table);
        // The table has to be read again after it is written; the check below shows that the copy
        // in the application's folder is the one in use.
        UEUpdateUtil::SetUpdateTextByLanguage();
        ASSERT_EQ(UEUpdateUtil::GetText("ERR_HINT"), "Stopped");
    }

    /// UPDATE_FULL_SCREENSHOTS gives pictures that are worth looking at.
    const bool isFullSize = std::getenv("UPDATE_FULL_SCREENSHOTS");
    // Initialised after isFullSize, which it reads, so the two must stay in this order. The
    // variable counts as set whatever its value, also when it is empty.
    TestScreen screen{isFullSize ? 1280 : 320, isFullSize ? 720 : 180};
};

// The times add up from the moment the logo screen is found: 0.4 seconds fall within the logo's
// 0.5, 0.6 within the notice that lasts until 0.7, and 1.0 lies past both.
TEST_F(ScreensTest, TheLogoAndTheNoticeEachGetTheirTime) {
    Boot("", "UELogoShowTime:0.5\nUEHealthShowTime:0.2\n");
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(Objects::FindComponent<DlgLogoSetting>()); }));
    const Handle<TextureWidget> widget = Objects::FindComponent<DlgLogoSetting>()->logoTex;
    RunSeconds(0.4);
    EXPECT_GT(GoldPixels("update-logo"), 20);
    const Ref<Texture> logo = widget->MainTexture();

    RunSeconds(0.2);
    EXPECT_EQ(GoldPixels("update-notice"), 0);
    EXPECT_NE(widget->MainTexture(), logo);
    EXPECT_EQ(widget->Width(), widget->MainTexture()->Width());
    EXPECT_EQ(Frame()->ClientState(), State::LOGO);

    RunSeconds(0.4);
    EXPECT_GE(Frame()->ClientState(), State::UPDATE);
    EXPECT_FALSE(widget);
}

TEST_F(ScreensTest, OnACarrierNetworkNothingIsFetchedBeforeAClickOnOk) {
    Publish({{"1.bundle", "old"}}, kOverseas);
    // The manifest of the first release becomes the one inside the application, so the client
    // starts at version 1 and finds the second release newer.
    folders.WritePackaged("version.txt", ReadFile(packed.Path("StreamingAssets/version.txt")));
    Publish(FiveBundles(314573), kOverseas);
    Device::Facts().reachability = Reachability::Carrier;
    // Without the manifest the updater cannot get past connecting, which gives time to read its
    // notice.
    server.Hold("version.txt");
    Launch(kOverseas);
    ASSERT_TRUE(RunUntil([] { return Widgets()->LabelCenterNotice->Text() == "Checking for updates..."; }));
    GoldPixels("update-connecting");

    // The hold moves on to another file: the manifest comes through, and the download will stop at
    // the fourth bundle.
    server.Hold("4.bundle");
    ASSERT_TRUE(RunToBox());
    RunFrames(5);
    // Five bundles of 314573 bytes make 1572865, a byte more than 1.5 times 1048576.
    EXPECT_THAT(Box()->_text->Text(), HasSubstr("1.5MB"));
    EXPECT_EQ(Box()->_sprite->SpriteName(), "happy1");
    EXPECT_EQ(UEUpdate::Get()->mDlgInfoParam->CenterNotice, "");
    EXPECT_GT(GoldPixels("update-question"), 100);
    EXPECT_FALSE(IsShown(Box()->_btnOKCenter));
    EXPECT_EQ(BundlesAsked(), "");
    const Handle<DlgUpdateSetting> widgets = Widgets();
    // The screen's box has no yes and no buttons.
    const std::pair<const char*, Handle<Label>> buttons[] = {{"ButtonOK", widgets->ButtonOK},
                                                             {"ButtonCancel", widgets->ButtonCancel},
                                                             {"ButtonOKCenter", widgets->ButtonOKCenter}};
    for (const auto& [key, label] : buttons)
        EXPECT_EQ(label->Text(), UEUpdateUtil::GetText(key)) << key;
    // The record holds all five texts, for a screen that has them.
    const Ref<InfoParam> info = UEUpdate::Get()->mDlgInfoParam;
    const std::pair<const char*, std::string InfoParam::*> texts[] = {{"ButtonOK", &InfoParam::ButtonOK},
                                                                      {"ButtonYes", &InfoParam::ButtonYes},
                                                                      {"ButtonNO", &InfoParam::ButtonNO},
                                                                      {"ButtonCancel", &InfoParam::ButtonCancel},
                                                                      {"ButtonOKCenter", &InfoParam::ButtonOKCenter}};
    for (const auto& [key, text] : texts)
        EXPECT_EQ((*info).*text, UEUpdateUtil::GetText(key)) << key;

    Click(Box()->_btnOK);
    ASSERT_TRUE(RunUntil([&] { return BundlesAsked() == "1 2 3 4"; }));
    GoldPixels("update-downloading");
    EXPECT_FALSE(IsShown(Box()));
    // Three bundles have arrived and the fourth is held: 3 * 314573 = 943719 bytes, which is 921.6
    // times 1024, and three of five give the bar 0.6.
    EXPECT_EQ(Widgets()->LabelProgress->Text(), "921.6KB / 1.5MB");
    EXPECT_FLOAT_EQ(Widgets()->SliderProgress->Value(), 0.6f);
    EXPECT_EQ(Widgets()->LabelLocalVersion->Text(), "Installed  802.18.5.1");
    EXPECT_EQ(Widgets()->LabelServerVersion->Text(), "Latest  802.18.5.2");

    server.Hold();
    ASSERT_TRUE(RunToLogin());
    EXPECT_EQ(Widgets()->LabelLocalVersion->Text(), "Installed  802.18.5.2");
    // The loading of the game reports counts in place of bytes: 9 of 20 gives 45 percent.
    UEUpdate::Get()->LoadDepBundleCallback(9, 20);
    GoldPixels("update-loading");
    EXPECT_EQ(Widgets()->LabelProgress->Text(), "45 % ");
    EXPECT_FALSE(Application::QuitRequested());
}

TEST_F(ScreensTest, WithoutShowTimesTheLogoShowsNoPicture) {
    Boot("", "UELogoShowTime:0\nUEHealthShowTime:0\n");
    bool pictureShown = false;
    // The condition doubles as a watch: it looks for a picture each time it is asked, so one is
    // noticed even if it is gone by the time the update begins.
    ASSERT_TRUE(RunUntil([&] {
        const Handle<DlgLogoSetting> logo = Objects::FindComponent<DlgLogoSetting>();
        pictureShown |= logo && logo->logoTex->MainTexture();
        return Frame()->ClientState() >= State::UPDATE;
    }));
    EXPECT_FALSE(pictureShown);
}

TEST_F(ScreensTest, AnEditionShowsItsOwnHealthNotice) {
    folders.WriteApp("Assets/Resources/Update/MultiPackage/MultiPackage.txt", "HealthyNoticePath = edition.png\n");
    folders.WritePackaged("edition.png", ReadFile(SourcePath("content/Assets/Resources/Update/UELogoCommon.png")));
    Boot("", "MultiPackTest:true\nUELogoShowTime:0.5\nUEHealthShowTime:0.5\n");
    // An edition shows no logo, and its notice stands in for the built-in one.
    ASSERT_TRUE(RunUntil([] {
        const Handle<DlgLogoSetting> logo = Objects::FindComponent<DlgLogoSetting>();
        return logo && logo->logoTex->MainTexture();
    }));
    // The width tells the pictures apart: 720 is that of the file copied to edition.png.
    EXPECT_EQ(Objects::FindComponent<DlgLogoSetting>()->logoTex->MainTexture()->Width(), 720);
    EXPECT_EQ(UEPlatform::Platform::UELogoShowTime, 0);
}

TEST_F(ScreensTest, EachPhaseShowsItsOwnGroupsAndTexts) {
    // Keeps the updater connecting for the whole test, so that its own progress does not change
    // the screen between the records posted here.
    server.Hold("version.txt");
    Launch();
    const Handle<DlgUpdate> screen = UEUpdate::Get()->UpdateDialog();
    const Handle<DlgUpdateSetting> widgets = Widgets();
    EXPECT_EQ(IsShown(widgets->ObjPhone), UEDialog::UIManager::Instance()->IsPhone());
    EXPECT_NE(IsShown(widgets->ObjPad), IsShown(widgets->ObjPhone));
    EXPECT_EQ(widgets->SliderProgress->Value(), 0);
    // While the updater connects it has no sizes, so the record alone decides what shows.
    const auto info = New<InfoParam>();
    info->CenterNotice = "centre";
    info->BottomNotice = "bottom";
    info->ShowText = "step";
    info->ServerVersionInfo->mGameID = 802;
    info->ServerVersionInfo->mSepVersion = 3;
    info->ServerVersionInfo->mBranchVersion = 5;
    info->ServerVersionInfo->mVersion = 120;
    // Names the groups that are switched on, by each object's own switch and not its parents'. The
    // names come in the order of this list, so the expected texts have to keep that order too.
    const auto shown = [&] {
        std::string names;
        for (const auto& [name, object] :
             {std::pair{"connecting", widgets->Connecting}, std::pair{"updating", widgets->Updating},
              std::pair{"loading", widgets->InitTween},
              std::pair{"centre", widgets->LabelCenterNotice->GetSceneObject()},
              std::pair{"local", widgets->LabelLocalVersion->GetSceneObject()},
              std::pair{"server", widgets->LabelServerVersion->GetSceneObject()}}) {
            if (object->ActiveSelf())
                names += std::string(names.empty() ? "" : " ") + name;
        }
        return names;
    };
    const std::string updating = UEUpdateUtil::GetText("UPDATE_UPDATEING").value_or("?");
    // The version labels keep what the last phase showed in them; the phase of loading the game shows the step.
    const std::tuple<UpdateSession, const char*, std::string> phases[] = {
        {UpdateSession::Connecting, "connecting centre local server", ""},
        {UpdateSession::Updating, "updating server", updating},
        {UpdateSession::Init, "updating server", updating},
        {UpdateSession::Connecting, "connecting centre local server", updating},
        {UpdateSession::Init, "updating local server", updating},
        {UpdateSession::Login, "updating loading centre server", "step"},
    };
    // The rows depend on each other. Updating switches the local version off, so the Init after it
    // shows the server's alone; Connecting switches it on again, and the second Init keeps both.
    // The description likewise stays from Updating until Login puts the step there.
    for (const auto& [session, groups, description] : phases) {
        info->Session = session;
        screen->SetInfoParam(info);
        EXPECT_EQ(shown(), groups) << static_cast<int>(session);
        EXPECT_EQ(widgets->LabelDesc->Text(), description) << static_cast<int>(session);
    }
    EXPECT_EQ(widgets->LabelCenterNotice->Text(), "centre");
    EXPECT_EQ(widgets->LabelBottomNotice->Text(), "bottom");
    EXPECT_EQ(widgets->LabelProgress->Text(), "");
    EXPECT_EQ(widgets->SliderProgress->Value(), 1);
    EXPECT_THAT(widgets->LabelServerVersion->Text(), HasSubstr(" 802.3.5.120"));
    EXPECT_TRUE(widgets->LogoAlpha->Enabled());
    screen->SetInfoParam(nullptr);

    // A manifest without a game id shows the one that its caller gives.
    const auto manifest = New<UEVersionBase>();
    manifest->GameID = UEPlatform::GAME_ID::NONE;
    manifest->Version = 7;
    const auto version = New<VersionInfo>();
    // Version 7 with no game id takes the caller's 802 and leaves the two middle numbers 0, hence
    // 802.0.0.7. The SPECIAL id further down is kept as 8, although the default is again 802.
    version->InitWithAssetVersionAndDefaultGameID(manifest, 802);
    EXPECT_EQ(version->GetVersionString("{0}"), "802.0.0.7");
    manifest->GameID = UEPlatform::GAME_ID::SPECIAL;
    version->InitWithAssetVersionAndDefaultGameID(manifest, 802);
    EXPECT_EQ(version->mGameID, 8);

    // Only the overseas channel trades the progress for the review group in store review.
    using UEPlatform::GAME_ID, UEPlatform::Platform, UEPlatform::PlatformInternal;
    // The channel and the review switch are static, so what is changed here would reach the tests
    // that follow; both are set back after the loop.
    const GAME_ID gameId = Platform::GameID;
    info->Session = UpdateSession::Updating;
    const std::tuple<GAME_ID, bool, bool> channels[] = {{gameId, true, false},
                                                        {GAME_ID::AMERICA_ANDROID_INTRANET_PUBLISTH, true, true},
                                                        {GAME_ID::AMERICA_ANDROID_INTRANET_PUBLISTH, false, false}};
    for (const auto& [channel, inReview, showsReview] : channels) {
        Platform::GameID = channel;
        PlatformInternal::MultiPackTest = inReview;
        screen->SetInfoParam(info);
        EXPECT_EQ(widgets->IOSReviewObj->ActiveSelf(), showsReview) << static_cast<int>(channel) << inReview;
        EXPECT_EQ(widgets->ProgressObj->ActiveSelf(), !showsReview) << static_cast<int>(channel) << inReview;
    }
    Platform::GameID = gameId;
    PlatformInternal::MultiPackTest = false;

    // Each posting is shown once, also when it says what the last one did; a posting of no box hides it.
    const Ref<DlgUpdateMsgBox> box = screen->GetDlgChild<DlgUpdateMsgBox>();
    info->MessageTitle = "title";
    for (const bool showMessage : {true, true, false}) {
        // Puts the box into the opposite state first, so that each posting has something to
        // change. The type has to be set anew in each round, because showing the record resets it
        // to UPDATE_NONE, which marks the posting as taken.
        box->Show(!showMessage);
        info->ShowMessage = showMessage;
        info->MessageType = UPDATE_MESSAGE_TYPE::UPDATE_HINT;
        screen->SetInfoParam(info);
        EXPECT_EQ(IsShown(Box()), showMessage);
        EXPECT_EQ(info->MessageType, UPDATE_MESSAGE_TYPE::UPDATE_NONE);
    }
    EXPECT_EQ(Box()->_title->Text(), "title");

    // A break point is handed on and cleared once; the same key again stays where it is.
    for (const char* data : {"first", "second"}) {
        info->BreakPointKey = "GAME_UPDATE_FAILED";
        info->BreakPointData = data;
        screen->SetInfoParam(info);
    }
    EXPECT_EQ(info->BreakPointKey, "GAME_UPDATE_FAILED");
    EXPECT_EQ(info->BreakPointData, "second");
    info->BreakPointKey = "GAME_UPDATE_DONE";
    screen->SetInfoParam(info);
    EXPECT_EQ(info->BreakPointKey, "");
    EXPECT_EQ(info->BreakPointData, "");
    server.Hold();
}

TEST_F(ScreensTest, CancelQuits) {
    Publish(FiveBundles());
    activity->Returns("SDKGetLanguage", std::string("zh"));
    Launch(kMainland, "ForceNoWifi:true\n");
    ASSERT_TRUE(RunToBox());
    GoldPixels("update-question-chinese");
    // The question waits with the run's work still loading.
    EXPECT_EQ(UEUpdate::Get()->GetUpdateLoadingState(), UPDATE_LOADING_STATE::LOADING);
    Click(Box()->_btnCancel);
    EXPECT_TRUE(Application::QuitRequested());
    EXPECT_EQ(BundlesAsked(), "");
    // Until the application ends, the answer also keeps the downloads from starting.
    EXPECT_EQ(UEUpdate::Get()->GetUpdateLoadingState(), UPDATE_LOADING_STATE::NONE);
    // The answer just asks for the end of the application, and frames go on until then. These five
    // show that no download slips in meanwhile.
    RunFrames(5);
    EXPECT_EQ(BundlesAsked(), "");
    // A player who declines is not taken on to the downloads.
    UEUpdate::Get()->SetIsUpdateOnNoneWifi(false);
    EXPECT_EQ(UEUpdate::Get()->GetUpdateLoadingState(), UPDATE_LOADING_STATE::NONE);
}

TEST_F(ScreensTest, AfterAnUnfinishedDownloadTheQuestionNamesOnlyWhatIsLeft) {
    Publish({{"1.bundle", "old"}}, kOverseas);
    folders.WritePackaged("version.txt", ReadFile(packed.Path("StreamingAssets/version.txt")));
    Publish(FiveBundles(314573), kOverseas);
    // The first two bundles arrive and the third is held, so the run breaks off with 2 of 5 done.
    server.Hold("3.bundle");
    Launch(kOverseas);
    ASSERT_TRUE(RunUntil([&] { return BundlesAsked() == "1 2 3"; }));
    // The progress file names the versions from and to.
    const Ref<UEUpdate> first = UEUpdate::Get();
    const int from = first->GetLocalAssetVersion()->Version;
    const int to = first->GetServerAssetVersion()->Version;
    // With equal versions the check of the file could not tell which of the two is written first.
    ASSERT_NE(from, to);
    EXPECT_THAT(ReadFile(UEUpdateUtil::UPDATE_PROGRESS_FILE()),
                HasSubstr(fmt::format("\xEF\xBB\xBF{} {}\n", from, to)));

    Device::Facts().reachability = Reachability::Carrier;
    Launch(kOverseas);
    ASSERT_TRUE(RunToBox());
    EXPECT_THAT(Box()->_text->Text(), HasSubstr("921.6KB"));
    // The two finished bundles are taken off: 3 * 314573 = 943719 bytes are left of 1572865, and
    // the box names them as 921.6KB.
    EXPECT_EQ(UEUpdate::Get()->GetToUpdateSize(), 3 * 314573);

    // The downloads begin with both notices empty, whatever they said before.
    const Ref<InfoParam> info = UEUpdate::Get()->mDlgInfoParam;
    // Old texts are put in on purpose, since fields that were empty already would prove nothing.
    info->CenterNotice = info->BottomNotice = "stale";
    Click(Box()->_btnOK);
    ASSERT_TRUE(RunUntil([&] { return BundlesAsked() == "3"; }));
    EXPECT_EQ(info->CenterNotice, "");
    EXPECT_EQ(info->BottomNotice, "");
    // The record no longer asks for the question's box.
    EXPECT_FALSE(info->ShowMessage);
    EXPECT_EQ(info->MessageType, UPDATE_MESSAGE_TYPE::UPDATE_NONE);
    server.Hold();
    ASSERT_TRUE(RunToLogin());
    EXPECT_EQ(BundlesAsked(), "3 4 5");
}

TEST_F(ScreensTest, EachObstacleHasItsOwnBox) {
    WriteOwnTexts();
    // This manifest says 19 where the installed version is 18.5, which the last case reports as
    // out of date.
    server.root.Write("wexo/2_18/5/version.txt", "1\n1 5 19 False 0 2\n0\n0\n");
    // The first two end the start, which is logged.
    const std::tuple<int, Reachability, const char*, const char*, int> cases[] = {
        {699, Reachability::LocalNetwork, "enough memory", "ERR_MEMERY_TITLE", 1},
        {700, Reachability::None, "no network", "ERR_MEMERY_TITLE", 1},
        {700, Reachability::LocalNetwork, "out of date", "ERR_UPDATE_HINT", 0},
    };
    // 699 and 700 megabytes are the two sides of the memory limit: 699 stops the start although
    // there is a network, and 700 gets as far as the network check.
    for (const auto& [megabytes, reachability, words, title, startErrors] : cases) {
        Device::Facts().memoryMegabytes = megabytes;
        Device::Facts().reachability = reachability;
        // The log gathers the lines of earlier rounds too, so just the difference belongs to this
        // launch.
        const int logged = log.Count("Update Start Error!");
        Launch();
        ASSERT_TRUE(RunToBox());
        EXPECT_EQ(log.Count("Update Start Error!") - logged, startErrors) << words;
        EXPECT_THAT(Box()->_text->Text(), HasSubstr(words));
        EXPECT_EQ(Box()->_title->Text(), UEUpdateUtil::GetText(title)) << words;
        EXPECT_FALSE(IsShown(Box()->_btnCancel));
        const auto faces = As<EmotionNames>(UEUpdate::Get()->mDlgInfoParam->Info1);
        ASSERT_TRUE(faces);
        // The text holds sad1;;sad2, so the empty name between the separators has to be dropped.
        EXPECT_EQ(faces->names, (List<std::string>{"sad1", "sad2"})) << words;
    }
    GoldPixels("update-error");

    // A sprite that shows the first face already keeps its animation; the other one changes.
    const Handle<AtlasSprite> face = Box()->_sprite;
    const Handle<AtlasSprite> reflection = Box()->_reflectsprite;
    ASSERT_EQ(face->SpriteName(), "sad1");
    const auto faceFrames = face->GetComponent<UEDialog::UIChangeSpriteAnim>();
    const auto reflectionFrames = reflection->GetComponent<UEDialog::UIChangeSpriteAnim>();
    // A marker: had the animation been set again, the list below would be sad1 and sad3. The
    // reflection gets another sprite name, so the same call has to change that one.
    faceFrames->_animSpriteNames = {"kept"};
    reflection->SpriteName("other");
    UEUpdate::Get()->UpdateDialog()->GetDlgChild<DlgUpdateMsgBox>()->ChangeEmotion({"sad1", "sad3"});
    EXPECT_EQ(faceFrames->_animSpriteNames, List<std::string>{"kept"});
    EXPECT_EQ(reflection->SpriteName(), "sad1");
    EXPECT_EQ(reflectionFrames->_animSpriteNames, (List<std::string>{"sad1", "sad3"}));
    // A longer list of faces is played whole, and no faces change nothing.
    const Ref<DlgUpdateMsgBox> box = UEUpdate::Get()->UpdateDialog()->GetDlgChild<DlgUpdateMsgBox>();
    box->ChangeEmotion({"sad2", "sad1", "sad3"});
    // The empty list must leave the three faces playing, or sad3 would not turn up in the up to 2
    // seconds of watching, 40 steps of 0.05.
    box->ChangeEmotion({});
    std::set<std::string> shown;
    for (int step = 0; step < 40 && !shown.contains("sad3"); ++step) {
        RunSeconds(0.05);
        shown.insert(reflection->SpriteName());
    }
    EXPECT_TRUE(shown.contains("sad3"));
    Click(Box()->_btnOKCenter);
    EXPECT_TRUE(Application::QuitRequested());
}

TEST_F(ScreensTest, TheBoxShowsTheButtonsOfItsStyleAndEachAnswersOnce) {
    Device::Facts().memoryMegabytes = 699;
    Launch();
    ASSERT_TRUE(RunToBox());
    const Ref<DlgUpdateMsgBox> box = UEUpdate::Get()->UpdateDialog()->GetDlgChild<DlgUpdateMsgBox>();
    const Handle<DlgUpdateMsgBoxSetting> widgets = Box();
    const auto shown = [&] {
        std::string names;
        for (const auto& [name, button] : {std::pair{"ok", widgets->_btnOK}, std::pair{"cancel", widgets->_btnCancel},
                                           std::pair{"centre", widgets->_btnOKCenter}}) {
            if (IsShown(button))
                names += std::string(names.empty() ? "" : " ") + name;
        }
        return names;
    };
    // A value that is neither of the two named styles shows none of the three buttons.
    const std::pair<MB_STYLE, const char*> styles[] = {
        {MB_STYLE::OK_CANCEL, "ok cancel"}, {MB_STYLE::OK, "centre"}, {static_cast<MB_STYLE>(2), ""}};
    for (const auto& [style, names] : styles) {
        box->ChangeStyle(style, false);
        EXPECT_EQ(shown(), names) << static_cast<int>(style);
    }

    // Each swap exchanges the pair's places; a second one puts them back.
    const Vector3 ok = widgets->_btnOK->OwnTransform().Position();
    const Vector3 cancel = widgets->_btnCancel->OwnTransform().Position();
    // Positions are exchanged on the widgets themselves, so a swap carries over to the next call.
    // An even number of swaps gives back the first layout, and Init below is told not to swap.
    box->ChangeStyle(MB_STYLE::OK_CANCEL, true);
    EXPECT_EQ(widgets->_btnOK->OwnTransform().Position(), cancel);
    box->ChangeStyle(MB_STYLE::OK_CANCEL, true);
    EXPECT_EQ(widgets->_btnOK->OwnTransform().Position(), ok);

    // The three values come back as they were given, and a value that names no faces leaves the face alone.
    const std::string face = widgets->_sprite->SpriteName();
    std::string answers;
    const Ref<Object> info = New<Object>(), second = New<Object>(), third = New<Object>();
    box->Init(
        "title", "text", MB_STYLE::OK_CANCEL, false,
        [&](MB_BUTTON button, const Ref<Object>& info1, const Ref<Object>& info2, const Ref<Object>& info3) {
            // A question mark would mark an answer whose three objects are not the ones given to
            // Init in the same order, so the comparison at the end covers both the buttons and the
            // objects.
            answers +=
                fmt::format("{}{} ", EnumName(button), info1 == info && info2 == second && info3 == third ? "" : "?");
        },
        info, second, third);
    EXPECT_EQ(widgets->_sprite->SpriteName(), face);
    EXPECT_EQ(widgets->_title->Text(), "title");
    for (const Handle<UEDialog::DlgButton>& button : {widgets->_btnOK, widgets->_btnOKCenter, widgets->_btnCancel}) {
        // An answer hides the box, so it is shown again before the next one. OnClick is called
        // directly because the centre button is not visible in this style and could not be tapped.
        box->Show(true);
        button->OnClick();
        EXPECT_FALSE(IsShown(widgets));
    }
    EXPECT_EQ(answers, "OK OK CANCLE ");

    // The box goes to the place of its slot.
    box->SetPos({.Index = 1, .Pos = {10, 20}, .IsInUse = true});
    EXPECT_EQ(widgets->OwnTransform().LocalPosition(), Vector3(10, 20, 0));

    // The box has a panel of its own.
    const int depth = box->Depth();
    EXPECT_EQ(depth, widgets->GetComponent<Panel>()->Depth());
    box->Depth(depth + 2);
    EXPECT_EQ(widgets->GetComponent<Panel>()->Depth(), depth + 2);
}

TEST_F(ScreensTest, ABoxWithTheSecondPairNeverShowsItButItAnswersAndSwapsLikeTheFirst) {
    // The shipped box, with a second pair below the first and without a panel of its own.
    std::string screen = ReadFile(SourcePath("content/Assets/Resources/Update/DlgUpdate.template"));
    const size_t ok = screen.find("        {\"name\": \"OK\", ");
    const size_t cancel = screen.find("        {\"name\": \"Cancel\", ");
    const size_t centre = screen.find("        {\"name\": \"OKCenter\", ");
    // npos is the largest size_t, so a missing OK or Cancel already fails the order, and just the
    // last one needs a test of its own. The order also matters for the cuts below, whose lengths
    // are differences of these places.
    ASSERT_TRUE(ok < cancel && cancel < centre && centre != std::string::npos);
    const std::string yes = Text::Replace(screen.substr(ok, cancel - ok), "\"OK\", \"position\": [-116, -104, 0]",
                                          "\"Yes\", \"position\": [-116, -180, 0]");
    const std::string no =
        Text::Replace(screen.substr(cancel, centre - cancel), "\"Cancel\", \"position\": [116, -104, 0]",
                      "\"No\", \"position\": [116, -180, 0]");
    // Each piece runs up to the start of the next entry and so brings its own comma and line break
    // along; put in before OKCenter, the list stays well formed.
    screen.insert(centre, yes + no);
    screen = Text::Replace(screen, "\"_btnOKCenter\": \"./OKCenter\",",
                           "\"_btnOKCenter\": \"./OKCenter\", \"_btnYes\": \"./Yes\", \"_btnNo\": \"./No\",");
    screen = Text::Replace(screen, "{\"class\": \"Panel\", \"mDepth\": 10},", "");
    folders.WriteApp("Assets/Resources/Update/DlgUpdate.template", screen);
    Device::Facts().memoryMegabytes = 699;
    Launch();
    ASSERT_TRUE(RunToBox());
    const Ref<DlgUpdateMsgBox> box = UEUpdate::Get()->UpdateDialog()->GetDlgChild<DlgUpdateMsgBox>();
    const Handle<DlgUpdateMsgBoxSetting> widgets = Box();
    ASSERT_TRUE(widgets->_btnYes && widgets->_btnNo);
    // Without a panel there is no depth to read, and -1 says so.
    EXPECT_EQ(box->Depth(), -1);
    for (const MB_STYLE style : {MB_STYLE::OK_CANCEL, MB_STYLE::OK}) {
        box->ChangeStyle(style, false);
        EXPECT_FALSE(IsShown(widgets->_btnYes) || IsShown(widgets->_btnNo)) << static_cast<int>(style);
    }
    const Vector3 yesPlace = widgets->_btnYes->OwnTransform().Position();
    const Vector3 noPlace = widgets->_btnNo->OwnTransform().Position();
    box->ChangeStyle(MB_STYLE::OK_CANCEL, true);
    // Although neither of the pair is shown, the swap moves it along with the first.
    EXPECT_EQ(widgets->_btnYes->OwnTransform().Position(), noPlace);
    EXPECT_EQ(widgets->_btnNo->OwnTransform().Position(), yesPlace);

    std::string answers;
    box->Init("title", "text", MB_STYLE::OK_CANCEL, false,
              [&](MB_BUTTON button, const Ref<Object>&, const Ref<Object>&, const Ref<Object>&) {
                  answers += EnumName(button) + std::string(" ");
              },
              {}, {}, {});
    for (const Handle<UEDialog::DlgButton>& button : {widgets->_btnYes, widgets->_btnNo}) {
        box->Show(true);
        // A direct call again, since these two buttons are hidden and a tap could not reach them.
        button->OnClick();
        EXPECT_FALSE(IsShown(widgets));
    }
    EXPECT_EQ(answers, "OK CANCLE ");
}

TEST_F(ScreensTest, AnErrorBoxThatGoesWithItsScreenUnansweredQuitsNothing) {
    Device::Facts().memoryMegabytes = 699;
    Launch();
    ASSERT_TRUE(RunToBox());
    const Handle<DlgUpdateMsgBoxSetting> box = Box();
    const Ref<UEUpdate> updater = UEUpdate::Get();
    // Ending the run takes the box away without an answer. Clicking its button would have asked
    // the application to quit, so the check at the end shows that going away does not count as a
    // click.
    updater->EndUpdate();
    // The ended run has no screen, and what asks about it before the next frame's tick makes no new one.
    EXPECT_FALSE(updater->UpdateDialog());
    UEUpdate::SetLoadGameProgerss(CUSTOM_LOAD_PROGERSS::CUSTOM_LOAD_BEGIN);
    EXPECT_FALSE(UEUpdateUtil::GetUpdateRenderTexture());
    EXPECT_TRUE(UEUpdate::IsEndUpdate());
    RunFrames(2);
    EXPECT_FALSE(box);
    EXPECT_FALSE(Application::QuitRequested());
}

TEST_F(ScreensTest, AnEditionShowsItsBackgroundAndStartsAlsoWithoutIt) {
    folders.WriteApp("Assets/Resources/Update/MultiPackage/MultiPackage.txt", "BgTexPath = review.png\n");
    Launch(kMainland, "MultiPackTest:true\n");
    // There is no review.png yet, so the run has to go on and show the screen without it.
    ASSERT_TRUE(RunThroughUpdate());
    EXPECT_TRUE(IsShown(Widgets()));

    // The screen waits hidden for its background, and shows with it.
    folders.WritePackaged("review.png", ReadFile(SourcePath("content/Assets/Resources/Update/Notice.png")));
    Launch(kMainland, "MultiPackTest:true\n");
    const auto hasBackground = [] {
        const Ref<Texture> picture = Widgets()->ObjPad->MainTexture();
        return picture && picture->Width() == 900;
    };
    // Checks that the picture is still on its way right after the launch; otherwise the watch
    // below would have no waiting time to look at.
    ASSERT_FALSE(hasBackground());
    bool shownBare = false;
    ASSERT_TRUE(RunUntil([&] {
        shownBare |= IsShown(Widgets()) && !hasBackground();
        return hasBackground();
    }));
    EXPECT_FALSE(shownBare);
    EXPECT_TRUE(IsShown(Widgets()));
    ASSERT_TRUE(RunThroughUpdate());
}

TEST_F(ScreensTest, TheStartMovieLoopsOnTheUpdateScreenUntilTheRunEnds) {
    const std::string path =
        folders.WritePackaged("update.mp4", ReadFile(SourcePath("tests/host/video/data/colors.mp4")));
    Publish({{"a.bundle", "one"}});
    Launch();
    ASSERT_TRUE(RunThroughUpdate());
    const Ref<RenderTexture> movie = UEUpdateUtil::GetUpdateRenderTexture();
    ASSERT_TRUE(movie);
    EXPECT_EQ(movie->Width(), Screen::Width());
    EXPECT_EQ(movie->DepthBits(), 24);
    EXPECT_EQ(Widgets()->PlayMovieTex->MainTexture(), movie);
    EXPECT_TRUE(IsShown(Widgets()->PlayMovieTex));
    // Rows count from the bottom, so this looks just under the upper edge, in the half that
    // changes colour. Each channel may be off by up to 59, since a compressed movie does not give
    // back exact colours.
    const auto topIs = [&](Color32 colour) {
        const Color32 top = Graphics::Read(movie).At(movie->Width() / 2, movie->Height() - 4);
        return std::abs(top.r - colour.r) < 60 && std::abs(top.g - colour.g) < 60 && std::abs(top.b - colour.b) < 60;
    };
    // Red, then green, then red again: it loops.
    for (const Color32 colour : {Color32(255, 0, 0), Color32(0, 255, 0), Color32(255, 0, 0)})
        ASSERT_TRUE(RunUntil([&] { return topIs(colour); }, 200));
    EXPECT_TRUE(log.Contains("PrepareMovieInIphone:  path  " + path));
    EXPECT_FALSE(log.Contains("PrepareMovieInIphone movie path is not exit!"));
    // Behind the screen, the movie's blue half fills the lower part.
    const Picture picture = TestScreen::Draw();
    TestScreen::Save(picture, "update-movie");
    // The blue half would be half of the pixels; a quarter leaves room for what the screen draws
    // over it.
    EXPECT_GT(CountPixels(picture, Shows(Color(0, 0, 1), 16)), picture.width * picture.height / 4);

    // Prepared again, it plays on into the same texture.
    UEUpdate::Get()->PrepareResourceOnStartLogo();
    EXPECT_EQ(UEUpdateUtil::GetUpdateRenderTexture(), movie);

    UEUpdate::Get()->EndUpdate();
    EXPECT_FALSE(UEUpdateUtil::GetUpdateRenderTexture());
    RunFrames(2);
    // The test still holds a reference, so an empty one here means that the texture was destroyed
    // and not merely let go.
    EXPECT_FALSE(movie);
    // The player goes with its texture.
    EXPECT_FALSE(Objects::FindComponent<RUDavado::UEVideoPlayer>());
}

TEST_F(ScreensTest, ScriptsShowTheInitialisationErrorsAndTheLoadingSteps) {
    WriteOwnTexts();
    ASSERT_TRUE(LaunchToLogin());
    // The first two numbers of a callback are done and total, so 1 of 4 is 25, and 2 of 3, which
    // is 66.7, becomes 66. The last argument of LoadAssetProcessCallback chooses between the two
    // step texts. The errors are written into the record, where the second replaces the first, and
    // the closing Tick lets the screen take it up.
    EXPECT_EQ(UpdaterLua(R"lua(
        updater:LoadDepBundleCallback(1, 2)
        assert(updater:GetUpdateCurrentSize() == 50 and info.ShowText == text("LOAD_DEP_BUNDLE"))
        updater:LoadAssetProcessCallback(1, 4, 1)
        assert(updater:GetUpdateCurrentSize() == 25 and info.ShowText == text("LOAD_ASSET1"))
        updater:LoadAssetProcessCallback(3, 4, 2)
        assert(updater:GetUpdateCurrentSize() == 75 and info.ShowText == text("LOAD_ASSET2"))
        -- A percentage is cut, not rounded.
        updater:LoadDepBundleCallback(2, 3)
        assert(updater:GetUpdateCurrentSize() == 66)
        -- Outside the network question an answer changes nothing, and OK does not quit.
        updater:OnClickNoneWifiUpdate(Update.MB_BUTTON.OK, nil, nil, nil)
        updater:ShowInitResErr()
        assert(info.ShowMessage and info.MessageTitle == text("ERR_HINT") and info.MessageTest == text("ERR_INIT_RES"))
        assert(info.MessageType == Update.UPDATE_MESSAGE_TYPE.UPDATE_ERROR and info.MStyle == Update.MB_STYLE.OK)
        updater:ShowInitGameErr()
        assert(info.MessageTest == text("ERR_INIT_GAME") and info.MessageTitle == text("ERR_HINT"))
        updater:Tick(16)
        return "ok")lua"),
              "ok");
    EXPECT_TRUE(IsShown(Box()));
    EXPECT_EQ(Box()->_text->Text(), UEUpdateUtil::GetText("ERR_INIT_GAME"));
    // Outside store review no break point is kept for the screen.
    UEUpdate::Get()->SetDataBreakPoint("GAME_UPDATE_FAILED", "ERR_PACKAGE");
    EXPECT_EQ(UEUpdate::Get()->mDlgInfoParam->BreakPointKey, "");
    EXPECT_FALSE(Application::QuitRequested());
    Click(Box()->_btnOKCenter);
    EXPECT_TRUE(Application::QuitRequested());
}

TEST_F(ScreensTest, ASkipUpdateBuildGoesToLoginAtOnceWithTheFirstLoadingStep) {
    Publish({{"a.bundle", "one"}});
    // The setting, and the special game id, each skip the update.
    const std::pair<int, const char*> builds[] = {{kMainland, "SkipUpdate:true\n"},
                                                  {static_cast<int>(UEPlatform::GAME_ID::SPECIAL), ""}};
    for (const auto& [gameId, settings] : builds) {
        Launch(gameId, settings);
        const Ref<UEUpdate> updater = UEUpdate::Get();
        // Looked at right after the launch, with no further frames run, so the login phase must be
        // there at once.
        EXPECT_EQ(updater->mDlgInfoParam->Session, UpdateSession::Login) << gameId;
        EXPECT_EQ(updater->mDlgInfoParam->ShowText, UEUpdateUtil::GetText("CUSTOM_LOAD_BEGIN"));
        EXPECT_GE(updater->GetUpdateCurrentSize(), 33);
        // The first loading step lies in the second third of the bar, from 33 up to but not
        // including 66 of 100.
        EXPECT_LT(updater->GetUpdateCurrentSize(), 66);
        EXPECT_EQ(updater->GetUpdateTotalSize(), 100);
        ASSERT_TRUE(RunThroughUpdate());
        // Not even the manifest is asked for, although a release with a bundle is published.
        EXPECT_THAT(server.Requests("version.txt"), testing::IsEmpty());
        EXPECT_EQ(BundlesAsked(), "");
    }
}

} // namespace
