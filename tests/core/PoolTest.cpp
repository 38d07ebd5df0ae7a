#include "core/UEEntityPool.h"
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

} // namespace
