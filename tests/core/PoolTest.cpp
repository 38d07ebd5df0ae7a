/*
 * Takes entity pools through loading, giving back, limiting and releasing, partly from Lua and
 * partly on pools the tests make. LoadEntity hands an entity out and CacheEntity takes it back;
 * later tests call the clean-up passes by hand and compare CachedCount, GetCount and
 * GetTotalCount. Limits are public fields, so a test sets them before it triggers the rule it
 * checks. A pool made by a test is destroyed at that test's end.
 */
#include "core/UEEntityPool.h"
#include "entity/UEEntityParam.h"
#include "resource/UECachedItemMan.h"
#include "support/ActorTest.h"
#include "support/ScriptFixture.h"

namespace {

using namespace Testing;
using namespace RUDavado;

class PoolFromLua : public ActorTest {};

TEST_F(PoolFromLua, AScriptFindsDescribesAndGivesBackAPooledEntity) {
    ScriptFixture lua;
    lua.Set("path", Hero::Asset("Sword.template"));
    // The GUID lookup works before the test runs a frame, so the pool knows an entity as soon as
    // LoadEntity returns. cachedcount is 1 while the sword is still in use, so it is no count of
    // idle entities. The last argument of find asks for plain text, since a path can hold
    // characters with a meaning in Lua patterns.
    ASSERT_TRUE(lua.Run(R"(
        local R = RUDavado
        pool = R.RUDavadoRoot.EntityPool
        sword = R.RUDavadoUtil.LoadEntity(path, 1, 0, R.UEENTITY_LOAD_TYPE.NO_WAITING, function() end, true, false, 0,
                                          false)
        assert(pool:GetEntityByEntityID(sword.GUID) == sword and pool:GetEntityByEntityID(0) == nil)
        local text = pool:GetDebugInfo()
        assert(text:find("Entity pool: \ntotal count: 1 cachedcount: 1 releasecount: 0\n", 1, true) == 1, text)
        assert(text:find(path .. " totalcount: 1", 1, true), text)
    )"));
    RunFrames(10);
    // pool and sword are Lua globals and carry over from the first script. Layers 32 and -1 lie
    // outside the range 0 to 31, so the 5 stays. Giving the sword back takes it out of the GUID
    // lookup.
    EXPECT_TRUE(lua.Run(R"(
        local Objects = RUDavado.UEGameObjectUtil
        local hilt = RUDavado.UEMonoTools.CreateChild(sword.GameObject, RUDavado.UEMonoTools.NewGameObject("hilt"), true)
        Objects.SetEntityLayer(sword, 5)
        Objects.SetEntityLayer(sword, 32)
        Objects.SetEntityLayer(sword, -1)
        assert(sword.GameObject.Layer == 5 and hilt.Layer == 0)
        -- Only the root is set, and a protected layer is kept.
        sword.GameObject.Layer = 9
        Objects.SetEntityLayer(sword, 5)
        assert(sword.GameObject.Layer == 9)
        sword.GameObject.Layer = 5
        pool:CacheEntity(sword)
        assert(pool:GetEntityByEntityID(sword.GUID) == nil)
    )"));
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(PoolFromLua, AnEntityGivenBackToAnotherPoolWaitsUnderTheEnginesHolder) {
    const auto own = New<UEEntityPool>();
    UEEntityParam request(Hero::Asset("Sword.template"));
    request.LoadType = UEENTITY_LOAD_TYPE::NO_WAITING;
    const Ref<UEEntity> sword = own->LoadEntity(request);
    ASSERT_TRUE(sword);
    RunFrames(10);
    ASSERT_TRUE(sword->GameObject());
    own->CacheEntity(sword);
    // `own` has a PoolManObj too, yet the idle sword is parented to that of the engine root's
    // pool.
    EXPECT_EQ(sword->GameObject()->GetTransform()->Parent(), RUDavadoRoot::EntityPool()->PoolManObj->GetTransform());
    own->Destroy();
}

TEST_F(PoolFromLua, AScriptMakesAPoolOfItsOwn) {
    ScriptFixture lua;
    EXPECT_TRUE(lua.Run(R"(
        local own = RUDavado.UEEntityPool.New()
        assert(own.MaxCachedCount == 50 and own.MaxSingleLeaveCount == 2 and own.ReleaseDelayTime == 10)
        assert(own.PoolManObj:GetTransform().Position.y == -100)
        assert(own:GetDebugInfo() == "Entity pool: \ntotal count: 0 cachedcount: 0 releasecount: 0\n")
        assert(own:GetEntityByEntityID(1) == nil)
        own:Destroy()
        assert(not own.PoolManObj)
    )"));
}

class PoolRules : public EngineTest {
protected:
    /// Makes `count` entities of a small template of that name in `pool`, at once, and gives them all back.
    void MakeIdle(UEEntityPool& pool, const std::string& name, int count) {
        AddContent(name, R"({"name": "Thing"})");
        UEEntityParam request("Assets&Resources&" + name);
        request.LoadType = UEENTITY_LOAD_TYPE::NO_WAITING;
        request.AsyncType = LOAD_ASYNC::SYNC;
        // All are loaded before the first is given back. Returning each at once would let the next
        // load reuse it, and the list would not grow to `count` idle entities.
        List<Ref<UEEntity>> made;
        for (int i = 0; i < count; ++i)
            made.Add(pool.LoadEntity(request));
        for (const Ref<UEEntity>& entity : made)
            pool.CacheEntity(entity);
    }

    static int Kept(UEPool& pool, const std::string& name) {
        return pool.GetCachedItemMan("Assets&Resources&" + name)->GetCachedCount();
    }
};

TEST_F(PoolRules, LimitsFollowTheDevicesMemoryAndTheEntityPoolKeepsItsOwnCleanUpCount) {
    struct Limits {
        int most;
        int keep;
        float delay;
        int cleanUp;
        bool operator==(const Limits&) const = default;
    };
    const auto limits = [](const UEPool& pool) {
        return Limits{pool.MaxCachedCount, pool.MaxSingleLeaveCount, pool.ReleaseDelayTime, pool.CleanupCount};
    };
    // Once a level is set, the base pool's clean-up count goes from 20 to 50, while the entity
    // pool stays at 20. Low memory gives both kinds 0, 0 and 0.5; high memory gives them different
    // limits.
    const struct {
        bool entities;
        std::optional<MEMORY_LEVEL> level; ///< none: as made
        Limits expected;
    } cases[] = {
        {false, {}, {0, 2, 10, 20}},
        {false, MEMORY_LEVEL::MEMORY_HIGH, {400, 5, 10, 50}},
        {false, MEMORY_LEVEL::MEMORY_LOW, {0, 0, 0.5f, 50}},
        {true, {}, {50, 2, 10, 20}},
        {true, MEMORY_LEVEL::MEMORY_HIGH, {50, 3, 10, 20}},
        {true, MEMORY_LEVEL::MEMORY_LOW, {0, 0, 0.5f, 20}},
    };
    // The level belongs to the engine root, not to a pool, so it is put back after the loop for
    // whatever runs next.
    const MEMORY_LEVEL kept = RUDavadoRoot::MemoryLevel();
    for (const auto& c : cases) {
        const Ref<UEPool> pool = c.entities ? New<UEEntityPool>() : New<UEPool>("Own");
        if (c.level) {
            // The pools ask the engine root, whatever level they are given.
            RUDavadoRoot::MemoryLevel(*c.level);
            pool->SetCachedLevelByMemory(MEMORY_LEVEL::MEMORY_HIGH);
        }
        EXPECT_EQ(limits(*pool), c.expected) << (c.entities ? "entities " : "base ") << (c.level ? int(*c.level) : -1);
        pool->Destroy();
    }
    RUDavadoRoot::MemoryLevel(kept);
}

TEST_F(PoolRules, ASizeCleanUpTakesFromThePathsThatMadeAnEntityLongestAgoAndCountsWhatItMoved) {
    const auto pool = New<UEEntityPool>();
    // Made in the order a, b, c; then a makes one more, which makes it the latest.
    MakeIdle(*pool, "a.template", 2);
    // The pauses give each path a distinct time to be sorted by.
    RunSeconds(1);
    MakeIdle(*pool, "b.template", 2);
    RunSeconds(1);
    MakeIdle(*pool, "c.template", 2);
    RunSeconds(1);
    MakeIdle(*pool, "a.template", 3);
    // More than 2 shows that the last call could not live off the two idle entities and made a new
    // one, which moves a behind c.
    const int keptOfA = Kept(*pool, "a.template");
    ASSERT_GT(keptOfA, 2);

    pool->CachedCount = pool->GetCount();
    const int before = pool->CachedCount;
    // Three to move, oldest path first: b gives both of its 2, c gives 1 of its 2, and a is not
    // reached. CachedCount drops by the same 3.
    pool->CleanupCount = 3;
    EXPECT_FALSE(pool->CleaningUpPoolSize());
    EXPECT_EQ(Kept(*pool, "b.template"), 0);
    EXPECT_EQ(Kept(*pool, "c.template"), 1);
    EXPECT_EQ(Kept(*pool, "a.template"), keptOfA);
    EXPECT_EQ(pool->CachedCount, before - 3);
    const std::string listed = pool->GetDebugInfo();
    EXPECT_LT(listed.find("b.template"), listed.find("c.template")) << "the sorted order stays: " << listed;
    EXPECT_LT(listed.find("c.template"), listed.find("a.template")) << listed;

    // More than there are idle entities: it moves what there is, and counts only that.
    pool->CleanupCount = 100;
    pool->CleaningUpPoolSize();
    EXPECT_EQ(pool->GetCount(), 0);
    EXPECT_EQ(pool->CachedCount, 0);
    pool->Destroy();
}

TEST_F(PoolRules, TheTimedReleaseWaitsItsPeriodFromTheFirstTickAndFreesOneItemAPeriod) {
    const auto pool = New<UEEntityPool>();
    // Over the limit, each entity waits on its list's release list, which lets it go while it holds its keep count.
    pool->MaxCachedCount = 0;
    pool->MaxSingleLeaveCount = 1;
    MakeIdle(*pool, "a.template", 1);
    MakeIdle(*pool, "b.template", 1);
    ASSERT_EQ(pool->GetTotalCount(), 2);
    // Update gets 0 throughout, so the wait is measured on the clock, not summed from its
    // argument. The first call only starts the period of 1 second; 0.9 seconds later both items
    // remain, and at 0.9 + 0.2 = 1.1 one of them goes.
    pool->ReleaseDelayTime = 1;
    RunSeconds(1.2);
    pool->Update(0);
    RunSeconds(0.9);
    pool->Update(0);
    EXPECT_EQ(pool->GetTotalCount(), 2);
    RunSeconds(0.2);
    pool->Update(0);
    EXPECT_EQ(pool->GetTotalCount(), 1);
    pool->Destroy();
}

TEST_F(PoolRules, PassesRecountWhatTheyKeepAndASceneLeaveDropsEmptyLists) {
    const auto pool = New<UEEntityPool>();
    MakeIdle(*pool, "a.template", 2);
    // 7 is wrong on purpose: two entities were made, so a match with GetCount afterwards shows
    // that the pass counted afresh.
    pool->CachedCount = 7;
    pool->CleaningUpMemory(true);
    EXPECT_EQ(pool->CachedCount, pool->GetCount());
    pool->CachedCount = 7;
    pool->OnLeaveScene();
    EXPECT_EQ(pool->CachedCount, pool->GetCount());
    const Ref<UECachedItemMan> items = pool->GetCachedItemMan("Assets&Resources&a.template");
    EXPECT_TRUE(items ? items->GetTotalCount() > 0 : true) << "no empty list stays";
    pool->CachedCount = 7;
    pool->ReleaseInfo();
    EXPECT_EQ(pool->CachedCount, 0);
    pool->Destroy();
}

TEST_F(PoolFromLua, AnEntityThatNoListOfThePoolKnowsIsDestroyed) {
    const auto own = New<UEEntityPool>();
    const auto stranger = New<UEEntityPool>();
    UEEntityParam request(Hero::Asset("Sword.template"));
    request.LoadType = UEENTITY_LOAD_TYPE::NO_WAITING;
    const Ref<UEEntity> sword = own->LoadEntity(request);
    RunFrames(10);
    ASSERT_TRUE(sword->GameObject());
    // `stranger` never loaded this path, so it has no list for the sword. The Ref keeps the entity
    // itself alive; its GameObject is what goes, and that is checked after a frame.
    stranger->CacheEntity(sword);
    RunFrames();
    EXPECT_FALSE(sword->GameObject());
    own->Destroy();
    stranger->Destroy();
}

} // namespace
