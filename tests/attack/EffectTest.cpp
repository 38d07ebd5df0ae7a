/*
 * Drives pooled effects, camera shake, sprite sheets and target markers through a running scene,
 * from C++ and from Lua. Most cases follow one path: a request object asks an actor, the scene, a
 * camera or the pool for an effect, keeps the handle it gets, waits until the content has loaded,
 * then lets frames pass and looks at what is shown. Giving the effect back and asking again for
 * the same template usually yields the same object, so many cases dirty an effect first and then
 * check what its next use finds. The pool and the main camera are reached through shared access
 * points, so a case that changes their limits, parent or camera has to mind what it leaves behind.
 * Loading is asynchronous unless a request says otherwise, hence the wait before most checks on
 * scene objects. Small templates, controllers and materials are added as JSON text where the stock
 * ones do not fit.
 */
#include "AttackTest.h"

#include "attack/behaviours/Flipbooks.h"
#include "attack/behaviours/TargetMarkers.h"
#include "attack/effect/UEEffectSetting.h"
#include "attack/shake/UECameraShakeComponent.h"
#include "client/RUDavadoUtil.h"
#include "host/animation/Animator.h"
#include "host/asset/BuiltInStore.h"
#include "host/particle/ParticleSystem.h"
#include "host/render/Camera.h"
#include "host/render/LineRenderer.h"
#include "host/render/Material.h"
#include "host/render/Mesh.h"
#include "host/render/MeshRenderer.h"
#include "host/render/PropertyBlock.h"
#include "host/render/Shader.h"
#include "host/render/Texture.h"
#include "host/render/TrailRenderer.h"
#include "model/animation/UEAnimationParam.h"
#include "render/camera/UECamera.h"
#include "render/material/UEMaterialMan.h"
#include "support/Files.h"
#include "support/LogCapture.h"
#include "support/RenderTest.h"
#include "support/ScriptFixture.h"

using namespace RUDavado;
using namespace Testing;

using EffectTest = AttackTest;

// Two requests meet on one pooled spark. The first hangs it on the hero's hand until its lifetime
// of 0.2 seconds is over, and the second then gets the same object in the scene. The first request
// still holds its old handle, which must no longer have power over the effect.
TEST_F(EffectTest, FollowsItsHangPointEndsByItselfAndIsSafeFromItsOldHolder) {
    const auto hero = LoadActor(Hero::kModel, {1, 0, 0});
    UEEffectParam first(kSpark);
    first.BindPoint = "HH_RightHandWeapon";
    first.EffectLv = EffectLV::LESS;
    // AddEffect returns the handle, and the request does not store it by itself here. Without
    // SetEffectMask, GetEffect on the next line would have nothing to look up.
    first.SetEffectMask(hero->AddEffect(first));
    const Ref<UEEffect> effect = first.GetEffect();
    ASSERT_TRUE(RunUntil([&] { return effect->IsLoaded(); }));
    hero->Position({3, 0, 0});
    // The hang point lies 0.5 to the side of the hero and 1.25 up, so moving the hero to x = 3
    // after loading must carry the effect to x = 3.5.
    EXPECT_THAT(effect->Position(), IsAt(3.5f, 1.25f, 0));
    EXPECT_TRUE(Shown("Detail").empty());
    // Leaves a rotation behind on purpose: the check for the identity after the second request
    // shows that reuse clears it.
    effect->Rotation(Quaternion::Euler(0, 90, 0));

    // Outlasts the lifetime of 0.2 seconds. The hero then no longer knows the handle, although the
    // local reference still keeps the object at hand for comparison.
    RunSeconds(0.3);
    EXPECT_FALSE(hero->GetEffectByID(effect->GUID()));
    EXPECT_TRUE(Shown("Spark").empty());

    // In the scene it no longer follows a hang point, and it scales as its new request says.
    UEEffectParam second(kSpark);
    second.FollowScale = false;
    // Must be the very same object; with a fresh one the checks below would say nothing about what
    // reuse resets.
    ASSERT_EQ(second.AddSceneEffect(), effect);
    EXPECT_FALSE(effect->FollowBindPoint);
    EXPECT_FALSE(effect->FollowScale);
    first.Destroy();
    EXPECT_EQ(second.GetEffect(), effect);
    EXPECT_EQ(effect->Rotation(), Quaternion::Identity());
    // The first request asked for LESS, which hides the Detail child. The second did not, so the
    // child has to be back.
    EXPECT_EQ(Shown("Detail").Count(), 1);
}

TEST_F(EffectTest, RefusesTheTwentyFirstAndOneThatCannotEndAsAsked) {
    UEEffectParam request(kOrb);
    // Nineteen copies and the request itself make twenty orbs in use. The copies are temporaries
    // whose handles are dropped, while the named request keeps its own so that it can free one
    // place later.
    for (int i = 0; i < 19; ++i)
        ASSERT_TRUE(UEEffectParam(request).AddSceneEffect());
    ASSERT_TRUE(request.AddSceneEffect());
    EXPECT_FALSE(UEEffectParam(kOrb).AddSceneEffect());

    // Loading has to be over before the next refusal can be tested: whether an effect can end by
    // itself is known from its loaded content.
    ASSERT_TRUE(RunUntil([&] { return request.GetEffect()->IsLoaded(); }));
    request.Destroy();
    UEEffectParam selfEnding(kOrb);
    selfEnding.PlayState = EFFECT_PLAY_STATE::TO_BE_SET_AUTODESTROY;
    // The place freed by Destroy is available here, so this refusal comes from the play state: the
    // orb carries no effect setting, and nothing could end it.
    EXPECT_FALSE(selfEnding.AddSceneEffect());
    // Succeeds because the refused request above took up no place.
    EXPECT_TRUE(UEEffectParam(kOrb).AddSceneEffect());
    EXPECT_FALSE(UEEffectParam("Assets&Resources&Effect&Missing.template").AddSceneEffect());
}

// GetCount counts the effects that the pool keeps, in use or idle, and GetTotalCount adds those
// that wait for release. The two differ once the limit is reached.
TEST_F(EffectTest, ThePoolIsFullOnceItKeepsItsLimitAndSendsTheNextNewEffectToRelease) {
    const Ref<UEEffectPool> pool = Effects();
    for (const int limit : {1, 3}) {
        // Empties the pool first, so that the counts below start from zero for each limit.
        pool->ReleaseInfo();
        pool->MaxCachedCount = limit;
        List<Ref<UEEffect>> effects;
        for (int i = 0; i < limit; ++i) {
            // With a limit of 3 this is asked at 0, 1 and 2 effects, and the answer must be no
            // each time. None of them is idle: effects that are handed out count towards the limit
            // too.
            EXPECT_FALSE(pool->IsCachedItemFull()) << i << " of " << limit;
            effects.Add(pool->LoadEffect(UEEntityParam(kSpark)));
        }
        EXPECT_TRUE(pool->IsCachedItemFull()) << "at the limit of " << limit;
        // At the limit a request still gets a new effect, which waits for release rather than being kept.
        effects.Add(pool->LoadEffect(UEEntityParam(kSpark)));
        EXPECT_TRUE(effects.back());
        // For a limit of 3, four effects were handed out: three are kept and the fourth is counted
        // in the total alone.
        EXPECT_EQ(pool->GetCount(), limit);
        EXPECT_EQ(pool->GetTotalCount(), limit + 1);
    }
    pool->ReleaseInfo();
}

TEST_F(EffectTest, ANewPoolKeeps400AndATemplateKeepsThePoolsCountFromWhenItsListWasMade) {
    // Before the memory level sets its limits, a pool keeps 400 effects.
    const Ref<UEEffectPool> fresh = New<UEEffectPool>();
    EXPECT_EQ(fresh->MaxCachedCount, 400);
    fresh->Destroy();

    // Across a map a template keeps as many idle effects as the pool kept when its list was made.
    const Ref<UEEffectPool> pool = Effects();
    // Has to be set before the first orb is loaded, since the template's list takes over the
    // number when it is made.
    pool->MaxSingleLeaveCount = 4;
    UEEntityParam request(kOrb);
    request.StayType = ASSET_STAY_TYPE::SCENE_LIFE_AND_TIME;
    List<Ref<UEEffect>> orbs;
    for (int i = 0; i < 6; ++i)
        orbs.Add(pool->LoadEffect(request));
    // Lowered after the list exists, so the two candidates differ: the list still allows 4 idle
    // orbs, the pool now says 1.
    pool->MaxSingleLeaveCount = 1;
    for (const Ref<UEEffect>& orb : orbs)
        ASSERT_TRUE(pool->CacheEffect(kOrb, orb->GUID()));
    pool->OnLeaveScene();
    // Six orbs were idle. Four left means the list's own number was used; one would mean the
    // pool's current number, and six that nothing was trimmed.
    EXPECT_EQ(pool->GetCachedItemMan(kOrb)->GetCachedCount(), 4);
}

// Follows three effects through a pool that keeps two: a spark that may not be reused, an orb that
// becomes idle, and a second spark that needs the room.
TEST_F(EffectTest, AtItsLimitThePoolSetsIdleEffectsAsideAndCountsOnlyThoseItKeeps) {
    const Ref<UEEffectPool> pool = Effects();
    pool->ReleaseInfo();
    pool->MaxCachedCount = 2;
    // One that is not to be reused waits for release, and does not count towards the limit.
    UEEntityParam once(kSpark);
    once.NonReusable = true;
    ASSERT_TRUE(pool->LoadEffect(once));
    const Ref<UEEffect> orb = pool->LoadEffect(UEEntityParam(kOrb));
    // Two effects exist but only the orb counts, so the pool stands at 1 of 2.
    EXPECT_FALSE(pool->IsCachedItemFull());

    // The effect that reaches the limit sets the idle orb aside, and no orb is kept then.
    ASSERT_TRUE(pool->CacheEffect(kOrb, orb->GUID()));
    EXPECT_TRUE(pool->IsEffectCached(kOrb));
    ASSERT_TRUE(pool->LoadEffect(UEEntityParam(kSpark)));
    // The orb and the new spark would make two, which is the limit. With the idle orb set aside,
    // the spark is the one that remains.
    EXPECT_EQ(pool->GetCount(), 1);
    EXPECT_FALSE(pool->IsEffectCached(kOrb));
    // Setting aside does not destroy at once: the spark that is not reusable, the orb and the new
    // spark all still exist.
    EXPECT_EQ(pool->GetTotalCount(), 3);
    pool->ReleaseInfo();
}

