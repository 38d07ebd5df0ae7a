/*
 * Checks the life of components and of the caches that reuse them: which calls a component list
 * passes on, in what order, and in what state an object comes back from a cache. Small test
 * components append letters or numbers to a string, so one expected string proves both the calls
 * and their order. Destroying a list hands its entity components to the caches of
 * UEMonoHelperUtil, which outlive the list, so the tests that fill them this way end with Destroy.
 */
#include "attack/data/UEAttackActionData.h"
#include "attack/shake/UEShakeAlgorithmNew.h"
#include "client/RUDavadoRoot.h"
#include "core/UEComponentOperation.h"
#include "core/UEMonoHelperUtil.h"
#include "core/containers/FreeList.h"
#include "entity/UEActorEntity.h"
#include "entity/UEEntityComponent.h"
#include "render/material/UEMaterial.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

using namespace RUDavado;

namespace {

/// Writes one letter for each call it gets.
struct Recorder : UEBaseComponent {
    void InitClass() override {
        UEBaseComponent::InitClass();
        calls += 'i';
    }
    // Writes to its own string after the callback, so the component has to outlive a callback that
    // removes it from its list.
    void Update(float) override {
        onUpdate();
        calls += 'u';
    }
    void LateUpdate() override { calls += 'l'; }
    void Start() override { calls += 's'; }
    void OnReset() override { calls += 'r'; }
    void OnEnabled() override { calls += '+'; }
    void OnDisabled() override { calls += '-'; }

    std::string calls;
    // Update calls this even in tests that leave it unset, so an empty delegate must do nothing.
    Delegate<void()> onUpdate;
};

TEST(ComponentList, TheFlagsDecideWhichCallsAComponentGets) {
    const auto list = New<UEComponentOperation>();
    const auto disabled = list->AddComponent<Recorder>();
    const auto finished = list->AddComponent<Recorder>();
    // Ids count up by one: the list, the disabled component, then this one.
    EXPECT_EQ(finished->GUID(), list->GUID() + 2);
    EXPECT_EQ(finished->Owner(), list);
    disabled->Enable(false);
    // Repeating the call changes nothing, so the string gets a single '-'.
    disabled->Enable(false);
    finished->LifeOver(true);

    list->Start();
    list->Update(0);
    list->LateUpdate();
    list->OnReset();
    list->OnDestroy();
    EXPECT_EQ(disabled->calls, "i-sr");
    // A component whose life is over still gets Update but no LateUpdate.
    EXPECT_EQ(finished->calls, "isur");
    // The destroy restores the flags and drops the owner. The string above has no '+', so the
    // enabled flag comes back without a call to OnEnabled.
    EXPECT_TRUE(disabled->Enable() && !finished->LifeOver() && !finished->Owner());
    EXPECT_FALSE(list->GetComponentByIndex(0));
}

// The id counter is shared by the whole process, so the first ids are seen in a new one.
TEST(ComponentDeathTest, TheFirstComponentsOfAProcessGetIdsOneAndTwo) {
    // This style runs the test program anew for the child instead of only forking, so the counter
    // starts from scratch.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto exitWithFirstIds = [] {
        const auto first = New<Recorder>();
        const auto second = New<UEComponentOperation>();
        std::_Exit(first->GUID() == 1 && second->GUID() == 2 ? 10 : 11);
    };
    EXPECT_EXIT(exitWithFirstIds(), testing::ExitedWithCode(10), "");
}

