/*
 * Drives the in-game bundle download against a local web server and checks which files it asks
 * for, in what order, and how each script request is answered. A test usually sets the network or
 * holds a file on the server, logs in, runs frames until a request or state shows up, then acts
 * through Lua or the updater itself. Holding a bundle freezes the download at a known place, so
 * that requests made meanwhile have a predictable order. Script callbacks leave notes that
 * TakeCalls hands over as text, while BundlesAsked gives the bundle numbers requested from the
 * server.
 */
#include "client/script/UELuaMain.h"
#include "host/system/Device.h"
#include "host/text/Strings.h"
#include "platform/Platform.h"
#include "update/UEConfigCtrl.h"
#include "update/UEUpdate.h"
#include "update/UEUpdateInGame.h"
#include "update/UpdateFixture.h"
#include "update/tools/ReleaseWriter.h"

#include <httplib.h>

using namespace Testing;
using namespace UE::Update;

namespace {

// The notification's last argument is the consent callback. It is kept in the global "agree", so a
// test decides when, and whether, the player consents. Want adds ".bundle" to the name but notes
// the bare one: Want('4') answered with success reads "4(true)" in TakeCalls.
constexpr char kScript[] = R"lua(
function Main.UEUpdateInGame_NotifyDownloadBundle(...) Note("Ask") agree = select(-1, ...) end
function Updater() return UE.Update.UEUpdateInGame.Get() end
function Want(name) Updater():DownloadBundleInRunningAsynchronous(name .. ".bundle", function(ok) Note(name, ok) end) end
)lua";

/// A small package that ships only "0.bundle", and lacks five more.
class InGameUpdateTest : public UpdateFixture {
protected:
    InGameUpdateTest() { Pack(kMainland); }

    /// Publishes the release and packs the small package of that game.
    void Pack(int gameId) {
        Files files = FiveBundles();
        // Part of the release and of the package alike, so it is never due for download: the
        // expected totals and orders cover "1" to "5" alone.
        files["0.bundle"] = "shipped";
        Publish(files, gameId);
        List<ReleaseFile> listed;
        for (const auto& [name, contents] : files)
            listed.Add({name, name});
        // The 1 above the item line counts the items; a manifest that names no file has 0 there.
        // The game's id ends the version line.
        const std::string record =
            packed.Write("record.txt", fmt::format("1\n1 5 18 False 0 {}\n0\n1\n0.bundle:0::0\n", gameId));
        ReleaseWriter({.gameId = gameId}, packed.Path("StreamingAssets"), listed).WritePackage(packed.Path(), record);
        for (const auto& entry : std::filesystem::directory_iterator(packed.Path("StreamingAssets")))
            folders.WritePackaged(entry.path().filename(), ReadFile(entry.path()));
        // Overseas the package's manifests are built into the application too.
        if (std::filesystem::exists(packed.Path("Assets/Resources/ServerList"))) {
            for (const auto& entry : std::filesystem::directory_iterator(packed.Path("Assets/Resources/ServerList")))
                folders.WriteApp("Assets/Resources/ServerList/" + entry.path().filename().string(),
                                 ReadFile(entry.path()));
        }
    }

    // A failed ASSERT in a helper leaves only the helper, not the test that called it. Tests for
    // which this matters check HasFatalFailure afterwards.
    void LogIn() {
        Launch(kMainland, "", kScript);
        ASSERT_TRUE(RunTo(State::GAMELOGIN));
        // Drops whatever the scripts noted on the way to login, so that later comparisons hold
        // only the test's own calls.
        TakeCalls();
    }
    // Turns true when the request arrives, which for a held file is before its answer. Requests
    // from earlier in the test count too, unless ForgetRequests was called.
    bool RunToRequest(const std::string& name) {
        return RunUntil([&] { return !server.Requests(name).empty(); });
    }
    static bool RunToQuestion() {
        return RunUntil([] { return UEUpdateInGame::Get()->GetUpdateState() == UPDATE_STATE::STATE_NON_WIFI_ASK; });
    }
    /// Logs in, lets the download reach its first bundle, ends it there and holds every later file.
    void EndAtTheFirstBundle() {
        server.Hold("1.bundle");
        LogIn();
        ASSERT_TRUE(RunToRequest("1.bundle"));
        Lua("Updater():EndUpdate()");
        // Without a name this lets held answers go, as in the tests that call it just before
        // waiting for completion.
        server.Hold();
        // From here on the request log shows only what a restart asks for.
        server.ForgetRequests();
    }
    // Compares with the five bundles exactly, so a copy of "0.bundle" or a leftover file in the
    // folder would fail as well. The finish mark is an empty file.
    void ExpectCompletion() {
        ASSERT_TRUE(RunUntil(&UEUpdateInGame::IsEndUpdate));
        EXPECT_EQ(Installed("UpdateInGame"), FiveBundles());
        EXPECT_EQ(ReadFile(folders.DataPath("UpdateInGame/finish.txt")), "");
    }
};

