/*
 * Checks how levels are requested, loaded from bundles and entered, and what happens when requests
 * overlap, fail or are refused. A request goes through Resources()->GetScene to one of two scene
 * managers, chosen by CompressedLoad; frames then open the bundle and load the level. When a level
 * comes in, Level::Loaded calls the gate, which asks OnSceneLevelLoaded whether to enter it and
 * notes the answer. The tests read those notes together with the manager's state, the open bundles
 * and the log. Log counts add up over a whole test, so a later count includes the earlier steps.
 */
#include "ResourceTest.h"

#include "host/object/Level.h"
#include "host/object/Time.h"
#include "host/text/Numbers.h"
#include "resource/ResourceSupport.h"
#include "resource/bundle/UECompressedSceneAssetMan.h"
#include "resource/bundle/UESceneAssetMan.h"
#include "resource/queue/UEBundleLoading.h"
#include "resource/queue/UEBundleLoadingMan.h"
#include "scene/UEScene.h"

namespace RUDavado {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The one object lets a test see that the level's content arrived, by looking for "Ground" in the
// scene.
constexpr char kLevel[] = R"({"objects": [{"name": "Ground"}]})";

/// Asks about each level that comes in, as the scene does.
class Gate : public Object {
public:
    List<std::string> levels;

    void OnLoaded(const Ref<Level>& level, LevelLoadMode) {
        // The parentheses matter: + binds tighter than ?:, so without them an entered level would
        // be noted as "entered " with no name.
        levels.Add((Resources()->OnSceneLevelLoaded() ? "entered " : "skipped ") + level->Name());
    }
};

class BundledLevels : public BundleModeTest {
protected:
    // Bundle b also holds an asset, so that a test can open it before asking for its level. "bad"
    // opens, but its level is broken JSON. "missing" is listed without a file, so its bundle
    // cannot open at all.
    BundledLevels() {
        AddBundle("a", {{"MapRes/A.kelvo3d", kLevel}});
        AddBundle("b", {{"MapRes/B.kelvo3d", kLevel}, {"Data/b", "B"}});
        AddBundle("bad", {{"MapRes/Bad.kelvo3d", "{"}});
        ListBundle("missing", {{"MapRes/Missing.kelvo3d", kLevel}});
        // A constructor cannot use ASSERT, which returns from the function, so a failed start is
        // only recorded here.
        EXPECT_TRUE(Start());
        Level::Loaded.Add({gate, &Gate::OnLoaded});
    }
    // Level::Loaded is static and would otherwise keep calling this gate in later tests.
    ~BundledLevels() override { Level::Loaded.Remove({gate, &Gate::OnLoaded}); }

    // The result says whether the request was accepted, not whether the level came in; that shows
    // only after frames have run.
    static bool Ask(const std::string& level) {
        return Resources()->GetScene(Named("MapRes/" + level + ".kelvo3d"), nullptr);
    }
    // Hands over the notes and leaves the list empty, so each call reports only the levels that
    // came in since the last one.
    List<std::string> Settle() {
        RunFrames(10);
        return std::exchange(gate->levels, {});
    }

