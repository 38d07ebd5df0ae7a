/*
 * Checks what the timed items of an action do once it plays: effects on an actor or in the scene,
 * shakes of the camera or the actor, attack presentations, a camera clip, and preloading. The
 * tests generally define an action, give it items, spawn the actor, play by name or by request,
 * run frames, and then look at the scene, the camera, the effect pool or the attack counter. A
 * frame counts as 0.02 s, so an item at 0.05 s is reached in the third frame after the play. The
 * pool, the camera and the counter are shared and outlive a single play, so tests compare against
 * values taken beforehand or stop and settle between cases.
 */
#include "action/ActionTest.h"
#include "action/items/ShakeActions.h"
#include "action/items/UEAttAction.h"
#include "action/items/UECameraAnimationAction.h"
#include "action/items/UERoleEffectAction.h"
#include "action/items/UESceneEffectAction.h"
#include "attack/UEAttackActionMan.h"
#include "attack/effect/UEEffect.h"
#include "attack/effect/UEEffectPool.h"
#include "attack/play/UEAttackActionImplement.h"
#include "host/object/Scene.h"
#include "render/camera/UECamera.h"
#include "resource/UEAsset.h"
#include "resource/UEResourceMan.h"
#include "resource/builtin/UEEditAssetLoading.h"
#include "resource/builtin/UEEditAssetMan.h"
#include "scene/UEScene.h"
#include "support/TestMap.h"