TEST_F(InGameUpdateTest, ARequestAsksForConsentAndGoesFirst) {
    Device::Facts().reachability = Reachability::Carrier;
    LogIn();
    ASSERT_TRUE(RunToQuestion());
    EXPECT_TRUE(log.Contains("UEInGameVersion:IsSmallPackage: IsFileExistsInStreamingAssets "));
    // This request is what raises the question: it is noted as "Ask()", and nothing is fetched
    // until "agree" is called.
    Lua("Want('4')");
    RunFrames(5);
    EXPECT_EQ(TakeCalls(), "Ask()");
    EXPECT_EQ(BundlesAsked(), "");
    // Five missing bundles of 1000 bytes each.
    EXPECT_EQ(Lua("return RUDavado.RUDavadoUtil.GetTotalDLSize()"), "5000");

    // Once the download runs, requests join it without asking, and several in a row keep the place to go back to.
    server.Hold("1.bundle");
    Lua("agree()");
    ASSERT_TRUE(RunToRequest("1.bundle"));
    // Both arrive while "1.bundle" is held, so they come next in the order of asking. The download
    // then goes back to "2", the first one left, and skips "3", "4" and "5", which are in: "4 1 3
    // 5 2".
    Lua("Want('3') Want('5')");
    RunFrames(2);
    server.Hold();
    ExpectCompletion();
    EXPECT_EQ(BundlesAsked(), "4 1 3 5 2");
    EXPECT_EQ(TakeCalls(), "4(true) 3(true) 5(true)");

    // Each obstacle refuses with its own line, and no callback runs.
    const std::function<void(bool)> obstacles[] = {
        [](bool on) { UEConfigCtrl::Get()->InArraign = on; },
        [](bool) {},
        [&](bool on) {
            if (on)
                std::filesystem::remove(folders.DataPath("UpdateInGame/finish.txt"));
        },
        // Last, since it stays: the scripts' main table is gone.
        [](bool on) {
            if (on)
                RUDavado::UELuaMain::ReleaseInstance();
        },
    };
    // The last line is expected although the download is not started either, so the main table
    // must be checked before mIsUpdateStarted.
    const char* lines[] = {"RUDavadoUtil.IsInReview()", "ExistDownloadFinishMark", "mIsUpdateStarted == false",
                           "UELuaMain.Get() == null"};
    for (int i = 0; i < 4; ++i) {
        log.Clear();
        obstacles[i](true);
        Lua("Want('4')");
        obstacles[i](false);
        EXPECT_EQ(log.Count(fmt::format("DownloadBundleInRunningAsynchronous Error, {} : 4.bundle", lines[i])), 1)
            << lines[i];
    }
    RunFrames(2);
    EXPECT_EQ(TakeCalls(), "");
}

