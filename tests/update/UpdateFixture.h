#pragma once

#include "support/ClientTest.h"
#include "update/WebServer.h"

#include <map>

namespace Testing {

/// The whole client against a loopback server that holds what the release writer published.
class UpdateFixture : public ClientTest {
protected:
    /// Contents by file name.
    using Files = std::map<std::string, std::string>;

    static constexpr int kMainland = 2;
    static constexpr int kOverseas = 802;

    UpdateFixture();
    ~UpdateFixture() override;

    /// Publishes the next version to `server`, signed once a key is shipped. Its packed form stays in `packed`.
    void Publish(const Files& files, int gameId = kMainland);
    /// Makes a key pair as the sample's recipe does, and ships its public key with the application.
    void ShipNewKey();
    /// Starts the client, after ending a running one, and runs it to its update.
    void Launch(int gameId = kMainland, const std::string& settings = "", const std::string& script = "");
    /// Runs until the update has handed over to the game's initialisation.
    bool RunThroughUpdate();
    /// Installs `files` as a mainland release into an empty update folder, and answers the text of its manifest, so
    /// that a test can serve that release again after publishing another.
    std::string InstallAfresh(const Files& files);
    /// Runs until the client is at its login.
    static bool RunToLogin();
    /// Publishes a version of one bundle, starts the client and runs it to its login.
    bool LaunchToLogin();
    /// Runs a script that sees `Update`, the updater as `updater`, its screen's record as `info` and the text
    /// lookup as `text`, and answers what it returns.
    static std::string UpdaterLua(const std::string& source);

    /// The files directly in a folder below the data folder, less the updater's own text files and their drafts,
    /// "tmpfile" with its signature and the download in flight. Links are followed, and folders left out.
    Files Installed(const std::string& folder = "Update") const;
    /// The bundles that the server was asked for, without folder and extension, joined by blanks.
    std::string BundlesAsked() const;
    /// Five bundles, "1.bundle" to "5.bundle", of `size` bytes each.
    static Files FiveBundles(size_t size = 1000, char firstLetter = 'a');

    WebServer server;
    TempFolder packed;
    /// The private key text that signs what `Publish` publishes; empty before `ShipNewKey`.
    std::string signingKey;
};

} // namespace Testing
