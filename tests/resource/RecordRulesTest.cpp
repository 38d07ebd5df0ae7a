/*
 * Pins down when asset records and bundles are kept, in what order queued requests load, and what
 * the debug texts say about them. A test lists its bundles first and then calls Start; after that
 * it either asks Resources() for assets or drives a UEBundle directly, moving the clock with
 * Time::Advance. A bundle becomes LOADED when a file is attached, QUOTE while it is referenced,
 * FREE when the last reference goes and NONE once it is closed. The idle delays are static members
 * of UEAsset and UEBundle, so a memory level set through one manager changes them for every record
 * and bundle.
 */
#include "ResourceTest.h"

#include "core/UEMonoHelperUtil.h"
#include "files/RUDavadoFileUtil.h"
#include "host/asset/Bundle.h"
#include "host/asset/LoadRequest.h"
#include "host/system/Application.h"
#include "host/system/Device.h"
#include "resource/ResourceSupport.h"
#include "resource/queue/UEAssetLoadingMan.h"

namespace RUDavado {
namespace {

using testing::ElementsAre;
using enum ASSET_STAY_TYPE;
using Rules = BundleModeTest;

// The idle delays as the classes start, before any memory level sets them.
const int kFirstAssetDelay = UEAsset::MAX_RELEASE_DELAY_TIME;
const float kFirstBundleDelay = UEBundle::MAX_RELEASE_DELAY_TIME;

// The asset must have a record when this is called, since GetLoadedAsset answers null for a name
// without one.
ASSET_STAY_TYPE StayOf(const std::string& path) {
    return Resources()->DLCMan()->CompressedAssetMan()->GetLoadedAsset(Named(path))->AssetStayType;
}

TEST_F(Rules, StayTypesOnlyRiseAndASynchronousRequestTakesItsBundles) {
    AddBundle("a", {{"Data/a", "A"}});
    AddBundle("kept", {{"Data/s", "S"}, {"Data/q", "Q"}, {"Data/c", "C"}}, 0, GAME_LIFE);
    ASSERT_TRUE(Start());

    // With its only reference released, the record still outlives the change of scene, because
    // GAME_LIFE keeps it: the count reads 0, not the -1 that stands for no record.
    EXPECT_EQ(Fetch("Data/a", GAME_LIFE), "a=A");
    Resources()->ReleaseAsset(Named("Data/a"));
    Resources()->OnLeaveScene(false, true);
    EXPECT_EQ(References("Data/a"), 0);
    // The higher number wins, and makes the asset releasable again.
    Fetch("Data/a", GAME_LIEF_HIGH_PERFORMANCE);
    // The lower stay type is asked for last, so a plain overwrite would show. The two fetches
    // raised the count from 0 to 2, which is why two releases follow before the scene is left.
    Fetch("Data/a", GAME_LIFE);
    EXPECT_EQ(StayOf("Data/a"), GAME_LIEF_HIGH_PERFORMANCE);
    Resources()->ReleaseAsset(Named("Data/a"));
    Resources()->ReleaseAsset(Named("Data/a"));
    Resources()->OnLeaveScene(false, true);
    EXPECT_EQ(References("Data/a"), -1);

    // Three ways into one bundle whose own stay type is GAME_LIFE, each asking for USE_LIFE: a
    // direct request, a synchronous one with a callback, and one through the queue. The first two
    // end with the bundle's type, the queued one with the type it asked for.
    EXPECT_TRUE(Resources()->GetAsset(Named("Data/s"), USE_LIFE));
    const auto listener = New<Listener>();
    EXPECT_TRUE(
        Resources()->GetAsset(Named("Data/c"), listener->Callback(), LOADPRIORITY::NORMAL, USE_LIFE, LOAD_ASYNC::SYNC));
    EXPECT_THAT(listener->answers, ElementsAre("c=C")) << "answered within the request";
    EXPECT_EQ(Fetch("Data/q"), "q=Q");
    EXPECT_EQ(StayOf("Data/s"), GAME_LIFE);
    EXPECT_EQ(StayOf("Data/c"), GAME_LIFE);
    EXPECT_EQ(StayOf("Data/q"), USE_LIFE) << "a queued request keeps the requested stay type";
}

TEST_F(Rules, TheAssetQueueStartsTheMostUrgentFirstAndOneLoadABundleAtATime) {
    for (const std::string name : {"r", "n1", "n2", "n3", "h"})
        AddBundle(name, {{"Data/" + name, name}}, 3);
    AddBundle("twins", {{"Data/t1", "t1"}, {"Data/t2", "t2"}}, 3);
    ASSERT_TRUE(Start());
    const Ref<UEAssetLoadingMan> queue = Resources()->AssetLoadingMan();
    const auto listener = New<Listener>();

    // With 1 as the third argument a single load runs at a time. "r" gets a frame to itself so
    // that it is already loading when the others arrive; the held loader keeps it there, which
    // leaves n1, n2, n3 and h as the four that wait. Once the loader runs, h overtakes the three
    // requested before it.
    RUDavadoRoot::SetPlatformInfo(LOG_TYPE::LOG_FILE_AND_CONSOLE, 3, 1, false);
    LoadRequest::HoldLoader(true);
    Request("Data/r", listener);
    RunFrames();
    for (const std::string name : {"n1", "n2", "n3"})
        Request("Data/" + name, listener);
    Request("Data/h", listener, LOADPRIORITY::HIGHEST);
    RunFrames(2);
    EXPECT_EQ(queue->GetDownLoadingCount(), 1);
    EXPECT_EQ(queue->GetWaitingCount(), 4);
    LoadRequest::HoldLoader(false);
    ASSERT_TRUE(RunUntil([&] { return listener->answers.Count() == 5; }));
    EXPECT_EQ(listener->answers[0] + " " + listener->answers[1], "r=r h=h");

    // The second asset of a bundle waits in front, and holds back the one behind it.
    listener->answers.Clear();
    RUDavadoRoot::SetPlatformInfo(LOG_TYPE::LOG_FILE_AND_CONSOLE, 3, 3, false);
    // Dropping the record of "r" makes the next request for it load again. Left in place, it would
    // be answered at once and never join the queue.
    Resources()->ReleaseAsset(Named("Data/r"), true);
    LoadRequest::HoldLoader(true);
    for (const std::string name : {"t1", "t2", "r"})
        Request("Data/" + name, listener);
    RunFrames(2);
    // Three loads may run now, yet only t1 does: t2 needs the bundle that t1 is loading, and r
    // stands behind t2.
    EXPECT_EQ(queue->GetDownLoadingCount(), 1);
    EXPECT_EQ(queue->GetWaitingCount(), 2);
    LoadRequest::HoldLoader(false);
    ASSERT_TRUE(RunUntil([&] { return listener->answers.Count() == 3; }));
    EXPECT_EQ(listener->answers[0], "t1=t1");
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(Rules, ABundleCountsEachOpeningAndFreesWithItsLastReference) {
    AddBundle("a", {{"Data/a", "A"}});
    ASSERT_TRUE(Start());
    const Ref<UEBundle> bundle = Resources()->DLCMan()->GetBundleByBundleName("a");
    EXPECT_TRUE(bundle->IsOneBundleLoaded()) << "it was never preloaded";
    EXPECT_EQ(Fetch("Data/a"), "a=A");
    Resources()->ReleaseAsset(Named("Data/a"), true);
    Time::Advance(360);
    RunFrames(2);
    ASSERT_FALSE(bundle->IsLoaded());
    EXPECT_EQ(bundle->QuoteState(), BUNDLE_QUOTE_STATE::NONE);
    // Unloading a bundle that is already closed succeeds but logs an error. The count of openings
    // survives the closing, so the fetch below brings LoadCount to 2.
    EXPECT_TRUE(bundle->UnloadBundle(false));
    EXPECT_EQ(log.Count(" unload bundle error no bundle exist: a"), 1);
    EXPECT_EQ(Fetch("Data/a"), "a=A");
    EXPECT_EQ(bundle->LoadCount, 2);

    // The same reference added twice counts twice, and releasing "y", which was never added, takes
    // nothing away. One "x" is therefore left after the first release, and only the second release
    // frees the bundle and starts its idle time.
    bundle->AddAssetReference("x", 7);
    bundle->AddAssetReference("x", 7);
    bundle->ReleaseAssetReference("y", 7);
    bundle->ReleaseAssetReference("x", 7);
    EXPECT_EQ(bundle->QuoteState(), BUNDLE_QUOTE_STATE::QUOTE);
    bundle->ReleaseAssetReference("x", 7);
    EXPECT_EQ(bundle->QuoteState(), BUNDLE_QUOTE_STATE::FREE);
    // Both times are single floats, so the test keeps clear of the very boundary.
    EXPECT_FALSE(bundle->CanUnLoad());
    // The delay in force is 360 s: 359.9 falls short of it, and 359.9 + 0.2 = 360.1 is past it.
    Time::Advance(359.9);
    EXPECT_FALSE(bundle->CanUnLoad());
    Time::Advance(0.2);
    EXPECT_TRUE(bundle->CanUnLoad());

    // The one free longest comes first; two freed at one moment are equal.
    const auto early = New<UEBundle>("early"), late = New<UEBundle>("late"), same = New<UEBundle>("same");
    early->FreeTime = same->FreeTime = 5;
    late->FreeTime = 6;
    EXPECT_EQ(UEBundle::SortByTime(early, late), -1);
    EXPECT_EQ(UEBundle::SortByTime(late, early), 1);
    EXPECT_EQ(UEBundle::SortByTime(early, same), 0);
    EXPECT_EQ(UEBundle::SortByTime(nullptr, late), 0);
}

// An asynchronous load loads in the background at low priority and is kept until the bundle is released, which
// forgets it with every reference and leaves the bundle closed and in no state.
TEST_F(Rules, ABundleKeepsItsAsynchronousLoadAndReleaseForgetsItWithEveryReference) {
    AddBundle("a", {{"Data/a", "A"}});
    ASSERT_TRUE(Start());
    const Ref<UEBundle> bundle = Resources()->DLCMan()->GetBundleByBundleName("a");
    // Unlike LoadAsset, the asynchronous load does not open the bundle's file itself. On a closed
    // bundle it answers null and logs an error, so the file is opened and attached by hand below.
    EXPECT_FALSE(bundle->LoadAssetAsync(Named("Data/a")));
    EXPECT_EQ(log.Count(Host::LogLevel::Error, "assetbundle is null: a"), 1);

    ASSERT_TRUE(bundle->SetAssetBundle(Host::Bundle::Open(Host::Application::PackagedFolder() + "/a")));
    // The background priority is global. It is set to Normal first so that the change to Low can
    // be seen, and put back before the next ASSERT, which would leave the test at once if it
    // failed.
    const LoadingPriority former = Assets::BackgroundPriority();
    Assets::BackgroundPriority(LoadingPriority::Normal);
    const Ref<AssetRequest> request = bundle->LoadAssetAsync(Named("Data/a"));
    EXPECT_EQ(Assets::BackgroundPriority(), LoadingPriority::Low);
    Assets::BackgroundPriority(former);
    ASSERT_TRUE(request);
    EXPECT_EQ(bundle->Request, request);
    ASSERT_TRUE(RunUntil([&] { return request->IsDone(); }));

    // Neither reference is released by its holder, so the count of 0 further down can only come
    // from Release.
    bundle->AddAssetReference("x", 7);
    bundle->AddAssetReference("y", 8);
    EXPECT_EQ(bundle->GetReferenceCount(), 2);
    bundle->Release(false);
    EXPECT_FALSE(bundle->IsLoaded());
    EXPECT_FALSE(bundle->Request);
    EXPECT_EQ(bundle->GetReferenceCount(), 0);
    EXPECT_EQ(bundle->QuoteState(), BUNDLE_QUOTE_STATE::NONE);
}

// A synchronous load opens the update folder's copy before the packaged one, and names the bundle and the asset when
// it finds no file.
TEST_F(Rules, ASynchronousLoadOpensTheUpdatedCopyAndNamesWhatItCouldNotOpen) {
    AddBundle("a", {{"Data/a", "packaged"}});
    ListBundle("gone", {{"Data/g", "G"}});
    ASSERT_TRUE(Start());
    // The updated copy is written after Start, so the load itself has to look for it; had the file
    // been settled at the start, the text would read "packaged".
    Testing::WriteBundle(folders.WriteData("Update/a", ""), {{"Data/a", "updated"}});
    const Ref<Asset> asset = Resources()->DLCMan()->GetBundleByBundleName("a")->LoadAsset(Named("Data/a"));
    const Ref<TextAsset> text = As<TextAsset>(asset);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Text(), "updated");

    // "gone" is listed but has no file in either folder. The failed opening leaves it FREE, the
    // same state that attaching a null bundle gives.
    const Ref<UEBundle> gone = Resources()->DLCMan()->GetBundleByBundleName("gone");
    EXPECT_FALSE(gone->LoadAsset(Named("Data/g")));
    EXPECT_EQ(log.Count("LoadAsset assetbundle is null: gone asset: " + Named("Data/g")), 1);
    EXPECT_EQ(gone->QuoteState(), BUNDLE_QUOTE_STATE::FREE);
}

// Both loads go by the path inside the bundle, which for a split interface bundle is not the asset's name.
TEST_F(Rules, BothLoadsGoByTheAssetsPathInsideTheBundle) {
    // The list names the asset Interface/x while the file holds it as BundleInterface/x, so a load
    // that used the listed name unchanged would find nothing.
    ListBundle("ui", {{"Interface/x", ""}}, 0, USE_LIFE, RUDavadoFileUtil::UI_MULTI_LANGAGE_BUNDLE_TYPE);
    Testing::WriteBundle(folders.WritePackaged("ui", ""), {{"BundleInterface/x", "X"}});
    ASSERT_TRUE(Start());
    const Ref<UEBundle> bundle = Resources()->DLCMan()->GetBundleByBundleName("ui");
    ASSERT_TRUE(bundle->IsSplitUIBundle());
    const Ref<TextAsset> loaded = As<TextAsset>(bundle->LoadAsset(Named("Interface/x")));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Text(), "X");
    const Ref<AssetRequest> request = bundle->LoadAssetAsync(Named("Interface/x"));
    ASSERT_TRUE(request);
    ASSERT_TRUE(RunUntil([&] { return request->IsDone(); }));
    EXPECT_TRUE(As<TextAsset>(request->Result()));
}

// A preload of every asset starts its record afresh, and only on an open bundle.
TEST_F(Rules, APreloadOfEveryAssetStartsAfreshAndOnlyOnAnOpenBundle) {
    AddBundle("a", {{"Data/a", "A"}, {"Data/b", "B"}});
    ASSERT_TRUE(Start());
    const Ref<UEBundle> bundle = Resources()->DLCMan()->GetBundleByBundleName("a");
    const Ref<UECompressedAssetMan> assets = Resources()->DLCMan()->CompressedAssetMan();
    // A made-up entry shows whether the record was touched: it survives the call on the closed
    // bundle and is gone after the call on the open one.
    bundle->IsAssetLoaded["Data/old"] = false;
    bundle->LoadAllAssets(assets, nullptr);
    EXPECT_THAT(bundle->IsAssetLoaded.Keys(), ElementsAre("Data/old")) << "a closed bundle preloads nothing";
    EXPECT_FALSE(assets->HasAssetLoaded(Named("Data/a")));

    ASSERT_TRUE(bundle->SetAssetBundle(Host::Bundle::Open(Host::Application::PackagedFolder() + "/a")));
    bundle->LoadAllAssets(assets, nullptr);
    EXPECT_THAT(bundle->IsAssetLoaded.Keys(), ElementsAre(Named("Data/a"), Named("Data/b")));
    // A bundle with no preload on record answers true here. This one has two entries and no frame
    // has run since they were made, so it answers false.
    EXPECT_FALSE(bundle->IsOneBundleLoaded());
}

TEST_F(Rules, ABundleAttachesOnceLoadsAtOnceAndUnloadsOnlyWhenFree) {
    AddBundle("a", {{"Data/a", "A"}});
    AddBundle("b", {{"Data/b", "B"}});
    ASSERT_TRUE(Start());
    const Ref<UEBundle> bundle = Resources()->DLCMan()->GetBundleByBundleName("a");
    const Ref<UEBundle> other = Resources()->DLCMan()->GetBundleByBundleName("b");

    // A null bundle is refused while none is attached, and is not counted as an opening. Once one
    // is attached, the same call answers true and changes nothing, so LoadCount stays at 1.
    EXPECT_FALSE(other->SetAssetBundle(nullptr));
    EXPECT_EQ(other->QuoteState(), BUNDLE_QUOTE_STATE::FREE);
    EXPECT_EQ(log.Count("load bundle error: b is missing, or its file may not match the client"), 1);
    ASSERT_TRUE(other->SetAssetBundle(Host::Bundle::Open(Host::Application::PackagedFolder() + "/b")));
    EXPECT_EQ(other->QuoteState(), BUNDLE_QUOTE_STATE::LOADED);
    EXPECT_TRUE(other->SetAssetBundle(nullptr)) << "one is attached already";
    EXPECT_EQ(other->LoadCount, 1);
    // Freshly loaded, it stays until a reference has come and gone.
    other->ReleaseAssetReference("Data/b", 7);
    EXPECT_EQ(other->QuoteState(), BUNDLE_QUOTE_STATE::LOADED);
    EXPECT_FALSE(other->UnloadBundle(false));
    EXPECT_TRUE(other->IsLoaded());
    // 400 s is longer than the longest idle delay of any memory level tested here, 360 s, so it is
    // the LOADED state and not the clock that keeps the bundle.
    Time::Advance(400);
    EXPECT_FALSE(other->CanUnLoad());

    // A synchronous load holds no reference: the idle clock starts at once.
    Time::Advance(10);
    const float now = RealTimeNow();
    EXPECT_TRUE(bundle->LoadAsset(Named("Data/a")));
    EXPECT_EQ(bundle->QuoteState(), BUNDLE_QUOTE_STATE::FREE);
    EXPECT_EQ(bundle->FreeTime, now);
    EXPECT_EQ(bundle->LoadCount, 1);

    // A level's bundle opens from the data folder, and a load name from the map cannot leave it.
    for (const std::string name : {"inside", "../outside"})
        Testing::WriteBundle(folders.WriteData(name, ""), {{"Data/o", "O"}});
    const Ref<UEBundle> inside = New<UEBundle>("inside");
    EXPECT_TRUE(inside->LoadScene("o"));
    EXPECT_EQ(inside->LoadCount, 1);
    const Ref<UEBundle> outside = New<UEBundle>("../outside");
    // The file exists at that path, so the refusal comes from the name leading out of the data
    // folder. "absent" below is the other case, a proper name without a file.
    EXPECT_FALSE(outside->LoadScene("o"));
    EXPECT_FALSE(outside->CheckBundle());
    EXPECT_TRUE(inside->CheckBundle());
    EXPECT_FALSE(New<UEBundle>("absent")->CheckBundle());
}

TEST_F(Rules, TheMemoryLevelSetsTheIdleDelaysAndTheFreeListCap) {
    EXPECT_EQ(kFirstAssetDelay, 60);
    EXPECT_EQ(kFirstBundleDelay, 180);
    struct Case {
        int level;
        int assetSeconds;
        float bundleSeconds;
        int cap;
    };
    // There are two sets of values: levels 0 and 1 share the short delays and the small cap, 2 and
    // 4 the long ones. The loop ends on level 4, and the record test below relies on the 180 s it
    // leaves in force.
    for (const Case& c :
         {Case{0, 20, 120, 100}, Case{1, 20, 120, 100}, Case{2, 180, 360, 300}, Case{4, 180, 360, 300}}) {
        Resources()->SetLoadingLevelByMemory(static_cast<MEMORY_LEVEL>(c.level));
        EXPECT_EQ(UEAsset::MAX_RELEASE_DELAY_TIME, c.assetSeconds) << c.level;
        EXPECT_EQ(UEBundle::MAX_RELEASE_DELAY_TIME, c.bundleSeconds) << c.level;
        EXPECT_EQ(UEMonoHelperUtil::MAX_ENTITY_CALSS_CACHED, c.cap) << c.level;
    }

    // At level 4 an unreferenced record passes the unforced test once it has been idle for 180 s.
    const auto record = New<UEAsset>("Data&x", nullptr);
    // The record is made without an object, so it is given one first. GetAsset(true) then takes
    // the reference that the release gives back, and the idle time runs from that release.
    record->SetAssetUnparsed(New<Object>());
    record->GetAsset(true);
    record->ReleaseAssetReference();
    Time::Advance(179.9);
    EXPECT_FALSE(record->CanRelease(false));
    Time::Advance(0.2);
    EXPECT_TRUE(record->CanRelease(false));
    // Idle long enough by now, the record is held by its stay type alone, against the forced test
    // as well.
    record->AssetStayType = GAME_LIFE;
    EXPECT_FALSE(record->CanRelease(false) || record->CanRelease(true));
    Resources()->SetLoadingLevelByMemory(MEMORY_LEVEL::MEMORY_HIGH);

    // The Chinese texts give the memory in MB and then say that the loading settings for a low-end
    // or a high-end machine are in use. MEMORY_MIDDLE already reports the high-end ones.
    const std::string memory = fmt::format("内存：{} MB", Device::MemoryMegabytes());
    RUDavadoRoot::SetCacheLevelByMemory(MEMORY_LEVEL::MEMORY_LOW);
    EXPECT_EQ(Resources()->GetDebugLoadLevelInfo(), memory + " 用的是低配机的加载配置！");
    RUDavadoRoot::SetCacheLevelByMemory(MEMORY_LEVEL::MEMORY_MIDDLE);
    EXPECT_EQ(Resources()->GetDebugLoadLevelInfo(), memory + " 用的是高配机的加载配置！");
}

TEST_F(Rules, DebugListingsSortByTimeAndGroupTheStayingAssets) {
    AddBundle("Data.bundle", {{"Data/a", "A"}, {"Data/b", "B"}, {"Data/h", "H"}});
    AddBundle("Interface.bundle", {{"UI/c", "C"}});
    AddBundle("Model&Player&base&female.bundle", {{"Model/f", "F"}});
    ASSERT_TRUE(Start());
    const auto slow = New<ResDebugData>(), fast = New<ResDebugData>(), same = New<ResDebugData>();
    slow->Time = 2;
    fast->Time = 1;
    same->Time = 1;
    // The longest time comes first. Equal times answer 1 in either order, where
    // UEBundle::SortByTime answers 0.
    EXPECT_EQ(UEDLCMan::SortDebugData(slow, fast), -1);
    EXPECT_EQ(UEDLCMan::SortDebugData(fast, slow), 1);
    EXPECT_EQ(UEDLCMan::SortDebugData(fast, same), 1);
    EXPECT_EQ(UEDLCMan::SortDebugData(same, fast), 1);
    EXPECT_EQ(UEDLCMan::SortDebugData(nullptr, fast), 0);

    const Ref<UEDLCMan> bundles = Resources()->DLCMan();
    EXPECT_EQ(bundles->GetDebugStayAssetInfo(), "Data:\nConfig:\nmale:\nfemale:\ninterface:");
    // Of the five assets only the three fetched with GAME_LIFE are listed; the default stay type
    // and GAME_LIEF_HIGH_PERFORMANCE are both left out. The group comes from the bundle's name,
    // not the asset's: nothing in Model/f says female, but its bundle does.
    Fetch("UI/c", GAME_LIFE);
    Fetch("Data/b", GAME_LIFE);
    Fetch("Data/a");
    Fetch("Data/h", GAME_LIEF_HIGH_PERFORMANCE);
    Fetch("Model/f", GAME_LIFE);
    EXPECT_EQ(bundles->GetDebugStayAssetInfo(), "Data: Assets&Resources&Data&b\nConfig:\nmale:\nfemale: "
                                                "Assets&Resources&Model&f\ninterface: Assets&Resources&UI&c");
}

} // namespace
} // namespace RUDavado
