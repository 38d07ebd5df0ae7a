/*
 * Runs the start-up load of the resource manager over real bundles, from reading the map to the
 * point where game data is ready or in error. The tests on BundleModeTest list bundles in a map,
 * write their files and drive the manager directly; the map must be on disk before InitResourceMan
 * is called. Several hold the loader or call the pretreatment's own methods to fix an order of
 * events that a plain run leaves open. The tests on BundledClient go further: they pack an app
 * folder with BundlePublisher, boot the whole client over the result and watch its scripts, its
 * state and its error box.
 */
#include "ResourceTest.h"

#include "client/script/UELuaMain.h"
#include "files/Base64.h"
#include "files/UELuaEncryptUtil.h"
#include "host/asset/LoadRequest.h"
#include "host/script/LuaState.h"
#include "host/system/Application.h"
#include "host/text/Encoding.h"
#include "resource/bundle/BundlePublisher.h"
#include "resource/bundle/UEBundlePretreatment.h"
#include "resource/queue/UEAssetLoadingMan.h"
#include "resource/queue/UEBundleLoading.h"
#include "resource/queue/UEBundleLoadingMan.h"
#include "support/ClientTest.h"
#include "support/ErrorBox.h"
#include "support/Files.h"
#include "support/RenderTest.h"
#include "update/UEUpdate.h"
#include "update/UEUpdateUtil.h"

