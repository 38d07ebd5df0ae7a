// A stranger between the client and an honest server, rewriting what passes, and a game that ships its key.

#include "core/UESysUtil.h"
#include "files/Base64.h"
#include "files/RsaProvider.h"
#include "files/UERSA.h"
#include "host/object/Time.h"
#include "host/text/Strings.h"
#include "host/toolkit/text/Label.h"
#include "support/ErrorBox.h"
#include "update/UECheckVersion.h"
#include "update/UEUpdate.h"
#include "update/UEUpdateUtil.h"
#include "update/UpdateFixture.h"
#include "update/http/UEHttpDownLoadMan.h"
#include "update/http/WebClient.h"
#include "update/screens/DlgUpdate.h"

#include <httplib.h>
#include <set>

using namespace Testing;
using namespace UE::Update;
namespace fs = std::filesystem;

namespace {

constexpr char kManifest[] = "wexo/2_18/5/version.txt";
constexpr char kConfiguration[] = "wexo/2_18/5/config.txt";
constexpr char kRefusal[] = "version.txt from the server is not signed with the game's key (version.txt.sig)";

/// Forwards every request to the honest server, and lets a test rewrite each answer on its way back.
class TamperingProxy {
public:
    /// Takes the path asked for and the body that the honest server answered.
    using Rewrite = std::function<void(const std::string& path, std::string& body)>;

    explicit TamperingProxy(const WebServer& origin) {
        web.Intercept([this, port = origin.Port()](const httplib::Request& request, httplib::Response& response) {
            httplib::Client client("127.0.0.1", port);
            const httplib::Result answer = client.Get(request.path);
            if (!answer) {
                response.status = 502;
                return true;
            }
            std::string body = answer->body;
            const std::lock_guard lock(mMutex);
            if (request.path.ends_with("/version.txt"))
                mManifestTimes.push_back(Time::RealSeconds());
            if (answer->status == 200 && mRewrite)
                mRewrite(request.path, body);
            response.status = answer->status;
            response.set_content(body, "application/octet-stream");
            return true;
        });
    }

    void Set(Rewrite rewrite) {
        const std::lock_guard lock(mMutex);
        mRewrite = std::move(rewrite);
    }

    /// On the host's clock, when the manifest was asked for through the proxy.
    std::vector<double> ManifestTimes() const {
        const std::lock_guard lock(mMutex);
        return mManifestTimes;
    }

    WebServer web;

private:
    mutable std::mutex mMutex;
    Rewrite mRewrite;
    std::vector<double> mManifestTimes;
};

class SignedUpdateTest : public UpdateFixture {
protected:
    /// Sends everything through the proxy.
    void LaunchThroughProxy(const std::string& settings = "") {
        Launch(kMainland, fmt::format("ServerListPort:{0}\nUpdateServerPort:{0}\nOutServerListPort:{0}\n{1}",
                                      proxy.web.Port(), settings));
    }

    /// Swaps a bundle for `evil`, and its manifest line for one that matches it.
    static TamperingProxy::Rewrite SwapBundle(const std::string& name, const std::string& evil) {
        return [=](const std::string& path, std::string& body) {
            if (path.ends_with("/" + name)) {
                body = evil;
            } else if (path.ends_with("/version.txt")) {
                const size_t line = body.find(name + ":");
                const size_t end = body.find('\n', line);
                const int64_t honestSize = std::stoll(body.substr(line + name.size() + 1));
                body.replace(line, end - line,
                             fmt::format("{}:{}:{}:0", name, evil.size(), UESysUtil::GetMD5Str(evil)));
                // And the size of the whole release, the third line, which no file of it can pass.
                const size_t sizeLine = body.find('\n', body.find('\n') + 1) + 1;
                const size_t sizeEnd = body.find('\n', sizeLine);
                const int64_t total = std::stoll(body.substr(sizeLine, sizeEnd - sizeLine));
                body.replace(sizeLine, sizeEnd - sizeLine, std::to_string(total - honestSize + evil.size()));
            }
        };
    }

    static bool RunToError(UPDATE_ERR error) {
        return RunUntil([&] { return UEUpdate::Get()->GetUpdateErr() == error; });
    }

