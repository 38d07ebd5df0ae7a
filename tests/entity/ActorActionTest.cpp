/*
 * Plays actions and attacks on pooled actors and checks when they start, what they pass on and how
 * they stop. Actions are defined first and the actor is spawned or loaded afterwards; requests
 * then go through PlayAction, QueueAction or PlayAttackActionByName. Results are read from the
 * action bars, the animator, the attack manager or the actor's text dumps. Several tests also look
 * at an actor whose load has not finished, since its calls answer differently then.
 */
#include "action/ActionTest.h"
#include "action/items/UERoleEffectAction.h"
#include "attack/UEAttackActionMan.h"
#include "attack/play/UEAttackActionImplement.h"
#include "host/asset/LoadRequest.h"
#include "host/object/Scene.h"
#include "support/ScriptFixture.h"

namespace {

using namespace Testing;

constexpr char kHand[] = "HH_RightHandWeapon";

class ActorActionTest : public ActionTest {};

TEST_F(ActorActionTest, AnActionPlayedWhileAReusedActorLoadsStartsAfterItsLoadWithItsEffectOnTheTurningHand) {
    AddContent("Effect/Glow.template",
               R"({"children": [{"name": "Glow"}], "components": [{"class": "UEEffectSetting", "LifeTime": 0}]})");
    const auto wave = Define("wave", "SKILL_LAYER", 1, "wave");
    const auto glow = Add<UEActionRoleEffectData>(wave);
    // An asset path joins its parts with "&" where the content added above uses "/"; both name the
    // same template.
    glow->EffectName = "Assets&Resources&Effect&Glow.template";
    glow->BindPoint = kHand;
    const std::string path = Publish("Waving");

    // Given back and asked for again before it has loaded.
    actor = Pool()->LoadActorEntity(Request(path));
    Pool()->CacheEntity(actor);
    ASSERT_EQ(Pool()->LoadActorEntity(Request(path)), actor);
    // The test needs the short time in which the action data is there but the actor is not loaded.
    // Waiting for the load itself would miss it.
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(actor->ActionMan()->ActionManData); }));
    ASSERT_FALSE(actor->IsLoaded());
    // Play accepts the request although nothing starts yet; the action is held until the load is
    // done.
    EXPECT_TRUE(Play("wave"));
    EXPECT_EQ(Current(), "");
    // The message count is checked before each further frame, so an ENTITY message sent in an
    // earlier frame than the action's start fails the test. The limit of 100 ends the loop if the
    // action never starts.
    for (int frame = 0; Current().empty(); ++frame) {
        ASSERT_LT(frame, 100);
        EXPECT_EQ(CountMessages(UEMODEL_TYPE::ENTITY), 0) << "it starts with the message";
        RunFrames();
    }
    EXPECT_EQ(CountMessages(UEMODEL_TYPE::ENTITY), 1);

    RunFrames(5);
    const Handle<Transform> hand = actor->GetTransform(kHand);
    const Handle<SceneObject> effect = SceneObject::Find("Glow");
    ASSERT_TRUE(effect);
    // The hand must have moved in every step. Otherwise an effect that was placed once and never
    // followed would pass as well.
    Vector3 former = hand->Position();
    for (int step = 0; step < 4; ++step) {
        RunFrames(10);
        SCOPED_TRACE(step);
        EXPECT_THAT(hand->Position(), testing::Not(IsNear(former, 0.001f)));
        former = hand->Position();
        EXPECT_THAT(effect->GetTransform()->Position(), IsNear(hand->Position(), 0.001f));
    }
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(ActorActionTest, ScriptsPlayStopAndReadTheActionsOfAnActor) {
    Define("wave", "SKILL_LAYER", 1, "wave");
    Define("walk", "MOVE_LAYER", 1, "run", true);
    Define("fall", "DEATH_LAYER", 5, "die");
    const auto greet = Define("greet", "STRIKE_LAYER", 5, "hit");
    // greet is the one action here with this flag, and the one that PlayAnimationOnLoad starts
    // further down.
    greet->GetActionData<UEActionAnimationData>()->isOpenAtEnd = true;
    Spawn();
    ScriptFixture lua;
    lua.Set("actor", actor);
    // ask and hash are globals so that the next script can use them. ask fills in the name's hash
    // itself, the same hash by which IsActionPlaying and the stop calls find an action.
    ASSERT_TRUE(lua.Run(R"(
        local R = RUDavado
        function ask(name)
            local request = R.UEActionParam.New(name)
            request.actNameHashCode = R.RUDavadoUtil.GetStringHashCode(name)
            return request
        end
        function hash(name) return R.RUDavadoUtil.GetStringHashCode(name) end
        assert(actor:PreLoadAction("wave", R.LOAD_ASYNC.ASYNC))
        assert(actor:PreLoadActionByBranch(0, R.LOADPRIORITY.NORMAL, R.ASSET_STAY_TYPE.USE_LIFE))
        assert(actor:PlayAnimation("wave", 0) and actor:StopAnimation("wave") and not actor:PlayAnimation("", 0))
        assert(actor:PlayAction(ask("walk")) and actor:IsActionPlaying(hash("walk")))
    )"));
    // A few frames let the walk's clip advance, so that the time left can be read as a little
    // under 1.
    RunFrames(3);
    // The stops go from narrow to wide: one action by hash, then channel 20, where walk plays,
    // then all but the death layer, which spares fall, and last everything. An attack asked for
    // with showeffect off gives -1 instead of a handle. The script ends with the actor paused,
    // which the lines below rely on.
    ASSERT_TRUE(lua.Run(R"(
        local left = actor:GetMoveLeftTime()
        assert(left > 0.8 and left < 1, left)
        local info, lines = actor:GetAnimInfo()
        assert(lines == 1 and info:find("run.anim-cur loop: ", 1, true), info)

        assert(actor:PlayAction(ask("wave")))
        assert(actor:IsActionPlaying(hash("wave")) and not actor:IsActionPlaying(hash("fall")))
        assert(actor:ResetActionAnimSpeed(hash("wave"), 2) and not actor:ResetActionAnimSpeed(hash("fall"), 2))
        assert(actor:GetActiveActionInfo() == "技能层级-wave loop=False", actor:GetActiveActionInfo())
        assert(actor:StopActionByNameHashCode(hash("wave")) and not actor:IsActionPlaying(hash("wave")))
        actor:StopChannelAction(20, true)
        assert(not actor:IsActionPlaying(hash("walk")) and actor:GetMoveLeftTime() == 0)

        assert(actor:PlayAction(ask("wave")) and actor:PlayAction(ask("fall")))
        actor:StopChannelExceptDeath()
        assert(actor:IsActionPlaying(hash("fall")) and not actor:IsActionPlaying(hash("wave")))
        actor:StopAllChannelAction()
        assert(not actor:IsActionPlaying(hash("fall")))
        actor:PlayAnimationOnLoad()
        assert(actor:IsActionPlaying(hash("greet")))
        assert(actor:StopActionByName("greet") and not actor:IsActionPlaying(hash("greet")))
        actor:Pause(true)

        local strike = ask("Volley.att.bytes")
        strike.showeffect = false
        assert(actor:PlayAttackActionByName(strike) == -1)
        strike.showeffect = true
        struck = actor:PlayAttackActionByName(strike)
        assert(struck > 0)
        actor:RemoveAttackAction(struck)
        actor:PreLoadAtt("Missing.att.bytes")
    )"));
    EXPECT_TRUE(actor->AnimatorComp->IsPause());
    EXPECT_TRUE(lua.Run("actor:Pause(false)"));
    EXPECT_FALSE(actor->AnimatorComp->IsPause());
    // The script gave the bare file name; the full path used here finds the same attack, so the
    // folder is put in front on the way.
    const UEAttackActionParam readied("Assets&Resources&AttackAction&Missing.att.bytes");
    // Made at once, it would not have tried to load.
    EXPECT_NE(RUDavadoRoot::UEAttackActionMan()->GetPreLoadAttackAction(readied)->PlayState,
              ATTACK_ACTION_PLAY_STATE::INIT_ACTION);
    RunFrames(3);
    // The handle is looked up some frames after RemoveAttackAction, and by then it leads to
    // nothing.
    EXPECT_FALSE(RUDavadoRoot::UEAttackActionMan()->GetAttackAction(lua.Eval<int>("struck")));

    int lines = 0;
    EXPECT_EQ(Pool()->LoadActorEntity(Request(Hero::kModel))->GetActionInfo(lines), "");
    EXPECT_EQ(lines, 1) << "one line, for an actor not loaded yet";
}

TEST_F(ActorActionTest, ARequestShowsNoMoreEffectsThanTheActorsLevelAllowsAndAnAttackCarriesWhatItAsked) {
    Define("wave", "SKILL_LAYER", 1, "wave");
    Define("walk", "MOVE_LAYER", 1, "run", true);
    Spawn();
    actor->EntityType = 3;
    // The level is set for an entity type, not for one actor, so the actor gets its type first.
    RUDavadoUtil::SetEffectLvBySetting(actor->EntityType, EffectLV::LESS);
    using enum EffectLV;
    // The lower of the two levels is sent: NORMAL is cut to LESS, while NO_PLAY is below the limit
    // and stays.
    for (const auto& [asked, sent] : {std::pair(NORMAL, LESS), std::pair(NO_PLAY, NO_PLAY)}) {
        SCOPED_TRACE(static_cast<int>(asked));
        UEActionParam request = Ask("wave");
        request.effectlv = asked;
        ASSERT_TRUE(actor->PlayAction(request));
        EXPECT_EQ(Bar("wave")->Param().effectlv, sent);
        EXPECT_TRUE(actor->ResetActionAnimSpeed(RUDavadoUtil::GetStringHashCode("wave"), 2));
        EXPECT_EQ(Bar("wave")->SpeedRatio(), 2);
        request = Ask("walk");
        request.effectlv = asked;
        ASSERT_TRUE(actor->QueueAction(request));
        // A queued action has no bar to read until a frame has run.
        RunFrames();
        ASSERT_TRUE(Bar("walk"));
        EXPECT_EQ(Bar("walk")->Param().effectlv, sent);
        // Both channels must be empty again, or the second round would meet the actions of the
        // first.
        actor->StopAllChannelAction();
    }

    // Its asset held back, the attack waits with the request it was given.
    AddContent("AttackAction/Volley.att.bytes", "");
    UEActionParam strike = Ask("Volley.att.bytes");
    strike.targetPos = {1, 2, 3};
    strike.targetentityid = 77;
    strike.attAudioPathName = "Assets&Resources&Sound&Volley.wav";
    // The stay type is set on the actor and not on the request, and the attack is expected to
    // carry it.
    actor->StayType = ASSET_STAY_TYPE::SCENE_LIEF;
    // With the loader held, the attack cannot move on, and its parameters can be compared as they
    // were sent.
    LoadRequest::HoldLoader(true);
    const int handle = actor->PlayAttackActionByName(strike);
    RunFrames();
    const Ref<UEAttackActionImplement> attack = RUDavadoRoot::UEAttackActionMan()->GetAttackAction(handle);
    // The hold ends before the first ASSERT, which would leave the test on failure and keep the
    // loader held.
    LoadRequest::HoldLoader(false);
    ASSERT_TRUE(attack);
    const UEAttackActionParam& sent = attack->Param();
    EXPECT_EQ(sent.AttName, "Assets&Resources&AttackAction&Volley.att.bytes");
    EXPECT_EQ(sent.CastEntityID, actor->GUID());
    EXPECT_EQ(sent.TargetEntityID, 77);
    EXPECT_THAT(sent.TargetPos, IsAt(1, 2, 3));
    // strike asks for no level of its own, and the limit of the actor's type applies to attacks
    // too.
    EXPECT_EQ(sent.EffectLv, LESS);
    EXPECT_EQ(sent.StayType, ASSET_STAY_TYPE::SCENE_LIEF);
    EXPECT_EQ(sent.AudioPathName, strike.attAudioPathName);
    RUDavadoRoot::UEAttackActionMan()->RemoveAttackAction(handle);
}

TEST_F(ActorActionTest, AShownActorsActionPlaysItsStoppedClipAgainWhenCheckedOrResumed) {
    Define("walk", "MOVE_LAYER", 1, "run", true);
    Spawn();
    ASSERT_TRUE(Play("walk"));
    RunFrames();
    const auto runs = [&] { return Motion(UEAnimatorLayer::RunLayer)->IsPlaying(); };
    ASSERT_TRUE(runs());
    // Stops the clip on the animator alone. The action is not told, so it still counts as playing
    // and can start its clip again. An ASSERT in a lambda leaves just the lambda, not the test.
    const auto stop = [&] {
        ASSERT_TRUE(actor->AnimatorComp->StopActionAnimation(Hash("run")));
        ASSERT_FALSE(runs());
    };
    stop();
    // Hidden, though its object is shown until the next update.
    actor->Visible(false);
    actor->CheckAnimation();
    EXPECT_FALSE(runs()) << "hidden";
    actor->Visible(true);
    actor->CheckAnimation();
    EXPECT_TRUE(runs());

    // The second way back: resuming restarts the clip without a call to CheckAnimation.
    stop();
    actor->Pause(true);
    EXPECT_FALSE(runs()) << "paused";
    actor->Pause(false);
    EXPECT_TRUE(runs());
}

TEST_F(ActorActionTest, TheActionDumpHasALineForEachBusyChannelWithWhatItQueues) {
    Define("wave", "SKILL_LAYER", 1, "wave");
    Define("walk", "MOVE_LAYER", 1, "run", true)->GetActionData<UEActionAnimationData>()->AnimTime = 0.8f;
    Define("stroll", "MOVE_LAYER", 1);
    Define("dash", "MOVE_LAYER", 1);
    Spawn();
    ASSERT_TRUE(Play("walk") && Play("wave"));
    // walk occupies the move channel, so both requests wait behind it in the order they were made.
    ASSERT_TRUE(actor->QueueAction(Ask("stroll")) && actor->QueueAction(Ask("dash")));
    int lines = 0;
    // What a channel queues stands on the line of its current action, so three move actions and
    // one skill action make two lines.
    EXPECT_EQ(actor->GetActionInfo(lines),
              "layer: 移动层级 20-cur action: walk queue action: stroll queue action: dash\n"
              "layer: 技能层级 30-cur action: wave\n");
    EXPECT_EQ(lines, 2);
    EXPECT_FLOAT_EQ(actor->LoopActionClipTime("walk"), 0.8f);
    // Stopping a channel stops what it plays, looping or not.
    actor->StopChannelAction(static_cast<int>(UEACTIONLAYER::SKILL_LAYER));
    EXPECT_FALSE(actor->IsActionPlaying(Hash("wave")));

    const Ref<UEActorEntity> arriving = Pool()->LoadActorEntity(Request(Hero::kModel));
    // Before the load the animation dump consists of its heading, whereas GetActionInfo gives an
    // empty text; both report one line.
    EXPECT_EQ(arriving->GetAnimInfo(lines), "AnimResInfo:\n");
    EXPECT_EQ(lines, 1) << "one line, for an actor not loaded yet";
}

} // namespace