namespace RUDavado {
namespace {

using testing::ElementsAre;
using StartUp = BundleModeTest;

// Each line of name.txt replaces one piece of a file name by another. The manager asks for
// "first.bundle" and must find "first.b", and its map "BundleInfo.bytes" lies in "map.bytes".
// Callers still see the plain names, as the expected open bundles show.
TEST_F(StartUp, OpensAndPreloadsTheStartUpBundlesUnderCodedNames) {
    AddContent("Update/Language.txt", "EN\nDE\n");
    folders.WritePackaged("ServerList/name.txt", ".bundle=.b\nBundleInfo=map\n");
    // Lists the bundle under its plain name but writes it under the coded one, which AddBundle
    // cannot do because it uses one name for both.
    const auto add = [&](const std::string& name, const Testing::ContentFiles& files, int dependencyClass) {
        ListBundle(name + ".bundle", files, dependencyClass);
        Testing::WriteBundle(folders.WritePackaged(name + ".b", ""), files);
    };
    // The dependency class decides what start-up does: 4 opens a bundle, keeps it open and
    // preloads its assets, while 2 opens it and closes it again.
    add("first", {{"Data/a.bytes", "A"}, {"Data/b.bytes", "B"}}, 4);
    add("second", {{"Data/c.bytes", "C"}}, 4);
    add("once", {{"Data/d.bytes", "D"}}, 2);
    // A bundle of class 4 with no listed asset has nothing to preload and must still count as
    // done, or the run would wait forever. The file inside it is not in the map, so it is not
    // preloaded either.
    ListBundle("empty.bundle", {}, 4);
    Testing::WriteBundle(folders.WritePackaged("empty.b", ""), {{"Data/unlisted.bytes", ""}});
    // No file is written for this bundle. A start-up bundle without a file fails the run, so
    // start-up succeeds here only if the entry for the other language is passed over.
    ListBundle("ui_language_de.bundle", {{"Data/e.bytes", "E"}}, 3);
    folders.WritePackaged("map.bytes", Map());
    // The root is made anew after the files are written, so that whatever it reads while it is
    // built is already there. Clearing the log leaves only this run's errors for the check at the
    // end.
    RUDavadoRoot::Reset();
    log.Clear();

    // Init instead of Start, since Start would write the map under its plain name too.
    ASSERT_TRUE(Init());
    EXPECT_THAT(OpenBundles(), ElementsAre("first.bundle", "second.bundle", "empty.bundle"));
    EXPECT_THAT((List<int>{References("Data/a.bytes"), References("Data/b.bytes"), References("Data/c.bytes")}),
                testing::Each(1));
    // The bundle "once" is no longer among the open ones, so this request has to open it again.
    EXPECT_EQ(Fetch("Data/d.bytes"), "d.bytes=D");
    EXPECT_EQ(Resources()->GetBundleName(Named("Data/a.bytes")), "first.bundle");
    EXPECT_EQ(Resources()->GetBundleName(Named("Data/none.bytes")), "");
    EXPECT_EQ(log.Errors(), "");
}

// Three of the five bundles take part in start-up: "kept" and "shared" by their class, "lasting"
// by its stay type. Progress is the opened share in whole percent: 1 of 3 gives 33, 2 of 3 gives
// 66, 3 of 3 gives 100.
TEST_F(StartUp, ShowsItsProgressOnTheUpdateScreenAndClosesWhatNeedNotStay) {
    AddBundle("kept", {{"Data/a.bytes", "A"}}, 3);
    AddBundle("shared", {{"Data/b.bytes", "B"}}, 2);
    AddBundle("lasting", {{"Data/c.bytes", "C"}}, 0, ASSET_STAY_TYPE::GAME_LIFE);
    AddBundle("later", {{"Data/d.bytes", "D"}});
    // Outranks a lasting bundle, yet is not one: it waits for its first request.
    AddBundle("quick", {{"Data/e.bytes", "E"}}, 0, ASSET_STAY_TYPE::GAME_LIEF_HIGH_PERFORMANCE);
    const Ref<UE::Update::UEUpdate> screen = UE::Update::UEUpdate::Get();
    folders.WritePackaged("BundleInfo.bytes", Map());
    Resources()->InitResourceMan();
    List<int64_t> shown;
    ASSERT_TRUE(RunUntil([&] {
        // Notes a value only when it changes, so the number of frames between two steps does not
        // matter. It is read before the check for the end, so the last step is noted even if the
        // run finishes in the same frame.
        if (shown.empty() || shown.back() != screen->GetUpdateCurrentSize())
            shown.Add(screen->GetUpdateCurrentSize());
        return Resources()->IsGameDataInit();
    }));
    EXPECT_EQ(Resources()->DLCMan()->InitBundleCount, 0);
    // Drops the zeros shown before the first bundle has opened.
    shown.RemoveAll([](int64_t percent) { return percent == 0; });
    EXPECT_THAT(shown, ElementsAre(33, 66, 100)) << "one step for each of the three start-up bundles";
    // Checked first because the next line dereferences the result.
    ASSERT_TRUE(UE::Update::UEUpdateUtil::GetText("LOAD_DEP_BUNDLE"));
    EXPECT_EQ(screen->mDlgInfoParam->ShowText, *UE::Update::UEUpdateUtil::GetText("LOAD_DEP_BUNDLE"));
    EXPECT_THAT(OpenBundles(), ElementsAre("kept")) << "a shared bundle and a lasting one of class 0 close again";
    UE::Update::UEUpdate::Get()->EndUpdate();
    RunFrames(2);
}

TEST_F(StartUp, PreloadsShowTwoPassesOverTheAssetsOfTheirBundle) {
    AddBundle("x", {{"Data/a", "A"}, {"Data/b", "B"}, {"Data/c", "C"}});
    ASSERT_TRUE(Start());
    const List<std::string> names{Named("Data/a"), Named("Data/b"), Named("Data/c")};
    for (const std::string path : {"Data/a", "Data/b", "Data/c"})
        ASSERT_NE(Fetch(path), "no answer");
    const Ref<UE::Update::UEUpdate> screen = UE::Update::UEUpdate::Get();
    const Ref<UECompressedAssetMan> assets = Resources()->DLCMan()->CompressedAssetMan();
    const Ref<UEBundle> bundle = Resources()->DLCMan()->GetBundleByBundleName("x");
    const auto pretreatment = New<UEBundlePretreatment>(Resources()->DLCMan());
    // Tells which preload text the last call put on the screen, with the size shown. A call that
    // reports nothing gives "other" with the size left from the call before.
    const auto step = [&] {
        for (const std::string key : {"LOAD_ASSET1", "LOAD_ASSET2"}) {
            if (screen->mDlgInfoParam->ShowText == UE::Update::UEUpdateUtil::GetText(key))
                return fmt::format("{} {}", key, screen->GetUpdateCurrentSize());
        }
        return fmt::format("other {}", screen->GetUpdateCurrentSize());
    };
    // The assets are loaded already, so that each preload reports within its call.
    List<std::string> shown;
    for (int pass = 0; pass < 2; ++pass) {
        // Lowers the flags before each pass, while the assets themselves stay loaded.
        for (const std::string& name : names)
            bundle->IsAssetLoaded[name] = false;
        for (const std::string& name : names) {
            // Without this, the text of the call before would pass for a new report. The size is
            // not reset, which is why the fourth call reads "other 100".
            screen->mDlgInfoParam->ShowText.clear();
            assets->PreloadBundleAssets(name, ASSET_STAY_TYPE::USE_LIFE, pretreatment, bundle);
            shown.Add(step());
        }
    }
    // The count starts again past the last asset, without a report, and the second pass ends in the game's own load.
    EXPECT_THAT(shown, ElementsAre("LOAD_ASSET1 33", "LOAD_ASSET1 66", "LOAD_ASSET1 100", "other 100", "LOAD_ASSET2 33",
                                   "LOAD_ASSET2 66"));
    UE::Update::UEUpdate::Get()->EndUpdate();
    RunFrames(2);
}

// Three assets share one bundle, so the run must wait for the last of them and not for the first.
// If it ended early, an asset still on its way would answer -1 below instead of 1.
TEST_F(StartUp, FinishesOnlyOnceEveryAssetOfAStartUpBundleHasArrived) {
    AddBundle("first", {{"Data/a.bytes", "A"}, {"Data/b.bytes", "B"}, {"Data/c.bytes", "C"}}, 4);
    folders.WritePackaged("BundleInfo.bytes", Map());
    // One asset at a time, so that they arrive in turn.
    const Ref<UEAssetLoadingMan> queue = RUDavadoRoot::ResMgrImp()->AssetLoadingMan();
    queue->MaxLoadingNum = 1;
    Resources()->InitResourceMan();
    bool queued = false;
    ASSERT_TRUE(RunUntil([&] {
        // Remembers that the queue was once in use, because it can be empty again by the time the
        // run ends.
        queued = queued || queue->GetDownLoadingCount() + queue->GetWaitingCount() > 0;
        return Resources()->IsGameDataInit();
    }));
    EXPECT_TRUE(queued) << "the preloads go through the asset queue";
    EXPECT_THAT((List<int>{References("Data/a.bytes"), References("Data/b.bytes"), References("Data/c.bytes")}),
                testing::Each(1));
}

TEST_F(StartUp, WarmsUpTheListedShaderVariantsOnce) {
    AddBundle("shaders", {{"shader/WarmUpShaders.variants", R"({"variants": [{"shader": "Host/Unlit"}]})"}}, 3);
    EXPECT_FALSE(RUDavadoRoot::AllShadersHaveWarmup);
    ASSERT_TRUE(Start());
    EXPECT_TRUE(RUDavadoRoot::AllShadersHaveWarmup);
    // The count is compared with itself and not with a fixed number: a second warm-up that loaded
    // the list again could raise it.
    const int held = References("shader/WarmUpShaders.variants");
    RUDavadoRoot::WarmupShadersNeeded();
    EXPECT_EQ(References("shader/WarmUpShaders.variants"), held) << "it runs once in a run";
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(StartUp, FallsBackOnThePackagedMapWhenTheUpdatedOneIsDamaged) {
    AddBundle("a", {{"Data/a.bytes", "A"}});
    // Twenty bytes end inside the first record: 4 for the version, 4 for the bundle count, 6 for
    // the name "a", 4 for the stay type, then 2 of the 4 bytes of the dependency class.
    folders.WriteData("Update/BundleInfo.bytes", Map().substr(0, 20));
    ASSERT_TRUE(Start());
    // The asset can be known only from the packaged map, as the damaged one breaks off before any
    // path.
    EXPECT_TRUE(Resources()->HasAsset(Named("Data/a.bytes")));
    EXPECT_EQ(Resources()->DLCMan()->InitBundleCount, 0) << "a map without start-up bundles";
}

// InitBundleCount holds the start-up bundles still awaited. It starts at 2, "good" takes it to 1,
// and "missing" never takes it to 0.
TEST_F(StartUp, FailsWithoutAStartUpBundle) {
    AddBundle("good", {{"Data/a.bytes", "A"}}, 3);
    ListBundle("missing", {{"Data/b.bytes", "B"}}, 3);
    EXPECT_FALSE(Start());
    EXPECT_EQ(Resources()->DLCMan()->InitBundleCount, 1) << "while the run has not ended";
}

TEST_F(StartUp, FailsWithoutABundleMap) {
    EXPECT_FALSE(Init());
    EXPECT_EQ(log.Count("load bundle BundleInfo.bytes error: "), 1);
    EXPECT_EQ(Resources()->DLCMan()->Pretreatment()->State, BUNDLE_PRETREATMENT_STATE::NONE)
        << "the start-up load never began";
}

// The bundle itself opens well. Class 4 makes start-up load its asset too, and the broken JSON of
// the template fails the run.
TEST_F(StartUp, FailsWhenAnAssetToPreloadIsBad) {
    AddBundle("a", {{"Effect/bad.template", "{"}}, 4);
    EXPECT_FALSE(Start());
    EXPECT_TRUE(log.Contains("no load asset  assetname path : Assets&Resources&Effect&bad.template"));
}

// A bundle of class 2 closes once start-up is done with it. A request made while it is still
// loading must get its asset all the same.
TEST_F(StartUp, AnswersARequestThatJoinedAStartUpLoad) {
    AddBundle("once", {{"Data/a.bytes", "A"}}, 2);
    folders.WriteData("Update/BundleInfo.bytes", Map());
    Resources()->InitResourceMan();
    EXPECT_FALSE(Resources()->IsGameDataInit()) << "not before the next step has begun the start-up load";
    RunFrames();
    EXPECT_EQ(Fetch("Data/a.bytes"), "a.bytes=A");
    EXPECT_TRUE(Resources()->IsGameDataInit());

    // The map is read once.
    folders.WriteData(
        "Update/BundleInfo.bytes",
        MapBytes().Int(10).Int(1).Text("z").Int(0).Int(0).Int(0).Text("COMMON").Int(1).Text("Data&z").bytes);
    // Succeeds without taking anything from the new map, so the bundle "z" stays unknown.
    EXPECT_TRUE(Resources()->DLCMan()->InitDLCMan());
    EXPECT_FALSE(Resources()->HasAsset(Named("Data/z")));
}

TEST_F(StartUp, NamesWhatFailsARunAndFinishesItOnceEveryBundleIsOpen) {
    AddBundle("kept", {{"Data/a.bytes", "A"}}, 3);
    folders.WritePackaged("BundleInfo.bytes", Map());
    const Ref<UEBundlePretreatment> run = Resources()->DLCMan()->Pretreatment();
    // Holding the loader keeps the real load of "kept" from arriving, so the run stays in its
    // loading state while the test reports results by hand.
    LoadRequest::HoldLoader(true);
    Resources()->InitResourceMan();
    ASSERT_TRUE(RunUntil([&] { return run->State == BUNDLE_PRETREATMENT_STATE::LOADING_BUNDLE; }));
    struct Case {
        std::string name;
        Ref<UEBundleLoading> loading;
        std::string logged;
    };
    // Three ways to fail: a name that is not in the map, a known name without a loading, and a
    // known name whose loading carries no result.
    for (const Case& c :
         {Case{"other", New<UEBundleLoading>(), "cant find uebundle in game! other"},
          Case{"kept", nullptr, "www is null! kept"}, Case{"kept", New<UEBundleLoading>(), "www is null! kept"}}) {
        // Each case leaves the run in error, so the state is set back before the next.
        run->State = BUNDLE_PRETREATMENT_STATE::LOADING_BUNDLE;
        log.Clear();
        run->OnLoadDepBundle(c.name, c.loading);
        EXPECT_TRUE(run->IsError()) << c.logged;
        EXPECT_EQ(log.Count("Pretreatment load depdent bundle error: " + c.logged), 1) << log.Errors();
    }
    run->State = BUNDLE_PRETREATMENT_STATE::LOADING_BUNDLE;
    EXPECT_FALSE(run->LoadBundle(nullptr, {}));
    EXPECT_TRUE(run->IsError());
    // None of the failures above counted as an opened bundle, so "kept" is still awaited.
    EXPECT_EQ(Resources()->DLCMan()->InitBundleCount, 1);
    LoadRequest::HoldLoader(false);
    // The run is in error at this point, and the real load finishes it nonetheless by taking the
    // count from 1 to 0.
    ASSERT_TRUE(RunUntil([&] { return run->IsFinished(); })) << "the last bundle that opens ends the run";
    EXPECT_EQ(Resources()->DLCMan()->InitBundleCount, 0);

    // A second run over bundles that are open asks for none, and ends at once.
    Resources()->DLCMan()->InitGameData();
    EXPECT_TRUE(run->IsFinished());
    EXPECT_EQ(RUDavadoRoot::ResMgrImp()->BundleLoadingMan()->GetWaitingCount(), 0);
    EXPECT_EQ(Resources()->DLCMan()->InitBundleCount, 0);
    // A bundle's assets reported while no preload runs are no preload of the run.
    EXPECT_TRUE(run->LoadAllBundleAsset("kept", false));
    EXPECT_TRUE(run->IsAssetFinished());
}

// The count starts at 2. The fetch opens "second" and the load of "first" brings it to 0; the load
// of "second" arrives for a bundle that is already open and must neither count again nor fail the
// run.
TEST_F(StartUp, CountsNoLoadThatArrivesAfterASynchronousFetchOpenedItsBundle) {
    AddBundle("first", {{"Data/a.bytes", "A"}}, 2);
    AddBundle("second", {{"Data/b.bytes", "B"}}, 2);
    folders.WritePackaged("BundleInfo.bytes", Map());
    const Ref<UEBundlePretreatment> run = Resources()->DLCMan()->Pretreatment();
    LoadRequest::HoldLoader(true);
    Resources()->InitResourceMan();
    // Both loads have begun when the fetch opens the second bundle, so that the first finishes the run.
    ASSERT_TRUE(RunUntil([] { return RUDavadoRoot::ResMgrImp()->BundleLoadingMan()->GetDownLoadingCount() == 2; }));
    ASSERT_TRUE(Resources()->GetAsset(Named("Data/b.bytes"), ASSET_STAY_TYPE::USE_LIFE));
    LoadRequest::HoldLoader(false);
    const Ref<UEBundleLoadingMan> queue = RUDavadoRoot::ResMgrImp()->BundleLoadingMan();
    // Waits for the queue to empty and not just for the run to end, so that the late load has
    // arrived before the check.
    ASSERT_TRUE(RunUntil([&] { return queue->GetDownLoadingCount() + queue->GetWaitingCount() == 0; }));
    EXPECT_TRUE(Resources()->IsGameDataInit()) << log.Errors();
}

class BundledClient : public Testing::ClientTest {
protected:
    // Packs what the app and engine content folders hold at the time of the call. Files written
    // afterwards stay outside the bundles, so tests change their content first.
    void Pack() {
        BundlePublisher publisher(Application::AppFolder(), Application::EngineContentFolder());
        for (const PlannedBundle& bundle : publisher.Bundles())
            publisher.WriteBundle(bundle, Application::PackagedFolder());
        publisher.WriteMap(Application::PackagedFolder());
    }
};

TEST_F(BundledClient, RunsItsScriptsFromWhatThePackerWrote) {
    const std::string scripts = "Assets/Resources/LuaGen64/Lua/";
    folders.WritePackaged("ServerList/name.txt", "Lua=x\n.bytes=.y\n");
    folders.WriteApp(scripts + "Game/Plain.lua", "return 'plain'");
    // The same module lies in two script folders, and the one under LuaBind must win.
    folders.WriteApp(scripts + "Shadowed.lua", "return 'game'");
    folders.WriteApp("Assets/Resources/LuaGen64/LuaBind/Lua/Shadowed.lua", "return 'bind'");
    // A wrapped script is UTF-16 text, encrypted and then put in Base64. The loader has to undo
    // these steps in reverse.
    folders.WriteApp(scripts + "Wrapped.lua.bytes",
                     ToBase64(UELuaEncryptUtil::Encrypt(Encoding::Utf16().Encode("return 'wrapped'"))));
    folders.WriteApp("Assets/Resources/Data/a.bytes", "A");
    folders.WriteApp("Assets/Resources/Config/Language_EN/a.txt", "A");
    // Splitting "Config" by folders gives each subfolder its own bundle, so Language_EN lands in
    // "Config&language_en.bundle". The options of "Data" make its asset one that start-up loads
    // and keeps.
    folders.WriteApp("pack.json", R"({"rules": [{"folder": "Config", "split": "folders"},
        {"folder": "Data", "options": {"BundleState": 4, "StayType": "GAME_LIFE"}}]})");
    Boot("", "CurResLoadType:1\nGameID:2\nOutServerListUrl:127.0.0.1\n");
    Pack();
    // With the folder gone, scripts and assets can come only from the bundles.
    std::filesystem::remove_all(Application::AppFolder() + "/Assets");
    // Without local scripts switched on, a folder's copy is never read.
    folders.WriteApp(scripts + "Game/Plain.lua", "return 'folder'");