    const Ref<Gate> gate = New<Gate>();
};

TEST_F(BundledLevels, LoadFromTheirBundleWhichThenCloses) {
    EXPECT_TRUE(Ask("A"));
    // No frame has run yet, so the bundle's loader is still waiting in the queue and its priority
    // can be read.
    ASSERT_EQ(Resources()->BundleLoadingMan()->GetWaitingCount(), 1);
    EXPECT_EQ(Resources()->BundleLoadingMan()->GetWaitForLoaderByIndex(0)->Priority(), LOADPRIORITY::HIGHEST)
        << "a level's bundle goes before any asset's";
    EXPECT_THAT(Settle(), ElementsAre("entered A"));
    EXPECT_TRUE(SceneObject::Find("Ground"));
    EXPECT_THAT(OpenBundles(), IsEmpty());
    EXPECT_EQ(Resources()->DLCMan()->CompressedSceneAssetMan()->GetLoadedBundleCount(), 0);
    EXPECT_FALSE(Ask("Unknown"));

    // A repeat is refused only while the level is under way. Once it has settled, the same name is
    // accepted and loaded anew.
    EXPECT_TRUE(Ask("A")) << "the level that is in loads again";
    EXPECT_FALSE(Ask("A")) << "while it is on its way";
    EXPECT_THAT(Settle(), ElementsAre("entered A"));
    EXPECT_THAT(OpenBundles(), IsEmpty());

    // Asking for the asset first opens bundle b, so the level request that follows takes the path
    // for a bundle that is already open.
    const auto listener = New<Listener>();
    Request("Data/b", listener);
    ASSERT_TRUE(RunUntil([&] { return !listener->answers.empty(); }));
    EXPECT_TRUE(Ask("B")) << "its bundle is open already";
    EXPECT_THAT(Settle(), ElementsAre("entered B"));
    EXPECT_TRUE(listener->last) << "closing the level's bundle keeps what was taken from it";
    Resources()->ReleaseAsset(Named("Data/b"), true);
    EXPECT_EQ(Fetch("Data/b"), "b=B");
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(BundledLevels, ModeZeroAndTheMixedModeTakeALevelThatIsNotBuiltInFromItsBundle) {
    for (const RES_LOAD_TYPE mode : {RES_LOAD_TYPE::RESLOAD_NONE, RES_LOAD_TYPE::RESLOAD_FROM_RESOURCES_AND_BUNDLE}) {
        // The second turn asks for a level that is already in, which is accepted because the first
        // turn has settled.
        RUDavadoRoot::ResLoadType(mode);
        EXPECT_TRUE(Ask("A")) << static_cast<int>(mode);
        EXPECT_THAT(Settle(), ElementsAre("entered A")) << static_cast<int>(mode);
    }
    RUDavadoRoot::ResLoadType(RES_LOAD_TYPE::RESLOAD_FROM_BUNDLE);
}

TEST_F(BundledLevels, ANamelessOrUnknownLevelIsRefusedWithTheState) {
    const Ref<UECompressedSceneAssetMan> scenes = Resources()->DLCMan()->CompressedSceneAssetMan();
    // Called directly, with no request before it: the manager logs an error and stays in state
    // NONE.
    scenes->LoadScene();
    EXPECT_EQ(scenes->State(), SCENE_LOADING_STATE::NONE);
    EXPECT_EQ(log.Count(Host::LogLevel::Error, "LoadScene error:  load state: NONE"), 1) << "no level is due";
    scenes->OnLoadBundle("nothing", nullptr);
    EXPECT_EQ(log.Count("UECompressedSceneAssetMan OnLoadBundle of null: nothing state: NONE"), 1);
    EXPECT_FALSE(Ask("Unknown"));
    int called = 0;
    // Of the three requests that carry this callback before the count is checked, the empty name
    // and the accepted level leave it alone; only the unknown level calls it.
    const SceneCallback callback([&] { ++called; });
    EXPECT_FALSE(Resources()->GetScene("", callback));
    EXPECT_FALSE(Resources()->GetScene(Named("MapRes/Unknown.kelvo3d"), callback));
    EXPECT_TRUE(Resources()->GetScene(Named("MapRes/A.kelvo3d"), callback));
    Settle();
    EXPECT_FALSE(Resources()->GetScene("", callback)) << "also once a level is in";
    EXPECT_EQ(called, 1) << "only the refusal of an unknown level calls back";
    EXPECT_FALSE(Resources()->DLCMan()->CompressedSceneAssetMan()->HasAssetLoaded(Named("MapRes/A.kelvo3d")));
    // Both come from the empty names, one before and one after level A is in. The two in the next
    // line come from the unknown level, asked for once without and once with a callback.
    EXPECT_EQ(log.Count("SceneMan: can not find scene scenename is empty!  state: "), 2);
    EXPECT_EQ(log.Count("can not find scene in bundlemap of " + Named("MapRes/Unknown.kelvo3d") + " state: "), 2);
}

TEST_F(BundledLevels, ARequestOvertakesOneWhoseBundleIsNotOpen) {
    EXPECT_TRUE(Ask("A"));
    EXPECT_FALSE(Ask("A")) << "its bundle is on its way";
    // The blank after "curscene:" shows that no level is in yet; A is only the new one.
    EXPECT_EQ(log.Count("SceneMan: load the same scene of " + Named("MapRes/A.kelvo3d") +
                        " state: SCENE_BUNDLE_LOADING curscene:  newscene: " + Named("MapRes/A.kelvo3d")),
              1);
    // A's bundle is still loading, so B simply takes its place. A's bundle opens later without
    // starting its level, and it must be closed all the same.
    Ask("B");
    EXPECT_THAT(Settle(), ElementsAre("entered B"));
    EXPECT_THAT(OpenBundles(), IsEmpty());
    EXPECT_EQ(log.Count("OnLoadBundle of set bundle begin load scene: "), 1)
        << "only the wanted bundle starts its level";
    // The count above allows one start in all, and this one names b, so a did not start.
    EXPECT_EQ(log.Count("OnLoadBundle of set bundle begin load scene: b state: SCENE_BUNDLE_LOADED"), 1);
}

TEST_F(BundledLevels, ARequestOvertakesOneWhoseLevelIsLoading) {
    Ask("A");
    // These frames take A past opening its bundle and into loading the level, which is what sets
    // this case apart from the previous test.
    RunFrames();
    const Ref<UECompressedSceneAssetMan> scenes = Resources()->DLCMan()->CompressedSceneAssetMan();
    EXPECT_EQ(scenes->State(), SCENE_LOADING_STATE::SCENE_LOADING);
    Ask("B");
    EXPECT_EQ(scenes->State(), SCENE_LOADING_STATE::SCENE_BUNDLE_CHANGED_LOADING);
    // A load that has begun still runs to its end. A therefore comes in first and is turned away
    // by OnSceneLevelLoaded, and B is entered after it.
    EXPECT_THAT(Settle(), ElementsAre("skipped A", "entered B"));
    const std::string changed =
        "LoadScene curstate: SCENE_BUNDLE_CHANGE_LOADED begin load scene: " + Named("MapRes/B.kelvo3d");
    EXPECT_EQ(log.Count(changed), 1) << "the newer level starts as a change";
    EXPECT_EQ(scenes->State(), SCENE_LOADING_STATE::SCENE_LOADED);
    EXPECT_THAT(OpenBundles(), IsEmpty());

    Ask("A");
    RunFrames();
    // The asset itself is not used. Loading it opens bundle b, so that B can start at once while A
    // is still loading.
    Resources()->GetAsset(Named("Data/b"), ASSET_STAY_TYPE::USE_LIFE);
    Ask("B");
    EXPECT_THAT(Settle(), ElementsAre("skipped A", "entered B")) << "both levels were loading at once";
    EXPECT_EQ(log.Count("GetScene of bundle is loadedb state: SCENE_LOADING"), 1);
    EXPECT_EQ(log.Count(changed), 2) << "also when its bundle was open";
}

TEST_F(BundledLevels, ReleaseForgetsTheLevelsOnTheirWay) {
    const Ref<UECompressedSceneAssetMan> scenes = Resources()->DLCMan()->CompressedSceneAssetMan();
    Ask("A");
    RunFrames();
    Ask("B");
    scenes->Release();
    EXPECT_EQ(scenes->State(), SCENE_LOADING_STATE::NONE);
    EXPECT_EQ(log.Count("Release: SCENE_BUNDLE_CHANGED_LOADING mNewScene: " + Named("MapRes/B.kelvo3d") +
                        " mCurScene: " + Named("MapRes/A.kelvo3d")),
              1);
    // Without the release this would be refused as a repeat of a level on its way.
    EXPECT_TRUE(Ask("A")) << "the same level may be asked for again";
    EXPECT_TRUE(Ask("B"));
}

TEST_F(BundledLevels, AFailedLevelCanBeRequestedAgain) {
    // "Bad" comes twice to show that a failure does not block the next try. Its bundle opens and
    // only the level fails, so the two bundle errors below are counted once, for "Missing".
    for (const std::string level : {"Bad", "Bad", "Missing"}) {
        EXPECT_TRUE(Ask(level));
        EXPECT_THAT(Settle(), IsEmpty());
        EXPECT_THAT(OpenBundles(), IsEmpty());
    }
    EXPECT_EQ(log.Count(" isdone: True bundle is null "), 1) << "only the missing bundle fails to open";
    EXPECT_EQ(log.Count(Host::LogLevel::Error, "OnLoadBundle of loading bundle failed bundle is null of "), 1);
    // The file now lies in the data folder, and the same request succeeds without a restart: the
    // earlier failure is not remembered.
    Testing::WriteBundle(folders.DataPath("Update/missing"), {{"MapRes/Missing.kelvo3d", kLevel}});
    EXPECT_TRUE(Ask("Missing"));
    EXPECT_THAT(Settle(), ElementsAre("entered Missing"));
}

TEST_F(BundledLevels, ALevelWhoseBundleFailsLeavesTheLevelThatIsInAndABundleAskedForTwiceIsAnError) {
    const Ref<UECompressedSceneAssetMan> scenes = Resources()->DLCMan()->CompressedSceneAssetMan();
    Ask("A");
    ASSERT_THAT(Settle(), ElementsAre("entered A"));
    EXPECT_TRUE(Ask("Missing"));
    EXPECT_THAT(Settle(), IsEmpty());
    EXPECT_EQ(scenes->State(), SCENE_LOADING_STATE::SCENE_LOADED) << "the level that is in stays the current one";

    Ask("B");
    // Bad replaces B as the wanted level while b's bundle is still loading. Asking for B again is
    // thus no repeat of the newest request, but it does meet a bundle already under way, which is
    // logged as an error.
    Ask("Bad");
    EXPECT_EQ(log.Count(Host::LogLevel::Error, "UECompressedSceneAssetMan GetScene() is already loading bundle b"), 0);
    Ask("B");
    EXPECT_EQ(log.Count(Host::LogLevel::Error, "UECompressedSceneAssetMan GetScene() is already loading bundle b "
                                               "state: SCENE_BUNDLE_LOADING"),
              1);
}

// Their records are of no use to anyone, so they answer that they hold none, not even of what they loaded.
TEST_F(BundledLevels, TheSceneManagersAnswerThatNoAssetIsLoaded) {
    const List<Ref<UEAssetMan>> managers{Resources()->DLCMan()->CompressedSceneAssetMan(),
                                         Resources()->DLCMan()->SceneMan()};
    for (const Ref<UEAssetMan>& manager : managers) {
        ASSERT_TRUE(manager->LoadAssetSynchronous(Named("Data/b"), ASSET_STAY_TYPE::USE_LIFE));
        EXPECT_FALSE(manager->HasAssetLoaded(Named("Data/b")));
    }
}

TEST_F(BundledLevels, ThePlainManagerLoadsALevelFromTheDataFolderAndClosesItsBundle) {
    // From here on GetScene goes to the plain manager, whose messages and timing differ from those
    // checked above.
    Resources()->DLCMan()->CompressedLoad = false;
    EXPECT_FALSE(Ask("A")) << "the plain manager opens only what lies in the data folder's root";
    EXPECT_FALSE(Ask("Unknown"));
    EXPECT_EQ(log.Count("can not find scene: " + Named("MapRes/Unknown.kelvo3d") + " in DLC Man!"), 1);
    EXPECT_FALSE(Resources()->GetScene("", nullptr));
    EXPECT_EQ(log.Count("can not find scene scenename is empty! "), 1);
    EXPECT_EQ(log.Count("can not find scene:  in DLC Man!"), 0) << "an empty name is refused before the search";
    Testing::WriteBundle(folders.DataPath("a"), {{"MapRes/A.kelvo3d", kLevel}});
    int called = 0;
    // Moves the clock on before the load, so that the time spent differs from the time on the
    // clock and the log below must show the difference.
    Time::Advance(5);
    const float start = RealTimeNow();
    EXPECT_TRUE(Resources()->GetScene(Named("MapRes/A.kelvo3d"), SceneCallback([&] { ++called; })));
    // The plain manager calls back within GetScene, before any frame has run.
    EXPECT_EQ(called, 1);
    EXPECT_EQ(log.Count("Begin load Scene: " + Text::ToString(start)), 1);
    EXPECT_TRUE(RUDavadoRoot::Scene()->OnEnterSceneCallBack) << "it is told when the scene enters the level";
    EXPECT_THAT(OpenBundles(), ElementsAre("a"));
    Settle();
    EXPECT_TRUE(SceneObject::Find("Ground"));
    // Read directly before OnLevelLoaded with no frame between, because the logged text must match
    // this value exactly.
    const float spent = RealTimeNow() - start;
    ASSERT_GT(spent, 0);
    Resources()->DLCMan()->SceneMan()->OnLevelLoaded();
    EXPECT_EQ(log.Count("load Scene time: " + Text::ToString(spent)), 1) << "the seconds since the load began";
    EXPECT_THAT(OpenBundles(), IsEmpty());
    EXPECT_FALSE(RUDavadoRoot::Scene()->OnEnterSceneCallBack);

    // A different object than in level A, so finding it proves that B came in and not that A is
    // still there.
    Testing::WriteBundle(folders.DataPath("b"), {{"MapRes/B.kelvo3d", R"({"objects": [{"name": "Hill"}]})"}});
    EXPECT_TRUE(Ask("B")) << "the scene passes no callback";
    Settle();
    EXPECT_TRUE(SceneObject::Find("Hill"));
    EXPECT_FALSE(log.Contains("Exception")) << log.Errors();
}

using LevelBundles = BundleModeTest;

// Uses the base fixture because BundledLevels starts the client in its constructor, and this
// bundle has to be added before the start.
TEST_F(LevelBundles, ALevelFromABundleThatMustStayLeavesItOpen) {
    AddBundle("kept", {{"MapRes/Kept.kelvo3d", kLevel}}, 3);
    ASSERT_TRUE(Start());
    const auto gate = New<Gate>();
    Level::Loaded.Add({gate, &Gate::OnLoaded});
    EXPECT_TRUE(Resources()->GetScene(Named("MapRes/Kept.kelvo3d"), nullptr));
    RunFrames(10);
    // This fixture has no destructor that removes the handler, so the test does it itself.
    Level::Loaded.Remove({gate, &Gate::OnLoaded});
    EXPECT_THAT(gate->levels, ElementsAre("entered Kept"));
    EXPECT_THAT(OpenBundles(), ElementsAre("kept"));
}

} // namespace
} // namespace RUDavado
