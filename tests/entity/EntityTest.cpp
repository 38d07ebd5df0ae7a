/*
 * Loads entities through the pool and follows them from request to release, in C++ and from Lua. A
 * request may return an entity that is still empty; what is set on it meanwhile has to hold when
 * its object arrives, and its load message goes out in a later frame. CacheEntity gives an entity
 * back, and the next request for that path may get the same one, so many tests check what is
 * carried over. The messages list records what the usual callback of Request hears; tests clear it
 * before they count anew.
 */
#include "attack/shake/UEShakeAlgorithmNew.h"
#include "attack/shake/UEShakeParam.h"
#include "client/RUDavadoUtil.h"
#include "core/UEMonoHelperUtil.h"
#include "entity/ElementEffectInfo.h"
#include "entity/UEEntityShakeComponent.h"
#include "host/animation/Animator.h"
#include "host/render/LineRenderer.h"
#include "host/render/MeshRenderer.h"
#include "host/render/PropertyBlock.h"
#include "host/render/Renderer.h"
#include "model/UEEntityModel.h"
#include "model/animation/UEEntityAnimator.h"
#include "render/shadow/ShadowMap.h"
#include "support/ActorTest.h"
#include "support/RenderTest.h"
#include "support/ScriptFixture.h"

namespace {

using namespace RUDavado;
using namespace Testing;

class EntityTest : public ActorTest {
protected:
    const std::string sword = Hero::Asset("Sword.template");

