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
    EXPECT_TRUE(lua.Run(R"(
        local Objects = RUDavado.UEGameObjectUtil
        Objects.SetEntityLayer(sword, 5)
        assert(sword.GameObject.Layer == 5)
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

TEST_F(PoolRules, ASizeCleanUpTakesFromThePathsThatMadeAnEntityLongestAgoAndCountsWhatItMoved) {
    const auto pool = New<UEEntityPool>();
    // Made in the order a, b, c; then a makes one more, which makes it the latest.
    MakeIdle(*pool, "a.template", 2);
    RunSeconds(1);
    MakeIdle(*pool, "b.template", 2);
    RunSeconds(1);
    MakeIdle(*pool, "c.template", 2);
    RunSeconds(1);
    MakeIdle(*pool, "a.template", 3);
    const int keptOfA = Kept(*pool, "a.template");
    ASSERT_GT(keptOfA, 2);

    pool->CachedCount = pool->GetCount();
    const int before = pool->CachedCount;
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

} // namespace