TEST_F(EffectTest, APreCachedEffectTakesItsPriorityAndStay) {
    const Ref<UEEffectPool> pool = Effects();
    pool->PreCacheEffect(kOrb, LOADPRIORITY::HIGH, ASSET_STAY_TYPE::GAME_LIFE);
    // Takes the idle instance out of the template's list directly, without a new request whose own
    // priority and stay could replace those given to PreCacheEffect.
    const Ref<UEEffect> kept = pool->GetCachedItemMan(kOrb)->GetItemData<UEEffect>();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->Priority(), LOADPRIORITY::HIGH);
    EXPECT_EQ(kept->StayType, ASSET_STAY_TYPE::GAME_LIFE);
}

// Two rules work together in the late tick: an idle effect becomes due after 60 seconds, and three
// of a template stay even when all of them are due.
TEST_F(EffectTest, ThePoolsLateTickSetsAsideWhatHasBeenIdleForAMinuteDownToThreeOfATemplate) {
    const Ref<UEEffectPool> pool = Effects();
    List<Ref<UEEffect>> orbs;
    for (int i = 0; i < 5; ++i)
        orbs.Add(pool->LoadEffect(UEEntityParam(kOrb)));
    for (const Ref<UEEffect>& orb : orbs)
        ASSERT_TRUE(pool->CacheEffect(kOrb, orb->GUID()));
    const Ref<UECachedItemMan> items = pool->GetCachedItemMan(kOrb);
    // Moves the clock by hand to one second before the minute, so the tick that follows must leave
    // all five alone.
    Time::Advance(59);
    pool->LateUpdate();
    EXPECT_EQ(items->GetCachedCount(), 5);
    // Now 61 seconds idle. All five are due, two are set aside and three remain.
    Time::Advance(2);
    pool->LateUpdate();
    EXPECT_EQ(items->GetCachedCount(), 3);
    // The two that were set aside wait for release and are still part of the total.
    EXPECT_EQ(items->GetTotalCount(), 5);
}