    static std::string CentreNotice() {
        const Handle<Label> label = UEUpdate::Get()->UpdateDialog()->Wrapped<DlgUpdateSetting>()->LabelCenterNotice;
        return label->OwnObject().ActiveInHierarchy() ? label->Text() : "";
    }
    static std::string BoxText() { return ErrorBox::IsShown() ? ErrorBox::Message() : ""; }
    static bool RunToCentreNotice(const std::string& text) {
        return RunUntil([&] { return CentreNotice() == text; });
    }

    /// Runs through the update, noting the texts that the box and the centre of the screen showed on the way.
    bool RunThroughUpdateNoting() {
        return RunUntil(
            [&] {
                for (const std::string& text : {BoxText(), CentreNotice()})
                    shown.insert(text);
                return Frame()->ClientState() >= State::GAMEINIT;
            },
            50000);
    }
    bool WasShown(const char* key) const { return shown.contains(Text(key)); }
    /// The requests for the manifest itself.
    size_t ManifestsAsked() const {
        return std::ranges::count_if(server.Requests(),
                                     [](const std::string& path) { return path.ends_with("/version.txt"); });
    }

    /// The release before, installed through the proxy, and the next one published; what is installed stays in `first`.
    void InstallAndPublishTheNext() {
        Publish(FiveBundles());
        LaunchThroughProxy();
        ASSERT_TRUE(RunThroughUpdate());
        first = Installed();
        firstManifest = ReadFile(folders.DataPath("Update/version.txt"));
        Publish(FiveBundles(1000, 'k'));
    }

    /// Rewrites the first `count` answers for the manifest.
    void SpoilManifests(int count, std::function<void(std::string&)> spoil) {
        proxy.Set([count, spoil, spoilt = 0](const std::string& path, std::string& body) mutable {
            if (path.ends_with("/version.txt") && spoilt < count) {
                ++spoilt;
                spoil(body);
            }
        });
    }

    static std::string Text(const char* key) { return UEUpdateUtil::GetText(key).value_or(""); }

    std::set<std::string> shown;
    Files first;
    std::string firstManifest;