    ASSERT_TRUE(RunTo(State::GAMELOGIN));
    EXPECT_EQ(Lua("return require('Game.Plain') .. require('Wrapped') .. require('Shadowed')"), "plainwrappedbind");
    // A failed require gives false and the message; select(2, ...) keeps the message, which names
    // the module with a slash for the dot.
    EXPECT_THAT(Lua("return select(2, pcall(require, 'Game.Missing'))"), testing::HasSubstr("Game/Missing"));
    EXPECT_TRUE(log.Contains("LuaFileUtil.ReadZipFile file does not exist!!Game/Missing"));
    EXPECT_THAT(Resources()->DLCMan()->GetDebugStayAssetInfo(), testing::StartsWith("Data: " + Named("Data/a.bytes")));
    EXPECT_EQ(Resources()->GetBundleName(Named("Config/Language_EN/a.txt")), "Config&language_en.bundle");
    // The packer codes names as the manager does: "Lua=x" turns "LuaGen64.bundle" into
    // "xGen64.bundle".
    EXPECT_TRUE(std::filesystem::exists(Application::PackagedFolder() + "/xGen64.bundle"));
}

/// A downloaded main script that is precompiled, whole or with one byte changed near its end.
class PrecompiledMainScript : public BundledClient, public testing::WithParamInterface<bool> {};

// Both forms must end in the same message, which shows that the script is refused for being
// precompiled and not for being damaged.
TEST_P(PrecompiledMainScript, IsRefusedWithTheErrorBox) {
    const Testing::TestScreen screen(320, 180);
    Boot("", "CurResLoadType:1\nGameID:2\nOutServerListUrl:127.0.0.1\n");
    const std::string main = Application::AppFolder() + "/Assets/Resources/LuaGen64/Lua/UELuaMain.lua";
    std::string dumped;
    {
        // A separate Lua state compiles the script and is closed before the client runs, so
        // nothing of it reaches the client's own.
        const auto compiler = New<LuaState>();
        compiler->Globals().Set("source", Testing::ReadFile(main));
        dumped = compiler->DoString("return string.dump(assert(loadstring(source)))")[0].As<std::string>();
        compiler->Close();
    }
    // XOR with a value other than zero is sure to change the byte, whatever it was.
    if (GetParam())
        dumped[dumped.size() - 20] ^= 0x4D;
    folders.WriteApp("Assets/Resources/LuaGen64/Lua/UELuaMain.lua", dumped);
    Pack();
    std::filesystem::remove_all(Application::AppFolder() + "/Assets");

    ASSERT_TRUE(RunTo(State::GAMEINIT));
    ASSERT_TRUE(RunUntil([] { return Frame()->ClientState() == State::UPDATE && Testing::ErrorBox::IsShown(); }, 100));
    EXPECT_EQ(Testing::ErrorBox::Title(), "The game cannot start");
    EXPECT_EQ(log.Count("UELuaMain: a precompiled chunk cannot be loaded, only source text"), 1) << log.Errors();
    EXPECT_FALSE(UELuaMain::Get());
}

INSTANTIATE_TEST_SUITE_P(StartUp, PrecompiledMainScript, testing::Bool());

/// A map that cannot be read, or a start-up bundle that is missing, in the whole client.
class BrokenPackage : public BundledClient, public testing::WithParamInterface<bool> {};

TEST_P(BrokenPackage, ShowsTheErrorBoxOnceAndQuitsOnOk) {
    const Testing::TestScreen screen(320, 180);
    if (GetParam()) {
        // The map announces two bundles and ends after the name of the first.
        folders.WritePackaged("BundleInfo.bytes", MapBytes().Int(10).Int(2).Text("a").bytes);
    } else {
        // This map is complete. It lists one bundle of class 4 with one asset, but no such bundle
        // is written.
        folders.WritePackaged("BundleInfo.bytes", MapBytes()
                                                      .Int(10)
                                                      .Int(1)
                                                      .Text("missing")
                                                      .Int(0)
                                                      .Int(4)
                                                      .Int(0)
                                                      .Text("COMMON")
                                                      .Int(1)
                                                      .Text("Data&a.bytes")
                                                      .bytes);
    }
    Boot("", "CurResLoadType:1\n");
    ASSERT_TRUE(RunTo(State::GAMEINIT));
    ASSERT_TRUE(RunUntil([] { return Testing::ErrorBox::IsShown(); }, 100));
    // Gives a second report time to appear, so that the count of one below means something.
    RunFrames(20);
    EXPECT_EQ(log.Count("InitResourceMan error"), 1);
    EXPECT_EQ(Frame()->ClientState(), State::UPDATE);
    EXPECT_EQ(Testing::ErrorBox::Title(), "The game cannot start");
    EXPECT_THAT(Testing::ErrorBox::Message(), testing::HasSubstr("missing or damaged"));
    const Picture picture = Testing::TestScreen::Draw();
    Testing::TestScreen::Save(picture, GetParam() ? "resource-truncated-map" : "resource-missing-bundle");
    // Counts gold in the drawn picture, to show that the button is really painted and not merely
    // marked as shown.
    EXPECT_GT(Testing::ErrorBox::GoldOfTheButton(picture), 100);

    Testing::ErrorBox::ClickOk();
    EXPECT_TRUE(Application::QuitRequested());
}

INSTANTIATE_TEST_SUITE_P(StartUp, BrokenPackage, testing::Bool());

} // namespace
} // namespace RUDavado