namespace {

using namespace Testing;

// Offers two ways to look for an effect: by scene object, which says whether it shows, and by pool
// entry, which says whether it was made, visible or not.
class ActionEffectsTest : public ActionTest {
protected:
    /// An item whose effect is an object of that name, and lives for a second.
    template <class Item>
    Ref<Item> AddEffect(const Ref<UEEntityActionData>& action, const std::string& name, float triggerTime = 0,
                        bool endsByItself = true) {
        // The prefab's child carries the name, which is what lets Shows and PositionOf find the
        // effect in the scene. The "AutoDestory" key is written only to turn self-removal off;
        // otherwise it is left out and the setting keeps its default.
        AddContent("Effect/" + name + ".template",
                   R"({"children": [{"name": ")" + name + R"("}], "components": [{"class": "UEEffectSetting", )" +
                       (endsByItself ? "" : R"("AutoDestory": false, )") + R"("LifeTime": 1}]})");
        const auto item = Add<Item>(action, triggerTime);
        // The asset name is the content path with "&" for "/" under "Assets&Resources":
        // "Effect/Glow.template" becomes "Assets&Resources&Effect&Glow.template".
        item->EffectName = "Assets&Resources&Effect&" + name + ".template";
        return item;
    }
    // False both for an object that does not exist and for one that is inactive itself or through
    // a parent. Where the difference matters, ask Made.
    static bool Shows(const std::string& name) {
        const Handle<SceneObject> object = SceneObject::Find(name);
        return object && object->ActiveInHierarchy();
    }
    // The object must exist, since the result of the search is used directly.
    static Vector3 PositionOf(const std::string& name) { return SceneObject::Find(name)->GetTransform()->Position(); }
    static int EffectCount() { return RUDavadoRoot::EffectPool()->GetCount(); }
    /// The effect of that name that was made, if one was.
    static Ref<UEEffect> Made(const std::string& name) {
        // The pool looks effects up by full asset name, so this string has to be built just as
        // AddEffect builds EffectName. Null means that no effect of that name has been asked of
        // the pool yet.
        const auto items =
            RUDavadoRoot::EffectPool()->GetCachedItemMan("Assets&Resources&Effect&" + name + ".template");
        return items ? items->GetItemData<UEEffect>() : nullptr;
    }
};

TEST_F(ActionEffectsTest, EffectShakesAndAttackStartOnceOnTheirTickAlsoInALoop) {
    // The action lasts 0.4 s and loops, so the 50 frames below (1 s) run into its third pass. An
    // item that fired again would show: the effect at 0.45 s, for instance, would raise the count
    // to two while the first, with its life of 1 s, still stands.
    const auto cast = Define("cast", "SKILL_LAYER", 0.4f, "", true);
    AddEffect<UEActionRoleEffectData>(cast, "Glow", 0.05f);
    Add<UEActionCameraShakeData>(cast, 0.11f)->MaxTime = 100;
    Add<UEActionAttackActionData>(cast, 0.15f)->AttackActionName = "Assets&Resources&AttackAction&Bolt.att.bytes";
    Add<UEActionEntityShakeData>(cast, 0.19f);
    Spawn();
    const Ref<UECamera> camera = RUDavadoRoot::UECamera();
    // The counter is static and keeps growing, so only its difference from this value tells how
    // many attacks this test started.
    const int attacks = UEAttackActionMan::AttActionParamHash;

    UEActionParam request = Ask("cast");
    // Both settings are needed for the items to act at all: the camera shakes only if the request
    // allows it, and an attack item refuses a request without a target.
    request.shakecamera = true;
    request.targetentityid = LoadActor()->GUID();
    actor->PlayAction(request);
    for (int frame = 1; frame <= 50; ++frame) {
        RunFrames();
        SCOPED_TRACE(frame);
        // The comparison turns into 0 or 1, so this expects no effect before frame 3 and exactly
        // one from then on. The other items work alike: 0.11 s falls in frame 6 (0.12 s), 0.15 s
        // in frame 8 and 0.19 s in frame 10.
        EXPECT_EQ(EffectCount(), frame >= 3);
        // Frames 7 to 14 are left open, because the exact frame in which the shake of 100 ms dies
        // away is not the point. From 15 on it must be over, also in frame 26, where the second
        // pass reaches the item's time again.
        if (frame <= 6 || frame >= 15)
            EXPECT_EQ(camera->IsCameraShakeEnable(), frame == 6);
        EXPECT_EQ(UEAttackActionMan::AttActionParamHash - attacks, frame >= 8);
        EXPECT_EQ(static_cast<bool>(actor->ShakeComp), frame >= 10);
    }
}

TEST_F(ActionEffectsTest, AnActionStartedPartWaySkipsOnlyTheItemsBeforeItsStartAndAReplayHasThemAll) {
    const auto cast = Define("cast", "SKILL_LAYER", 1);
    const std::pair<const char*, float> items[] = {{"Early", 0.5f}, {"Even", 0.6f}, {"Late", 0.8f}};
    for (const auto& [name, time] : items)
        AddEffect<UEActionRoleEffectData>(cast, name, time);
    Spawn();
    UEActionParam late = Ask("cast");
    // On an action of 1 s this starts at 0.6 s, exactly the time of "Even", which pins the
    // boundary: an item at the start itself still plays. Another 0.3 s brings the action to 0.9 s,
    // past "Late".
    late.cliptimeInNormalize = 0.6f;
    actor->PlayAction(late);
    RunSeconds(0.3);
    EXPECT_TRUE(!Shows("Early") && Shows("Even") && Shows("Late"));
    RunSeconds(0.2);
    ASSERT_FALSE(actor->IsActionPlaying(Hash("cast")));
    // The first play has run out at 0.6 + 0.5 = 1.1 s. This one begins at 0 and must reach "Early"
    // too, so the items skipped before may not stay marked as done.
    Play("cast");
    RunSeconds(0.9);
    EXPECT_TRUE(Shows("Early") && Shows("Even") && Shows("Late"));
}

TEST_F(ActionEffectsTest, AnEntityShakeStepsAtItsOwnPeriodForItsTimeAfterItsActionHasEnded) {
    const auto quake = Add<UEActionEntityShakeData>(Define("quake", "SKILL_LAYER", 0.05f));
    quake->Mode("UpAndDown");
    // With no weakening, the swing keeps its full height until MaxTime ends it: 400 / 100 gives
    // four steps, 1, -1, 1 and -1, and then the return to rest.
    quake->MaxTime = 400;
    quake->Period = 100;
    quake->WeakValue = 0;
    Spawn();
    const Handle<Transform> body = actor->GameObject()->GetTransform();
    const Vector3 rest = body->LocalPosition();
    ASSERT_TRUE(Play("quake"));
    // The height from the rest at each change, until the shake has ended.
    std::vector<float> heights;
    for (int frame = 0; frame < 30; ++frame) {
        RunFrames();
        const float height = body->LocalPosition().y - rest.y;
        if (heights.empty() || heights.back() != height)
            heights.push_back(height);
        // This is the eleventh frame, 0.22 s after the play: well past the action's 0.05 s, yet
        // inside the shake's 0.4 s.
        if (frame == 10) {
            EXPECT_EQ(Current(), "");
            EXPECT_NE(height, 0) << "the shake outlives its action";
        }
    }
    EXPECT_THAT(heights, testing::ElementsAre(1, -1, 1, -1, 0));
}

TEST_F(ActionEffectsTest, ShakeItemsShakeByTheirModeAmplitudeWeakeningAndPeriod) {
    const auto stamp = Add<UEActionCameraShakeData>(Define("stamp", "SKILL_LAYER", 1));
    const auto tremor = Add<UEActionEntityShakeData>(Define("tremor", "SKILL_LAYER", 1));
    for (ShakeItemData* item : {static_cast<ShakeItemData*>(&*stamp), static_cast<ShakeItemData*>(&*tremor)}) {
        item->Mode("UpAndDown");
        item->MaxTime = 1000;
        // Each step flips the sign and takes 0.25 off the height: 0.75, -0.5, 0.25, 0. Rest is
        // reached long before MaxTime, so here the weakening ends the shake and not the clock.
        item->Amplitude = 0.75f;
        item->WeakValue = 0.25f;
    }
    // A step lasts whole frames of 20 ms. A period of 10 ms is over in every frame, while 30 ms
    // takes two. What is left over is not carried on, or the second step of the tremor would last
    // one frame only.
    stamp->Period = 10;
    tremor->Period = 30;
    Spawn();
    const Ref<UECamera> camera = RUDavadoRoot::UECamera();
    // The table below takes the camera's transform to measure the shake on, so a camera has to
    // exist first.
    if (!camera->Camera())
        camera->CreateMainCamera();
    // The camera's item is done once it has started its shake; the entity's stays enabled.
    const struct {
        const char* action;
        Handle<Transform> shaken;
        int framesPerStep;
        bool staysEnabled;
    } cases[] = {{"stamp", camera->GetCameraTransform(), 1, false},
                 {"tremor", actor->GameObject()->GetTransform(), 2, true}};
    for (const auto& [action, shaken, framesPerStep, staysEnabled] : cases) {
        SCOPED_TRACE(action);
        const Vector3 rest = shaken->LocalPosition();
        UEActionParam request = Ask(action);
        request.shakecamera = true;
        actor->PlayAction(request);
        // The height from the rest at each change, and how many frames each lasted.
        std::vector<float> heights;
        std::vector<int> frames;
        for (int frame = 0; frame < 12; ++frame) {
            RunFrames();
            const float height = shaken->LocalPosition().y - rest.y;
            // Before the first change, a height of 0 counts as no change, so frames spent waiting
            // for the shake are not recorded as a step.
            if (height == (heights.empty() ? 0 : heights.back())) {
                if (!frames.empty())
                    ++frames.back();
                continue;
            }
            heights.push_back(height);
            frames.push_back(1);
        }
        EXPECT_THAT(heights, testing::Pointwise(testing::FloatNear(1e-5f), {0.75f, -0.5f, 0.25f, 0.0f}));
        // The last entry is the rest after the shake. Its length depends only on where the loop
        // stops, so it is left out.
        EXPECT_THAT(std::vector(frames.begin(), frames.end() - 1), testing::Each(framesPerStep));
        const Ref<UELogicActionBar> bar = Bar(action);
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->GetActionBaseByType(bar->GetActionData(0))->Enable, staysEnabled);
        actor->StopAllChannelAction();
        RunFrames();
    }
}

