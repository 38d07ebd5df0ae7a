/*
 * Drives the client through updates and judges it by what the server was asked, what lies in the
 * update folder, and what the log and the screen's record say. A typical test publishes, launches
 * and runs to a state, then publishes again and relaunches to see what the patch fetches. Launch
 * forgets the fixture server's requests, so those lists cover one run, whereas servers that a test
 * makes itself keep theirs. Holding a bundle stops a run at a known point. The kill tests start
 * this same program as a second process, which works on the first one's update folder and server.
 */
#include "client/RUDavadoRoot.h"
#include "client/RUDavadoUtil.h"
#include "files/RUDavadoFileUtil.h"
#include "files/UELanguage.h"
#include "host/system/Device.h"
#include "host/system/FileIo.h"
#include "host/text/Strings.h"
#include "host/toolkit/text/Label.h"
#include "platform/Platform.h"
#include "platform/sdk/SDKMan.h"
#include "support/ErrorBox.h"
#include "update/UECheckVersion.h"
#include "update/UEConfigCtrl.h"
#include "update/UEUpdate.h"
#include "update/UEUpdateInGame.h"
#include "update/UEUpdateUtil.h"
#include "update/UpdateFixture.h"
#include "update/http/UEHttpDownLoadMan.h"
#include "update/manifest/UEVersionBase.h"
#include "update/screens/DlgUpdate.h"
#include "update/screens/DlgUpdateMsgBox.h"

#include <httplib.h>
#include <poll.h>
#include <random>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>

using namespace Testing;
using namespace UE::Update;
using namespace std::string_literals;
using testing::ElementsAre;
using testing::IsEmpty;
namespace fs = std::filesystem;

namespace {

constexpr char kMainlandManifest[] = "wexo/2_18/5/version.txt";

class UpdateTest : public UpdateFixture {
protected:
    static bool RunToError(UPDATE_ERR error) {
        return RunUntil([&] { return UEUpdate::Get()->GetUpdateErr() == error; });
    }

    /// Starts another client process over this test's update folder and server.
    pid_t StartOtherClient() const {
        // The other process only links to this folder, and a caller may list it after the kill, so
        // it has to exist even if that client never got far.
        fs::create_directories(folders.DataPath("Update"));
        // The child builds a fixture of its own, with another folder and another server. The
        // environment is how it learns of these two, so both are set before the spawn hands the
        // environment over.
        setenv("UPDATE_TEST_FOLDER", folders.DataPath("Update").c_str(), 1);
        setenv("UPDATE_TEST_PORT", std::to_string(server.Port()).c_str(), 1);
        const char* arguments[] = {"test-update", "--gtest_also_run_disabled_tests", "--gtest_brief=1",
                                   "--gtest_filter=UpdateTest.DISABLED_ClientToKill", nullptr};
        pid_t process = 0;
        // The function returns its error number instead of setting errno, so anything but zero
        // means that no process exists to kill or wait for.
        if (posix_spawn(&process, "/proc/self/exe", nullptr, nullptr, const_cast<char**>(arguments), environ) != 0)
            throw std::runtime_error("The other client did not start.");
        return process;
    }

    static void Kill(pid_t process) {
        kill(process, SIGKILL);
        // The wait does more than collect the child: once it returns, the process is gone and can
        // write nothing more, so a test may inspect the folder or launch its own client there.
        waitpid(process, nullptr, 0);
    }

