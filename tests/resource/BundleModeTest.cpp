/*
 * Exercises loading from bundles, from request to answer, together with closing, freeing and
 * failing. A request first queues its bundle; once that is open, the asset queue loads the asset,
 * and the asset manager files it in a record with a count of references. The tests lay out
 * bundles, call Start and then step frames, in which the queues do their work. Holding the loader
 * keeps engine loads unfinished so that the states between can be seen, and each test that holds
 * it lets it go again. A count of -1 means no record, 0 a record that nobody uses.
 */
#include "ResourceTest.h"

#include "host/asset/LoadRequest.h"
#include "host/render/Camera.h"
#include "host/stream/SharedBytes.h"
#include "resource/ResourceSupport.h"
#include "resource/UEGameObjectResource.h"
#include "resource/precache/UEScnPreCacheMan.h"
#include "resource/queue/UEAssetLoadParam.h"
#include "resource/queue/UEAssetLoadingMan.h"
#include "resource/queue/UEBundleLoadParam.h"
#include "resource/queue/UEBundleLoading.h"
#include "resource/queue/UEBundleLoadingMan.h"
#include "support/Hero.h"
#include "support/RenderTest.h"
#include "support/ScriptFixture.h"

namespace RUDavado {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;
using enum ASSET_STAY_TYPE;
class BundleMode : public BundleModeTest {
protected:
    /// A load of the asset at `path` from the bundle named `bundle`, answered to `listener`.
    static Ref<UEAssetLoadParam> AssetLoad(const std::string& path, const std::string& bundle,
                                           const Ref<Listener>& listener,
                                           LOADPRIORITY priority = LOADPRIORITY::NORMAL) {
        // Such a load is handed to the asset queue directly, which opens no bundle. Unless the
        // bundle is open already when the load starts, the answer is null.
        const auto param = New<UEAssetLoadParam>(Resources()->DLCMan()->CompressedAssetMan());
        param->Name = Named(path);
        param->Bundle = Resources()->DLCMan()->GetBundleByBundleName(bundle);
        param->Priority = priority;
        param->CallAction->Add(listener->Callback());
        return param;
    }

    /// From the next frame on, frames of 5 s of scaled time, and the loader held, so that no load ends by itself.
    static void FramesOfFiveSecondsWithTheLoaderHeld() {
        Time::Scale(100);
        Time::Advance(0.03);
        RunFrames();
        // The step counts of the tests rest on this: a limit of 15 s is reached in the third step
        // and one of 10 s in the second. The time scale stays at 100 for the rest of the test
        // unless it is set back.
        ASSERT_EQ(Time::Delta(), 5);
        LoadRequest::HoldLoader(true);
    }
};

/// A bundle queue of its own. Its callbacks note each bundle they are told of, with "?" for one that did not open.
class OwnQueue : public Object {
public:
    // The resource manager does not step this queue. It moves only when a test calls Update, so
    // frames and queue steps can be set apart.
    Ref<UEBundleLoadingMan> queue = New<UEBundleLoadingMan>();
    List<std::string> opened;