    /// Gives the entity a look of that first tint, marked to be written, and applies its looks.
    static Ref<ElementEffectInfo> Tint(UEEntity& entity, const Color& color) {
        // The look is returned so that a test can watch Dirty: it stays true while there is no
        // renderer to write to and turns false once the colour is written. To have it written
        // again, a test sets Dirty itself.
        const auto look = New<ElementEffectInfo>();
        look->TintColor1 = color;
        look->Dirty = true;
        entity.ElementInfoLst.Add(look);
        entity.ApplyElementInfo();
        return look;
    }
};

// Parent, position, scale, layer and visibility are set before the object exists and looked for on
// the loaded one. The callback must not run inside the request, not even for the second sword,
// which is loaded at once.
TEST_F(EntityTest, AScriptHearsOfTheLoadOnceInALaterTickAndWhatItSetMeanwhileIsDrawn) {
    const TestScreen screen;
    AddHeroCamera();
    ScriptFixture lua;
    lua.Set("path", sword);
    ASSERT_TRUE(lua.Run(R"(
        local R = RUDavado
        heard = {}
        function Load()
            return R.RUDavadoUtil.LoadEntity(path, 1, 0, R.UEENTITY_LOAD_TYPE.NO_WAITING,
                function(message) heard[#heard + 1] = message end, true, false, 0, false)
        end
        sword = Load()
        assert(not sword:IsLoaded())
        local stand = Host.SceneObject.Create("Stand"):GetTransform()
        stand.Position = Host.Vector3(-0.5, 1, 0)
        sword.Parent = stand
        sword.LocalPosition = Host.Vector3(0, 0.25, 0)
        sword.Scale = Host.Vector3(2, 2, 2)
        sword.Layer = 5
        sword.Visible = false
    )"));
    RunFrames(10);
    EXPECT_TRUE(lua.Run("assert(#heard == 1 and heard[1]:IsEntityLoadSuccess() and heard[1].Path == path)"));
    EXPECT_EQ(CountPixels(TestScreen::Draw(), Shows(Color::Yellow())), 0);

    // Visible is applied at the next update, so GlobalVisible is still false within the same
    // chunk.
    EXPECT_TRUE(lua.Run("sword.Visible = true; assert(not sword.GlobalVisible)"));
    EXPECT_GT(CountPixels(TestScreen::Draw(), Shows(Color::Yellow())), 20);
    const auto entity = lua.Eval<Ref<UEEntity>>("sword");
    // The stand is at (-0.5, 1, 0) and the sword 0.25 above it, so the root is at (-0.5, 1.25, 0).
    // The point lies (0.6, -0.4, 0.2) from there, twice (0.3, -0.2, 0.1): parent, local position
    // and scale have all been applied.
    EXPECT_THAT(entity->GetBindPoint("CC_Weapon")->Position(), IsAt(0.1f, 0.85f, 0.2f));
    EXPECT_EQ(entity->GetBindPoint("Mesh")->GetSceneObject()->Layer(), 5);

    // The asset is there now, so the second entity loads inside the request.
    EXPECT_TRUE(lua.Run("second = Load(); assert(second:IsLoaded() and #heard == 1)"));
    RunFrames(3);
    EXPECT_TRUE(lua.Run("assert(#heard == 2 and second.Position.y == -100)"));
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(EntityTest, AnEntityGivenBackAnswersOnlyItsNextUser) {
    // The order of the passes matters. In the first the sword is not there yet, so the entity is
    // given back while it loads; the second gets what the first one left loaded.
    for (const bool midLoad : {true, false}) {
        SCOPED_TRACE(midLoad);
        int staleCalls = 0;
        UEEntityParam first = Request(sword);
        first.OnLoadResource.Set([&](const UEEntityMessageParam&) { ++staleCalls; });
        const Ref<UEEntity> entity = Pool()->LoadEntity(first);
        ASSERT_EQ(entity->IsLoaded(), !midLoad);
        const uint32_t id = entity->GUID();
        entity->Scale({3, 3, 3});
        entity->EntityType = 2;
        Pool()->CacheEntity(entity);
        // A cached entity cannot be found by its id, but it keeps the number: after the reuse
        // below it is found under the same one.
        EXPECT_FALSE(Pool()->GetEntityByEntityID(id));

        messages.Clear();
        ASSERT_EQ(Pool()->LoadEntity(Request(sword)), entity);
        entity->Position({1, 2, 3});
        RunFrames(10);
        EXPECT_EQ(Pool()->GetEntityByEntityID(id), entity);
        EXPECT_EQ(staleCalls, 0);
        // The one message belongs to the second request. The first request's callback stays silent
        // even if its load was still running, and the scale and type set by that user are back at
        // their defaults.
        EXPECT_EQ(CountMessages(UEMODEL_TYPE::ENTITY), 1);
        EXPECT_THAT(entity->Position(), IsAt(1, 2, 3));
        EXPECT_THAT(entity->GetScale(), IsAt(1, 1, 1));
        EXPECT_EQ(entity->EntityType, 0);
        Pool()->CacheEntity(entity);
    }
}

// The callback gives back the entity whose message is being delivered and requests the same path.
// That inner request is answered a frame later, not within the running delivery. The callback can
// use entity, captured by reference, because it does not run inside LoadEntity and the variable is
// assigned by then.
TEST_F(EntityTest, ACallbackMayGiveItsEntityBackAndRequestItAgain) {
    Ref<UEEntity> entity;
    UEEntityParam request = Request(sword, LOAD_ASYNC::SYNC);
    request.OnLoadResource.Set([&](const UEEntityMessageParam&) {
        Pool()->CacheEntity(entity);
        Pool()->LoadEntity(Request(sword));
    });
    entity = Pool()->LoadEntity(request);
    RunFrames();
    // The outer request's callback replaced the recording one, so messages holds the inner
    // request's answer alone.
    EXPECT_TRUE(messages.empty());
    RunFrames();
    EXPECT_EQ(messages.Count(), 1);
}

TEST_F(EntityTest, ACallbackThatThrowsEndsOnlyItsOwnDelivery) {
    const Ref<UEEntity> entity = Pool()->LoadEntity(Request(sword, LOAD_ASYNC::SYNC));
    EntityLoadEvent failing;
    failing.Add([](const UEEntityMessageParam&) { throw Error("broken callback"); });
    failing.Add([](const UEEntityMessageParam&) { ADD_FAILURE(); });
    entity->SendModelLoaded(UEEntityMessageParam(UEMODEL_TYPE::ENTITY), failing);
    entity->SendModelLoaded(UEEntityMessageParam(UEMODEL_TYPE::ENTITY), entity->OnLoadResource);
    entity->BoardCastAction();
    // No frame has run since the request, so the load's own message was still waiting.
    // BoardCastAction delivers it as well as the one sent through OnLoadResource, which makes two.
    EXPECT_EQ(messages.Count(), 2);
    EXPECT_TRUE(log.Contains("broken callback"));
}

// A part's message takes two ways. The callbacks passed with it run inside SendModelLoaded and
// their list is emptied, so the second send finds nobody there. The entity's load callback hears
// of a skin or an attachment in a later frame, once for each send, hence 2. IsAllLoaded is false
// in these, which tells them from the message of the finished entity.
TEST_F(EntityTest, APartsMessageRunsItsOwnCallbacksOnceAndOnlyASkinsOrAnAttachmentsReachesTheLoadCallback) {
    const Ref<UEEntity> entity = Pool()->LoadEntity(Request(sword, LOAD_ASYNC::SYNC));
    RunFrames();
    messages.Clear();
    const struct {
        UEMODEL_TYPE part;
        bool reachesEntity;
    } cases[] = {{UEMODEL_TYPE::SKIN, true},
                 {UEMODEL_TYPE::ATTACH, true},
                 {UEMODEL_TYPE::ANIMATION, false},
                 {UEMODEL_TYPE::NODE, false},
                 {UEMODEL_TYPE::SKELETON, false}};
    for (const auto& [part, reachesEntity] : cases) {
        SCOPED_TRACE(static_cast<int>(part));
        int heard = 0;
        EntityLoadEvent own;
        own.Add([&](const UEEntityMessageParam& message) {
            ++heard;
            EXPECT_EQ(message.LoadType, part);
        });
        const UEEntityMessageParam message = UEEntityMessageParam::Result(part, "Part", true);
        entity->SendModelLoaded(message, own);
        EXPECT_EQ(heard, 1) << "at once";
        entity->SendModelLoaded(message, own);
        EXPECT_EQ(heard, 1) << "the list was emptied";
        EXPECT_TRUE(messages.empty());
        RunFrames();
        EXPECT_EQ(messages.Count(), reachesEntity ? 2 : 0);
        for (const UEEntityMessageParam& heardByEntity : messages)
            EXPECT_FALSE(heardByEntity.IsAllLoaded);
        messages.Clear();
    }
    EXPECT_FALSE(entity->LoadingFailed());
}

// The request's visibility, reuse and layer are under test. An entity asked for as non-reusable is
// not given to the next request even after CacheEntity. The shared one is, and it takes over the
// new request's visibility.
TEST_F(EntityTest, AScriptsRequestCarriesItsLayerVisibilityAndReuse) {
    ScriptFixture lua;
    lua.Set("path", sword);
    ASSERT_TRUE(lua.Run(R"(
        local R = RUDavado
        function Load(visible, nonreusable, layer)
            return R.RUDavadoUtil.LoadEntity(path, 1, 0, R.UEENTITY_LOAD_TYPE.NO_WAITING, function() end, visible,
                nonreusable, layer, false)
        end
        single = Load(true, true, 7)
    )"));
    const auto single = lua.Eval<Ref<UEEntity>>("single");
    ASSERT_TRUE(RunUntil([&] { return single->IsLoaded(); }, 20));
    EXPECT_EQ(single->GameObject()->Layer(), 7);
    EXPECT_TRUE(lua.Run(R"(
        local R = RUDavado
        R.RUDavadoUtil.CacheEntity(single)
        shared = Load(true, false, 0)
        assert(shared ~= single, "a non-reusable entity is not handed out again")
        R.RUDavadoUtil.CacheEntity(shared)
        hidden = Load(false, false, 0)
        assert(hidden == shared and not hidden.Visible and not hidden.GlobalVisible)
    )"));
}

// The handlers are changed while the load is still running. They start as first, second, the
// failing one, keeper and third; second and first are removed and first is added at the end. The
// failing one notes no name, so the result is keeper, third, first. Unlike a C++ callback that
// throws, a script error does not end the delivery for the handlers behind it.
TEST_F(EntityTest, AScriptsLoadHandlersRunInOrderAndOneThatFailsOrIsRemovedLeavesTheOthers) {
    ScriptFixture lua;
    lua.Set("path", sword);
    ASSERT_TRUE(lua.Run(R"(
        local R = RUDavado
        heard = {}
        local function note(name) return function(message) heard[#heard + 1] = name end end
        local first, second, third = note("first"), note("second"), note("third")
        local keeper = {name = "keeper"}
        function keeper:Hear(message) heard[#heard + 1] = self.name end
        entity = R.RUDavadoUtil.LoadEntity(path, 1, 0, R.UEENTITY_LOAD_TYPE.NO_WAITING, first, true, false, 0, false)
        entity.OnLoadResource:Add(second)
        entity.OnLoadResource:Add(function() error("a broken handler") end)
        entity.OnLoadResource:Add(keeper.Hear, keeper)
        entity.OnLoadResource:Add(third)
        entity.OnLoadResource:Remove(second)
        entity.OnLoadResource:Remove(first)
        entity.OnLoadResource:Add(first)
    )"));
    RunFrames(10);
    EXPECT_TRUE(lua.Run(R"(assert(table.concat(heard, " ") == "keeper third first", table.concat(heard, " ")))"));
    EXPECT_TRUE(log.Contains("a broken handler"));
}

// WAITING puts a load off even if the request is synchronous, and the waiting loads take turns.
// The first entity is marked for deletion, given back and requested again, and it still loads
// before the second.
TEST_F(EntityTest, DeferredLoadsStartOneAtATimeAlsoAfterAWaitForDeletion) {
    UEEntityParam request = Request(sword, LOAD_ASYNC::SYNC);
    request.LoadType = UEENTITY_LOAD_TYPE::WAITING;
    const Ref<UEEntity> first = Pool()->LoadEntity(request);
    const Ref<UEEntity> second = Pool()->LoadEntity(request);
    first->LoadType = UEENTITY_LOAD_TYPE::WAITING_DELETE;
    Pool()->CacheEntity(first);
    ASSERT_EQ(Pool()->LoadEntity(request), first);

    ASSERT_TRUE(RunUntil([&] { return first->IsLoaded(); }, 7));
    EXPECT_FALSE(second->IsLoaded());
    ASSERT_TRUE(RunUntil([&] { return second->IsLoaded(); }, 7));
    // The second entity is loaded, but its message has not gone out yet. Marked for deletion in
    // that gap it sends none, so the one message counted is the first entity's.
    second->LoadType = UEENTITY_LOAD_TYPE::WAITING_DELETE;
    RunFrames();
    EXPECT_EQ(messages.Count(), 1);
}

// Load works in steps on a waiting actor: the first call changes WAITING to LOADING, the second
// asks for the model. Both return true, so the result does not tell whether loading has begun.
TEST_F(EntityTest, AWaitingActorsFirstLoadOnlyMovesItOnAndItsSecondStartsIt) {
    UEEntityParam deferred = Request(Hero::kModel);
    deferred.LoadType = UEENTITY_LOAD_TYPE::WAITING;
    const Ref<UEActorEntity> actor = Pool()->LoadActorEntity(deferred);
    ASSERT_EQ(actor->LoadType, UEENTITY_LOAD_TYPE::WAITING);
    EXPECT_TRUE(actor->Load());
    EXPECT_EQ(actor->LoadType, UEENTITY_LOAD_TYPE::LOADING);
    EXPECT_FALSE(actor->Model()) << "nothing is asked for yet";
    EXPECT_TRUE(actor->Load());
    EXPECT_TRUE(actor->Model());
    EXPECT_TRUE(RunUntil([&] { return actor->IsLoaded(); }, 200));
    const Handle<SceneObject> object = actor->GameObject();
    EXPECT_TRUE(actor->Load()) << "loaded already";
    RunFrames();
    EXPECT_EQ(actor->GameObject(), object) << "and not loaded again";
}

// Tries an empty path, which gives no entity at all, a model that does not exist, an animation
// clip where a template belongs, and a data file that holds no model. Their requesters get no
// message, so a caller learns of the failure from a null result, LoadingFailed or the log.
TEST_F(EntityTest, ARequestThatCannotLoadGetsNoMessage) {
    EXPECT_FALSE(Pool()->LoadEntity(Request("")));
    EXPECT_FALSE(Pool()->LoadActorEntity(Request(Hero::Asset("Nobody.mod.bytes")))->IsLoaded());
    const Ref<UEEntity> clip = Pool()->LoadEntity(Request(Hero::Asset("run.anim")));
    // Only a model data file makes a model.
    AddContent("Data/Notes.bytes", "notes");
    const Ref<UEActorEntity> notes = Pool()->LoadActorEntity(Request("Assets&Resources&Data&Notes.bytes"));
    RunSeconds(0.5);
    EXPECT_TRUE(clip->LoadingFailed());
    EXPECT_TRUE(notes->LoadingFailed());
    EXPECT_FALSE(notes->Model());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(log.Count("Entity Load error! can find asset: "), 1);
    EXPECT_TRUE(log.Contains("entity onleadres LoadType: LOADING_FAILED pathname: "));

    const Ref<UEEntity> pathless = New<UEEntity>();
    EXPECT_FALSE(pathless->Load());
    EXPECT_TRUE(pathless->LoadingFailed());
    const Ref<UEActorEntity> nameless = New<UEActorEntity>();
    EXPECT_TRUE(nameless->Load()) << "it was waiting";
    EXPECT_FALSE(nameless->Load());
    EXPECT_TRUE(nameless->LoadingFailed());
    // The new local hides the fixture's path already in its own initialiser, hence this->.
    const Ref<UEEntity> sword = Pool()->LoadEntity(Request(this->sword, LOAD_ASYNC::SYNC));
    EntityLoadEvent none;
    // A message made from its type alone has LoadSuccess false, so it reports a failed skin, and
    // one failed part marks the entity as failed.
    sword->SendModelLoaded(UEEntityMessageParam(UEMODEL_TYPE::SKIN), none);
    EXPECT_TRUE(sword->LoadingFailed()) << "a part that failed";

    // Kept by a wait for deletion, the failed entity is reused; its next user hears of the failure.
    clip->LoadType = UEENTITY_LOAD_TYPE::WAITING_DELETE;
    Pool()->CacheEntity(clip);
    RunFrames();
    messages.Clear();
    ASSERT_EQ(Pool()->LoadEntity(Request(Hero::Asset("run.anim"))), clip);
    RunFrames();
    EXPECT_EQ(CountMessages(UEMODEL_TYPE::ENTITY, false), 1);
    EXPECT_EQ(CountMessages(UEMODEL_TYPE::ENTITY), 0);
}

// The body is 0.5 wide and deep and 1.5 high, and its box starts at the entity's position. The
// scale is taken from x alone: with (2, 5, 5) half the width goes from 0.25 to 0.5 and the height
// from 1.5 to 3. An x of 0 or -2 leaves the box at its unscaled size.
TEST_F(EntityTest, TheWorldBoxIsSquareStandsOnTheEntityAndIgnoresRotation) {
    const Ref<UEEntity> body = Pool()->LoadEntity(Request(Hero::Asset("Body.template"), LOAD_ASYNC::SYNC));
    body->SetGameObjectState();
    body->Position({10, 0, 0});
    body->Direction({1, 1, 0});
    body->Scale({2, 5, 5});
    EXPECT_THAT(body->GetAABBInWorld().Mins(), IsAt(9.5f, 0, -0.5f));
    EXPECT_THAT(body->GetAABBInWorld().Maxs(), IsAt(10.5f, 3, 0.5f));
    body->Scale({-2, 1, 1});
    EXPECT_THAT(body->GetAABBInWorld().Maxs(), IsAt(10.25f, 1.5f, 0.25f)) << "turned inside out, it is not scaled";
    body->Scale({0, 1, 1});
    EXPECT_THAT(body->GetAABBInWorld().Maxs(), IsAt(10.25f, 1.5f, 0.25f)) << "flattened, it is not scaled either";

    // A plank deeper than it is wide is as wide as it is deep.
    AddContent("Effect/Plank.template", R"({"name": "Plank", "components": [{"class": "MeshRenderer"}]})");
    const Ref<UEEntity> plank = Pool()->LoadEntity(Request("Assets&Resources&Effect&Plank.template", LOAD_ASYNC::SYNC));
    const auto deep = New<Mesh>();
    deep->Positions({{-0.5f, 0, -2}, {0.5f, 1, 2}});
    // The mesh is given after the load, so UpdateModelAABB has to measure again. Half the width is
    // 0.5 and half the depth 2; the larger, 2, is used for both.
    plank->GameObject()->GetComponent<MeshRenderer>()->mesh = deep;
    plank->Position({0, 0, 0});
    plank->UpdateModelAABB();
    EXPECT_THAT(plank->GetAABBInWorld().Mins(), IsAt(-2, 0, -2));
    EXPECT_THAT(plank->GetAABBInWorld().Maxs(), IsAt(2, 1, 2));
}

// The pair's first renderer sits on an inactive child, so a search that skips inactive objects
// would find the other one. Before the object is in, a look stays Dirty and a bind point is empty;
// the arrival then writes the look without another call.
TEST_F(EntityTest, TheLookUpsOfAnEntityReachItsInactiveObjectsAndWaitForItsArrival) {
    AddContent("Effect/Pair.template", R"({"name": "Pair", "children": [
        {"name": "Off", "active": false, "components": [{"class": "MeshRenderer"}]},
        {"name": "On", "components": [{"class": "MeshRenderer"}]}]})");
    const Ref<UEEntity> pair = Pool()->LoadEntity(Request("Assets&Resources&Effect&Pair.template"));
    // A look waits for the first renderer.
    const Ref<ElementEffectInfo> look = Tint(*pair, Color::Red());
    EXPECT_TRUE(look->Dirty);
    EXPECT_FALSE(pair->GetBindPoint("Off"));
    ASSERT_TRUE(RunUntil([&] { return pair->IsLoaded(); }));

    const Handle<Transform> off = pair->GetBindPoint("Off");
    // An empty name gives the root. The comparison makes sure that the look-up by name did not
    // fall back to it.
    ASSERT_NE(off, pair->GetTransform(""));
    EXPECT_EQ(pair->GetSpecialRender(UEMODEL_TYPE::SKIN, ""), off->GetComponent<Renderer>());
    EXPECT_EQ(pair->GetTransforms()->Count(), 3);
    EXPECT_FALSE(look->Dirty);
    const auto written = New<PropertyBlock>();
    off->GetComponent<Renderer>()->GetPropertyBlock(*written);
    EXPECT_EQ(written->GetColor("_tintColor1"), Color::Red());
    // The renderer is looked up once: one that comes before it later does not take the next look.
    pair->GameObject()->AddComponent<MeshRenderer>();
    look->TintColor1 = Color::Green();
    look->Dirty = true;
    pair->ApplyElementInfo();
    off->GetComponent<Renderer>()->GetPropertyBlock(*written);
    EXPECT_EQ(written->GetColor("_tintColor1"), Color::Green());

    Pool()->CacheEntity(pair);
    EXPECT_TRUE(pair->ElementInfoLst.empty()) << "the next user does not inherit the look";

    // Given a new path, an entity answers no point until that path's object is in.
    const Ref<UEEntity> renamed =
        Pool()->LoadEntity(Request("Assets&Resources&Effect&Pair.template", LOAD_ASYNC::SYNC));
    ASSERT_TRUE(renamed->GetBindPoint("Off"));
    const Ref<ElementEffectInfo> tint = Tint(*renamed, Color::Blue());
    ASSERT_FALSE(tint->Dirty);
    // A new path does not load anything by itself. Until Load has brought the new object in, the
    // look-ups stay empty, although the old template had a point of that name.
    renamed->PathName(sword);
    EXPECT_FALSE(renamed->GetBindPoint("Off"));
    EXPECT_FALSE(renamed->GetTransform(""));
    // Its object replaced, it writes the look to the first renderer of the new one.
    tint->Dirty = true;
    ASSERT_TRUE(renamed->Load());
    ASSERT_TRUE(RunUntil([&] { return renamed->IsLoaded(); }));
    EXPECT_FALSE(tint->Dirty);
    const Handle<Renderer> blade = renamed->GameObject()->GetComponentInChildren<Renderer>(true);
    ASSERT_TRUE(blade);
    blade->GetPropertyBlock(*written);
    EXPECT_EQ(written->GetColor("_tintColor1"), Color::Blue());
}

// Poses the body from Lua and reads the pose back, measures it, then shakes it and gives it a
// shadow. (0, 0.6, 0, 0.8) is a unit quaternion, as 0.36 + 0.64 = 1, so it can come back
// unchanged. The scale is back at 1 and the rotation undone before the box is measured around (1,
// 2, 3).
TEST_F(EntityTest, AScriptPosesShakesMeasuresAndShadowsAnEntity) {
    ScriptFixture lua;
    lua.Set("body", Pool()->LoadEntity(Request(Hero::Asset("Body.template"), LOAD_ASYNC::SYNC)));
    Shader::Globals()->SetVector("_sunDir", Vector4(0, -0.6f, 0.8f, 0));
    ASSERT_TRUE(lua.Run(R"(
        body:SetPosFloat3(1, 2, 3)
        body:SetRotationFloat3(0, 0.6, 0, 0.8)
        body.Scale = Host.Vector3(1, 2, 3)
        local x, y, z = body:GetScaleFloat3()
        assert(x == 1 and y == 2 and z == 3 and body.Position == Host.Vector3(1, 2, 3))
        assert(math.abs(body.Rotation.y - 0.6) < 1e-6 and math.abs(body.Rotation.w - 0.8) < 1e-6)
        body.Scale = Host.Vector3(1, 1, 1)
        body.Direction = Host.Vector3(1, 0, 0)
        assert(math.abs(body.Direction.x - 1) < 1e-5)
        body.Direction = Host.Vector3(0, 0, 0)
        assert(math.abs(body.Direction.x - 1) < 1e-5, "a zero direction changes nothing")
        body.LocalRotation = Host.Quaternion(0, 0, 0, 1)
        assert(body.Rotation.w == 1 and body.LocalRotation.w == 1)
        assert(math.abs(body.Direction.z - 1) < 1e-5, "the direction follows the rotation")

        body:SetGameObjectState()
        local box = body:GetAABBInWorld()
        assert(box.Mins == Host.Vector3(0.75, 2, 2.75) and box.Maxs == Host.Vector3(1.25, 3.5, 3.25), tostring(box.Mins))
        assert(not body:RemoveEffect(0))
        body:StopAllMaterialChanges()
        assert(body.MaterialMan ~= nil)

        local shake = RUDavado.UEShakeParam.New()
        shake.MaxTime, shake.PeriodTime, shake.Amplitude = 500, 0, 0.2
        shake.ShakeMode = RUDavado.CameraShakeType.UpAndDown
        body:ShakeEntity(shake)
        body:CreateSelfShadow()
    )"));
    const auto body = lua.Eval<Ref<UEEntity>>("body");
    const Handle<Transform> root = body->GetTransform("");
    EXPECT_TRUE(body->GameObject()->GetComponent<ShadowMap>());
    const Handle<Transform> light = ShadowMap::Instance()->ShadowLight();
    EXPECT_EQ(light->Parent(), root);
    EXPECT_THAT(light->LocalPosition(), IsAt(0, 0.8f, 0));
    EXPECT_THAT(light->Forward(), IsAt(0, -0.6f, 0.8f)) << "along the sun";
    body->CreateSelfShadow();
    EXPECT_EQ(body->GameObject()->GetComponents<ShadowMap>().Count(), 1) << "made again, it is the one it had";
    bool moved = false;
    // Looks at ten frames, since a shake can pass through its resting place and a single look
    // might fall on that moment.
    for (int frame = 0; frame < 10; ++frame, RunFrames())
        moved |= root->LocalPosition() != Vector3(1, 2, 3);
    EXPECT_TRUE(moved);
    RunSeconds(1);
    EXPECT_THAT(root->LocalPosition(), IsAt(1, 2, 3));

    EXPECT_TRUE(lua.Run("body:DeleteSelfShadow()"));
    RunFrames();
    EXPECT_FALSE(body->GameObject()->GetComponent<ShadowMap>());
    EXPECT_EQ(log.Errors(), "");
}

// Shaking again during a shake is the delicate case: the object is off its place just then, and
// taking that as the new resting place would shift it for good. The place from before the first
// shake is therefore what the second has to end on, exactly. A shake asked for before the object
// is in leaves the component disabled.
TEST_F(EntityTest, AShakeWaitsForItsObjectRestartsFromWhereItStoodAndStopsThere) {
    const Ref<UEEntity> body = Pool()->LoadEntity(Request(sword));
    UEShakeParam shake;
    shake.MaxTime = 500;
    shake.Amplitude = 0.2f;
    shake.ShakeMode = CameraShakeType::UpAndDown;
    body->ShakeEntity(shake);
    EXPECT_FALSE(body->ShakeComp->Enable()) << "nothing to shake yet";
    ASSERT_TRUE(RunUntil([&] { return body->IsLoaded(); }, 200));

    const Handle<Transform> root = body->GetTransform("");
    const Vector3 rest = root->LocalPosition();
    const auto moved = [&] { return RunUntil([&] { return root->LocalPosition() != rest; }, 50); };
    body->ShakeEntity(shake);
    ASSERT_TRUE(moved());
    body->ShakeEntity(shake);
    RunSeconds(1);
    EXPECT_EQ(root->LocalPosition(), rest) << "started again from where it stood, and ended there";
    EXPECT_FALSE(body->ShakeComp->Enable());

    // Switching the component off puts the object back at once.
    shake.MaxTime = 10000;
    // Ten seconds are long enough that the shake cannot end by itself before the component is
    // switched off.
    body->ShakeEntity(shake);
    ASSERT_TRUE(moved());
    body->ShakeComp->Enable(false);
    EXPECT_EQ(root->LocalPosition(), rest);
}

// Two things are reused here. The shake object stays with the component when a shake ends and goes
// back to the class cache through ClearShake. The component goes back when its entity is
// destroyed, and the next entity that shakes takes it; it must then move that entity's object.
TEST_F(EntityTest, AShakeKeepsItsShakeObjectUntilItIsClearedAndItsComponentGivenBackShakesOnlyItsNextEntity) {
    // The class cache hands out the oldest object it keeps; with only this one in it, the shake takes it.
    UEMonoHelperUtil::Destroy();
    const auto kept = New<UEShakeAlgorithmNew>();
    UEMonoHelperUtil::AddShakeClass(kept);
    const Ref<UEEntity> body = Pool()->LoadEntity(Request(sword, LOAD_ASYNC::SYNC));
    UEShakeParam shake;
    shake.MaxTime = 200;
    shake.Amplitude = 0.2f;
    shake.ShakeMode = CameraShakeType::UpAndDown;
    body->ShakeEntity(shake);
    RunSeconds(1);
    ASSERT_FALSE(body->ShakeComp->Enable());
    EXPECT_NE(UEMonoHelperUtil::GetShakeClass(), kept) << "a shake that ended keeps its object for the next one";
    body->ShakeEntity(shake);
    body->ShakeComp->ClearShake();
    EXPECT_EQ(UEMonoHelperUtil::GetShakeClass(), kept) << "a cleared one gives it back";

    // Destroyed while it shakes, the entity gives back a component that has let go of its object.
    shake.MaxTime = 10000;
    body->ShakeEntity(shake);
    RunFrames();
    const Ref<UEEntityShakeComponent> component = body->ShakeComp;
    body->Destroy();
    const Ref<UEEntity> next = Pool()->LoadEntity(Request(Hero::Asset("Body.template"), LOAD_ASYNC::SYNC));
    next->ShakeEntity(shake);
    ASSERT_EQ(next->ShakeComp, component);
    const Handle<Transform> root = next->GetTransform("");
    const Vector3 rest = root->LocalPosition();
    EXPECT_TRUE(RunUntil([&] { return root->LocalPosition() != rest; }, 50)) << "the next entity shakes";
}

// IsAllLoaded tells the whole entity's message from a part's. Without it neither
// IsEntityLoadSuccess nor IsEntityLoadFailed answers true, whatever LoadSuccess says; with it,
// LoadSuccess decides between them. A new message therefore reports neither. The 6 is the value of
// ENTITY.
TEST_F(EntityTest, AScriptMakesAndReadsALoadMessage) {
    ScriptFixture lua;
    EXPECT_TRUE(lua.Run(R"(
        local R = RUDavado
        local message = R.UEEntityMessageParam.New(R.UEMODEL_TYPE.ENTITY)
        assert(message.SkinType == R.SkinModelType.All and message.HangerName == "" and not message.LoadSuccess)
        assert(message:IsLoadType(6) and not message:IsLoadType(0))
        assert(not message:IsEntityLoadSuccess() and not message:IsEntityLoadFailed())
        message.LoadSuccess = true
        assert(not message:IsEntityLoadSuccess() and not message:IsEntityLoadFailed(), "a part's message")
        message.IsAllLoaded, message.LoadSuccess = true, false
        assert(message:IsEntityLoadFailed() and not message:IsEntityLoadSuccess())
        message.LoadSuccess, message.Path = true, "Hero"
        assert(message:IsEntityLoadSuccess() and not message:IsEntityLoadFailed() and message.Path == "Hero")
    )"));
}

// Changes the actor's looks, layer, pose, animator and shadow, gives it back, lets the pool
// release it and takes it again for another path. Giving it back already turns the animator on and
// ends the pause, while its object goes with the release. The test's own reference keeps the actor
// readable in between.
TEST_F(EntityTest, AReleasedEntityIsRecycledWithANewIdAndNothingOfItsPast) {
    const Ref<UEActorEntity> actor = LoadActor();
    const uint32_t id = actor->GUID();
    const Handle<SceneObject> object = actor->GameObject();
    actor->OnNameCallBack.Set([](bool) {});
    actor->SetElementEffectInfo(6, -1, false, "", "", "", "", 0, 0, {}, 0, 0, 0, Color::Red(), {});
    actor->SetVisible(false);
    actor->Layer(5);
    actor->Position({1, 2, 3});
    actor->Rotation(Quaternion::Euler(0, 90, 0));
    actor->Animator()->Enabled(false);
    actor->Pause(true);
    actor->HasShadow(true);
    actor->ShadowDistance = 4;
    Pool()->CacheEntity(actor);
    EXPECT_TRUE(actor->Animator()->Enabled()) << "given back with its animator on";
    EXPECT_FALSE(actor->AnimatorComp->IsPause());
    Pool()->ReleaseInfo();
    RunFrames();
    EXPECT_FALSE(object);
    EXPECT_EQ(actor->GetMotionAilityFlags(), 0);
    EXPECT_FALSE(actor->HasShadow());
    EXPECT_EQ(actor->ShadowDistance, 0);
    EXPECT_EQ(Pool()->GetDebugInfo(), "Entity pool: \ntotal count: 0 cachedcount: 0 releasecount: 0\n");

    // The released actor is not handed out as a plain entity, but it is for the next actor
    // request, even though that one has a different path.
    EXPECT_NE(Pool()->LoadEntity(Request(sword)), actor);
    ASSERT_EQ(Pool()->LoadActorEntity(Request(Hero::Asset("Axe.template"))), actor);
    ASSERT_TRUE(RunUntil([&] { return actor->IsLoaded(); }, 200));
    EXPECT_TRUE(actor->GameObject()->ActiveSelf());
    EXPECT_EQ(actor->Layer(), 0);
    EXPECT_THAT(actor->Position(), IsAt(0, -100, 0));
    EXPECT_THAT(actor->Rotation().EulerAngles(), IsAt(0, 0, 0));
    // An entity reused from the cache keeps its id, a recycled one gets a higher one, so the old
    // id no longer means this actor.
    EXPECT_GT(actor->GUID(), id);
    EXPECT_FALSE(actor->Model());
    EXPECT_TRUE(actor->ElementInfoLst.empty());
    EXPECT_EQ(actor->GetComponentCount(), 1);

    // Released while in use, it is destroyed without being given back first.
    actor->OnNameCallBack.Set([](bool) {});
    actor->Destroy();
    EXPECT_FALSE(actor->OnNameCallBack);
}

TEST_F(EntityTest, IdleEntitiesBeyondTheLimitAreReleasedInTime) {
    Pool()->MaxCachedCount = 4;
    List<Ref<UEEntity>> entities;
    for (int i = 0; i < 8; ++i)
        entities.Add(Pool()->LoadEntity(Request(sword, LOAD_ASYNC::SYNC)));
    EXPECT_EQ(Pool()->GetCount(), 4);
    for (const Ref<UEEntity>& entity : entities)
        RUDavadoUtil::CacheEntity(entity);

    RunFrames();
    // Moves the clock by the whole delay instead of running frames for it. The release is gradual:
    // three frames later 7 of the 8 entities are left, not yet the limit of 4.
    Time::Advance(Pool()->ReleaseDelayTime);
    RunFrames(3);
    EXPECT_EQ(Pool()->GetTotalCount(), 7);
    Pool()->OnLeaveScene();
    EXPECT_FALSE(Pool()->GetCachedItemMan(sword));
}

// Async in a message is no plain echo of the request. After a real load it reads ASYNC although
// SYNC was asked for; when a loaded entity is reused, it carries the mode of the new request.
TEST_F(EntityTest, AReusedEntitysMessageCarriesTheNewRequestsModeAndAnArrivalAlwaysReadsAsynchronous) {
    const Ref<UEEntity> entity = Pool()->LoadEntity(Request(sword, LOAD_ASYNC::SYNC));
    ASSERT_TRUE(entity->IsLoaded());
    RunFrames();
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages[0].Async, LOAD_ASYNC::ASYNC);

    Pool()->CacheEntity(entity);
    ASSERT_EQ(Pool()->LoadEntity(Request(sword, LOAD_ASYNC::SYNC)), entity);
    RunFrames();
    ASSERT_EQ(messages.Count(), 2);
    EXPECT_EQ(messages[1].Async, LOAD_ASYNC::SYNC);
    EXPECT_TRUE(messages[1].IsEntityLoadSuccess());
    EXPECT_EQ(messages[1].SkinType, SkinModelType::Body);
    EXPECT_FALSE(messages[1].HangerName);

    // A request without a callback leaves the one that the entity has.
    Pool()->CacheEntity(entity);
    int heard = 0;
    // Set while the entity is cached; the silent request that follows must not clear it.
    entity->OnLoadResource.Set([&](const UEEntityMessageParam&) { ++heard; });
    UEEntityParam silent = Request(sword, LOAD_ASYNC::SYNC);
    silent.OnLoadResource.Clear();
    ASSERT_EQ(Pool()->LoadEntity(silent), entity);
    RunFrames();
    EXPECT_EQ(heard, 1);
}

// Layer also moves the objects below the root, but spares those on 8, 9, 16 or 17. SetRenderLayer
// moves the root alone and leaves what Layer answers as it was, so at the end the object is on 3
// while the entity says 5.
TEST_F(EntityTest, TheRenderLayerMovesTheRootOnlyAndTheLayerSparesTheEffectAndInterfaceLayers) {
    const Ref<UEEntity> entity = Pool()->LoadEntity(Request(sword, LOAD_ASYNC::SYNC));
    const Handle<SceneObject> root = entity->GameObject();
    const Handle<SceneObject> mesh = entity->GetBindPoint("Mesh")->GetSceneObject();
    ASSERT_NE(root, mesh);
    for (const int kept : {8, 9, 16, 17}) {
        SCOPED_TRACE(kept);
        mesh->Layer(kept);
        entity->Layer(5);
        EXPECT_EQ(root->Layer(), 5);
        EXPECT_EQ(mesh->Layer(), kept);
    }
    mesh->Layer(2);
    // Layers run from 0 to 31, and a number just outside either end is ignored.
    for (const int ignored : {32, -1})
        entity->SetRenderLayer(ignored, "");
    EXPECT_EQ(root->Layer(), 5);
    entity->SetRenderLayer(3, "");
    EXPECT_EQ(root->Layer(), 3);
    EXPECT_EQ(mesh->Layer(), 2);
    EXPECT_EQ(entity->Layer(), 5);
}

// The switch takes effect when frames run, so right after it is turned off the outline is still
// counted. The LineRenderers from before are kept in others, because the outline is recognised by
// not being among them.
TEST_F(EntityTest, TheDebugOutlineFollowsTheSwitchAndIsMadeOnce) {
    const auto outlines = [] { return Objects::FindComponents<LineRenderer>().Count(); };
    const std::string body = Hero::Asset("Body.template");
    const Ref<UEEntity> entity = Pool()->LoadEntity(Request(body, LOAD_ASYNC::SYNC));
    entity->SetGameObjectState();
    RunFrames();
    const auto others = Objects::FindComponents<LineRenderer>();
    RUDavadoRoot::DebugAABBBox = true;
    RunFrames(3);
    const AABB& box = entity->GetAABBInWorld();
    // Compared before the entity moves, since the logged line holds the centre and extents from
    // when the outline was made.
    EXPECT_TRUE(log.Contains(fmt::format("first set DebugShowAABBBox center:{} extent: {}name:{} guid:{}",
                                         box.Center().ToString(), box.Extents().ToString(), body, entity->GUID())));
    Handle<LineRenderer> outline;
    for (const Handle<LineRenderer>& line : Objects::FindComponents<LineRenderer>()) {
        if (!others.Contains(line))
            outline = line;
    }
    ASSERT_TRUE(outline);
    const Vector3 corner = outline->GetPosition(0);
    entity->Position(entity->Position() + Vector3(3, 0, 0));
    RunFrames();
    EXPECT_THAT(outline->GetPosition(0), IsNear(corner + Vector3(3, 0, 0), 0.001f)) << "it follows the box";
    RUDavadoRoot::DebugAABBBox = false;
    EXPECT_EQ(outlines(), others.Count() + 1);
    EXPECT_EQ(log.Count("first set DebugShowAABBBox center:"), 1);
    RunFrames(2);
    EXPECT_EQ(outlines(), others.Count());

    // Destroyed while it shows, the entity takes its outline with it.
    RUDavadoRoot::DebugAABBBox = true;
    RunFrames();
    ASSERT_EQ(outlines(), others.Count() + 1);
    entity->Destroy();
    RUDavadoRoot::DebugAABBBox = false;
    RunFrames(2);
    EXPECT_EQ(outlines(), others.Count());
}

// A position very near zero must not be taken for one that was never set, which would put the
// entity at y = -100. The request names no layer, so the arrival keeps the asset's 4 and 6. The
// reuse, in contrast, writes 0 to root and child and hides the object before a frame has run.
TEST_F(EntityTest, AnArrivalKeepsTheAssetsLayerAndANearZeroPositionAndAReuseTakesItsRequestsLookAtOnce) {
    AddContent("Model/Hero/Marker.template",
               R"({"name": "Marker", "layer": 4, "children": [{"name": "Inner", "layer": 6}]})");
    const std::string marker = Hero::Asset("Marker.template");
    const Ref<UEEntity> entity = Pool()->LoadEntity(Request(marker));
    entity->Position({0, 0.001f, 0});
    entity->Rotation(Quaternion::Euler(0, 90, 0));
    ASSERT_TRUE(RunUntil([&] { return entity->IsLoaded(); }, 20));
    const Handle<SceneObject> root = entity->GameObject();
    const Handle<SceneObject> inner = entity->GetBindPoint("Inner")->GetSceneObject();
    EXPECT_THAT(entity->Position(), IsAt(0, 0.001f, 0));
    EXPECT_THAT(entity->Direction(), IsAt(1, 0, 0));
    EXPECT_EQ(entity->Layer(), 4);
    EXPECT_EQ(root->Layer(), 4);
    EXPECT_EQ(inner->Layer(), 6);

    Pool()->CacheEntity(entity);
    UEEntityParam hidden = Request(marker);
    hidden.Visible = false;
    ASSERT_EQ(Pool()->LoadEntity(hidden), entity);
    EXPECT_FALSE(root->ActiveSelf());
    EXPECT_EQ(root->Layer(), 0);
    EXPECT_EQ(inner->Layer(), 0);
    EXPECT_EQ(entity->Layer(), 0);
}

// The entity is given back and taken again before its object arrives, so two requests lie behind
// one arrival. The second one's values count: the object comes in hidden and on layer 3.
TEST_F(EntityTest, AnEntityBegunAgainWhileItLoadsArrivesAsItsNewRequestAsks) {
    const Ref<UEEntity> entity = Pool()->LoadEntity(Request(sword));
    ASSERT_FALSE(entity->IsLoaded());
    Pool()->CacheEntity(entity);
    UEEntityParam hidden = Request(sword);
    hidden.Visible = false;
    hidden.Layer = 3;
    ASSERT_EQ(Pool()->LoadEntity(hidden), entity);
    ASSERT_TRUE(RunUntil([&] { return entity->IsLoaded(); }, 20));
    EXPECT_FALSE(entity->GameObject()->ActiveSelf());
    EXPECT_EQ(entity->GameObject()->Layer(), 3);
}

// Visible leaves the object as it is until the next update. SetVisible acts within the call and
// returns true if that changed something, so the same call made twice returns false the second
// time.
TEST_F(EntityTest, VisibleShowsAtTheNextUpdateAndSetVisibleAtOnceAnsweringWhetherItChanged) {
    const Ref<UEEntity> entity = Pool()->LoadEntity(Request(sword, LOAD_ASYNC::SYNC));
    const Handle<SceneObject> root = entity->GameObject();
    ASSERT_TRUE(root->ActiveSelf());
    entity->Visible(false);
    EXPECT_TRUE(root->ActiveSelf());
    RunFrames();
    EXPECT_FALSE(root->ActiveSelf());
    entity->Visible(true);
    RunFrames();
    EXPECT_TRUE(root->ActiveSelf());
    EXPECT_TRUE(entity->SetVisible(false));
    EXPECT_FALSE(root->ActiveSelf());
    EXPECT_FALSE(entity->SetVisible(false));
}

// Direction has to work while there is no object to turn, and a zero vector, which points nowhere,
// leaves the last direction in place.
TEST_F(EntityTest, ADirectionSetBeforeTheArrivalIsKeptAndAnInactiveParentHidesTheEntityInTheScene) {
    const Ref<UEEntity> entity = Pool()->LoadEntity(Request(sword));
    ASSERT_FALSE(entity->IsLoaded());
    entity->Direction({1, 0, 0});
    entity->Direction(Vector3::Zero());
    EXPECT_THAT(entity->Direction(), IsAt(1, 0, 0));
    ASSERT_TRUE(RunUntil([&] { return entity->IsLoaded(); }, 20));
    EXPECT_THAT(entity->Direction(), IsAt(1, 0, 0));

    const Handle<Transform> stand = SceneObject::Create("Stand")->GetTransform();
    entity->Parent(stand);
    EXPECT_TRUE(entity->GlobalVisible());
    // Visible and RendererVisible speak of the entity itself, GlobalVisible also takes in the
    // objects above it.
    stand->GetSceneObject()->SetActive(false);
    EXPECT_TRUE(entity->Visible());
    EXPECT_TRUE(entity->RendererVisible());
    EXPECT_FALSE(entity->GlobalVisible());
}

} // namespace
