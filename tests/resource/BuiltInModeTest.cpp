/*
 * Checks how assets are requested, queued, answered, counted and released when they come from the
 * built-in files or the package, and then how two render behaviours use assets from bundles. A
 * listener notes each answer as "name=content", and queues and records are read directly for their
 * counts, priorities and stay types. Holding the loader or the local reads freezes running loads,
 * so a test can look at a queue in mid-work; the hold must be lifted before the held loads can
 * finish. Most steps therefore depend on how many frames have run since the request.
 */
#include "ResourceTest.h"

#include "files/RUDavadoFileUtil.h"
#include "files/StringsMap.h"
#include "host/asset/LoadRequest.h"
#include "host/input/Input.h"
#include "host/object/Level.h"
#include "host/object/Time.h"
#include "host/particle/ParticleSystem.h"
#include "host/reflect/Type.h"
#include "host/render/Material.h"
#include "host/render/MeshRenderer.h"
#include "host/render/Texture.h"
#include "host/render/TrailRenderer.h"
#include "host/stream/SharedBytes.h"
#include "host/system/WebRequest.h"
#include "resource/UEAsset.h"
#include "resource/UEGameObjectResource.h"
#include "resource/behaviours/UEMaterialTextureConf.h"
#include "resource/behaviours/UETextureConfig.h"
#include "resource/builtin/UEEditAssetLoadParam.h"
#include "resource/builtin/UEEditAssetLoading.h"
#include "resource/builtin/UEEditAssetLoadingMan.h"
#include "resource/builtin/UEEditAssetMan.h"
#include "resource/precache/UEScnPreCacheMan.h"
#include "resource/queue/UEBundleLoading.h"
#include "resource/queue/UEBundleLoadingMan.h"
#include "resource/web/BundleLoader.h"
#include "resource/web/UEWWWAssetMan.h"
#include "resource/web/UEWWWLoadingMan.h"
#include "support/RenderTest.h"
#include "support/ScriptFixture.h"
#include "ui/control/UIResConfig.h"

namespace RUDavado {
namespace {

using testing::ElementsAre;
using BuiltInMode = Testing::EngineTest;

// The picture is 3 pixels wide, a width that later checks use to recognise this very image after
// it has been loaded.
std::string Png() {
    const Bytes file = New<Texture>(3, 2)->EncodePng();
    return {file.begin(), file.end()};
}

// Outside bundles no preload is taken, so the pre-cache waits for no blocking entry but a model's.
TEST_F(BuiltInMode, PreCacheWaitsOnlyForAModelsBlockingEntry) {
    AddContent("Data/a.bytes", "a");
    int reports = 0;
    const auto cache = New<UEScnPreCacheMan>([&] { ++reports; });
    const auto entry = [](const std::string& path) {
        return New<UEPreCacheItem>(Named(path), PRECACHETYPE::BLOCK, ASSET_STAY_TYPE::USE_LIFE, LOADPRIORITY::LOW);
    };
    cache->SetLstItem({entry("Data/a.bytes")});
    cache->PreCache();
    // The report comes inside PreCache itself, with no frame run, although the entry still reads
    // as loading and not cached.
    EXPECT_EQ(cache->Count, 0);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(cache->LstCacheItem[0]->State, PRE_CACHE_STATE::LOADING);
    EXPECT_FALSE(cache->LstCacheItem[0]->Cached);

    cache->SetLstItem({entry("Data/a.bytes"), entry("Model/x.mod.bytes")});
    cache->PreCache();
    // Two blocking entries are listed, but the count is 1, the model's. Telling that entry by hand
    // that its model has finished takes the last one away and brings the second report.
    EXPECT_EQ(cache->Count, 1);
    cache->LstCacheItem[1]->OnModelFinished();
    EXPECT_EQ(reports, 2);
}

TEST_F(BuiltInMode, ServesTheScannedFilesByPriority) {
    for (const std::string path : {"Data/a.bytes", "Data/b.bytes", "Config/c.txt", "Config/c.xml", "Config/d.bytes"})
        AddContent(path, path);
    const auto listener = New<Listener>();
    // The clock is moved well away from zero first, so that a start time that was never set could
    // not pass the comparison further down.
    Time::Advance(100);
    const double asked = Time::RealSeconds();
    LoadRequest::HoldLoader(true);
    // Five requests make four loads, since the two for b.bytes share one. With three slots,
    // HIGHEST, HIGH and NORMAL run and LOW waits.
    Request("Data/a.bytes", listener, LOADPRIORITY::LOW);
    Request("Data/b.bytes", listener, LOADPRIORITY::NORMAL);
    Request("Data/b.bytes", listener, LOADPRIORITY::NORMAL);
    Request("Config/c.txt", listener, LOADPRIORITY::HIGH);
    Request("Config/c.xml", listener, LOADPRIORITY::HIGHEST);
    // No load is made for a file that the scan does not list. The request returns false and its
    // null answer comes at once, which is why it heads the list of answers although the loader is
    // held.
    EXPECT_FALSE(Request("Config/d.bytes", listener));
    RunFrames();
    const Ref<UEEditAssetLoadingMan> queue = RUDavadoRoot::ResMgrImp()->EditLoadingMan();
    EXPECT_EQ(queue->GetDownLoadingCount(), 3);
    ASSERT_EQ(queue->GetWaitingCount(), 1);
    EXPECT_GE(queue->GetDownLoadingByIndex(0)->LoadTime, static_cast<float>(asked)) << "the real time it began";
    EXPECT_EQ(queue->GetWaitForLoaderByIndex(0)->Name(), Named("Data/a.bytes")) << "the least urgent waits";
    LoadRequest::HoldLoader(false);
    RunFrames(10);
    EXPECT_THAT(listener->answers, ElementsAre("d.bytes=null", "c.xml=Config/c.xml", "c.txt=Config/c.txt",
                                               "b.bytes=Data/b.bytes", "a.bytes=Data/a.bytes"));

    // The last answer was a.bytes, so the listener's last object is that file's. After the release
    // and the change of scene, the same object must still be handed out, not a second copy.
    Resources()->ReleaseAsset(Named("Data/a.bytes"), true);
    Resources()->OnLeaveScene(false, true);
    EXPECT_EQ(Resources()->GetAsset(Named("Data/a.bytes"), ASSET_STAY_TYPE::USE_LIFE), listener->last);
}

TEST_F(BuiltInMode, OnlyAnswersCountAndASynchronousLoadServesTheQueuedRequestsToo) {
    AddContent("Data/a.bytes", "A");
    const std::string name = Named("Data/a.bytes");
    const Ref<UEEditAssetMan> manager = RUDavadoRoot::ResMgrImp()->EditAssetMan();
    // Three listeners keep the routes apart: one whose request makes the load, one that joins it,
    // and one that loads synchronously while the other two are still waiting.
    const auto queued = New<Listener>(), joined = New<Listener>(), now = New<Listener>();
    Request("Data/a.bytes", queued, LOADPRIORITY::LOW);
    Request("Data/a.bytes", joined, LOADPRIORITY::HIGHEST, ASSET_STAY_TYPE::GAME_LIFE);
    const Ref<UEEditAssetLoading> load = manager->GetEditAssetLoading(name);
    ASSERT_TRUE(load);
    // A join through the facade leaves the priority as it was. A record given to the queue
    // directly can raise it, as the tests of the queue below show.
    EXPECT_EQ(load->Priority(), LOADPRIORITY::LOW) << "a request that joins leaves the priority";
    EXPECT_TRUE(
        Resources()->GetAsset(name, now->Callback(), LOADPRIORITY::LOW, ASSET_STAY_TYPE::USE_LIFE, LOAD_ASYNC::SYNC));
    // No frame has run yet, so the synchronous load answered within the call. It also filed the
    // record, with one reference for its own callback.
    EXPECT_THAT(now->answers, ElementsAre("a.bytes=A"));
    const Ref<UEAsset> record = manager->GetLoadedAsset(name);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->GetReference(), 1);

    RunFrames(3);
    EXPECT_THAT(queued->answers, ElementsAre("a.bytes=A"));
    EXPECT_THAT(joined->answers, ElementsAre("a.bytes=A"));
    EXPECT_EQ(queued->last, now->last) << "the queued load finds the record";
    EXPECT_EQ(record->GetReference(), 2) << "one for the queued load, whatever its callbacks";
    // The synchronous request asked for USE_LIFE. The longer stay comes from the request that
    // joined the queued load, and is applied when that load delivers.
    EXPECT_EQ(record->AssetStayType, ASSET_STAY_TYPE::GAME_LIFE);

