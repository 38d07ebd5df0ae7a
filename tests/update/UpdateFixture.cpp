/*
 * Runs a whole client against a loopback web server for the update tests. Publish packs the given
 * files and writes a release below the server's root, Launch boots a client whose settings lead to
 * that server's port, and the Run helpers step frames until the client reaches a state. Installed
 * and BundlesAsked then tell what reached the disk and what was requested. A release has to be
 * published before the launch that is meant to find it.
 */
#include "update/UpdateFixture.h"

#include "client/UERoot.h"
#include "files/UERSA.h"
#include "host/system/Device.h"
#include "host/text/Strings.h"
#include "update/UEUpdate.h"
#include "update/http/UEHttpDownLoadMan.h"
#include "update/tools/ReleaseWriter.h"

namespace Testing {

using namespace UE::Update;
namespace fs = std::filesystem;

UpdateFixture::UpdateFixture() {
    // The device facts and the retry pause outlive a test, so the destructor puts both back for
    // the next one.
    Device::Facts().reachability = Reachability::LocalNetwork;
    Device::Facts().memoryMegabytes = 700;
    UEHttpDownLoadMan::retryPause = 1;
    activity->Returns("SDKGetGameServerCDNAddr", server.Url());
    activity->Returns("SDKGetLanguage", std::string("en"));
}

UpdateFixture::~UpdateFixture() {
    Device::Reset();
    UEHttpDownLoadMan::retryPause = UEHttpDownLoadMan::NEXT_TRY_SLEEP_CNT;
}

void UpdateFixture::Publish(const Files& files, int gameId) {
    List<ReleaseFile> listed;
    for (const auto& [name, contents] : files) {
        packed.Write("StreamingAssets/" + name, contents);
        listed.Add({name, name});
    }
    const ReleaseWriter release({.gameId = gameId, .webRoot = server.root.Path(), .signingKey = signingKey},
                                packed.Path("StreamingAssets"), listed);
    release.Publish();
    release.WritePackage(packed.Path());
}

void UpdateFixture::ShipNewKey() {
    const TempFolder keys;
    const fs::path previous = fs::current_path();
    // The key maker is given no folder, and its two files are read back from this one. The former
    // working directory returns before the assertion, which could otherwise leave the function
    // with the process still in a folder about to vanish.
    fs::current_path(keys.Path());
    const bool made = New<RUDavado::UERSA>()->CreateAndSaveKeyToFile(2048);
    fs::current_path(previous);
    ASSERT_TRUE(made);
    signingKey = ReadFile(keys.Path("primary.txt"));
    folders.WriteApp("Assets/Resources/ServerList/public.txt", ReadFile(keys.Path("public.txt")));
}

void UpdateFixture::Launch(int gameId, const std::string& settings, const std::string& script) {
    // A client that still runs is destroyed first, and its scene gets frames to finish before
    // another boots.
    if (const Handle<UERoot> root = UERoot::GetInstance()) {
        Objects::DestroyNow(root->GetSceneObject());
        RunFrames();
    }
    // From here on the request list tells of this launch alone.
    server.ForgetRequests();
    // The caller's settings come last, so a test can name a port again after the default line for
    // it.
    Boot(script, fmt::format("SkipUpdate:false\nGameID:{0}\nServerListPort:{1}\nUpdateServerPort:{1}\n"
                             "OutServerListUrl:127.0.0.1\nOutServerListPort:{1}\n{2}",
                             gameId, server.Port(), settings));
    ASSERT_TRUE(RunTo(State::UPDATE));
}

bool UpdateFixture::RunThroughUpdate() {
    return RunUntil([] { return Frame()->ClientState() >= State::GAMEINIT; }, 50000);
}

std::string UpdateFixture::InstallAfresh(const Files& files) {
    fs::remove_all(folders.DataPath("Update"));
    Publish(files);
    Launch();
    EXPECT_TRUE(RunThroughUpdate());
    return ReadFile(server.root.Path("wexo/2_18/5/version.txt"));
}

bool UpdateFixture::RunToLogin() {
    return RunUntil([] { return Frame()->ClientState() == State::GAMELOGIN; });
}

bool UpdateFixture::LaunchToLogin() {
    Publish({{"a.bundle", "one"}});
    Launch();
    return RunToLogin();
}

std::string UpdateFixture::UpdaterLua(const std::string& source) {
    return Lua("local Update = UE.Update\n"
               "local updater, text = Update.UEUpdate.Get(), Update.UEUpdateUtil.GetText\n"
               "local info = updater.mDlgInfoParam\n" +
               source);
}

UpdateFixture::Files UpdateFixture::Installed(const std::string& folder) const {
    Files files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folders.DataPath(folder))) {
        const std::string name = entry.path().filename();
        // A text file is written beside itself first, and a kill may leave that draft.
        if (entry.is_regular_file() && entry.path().extension() != ".txt" && !name.ends_with(".txt.new") &&
            name != "tmpfile" && name != "tmpfile.sig" && name != "tmpasyndownload")
            files[entry.path().filename()] = ReadFile(entry.path());
    }
    return files;
}

std::string UpdateFixture::BundlesAsked() const {
    std::vector<std::string> names;
    // The path "/wexo/2_18_5_1/a.bundle" becomes "a", and the names keep the order of the
    // requests.
    for (const std::string& path : server.Requests(".bundle"))
        names.push_back(fs::path(path).stem());
    return Text::Join(names, " ");
}

UpdateFixture::Files UpdateFixture::FiveBundles(size_t size, char firstLetter) {
    Files files;
    for (int i = 0; i < 5; ++i)
        files[fmt::format("{}.bundle", i + 1)] = std::string(size, static_cast<char>(firstLetter + i));
    return files;
}

} // namespace Testing
