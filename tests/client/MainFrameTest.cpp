/*
 * Drives the client frame from start-up through logo, update, resource start, login and play, and
 * checks the order of the script calls, the analytics events and log lines it causes, and how it
 * fails or shuts down. A test puts files and settings in place, calls Boot with Lua that overrides
 * hooks of the main script, moves to a state with RunTo or Play, and then runs frames by hand. A
 * requested state takes effect in a later frame, so frames run between a request and its checks.
 * Script hooks leave their calls in a list that TakeCalls returns and empties, so every comparison
 * covers just the steps since the one before.
 */
#include "client/RUDavadoRoot.h"
#include "client/RUDavadoUtil.h"
#include "client/UELogin.h"
#include "client/UERoot.h"
#include "client/script/UELuaMain.h"
#include "client/script/UELuaManager.h"
#include "files/RUDavadoFileUtil.h"
#include "files/UEXmlConfigMan.h"
#include "host/gesture/GestureRecognizer.h"
#include "host/input/Input.h"
#include "host/object/Scene.h"
#include "host/script/LuaState.h"
#include "host/script/LuaTable.h"
#include "host/system/Application.h"
#include "host/system/Device.h"
#include "host/system/Gui.h"
#include "host/system/Screen.h"
#include "host/system/StoredSettings.h"
#include "host/system/Window.h"
#include "host/text/Strings.h"
#include "host/toolkit/control/ProgressBar.h"
#include "net/UESession.h"
#include "net/VornLinkClient.h"
#include "platform/Platform.h"
#include "resource/UEResourceMan.h"
#include "resource/queue/UEAssetLoadingMan.h"
#include "resource/queue/UEBundleLoadingMan.h"
#include "support/ClientTest.h"
#include "support/ErrorBox.h"
#include "support/Hero.h"
#include "support/MixListener.h"
#include "support/Pointer.h"
#include "support/RenderTest.h"
#include "support/TestMap.h"
#include "ui/dialog/DlgRoot.h"
#include "ui/dialog/DlgTouchScreen.h"
#include "ui/dialog/UEUITools.h"
#include "update/UEUpdate.h"
#include "update/UEUpdateInGame.h"
#include "update/http/KelvoHttpProc.h"
#include "update/screens/DlgUpdate.h"
#include "update/tools/UECalocBundleSize.h"

namespace RUDavado {
namespace {

using Testing::ErrorBox;
using testing::HasSubstr;
using testing::Not;

// Adds to the client fixture the steps that several tests share. The helpers are for use after
// Boot, since they inject input into, or ask states of, a client that is already there.
class MainFrame : public Testing::ClientTest {
protected:
    // Both the press and the release are injected before a frame runs, so the client has to notice
    // a key that went down and up between two frames.
    static void PressEscape() {
        Input::InjectKey(Key::Escape, true);
        Input::InjectKey(Key::Escape, false);
        RunFrames(3);
    }

    /// How many times scripts' analytics event `name` was submitted.
    int Submitted(const std::string& name) const {
        // The third argument of each submitted call holds the event as JSON. The name is searched
        // for with its quotes, so counting "dc_init" does not also count "dc_init_checker".
        int count = 0;
        for (const auto& call : activity->CallsOf("SDKSubmitData"))
            count += Text::Contains(std::get<std::string>(call[2]), '"' + name + '"');
        return count;
    }

    /// Lands the next frame at exactly `seconds` of real time.
    static void NextFrameAt(double seconds) {
        // A frame itself moves the clock by kFrameSeconds, so the jump is the distance left after
        // that: at 10 s, with a target of 180 s and frames of 0.02 s, it advances by 169.98 s.
        // Floating-point addition can miss the target by a rounding step, so the rest is corrected
        // up to four times until the sum is exactly equal.
        for (int tries = 0; tries < 4 && Time::RealSeconds() + kFrameSeconds != seconds; ++tries)
            Time::Advance(seconds - (Time::RealSeconds() + kFrameSeconds));
        // Exact equality is intended, because callers test limits at the very value. A failed
        // ASSERT leaves this helper alone; the calling test runs on.
        ASSERT_EQ(Time::RealSeconds() + kFrameSeconds, seconds);
    }