    TamperingProxy proxy{server};
};

TEST_F(SignedUpdateTest, WithoutAKeyARewrittenBundleAndManifestLineAreInstalled) {
    Publish({{"LuaGen64.bundle", "honest"}});
    proxy.Set(SwapBundle("LuaGen64.bundle", "os.execute('a stranger')"));
    LaunchThroughProxy();
    ASSERT_TRUE(RunThroughUpdate());
    EXPECT_EQ(Installed(), (Files{{"LuaGen64.bundle", "os.execute('a stranger')"}}));
    EXPECT_EQ(log.Count("travel over plain HTTP and are not signed"), 1);
}

TEST_F(SignedUpdateTest, WithoutAKeyEachPlainHostIsWarnedOfOnceARunAlsoWhenTheSdkNamesIt) {
    Publish({{"a.bundle", "one"}}, kOverseas);
    for (int run = 0; run < 2; ++run) {
        Launch(kOverseas);
        ASSERT_TRUE(RunThroughUpdate());
    }
    EXPECT_EQ(log.Count("Updates from " + server.Url() + " travel over plain HTTP and are not signed"), 1);
}

TEST_F(SignedUpdateTest, WithTheKeyOnlyTheHonestSignedReleaseIsInstalled) {
    ShipNewKey();
    Publish({{"LuaGen64.bundle", "first"}, {"other.bundle", "kept"}});
    LaunchThroughProxy();
    ASSERT_TRUE(RunThroughUpdate());
    EXPECT_EQ(Installed(), (Files{{"LuaGen64.bundle", "first"}, {"other.bundle", "kept"}}));
    EXPECT_FALSE(log.Contains("travel over plain HTTP"));

    // The next release, rewritten on its way: refused before anything is fetched or deleted.
    Publish({{"LuaGen64.bundle", "second"}});
    proxy.Set(SwapBundle("LuaGen64.bundle", "os.execute('a stranger')"));
    const std::string installedManifest = ReadFile(folders.DataPath("Update/version.txt"));
    LaunchThroughProxy();
    ASSERT_TRUE(RunToError(UPDATE_ERR::ERR_VERIFY_VERSION));
    ASSERT_TRUE(RunUntil(&ErrorBox::IsShown));
    EXPECT_EQ(ErrorBox::Title(), UEUpdateUtil::GetText("ERR_UPDATE_HINT"));
    EXPECT_EQ(ErrorBox::Message(), UEUpdateUtil::GetText("ERR_VERIFY_VERSION"));
    EXPECT_TRUE(log.Contains(kRefusal));
    EXPECT_EQ(BundlesAsked(), "");
    EXPECT_EQ(Installed(), (Files{{"LuaGen64.bundle", "first"}, {"other.bundle", "kept"}}));
    EXPECT_EQ(ReadFile(folders.DataPath("Update/version.txt")), installedManifest);
    EXPECT_EQ(Frame()->ClientState(), State::UPDATE);

    // So is an honest manifest whose signature belongs to the release before, is empty, or is missing.
    const std::string signaturePath = server.root.Path(std::string(kManifest) + ".sig");
    const std::string oldSignature = ReadFile(signaturePath);
    Publish({{"LuaGen64.bundle", "third"}});
    const std::string newSignature = ReadFile(signaturePath);
    for (const std::string& signature : {oldSignature, std::string()}) {
        proxy.Set([signature](const std::string& path, std::string& body) {
            if (path.ends_with(".sig"))
                body = signature;
        });
        LaunchThroughProxy();
        ASSERT_TRUE(RunToError(UPDATE_ERR::ERR_VERIFY_VERSION));
        EXPECT_EQ(BundlesAsked(), "");
    }
    // One that cannot be fetched tells nothing of the manifest, and is waited for as the network is.
    proxy.Set({});
    fs::remove(signaturePath);
    LaunchThroughProxy();
    ASSERT_TRUE(RunUntil([&] { return server.Requests("version.txt.sig").size() > 10; }));
    EXPECT_TRUE(RunToCentreNotice(Text("UPDATE_POOR_NETWORK")));
    EXPECT_FALSE(ErrorBox::IsShown());
    EXPECT_EQ(BundlesAsked(), "");

    server.root.Write(std::string(kManifest) + ".sig", newSignature);
    LaunchThroughProxy();
    ASSERT_TRUE(RunThroughUpdate());
    EXPECT_EQ(Installed(), (Files{{"LuaGen64.bundle", "third"}}));
}

TEST_F(SignedUpdateTest, AHugeSignatureIsCutOffAndRefused) {
    ShipNewKey();
    Publish({{"a.bundle", "one"}});
    server.root.Write(kConfiguration, "UpdateServerPort:1\n");
    // Shared with the server, which may still answer after the test has returned.
    const auto huge = std::make_shared<const std::string>(std::size_t{32} << 20, 'A');
    server.Intercept([huge](const httplib::Request& request, httplib::Response& response) {
        if (!request.path.ends_with(".sig"))
            return false;
        response.set_content(*huge, "application/octet-stream");
        return true;
    });
    Launch(kMainland);
    ASSERT_TRUE(RunToError(UPDATE_ERR::ERR_VERIFY_VERSION));
    ASSERT_TRUE(RunUntil([&] { return ErrorBox::IsShown(); }));
    EXPECT_EQ(ErrorBox::Message(), Text("ERR_VERIFY_VERSION"));
    EXPECT_EQ(log.Count("config.txt.sig is longer than a signature can be (65536 bytes)"), 1);
    EXPECT_TRUE(log.Contains("config.txt from the server is not signed"));
    EXPECT_GE(log.Count("version.txt.sig is longer than a signature can be (65536 bytes)"), 5);
    EXPECT_TRUE(log.Contains("The signature of " + server.Url(kManifest) + " could not be fetched (TOO_LONG)"));
    EXPECT_EQ(BundlesAsked(), "");
    EXPECT_FALSE(fs::exists(folders.DataPath("config.txt.sig")));
    EXPECT_FALSE(fs::exists(folders.DataPath("Update/tmpfile.sig")));
}

TEST_F(SignedUpdateTest, TheConfigurationFileMovesTheServersOnlyWhenItIsSigned) {
    ShipNewKey();
    WebServer cdn;
    server.root.Write(kConfiguration, fmt::format("UpdateServerPort:{}\n", cdn.Port()));
    Publish({{"a.bundle", "one"}});
    fs::copy(server.root.Path(), cdn.root.Path(), fs::copy_options::recursive);
    LaunchThroughProxy();
    ASSERT_TRUE(RunThroughUpdate());
    EXPECT_EQ(cdn.Requests(".bundle"), std::vector<std::string>{"/wexo/2_18_5_1/a.bundle"});
    EXPECT_EQ(BundlesAsked(), "");
    EXPECT_FALSE(fs::exists(folders.DataPath("config.txt.sig")));

    // A stranger moves the servers to his own: the file is ignored, and the update comes from the usual place.
    WebServer stranger;
    Publish({{"a.bundle", "two"}});
    fs::copy(server.root.Path(), stranger.root.Path(), fs::copy_options::recursive);
    proxy.Set([port = stranger.Port()](const std::string& path, std::string& body) {
        if (path.ends_with("/config.txt"))
            body = fmt::format("UpdateServerPort:{}\n", port);
    });
    server.ForgetRequests();
    LaunchThroughProxy();
    ASSERT_TRUE(RunThroughUpdate());
    EXPECT_TRUE(log.Contains("config.txt from the server is not signed with the game's key (config.txt.sig)"));
    EXPECT_TRUE(stranger.Requests().empty());
    EXPECT_EQ(BundlesAsked(), "a");
    EXPECT_EQ(Installed(), (Files{{"a.bundle", "two"}}));
}

TEST_F(SignedUpdateTest, TheVersionCheckRefusesAnUnsignedManifest) {
    ShipNewKey();
    Publish({{"a.bundle", "one"}});
    LaunchThroughProxy();
    ASSERT_TRUE(RunThroughUpdate());
    Publish({{"a.bundle", "two"}});
    for (const bool isSigned : {false, true}) {
        proxy.Set([isSigned](const std::string& path, std::string& body) {
            if (!isSigned && path.ends_with(".sig"))
                body.clear();
        });
        const auto check = New<UECheckVersion>();
        std::string answer;
        check->Start([&](bool needUpdate, bool mandatory) { answer = fmt::format("{} {}", needUpdate, mandatory); });
        EXPECT_EQ(answer, isSigned ? "true false" : "false false");
        EXPECT_EQ(log.Count(kRefusal), 1);
        EXPECT_FALSE(fs::exists(folders.DataPath("version.txt")));
        EXPECT_FALSE(fs::exists(folders.DataPath("version.txt.sig")));
    }
}

TEST_F(SignedUpdateTest, AManifestThatIsRefusedIsAskedForAgainAndTheUpdateEndsInTheSameRun) {
    const auto flip = [](std::string& body) { body[body.size() / 2] ^= 0x20; };
    const auto cut = [](std::string& body) { body.resize(body.size() * 3 / 5); };
    const struct {
        const char* what;
        bool isSigned;
        std::function<void(std::string&)> spoil;
        int count;
    } cases[] = {
        // A series of refusals has the box, which names the cause; fewer wait without it.
        {"cut short", false, cut, 5},
        {"flipped", true, flip, 5},
        {"cut short once", true, cut, 1},
    };
    for (const auto& [what, isSigned, spoil, count] : cases) {
        SCOPED_TRACE(what);
        if (isSigned && signingKey.empty())
            ShipNewKey();
        InstallAndPublishTheNext();
        SpoilManifests(count, spoil);
        shown.clear();
        server.ForgetRequests();
        LaunchThroughProxy();
        ASSERT_TRUE(RunThroughUpdateNoting());
        EXPECT_EQ(ManifestsAsked(), count + 1);
        EXPECT_EQ(WasShown("ERR_VERIFY_VERSION"), count >= 5);
        EXPECT_FALSE(WasShown("UPDATE_POOR_NETWORK"));
        EXPECT_FALSE(ErrorBox::IsShown());
        EXPECT_EQ(Installed(), FiveBundles(1000, 'k'));
        EXPECT_TRUE(RunToLogin());
    }
}

TEST_F(SignedUpdateTest, ASignatureThatCannotBeFetchedIsWaitedForAsTheNetworkIs) {
    ShipNewKey();
    InstallAndPublishTheNext();
    // One series of tries for the signature, and five, each of which asks for the manifest again.
    for (const auto& [status, failures] : {std::pair{500, 5}, std::pair{404, 25}}) {
        SCOPED_TRACE(status);
        server.Intercept(
            [status, failures, failed = 0](const httplib::Request& request, httplib::Response& response) mutable {
                if (!request.path.ends_with(".sig") || request.path.ends_with("config.txt.sig") || failed == failures)
                    return false;
                ++failed;
                response.status = status;
                return true;
            });
        shown.clear();
        LaunchThroughProxy();
        ASSERT_TRUE(RunThroughUpdateNoting());
        EXPECT_EQ(ManifestsAsked(), failures / 5 + 1);
        EXPECT_TRUE(WasShown("UPDATE_POOR_NETWORK"));
        EXPECT_FALSE(WasShown("ERR_VERIFY_VERSION"));
        EXPECT_FALSE(ErrorBox::IsShown());
        EXPECT_FALSE(log.Contains(kRefusal));
        EXPECT_EQ(Installed(), FiveBundles(1000, 'k'));
        InstallAndPublishTheNext();
    }
}

TEST_F(SignedUpdateTest, AStalledSignatureIsToldOnceATryOfItHasRunOutOfTime) {
    ShipNewKey();
    InstallAndPublishTheNext();
    const auto former = HttpProc::WebClient::readTimeout.load();
    const std::shared_ptr<void> restore(nullptr, [former](void*) { HttpProc::WebClient::readTimeout = former; });
    HttpProc::WebClient::readTimeout = std::chrono::milliseconds(300);
    // The first try stalls until the client gives it up. The later ones trickle a byte every 10 ms, and so last, on
    // a machine however busy, until the test has seen what it waits for, or a minute.
    const auto stalling = std::make_shared<std::atomic<bool>>(true);
    const auto tries = std::make_shared<std::atomic<int>>(0);
    server.Intercept([stalling, tries](const httplib::Request& request, httplib::Response& response) {
        if (!request.path.ends_with("version.txt.sig") || !*stalling)
            return false;
        const bool trickles = ++*tries > 1;
        response.set_content_provider(60000, "application/octet-stream",
                                      [stalling, trickles](size_t, size_t, httplib::DataSink& sink) {
                                          sink.write(std::string(400, 'A').data(), 400);
                                          for (int wait = 0; *stalling && wait < 6000; ++wait) {
                                              std::this_thread::sleep_for(std::chrono::milliseconds(10));
                                              if (trickles && !sink.write("A", 1))
                                                  return false;
                                              if (!trickles && wait >= 500)
                                                  break;
                                          }
                                          return false;
                                      });
        return true;
    });
    Launch();
    EXPECT_TRUE(RunToCentreNotice(Text("UPDATE_POOR_NETWORK")));
    // Told once the first try has run out of time, not only when the series is over.
    EXPECT_LE(server.Requests("version.txt.sig").size(), 2);
    EXPECT_FALSE(ErrorBox::IsShown());
    EXPECT_EQ(BundlesAsked(), "");

    *stalling = false;
    ASSERT_TRUE(RunThroughUpdate());
    EXPECT_EQ(Installed(), FiveBundles(1000, 'k'));
}

TEST_F(SignedUpdateTest, AFileThatTheKeySignedForAnotherRoleIsNoManifest) {
    ShipNewKey();
    InstallAndPublishTheNext();
    const std::string release = ReadFile(server.root.Path(kManifest));
    // What the pre-login update would take in place of the release: the lines of only two files.
    const List<std::string> lines = ::Text::Split(release, '\n');
    const std::string twoFiles =
        fmt::format("{}\n{}\n{}\n2\n{}\n{}\n", lines[0], lines[1], lines[2], lines[4], lines[5]);
    server.root.Write(kConfiguration, twoFiles);
    Publish(FiveBundles(1000, 'k'));
    const std::string configurationSignature = ReadFile(server.root.Path(std::string(kConfiguration) + ".sig"));
    const struct {
        const char* what;
        std::string signature;
    } cases[] = {
        {"the in-game manifest, signed as such",
         RUDavado::UERSA::SignatureFileOf(UEUpdateUtil::SmallPackageVersionName,
                                          Bytes(twoFiles.begin(), twoFiles.end()), signingKey)},
        {"config.txt, as the packer signs it", configurationSignature},
    };
    for (const auto& [what, signature] : cases) {
        SCOPED_TRACE(what);
        proxy.Set([twoFiles, signature = signature](const std::string& path, std::string& body) {
            if (path.ends_with("/version.txt"))
                body = twoFiles;
            else if (path.ends_with("/version.txt.sig"))
                body = signature;
        });
        LaunchThroughProxy();
        ASSERT_TRUE(RunUntil([&] { return BoxText() == Text("ERR_VERIFY_VERSION"); }));
        EXPECT_TRUE(log.Contains(kRefusal));
        EXPECT_EQ(BundlesAsked(), "");
        EXPECT_EQ(Installed(), first);
        EXPECT_EQ(ReadFile(folders.DataPath("Update/version.txt")), firstManifest);

        proxy.Set({});
        ASSERT_TRUE(RunThroughUpdate());
        EXPECT_FALSE(ErrorBox::IsShown());
        EXPECT_EQ(Installed(), FiveBundles(1000, 'k'));
        EXPECT_TRUE(RunToLogin());
        InstallAndPublishTheNext();
    }
}

TEST_F(SignedUpdateTest, AManifestSignedInTheFormerFormIsRefusedAndTheLogSaysHowToMendIt) {
    ShipNewKey();
    InstallAndPublishTheNext();
    // The bytes alone, with the game's key, as releases were signed before their signatures named a role.
    const std::string release = ReadFile(server.root.Path(kManifest));
    RUDavado::RsaProvider provider;
    provider.LoadKey(signingKey.substr(signingKey.find("</BitStrength>") + std::size("</BitStrength>") - 1));
    server.root.Write(std::string(kManifest) + ".sig",
                      std::string(RUDavado::UERSA::BEGIN_ELEMENT_SIGNATURE) +
                          RUDavado::ToBase64(provider.SignSha256(Bytes(release.begin(), release.end()))));
    LaunchThroughProxy();
    ASSERT_TRUE(RunUntil([&] { return BoxText() == Text("ERR_VERIFY_VERSION"); }));
    EXPECT_TRUE(log.Contains(kRefusal));
    EXPECT_TRUE(log.Contains("version.txt.sig signs the bytes of version.txt but not the name it is published as, in "
                             "the form of an older davado-pack. Publish the release again with davado-pack --sign."));
    EXPECT_EQ(Installed(), first);

    Publish(FiveBundles(1000, 'k'));
    ASSERT_TRUE(RunThroughUpdate());
    EXPECT_EQ(Installed(), FiveBundles(1000, 'k'));
}

// What ten thousand players' clients do to a server that keeps failing them: each asks ever less often, and its log
// stays small. The pauses are a hundredth of the client's own, on the real clock, so that a minute takes 0.6 s; a
// busy machine can only make the requests fewer. The sanitizers slow a round to more than a tenth of a second, so
// that the first minute would hold fewer than its steady tries; there the pauses are a thirtieth, a minute 2 s.
TEST_F(SignedUpdateTest, AServerThatKeepsFailingIsAskedEverLessOftenAndTheLogStaysSmall) {
    ShipNewKey();
    InstallAndPublishTheNext();
    constexpr int kScale = __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) ? 30 : 100;
    UEHttpDownLoadMan::retryPause = UEHttpDownLoadMan::NEXT_TRY_SLEEP_CNT / kScale;
    constexpr double kMinute = 60.0 / kScale;
    Time::UseRealClock();
    const auto logBytes = [&] {
        uintmax_t bytes = 0;
        if (!fs::exists(folders.DataPath("UELog")))
            return bytes;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folders.DataPath("UELog")))
            bytes += entry.is_regular_file() ? entry.file_size() : 0;
        return bytes;
    };
    const struct {
        const char* what;
        std::function<void()> fail;
        /// A line of each failed round, which is written in full only once.
        const char* repeated;
        /// What the log may grow by. The tries of a manifest that is not offered log a line each, with its call stack.
        uintmax_t mostLogBytes;
    } cases[] = {
        {"a signature that is always refused",
         [&] {
             proxy.Set([](const std::string& path, std::string& body) {
                 if (path.ends_with("/version.txt.sig"))
                     body.back() = body.back() == 'A' ? 'B' : 'A';
             });
         },
         kRefusal,
         // A round's refusal with its call stacks takes ten kilobytes.
         64u << 10},
        {"a manifest that is always answered with 500",
         [&] {
             server.Intercept([](const httplib::Request& request, httplib::Response& response) {
                 if (!request.path.ends_with("/version.txt"))
                     return false;
                 response.status = 500;
                 return true;
             });
         },
         nullptr, 1u << 20},
    };
    for (const auto& [what, fail, repeated, mostLogBytes] : cases) {
        SCOPED_TRACE(what);
        fail();
        LaunchThroughProxy();
        // Writes, with the call stacks, as the client does, and into a file of this test's.
        UELogMan::LogStackTrace(true);
        UELogMan::CloseLogFiles();
        log.Clear();
        const uintmax_t logBefore = logBytes();
        const double start = Time::RealSeconds();
        while (Time::RealSeconds() - start < 10 * kMinute) {
            RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::vector<int> perMinute(10);
        for (const double time : proxy.ManifestTimes()) {
            if (time >= start && time < start + 10 * kMinute)
                ++perMinute[static_cast<size_t>((time - start) / kMinute)];
        }
        EXPECT_GE(perMinute[0], 5);
        for (size_t minute = 2; minute < perMinute.size(); ++minute)
            EXPECT_LE(perMinute[minute], 6) << "in minute " << minute + 1;
        EXPECT_LT(logBytes() - logBefore, mostLogBytes);
        if (repeated)
            EXPECT_EQ(log.Count(repeated), 1);
        EXPECT_GT(logBytes(), logBefore);
        std::string figures;
        for (const int count : perMinute)
            figures += std::to_string(count) + " ";
        RecordProperty(what, figures + "manifests a minute, " + std::to_string(logBytes() - logBefore) + " log bytes");

        proxy.Set({});
        server.Intercept({});
        EXPECT_TRUE(RunThroughUpdate());
        EXPECT_EQ(Installed(), FiveBundles(1000, 'k'));
        InstallAndPublishTheNext();
    }
}