TEST_F(InGameUpdateTest, OverseasItAsksAlsoOnWifiAndReportsItsStartAndItsEnd) {
    // Packs again over the mainland package that the constructor made.
    Pack(kOverseas);
    // The first CDN refuses "4.bundle" and serves the rest.
    WebServer refusing;
    // Returning true for each request makes this server answer everything itself, with the files
    // of the fixture's server or a 404.
    refusing.Intercept([this](const httplib::Request& request, httplib::Response& response) {
        const std::string path = server.root.Path() + request.path;
        if (request.path.ends_with("4.bundle") || !std::filesystem::is_regular_file(path))
            response.status = 404;
        else
            response.body = ReadFile(path);
        return true;
    });
    // The refusing server stands first in the list, so it is the one tried first.
    activity->Returns("SDKGetGameServerCDNAddr", refusing.Url() + ";" + server.Url() + ";");
    Launch(kOverseas, "", kScript);
    ASSERT_TRUE(RunTo(State::GAMELOGIN));
    // The network is left as it is by default, on which the mainland tests download without a
    // question.
    ASSERT_TRUE(RunToQuestion());
    RunFrames(5);
    EXPECT_EQ(BundlesAsked(), "");
    // A fetch at once moves to the next CDN after a failed try.
    EXPECT_TRUE(UEUpdateInGame::Get()->DownloadBundleInRunningSynchronous("4.bundle"));
    EXPECT_EQ(refusing.Requests("4.bundle").size(), 1);
    EXPECT_EQ(BundlesAsked(), "4");
    Lua("Updater():SetIsUpdateOnNoneWifi(true)");
    ExpectCompletion();
    // "4" is not asked for again, and the other bundles also come from the second server: after
    // the switch the download stays there, though the first would have served them.
    EXPECT_EQ(BundlesAsked(), "4 1 2 3 5");
    // Collects the names in the order sent, so the comparison at the end also fails on a repeated
    // or swapped event.
    std::string events;
    for (const auto& call : activity->CallsOf("SDKSubmitData")) {
        const std::string& json = std::get<std::string>(call[2]);
        for (const char* name : {"dc_datapack_download_start", "dc_datapack_download_finish"}) {
            if (!Text::Contains(json, name))
                continue;
            events += std::string(name) + " ";
            // The general record, for the activation log, on the first channel alone.
            EXPECT_EQ(std::get<std::string>(call[0]), "1|0|0") << name;
            EXPECT_EQ(std::get<std::string>(call[1]), "dc_activation_log") << name;
            EXPECT_TRUE(json.starts_with(
                fmt::format(R"({{"vey_reserved_trigger":"{}","dc_activation_log":"q3wk8r","g_distinct_id":)", name)))
                << json;
        }
    }
    EXPECT_EQ(events, "dc_datapack_download_start dc_datapack_download_finish ");
}

TEST_F(InGameUpdateTest, AStepThatAScriptFailedWhileAskedIsNoErrorOfTheDownloads) {
    Device::Facts().reachability = Reachability::Carrier;
    LogIn();
    ASSERT_TRUE(RunToQuestion());
    const Ref<UEUpdateInGame> updater = UEUpdateInGame::Get();
    // Called out of turn by a script, this step fails and leaves its error in the updater while
    // the question is still open.
    Lua("Updater():DownLoadOneBundle(function() end)");
    EXPECT_EQ(updater->GetUpdateErr(), UPDATE_ERR::ERR_DOWNLOAD_FAILED);
    server.Hold("1.bundle");
    Lua("Updater():SetIsUpdateOnNoneWifi(true)");
    ASSERT_TRUE(RunToRequest("1.bundle"));
    // Read while "1.bundle" is held, so the downloads are under way and the earlier error must
    // have been cleared by then.
    EXPECT_EQ(updater->GetUpdateErr(), UPDATE_ERR::ERR_OK);
    server.Hold();
    ExpectCompletion();
}

TEST_F(InGameUpdateTest, AConsentGivenAfterTheEndAnswersAtOnce) {
    Device::Facts().reachability = Reachability::Carrier;
    LogIn();
    ASSERT_TRUE(RunToQuestion());
    Lua("Want('4')");
    EXPECT_EQ(TakeCalls(), "Ask()");
    // Both calls run in one chunk with no frame between them. The answer is read before the next
    // RunFrames, so it has to come from within agree() itself.
    Lua("Updater():EndUpdate() agree()");
    EXPECT_EQ(TakeCalls(), "4(false)");
    RunFrames(5);
    EXPECT_EQ(BundlesAsked(), "");
}