    // Goes from a booted client to play by way of the login. The closing TakeCalls throws away
    // what the road there recorded, so a test's next TakeCalls starts empty. A failed ASSERT in
    // here returns from Play and not from the test.
    void Play() {
        ASSERT_TRUE(RunTo(State::GAMELOGIN));
        Frame()->StartGame(7, {});
        RunFrames();
        ASSERT_EQ(Frame()->ClientState(), State::GAMEGAME);
        TakeCalls();
    }
};

TEST_F(MainFrame, GoesFromTheLogoIntoPlay) {
    // Note records a name with its arguments for TakeCalls. The start position is noted by its y
    // alone, so Vector3(1, 2, 3) with id 7 has to come out as "DoStartGame(7,2)".
    Boot(R"(beats, ticked = 0, 0
        UpdateBeat:Add(function() beats = beats + 1 end)
        function Login:Tick(delta) ticked = ticked + delta end
        function Game:DoStartGame(id, at) Note("DoStartGame", id, at.y) end
        function Main.OnKeybordEscUp() Note("Escape") end
        function Main.OnApplicationPause(paused) Note("Pause", paused) end)");
    ASSERT_TRUE(RunTo(State::GAMELOGIN));
    EXPECT_EQ(TakeCalls(), "InitGame() SetLoadType(1) OnEndLoginState() InitLogin() DoStartLogin(true)");

    // Frames have already run on the way to the login, so the counters are set back first. Five
    // frames then give 5 beats and, at 20 a frame, 100 for the login's ticks.
    Lua("beats, ticked = 0, 0");
    RunFrames(5);
    EXPECT_EQ(Lua("return beats .. ' ' .. ticked"), "5 100");
    PressEscape();
    // No frame runs between these calls and the check: a pause and a resume reach the script at
    // once, unlike a requested state.
    Application::SetPaused(true);
    Application::SetPaused(false);
    EXPECT_EQ(TakeCalls(), "Escape() Pause(true) Pause(false)");

    Lua("frame:StartGame(7, Host.Vector3(1, 2, 3))");
    RunFrames();
    // Scripts see the state as a number, and play is 4.
    EXPECT_EQ(Lua("return frame.ClientState"), "4");
    EXPECT_EQ(TakeCalls(), "SetLoadType(5) DoStartGame(7,2)");
    EXPECT_EQ(UEPlatform::Platform::UELogoShowTime, 1.2f) << "only a multi-package build skips the logo";

    std::string events;
    // The event name is cut out of the JSON from the first "dc_" to the next quote. Every
    // submitted event must therefore contain "dc_", as substr throws when the start is not found.
    for (const auto& call : activity->CallsOf("SDKSubmitData")) {
        const std::string& json = std::get<std::string>(call[2]);
        const size_t start = json.find("dc_");
        events += json.substr(start, json.find('"', start) - start) + " ";
    }
    // Just the beginning and the end of the sequence are compared, so events between the download
    // request and its finish may vary without failing the test.
    EXPECT_THAT(events, testing::StartsWith("dc_sdk_init dc_init_checker dc_fetch_obb_done dc_platformutil_init_done "
                                            "dc_auth_request dc_download_request "));
    EXPECT_THAT(events, testing::EndsWith("dc_download_finish dc_game_init_start dc_game_init_finish "
                                          "dc_update_start dc_update_finish "));
    // Some go as normal data, on the channels and into the event log of every event; the others as general records.
    for (const auto& [event, normal] : {std::pair{"dc_init_checker", false},
                                        {"dc_fetch_obb_done", false},
                                        {"dc_platformutil_init_done", false},
                                        {"dc_auth_request", true},
                                        {"dc_download_request", true},
                                        {"dc_download_finish", true},
                                        {"dc_game_init_start", true},
                                        {"dc_game_init_finish", true},
                                        {"dc_update_start", false},
                                        {"dc_update_finish", false}}) {
        // The log line exists for normal data alone, so a general record is expected 0 times. The
        // count of 1 also shows that a normal event was not sent twice.
        EXPECT_EQ(log.Count(std::string("SubmitAdNormalData : ") + event + "   1|0|0   dc_activation_log"),
                  normal ? 1 : 0)
            << event;
    }
}

// The logo stays until it is finished, however often that is said.
TEST_F(MainFrame, TheLogoStaysUntilItIsFinished) {
    Boot();
    // Waits for the logo to be entered first; the ten frames that follow then show that time alone
    // does not end it.
    ASSERT_TRUE(RunUntil([] { return Frame()->ClientState() == State::LOGO; }));
    RunFrames(10);
    EXPECT_EQ(Frame()->ClientState(), State::LOGO);
    Frame()->SetLogoFinished();
    Frame()->SetLogoFinished();
    // Had the second call counted as a further step, the state after these two frames would no
    // longer be the update state.
    RunFrames(2);
    EXPECT_EQ(Frame()->ClientState(), State::UPDATE);
}

TEST_F(MainFrame, LogoutsCallTheGameInOrder) {
    Boot();
    Play();
    // A reconnect tells the game and nothing else: no load type is set and no login is entered.
    Frame()->LogoutGame(Logout::RECONNECT);
    RunFrames();
    EXPECT_EQ(TakeCalls(), "DoLogoutGame(4)");

    // From play, the return to role selection sets the load type twice and then passes through the
    // whole entry of the login. The same request made at the login, further down, sets it once and
    // enters nothing.
    Frame()->LogoutGame(Logout::RESELROLE);
    RunFrames();
    EXPECT_EQ(TakeCalls(),
              "SetLoadType(2) SetLoadType(2) DoLogoutGame(3) OnEndLoginState() InitLogin() DoStartLogin(true)");

    Frame()->LogoutGame(Logout::BACKLOGIN);
    // Already at the login, the return to it does not log the game out again; it restarts the
    // login where it is, with DoStartLogin(false) in place of the true of a first entry.
    RunFrames(2);
    EXPECT_EQ(TakeCalls(), "SetLoadType(3) DoStartLogin(false) StartLoginState()");
    // Only a return to the login restarts it there; a return to role selection waits for the next login.
    Frame()->LogoutGame(Logout::RESELROLE);
    // The second frame is there to show that nothing follows the load type.
    RunFrames(2);
    EXPECT_EQ(TakeCalls(), "SetLoadType(2)");

    // A script that ends a reconnect by asking for the login again loads as a return to the login.
    Frame()->LogoutGame(Logout::RECONNECT);
    RunFrames();
    // The logout type of the reconnect is still pending here, which is why DoLogoutGame(4) comes a
    // second time as the login is entered. Afterwards the type has to be NONE again, or it would
    // colour the next change of state.
    Frame()->SetClientState(State::GAMELOGIN);
    RunFrames();
    EXPECT_EQ(TakeCalls(), "DoLogoutGame(4) SetLoadType(3) DoLogoutGame(4) OnEndLoginState() InitLogin() "
                           "DoStartLogin(true)");
    EXPECT_EQ(Frame()->LogoutType(), Logout::NONE);

    // COUNT cannot be entered. The request stays pending and is tried again in each frame, so two
    // frames log the error twice while the state remains the login.
    Frame()->SetClientState(State::COUNT);
    RunFrames(2);
    EXPECT_EQ(log.Count("error condition!"), 2);
    EXPECT_EQ(Frame()->ClientState(), State::GAMELOGIN);
    Frame()->SetClientState(State::WAIT_FOR_SDK_LOGO);
    RunFrames(2);
    // The log keeps the two earlier messages, so two more frames bring the total to 4.
    EXPECT_EQ(log.Count("error condition!"), 4);
    EXPECT_EQ(Frame()->ClientState(), State::GAMELOGIN);
}

// A login table without "Tick" gets no tick, and still every other call.
TEST_F(MainFrame, ALoginTableWithoutATickStillHearsTheLoginCalls) {
    // This table replaces the login's usual one and notes the calls under shorter names.
    // DoStartLogin belongs to the game table and is therefore still recorded under its own name.
    Boot("Main.GetLogin = function() return {OnEndLoginState = function() Note('End') end, "
         "InitLogin = function() Note('Init') end} end");
    ASSERT_TRUE(RunTo(State::GAMELOGIN));
    // One more frame gives the missing tick a chance to be called; a call on nil would leave an
    // exception in the log.
    RunFrames();
    EXPECT_EQ(TakeCalls(), "InitGame() SetLoadType(1) End() Init() DoStartLogin(true)");
    EXPECT_FALSE(log.Contains("Exception"));
}

// Asked for from the update state, where the scripts have gone, the login starts them again.
TEST_F(MainFrame, TheLoginAskedForWithoutScriptsStartsThem) {
    Boot();
    Play();
    Frame()->LogoutGame(Logout::EXIT);
    RunFrames();
    // The exit has to have taken the scripts away, or the request below would find them running
    // and prove nothing.
    ASSERT_FALSE(UELuaManager::Get());
    Frame()->StartLogin();
    RunFrames();
    EXPECT_EQ(Frame()->ClientState(), State::GAMELOGIN);
    ASSERT_TRUE(UELuaManager::Get());
    // InitGame at the front shows a new game table being set up; a login entered with the scripts
    // kept begins at SetLoadType(1).
    EXPECT_EQ(TakeCalls(), "InitGame() SetLoadType(1) OnEndLoginState() InitLogin() DoStartLogin(true)");
}

// The frame applies a requested state before it notes the touches: a transition still sees the last touch time.
TEST_F(MainFrame, ATransitionRunsBeforeTheFrameNotesItsTouch) {
    // The hook runs inside the transition and compares the frame's touch time with the value
    // stored in the global `touched` just before. If the touch were noted first, the two would
    // differ and the call would read "Untouched(false)".
    Boot("function Game:DoLogoutGame() Note('Untouched', frame.LastTouchTime == touched) end");
    Play();
    Lua("touched = frame.LastTouchTime");
    Frame()->LogoutGame(Logout::RECONNECT);
    // The press is injected after the logout was requested, so one and the same frame has both to
    // handle. The later check that the time did change proves that the press was seen at all.
    Input::InjectMouseButton(0, true);
    RunFrames();
    Input::InjectMouseButton(0, false);
    EXPECT_EQ(TakeCalls(), "Untouched(true)");
    EXPECT_NE(Lua("return tostring(frame.LastTouchTime == touched)"), "true");
}

TEST_F(MainFrame, ScriptsRequestTheLoginAgainInEachWay) {
    Boot();
    Play();
    // There is no InitGame in this list: all three requests keep the running scripts and their
    // game table, even StartInit, which goes back through the resource start.
    const std::string entering = "SetLoadType(1) OnEndLoginState() InitLogin() DoStartLogin(true)";
    for (const char* request : {"frame:SetClientState(RUDavado.UEMainFrame.CLIENT_STATE.GAMELOGIN)",
                                "frame:StartLogin()", "frame:StartInit()"}) {
        // Each round has to begin in play, since the round before ended at the login. What the
        // start of the game records is dropped before the request is made.
        Lua("frame:StartGame(1, Host.Vector3())");
        RunFrames();
        TakeCalls();
        Lua(request);
        RunFrames(3);
        EXPECT_EQ(Frame()->ClientState(), State::GAMELOGIN) << request;
        EXPECT_EQ(TakeCalls(), entering) << request;
    }

    const int levels = log.Count("levelLoaded");
    // The frame's handler passes the call on to the root, and here the root is called directly as
    // well. One new line for both calls means that the frame writes it and the root does not.
    Lua("frame:OnLevelWasLoaded() RUDavado.RUDavadoRoot.Root:OnLevelWasLoaded()");
    EXPECT_EQ(log.Count("levelLoaded"), levels + 1);
    EXPECT_FALSE(log.Contains("Exception"));
}

/// A way out of play that scripts can take.
class WayOut : public MainFrame, public testing::WithParamInterface<const char*> {};

// The parameter is Lua that is run in play, and its text also picks the checks. A new way without
// a branch of its own falls into the last one, which expects the root stopped and the frame still
// in play.
TEST_P(WayOut, LeavesPlayAsItsPartSays) {
    Boot();
    Play();
    // Kept to tell by identity whether a way out goes on with the same scripts or has started new
    // ones.
    const Ref<LuaState> scripts = UELuaManager::Get()->GetLuaState();
    // Counts the dc_init_checker events, which show how often the client has gone through the
    // logo.
    const auto logos = [&] {
        int count = 0;
        for (const auto& call : activity->CallsOf("SDKSubmitData"))
            count += Text::Contains(std::get<std::string>(call[2]), "dc_init_checker");
        return count;
    };
    // The start-up has already been through the logo once, so the number before the way out is
    // needed for comparison.
    const int logosBefore = logos();
    const std::string way = GetParam();
    Lua(way);
    RunFrames(3);
    if (way == "frame:OnInitDLCError()") {
        // Straight into the update state, without its steps.
        EXPECT_EQ(Frame()->ClientState(), State::UPDATE);
        EXPECT_EQ(UELuaManager::Get()->GetLuaState(), scripts);
        EXPECT_TRUE(
            log.Contains("InitResourceMan error: load bundlemap error! " + RUDavadoFileUtil::UPDATE_DIRECTORY()));
    } else if (way == "frame:StartLogoState()") {
        // The logo again, then the whole road with new scripts.
        EXPECT_EQ(logos(), logosBefore + 1);
        ASSERT_TRUE(RunTo(State::GAMELOGIN));
        EXPECT_NE(UELuaManager::Get()->GetLuaState(), scripts);
    } else if (way == "frame:AndroidExit()") {
        // The frame, the scripts and the root all have to be gone, and the platform must be told
        // to quit exactly once, although several parts are shut down.
        EXPECT_FALSE(Frame() || UELuaManager::Get() || RUDavadoRoot::IsRunning());
        EXPECT_EQ(activity->CallsOf("QuitKelvo").Count(), 1);
    } else {
        // Ending the root alone does not change the frame's state or remove the frame.
        EXPECT_FALSE(RUDavadoRoot::IsRunning());
        EXPECT_EQ(Frame()->ClientState(), State::GAMEGAME);
    }
    EXPECT_FALSE(log.Contains("Exception"));
}

// These strings are compared word for word in the test body, so a change here has to be made there
// too.
INSTANTIATE_TEST_SUITE_P(MainFrame, WayOut,
                         testing::Values("frame:OnInitDLCError()", "frame:StartLogoState()", "frame:AndroidExit()",
                                         "RUDavado.RUDavadoRoot.Root:OnDestory()"));

TEST_F(MainFrame, AStateRequestedDuringATransitionSkipsItsOwnSteps) {
    // DoStartLogin is called while the login is being entered, so the script asks for play in the
    // middle of a transition.
    Boot("function Game:DoStartLogin() frame:StartGame(1, Host.Vector3()) end");
    ASSERT_TRUE(RunTo(State::GAMEGAME));
    // A further frame shows that the skipped DoStartGame does not come late either.
    RunFrames();
    EXPECT_THAT(TakeCalls(), testing::Not(HasSubstr("DoStartGame")));
}

// An exit while the update flow still runs leaves it running, and does not start it again.
TEST_F(MainFrame, AnExitDuringTheResourceStartKeepsTheRunningUpdate) {
    Boot();
    ASSERT_TRUE(RunTo(State::GAMEINIT));
    // The case depends on the update flow still running during the resource start; without that,
    // the count below would have another cause.
    ASSERT_TRUE(UE::Update::UEUpdate::Get()->IsUpdateStarted());
    const int downloadRequests = Submitted("dc_download_request");
    Frame()->LogoutGame(Logout::EXIT);
    RunFrames();
    EXPECT_EQ(Frame()->ClientState(), State::UPDATE);
    // An exit from play adds two of these requests, one for the logout and one from the flow that
    // starts again. Just one here means that the flow was not restarted.
    EXPECT_EQ(Submitted("dc_download_request"), downloadRequests + 1) << "only the exit's own";
}

// The frame that finds the game data ready logs the time, makes the anchors and asks for the login at two thirds of
// the loading bar; entering it reads the XML configuration and fills the bar.
TEST_F(MainFrame, TheResourceStartIsLoggedAndTheLoginEntersWithItsConfigurationAndProgress) {
    // Written before Boot, so that it is in place when the configuration is read on entering the
    // login.
    folders.WriteApp("Assets/Resources/Config/Language/xmlconf_text.txt", "FrameTestText=configured\n");
    Boot("", "ShowLoadDebugLog:true");
    ASSERT_TRUE(RunTo(State::GAMEINIT));
    EXPECT_EQ(log.Count("begin Init Resource man time: "), 1);
    const auto progress = [] { return UE::Update::UEUpdate::Get()->GetUpdateCurrentSize(); };
    // The wait stops at whichever comes first, the scripts or a change of state. The state checked
    // next then proves that the scripts were created while the resource start was still the
    // current state.
    ASSERT_TRUE(RunUntil([] { return UELuaManager::Get() || Frame()->ClientState() != State::GAMEINIT; }));
    EXPECT_EQ(Frame()->ClientState(), State::GAMEINIT);
    EXPECT_EQ(log.Count("end Init Resource man: "), 1);
    EXPECT_TRUE(SceneObject::Find("Widget_AnchorTarget_H") && SceneObject::Find("Widget_AnchorTarget_V"));
    // Two thirds of 100, as a whole number, is 66. The upper bound makes sure that the bar is not
    // filled before the login is entered.
    EXPECT_GE(progress(), 66);
    EXPECT_LT(progress(), 100);
    // The update flow still ticks, and so shows it.
    const Handle<UE::Update::DlgUpdateSetting> screen = Objects::FindComponent<UE::Update::DlgUpdateSetting>();
    ASSERT_TRUE(screen && screen->SliderProgress);
    // The progress runs to 100 and the slider to 1, so 66 has to show as 0.66.
    EXPECT_FLOAT_EQ(screen->SliderProgress->Value(), static_cast<float>(progress()) / 100);

    RunFrames();
    ASSERT_EQ(Frame()->ClientState(), State::GAMELOGIN);
    EXPECT_EQ(progress(), 100);
    EXPECT_EQ(UEXmlConfigMan::Instance()->GetConfigText("FrameTestText"), "configured");
}

// On the mainland the logo's end starts the SDK, which has started already, and the update flow prepares its movie.
TEST_F(MainFrame, OnTheMainlandTheLogoStartsTheSdkAndPreparesTheMovie) {
    Boot("", "GameID:100");
    // Confirms that the GameID setting selects the channel this test is about before its log lines
    // are counted.
    ASSERT_FALSE(RUDavadoUtil::IsAmericaChannel());
    ASSERT_TRUE(RunTo(State::UPDATE));
    EXPECT_EQ(log.Count("PrepareMovieInIphone start!"), 1);
    EXPECT_EQ(log.Count("SDK already INIT!"), 1);
}

// Each frame ticks the target arrows and the SDK bridge, whose login gives up in time.
TEST_F(MainFrame, EachFrameTicksTheTargetArrowsAndTheSdk) {
    Boot("Hooks.After('RUDavado.UETargetArrow.UpdateUETargetArrow', function() Note('Arrows') end)");
    Play();
    RunFrames();
    EXPECT_EQ(TakeCalls(), "Arrows()");
    // The platform accepts the login, but no result ever follows, so the attempt can end only by
    // giving up. The 20.1 seconds run below are long enough for that.
    activity->Returns("SDKLogin", true);
    Lua("sdk:Login()");
    RunSeconds(20.1);
    EXPECT_EQ(Lua("return tostring(sdk.isDoingLogin)"), "false");
}

// A small package starts the in-game update once the game is initialised.
TEST_F(MainFrame, ASmallPackageStartsTheInGameUpdateWithTheGame) {
    // The file has to be there before Boot, because the package kind is already settled when the
    // start-up ends.
    folders.WriteApp("Assets/Resources/ServerList/smallpackageversion.txt", "1\n1 5 18 False 0 802\n0\n0\n");
    Boot();
    ASSERT_TRUE(RUDavadoRoot::IsSmallPackage());
    ASSERT_TRUE(RunTo(State::GAMELOGIN));
    EXPECT_TRUE(UE::Update::UEUpdateInGame::Get()->IsUpdateStarted());
}

TEST_F(MainFrame, ExitLeadsBackIntoPlayWithANewRootAndNewScripts) {
    for (const auto& [path, contents] : Testing::Hero::Content())
        folders.WriteApp("Assets/Resources/" + path, contents);
    // The release is written to the log instead of being noted, since the log outlasts the script
    // state that the exit destroys.
    Boot("function Main.ReleaseGame() RUDavado.UELogMan.LogMsg('game released') end");
    Play();
    // The way into play has already sent requests, so both counts are taken as a base and the exit
    // is measured by the difference.
    const int downloadRequests = Submitted("dc_download_request");
    const int normalRequests = log.Count("SubmitAdNormalData : dc_download_request ");
    // Loads, a tween and subscriptions that are all pending when the game exits.
    Lua(R"(stale = true
        local Bind, Util = RUDavado.LuaBindUtil, RUDavado.RUDavadoUtil
        local function Old(what) return function() RUDavado.UELogMan.LogMsg("old callback: " .. what) end end
        Bind.AddSceneLoadedAction(Old("level"), true)
        Bind.SetOnEnterSceneAction(Old("scene"), true)
        local kept = Bind.NewGameObject("Kept")
        Bind.DontDestroyOnLoad(kept)
        Bind.GameObjTweenPos(Host.Vector3(0, 0, 0), Host.Vector3(1, 0, 0), false, kept, 0.5, 0, true, Old("tween"))
        for _, load in ipairs({RUDavado.UEENTITY_LOAD_TYPE.NO_WAITING, RUDavado.UEENTITY_LOAD_TYPE.WAITING}) do
            Util.LoadActorEntity("Assets&Resources&Model&Hero&Hero.mod.bytes", RUDavado.LOADPRIORITY.NORMAL,
                RUDavado.ASSET_STAY_TYPE.USE_LIFE, load, Old("actor"), true, false, 0, false)
        end
        Util.AddSceneEffect("Assets&Resources&Model&Hero&Hair.template", RUDavado.ASSET_STAY_TYPE.USE_LIFE,
            Host.Vector3(0, 0, 0), Host.Quaternion(0, 0, 0, 1), false, false)
        frame:LogoutGame(RUDavado.UEMainFrame.LOGOUT_TYPE.EXIT))");
    // The script has only asked for the exit so far. The root and the script state are taken now,
    // before the next frame replaces the one and ends the other.
    const Ref<RUDavadoRoot> oldRoot = RUDavadoRoot::Root();
    const Ref<LuaState> oldState = UELuaManager::Get()->GetLuaState();
    RunFrames();
    EXPECT_FALSE(UELuaManager::Get() || UELogin::Get());
    // One from the logout, one from the update flow that starts again; the update state ends the logout.
    EXPECT_EQ(Submitted("dc_download_request"), downloadRequests + 2);
    EXPECT_EQ(log.Count("SubmitAdNormalData : dc_download_request "), normalRequests + 2) << "both as normal data";
    EXPECT_EQ(log.Count("game is null!"), 1);
    EXPECT_EQ(Frame()->LogoutType(), Logout::NONE);
    EXPECT_EQ(log.Count("game released"), 1);
    EXPECT_NE(RUDavadoRoot::Root(), oldRoot);
    EXPECT_TRUE(RUDavadoRoot::LoadFromResource());

    Play();
    EXPECT_NE(UELuaManager::Get()->GetLuaState(), oldState);
    // Entering a level is what would fire the level and scene actions left over from the old
    // scripts.
    Level::Enter("Town", {}, LevelLoadMode::Single);
    // One second outlasts the 0.5 second tween and gives the pending loads time to finish, so a
    // callback that survived the exit would have been heard by now.
    RunSeconds(1);
    // `stale` was a global of the old state. Reading nil shows that the new scripts do not share
    // its globals.
    EXPECT_EQ(Lua("return stale"), "nil");
    EXPECT_FALSE(log.Contains("old callback")) << log.Errors();
    EXPECT_FALSE(log.Contains("Exception")) << log.Errors();
}

/// A main script that fails, or none, and why the game cannot start.
struct FailingStart {
    // Lua that is put in front of the rest of the test's main script, or null to have the script
    // file removed.
    const char* script;
    // The complete text expected as the reason; it is compared as a whole, including the script
    // line it names.
    const char* why;
};

class StartFailure : public MainFrame, public testing::WithParamInterface<FailingStart> {};

TEST_P(StartFailure, ShowsTheErrorBoxSaysWhyAndQuitsCleanlyOnOk) {
    // The screen is set up before the client starts, because the error box is later drawn on it
    // and looked at as a picture.
    const Testing::TestScreen screen(320, 180);
    const FailingStart start = GetParam();
    Boot(std::string(start.script ? start.script : "") +
         "\nfunction Main.OnKeybordEscUp() RUDavado.UELogMan.LogMsg('escape heard') end");
    // Removing the file after Boot is early enough, since the main script is not opened before the
    // resource start.
    if (!start.script)
        std::filesystem::remove(Application::AppFolder() + "/Assets/Resources/LuaGen64/Lua/UELuaMain.lua");
    std::vector<std::string> heard;
    // The callback keeps a reference to the local list, so it is taken off again below, once the
    // failure has been reported.
    UEMainFrame::startFailed = [&heard](const std::string& why) { heard.push_back(why); };
    ASSERT_TRUE(RunTo(State::GAMEINIT));
    // A failed start goes back from the resource start to the update state and shows its box
    // there, within 100 frames.
    ASSERT_TRUE(RunUntil([] { return Frame()->ClientState() == State::UPDATE && ErrorBox::IsShown(); }, 100));
    UEMainFrame::startFailed = nullptr;
    EXPECT_EQ(log.Count("GameInitError"), 1);
    EXPECT_EQ(UEMainFrame::StartFailure(), start.why);
    // A list of exactly one entry checks both the reason and that it was announced a single time.
    EXPECT_EQ(heard, std::vector<std::string>{start.why});
    EXPECT_FALSE(UELogin::Get());
    // Only a game table has a session.
    EXPECT_EQ(static_cast<bool>(Frame()->GetSession()), start.script && Text::Contains(start.script, "Game:InitGame"));
    EXPECT_EQ(ErrorBox::Title(), "The game cannot start");
    EXPECT_THAT(ErrorBox::Message(), HasSubstr("went wrong while the game was being set up"));
    const Picture picture = Testing::TestScreen::Draw();
    Testing::TestScreen::Save(picture, "client-start-failure");
    // Counting the gold pixels shows that the button was really painted, which the title and
    // message texts cannot show.
    EXPECT_GT(ErrorBox::GoldOfTheButton(picture), 100);
    // The box must wait: quitting is requested by the click on OK and not by the failure itself.
    EXPECT_FALSE(Application::QuitRequested());
    PressEscape();
    EXPECT_FALSE(log.Contains("escape heard")) << "only the login and the game hear it";

    ErrorBox::ClickOk();
    EXPECT_TRUE(Application::QuitRequested());
    // The failed start has written its own errors, so the log is emptied to let the last check
    // judge the shutdown alone.
    log.Clear();
    Objects::DestroyNow(UERoot::GetInstance()->GetSceneObject());
    RunFrames();
    EXPECT_FALSE(Frame() || UELuaManager::Get() || RUDavadoRoot::IsRunning());
    EXPECT_FALSE(log.Contains("Exception")) << log.Errors();
}

// Three reasons carry a script line because Lua raised the error. InitGame answering false and
// NewGame answering 5 raise none, so the client has to notice the wrong answers itself, and the
// last case is a script file that is not there.
INSTANTIATE_TEST_SUITE_P(
    MainFrame, StartFailure,
    testing::Values(
        FailingStart{"error('broken main script')", "UELuaMain:22: broken main script"},
        FailingStart{"local = 1", "UELuaMain:22: '<name>' expected near '='"},
        FailingStart{"function Game:InitGame() error('no data') end", "UELuaMain:22: no data"},
        FailingStart{"function Game:InitGame() return false end", "its game table's InitGame answered false"},
        FailingStart{"function Main.NewGame() return 5 end", "its main table's NewGame answered no game table"},
        FailingStart{nullptr, "cannot open UELuaMain: No such file or directory"}));

TEST_F(MainFrame, AMapThatCannotLoadBehindTheUpdateScreenShowsItsErrorBoxWithinASecond) {
    // The map's one object refers to "Grund.gltf", which the map does not contain, so loading it
    // has to fail.
    const Testing::TestMap map("Glen", 0, R"({"name": "StaticBuilding", "children": [{"from": "Grund.gltf"}]})");
    for (const auto& [path, contents] : map.files)
        folders.WriteApp("Assets/Resources/" + path, contents);
    // The action would end the update screen once the scene is entered. The map fails before that,
    // so the error box has to appear without waiting for it.
    Boot(R"(function Game:DoStartLogin()
        RUDavado.LuaBindUtil.SetOnEnterSceneAction(function() UE.Update.UEUpdate.Get():EndUpdate() end, true)
        RUDavado.RUDavadoUtil.LoadScene("Assets&Resources&MapRes&Glen&Glen", 0, false, false)
    end)");
    ASSERT_TRUE(RunUntil([] { return Frame() && Frame()->ClientState() == State::GAMELOGIN; }, 300));
    // The limit is one second counted in frames: with frames of 0.02 s, 1 / 0.02 gives 50.
    EXPECT_TRUE(RunUntil(&ErrorBox::IsShown, static_cast<int>(1 / kFrameSeconds)));
    EXPECT_EQ(ErrorBox::Title(), "The game cannot start");
    EXPECT_THAT(ErrorBox::Message(), HasSubstr("Some game files are missing or damaged"));
    // The message has to lead to the damaged place: the scene file, the path of the object inside
    // it, the field and the asset that is missing.
    EXPECT_THAT(ErrorBox::Message(), HasSubstr(R"(Glen.kelvo3d: object without a name in "Glen/StaticBuilding", )"
                                               R"(field "from": there is no asset "Grund.gltf")"));
    EXPECT_THAT(UEMainFrame::StartFailure(), testing::StartsWith("its map cannot load: "));
    EXPECT_THAT(UEMainFrame::StartFailure(), HasSubstr(R"(there is no asset "Grund.gltf")"));
    ErrorBox::ClickOk();
    EXPECT_TRUE(Application::QuitRequested());
}

TEST_F(MainFrame, AScriptMayFailOrShutTheClientDownInsideATick) {
    // The tick raises an error in every frame. Once `shutDown` is set, it first resets the root
    // and destroys the frame that is calling it, so the client has to come back out of a tick
    // whose owner is gone.
    Boot(
        "function Login:Tick() if shutDown then RUDavado.RUDavadoRoot.Reset() frame:OnDestroy() end error('oops') end");
    ASSERT_TRUE(RunTo(State::GAMELOGIN));
    // An error in a tick is logged with its stack and does not stop the client, which is still
    // there for the next step.
    EXPECT_THAT(log.Errors(), testing::AllOf(HasSubstr("oops"), HasSubstr("stack traceback")));

    Lua("shutDown = true");
    // The first frame shuts down from inside the tick; the second runs with no main frame left.
    RunFrames(2);
    EXPECT_FALSE(Frame() || UELuaMain::Get() || RUDavadoRoot::IsRunning());
    EXPECT_TRUE(log.Contains("The main frame is gone"));
    EXPECT_EQ(activity->CallsOf("QuitKelvo").Count(), 1);
}

TEST_F(MainFrame, ACloneOfTheRootObjectNeitherRestartsNorStopsTheClient) {
    Boot();
    Play();
    const Ref<UELuaManager> scripts = UELuaManager::Get();
    // The clone brings copies of the root object's components, which must neither start a second
    // client nor take over the running one.
    const auto clone = Objects::CloneAs<SceneObject>(UERoot::GetInstance()->GetSceneObject());
    ASSERT_TRUE(clone);
    RunFrames();
    EXPECT_EQ(Frame()->ClientState(), State::GAMEGAME);

    // Destroying the original shuts the client down, so destroying a copy has to be told apart
    // from that: the state, the scripts and the root stay, and no quit reaches the platform.
    Objects::DestroyNow(clone);
    RunFrames();
    EXPECT_EQ(Frame()->ClientState(), State::GAMEGAME);
    EXPECT_EQ(UELuaManager::Get(), scripts);
    EXPECT_TRUE(RUDavadoRoot::IsRunning());
    EXPECT_EQ(activity->CallsOf("QuitKelvo").Count(), 0);
}

TEST_F(MainFrame, TheStartUpSetsTheClockTheLimitsAndTheLoadTypeAndTheShutdownEndsTheUpdate) {
    // These limits are static and would carry over into other tests. The old values are kept here
    // and put back as soon as the start-up has used them. 5 and 9 differ, so a mix-up of the two
    // loaders would show.
    const int bundles = std::exchange(Platform::MaxBundleLoadCount, 5);
    const int assets = std::exchange(Platform::MaxAssetLoadCount, 9);
    const RES_LOAD_TYPE loadType = Platform::CurResLoadType;
    // A clock three times too fast lets the check for 1 prove that the start-up sets the scale,
    // and does not merely find it so.
    Time::Scale(3);
    Boot("", "CurResLoadType:0");
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_EQ(Time::FixedDelta(), 0.05f);
    EXPECT_EQ(Application::TargetFrameRate(), 30);
    EXPECT_EQ(Assets::BackgroundPriority(), LoadingPriority::Low);
    EXPECT_TRUE(Screen::NeverSleep());
    EXPECT_EQ(RUDavadoRoot::ResLoadType(), RES_LOAD_TYPE::RESLOAD_FROM_RESOURCES_AND_BUNDLE);
    const Ref<UEResourceMan> resources = RUDavadoRoot::ResMgr();
    EXPECT_EQ(std::pair(resources->BundleLoadingMan()->MaxLoadingNum, resources->AssetLoadingMan()->MaxLoadingNum),
              std::pair(5, 9));
    // Restored before the next ASSERT, which could leave the test early.
    std::tie(Platform::MaxBundleLoadCount, Platform::MaxAssetLoadCount, Platform::CurResLoadType) =
        std::tuple(bundles, assets, loadType);

    // The update has to be running first, or finding it ended after the shutdown would say
    // nothing.
    ASSERT_TRUE(RunUntil([] { return !UE::Update::UEUpdate::IsEndUpdate(); }));
    // The handle turns false once its object is destroyed, which is how the check after the
    // shutdown sees that the object went too.
    const Handle<UE::Update::KelvoHttpProc> requests = UE::Update::KelvoHttpProc::GetInstance();
    ASSERT_TRUE(requests);
    Objects::DestroyNow(UERoot::GetInstance()->GetSceneObject());
    EXPECT_TRUE(UE::Update::UEUpdate::IsEndUpdate());
    EXPECT_FALSE(requests) << "the web-request object goes with the root";
    EXPECT_TRUE(log.Contains("destroy main frame!"));
}

TEST_F(MainFrame, TheStoredScreenLevelScalesTheResolution) {
    // A stored level and step with the height they lead to, from a native height of 720. Level 3
    // gives the full 720, level 2 divides once by the step (720 / 1.2 = 600) and level 1 twice
    // (720 / 2 / 2 = 180). Levels 0 and 4, and a step of 0 or below, leave the resolution as it
    // was, at 360.
    struct Case {
        int level;
        float step;
        int height;
    };
    // Each row starts from half the native size, so that a level that leaves the resolution alone shows.
    for (const auto [level, step, height] :
         {Case{0, 2, 360}, {4, 2, 360}, {3, 2, 720}, {2, 1.2f, 600}, {1, 2, 180}, {1, 0, 360}, {2, -2, 360}}) {
        Screen::Reset();
        Screen::SetResolution(640, 360);
        StoredSettings::SetInt("ScreenLevel", level);
        StoredSettings::SetFloat("ResolutionScale", step);
        Boot();
        EXPECT_EQ(Screen::Height(), height) << level << " " << step;
        // Each Boot needs the client before it gone, so the root is destroyed at the end of every
        // round.
        Objects::DestroyNow(UERoot::GetInstance()->GetSceneObject());
    }
    // Without a stored step each level divides by 1.2.
    Screen::Reset();
    StoredSettings::SetInt("ScreenLevel", 2);
    // The key is deleted because a value stored by the rows above would otherwise still count.
    StoredSettings::DeleteKey("ResolutionScale");
    Boot();
    EXPECT_EQ(Screen::Height(), 600);
    Objects::DestroyNow(UERoot::GetInstance()->GetSceneObject());

    // Both sides are rounded to the nearest pixel: 720 / 1.1 and 1280 / 1.1.
    Screen::Reset();
    StoredSettings::SetFloat("ResolutionScale", 1.1f);
    Boot();
    // 1280 / 1.1 is 1163.6 and 720 / 1.1 is 654.5, so cutting off the fraction would give 1163 by
    // 654.
    EXPECT_EQ(std::pair(Screen::Width(), Screen::Height()), std::pair(1164, 655));
}

TEST_F(MainFrame, ScriptsReachTheScreenTheClockAndTheDiagnostics) {
    Boot("function Main.OnApplicationPause(paused) Note('Pause', paused) end "
         "function Main.OnApplicationFocus(focus) Note('Focus', focus) end");
    Play();
    // 1500 MB is the lowest amount that still gives FASTEST; one less already gives SLOW.
    Device::Facts().memoryMegabytes = 1500;
    EXPECT_EQ(Frame()->GetResourceLoadLevel(), RESOURCE_LOADING_LEVEL::FASTEST);
    Device::Facts().memoryMegabytes = 1499;
    EXPECT_EQ(Frame()->GetResourceLoadLevel(), RESOURCE_LOADING_LEVEL::SLOW);
    Device::Facts().memoryMegabytes = 1000;
    // The answers in order: the logout type 3 just set, the scale at full size, the level 2 for
    // 1000 MB, and true for the clock checks. SetUpResolution(0.5) then halves the scale from
    // 0.9375 to 0.46875, and the profiler answers true. The logout type goes back to NONE so that
    // it does not linger.
    EXPECT_EQ(Lua(R"(frame.LogoutType = RUDavado.UEMainFrame.LOGOUT_TYPE.RESELROLE
        local answers = {frame.LogoutType, frame.ScreenScale, frame:GetResourceLoadLevel(),
            tostring(frame.RunMilliSecond > 0 and frame.LastTouchTime >= 0 and not frame:IsSavePowerMode())}
        frame.LogoutType = RUDavado.UEMainFrame.LOGOUT_TYPE.NONE
        frame:SetUpResolution(0.5)
        frame:SetUpResolution(0.0001)
        frame:CalcScreenScale()
        answers[#answers + 1] = frame.ScreenScale
        frame:ActivityProfiler(true)
        answers[#answers + 1] = tostring(frame:IsActivityProfiler(false))
        frame:ActivityProfiler(false)
        frame:ActivityBundleTest(1) frame:ResetGestures() frame:SetLogoFinished()
        frame:Start() frame:LateUpdate() frame:OnGUI() frame:OnApplicationPause(false) frame:OnApplicationFocus(true)
        return table.concat(answers, " "))"),
              "3 0.9375 2 true 0.46875 true");
    Device::Reset();
    // Half of 720. The tiny factor of 0.0001 that followed has changed nothing.
    EXPECT_EQ(Screen::Height(), 360);
    EXPECT_TRUE(GestureRecognizer::Enabled()) << "a reset switches the gestures on again";
    EXPECT_TRUE(UERoot::GetInstance()->GetSceneObject()->GetComponent<UE::Update::UECalocBundleSize>()->Enabled());
    // The argument 1 had switched the bundle size component on, and 2 switches it off.
    Lua("frame:ActivityBundleTest(2)");
    EXPECT_FALSE(UERoot::GetInstance()->GetSceneObject()->GetComponent<UE::Update::UECalocBundleSize>()->Enabled());
    // Of the frame methods that the script called directly, just the pause and the focus reach its
    // hooks.
    EXPECT_EQ(TakeCalls(), "Pause(false) Focus(true)");
    EXPECT_EQ(Frame()->ClientState(), State::GAMEGAME);
}

TEST_F(MainFrame, TheRootHandsEachLateTickAndEachChangeOfFocusToTheScripts) {
    // Each hook notes its name after the function has returned. "Root()" before "Dialogs()"
    // therefore means that the dialogs are ticked after the root's late tick and not from inside
    // it.
    Boot("Hooks.After('RUDavado.RUDavadoRoot.LateUpdate', function() Note('Root') end) "
         "Hooks.After('RUDavado.RUDavadoRoot.OnLevelWasLoaded', function() Note('Level') end) "
         "Hooks.After('UEDialog.UIManager.LateUpdate', function() Note('Dialogs') end) "
         "function Main.OnApplicationFocus(focus) Note('Focus', focus) end");
    Play();
    RunFrames();
    EXPECT_EQ(TakeCalls(), "Root() Dialogs()");
    Application::SetFocused(false);
    Application::SetFocused(true);
    EXPECT_EQ(TakeCalls(), "Focus(false) Focus(true)");
    // The call is made on the frame while the hook sits on the root, so the note shows that the
    // frame passes it on.
    Lua("frame:OnLevelWasLoaded()");
    EXPECT_EQ(TakeCalls(), "Level()");
}

TEST_F(MainFrame, APauseSilencesTheGameUntilItResumes) {
    folders.WriteApp("Assets/Resources/Audio/Tone.ogg", Testing::MixListener::ToneFile(5));
    Boot();
    Play();
    Testing::MixListener ears;
    Lua(R"(local loop = RUDavado.UEAudioParam.New(1)
        loop.ResPathName, loop.SoundType, loop.Loop = "Assets&Resources&Audio&Tone.ogg", RUDavado.UE_SOUND_TYPE.SOUND_UI, true
        RUDavado.RUDavadoRoot.SoundMan:PlaySound(loop))");
    // The sound has to be loaded before it can be heard, so up to 20 frames are allowed for it.
    ASSERT_TRUE(RunUntil([&] { return ears.Hear().Total() > 0.05f; }, 20));
    Application::SetPaused(true);
    // No frame has run since the pause, so the silence has to come at once, and the sound comes
    // back just as directly.
    EXPECT_EQ(ears.Hear().Total(), 0);
    Application::SetPaused(false);
    EXPECT_GT(ears.Hear().Total(), 0.05f);
}

TEST_F(MainFrame, SavesPowerWhileALoggedInPlayerIsIdle) {
    Boot();
    Play();
    // 200 seconds is beyond the limit of 180, but nobody has logged in yet, so power saving must
    // not begin.
    Time::Advance(200);
    RunFrames();
    EXPECT_FALSE(Frame()->IsSavePowerMode());

    // The idle time from before the login counts: a single frame after it, power saving is on.
    Lua("sdk:Login()");
    RunFrames();
    EXPECT_TRUE(Frame()->IsSavePowerMode());
    EXPECT_EQ(Application::TargetFrameRate(), 15);
    EXPECT_LT(Screen::Brightness(), 1);

    Input::InjectMouseButton(0, true);
    RunFrames();
    // With the frame that follows, this stays just under 180 seconds since the press.
    Time::Advance(179);
    RunFrames();
    EXPECT_FALSE(Frame()->IsSavePowerMode());
    EXPECT_EQ(Application::TargetFrameRate(), 30);
    EXPECT_EQ(Screen::Brightness(), 1);

    // A finger counts as a touch, and a pause or a resume ends power saving at once.
    Time::Advance(181);
    RunFrames();
    ASSERT_TRUE(Frame()->IsSavePowerMode());
    // A tap ends power saving by itself, with no further frame to run here.
    Testing::Finger::Tap({10, 10});
    EXPECT_FALSE(Frame()->IsSavePowerMode());
    Time::Advance(181);
    RunFrames();
    ASSERT_TRUE(Frame()->IsSavePowerMode());
    Application::SetPaused(true);
    EXPECT_FALSE(Frame()->IsSavePowerMode());
    EXPECT_EQ(Application::TargetFrameRate(), 30);
    Application::SetPaused(false);

    // Idle for exactly the limit is not yet idle.
    Input::InjectMouseButton(0, false);
    // The button has been down since the earlier press and holding it did not keep the player
    // awake. It has to be released for the next press to count as a new touch.
    RunFrames();
    Input::InjectMouseButton(0, true);
    RunFrames();
    // The frame lands exactly 180 seconds after the touch and does not save power yet; the one
    // after it is past the limit and does. The comparison is therefore a strict one.
    NextFrameAt(static_cast<double>(Frame()->LastTouchTime()) + 180);
    RunFrames();
    EXPECT_FALSE(Frame()->IsSavePowerMode());
    RunFrames();
    EXPECT_TRUE(Frame()->IsSavePowerMode());

    // The shutdown gives the screen back, and lets the login go.
    ASSERT_TRUE(UELogin::Get());
    // Power saving is still on at this point, so the frame rate and the brightness have to be put
    // back by the shutdown itself.
    Objects::DestroyNow(UERoot::GetInstance()->GetSceneObject());
    EXPECT_EQ(Application::TargetFrameRate(), 30);
    EXPECT_EQ(Screen::Brightness(), 1);
    EXPECT_FALSE(UELogin::Get());
}

TEST_F(MainFrame, SavesNoPowerWithoutTheChannelSdk) {
    Boot("", "ForceNoSDK:true");
    Play();
    Lua("sdk:Login()");
    // With the channel SDK, a login and this much idle time would start power saving.
    Time::Advance(200);
    RunFrames();
    EXPECT_FALSE(Frame()->IsSavePowerMode());
    // 60 is neither the 30 of normal play nor the 15 of power saving, so a reset that wrote the
    // frame rate would show.
    Application::TargetFrameRate(60);
    Application::SetPaused(true);
    Application::SetPaused(false);
    EXPECT_EQ(Application::TargetFrameRate(), 60) << "a reset leaves the frame rate alone";
    // The flag is static and would still be set for the tests that follow.
    UEPlatform::Platform::ForceNoSDK = false;
}

TEST_F(MainFrame, EscapeReachesNoScriptWhileTheResourcesStart) {
    // The note carries the state in which the key was heard: 2 is the resource start and 3 is the
    // login.
    Boot("function Main.OnKeybordEscUp() Note('Escape', frame.ClientState) end");
    Play();
    // Back to the resource start from play, with the scripts kept; released in every frame on the way.
    Lua("frame:StartInit()");
    // Runs until the login is reached, with 300 frames as a limit in case it is not.
    for (int frame = 0; frame < 300 && (frame == 0 || Frame()->ClientState() != State::GAMELOGIN); ++frame) {
        Input::InjectKey(Key::Escape, true);
        Input::InjectKey(Key::Escape, false);
        RunFrames();
    }
    // One press made at the login for certain, so that the missing Escape(2) cannot come from a
    // hook that is never called.
    PressEscape();
    EXPECT_THAT(TakeCalls(), testing::AllOf(Not(HasSubstr("Escape(2)")), HasSubstr("Escape(3)")));
}

TEST_F(MainFrame, TheGameHandsTheSessionItsNetworkEventsEachFrame) {
    Boot("function Game.GetSession() return {OnNetworkEvent = function(_, evt) Note('Event', evt) end} end");
    Play();
    // The event is raised between two frames, and the script has received it, as the number 4,
    // after the next one.
    Frame()->GetSession()->NetworkCallback(nullptr, VORN::VornLinkClient::EVENT_PINGRETURN);
    RunFrames();
    EXPECT_EQ(TakeCalls(), "Event(4)");
}

TEST_F(MainFrame, LowMemoryCollectsAtMostEveryThreeSeconds) {
    Boot("Hooks.After('LuaBindUtil.ClearMemory', function() Note('Clear') end)");
    Play();
    // On whole seconds, so that exactly 3 seconds is exactly that.
    Time::Advance(std::ceil(Time::RealSeconds()) - Time::RealSeconds());
    ASSERT_EQ(Time::RealSeconds(), std::floor(Time::RealSeconds()));
    // The time since the last collection must exceed 3 seconds. The first notice, after 4 seconds,
    // collects; the second, after exactly 3, does not; the third makes it 5 and collects; the last
    // comes 2 seconds later and does not. That makes two.
    for (const double seconds : {4.0, 3.0, 2.0, 2.0}) {
        Time::Advance(seconds);
        Application::NotifyLowMemory();
    }
    EXPECT_EQ(TakeCalls(), "Clear() Clear()");
}

TEST_F(MainFrame, ATouchShowsTheMarkerWhereItLandsOnlyWhileLogging) {
    for (const int logType : {0, 1}) {
        Boot("", "LogType:" + std::to_string(logType));
        Play();
        const Transform& root = UEDialog::DlgRoot::Instance()->OwnTransform();
        // A point given relative to the dialog root is turned into screen coordinates and tapped.
        // The marker has to come back to the same (200, 100) within half a unit, which checks the
        // way from screen to dialog.
        Testing::Finger::Tap(UEDialog::UEUITools::WorldToScreenPoint(root.TransformPoint({200, 100, 0})));
        const Handle<DlgTouchScreenSetting> marker = Objects::FindComponent<DlgTouchScreenSetting>();
        EXPECT_EQ(static_cast<bool>(marker), logType != 0) << logType;
        if (marker)
            EXPECT_THAT(marker->Offset->OwnTransform().LocalPosition(), Testing::IsNear(Vector3(200, 100, 0), 0.5f));
        Objects::DestroyNow(UERoot::GetInstance()->GetSceneObject());
    }
}

TEST_F(MainFrame, ScriptsSwitchTheOverlaysAndTheProfiler) {
    const Testing::TestScreen screen(320, 180);
    Boot("function Main.ProfilersTick(delta) Note('Tick', delta) end function Main.ProfilersOnGUI() Note('GUI') end");
    Play();
    // Joins the texts of everything drawn in the GUI, so that a search does not depend on which
    // item holds a text.
    const auto shown = [] {
        std::string text;
        for (const GuiItem& item : Gui::Items())
            text += item.text;
        return text;
    };
    // The same two calls switch both overlays on and, when run again, off.
    const std::string toggle = "RUDavado.LuaBindUtil.ToggleShowLuaMemory() RUDavado.LuaBindUtil.ToggleShowLuaCsRef()";
    Lua(toggle);
    // The memory is sampled every half second, so 0.6 seconds make sure that there is a figure to
    // show.
    RunSeconds(0.6);
    EXPECT_THAT(shown(), testing::AllOf(HasSubstr("Lua Memory (MB) : "), HasSubstr("UEMainFrame : 1\n")));
    // Neither the memory nor its growth may read zero, as they would without a sample.
    EXPECT_THAT(shown(), testing::Not(HasSubstr(": 0.000")));
    // The lists are written in red, the memory on a button in the top left corner.
    const auto reds = [](const Picture& picture) {
        int count = 0;
        for (int y = 0; y < 180; ++y) {
            for (int x = 0; x < 320; ++x) {
                const Color32 pixel = picture.At(x, y);
                count += pixel.r > 200 && pixel.g < 60 && pixel.b < 60;
            }
        }
        return count;
    };
    Picture picture = Testing::TestScreen::Draw();
    Testing::TestScreen::Save(picture, "client-script-overlays");
    EXPECT_GT(reds(picture), 50);
    // The first point lies 45 pixels below the top, where the button is, and the second is plain
    // background. Once the overlays are off, both must have the same colour again.
    EXPECT_NE(picture.At(190, 180 - 45), picture.At(300, 20)) << "the button covers its corner";

    Lua(toggle + " frame:ActivityProfiler(true)");
    RunFrames();
    EXPECT_THAT(shown(), testing::Not(HasSubstr("Lua Memory")));
    // A single frame gives one tick of 20 and one GUI call.
    EXPECT_EQ(TakeCalls(), "Tick(20) GUI()");
    // The frame's OnGUI is called by hand here, with the profiler already off, to show that the
    // frame itself holds the hook back.
    Lua("frame:ActivityProfiler(false) frame:OnGUI()");
    EXPECT_FALSE(UERoot::GetInstance()->GetSceneObject()->GetComponent<UEProfilerMono>()->Enabled());
    EXPECT_EQ(TakeCalls(), "") << "the scripts' GUI hook is called only while the profiler is on";
    picture = Testing::TestScreen::Draw();
    EXPECT_EQ(reds(picture), 0);
    EXPECT_EQ(picture.At(190, 180 - 45), picture.At(300, 20));
}

TEST_F(MainFrame, TheReferenceOverlayLeavesTheGuiColourWhiteForWhatFollows) {
    // The reference overlay writes in red, which has no green. If its tint were left in place,
    // this hook would note less than 1.
    Boot("function Main.ProfilersOnGUI() Note('Green', Host.Gui.Tint.g) end");
    Play();
    Lua("RUDavado.LuaBindUtil.ToggleShowLuaCsRef() frame:ActivityProfiler(true)");
    RunFrames();
    EXPECT_EQ(TakeCalls(), "Green(1)");
}

TEST_F(MainFrame, TheOverlaysShowTheMemoryInThousandsAndAtMost101HeldTables) {
    Boot("Hooks.After('UELuaManager.LuaGC', function() Note('GC') end)");
    Play();
    // Tables that the engine holds, numbered past 300.
    Lua("heldPanel = UEDialog.UEDlgPanel.New() "
        "for i = 1, 450 do _G['Held' .. i] = {} end "
        "kept = {} for i = 1, 20 do kept[i] = RUDavado.UEGameObjectUtil.NewGameObject('kept') end");
    // Each LuaTable held here keeps a reference to its table on the engine's side, which is what
    // the overlay lists. 450 of them carry the numbering well beyond 300.
    std::vector<LuaTable> held;
    for (int i = 1; i <= 450; ++i)
        held.push_back(LuaState::Main()->Globals().GetTable("Held" + std::to_string(i)));
    Lua("RUDavado.LuaBindUtil.ToggleShowLuaMemory() RUDavado.LuaBindUtil.ToggleShowLuaCsRef()");
    // Gives the first item whose text starts as asked, or an empty item when there is none.
    const auto item = [](std::string_view start) {
        for (const GuiItem& shown : Gui::Items()) {
            if (shown.text.starts_with(start))
                return shown;
        }
        return GuiItem();
    };
    // "Lua Memory (MB) : 1.234\n5.678 MB/s"
    const auto figures = [&] {
        const std::vector<std::string> lines = Text::SplitLines(item("Lua Memory").text);
        // The total is the number after the last space of the first line; the growth is the number
        // at the start of the second, where stof stops before the unit. Without the overlay there
        // is no second line, and at() throws.
        return std::pair(std::stof(lines.at(0).substr(lines.at(0).rfind(' '))), std::stof(lines.at(1)));
    };
    RunSeconds(0.6);
    const auto [first, growth] = figures();
    // The first sample counts all the memory as grown in half a second.
    EXPECT_NEAR(first, UELuaManager::Get()->GetLuaMemory() * 0.001f, first * 0.005f);
    // All the memory within half a second is twice the total per second: 10 MB would read as 20
    // MB/s. The factor 1.5 leaves room for rounding and timing.
    EXPECT_GT(growth, 1.5f * first);

    // The type counts are at the left, under the button; the references from 500 on.
    const auto labelAt = [](float x) {
        for (const GuiItem& shown : Gui::Items()) {
            if (shown.rect.x == x && !shown.text.starts_with("Lua Memory"))
                return shown.text;
        }
        return std::string();
    };
    const std::vector<std::string> references = Text::SplitLines(labelAt(500));
    // Many more tables are held than are shown: the list begins at number 301 and stops after 101
    // lines.
    ASSERT_EQ(references.size(), 101u);
    EXPECT_TRUE(references[0].starts_with("301 : ")) << references[0];
    EXPECT_THAT(references[0], testing::MatchesRegex(R"(301 : table: \S+ \(.*\))"))
        << "the number, the table's text, and the name it was made with";
    std::vector<int> counts;
    // The count follows the last " : " of a row, and atoi stops at the comma that comes before the
    // names in a panel's row.
    for (const std::string& line : Text::SplitLines(labelAt(0)))
        counts.push_back(std::atoi(line.c_str() + line.rfind(" : ") + 3));
    ASSERT_GT(counts.size(), 1u);
    // The 20 objects kept by the script share one type, so the largest count is at least that, and
    // the rows run from the largest down.
    EXPECT_GE(counts[0], 20);
    EXPECT_TRUE(std::ranges::is_sorted(counts, std::greater<>())) << labelAt(0);
    EXPECT_THAT(labelAt(0), HasSubstr("UEDlgPanel : 1, ")) << "a panel's row lists its name";

    // The button collects, and the next sample counts from zero again.
    TakeCalls();
    // The tap lands 25 pixels below the top edge, on the button; screen points count from the
    // bottom.
    Testing::Finger::Tap({100, static_cast<float>(Screen::Height()) - 25});
    EXPECT_EQ(TakeCalls(), "GC()");
    RunSeconds(0.6);
    // As with the first sample, everything counts as grown in half a second, so the rate is again
    // above the total. Without the fresh start, just the small change since the last sample would
    // show.
    EXPECT_GT(figures().second, figures().first);
}

} // namespace
} // namespace RUDavado