TEST_F(EffectTest, ScriptsStartEffectsAndDriveTheMarker) {
    ScriptFixture lua;
    lua.Set("path", kOrb);
    // The test gives this object no animator, so the script below checks the marker's target
    // bookkeeping apart from any animation.
    lua.Set("arrow", SceneObject::Create("Arrow")->AddComponent<UETargetArrow>());
    // The script relies on PlayExit and PlayNone both dropping the target, which is why it sets
    // target 7 again in between. The effect stays in a Lua global so that a later script can give
    // it back.
    EXPECT_TRUE(lua.Run(R"(
        local util = RUDavado.RUDavadoUtil
        effect = util.AddSceneEffect(path, 0, Host.Vector3(1, 2, 3), Host.Quaternion.Identity, false, true)
        assert(effect.Position.y == 2)
        arrow:SetCurTargetID(7)
        assert(arrow:GetCurTargetID() == 7)
        arrow:PlayExit()
        assert(arrow:GetCurTargetID() == 0 and arrow.Loop_Red == "loop_red" and arrow.SelectNone == "selectNone")
        arrow:SetCurTargetID(7)
        arrow:PlayNone()
        assert(arrow:GetCurTargetID() == 0)
        util.SetEffectLvBySetting(5, 1))"));
    // The Lua call passes a setting number rather than a level: setting 1 for kind 5 has to arrive
    // in the pool as NO_PLAY.
    EXPECT_EQ(Effects()->GetEffectAndSoundLv(5), EffectLV::NO_PLAY);
    ASSERT_TRUE(RunUntil([] { return !Shown("Orb").empty(); }));
    // Giving back through the utility hides the orb at once, with no frame in between.
    EXPECT_TRUE(lua.Run("RUDavado.RUDavadoUtil.CacheEffect(effect)"));
    EXPECT_TRUE(Shown("Orb").empty());
}

// One spark is handed between Lua and C++ the whole way: the script gets it from the pool, C++
// waits and looks at the scene, and further scripts change its setting, its parent and finally
// give it back. The order matters, as each script uses the globals of the one before.
TEST_F(EffectTest, ScriptsReachThePoolTheEffectAndItsSetting) {
    ScriptFixture lua;
    lua.Set("spark", kSpark);
    const Handle<Transform> holder = SceneObject::Create("Holder")->GetTransform();
    lua.Set("holder", holder);
    // Every kind from NONE to MATTER starts without a level. MAX lies outside the table: setting
    // it to NO_PLAY has no effect, and reading it gives NORMAL. The three pcall checks hold that
    // PlayState, AutoDestroy and EffectSetting cannot be assigned by a script. The debug text
    // counts one effect in total, which shows that the load took the pre-cached spark instead of
    // making a second one.
    ASSERT_TRUE(lua.Run(R"(
        local levels = RUDavado.EffectLV
        pool = RUDavado.RUDavadoRoot.EffectPool
        local kinds = RUDavado.ENTITY_TYPE
        for kind = kinds.NONE, kinds.MATTER do assert(pool:GetEffectAndSoundLv(kind) == levels.NONE, kind) end
        pool:SetEffectAndSoundLv(kinds.NONE, levels.NORMAL)
        assert(pool:GetEffectAndSoundLv(kinds.NONE) == levels.NORMAL)
        pool:SetEffectAndSoundLv(kinds.NPC, levels.LESS)
        pool:SetEffectAndSoundLv(kinds.MAX, levels.NO_PLAY)
        assert(pool:GetEffectAndSoundLv(3) == levels.LESS and pool:GetEffectAndSoundLv(kinds.MAX) == levels.NORMAL)
        pool:SetEffectAndSoundLv(kinds.MATTER, levels.NO_PLAY)
        assert(pool:GetEffectAndSoundLv(kinds.MATTER) == levels.NO_PLAY)
        pool:PreCacheEffect(spark, RUDavado.LOADPRIORITY.NORMAL, RUDavado.ASSET_STAY_TYPE.USE_LIFE)
        assert(pool:IsEffectCached(spark))
        pool.DebugNoEffect = true
        assert(pool:LoadEffect(RUDavado.UEEntityParam(spark)) == nil)
        pool.DebugNoEffect = false
        local request = RUDavado.UEEntityParam(spark)
        request.Lv = levels.LESS
        effect = pool:LoadEffect(request)
        assert(effect.EffectLv == levels.LESS and effect.PlayState == RUDavado.EFFECT_PLAY_STATE.IN_USE)
        assert(not pcall(function() effect.PlayState = RUDavado.EFFECT_PLAY_STATE.IN_CACHE end))
        assert(not pcall(function() effect.AutoDestroy = true end))
        assert(not pcall(function() effect.EffectSetting = nil end))
        effect.EntityGUID = 5
        effect.RelativeBindPoint = "BJ_Chest"
        assert(effect.EntityGUID == 5 and effect.RelativeBindPoint == "BJ_Chest")
        assert(pool:GetDebugInfo():find("^Effect pool: \ntotal count: 1 cachedcount: 1 releasecount: 0\n"))
        effect:SetEffectVisible(true))"));
    const Ref<UEEffect> effect = lua.Eval<Ref<UEEffect>>("effect");
    // The script set the level and the visibility before the content was there, so both have to be
    // applied on arrival.
    ASSERT_TRUE(RunUntil([&] { return effect->IsLoaded(); }));
    RunFrames();
    EXPECT_TRUE(Shown("Detail").empty());

    // The lifetime is compared with a tolerance because 0.2 is stored in single precision and Lua
    // compares in double. Raising it to 30 keeps the spark alive through the second that follows.
    // The new level takes hold through InitSetting, and slot 12 of the material manager is filled
    // just while the screen darkens.
    ASSERT_TRUE(lua.Run(R"(
        local setting = effect.EffectSetting
        assert(setting.AutoDestory and math.abs(setting.LifeTime - 0.2) < 1e-6 and setting.lowLevel.Count == 1)
        setting.LifeTime = 30
        effect.EffectLv = RUDavado.EffectLV.NORMAL
        effect:InitSetting()
        local dark = RUDavado.ScreenDarkParam()
        dark.IsUseEffect = true
        dark.TimeOfChange = 1
        effect:SetScreenDarkParam(dark)
        assert(effect.DarkParam.IsUseEffect and effect.MaterialMan:GetMaterial(12) ~= nil)
        effect:ScreenDarkening(false)
        assert(effect.MaterialMan:GetMaterial(12) == nil)
        effect:SetEffectParentToEffectPool(holder))"));
    RunSeconds(1);
    EXPECT_EQ(Shown("Detail").Count(), 1);
    EXPECT_EQ(effect->GameObject()->GetTransform()->Parent(), holder);
    // The pool's function takes the handle rather than a transform, and brings the effect from the
    // script's holder back to the pool's own.
    ASSERT_TRUE(lua.Run("pool:SetEffectParentToEffectPool(effect.GUID)"));
    EXPECT_EQ(effect->GameObject()->GetTransform()->Parent(), UEEffectPool::CurrentHolder());

    const TempFolder folder;
    // SavePool writes effect.txt into the current directory, so the process moves into a temporary
    // folder for the call.
    const std::filesystem::path former = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    // The result is stored instead of asserted here. An ASSERT returns from the test at once,
    // which would leave the process in the temporary folder for all tests after it.
    const bool saved = lua.Run("pool:SavePool() assert(pool:CacheEffect(spark, effect.GUID))");
    std::filesystem::current_path(former);
    ASSERT_TRUE(saved);
    const std::string listing = ReadFile(folder.Path("effect.txt"));
    EXPECT_THAT(listing, testing::HasSubstr("id: 0---" + kSpark + "\n"));
    EXPECT_THAT(listing, testing::HasSubstr("entityname: " + kSpark + " guid: "));
    // The same script gave the effect back after saving, so the listing still had it while the
    // scene no longer shows it.
    EXPECT_TRUE(Shown("Spark").empty());
}

TEST_F(EffectTest, ScriptsDriveAnEffectsSettingThemselves) {
    // The lifetime of 30 seconds keeps the effect from ending by itself during the test; the
    // script shortens it later. The emitter is named in dynamicSet, which makes it a target for
    // binding to a mesh, and its rate of 0 keeps it from emitting.
    AddContent("Effect/Motes.template", R"({"name": "Motes", "children": [{"name": "Detail"},
        {"name": "Emitter", "components": [{"class": "ParticleSystem", "rate": 0}]}],
        "components": [{"class": "UEEffectSetting", "LifeTime": 30, "lowLevel": ["Detail"], "dynamicSet": ["Emitter"]}]})");
    const Ref<UEEffect> effect = UEEffectParam("Assets&Resources&Effect&Motes.template").AddSceneEffect();
    ASSERT_TRUE(RunUntil([&] { return effect->IsLoaded(); }));
    const auto emitter = effect->GetKelvoComponentsInChildren<ParticleSystem>(true)[0];
    const Handle<MeshRenderer> ground = SceneObject::Create("Ground")->AddComponent<MeshRenderer>();
    ScriptFixture lua;
    lua.Set("effect", effect);
    lua.Set("ground", ground);
    const LogCapture log;

    // The handler that a script installs runs once for each start, when the lifetime is over.
    ASSERT_TRUE(lua.Run(R"(
        setting = effect.EffectSetting
        assert(setting.dynamicSet.Count == 1)
        ends = 0
        setting.OnDestroyHandler = function() ends = ends + 1 end
        setting.LifeTime = 1
        setting:Init(RUDavado.EffectLV.LESS))"));
    // Init applies the level immediately: LESS hides what lowLevel lists before any frame has run.
    EXPECT_TRUE(Shown("Detail").empty());
    RunSeconds(0.5);
    // Half of the one second has passed, so the handler must not have run yet.
    EXPECT_EQ(lua.Eval<int>("ends"), 0);
    RunSeconds(1);
    EXPECT_EQ(lua.Eval<int>("ends"), 1);
    RunSeconds(1);
    // At 2.5 seconds the lifetime has been over for long, and the count must stay at one: the end
    // is reported once, not on each later frame.
    EXPECT_EQ(lua.Eval<int>("ends"), 1);
    // A further Init starts a new life, which brings the hidden child back under NORMAL and lets
    // the handler run a second time.
    ASSERT_TRUE(lua.Run("setting:Init(RUDavado.EffectLV.NORMAL)"));
    EXPECT_EQ(Shown("Detail").Count(), 1);
    RunSeconds(1.5);
    EXPECT_EQ(lua.Eval<int>("ends"), 2);
    // A lifetime of one frame ends on that frame.
    ASSERT_TRUE(lua.Run(fmt::format("setting.LifeTime = {} setting:Init(RUDavado.EffectLV.NORMAL)", kFrameSeconds)));
    RunFrames();
    // Reaching the lifetime is enough; it need not be exceeded.
    EXPECT_EQ(lua.Eval<int>("ends"), 3);

    // Binding to a plain mesh, a refusal without one, and unbinding, which keeps the kind.
    ASSERT_TRUE(lua.Run("setting:SetSpecialParticleRender(ground)"));
    EXPECT_EQ(emitter->shape.kind, EmitterKind::MeshRenderer);
    EXPECT_EQ(emitter->shape.meshRenderer, ground);
    ASSERT_TRUE(lua.Run("setting:SetSpecialParticleRender(nil)"));
    // The refusal is reported exactly once, and the next check shows that the earlier binding to
    // the ground survives it.
    EXPECT_EQ(log.Count("ueeffectsetting SetSpecialParticleRender error! render: "), 1);
    EXPECT_EQ(emitter->shape.meshRenderer, ground);
    ASSERT_TRUE(lua.Run("setting:Reset()"));
    // Reset lets go of the renderer, so that the emitter does not hold on to an object it was
    // lent.
    EXPECT_FALSE(emitter->shape.meshRenderer);
    EXPECT_EQ(emitter->shape.kind, EmitterKind::MeshRenderer);

    // Once destroyed, it calls no handler.
    ASSERT_TRUE(lua.Run("setting:OnDestroy() setting:Init(RUDavado.EffectLV.NORMAL)"));
    // Longer than the lifetime of one frame that is still set, so a handler that was still
    // connected would have raised the count to 4.
    RunSeconds(1.5);
    EXPECT_EQ(lua.Eval<int>("ends"), 3);
}

// The shake moves the lens in its local space while a script moves the camera's root, so the two
// movements must not leak into each other.
TEST_F(EffectTest, CameraShakeWeakensAndReturnsToRestWhileItsRootMoves) {
    const Ref<UECamera> camera = RUDavadoRoot::UECamera();
    if (!camera->Camera())
        camera->CreateMainCamera();
    const Handle<Transform> lens = camera->GetCameraTransform();
    // The place where the lens rests; every check below measures from it.
    const Vector3 rest = lens->LocalPosition();
    // The fourth value is the first swing and the fifth what each further swing loses, with the
    // direction turning each time: 0.3, then -0.2, then 0.1, then 0.
    camera->CameraShake(1000, 10, 1, 0.3f, 0.1f, false, true);
    ScriptFixture lua;
    for (const float offset : {0.3f, -0.2f, 0.1f, 0.f}) {
        // The root is moved to x = offset as well. The number is borrowed just to have a different
        // position on each frame.
        ASSERT_TRUE(
            lua.Run(fmt::format("RUDavado.RUDavadoRoot.UECamera.MainPosition = Host.Vector3({}, 5, 0)", offset)));
        RunFrames();
        EXPECT_EQ(camera->MainPosition().x, offset);
        // The shake shows in y of the local position alone, whatever the root does in x.
        EXPECT_NEAR(lens->LocalPosition().y - rest.y, offset, 1e-5f);
    }
    // The swing has shrunk to nothing, which ends the shake without a call to stop it.
    EXPECT_FALSE(camera->IsCameraShakeEnable());

    for (int restart = 0; restart < 3; ++restart) {
        // Starts again while the previous shake is in full swing. If a restart took the displaced
        // position of the lens for its rest, the lens would drift a little further with each
        // round.
        camera->CameraShake(50, 10, 0, 1, 0, true, true);
        RunFrames(7);
    }
    EXPECT_TRUE(camera->IsCameraShakeEnable());
    // With the last argument false the call stops the shake, and the lens has to be back at the
    // rest from before the first shake.
    camera->CameraShake(0, 0, 0, 0, 0, false, false);
    EXPECT_TRUE(lens->LocalPosition().Equals(rest));
}

TEST_F(EffectTest, CameraShakeOnceBoundKeepsToItsLensWithoutAskingTheCameraAgain) {
    const Ref<UECamera> camera = RUDavadoRoot::UECamera();
    if (!camera->Camera())
        camera->CreateMainCamera();
    // Kept aside because the camera object is going to lose it twice, and has to get it back each
    // time.
    const Handle<Camera> lensCamera = camera->Camera();
    const Handle<Transform> lens = camera->GetCameraTransform();
    const Vector3 rest = lens->LocalPosition();
    // Before its first shake, a camera without its engine camera drops the request.
    camera->Camera(nullptr);
    camera->CameraShake(1000, 10, 1, 0.3f, 0, false, true);
    EXPECT_FALSE(camera->IsCameraShakeEnable());
    RunFrames(2);
    // A dropped request leaves no trace: nothing was stored that could start to move the lens
    // later.
    EXPECT_TRUE(lens->LocalPosition().Equals(rest));

    camera->Camera(lensCamera);
    camera->CameraShake(100, 10, 1, 0.3f, 0, false, true);
    // No swing loss is given this time, so it is the run of the shake itself that ends it.
    ASSERT_TRUE(RunUntil([&] { return !camera->IsCameraShakeEnable(); }, 20));
    EXPECT_TRUE(lens->LocalPosition().Equals(rest));
    // Its shake ended by itself, and it still shakes the lens it had.
    camera->Camera(nullptr);
    camera->CameraShake(1000, 10, 1, 0.3f, 0, false, true);
    EXPECT_TRUE(camera->IsCameraShakeEnable());
    RunFrames();
    // The size of the offset is what counts; the sign depends on which swing the frame fell into.
    // A full 0.3 shows that the lens moves although the camera object has no engine camera now.
    EXPECT_NEAR(std::abs(lens->LocalPosition().y - rest.y), 0.3f, 1e-5f);
    // Restores the shared camera object before the last checks.
    camera->Camera(lensCamera);
    camera->CameraShake(0, 0, 0, 0, 0, false, false);
    EXPECT_TRUE(lens->LocalPosition().Equals(rest));

    // Destroyed while it shakes, it puts the lens back.
    camera->CameraShake(1000, 10, 1, 0.3f, 0, false, true);
    RunFrames();
    // Makes sure that the lens really is displaced; otherwise the check after OnDestroy would hold
    // even if nothing were put back.
    ASSERT_FALSE(lens->LocalPosition().Equals(rest));
    camera->GetComponent<UECameraShakeComponent>()->OnDestroy();
    EXPECT_TRUE(lens->LocalPosition().Equals(rest));
}

// Runs two components that step through a sheet of 4 by 2 cells, one on the main texture and one
// on the dissolve texture. Every cell has a colour of its own, so a drawn frame tells which cell
// is shown.
TEST_F(EffectTest, FlipbooksStepRowByRowFromTheTopLeft) {
    const TestScreen screen;
    AddHeroCamera();
    // Each cell of the sheet is one texel of its own colour; the top row is the second, as v counts from the bottom.
    const Color cells[] = {Color::Red(),     Color::Green(), Color::Blue(),  Color::Yellow(),
                           Color::Magenta(), Color::Cyan(),  Color::White(), {1, 0.5f, 0}};
    // Over black, a dissolve that is half done shows its white as bright as the dissolve texel.
    const auto fade = [](int cell) {
        // Gives the greys 1/9 to 8/9: eight distinct steps that avoid pure black, which is the
        // background, and pure white.
        const float level = static_cast<float>(cell + 1) / 9;
        return Color(level, level, level);
    };
    const auto sheetTexture = New<Texture>(4, 2);
    const auto dissolveTexture = New<Texture>(4, 2);
    // Point sampling keeps neighbouring texels from blending at the cell borders, where a mixed
    // colour would match no cell.
    sheetTexture->filter = dissolveTexture->filter = TextureFilter::Point;
    for (int cell = 0; cell < 8; ++cell) {
        // Cell 5, for instance, is column 5 % 4 = 1 and row 1 - 5 / 4 = 0, the second cell of the
        // lower row.
        sheetTexture->SetPixel(cell % 4, 1 - cell / 4, cells[cell]);
        dissolveTexture->SetPixel(cell % 4, 1 - cell / 4, fade(cell));
    }
    for (const bool dissolves : {false, true}) {
        SCOPED_TRACE(dissolves ? "dissolve" : "main");
        const auto sheet = SceneObject::Create("Sheet");
        const auto renderer = sheet->AddComponent<MeshRenderer>();
        renderer->mesh = Mesh::Quad();
        sheet->GetTransform()->Position({0, 1, 0});
        // The quad has to cover the whole view, since a frame is accepted when all of its pixels
        // have the colour of one cell.
        sheet->GetTransform()->LocalScale({2, 2, 1});
        Ref<Material> material;
        if (dissolves) {
            material = New<Material>(Shader::Find("Davado/Effect/Dissolve"));
            material->SetTexture("_dissoveTex", dissolveTexture);
            material->SetFloat("_Softness", 1);
            material->SetFloat("_dissoveFactor", 0.5f);
            sheet->AddComponent<ChangeSpriteUVAnimForDissoveShader>()->_ainmDeltaTime = 0.03f;
        } else {
            material = New<Material>(Shader::Find(Shader::kUnlit));
            material->MainTexture(sheetTexture);
            sheet->AddComponent<ChangeSpriteUVAnim>()->_ainmDeltaTime = 0.03f;
        }
        renderer->SharedMaterial(material);

        // Each drawn frame shows one whole cell; in order, the cells shown are those of the sheet from its top left.
        List<int> shown;
        // Nine entries are eight cells and the return to the first. The limit of 40 frames ends
        // the loop if the sheet stands still.
        for (int frame = 0; frame < 40 && shown.Count() < 9; ++frame) {
            const Picture picture = TestScreen::Draw();
            if (frame == 0)
                TestScreen::Save(picture, dissolves ? "flipbook-dissolve-first" : "flipbook-first");
            int index = -1;
            for (int cell = 0; cell < 8 && index < 0; ++cell) {
                const Color wanted = dissolves ? fade(cell) : cells[cell];
                // All pixels have to match. A view that straddles two cells, or shows just part of
                // one, leaves the index at -1 and fails below.
                if (CountPixels(picture, Shows(wanted, 6)) == picture.width * picture.height)
                    index = cell;
            }
            ASSERT_GE(index, 0) << frame << ": " << picture.At(32, 32).ToString();
            // A cell can be drawn on several frames in a row, so an entry is added when the cell
            // changes.
            if (shown.empty() || shown.back() != index)
                shown.Add(index);
        }
        EXPECT_THAT(shown, testing::ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 0));
        // One cell is a quarter of the sheet wide and half of it high.
        EXPECT_EQ(material->GetTextureScale(dissolves ? "_dissoveTex" : "_MainTex"), Vector2(0.25f, 0.5f));
        // Takes the first sheet out of view, because the second one is placed at the same spot.
        sheet->SetActive(false);
    }
}

// The marker chooses its states from three things: its target, the flag for the attacking host and
// the state its animator is in. The target and the flag can be set at any time, while most changes
// of state wait for the next update.
TEST_F(EffectTest, MarkerLoopsByItselfAndTurnsRedWhileTheHostAttacks) {
    // The clip runs for 0.2 seconds, which the waiting times below are measured against.
    AddContent("Effect/Arrow.anim", R"({"tracks": [{"path": "Tip", "position": [[0, 0, 0, 0], [0.2, 0, 1, 0]]}]})");
    // The one transition leads from enter to loop. All other changes of state have to come from
    // the marker's own code.
    AddContent("Effect/Arrow.controller", R"({"layers": [{"states": [{"name": "none"},
        {"name": "enter", "clip": "Arrow.anim", "transitions": [{"to": "loop"}]},
        {"name": "loop", "clip": "Arrow.anim"}, {"name": "loop_red", "clip": "Arrow.anim"}, {"name": "selectNone"},
        {"name": "exit", "clip": "Arrow.anim"}]}]})");
    AddContent("Effect/Arrow.template", R"({"name": "Arrow", "children": [{"name": "Tip"}],
        "components": [{"class": "Animator", "controller": "Arrow.controller"}, {"class": "UETargetArrow"}]})");
    const Ref<UEEffect> effect = UEEffectParam("Assets&Resources&Effect&Arrow.template").AddSceneEffect();
    ASSERT_TRUE(RunUntil([&] { return effect->IsLoaded(); }, 200));
    RunFrames(2);
    const auto arrow = effect->GetKelvoComponent<UETargetArrow>();
    const auto shows = [&](const char* state) { return effect->Animator()->GetCurrentState(0).IsName(state); };
    ScriptFixture lua;
    lua.Set("arrow", arrow);
    const auto script = [&](const char* code) { return lua.Run(code); };

    ASSERT_TRUE(script("arrow:SetCurTargetID(7) arrow:PlayEnter() arrow:SetHostAttackingFlag(true)"));
    // The flag is set already, but the marker first plays its entrance; red is a variant of the
    // loop.
    EXPECT_TRUE(shows("enter"));
    // Twice the length of the clip, so enter has ended and the transition to loop has been taken.
    RunSeconds(0.4);
    EXPECT_TRUE(shows("loop"));
    // The static function updates the markers that are enabled, and it is this update that turns
    // the loop red.
    ASSERT_TRUE(script("RUDavado.UETargetArrow.UpdateUETargetArrow()"));
    EXPECT_TRUE(shows("loop_red"));
    ASSERT_TRUE(script("arrow:SetHostAttackingFlag(false)"));
    // The way back needs no update: clearing the flag returns to the plain loop at once.
    EXPECT_TRUE(shows("loop"));
    ASSERT_TRUE(script("arrow:SetCurTargetID(0) arrow:_Update() assert(arrow:IsPlayNone())"));
    ASSERT_TRUE(script("arrow:SetCurTargetID(7) arrow:PlayExit()"));
    EXPECT_TRUE(shows("exit"));
    // PlayExit has dropped the target, so the next update goes to none even though the exit clip
    // has only just begun.
    ASSERT_TRUE(script("arrow:_Update() assert(arrow:IsPlayNone())"));
    ASSERT_TRUE(script("arrow:PlaySelectNone()"));
    RunFrames();
    // The target is still 0 here, yet selectNone is left alone where other states would give way
    // to none.
    ASSERT_TRUE(script("RUDavado.UETargetArrow.UpdateUETargetArrow() assert(arrow:IsPlaySelectNone())"));

    // Without a target the host attacks nothing: the loop stays plain, also once a target is chosen.
    ASSERT_TRUE(script("arrow:SetCurTargetID(0) arrow:PlayEnter()"));
    RunSeconds(0.4);
    // The order is the point: the flag arrives while there is no target and is not taken, so the
    // target that follows finds a host that does not attack.
    ASSERT_TRUE(script("arrow:SetHostAttackingFlag(true) arrow:SetCurTargetID(7) arrow:_Update()"));
    EXPECT_TRUE(shows("loop"));
    // A disabled marker is left alone.
    ASSERT_TRUE(script("arrow:SetCurTargetID(0) arrow:PlayEnter()"));
    arrow->Enabled(false);
    ASSERT_TRUE(script("RUDavado.UETargetArrow.UpdateUETargetArrow()"));
    // Without a target an enabled marker would have gone to none here, so staying on enter shows
    // that the update skipped it.
    EXPECT_TRUE(shows("enter"));
    arrow->Enabled(true);

    // The flash after a choice plays its one state once.
    AddContent("Effect/Chosen.controller", R"({"layers": [{"states": [{"name": "idle"},
        {"name": "enter_1", "clip": "Arrow.anim"}]}]})");
    AddContent("Effect/Chosen.template", R"({"name": "Chosen", "components": [
        {"class": "Animator", "controller": "Chosen.controller"}, {"class": "UETargetSelectEffect"}]})");
    const Ref<UEEffect> chosen = UEEffectParam("Assets&Resources&Effect&Chosen.template").AddSceneEffect();
    ASSERT_TRUE(RunUntil([&] { return chosen->IsLoaded(); }, 200));
    RunFrames(2);
    lua.Set("chosen", chosen->GetKelvoComponent<UETargetSelectEffect>());
    ASSERT_TRUE(script("assert(not chosen:IsPlayingEnter(), 'idle')"));
    ASSERT_TRUE(script("chosen:PlayEnter() assert(chosen:IsPlayingEnter())"));
    // Played again, it starts from its beginning.
    RunSeconds(0.12);
    ASSERT_TRUE(script("chosen:PlayEnter()"));
    // Together with the wait before the restart this makes 0.24 seconds, more than the clip's 0.2.
    // It still plays because the second PlayEnter began again from zero.
    RunSeconds(0.12);
    EXPECT_TRUE(lua.Eval<bool>("chosen:IsPlayingEnter()"));
    RunSeconds(0.4);
    EXPECT_TRUE(lua.Eval<bool>("not chosen:IsPlayingEnter()"));
    // At its very end it still plays.
    chosen->Animator()->Play("enter_1", 0, 1);
    EXPECT_TRUE(lua.Eval<bool>("chosen:IsPlayingEnter()"));

    // Made, its object goes out of sight; with nothing to ask, it counts as playing.
    const Handle<SceneObject> flash = SceneObject::Create("Flash");
    const auto bare = flash->AddComponent<UETargetSelectEffect>();
    // Adding the component is enough to switch its object off.
    EXPECT_FALSE(flash->ActiveSelf());
    EXPECT_TRUE(bare->IsPlayingEnter());
    const Handle<SceneObject> idle = SceneObject::Create("Idle");
    idle->AddComponent<Animator>();
    EXPECT_TRUE(idle->AddComponent<UETargetSelectEffect>()->IsPlayingEnter()) << "an animator that does not run";
}

