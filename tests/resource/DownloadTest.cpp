// A small package in bundle mode fetches a missing bundle from a web server when an asset of it is asked for.

#include "ResourceTest.h"

#include "host/system/Application.h"
#include "host/system/Device.h"
#include "resource/bundle/BundlePublisher.h"
#include "support/ClientTest.h"
#include "support/Nginx.h"
#include "update/UEUpdateInGame.h"
#include "update/http/UEHttpDownLoadMan.h"
#include "update/tools/ReleaseWriter.h"

namespace RUDavado {
namespace {

using namespace UE::Update;
using testing::ElementsAre;

constexpr int kMainland = static_cast<int>(GAME_ID::ANDROID_INTRANET_PUBLISH);

/// A small package that ships "near" and what the client needs to start. "far" is published; "gone" is in the bundle
/// map but in no release, so the in-game updater refuses it.
class Downloads : public Testing::ClientTest {
protected:
    // The members are built before this body runs, so nginx already has its port here. The device
    // facts and the retry pause are static and are set before LogIn boots the client.
    Downloads() {
        Device::Facts().reachability = Reachability::LocalNetwork;
        Device::Facts().memoryMegabytes = 700;
        UEHttpDownLoadMan::retryPause = 1;
        activity->Returns("SDKGetGameServerCDNAddr", fmt::format("http://127.0.0.1:{}/", nginx.Port()));
        activity->Returns("SDKGetLanguage", std::string("en"));
    }
    // Static values outlive the test, so they are put back; otherwise the next test in the process
    // would start with them.
    ~Downloads() override {
        Device::Reset();
        UEHttpDownLoadMan::retryPause = UEHttpDownLoadMan::NEXT_TRY_SLEEP_CNT;
    }

    /// Packs and publishes the app folder's content as `davado-pack` does, and starts the client from the package.
    void LogIn() {
        // Each file's content is its own name, which the answers are compared with later. The rule
        // splits by folder, so far/far.bytes ends up in Data&far.bundle.
        for (const std::string name : {"near", "far", "gone"})
            folders.WriteApp("Assets/Resources/Data/" + name + "/" + name + ".bytes", name);
        folders.WriteApp("pack.json", R"({"rules": [{"folder": "Data", "split": "folders"}]})");
        Boot("", fmt::format("SkipUpdate:false\nCurResLoadType:1\nGameID:{0}\nServerListPort:{1}\n"
                             "UpdateServerPort:{1}\nOutServerListUrl:127.0.0.1\nOutServerListPort:{1}\n",
                             kMainland, nginx.Port()));

        const std::string out = packed.Path("StreamingAssets");
        std::filesystem::create_directories(out);
        BundlePublisher publisher(Application::AppFolder(), Application::EngineContentFolder());
        List<ReleaseFile> files;
        std::string shipped;
        for (const PlannedBundle& bundle : publisher.Bundles()) {
            const Ref<UEBundle> record = BundlePublisher::RecordOf(bundle);
            const std::string file = publisher.WriteBundle(bundle, out);
            if (record->BundleName.ends_with("gone.bundle")) {
                // Only the file and its release entry go. The publisher still knows the bundle, so
                // the map it writes below lists it.
                std::filesystem::remove(out + "/" + file);
                continue;
            }
            files.Add({record->BundleName, file, record->UIBuildType});
            if (!record->BundleName.ends_with("far.bundle"))
                shipped += record->BundleName + ":0::0\n";
        }
        // The map goes in last: the next line takes its name from files.back(), and files.Count()
        // - 1 in the record below counts the bundles without it. Three entries would give 2.
        files.Add({UEBundleInfoMap::BUNDLE_INFO_NAME, publisher.WriteMap(out)});
        shipped += files.back().name + ":0::0\n";
        const ReleaseWriter release({.gameId = kMainland, .webRoot = web.Path()}, out, files);
        release.Publish();
        const std::string record =
            packed.Write("record.txt", fmt::format("1\n1 5 18 False 0 2\n0\n{}\n{}", files.Count() - 1, shipped));
        release.WritePackage(Application::AppFolder(), record);
        std::filesystem::copy(out, Application::PackagedFolder(), std::filesystem::copy_options::recursive);
        // With the source assets gone, the answers must come from bundles.
        std::filesystem::remove_all(Application::AppFolder() + "/Assets");
        // ASSERT macros return from the function they stand in, so they need one that returns
        // void; a constructor could not hold this check.
        ASSERT_TRUE(RunUntil([] { return Frame()->ClientState() == State::GAMELOGIN; }));
    }

    Testing::TempFolder packed;
    // Members are built in this order and destroyed in reverse, so the folder is there before
    // nginx takes its path and until nginx is gone.
    Testing::TempFolder web;
    Testing::Nginx nginx{web.Path()};
};

TEST_F(Downloads, AMissingBundleIsFetchedAndServedAndARefusedOneAnswersNull) {
    LogIn();
    // If the package held this bundle, the answer for "far" would prove nothing about the
    // download.
    ASSERT_FALSE(std::filesystem::exists(Application::PackagedFolder() + "/Data&far.bundle"));
    const auto listener = New<Listener>();
    for (const std::string name : {"near", "far", "gone"})
        Request("Data/" + name + "/" + name + ".bytes", listener);
    // The refused request answers too, with null, so three requests give three answers. Their
    // order is left open, as one of them waits for a download.
    ASSERT_TRUE(RunUntil([&] { return listener->answers.Count() == 3; }));
    EXPECT_THAT(listener->answers,
                testing::UnorderedElementsAre("near.bytes=near", "far.bytes=far", "gone.bytes=null"));
    EXPECT_TRUE(std::filesystem::exists(folders.DataPath("UpdateInGame/Data&far.bundle")));
    EXPECT_TRUE(log.Contains("BundleLoadedFromURL no succed! Data&gone.bundle"));
}

} // namespace
} // namespace RUDavado