    // Loading a filed record synchronously through the manager returns the same object without
    // counting a reference, so a caller of this method has none to give back.
    EXPECT_EQ(manager->LoadAssetSynchronous(name, ASSET_STAY_TYPE::USE_LIFE), now->last);
    log.Clear();
    EXPECT_FALSE(manager->LoadAssetSynchronous(Named("Data/none.bytes"), ASSET_STAY_TYPE::USE_LIFE));
    EXPECT_EQ(log.Count("LoadAssetSynchronous error not in resources : " + Named("Data/none.bytes")), 1);
    EXPECT_TRUE(manager->GetAsset(name, nullptr, ASSET_STAY_TYPE::USE_LIFE, LOADPRIORITY::LOW, LOAD_ASYNC::ASYNC));
    EXPECT_EQ(record->GetReference(), 2) << "neither a synchronous load of a record nor a request without callback";
    // With a callback, a request for a filed record is answered inside the call, before any frame,
    // and adds a reference: the count goes from 2 to 3.
    Request("Data/a.bytes", now);
    EXPECT_THAT(now->answers, ElementsAre("a.bytes=A", "a.bytes=A"));
    EXPECT_EQ(record->GetReference(), 3);
}

TEST_F(BuiltInMode, AJoiningRequestRaisesTheRunningPriorityAndOnlyACallbackRaisesTheStayType) {
    AddContent("Data/a.bytes", "A");
    const std::string name = Named("Data/a.bytes");
    const Ref<UEEditAssetMan> manager = RUDavadoRoot::ResMgrImp()->EditAssetMan();
    const Ref<UEEditAssetLoadingMan> queue = RUDavadoRoot::ResMgrImp()->EditLoadingMan();
    const auto listener = New<Listener>();
    // The held loader keeps the load running for as long as the test needs. The frame below is
    // what starts it; before that there is no loader request whose priority could be read.
    LoadRequest::HoldLoader(true);
    Request("Data/a.bytes", listener, LOADPRIORITY::NORMAL);
    RunFrames();
    const Ref<UEEditAssetLoading> load = queue->GetLoadAsset(name);
    ASSERT_TRUE(load && load->LoadRequest());
    EXPECT_TRUE(queue->HasAssetsLoading());
    const auto priority = [&] { return static_cast<LOADPRIORITY>(load->LoadRequest()->Priority()); };
    EXPECT_EQ(priority(), LOADPRIORITY::NORMAL);

    // Builds the record by hand and gives it straight to the queue, past the facade. The queue
    // returns false when a load of that name exists already and the record merely joins it.
    const auto join = [&](LOADPRIORITY priority, ASSET_STAY_TYPE stay, bool withCallback) {
        UEEditAssetLoadParam request(manager);
        request.Name = name;
        request.Priority = priority;
        request.StayType = stay;
        if (withCallback)
            request.AddCallBackAction(listener->Callback());
        return queue->LoadAsset(request);
    };
    EXPECT_FALSE(join(LOADPRIORITY::LOW, ASSET_STAY_TYPE::USE_LIFE, true));
    EXPECT_EQ(priority(), LOADPRIORITY::NORMAL) << "a lower priority leaves it";
    // This join brings the highest priority and the longest stay but no callback. The priority is
    // taken over at once, while the stay type must be ignored, as the finished record shows below.
    EXPECT_FALSE(join(LOADPRIORITY::HIGH, ASSET_STAY_TYPE::GAME_LIFE, false));
    EXPECT_EQ(priority(), LOADPRIORITY::HIGH);
    LoadRequest::HoldLoader(false);
    ASSERT_TRUE(RunUntil([&] { return !listener->answers.empty(); }));
    // Two more frames give a second answer the chance to appear, so that the single one in the
    // list means something.
    RunFrames(2);
    EXPECT_THAT(listener->answers, ElementsAre("a.bytes=A")) << "a callback registered twice is called once";
    const Ref<UEAsset> record = manager->GetLoadedAsset(name);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->AssetStayType, ASSET_STAY_TYPE::USE_LIFE) << "a request without callbacks raises no stay type";
    EXPECT_EQ(record->GetReference(), 1);

    AddContent("Data/b.bytes", "B");
    // A null callback does not stop the load: the file is read and filed, but its count stays at
    // 0, so there is nothing for the caller to give back.
    EXPECT_TRUE(manager->GetAsset(Named("Data/b.bytes"), nullptr, ASSET_STAY_TYPE::USE_LIFE, LOADPRIORITY::LOW,
                                  LOAD_ASYNC::ASYNC));
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(manager->GetLoadedAsset(Named("Data/b.bytes"))); }));
    EXPECT_EQ(manager->GetLoadedAsset(Named("Data/b.bytes"))->GetReference(), 0) << "no callback, no reference";
}

TEST_F(BuiltInMode, TheQueueServesRecordsPutInItDirectly) {
    AddContent("Data/a.bytes", "A");
    const Ref<UEEditAssetMan> manager = RUDavadoRoot::ResMgrImp()->EditAssetMan();
    const Ref<UEEditAssetLoadingMan> queue = RUDavadoRoot::ResMgrImp()->EditLoadingMan();
    const auto listener = New<Listener>();
    // An empty path stays an empty name and is not turned into an asset name. The number of
    // callbacks says how often the same one is put into a single record.
    const auto enqueue = [&](const std::string& path, LOAD_ASYNC async, int callbacks = 1) {
        UEEditAssetLoadParam request(manager);
        request.Name = path.empty() ? "" : Named(path);
        request.AsyncType = async;
        for (int i = 0; i < callbacks; ++i)
            request.AddCallBackAction(listener->Callback());
        return queue->LoadAsset(request);
    };
    // The queue accepts a record without a name and returns true. It is dropped only when its turn
    // comes, which is why frames must run before the checks.
    EXPECT_TRUE(enqueue("", LOAD_ASYNC::ASYNC));
    RunFrames(3);
    EXPECT_THAT(listener->answers, testing::IsEmpty()) << "a nameless load is dropped unanswered";
    EXPECT_EQ(queue->GetDownLoadingCount(), 0) << "and retired";
    EXPECT_TRUE(enqueue("Data/a.bytes", LOAD_ASYNC::SYNC, 2));
    // One update by hand is enough, with no frame of the engine. Both entries are called although
    // they are the same callback, unlike a repeated callback that joins an existing load, which is
    // called once.
    queue->Update();
    EXPECT_THAT(listener->answers, ElementsAre("a.bytes=A", "a.bytes=A"))
        << "a synchronous record is served as it starts, to each callback that its record lists";
    // The queue does not check that the file exists when it takes the record. The failure shows
    // later, as a null answer and a logged line with both the asset name and the load path.
    EXPECT_TRUE(enqueue("Data/none.bytes", LOAD_ASYNC::ASYNC));
    RunFrames(3);
    EXPECT_THAT(listener->answers, ElementsAre("a.bytes=A", "a.bytes=A", "none.bytes=null"));
    EXPECT_EQ(log.Count("editassetloading CallBack error:  path: " + Named("Data/none.bytes") +
                        " loadpath: " + RUDavadoFileUtil::GetResourcesLoadPathByName(Named("Data/none.bytes"))),
              1);

    // A synchronous record counts one reference even without callbacks.
    AddContent("Data/b.bytes", "B");
    EXPECT_TRUE(enqueue("Data/b.bytes", LOAD_ASYNC::SYNC, 0));
    queue->Update();
    const Ref<UEAsset> record = manager->GetLoadedAsset(Named("Data/b.bytes"));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->GetReference(), 2) << "one of the synchronous load's own and one of the delivery";
}

TEST_F(BuiltInMode, TheQueueBeginsEveryWaitingLoadAtOnceAndItsRecordsLogWhatTheyCannotAnswer) {
    for (const std::string name : {"a", "b", "c", "d"})
        AddContent("Data/" + name + ".bytes", name);
    const Ref<UEEditAssetMan> manager = RUDavadoRoot::ResMgrImp()->EditAssetMan();
    const Ref<UEEditAssetLoadingMan> queue = RUDavadoRoot::ResMgrImp()->EditLoadingMan();
    const auto listener = New<Listener>();
    // The owner is a parameter so that one case below can leave it out; it is the manager with
    // which a loaded asset is filed.
    const auto record = [&](const std::string& path, const Ref<UEAssetMan>& owner, LOAD_ASYNC async,
                            const AssetCallback& callback) {
        UEEditAssetLoadParam request(owner);
        request.Name = Named(path);
        request.AsyncType = async;
        request.AddCallBackAction(callback);
        return request;
    };
    LoadRequest::HoldLoader(true);
    for (const std::string name : {"a", "b", "c", "d"})
        queue->LoadAsset(record("Data/" + name + ".bytes", manager, LOAD_ASYNC::ASYNC, listener->Callback()));
    // Called by hand, this starts the whole waiting list at once, while the frames in the other
    // tests start no more than three loads together.
    queue->BeginLoad();
    EXPECT_EQ(queue->GetWaitingCount(), 0);
    EXPECT_EQ(queue->GetDownLoadingCount(), 4) << "past the limit of three";
    LoadRequest::HoldLoader(false);
    ASSERT_TRUE(RunUntil([&] { return listener->answers.Count() == 4; }));

    // Begun by hand, a synchronous load is served and finished within the call.
    const Ref<UEEditAssetLoading> load =
        queue->GetAssetLoading(record("Data/a.bytes", manager, LOAD_ASYNC::SYNC, listener->Callback()));
    EXPECT_TRUE(load->BeginLoad());
    EXPECT_TRUE(load->CanDestroy());
    EXPECT_EQ(listener->answers.Count(), 5);

    // A record without an asset manager files nothing: its answer is null, and the line names what was loaded.
    log.Clear();
    queue->LoadAsset(record("Data/b.bytes", nullptr, LOAD_ASYNC::ASYNC, listener->Callback()));
    ASSERT_TRUE(RunUntil([&] { return listener->answers.Count() == 6; }));
    EXPECT_EQ(listener->answers.back(), "b.bytes=null");
    EXPECT_EQ(log.Count("editassetloading CallBack error: b path: " + Named("Data/b.bytes")), 1) << log.Errors();

    // An empty entry in the list of callbacks, and a record without a list.
    UEEditAssetLoadParam withEmpty = record("Data/c.bytes", manager, LOAD_ASYNC::ASYNC, listener->Callback());
    // The list now holds a working callback followed by an empty one. The working one must still
    // be answered, as the seventh answer, and the empty one costs a logged line and no more.
    withEmpty.CallAction->Add(AssetCallback());
    queue->LoadAsset(withEmpty);
    ASSERT_TRUE(RunUntil([&] { return listener->answers.Count() == 7; }));
    EXPECT_EQ(log.Count("UEEditAssetLoadParam.callback() cb == null! name: " + Named("Data/c.bytes")), 1);
    UEEditAssetLoadParam bare(manager);
    bare.Name = "x";
    // A record starts with a list of its own, so it has to be taken away by hand to reach this
    // case. Calling back must then log the name and return.
    bare.CallAction = nullptr;
    bare.CallBack(nullptr);
    EXPECT_EQ(log.Count("UEEditAssetLoadParam.callback() callaction == null! name: x"), 1);
}