// The template brings its own transitions, which here disagree with the marker: it begins on enter
// instead of none, and leaves the red loop by itself. The marker has to correct the first and
// accept the second.
TEST_F(EffectTest, AMarkerStartsOnNoneAndStaysOnTheLoopThatItsRedLoopMovesOnTo) {
    AddContent("Effect/Arrow.anim", R"({"tracks": [{"path": "Tip", "position": [[0, 0, 0, 0], [0.2, 0, 1, 0]]}]})");
    // It starts in "enter", and its red loop moves on to the plain one by itself.
    AddContent("Effect/Turning.controller", R"({"layers": [{"states": [
        {"name": "enter", "clip": "Arrow.anim", "transitions": [{"to": "loop"}]}, {"name": "loop", "clip": "Arrow.anim"},
        {"name": "loop_red", "clip": "Arrow.anim", "transitions": [{"to": "loop"}]}, {"name": "none"}]}]})");
    AddContent("Effect/Turning.template", R"({"name": "Turning", "children": [{"name": "Tip"}],
        "components": [{"class": "Animator", "controller": "Turning.controller"}, {"class": "UETargetArrow"}]})");
    const Handle<SceneObject> object = BuiltInStore::Load<Template>("Effect/Turning")->Instantiate();
    const auto arrow = object->GetComponent<UETargetArrow>();
    // Names the current state for readable failures; a state outside the four gives an empty
    // string.
    const auto state = [&] {
        for (const char* name : {"enter", "loop", "loop_red", "none"}) {
            if (object->GetComponent<Animator>()->GetCurrentState(0).IsName(name))
                return std::string(name);
        }
        return std::string();
    };
    // What a script sets before the first update is forgotten then.
    arrow->SetCurTargetID(7);
    arrow->SetHostAttackingFlag(true);
    RunFrames();
    // The first update puts the marker on none although the controller begins with enter.
    EXPECT_EQ(state(), "none");
    EXPECT_EQ(arrow->GetCurTargetID(), 0);
    arrow->SetCurTargetID(7);
    arrow->PlayEnter();
    RunSeconds(0.4);
    // Gives the marker the chance to turn red. It stays plain because the flag set before the
    // first update was cleared.
    arrow->_Update();
    EXPECT_EQ(state(), "loop") << "the host was not attacking";

    // Red from the first update that finds it looping, until the template moves on to the plain loop.
    arrow->SetHostAttackingFlag(true);
    arrow->PlayEnter();
    List<std::string> shown;
    // The update runs after every frame with the flag still set. A marker that turned red whenever
    // it found the plain loop would alternate, and the list would grow beyond three entries.
    for (int frame = 0; frame < 50; ++frame) {
        RunFrames();
        arrow->_Update();
        if (shown.empty() || shown.back() != state())
            shown.Add(state());
    }
    EXPECT_THAT(shown, testing::ElementsAre("enter", "loop_red", "loop"));
}