TEST_F(InGameUpdateTest, ARequestIsAnsweredOnceItsFileIsInAndAFetchAtOnceTriesThreeTimes) {
    // The first five answers for "3.bundle", a whole series, and the first for "4.bundle" are refused.
    const auto refusals =
        std::make_shared<std::map<std::string, int>>(std::map<std::string, int>{{"/3.bundle", 5}, {"/4.bundle", 1}});
    // The handler runs on the server's threads and may be called for two files at once. Shared
    // pointers keep the counters and the lock alive with the handler, and keep it copyable, which
    // a mutex captured by value would prevent.
    const auto guard = std::make_shared<std::mutex>();
    server.Intercept([refusals, guard](const httplib::Request& request, httplib::Response& response) {
        const std::lock_guard lock(*guard);
        for (auto& [name, left] : *refusals) {
            if (request.path.ends_with(name) && left > 0) {
                --left;
                response.status = 404;
                return true;
            }
        }
        return false;
    });
    server.Hold("1.bundle");
    LogIn();
    ASSERT_TRUE(RunToRequest("1.bundle"));
    const Ref<UEUpdateInGame> updater = UEUpdateInGame::Get();
    // Runs while the download itself waits on the held "1.bundle". The first try is refused and
    // the second succeeds, hence two requests, and only these 1000 bytes count as done.
    EXPECT_TRUE(updater->DownloadBundleInRunningSynchronous("4.bundle"));
    EXPECT_EQ(server.Requests("4.bundle").size(), 2);
    EXPECT_EQ(updater->GetUpdateCurrentSize(), 1000);

    std::vector<bool> inPlace;
    updater->DownloadBundleInRunningAsynchronous("3.bundle", [&](bool succeeded) {
        // Looks for the file at the moment of the callback, so an answer given before the file is
        // moved into place is recorded as false.
        inPlace.push_back(succeeded && std::filesystem::exists(folders.DataPath("UpdateInGame/3.bundle")));
    });
    server.Hold();
    ExpectCompletion();
    // Five refusals and one success. The single true in inPlace shows that the failed series did
    // not answer the request; it stayed open until the file came.
    EXPECT_EQ(server.Requests("3.bundle").size(), 6);
    EXPECT_THAT(inPlace, testing::ElementsAre(true));
}

TEST_F(InGameUpdateTest, WithNothingToFetchARequestIsAnsweredAtOnce) {
    LogIn();
    ExpectCompletion();
    // Without its mark the complete download starts again, and finds nothing to fetch.
    std::filesystem::remove(folders.DataPath("UpdateInGame/finish.txt"));
    server.ForgetRequests();
    Lua("Updater():StartUpdate()");
    ASSERT_TRUE(RunUntil([] { return UEUpdateInGame::Get()->GetUpdateState() == UPDATE_STATE::STATE_FINISHED; }));
    // The download counts as finished here without a new finish mark being written.
    EXPECT_TRUE(UEUpdateInGame::Get()->IsDownloadFinished());
    EXPECT_FALSE(std::filesystem::exists(folders.DataPath("UpdateInGame/finish.txt")));
    TakeCalls();
    Lua("Want('4')");
    RunFrames(2);
    // The answer is false although "4.bundle" is installed: it tells that this request fetched
    // nothing.
    EXPECT_EQ(TakeCalls(), "4(false)");
    EXPECT_EQ(BundlesAsked(), "");
}

TEST_F(InGameUpdateTest, AManifestWithNothingNewerAfterARefusedRoundLeavesNoFileOfTheRefusedOneToFetch) {
    // The game's installed manifest names no file, so the first manifest finds every file to fetch.
    folders.WriteData("UpdateInGame/smallpackageversion.txt", "1\n1 5 18 False 0 2\n0\n0\n");
    // Counted on the server's threads and read by the test's, hence atomic.
    const auto spoilt = std::make_shared<std::atomic<int>>(0);
    server.Intercept([spoilt](const httplib::Request& request, httplib::Response& response) {
        constexpr int kRefusedArrivals = 5;
        if (request.path.ends_with("/3.bundle") && *spoilt < kRefusedArrivals) {
            ++*spoilt;
            // As long as the real bundle but with other contents, so a check of the size alone
            // would accept it.
            response.set_content(std::string(1000, 'z'), "application/octet-stream");
            return true;
        }
        // Once that file is refused, the server offers a version older than the installed one.
        if (request.path.ends_with("/version.txt") && *spoilt == kRefusedArrivals) {
            response.set_content("1\n0 5 18 False 0 2\n0\n0\n", "text/plain");
            return true;
        }
        return false;
    });
    LogIn();
    // Both conditions are needed: the state tells that the round ended, the count that the refused
    // one came before it.
    ASSERT_TRUE(RunUntil(
        [&] { return *spoilt == 5 && UEUpdateInGame::Get()->GetUpdateState() == UPDATE_STATE::STATE_FINISHED; }));
    server.ForgetRequests();
    // "4.bundle" was on the refused round's list. A fetch that still found it there would succeed,
    // since the server has the file.
    EXPECT_FALSE(UEUpdateInGame::Get()->DownloadBundleInRunningSynchronous("4.bundle"));
    EXPECT_EQ(BundlesAsked(), "");
}