TEST_F(ActionEffectsTest, StoppingRemovesOwnedEffectsAndLeavesReleasedOnesInPlace) {
    const auto cast = Define("cast", "SKILL_LAYER", 5);
    AddEffect<UEActionRoleEffectData>(cast, "Owned")->BindPoint = "HH_RightHandWeapon";
    const auto released = AddEffect<UEActionRoleEffectData>(cast, "Released");
    released->BindPoint = "BJ_Chest";
    released->DestroyByAction = false;
    const auto dropped = AddEffect<UEActionRoleEffectData>(cast, "Dropped");
    dropped->AttachToActor = false;
    // The turn of 90 degrees points the actor's forward along +x, so a local {0, 0, 1} leads from
    // the actor at (0, 0, 1) to (1, 0, 1). In the same way the ring's offset of 2 leads to (2, 0,
    // 1).
    dropped->LocalPosition = {0, 0, 1};
    AddEffect<UEActionSceneEffectData>(cast, "Ring")->Offset = {0, 0, 2};
    Spawn();
    actor->Rotation(Quaternion::Euler(0, 90, 0));

    Play("cast");
    RunFrames(10);
    // Moving the actor during the action tells the kinds apart: "Owned" hangs on the hand and
    // comes along, while "Dropped" and "Ring" stay at z = 1, where they were placed.
    actor->Position({0, 0, 3});
    EXPECT_THAT(PositionOf("Owned"), IsAt(0, 1.25f, 2.5f));
    EXPECT_THAT(PositionOf("Dropped"), IsAt(1, 0, 1));
    EXPECT_THAT(PositionOf("Ring"), IsAt(2, 0, 1));

    actor->StopActionByName("cast");
    // The stop has to come before this move. "Released" must be let go at z = 3, where the actor
    // stood when it stopped, and not travel on to 9.
    actor->Position({0, 0, 9});
    RunFrames();
    EXPECT_FALSE(Shows("Owned") || Shows("Dropped") || Shows("Ring"));
    ASSERT_TRUE(Shows("Released"));
    EXPECT_THAT(PositionOf("Released"), IsAt(0, 1.25f, 3));
    // Longer than the effect's life of 1 s, so a released effect must have removed itself.
    RunSeconds(1.2);
    EXPECT_FALSE(Shows("Released"));
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(ActionEffectsTest, AnActorEffectTakesItsLevelStayBindingAndScaleFromItsItemThePlayAndTheActor) {
    const auto cast = Define("cast", "SKILL_LAYER", 5);
    AddEffect<UEActionRoleEffectData>(cast, "Plain");
    const auto shy = AddEffect<UEActionRoleEffectData>(cast, "Shy");
    // The actor is hidden before the play, and an item needs this flag to start all the same.
    // "Plain" goes without it and is the counterexample.
    shy->CanPlayWithInactive = true;
    shy->DestroyByAction = false;
    shy->FollowScale = false;
    shy->RelativeModelType("ATTACH");
    shy->SubRelativeAttacher = "RightHand";
    shy->BindPoint = "BJ_Chest";
    shy->LocalRotation = Quaternion::Euler(0, 90, 0);
    const auto free = AddEffect<UEActionRoleEffectData>(cast, "Free");
    free->CanPlayWithInactive = true;
    free->AttachToActor = false;
    free->DestroyByAction = false;
    const auto hilt = AddEffect<UEActionRoleEffectData>(cast, "Hilt");
    hilt->CanPlayWithInactive = true;
    hilt->BindPoint = "HH_Tip";
    hilt->BindAttachHangerName = "LeftHand";
    // Neither its prefab nor the action would end this effect. The log text searched for below,
    // which says that the prefab is not set to delete itself automatically, is about this one.
    const auto stuck = AddEffect<UEActionRoleEffectData>(cast, "Stuck", 0, false);
    stuck->CanPlayWithInactive = true;
    stuck->DestroyByAction = false;
    Spawn();
    actor->Rotation(Quaternion::Euler(0, 90, 0));
    // The y differs from the x, so an effect that took its scale from the height would show 4
    // instead of 2.
    actor->Scale({2, 4, 2});
    actor->StayType = ASSET_STAY_TYPE::GAME_LIFE;
    actor->Visible(false);
    UEActionParam request = Ask("cast");
    request.effectlv = EffectLV::LESS;
    actor->PlayAction(request);
    // Without this wait, the absence of "Plain" could merely mean that no effect had been made
    // yet.
    ASSERT_TRUE(RunUntil([] { return Made("Stuck") && Made("Stuck")->IsLoaded(); }));
    EXPECT_FALSE(Made("Plain")) << "it waits for the actor to show";

    const Ref<UEEffect> attached = Made("Shy");
    ASSERT_TRUE(attached);
    EXPECT_TRUE(attached->EffectLv == EffectLV::LESS && attached->StayType == ASSET_STAY_TYPE::GAME_LIFE &&
                !attached->FollowScale);
    EXPECT_EQ(attached->EntityGUID, actor->GUID());
    EXPECT_TRUE(log.Contains("没有在prefab上设置为自动删除")) << "one that cannot end by itself is asked to";
    // The relative attachment comes from the item's two relative fields. Its BindPoint, though set
    // to "BJ_Chest", does not end up in RelativeBindPoint.
    EXPECT_TRUE(attached->RelativeModelType == UEMODEL_TYPE::ATTACH && attached->SubRelativeAttacher == "RightHand" &&
                attached->RelativeBindPoint.empty());
    // The item's 90 degrees and the actor's 90 add up to 180, so forward becomes -z. "Free" has no
    // turn of its own and keeps the actor's, facing +x.
    EXPECT_THAT(attached->GameObject()->GetTransform()->Forward(), IsAt(0, 0, -1)) << "turned on the actor's turn";
    EXPECT_THAT(Made("Hilt")->Position(), IsNear(actor->Position(), 0.001f)) << "no attachment hangs on the left hand";
    const Ref<UEEffect> placed = Made("Free");
    ASSERT_TRUE(placed);
    EXPECT_THAT(placed->GameObject()->GetTransform()->Forward(), IsAt(1, 0, 0));
    EXPECT_NEAR(placed->Scale().x, 2, 0.001f) << "the x of the actor's scale";
    EXPECT_EQ(placed->EntityGUID, actor->GUID());

    actor->StopActionByName("cast");
    RunFrames();
    EXPECT_TRUE(Shows("Free")) << "it ends by itself";
}

TEST_F(ActionEffectsTest, TheRequestDecidesWhatPlays) {
    const auto cast = Define("cast", "SKILL_LAYER", 5);
    AddEffect<UEActionRoleEffectData>(cast, "Plain");
    AddEffect<UEActionSceneEffectData>(cast, "Warning")->CanPlayIgnoreAll = true;
    Add<UEActionAttackActionData>(cast)->CanPlayIgnoreAll = true;
    Spawn();
    const int attacks = UEAttackActionMan::AttActionParamHash;
    UEActionParam request = Ask("cast");
    // The second request comes 0.2 s into an action of 5 s, so it must be able to begin an action
    // anew that is still playing.
    request.restart = true;
    request.targetentityid = actor->GUID();

    // Turning effects off for the actor's kind holds back "Plain", but CanPlayIgnoreAll carries
    // "Warning" past it. The request's own showeffect, cleared further down, is stronger and holds
    // back even that one.
    RUDavadoRoot::EffectPool()->SetEffectAndSoundLv(actor->EntityType, EffectLV::NO_PLAY);
    actor->PlayAction(request);
    RunFrames(10);
    EXPECT_TRUE(Shows("Warning") && !Shows("Plain"));

    request.showeffect = false;
    actor->PlayAction(request);
    RunFrames(10);
    EXPECT_FALSE(Shows("Warning"));
    EXPECT_TRUE(log.Contains("play att enable ActionBar.Param.showeffect: False entity id : "));
    // The count was taken before the first play, so neither request may have started an attack,
    // despite the item's CanPlayIgnoreAll.
    EXPECT_EQ(UEAttackActionMan::AttActionParamHash, attacks);
}

TEST_F(ActionEffectsTest, ASceneEffectFollowsTheCharactersTurnOnlyWhereAskedAndAHiddenOneIsNotPlaced) {
    const auto cast = Define("cast", "SKILL_LAYER", 5);
    const auto world = AddEffect<UEActionSceneEffectData>(cast, "World");
    world->Offset = {0, 0, 2};
    world->OffsetFollow = false;
    world->Rot = {0, 90, 0};
    const auto tipped = AddEffect<UEActionSceneEffectData>(cast, "Tipped");
    // The order of the two turns matters here. Tipping by 90 degrees about x brings up to +z, and
    // the character's turn then brings it to +x. Turned first and tipped afterwards, up would end
    // at +z.
    tipped->Rot = {90, 0, 0};
    tipped->RotFollow = true;
    Spawn();
    actor->Position({1, 0, 1});
    actor->Rotation(Quaternion::Euler(0, 90, 0));
    actor->Visible(false);
    Play("cast");
    RunFrames(3);
    // Asks the pool and not the scene: an effect that was made but kept invisible would count as a
    // failure.
    EXPECT_FALSE(Made("World")) << "the character was hidden";

    actor->StopActionByName("cast");
    actor->Visible(true);
    Play("cast");
    RunFrames(3);
    // The offset is added unturned: (1, 0, 1) + (0, 0, 2). Had it followed the character's turn,
    // the effect would stand at (3, 0, 1).
    EXPECT_THAT(PositionOf("World"), IsAt(1, 0, 3)) << "a world offset";
    EXPECT_THAT(Made("World")->GameObject()->GetTransform()->Forward(), IsAt(1, 0, 0)) << "its own turn alone";
    // Tipped forward, then turned with the character.
    EXPECT_THAT(Made("Tipped")->GameObject()->GetTransform()->Up(), IsAt(1, 0, 0));
    const Ref<UELogicActionBar> bar = Bar("cast");
    ASSERT_TRUE(bar);
    EXPECT_FALSE(bar->GetActionBaseByType(bar->GetActionData(0))->Enable) << "its one placing is done";
}

TEST_F(ActionEffectsTest, ASceneEffectStandsWhereTheActionBeganOrDropsToTheGround) {
    const TestMap map("Flat", 0.5f);
    for (const auto& [path, contents] : map.files)
        AddContent(path, contents);
    RUDavadoRoot::Scene()->OnEnterSceneCallBack.Set([] {});
    RUDavadoUtil::LoadScene(map.Path(), 0, false, false);
    // The ground has to be loaded before an effect can be dropped onto it, and the load runs over
    // several frames.
    ASSERT_TRUE(RunUntil([] { return !RUDavadoRoot::Scene()->IsInSceneLoading(); }));
    const auto cast = Define("cast", "SKILL_LAYER", 5);
    const auto start = AddEffect<UEActionSceneEffectData>(cast, "Start", 0.2f);
    // This flag overrides the three settings after it, which are there to be ignored. Had Rot and
    // RotFollow counted, the turns would add up to 180 degrees and the effect would face -z
    // instead of +x.
    start->UsingBeginCastPos = true;
    start->Offset = {0, 0, 2};
    start->Rot = {0, 90, 0};
    start->RotFollow = true;
    const auto ground = AddEffect<UEActionSceneEffectData>(cast, "Ground", 0.2f);
    ground->SetToGround = true;
    ground->Offset = {0, 0, 2};
    Spawn();
    actor->Position({1, 4, 1});
    actor->Rotation(Quaternion::Euler(0, 90, 0));

    Play("cast");
    RunFrames();
    // The action has begun at (1, 4, 1), and both effects are due only at 0.2 s. "Start" must go
    // back to that first place, while "Ground" goes by the present one: (3, 5, 1) plus the turned
    // offset (2, 0, 0), with the height replaced by the map's 0.5.
    actor->Position({3, 5, 1});
    RunSeconds(0.3);
    EXPECT_THAT(PositionOf("Start"), IsAt(1, 4, 1)) << "no offset and no turn";
    EXPECT_THAT(SceneObject::Find("Start")->GetTransform()->Forward(), IsAt(1, 0, 0));
    EXPECT_THAT(PositionOf("Ground"), IsAt(5, 0.5f, 1));
}

TEST_F(ActionEffectsTest, PreloadingAnswersForTheFirstActionWhoseNameEndsSo) {
    AddEffect<UEActionRoleEffectData>(Define("fire slash", "SKILL_LAYER", 1), "Flame");
    const auto ice = Define("ice slash", "SKILL_LAYER", 1);
    // An effect item without a name, which makes the preload of this action answer false. That is
    // also how the query for "slash" shows that it stops at the first match: had it gone on to
    // this action, it would be false too.
    Add<UEActionSceneEffectData>(ice);
    AddEffect<UEActionRoleEffectData>(ice, "Frost");
    Spawn();
    const Ref<UELogicActionBarMan> player = actor->ActionMan();

    EXPECT_TRUE(player->PreLoadData("slash", LOAD_ASYNC::ASYNC)) << "\"fire slash\" comes first";
    const Ref<UEAssetMan> assets = RUDavadoRoot::ResMgr()->EditAssetMan();
    const std::string flame = "Assets&Resources&Effect&Flame.template";
    ASSERT_TRUE(RunUntil([&] { return assets->GetLoadedAsset(flame) != nullptr; }));
    EXPECT_EQ(assets->GetLoadedAsset(flame)->AssetStayType, ASSET_STAY_TYPE::USE_LIFE) << "it goes with its users";
    EXPECT_FALSE(player->PreLoadData("ice slash", LOAD_ASYNC::ASYNC)) << "an effect without a name";
    EXPECT_TRUE(player->PreLoadData("kick", LOAD_ASYNC::ASYNC)) << "no such action";
    EXPECT_TRUE(player->PreLoadByBranch(0, LOADPRIORITY::HIGH, ASSET_STAY_TYPE::USE_LIFE));
    EXPECT_FALSE(New<UELogicActionBarMan>()->PreLoadData("slash", LOAD_ASYNC::ASYNC)) << "no action list";
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(ActionEffectsTest, ReplaysWithEffectsMakeNoNewObjects) {
    const auto cast = Define("cast", "SKILL_LAYER", 0.2f);
    AddEffect<UEActionRoleEffectData>(cast, "Owned");
    AddEffect<UEActionRoleEffectData>(cast, "Released", 0.05f)->DestroyByAction = false;
    AddEffect<UEActionSceneEffectData>(cast, "Ring", 0.1f);
    Spawn();
    // The 0.15 s reach all three items, at 0, 0.05 and 0.1 s, and the stop comes before the
    // action's own end at 0.2 s. The last frame lets the stop take effect.
    const auto replay = [&] {
        Play("cast");
        RunSeconds(0.15);
        actor->StopActionByName("cast");
        RunFrames();
    };
    // Warms up the pools. A released effect lives for 1 s and a replay takes about 0.17 s, so
    // several overlap, and the number of objects settles only after some rounds.
    for (int i = 0; i < 40; ++i)
        replay();
    const int64_t objects = Object::LiveObjectCount();
    const int effects = EffectCount();
    for (int i = 0; i < 300; ++i)
        replay();
    // At most as many, not equally many: the count may drop as released effects run out, but
    // growth over 300 replays would mean that something is made anew each time.
    EXPECT_LE(Object::LiveObjectCount(), objects);
    EXPECT_LE(EffectCount(), effects);
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(ActionEffectsTest, AnAttackItemFillsItsRequestFromTheItemThePlayAndTheActor) {
    const auto stored = Add<UEActionAttackActionData>(Define("cast", "SKILL_LAYER", 1));
    // The length has to be given, because the bytes contain zeros and a string made from the bare
    // literal would end at the first one.
    AddContent("AttackAction/Empty.att.bytes", std::string("\x0f\0\0\0\0\0\0\0", 8));
    stored->AttackActionName = "Assets&Resources&AttackAction&Empty.att.bytes";
    stored->UsingBeginTargetPos = true;
    Spawn();
    // The item as the spawned actor holds it. Changes made from here on go to this one, since it
    // is what the actor's plays read.
    const auto attack = actor->ActionMan()->GetActionByName("cast")->GetActionData<UEActionAttackActionData>();
    const Ref<UEActorEntity> target = LoadActor(Hero::kModel, {4, 0, 5});
    const Ref<UEAttackActionMan> attacks = RUDavadoRoot::UEAttackActionMan();
    UEActionParam request = Ask("cast");
    request.restart = true;
    request.targetentityid = target->GUID();
    request.targetPos = {1, 2, 3};
    request.effectlv = EffectLV::LESS;
    request.hideroleeffect = request.hidehiteffect = true;
    request.attAudioPathName = "Assets&Resources&Audio&Hit.ogg";
    request.soundplaydistance = 20;
    request.hitlimittime = 0.3f;
    // Plays the request and gives the parameters of the attack it started, or nothing if it was
    // refused. A started attack raises the counter by one, so its handle is the old value plus
    // one. The update by 0 lets the manager take the attack up without any time passing.
    const auto started = [&]() -> std::optional<UEAttackActionParam> {
        const int handle = UEAttackActionMan::AttActionParamHash;
        actor->PlayAction(request);
        attacks->Update(0);
        if (UEAttackActionMan::AttActionParamHash == handle)
            return std::nullopt;
        const Ref<UEAttackActionImplement> presentation = attacks->GetAttackAction(handle + 1);
        return presentation ? std::optional(presentation->Param()) : std::nullopt;
    };

    actor->StayType = ASSET_STAY_TYPE::GAME_LIFE;
    const std::optional<UEAttackActionParam> filled = started();
    ASSERT_TRUE(filled);
    EXPECT_EQ(filled->AttName, attack->AttackActionName);
    EXPECT_TRUE(filled->TargetEntityID == target->GUID() && filled->CastEntityID == actor->GUID());
    EXPECT_THAT(filled->TargetPos, IsAt(1, 2, 3));
    // With UsingBeginTargetPos set, this is where the target entity stands, apart from the
    // request's own targetPos of (1, 2, 3).
    EXPECT_THAT(filled->BeginTargetPos, IsAt(4, 0, 5));
    EXPECT_TRUE(filled->UsingBeginTargetPos && filled->HideRoleEffect && filled->hidehiteffect);
    EXPECT_TRUE(filled->EffectLv == EffectLV::LESS && filled->ShowEffect && filled->Priority == LOADPRIORITY::NORMAL);
    EXPECT_EQ(filled->AudioPathName, request.attAudioPathName);
    EXPECT_FLOAT_EQ(filled->SoundPlayDistance, 20);
    EXPECT_FLOAT_EQ(filled->hitlimittime, 0.3f);
    EXPECT_EQ(filled->StayType, actor->StayType);

    // A started attack leaves its runtime action running; a refused one stops it, and answers true only when it says
    // why.
    const auto runtime = [&] {
        const Ref<UELogicActionBar> bar = Bar("cast");
        return bar->GetActionBaseByType(bar->GetActionData(0));
    };
    EXPECT_TRUE(runtime()->Enable);
    attack->CanPlayIgnoreAll = true;
    // The request still asks for LESS, but an item with CanPlayIgnoreAll plays at the normal
    // level. NO_PLAY, tried next, refuses even such an item.
    EXPECT_EQ(started().value().EffectLv, EffectLV::NORMAL);
    request.effectlv = EffectLV::NO_PLAY;
    EXPECT_FALSE(started()) << "no effects at all";
    EXPECT_FALSE(runtime()->Enable);
    request.effectlv = EffectLV::NORMAL;
    request.targetentityid = 0;
    EXPECT_FALSE(started()) << "no target";
    EXPECT_FALSE(runtime()->Enable);
    // The refusal has switched the action off, so it is switched on again by hand to call
    // BeginAction directly and see its answer, which a play does not return.
    runtime()->Enable = true;
    EXPECT_FALSE(runtime()->BeginAction());
    EXPECT_FALSE(runtime()->Enable);
    EXPECT_EQ(log.Errors(), "");

    request.targetentityid = target->GUID();
    attack->UsingInEditor = true;
    EXPECT_FALSE(started()) << "for the editor only";
    EXPECT_FALSE(runtime()->Enable);
    EXPECT_TRUE(
        log.Contains(fmt::format("play att enable ActionBar.Param.showeffect: True entity id : {}", actor->GUID())));
    // The refusal for the editor has been logged, so the answer is true here, where a missing
    // target gave false; the action is switched off either way.
    EXPECT_TRUE(runtime()->BeginAction());
    EXPECT_FALSE(runtime()->Enable);
}

// A preload asks for the attack's file with the priority it is given, and keeps it as long as its stay type says.
TEST_F(ActionEffectsTest, AnAttackItemsPreloadAsksForItsFileWithThePriorityAndStayTypeItIsGiven) {
    AddContent("AttackAction/Empty.att.bytes", std::string("\x0f\0\0\0\0\0\0\0", 8));
    const std::string name = "Assets&Resources&AttackAction&Empty.att.bytes";
    const auto item = New<UEActionAttackActionData>();
    item->AttackActionName = name;
    // The action is made alone, without an actor or a bar: a preload needs nothing but the item's
    // data.
    const Ref<UEActionBase> action = UEActionBase::CreateActionBase(UEActionDataType::AttackAction);
    action->SetData(item);
    action->PreLoad(LOADPRIORITY::HIGH, ASSET_STAY_TYPE::GAME_LIFE);
    const Ref<UEEditAssetMan> assets = RUDavadoRoot::ResMgr()->EditAssetMan();
    // Fetched before any frame runs, while the file is still loading and the priority can be read
    // from its load.
    const Ref<UEEditAssetLoading> load = assets->GetEditAssetLoading(name);
    ASSERT_TRUE(load);
    EXPECT_EQ(load->Priority(), LOADPRIORITY::HIGH);
    ASSERT_TRUE(RunUntil([&] { return assets->GetLoadedAsset(name) != nullptr; }));
    EXPECT_EQ(assets->GetLoadedAsset(name)->AssetStayType, ASSET_STAY_TYPE::GAME_LIFE);
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(ActionEffectsTest, TheCameraShakesWithinTheItemsDistanceAndAnyStopEndsAShake) {
    Add<UEActionCameraShakeData>(Define("stamp", "SKILL_LAYER", 1))->Distance = 5;
    Add<UEActionCameraShakeData>(Define("late", "SKILL_LAYER", 1), 0.5f);
    Spawn();
    const Ref<UECamera> camera = RUDavadoRoot::UECamera();
    // The item's Distance is 5. A request at exactly 5 still shakes and one at 6 does not, while a
    // distance of -1 passes as well. Without shakecamera even a distance of 0 shakes nothing.
    const struct {
        bool shakecamera;
        float distance;
        bool shakes;
    } cases[] = {{true, 5, true}, {true, 6, false}, {false, 0, false}, {true, -1, true}};
    for (const auto& [shakecamera, distance, shakes] : cases) {
        SCOPED_TRACE(distance);
        // Ends the shake of the case before, which would otherwise still be seen in a case that
        // expects none.
        actor->StopAllChannelAction();
        RunFrames();
        UEActionParam request = Ask("stamp");
        request.shakecamera = shakecamera;
        request.shakecameradistance = distance;
        actor->PlayAction(request);
        RunFrames();
        EXPECT_EQ(camera->IsCameraShakeEnable(), shakes);
    }

    // A hidden character shakes nothing, though its request allows it.
    actor->StopAllChannelAction();
    RunFrames();
    actor->Visible(false);
    UEActionParam hidden = Ask("stamp");
    hidden.shakecamera = true;
    actor->PlayAction(hidden);
    RunFrames();
    EXPECT_FALSE(camera->IsCameraShakeEnable()) << "its character is hidden";
    actor->Visible(true);

    actor->StopAllChannelAction();
    // Started on the camera directly, not by an item. The action "late" is stopped after 0.1 s,
    // before its own shake is due at 0.5 s, so the stop must end a shake that the action never
    // began.
    camera->CameraShake(2000, 20, 0, 1, 0.01f, false, true);
    Play("late");
    RunSeconds(0.1);
    ASSERT_TRUE(camera->IsCameraShakeEnable());
    actor->StopActionByName("late");
    RunFrames();
    EXPECT_FALSE(camera->IsCameraShakeEnable()) << "a stop ends the shake that another started";
}

TEST_F(ActionEffectsTest, OutsideTheEditorACameraClipBeginsNothingOnItsFirstPlay) {
    AddContent("Model/Hero/fly.anim", R"({"tracks": [{"path": "", "position": [[0, 0, 0, 1], [9, 0, 0, 1]]}]})");
    Add<UEActionCameraAnimationData>(Define("intro", "SKILL_LAYER", 1));
    Spawn();
    // Only the item's head is stored.
    const auto curve = actor->ActionMan()->GetActionByName("intro")->GetActionData<UEActionCameraAnimationData>();
    curve->AniName(Hero::Asset("fly.anim"));
    curve->RotWithM = true;
    UECameraAnimationAction::HeroObj(&actor->Model()->ModelTransform()->OwnObject());
    Play("intro");
    RunFrames(2);
    // The missing object "rot" is the sign that the clip did not begin, although the item has its
    // clip and the hero object was set.
    EXPECT_FALSE(SceneObject::Find("rot"));
    UECameraAnimationAction::OnSetGameobj({});
}

} // namespace