// Binding to the character happens when the effect is placed, and has to be undone when it is
// given back, because the pooled effect may go to another part next. The same object is used
// throughout to show that nothing is carried over.
TEST_F(EffectTest, ParticlesEmitFromTheCharactersMeshAndStartAfreshOnReuse) {
    // AutoDestory is off, so the effect lives until the test removes it.
    AddContent("Effect/Aura.template", R"({"name": "Aura",
        "children": [{"name": "Motes", "components": [{"class": "ParticleSystem", "rate": 200, "speed": {"min": 0, "max": 0}}]}],
        "components": [{"class": "UEEffectSetting", "AutoDestory": false, "dynamicSet": ["Motes"]}]})");
    const auto hero = LoadActor(Hero::kModel, {1, 0, 0});
    UEEffectParam request("Assets&Resources&Effect&Aura.template");
    // An effect that hangs on a point does not emit from the mesh, so the name of the point has to
    // be empty.
    request.BindPoint.clear();
    request.RelativeModelType = UEMODEL_TYPE::SKELETON;
    const Ref<UEEffect> effect = hero->GetEffectByID(hero->AddEffect(request));
    ASSERT_TRUE(RunUntil([&] { return effect->IsLoaded(); }, 200));
    RunSeconds(0.2);
    const auto motes = effect->GetKelvoComponentsInChildren<ParticleSystem>(true)[0];
    EXPECT_TRUE(motes->shape.skinnedMeshRenderer);
    // A rate of 200 gives about 40 particles in 0.2 seconds; 20 leaves room for the frame on which
    // emission starts.
    EXPECT_GT(motes->ParticleCount(), 20);

    ASSERT_TRUE(hero->RemoveEffect(effect));
    EXPECT_FALSE(motes->shape.skinnedMeshRenderer);
    ASSERT_EQ(hero->AddEffect(request), effect->GUID());
    // Checked before any frame runs: particles of the previous use must be gone at once, not fade
    // out.
    EXPECT_EQ(motes->ParticleCount(), 0);
    RunSeconds(0.2);
    EXPECT_GT(motes->ParticleCount(), 20);
    ASSERT_TRUE(hero->RemoveEffect(effect));

    // Only a shown effect that hangs on no point emits from a part, and only from a part with a mesh.
    const struct {
        UEMODEL_TYPE part;
        std::string bindPoint;
        EFFECT_DISPLAY_LEVEL display;
        bool fromTheMesh;
    } cases[] = {
        {UEMODEL_TYPE::SKIN, "", EFFECT_DISPLAY_LEVEL::DISPLAY_LEVEL_TWO, true},
        {UEMODEL_TYPE::ATTACH, "", EFFECT_DISPLAY_LEVEL::DISPLAY_LEVEL_ONE, true},
        {UEMODEL_TYPE::ENTITY, "", EFFECT_DISPLAY_LEVEL::DISPLAY_LEVEL_ONE, true},
        {UEMODEL_TYPE::NODE, "", EFFECT_DISPLAY_LEVEL::DISPLAY_LEVEL_ONE, false},
        {UEMODEL_TYPE::SKELETON, "BJ_Chest", EFFECT_DISPLAY_LEVEL::DISPLAY_LEVEL_ONE, false},
        {UEMODEL_TYPE::SKELETON, "", EFFECT_DISPLAY_LEVEL::DISPLAY_NONE, false},
    };
    // The one request is changed for each row, and the effect is given back at the end of each
    // round so that the next row starts without a binding.
    for (const auto& [part, bindPoint, display, fromTheMesh] : cases) {
        SCOPED_TRACE(fmt::format("{} on \"{}\" at {}", static_cast<int>(part), bindPoint, static_cast<int>(display)));
        request.RelativeModelType = part;
        request.BindPoint = bindPoint;
        request.DisplayLevel = display;
        ASSERT_EQ(hero->AddEffect(request), effect->GUID());
        // Either kind of renderer will do, since the parts of the character differ in whether
        // their mesh is skinned.
        EXPECT_EQ(motes->shape.skinnedMeshRenderer || motes->shape.meshRenderer, fromTheMesh);
        ASSERT_TRUE(hero->RemoveEffect(effect));
        // Given back, it forgets where it hung.
        EXPECT_FALSE(effect->RelativeEntity);
        EXPECT_EQ(effect->RelativeModelType, UEMODEL_TYPE::NONE);
        EXPECT_EQ(effect->RelativeBindPoint, "");
        EXPECT_EQ(effect->DisplayLevel, EFFECT_DISPLAY_LEVEL::DISPLAY_NONE);
    }
    // It keeps the attachment that it was asked for until it is given back.
    request.SubRelativeAttacher = "Nothing";
    // The request still has the values of the last row, with DISPLAY_NONE, so this use binds to no
    // mesh.
    ASSERT_EQ(hero->AddEffect(request), effect->GUID());
    EXPECT_EQ(effect->SubRelativeAttacher, "Nothing");
    ASSERT_TRUE(hero->RemoveEffect(effect));
    EXPECT_EQ(effect->SubRelativeAttacher, "");
    // Over all the uses above, just one logs this refusal. The effects on a hang point and those
    // not displayed pass quietly for the most part, as no second entry may appear.
    EXPECT_EQ(log.Count("ueeffect SetSpecialParticleRender error relativeModelType!"), 1);
}

// The spark lives for 0.2 seconds, and the waits are chosen so that the result depends on whether
// placing it again restarts that time.
TEST_F(EffectTest, PlacingAnActorsEffectAgainStartsItsLifeAgainAndNeedsAnActor) {
    const auto hero = LoadActor(Hero::kModel, {1, 0, 0});
    UEEffectParam request(kSpark);
    request.SetEffectMask(hero->AddEffect(request));
    const Ref<UEEffect> effect = request.GetEffect();
    ASSERT_TRUE(RunUntil([&] { return effect->IsLoaded(); }));
    RunSeconds(0.14);
    // A null actor is accepted and ignored, without an entry in the log.
    request.OnLoadGameObject(nullptr);
    EXPECT_FALSE(log.Contains("ApplyEffectInfo get effect error")) << "without an actor it is not placed";
    request.OnLoadGameObject(hero);
    // Now 0.28 seconds after the first placing but 0.14 after the second. The effect is still
    // there because its life began anew.
    RunSeconds(0.14);
    EXPECT_EQ(hero->GetEffectByID(effect->GUID()), effect);
    // Makes 0.24 seconds since the second placing, past the lifetime.
    RunSeconds(0.1);
    EXPECT_FALSE(hero->GetEffectByID(effect->GUID()));
}