// The waiting list is sorted when a slot is free: a priority raised by a join while all slots were taken still counts.
TEST_F(BuiltInMode, TheQueueSortsWhenASlotFreesAndALoadIsDoneWhileItAnswers) {
    for (const std::string name : {"a", "b", "c", "d", "e"})
        AddContent("Data/" + name + ".bytes", name);
    const Ref<UEEditAssetLoadingMan> queue = RUDavadoRoot::ResMgrImp()->EditLoadingMan();
    const auto listener = New<Listener>();
    LoadRequest::HoldLoader(true);
    // These three take all the slots, so d and e, requested after a frame, have to wait: d at LOW
    // and e at NORMAL.
    for (const std::string name : {"a", "b", "c"})
        Request("Data/" + name + ".bytes", listener, LOADPRIORITY::NORMAL);
    RunFrames();
    Request("Data/d.bytes", listener, LOADPRIORITY::LOW);
    Request("Data/e.bytes", listener, LOADPRIORITY::NORMAL);
    RunFrames();
    ASSERT_EQ(queue->GetWaitingCount(), 2);
    UEEditAssetLoadParam join(RUDavadoRoot::ResMgrImp()->EditAssetMan());
    join.Name = Named("Data/d.bytes");
    // The join lifts d from LOW to HIGHEST while no slot is free. If the list were sorted only
    // when something is added to it through the facade, e would still go first.
    join.Priority = LOADPRIORITY::HIGHEST;
    EXPECT_FALSE(queue->LoadAsset(join));
    bool doneWhileAnswering = false;
    // Runs during each answer and looks at the loads that are still listed as running. At least
    // one must already count as done while its callback is being called.
    listener->then = [&] {
        for (int i = 0; i < queue->GetDownLoadingCount(); ++i)
            doneWhileAnswering |= queue->GetDownLoadingByIndex(i)->IsDone();
    };
    LoadRequest::HoldLoader(false);
    // Stops at the frame in which one of the two waiting loads has begun. The one left must be e,
    // which shows that the raised priority of d was used.
    ASSERT_TRUE(RunUntil([&] { return queue->GetWaitingCount() == 1; }));
    EXPECT_EQ(queue->GetWaitForLoaderByIndex(0)->Name(), Named("Data/e.bytes"));
    EXPECT_TRUE(doneWhileAnswering);
    ASSERT_TRUE(RunUntil([&] { return listener->answers.Count() == 5; }));
}

TEST_F(BuiltInMode, ModeZeroAndTheMixedModeWithdrawACallbackFromTheBuiltInStore) {
    AddContent("Data/0.bytes", "0");
    AddContent("Data/3.bytes", "3");
    // The two modes have the values 0 and 3, from which the file names are formed, so each round
    // asks for a file that was not loaded in the round before.
    for (const RES_LOAD_TYPE mode : {RES_LOAD_TYPE::RESLOAD_NONE, RES_LOAD_TYPE::RESLOAD_FROM_RESOURCES_AND_BUNDLE}) {
        RUDavadoRoot::ResLoadType(mode);
        const std::string path = fmt::format("Data/{}.bytes", static_cast<int>(mode));
        const auto listener = New<Listener>();
        LoadRequest::HoldLoader(true);
        Request(path, listener);
        EXPECT_TRUE(Resources()->ReleaseAssetCallback(Named(path), listener->Callback())) << static_cast<int>(mode);
        // The loader is released and frames run before the check, so the silence comes from the
        // withdrawal and not from a load that is still held.
        LoadRequest::HoldLoader(false);
        RunFrames(5);
        EXPECT_THAT(listener->answers, testing::IsEmpty()) << static_cast<int>(mode);
    }
    // The mode belongs to the root and not to an object of this test, so it is put back by hand.
    RUDavadoRoot::ResLoadType(RES_LOAD_TYPE::RESLOAD_FROM_RESOURCES);
}

TEST_F(BuiltInMode, KnowsOnlyTheKindsOfFileThatEachFolderLists) {
    const std::pair<const char*, bool> cases[] = {{"Audio/a.ogg", true},
                                                  {"Audio/b.mp3", true},
                                                  {"Audio/c.wav", false},
                                                  {"Data/d.txt", false},
                                                  {"Other/e.bytes", false},
                                                  {"AttackAction/f.att.bytes", true},
                                                  {"AttackAction/g.bytes", false},
                                                  {"Texture/h.PNG", true},
                                                  {"MapRes/Town/Town.kelvo3d", true},
                                                  {"UIInterface/BagDialog/i.template", true},
                                                  {"UIInterface/IconAtlas/j.png", true},
                                                  {"UIInterface/FontDependency/k.ttf", true},
                                                  {"UIInterface/Other/l.png", false},
                                                  {"InterfaceOld/BagDialog/m.png", false}};
    // Every file is added, the refused ones too, so a false below comes from the folder's list of
    // kinds and not from a file that does not exist.
    for (const auto& [path, known] : cases)
        AddContent(path, path);
    for (const auto& [path, known] : cases)
        EXPECT_EQ(Resources()->HasAsset(Named(path)), known) << path;
}

TEST_F(BuiltInMode, TheEditorTakesEveryNameAsPresentAndKeepsNoRecord) {
    AddContent("Other/e.bytes", "E");
    // The fixture has already started a root outside the editor. It has to go before a new one can
    // be started with the editor flag, the last argument.
    RUDavadoRoot::DestroyRoot();
    RUDavadoRoot::InitRoot(RES_LOAD_TYPE::RESLOAD_FROM_RESOURCES, LOG_TYPE::LOG_FILE_AND_CONSOLE, true);
    Resources()->InitResourceMan();
    ASSERT_TRUE(RUDavadoRoot::IsEditor());
    const std::string name = Named("Other/e.bytes");
    // The same file is unknown outside the editor, as the table of folders above shows. Here a
    // name is enough, and only the empty one is refused.
    EXPECT_TRUE(Resources()->HasAsset(name)) << "no folder of the scan lists it";
    EXPECT_FALSE(Resources()->HasAsset(""));
    const auto listener = New<Listener>();
    EXPECT_TRUE(Request("Other/e.bytes", listener));
    EXPECT_THAT(listener->answers, ElementsAre("e.bytes=E")) << "at once";
    EXPECT_TRUE(Request("Other/e.bytes", listener));
    EXPECT_THAT(listener->answers, ElementsAre("e.bytes=E", "e.bytes=E"));
    // Both requests were answered, yet nothing was filed, so in the editor there is no count to
    // read and no record to release.
    EXPECT_FALSE(RUDavadoRoot::ResMgrImp()->EditAssetMan()->GetLoadedAsset(name));
    EXPECT_TRUE(Resources()->GetObjectInResources(name));
    // A frame runs before the count, and then a single holder object may be left although two
    // managers have been made.
    RunFrames();
    EXPECT_EQ(
        std::ranges::count_if(SceneObject::Roots(), [](const auto& root) { return root->Name() == "_EditAssetMan"; }),
        1)
        << "a new manager takes the place of the former one's holder";
}

TEST_F(BuiltInMode, ParksDialogsAndLoadsLevels) {
    AddContent("Interface/Dialog/Bag.template", R"({"name": "Bag"})");
    AddContent("MapRes/Town.kelvo3d", R"({"objects": []})");
    // The synchronous load of a template yields a scene object made from it. The queued load at
    // the end of this test yields the template itself, so callers of the two must expect different
    // types.
    const auto dialog =
        As<SceneObject>(Resources()->GetAsset(Named("Interface/Dialog/Bag.template"), ASSET_STAY_TYPE::USE_LIFE));
    int called = 0;
    // An empty scene name returns false and never calls back, so a caller must look at the result
    // and not wait for the callback.
    EXPECT_FALSE(Resources()->GetScene("", [&] { ++called; }));
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(Resources()->GetScene(Named("MapRes/Town.kelvo3d"), [&] { ++called; }));
    EXPECT_EQ(called, 1) << "at once";
    RunFrames(3);
    EXPECT_TRUE(Level::Find("Town"));
    // Checked only now, with the level in: the parked dialog must still exist after a scene has
    // been loaded.
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->Name(), "Bag");
    EXPECT_FALSE(dialog->ActiveInHierarchy());
    EXPECT_TRUE(dialog->GetComponent<UEDialog::UIResConfig>()) << "its atlases and fonts are noted and stripped";

    AddContent("Interface/Dialog/Shop.template", R"({"name": "Shop"})");
    const auto listener = New<Listener>();
    Request("Interface/Dialog/Shop.template", listener);
    ASSERT_TRUE(RunUntil([&] { return !listener->answers.empty(); }));
    EXPECT_TRUE(As<Template>(listener->last)) << "a queued load keeps the template itself";
}

