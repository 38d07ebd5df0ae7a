#include "ResourceTest.h"

#include "host/asset/Assets.h"
#include "host/asset/LoadRequest.h"
#include "resource/web/UEWWWAssetMan.h"

namespace RUDavado {
namespace {

using enum ASSET_STAY_TYPE;
using LoadedRequests = BundleModeTest;

/// Paths whose names are about as long as the loaded assets' index keeps in a slot, on both sides of that, and longer.
List<std::string> PathsOfEveryLength() {
    List<std::string> paths;
    char letter = 'k';
    for (const size_t length : {23, 39, 40, 41, 200})
        paths.Add("Data/" + std::string(length - Named("Data/").size(), letter++));
    return paths;
}

std::string TextOf(const Ref<Object>& obj) {
    const Ref<TextAsset> text = As<TextAsset>(obj);
    return text ? text->Text() : obj ? "object" : "null";
}

ASSET_STAY_TYPE StayOf(const std::string& path) {
    return Resources()->DLCMan()->CompressedAssetMan()->GetLoadedAsset(Named(path))->AssetStayType;
}

/// A bundle of each of the paths, the text of each its own length, and of `more` others; all of them but the others
/// requested once.
class LoadedRequestsOfEveryLength : public LoadedRequests {
protected:
    static constexpr int kMore = 40;

    void SetUp() override {
        Testing::ContentFiles files;
        for (const std::string& path : paths)
            files[path] = std::to_string(Named(path).size());
        for (int i = 0; i < kMore; ++i)
            files[More(i)] = "more";
        AddBundle("a", files);
        ASSERT_TRUE(Start());
        for (const std::string& path : paths)
            ASSERT_NE(Fetch(path), "no answer");
    }

    static std::string More(int i) { return fmt::format("Data/more{}", i); }
    /// What a callback hears.
    static std::string Answer(const std::string& path) {
        return Named(path) + "=" + std::to_string(Named(path).size());
    }
    /// What `Fetch` answers.
    static std::string Fetched(const std::string& path) { return Answer(path).substr(Answer(path).rfind('&') + 1); }
    List<int> Counts() const {
        List<int> counts;
        for (const std::string& path : paths)
            counts.Add(References(path));
        return counts;
    }

