#include "ResourceTest.h"

#include "attack/effect/UEEffect.h"
#include "client/RUDavadoUtil.h"
#include "entity/UEEntity.h"
#include "entity/UEEntityParam.h"
#include "files/UETextFile.h"
#include "host/object/Time.h"
#include "resource/UECachedItemMan.h"
#include "support/Files.h"

namespace RUDavado {
namespace {

class CachedItems : public Testing::EngineTest {
protected:
    /// An immediate, synchronous request for a small effect template.
    UEEntityParam FireRequest() {
        AddContent("Effect/Fire.template", R"({"name": "Fire"})");
        UEEntityParam request(Named("Effect/Fire.template"));
        request.LoadType = UEENTITY_LOAD_TYPE::NO_WAITING;
        request.AsyncType = LOAD_ASYNC::SYNC;
        return request;
    }
};

TEST_F(CachedItems, AFullListMakesNoEntityButStillReusesOne) {
    const UEEntityParam request = FireRequest();
    const auto items = New<UECachedItemMan>(request.PathName, 2);
    items->MaxSingleItem = 20;

    Ref<UEEntity> last;
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(last = items->TouchItemData<UEEntity>(request));
    EXPECT_FALSE(items->TouchItemData<UEEntity>(request));

    const Handle<SceneObject> object = last->GameObject();
    ASSERT_TRUE(items->CacheItemData(last, nullptr));
    EXPECT_EQ(items->CleaningupUnuseItemData(5), 4);
    EXPECT_EQ(items->GetCachedCount(), 19);
    EXPECT_EQ(items->TouchItemData<UEEntity>(request), last);
    EXPECT_TRUE(object && last->GameObject() == object);
    EXPECT_EQ(items->GetCachedCount(), 20);
    items->Release();
}

TEST_F(CachedItems, IdleItemsGoAsideAfterAMinuteAboveThreeAndAreReleasedByTheKeepCount) {
    const UEEntityParam request = FireRequest();
    const auto items = New<UECachedItemMan>(request.PathName, 2);
    List<Ref<UEEntity>> entities;
    for (int i = 0; i < 5; ++i)
        entities.Add(items->TouchItemData<UEEntity>(request));
    for (const Ref<UEEntity>& entity : entities)
        ASSERT_TRUE(items->CacheItemData(entity, nullptr));
    const auto counts = [&] { return std::pair{items->GetCachedCount(), items->GetTotalCount()}; };

    RunSeconds(59);
    items->LateUpdate(true);
    EXPECT_EQ(counts(), std::pair(5, 5)) << "idle for less than a minute";
    RunSeconds(1.5);
    items->LateUpdate(false);
    EXPECT_EQ(counts(), std::pair(5, 5)) << "only the effect pool's late step sets aside";
    items->LateUpdate(true);
    items->LateUpdate(true);
    EXPECT_EQ(counts(), std::pair(3, 5)) << "three always stay";
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(bool(items->GetCachedItem(entities[i]->GUID())), i < 3) << "the last go aside first: " << i;

    EXPECT_TRUE(items->ReleaseItemData(false));
    EXPECT_EQ(counts(), std::pair(3, 4));
    EXPECT_TRUE(items->ReleaseItemData(false)) << "fewer than the keep count wait: none goes";
    EXPECT_EQ(counts(), std::pair(3, 4));
    EXPECT_FALSE(items->ReleaseItemData(true)) << "releasing all answers false";
    EXPECT_EQ(counts(), std::pair(3, 3));
    EXPECT_FALSE(items->ReleaseItemData(false)) << "nothing waits";

    const Ref<UEEntity> used = items->TouchItemData<UEEntity>(request);
    EXPECT_EQ(items->OnLeaveScene(), 1) << "an entity in use stays, free ones of a use's life go";
    EXPECT_EQ(counts(), std::pair(1, 1));
    ASSERT_TRUE(items->CacheItemData(used, nullptr));
    EXPECT_EQ(items->OnLeaveScene(), 0);
    EXPECT_EQ(items->GetTotalCount(), 0);
}

TEST_F(CachedItems, WaitingEntitiesOfAListStartTheirLoadsATenthOfASecondApart) {
    UEEntityParam request = FireRequest();
    request.LoadType = UEENTITY_LOAD_TYPE::WAITING;
    const auto items = New<UECachedItemMan>(request.PathName, 2);
    items->RequiredDeferredLoading = true;
    List<Ref<UEEntity>> entities;
    for (int i = 0; i < 3; ++i)
        entities.Add(items->TouchItemData<UEEntity>(request));
    const auto started = [&] {
        return std::ranges::count_if(entities,
                                     [](const auto& e) { return e->LoadType != UEENTITY_LOAD_TYPE::WAITING; });
    };
    List<int> steps;
    for (const float step : {0.05f, 0.06f, 0.05f, 0.04f, 0.02f, 0.3f, 0.3f}) {
        items->Update(step);
        steps.Add(static_cast<int>(started()));
    }
    EXPECT_THAT(steps, testing::ElementsAre(0, 1, 1, 1, 2, 3, 3));
    items->Release();
}

TEST_F(CachedItems, TheItemListHasAHeadAndAFootForEachList) {
    const UEEntityParam request = FireRequest();
    const auto items = New<UECachedItemMan>(request.PathName, 2);
    UEEntityParam lasting = request;
    lasting.StayType = ASSET_STAY_TYPE::GAME_LIFE;
    const Ref<UEEntity> kept = items->TouchItemData<UEEntity>(lasting);
    const Ref<UEEntity> given = items->TouchItemData<UEEntity>(request);
    ASSERT_TRUE(kept && given && items->CacheItemData(given, nullptr));

    Testing::TempFolder folder;
    const auto file = New<UETextFile>();
    items->SaveItems(nullptr);
    ASSERT_TRUE(file->OpenWrite(folder.Path("items.txt"), OPEN_MODE::OPEN_WRITE_CREATE));
    items->SaveItems(file);
    file->Close();
    const std::string text = Testing::ReadFile(folder.Path("items.txt"));
    const std::string entry =
        "(entityname: " + request.PathName + " guid: [0-9]+ inuse: (True|False) stay: [A-Z_]+\n)*";
    EXPECT_THAT(text, testing::MatchesRegex("\uFEFF-----------------Begin cached items-------------------\n" + entry +
                                            "-----------------end cached items-------------------\n\n+"
                                            "-----------------Begin release items-------------------\n" +
                                            entry + "-----------------end release items-------------------\n"));
    EXPECT_THAT(text, testing::HasSubstr(" inuse: True stay: GAME_LIFE\n"));
    EXPECT_THAT(text, testing::HasSubstr(" inuse: False stay: USE_LIFE\n"));
    items->Release();
}

TEST_F(CachedItems, ACallbackThatReleasesTheWholeListDuringATickEndsTheOthersAndFreesThemAfterIt) {
    UEEntityParam request = FireRequest();
    const auto items = New<UECachedItemMan>(request.PathName, 2);
    std::array<int, 3> heard{};
    for (int i = 0; i < 3; ++i) {
        request.OnLoadResource.Set([&, i](const UEEntityMessageParam&) {
            ++heard[i];
            // Every item and entity of the list goes, the ones that the tick has not reached yet among them.
            if (i == 0)
                items->Release();
        });
        ASSERT_TRUE(items->TouchItemData<UEEntity>(request));
    }
    const int64_t before = Object::LiveObjectCount();

    items->Update(0);
    EXPECT_EQ(heard, (std::array{1, 0, 0})) << "a released entity's message is dropped";
    EXPECT_EQ(items->GetTotalCount(), 0);
    EXPECT_LT(Object::LiveObjectCount(), before) << "what the tick held is freed once it ends";
    items->LateUpdate(false);
    items->Update(0);
}

TEST_F(CachedItems, TheEffectPoolRefusesTheTwentyFirstEffectOfAPathAndReusesAGivenBackOne) {
    AddContent("Effect/Fire.template", R"({"name": "Fire"})");
    AddContent("Effect/Smoke.template", R"({"name": "Smoke"})");
    const std::string fire = Named("Effect/Fire.template");
    List<Ref<UEEffect>> effects;
    for (int i = 0; i < 21; ++i)
        effects.Add(RUDavadoUtil::LoadEffect(fire, ASSET_STAY_TYPE::USE_LIFE, false, false));
    EXPECT_TRUE(std::all_of(effects.begin(), effects.end() - 1, [](const auto& effect) { return bool(effect); }));
    EXPECT_FALSE(effects.back());
    EXPECT_TRUE(RUDavadoUtil::LoadEffect(Named("Effect/Smoke.template"), ASSET_STAY_TYPE::USE_LIFE, false, false))
        << "the ceiling is for each path";

    RUDavadoUtil::CacheEffect(effects[4]);
    EXPECT_EQ(RUDavadoUtil::LoadEffect(fire, ASSET_STAY_TYPE::USE_LIFE, false, false), effects[4]);
    EXPECT_FALSE(RUDavadoUtil::LoadEffect(fire, ASSET_STAY_TYPE::USE_LIFE, false, false));
}

// Who asks at the ceiling, or asks for an item that no one else may take, is served from the release list or gets an
// item that is filed there; the release list does not count against the ceiling.
TEST_F(CachedItems, TheReleaseListServesCappedRequestsAndHoldsTheItemsMadeForThem) {
    UEEntityParam request = FireRequest();
    const auto items = New<UECachedItemMan>(request.PathName, 2);
    items->MaxSingleItem = 2;
    const auto counts = [&] { return std::pair{items->GetCachedCount(), items->GetTotalCount()}; };

    Time::Advance(5);
    const Ref<UEEntity> plain = items->TouchItemData<UEEntity>(request);
    EXPECT_FLOAT_EQ(items->AccessTime, static_cast<float>(Time::RealSeconds())) << "a new item stamps the list";
    request.IsMaxCount = true;
    const Ref<UEEntity> capped = items->TouchItemData<UEEntity>(request);
    request.IsMaxCount = false;
    request.NonReusable = true;
    const Ref<UEEntity> single = items->TouchItemData<UEEntity>(request);
    request.NonReusable = false;
    ASSERT_TRUE(plain && capped && single);
    EXPECT_EQ(counts(), std::pair(1, 3));
    EXPECT_EQ(items->GetDebugInfo(), request.PathName + " totalcount: 3 cachedcount: 1 releasecount: 2\n");

    // A non-reusable item is never handed out again; a capped one is, and stays where it is.
    ASSERT_TRUE(items->CacheItemData(single, nullptr) && items->CacheItemData(capped, nullptr));
    request.IsMaxCount = true;
    EXPECT_EQ(items->TouchItemData<UEEntity>(request), capped);
    EXPECT_EQ(counts(), std::pair(1, 3));
    ASSERT_TRUE(items->CacheItemData(capped, nullptr));
    request.IsMaxCount = false;
    EXPECT_EQ(items->TouchItemData<UEEntity>(request), capped)
        << "an uncapped request takes it back to the cached list";
    EXPECT_EQ(counts(), std::pair(2, 3));
    EXPECT_EQ(items->GetCachedItem(capped->GUID())->LastAccess(), 3) << "made, and handed out twice";
    EXPECT_FALSE(items->TouchItemData<UEEntity>(request)) << "at the ceiling of 2";

    // Set aside, an item counts its hand-outs anew.
    ASSERT_TRUE(items->CacheItemData(capped, nullptr));
    EXPECT_EQ(items->CleaningupUnuseItemData(1), 0);
    EXPECT_EQ(counts(), std::pair(1, 3));
    request.IsMaxCount = true;
    EXPECT_EQ(items->TouchItemData<UEEntity>(request), capped);
    ASSERT_TRUE(items->CacheItemData(capped, nullptr));
    request.IsMaxCount = false;
    EXPECT_EQ(items->TouchItemData<UEEntity>(request), capped);
    EXPECT_EQ(items->GetCachedItem(capped->GUID())->LastAccess(), 2);

    // One cached item in use, and two aside, one of them in use: the ceiling of 2 counts only the cached list.
    ASSERT_TRUE(items->CacheItemData(capped, nullptr));
    EXPECT_EQ(items->CleaningupUnuseItemData(1), 0);
    request.IsMaxCount = true;
    EXPECT_EQ(items->TouchItemData<UEEntity>(request), capped);
    request.IsMaxCount = false;
    const Ref<UEEntity> made = items->TouchItemData<UEEntity>(request);
    EXPECT_TRUE(made && made != capped && made != single);
    EXPECT_EQ(counts(), std::pair(2, 4));
    items->Release();

    // Lists sort by the time they last made an item, the earlier first.
    const auto later = New<UECachedItemMan>(request.PathName, 2);
    later->AccessTime = items->AccessTime + 1;
    EXPECT_EQ(UECachedItemMan::SortByTime(items, later), -1);
    EXPECT_EQ(UECachedItemMan::SortByTime(later, items), 1);
    EXPECT_EQ(UECachedItemMan::SortByTime(items, items), 0);
}

// The clean-up batch spends its budget on free items, first to last; scene exit and memory clean-up go by stay type.
TEST_F(CachedItems, CleanUpsSpendTheirBudgetAndSceneExitAndMemoryCleanUpKeepByStayType) {
    using enum ASSET_STAY_TYPE;
    UEEntityParam request = FireRequest();
    const auto items = New<UECachedItemMan>(request.PathName, 2);
    const auto make = [&](ASSET_STAY_TYPE stay) {
        request.StayType = stay;
        return items->TouchItemData<UEEntity>(request);
    };

    // Clean-up: the item in use is passed over, and the budget of 2 is spent on the next two.
    const Ref<UEEntity> used = make(USE_LIFE);
    List<Ref<UEEntity>> free;
    for (int i = 0; i < 3; ++i)
        free.Add(make(USE_LIFE));
    for (const Ref<UEEntity>& entity : free)
        ASSERT_TRUE(items->CacheItemData(entity, nullptr));
    EXPECT_EQ(items->CleaningupUnuseItemData(2), 0);
    EXPECT_EQ(items->GetCachedCount(), 2);
    EXPECT_EQ(items->GetItemData<UEEntity>(), used);
    EXPECT_EQ(items->CleaningupUnuseItemData(0), 0);
    EXPECT_EQ(items->GetCachedCount(), 2);
    // Of the two aside, at the keep count, the last goes; the first is still handed out.
    EXPECT_TRUE(items->ReleaseItemData(false));
    EXPECT_EQ(items->GetTotalCount(), 3);
    EXPECT_EQ(items->TouchItemData<UEEntity>(request), free[2]);
    request.IsMaxCount = true;
    EXPECT_EQ(items->TouchItemData<UEEntity>(request), free[0]);
    request.IsMaxCount = false;
    items->Release();

    // Scene exit, from the last: in use, kept; a scene's life and time, kept within the keep count of 2 with the one in
    // use; one of the scene's life, released with its wrapper; the next of a scene's life and time, released and its
    // wrapper kept; that of the game, kept; and what waits aside, released.
    const Ref<UEEntity> aside = make(USE_LIFE);
    const Ref<UEEntity> game = make(GAME_LIFE);
    const Ref<UEEntity> timed = make(SCENE_LIFE_AND_TIME);
    const Ref<UEEntity> scene = make(SCENE_LIEF);
    const Ref<UEEntity> fast = make(GAME_LIEF_HIGH_PERFORMANCE);
    const Ref<UEEntity> held = make(USE_LIFE);
    Time::Advance(5);
    for (const Ref<UEEntity>& entity : {aside, game, timed, scene, fast})
        ASSERT_TRUE(items->CacheItemData(entity, nullptr));
    EXPECT_FLOAT_EQ(items->GetCachedItem(game->GUID())->CachedTime, static_cast<float>(Time::RealSeconds()))
        << "a hand-back is stamped";
    ASSERT_EQ(items->CleaningupUnuseItemData(1), 0);
    ASSERT_EQ(items->GetCachedItem(aside->GUID()), nullptr);
    const Ref<UECachedItem> spare = items->GetCachedItem(timed->GUID());
    EXPECT_EQ(items->OnLeaveScene(), 3);
    EXPECT_EQ(items->GetTotalCount(), 3);
    EXPECT_EQ(items->GetCachedItem(timed->GUID()), nullptr);
    EXPECT_TRUE(items->GetCachedItem(game->GUID()) && items->GetCachedItem(fast->GUID()));
    EXPECT_EQ(items->GetItemFromPool(), spare) << "a released item's wrapper is the next one used";
    EXPECT_EQ(spare->LastAccess(), 0);
    const Ref<UECachedItem> kept = items->GetCachedItem(game->GUID());
    EXPECT_EQ(UECachedItem::SortByNum(spare, kept), -1);
    EXPECT_EQ(UECachedItem::SortByNum(kept, spare), 1);
    EXPECT_EQ(UECachedItem::SortByNum(kept, kept), 0);

    // Memory clean-up keeps what is in use, and without cleaning all what stays for the game.
    EXPECT_EQ(items->CleaningUpMemory(false), 2);
    EXPECT_TRUE(items->GetCachedItem(game->GUID()));
    EXPECT_EQ(items->CleaningUpMemory(true), 1);
    EXPECT_EQ(items->GetItemData<UEEntity>(), held);

    // Only one entity of a path stays for the game: another that would is lowered to the scene's life.
    const Ref<UEEntity> second = make(GAME_LIFE);
    items->SetSceneStayIfHasGameStay(items->GetCachedItem(held->GUID()));
    EXPECT_EQ(held->StayType, USE_LIFE);
    items->SetSceneStayIfHasGameStay(items->GetCachedItem(second->GUID()));
    EXPECT_EQ(second->StayType, SCENE_LIEF);
    // One that stays for the game on the release list does not count.
    request.IsMaxCount = true;
    ASSERT_TRUE(make(GAME_LIFE));
    EXPECT_FALSE(items->HasCachedItemInGameStay());
    items->Release();
}

// A waiting entity starts once a tenth of a second of steps has added up, and only in a list that defers its loads.
TEST_F(CachedItems, ATenthOfASecondStartsAWaitingLoadOnlyWhereLoadsAreDeferredAndALoadThatCannotStartIsNotReused) {
    UEEntityParam request = FireRequest();
    request.LoadType = UEENTITY_LOAD_TYPE::WAITING;
    for (const bool deferred : {true, false}) {
        const auto items = New<UECachedItemMan>(request.PathName, 2);
        items->RequiredDeferredLoading = deferred;
        const Ref<UEEntity> entity = items->TouchItemData<UEEntity>(request);
        items->Update(UECachedItemMan::DELTA_CREATE_TIME);
        EXPECT_EQ(entity->LoadType != UEENTITY_LOAD_TYPE::WAITING, deferred) << deferred;
        items->Update(1);
        EXPECT_EQ(entity->LoadType != UEENTITY_LOAD_TYPE::WAITING, deferred) << deferred;
        items->Release();
    }

    // Without a path nothing loads: the entity is handed out, and its item is never handed out again.
    request.LoadType = UEENTITY_LOAD_TYPE::NO_WAITING;
    request.PathName.clear();
    const auto items = New<UECachedItemMan>("nothing", 2);
    const Ref<UEEntity> first = items->TouchItemData<UEEntity>(request);
    const Ref<UEEntity> second = items->TouchItemData<UEEntity>(request);
    EXPECT_TRUE(first && second && first != second);
    EXPECT_FALSE(items->CacheItemData(first, nullptr)) << "it was never in use";
    EXPECT_FALSE(items->GetCachedItem(first->GUID())->TouchItemData(request));
    items->Release();

    // One whose load failed is destroyed when it is given back.
    const UEEntityParam fire = FireRequest();
    const auto lost = New<UECachedItemMan>(fire.PathName, 2);
    const Ref<UEEntity> failed = lost->TouchItemData<UEEntity>(fire);
    ASSERT_TRUE(failed);
    failed->LoadType = UEENTITY_LOAD_TYPE::LOADING_FAILED;
    const uint32_t id = failed->GUID();
    EXPECT_TRUE(lost->CacheItemData(failed, nullptr));
    EXPECT_EQ(log.Count("CacheItemData destroy entity: " + fire.PathName + " because load error: LOADING_FAILED"), 1);
    EXPECT_FALSE(lost->GetCachedItem(id));
    EXPECT_TRUE(lost->GetCachedItem(-1)) << "an item without entity has the data code -1";
    EXPECT_EQ(lost->GetTotalCount(), 1) << "the item stays, without entity";
    EXPECT_EQ(lost->OnLeaveScene(), 0) << "and goes at scene exit";
    EXPECT_EQ(lost->GetTotalCount(), 0);
    lost->Release();
}

// A new entity takes the request's path, priority, layer and play state before its load starts; a reused one begins
// with the new request.
TEST_F(CachedItems, ANewEntityTakesTheRequestAndAReusedOneBeginsWithTheNextRequest) {
    UEEntityParam request = FireRequest();
    request.Priority = LOADPRIORITY::HIGH;
    request.Layer = 5;
    request.PlayState = EFFECT_PLAY_STATE::NEED_RELEASE_BY_OTHER;
    const auto items = New<UECachedItemMan>(request.PathName, 2);
    const Ref<UEEffect> effect = items->TouchItemData<UEEffect>(request);
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->PathName(), request.PathName);
    EXPECT_EQ(effect->Priority(), LOADPRIORITY::HIGH);
    EXPECT_EQ(effect->Layer(), 5);
    EXPECT_EQ(effect->PlayState, EFFECT_PLAY_STATE::NEED_RELEASE_BY_OTHER);