// The components of the scene object are reached only while the resource is loaded; adopting another object destroys
// the one held, and giving the object back forgets its transform.
TEST_F(BuiltInMode, AnObjectResourceReachesItsObjectsComponentsOnlyWhileLoaded) {
    const auto resource = New<UEGameObjectResource>();
    EXPECT_FALSE(resource->GetKelvoComponent<MeshRenderer>());
    // The status is set by hand without an object. The getters need both, so they must return
    // nothing here instead of reaching through an empty handle.
    resource->ResStatus(ResStatus::OK);
    EXPECT_FALSE(resource->GetKelvoComponent<MeshRenderer>()) << "nor with the status alone";
    EXPECT_TRUE(resource->GetKelvoComponentsInChildren<MeshRenderer>(true).empty());
    const Handle<SceneObject> rock = SceneObject::Create("Rock");
    rock->AddComponent<MeshRenderer>();
    const Handle<SceneObject> pebble = SceneObject::Create("Pebble");
    pebble->AddComponent<MeshRenderer>();
    // The child is inactive, which separates the two searches below: 1 renderer without inactive
    // objects and 2 with them.
    pebble->GetTransform()->SetParent(rock->GetTransform());
    pebble->SetActive(false);
    resource->SetGameObject(rock);
    EXPECT_TRUE(resource->GetKelvoComponent<MeshRenderer>());
    EXPECT_EQ(resource->GetKelvoComponentsInChildren<MeshRenderer>(false).Count(), 1);
    EXPECT_EQ(resource->GetKelvoComponentsInChildren<MeshRenderer>(true).Count(), 2) << "the inactive child's too";
    EXPECT_TRUE(resource->AddKelvoComponent<TrailRenderer>());

    resource->PathName(Named("Data/a.bytes"));
    // These two are asserted because the refusals that follow prove something only while the
    // object is still held and the status alone has changed.
    ASSERT_EQ(resource->ResStatus(), ResStatus::NONE);
    ASSERT_EQ(resource->GameObject(), rock) << "a new path lets go of nothing";
    EXPECT_FALSE(resource->GetKelvoComponent<MeshRenderer>());
    EXPECT_TRUE(resource->GetKelvoComponentsInChildren<MeshRenderer>(false).empty());
    EXPECT_FALSE(resource->AddKelvoComponent<TrailRenderer>());

    const Handle<SceneObject> stone = SceneObject::Create("Stone");
    resource->SetGameObject(stone);
    // The former object is gone after a frame has run, so a handle to it must not be used once
    // another object has been adopted.
    RunFrames();
    EXPECT_FALSE(rock) << "the object held before";
    resource->DestoryObject();
    EXPECT_FALSE(resource->GameObject());
    EXPECT_FALSE(resource->Transform());
    EXPECT_EQ(resource->ResStatus(), ResStatus::NONE);
}