    /// Each request brings a callback of its own, unless `sameCallback`: then they all bring one method of this queue.
    /// A name that the bundle map lacks is requested as it stands.
    bool Add(const std::string& name, LOADPRIORITY priority, LOAD_ASYNC async = LOAD_ASYNC::ASYNC,
             bool sameCallback = false) {
        // Two callbacks on the same method count as one when a request joins a load, while each
        // lambda is a callback of its own. That is why a load that was joined is normally noted
        // twice.
        const BundleCallback callback =
            sameCallback
                ? BundleCallback(this, &OwnQueue::Opened)
                : BundleCallback([this](const std::string& bundle, auto& loading) { Opened(bundle, loading); });
        const Ref<UEBundle> bundle = Resources()->DLCMan()->GetBundleByBundleName(name);
        const auto param = bundle ? New<UEBundleLoadParam>(bundle, callback) : New<UEBundleLoadParam>();
        // Without a bundle from the map the record is filled by hand, which lets a test queue an
        // empty or unknown name.
        if (!bundle) {
            param->BundlePathName = name;
            param->AddBundleCallBack(callback);
        }
        param->BundleLoadPriority = priority;
        param->BundleLoadAsyncType = async;
        // True means a new load was queued; false means the name was already waiting or running
        // and this request was merged into it.
        return queue->AddLoader(param);
    }
    std::string Running() const {
        // The names are joined without a separator, in the order of the running list, so ca means
        // that c started before a.
        std::string names;
        for (int i = 0; i < queue->GetDownLoadingCount(); ++i)
            names += queue->GetDownLoadingByIndex(i)->Param->BundlePathName;
        return names;
    }

private:
    void Opened(const std::string& bundle, const Ref<UEBundleLoading>& loading) {
        // The bundle has to be asked here, within the callback: the load reports it as valid only
        // while it answers.
        opened.Add(bundle + (loading->IsBundleValid() ? "" : "?"));
    }
};

TEST_F(BundleMode, AnswersEachCallbackOfABurstOnceWithinTheLimits) {
    for (const std::string name : {"a", "b", "c", "d", "e"})
        AddBundle(name, {{"Data/" + name + "1", name}, {"Data/" + name + "2", name}});
    ASSERT_TRUE(Start());
    // The two limits of 2 bound the bundle loads and the asset loads that may run at once; both
    // are checked below after each of 30 frames.
    RUDavadoRoot::SetPlatformInfo(LOG_TYPE::LOG_FILE_AND_CONSOLE, 2, 2, false);
    const auto all = New<Listener>(), twin = New<Listener>(), cancelled = New<Listener>();
    for (const std::string path : {"Data/a1", "Data/a2", "Data/b1", "Data/c1", "Data/d1"})
        Request(path, all, LOADPRIORITY::LOW);
    Request("Data/e1", all, LOADPRIORITY::HIGHEST);
    Request("Data/a1", twin, LOADPRIORITY::LOW, GAME_LIFE);
    Request("Data/b1", cancelled, LOADPRIORITY::LOW);
    Request("Data/b2", New<Listener>(), LOADPRIORITY::LOW);
    // Nine requests go to five bundles, so five bundle loads wait. Withdrawing one callback
    // removes neither the load nor the other callback on the same asset.
    EXPECT_TRUE(Resources()->ReleaseAssetCallback(Named("Data/b1"), cancelled->Callback()));
    EXPECT_THAT(Resources()->GetDebugInfo(), testing::HasSubstr(" bundle loading count: 0 wait count: 5\n"));

    // The bundles open on the loader's threads: the first to be open is the one asked for first.
    ASSERT_TRUE(RunUntil([&] { return !OpenBundles().empty(); }, 200));
    EXPECT_THAT(OpenBundles(), ElementsAre("e"));
    // A synchronous get has to work in both states of the bundle, still waiting or already being
    // opened, without disturbing the asynchronous requests for it.
    EXPECT_TRUE(Resources()->GetAsset(Named("Data/d1"), USE_LIFE)) << "its bundle is waiting";
    EXPECT_TRUE(Resources()->GetAsset(Named("Data/a2"), USE_LIFE)) << "its bundle is being opened";
    for (int frame = 0; frame < 30; ++frame) {
        RunFrames();
        EXPECT_LE(Resources()->BundleLoadingMan()->GetDownLoadingCount(), 2);
        EXPECT_LE(Resources()->AssetLoadingMan()->GetDownLoadingCount(), 2);
    }

    EXPECT_THAT(all->answers, UnorderedElementsAre("a1=a", "a2=a", "b1=b", "c1=c", "d1=d", "e1=e"));
    EXPECT_THAT(twin->answers, ElementsAre("a1=a"));
    EXPECT_THAT(cancelled->answers, IsEmpty());
    // a1 is held by two listeners, a2 and d1 by a listener and the synchronous get, and b1 by one
    // because the withdrawn callback counts nothing. b2 is filed but held by nobody, and e2 was
    // never asked for.
    const std::map<std::string, int> counts{{"a1", 2}, {"a2", 2}, {"b1", 1}, {"b2", 0}, {"d1", 2}, {"e2", -1}};
    for (const auto& [name, count] : counts)
        EXPECT_EQ(References("Data/" + name), count) << name;
    EXPECT_EQ(Resources()->GetDebugInfo(),
              "Resource: \n bundle loading count: 0 wait count: 0\n asset loading count: 0 "
              "wait count: 0 stay bundle count: 5\n stay asset count: 7\n");
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(BundleMode, TheBundleQueueStartsOneLoadAndRetiresOneLoadAFrameByPriority) {
    for (const std::string name : {"a", "b", "c", "d", "e"})
        AddBundle(name, {{"Data/" + name, name}});
    ASSERT_TRUE(Start());
    const auto own = New<OwnQueue>();
    const Ref<UEBundleLoadingMan>& queue = own->queue;
    const List<std::string>& opened = own->opened;
    const auto request = [&](const std::string& name, LOADPRIORITY priority) { return own->Add(name, priority); };
    const auto running = [&] { return own->Running(); };

    queue->MaxLoadingNum = 0;
    EXPECT_TRUE(request("a", LOADPRIORITY::LOW) && request("b", LOADPRIORITY::LOW));
    EXPECT_TRUE(request("c", LOADPRIORITY::HIGH));
    queue->Update();
    EXPECT_EQ(running(), "") << "a limit of 0 starts nothing";

    queue->MaxLoadingNum = 2;
    EXPECT_TRUE(request("d", LOADPRIORITY::LOW) && request("e", LOADPRIORITY::LOW));
    // e waits at LOW and is raised by this refused request, which still adds its callback. That
    // puts it ahead of c, and c at HIGH is ahead of a, b and d.
    EXPECT_FALSE(request("e", LOADPRIORITY::HIGHEST)) << "a waiting name is not queued twice";
    List<std::string> steps;
    // The frame comes after the note, so what the engine finishes in it is seen by the queue only
    // in the next step.
    const auto step = [&] {
        queue->Update();
        steps.Add(running() + ":" + std::to_string(opened.Count()));
        RunFrames();
    };
    LoadRequest::HoldLoader(true);
    for (int frame = 0; frame < 3; ++frame)
        step();
    EXPECT_FALSE(request("c", LOADPRIORITY::LOW)) << "nor is a running one";
    LoadRequest::HoldLoader(false);
    // Both opens end in these frames while the queue is not stepped, so the next step finds two
    // finished loads and must still retire only one.
    RunFrames(2);
    for (int frame = 0; frame < 5; ++frame)
        step();
    // Each entry gives the running loads and the callbacks answered so far. In the fourth, e has
    // answered its two callbacks and left, and a has taken its place; in the fifth, c does the
    // same and b starts. e and c count twice because each was asked for twice.
    EXPECT_THAT(steps, ElementsAre("e:0", "ec:0", "ec:0", "ca:2", "ab:4", "bd:5", "d:6", ":7"));
    EXPECT_THAT(opened, ElementsAre("e", "e", "c", "c", "a", "b", "d")) << "a repeated request joins the load";
    EXPECT_EQ(queue->GetWaitingCount(), 0);
}

TEST_F(BundleMode, TheBundleQueueSortsAgainForARaiseAndStepsALoadTheFrameItStarts) {
    for (const std::string name : {"a", "b", "c", "hung"})
        AddBundle(name, {{"Data/" + name, name}});
    ASSERT_TRUE(Start());
    const auto own = New<OwnQueue>();
    own->queue->MaxLoadingNum = 1;
    for (const std::string name : {"a", "b", "c"})
        own->Add(name, LOADPRIORITY::LOW);
    // The first step sorts the waiting list and starts a. b and c are left, so index 1 is c and
    // index 2 is past the end and gives nothing.
    own->queue->Update();
    EXPECT_EQ(own->Running(), "a");
    EXPECT_EQ(own->queue->GetWaitForLoaderByIndex(1)->Name(), "c");
    EXPECT_FALSE(own->queue->GetWaitForLoaderByIndex(2));
    // The raise must mark the sorted list as unsorted again, or b would start before c.
    EXPECT_FALSE(own->Add("c", LOADPRIORITY::HIGH)) << "raised after the list was sorted";
    for (int frame = 0; frame < 6; ++frame) {
        RunFrames();
        own->queue->Update();
    }
    EXPECT_THAT(own->opened, ElementsAre("a", "c", "c", "b"));

    // Frames of 5 s: the step that starts a load counts, and the limit of 15 s is reached at the third step.
    FramesOfFiveSecondsWithTheLoaderHeld();
    own->Add("hung", LOADPRIORITY::LOW);
    own->queue->Update();
    own->queue->Update();
    EXPECT_THAT(own->opened, ElementsAre("a", "c", "c", "b"));
    own->queue->Update();
    LoadRequest::HoldLoader(false);
    EXPECT_THAT(own->opened, ElementsAre("a", "c", "c", "b", "hung?"));
    EXPECT_EQ(log.Count("dead link: hung"), 1);
}

TEST_F(BundleMode, ASynchronousBundleRequestOpensInTheStepThatStartsItAndFetchesAMissingFileAtOnce) {
    AddBundle("a", {{"Data/a", "A"}});
    AddBundle("b", {{"Data/b", "B"}});
    // This bundle is in the map but has no file, so opening it has to go through the download that
    // the hook below replaces.
    ListBundle("late", {{"Data/late", ""}});
    ASSERT_TRUE(Start());
    Testing::ScriptFixture lua;
    List<std::string> fetched;
    // The replaced download writes the file into UpdateInGame, where the search for bundle files
    // looks, and notes the name so that the number of downloads can be checked.
    lua.Set("fetch", Delegate<void(std::string)>([&](const std::string& name) {
                fetched.Add(name);
                Testing::WriteBundle(folders.DataPath("UpdateInGame/" + name), {{"Data/late", "L"}});
            }));
    ASSERT_TRUE(lua.Run("Hooks.Instead('RUDavado.RUDavadoUtil.DownloadBundleInRunningSynchronous', "
                        "function(name) fetch(name) return true end)"));
    const auto own = New<OwnQueue>();
    // With no slot free, both requests for a meet in the waiting list before anything starts.
    own->queue->MaxLoadingNum = 0;
    // While the loader is held an asynchronous open cannot end, so whatever is answered before the
    // release was opened synchronously.
    LoadRequest::HoldLoader(true);
    EXPECT_TRUE(own->Add("a", LOADPRIORITY::LOW));
    EXPECT_FALSE(own->Add("a", LOADPRIORITY::LOW, LOAD_ASYNC::SYNC))
        << "joins the waiting load and makes it synchronous";
    EXPECT_TRUE(own->Add("b", LOADPRIORITY::LOW));
    own->queue->MaxLoadingNum = 3;
    own->queue->Update();
    EXPECT_THAT(own->opened, ElementsAre("a", "a"));
    // The load has answered but leaves the running list only in the next step, so it can still be
    // looked at here.
    const Ref<UEBundleLoading> opened = own->queue->GetDownLoadingByIndex(0);
    EXPECT_EQ(opened->Progress(), 1) << "it has no request";
    EXPECT_FALSE(opened->IsBundleValid()) << "only while it answers";
    own->queue->Update();
    EXPECT_THAT(own->opened, ElementsAre("a", "a")) << "an asynchronous open waits for the loader";
    // Index 0 is now b: the load of a was retired in the step that started b.
    EXPECT_LT(own->queue->GetDownLoadingByIndex(0)->Progress(), 1);

    EXPECT_TRUE(own->Add("late", LOADPRIORITY::LOW, LOAD_ASYNC::SYNC));
    own->queue->Update();
    LoadRequest::HoldLoader(false);
    EXPECT_THAT(own->opened, ElementsAre("a", "a", "late"));
    EXPECT_THAT(fetched, ElementsAre("late"));
}

TEST_F(BundleMode, TheBundleQueueFinishesAtOnceWhatNeedsNoOpeningAndWhatWasOpenedElsewhere) {
    for (const std::string name : {"a", "b", "c"})
        AddBundle(name, {{"Data/" + name, name}});
    ASSERT_TRUE(Start());
    // The fetch leaves bundle a open, so the queue has nothing to open for it. Its load then ends
    // without a bundle of its own and is noted with a question mark.
    Fetch("Data/a");
    const auto own = New<OwnQueue>();
    for (const std::string name : {"a", "", "nowhere"})
        own->Add(name, LOADPRIORITY::LOW);
    List<std::string> steps;
    // Each step starts one load and finishes it in the same step, so the three names come out one
    // by one in the order asked.
    for (int frame = 0; frame < 3; ++frame) {
        own->queue->Update();
        steps.Add(fmt::format("{}", fmt::join(own->opened, ",")));
    }
    EXPECT_THAT(steps, ElementsAre("a?", "a?,?", "a?,?,nowhere?")) << "an open bundle, an empty and an unknown name";
    EXPECT_EQ(log.Errors(), "");

    own->opened.Clear();
    // One slot keeps b running and c waiting, so that SetBundleLoaded is tried on a load in each
    // state.
    own->queue->MaxLoadingNum = 1;
    LoadRequest::HoldLoader(true);
    EXPECT_TRUE(own->Add("b", LOADPRIORITY::LOW, LOAD_ASYNC::ASYNC, true));
    EXPECT_FALSE(own->Add("b", LOADPRIORITY::LOW, LOAD_ASYNC::ASYNC, true));
    EXPECT_TRUE(own->Add("c", LOADPRIORITY::LOW));
    own->queue->Update();
    ASSERT_EQ(own->Running(), "b");
    // The load and its record are held here because the release empties them; the checks below
    // read the very objects that were released.
    const Ref<UEBundleLoading> waiting = own->queue->GetWaiting("c");
    const Ref<UEBundleLoadParam> record = waiting->Param;
    for (int copy = 0; copy < 2; ++copy) {
        const auto asset = New<UEAssetLoadParam>(Resources()->DLCMan()->CompressedAssetMan());
        asset->Name = Named("Data/c");
        EXPECT_TRUE(waiting->AddAssetCallBack(asset));
    }
    EXPECT_EQ(record->AssetCallBacks.Count(), 1) << "a second request of one asset joins the first";
    const auto unnamed = New<UEAssetLoadParam>(Resources()->DLCMan()->CompressedAssetMan());
    EXPECT_TRUE(waiting->AddAssetCallBack(unnamed));
    EXPECT_FALSE(record->GetAssetLoadParam("")) << "an empty name names no request, not even one without a name";
    record->BundleLoadedFromURLState = LoadState::Done;
    own->queue->SetBundleLoaded("c");
    EXPECT_EQ(own->queue->GetWaitingCount(), 0);
    EXPECT_EQ(waiting->State, LoadState::None) << "released";
    EXPECT_THAT(record->AssetCallBacks, IsEmpty()) << "with its record";
    EXPECT_EQ(record->BundlePathName, "");
    EXPECT_EQ(record->BundleLoadedFromURLState, LoadState::None) << "and forgets its download";
    // A load that was released has no answer left to give, so it must refuse a further asset
    // request.
    EXPECT_FALSE(waiting->AddAssetCallBack(New<UEAssetLoadParam>(Resources()->DLCMan()->CompressedAssetMan())));
    own->queue->SetBundleLoaded("b");
    EXPECT_THAT(own->opened, ElementsAre("c?", "b?")) << "the callback that came twice runs once";
    LoadRequest::HoldLoader(false);
    // The engine's open of b was still under way when b was finished by hand; these steps let its
    // result arrive.
    for (int frame = 0; frame < 3; ++frame) {
        RunFrames();
        own->queue->Update();
    }
    EXPECT_THAT(own->opened, ElementsAre("c?", "b?")) << "the engine's later result is ignored";
    EXPECT_EQ(own->queue->GetDownLoadingCount(), 0);
}

TEST_F(BundleMode, AJoinAtNoHigherPriorityLeavesTheWaitListMarkedForSorting) {
    for (const std::string name : {"a", "b"})
        AddBundle(name, {{"Data/" + name, name}});
    ASSERT_TRUE(Start());
    const auto own = New<OwnQueue>();
    EXPECT_EQ(own->queue->MaxLoadingNum, 3);
    EXPECT_EQ(New<UEAssetLoadingMan>()->MaxLoadingNum, 3);
    own->queue->MaxLoadingNum = 1;
    LoadRequest::HoldLoader(true);
    // Adding b at HIGH marks the list for sorting. The two joins after it change no priority and
    // must leave that mark set, or the next step would take a, the first in the list.
    EXPECT_TRUE(own->Add("a", LOADPRIORITY::LOW));
    EXPECT_TRUE(own->Add("b", LOADPRIORITY::HIGH));
    EXPECT_FALSE(own->Add("a", LOADPRIORITY::LOW));
    EXPECT_FALSE(own->Add("b", LOADPRIORITY::LOW));
    EXPECT_EQ(own->queue->GetWaiting("b")->Priority(), LOADPRIORITY::HIGH) << "a lower priority lowers nothing";
    own->queue->Update();
    LoadRequest::HoldLoader(false);
    EXPECT_EQ(own->Running(), "b");
}

TEST_F(BundleMode, ABundleLoadGivenUpIsReleasedAtOnceAndItsRecordCountsAfreshForTheNextLoad) {
    for (const std::string name : {"hung", "slow"})
        AddBundle(name, {{"Data/" + name, name}});
    ASSERT_TRUE(Start());
    const auto own = New<OwnQueue>();
    // Frames of 5 s, so that the limit of 15 s is reached at the third step.
    FramesOfFiveSecondsWithTheLoaderHeld();
    own->Add("hung", LOADPRIORITY::LOW);
    own->queue->Update();
    const Ref<UEBundleLoading> hung = own->queue->GetLoading("hung");
    ASSERT_TRUE(hung);
    own->queue->Update();
    own->queue->Update();
    EXPECT_THAT(own->opened, ElementsAre("hung?"));
    EXPECT_EQ(hung->State, LoadState::None) << "released by the step that gave it up";
    own->Add("slow", LOADPRIORITY::LOW);
    own->queue->Update();
    EXPECT_EQ(own->queue->GetLoading("slow"), hung) << "the released record is taken again";
    // This second step brings slow to 10 s. Had the 15 s of the given-up load carried over, slow
    // would have ended in its first step.
    own->queue->Update();
    EXPECT_THAT(own->opened, ElementsAre("hung?")) << "and counts its time from 0";
    LoadRequest::HoldLoader(false);
    Time::Scale(1);
}

TEST_F(BundleMode, NoAssetLoadStartsInTheFrameInWhichABundleIsDueToClose) {
    AddBundle("idle", {{"Data/a", "A"}});
    // The 3 opens this bundle at the start and keeps it from being closed as idle, so the asset
    // queue can load from it without a fetch.
    AddBundle("kept", {{"Data/c", "C"}}, 3);
    ASSERT_TRUE(Start());
    Fetch("Data/a");
    const Ref<UEAssetLoadingMan> queue = RUDavadoRoot::ResMgrImp()->AssetLoadingMan();
    const auto listener = New<Listener>();
    const Ref<UEAssetLoadParam> param = AssetLoad("Data/c", "kept", listener);
    Time::Advance(360);
    ASSERT_TRUE(queue->LoadAsset(param));
    // The asset queue is stepped before the idle bundles are closed, so it must hold back on its
    // own: a running asset load would keep the idle bundle open.
    RunFrames();
    EXPECT_THAT(OpenBundles(), ElementsAre("kept")) << "the idle bundle closed in this frame";
    EXPECT_EQ(queue->GetWaitingCount(), 1) << "after the asset queue's step";
    ASSERT_TRUE(RunUntil([&] { return !listener->answers.empty(); }));
    EXPECT_THAT(listener->answers, ElementsAre("c=C"));
}

TEST_F(BundleMode, WithCompressedLoadOffNoAssetManagerServesAndNoneIsCounted) {
    AddBundle("a", {{"Data/a", "A"}, {"Data/b", "B"}});
    ASSERT_TRUE(Start());
    Fetch("Data/a");
    const Ref<UEDLCMan> bundles = Resources()->DLCMan();
    // The count is a limit that the open bundles must stay below: with one open, 2 leaves room and
    // 1 does not.
    EXPECT_TRUE(bundles->CanLoadBundleByCount(2));
    EXPECT_FALSE(bundles->CanLoadBundleByCount(1)) << "one bundle is open";
    bundles->SetLoadingLevel(RESOURCE_LOADING_LEVEL::COMMONLY, UEResourceMan::COMMENLY_UNLOADBUNDLE_TIME);
    EXPECT_EQ(bundles->CompressedAssetMan()->UnLoadBundleDelayTime, UEResourceMan::COMMENLY_UNLOADBUNDLE_TIME);
    const auto listener = New<Listener>();
    log.Clear();
    EXPECT_FALSE(bundles->ReleaseAssetCallback("", listener->Callback()));
    EXPECT_FALSE(bundles->ReleaseAssetCallback("Data/a", {}));
    EXPECT_FALSE(bundles->CompressedAssetMan()->GetAsset("", listener->Callback(), USE_LIFE, LOADPRIORITY::NORMAL,
                                                         LOAD_ASYNC::ASYNC));
    EXPECT_EQ(log.Errors(), "") << "an empty name or a missing callback is refused quietly";

    // Switching compressed loading off only hides the manager; its records stay and count again
    // after the switch. The release made in between does not reach it.
    Resources()->CompressedLoad(false);
    EXPECT_EQ(bundles->GetLoadedAssetCount(), 0);
    EXPECT_FALSE(Request("Data/b", listener));
    Resources()->ReleaseAsset(Named("Data/a"));
    RunFrames(3);
    EXPECT_THAT(listener->answers, IsEmpty());
    Resources()->CompressedLoad(true);
    EXPECT_EQ(bundles->GetLoadedAssetCount(), 1);
    EXPECT_EQ(References("Data/a"), 1) << "nothing was given back while it was off";

    // The bundle is closed directly, without the manager being told. The next fetch has to notice
    // this and open it again without filing it twice.
    bundles->GetBundleByBundleName("a")->Release(false);
    EXPECT_EQ(Fetch("Data/b"), "b=B") << "a bundle closed behind the manager's back opens again";
    EXPECT_FALSE(log.Contains("add bundle error"));
}

TEST_F(BundleMode, ARequestJoiningAnAssetLoadRaisesItsStayTypeButNotItsPriority) {
    AddBundle("a", {{"Data/a", "A"}, {"Data/b", "B"}, {"Data/c", "C"}});
    ASSERT_TRUE(Start());
    Fetch("Data/a");
    LoadRequest::HoldLoader(true);
    const auto first = New<Listener>(), second = New<Listener>();
    Request("Data/b", first, LOADPRIORITY::LOW);
    RunFrames();
    const Ref<UEAssetLoading> load = Resources()->AssetLoadingMan()->GetLoadAsset(Named("Data/b"));
    ASSERT_TRUE(load);
    // A request through the resource manager joins the running asset load without raising its
    // priority; a record handed to the asset queue itself does raise it, as another test below
    // shows.
    Request("Data/b", second, LOADPRIORITY::HIGHEST, GAME_LIFE);
    EXPECT_EQ(load->Priority(), LOADPRIORITY::LOW);
    LoadRequest::HoldLoader(false);
    ASSERT_TRUE(RunUntil([&] { return !second->answers.empty(); }));
    EXPECT_THAT(first->answers, ElementsAre("b=B"));
    EXPECT_EQ(Resources()->DLCMan()->CompressedAssetMan()->GetLoadedAsset(Named("Data/b"))->AssetStayType, GAME_LIFE);
    // c has no request of its own, so here the record's stay type can come only from the
    // synchronous get.
    ASSERT_TRUE(Resources()->GetAsset(Named("Data/c"), GAME_LIFE));
    EXPECT_EQ(Resources()->DLCMan()->CompressedAssetMan()->GetLoadedAsset(Named("Data/c"))->AssetStayType, GAME_LIFE)
        << "a synchronous get takes the requested stay type";
}

TEST_F(BundleMode, AnObjectResourceAsksWithItsPriorityGivesBackEveryAnswerAndResetsWhenDestroyed) {
    AddBundle("a", {{"Data/a", "A"}, {"Effect/Fire.template", R"({"name": "Fire"})"}});
    AddBundle("b", {{"Effect/Smoke.template", R"({"name": "Smoke"})"}});
    ASSERT_TRUE(Start());
    const auto resource = New<UEGameObjectResource>();
    resource->PathName(Named("Effect/Smoke.template"));
    resource->Priority(LOADPRIORITY::HIGH);
    ASSERT_TRUE(resource->Load());
    // Load queues the bundle within the call, so its priority can be read before a frame runs.
    ASSERT_EQ(Resources()->BundleLoadingMan()->GetWaitingCount(), 1);
    EXPECT_EQ(Resources()->BundleLoadingMan()->GetWaitForLoaderByIndex(0)->Priority(), LOADPRIORITY::HIGH);
    ASSERT_TRUE(RunUntil([&] { return resource->IsLoaded(); }));
    EXPECT_EQ(
        Resources()->DLCMan()->CompressedAssetMan()->GetLoadedAsset(Named("Effect/Smoke.template"))->AssetStayType,
        USE_LIFE);

    // A new path and a second answer: the first clone goes.
    const Handle<SceneObject> smoke = resource->GameObject();
    resource->PathName(Named("Effect/Fire.template"));
    // In synchronous mode the second answer comes within Load, and with it the first clone is
    // given up and its reference returned. The frame after it lets the destruction take effect
    // before the handle is asked.
    resource->AsyncType(LOAD_ASYNC::SYNC);
    ASSERT_TRUE(resource->Load());
    EXPECT_TRUE(resource->IsLoaded());
    RunFrames();
    EXPECT_FALSE(smoke);
    EXPECT_EQ(References("Effect/Smoke.template"), 0) << "the first answer's reference is given back";
    EXPECT_EQ(References("Effect/Fire.template"), 1);

    resource->Destroy();
    EXPECT_EQ(resource->PathName(), "");
    EXPECT_EQ(resource->Priority(), LOADPRIORITY::NORMAL);
    EXPECT_EQ(resource->AsyncType(), LOAD_ASYNC::ASYNC);
    resource->PathName(Named("Data/a"));
    resource->AsyncType(LOAD_ASYNC::SYNC);
    ASSERT_TRUE(resource->Load());
    EXPECT_EQ(resource->ResStatus(), ResStatus::ERROR) << "a text is no scene object";
    // The asset did load and counts a reference although the resource ended in ERROR, so Destroy
    // must give one back here as well.
    EXPECT_EQ(References("Data/a"), 1);
    resource->Destroy();
    EXPECT_EQ(References("Data/a"), 0) << "an answer that ended in ERROR is given back too";
}

TEST_F(BundleMode, AnObjectResourceGivesBackOnlyTheReferenceItTookAndUnderThePathItTookItBy) {
    AddBundle("a", {{"Data/a", "A"}, {"Effect/Fire.template", R"({"name": "Fire"})"}});
    ASSERT_TRUE(Start());
    Fetch("Effect/Fire.template"); // another holder keeps one reference throughout
    const auto resource = New<UEGameObjectResource>();
    const auto load = [&] {
        resource->PathName(Named("Effect/Fire.template"));
        resource->AsyncType(LOAD_ASYNC::SYNC);
        ASSERT_TRUE(resource->Load());
        // One reference belongs to the fetch and one to the resource. Each later count is read
        // against this 2.
        ASSERT_EQ(References("Effect/Fire.template"), 2);
    };
    load();
    // A new path written over a loaded one releases nothing, but what is held is still given back later.
    resource->PathName(Named("Data/a"));
    // The path now names Data/a, so a release by the current path would go to the wrong asset and
    // leave Fire.template at 2.
    resource->Destroy();
    EXPECT_EQ(References("Effect/Fire.template"), 1);

    // An adopted object was never asked for: giving it up gives back nothing more.
    load();
    // Adopting an object gives back what the resource held, which brings 2 down to 1. Destroy
    // after it must not release again, or the fetch's own reference would go.
    resource->SetGameObject(SceneObject::Create("Rock"));
    EXPECT_EQ(References("Effect/Fire.template"), 1);
    resource->Destroy();
    EXPECT_EQ(References("Effect/Fire.template"), 1) << "the other holder's reference stays";
}

// An answer that held no engine object still counted a reference, and an answer that comes after a new path was
// written counted its reference under the name it was asked by.
TEST_F(BundleMode, AnObjectResourceGivesBackAnAnswerWithoutAnEngineObjectAndOneThatOutlivedItsPath) {
    AddBundle("a",
              {{"Data/a", "A"}, {"Data/b", "B"}, {"Data/c", "C"}, {"Model/x.mod.bytes", Testing::ModelFile().Bytes()}});
    ASSERT_TRUE(Start());
    const auto resource = New<UEObjectResource>();
    resource->PathName(Named("Model/x.mod.bytes"));
    resource->AsyncType(LOAD_ASYNC::SYNC);
    ASSERT_TRUE(resource->Load());
    ASSERT_EQ(resource->ResStatus(), ResStatus::ERROR) << "a model record is no engine object";
    ASSERT_EQ(References("Model/x.mod.bytes"), 1);
    resource->PathName(Named("Data/a"));
    ASSERT_TRUE(resource->Load());
    EXPECT_EQ(References("Model/x.mod.bytes"), 0) << "the second answer gives the first back";
    resource->Destroy();
    EXPECT_EQ(References("Data/a"), 0);

    Fetch("Data/b"); // another holder keeps one reference throughout
    resource->AsyncType(LOAD_ASYNC::ASYNC);
    resource->PathName(Named("Data/c"));
    ASSERT_TRUE(resource->Load());
    // The path changes while the load of c is under way. The answer still counts for c, and
    // Destroy must release c and not b, whose one reference is the fetch's.
    resource->PathName(Named("Data/b"));
    ASSERT_TRUE(RunUntil([&] { return resource->IsLoaded(); }));
    EXPECT_EQ(References("Data/c"), 1);
    resource->Destroy();
    EXPECT_EQ(References("Data/c"), 0);
    EXPECT_EQ(References("Data/b"), 1) << "the other holder's reference stays";
}

TEST_F(BundleMode, AnAssetRequestTakesInOnlyItsOwnNameAndTheAssetQueueLoadsEveryModeButZeroAtOnce) {
    AddBundle("a", {{"Data/a", "A"}, {"Data/b", "B"}});
    ASSERT_TRUE(Start());
    const auto listener = New<Listener>();
    const auto request = [&](const std::string& name, LOADPRIORITY priority, ASSET_STAY_TYPE stay) {
        const auto made = New<UEAssetLoadParam>(Resources()->DLCMan()->CompressedAssetMan());
        made->Name = name;
        made->Priority = priority;
        made->StayType = stay;
        made->CallAction->Add(listener->Callback());
        return made;
    };
    const Ref<UEAssetLoadParam> merged = request("Data&a", LOADPRIORITY::LOW, USE_LIFE);
    // The text is priority, stay type and number of callbacks. The merge to 2 3 2 takes HIGH as 2
    // and GAME_LIFE as 3 and adds one callback.
    const auto state = [&] {
        return fmt::format("{} {} {}", static_cast<int>(merged->Priority), static_cast<int>(merged->StayType),
                           merged->CallAction->Items().Count());
    };
    merged->CollectParam(request("Data&b", LOADPRIORITY::HIGHEST, GAME_LIFE));
    EXPECT_EQ(state(), "0 0 1") << "another asset";
    merged->CollectParam(request("Data&a", LOADPRIORITY::HIGH, GAME_LIFE));
    EXPECT_EQ(state(), "2 3 2");
    merged->CollectParam(request("Data&a", LOADPRIORITY::LOW, USE_LIFE));
    EXPECT_EQ(state(), "2 3 3") << "nothing falls, and a callback that is there already is appended again";
    EXPECT_FALSE(New<UEAssetLoadParam>(Resources()->DLCMan()->CompressedAssetMan())->IsAssetLoadParam(""));

    Fetch("Data/a");
    LoadRequest::HoldLoader(true);
    // The bundle is open, so the request goes to the asset queue. Mode 2 is not SYNC, so nothing
    // is answered within the call, but it is not 0 either, so the queue loads it in one go when
    // its turn comes.
    EXPECT_TRUE(Resources()->GetAsset(Named("Data/b"), listener->Callback(), LOADPRIORITY::NORMAL, USE_LIFE,
                                      static_cast<LOAD_ASYNC>(2)));
    EXPECT_THAT(listener->answers, IsEmpty()) << "queued";
    RunFrames(2);
    LoadRequest::HoldLoader(false);
    EXPECT_THAT(listener->answers, ElementsAre("b=B")) << "loaded when it started, though the loader is held";
}

TEST_F(BundleMode, CallbacksMayCancelDropThrowAndReset) {
    AddBundle("a", {{"Data/a", "A"}, {"Data/b", "B"}});
    ASSERT_TRUE(Start());
    const auto first = New<Listener>(), cancelled = New<Listener>(), last = New<Listener>();
    // The first callback interferes with the answers still to come: it withdraws the second
    // listener, drops the record that is being answered, loads from the same bundle and throws.
    // The third listener must still get its answer.
    first->then = [&] {
        EXPECT_TRUE(Resources()->ReleaseAssetCallback(Named("Data/a"), cancelled->Callback()));
        Resources()->ReleaseAsset(Named("Data/a"), true);
        Resources()->GetAsset(Named("Data/b"), USE_LIFE);
        throw Error("a faulty callback");
    };
    for (const auto& listener : {first, cancelled, last})
        Request("Data/a", listener);
    RunFrames(10);
    EXPECT_THAT(cancelled->answers, IsEmpty());
    EXPECT_THAT(last->answers, ElementsAre("a=A"));
    // The one reference is that of the last listener; the first one's went with the dropped
    // record.
    EXPECT_EQ(References("Data/a"), 1);

    Resources()->ReleaseAsset(Named("Data/a"), true);
    log.Clear();
    // Here the root is reset from within an answer, while the second listener is still waiting for
    // its own; it must then hear nothing.
    first->then = &RUDavadoRoot::Reset;
    Request("Data/a", first);
    Request("Data/a", cancelled);
    RunFrames(10);
    EXPECT_THAT(cancelled->answers, IsEmpty());
    // A new root reports its package at the error level, so only exceptions tell of a fault.
    EXPECT_FALSE(log.Contains("Exception")) << log.Errors();
}

TEST_F(BundleMode, TakesABundleFromTheUpdateFoldersFirst) {
    AddBundle("a", {{"Data/a", "packaged"}});
    Testing::WriteBundle(folders.DataPath("Update/a"), {{"Data/a", "Update"}});
    Testing::WriteBundle(folders.DataPath("UpdateInGame/a"), {{"Data/a", "UpdateInGame"}});
    for (const std::string place : {"Update", "UpdateInGame", "packaged"}) {
        // A fresh root has no open bundles and no records, so each round searches the folders
        // again. The copy just used is removed at the end of the round, which leaves the next one
        // in line.
        RUDavadoRoot::Reset();
        ASSERT_TRUE(Start());
        EXPECT_EQ(Fetch("Data/a"), "a=" + place);
        std::filesystem::remove(folders.DataPath(place + "/a"));
    }
}

TEST_F(BundleMode, AnswersNullForWhatCannotBeLoadedAndAllowsARetry) {
    ListBundle("missing", {{"Data/a", ""}});
    ListBundle("damaged", {{"Data/b", ""}});
    // This bundle has a file that cannot be opened, while missing has no file at all; both are to
    // end in null.
    folders.WritePackaged("damaged", "no archive");
    ASSERT_TRUE(Start());
    EXPECT_EQ(Fetch("Data/unknown"), "unknown=null");
    EXPECT_FALSE(Request("Data/unknown", New<Listener>())) << "no bundle holds it";
    EXPECT_EQ(Fetch("Data/b"), "b=null");
    EXPECT_FALSE(log.Contains("assetbundle is null")) << "the failed bundle answers its requests itself";
    const auto now = New<Listener>();
    EXPECT_TRUE(
        Resources()->GetAsset(Named("Data/a"), now->Callback(), LOADPRIORITY::NORMAL, USE_LIFE, LOAD_ASYNC::SYNC));
    EXPECT_THAT(now->answers, ElementsAre("a=null"));
    EXPECT_EQ(
        log.Count("GetAssetInTime of get asset from bundle error! bundlename: missing assetname: " + Named("Data/a")),
        1);
    // The get without a callback takes another way through the manager and writes its own message,
    // so each message is counted once.
    EXPECT_FALSE(Resources()->GetAsset(Named("Data/a"), USE_LIFE));
    EXPECT_EQ(Resources()->DLCMan()->CompressedAssetMan()->GetLoadedBundleCount(), 0) << "no bundle could be opened";
    EXPECT_FALSE(Resources()->GetAsset(Named("Data/unknown"), USE_LIFE));
    EXPECT_EQ(log.Count("LoadAssetSynchronous of get asset from bundle error! bundlename: missing assetname: " +
                        Named("Data/a")),
              1);
    EXPECT_EQ(log.Count("LoadAssetSynchronous of get bundle error: " + Named("Data/unknown")), 1);

    const auto listener = New<Listener>();
    // The callback supplies the missing file and asks again from within the failed answer. That
    // works only if the bundle has left the loading table before its callbacks run.
    listener->then = [&] {
        Testing::WriteBundle(folders.DataPath("UpdateInGame/missing"), {{"Data/a", "A"}});
        Request("Data/a", listener);
    };
    Request("Data/a", listener);
    RunFrames(10);
    EXPECT_THAT(listener->answers, ElementsAre("a=null", "a=A"));
    EXPECT_EQ(log.Count("BundleLoadedFromURL no succed! missing"), 1);
    EXPECT_FALSE(log.Contains("has already add to loadingdic")) << "the failed bundle left the loading table";
}

TEST_F(BundleMode, GivesUpLoadsThatHang) {
    // This bundle is open from the start, so its asset request hangs in the asset queue, while the
    // request to the closed one hangs in the bundle queue.
    AddBundle("open", {{"Data/a", "A"}}, 3);
    AddBundle("closed", {{"Data/b", "B"}});
    ASSERT_TRUE(Start());
    const auto listener = New<Listener>();
    LoadRequest::HoldLoader(true);
    Request("Data/a", listener);
    Request("Data/b", listener);
    // The asset limit is 10 s and the bundle limit 15 s. At 9.9 s neither is reached; at 15.2 s
    // both are.
    RunSeconds(9.9);
    EXPECT_THAT(listener->answers, IsEmpty());
    RunSeconds(5.3);
    LoadRequest::HoldLoader(false);
    EXPECT_THAT(listener->answers, ElementsAre("a=null", "b=null"));
    // The text is part of the message of both queues, hence 2.
    EXPECT_EQ(log.Count("dead link: "), 2);
    EXPECT_EQ(log.Count("asest loading dead link: " + Named("Data/a") + " is done: False progress: "), 1);
    EXPECT_EQ(Fetch("Data/a") + Fetch("Data/b"), "a=Ab=B");
}

TEST_F(BundleMode, SceneExitFreesAssetsByStayType) {
    AddBundle("a", {{"Data/0", ""}, {"Data/1", ""}, {"Data/2", ""}, {"Data/3", ""}, {"Data/4", ""}});
    ASSERT_TRUE(Start());
    // There is one asset for each stay type from 0 to 4, in this order; the lists below are read
    // the same way.
    const auto counts = [] {
        List<int> all;
        for (int stay = 0; stay < 5; ++stay)
            all.Add(References(fmt::format("Data/{}", stay)));
        return all;
    };
    for (int stay = 0; stay < 5; ++stay)
        Fetch(fmt::format("Data/{}", stay), static_cast<ASSET_STAY_TYPE>(stay));
    const Ref<UECompressedAssetMan> assets = Resources()->DLCMan()->CompressedAssetMan();
    const Ref<UEAsset> lief = assets->GetLoadedAsset(Named("Data/1"));
    assets->OnLeaveScene(true, true);
    EXPECT_THAT(counts(), ElementsAre(1, 1, 1, 1, 1)) << "a skipped exit releases nothing";
    Resources()->OnLeaveScene(false, true);
    // Stay type 1 goes at the exit although a reference is held; the others wait until theirs is
    // given back.
    EXPECT_THAT(counts(), ElementsAre(1, -1, 1, 1, 1));
    EXPECT_THAT(OpenBundles(), ElementsAre("a")) << "it has not been free for long enough";
    for (int stay = 0; stay < 5; ++stay)
        Resources()->ReleaseAsset(Named(fmt::format("Data/{}", stay)));
    Resources()->OnLeaveScene(false, true);
    // With no references left the others go too, except stay type 3, GAME_LIFE, whose record stays
    // with a count of 0.
    EXPECT_THAT(counts(), ElementsAre(-1, -1, -1, 0, -1));

    // This one gets the record of the `SCENE_LIEF` asset.
    Fetch("Data/0");
    EXPECT_EQ(assets->GetLoadedAsset(Named("Data/0")), lief);
    // The reused record belonged to stay type 1. Had it kept that, this exit would drop Data/0 in
    // spite of its reference.
    Resources()->OnLeaveScene(false, true);
    EXPECT_EQ(References("Data/0"), 1);
}

TEST_F(BundleMode, ClosesIdleBundlesOnePerFrameAndReopensThem) {
    AddBundle("a", {{"Effect/Fire.template", R"({"name": "Fire", "position": [1, 2, 3]})"}, {"Data/a", "A"}});
    AddBundle("b", {{"Data/b", "B"}});
    AddBundle("kept", {{"Data/c", "C"}}, 1);
    ASSERT_TRUE(Start());
    Fetch("Data/b");
    Fetch("Data/c");
    const auto fire = New<UEGameObjectResource>();
    fire->PathName(Named("Effect/Fire.template"));
    ASSERT_TRUE(fire->Load());
    ASSERT_TRUE(RunUntil([&] { return fire->IsLoaded(); }));
    EXPECT_EQ(fire->GameObject()->Name(), fmt::format("Fire(Clone){}", fire->GUID()));
    // The template's own position of 1, 2, 3 is not kept: the clone is placed at the origin.
    EXPECT_THAT(fire->Transform()->LocalPosition(), Testing::IsAt(0, 0, 0));

    // The limit is 360 s of idleness: 359 s leave the three bundles open, one more second makes a
    // and b due.
    Time::Advance(359);
    RunFrames();
    EXPECT_EQ(OpenBundles().Count(), 3);
    Time::Advance(1);
    RunFrames();
    // Both are due in this frame but one is closed; a follows in the frames after. The asset held
    // by fire does not keep its bundle open.
    EXPECT_THAT(OpenBundles(), ElementsAre("a", "kept"));
    RunFrames(3);
    EXPECT_THAT(OpenBundles(), ElementsAre("kept"));
    EXPECT_TRUE(fire->GameObject() && fire->GetObject());
    EXPECT_EQ(Fetch("Data/a"), "a=A");

    const Handle<SceneObject> object = fire->GameObject();
    fire->Destroy();
    RunFrames();
    EXPECT_FALSE(object);
    EXPECT_EQ(References("Effect/Fire.template"), 0);
}

TEST_F(BundleMode, WhatWasMadeFromAClosedBundleStillDraws) {
    AddBundle("hero", Testing::Hero::Content());
    ASSERT_TRUE(Start());
    const auto sword = New<UEGameObjectResource>();
    sword->PathName(Named("Model/Hero/Sword.template"));
    ASSERT_TRUE(sword->Load());
    ASSERT_TRUE(RunUntil([&] { return sword->IsLoaded(); }));
    const Testing::TestScreen screen;
    Testing::AddBlackOrthographicCamera("Camera", {0, 0.25f, -10}, 0.5f);
    const auto yellow = [] {
        const Picture picture = Testing::TestScreen::Draw();
        Testing::TestScreen::Save(picture, "resource-closed-bundle");
        return Testing::CountPixels(picture, Testing::Shows(Color(1, 1, 0)));
    };
    const int before = yellow();
    // Without a visible sword the comparison below would hold for two empty pictures.
    EXPECT_GT(before, 20);

    Time::Advance(360);
    RunFrames(2);
    ASSERT_THAT(OpenBundles(), IsEmpty());
    EXPECT_EQ(yellow(), before);
}

TEST_F(BundleMode, ASynchronousLoadDoesNotFreeABundleInUse) {
    AddBundle("a", {{"Data/a", "A"}, {"Data/b", "B"}, {"Data/c", "C"}});
    ASSERT_TRUE(Start());
    Fetch("Data/a");
    const auto listener = New<Listener>();
    Request("Data/b", listener);
    // The synchronous load of c ends while b is still being loaded. It must not mark the bundle as
    // free, or the jump of 400 s would close it before b is answered.
    Resources()->GetAsset(Named("Data/c"), USE_LIFE);
    Time::Advance(400);
    RunFrames(3);
    EXPECT_THAT(listener->answers, ElementsAre("b=B"));
}

TEST_F(BundleMode, ASynchronousLoadFinishesABundleOnItsWayAndSaysSo) {
    AddBundle("a", {{"Data/b", "B"}, {"Data/c", "C"}});
    ASSERT_TRUE(Start());
    const auto listener = New<Listener>(), keeper = New<Listener>();
    Request("Data/b", listener);
    Request("Data/c", keeper, LOADPRIORITY::NORMAL, GAME_LIFE);
    // The bundle is still on its way, so the get finishes the open within the call. This also
    // answers the waiting request for c, at once and only once.
    EXPECT_TRUE(Resources()->GetAsset(Named("Data/c"), USE_LIFE));
    EXPECT_EQ(log.Count("LoadAssetSynchronous of get bundle error: is bundle in loading! bundlename: a assetname: " +
                        Named("Data/c")),
              1);
    EXPECT_THAT(keeper->answers, ElementsAre("c=C")) << "the bundle's load ended within the call";
    RunFrames(3);
    EXPECT_THAT(listener->answers, ElementsAre("b=B"));
    EXPECT_THAT(keeper->answers, ElementsAre("c=C"));
    EXPECT_EQ(Resources()->DLCMan()->CompressedAssetMan()->GetLoadedAsset(Named("Data/c"))->AssetStayType, GAME_LIFE)
        << "a waiting request answered from the record raises it";

    Resources()->DLCMan()->CompressedAssetMan()->OnLoadBundle("nowhere", New<UEBundleLoading>());
    EXPECT_EQ(log.Count("onloadbundle but not in loading map! nowhere"), 1);
}

TEST_F(BundleMode, TrimmingDropsOneIdleRecordASecondOnlyWhenMemoryIsLow) {
    AddBundle("a", {{"Data/a", "A"}, {"Data/b", "B"}, {"Data/c", "C"}});
    ASSERT_TRUE(Start());
    for (const std::string name : {"a", "b", "c"})
        Fetch("Data/" + name);
    // b and c drop to 0 references but keep their records. Only those two can be trimmed, as a
    // stays in use.
    Resources()->ReleaseAsset(Named("Data/b"));
    Resources()->ReleaseAsset(Named("Data/c"));
    const Ref<UECompressedAssetMan> assets = Resources()->DLCMan()->CompressedAssetMan();
    assets->MaxAssetReleaseCount = 1;
    // Two steps 1.5 s apart give the trim one chance, as its period is 1 s. In the result 0 is a
    // record kept without users and -1 a record dropped.
    const auto trim = [&] {
        assets->UpdateAsset();
        Time::Advance(1.5);
        assets->UpdateAsset();
        return List<int>{References("Data/a"), References("Data/b"), References("Data/c")};
    };
    EXPECT_THAT(trim(), ElementsAre(1, 0, 0));
    RUDavadoRoot::SetCacheLevelByMemory(MEMORY_LEVEL::MEMORY_LOW);
    // The limit is the number of records that may stay: three records against 3 trim nothing,
    // against 1 they do.
    assets->MaxAssetReleaseCount = 3;
    EXPECT_THAT(trim(), ElementsAre(1, 0, 0)) << "no more records than the limit";
    assets->MaxAssetReleaseCount = 1;
    // A whole period is enough: the next trim comes exactly one period on.
    assets->UpdateAsset();
    const float before = RealTimeNow();
    Time::Advance(1);
    // The period is set to the time as measured, since the float clock may round the advance of 1
    // s to slightly less and the trim would then be missed.
    assets->ReleaseAssetTime = RealTimeNow() - before;
    assets->UpdateAsset();
    EXPECT_THAT((List<int>{References("Data/a"), References("Data/b"), References("Data/c")}), ElementsAre(1, -1, 0));
    assets->ReleaseAssetTime = 1;
    EXPECT_THAT(trim(), ElementsAre(1, -1, -1));
    EXPECT_THAT(trim(), ElementsAre(1, -1, -1)) << "a record in use stays";
}

TEST_F(BundleMode, OfTwoBundlesFreedAtOnceTheFirstFiledClosesFirst) {
    AddBundle("a", {{"Data/a", "A"}});
    AddBundle("b", {{"Data/b", "B"}});
    AddBundle("c", {{"Data/c", "C"}});
    ASSERT_TRUE(Start());
    Fetch("Data/a");
    Fetch("Data/b");
    const Ref<UECompressedAssetMan> assets = Resources()->DLCMan()->CompressedAssetMan();
    EXPECT_EQ(assets->GetLoadedBundleByAssetName(Named("Data/b")), assets->GetBundleByBundleName("b"));
    EXPECT_FALSE(assets->GetLoadedBundleByAssetName(Named("Data/c"))) << "its bundle is not open";
    // The second call finds c already in the loading table and logs a message. No load is really
    // running, so the entry is taken out by hand below, through ReleaseInLoadBundleError, before
    // any frame is stepped.
    assets->AddLoadingBundle("c");
    assets->AddLoadingBundle("c");
    EXPECT_EQ(log.Count("add loading bundle double: c"), 1);
    EXPECT_EQ(assets->GetLoadingBundleByAssetName(Named("Data/c")), assets->GetBundleByBundleName("c"));
    assets->ReleaseInLoadBundleError(assets->GetBundleByBundleName("c"));
    // Equal free times leave the order of filing to decide, and a was opened first. One frame
    // closes one bundle, so b is the one still open.
    assets->GetBundleByBundleName("b")->FreeTime = assets->GetBundleByBundleName("a")->FreeTime;
    Time::Advance(400);
    RunFrames();
    EXPECT_THAT(OpenBundles(), ElementsAre("b"));
}

TEST_F(BundleMode, NoIdleBundleClosesWhileAnAssetLoads) {
    AddBundle("a", {{"Data/a", "A"}, {"Data/d", "D"}});
    AddBundle("b", {{"Data/b", "B"}, {"Data/c", "C"}});
    ASSERT_TRUE(Start());
    Fetch("Data/a");
    Fetch("Data/d");
    Fetch("Data/b");
    LoadRequest::HoldLoader(true);
    const auto listener = New<Listener>();
    Request("Data/c", listener);
    RunFrames();
    ASSERT_TRUE(RUDavadoRoot::ResMgrImp()->AssetLoadingMan()->HasAssetsLoading());
    EXPECT_THAT(
        Resources()->GetDebugInfo(),
        testing::HasSubstr(" asset loading count: 1 wait count: 0 stay bundle count: 2\n stay asset count: 3\n"));
    // a has been idle far beyond 360 s by now, yet it may close only after the load of c, from
    // another bundle, has ended.
    Time::Advance(400);
    RunFrames(2);
    EXPECT_THAT(OpenBundles(), ElementsAre("a", "b"));
    LoadRequest::HoldLoader(false);
    ASSERT_TRUE(RunUntil([&] { return !listener->answers.empty(); }));
    RunFrames(2);
    // b was in use a moment ago, so its idle time starts anew and only a goes.
    EXPECT_THAT(OpenBundles(), ElementsAre("b")) << "then the idle one goes";
}

TEST_F(BundleMode, AFullReleaseDestroysWhatWasMadeFromTheBundles) {
    AddBundle("a", {{"Data/a", "A"}});
    ASSERT_TRUE(Start());
    const auto listener = New<Listener>();
    Request("Data/a", listener);
    ASSERT_TRUE(RunUntil([&] { return !listener->answers.empty(); }));
    // The listener's asset is still referenced here; the full release destroys it all the same and
    // closes the bundle.
    Resources()->DLCMan()->CompressedAssetMan()->Release();
    EXPECT_FALSE(listener->last);
    EXPECT_THAT(OpenBundles(), IsEmpty());
}

TEST_F(BundleMode, APlainObjectResourceHoldsWhatItIsGivenAndEndsInErrorWithout) {
    ListBundle("missing", {{"Data/a", ""}});
    AddBundle("b", {{"Data/b", "B"}});
    ASSERT_TRUE(Start());
    for (const std::string path : {"Data/a", "Data/b"}) {
        const auto resource = New<UEObjectResource>();
        resource->PathName(Named(path));
        ASSERT_TRUE(resource->Load());
        // Load succeeds for both paths, as it only accepts the request; the outcome shows when the
        // state leaves WAIT.
        ASSERT_TRUE(RunUntil([&] { return resource->ResStatus() != ResStatus::WAIT; }));
        EXPECT_EQ(resource->ResStatus(), path == "Data/b" ? ResStatus::OK : ResStatus::ERROR) << path;
        EXPECT_EQ(resource->IsLoaded(), path == "Data/b") << path;
    }
}

TEST_F(BundleMode, TheAssetQueueTakesANewLoadJoinsARunningOneAndDropsOneWithoutAName) {
    AddBundle("a", {{"Data/a", "A"}, {"Data/c", "C"}}, 3);
    ASSERT_TRUE(Start());
    const Ref<UEAssetLoadingMan> queue = RUDavadoRoot::ResMgrImp()->AssetLoadingMan();
    const auto listener = New<Listener>();
    // By the asset's full name, which may be empty.
    const auto request = [&](const std::string& name) {
        const Ref<UEAssetLoadParam> param = AssetLoad("", "a", listener);
        // The name is written past the helper, so that an empty one reaches the queue as it is.
        param->Name = name;
        return param;
    };
    EXPECT_FALSE(request(Named("Data/a"))->ReleaseParam(Named("Data/b"), listener->Callback())) << "another name";
    LoadRequest::HoldLoader(true);
    EXPECT_TRUE(queue->LoadAsset(request(Named("Data/a"))));
    EXPECT_TRUE(queue->LoadAsset(request(Named("Data/c"))));
    RunFrames();
    // One bundle serves one asset load at a time, so c waits although the queue has free slots.
    EXPECT_EQ(queue->GetDownLoadingCount(), 1) << "the second waits for the bundle";
    const Ref<UEAssetLoadParam> joining = request(Named("Data/a"));
    joining->StayType = ASSET_STAY_TYPE::GAME_LIFE;
    EXPECT_FALSE(queue->LoadAsset(joining)) << "it joins the running load";
    EXPECT_EQ(queue->GetWaitingCount(), 1);
    EXPECT_EQ(joining->Name, "") << "and is released";
    EXPECT_FALSE(joining->Bundle) << "and lets its bundle go";
    const auto stranger = New<Listener>();
    EXPECT_FALSE(queue->ReleaseAssetCallback(Named("Data/a"), stranger->Callback())) << "a callback it does not list";
    EXPECT_TRUE(queue->ReleaseAssetCallback(Named("Data/a"), listener->Callback()));
    LoadRequest::HoldLoader(false);
    ASSERT_TRUE(RunUntil([&] { return queue->GetDownLoadingCount() + queue->GetWaitingCount() == 0; }));
    EXPECT_THAT(listener->answers, ElementsAre("c=C")) << "the withdrawal reaches the load of its name only";
    // The load of a goes on without its callback and still files a record, which is why the count
    // is 0 and not -1.
    EXPECT_EQ(References("Data/a"), 0);
    EXPECT_EQ(Resources()->DLCMan()->CompressedAssetMan()->GetLoadedAsset(Named("Data/a"))->AssetStayType,
              ASSET_STAY_TYPE::GAME_LIFE)
        << "the joining request raised it";

    // A load without a name is taken in and has to leave the queue again, or it would hold a slot
    // for good.
    EXPECT_TRUE(queue->LoadAsset(request("")));
    ASSERT_TRUE(RunUntil([&] { return queue->GetDownLoadingCount() + queue->GetWaitingCount() == 0; }));
    EXPECT_THAT(listener->answers, ElementsAre("c=C")) << "a load without a name ends unanswered";
    log.Clear();
    EXPECT_FALSE(queue->ReleaseAssetCallback("", listener->Callback()));
    EXPECT_EQ(log.Count("ReleaseAssetCallback assetname:  func: AssetCallback"), 1);
}

TEST_F(BundleMode, TheAssetQueuesBeginLoadStartsEveryWaitingLoadInListOrderPastTheLimit) {
    for (const std::string name : {"a", "b", "c"})
        AddBundle(name, {{"Data/" + name, name}}, 3);
    ASSERT_TRUE(Start());
    const Ref<UEAssetLoadingMan> queue = Resources()->AssetLoadingMan();
    const auto listener = New<Listener>();
    // With a limit of 0 the ordinary step starts nothing, so what runs afterwards was started by
    // BeginLoad.
    queue->MaxLoadingNum = 0;
    LoadRequest::HoldLoader(true);
    ASSERT_TRUE(queue->LoadAsset(AssetLoad("Data/a", "a", listener)));
    ASSERT_TRUE(queue->LoadAsset(AssetLoad("Data/b", "b", listener)));
    ASSERT_TRUE(queue->LoadAsset(AssetLoad("Data/c", "c", listener, LOADPRIORITY::HIGHEST)));
    RunFrames(2);
    ASSERT_EQ(queue->GetWaitingCount(), 3) << "no slot is free";
    queue->BeginLoad();
    EXPECT_EQ(queue->GetWaitingCount(), 0);
    // Each plus says that the position holds the expected one of a, b and c. c was asked for last
    // but at HIGHEST, so a sorted list would start with c and give minuses.
    std::string running;
    for (int i = 0; i < queue->GetDownLoadingCount(); ++i)
        running += queue->GetDownLoadingByIndex(i)->Name() == Named("Data/" + std::string(1, 'a' + i)) ? "+" : "-";
    EXPECT_EQ(running, "+++") << "all three, as they were asked for and not sorted";
    LoadRequest::HoldLoader(false);
    ASSERT_TRUE(RunUntil([&] { return listener->answers.Count() == 3; }));
    EXPECT_THAT(listener->answers, UnorderedElementsAre("a=a", "b=b", "c=c"));
}

TEST_F(BundleMode, AJoinRaisesAnAssetLoadAndItsEngineRequestButLowersNothing) {
    AddBundle("a", {{"Data/a", "A"}}, 3);
    ASSERT_TRUE(Start());
    const Ref<UEAssetLoadingMan> queue = RUDavadoRoot::ResMgrImp()->AssetLoadingMan();
    const auto first = New<Listener>(), second = New<Listener>();
    const auto request = [&](LOADPRIORITY priority, const Ref<Listener>& listener) {
        return AssetLoad("Data/a", "a", listener, priority);
    };
    // Moves the real time well away from 0, so that a start time left at 0 could not pass the
    // check below.
    Time::Advance(100);
    const double asked = Time::RealSeconds();
    LoadRequest::HoldLoader(true);
    ASSERT_TRUE(queue->LoadAsset(request(LOADPRIORITY::HIGH, first)));
    RunFrames();
    const Ref<UEAssetLoading> load = queue->GetLoading(Named("Data/a"));
    ASSERT_TRUE(load && load->LoadRequest());
    // The bound is narrowed to float like the stored time; compared as double, rounding alone
    // could fail the check.
    EXPECT_GE(load->LoadTime, static_cast<float>(asked)) << "the real time at which it began";
    EXPECT_LE(load->LoadTime, static_cast<float>(Time::RealSeconds()));
    const auto priorities = [&] {
        // The first number is the load's priority and the second that of the engine's request,
        // which must follow when the load is raised.
        return fmt::format("{} {}", static_cast<int>(load->Priority()), load->LoadRequest()->Priority());
    };
    EXPECT_EQ(priorities(), "2 2") << "the engine request takes the load's priority";
    EXPECT_FALSE(queue->LoadAsset(request(LOADPRIORITY::HIGHEST, second)));
    EXPECT_EQ(priorities(), "3 3");
    const Ref<UEAssetLoadParam> again = request(LOADPRIORITY::LOW, second);
    EXPECT_FALSE(queue->LoadAsset(again));
    EXPECT_EQ(priorities(), "3 3") << "a lower priority lowers nothing";
    EXPECT_EQ(again->CallAction->Items().Count(), 0) << "the joined request is emptied";
    LoadRequest::HoldLoader(false);
    ASSERT_TRUE(RunUntil([&] { return !second->answers.empty(); }));
    RunFrames(2);
    EXPECT_THAT(first->answers, ElementsAre("a=A"));
    EXPECT_THAT(second->answers, ElementsAre("a=A")) << "a callback that is listed already is not listed twice";
    EXPECT_EQ(log.Count(" bundle is null: "), 0) << "its bundle stayed open";
}

TEST_F(BundleMode, AnAssetLoadTimesOutAtTenSecondsOfScaledFrameTime) {
    AddBundle("a", {{"Data/a", "A"}}, 3);
    ASSERT_TRUE(Start());
    const Ref<UEAssetLoadingMan> queue = RUDavadoRoot::ResMgrImp()->AssetLoadingMan();
    const auto listener = New<Listener>();
    const Ref<UEAssetLoadParam> param = AssetLoad("Data/a", "a", listener);
    // Frames of 5 s: the step that starts a load counts, so the limit is reached at the second step.
    FramesOfFiveSecondsWithTheLoaderHeld();
    ASSERT_TRUE(queue->LoadAsset(param));
    queue->Update();
    EXPECT_THAT(listener->answers, IsEmpty());
    queue->Update();
    LoadRequest::HoldLoader(false);
    EXPECT_THAT(listener->answers, ElementsAre("a=null"));
    EXPECT_EQ(log.Count("asest loading dead link: " + Named("Data/a") + " is done: False progress: "), 1);
}

TEST_F(BundleMode, AnAssetLoadFromAClosedBundleAnswersNullAndOneWhoseBundleClosesOnTheWaySaysSo) {
    AddBundle("closed", {{"Data/a", "A"}});
    AddBundle("open", {{"Data/b", "B"}}, 3);
    ASSERT_TRUE(Start());
    const Ref<UEAssetLoadingMan> queue = RUDavadoRoot::ResMgrImp()->AssetLoadingMan();
    const auto listener = New<Listener>();
    const auto request = [&](const std::string& path, const std::string& bundle) {
        const auto param = New<UEAssetLoadParam>(Resources()->DLCMan()->CompressedAssetMan());
        param->Name = Named(path);
        param->Bundle = Resources()->DLCMan()->GetBundleByBundleName(bundle);
        param->CallAction->Add(listener->Callback());
        return param;
    };
    // The bundle is not open, so the load fails in the step that starts it. It answers there and
    // is marked Delete, and the next step removes it.
    ASSERT_TRUE(queue->LoadAsset(request("Data/a", "closed")));
    RunFrames();
    EXPECT_THAT(listener->answers, ElementsAre("a=null")) << "no engine request could be made";
    ASSERT_EQ(queue->GetDownLoadingCount(), 1) << "it leaves in the next step";
    EXPECT_EQ(queue->GetDownLoadingByIndex(0)->State, LoadState::Delete);
    EXPECT_EQ(log.Count("assetbundle is null: closed"), 1);

    LoadRequest::HoldLoader(true);
    ASSERT_TRUE(queue->LoadAsset(request("Data/b", "open")));
    RunFrames();
    ASSERT_EQ(queue->GetDownLoadingCount(), 1);
    // The bundle is closed while the engine is still loading from it. The load must still come to
    // an answer, and it leaves a message about the bundle.
    Resources()->DLCMan()->GetBundleByBundleName("open")->Release(false);
    LoadRequest::HoldLoader(false);
    ASSERT_TRUE(RunUntil([&] { return listener->answers.Count() == 2; }));
    EXPECT_EQ(log.Count("loading asset " + Named("Data/b") + " bundle is null: open"), 1);
}

TEST_F(BundleMode, AssetLoadsThatFinishTogetherAreAnsweredFromTheLastStarted) {
    AddBundle("a", {{"Data/a", "A"}}, 3);
    AddBundle("b", {{"Data/b", "B"}}, 3);
    ASSERT_TRUE(Start());
    const Ref<UEAssetLoadingMan> queue = RUDavadoRoot::ResMgrImp()->AssetLoadingMan();
    const auto listener = New<Listener>();
    // Two bundles are needed, as loads from one bundle would run one after the other.
    for (const std::string bundle : {"a", "b"}) {
        const auto param = New<UEAssetLoadParam>(Resources()->DLCMan()->CompressedAssetMan());
        param->Name = Named("Data/" + bundle);
        param->Bundle = Resources()->DLCMan()->GetBundleByBundleName(bundle);
        param->CallAction->Add(listener->Callback());
        ASSERT_TRUE(queue->LoadAsset(param));
    }
    RunFrames();
    ASSERT_EQ(queue->GetDownLoadingCount(), 2) << "both began in one step";
    ASSERT_TRUE(RunUntil([&] { return listener->answers.Count() == 2; }));
    // The finished loads are taken from the end of the running list, so b, started last, answers
    // first.
    EXPECT_THAT(listener->answers, ElementsAre("b=B", "a=A"));
}

TEST_F(BundleMode, APackagedReadTakesTheCodedFileNameOnlyWhenAskedTo) {
    folders.WritePackaged("ServerList/name.txt", ".bundle=.b\n");
    // Each name has a plain and a coded file with different contents, so the text shows which one
    // was read. The table turns .bundle into .b.
    for (const std::string name : {"x", "y"}) {
        folders.WritePackaged(name + ".bundle", "plain");
        folders.WritePackaged(name + ".b", "coded");
    }
    RUDavadoRoot::Reset();
    ASSERT_TRUE(RUDavadoRoot::HasBase64Coder());
    const auto read = [](const std::string& name, bool hasencode) {
        std::string text = "no answer";
        Resources()->GetAssetFromStreamingAssets(
            name,
            [&](const std::string&, const Ref<Object>& obj) {
                const Ref<Host::SharedBytes> bytes = As<Host::SharedBytes>(obj);
                text = bytes ? std::string(bytes->bytes.begin(), bytes->bytes.end()) : "null";
            },
            WWWLOAD_TYPE::BYTES, hasencode);
        RunUntil([&] { return text != "no answer"; });
        return text;
    };
    EXPECT_EQ(read("x.bundle", true), "coded");
    EXPECT_EQ(read("y.bundle", false), "plain");
}

TEST_F(BundleMode, PreCacheReportsOnceAfterItsBlockingEntries) {
    AddBundle("a", {{"Data/loaded", ""}, {"Data/a", ""}, {"Data/b", ""}});
    ASSERT_TRUE(Start());
    Fetch("Data/loaded");
    int reports = 0;
    const auto cache = New<UEScnPreCacheMan>([&] { ++reports; });
    List<Ref<UEPreCacheItem>> items;
    // Of the four blocking entries, Data/loaded has its record already and Data/unknown has no
    // bundle, so both are done at the start. Data/a and the model remain, hence the count of 2.
    for (const std::string path : {"Data/loaded", "Data/unknown", "Data/a", "Model/x.mod.bytes"})
        items.Add(New<UEPreCacheItem>(Named(path), PRECACHETYPE::BLOCK, USE_LIFE, LOADPRIORITY::LOW));
    items.Add(New<UEPreCacheItem>(Named("Data/b"), PRECACHETYPE::UNBLOCK, USE_LIFE, LOADPRIORITY::LOW));
    cache->SetLstItem(items);
    cache->PreCache();
    EXPECT_EQ(cache->Count, 2);
    RunFrames(10);
    EXPECT_EQ(reports, 0);
    // The bundle load alone has finished Data/a; the model entry waits for this call from outside.
    // Entries are reached through LstCacheItem because SetLstItem makes copies.
    cache->LstCacheItem[3]->OnModelFinished();
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(std::ranges::all_of(cache->LstCacheItem, [](const auto& item) { return item->IsLoaded(); }));
    // Data/loaded keeps the reference of the fetch; the entries give back those they took.
    EXPECT_THAT((List<int>{References("Data/loaded"), References("Data/a"), References("Data/b")}),
                ElementsAre(1, 0, 0));
}

TEST_F(BundleMode, PreCacheReportsAtOnceWithNothingToWaitForAndAResetWithdrawsItsEntries) {
    AddBundle("a", {{"Data/a", ""}, {"Data/b", ""}});
    ASSERT_TRUE(Start());
    int reports = 0;
    const auto cache = New<UEScnPreCacheMan>([&] { ++reports; });
    cache->PreCache();
    EXPECT_EQ(reports, 1) << "an empty list";
    cache->SetLstItem({New<UEPreCacheItem>("", PRECACHETYPE::BLOCK, USE_LIFE, LOADPRIORITY::LOW)});
    cache->PreCache();
    EXPECT_EQ(reports, 2) << "an entry without a path";
    EXPECT_EQ(cache->LstCacheItem[0]->State, PRE_CACHE_STATE::FAILED);
    EXPECT_TRUE(cache->LstCacheItem[0]->Cached);
    EXPECT_FALSE(cache->LstCacheItem[0]->IsLoaded()) << "a failed entry";

    const auto tagged = New<UEPreCacheItem>(Named("Data/a"), PRECACHETYPE::UNBLOCK, USE_LIFE, LOADPRIORITY::LOW);
    tagged->NpcTid = {7};
    ASSERT_TRUE(tagged->IsMonsterInLst(7));
    cache->SetLstItem({tagged});
    EXPECT_FALSE(cache->LstCacheItem[0]->IsMonsterInLst(7)) << "the copies carry no NPC ids";
    cache->PreCache();
    EXPECT_EQ(reports, 3) << "a list of entries that are not waited for";

    cache->SetLstItem({New<UEPreCacheItem>(Named("Data/b"), PRECACHETYPE::BLOCK, USE_LIFE, LOADPRIORITY::LOW)});
    cache->PreCache();
    EXPECT_EQ(cache->Count, 1);
    const Ref<UEPreCacheItem> withdrawn = cache->LstCacheItem[0];
    // The frames after the reset would be enough to finish the load. The entry must not hear of
    // it, nothing is reported and no reference is left.
    cache->Reset();
    RunFrames(10);
    EXPECT_EQ(reports, 3);
    EXPECT_EQ(withdrawn->State, PRE_CACHE_STATE::LOADING) << "a reset entry hears no more of its load";
    EXPECT_FALSE(withdrawn->IsLoaded());
    EXPECT_EQ(References("Data/a") + References("Data/b"), 0);
}

TEST_F(BundleMode, PreCacheLoadsWithEachEntrysPriorityAndStayTypeAndCountsAnEntryDownOnce) {
    AddBundle("a", {{"Data/a", ""}});
    ASSERT_TRUE(Start());
    int reports = 0;
    const auto cache = New<UEScnPreCacheMan>([&] { ++reports; });
    cache->SetLstItem(
        {New<UEPreCacheItem>(Named("Data/a"), PRECACHETYPE::BLOCK, GAME_LIFE, LOADPRIORITY::HIGH),
         New<UEPreCacheItem>(Named("Model/x.mod.bytes"), PRECACHETYPE::BLOCK, USE_LIFE, LOADPRIORITY::LOW)});
    cache->PreCache();
    ASSERT_EQ(Resources()->BundleLoadingMan()->GetWaitingCount(), 1);
    EXPECT_EQ(Resources()->BundleLoadingMan()->GetWaitForLoaderByIndex(0)->Priority(), LOADPRIORITY::HIGH);
    // Data/a is still pending, so two notices counted separately would bring the 2 down to 0 and
    // report too early.
    cache->LstCacheItem[1]->OnModelFinished();
    cache->LstCacheItem[1]->OnModelFinished();
    EXPECT_EQ(cache->Count, 1) << "a second notice of one entry counts nothing";
    ASSERT_TRUE(RunUntil([&] { return reports == 1; }));
    EXPECT_EQ(Resources()->DLCMan()->CompressedAssetMan()->GetLoadedAsset(Named("Data/a"))->AssetStayType, GAME_LIFE);
    EXPECT_EQ(References("Data/a"), 0);
}

TEST_F(BundleMode, PreCacheCountsAfreshAtEachStartAndAResetEntryCountsNoMore) {
    AddBundle("a", {{"Data/a", ""}});
    ASSERT_TRUE(Start());
    int reports = 0;
    const auto cache = New<UEScnPreCacheMan>([&] { ++reports; });
    const auto model = [] {
        return New<UEPreCacheItem>(Named("Model/x.mod.bytes"), PRECACHETYPE::BLOCK, USE_LIFE, LOADPRIORITY::LOW);
    };
    cache->SetLstItem({model()});
    const Ref<UEPreCacheItem> entry = cache->LstCacheItem[0];
    cache->PreCache();
    // The second start must count from the list again and not add to the 1 already there.
    cache->PreCache();
    EXPECT_EQ(cache->Count, 1) << "a start while one runs";
    entry->OnModelFinished();
    ASSERT_EQ(reports, 1);
    // The entry was marked as cached when it first finished. The new start clears the mark, so
    // that finishing it again counts.
    cache->PreCache();
    EXPECT_EQ(cache->Count, 1) << "a start after the report waits for the entry again";
    EXPECT_FALSE(entry->Cached);
    entry->OnModelFinished();
    ASSERT_EQ(reports, 2);
    cache->Reset();
    EXPECT_FALSE(entry->Cached) << "a reset clears the mark";
    EXPECT_EQ(entry->State, PRE_CACHE_STATE::LOADED) << "and leaves the state";

    cache->SetLstItem({model()});
    cache->PreCache();
    // The reference outlives the reset, so that a late notice can still be sent from the entry.
    const Ref<UEPreCacheItem> pending = cache->LstCacheItem[0];
    cache->Reset();
    EXPECT_EQ(cache->Count, 0);
    pending->OnModelFinished();
    EXPECT_EQ(reports, 2) << "an entry of the old list never counts the manager down";
    // The count is 0 here, so this takes it below 0, which is reported like reaching 0.
    cache->DecCount();
    EXPECT_EQ(reports, 3) << "a count-down past nought reports again";
}

TEST_F(BundleMode, ScriptsReachTheRestOfTheResourceManager) {
    AddBundle("a", {{"Data/a", "A"}, {"Data/b", "B"}});
    ASSERT_TRUE(Start());
    Testing::ScriptFixture lua;
    // The script writes out full asset names and plain numbers: 1, 0, 2 are a priority, a stay
    // type and a load mode. The variable queued is still nil right after the call, which shows
    // that mode 2 waits for the queue.
    EXPECT_TRUE(lua.Run(R"(
        local R, name = RUDavado, "Assets&Resources&Data&a"
        local resources = R.RUDavadoRoot.ResMgr
        resources.IsDebug = true
        assert(resources.IsDebug and resources:InitResourceMan() and resources:IsGameDataInit())
        assert(resources:HasAsset(name) and not resources:HasAsset("Assets&Resources&Data&none"))
        assert(resources:GetObjectInResources(name) == nil)
        assert(not resources:ReleaseAssetCallbackForWWW("", function() end))
        resources:ReleaseAssetForWWW("")
        assert(not resources:GetScene("Assets&Resources&MapRes&None.kelvo3d", nil))
        heard = ""
        assert(resources:PreloadAsset(name, function(_, asset) heard = heard .. asset.Text end, R.LOADPRIORITY.HIGH,
            R.ASSET_STAY_TYPE.USE_LIFE))
        -- Only 1 loads within the call: any other mode is queued.
        assert(resources:GetAsset("Assets&Resources&Data&b", function(_, asset) queued = asset.Text end, 1, 0, 2))
        assert(queued == nil)
        assert(resources:GetDebugLoadLevelInfo():find(" MB") ~= nil)
        assert(resources:GetDebugInfo():find("^Resource: \n") ~= nil))"));
    ASSERT_TRUE(RunUntil([&] { return lua.Eval<std::string>("heard") == "A"; }));
    ASSERT_TRUE(RunUntil([&] { return lua.Eval<std::string>("tostring(queued)") == "B"; }));
    EXPECT_EQ(References("Data/a"), 1);
    EXPECT_TRUE(lua.Run(R"(
        local resources = RUDavado.RUDavadoRoot.ResMgr
        resources:ReleaseAsset("Assets&Resources&Data&a")
        resources:ReleaseAsset("Assets&Resources&Data&b", true)
        resources:SaveLoadedAssets()
        resources:SaveBundleMap()
        resources:GCCollect())"));
    EXPECT_EQ(References("Data/a"), 0);
    // Only a is listed, with 0 references; the release of b with true removed its record. The
    // bytes in front are the UTF-8 byte order mark, and the text is compared as the code writes
    // it.
    EXPECT_EQ(Testing::ReadFile(folders.DataPath("AssetInfo.txt")),
              "\xEF\xBB\xBF"
              "Assets&Resources&Data&a ref: 0 type: USE_LIFE bunle: \n");
    EXPECT_EQ(Testing::ReadFile(folders.DataPath("Update/BundleInfo.bytes")), Map());
    EXPECT_FALSE(Resources()->HasAsset(""));
    EXPECT_TRUE(Resources()->DLCMan()->LoadAssetByAssetName(Named("Data/b")));
    EXPECT_EQ(References("Data/b"), -1) << "straight from the bundle, without a record";
    Resources()->LoadAsync(false);
    EXPECT_FALSE(Resources()->DLCMan()->LoadAsync);

    Resources()->Release();
    EXPECT_FALSE(Resources()->IsReady()) << "until it is initialised again";
    EXPECT_FALSE(Resources()->DLCMan() || Resources()->WWWMan() || Resources()->EditAssetMan() ||
                 Resources()->BundleLoadingMan() || Resources()->AssetLoadingMan() || Resources()->WWWLoadingMan() ||
                 Resources()->EditLoadingMan());
}

TEST_F(BundleMode, TheScriptFormLoadsInTheModeAskedAndTheFacadeShowsTheBundleSidesFlags) {
    AddBundle("a", {{"Data/b", "B"}});
    ASSERT_TRUE(Start());
    const auto listener = New<Listener>();
    EXPECT_TRUE(Resources()->GetAssetForLua(Named("Data/b"), listener->Callback(), LOADPRIORITY::NORMAL, USE_LIFE,
                                            LOAD_ASYNC::SYNC));
    EXPECT_THAT(listener->answers, ElementsAre("b=B")) << "the script form loads in the mode asked for";
    // One bundle is open here, and a limit of 1 is refused in that state in a test above; 0 stands
    // for no limit.
    EXPECT_TRUE(Resources()->CanLoadBundleByCount(0));

    // The flags are changed on the bundle side alone, so the facade must read them from there and
    // keep no copy of its own.
    Resources()->DLCMan()->CompressedLoad = false;
    Resources()->DLCMan()->LoadAsync = false;
    EXPECT_FALSE(Resources()->CompressedLoad());
    EXPECT_FALSE(Resources()->LoadAsync());
    Resources()->DLCMan()->CompressedLoad = true;
    Resources()->IsReady(false);
    EXPECT_FALSE(Resources()->IsReady()) << "in bundle mode the flag itself";
    Resources()->IsReady(true);
}

TEST_F(BundleMode, EachFrameStepsTheQueuesAndThenTheManagersInTurn) {
    ASSERT_TRUE(Start());
    Testing::ScriptFixture lua;
    // Each hook adds its name after the Update it watches has run, so the text gives the order of
    // one frame.
    ASSERT_TRUE(lua.Run(R"(
        steps = ""
        for _, part in ipairs({"UEEditAssetLoadingMan", "UEAssetLoadingMan", "UEBundleLoadingMan", "UEWWWLoadingMan",
                               "UEDLCMan"}) do
            Hooks.After("RUDavado." .. part .. ".Update", function() steps = steps .. part .. " " end)
        end)"));
    RunFrames();
    // UEDLCMan comes after the queues, so its closing of idle bundles sees the loads that this
    // frame started.
    EXPECT_EQ(lua.Eval<std::string>("steps"),
              "UEEditAssetLoadingMan UEAssetLoadingMan UEBundleLoadingMan UEWWWLoadingMan UEDLCMan ");
}

TEST_F(BundleMode, ModeZeroAndTheMixedModeAskTheBundleMapAndTheBuiltInStoreInTheirOrder) {
    AddBundle("a", {{"Data/bundled", "B"}});
    ASSERT_TRUE(Start());
    // Data/builtin.bytes lies only in the built-in store and Data/bundled only in the bundle, so
    // each answer shows which of the two was asked.
    AddContent("Data/builtin.bytes", "I");
    struct Case {
        RES_LOAD_TYPE mode;
        bool builtInKnown;
    };
    for (const Case& c :
         {Case{RES_LOAD_TYPE::RESLOAD_NONE, false}, Case{RES_LOAD_TYPE::RESLOAD_FROM_RESOURCES_AND_BUNDLE, true}}) {
        RUDavadoRoot::ResLoadType(c.mode);
        const int mode = static_cast<int>(c.mode);
        EXPECT_TRUE(Resources()->HasAsset(Named("Data/bundled"))) << mode;
        EXPECT_EQ(Resources()->HasAsset(Named("Data/builtin.bytes")), c.builtInKnown) << mode;
        EXPECT_EQ(Fetch("Data/builtin.bytes"), "builtin.bytes=I") << mode << ": requests go to the built-in store";
        // The map knows this asset, yet the request goes to the built-in store, which has no such
        // asset.
        EXPECT_EQ(Fetch("Data/bundled"), "bundled=null") << mode;
    }
    // The mode belongs to the root and not to this test, so it is put back at the end.
    RUDavadoRoot::ResLoadType(RES_LOAD_TYPE::RESLOAD_FROM_BUNDLE);
}

} // namespace
} // namespace RUDavado