TEST(ComponentList, MayChangeDuringItsOwnPass) {
    const auto list = New<UEComponentOperation>();
    // Held weakly, so that the list has the last reference and its release can be seen.
    Weak<Recorder> first = list->AddComponent<Recorder>();
    bool heldThroughItsCall = false;
    // The lambda is stored in the component it removes. Releasing the component at once would
    // destroy the lambda while it runs.
    first.Lock()->onUpdate = [&] {
        list->DelComponentByIndex(0); // drops the last reference to the running component
        heldThroughItsCall = static_cast<bool>(first.Lock());
        list->AddComponent<UEBaseComponent>();
        list->AddComponent<Recorder>();
    };
    list->Update(0);
    EXPECT_TRUE(heldThroughItsCall);
    EXPECT_FALSE(first.Lock()) << "let go once the pass is over";
    // The Recorder added during the pass was updated in that same pass, once.
    EXPECT_EQ(list->GetComponent<Recorder>()->calls, "iu");

    // One whose call empties the whole list.
    Weak<Recorder> second = list->GetComponent<Recorder>();
    heldThroughItsCall = false;
    second.Lock()->onUpdate = [&] {
        list->OnDestroy();
        heldThroughItsCall = static_cast<bool>(second.Lock());
    };
    list->Update(0);
    EXPECT_TRUE(heldThroughItsCall);
    EXPECT_FALSE(second.Lock());
    EXPECT_EQ(list->GetComponentCount(), 0);
}

/// An entity component that writes its kind's number when ticked.
struct Part : UEEntityComponent {
    explicit Part(ENTITY_COMP_TYPE type = ENTITY_COMP_TYPE::MODEL, std::string* log = nullptr)
        : UEEntityComponent(type), log(log) {}
    void Update(float) override {
        if (log)
            *log += std::to_string(static_cast<int>(CompType));
    }
    // The base class runs first and has to leave CompType in place for the number written after
    // it.
    void OnDestroy() override {
        UEEntityComponent::OnDestroy();
        if (log)
            *log += 'd' + std::to_string(static_cast<int>(CompType));
    }
    // Not owned and may be null. The string must outlive the part, also while a cache keeps it.
    std::string* log;
};

/// Outside editor mode, where the caches keep what they are given.
class RunningComponentList : public Testing::EngineTest {};

TEST_F(RunningComponentList, AResetOrdersEntityComponentsByKindAndADestroyKeepsThemForReuse) {
    std::string ticks;
    const auto list = New<UEComponentOperation>();
    // The kinds are numbered 1, 3 and 0. The first pass ticks them as added, and after OnReset has
    // sorted the list the next gives 0, 1, 3.
    for (const auto type : {ENTITY_COMP_TYPE::ANIMATOR, ENTITY_COMP_TYPE::SHAKE_COMP, ENTITY_COMP_TYPE::MODEL})
        list->AddComponent(New<Part>(type, &ticks));
    list->Update(0);
    list->OnReset();
    list->Update(0);
    EXPECT_EQ(ticks, "130"
                     "013");

    const Ref<UEBaseComponent> model = list->GetComponentByIndex(0);
    model->Enable(false);
    const auto owner = New<UEComponentOperation>();
    list->Owner(owner);
    list->Enable(false);
    ticks.clear();
    list->OnDestroy();
    EXPECT_EQ(ticks, "d0d1d3");
    EXPECT_EQ(list->GetComponentCount(), 0);
    EXPECT_TRUE(list->Enable() && !list->Owner());
    // The model was disabled before the destroy, so a component taken from the cache starts
    // enabled and without an owner.
    EXPECT_TRUE(model->Enable() && !model->Owner());
    EXPECT_EQ(UEMonoHelperUtil::GetEntityCompClass<Part>(ENTITY_COMP_TYPE::MODEL), model);
    // Empties the caches while `ticks`, which the kept parts point to, is still alive.
    UEMonoHelperUtil::Destroy();
}

TEST_F(RunningComponentList, ADestroyWithoutAResetStillReachesTheKindsInOrder) {
    std::string destroyed;
    const auto list = New<UEComponentOperation>();
    for (const auto type : {ENTITY_COMP_TYPE::SHAKE_COMP, ENTITY_COMP_TYPE::MODEL, ENTITY_COMP_TYPE::EFFECT_MAN})
        list->AddComponent(New<Part>(type, &destroyed));
    // Added as 3, 0, 2 and not sorted by a reset, so the destroy itself has to go by kind.
    list->OnDestroy();
    EXPECT_EQ(destroyed, "d0d2d3");
    UEMonoHelperUtil::Destroy();
}