TEST_F(BuiltInMode, ObjectResourcesCancelFailAndAdopt) {
    AddContent("Effect/Fire.template", R"({"name": "Fire"})");
    AddContent("Data/a.bytes", "A");
    const auto resource = New<UEGameObjectResource>();
    int answers = 0;
    ResStatus heard = ResStatus::NONE;
    // Notes the status at the moment of the call as well as the number of calls, since a listener
    // that reads the resource must find the final status there.
    resource->OnResLoaded = [&] {
        ++answers;
        heard = resource->ResStatus();
    };
    resource->PathName(Named("Effect/Fire.template"));
    EXPECT_TRUE(resource->Load());
    // A second load while the first is under way is refused. Destroying the resource then
    // withdraws the request, so five frames later there is still no answer.
    EXPECT_FALSE(resource->Load());
    resource->Destroy();
    RunFrames(5);
    EXPECT_EQ(answers, 0);

    // The file exists and loads, but it holds data and no scene object, so the resource ends in
    // ERROR. The synchronous type makes the answer come before Load returns.
    resource->PathName(Named("Data/a.bytes"));
    resource->AsyncType(LOAD_ASYNC::SYNC);
    resource->Load();
    EXPECT_EQ(resource->ResStatus(), ResStatus::ERROR);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(heard, ResStatus::ERROR) << "the answer is heard after the scene object was tried";

    Testing::ScriptFixture lua;
    lua.Set("resource", resource);
    const Handle<SceneObject> rock = SceneObject::Create("Rock");
    // Scale and rotation are set to unusual values so that the reset on adoption can be seen: (2,
    // 3, 4) becomes (1, 1, 1), and the turn of 90 degrees becomes the identity.
    rock->GetTransform()->LocalScale(Vector3(2, 3, 4));
    rock->GetTransform()->LocalRotation(Quaternion::Euler(0, 90, 0));
    lua.Set("rock", rock);
    // Adopting an object destroys the one held before, so assigning the same object twice must be
    // recognised and leave it alive.
    EXPECT_TRUE(lua.Run("resource.GameObject = rock; resource.GameObject = rock; assert(resource:IsLoaded())"));
    EXPECT_EQ(lua.Eval<std::string>("resource.Transform.Name"), fmt::format("Rock{}", resource->GUID()));
    EXPECT_THAT(rock->GetTransform()->LocalScale(), Testing::IsAt(1, 1, 1));
    EXPECT_EQ(rock->GetTransform()->LocalRotation(), Quaternion::Identity());

    // Scripts set the path, read the status and hear each answer.
    EXPECT_TRUE(lua.Run(R"(
        local fire = RUDavado.UEGameObjectResource.New()
        heard = 0
        resource.OnResLoaded = function() heard = heard + 1 end
        fire.PathName = "Assets&Resources&Effect&Fire.template"
        assert(fire.ResStatus == RUDavado.ResStatus.NONE and fire.PathName:match("Fire"))
        fire:SetGameObjectState()
        fire.ResStatus = RUDavado.ResStatus.ERROR
        fire.PathName = "Assets&Resources&Effect&Fire.template"
        assert(fire.ResStatus == RUDavado.ResStatus.ERROR, "the same path keeps the status")
        fire.PathName = "Assets&Resources&Data&a.bytes"
        assert(fire.ResStatus == RUDavado.ResStatus.NONE, "a new path resets the status")
        assert(not RUDavado.UEObjectResource.New():IsLoaded()))"));
    // The script has replaced the C++ listener by its own function, so the failing load that
    // follows must be counted in the script's variable.
    resource->Destroy();
    resource->PathName(Named("Data/a.bytes"));
    resource->AsyncType(LOAD_ASYNC::SYNC);
    resource->Load();
    EXPECT_EQ(lua.Eval<int>("heard"), 1);

    resource->Destroy();
    resource->PathName(Named("Data/unknown.bytes"));
    // An unknown name is refused before any load is made, and so the status stays NONE. ERROR is
    // left for a load that ran and brought no usable object.
    EXPECT_FALSE(resource->Load()) << "no source knows it";
    EXPECT_EQ(resource->ResStatus(), ResStatus::NONE);
}

// Outside bundle mode the initialisation lists the built-in files: a facade that is only started knows none.
TEST_F(BuiltInMode, InitialisingTheFacadeListsTheBuiltInFiles) {
    AddContent("Data/a.bytes", "A");
    // A second facade beside the fixture's, so that the state between Start and InitResourceMan
    // can be seen. The test made it and therefore releases it at the end.
    const auto resources = New<UEResourceMan>();
    resources->Start();
    EXPECT_FALSE(resources->HasAsset(Named("Data/a.bytes")));
    EXPECT_TRUE(resources->InitResourceMan());
    EXPECT_TRUE(resources->HasAsset(Named("Data/a.bytes")));
    resources->Release();
}

TEST_F(BuiltInMode, TheFacadeLeavesPreloadsAndStayTypesToBundleModeAndRefusesEmptyNamesQuietly) {
    AddContent("Data/a.bytes", "A");
    const std::string name = Named("Data/a.bytes");
    const Ref<UEEditAssetMan> manager = RUDavadoRoot::ResMgrImp()->EditAssetMan();
    const auto listener = New<Listener>();
    // Neither refusal calls back, not even with null. That differs from a request for an unknown
    // file, which is answered with null, so here the return value is the only sign.
    EXPECT_FALSE(
        Resources()->PreloadAsset(name, listener->Callback(), LOADPRIORITY::NORMAL, ASSET_STAY_TYPE::USE_LIFE));
    EXPECT_FALSE(Resources()->GetAssetFromStreamingAssets("", listener->Callback(), WWWLOAD_TYPE::BYTES, false));
    RunFrames(3);
    EXPECT_THAT(listener->answers, testing::IsEmpty());
    EXPECT_FALSE(manager->GetLoadedAsset(name)) << "a preload outside bundle mode loads nothing";
    ASSERT_TRUE(Resources()->GetAsset(name, ASSET_STAY_TYPE::GAME_LIFE));
    // GAME_LIFE was asked for, but a synchronous load through the facade files the record with
    // USE_LIFE. Code that needs a longer stay cannot get it on this route.
    EXPECT_EQ(manager->GetLoadedAsset(name)->AssetStayType, ASSET_STAY_TYPE::USE_LIFE);
    // The stay type of a request is taken by a queued load only, and by a direct load of the manager.
    const std::string now = Named("Data/now.bytes"), queued = Named("Data/queued.bytes"),
                      direct = Named("Data/direct.bytes");
    for (const std::string& path : {"Data/now.bytes", "Data/queued.bytes", "Data/direct.bytes"})
        AddContent(path, path);
    Resources()->GetAsset(now, listener->Callback(), LOADPRIORITY::NORMAL, ASSET_STAY_TYPE::GAME_LIFE,
                          LOAD_ASYNC::SYNC);
    Resources()->GetAsset(queued, listener->Callback(), LOADPRIORITY::NORMAL, ASSET_STAY_TYPE::GAME_LIFE,
                          LOAD_ASYNC::ASYNC);
    ASSERT_TRUE(RunUntil([&] { return listener->answers.Count() == 2; }));
    ASSERT_TRUE(manager->LoadAssetSynchronous(direct, ASSET_STAY_TYPE::GAME_LIFE));
    EXPECT_EQ(manager->GetLoadedAsset(now)->AssetStayType, ASSET_STAY_TYPE::USE_LIFE);
    EXPECT_EQ(manager->GetLoadedAsset(queued)->AssetStayType, ASSET_STAY_TYPE::GAME_LIFE);
    EXPECT_EQ(manager->GetLoadedAsset(direct)->AssetStayType, ASSET_STAY_TYPE::GAME_LIFE);
    listener->answers.Clear();
    EXPECT_FALSE(Resources()->GetObjectInResources(name)) << "only in the editor";

    log.Clear();
    EXPECT_FALSE(Resources()->ReleaseAssetCallback("", listener->Callback()));
    EXPECT_FALSE(Resources()->ReleaseAssetCallbackForWWW("", listener->Callback()));
    EXPECT_EQ(log.Errors(), "");
    // The flag is switched off and still reads as true, because outside bundle mode readiness does
    // not depend on it.
    Resources()->IsReady(false);
    EXPECT_TRUE(Resources()->IsReady()) << "outside bundle mode";
    EXPECT_TRUE(Resources()->IsGameDataInit()) << "with no bundle map read";

    // The file arrives after the scan. Initialising a facade that is already ready returns true
    // without listing the files again, so this one stays unknown.
    content.Add("Data/late.bytes", "L");
    Resources()->IsReady(true);
    EXPECT_TRUE(Resources()->InitResourceMan());
    EXPECT_FALSE(Resources()->HasAsset(Named("Data/late.bytes"))) << "a second start scans nothing";
}

TEST_F(BuiltInMode, ScriptsRequestAndCancel) {
    AddContent("Data/a.bytes", "A");
    Testing::ScriptFixture lua;
    // The second function is passed once to request and once to withdraw. The withdrawal can
    // succeed only if both are recognised as the same callback, and the other request for the same
    // file must survive it.
    EXPECT_TRUE(lua.Run(R"(
        local R, name = RUDavado, "Assets&Resources&Data&a.bytes"
        local resources = R.RUDavadoRoot.ResMgr
        heard = ""
        local function kept(_, asset) heard = heard .. asset.Text end
        local function cancelled() heard = heard .. "cancelled" end
        resources:GetAssetForLua(name, kept, R.LOADPRIORITY.NORMAL, R.ASSET_STAY_TYPE.USE_LIFE, R.LOAD_ASYNC.ASYNC)
        resources:GetAsset(name, cancelled, 1, 0, 0)
        assert(resources:ReleaseAssetCallback(name, cancelled))
        assert(resources:GetAsset(name, R.ASSET_STAY_TYPE.USE_LIFE).Text == "A"))"));
    RunFrames(5);
    EXPECT_EQ(lua.Eval<std::string>("heard"), "A");
}

TEST_F(BuiltInMode, ReadsPackagedFilesAndAnswersEveryFailure) {
    folders.WritePackaged("a b.png", Png());
    folders.WritePackaged("table.txt", "key=value\n");
    const auto listener = New<Listener>();
    // Clears the former answers first, since the wait ends with the first entry in the list. The
    // object is returned so that each caller can check its type.
    const auto read = [&](const std::string& name, WWWLOAD_TYPE type) {
        listener->answers.Clear();
        Resources()->GetAssetFromStreamingAssets(name, listener->Callback(), type, false);
        EXPECT_TRUE(RunUntil([&] { return !listener->answers.empty(); })) << name;
        return listener->last;
    };
    // The name contains a space, which must survive the way to the file. The width of 3 shows that
    // the picture was decoded.
    EXPECT_EQ(As<Texture>(read("a b.png", WWWLOAD_TYPE::TEXTURE))->Width(), 3);
    // A text file asked for as a texture or a bundle, and a path that climbs out of the folder,
    // each get a null answer. The callback still comes, so nobody waits for ever.
    EXPECT_FALSE(read("table.txt", WWWLOAD_TYPE::TEXTURE));
    EXPECT_FALSE(read("table.txt", WWWLOAD_TYPE::BUNDLE));
    EXPECT_FALSE(read("../StreamingAssets/table.txt", WWWLOAD_TYPE::BYTES));
    // A packaged read takes the package's copy, never the downloaded one.
    folders.WriteData("Update/table.txt", "key=downloaded\n");
    const Ref<Host::SharedBytes> packaged = As<Host::SharedBytes>(read("table.txt", WWWLOAD_TYPE::BYTES));
    ASSERT_TRUE(packaged);
    EXPECT_EQ(std::string(packaged->bytes.begin(), packaged->bytes.end()), "key=value\n");

    const auto table = New<StringsMap>();
    // While the failed read is still answering, the table asks for the same name, and only then is
    // the file written. The new request must not join the read that has just failed, or the table
    // would never see "k=v".
    listener->then = [&] {
        table->LoadDataFromStreamingAssets("late.txt");
        folders.WritePackaged("late.txt", "k=v\n");
    };
    EXPECT_FALSE(read("late.txt", WWWLOAD_TYPE::BYTES));
    ASSERT_TRUE(RunUntil([&] { return table->IsLoadedFromStreamingAssets(); }));
    EXPECT_EQ(table->GetString("k"), "v");
}

TEST_F(BuiltInMode, PackagedReadsJoinOneRequestStartOneAFrameAndCountEachAnswer) {
    for (const std::string name : {"a", "b", "c", "d", "e"})
        folders.WritePackaged(name, name);
    const auto first = New<Listener>(), second = New<Listener>();
    const auto read = [&](const std::string& name, const Ref<Listener>& listener) {
        return Resources()->GetAssetFromStreamingAssets(name, listener->Callback(), WWWLOAD_TYPE::BYTES, false);
    };
    const Ref<UEWWWLoadingMan> queue = RUDavadoRoot::ResMgrImp()->WWWLoadingMan();
    WebRequest::HoldLocalReads(true);
    // Three requests for a make one read with two different callbacks, since the first listener's
    // second request adds nothing.
    EXPECT_TRUE(read("a", first));
    EXPECT_TRUE(read("a", first) && read("a", second)) << "they join the waiting read";
    for (const std::string name : {"b", "c", "d", "e"})
        EXPECT_TRUE(read(name, first));
    List<int> running;
    // One read starts in each frame until three are running, which gives 1, 2, 3 and then 3 again.
    // Of the five names, two are left waiting.
    for (int frame = 0; frame < 4; ++frame) {
        RunFrames();
        running.Add(queue->GetDownLoadingCount());
    }
    EXPECT_THAT(running, ElementsAre(1, 2, 3, 3));
    EXPECT_EQ(queue->GetWaitingCount(), 2);
    WebRequest::HoldLocalReads(false);
    ASSERT_TRUE(RunUntil([&] { return first->answers.Count() == 5; }));
    // Further frames let a repeated answer show itself, and let the second listener be served as
    // well.
    RunFrames(3);
    EXPECT_THAT(first->answers,
                testing::UnorderedElementsAre("a=object", "b=object", "c=object", "d=object", "e=object"));
    EXPECT_THAT(second->answers, ElementsAre("a=object"));

    const Ref<UEAsset> asset = RUDavadoRoot::ResMgrImp()->WWWMan()->GetLoadedAsset("a");
    ASSERT_TRUE(asset);
    // The count is 2, one for each listener that was answered. The repeated request of the first
    // listener adds none.
    EXPECT_EQ(asset->GetReference(), 2);
    EXPECT_TRUE(read("a", second));
    EXPECT_THAT(second->answers, ElementsAre("a=object", "a=object")) << "a file that is in answers at once";
    EXPECT_EQ(asset->GetReference(), 3);
    EXPECT_EQ(queue->GetDownLoadingCount() + queue->GetWaitingCount(), 0);
    // Three releases match the three references counted above. The record itself stays until the
    // scene is left.
    for (int i = 0; i < 3; ++i)
        Resources()->ReleaseAssetForWWW("a", false);
    Resources()->OnLeaveScene(false, true);
    EXPECT_FALSE(RUDavadoRoot::ResMgrImp()->WWWMan()->GetLoadedAsset("a")) << "leaving a scene releases it";
}

TEST_F(BuiltInMode, RetriesALoadThatHangsAndGivesUpAfterFiftyTries) {
    AddContent("Data/a.bytes", "A");
    AddContent("Data/b.bytes", "B");
    const auto listener = New<Listener>();
    LoadRequest::HoldLoader(true);
    Request("Data/a.bytes", listener);
    // A try is given up after 4 seconds, so two of them end within 8.1 s and leave the two lines
    // checked below.
    RunSeconds(8.1);
    EXPECT_EQ(log.Count("asest loading dead link: Assets&Resources&Data&a.bytes"), 2);
    EXPECT_EQ(log.Count(" loadcount: 1 loadtime; "), 1) << "each line counts the restarts so far";
    EXPECT_EQ(log.Count(" loadcount: 2 loadtime; "), 1);
    LoadRequest::HoldLoader(false);
    ASSERT_TRUE(RunUntil([&] { return !listener->answers.empty(); }));
    // Waits longer than one try, so that a late answer from one of the abandoned tries, or another
    // restart, would be noticed.
    RunSeconds(5);
    EXPECT_THAT(listener->answers, ElementsAre("a.bytes=A"));

    listener->answers.Clear();
    LoadRequest::HoldLoader(true);
    Request("Data/b.bytes", listener);
    // At 4 s a try, fifty tries fill these 200 s without an answer. The fifty-first line is due at
    // about 204 s, inside the 6 s that follow.
    RunSeconds(4 * 50);
    EXPECT_THAT(listener->answers, testing::IsEmpty());
    RunSeconds(6);
    LoadRequest::HoldLoader(false);
    // No frame has run since the loader was released, so this null came while the load was still
    // stuck.
    EXPECT_THAT(listener->answers, ElementsAre("b.bytes=null"));
    EXPECT_EQ(log.Count("asest loading dead link: Assets&Resources&Data&b.bytes"), 51);
    listener->answers.Clear();
    // Giving up does not mark the name as bad: a new request starts afresh and succeeds.
    Request("Data/b.bytes", listener);
    RunFrames(5);
    EXPECT_THAT(listener->answers, ElementsAre("b.bytes=B"));
}

TEST_F(BuiltInMode, GivesUpAPackagedReadThatHangs) {
    folders.WritePackaged("slow.txt", "late");
    const auto listener = New<Listener>();
    WebRequest::HoldLocalReads(true);
    Resources()->GetAssetFromStreamingAssets("slow.txt", listener->Callback(), WWWLOAD_TYPE::BYTES, false);
    // The limit is 15 s. Nothing may come at 14.9 s, and the null answer must be there at 15.1 s.
    RunSeconds(14.9);
    EXPECT_THAT(listener->answers, testing::IsEmpty());
    RunSeconds(0.2);
    EXPECT_THAT(listener->answers, ElementsAre("slow.txt=null"));
    EXPECT_EQ(log.Count("dead link: slow.txt"), 1);
    // The stuck read can now finish. Its listener has already been told null and must not hear a
    // second, contradicting answer.
    WebRequest::HoldLocalReads(false);
    RunFrames(10);
    EXPECT_THAT(listener->answers, ElementsAre("slow.txt=null")) << "a read that was given up answers no more";

    listener->answers.Clear();
    Resources()->GetAssetFromStreamingAssets("slow.txt", listener->Callback(), WWWLOAD_TYPE::BYTES, false);
    ASSERT_TRUE(RunUntil([&] { return !listener->answers.empty(); }));
    EXPECT_THAT(listener->answers, ElementsAre("slow.txt=object"));

    // The limit is of scaled time: at 100 times, frames of 20 ms pass it within 8 frames.
    folders.WritePackaged("slower.txt", "later");
    listener->answers.Clear();
    // A frame now lasts 2 scaled seconds: seven make 14, still below the limit of 15, and eight
    // make 16.
    Time::Scale(100);
    WebRequest::HoldLocalReads(true);
    Resources()->GetAssetFromStreamingAssets("slower.txt", listener->Callback(), WWWLOAD_TYPE::BYTES, false);
    RunFrames(9);
    EXPECT_THAT(listener->answers, ElementsAre("slower.txt=null"));

    // At 50 times each frame is a whole second, so the fifteenth reaches the limit exactly, and that is enough.
    listener->answers.Clear();
    Time::Scale(50);
    Resources()->GetAssetFromStreamingAssets("slower.txt", listener->Callback(), WWWLOAD_TYPE::BYTES, false);
    RunFrames(14);
    EXPECT_THAT(listener->answers, testing::IsEmpty());
    RunFrames();
    EXPECT_THAT(listener->answers, ElementsAre("slower.txt=null"));
    WebRequest::HoldLocalReads(false);
    // The time scale is global and would otherwise change how the tests that run later measure
    // their waits.
    Time::Scale(1);
}

TEST_F(BuiltInMode, TheWebQueueKeepsOneLoadANameAndReusesWhatItReleases) {
    folders.WritePackaged("a", "a");
    folders.WritePackaged("b", "b");
    const Ref<UEWWWLoadingMan> queue = RUDavadoRoot::ResMgrImp()->WWWLoadingMan();
    List<std::string> finished;
    // Adds a question mark to the name of a load that ended without a valid result, so one list
    // shows both the order and the outcome.
    const WWWLoadingCallback noted = [&](const std::string& name, const Ref<UEWWWLoading>& load) {
        finished.Add(name + (load->IsValid() ? "" : "?"));
    };
    const auto request = [&](const std::string& name, LOADPRIORITY priority) {
        UEWWWLoadParam param;
        param.Name = name;
        param.Priority = priority;
        param.FromStreamingAssets = true;
        param.AddCallBack(noted);
        return param;
    };
    WebRequest::HoldLocalReads(true);
    // The first name asked for is b, and both are at LOW. The later HIGH record for a moves it
    // ahead, and the NORMAL one after that must not bring it down again.
    EXPECT_TRUE(queue->AddLoader(request("b", LOADPRIORITY::LOW)));
    EXPECT_TRUE(queue->AddLoader(request("a", LOADPRIORITY::LOW)));
    EXPECT_FALSE(queue->AddLoader(request("a", LOADPRIORITY::HIGH)));
    EXPECT_FALSE(queue->AddLoader(request("a", LOADPRIORITY::NORMAL)));
    EXPECT_EQ(queue->GetWaiting("a")->Priority(), LOADPRIORITY::HIGH) << "a more urgent record replaces one waiting";
    RunFrames();
    const Ref<UEWWWLoading> first = queue->GetDownLoadingByIndex(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Name(), "a");
    EXPECT_FALSE(queue->AddLoader(request("a", LOADPRIORITY::HIGHEST))) << "nor is a running one asked for again";
    EXPECT_EQ(queue->GetWaitingCount(), 1);
    RunFrames();
    const Ref<UEWWWLoading> second = queue->GetDownLoadingByIndex(1);
    ASSERT_TRUE(second);
    WebRequest::HoldLocalReads(false);
    // Waits for the answers and also until both loads have been retired, because only then can the
    // queue hand them out again below.
    ASSERT_TRUE(RunUntil([&] { return finished.Count() == 2 && queue->GetDownLoadingCount() == 0; }));
    // The name a appears once although four records were offered for it: one waiting load was
    // made, and the others replaced its record or were refused.
    EXPECT_THAT(finished, testing::UnorderedElementsAre("a", "b"));

    // A released load serves the next request, with nothing of its former record.
    EXPECT_TRUE(queue->AddLoader(request("", LOADPRIORITY::LOW)));
    const Ref<UEWWWLoading> reused = queue->GetWaitForLoaderByIndex(0);
    EXPECT_TRUE(reused == first || reused == second);
    EXPECT_EQ(reused->Name(), "");
    EXPECT_EQ(reused->State, LoadState::Wait);
    ASSERT_TRUE(RunUntil([&] { return finished.Count() == 3 && queue->GetDownLoadingCount() == 0; }));
    EXPECT_EQ(finished.back(), "?") << "a load without a name ends at once";
    EXPECT_EQ(log.Count("load www BeginLoad  name is null "), 1);

    // Withdrawals: a callback is withdrawn only under its own name, and a withdrawal without one is an error.
    UEWWWLoadParam record = request("a", LOADPRIORITY::LOW);
    const auto listener = New<Listener>();
    record.AddAssetCallBack(listener->Callback());
    // The callback is registered, but under "a". A wrong or empty name must return false and leave
    // it in place, which the successful withdrawal afterwards confirms.
    EXPECT_FALSE(record.ReleaseAssetCallBack("b", listener->Callback()));
    EXPECT_FALSE(record.ReleaseAssetCallBack("", listener->Callback()));
    EXPECT_TRUE(record.ReleaseAssetCallBack("a", listener->Callback()));
    log.Clear();
    // Asked directly, the queue logs an empty name as an error, while the facade refuses it
    // without a word.
    EXPECT_FALSE(queue->ReleaseAssetCallback("", listener->Callback()));
    EXPECT_EQ(log.Count("ReleaseAssetCallback assetname:  func: AssetCallback"), 1);

    // A streaming-assets read can be withdrawn while it waits.
    WebRequest::HoldLocalReads(true);
    EXPECT_TRUE(Resources()->GetAssetFromStreamingAssets("a", listener->Callback(), WWWLOAD_TYPE::BYTES, false));
    EXPECT_TRUE(Resources()->ReleaseAssetCallbackForWWW("a", listener->Callback()));
    WebRequest::HoldLocalReads(false);
    RunFrames(5);
    EXPECT_THAT(listener->answers, testing::IsEmpty());

    // A read without a callback loads the file and logs nothing.
    log.Clear();
    EXPECT_TRUE(Resources()->GetAssetFromStreamingAssets("b", nullptr, WWWLOAD_TYPE::BYTES, false));
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(RUDavadoRoot::ResMgrImp()->WWWMan()->GetLoadedAsset("b")); }));
    RunFrames(2);
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(BuiltInMode, TheLeakProbeShowsItsCutSceneUntilRIsPressed) {
    Testing::WriteBundle(folders.WritePackaged("effecttest.bundle", ""),
                         {{"KSequencerData/EffectTest.template", R"({"name": "EffectTest"})"}});
    SceneObject::Create("Probe")->AddComponent<BundleLoader>();
    RunFrames();
    const Handle<SceneObject> shown = SceneObject::Find("EffectTest(Clone)");
    ASSERT_TRUE(shown);
    // T comes first and must leave the cut scene alone; R then removes it. The key is held for one
    // frame and released for another, so each press is seen once.
    for (const Key key : {Key::T, Key::R}) {
        Input::InjectKey(key, true);
        RunFrames();
        Input::InjectKey(key, false);
        RunFrames();
        EXPECT_EQ(static_cast<bool>(shown), key == Key::T);
    }
    EXPECT_EQ(log.Errors(), "");
}