TEST_F(InGameUpdateTest, TheFinishMarkKeepsItFromStartingUntilItIsGone) {
    // Written before login, so the updater meets the mark at its first start.
    folders.WriteData("UpdateInGame/finish.txt", "");
    LogIn();
    RunFrames(5);
    // The results in order: not started, download finished, synchronous fetch refused, update not
    // ended. The mark alone makes the download finished but does not make IsEndUpdate true.
    EXPECT_EQ(Lua(R"lua(
        local updater = Updater()
        updater:StartUpdate()
        Want('4')
        return tostring(updater:IsUpdateStarted()) .. ' ' .. tostring(updater:IsDownloadFinished()) .. ' ' ..
            tostring(updater:DownloadBundleInRunningSynchronous('4.bundle')) .. ' ' ..
            tostring(UE.Update.UEUpdateInGame.IsEndUpdate()))lua"),
              "false true false false");
    EXPECT_EQ(log.Count("DownloadBundleInRunningSynchronous Error, ExistDownloadFinishMark : 4.bundle"), 1);
    EXPECT_EQ(BundlesAsked(), "");

    std::filesystem::remove(folders.DataPath("UpdateInGame/finish.txt"));
    EXPECT_EQ(Lua("Updater():StartUpdate() return Updater():IsUpdateStarted()"), "true");
    ExpectCompletion();
    EXPECT_EQ(Lua("return UE.Update.UEUpdateInGame.IsEndUpdate()"), "true");
    // The request refused while the mark was there was not kept: the completed download does not
    // answer it.
    EXPECT_EQ(TakeCalls(), "");
}

TEST_F(InGameUpdateTest, InStoreReviewItChecksThePackageAndThenStaysIdle) {
    EndAtTheFirstBundle();
    // EndAtTheFirstBundle may have returned early on a failed ASSERT, and the rest would then test
    // a download that never got so far.
    ASSERT_FALSE(HasFatalFailure());
    // The start fetches the configuration again, which would reset a review flag that was read from it.
    PlatformInternal::MultiPackTest = true;
    // Started does not mean busy: the flag is set, yet the state below stays at STATE_NONE.
    EXPECT_EQ(Lua("Updater():StartUpdate() return Updater():IsUpdateStarted()"), "true");
    RunFrames(10);
    EXPECT_EQ(UEUpdateInGame::Get()->GetUpdateState(), UPDATE_STATE::STATE_NONE);
    // Neither a manifest nor a bundle is asked for after the restart.
    EXPECT_THAT(server.Requests(), testing::Each(testing::EndsWith("/config.txt")));
    Lua("Want('4')");
    EXPECT_EQ(log.Count("DownloadBundleInRunningAsynchronous Error, RUDavadoUtil.IsInReview() : 4.bundle"), 1);
    // The flag is static and would put the tests that follow into review too.
    PlatformInternal::MultiPackTest = false;
}

TEST_F(InGameUpdateTest, WithoutANetworkItStartsAndStaysIdle) {
    EndAtTheFirstBundle();
    ASSERT_FALSE(HasFatalFailure());
    Device::Facts().reachability = Reachability::None;
    // The start is accepted without a network as well; only the work behind it does not begin.
    EXPECT_EQ(Lua("Updater():StartUpdate() return Updater():IsUpdateStarted()"), "true");
    RunFrames(10);
    EXPECT_EQ(UEUpdateInGame::Get()->GetUpdateState(), UPDATE_STATE::STATE_NONE);
    EXPECT_THAT(server.Requests(), testing::Each(testing::EndsWith("/config.txt")));
}

