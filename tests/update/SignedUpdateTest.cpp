// A stranger between the client and an honest server, rewriting what passes, and a game that ships its key.

#include "core/UESysUtil.h"
#include "host/text/Strings.h"
#include "support/ErrorBox.h"
#include "update/UECheckVersion.h"
#include "update/UEUpdate.h"
#include "update/UEUpdateUtil.h"
#include "update/UpdateFixture.h"

#include <httplib.h>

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

    WebServer web;

private:
    std::mutex mMutex;
    Rewrite mRewrite;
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
                body.replace(line, end - line,
                             fmt::format("{}:{}:{}:0", name, evil.size(), UESysUtil::GetMD5Str(evil)));
            }
        };
    }

    static bool RunToError(UPDATE_ERR error) {
        return RunUntil([&] { return UEUpdate::Get()->GetUpdateErr() == error; });
    }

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
    EXPECT_FALSE(fs::exists(folders.DataPath("Update/tmpfile")));
    EXPECT_EQ(Frame()->ClientState(), State::UPDATE);

    // So is an honest manifest whose signature belongs to the release before, is empty, or is missing.
    const std::string signaturePath = server.root.Path(std::string(kManifest) + ".sig");
    const std::string oldSignature = ReadFile(signaturePath);
    Publish({{"LuaGen64.bundle", "third"}});
    const std::string newSignature = ReadFile(signaturePath);
    for (const std::string& signature : {oldSignature, std::string()}) {
        proxy.Set([&](const std::string& path, std::string& body) {
            if (path.ends_with(".sig"))
                body = signature;
        });
        LaunchThroughProxy();
        ASSERT_TRUE(RunToError(UPDATE_ERR::ERR_VERIFY_VERSION));
        EXPECT_EQ(BundlesAsked(), "");
    }
    proxy.Set({});
    fs::remove(signaturePath);
    LaunchThroughProxy();
    ASSERT_TRUE(RunToError(UPDATE_ERR::ERR_VERIFY_VERSION));
    EXPECT_FALSE(server.Requests(".sig").empty());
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
    const std::string huge(std::size_t{32} << 20, 'A');
    server.Intercept([&](const httplib::Request& request, httplib::Response& response) {
        if (!request.path.ends_with(".sig"))
            return false;
        response.set_content(huge, "application/octet-stream");
        return true;
    });
    Launch(kMainland);
    ASSERT_TRUE(RunToError(UPDATE_ERR::ERR_VERIFY_VERSION));
    // The tries that were cut off tell the box already; the refusal follows once they are over.
    ASSERT_TRUE(RunUntil([&] { return log.Contains(kRefusal); }));
    EXPECT_EQ(log.Count("config.txt.sig is longer than a signature can be (65536 bytes)"), 1);
    EXPECT_TRUE(log.Contains("config.txt from the server is not signed"));
    EXPECT_EQ(log.Count("version.txt.sig is longer than a signature can be (65536 bytes)"), 5);
    EXPECT_TRUE(log.Contains(kRefusal));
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
    proxy.Set([&](const std::string& path, std::string& body) {
        if (path.ends_with("/config.txt"))
            body = fmt::format("UpdateServerPort:{}\n", stranger.Port());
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
        proxy.Set([&](const std::string& path, std::string& body) {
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

} // namespace