TEST_F(SignedUpdateTest, ASignatureSavedWithWindowsLineEndsIsReadAsOneWithLineFeeds) {
    ShipNewKey();
    InstallAndPublishTheNext();
    const std::string signaturePath = server.root.Path(std::string(kManifest) + ".sig");
    server.root.Write(std::string(kManifest) + ".sig", ::Text::Replace(ReadFile(signaturePath), "\n", "\r\n") + "\r\n");
    LaunchThroughProxy();
    ASSERT_TRUE(RunThroughUpdate());
    EXPECT_FALSE(log.Contains(kRefusal));
    EXPECT_EQ(Installed(), FiveBundles(1000, 'k'));
}

// A signed manifest whose line for a file cannot be true: the file arrives unlike it says at every try, so a round
// fetches it only a few times and ends as a refused manifest's, and the installed release loses nothing meanwhile.
TEST_F(SignedUpdateTest, AFileThatKeepsArrivingUnlikeItsSignedManifestEndsTheRoundAfterFiveDownloads) {
    ShipNewKey();
    const auto lineOf = [](const std::string& manifest, const std::string& name) {
        const size_t line = manifest.find(name + ":");
        return std::pair{line, manifest.find('\n', line)};
    };
    const auto releaseSize = [](const std::string& line, const std::string& wholeSize) {
        const List<std::string> fields = ::Text::Split(line, ':');
        return fmt::format("{}:{}:{}:{}", fields[0], wholeSize, fields[2], fields[3]);
    };
    const struct {
        const char* what;
        std::function<std::string(const std::string& line, const std::string& wholeSize)> spoil;
        /// The first tries of the file that the server refuses, which bring nothing.
        int refused;
    } cases[] = {
        {"the release's size", releaseSize, 0},
        {"a digest of zeros",
         [](const std::string& line, const std::string&) {
             const List<std::string> fields = ::Text::Split(line, ':');
             return fmt::format("{}:{}:{}:{}", fields[0], fields[1], std::string(32, '0'), fields[3]);
         },
         0},
        // Then the first series of tries brings the file three times, and the second twice.
        {"the release's size, after two tries that bring nothing", releaseSize, 2},
    };
    for (const auto& [what, spoil, refused] : cases) {
        SCOPED_TRACE(what);
        Files firstFiles = FiveBundles();
        firstFiles["Old.bundle"] = "dropped by the next release";
        Publish(firstFiles);
        LaunchThroughProxy();
        ASSERT_TRUE(RunThroughUpdate());
        first = Installed();
        Publish(FiveBundles(1000, 'k'));
        const std::string honest = ReadFile(server.root.Path(kManifest));
        const List<std::string> lines = ::Text::Split(honest, '\n');
        std::string spoilt = honest;
        const auto [begin, end] = lineOf(honest, "1.bundle");
        spoilt.replace(begin, end - begin, spoil(honest.substr(begin, end - begin), lines[2]));
        server.root.Write(kManifest, spoilt);
        server.root.Write(
            std::string(kManifest) + ".sig",
            RUDavado::UERSA::SignatureFileOf("version.txt", Bytes(spoilt.begin(), spoilt.end()), signingKey));
        server.Intercept([refused, asked = 0](const httplib::Request& request, httplib::Response& response) mutable {
            if (!request.path.ends_with("/1.bundle") || ++asked > refused)
                return false;
            response.status = 500;
            return true;
        });
        shown.clear();
        log.Clear();
        server.ForgetRequests();
        LaunchThroughProxy();
        ASSERT_TRUE(RunUntil([&] { return ManifestsAsked() >= 2; }));
        EXPECT_LE(server.Requests("/1.bundle").size() - refused, 5);
        EXPECT_EQ(BoxText(), Text("ERR_VERIFY_VERSION"));
        EXPECT_EQ(Installed(), first);
        // Round after round, within the rounds' pauses, and the box stays meanwhile.
        bool isBoxGone = false;
        ASSERT_TRUE(RunUntil([&] {
            isBoxGone = isBoxGone || BoxText() != Text("ERR_VERIFY_VERSION");
            return ManifestsAsked() >= 4;
        }));
        EXPECT_FALSE(isBoxGone);
        EXPECT_LE(server.Requests("/1.bundle").size() - refused, 5 * (ManifestsAsked() - 1));
        EXPECT_EQ(Installed(), first);
        EXPECT_EQ(log.Count("1.bundle arrived 5 times unlike its manifest says"), 1);

        Publish(FiveBundles(1000, 'k'));
        ASSERT_TRUE(RunThroughUpdate());
        EXPECT_FALSE(ErrorBox::IsShown());
        EXPECT_EQ(Installed(), FiveBundles(1000, 'k'));
        server.Intercept({});
        fs::remove_all(folders.DataPath("Update"));
    }
}