TEST_F(InGameUpdateTest, RequestsThatNeedNoDownloadDoNotBlockOrSkipOthers) {
    server.Hold("2.bundle");
    LogIn();
    ASSERT_TRUE(RunToRequest("2.bundle"));
    // A second start of a running download changes nothing.
    const size_t checks = server.Requests("version.txt").size();
    Lua("Updater():StartUpdate()");
    RunFrames(3);
    EXPECT_EQ(server.Requests("version.txt").size(), checks);
    // "2" is in flight, "unknown" is in no manifest, "1" is installed and "5" is wanted twice. The
    // answers keep the order of the requests, so "unknown" and "1" wait for "2". "5.bundle" is
    // fetched once but answers both its callbacks, while the cancelled one leaves no note.
    Lua(R"lua(
        for _, name in ipairs{'2', 'unknown', '1', '5', '5'} do Want(name) end
        local function Cancelled() Note('cancelled') end
        Updater():DownloadBundleImmediately('5.bundle', Cancelled)
        Updater():CancelDownloadBundleCallback('5.bundle', Cancelled)
        Updater():SetIsUpdateOnNoneWifi(true))lua");
    server.Hold();
    ExpectCompletion();
    EXPECT_EQ(BundlesAsked(), "1 2 5 3 4");
    EXPECT_EQ(TakeCalls(), "2(true) unknown(false) 1(true) 5(true) 5(true)");
}

TEST_F(InGameUpdateTest, ASynchronousFetchOfTheFileInFlightDoesNotStallTheRest) {
    // The first answer for that file never ends.
    server.Intercept([stalled = false](const httplib::Request& request, httplib::Response& response) mutable {
        // The exchange runs only for "2.bundle": the first time it gives false and the request
        // stalls, from then on true and the server answers normally.
        if (!request.path.ends_with("2.bundle") || std::exchange(stalled, true))
            return false;
        // With no length given, the answer goes on until a write fails, which happens when the
        // client drops the connection.
        response.set_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return sink.write("x", 1);
        });
        return true;
    });
    LogIn();
    ASSERT_TRUE(RunToRequest("2.bundle"));
    const Ref<UEUpdateInGame> updater = UEUpdateInGame::Get();
    // The synchronous fetch asks for the file a second time instead of waiting for the stalled
    // answer, and its success also answers the request queued just before.
    EXPECT_EQ(Lua("Want('2') return RUDavado.RUDavadoUtil.DownloadBundleInRunningSynchronous('2.bundle')"), "true");
    EXPECT_EQ(TakeCalls(), "2(true)");
    EXPECT_FALSE(updater->DownloadBundleInRunningSynchronous("unknown.bundle"));

    // The stopped worker clears up after itself.
    ASSERT_TRUE(RunUntil([&] { return !std::filesystem::exists(folders.DataPath("UpdateInGame/tmpasyndownload")); }));
    ExpectCompletion();
    EXPECT_EQ(BundlesAsked(), "1 2 2 3 4 5");
    // "2.bundle" was asked for twice but counts once, without the bytes of the stalled try.
    EXPECT_EQ(updater->GetUpdateCurrentSize(), 5000);
}

TEST_F(InGameUpdateTest, LosingWifiAsksAgainAndKeepsTheRequests) {
    server.Hold("2.bundle");
    LogIn();
    ASSERT_TRUE(RunToRequest("2.bundle"));
    Lua("Want('5')");
    // Changed while "2.bundle" is held. That file is still completed, as it is not asked for again
    // later; the question comes before the next one.
    Device::Facts().reachability = Reachability::Carrier;
    server.Hold();
    ASSERT_TRUE(RunToQuestion());
    RunFrames(5);
    EXPECT_EQ(BundlesAsked(), "1 2");
    EXPECT_EQ(TakeCalls(), "Ask()");

    Lua("agree()");
    ExpectCompletion();
    // "5", requested before Wifi was lost, goes ahead of "3" and "4" once consent is given.
    EXPECT_EQ(BundlesAsked(), "1 2 5 3 4");
    EXPECT_EQ(TakeCalls(), "5(true)");
}

