/*
 * Drives an actor's action player through real frames and checks which action plays, waits, stops
 * or is reused. A test defines action records before it spawns the actor or loads its model, since
 * the records come with the model. A request then goes to the actor, whose player picks the
 * channel of the action's layer and gives it a bar, and the bar starts timed items such as clips,
 * hides and shakes as its local time passes them. Frames are run between the steps because queues,
 * item starts and ends of life happen in the player's update. Later tests count objects and
 * allocations to show that retired bars and items are used again.
 */
#include "action/ActionTest.h"
#include "action/items/HangActions.h"
#include "action/items/ShakeActions.h"
#include "action/items/UEAttAction.h"
#include "action/items/UEHideAction.h"
#include "core/UEMonoHelperUtil.h"
#include "host/animation/Animator.h"
#include "support/CountAllocations.h"
#include "support/ScriptFixture.h"

namespace {

using namespace Testing;

class ActionPlayerTest : public ActionTest {};

// Follows one action whose life is shortened in two ways: a total time in the request, which
// raises the speed, and a shorter life that applies while a movement action plays as well.
TEST_F(ActionPlayerTest, ATotalTimeSetsTheSpeedAndMovingShortensTheLife) {
    Define("slash", "SKILL_LAYER", 1, "skill")->LiftTimeOnMove = 0.3f;
    Define("run", "MOVE_LAYER", 1, "run", true);
    Spawn();
    UEActionParam hurried = Ask("slash");
    // The total time is in milliseconds: a life of 1 s squeezed into 500 gives speed 2, so 0.46 s
    // of frames bring the local time to 0.92, and 0.52 s pass the end.
    hurried.playTatalTime = 500;
    ASSERT_TRUE(actor->PlayAction(hurried));
    RunSeconds(0.46);
    EXPECT_NEAR(Bar("slash")->LocalTime(), 0.92f, 0.001f);
    EXPECT_FLOAT_EQ(Motion(UEAnimatorLayer::SkillLayer)->GetSpeed(), 2);
    RunSeconds(0.06);
    EXPECT_FALSE(actor->IsActionPlaying(Hash("slash")));

    // With "run" on the move layer, "slash" lives for its LiftTimeOnMove of 0.3 s in place of 1 s:
    // it is still current at 0.28 s and gone at 0.32 s.
    Play("run");
    Play("slash");
    RunSeconds(0.28);
    EXPECT_EQ(Current(), "slash");
    RunSeconds(0.04);
    EXPECT_EQ(Current(), "run");

    // By now "run" has played for 0.32 s. An update of 0.6 s adds only 1/30 s, which gives the
    // 0.353 checked next, so a long stall does not throw an action forward.
    actor->ActionMan()->Update(0.6f);
    EXPECT_NEAR(Bar("run")->LocalTime(), 0.353f, 0.001f) << "a stall counts as one frame";
    // At speed 3, one second covers three lives of this 1 s loop, so the local time comes back to
    // the value it had before the change.
    EXPECT_TRUE(actor->ResetActionAnimSpeed(Hash("run"), 3));
    RunSeconds(1);
    EXPECT_NEAR(Bar("run")->LocalTime(), 0.353f, 0.001f) << "three whole cycles";
    EXPECT_EQ(log.Errors(), "");
}

// A request that names the action playing before it takes over that action's share of life, not
// its seconds. Items whose start lies before the point reached are passed over.
TEST_F(ActionPlayerTest, AContinuingActionTakesOverTheProgressAndSkipsEarlierItems) {
    Define("first", "SKILL_LAYER", 1, "left");
    Define("warm", "SKILL_LAYER", 0.5f);
    const auto second = Define("second", "SKILL_LAYER", 2, "skill");
    // This item lies at 0.5 s, before the 0.8 s at which the continued action begins. If it were
    // started late instead of skipped, the name callback would be counted.
    const auto hide = Add<UEActionHideData>(second, 0.5f);
    hide->HideNameBind = true;
    Add<UEActionHideData>(Define("early", "SKILL_LAYER", 1), -0.1f)->HideNameBind = true;
    Spawn();
    int nameChanges = 0;
    actor->OnNameCallBack.Add([&](bool) { ++nameChanges; });

    Play("first");
    RunSeconds(0.4);
    UEActionParam request = Ask("second");
    // The share carried is 0.4 of a 1 s life, and 0.4 of the new 2 s life is 0.8 s. The clip is
    // moved along as well, to a normalized time of 0.4.
    request.lastactNameHashCode = Hash("first");
    ASSERT_TRUE(actor->PlayAction(request));
    EXPECT_NEAR(Bar("second")->LocalTime(), 0.8f, 0.001f);
    RunFrames();
    EXPECT_NEAR(Motion(UEAnimatorLayer::SkillLayer)->NormalizedTime(), 0.4f, 0.03f);
    RunSeconds(2);
    EXPECT_EQ(nameChanges, 0);

    // The earlier run of "second" has ended by now, so the same request finds no playing action to
    // take over from and begins at 0.
    actor->PlayAction(request);
    EXPECT_EQ(Bar("second")->LocalTime(), 0) << "nothing to continue";
    Play("first");
    RunSeconds(0.4);
    request.lastactNameHashCode = Hash("second");
    ASSERT_TRUE(actor->PlayAction(request));
    EXPECT_EQ(Bar("second")->LocalTime(), 0) << "the action named is not the one that plays";

    Play("warm");
    // 0.2 s of a 0.5 s life is again a share of 0.4, so the start point is once more 0.8 s
    // although fewer seconds have passed.
    RunSeconds(0.2);
    request.lastactNameHashCode = Hash("warm");
    ASSERT_TRUE(actor->PlayAction(request));
    EXPECT_NEAR(Bar("second")->LocalTime(), 0.8f, 0.05f) << "the share of a shorter life";
    UEActionParam halfway = Ask("first");
    // "warm" has already given way to "second", so naming it carries nothing over and the
    // request's own normalized start counts: 0.5 of a 1 s life.
    halfway.lastactNameHashCode = Hash("warm");
    halfway.cliptimeInNormalize = 0.5f;
    ASSERT_TRUE(actor->PlayAction(halfway));
    EXPECT_NEAR(Bar("first")->LocalTime(), 0.5f, 0.001f) << "nothing carried: its own start point";

    // Started from 0, even an item set before 0 is not skipped.
    ASSERT_TRUE(Play("early"));
    RunFrames(2);
    EXPECT_GT(nameChanges, 0);
}

// Loading has two stages: the action records arrive first, the model later. Before the records a
// play fails with a logged error; between the stages it is accepted but only waits, and a newer
// play takes the place of the waiting one.
TEST_F(ActionPlayerTest, TheLatestRequestMadeWhileTheModelLoadsStartsOnceItHas) {
    Define("stand", "STANDBY_LAYER", 1, "idle", true);
    Define("fidget", "STANDBY_LAYER", 1, "idle", true);
    actor = Pool()->LoadActorEntity(Request(Publish("Slow")));
    EXPECT_FALSE(Play("stand"));
    EXPECT_TRUE(log.Contains("GetActionInList error: "));

    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(actor->ActionMan()->ActionManData); }));
    // The steps below hold only in the gap between the two stages. This assertion stops the test
    // if the model is already there, since the plays would then start at once.
    ASSERT_FALSE(actor->IsLoaded());
    EXPECT_TRUE(Play("stand"));
    EXPECT_TRUE(actor->QueueAction(Ask("fidget")));
    actor->StopActionByName("stand");
    EXPECT_FALSE(Bar("fidget")) << "stopping the waiting bar leaves the queue to the next tick";
    EXPECT_TRUE(Play("stand"));
    // CacheAct holds the bar that waits for the model. It is kept here so that the end of the test
    // can tell a reused bar from a new one.
    const Ref<UELogicActionBar> waiting = actor->ActionMan()->GetActionChannelMap()[1]->CacheAct;
    EXPECT_TRUE(Play("fidget"));
    // The play was accepted, yet nothing is current until the model has loaded.
    EXPECT_EQ(Current(), "");
    ASSERT_TRUE(RunUntil([&] { return Current() == "fidget"; }, 50));
    EXPECT_TRUE(Motion(UEAnimatorLayer::StandbyLayer)->IsPlaying());
    ASSERT_TRUE(waiting && Play("stand"));
    EXPECT_EQ(Bar("stand"), waiting) << "kept idle when the later request replaced it";
}