// Five refused manifests in a row show the box of their cause; those before a manifest that was taken do not count.
TEST_F(SignedUpdateTest, TheRefusalsThatShowTheBoxAreCountedFromTheLastManifestTaken) {
    InstallAndPublishTheNext();
    const std::string honest = ReadFile(server.root.Path(kManifest));
    std::string spoilt = honest;
    spoilt.replace(spoilt.find("1.bundle:") + std::size("1.bundle:1000:") - 1, 32, std::string(32, '0'));
    server.root.Write(kManifest, spoilt);
    // Four that cannot be read, then the one whose file keeps arriving unlike it says, then one more that cannot.
    proxy.Set([asked = 0](const std::string& path, std::string& body) mutable {
        if (path.ends_with("/version.txt") && (++asked <= 4 || asked == 6))
            body = "1\n\n";
    });
    shown.clear();
    server.ForgetRequests();
    LaunchThroughProxy();
    ASSERT_TRUE(RunUntil(
        [&] {
            shown.insert(BoxText());
            return ManifestsAsked() >= 7;
        },
        20000));
    EXPECT_TRUE(WasShown("ERR_VERIFY_VERSION"));
    EXPECT_FALSE(WasShown("ERR_CANNOT_ACCESS"));

    server.root.Write(kManifest, honest);
    ASSERT_TRUE(RunThroughUpdate());
    EXPECT_EQ(Installed(), FiveBundles(1000, 'k'));
}

} // namespace