TEST_F(EffectTest, AnEffectThatThePoolGivesUpIsClearedForItsNextUse) {
    UEEffectParam request(kSpark);
    request.EffectLv = EffectLV::LESS;
    const Ref<UEEffect> effect = request.AddSceneEffect();
    ASSERT_TRUE(RunUntil([&] { return effect->IsLoaded(); }));
    // Set by hand so that there is something to clear; a scene effect has this off.
    effect->FollowBindPoint = true;
    ASSERT_TRUE(effect->FollowScale);
    // The effect is still in use here. Releasing the pool's content clears it all the same, and
    // the local reference lets the test look at what is left.
    Effects()->ReleaseInfo();
    EXPECT_FALSE(effect->FollowBindPoint);
    EXPECT_FALSE(effect->FollowScale);
    EXPECT_EQ(effect->EffectLv, EffectLV::NONE);
    EXPECT_FALSE(effect->EffectSetting());
    EXPECT_EQ(effect->PlayState, EFFECT_PLAY_STATE::IN_CACHE);
}

// Looks at pixels as well as at state: a white particle marks the glow itself and a magenta trail
// marks where it has been.
TEST_F(EffectTest, AParticleEffectOnAHangPointIsDrawnFollowsTheBoneAndStartsAfreshOnReuse) {
    AddContent("Effect/Magenta.mat", R"({"shader": "Host/Particle Blended", "properties": {"_Color": [1, 0, 1, 1]}})");
    // Particle and trail both last 9 seconds, far beyond the effect's 0.6, so if they vanish it is
    // because the effect ended. The trail hangs 0.2 lower so that it does not cover the particle.
    AddContent("Effect/Glow.template", R"({"name": "Glow", "components": [
        {"class": "UEEffectSetting", "LifeTime": 0.6},
        {"class": "ParticleSystem", "materials": ["White.mat"], "rate": 0, "bursts": [{"time": 0, "count": 1}],
         "shape": {"kind": "Point"}, "lifetime": {"min": 9, "max": 9}, "speed": {"min": 0, "max": 0},
         "size": {"min": 0.2, "max": 0.2}}],
        "children": [{"name": "Tail", "position": [0, -0.2, 0], "components": [{"class": "TrailRenderer", "materials": ["Magenta.mat"],
                                                      "time": 9, "startWidth": 0.1, "endWidth": 0.1}]}]})");
    const TestScreen screen;
    AddHeroCamera();
    const Handle<Camera> camera = SceneObject::Find("HeroCamera")->GetComponent<Camera>();
    const auto drawnAt = [&](const Picture& picture, const Vector3& point) {
        // Projects the world point and reads the pixel there, which ties the drawn picture to the
        // position of the bone.
        const Vector3 pixel = camera->WorldToScreenPoint(point);
        return picture.At(Math::FloorToInt(pixel.x), Math::FloorToInt(pixel.y));
    };
    const Ref<UEActorEntity> hero = LoadActor(Hero::kModel, {});
    UEEffectParam request("Assets&Resources&Effect&Glow.template");
    request.BindPoint = "HH_RightHandWeapon";
    const Ref<UEEffect> effect = hero->GetEffectByID(hero->AddEffect(request));
    ASSERT_TRUE(RunUntil([&] { return effect->IsLoaded(); }));
    const auto particles = effect->GetKelvoComponent<ParticleSystem>();
    const Handle<Transform> point = hero->GetBindPoint("HH_RightHandWeapon", "", false);

    // The hand waves while the hero walks to the left, and the glow stays on it, drawing its trail.
    UEAnimationParam wave("wave");
    // The hash is filled in by hand next to the name, so the two have to name the same clip.
    wave.ClipPathNameHash = RUDavadoUtil::GetStringHashCode("wave");
    ASSERT_TRUE(hero->PlayActionAnimation(wave));
    Vector3 former = point->Position();
    for (int step = 1; step <= 4; ++step) {
        hero->Position({-0.1f * step, 0, 0});
        RunFrames(4);
        const Picture picture = TestScreen::Draw();
        if (step == 4)
            TestScreen::Save(picture, "hand-glow");
        // The hand must really have moved since the last picture, or a glow that stays behind
        // would pass unnoticed.
        EXPECT_GT((point->Position() - former).Magnitude(), 0.05f) << step;
        former = point->Position();
        EXPECT_THAT(drawnAt(picture, point->Position()), Shows(Color::White())) << step;
        // One connected patch means that no particle was left at an earlier position of the hand.
        EXPECT_EQ(Patches(picture, Shows(Color::White())).Count(), 1) << step;
        EXPECT_GT(CountPixels(picture, Shows(Color::Magenta())), 0) << step;
    }

    // Its lifetime ends it, and the next use starts with one new particle on the other hand and no trail.
    RunSeconds(0.4);
    EXPECT_FALSE(hero->GetEffectByID(effect->GUID()));
    Picture picture = TestScreen::Draw();
    // Neither colour may remain, although both particle and trail would have had seconds to live.
    EXPECT_EQ(CountPixels(picture, Shows(Color::White())) + CountPixels(picture, Shows(Color::Magenta())), 0);
    request.BindPoint = "HH_LeftHandWeapon";
    ASSERT_EQ(hero->GetEffectByID(hero->AddEffect(request)), effect);
    RunFrames();
    picture = TestScreen::Draw();
    // The burst at time 0 has fired again, and the old particle is not counted along with the new
    // one.
    EXPECT_EQ(particles->ParticleCount(), 1);
    // A trail that was not cleared would draw a magenta line from the right hand, where it ended,
    // to the left.
    EXPECT_EQ(CountPixels(picture, Shows(Color::Magenta())), 0);
    EXPECT_THAT(drawnAt(picture, hero->GetBindPoint("HH_LeftHandWeapon", "", false)->Position()),
                Shows(Color::White()));
    EXPECT_EQ(Patches(picture, Shows(Color::White())).Count(), 1);
}

// Loads one effect with everything a use can leave on it: scale, rotation, owner, line points,
// darkening and a release flag. The loop then shows what reuse removes and the one thing it keeps.
TEST_F(EffectTest, AGivenBackEffectForgetsItsScaleLinesAndLooksAndKeepsALongStay) {
    AddContent("Effect/Ribbon.template", R"({"name": "Ribbon", "components": [{"class": "LineRenderer"}]})");
    const std::string ribbon = "Assets&Resources&Effect&Ribbon.template";
    UEEffectParam first(ribbon);
    first.Scale = 2;
    first.Rotation = Quaternion::Euler(0, 90, 0);
    first.EntityGUID = 5;
    const Ref<UEEffect> effect = first.AddSceneEffect();
    ASSERT_TRUE(RunUntil([&] { return effect->IsLoaded(); }));
    EXPECT_EQ(effect->GameObject()->GetTransform()->LocalScale(), Vector3(2, 2, 2));
    EXPECT_LT(Quaternion::Angle(effect->GameObject()->GetTransform()->Rotation(), first.Rotation), 0.01f);
    EXPECT_EQ(effect->GameObject()->Layer(), 9);
    const auto line = effect->GetKelvoComponent<LineRenderer>();
    line->PositionCount(3);
    ScreenDarkParam dark;
    dark.IsUseEffect = true;
    dark.TimeOfChange = 5;
    dark.EffectType = 1;
    dark.SmallestSize = 0.25f;
    dark.BiggestSize = 1;
    effect->SetScreenDarkParam(dark);
    // After 0.1 of the 5 seconds the size is 0.25 + 0.75 * 4.9 / 5 = 0.985, so it begins at the
    // biggest size and shrinks.
    RunSeconds(0.1);
    EXPECT_TRUE(effect->MaterialMan()->GetMaterial(12)) << "it darkens for the time of change";
    // Its size runs between the two of its settings, over the time still to go.
    EXPECT_NEAR(line->Overrides()->GetVector("_Process").x, 0.25f + 0.75f * (5 - 0.1f) / 5, 0.01f);
    EXPECT_EQ(effect->StayType, ASSET_STAY_TYPE::USE_LIFE);
    effect->SetReleaseState(true);
    // The release state is what drives AutoDestroy, which giving back has to clear again.
    EXPECT_TRUE(effect->AutoDestroy);

    // Handed out again, without scale and for the whole game: none of it is left, and the long stay holds after.
    for (const ASSET_STAY_TYPE stay : {ASSET_STAY_TYPE::GAME_LIFE, ASSET_STAY_TYPE::USE_LIFE}) {
        SCOPED_TRACE(static_cast<int>(stay));
        first.Destroy();
        EXPECT_EQ(effect->EntityGUID, 0u);
        EXPECT_FALSE(effect->AutoDestroy);
        first = UEEffectParam(ribbon);
        // Without following the scale, the requested factor of 2 is not applied, and the object
        // must stand at its plain size.
        first.FollowScale = false;
        first.Scale = 2;
        first.StayType = stay;
        ASSERT_EQ(first.AddSceneEffect(), effect);
        EXPECT_EQ(effect->GameObject()->GetTransform()->LocalScale(), Vector3::One());
        // The three points from the first use must be gone, or the old line would appear at the
        // new place.
        EXPECT_EQ(line->PositionCount(), 0);
        EXPECT_FALSE(effect->MaterialMan()->GetMaterial(12));
        EXPECT_FALSE(effect->DarkParam.IsUseEffect);
        // The second round asks for USE_LIFE, the shorter stay, and the effect still keeps
        // GAME_LIFE: a later request does not shorten the stay.
        EXPECT_EQ(effect->StayType, ASSET_STAY_TYPE::GAME_LIFE);
    }
}