TEST_F(RunningComponentList, TheCachesHandBackOnlyWhatTheyKeptResetAndForgetItAllWhenDestroyed) {
    // An entity comes back destroyed, only to a request for its own class, and with a fresh id.
    const Ref<UEEntity> entity = UEMonoHelperUtil::GetUEEntityClass<UEEntity>();
    const uint32_t firstId = entity->GUID();
    entity->OnLoadResource.Add([](UEEntityMessageParam) {});
    UEMonoHelperUtil::AddUEEntityClass(entity);
    EXPECT_FALSE(entity->OnLoadResource);
    EXPECT_NE(UEMonoHelperUtil::GetUEEntityClass<UEActorEntity>(), entity);
    const Ref<UEEntity> again = UEMonoHelperUtil::GetUEEntityClass<UEEntity>();
    EXPECT_EQ(again, entity);
    EXPECT_NE(again->GUID(), firstId);

    // Attack data gives its parts back; a material is handed out again.
    const Ref<UEAttackActionData> attack = UEMonoHelperUtil::GetAttackDataClass();
    attack->AddComponent(UEAttackActionType::HitEffect);
    UEMonoHelperUtil::AddAttackDataClass(attack);
    EXPECT_EQ(attack->GetComponentCount(), 0);
    const Ref<UEMaterial> gray = UEMonoHelperUtil::GetMaterialClass(UEMaterialType::Gray);
    ASSERT_TRUE(gray);
    UEMonoHelperUtil::AddMaterialClass(gray);
    EXPECT_EQ(UEMonoHelperUtil::GetMaterialClass(UEMaterialType::Gray), gray);

    UEMonoHelperUtil::AddUEEntityClass(again);
    UEMonoHelperUtil::Destroy();
    // `again` still holds the old entity, so a new one cannot have the same address and the
    // comparison is reliable.
    EXPECT_NE(UEMonoHelperUtil::GetUEEntityClass<UEEntity>(), again);

    // The editor keeps nothing.
    RUDavadoRoot::DestroyRoot();
    // The last argument switches editor mode on.
    RUDavadoRoot::InitRoot(RES_LOAD_TYPE::RESLOAD_FROM_RESOURCES, LOG_TYPE::LOG_FILE_AND_CONSOLE, true);
    UEMonoHelperUtil::AddUEEntityClass(entity);
    EXPECT_NE(UEMonoHelperUtil::GetUEEntityClass<UEEntity>(), entity);
    const Ref<UEShakeAlgorithmNew> shake = UEMonoHelperUtil::GetShakeClass();
    UEMonoHelperUtil::AddShakeClass(shake);
    EXPECT_NE(UEMonoHelperUtil::GetShakeClass(), shake);
    UEMonoHelperUtil::AddMaterialClass(gray);
    EXPECT_NE(UEMonoHelperUtil::GetMaterialClass(UEMaterialType::Gray), gray);
}

TEST(FreeList, HandsOutTheOldestFirstOnceEachAndKeepsToItsCap) {
    const int cap = 2;
    FreeList<Recorder> cache(cap);
    const Ref<Recorder> a = New<Recorder>(), b = New<Recorder>(), c = New<Recorder>();
    // a is offered twice but takes one place, so b still fits under the cap of 2 and c is dropped.
    for (const auto& item : {a, a, b, c})
        cache.Keep(item);
    EXPECT_EQ(cache.TakeOrNew(), a);
    EXPECT_EQ(cache.TakeOrNew(), b);
    EXPECT_THAT(cache.TakeOrNew(), testing::Not(testing::AnyOf(a, b, c)));

    KeyedFreeList<int, Recorder> keyed;
    keyed.Keep(1, a);
    const auto create = [&](int) { return c; };
    // Key 2 has no entry, so the callback supplies c, and a stays under key 1.
    EXPECT_EQ(keyed.TakeOr(2, create), c);
    EXPECT_EQ(keyed.TakeOr(1, create), a);
}

} // namespace