    items->Release();

    request.PlayState = EFFECT_PLAY_STATE::IN_USE;
    const Ref<UEEntity> entity = items->TouchItemData<UEEntity>(request);
    ASSERT_TRUE(items->CacheItemData(entity, nullptr));
    int heard = 0;
    request.Layer = 3;
    request.OnLoadResource.Set([&](const UEEntityMessageParam&) { ++heard; });
    ASSERT_EQ(items->TouchItemData<UEEntity>(request), entity);
    EXPECT_EQ(entity->Layer(), 3);
    items->Update(0);
    EXPECT_EQ(heard, 1) << "the new user hears that its entity is there";
    items->Release();
}

// Idle time sets aside only items that are given back, the last first; the release list lets go of the last idle item.
TEST_F(CachedItems, OnlyIdleItemsGoAsideOrAreReleasedAndAnItemTakenBackGoesLast) {
    UEEntityParam request = FireRequest();
    const auto items = New<UECachedItemMan>(request.PathName, 0);
    List<Ref<UEEntity>> used;
    for (int i = 0; i < 5; ++i)
        used.Add(items->TouchItemData<UEEntity>(request));
    Time::Advance(61);
    items->LateUpdate(true);
    EXPECT_EQ(items->GetCachedCount(), 5) << "entities in use are never idle";
    items->Release();

    // One in use, one given back and set aside: taken back, the second goes after the first.
    const Ref<UEEntity> first = items->TouchItemData<UEEntity>(request);
    const Ref<UEEntity> second = items->TouchItemData<UEEntity>(request);
    ASSERT_TRUE(items->CacheItemData(second, nullptr));
    ASSERT_EQ(items->CleaningupUnuseItemData(1), 0);
    EXPECT_EQ(items->TouchItemData<UEEntity>(request), second);
    EXPECT_EQ(items->GetItemData<UEEntity>(), first);
    items->Release();

    // Aside, the first given back and the second in use again: the release passes over the one in use.
    request.IsMaxCount = true;
    const Ref<UEEntity> idle = items->TouchItemData<UEEntity>(request);
    const Ref<UEEntity> busy = items->TouchItemData<UEEntity>(request);
    ASSERT_TRUE(items->CacheItemData(idle, nullptr));
    ASSERT_EQ(items->GetCachedCount(), 0);
    EXPECT_TRUE(items->ReleaseItemData(false));
    EXPECT_EQ(items->GetTotalCount(), 1);
    EXPECT_EQ(items->GetItemByEntityID<UEEntity>(busy->GUID()), busy);
    EXPECT_FALSE(items->ReleaseItemData(true));
    EXPECT_EQ(items->GetItemByEntityID<UEEntity>(busy->GUID()), busy);
    items->Release();
}

// Loads that wait start from the cached list before the release list.
TEST_F(CachedItems, AWaitingLoadOfTheCachedListStartsBeforeOneAside) {
    UEEntityParam request = FireRequest();
    request.LoadType = UEENTITY_LOAD_TYPE::WAITING;
    const auto items = New<UECachedItemMan>(request.PathName, 2);
    items->RequiredDeferredLoading = true;
    const Ref<UEEntity> cached = items->TouchItemData<UEEntity>(request);
    request.IsMaxCount = true;
    const Ref<UEEntity> aside = items->TouchItemData<UEEntity>(request);
    ASSERT_EQ(items->GetCachedCount(), 1);
    items->Update(UECachedItemMan::DELTA_CREATE_TIME);
    EXPECT_NE(cached->LoadType, UEENTITY_LOAD_TYPE::WAITING);
    EXPECT_EQ(aside->LoadType, UEENTITY_LOAD_TYPE::WAITING);
    items->Update(UECachedItemMan::DELTA_CREATE_TIME);
    EXPECT_NE(aside->LoadType, UEENTITY_LOAD_TYPE::WAITING);
    items->Release();
}

// A lookup by GUID finds an entity in use, in either list, and the debug line counts both lists.
TEST_F(CachedItems, ALookupByIdFindsOnlyEntitiesInUseAndTheDebugLineCountsBothLists) {
    UEEntityParam request = FireRequest();
    const auto items = New<UECachedItemMan>(request.PathName, 2);
    EXPECT_EQ(items->GetDebugInfo(), "");
    request.NonReusable = true;
    const Ref<UEEntity> single = items->TouchItemData<UEEntity>(request);
    ASSERT_TRUE(single);
    EXPECT_EQ(items->GetItemByEntityID<UEEntity>(single->GUID()), single) << "in the release list";
    EXPECT_EQ(items->GetDebugInfo(), request.PathName + " totalcount: 1 cachedcount: 0 releasecount: 1\n");
    ASSERT_TRUE(items->CacheItemData(single, nullptr));
    EXPECT_EQ(items->GetItemByEntityID<UEEntity>(single->GUID()), nullptr) << "given back";
    items->Release();
}

// The listing of an item without entity, and the empty line between the lists.
TEST_F(CachedItems, TheItemListingShowsAnItemWithoutEntity) {
    const UEEntityParam request = FireRequest();
    const auto items = New<UECachedItemMan>(request.PathName, 2);
    const Ref<UEEntity> failed = items->TouchItemData<UEEntity>(request);
    ASSERT_TRUE(failed);
    failed->LoadType = UEENTITY_LOAD_TYPE::LOADING_FAILED;
    ASSERT_TRUE(items->CacheItemData(failed, nullptr));

    Testing::TempFolder folder;
    const auto file = New<UETextFile>();
    ASSERT_TRUE(file->OpenWrite(folder.Path("items.txt"), OPEN_MODE::OPEN_WRITE_CREATE));
    items->SaveItems(file);
    file->Close();
    EXPECT_EQ(Testing::ReadFile(folder.Path("items.txt")),
              "\uFEFF-----------------Begin cached items-------------------\n"
              "entity is null!  inuse: False\n"
              "-----------------end cached items-------------------\n"
              "\n\n"
              "-----------------Begin release items-------------------\n"
              "-----------------end release items-------------------\n");
    items->Release();
}

// A released wrapper forgets when it was handed back: an item made in it whose load could not start is idle at once.
TEST_F(CachedItems, AnItemThatCouldNotLoadIsIdleAtOnceInAReleasedWrapper) {
    UEEntityParam request = FireRequest();
    const auto items = New<UECachedItemMan>(request.PathName, 0);
    Time::Advance(100);
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(items->TouchItemData<UEEntity>(request));
    const Ref<UEEntity> given = items->TouchItemData<UEEntity>(request);
    ASSERT_TRUE(items->CacheItemData(given, nullptr));
    ASSERT_EQ(items->CleaningupUnuseItemData(1), 0);
    ASSERT_TRUE(items->ReleaseItemData(false));
    ASSERT_EQ(items->GetTotalCount(), 4);

    request.PathName.clear();
    ASSERT_TRUE(items->TouchItemData<UEEntity>(request));
    ASSERT_EQ(items->GetCachedCount(), 5);
    items->LateUpdate(true);
    EXPECT_EQ(items->GetCachedCount(), 4);
    items->Release();
}

// An item given back is idle long enough at exactly a minute.
TEST_F(CachedItems, AnItemIsIdleLongEnoughAtExactlyAMinute) {
    const UEEntityParam request = FireRequest();
    const auto items = New<UECachedItemMan>(request.PathName, 2);
    const Ref<UEEntity> entity = items->TouchItemData<UEEntity>(request);
    Time::Advance(std::ceil(Time::RealSeconds()) + 1 - Time::RealSeconds());
    ASSERT_TRUE(items->CacheItemData(entity, nullptr));
    const Ref<UECachedItem> item = items->GetCachedItem(entity->GUID());
    Time::Advance(59);
    EXPECT_FALSE(item->CanReleaseByTime());
    Time::Advance(1);
    EXPECT_TRUE(item->CanReleaseByTime());
    items->Release();
}

} // namespace
} // namespace RUDavado