TEST_F(InGameUpdateTest, ACallbackMayCloseTheDownloadWhichLaterResumes) {
    server.Hold("1.bundle");
    LogIn();
    ASSERT_TRUE(RunToRequest("1.bundle"));
    // The callback closes the download while "4" is still waiting, so that request is answered
    // with false instead of being left open.
    Lua("Updater():DownloadBundleImmediately('3.bundle', "
        "function() RUDavado.RUDavadoUtil.CloseLBDownload() end) Want('4')");
    server.Hold();
    // IsEndUpdate is true after a close as well; only the missing finish mark tells it from a
    // completed download.
    ASSERT_TRUE(RunUntil(&UEUpdateInGame::IsEndUpdate));
    EXPECT_EQ(TakeCalls(), "4(false)");
    EXPECT_FALSE(std::filesystem::exists(folders.DataPath("UpdateInGame/finish.txt")));

    Lua("RUDavado.RUDavadoUtil.OpenLBDownload()");
    ExpectCompletion();
    // Counted over the whole test: the resumed download keeps what was installed before the close.
    EXPECT_EQ(server.Requests("1.bundle").size(), 1);
}

TEST_F(InGameUpdateTest, AManifestWithoutItsSignatureIsRefusedInGameTooAndAskedForAgain) {
    Files files = FiveBundles();
    files["0.bundle"] = "shipped";
    ShipNewKey();
    // Publishes again after the key has changed, so the release belongs to the new key.
    Publish(files);
    // The update before login gets the signature, and the one in the game one that signs nothing.
    const auto signatures = std::make_shared<std::atomic<int>>(0);
    server.Intercept([signatures](const httplib::Request& request, httplib::Response& response) {
        // The counter moves only for signature requests. The first finds 0 and is served normally,
        // each later one gets the replaced signature.
        if (!request.path.ends_with("version.txt.sig") || (*signatures)++ == 0)
            return false;
        response.set_content("-----BEGIN ELEMENT SIGNATURE-----\nAAAA", "text/plain");
        return true;
    });
    LogIn();
    ASSERT_TRUE(RunUntil([] { return UEUpdateInGame::Get()->GetUpdateErr() == UPDATE_ERR::ERR_VERIFY_VERSION; }));
    EXPECT_TRUE(log.Contains("version.txt from the server is not signed with the game's key"));
    const int asked = *signatures;
    // Waits for at least two more requests, which shows that the check keeps repeating after a
    // refusal.
    ASSERT_TRUE(RunUntil([&] { return *signatures > asked + 1; }));
    EXPECT_EQ(BundlesAsked(), "");
    EXPECT_EQ(UEUpdateInGame::Get()->GetUpdateState(), UPDATE_STATE::STATE_CHECK_VERSION);

    // Removes the handler. The next repeated check then gets the real signature, and the download
    // completes without a new start.
    server.Intercept({});
    ExpectCompletion();
}

} // namespace

namespace {

TEST_F(InGameUpdateTest, AnItemNamedAsOneOfItsOwnFilesIsRefusedInGame) {
    // Names that only the updater in game keeps; those of both are refused before login already.
    for (const std::string name : {"finish.txt", "finish.txt/evil.bundle", "Finish.TXT.new", "smallpackageversion.txt",
                                   "smallpackageversion.txt.new", "Sub/SmallPackageVersion.txt"}) {
        SCOPED_TRACE(name);
        Files files = FiveBundles();
        files["0.bundle"] = "shipped";
        files[name] = "not the updater's";
        Publish(files);
        log.Clear();
        LogIn();
        // One bad item refuses the whole manifest: none of the five proper bundles is installed
        // either.
        ASSERT_TRUE(RunUntil([] { return UEUpdateInGame::Get()->GetUpdateErr() == UPDATE_ERR::ERR_VERIFY_VERSION; }));
        EXPECT_TRUE(
            log.Contains("A manifest item is refused because it has the name of one of the updater's files: " + name));
        RunFrames(5);
        EXPECT_FALSE(std::filesystem::exists(folders.DataPath("UpdateInGame/finish.txt")));
        EXPECT_TRUE(Installed("UpdateInGame").empty());
        EXPECT_EQ(UEUpdateInGame::Get()->GetUpdateState(), UPDATE_STATE::STATE_CHECK_VERSION);
        // Before login the name is no file of the updater's, and is fetched.
        std::filesystem::remove_all(packed.Path("StreamingAssets/" + name.substr(0, name.find('/'))));
        std::filesystem::remove_all(folders.DataPath("Update"));
    }
}

} // namespace