TEST_F(EffectTest, AnEffectThatCannotEndAsAskedIsGivenBackOnArrivalWithItsReason) {
    AddContent("Effect/Stays.template",
               R"({"name": "Stays", "components": [{"class": "UEEffectSetting", "AutoDestory": false}]})");
    // The rows are an effect without a setting, one whose setting does not allow it to end by
    // itself, and a material, which does not load as an effect. Each has its own text in the log.
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {kOrb, "该特效没有在prefab上挂effectsetting脚本"},
        {"Assets&Resources&Effect&Stays.template", "该特效没有在prefab上设置为自动删除"},
        {"Assets&Resources&Effect&White.mat", "entity onleadres LoadType: LOADING_FAILED"},
    };
    for (const auto& [path, reason] : cases) {
        SCOPED_TRACE(path);
        // The log belongs to the whole test, so it is emptied for the count of this row.
        log.Clear();
        UEEffectParam request(path);
        request.PlayState = EFFECT_PLAY_STATE::TO_BE_SET_AUTODESTROY;
        const Ref<UEEffect> effect = request.AddSceneEffect();
        ASSERT_TRUE(effect) << "before it arrives, nobody can tell";
        // The material ends in failure and is not loaded at any time, so waiting for success alone
        // would run out.
        ASSERT_TRUE(RunUntil([&] { return effect->IsLoaded() || effect->LoadingFailed(); }));
        EXPECT_EQ(log.Count(reason), 1);
        // The effect was given back as soon as the problem was known, which leaves the request
        // with a handle that finds nothing.
        EXPECT_FALSE(request.GetEffect());
    }
    // Once it is known not to load, it is refused at once.
    UEEffectParam again("Assets&Resources&Effect&White.mat");
    again.PlayState = EFFECT_PLAY_STATE::TO_BE_SET_AUTODESTROY;
    EXPECT_FALSE(again.AddSceneEffect());
    // A refused request is cleared, down to its name.
    EXPECT_EQ(again.Name, "");
}

TEST_F(EffectTest, AnEffectTakenStraightFromThePoolLivesAgainAndOneGivenBackBeforeItArrivesStaysThere) {
    UEEffectParam early(kSpark);
    const Ref<UEEffect> effect = early.AddSceneEffect();
    ASSERT_TRUE(effect);
    ASSERT_FALSE(effect->IsLoaded());
    // Given back while the content is still on its way. Loading goes on, and its arrival must not
    // bring the effect to life.
    early.Destroy();
    ASSERT_TRUE(RunUntil([&] { return effect->IsLoaded(); }));
    EXPECT_EQ(effect->PlayState, EFFECT_PLAY_STATE::IN_CACHE);

    // Used up, then handed out by the pool alone and asked to end by itself: it does so once more.
    UEEffectParam first(kSpark);
    ASSERT_EQ(first.AddSceneEffect(), effect);
    RunSeconds(0.3);
    // The lifetime of 0.2 seconds has run out, and this state would stop the next use if the pool
    // did not reset it.
    ASSERT_TRUE(effect->IsEffectSettingUnEnable());
    UEEntityParam again(kSpark);
    again.PlayState = EFFECT_PLAY_STATE::TO_BE_SET_AUTODESTROY;
    ASSERT_EQ(Effects()->LoadEffect(again), effect);
    // The wish to end by itself turns into the state AUTODESTROY right away, because the content
    // is loaded and its setting allows it.
    EXPECT_EQ(effect->PlayState, EFFECT_PLAY_STATE::AUTODESTROY);
    EXPECT_FALSE(effect->IsEffectSettingUnEnable());
    // Taken from the pool directly, the effect is not shown by a request, so this call starts its
    // visible life.
    effect->SetEffectVisible(true);
    RunSeconds(0.3);
    EXPECT_EQ(effect->PlayState, EFFECT_PLAY_STATE::IN_CACHE);
}

// Whether an effect is given back at its end is decided when it is handed out. Switching
// AutoDestory on later starts the lifetime but does not take the effect away from its holder.
TEST_F(EffectTest, AnEffectItsHolderKeepsOnlyHidesWhenItsLifeRunsOut) {
    AddContent(
        "Effect/Stays.template",
        R"({"name": "Stays", "components": [{"class": "UEEffectSetting", "AutoDestory": false, "LifeTime": 0.2}]})");
    UEEffectParam orb(kOrb);
    UEEffectParam request("Assets&Resources&Effect&Stays.template");
    const Ref<UEEffect> effect = request.AddSceneEffect();
    ASSERT_TRUE(RunUntil([&] { return effect->IsLoaded() && orb.AddSceneEffect()->IsLoaded(); }));
    EXPECT_FALSE(orb.GetEffect()->IsEffectSettingUnEnable()) << "without a setting it never ends";
    effect->EffectSetting()->AutoDestory = true;
    // Needed for the changed flag to count: it starts the lifetime of 0.2 seconds.
    effect->InitSetting();
    EXPECT_FALSE(effect->IsEffectSettingUnEnable());
    RunSeconds(0.3);
    EXPECT_TRUE(effect->IsEffectSettingUnEnable());
    // The handle still finds the effect, so the holder can show it again or give it back.
    EXPECT_EQ(request.GetEffect(), effect);
    EXPECT_TRUE(Shown("Stays").empty());

    // One that another party releases is also only hidden.
    request.Destroy();
    // The object is about to be reused, so the flag goes back to what the template says and the
    // hand-out happens as it did the first time.
    effect->EffectSetting()->AutoDestory = false;
    request = UEEffectParam("Assets&Resources&Effect&Stays.template");
    request.PlayState = EFFECT_PLAY_STATE::NEED_RELEASE_BY_OTHER;
    ASSERT_EQ(request.AddSceneEffect(), effect);
    effect->EffectSetting()->AutoDestory = true;
    effect->InitSetting();
    RunSeconds(0.3);
    EXPECT_EQ(request.GetEffect(), effect);
    // Running out leaves the play state untouched: releasing remains the task of the other party.
    EXPECT_EQ(effect->PlayState, EFFECT_PLAY_STATE::NEED_RELEASE_BY_OTHER);
    EXPECT_TRUE(Shown("Stays").empty());
}

// A lifetime of 0 stands for no lifetime, not for one that is over at once.
TEST_F(EffectTest, AnEffectWithoutLifetimeStaysEvenIfAskedToEndItself) {
    AddContent("Effect/Ageless.template",
               R"({"name": "Ageless", "components": [{"class": "UEEffectSetting", "LifeTime": 0}]})");
    UEEffectParam request("Assets&Resources&Effect&Ageless.template");
    const Ref<UEEffect> effect = request.AddSceneEffect();
    ASSERT_TRUE(RunUntil([&] { return effect->IsLoaded(); }));
    RunSeconds(0.1);
    EXPECT_EQ(request.GetEffect(), effect);
    EXPECT_EQ(Shown("Ageless").Count(), 1);
}

// Works on requests alone and needs neither scene nor pool. The source differs from the target in
// each value, so that a copied one can be told from a kept one.
TEST(EffectRequest, ACopyKeepsItsOwnScaleLoadModeOwnerAndHandleAndNoHandleMatchesZero) {
    UEEffectParam source("Assets&Resources&Effect&A.template");
    source.BindPoint = "BJ_Chest";
    source.FollowScale = false;
    source.AsyncType = LOAD_ASYNC::SYNC;
    source.EntityGUID = 5;
    source.SetEffectMask(6);
    UEEffectParam copy("Assets&Resources&Effect&B.template");
    copy.EntityGUID = 7;
    copy.SetEffectMask(8);
    ASSERT_TRUE(copy.CopyParam(source));
    EXPECT_EQ(copy.Name, source.Name);
    EXPECT_EQ(copy.BindPoint, "BJ_Chest");
    // The source has this off, so true is the target's own value.
    EXPECT_TRUE(copy.FollowScale);
    EXPECT_EQ(copy.AsyncType, LOAD_ASYNC::ASYNC);
    EXPECT_EQ(copy.EntityGUID, 7u);
    EXPECT_EQ(copy.GetEffectMask(), 8u);

    EXPECT_TRUE(copy.IsEffect(8));
    EXPECT_FALSE(copy.IsEffect(6));
    // Zero stands for no handle, so a request without one must not claim it as a match.
    EXPECT_FALSE(UEEffectParam("").IsEffect(0));
}

// Takes the pool's path directly and sets every load setting away from its usual value, then reads
// each back from the effect.
TEST_F(EffectTest, ARequestHandsItsLoadSettingsToThePool) {
    UEEffectParam request(kOrb);
    request.Priority = LOADPRIORITY::HIGHEST;
    request.StayType = ASSET_STAY_TYPE::GAME_LIFE;
    request.HangInPool = true;
    request.NonReusable = true;
    request.EffectLv = EffectLV::LESS;
    request.AsyncType = LOAD_ASYNC::SYNC;
    request.PlayState = EFFECT_PLAY_STATE::NEED_RELEASE_BY_OTHER;
    const Ref<UEEffect> effect = request.LoadEffect();
    ASSERT_TRUE(effect);
    // A synchronous load has finished when the call returns; no frame has run yet.
    EXPECT_TRUE(effect->IsLoaded()) << "at once";
    EXPECT_EQ(effect->PlayState, EFFECT_PLAY_STATE::NEED_RELEASE_BY_OTHER);
    EXPECT_EQ(effect->Priority(), LOADPRIORITY::HIGHEST);
    EXPECT_EQ(effect->StayType, ASSET_STAY_TYPE::GAME_LIFE);
    EXPECT_EQ(effect->Parent(), UEEffectPool::CurrentHolder());
    EXPECT_EQ(effect->EffectLv, EffectLV::LESS);
    EXPECT_EQ(Effects()->GetCount(), 0) << "a non-reusable effect is not kept";
    EXPECT_EQ(Effects()->GetTotalCount(), 1);
    const TempFolder folder;
    // As SavePool writes to the current directory, the test moves into a temporary folder and
    // returns before the first check.
    const std::filesystem::path former = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    Effects()->SavePool();
    std::filesystem::current_path(former);
    // The listing ends with the total, which includes the effect that is not kept.
    EXPECT_THAT(ReadFile(folder.Path("effect.txt")), testing::EndsWith("total count: 1\n"));

    // Without `HangInPool` a new scene effect stays in the scene.
    const Ref<UEEffect> loose = UEEffectParam(kOrb).AddSceneEffect();
    ASSERT_TRUE(RunUntil([&] { return loose->IsLoaded(); }));
    EXPECT_NE(loose->Parent(), UEEffectPool::CurrentHolder());

    // One kept instance is enough for a pre-cache, also while it is in use.
    for (int round = 0; round < 2; ++round) {
        Effects()->PreCacheEffect(kSpark, LOADPRIORITY::NORMAL, ASSET_STAY_TYPE::USE_LIFE);
        // The three are the orb that is not reusable, the loose orb and one spark. In the second
        // round that spark is in use, and still no other is made.
        EXPECT_EQ(Effects()->GetTotalCount(), 3) << round;
        EXPECT_TRUE(UEEffectParam(kSpark).AddSceneEffect());
    }
}