    const List<std::string> paths = PathsOfEveryLength();
};

// A loaded asset is answered within its request, by a callback that may do anything: what it is told, what is counted
// and which record takes the stay type asked for must be those of the asset that was asked for.
TEST_F(LoadedRequestsOfEveryLength, AnswerAndCountTheAssetAskedForWhateverTheCallbackDoes) {
    struct Case {
        std::string what;
        std::function<void(std::string& callersText, const std::string& path, const std::string& other)> then;
        int countAfter;
    };
    const List<Case> cases{
        {"nothing", [](auto&...) {}, 2},
        {"changes the caller's text into another's name",
         [](std::string& text, const std::string&, const std::string& other) { text = Named(other); }, 2},
        {"gives the caller's text a longer one", [](std::string& text, auto&...) { text = std::string(300, 'x'); }, 2},
        {"asks for another loaded asset",
         [](std::string&, const std::string&, const std::string& other) {
             EXPECT_TRUE(Resources()->GetAsset(Named(other), USE_LIFE));
         },
         2},
        {"loads many more at once, which grows the index",
         [](auto&...) {
             for (int i = 0; i < kMore; ++i)
                 EXPECT_TRUE(Resources()->GetAsset(Named(More(i)), USE_LIFE));
         },
         2},
        {"releases it", [](std::string&, const std::string& path, auto&) { Resources()->ReleaseAsset(Named(path)); },
         1},
        {"releases it and drops its record",
         [](std::string&, const std::string& path, auto&) { Resources()->ReleaseAsset(Named(path), true); }, -1},
    };
    for (const Case& test : cases) {
        for (int i = 0; i < paths.Count(); ++i) {
            const std::string& path = paths[i];
            const std::string& other = paths[(i + 1) % paths.Count()];
            const List<int> before = Counts();
            std::string text = Named(path);
            List<std::string> heard;
            const AssetCallback callback = [&](const std::string& name, const Ref<Object>& obj) {
                test.then(text, path, other);
                heard.Add(name + "=" + TextOf(obj));
            };
            EXPECT_TRUE(
                Resources()->GetAsset(text, callback, LOADPRIORITY::NORMAL, SCENE_LIFE_AND_TIME, LOAD_ASYNC::ASYNC));
            EXPECT_EQ(heard, List<std::string>{Answer(path)}) << test.what << ", " << path;
            List<int> expected = before;
            expected[i] = test.countAfter;
            if (test.what == "asks for another loaded asset")
                ++expected[(i + 1) % paths.Count()];
            EXPECT_EQ(Counts(), expected) << test.what << ", " << path;
            if (test.countAfter >= 0)
                EXPECT_EQ(StayOf(path), SCENE_LIFE_AND_TIME) << test.what << ", " << path;
            EXPECT_EQ(StayOf(other), USE_LIFE) << test.what << ", " << path;

            // Back to one reference each, with the stay type it had.
            if (test.countAfter < 0)
                EXPECT_EQ(Fetch(path), Fetched(path)) << "loaded anew";
            for (int j = 0; j < paths.Count(); ++j) {
                for (int count = References(paths[j]); count > 1; --count)
                    Resources()->ReleaseAsset(Named(paths[j]));
            }
            Resources()->ReleaseAsset(Named(path), true);
            ASSERT_NE(Fetch(path), "no answer");
        }
    }
    for (int i = 0; i < kMore; ++i)
        EXPECT_EQ(References(More(i)), paths.Count()) << i;
    EXPECT_EQ(log.Errors(), "");
}

// A callback may end the whole resource manager, with the record, the table and the manager that answered it.
TEST_F(LoadedRequestsOfEveryLength, ACallbackMayResetTheRootWithinTheRequest) {
    for (const std::string& path : paths) {
        std::string heard;
        // What the manager held goes with it, but the name that the callback is told stays.
        const AssetCallback callback = [&](const std::string& name, const Ref<Object>& obj) {
            heard = TextOf(obj);
            RUDavadoRoot::Reset();
            heard = name + "=" + heard;
        };
        for (const LOAD_ASYNC async : {LOAD_ASYNC::ASYNC, LOAD_ASYNC::SYNC}) {
            heard.clear();
            ASSERT_EQ(Fetch(path), Fetched(path));
            std::string text = Named(path);
            EXPECT_TRUE(Resources()->GetAsset(text, callback, LOADPRIORITY::NORMAL, GAME_LIFE, async));
            EXPECT_EQ(heard, Answer(path));
            ASSERT_TRUE(Start());
        }
    }
    EXPECT_FALSE(log.Contains("Exception")) << log.Errors();
}

// Only who is handed an object holds it: a request without a callback raises the stay type alone, and one for an
// asset whose object has been unloaded behind its record is answered null and counts nothing.
TEST_F(LoadedRequestsOfEveryLength, OnlyARequestThatIsHandedAnObjectCountsAReference) {
    const Ref<UECompressedAssetMan> assets = Resources()->DLCMan()->CompressedAssetMan();
    for (const std::string& path : paths) {
        EXPECT_TRUE(
            Resources()->GetAsset(Named(path), AssetCallback(), LOADPRIORITY::NORMAL, GAME_LIFE, LOAD_ASYNC::ASYNC));
        EXPECT_EQ(References(path), 1) << path;
        EXPECT_EQ(StayOf(path), GAME_LIFE) << path;
    }
    for (const std::string& path : paths) {
        Assets::Unload(As<Asset>(assets->GetLoadedAsset(Named(path))->GetAsset(false)));
        std::string heard;
        const AssetCallback callback = [&](const std::string&, const Ref<Object>& obj) { heard = TextOf(obj); };
        EXPECT_TRUE(Resources()->GetAsset(Named(path), callback, LOADPRIORITY::NORMAL, USE_LIFE, LOAD_ASYNC::ASYNC));
        EXPECT_EQ(heard, "null") << path;
        EXPECT_EQ(References(path), 1) << path;
    }
}

// What keeps a record is its count, its stay type and the time since its count last fell to 0.
TEST_F(LoadedRequestsOfEveryLength, ReleasesCountDownAndStartTheIdleTimeAgainAndRemovalDropsTheRecordAtOnce) {
    const auto idle = [](float seconds) {
        Time::Advance(seconds);
        Resources()->DLCMan()->CompressedAssetMan()->ReleaseAssetInGame();
    };
    const float delay = static_cast<float>(UEAsset::MAX_RELEASE_DELAY_TIME);
    for (int i = 0; i < paths.Count(); ++i) {
        const std::string& path = paths[i];
        List<int> expected = Counts();
        Fetch(path);
        Resources()->ReleaseAsset(Named(path));
        idle(delay + 10);
        EXPECT_EQ(Counts(), expected) << path << " is in use";

        Resources()->ReleaseAsset(Named(path));
        idle(delay - 0.5f);
        expected[i] = 0;
        EXPECT_EQ(Counts(), expected) << path << " has not been idle long enough";
        // A request and its release start the idle time again.
        Fetch(path);
        Resources()->ReleaseAsset(Named(path));
        idle(delay - 0.5f);
        EXPECT_EQ(Counts(), expected) << path << " has been idle again for less than the delay";
        idle(1);
        expected[i] = -1;
        EXPECT_EQ(Counts(), expected) << path << " has been idle long enough";

        // What is asked for again is loaded anew, and counted from one.
        EXPECT_EQ(Fetch(path), Fetched(path));
        Fetch(path, GAME_LIFE);
        expected[i] = 2;
        EXPECT_EQ(Counts(), expected) << path;
        Resources()->ReleaseAsset(Named(path));
        Resources()->ReleaseAsset(Named(path));
        idle(delay + 10);
        Resources()->OnLeaveScene(false, true);
        expected[i] = 0;
        EXPECT_EQ(Counts(), expected) << path << " stays for the game";
        Resources()->ReleaseAsset(Named(path), true);
        expected[i] = -1;
        EXPECT_EQ(Counts(), expected) << path << ", whose record is dropped whatever its stay type";
        EXPECT_NE(Fetch(path), "no answer");
    }

    // Releases of names that are not loaded, also of names that a loaded one starts with or that start with one, and a
    // release below no references, touch no other record.
    const List<int> counts = Counts();
    for (const std::string& path : paths) {
        Resources()->ReleaseAsset(Named(path).substr(0, Named(path).size() - 1));
        Resources()->ReleaseAsset(Named(path) + "p");
        Resources()->ReleaseAsset(Named(path + "q"), true);
    }
    EXPECT_EQ(Counts(), counts);
    Resources()->ReleaseAsset(Named(paths[0]));
    Resources()->ReleaseAsset(Named(paths[0]));
    EXPECT_EQ(References(paths[0]), 0);
    EXPECT_EQ(References(paths[1]), 1);
    EXPECT_EQ(log.Errors(), "");
}

// Records and requests on their way stay where they are while the index of loaded assets grows many times.
TEST_F(LoadedRequestsOfEveryLength, RequestsOnTheirWayAndHeldRecordsAreAnsweredRightAfterTheIndexGrows) {
    const Ref<UECompressedAssetMan> assets = Resources()->DLCMan()->CompressedAssetMan();
    List<Ref<UEAsset>> held;
    for (const std::string& path : paths)
        held.Add(assets->GetLoadedAsset(Named(path)));
    List<std::string> heard;
    const AssetCallback callback = [&](const std::string& name, const Ref<Object>& obj) {
        heard.Add(name.substr(name.rfind('&') + 1) + "=" + TextOf(obj));
    };
    LoadRequest::HoldLoader(true);
    for (int i = 0; i < kMore; ++i)
        Resources()->GetAsset(Named(More(i)), callback, LOADPRIORITY::NORMAL, USE_LIFE, LOAD_ASYNC::ASYNC);
    RunFrames(2);
    ASSERT_TRUE(heard.empty());
    const auto filedName = [](int i) {
        return fmt::format("Assets&Resources&Data&filed{}{}", std::string(i % 60, 'f'), i);
    };
    for (int i = 0; i < 20'000; ++i)
        assets->AddAsset(filedName(i), New<TextAsset>(Bytes{'f'}));
    LoadRequest::HoldLoader(false);
    ASSERT_TRUE(RunUntil([&] { return heard.Count() == kMore; }));
    for (int i = 0; i < kMore; ++i) {
        EXPECT_EQ(std::ranges::count(heard, fmt::format("more{}=more", i)), 1) << i;
        EXPECT_EQ(References(More(i)), 1) << i;
    }
    for (int i = 0; i < paths.Count(); ++i)
        EXPECT_EQ(assets->GetLoadedAsset(Named(paths[i])), held[i]) << paths[i];
    EXPECT_EQ(Counts(), List<int>(paths.Count(), 1));
    for (int i = 0; i < 20'000; i += 997) {
        std::string text;
        Resources()->GetAsset(
            filedName(i), [&](const std::string&, const Ref<Object>& obj) { text = TextOf(obj); }, LOADPRIORITY::NORMAL,
            USE_LIFE, LOAD_ASYNC::ASYNC);
        EXPECT_EQ(text, "f") << i;
        EXPECT_EQ(assets->GetLoadedAsset(filedName(i))->GetReference(), 1) << i;
    }
}

// The packaged files' manager keeps records of its own, which may have the names of those of the bundles.
TEST_F(LoadedRequestsOfEveryLength, EachManagerCountsItsOwnRecordsOfOneName) {
    const Ref<UEWWWAssetMan> files = Resources()->WWWMan();
    for (const std::string& path : paths) {
        files->AddAssetToDic(Named(path), New<TextAsset>(Bytes{'w'}));
        // A second object of the name leaves the record as it is.
        files->AddAssetToDic(Named(path), New<TextAsset>(Bytes{'x'}));
    }
    const auto fileCount = [&](const std::string& path) {
        const Ref<UEAsset> record = files->GetLoadedAsset(Named(path));
        return record ? record->GetReference() : -1;
    };
    for (const std::string& path : paths) {
        std::string heard;
        const AssetCallback callback = [&](const std::string& name, const Ref<Object>& obj) { heard = TextOf(obj); };
        EXPECT_TRUE(Resources()->GetAssetFromStreamingAssets(Named(path), callback, WWWLOAD_TYPE::BYTES, false));
        EXPECT_EQ(heard, "w");
        EXPECT_TRUE(Resources()->GetAssetFromStreamingAssets(Named(path), callback, WWWLOAD_TYPE::BYTES, false));
        EXPECT_EQ(Fetch(path), Fetched(path));
        EXPECT_EQ(fileCount(path), 2);
        EXPECT_EQ(References(path), 2);
    }
    for (const std::string& path : paths) {
        Resources()->ReleaseAsset(Named(path), true);
        EXPECT_EQ(References(path), -1);
        EXPECT_EQ(fileCount(path), 2);
        Resources()->ReleaseAssetForWWW(Named(path), false);
        EXPECT_EQ(fileCount(path), 1);
    }
    for (const std::string& path : paths) {
        Resources()->ReleaseAssetForWWW(Named(path), true);
        EXPECT_EQ(fileCount(path), -1);
        EXPECT_NE(Fetch(path), "no answer");
        EXPECT_EQ(References(path), 1);
    }
}

} // namespace
} // namespace RUDavado
