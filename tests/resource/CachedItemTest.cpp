#include "ResourceTest.h"

#include "attack/effect/UEEffect.h"
#include "client/RUDavadoUtil.h"
#include "entity/UEEntity.h"
#include "entity/UEEntityParam.h"
#include "files/UETextFile.h"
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
    const Ref<UEEntity> kept = items->TouchItemData<UEEntity>(request);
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
    EXPECT_THAT(text, testing::HasSubstr(" inuse: True stay: "));
    EXPECT_THAT(text, testing::HasSubstr(" inuse: False stay: "));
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

} // namespace
} // namespace RUDavado