// The same action is both waiting for the model and queued behind itself. The queue starts its bar
// before the load is done, so the load must notice that this action already plays and leave its
// bar alone.
TEST_F(ActionPlayerTest, AnActionQueuedBehindItsOwnWaitingBarIsNotStartedAgainByTheLoad) {
    Define("stand", "STANDBY_LAYER", 1, "idle", true);
    actor = Pool()->LoadActorEntity(Request(Publish("Slow")));
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(actor->ActionMan()->ActionManData); }));
    ASSERT_TRUE(Play("stand") && actor->QueueAction(Ask("stand")));
    // The queued bar is not the waiting one, so comparing against it shows which of the two plays,
    // both before and after the load.
    const Ref<UELogicActionBar> queued = actor->ActionMan()->GetActionChannelMap()[1]->QueuedActs.back();
    RunFrames();
    ASSERT_TRUE(Bar("stand") == queued && !actor->IsLoaded()) << "the queue does not wait for the load";
    ASSERT_TRUE(RunUntil([&] { return actor->IsLoaded(); }));
    RunFrames();
    EXPECT_EQ(Bar("stand"), queued) << "playing already, it is not started again";
}

// Checks the limits of a channel's queue, the order in which it plays and the defaults of a
// request, going through the script bindings so that those are covered too.
TEST_F(ActionPlayerTest, TheQueuePlaysInOrderAndRefusesRepeatsAndAFourth) {
    Define("a", "SKILL_LAYER", 0.1f);
    Define("b", "SKILL_LAYER", 0.1f);
    Define("nowhere", "NONE", 1);
    Spawn();
    ScriptFixture lua;
    lua.Set("actor", actor);
    // In the first assert the queue grows to a, b, a. The second "a" is refused because it repeats
    // the last entry, though "a" is welcome again after "b"; the final "b" is refused because
    // three are already waiting. In the last lines the effect level drops to LESS, and a later
    // NORMAL does not raise it again.
    ASSERT_TRUE(lua.Run(R"(
        local function queue(name)
            local request = RUDavado.UEActionParam.New(name)
            request.actNameHashCode = RUDavado.RUDavadoUtil.GetStringHashCode(name)
            return actor:QueueAction(request)
        end
        assert(queue("a") and not queue("a") and queue("b") and queue("a") and not queue("b"))
        assert(not queue("nowhere") and not queue("missing"))
        local levels, request = RUDavado.EffectLV, RUDavado.UEActionParam.New("x")
        assert(request.speedRatio == 1 and request.showeffect and request.soundplaydistance == 1000)
        assert(request.targetPos.x == 9000000 and math.abs(request.hitlimittime - 0.2) < 1e-6)
        assert(request.effectlv == levels.NORMAL and not request.shakecamera)
        assert(not request.hidehiteffect and not request.hideroleeffect)
        request:SetEffectLv(levels.LESS)
        request:SetEffectLv(levels.NORMAL)
        assert(request.effectlv == levels.LESS)
    )"));
    // Two requests were refused above but only one message is logged: the refusal of a fourth
    // entry is not reported as a repeat.
    EXPECT_EQ(log.Count("Do not queue the same action more than once! channel: SKILL_LAYER"), 1);
    EXPECT_TRUE(log.Contains("QueueAction no action of name: missing"));
    EXPECT_TRUE(log.Contains(
        fmt::format("QueueAction no action of name: missing entity:{} guid:{}", actor->PathName(), actor->GUID())));

    // One run of frames moves the first "a" out of the queue and into play, which leaves "b" and
    // "a" waiting in the text below.
    RunFrames();
    EXPECT_EQ(lua.Eval<std::string>("(actor:GetActionInfo())"),
              "layer: 技能层级 30-cur action: a queue action: b queue action: a\n");
    EXPECT_EQ(actor->GetActiveActionInfo(), "技能层级-a loop=False");
    std::string played;
    // A name is added only when the current action differs from the one added last, so "aba" means
    // three separate plays. An empty current name adds nothing, because any string ends with the
    // empty one.
    for (int frame = 0; frame < 25; ++frame, RunFrames()) {
        if (!played.ends_with(Current()))
            played += Current();
    }
    EXPECT_EQ(played, "aba");
    EXPECT_EQ(Current(), "");
}

// With restart and playhitattack set, how soon a hit may start over depends on the victim's entity
// type: at once for 1, after the request's hitlimittime for 5, and only after the whole life for
// 4.
TEST_F(ActionPlayerTest, AHitRestartsByTheKindOfItsVictim) {
    Define("hurt", "STRIKE_LAYER", 1, "hit");
    Spawn();
    UEActionParam hit = Ask("hurt");
    hit.restart = hit.playhitattack = true;
    const struct {
        int entityType;
        double after;
        bool restarts;
    } cases[] = {{1, 0.02, true}, {5, 0.1, false}, {5, 0.24, true}, {4, 0.9, false}, {4, 1.04, true}};
    for (const auto& [entityType, after, restarts] : cases) {
        // Clears the bar left by the case before, so that the first play below starts from nothing
        // and the measured time is that of this case alone.
        actor->StopAllChannelAction();
        actor->EntityType = entityType;
        actor->PlayAction(hit);
        RunSeconds(after);
        EXPECT_EQ(actor->PlayAction(hit), restarts) << entityType << " after " << after;
        EXPECT_FALSE(Play("hurt")) << "without restart";
    }
    // The entity type decides whether a hit may restart, so a bar that has no entity must refuse
    // and not read through null.
    const auto unowned = New<UELogicActionBar>();
    unowned->SetParam(hit, nullptr);
    unowned->SetActionData(actor->ActionMan()->GetActionByName("hurt"), false);
    EXPECT_FALSE(unowned->CanPlayAction(hit)) << "a bar without an entity";
}

// Updates bars directly with steps that land exactly on a limit, to show that each limit counts as
// reached: the end of a life, the wrap of a loop and the time before a hit may restart.
TEST_F(ActionPlayerTest, AFrameOfHalfASecondCountsInFullAndReachingTheEndEndsWrapsOrAllowsAHit) {
    Define("pose", "SKILL_LAYER", 0.5f);
    Define("spin", "BUFF_LAYER", 0.5f, "", true);
    Define("hurt", "STRIKE_LAYER", 1);
    Define("blink", "MOVE_LAYER", 0.005f);
    Spawn();
    for (const bool loop : {false, true}) {
        const std::string name = loop ? "spin" : "pose";
        ASSERT_TRUE(Play(name));
        const Ref<UELogicActionBar> bar = Bar(name);
        bar->Update(0.5f);
        // At 0.5 s of a 0.5 s life a single play stays at its end, while a loop wraps to 0. The
        // first may then be played again; the loop is still alive and refuses.
        EXPECT_EQ(bar->LocalTime(), loop ? 0 : 0.5f) << name;
        EXPECT_EQ(bar->CanPlayAction(Ask(name)), !loop) << name << ": its life is over";
    }

    actor->EntityType = 5;
    UEActionParam hit = Ask("hurt");
    hit.restart = hit.playhitattack = true;
    hit.hitlimittime = 0.25f;
    ASSERT_TRUE(actor->PlayAction(hit));
    Bar("hurt")->Update(0.25f);
    EXPECT_TRUE(Bar("hurt")->CanPlayAction(hit)) << "a monster's hit restarts at its limit";

    UEActionParam hurried = Ask("blink");
    // Stretching a life of 0.005 s over 500 ms would need a speed of 0.01. For so short a life the
    // total time is ignored and the speed stays 1.
    hurried.playTatalTime = 500;
    ASSERT_TRUE(actor->PlayAction(hurried));
    EXPECT_EQ(Bar("blink")->SpeedRatio(), 1) << "too short a life to stretch";
}

// A speed change is passed to all items of a living bar even when one refuses, and the bar reports
// that refusal. Once the life is over, only the bar's own ratio changes.
TEST_F(ActionPlayerTest, ANewSpeedReachesOnlyALiveBarsItemsAndOneRefusalIsTold) {
    const Ref<UEEntityActionData> slash = Define("slash", "SKILL_LAYER", 0.5f);
    // The clip that cannot be found is added first on purpose: the next one still gets the new
    // speed, so a refusal does not end the round.
    Add<UEActionAnimationData>(slash)->Animation("missing");
    Add<UEActionAnimationData>(slash)->Animation("skill");
    Spawn();
    ASSERT_TRUE(Play("slash"));
    const Ref<UELogicActionBar> bar = Bar("slash");
    EXPECT_FALSE(bar->ResetSpeed(2)) << "the missing clip refuses";
    EXPECT_EQ(Motion(UEAnimatorLayer::SkillLayer)->GetSpeed(), 2);

    bar->Update(0.5f);
    EXPECT_TRUE(bar->ResetSpeed(3)) << "its life is over";
    EXPECT_EQ(bar->SpeedRatio(), 3);
    EXPECT_EQ(Motion(UEAnimatorLayer::SkillLayer)->GetSpeed(), 2) << "its items are no longer told";
}

// What a request sets on a bar must not leak into the next play, since the channel keeps a retired
// bar and hands the same object out again.
TEST_F(ActionPlayerTest, ABarTakesItsRequestsSpeedAndTargetAndItsChannelClearsItWhenItRetires) {
    Define("slash", "SKILL_LAYER", 1);
    Spawn();
    const Ref<UEActorEntity> foe = LoadActor(Hero::kModel, {3, 0, 4});
    UEActionParam aimed = Ask("slash");
    aimed.speedRatio = 2;
    aimed.targetentityid = foe->GUID();
    ASSERT_TRUE(actor->PlayAction(aimed));
    const Ref<UELogicActionBar> bar = Bar("slash");
    RunSeconds(0.2);
    // 0.2 s of frames at speed 2 give a local time of 0.4 s. The two positions below are those of
    // the caster and the target when the action began.
    EXPECT_NEAR(bar->LocalTime(), 0.4f, 0.001f);
    EXPECT_THAT(bar->BeginCastPos, IsAt(0, 0, 1));
    EXPECT_THAT(bar->BeginTargetPos, IsAt(3, 0, 4));

    // Retired, it keeps its record for a replay, and nothing of its timeline.
    actor->StopActionByName("slash");
    EXPECT_EQ(bar->ActionData(), actor->ActionMan()->GetActionByName("slash"));
    EXPECT_TRUE(bar->LocalTime() == 0 && bar->SpeedRatio() == 1 && bar->ActionLifeCycleTime == 0);
    EXPECT_THAT(bar->BeginCastPos, IsAt(0, 0, 0));
    EXPECT_THAT(bar->BeginTargetPos, IsAt(0, 0, 0));
    // The replay gets the very same bar, and its request names no target. A position left from the
    // first play would show up in the last check.
    ASSERT_TRUE(Play("slash"));
    ASSERT_EQ(Bar("slash"), bar);
    EXPECT_THAT(bar->BeginTargetPos, IsAt(0, 0, 0)) << "no target this time";
}

// Takes a bar through its whole life by hand: bound to a record, started, bound to another one,
// then destroyed. Items come from pools, so a bar that changes its record has to give the old ones
// back.
TEST_F(ActionPlayerTest, ABarBoundToAnotherRecordGivesTheEarlierItemsBackAndADestroyedOneHoldsNothing) {
    Spawn();
    const auto first = New<UEEntityActionData>();
    first->LiftTime = 1;
    const auto hide = Add<UEActionHideData>(first);
    const auto shake = Add<UEActionCameraShakeData>(first);
    const auto second = New<UEEntityActionData>();
    Add<UEActionAnimationData>(second);
    Add<UEActionEntityShakeData>(second);
    const auto bar = New<UELogicActionBar>();
    EXPECT_TRUE(bar->IsBranch(3)) << "no record";
    bar->SetParam(Ask("any"), actor->Model());
    // With true the runtime items are made along with the binding. The life counts as over until
    // Start is called, so the order is SetParam, SetActionData, Start.
    ASSERT_TRUE(bar->SetActionData(first, true));
    EXPECT_TRUE(bar->LifeOver()) << "prepared, not yet started";
    const Ref<UEActionBase> hiding = bar->GetActionBaseByType(hide);
    const Ref<UEActionBase> shaking = bar->GetActionBaseByType(shake);
    ASSERT_TRUE(hiding && shaking);
    EXPECT_FALSE(bar->HasMissing());
    // A start point may lie beyond one life: 2.5 lives of 1 s leave a local time of 0.5 s, while
    // the percentage keeps the whole 2.5.
    bar->SetActClipTimeInNormalize(2.5f);
    bar->Start();
    EXPECT_FLOAT_EQ(bar->GetActionLocalTime(), 0.5f);
    EXPECT_FLOAT_EQ(bar->GetActionLocalTimePercent(), 2.5f);

    bar->Reset();
    ASSERT_TRUE(bar->SetActionData(second, true));
    EXPECT_FALSE(bar->GetActionBaseByType(hide) || bar->GetActionBaseByType(shake));
    // The test still holds both items, so it can see that they were cleared of their record when
    // the bar let go of them.
    EXPECT_TRUE(!hiding->ActionData && !shaking->ActionData) << "given back to their pools";
    EXPECT_TRUE(bar->HasMissing()) << "its clip item names no clip";
    const Ref<UEActionBase> clip = bar->GetActionBaseByType(second->GetActionData(0));
    ASSERT_TRUE(clip);
    // Deleting a record's item from a bound bar also returns the runtime item made for it, and
    // with that the bar no longer reports a missing clip.
    bar->DelActionData(0);
    EXPECT_FALSE(clip->ActionData) << "given back to its pool";
    EXPECT_FALSE(bar->HasMissing());

    // These fields are given values other than their defaults first, so that the checks after
    // OnDestroy prove a reset and not values that were never touched.
    bar->BeginTargetPos = {1, 2, 3};
    bar->ActionLifeCycleTime = 4;
    bar->SetEnable(false);
    bar->OnDestroy();
    EXPECT_TRUE(!bar->ActionData() && !bar->Entity() && bar->ActionLifeCycleTime == 0);
    EXPECT_THAT(bar->BeginTargetPos, IsAt(0, 0, 0));
    EXPECT_TRUE(!bar->Owner() && bar->Enable() && !bar->LifeOver()) << "ready for its next user";
}

// A record of a kind that has no runtime action.
class UnplayedItem : public UEActionData {
public:
    // The runtime action is chosen by the kind handed to the base, so passing a kind without one
    // is all this class needs.
    UnplayedItem() : UEActionData(UEActionDataType::Material) {}
};

// The unplayable record comes first in the list, so the shake behind it shows that such an item is
// passed over without breaking off the building of the rest.
TEST_F(ActionPlayerTest, AnItemOfAKindWithoutARuntimeActionIsLeftOutAndTheRestPlays) {
    Spawn();
    const auto record = New<UEEntityActionData>();
    record->LiftTime = 1;
    const auto unplayed = New<UnplayedItem>();
    record->AddActionData(unplayed);
    const auto shake = Add<UEActionEntityShakeData>(record);
    const auto bar = New<UELogicActionBar>();
    bar->SetParam(Ask("any"), actor->Model());
    ASSERT_TRUE(bar->SetActionData(record, true));
    EXPECT_FALSE(bar->GetActionBaseByType(unplayed));
    const Ref<UEActionBase> shaking = bar->GetActionBaseByType(shake);
    ASSERT_TRUE(shaking);
    bar->Start();
    EXPECT_TRUE(shaking->Enable) << "it started at once";
}

// The pool is first in, first out. One bar more than the cap is added: the first ones come back in
// the order they went in, and the next request gets a new object.
TEST_F(ActionPlayerTest, TheBarPoolKeepsAtMostItsCapAndHandsOutTheOldestFirst) {
    // The pool is shared by the whole process, so bars left by earlier tests would otherwise come
    // out first and spoil the order.
    UEMonoHelperUtil::Destroy();
    const int cap = UEMonoHelperUtil::MAX_ENTITY_CALSS_CACHED;
    // Holding a reference to each bar keeps the dropped one alive. Its address can't be taken by
    // the new bar, so comparing the two at the end means something.
    std::vector<Ref<UELogicActionBar>> given;
    for (int i = 0; i <= cap; ++i) {
        given.push_back(New<UELogicActionBar>());
        UEMonoHelperUtil::AddActionBarClass(given.back());
    }
    for (int i = 0; i < cap; ++i)
        ASSERT_EQ(UEMonoHelperUtil::GetActionBarClass(), given[i]) << i;
    const Ref<UELogicActionBar> made = UEMonoHelperUtil::GetActionBarClass();
    EXPECT_TRUE(made && made != given.back()) << "the one beyond the cap was dropped";
}

// Compares the kinds of stop: one that ends only loops, one that spares death, one that ends all
// channels, and the clearing when the actor goes back to the cache.
TEST_F(ActionPlayerTest, StopsSpareWhatTheyShould) {
    Define("run", "MOVE_LAYER", 1, "run", true);
    Define("slash", "SKILL_LAYER", 1, "skill");
    Define("die", "DEATH_LAYER", 0, "die");
    Define("kick", "SKILL_LAYER", 1);
    Spawn();
    Play("run");
    Play("slash");
    ASSERT_TRUE(actor->QueueAction(Ask("kick")));
    // With true, a stop ends only looping actions: "run" goes and "slash" stays. The layer is
    // named by its value, 30 for the skill layer, while the channel map below finds the same
    // channel under 4.
    for (const int layer : {0, 20, 30, 55})
        actor->StopChannelAction(layer, true);
    EXPECT_TRUE(!Bar("run") && Bar("slash"));
    EXPECT_TRUE(actor->ActionMan()->GetActionChannelMap()[4]->QueuedActs.empty()) << "a stop of loops drops the queue";
    Play("die");
    actor->StopChannelExceptDeath();
    // "die" has a life of 0 and still plays after 4 s, so a life of 0 here does not mean that it
    // ends at once.
    RunSeconds(4);
    EXPECT_TRUE(!Bar("slash") && Bar("die"));
    EXPECT_EQ(actor->ActionMan()->MoveLeftTime(), 0) << "nothing moves";
    Play("slash");
    ASSERT_TRUE(actor->QueueAction(Ask("slash")) && actor->QueueAction(Ask("kick")));
    // The last queued bar is that of "kick". The stop must keep it for reuse, which the play of
    // "kick" further down checks.
    const Ref<UELogicActionBar> queued = actor->ActionMan()->GetActionChannelMap()[4]->QueuedActs.back();
    actor->StopAllChannelAction();
    RunFrames(3);
    EXPECT_FALSE(Bar("slash")) << "the queue goes too";
    ASSERT_TRUE(Play("kick"));
    EXPECT_EQ(Bar("kick"), queued) << "kept idle for the next play";

    // This reference keeps the player reachable once the actor has been cached, so that its state
    // can still be looked at.
    const Ref<UELogicActionBarMan> player = actor->ActionMan();
    player->PauseAction(true);
    RUDavadoUtil::CacheEntity(actor);
    EXPECT_FALSE(player->CurActiveAct);
    player->OnResetClass();
    EXPECT_FALSE(player->Pause) << "a pooled one starts afresh";
    EXPECT_FALSE(player->ActionManData);
}

// Asking again for a special variant that already plays succeeds without restarting it: its time
// is still above 0 and its clip goes on. Repeating such plays must not add objects.
TEST_F(ActionPlayerTest, ReplaysOfSpecialVariantsMakeNoNewObjectsAndLeaveThePlayingOneAlone) {
    Define("slash", "SKILL_LAYER", 1, "left");
    Add<UEActionHideData>(Define("fire slash", "SKILL_LAYER", 1, "skill"), 0.5f);
    Spawn();
    UEActionParam special = Ask("slash");
    special.specactNameHashCode = Hash("fire slash");
    const auto replay = [&] {
        actor->PlayAction(special);
        RunFrames();
        EXPECT_TRUE(actor->PlayAction(special));
        EXPECT_GT(Bar("fire slash")->LocalTime(), 0);
        EXPECT_TRUE(Motion(UEAnimatorLayer::SkillLayer)->IsPlaying());
        Play("slash");
        RunFrames();
        actor->StopActionByName("slash");
    };
    // The first rounds fill the pools and lists. Only after them is the object count a fair base
    // for the 300 rounds that follow.
    for (int i = 0; i < 5; ++i)
        replay();
    const int64_t objects = Object::LiveObjectCount();
    for (int i = 0; i < 300; ++i)
        replay();
    EXPECT_LE(Object::LiveObjectCount(), objects);
}

// A name callback runs in the middle of an item's start or stop. From there a script may play
// another action or cache the whole actor, and the bar being updated has to cope with that.
TEST_F(ActionPlayerTest, AScriptThatHearsOfAnItemMayDoAnything) {
    const auto vanish = Define("vanish", "SKILL_LAYER", 1);
    Add<UEActionHideData>(vanish, 0.1f)->HideNameBind = true;
    // This clip is due at the same 0.1 s as the hide before it. If the hide's callback replaces
    // the action, the clip must no longer start.
    Add<UEActionAnimationData>(vanish, 0.1f)->Animation("skill");
    Define("other", "SKILL_LAYER", 1);
    Define("late", "SKILL_LAYER", 1);
    Spawn();
    const auto whenNameIs = [&](bool shown, const std::function<void()>& react) {
        // Removes the reaction of the scenario before, which would otherwise answer the same event
        // too.
        actor->OnNameCallBack.Clear();
        // The callback captures by copy because it can run after this helper has returned, when
        // the function passed in is gone: in the second scenario it is the later play of "other"
        // that sets it off.
        actor->OnNameCallBack.Add([=](bool visible) {
            if (visible == shown)
                react();
        });
        Play("vanish");
        RunSeconds(0.2);
    };

    whenNameIs(false, [&] { Play("other"); });
    EXPECT_EQ(Current(), "other");
    EXPECT_FALSE(Motion(UEAnimatorLayer::SkillLayer)->IsPlaying()) << "the stopped action's later item";

    whenNameIs(true, [&] { Play("late"); });
    // Stopping "vanish" to make room for "other" shows the name again, and the callback asks for
    // "late" while "other" is still being played. The later request wins.
    Play("other");
    EXPECT_EQ(Current(), "late");

    const Ref<UELogicActionBarMan> player = actor->ActionMan();
    whenNameIs(false, [&] { RUDavadoUtil::CacheEntity(actor); });
    EXPECT_FALSE(player->GetCurActiveChannelAction());
    EXPECT_EQ(log.Errors(), "");
}

// A callback adds a channel while the player is going through its channels. The new action is
// updated in that same round, and the channels already there go on unharmed.
TEST_F(ActionPlayerTest, AnActionThatAnItemStartsOnAHigherLayerRunsFromTheSameTick) {
    const auto vanish = Define("vanish", "SKILL_LAYER", 1);
    Add<UEActionHideData>(vanish, 0.1f)->HideNameBind = true;
    Define("die", "DEATH_LAYER", 1);
    Define("idle", "STANDBY_LAYER", 1);
    Spawn();
    actor->OnNameCallBack.Add([&](bool visible) {
        // The test for the bar keeps the callback from asking for "die" a second time.
        if (!visible && !Bar("die"))
            Play("die");
    });
    Play("idle");
    Play("vanish");
    for (int frame = 0; frame < 30 && !Bar("die"); ++frame)
        RunFrames();
    ASSERT_TRUE(Bar("die"));
    // The death layer's channel did not exist when the tick began: it is ticked after the skill's, which started it.
    EXPECT_GT(Bar("die")->LocalTime(), 0);
    RunFrames();
    EXPECT_TRUE(actor->IsActionPlaying(Hash("die")) && actor->IsActionPlaying(Hash("idle")));
    EXPECT_EQ(log.Errors(), "");
}

// While the actor is paused the action's time runs on but its clip does not play. When the pause
// ends, a single play joins at the time reached, while a loop begins its clip from the start.
TEST_F(ActionPlayerTest, AnAnimationAskedForDuringAPauseTakesUpWhereTheActionIsWhenItEnds) {
    Define("slash", "SKILL_LAYER", 1, "skill");
    Define("spin", "SKILL_LAYER", 1, "skill", true);
    Spawn();
    const struct {
        // Half a second of a 1 s life gives 0.5 for "slash". "spin" has gone just as far, yet its
        // clip is expected at 0.
        const char* action;
        float normalizedTime;
    } cases[] = {{"slash", 0.5f}, {"spin", 0}};
    for (const auto& [action, normalizedTime] : cases) {
        SCOPED_TRACE(action);
        actor->Pause(true);
        Play(action);
        RunSeconds(0.5);
        EXPECT_FALSE(Motion(UEAnimatorLayer::SkillLayer)->IsPlaying());
        actor->Pause(false);
        ASSERT_TRUE(Motion(UEAnimatorLayer::SkillLayer)->IsPlaying());
        EXPECT_NEAR(Motion(UEAnimatorLayer::SkillLayer)->NormalizedTime(), normalizedTime, 0.02f);
        actor->StopActionByName(action);
    }
}

TEST_F(ActionPlayerTest, ALayerThatShowingTheActorStartedAgainGoesOnWhenTheAnimatorHearsOfTheLoad) {
    // The entity's load shows the actor, which starts the current action's clip again at once, and only then tells the
    // animator that the object has arrived. That stops the idle layers at once, but not the one just started.
    using enum UEAnimatorLayer;
    Define("run", "MOVE_LAYER", 1, "run", true);
    Spawn();
    const Handle<Animator> anim = actor->AnimatorComp->Animator();
    ASSERT_TRUE(Play("run"));
    RunSeconds(0.3);
    actor->SetVisible(false);
    RunFrames();
    ASSERT_FALSE(Motion(RunLayer)->IsPlaying());
    actor->SetVisible(true);
    ASSERT_TRUE(Motion(RunLayer)->IsPlaying());
    // Set to false by hand first, so that the true read below can only come from OnLoadGameObject.
    anim->SetBool("SkillLayer_Imm", false);
    actor->AnimatorComp->OnLoadGameObject();
    EXPECT_TRUE(anim->GetBool("SkillLayer_Imm"));
    EXPECT_FALSE(anim->GetBool("RunLayer_Imm"));
    RunSeconds(0.3);
    // The bone is still being moved by the clip after the call, which the flags alone would not
    // prove.
    EXPECT_THAT(actor->GetTransform("Bip001 L Thigh")->LocalPosition(), IsAt(0, 0, 0.3f));
}

// The highest layer is taken over all clips of an action, whatever their order: the skill clip
// stands between a run and an idle one. Without an entity or without a clip the answer is None.
TEST_F(ActionPlayerTest, AnActionsHighestAnimatorLayerIsThatOfItsClips) {
    const auto both = Define("both", "SKILL_LAYER", 1, "run");
    Add<UEActionAnimationData>(both)->Animation("skill");
    Add<UEActionAnimationData>(both)->Animation("idle");
    const auto still = Define("still", "SKILL_LAYER", 1);
    Spawn();
    const Ref<UELogicActionBarMan> player = actor->ActionMan();
    EXPECT_EQ(player->GetActionByName("both")->GetHighestLayer(actor), UEAnimatorLayer::SkillLayer);
    EXPECT_EQ(player->GetActionByName("both")->GetHighestLayer(nullptr), UEAnimatorLayer::None);
    EXPECT_EQ(player->GetActionByName("still")->GetHighestLayer(actor), UEAnimatorLayer::None) << "no clip";
}

// Covers two lookups: the action to start at its end point when the model loads, and the clip time
// of a loop, which is 0 for a single play, for a loop on the death layer and for an unknown name.
TEST_F(ActionPlayerTest, AnActionThatOpensAtItsEndStartsThereAndOnlyLivingLoopsTellTheirClipTime) {
    Define("open", "SKILL_LAYER", 0.8f, "skill")->GetActionData<UEActionAnimationData>()->isOpenAtEnd = true;
    // The clip time of 0.7 differs from the life of 1 s, so the checks can tell which of the two
    // is returned.
    for (const auto& [name, layer, loop] :
         {std::tuple{"spin", "BUFF_LAYER", true}, {"slash", "BUFF_LAYER", false}, {"writhe", "DEATH_LAYER", true}})
        Define(name, layer, 1, "skill", loop)->GetActionData<UEActionAnimationData>()->AnimTime = 0.7f;
    Spawn();
    actor->ActionMan()->PlayActionOnLoad();
    const Ref<UELogicActionBar> opened = Bar("open");
    ASSERT_TRUE(opened);
    // A start at the end point means that the local time is the full life of 0.8 s from the first
    // moment.
    EXPECT_NEAR(opened->LocalTime(), 0.8f, 0.001f);
    actor->ActionMan()->PlayActionOnLoad();
    EXPECT_EQ(Bar("open"), opened) << "playing, it is not started again";
    EXPECT_FLOAT_EQ(actor->LoopActionClipTime("spin"), 0.7f);
    EXPECT_EQ(actor->LoopActionClipTime("slash"), 0);
    EXPECT_EQ(actor->LoopActionClipTime("writhe"), 0);
    EXPECT_EQ(actor->LoopActionClipTime("missing"), 0);

    // An action whose stored hash is not that of its name is asked for by the hash it is found by.
    ModelFile file = Hero::File();
    const Bytes laid = LaidBytes()
                           .I32(1, 0, 30)
                           .Text(u"open")
                           .I32(777)
                           .F32(0.8f, 0.8f)
                           .Byte(0)
                           .I32(0, 1, 1, 8)
                           .F32(0)
                           .Byte(0)
                           .Text(u"skill")
                           .I32(Hash("skill"))
                           .F32(2)
                           .Byte(1)
                           .Contents();
    file.actions.assign(laid.begin(), laid.end());
    const Ref<UEActorEntity> stored = LoadActor(AddModel("Stored", file), {2, 0, 1});
    stored->ActionMan()->PlayActionOnLoad();
    // Found under 777, the action was started by its stored hash; a lookup by the hash of "open"
    // would not have reached it.
    EXPECT_TRUE(stored->ActionMan()->GetAction(777));
}

// A stop request makes an idle channel start its queue at once, even if the name it gives is not
// playing. A pause of the player holds the time of its actions, unlike a pause of the actor.
TEST_F(ActionPlayerTest, AStopOfAnotherActionStartsTheQueueAndAPauseHoldsIt) {
    Define("a", "SKILL_LAYER", 0.1f);
    Define("b", "SKILL_LAYER", 0.1f);
    Spawn();
    ASSERT_TRUE(actor->QueueAction(Ask("a")) && actor->QueueAction(Ask("b")));
    EXPECT_EQ(Current(), "") << "a queue starts on the next tick";
    actor->ActionMan()->StopActionByName(0);
    EXPECT_EQ(Current(), "") << "nothing stops for the hash 0";
    // No action is called "c", yet the stop reports success and starts "a". The second such stop
    // leaves "a" alone, because the channel is busy by then.
    EXPECT_TRUE(actor->StopActionByName("c"));
    EXPECT_EQ(Current(), "a");
    actor->StopActionByName("c");
    EXPECT_EQ(Current(), "a");

    actor->ActionMan()->PauseAction(true);
    // Three times the 0.1 s life of "a" passes without moving its time. After the pause, 0.15 s
    // are enough to end it and start "b".
    RunSeconds(0.3);
    EXPECT_EQ(Current(), "a");
    EXPECT_EQ(Bar("a")->LocalTime(), 0);
    actor->ActionMan()->PauseAction(false);
    RunSeconds(0.15);
    EXPECT_EQ(Current(), "b");
    ASSERT_TRUE(actor->QueueAction(Ask("a")));
    // "b" has already used part of its 0.1 s life, so this single update ends it and also starts
    // the queued "a", with no empty tick between them.
    actor->ActionMan()->Update(0.1f);
    EXPECT_EQ(Current(), "a") << "in the update in which b ended";
}

// Actions are found by hash, and a name alone plays nothing. A special variant is preferred when
// it exists; otherwise the plain action plays and no error is logged.
TEST_F(ActionPlayerTest, ARequestNeedsAHashAndASpecialVariantFallsBackToThePlainAction) {
    Define("slash", "SKILL_LAYER", 1);
    Define("fire slash", "BUFF_LAYER", 1);
    Spawn();
    EXPECT_FALSE(actor->PlayAction(UEActionParam("slash"))) << "no hash";
    // This player has a model but no action records, so both lookups fail and each logs one error
    // that names the model's path.
    const auto unbound = New<UELogicActionBarMan>();
    unbound->SetEntityModel(actor->Model());
    EXPECT_FALSE(unbound->GetActionByName("slash") || unbound->GetActionInListByHashCode(7));
    const std::string path = actor->Model()->GetModelPath();
    ASSERT_NE(path, "");
    EXPECT_EQ(log.Count(Host::LogLevel::Error, "GetActionByName error: slash entity: " + path), 1);
    EXPECT_EQ(log.Count(Host::LogLevel::Error, "GetActionInList error: 7 entity: " + path), 1);
    log.Clear();
    UEActionParam special = Ask("slash");
    special.specactNameHashCode = Hash("ice slash");
    ASSERT_TRUE(actor->PlayAction(special));
    EXPECT_EQ(Current(), "slash");
    EXPECT_FALSE(actor->ActionMan()->GetAction(0));

    special.specactNameHashCode = Hash("fire slash");
    ASSERT_TRUE(actor->PlayAction(special));
    EXPECT_EQ(Current(), "fire slash") << "on its own layer";
    EXPECT_TRUE(Bar("slash"));
    // With only the special hash left, queueing is refused but a direct play is accepted.
    special.actNameHashCode = 0;
    EXPECT_FALSE(actor->QueueAction(special));
    actor->StopAllChannelAction();
    EXPECT_TRUE(actor->PlayAction(special)) << "a special variant alone plays";
    EXPECT_EQ(Current(), "fire slash");
    EXPECT_EQ(log.Errors(), "");
}

// When a lower action ends, the current one must not be asked to start its clip again, or it would
// jump back in the middle of its life.
TEST_F(ActionPlayerTest, ALowerActionThatEndsLeavesTheCurrentOneAsItIs) {
    Define("slash", "SKILL_LAYER", 1, "left");
    Define("hurt", "STRIKE_LAYER", 0.3f, "right");
    Spawn();
    ASSERT_TRUE(Play("slash"));
    RunSeconds(0.2);
    ASSERT_TRUE(Play("hurt"));
    RunSeconds(0.2);
    ASSERT_EQ(Current(), "slash");
    // "hurt" has passed its 0.3 s by now, while "slash" is at about 0.6 of its 1 s. A clip playing
    // on the attack layer here would mean that "slash" had been started again.
    RunSeconds(0.2);
    ASSERT_FALSE(Bar("hurt"));
    EXPECT_FALSE(Motion(UEAnimatorLayer::AttackLayer)->IsPlaying()) << "the current action was not asked again";
}

TEST_F(ActionPlayerTest, OutsideTheEditorAPreviewPlaysAndStopsNothing) {
    Define("slash", "SKILL_LAYER", 1);
    Spawn();
    UELogicActionBarMan& player = *actor->ActionMan();
    EXPECT_FALSE(player.PlayActionForEditor("slash", actor) || player.QueueActionForEditor(0, actor));
    // Gives the queue a tick to start in, since a queued action would not show before that.
    RunFrames();
    EXPECT_FALSE(Bar("slash"));
    ASSERT_TRUE(Play("slash"));
    EXPECT_FALSE(player.StopActionForEditor("slash"));
    EXPECT_TRUE(Bar("slash"));
}

// Plays, updates, queues and stops actions once to fill the pools, then does the same again and
// expects no allocation.
TEST_F(ActionPlayerTest, AReplayAllocatesNothing) {
    // Items whose own work allocates nothing: what is counted is the player's, the channel's and the bar's.
    const auto slash = Define("slash", "SKILL_LAYER", 0.2f);
    Add<UEActionCameraShakeData>(slash, 0.05f);
    Add<UEActionEntityShakeData>(slash, 0.1f);
    Add<UEActionAttackActionData>(slash, 0.15f);
    Define("kick", "SKILL_LAYER", 0.2f);
    Spawn();
    // The requests are built outside the counted part, so their own strings do not add to the
    // count.
    const UEActionParam request = Ask("slash");
    const UEActionParam other = Ask("kick");
    const auto replay = [&] {
        actor->PlayAction(request);
        // Ten steps of 0.03 s make 0.3 s, beyond the 0.2 s life: all three items start, and the
        // action ends by itself.
        for (int i = 0; i < 10; ++i)
            actor->ActionMan()->Update(0.03f);
        actor->PlayAction(other);
        actor->QueueAction(request);
        // Stopping "kick" starts the queued "slash", which brings the path from queue to play into
        // the count.
        actor->StopActionByNameHashCode(other.actNameHashCode);
        actor->StopAllChannelAction();
    };
    replay();
    const int64_t before = Allocations();
    replay();
    EXPECT_EQ(Allocations(), before);
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(ActionPlayerTest, AReplayOfItsClipHideAndHangAllocatesNothing) {
    // What the model does for these items is counted too: the clip's play, the hide and show of the sword, and a
    // re-hang at the points where the sword already hangs.
    const auto slash = Define("slash", "SKILL_LAYER", 0.3f, "skill");
    Add<UEActionHideData>(slash, 0.05f)->EndTime = 0.1f;
    Add<UEActionStartOprationData>(slash, 0.15f);
    Spawn();
    const UEActionParam request = Ask("slash");
    const auto replay = [&] {
        actor->PlayAction(request);
        // Twelve steps of 0.03 s make 0.36 s, which covers the hide from 0.05 to 0.1 s, the item
        // at 0.15 s and the end at 0.3 s.
        for (int i = 0; i < 12; ++i)
            actor->ActionMan()->Update(0.03f);
        actor->StopAllChannelAction();
    };
    // The first play has no fade, and only the second leaves two clips blending, so two runs warm every list.
    replay();
    replay();
    const int64_t before = Allocations();
    replay();
    EXPECT_EQ(Allocations(), before);
    EXPECT_EQ(log.Errors(), "");
}

} // namespace

TEST_F(ActionPlayerTest, AnAnimationItemCutsInTheFirstClipCarriesItsActionsLoopFlagAndWithoutARecordMissesNothing) {
    Define("slash", "SKILL_LAYER", 1, "skill");
    Define("spin", "SKILL_LAYER", 1, "skill", true);
    Spawn();
    const int layer = static_cast<int>(UEAnimatorLayer::SkillLayer);
    // The first case is about the very first clip of this animator, so nothing may have played
    // before, not even while spawning.
    ASSERT_FALSE(actor->AnimatorComp->EverPlay());
    // The animator's first clip cuts in; every later one cross-fades.
    for (const auto& [action, loops, fades] : {std::tuple("slash", false, false), {"spin", true, true}}) {
        SCOPED_TRACE(action);
        ASSERT_TRUE(Play(action));
        // Read before any frame runs, while a cross-fade has only just begun. "slash" has been
        // stopped by the time "spin" plays, and "spin" fades in all the same.
        EXPECT_EQ(actor->AnimatorComp->Animator()->IsInTransition(layer), fades);
        RunFrames();
        EXPECT_EQ(Motion(UEAnimatorLayer::SkillLayer)->IsLoop, loops);
        actor->StopActionByName(action);
    }
    // An item that has no record yet has no clip to look for, so it reports nothing missing,
    // unlike one whose record names no clip.
    EXPECT_FALSE(UEActionBase::CreateActionBase(UEActionDataType::AnimationQueue)->HasMissing());
}