using RenderAssets = BundleModeTest;

TEST_F(RenderAssets, BehavioursHideTheirRendererUntilTheyHaveLoaded) {
    // One bundle holds both assets, so the check for open bundles near the end covers the material
    // and the texture together.
    AddBundle("a", {{"Texture/Stone.png", Png()}, {"Effect/Glow.mat", R"({"shader": "Host/Unlit"})"}});
    ASSERT_TRUE(Start());
    const auto glowing = Testing::Spawn(R"({"components": [{"class": "MeshRenderer"}, {"class": "TrailRenderer"},
        {"class": "ParticleSystem"},
        {"class": "UEMaterialTextureConf", "TexturePathName": "Assets&Resources&Effect&Glow.mat"}]})");
    const auto renderer = glowing->GetComponent<MeshRenderer>();
    const auto bare =
        Testing::Spawn(R"({"components": [{"class": "MeshRenderer"}, {"class": "UEMaterialTextureConf"}]})");
    EXPECT_FALSE(renderer->Enabled());
    EXPECT_FALSE(glowing->GetComponent<ParticleSystem>()->Enabled());
    EXPECT_TRUE(bare->GetComponent<MeshRenderer>()->Enabled()) << "without a path it does nothing";
    RunFrames(10);
    EXPECT_TRUE(renderer->Enabled());
    EXPECT_TRUE(glowing->GetComponent<ParticleSystem>()->Enabled());
    EXPECT_EQ(glowing->GetComponent<TrailRenderer>()->SharedMaterial(), renderer->SharedMaterial());
    EXPECT_EQ(glowing->GetComponent<ParticleSystem>()->SharedMaterial(), renderer->SharedMaterial());
    EXPECT_TRUE(bare->GetComponent<MeshRenderer>()->Enabled());
    // The behaviour removes itself once its material is in place and has by then given its
    // reference back, so the count is 0 while three renderers still use the material.
    EXPECT_FALSE(glowing->GetComponent<UEMaterialTextureConf>());
    EXPECT_EQ(References("Effect/Glow.mat"), 0);

    const auto textured = Testing::Spawn(R"({"components": [{"class": "MeshRenderer"}, {"class": "UETextureConfig",
        "TextureArray": [{"MaterialName": "Glo", "TextureName": "_MainTex",
                          "TexturePathName": "Assets&Resources&Texture&Stone.png"}]}]})");
    // The entry looks for a material whose name contains "Glo", so the renderer needs the loaded
    // Glow material before the texture arrives.
    textured->GetComponent<MeshRenderer>()->SharedMaterial(renderer->SharedMaterial());
    RunFrames();
    EXPECT_FALSE(textured->GetComponent<MeshRenderer>()->Enabled());
    RunFrames(10);
    EXPECT_TRUE(textured->GetComponent<MeshRenderer>()->Enabled());
    // This behaviour, unlike the one for materials, keeps its reference for as long as its object
    // lives.
    EXPECT_EQ(References("Texture/Stone.png"), 1);

    Objects::DestroyNow(textured);
    // The clock is moved on so that records that are no longer used are due for release when the
    // scene is left.
    Time::Advance(400);
    Resources()->OnLeaveScene(false, true);
    RunFrames(2);
    EXPECT_THAT(OpenBundles(), testing::IsEmpty());
    // A count of -1 means that there is no record any more, as opposed to 0 for a record that
    // nobody holds.
    EXPECT_EQ(References("Texture/Stone.png"), -1);
    EXPECT_EQ(renderer->SharedMaterial()->MainTexture()->Width(), 3) << "what is on a renderer outlives its record";
    EXPECT_EQ(log.Errors(), "");
}