// Goes through the four combinations of following the point and taking the scale, on a hero of
// double size. The offset and the local rotation belong to an effect that follows; one that does
// not follow uses the request's own rotation.
TEST_F(EffectTest, AnActorsEffectSitsOnItsHangPointWithItsOffsetOrStaysWhereItStartedAndTakesTheActorsScale) {
    const auto hero = LoadActor(Hero::kModel, {1, 0, 0});
    hero->Scale({2, 2, 2});
    const Handle<Transform> point = hero->GetBindPoint("BJ_Chest", "", false);
    for (const bool follows : {true, false}) {
        for (const bool scales : {true, false}) {
            SCOPED_TRACE(fmt::format("follows {} scales {}", follows, scales));
            UEEffectParam request(kOrb);
            request.BindPoint = "BJ_Chest";
            request.FollowBindPoint = follows;
            request.FollowScale = scales;
            request.LocalPosition = {0, 0.5f, 0};
            request.LocalRotation = Quaternion::Euler(0, 90, 0);
            // Differs from the local rotation of 90 degrees, so that a mix-up of the two would
            // show.
            request.Rotation = Quaternion::Euler(0, 45, 0);
            const Ref<UEEffect> effect = hero->GetEffectByID(hero->AddEffect(request));
            ASSERT_TRUE(RunUntil([&] { return effect->IsLoaded(); }));
            EXPECT_EQ(effect->EntityGUID, hero->GUID());
            const Handle<Transform> shown = effect->GameObject()->GetTransform();
            if (follows) {
                EXPECT_EQ(shown->Parent(), point);
                // The offset is applied in the space of the hang point, so the hero's scale and
                // pose act on it.
                EXPECT_THAT(shown->Position(), IsNear(point->TransformPoint({0, 0.5f, 0}), 1e-4f));
                EXPECT_TRUE(Quaternion::Angle(shown->Rotation(), point->Rotation() * request.LocalRotation) < 0.01f);
                // The parent has a scale of 2, so an effect that does not take the scale has to
                // make up for it to appear at size 1.
                EXPECT_NEAR(shown->WorldScale().x, scales ? 2 : 1, 1e-4f);
                // Let go of its hang point, it stays where it was, at its own scale.
                effect->FollowBindPoint = false;
                // Changing the parent after following was switched off must keep the place in the
                // world.
                effect->Parent(UEEffectPool::CurrentHolder());
                EXPECT_THAT(shown->Position(), IsNear(point->TransformPoint({0, 0.5f, 0}), 1e-4f));
                EXPECT_EQ(shown->LocalScale(), Vector3::One());
            } else {
                EXPECT_EQ(shown->Parent(), UEEffectPool::CurrentHolder());
                // The offset of 0.5 is not added here: the effect starts exactly at the point.
                EXPECT_THAT(shown->Position(), IsNear(point->Position(), 1e-4f));
                EXPECT_TRUE(Quaternion::Angle(shown->Rotation(), request.Rotation) < 0.01f);
            }
            ASSERT_TRUE(hero->RemoveEffect(effect));
        }
    }

    // A hang point that the model lacks leaves the effect where the actor stands, or, following it, on nothing.
    hero->Position({3, 0, 2});
    UEEffectParam lost(kOrb);
    lost.BindPoint = "Nowhere";
    lost.FollowBindPoint = false;
    const Ref<UEEffect> effect = hero->GetEffectByID(hero->AddEffect(lost));
    ASSERT_TRUE(RunUntil([&] { return effect->IsLoaded(); }));
    EXPECT_THAT(effect->GameObject()->GetTransform()->Position(), IsAt(3, 0, 2));
    ASSERT_TRUE(hero->RemoveEffect(effect));
    lost.FollowBindPoint = true;
    // Reuses the effect from above, which had a place at the hero, so the missing parent below is
    // the result of this request and not a leftover.
    ASSERT_EQ(hero->AddEffect(lost), effect->GUID());
    EXPECT_FALSE(effect->GameObject()->GetTransform()->Parent());
}

// The second round gets an effect that was hidden when it was given back, and it has to become
// visible without loading again.
TEST_F(EffectTest, ACameraEffectSitsOnTheCameraAndShowsAlsoWhenReused) {
    const Handle<Transform> lens = SceneObject::Create("Lens")->GetTransform();
    lens->Position({0, 3, -2});
    for (int use = 0; use < 2; ++use) {
        SCOPED_TRACE(use);
        UEEffectParam request(kOrb);
        // Has no influence on a camera effect: the position checked below is that of the lens.
        request.Position = {4, 0, 4};
        const Ref<UEEffect> effect = request.AddCameraEffect(lens);
        ASSERT_TRUE(RunUntil([&] { return effect->IsLoaded(); }));
        RunFrames(2);
        const Handle<Transform> shown = effect->GameObject()->GetTransform();
        EXPECT_EQ(shown->Parent(), lens);
        EXPECT_THAT(shown->Position(), IsAt(0, 3, -2));
        EXPECT_EQ(Shown("Orb").Count(), 1);
        request.Destroy();
    }

    // Without a camera the pool is not asked, and the request keeps no handle.
    UEEffectParam none(kOrb);
    // An invented handle, there to show that a refused request drops an old one too.
    none.SetEffectMask(7);
    const int total = Effects()->GetTotalCount();
    EXPECT_FALSE(none.AddCameraEffect(nullptr));
    EXPECT_EQ(none.GetEffectMask(), 0u);
    // An unchanged total shows that no effect was made and then thrown away.
    EXPECT_EQ(Effects()->GetTotalCount(), total);
    // Without a handle, giving back changes nothing.
    none.BindPoint = "BJ_Chest";
    none.Destroy();
    // Destroy empties a request when it has an effect to give back. Without a handle, name and
    // bind point stay usable for another attempt.
    EXPECT_EQ(none.Name, kOrb);
    EXPECT_EQ(none.BindPoint, "BJ_Chest");
}

TEST_F(EffectTest, AnEffectMovedToThePoolFromAHiddenParentKeepsItsPlaceAndStaysHidden) {
    const Handle<Transform> lens = SceneObject::Create("Lens")->GetTransform();
    lens->Position({0, 3, -2});
    UEEffectParam request(kOrb);
    const Ref<UEEffect> effect = request.AddCameraEffect(lens);
    ASSERT_TRUE(RunUntil([&] { return effect->IsLoaded(); }));
    RunFrames(2);
    ASSERT_EQ(Shown("Orb").Count(), 1);

    // Hides the effect through its parent, without touching its own visibility.
    lens->OwnObject().SetActive(false);
    // The new parent is active, which by itself would make the orb visible again. The effect has
    // to take over the hidden state of the parent it leaves.
    effect->SetEffectParentToEffectPool(UEEffectPool::CurrentHolder());
    RunFrames(2);
    const Handle<Transform> shown = effect->GameObject()->GetTransform();
    EXPECT_EQ(shown->Parent(), UEEffectPool::CurrentHolder());
    EXPECT_THAT(shown->Position(), IsAt(0, 3, -2));
    EXPECT_TRUE(Shown("Orb").empty());
}

// The pool's root is hidden just during the second hand-out. The effect remembers that state, on
// the camera as well as in the pool.
TEST_F(EffectTest, ACameraOrPooledSceneEffectReusedUnderAHiddenPoolRootStaysHidden) {
    const Handle<Transform> lens = SceneObject::Create("Lens")->GetTransform();
    for (const bool onCamera : {true, false}) {
        SCOPED_TRACE(onCamera ? "camera" : "scene");
        UEEffectParam request;
        // Builds the request anew for each call, since Destroy clears it and the settings have to
        // be the same both times.
        const auto add = [&] {
            request = UEEffectParam(kOrb);
            request.HangInPool = !onCamera;
            return onCamera ? request.AddCameraEffect(lens) : request.AddSceneEffect();
        };
        const Ref<UEEffect> effect = add();
        ASSERT_TRUE(RunUntil([&] { return effect->IsLoaded(); }));
        request.Destroy();
        UEEffectPool::CurrentHolder()->OwnObject().SetActive(false);
        ASSERT_EQ(add(), effect);
        // Shown again before any frame runs, so an orb that stays invisible does so by its own
        // state and not through its parent.
        UEEffectPool::CurrentHolder()->OwnObject().SetActive(true);
        RunFrames(2);
        EXPECT_EQ(effect->GameObject()->GetTransform()->Parent(), onCamera ? lens : UEEffectPool::CurrentHolder());
        EXPECT_TRUE(Shown("Orb").empty());
        // Gives the orb back, so that the round for the scene begins without one in use.
        request.Destroy();
    }
}