    /// Bounded far past the second that it takes on an idle machine, since another client may have to start first.
    bool AwaitRequest(const std::string& part) const {
        return RunUntil([&] { return !server.Requests(part).empty(); }, 120000);
    }
};

TEST_F(UpdateTest, MainlandInstallsThenPatchesThenFetchesNothing) {
    const Files first{{"A&B.bundle", "kept"}, {"changed.bundle", "old"}, {"dropped.bundle", "gone"}};
    Publish(first);
    Launch();
    ASSERT_TRUE(RunThroughUpdate());
    // Both server lists lead to this one server, which holds no config.txt, so the miss at the
    // first is followed by a second request for the same path. The bundles come from the folder of
    // the version that brought them, here 18.5.1.
    EXPECT_THAT(server.Requests(), ElementsAre("/wexo/2_18/5/config.txt", "/wexo/2_18/5/config.txt",
                                               "/wexo/2_18/5/version.txt", "/wexo/2_18_5_1/A&B.bundle",
                                               "/wexo/2_18_5_1/changed.bundle", "/wexo/2_18_5_1/dropped.bundle"));
    EXPECT_EQ(Installed(), first);

    // This release covers each kind of change: one file kept, one changed, one added and one
    // dropped. "old" and "new" are both three bytes, so comparing sizes alone would miss the
    // change. The added file is empty and has a blank in its name, and it still has to be
    // requested and created.
    const Files second{{"A&B.bundle", "kept"}, {"changed.bundle", "new"}, {"new one.bundle", ""}};
    Publish(second);
    Launch();
    // The end of the update hands the bar over to the loading, which begins at nothing of nothing.
    const Ref<UEUpdate> updater = UEUpdate::Get();
    ASSERT_TRUE(RunUntil([&] { return updater->mDlgInfoParam->Session == UpdateSession::Login; }));
    EXPECT_EQ(updater->mDlgInfoParam->CenterNotice, UEUpdateUtil::GetText("INIT_RESOURCES"));
    EXPECT_EQ(updater->GetUpdateTotalSize(), 0);
    EXPECT_EQ(updater->GetDownloadProgress(), 100);
    ASSERT_TRUE(RunThroughUpdate());
    EXPECT_THAT(server.Requests(".bundle"),
                ElementsAre("/wexo/2_18_5_2/changed.bundle", "/wexo/2_18_5_2/new one.bundle"));
    EXPECT_EQ(Installed(), second);
    EXPECT_EQ(ReadFile(folders.DataPath("Update/version.txt")), ReadFile(server.root.Path(kMainlandManifest)));
    // Progress is recorded only while an update is incomplete. A file left here would make the
    // next launch believe that it has something to resume.
    EXPECT_FALSE(fs::exists(folders.DataPath("Update/progress.txt")));

    Launch();
    // Nothing newer hands over in the same way.
    ASSERT_TRUE(RunUntil([] { return UEUpdate::Get()->mDlgInfoParam->Session == UpdateSession::Login; }));
    EXPECT_EQ(UEUpdate::Get()->mDlgInfoParam->CenterNotice, UEUpdateUtil::GetText("INIT_RESOURCES"));
    ASSERT_TRUE(RunToLogin());
    EXPECT_EQ(BundlesAsked(), "");
    EXPECT_EQ(Lua("return RUDavado.RUDavadoUtil.GetVersionFromLocal()"), "18.5.2");
    EXPECT_EQ(Lua("local update = UE.Update.UEUpdate; update.Get():EndUpdate() return update.IsEndUpdate()"), "true");
    // The screen is looked for after two more frames, which gives its removal time to take effect.
    RunFrames(2);
    EXPECT_FALSE(SceneObject::Find("DlgUpdate(Clone)"));
}

TEST_F(UpdateTest, ScriptsReadTheRunAndDriveTheLoadingProgress) {
    ASSERT_TRUE(LaunchToLogin());
    // One of four bundles gives 25 of 100. The begin step shows 33 plus a random 0 to 32, hence 33
    // to 65. If the draws are even, 600 of them miss a given end with a chance of (32/33)^600,
    // about one in a hundred million, so both ends can be demanded without the test failing now
    // and then.
    EXPECT_EQ(UpdaterLua(R"lua(
        assert(updater:IsUpdateStarted() and updater:IsDownloadFinished() and not updater:CheckIsWifiTo4G())
        assert(updater:GetToUpdateSize() == 0 and updater.UpdateDialog and info.Session == Update.UpdateSession.Login)
        updater:LoadNoDepBundleCallback(1, 4)
        assert(updater:GetUpdateCurrentSize() == 25 and updater:GetUpdateTotalSize() == 100)
        assert(updater:GetDownloadProgress() == 25 and info.ShowText == text("LOAD_NO_DEP_BUNDLE"))
        updater:LoadAssetProcessCallback(2, 2, 2)
        local begun = updater:GetUpdateCurrentSize()
        assert(begun >= 33 and begun < 66 and info.ShowText == text("CUSTOM_LOAD_BEGIN"))
        -- Each step adds a random part of 0 to 32.
        local least, most = 100, 0
        for _ = 1, 600 do
            Update.UEUpdate.SetLoadGameProgerss(Update.CUSTOM_LOAD_PROGERSS.CUSTOM_LOAD_BEGIN)
            least, most = math.min(least, updater:GetUpdateCurrentSize()), math.max(most, updater:GetUpdateCurrentSize())
        end
        assert(least == 33 and most == 65, least .. " " .. most)
        Update.UEUpdate.SetLoadGameProgerss(Update.CUSTOM_LOAD_PROGERSS.CUSTOM_LOAD_GAME_INITED)
        assert(updater:GetUpdateCurrentSize() == 100 and info.ShowText == text("CUSTOM_LOAD_GAME_INITED"))
        return "ok")lua"),
              "ok");
}

TEST_F(UpdateTest, ARunStartedAgainConnectsAnewAndLogsInAgain) {
    Publish({{"a.bundle", "one"}});
    Launch();
    ASSERT_TRUE(RunThroughUpdate());
    const Ref<UEUpdate> updater = UEUpdate::Get();
    ASSERT_EQ(updater->mDlgInfoParam->Session, UpdateSession::Login);
    server.ForgetRequests();
    // The run is started again without being ended first. The session must go back to connecting
    // within the call itself, before any frame runs, or the wait below would be met at once by the
    // old login session.
    updater->StartUpdate();
    EXPECT_EQ(updater->mDlgInfoParam->Session, UpdateSession::Connecting);
    ASSERT_TRUE(RunUntil([&] { return updater->mDlgInfoParam->Session == UpdateSession::Login; }));
    // The second run has to ask for the manifest again, but finds its version installed and so
    // requests no bundle.
    EXPECT_EQ(server.Requests("version.txt").size(), 1);
    EXPECT_EQ(BundlesAsked(), "");
}

TEST_F(UpdateTest, AFullPackageNeverStartsTheDownloadInTheGame) {
    ASSERT_TRUE(LaunchToLogin());
    EXPECT_EQ(Lua(R"lua(
        local updater = UE.Update.UEUpdateInGame.Get()
        updater:StartUpdate()
        return tostring(updater:IsUpdateStarted()) .. ' ' ..
            tostring(updater:DownloadBundleInRunningSynchronous('a.bundle')))lua"),
              "false false");
    EXPECT_EQ(log.Count("DownloadBundleInRunningSynchronous Error, mIsUpdateStarted == false : a.bundle"), 1);
    RunFrames(5);
    // The one request is the manifest that the launch itself fetched. The five frames give the
    // updater in the game the chance to add another, which it must not do.
    EXPECT_EQ(server.Requests("version.txt").size(), 1);
}

TEST_F(UpdateTest, LosingWifiDuringTheDownloadsBeforeLoginChangesNothing) {
    Publish(FiveBundles());
    server.Hold("2.bundle");
    Launch();
    // The bundles are fetched one after the other: while the second is held, the third has not
    // been asked for. That puts the loss of Wi-Fi in the middle of a download, with three more
    // still to begin.
    ASSERT_TRUE(RunUntil([&] { return BundlesAsked() == "1 2"; }));
    Device::Facts().reachability = Reachability::Carrier;
    // Holding nothing lets the waiting answer go.
    server.Hold();
    ASSERT_TRUE(RunUntil([&] { return BundlesAsked() == "1 2 3 4 5"; }));
    ASSERT_TRUE(RunThroughUpdate());
    EXPECT_EQ(Installed(), FiveBundles());
}

TEST_F(UpdateTest, OverseasFetchesItsLanguageFromEachFilesOwnVersionUnderCodedNames) {
    folders.WritePackaged("ServerList/name.txt", "bundle=dat\ntmp=zzz\n");
    RUDavadoRoot::HasBase64Coder(true);
    // A language's file larger than the common ones together, which the size line counts apart.
    Files files{{"a.bundle", "one"},
                {"b.bundle", "two"},
                {"Language_EN.bundle", "hello, world"},
                {"Language_ZH_CN.bundle", "你好"}};
    Publish(files, kOverseas);
    // Only this file differs in the second release, so its entry moves on to version 2 while the
    // others stay with version 1. The requests below therefore name two different folders, though
    // one manifest lists them all.
    files["b.bundle"] = "three";
    Publish(files, kOverseas);

    Launch(kOverseas);
    ASSERT_TRUE(RunThroughUpdate());
    EXPECT_THAT(server.Requests(), ElementsAre("/802_18_5_0/version.txt", "/802_18_5_1/Language_EN.bundle",
                                               "/802_18_5_1/a.bundle", "/802_18_5_2/b.bundle"));
    // The packaged name list maps "bundle" to "dat", which changes the names on disk but not the
    // paths that are requested. The Chinese file is absent, since the client's language is
    // English.
    EXPECT_EQ(Installed(), (Files{{"Language_EN.dat", "hello, world"}, {"a.dat", "one"}, {"b.dat", "three"}}));
    // The two characters take three bytes each in UTF-8. The size is known although that file was
    // never downloaded.
    EXPECT_EQ(UELanguage::GetLanguagePackageSizeDesc("ZH_CN"), "6B");

    Launch(kOverseas);
    ASSERT_TRUE(RunThroughUpdate());
    EXPECT_EQ(BundlesAsked(), "");

    // The release stays the same and only the language changes, so the single file that the new
    // language lacks is all that may be fetched.
    activity->Returns("SDKGetLanguage", UELanguage::UELanguage2SDKLanguage("ZH_CN"));
    Launch(kOverseas);
    ASSERT_TRUE(RunThroughUpdate());
    EXPECT_EQ(BundlesAsked(), "Language_ZH_CN");
}

TEST_F(UpdateTest, OverseasWithoutTheSdkUsesTheServerListHost) {
    Publish({{"a.bundle", "one"}}, kOverseas);
    Launch(kOverseas, "ForceNoSDK:true\n");
    ASSERT_TRUE(RunThroughUpdate());
    EXPECT_TRUE(log.Contains("UEInGameVersion:IsSmallPackage: false"));
    // Without the SDK no CDN address is at hand, so the paths take the form with the "wexo"
    // folder, as on the mainland, but with the overseas game number.
    EXPECT_THAT(server.Requests(), ElementsAre("/wexo/802_18/5/version.txt", "/wexo/802_18_5_1/a.bundle"));
}

TEST_F(UpdateTest, ANewerPackageDiscardsWhatAnOlderOneDownloaded) {
    Publish({{"a.bundle", "one"}});
    Launch();
    ASSERT_TRUE(RunThroughUpdate());

    Publish({{"a.bundle", "two"}});
    // The application now carries version 18.5.2 with its bundle, while the update folder still
    // holds 18.5.1. The downloaded copy would hide the newer packaged one if it stayed, so it has
    // to go, and nothing needs fetching.
    folders.WritePackaged("version.txt", ReadFile(packed.Path("StreamingAssets/version.txt")));
    folders.WritePackaged("a.bundle", "two");
    Launch();
    ASSERT_TRUE(RunThroughUpdate());
    EXPECT_EQ(BundlesAsked(), "");
    EXPECT_THAT(Installed(), IsEmpty());
}

TEST_F(UpdateTest, ABadCdnGetsFiveTriesAndThenTheNextOneTakesOver) {
    Publish({{"a.bundle", "right"}, {"b.bundle", "also"}}, kOverseas);
    WebServer bad;
    // Manifests are passed through uncounted, so only bundle requests move the counter. Tries one
    // to five give a wrong body, a body cut short, a 404, a wrong body and a body cut short.
    // "wrong" is as long as "right", so only the digest can expose it.
    bad.Intercept([&, count = 0](const httplib::Request& request, httplib::Response& response) mutable {
        if (request.path.ends_with("version.txt")) {
            response.body = ReadFile(server.root.Path() + request.path);
        } else if (++count % 3 == 0) {
            response.status = 404;
        } else if (count % 3 == 1) {
            response.body = "wrong";
        } else {
            // Five bytes are announced, two are sent, and returning false breaks the connection
            // off, so the client sees a body shorter than its stated length.
            response.set_content_provider(5, "text/plain", [](size_t, size_t, httplib::DataSink& sink) {
                sink.write("ri", 2);
                return false;
            });
        }
        return true;
    });
    // The doubled and the trailing semicolon leave empty entries in the list. They must not count
    // as hosts, so the next one after the bad server is the good one.
    activity->Returns("SDKGetGameServerCDNAddr", bad.Url() + ";;" + server.Url() + ";");

    Launch(kOverseas);
    ASSERT_TRUE(RunThroughUpdate());
    EXPECT_EQ(bad.Requests("a.bundle").size(), 5);
    EXPECT_EQ(BundlesAsked(), "a b");
    EXPECT_EQ(Installed(), (Files{{"a.bundle", "right"}, {"b.bundle", "also"}}));
    EXPECT_THAT(UEUpdate::Get()->mDlgInfoParam->BottomNotice, testing::HasSubstr("unsteady"));
}

TEST_F(UpdateTest, OverseasTheManifestIsAskedOfTheFirstCdnAndAfterThreeTriesOfTheOthers) {
    const Files files{{"a.bundle", "one"}};
    Publish(files, kOverseas);
    WebServer refusing;
    refusing.Intercept([](const httplib::Request&, httplib::Response& response) {
        response.status = 404;
        return true;
    });
    activity->Returns("SDKGetGameServerCDNAddr", refusing.Url() + ";" + server.Url() + ";");
    UEHttpDownLoadMan::retryPause = 1;
    Launch(kOverseas);
    const bool through = RunThroughUpdate();
    UEHttpDownLoadMan::retryPause = UEHttpDownLoadMan::NEXT_TRY_SLEEP_CNT;
    ASSERT_TRUE(through);
    // This is a lower bound: the first host must have been asked three times before another took
    // over, and further requests to it would do no harm.
    EXPECT_GE(refusing.Requests("version.txt").size(), 3);
    EXPECT_EQ(Installed(), files);
}

TEST_F(UpdateTest, AFolderLinkedOutOfTheUpdateDuringTheDownloadsTakesNoFile) {
    Publish({{"a.bundle", "one"}, {"sub/b.bundle", "two"}});
    const std::string outside = folders.WriteData("elsewhere/keep", "kept");
    server.Hold("a.bundle");
    Launch();
    // By now the manifest has been accepted and the first download is under way, so whatever was
    // checked at the start is over. The link made next can be caught only by looking at the path
    // again when the second file's turn comes.
    ASSERT_TRUE(RunUntil([&] { return BundlesAsked() == "a"; }));
    fs::create_directory_symlink(fs::path(outside).parent_path(), folders.DataPath("Update/sub"));
    server.Hold();
    // The run is not expected to finish, so the test waits for the refusal in the log and then
    // looks for the file where the link would have led it.
    EXPECT_TRUE(RunUntil([&] { return log.Contains("A manifest item is refused because a link leads its path out"); }));
    EXPECT_FALSE(fs::exists(fs::path(outside).parent_path() / "b.bundle"));
}

TEST_F(UpdateTest, AnUnsoundManifestChangesNothingOnDisk) {
    const Files files{{"a.bundle", "one"}, {"b.bundle", "two"}};
    Publish(files);
    Launch();
    ASSERT_TRUE(RunThroughUpdate());
    const std::string installed = ReadFile(folders.DataPath("Update/version.txt"));
    const std::string outside = folders.WriteData("save", "precious");
    // The link leads to the data folder, so "linked/save" would reach the precious file although
    // its path has no "..". Installed leaves the link out, because it resolves to a folder.
    fs::create_directory_symlink(fs::path(outside).parent_path(), folders.DataPath("Update/linked"));

    // Builds a body whose count matches its lines. The fixed part of the digest has 31 digits and
    // the index supplies the last, so up to ten names get well-formed digests that differ from
    // each other. What is wrong then lies in the names alone.
    const auto items = [](const std::vector<std::string>& names) {
        std::string lines = fmt::format("6\n{}\n", names.size());
        for (size_t i = 0; i < names.size(); ++i)
            lines += fmt::format("{}:3:0123456789abcdef0123456789abcde{}:0\n", names[i], i);
        return lines;
    };
    const auto one = [](const std::string& size, const std::string& digest) {
        return fmt::format("6\n1\nc.bundle:{}:{}:0\n", size, digest);
    };
    const std::string digest = "0123456789abcdef0123456789abcdef";
    const std::string item = "c.bundle:3:" + digest + ":0\n";
    // These bodies cover lines or a count that are missing, not a number or far beyond the lines
    // that follow, and a last line cut short. Others have paths that leave the folder by dots, by
    // backslashes, from the root or through a link. The rest are an empty digest, a name of 256
    // characters where file systems commonly stop at 255, empty path parts, the same name twice,
    // and one name used as both file and folder.
    std::vector<std::string> manifests{""s,
                                       "6\n"s,
                                       "6\nmany\n" + item,
                                       "6\n2000000000\n" + item,
                                       "6\n2\n" + item + "d.bun",
                                       "6\n1\n../save:3:abc:0\n"s,
                                       "6\n1\n..\\save:3:abc:0\n"s,
                                       "6\n1\n" + outside + ":3:abc:0\n",
                                       "6\n1\nc.bundle:3::0\n"s,
                                       items({"linked/save"}),
                                       items({"linked/new.bundle"}),
                                       items({std::string(256, 'c')}),
                                       items({"c.bundle/"}),
                                       items({"c//d.bundle"}),
                                       items({"c.bundle", "c.bundle"}),
                                       items({"c", "c/d.bundle"})};
    // Items that no sound release has: sizes below zero or past the whole release, digests of another form, and the
    // names of the updater's own files and of signatures.
    for (const char* size : {"-5", "-1", "7", "2000000000", "3000000000"})
        manifests.push_back(one(size, digest));
    // Each with the cause that the log names.
    std::map<std::string, std::string> causes;
    // Not in the last line, which a manifest cut short ends with.
    manifests.push_back(fmt::format("6\n2\nc.bundle:{}:0\nd.bundle:3:{}:0\n", digest, digest));
    causes[manifests.back()] =
        "The server's manifest has 1 item lines that cannot be read: " + server.Url(kMainlandManifest);
    // A hexadecimal number, nothing at all, and a number past 64 bits: a lenient parser could turn
    // each of them into some size.
    for (const char* size : {"0x10", "", "99999999999999999999"}) {
        manifests.push_back(fmt::format("6\n2\nc.bundle:{}:{}:0\nd.bundle:3:{}:0\n", size, digest, digest));
        causes[manifests.back()] = "A manifest item is refused because its line is malformed";
    }
    // In turn these are upper case, one digit short, one digit long, and of the right length but
    // with a letter that is not hexadecimal.
    for (const std::string& other :
         {Text::ToUpper(digest), digest.substr(1), digest + "0", "0123456789abcdef0123456789abcdeg"s})
        manifests.push_back(one("3", other));
    for (const char* name : {"progress.txt", "Progress.TXT", "version.txt", "tmpfile", "tmpasyndownload",
                             "tmpasyndownload2", "tmpsyndownload", "tmpfile.sig", "version.txt.sig"})
        manifests.push_back(items({name}));
    // Also as a folder, as the draft that the updater writes before it renames it into place, and further down.
    std::vector<std::string> ownNames;
    // For "progress.txt" this adds "progress.txt/evil.bundle", "progress.txt.new" and
    // "Sub/PROGRESS.TXT.NEW". The last shows that neither the folder nor the case of the letters
    // may hide a reserved name.
    for (const std::string own : {"progress.txt", "version.txt", "tmpfile"})
        ownNames.insert(ownNames.end(), {own + "/evil.bundle", own + ".new", "Sub/" + Text::ToUpper(own) + ".NEW"});
    // The temporary names are reserved with a number behind them too, hence the 7.
    for (const std::string temporary : {"tmpasyndownload", "tmpsyndownload7"})
        ownNames.insert(ownNames.end(), {temporary + "/evil.bundle", "Sub/" + temporary});
    for (const std::string& name : ownNames) {
        manifests.push_back(items({name}));
        causes[manifests.back()] =
            "A manifest item is refused because it has the name of one of the updater's files: " + name;
    }
    for (const std::string& rest : manifests) {
        SCOPED_TRACE(rest);
        // The head names version 2 while version 1 is installed. Without a newer version the run
        // would end before it judged the items, and the test would prove nothing.
        server.root.Write(kMainlandManifest, "1\n2 5 18 False 0 2\n" + rest);
        // The manifests share their messages, so a line left from the one before could satisfy the
        // checks on this one.
        log.Clear();
        Launch();
        ASSERT_TRUE(RunToError(UPDATE_ERR::ERR_VERIFY_VERSION));
        // A few frames past the error would bring a late write or a late request to light before
        // the folder is compared.
        RunFrames(3);
        // The manifest is named by its address, not by the file that the download was kept in.
        if (rest.empty() || rest == "6\n")
            EXPECT_TRUE(log.Contains("The server's manifest is incomplete: " + server.Url(kMainlandManifest)));
        EXPECT_FALSE(log.Contains("manifest is incomplete: " + folders.DataPath(""))) << log.Errors();
        EXPECT_EQ(Frame()->ClientState(), State::UPDATE);
        EXPECT_EQ(BundlesAsked(), "");
        EXPECT_EQ(Installed(), files);
        EXPECT_EQ(ReadFile(folders.DataPath("Update/version.txt")), installed);
        EXPECT_EQ(ReadFile(outside), "precious");
        // Only some of the bodies have a cause on record. For those the log must name that cause,
        // and must not blame a missing digest when it was the line or the name that was refused.
        if (const auto cause = causes.find(rest); cause != causes.end()) {
            EXPECT_TRUE(log.Contains(cause->second)) << log.Errors();
            EXPECT_FALSE(log.Contains("it has no digest"));
        }
    }
    // Here the head line itself is empty, so there is no version to compare. That is told as a
    // failed access, not as a manifest that failed its verification.
    server.root.Write(kMainlandManifest, "1\n\n");
    Launch();
    ASSERT_TRUE(RunToError(UPDATE_ERR::ERR_CANNOT_ACCESS));
    EXPECT_TRUE(log.Contains("The server's manifest cannot be read: " + server.Url(kMainlandManifest)));

    // After all the refusals a sound release must still install over the old one, which shows that
    // none of them left anything behind to block the client.
    const Files next{{"a.bundle", "one"}, {"b.bundle", "three"}};
    Publish(next);
    Launch();
    ASSERT_TRUE(RunThroughUpdate());
    EXPECT_EQ(Installed(), next);
    EXPECT_TRUE(RunToLogin());
}

TEST_F(UpdateTest, AnHttpsHostMustProveItselfAndNeverFallsBackToPlain) {
    Publish({{"a.bundle", "one"}});
    WebServer secure(WebServer::Scheme::Https);
    // Both servers offer the same release, so a client that went to the plain one could finish
    // there as well.
    fs::copy(server.root.Path(), secure.root.Path(), fs::copy_options::recursive);
    // The second address has its scheme in capitals, which must select HTTPS just as the small
    // letters do.
    const std::string settings = fmt::format("ServerListUrl:https://127.0.0.1\nUpdateServerUrl:HTTPS://127.0.0.1\n"
                                             "ServerListPort:{0}\nUpdateServerPort:{0}\n",
                                             secure.Port());
    Launch(kMainland, settings);
    ASSERT_TRUE(
        RunUntil([&] { return log.Contains(secure.Url(kMainlandManifest) + " maxtry: -1 this try: 5"); }, 50000));
    // The certificate is refused during the handshake, before any HTTP request is sent, so the
    // server has nothing to list despite five tries.
    EXPECT_THAT(secure.Requests(), IsEmpty());
    EXPECT_FALSE(fs::exists(folders.DataPath("Update/tmpfile")));

    // The failing run is ended first, so that its retries do not carry on into the part where the
    // certificate is accepted.
    UEUpdate::Get()->EndUpdate();
    setenv("SSL_CERT_FILE", secure.CertificatePath().c_str(), 1);
    Launch(kMainland, settings);
    EXPECT_TRUE(RunThroughUpdate());
    unsetenv("SSL_CERT_FILE");
    EXPECT_EQ(Installed(), (Files{{"a.bundle", "one"}}));
    EXPECT_THAT(server.Requests(), IsEmpty());
}

TEST_F(UpdateTest, WithoutACdnTheServerIsInvalid) {
    // The list consists of a separator alone, which gives two empty entries and no host.
    activity->Returns("SDKGetGameServerCDNAddr", std::string(";"));
    Launch(kOverseas);
    ASSERT_TRUE(RunToError(UPDATE_ERR::ERR_SERVER_INVALID));
    // The installed content is still loaded, behind the box that says why.
    const Ref<InfoParam> info = UEUpdate::Get()->mDlgInfoParam;
    EXPECT_EQ(info->Session, UpdateSession::Login);
    EXPECT_EQ(info->CenterNotice, UEUpdateUtil::GetText("INIT_RESOURCES"));
    EXPECT_EQ(UEUpdate::Get()->GetUpdateTotalSize(), 0);
    EXPECT_EQ(info->MessageTest, UEUpdateUtil::GetText("ERR_SERVER_INVALID"));
    // The error does not stop the client: it goes on to its initialisation with the content that
    // it has.
    EXPECT_TRUE(RunThroughUpdate());
}

TEST_F(UpdateTest, TheConfigurationFileMovesTheCdn) {
    Publish({{"a.bundle", "one"}});
    WebServer cdn;
    fs::copy(server.root.Path(), cdn.root.Path(), fs::copy_options::recursive);
    // The lines probe the parser: blanks around the colon, a carriage return, an empty value, and
    // a port that is no number. A line is split at its first colon, so "IPV6_SERVER_IP:::1" yields
    // "::1", and the blank before "x" is kept. SkipUpdate has no effect from here, since the
    // bundle is still fetched.
    server.root.Write("wexo/2_18/5/config.txt",
                      fmt::format("UpdateServerPort : {}\r\nIPV6_SERVER_IP:::1\nHttpServerListLink: x\n"
                                  "ServerListUrl:\nIPV6_SERVER_PORT:none\nSkipUpdate:true\n",
                                  cdn.Port()));
    Launch();
    ASSERT_TRUE(RunTo(State::GAMELOGIN));
    EXPECT_EQ(BundlesAsked(), "");
    EXPECT_THAT(cdn.Requests(), ElementsAre("/wexo/2_18_5_1/a.bundle"));
    EXPECT_EQ(Lua("local c = UE.Update.UEConfigCtrl.Get() return c.IPV6ServerIP .. '|' .. c.HttpServerListLink"),
              "::1| x");
    EXPECT_FALSE(fs::exists(folders.DataPath("config.txt")));
}

TEST_F(UpdateTest, AConfigurationThatTheServerListOutOfTheRegionLacksIsAskedOfTheRegularOne) {
    Publish({{"a.bundle", "one"}});
    WebServer outside;
    server.root.Write("wexo/2_18/5/config.txt", "HttpServerListLink:from the regular list\n");
    // This port comes after the fixture's own line for it and sends the first question to a server
    // with an empty root. Its 404 makes the client turn to the regular list, where the file
    // exists.
    Launch(kMainland, fmt::format("OutServerListPort:{}\n", outside.Port()));
    ASSERT_TRUE(RunThroughUpdate());
    EXPECT_THAT(outside.Requests(), ElementsAre("/wexo/2_18/5/config.txt"));
    EXPECT_EQ(UEConfigCtrl::Get()->HttpServerListLink, "from the regular list");
}

TEST_F(UpdateTest, AManifestThatComesBackIsFetchedFromTheServerThatTheConfigurationNamed) {
    Publish({{"a.bundle", "one"}});
    WebServer list;
    fs::copy(server.root.Path(), list.root.Path(), fs::copy_options::recursive);
    server.root.Write("wexo/2_18/5/config.txt", fmt::format("ServerListPort:{}\n", list.Port()));
    // Missing for more tries than the first series, and more than a fallback would be given.
    constexpr int kMisses = 7;
    list.Intercept([misses = 0](const httplib::Request& request, httplib::Response& response) mutable {
        // Other paths are served normally and do not count. Seven manifest requests get a 404 and
        // the eighth is let through, hence the count of kMisses + 1 below.
        if (!request.path.ends_with("/version.txt") || ++misses > kMisses)
            return false;
        response.status = 404;
        return true;
    });
    Launch();
    ASSERT_TRUE(RunThroughUpdate());
    EXPECT_EQ(list.Requests("version.txt").size(), kMisses + 1);
    // The server that supplied the configuration has the manifest too, yet the client must stay
    // with the one it was sent to, however often that one fails.
    EXPECT_THAT(server.Requests("version.txt"), IsEmpty());
    EXPECT_EQ(Installed(), (Files{{"a.bundle", "one"}}));
}

TEST_F(UpdateTest, TheReviewLineSkipsTheUpdateEvenWhenSettingsAreLocked) {
    Publish({{"a.bundle", "one"}});
    folders.WritePackaged("ServerList/config.txt", "TimeStamp:r-7\n");
    // The line's key "r-7" matches the time stamp packaged with the application, and its list,
    // parted by a full-width comma, has an entry for the channel "store". The GameID line is there
    // to be ignored, since ForceConfig:false locks the settings.
    server.root.Write("wexo/2_18/5/config.txt", "GameID:3\nr-7:other-1，store-\n");
    Launch(kMainland, "ForceConfig:false\n");
    SDKMan::GetInstance()->channelId = "store";
    // The channel is set only after the launch, so the run is ended and started again to judge the
    // configuration with it. The marker file and the requests of the first run are cleared before
    // that, or the checks at the end would see its traces.
    UEUpdate::Get()->EndUpdate();
    fs::remove(UEConfigCtrl::CHECKCONFIGPATH());
    server.ForgetRequests();
    UEUpdate::Get()->StartUpdate();
    // The screen is told, to report it.
    ASSERT_TRUE(RunUntil([] { return UEUpdate::Get()->mDlgInfoParam->BreakPointKey == "GAME_NOT_UPDATE_INREVIEW"; }));
    ASSERT_TRUE(RunThroughUpdate());
    EXPECT_TRUE(RUDavadoUtil::IsInReview());
    EXPECT_FALSE(RUDavadoUtil::IsChangeGameID());
    EXPECT_THAT(server.Requests(), ElementsAre("/wexo/2_18/5/config.txt"));
    EXPECT_FALSE(fs::exists(UEConfigCtrl::CHECKCONFIGPATH()));
}

TEST_F(UpdateTest, OnlyAConfigurationWithLinesMarksThatOneWasRead) {
    Publish({{"a.bundle", "one"}});
    // The empty text has to come first: the marker that the second configuration leaves would
    // still lie there and spoil the check for an empty one.
    for (const char* text : {"", "GameID:2\n"}) {
        server.root.Write("wexo/2_18/5/config.txt", text);
        Launch();
        ASSERT_TRUE(RunThroughUpdate());
        EXPECT_EQ(fs::exists(UEConfigCtrl::CHECKCONFIGPATH()), *text != 0) << text;
    }
}

TEST_F(UpdateTest, TheQuestionNamesAVersionWithoutAGameByThePlatformsOrTheConfiguredGame) {
    // The configuration moves this client to another game, whose manifests name no game.
    server.root.Write("wexo/2_18/5/config.txt", "GameID:4\n");
    // The head has five fields where the other manifests have a sixth for the game. The numbers
    // stand in reverse, so "2 5 18" is told as 18.5.2.
    server.root.Write("wexo/4_18/5/version.txt",
                      "1\n2 5 18 False 0\n3\n1\na.bundle:3:f97c5d29941bfb1b2fdab0874906ab82:0\n");
    folders.WriteData("Update/version.txt", "1\n1 5 18 False 0\n0\n0\n");
    // The forced lack of Wi-Fi makes the updater stop and ask before it downloads, and while it
    // waits its record holds both versions to compare.
    Launch(kMainland, "ForceNoWifi:true\n");
    ASSERT_TRUE(RunUntil([] { return UEUpdate::Get()->GetUpdateState() == UPDATE_STATE::STATE_NON_WIFI_ASK; }));
    EXPECT_TRUE(RUDavadoUtil::IsDiffGameID());
    // The installed version is told as of the game that the client now is, the new one as of the configured game.
    const Ref<InfoParam> info = UEUpdate::Get()->mDlgInfoParam;
    EXPECT_EQ(info->LocalVersionInfo->GetVersionString("{0}"), "4.18.5.1");
    EXPECT_EQ(info->ServerVersionInfo->GetVersionString("{0}"), "2.18.5.2");
}

TEST_F(UpdateTest, ScriptsCanAskWhetherAnUpdateIsWaiting) {
    Publish({{"a.bundle", "one"}});
    Launch();
    ASSERT_TRUE(RunTo(State::GAMELOGIN));
    // A whole package has nothing to complete in the game.
    EXPECT_FALSE(UEUpdateInGame::Get()->IsUpdateStarted());
    // Version 18.5.1 is installed. A higher last number makes an update needed but not compulsory,
    // a higher first number makes it both, and True in the fourth field makes it compulsory even
    // when the version is the same. A page that is no manifest must answer no to both.
    const std::pair<const char*, const char*> cases[] = {
        {"1\n1 5 18 False 0 2\n", "false false"},
        {"1\n1 5 18 True 0 2\n", "false true"},
        {"1\n2 5 18 False 0 2\n", "true false"},
        {"1\n1 5 19 False 0 2\n", "true true"},
        {"<html>", "false false"},
    };
    for (const auto& [manifest, answer] : cases) {
        server.root.Write(kMainlandManifest, manifest);
        // The script returns right after the call, so the callback must have run within it. Had it
        // come later, "got" would still be nil.
        EXPECT_EQ(Lua("local got; RUDavado.RUDavadoUtil.CheckUpdate(function(need, must) "
                      "got = tostring(need) .. ' ' .. tostring(must) end) return got"),
                  answer)
            << manifest;
        EXPECT_FALSE(fs::exists(folders.DataPath("version.txt")));
    }

    // A manifest that cannot be fetched is asked for once, at the server's own address.
    fs::remove(server.root.Path(kMainlandManifest));
    log.Clear();
    EXPECT_EQ(Lua("local got; RUDavado.RUDavadoUtil.CheckUpdate(function(need, must) "
                  "got = tostring(need) .. ' ' .. tostring(must) end) return got"),
              "false false");
    EXPECT_EQ(log.Count("DownLoadSynchronous file error of path: "), 1);

    // A build that skips its update, the special build and store review ask nothing.
    server.root.Write(kMainlandManifest, "1\n2 5 18 True 0 2\n");
    // Each entry switches one condition on and off again, so that only a single one holds during
    // its check.
    const std::function<void(bool)> skips[] = {
        [](bool on) { UEPlatform::Platform::SkipUpdate = on; },
        [](bool on) {
            UEPlatform::Platform::GameID =
                on ? UEPlatform::GAME_ID::SPECIAL : UEPlatform::GAME_ID::ANDROID_INTRANET_PUBLISH;
        },
        [](bool on) { UEPlatform::PlatformInternal::MultiPackTest = on; },
    };
    for (const auto& skip : skips) {
        server.ForgetRequests();
        skip(true);
        EXPECT_EQ(Lua("local got; RUDavado.RUDavadoUtil.CheckUpdate(function(need, must) "
                      "got = tostring(need) .. ' ' .. tostring(must) end) return got"),
                  "false false");
        skip(false);
        EXPECT_THAT(server.Requests(), IsEmpty());
    }
}

TEST_F(UpdateTest, OverseasTheCheckAsksTheCdnAndOnlyTheConfigurationsReviewSkipsIt) {
    Publish({{"a.bundle", "one"}}, kOverseas);
    Launch(kOverseas);
    ASSERT_TRUE(RunTo(State::GAMELOGIN));
    // The second release appears only after the client has logged in with the first, so there is
    // something newer for the check to find.
    Publish({{"a.bundle", "two"}}, kOverseas);
    const auto check = [&] {
        // The list is cleared on every call, so the last expectation below concerns only the check
        // made during review.
        server.ForgetRequests();
        return Lua("local got; RUDavado.RUDavadoUtil.CheckUpdate(function(need, must) "
                   "got = tostring(need) .. ' ' .. tostring(must) end) return got");
    };
    EXPECT_EQ(check(), "true false");
    EXPECT_THAT(server.Requests(), ElementsAre("/802_18_5_0/version.txt"));
    // Overseas the review of the build does not skip it.
    UEPlatform::PlatformInternal::MultiPackTest = true;
    EXPECT_EQ(check(), "true false");
    UEPlatform::PlatformInternal::MultiPackTest = false;
    UEConfigCtrl::Get()->InArraign = true;
    EXPECT_EQ(check(), "false false");
    UEConfigCtrl::Get()->InArraign = false;
    EXPECT_THAT(server.Requests(), IsEmpty());
}

TEST_F(UpdateTest, TheThreadedCheckCallsBackOnTheTickAndLogsEachStep) {
    Publish({{"a.bundle", "one"}});
    Launch();
    ASSERT_TRUE(RunTo(State::GAMELOGIN));
    server.root.Write(kMainlandManifest, "1\n2 5 18 False 0 2\n");
    const Ref<UECheckVersion> check = RUDavadoRoot::CheckVersion();
    std::string answer;
    check->ServerPathName = UEUpdateUtil::GetVersionFileAddress(false) + UEUpdateUtil::VersionName;
    // The callback writes to a local variable by reference, so "answer" has to live until the
    // check has called back.
    check->ActionCallBack = [&](bool need, bool must) { answer = fmt::format("{} {}", need, must); };
    log.Clear();
    ASSERT_TRUE(check->BeginCheck());
    ASSERT_TRUE(RunUntil([&] { return check->IsEndCheck(); }));
    // The threaded part is finished, but its result is still held back. Tick delivers it, so the
    // callback runs on the thread that ticks, and frames alone do not trigger it.
    EXPECT_EQ(answer, "");
    check->Tick();
    EXPECT_EQ(answer, "true false");
    for (const char* step : {"BeginCheck", "LoadServerVersion", "ActionCallBack"})
        EXPECT_EQ(log.Count(fmt::format("check version {} time: ", step)), 1) << step;
    EXPECT_FALSE(fs::exists(folders.DataPath("version.txt")));
}

// Not a test: the process that the next two kill.
TEST_F(UpdateTest, DISABLED_ClientToKill) {
    // The kernel kills this process when its parent ends. Without that, a test program that died
    // early would leave it waiting in the pause below for good.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    fs::create_directories(folders.DataPath(""));
    // The link puts this client's updates into the folder of the test that started it. Its own
    // data folder has to exist first, and must not have an Update folder yet.
    fs::create_directory_symlink(std::getenv("UPDATE_TEST_FOLDER"), folders.DataPath("Update"));
    // These ports come after the fixture's defaults and lead to the parent's server, not to the
    // one that this process made for itself.
    Launch(kMainland, fmt::format("ServerListPort:{0}\nUpdateServerPort:{0}\n", std::getenv("UPDATE_TEST_PORT")));
    RunThroughUpdate();
    // The process stays until it is killed, so it never reaches the fixture's teardown, and its
    // end comes at the moment the parent chooses.
    pause();
}

TEST_F(UpdateTest, AfterAKillOnlyTheRestIsFetched) {
    Publish(FiveBundles());
    server.Hold("3.bundle");
    const pid_t other = StartOtherClient();
    EXPECT_TRUE(AwaitRequest("3.bundle"));
    Kill(other);

    // The launch forgets what the killed client asked for, so the wait below can be met only by
    // this client. The third bundle is still held, which keeps the sizes steady while they are
    // read.
    Launch();
    ASSERT_TRUE(AwaitRequest("3.bundle"));
    // Two of the five files, 1000 bytes each, had arrived and been recorded: 2000 of 5000 bytes
    // are 40 percent.
    EXPECT_EQ(UEUpdate::Get()->GetUpdateCurrentSize(), 2000);
    EXPECT_EQ(UEUpdate::Get()->GetDownloadProgress(), 40);
    EXPECT_FALSE(Installed().contains("3.bundle"));
    server.Hold();
    ASSERT_TRUE(RunThroughUpdate());
    EXPECT_EQ(BundlesAsked(), "3 4 5");
    EXPECT_EQ(Installed(), FiveBundles());
}

// The moment between a file's arrival in the folder and its record in the progress file is short, but a kill can fall
// into it; the release before, served again, must still find out what that update brought.
TEST_F(UpdateTest, AKillAsAFileArrivesAndThenTheReleaseBeforeLeaveThatRelease) {
    const Files first{{"1.bundle", std::string(1000, 'a')}, {"2.bundle", std::string(1000, 'b')}};
    for (const bool isFileAdded : {false, true}) {
        SCOPED_TRACE(isFileAdded);
        // Each round starts from an empty folder with the first release installed, and keeps its
        // manifest text to serve again later.
        const std::string firstRelease = InstallAfresh(first);

        // Either file is the first that the update fetches, and the changed one keeps its size. The last waits, so
        // that the update cannot end before the kill.
        Files second = first;
        if (isFileAdded)
            second["0.bundle"] = "new in the next release";
        else
            second["1.bundle"] = std::string(1000, 'y');
        second["2.bundle"] = "changed as well";
        Publish(second);
        server.Hold("2.bundle");
        // The watch is in place before the other client starts, so no arrival can be missed. It
        // follows the folder itself, and so also sees what is written through the other client's
        // link. Both a rename into the folder and a finished write count as an arrival.
        const int watch = inotify_init1(IN_CLOEXEC);
        ASSERT_GE(inotify_add_watch(watch, folders.DataPath("Update").c_str(), IN_MOVED_TO | IN_CLOSE_WRITE), 0);
        const pid_t other = StartOtherClient();
        // The buffer is read as event structures, so it needs their alignment.
        alignas(inotify_event) char events[4096];
        for (bool isArrived = false; !isArrived;) {
            pollfd ready{.fd = watch, .events = POLLIN};
            ASSERT_EQ(poll(&ready, 1, 120000), 1) << "no file arrived in two minutes";
            const ssize_t length = read(watch, events, sizeof events);
            // One read can return several events of different lengths, each a fixed header
            // followed by "len" bytes of name. The walk advances by both parts, and the flag stays
            // set once a bundle has been seen.
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                isArrived = isArrived || (event->len > 0 && std::string_view(event->name).ends_with(".bundle"));
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        Kill(other);
        close(watch);

        server.root.Write(kMainlandManifest, firstRelease);
        // The hold is lifted before the launch, since the old release may need 2.bundle again and
        // would wait for it without end.
        server.Hold();
        Launch();
        ASSERT_TRUE(RunThroughUpdate());
        // The added file must be gone, or the changed one fetched again, even if the kill came
        // before the progress file had recorded it.
        EXPECT_EQ(Installed(), first);
        EXPECT_FALSE(fs::exists(folders.DataPath("Update/progress.txt")));
    }
}

// UPDATE_KILLS=100 gives the long form.
TEST_F(UpdateTest, KillsAtRandomMomentsNeverLeaveHalfAFile) {
    constexpr size_t kSize = 1 << 20;
    const int kills = std::getenv("UPDATE_KILLS") ? std::atoi(std::getenv("UPDATE_KILLS")) : 4;
    std::mt19937 random(std::random_device{}());
    Files files;
    for (int round = 0; round < kills; ++round) {
        // A round fills its files with single repeated bytes, and the next round shifts all of
        // them by one. A file that is cut short or mixed from two releases therefore cannot equal
        // a megabyte of its own first byte.
        files = FiveBundles(kSize, static_cast<char>(round));
        Publish(files);
        // Without this the manifest request of the round before would end the wait, and the kill
        // could come before the new client had begun.
        server.ForgetRequests();
        const pid_t other = StartOtherClient();
        EXPECT_TRUE(AwaitRequest("version.txt"));
        // The kill falls up to 60 milliseconds after the manifest was asked for, at a different
        // moment in every run.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 60000));
        Kill(other);
        for (const auto& [name, contents] : Installed()) {
            // The contents are compared inside ASSERT_TRUE, so a failure prints the name and not
            // two megabytes of text.
            if (name.ends_with(".bundle"))
                ASSERT_TRUE(contents == std::string(kSize, contents.at(0))) << name;
        }
    }
    Launch();
    ASSERT_TRUE(RunThroughUpdate());
    EXPECT_TRUE(Installed() == files);
}

TEST_F(UpdateTest, AFullDiskOnlyDelaysTheUpdate) {
    constexpr size_t kSize = 4 << 20;
    const Files files{{"big.bundle", std::string(kSize, 'x')}};
    Publish(files);

    rlimit former{};
    getrlimit(RLIMIT_FSIZE, &former);
    // A file may grow to only half of the bundle, which makes the write fail as on a full disk.
    // The hard limit is left alone, because without privileges it could not be raised again
    // afterwards.
    const rlimit full{kSize / 2, former.rlim_max};
    // The client itself keeps the limit from killing it.
    const auto formerHandler = signal(SIGXFSZ, SIG_DFL);
    Launch();
    setrlimit(RLIMIT_FSIZE, &full);
    const Handle<DlgUpdateSetting> screen = UEUpdate::Get()->UpdateDialog()->Wrapped<DlgUpdateSetting>();
    // The box keeps its text object while hidden, so the text counts only when the box is active.
    const auto boxText = [&] {
        return screen->MessageBox->OwnObject().ActiveInHierarchy() ? screen->MessageBox->_text->Text() : "";
    };
    EXPECT_TRUE(RunUntil([&] { return boxText() == UEUpdateUtil::GetText("ERR_CANNOT_ACCESS"); }, 50000));
    EXPECT_THAT(screen->LabelBottomNotice->Text(), IsEmpty());
    EXPECT_FALSE(fs::exists(folders.DataPath("Update/big.bundle")));
    setrlimit(RLIMIT_FSIZE, &former);
    signal(SIGXFSZ, formerHandler);

    // Nobody answers the box. Once there is room again the client has to go on by itself, and the
    // box has to close.
    ASSERT_TRUE(RunThroughUpdate());
    EXPECT_TRUE(Installed() == files);
    RunFrames(2);
    EXPECT_EQ(boxText(), "");
}

TEST_F(UpdateTest, TheInstalledManifestNamesTheScriptVersionOfTheGame) {
    Publish({{"a.bundle", "one"}});
    Launch();
    // The file is replaced after the launch and before the update ends, so the version must be
    // read when the manifest is saved.
    ReplaceFile(RUDavadoFileUtil::LUA_GAME_VERSION(), "-- version\nGameVersion = 1234;\n");
    ASSERT_TRUE(RunThroughUpdate());
    // The server's head, with the game's script version in its fifth field.
    std::vector<std::string> head =
        Text::Split(Text::SplitLines(ReadFile(server.root.Path(kMainlandManifest)))[1], ' ');
    ASSERT_GE(head.size(), 5);
    // If the server's head already had this number, the comparison below would hold even if
    // nothing had been written into the field.
    ASSERT_NE(head[4], "1234");
    head[4] = "1234";
    EXPECT_EQ(Text::SplitLines(ReadFile(folders.DataPath("Update/version.txt")))[1], Text::Join(head, " "));
}

TEST_F(UpdateTest, AnUpdateFolderThatCannotBeMadeIsToldAsSoonAsTheUpdaterIs) {
    Publish({{"a.bundle", "one"}});
    // A plain file has the folder's name, so the folder cannot be created. Two frames must be
    // enough to show the error, without waiting for a download to fail.
    folders.WriteData("Update", "a file where the folder belongs");
    Launch();
    RunFrames(2);
    EXPECT_TRUE(ErrorBox::IsShown());
    EXPECT_EQ(ErrorBox::Message(), UEUpdateUtil::GetText("ERR_CANNOT_ACCESS"));
}

TEST_F(UpdateTest, TheProgressFileOutlivesAManifestThatCannotBeSaved) {
    Publish(FiveBundles());
    // A folder with something in it cannot be replaced by a file, so saving the manifest fails
    // although all the bundles arrive.
    fs::create_directories(folders.DataPath("Update/version.txt/in the way"));
    Launch();
    ASSERT_TRUE(RunThroughUpdate());
    EXPECT_TRUE(log.Contains("Save New Version Error!"));
    // It names the installed version, none here, and the one being installed.
    const int to = UEUpdate::Get()->GetServerAssetVersion()->Version;
    EXPECT_THAT(ReadFile(folders.DataPath("Update/progress.txt")), testing::StartsWith(fmt::format("\xEF\xBB\xBF"
                                                                                                   "0 {}\n",
                                                                                                   to)));

    // With the obstacle gone there is still no installed manifest. Only the progress file can tell
    // that the five bundles are complete, and that spares them a second download.
    fs::remove_all(folders.DataPath("Update/version.txt"));
    Launch();
    ASSERT_TRUE(RunThroughUpdate());
    EXPECT_EQ(BundlesAsked(), "");
    EXPECT_EQ(Installed(), FiveBundles());
}

} // namespace

namespace {

TEST_F(UpdateTest, ScriptsTakeTheRunsStepsThemselves) {
    Publish({{"kept.bundle", "kept"}, {"changed.bundle", "old"}, {"dropped.bundle", "gone"}});
    Launch();
    ASSERT_TRUE(RunToLogin());
    Publish({{"kept.bundle", "kept"}, {"changed.bundle", "newer"}, {"added.bundle", "added"}});
    // The steps below start after the manifest's download, so the newer one is put where the
    // updater keeps it.
    folders.WriteData("Update/tmpfile", ReadFile(server.root.Path(kMainlandManifest)));

    // The order matters: the versions are compared first, then earlier progress is loaded,
    // outdated files are deleted, and only then is the rest added up, here 5 + 5 bytes.
    // DownLoadOneBundle runs without an item in its slot, so it must report a failed download and
    // must not call back.
    EXPECT_EQ(Lua(R"lua(
        local Update = UE.Update
        local updater = Update.UEUpdate.Get()
        assert(updater:CheckVersionAccordingToServerVersion())
        updater:LoadLastUpdateProgressFile()
        updater:DeleteLocalFiles()
        updater:CalcDownLoadedSize()
        assert(updater:GetUpdateCurrentSize() == 0 and updater:GetToUpdateSize() == #"newer" + #"added")
        local first = updater:GetDownLoadAssetItem()
        assert(first.AssetPath == "changed.bundle" or first.AssetPath == "added.bundle")
        updater:DownLoadOneBundle(function(succeeded) error("no item is in the slot") end)
        assert(updater:GetUpdateErr() == Update.UPDATE_ERR.ERR_DOWNLOAD_FAILED)
        updater:Tick(16)
        updater:EndUpdate()
        -- Ending it again does nothing.
        updater:EndUpdate()
        assert(not updater:IsUpdateStarted())
        assert(updater:GetServerAssetVersion().Version == 0 and updater:GetLocalAssetVersion().Version == 0)
        return "ok")lua"),
              "ok");
    // Deleting removed the dropped file and also the old form of the changed one. Nothing was
    // downloaded afterwards, so only the file common to both releases is left.
    EXPECT_EQ(Installed(), (Files{{"kept.bundle", "kept"}}));
}

} // namespace