/// A quad of a metre and a half at `x`, drawn in white through a material of that name.
Handle<MeshRenderer> WhiteQuad(const std::string& material, float x) {
    const auto object = SceneObject::Create("Quad");
    object->GetTransform()->Position({x, 0, 0});
    object->GetTransform()->LocalScale(Vector3::One() * 0.9f);
    const auto renderer = object->AddComponent<MeshRenderer>();
    renderer->mesh = Mesh::Quad();
    // Every quad gets a material of its own, so a texture set on one does not appear on another.
    // The name matters, since the texture configuration looks for its materials by it.
    const auto white = New<Material>(Shader::Find(Shader::kUnlit));
    white->Name(material);
    white->MainColor(Color::White());
    renderer->SharedMaterial(white);
    return renderer;
}

/// The behaviour loads as it wakes, so its path is set while its object is inactive.
void AddMaterialConf(const Handle<MeshRenderer>& renderer, const std::string& path) {
    const Handle<SceneObject> object = renderer->GetSceneObject();
    object->SetActive(false);
    object->AddComponent<UEMaterialTextureConf>()->TexturePathName = Named(path);
    object->SetActive(true);
}

Ref<MaterialTextureArray> TextureEntry(const std::string& part, const std::string& property, const std::string& path) {
    const auto entry = New<MaterialTextureArray>();
    // This need not be the whole name of a material; a part that occurs in it is enough for a
    // match.
    entry->MaterialName = part;
    entry->TextureName = property;
    entry->TexturePathName = Named(path);
    return entry;
}

std::string RedPng() {
    // Two pixels wide, which tells it apart from the picture of 3 pixels and from the single-pixel
    // texture used as an old value below.
    const auto texture = New<Texture>(2, 2);
    texture->SetPixels(List<Color>(4, Color(1, 0, 0)));
    const Bytes file = texture->EncodePng();
    return {file.begin(), file.end()};
}

TEST_F(RenderAssets, TheBehavioursAskForTheirAssetsAtNormalPriority) {
    // The two assets lie in different bundles, so each behaviour's request has an entry of its own
    // in the queue.
    AddBundle("a", {{"Texture/Stone.png", Png()}});
    AddBundle("b", {{"Effect/Glow.mat", R"({"shader": "Host/Unlit"})"}});
    ASSERT_TRUE(Start());
    LoadRequest::HoldLoader(true);
    Testing::Spawn(R"({"components": [{"class": "MeshRenderer"}, {"class": "UETextureConfig",
        "TextureArray": [{"MaterialName": "Glo", "TextureName": "_MainTex",
                          "TexturePathName": "Assets&Resources&Texture&Stone.png"}]}]})");
    Testing::Spawn(R"({"components": [{"class": "MeshRenderer"},
        {"class": "UEMaterialTextureConf", "TexturePathName": "Assets&Resources&Effect&Glow.mat"}]})");
    RunFrames();
    const Ref<UEBundleLoadingMan> queue = Resources()->BundleLoadingMan();
    List<LOADPRIORITY> priorities;
    // Running and waiting loads are both collected, so the result does not depend on how many of
    // them the queue has started after one frame.
    for (int i = 0; i < queue->GetDownLoadingCount(); ++i)
        priorities.Add(queue->GetDownLoadingByIndex(i)->Priority());
    for (int i = 0; i < queue->GetWaitingCount(); ++i)
        priorities.Add(queue->GetWaitForLoaderByIndex(i)->Priority());
    EXPECT_THAT(priorities, ElementsAre(LOADPRIORITY::NORMAL, LOADPRIORITY::NORMAL));
    LoadRequest::HoldLoader(false);
}

TEST_F(RenderAssets, TheTextureConfigurationHidesOneRendererOfTheKindItPrefers) {
    AddBundle("a", {{"Texture/Stone.png", Png()}});
    ASSERT_TRUE(Start());
    LoadRequest::HoldLoader(true);
    const List<std::string> kinds{"ParticleSystem", "MeshRenderer", "TrailRenderer", "SkinnedMeshRenderer"};
    // Each round drops the first kind from the list. With all four present the particle system is
    // hidden, then the mesh renderer, and in the last round the skinned one, which is alone.
    for (int first = 0; first < kinds.Count(); ++first) {
        std::string components;
        for (int i = first; i < kinds.Count(); ++i)
            components += R"({"class": ")" + kinds[i] + R"("}, )";
        const auto object = Testing::Spawn(R"({"components": [)" + components + R"({"class": "UETextureConfig",
            "TextureArray": [{"MaterialName": "Glo", "TextureName": "_MainTex",
                              "TexturePathName": "Assets&Resources&Texture&Stone.png"}]}]})");
        RunFrames();
        std::string hidden;
        for (const Handle<Renderer>& renderer : object->GetComponents<Renderer>()) {
            // The names of all hidden renderers are joined, so hiding a second one would make the
            // text longer and fail the comparison.
            if (!renderer->Enabled())
                hidden += renderer->GetType().name;
        }
        EXPECT_EQ(hidden, kinds[first]);
    }
    LoadRequest::HoldLoader(false);
}

TEST_F(RenderAssets, TexturesAndMaterialsShowInPixelsOnlyOnceTheyHaveArrived) {
    AddBundle("a", {{"Texture/Red.png", RedPng()},
                    {"Effect/Green.mat", R"({"shader": "Host/Unlit", "properties": {"_Color": [0, 1, 0]}})"}});
    ASSERT_TRUE(Start());
    Testing::TestScreen screen;
    const auto camera = Testing::AddBlackOrthographicCamera("Camera", {0, 0, -10}, 1);
    const Handle<MeshRenderer> textured = WhiteQuad("StoneSkin", -0.5f);
    // The entries may be set after the component has been added, because this behaviour does not
    // read them until later. The one for materials loads as it wakes and needs its path
    // beforehand.
    textured->GetSceneObject()->AddComponent<UETextureConfig>()->TextureArray = {
        TextureEntry("Stone", "_MainTex", "Texture/Red.png")};
    const Handle<MeshRenderer> coloured = WhiteQuad("Plain", 0.5f);
    AddMaterialConf(coloured, "Effect/Green.mat");

    LoadRequest::HoldLoader(true);
    RunFrames(3);
    Picture waiting = Testing::TestScreen::Draw();
    EXPECT_EQ(Testing::CountPixels(waiting, testing::Not(Testing::Shows(Color::Black()))), 0)
        << "both hide until loaded";
    LoadRequest::HoldLoader(false);
    RunFrames(10);
    const Picture loaded = Testing::TestScreen::Draw();
    Testing::TestScreen::Save(loaded, "texture-and-material-configuration");
    // Both quads start out white, so red and green can come only from the loaded texture and the
    // loaded material.
    EXPECT_THAT(Testing::PixelShowing(loaded, *camera, {-0.5f, 0, 0}), Testing::Shows(Color(1, 0, 0)));
    EXPECT_THAT(Testing::PixelShowing(loaded, *camera, {0.5f, 0, 0}), Testing::Shows(Color(0, 1, 0)));
    // The single pixels above could be hit by chance; these counts ask for a whole area in each
    // colour.
    EXPECT_GT(Testing::CountPixels(loaded, Testing::Shows(Color(1, 0, 0))), 200);
    EXPECT_GT(Testing::CountPixels(loaded, Testing::Shows(Color(0, 1, 0))), 200);
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(RenderAssets, TextureEntriesMatchByAPartOfTheMaterialNameAndGiveBackWhatTheyReceived) {
    AddBundle("a", {{"Texture/Red.png", RedPng()},
                    {"Texture/Late.png", RedPng()},
                    {"Texture/Other.png", RedPng()},
                    {"Effect/NotATexture.mat", R"({"shader": "Host/Unlit"})"}});
    ASSERT_TRUE(Start());
    const auto configure = [](const Handle<MeshRenderer>& renderer, List<Ref<MaterialTextureArray>> entries) {
        const auto config = renderer->GetSceneObject()->AddComponent<UETextureConfig>();
        config->TextureArray = std::move(entries);
        return config;
    };
    const Handle<MeshRenderer> suffixed = WhiteQuad("RedStoneSkin", 0);
    configure(suffixed, {TextureEntry("Stone", "_MainTex", "Texture/Red.png")});
    const Handle<MeshRenderer> twoPaths = WhiteQuad("Stone", 0);
    configure(twoPaths, {TextureEntry("Stone", "_MainTex", "Texture/Red.png"),
                         TextureEntry("Stone", "_MainTex", "Texture/Other.png")});
    const Handle<MeshRenderer> wrong = WhiteQuad("Other", 0);
    configure(wrong, {TextureEntry("Stone", "_MainTex", "Texture/Red.png")});
    const Handle<MeshRenderer> noProperty = WhiteQuad("Stone", 0);
    configure(noProperty, {TextureEntry("Stone", "_NoSuchTex", "Texture/Red.png")});
    const Handle<MeshRenderer> cleared = WhiteQuad("Stone", 0);
    // The material starts with a texture, so that the later check for none shows that the wrong
    // kind of object really overwrote it.
    cleared->SharedMaterial()->MainTexture(New<Texture>(1, 1));
    configure(cleared, {TextureEntry("Stone", "_MainTex", "Effect/NotATexture.mat")});
    const Handle<MeshRenderer> empty = WhiteQuad("Stone", 0);
    configure(empty, {});
    const Handle<MeshRenderer> gap = WhiteQuad("Stone", 0);
    // The material to be changed is in the second slot, behind an empty one, so the search must go
    // on past the gap.
    gap->materials = {nullptr, gap->SharedMaterial()};
    configure(gap, {TextureEntry("Stone", "_MainTex", "Texture/Other.png")});
    // A mark set on the template counts for nothing: the entry waits for its own texture, which never comes.
    const Handle<MeshRenderer> marked = WhiteQuad("Stone", 0);
    const Ref<MaterialTextureArray> preset = TextureEntry("Stone", "_MainTex", "Texture/Nowhere.png");
    preset->Loaded = true;
    configure(marked, {TextureEntry("Stone", "_MainTex", "Texture/Other.png"), preset});
    const Handle<SceneObject> bare = SceneObject::Create("Bare");
    bare->AddComponent<UETextureConfig>()->TextureArray = {TextureEntry("Stone", "_MainTex", "Texture/Red.png")};
    RunFrames(10);
    EXPECT_EQ(log.Count("set render enable error :Bare"), 1) << "an object without a renderer";

    EXPECT_TRUE(suffixed->Enabled()) << "the part occurs in the name";
    EXPECT_EQ(suffixed->SharedMaterial()->MainTexture()->Width(), 2);
    EXPECT_TRUE(twoPaths->Enabled()) << "each answer marks the entry of its own path";
    // The texture has arrived, but no material matches, or the material lacks the property. The
    // entry then never counts as loaded, and the renderer stays hidden.
    EXPECT_FALSE(wrong->Enabled());
    EXPECT_FALSE(noProperty->Enabled());
    EXPECT_TRUE(cleared->Enabled()) << "an object that is no texture still counts as loaded";
    EXPECT_FALSE(cleared->SharedMaterial()->MainTexture());
    EXPECT_TRUE(empty->Enabled()) << "nothing to load hides nothing";
    EXPECT_TRUE(gap->Enabled()) << "an empty material slot is passed over";
    EXPECT_FALSE(marked->Enabled());
    EXPECT_EQ(log.Count("get mat error by mat name: Other texname: " + Named("Texture/Red.png")), 1);
    EXPECT_EQ(log.Count("mat not has property by mat name: Stone texname: " + Named("Texture/Red.png")), 1);
    // Five objects asked for this texture: suffixed, twoPaths, wrong, noProperty and the bare one.
    // The last three could not use it but hold a reference all the same, until they are destroyed.
    EXPECT_EQ(References("Texture/Red.png"), 5);
    Objects::DestroyNow(suffixed->GetSceneObject());
    EXPECT_EQ(References("Texture/Red.png"), 4) << "one reference for each answer received";

    LoadRequest::HoldLoader(true);
    const Handle<MeshRenderer> early = WhiteQuad("Stone", 0);
    configure(early, {TextureEntry("Stone", "_MainTex", "Texture/Late.png")});
    RunFrames(2);
    // Destroyed while its request is still held, before any answer. The count may then be 0 or -1,
    // depending on whether a record was made, but never 1.
    Objects::DestroyNow(early->GetSceneObject());
    LoadRequest::HoldLoader(false);
    RunFrames(10);
    EXPECT_LE(References("Texture/Late.png"), 0) << "a withdrawn request holds nothing";
    log.Clear();

    // The texture property of a path is that of its first entry.
    const Handle<MeshRenderer> named = WhiteQuad("Stone", 0);
    const auto config = configure(named, {TextureEntry("Stone", "_MainTex", "Texture/Red.png"),
                                          TextureEntry("Stone", "_Detail", "Texture/Other.png"),
                                          TextureEntry("Moss", "_Moss", "Texture/Other.png")});
    // Two entries have this path, and the first in the list decides. A path that no entry has
    // gives an empty optional and not an empty string.
    EXPECT_EQ(config->GetTextureName(Named("Texture/Other.png")), "_Detail");
    EXPECT_EQ(config->GetTextureName(Named("Texture/None.png")), std::nullopt);
    Objects::DestroyNow(named->GetSceneObject());
}

TEST_F(RenderAssets, AMaterialThatCannotBeLoadedLeavesTheRendererHiddenAndScriptsCanHookTheAnswer) {
    AddBundle("a", {{"Effect/Green.mat", R"({"shader": "Host/Unlit"})"}, {"Texture/Red.png", RedPng()}});
    ASSERT_TRUE(Start());
    Testing::ScriptFixture lua;
    // The hook runs after each answer that the material behaviour receives, the failed one
    // included, so the two objects below bring the count to 2.
    ASSERT_TRUE(lua.Run("answers = 0 Hooks.After('RUDavado.UEMaterialTextureConf.OnLoadTexture', "
                        "function() answers = answers + 1 end)"));
    EXPECT_FALSE(lua.Eval<bool>("(pcall(Hooks.Id, 'RUDavado.UETextureConfig.OnLoadTexture'))"))
        << "the texture configuration has no hooks";

    const Handle<MeshRenderer> renderer = WhiteQuad("Plain", 0);
    AddMaterialConf(renderer, "Texture/Red.png");
    const Handle<MeshRenderer> good = WhiteQuad("Plain", 0);
    AddMaterialConf(good, "Effect/Green.mat");
    RunFrames(10);
    EXPECT_EQ(lua.Eval<int>("answers"), 2);
    EXPECT_FALSE(renderer->Enabled()) << "a texture is no material";
    EXPECT_FALSE(renderer->GetSceneObject()->GetComponent<UEMaterialTextureConf>());
    EXPECT_EQ(References("Texture/Red.png"), 0) << "given back once, on the failure, and not again when removed";
    EXPECT_TRUE(good->Enabled());
    EXPECT_EQ(References("Effect/Green.mat"), 0);

    // A failed answer gives the path back at once, before the behaviour goes at the end of the frame.
    const auto failed = WhiteQuad("Plain", 0)->GetSceneObject()->AddComponent<UEMaterialTextureConf>();
    failed->TexturePathName = Named("Texture/Red.png");
    Fetch("Texture/Red.png");
    failed->OnLoadTexture(Named("Texture/Red.png"), nullptr);
    EXPECT_EQ(failed->TexturePathName, "");
    EXPECT_EQ(References("Texture/Red.png"), 0);
}

TEST_F(RenderAssets, AMaterialConfigurationWithdrawnWhileWaitingGivesBackNothing) {
    AddBundle("a", {{"Effect/Green.mat", R"({"shader": "Host/Unlit"})"}, {"Texture/Red.png", RedPng()}});
    ASSERT_TRUE(Start());
    // This texture lies in the same bundle as the material, so that bundle has been used once
    // before the loader is held.
    Fetch("Texture/Red.png");
    LoadRequest::HoldLoader(true);
    const Handle<MeshRenderer> renderer = WhiteQuad("Plain", 0);
    AddMaterialConf(renderer, "Effect/Green.mat");
    RunFrames();
    // Meanwhile a synchronous load files the record that the waiting request will find.
    ASSERT_TRUE(Resources()->GetAsset(Named("Effect/Green.mat"), ASSET_STAY_TYPE::USE_LIFE));
    // The one reference belongs to the synchronous load. It is asserted so that the next count can
    // show whether the withdrawn request wrongly gave back a reference that was not its own.
    ASSERT_EQ(References("Effect/Green.mat"), 1);
    Objects::DestroyNow(renderer->GetSceneObject());
    EXPECT_EQ(References("Effect/Green.mat"), 1) << "the withdrawn request took no reference";
    LoadRequest::HoldLoader(false);
    RunFrames(3);
}

} // namespace
} // namespace RUDavado
