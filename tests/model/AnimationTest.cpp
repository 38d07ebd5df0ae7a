/*
 * Plays animations on a loaded actor and reads the result from two bones, the spine for the upper
 * half of the body and the thigh for the lower. A request names a state by the hash of its name;
 * the entries of that state choose the layers, and one motion per layer puts the clips into the
 * animator. The clips move at steady, known speeds, so each expected position follows from the
 * time that has passed. Further tests cover pausing, pooling, loading clips onto plain scene
 * objects, and steady frames that must not allocate.
 */
#include "action/UEActionManData.h"
#include "action/UELogicActionBarMan.h"
#include "action/items/UEAnimationAction.h"
#include "client/RUDavadoUtil.h"
#include "host/animation/Animator.h"
#include "host/animation/ClipPlayer.h"
#include "model/UEEntityModel.h"
#include "model/animation/UEAnimatorDef.h"
#include "model/animation/UEEntityAnimator.h"
#include "model/animation/UEObjectAnimation.h"
#include "support/ActorTest.h"
#include "support/CountAllocations.h"
#include "support/ScriptFixture.h"

namespace {

using namespace RUDavado;
using namespace Testing;

class AnimationTest : public ActorTest {
protected:
    static UEAnimationParam State(const std::string& name, bool fade = false) {
        UEAnimationParam request(name);
        request.ClipPathNameHash = RUDavadoUtil::GetStringHashCode(name);
        // The 1 only asks for a fade; how long it lasts is up to the entry, which is why the
        // blends below take 0.2 s and not 1 s.
        request.FadeLength = fade ? 1 : 0;
        return request;
    }
    bool Play(const std::string& name, bool fade = false) const {
        return actor->PlayActionAnimation(State(name, fade));
    }

    Vector3 Spine() const { return actor->GetTransform("Bip001 Spine")->LocalPosition(); }
    Vector3 Thigh() const { return actor->GetTransform("Bip001 L Thigh")->LocalPosition(); }

    // The actor has to be declared before the animator, because members are initialised in this
    // order and the animator is taken from the loaded actor.
    Ref<UEActorEntity> actor = LoadActor();
    Ref<UEEntityAnimator> animator = actor->AnimatorComp;
};

TEST_F(AnimationTest, ClipsOfOneLayerBlendOverTheEntrysFadeTime) {
    ASSERT_TRUE(Play("left"));
    RunFrames();
    EXPECT_THAT(Spine(), IsAt(-0.5f, 0, 0));
    // Left holds x at -0.5 and right at 0.5. Halfway through the 0.2 s blend the two cancel out to
    // 0, and after the full time only the new clip counts.
    for (const auto& [name, x] : {std::pair("right", 0.5f), std::pair("left", -0.5f)}) {
        ASSERT_TRUE(Play(name, true));
        RunSeconds(0.1);
        EXPECT_THAT(Spine(), IsAt(0, 0, 0));
        RunSeconds(0.1);
        EXPECT_THAT(Spine(), IsAt(x, 0, 0));
    }
    int lines = 0;
    EXPECT_EQ(actor->GetAnimInfo(lines), "AnimResInfo:\nanim: " + Hero::Asset("left.anim") + "-cur loop: False\n");
}

TEST_F(AnimationTest, AHigherLayerHidesTheLowerOnesUntilItIsStopped) {
    Play("left");
    Play("skill");
    RunSeconds(0.5);
    // The skill clip moves z by one unit a second, so half a second gives 0.5, and nothing of the
    // -0.5 from left shows through.
    EXPECT_THAT(Spine(), IsAt(0, 0, 0.5f));
    // The two calls differ in their answer when a higher layer is busy: playing says true and does
    // nothing, synchronising says false.
    EXPECT_TRUE(Play("right")) << "and plays nothing";
    EXPECT_FALSE(actor->SynchronousMotion(State("right")));

    animator->StopActionAnimation(State("skill").ClipPathNameHash);
    RunSeconds(0.2);
    // The pose of left returns, not that of right: the lower layer kept its clip all the while and
    // the hidden request was not queued.
    EXPECT_THAT(Spine(), IsAt(-0.5f, 0, 0));
}

TEST_F(AnimationTest, TheHalvesOfASplitStateMoveSeparately) {
    Play("left");
    // The state puts its upper half on SkillLayer and its lower half on DownMoveLayer. Each is
    // stopped in turn while the other has to run on undisturbed.
    for (const UEAnimatorLayer stopped : {UEAnimatorLayer::DownMoveLayer, UEAnimatorLayer::SkillLayer}) {
        ASSERT_TRUE(Play("split"));
        RunSeconds(0.5);
        EXPECT_THAT(Spine(), IsAt(0, 0, 0.5f));
        EXPECT_THAT(Thigh(), IsAt(0, 0, 0.5f));

        animator->StopMotion(stopped);
        RunSeconds(0.5);
        const bool legsStopped = stopped == UEAnimatorLayer::DownMoveLayer;
        // The stopped half falls back to left, which still plays below it, while the other half
        // has been moving for a whole second and stands at 1.
        EXPECT_THAT(legsStopped ? Thigh() : Spine(), IsAt(-0.5f, 0, 0));
        EXPECT_THAT(legsStopped ? Spine() : Thigh(), IsAt(0, 0, 1));
        // The surviving half has to end here, or the next round would not start both halves from
        // 0.
        animator->StopActionAnimation(State("split").ClipPathNameHash);
    }

    // Synchronising skips the busy half and still starts the idle one.
    ASSERT_TRUE(Play("split"));
    animator->StopMotion(UEAnimatorLayer::SkillLayer);
    // False means that not every half was started. Here the upper half did start, so the answer
    // must not be read as "nothing happened".
    EXPECT_FALSE(actor->SynchronousMotion(State("split")));
    EXPECT_TRUE(animator->IsAnimPlaying(UEAnimatorLayer::SkillLayer));
}

TEST_F(AnimationTest, StoppingAStateStopsTheLayersOfEveryStateOfItsName) {
    using enum UEAnimatorLayer;
    ModelFile file = Hero::File();
    // This second state is also called skill but uses AttackLayer, the layer on which left plays.
    // Stopping by the name must therefore stop left as well, even though it was started under
    // another name.
    file.states.push_back({"skill", Hero::Asset("left.anim"), {{AttackLayer}}});
    const Ref<UEActorEntity> twice = LoadActor(AddModel("TwoSkills", file));
    const Ref<UEEntityAnimator> anim = twice->AnimatorComp;
    ASSERT_TRUE(twice->PlayActionAnimation(State("left")));
    ASSERT_TRUE(anim->IsAnimPlaying(AttackLayer));
    EXPECT_TRUE(anim->StopActionAnimation(State("skill").ClipPathNameHash));
    EXPECT_FALSE(anim->IsAnimPlaying(AttackLayer)) << "the second state of that name";
    // A hash that belongs to no state still answers true; only the hash 0 is refused.
    EXPECT_TRUE(anim->StopActionAnimation(State("nothing").ClipPathNameHash));
    EXPECT_FALSE(anim->StopActionAnimation(0));
}

TEST_F(AnimationTest, PauseFreezesAndSeekPoses) {
    const auto unbound = New<UEEntityAnimator>();
    unbound->PauseAnimation(true);
    EXPECT_FALSE(unbound->IsPause()) << "nothing to pause without an animator";

    UEAnimationParam skill = State("skill");
    // The start is given as a share of the clip, which is 2 s long: 0.25 begins at 0.5 s, and 0.1
    // s of running makes the 0.6 expected below.
    skill.CliptimeInNormalize = 0.25f;
    actor->PlayActionAnimation(skill);
    RunSeconds(0.1);
    actor->Pause(true);
    // A whole second passes without moving the pose from 0.6, so the pause holds the clip itself
    // and not only its effect.
    RunSeconds(1);
    EXPECT_THAT(Spine(), IsAt(0, 0, 0.6f));
    EXPECT_TRUE(animator->IsAnimPlaying(UEAnimatorLayer::SkillLayer)) << "a paused animator ticks no motion";
    EXPECT_FALSE(Play("die"));

    // For a seek the same field counts in seconds: 1.5 gives z = 1.5, whereas a share of 1.5 would
    // lie beyond the end of the 2 s clip. The pose is there at once, without a frame in between.
    skill.CliptimeInNormalize = 1.5f;
    EXPECT_TRUE(animator->SetAnimationTime(skill));
    EXPECT_THAT(Spine(), IsAt(0, 0, 1.5f));
    actor->Pause(false);
    // A speed that is not finite is refused. With speed 2, the next 0.1 s adds 0.2 and leads from
    // 1.5 to 1.7.
    EXPECT_FALSE(animator->ResetActionAnimSpeed(skill.ClipPathNameHash, INFINITY));
    EXPECT_TRUE(animator->ResetActionAnimSpeed(skill.ClipPathNameHash, 2));
    RunSeconds(0.1);
    EXPECT_THAT(Spine(), IsAt(0, 0, 1.7f));

    // A seek of a running actor leaves it paused until it is resumed.
    ASSERT_TRUE(animator->SetAnimationTime(skill));
    EXPECT_TRUE(animator->IsPause());
    EXPECT_FALSE(Play("die"));
}

TEST_F(AnimationTest, RefusedAsksAnswerFalseAndLeaveTheLayersAlone) {
    using enum UEAnimatorLayer;
    // Goes through every layer, so a refused request cannot hide a clip it started on a layer
    // nobody thought of.
    const auto anyPlaying = [&] {
        for (int layer = 0; layer < UEEntityAnimator::kLayerCount; ++layer) {
            if (animator->IsAnimPlaying(static_cast<UEAnimatorLayer>(layer)))
                return true;
        }
        return false;
    };
    UEAnimationParam nameless = State("left");
    nameless.ClipName.clear();
    EXPECT_FALSE(actor->SynchronousMotion(nameless)) << "it needs a name as well as a hash";
    // No state is called Lost, so the request never gets a layer, and the log says None for it.
    UEAnimationParam nowhere("Lost");
    EXPECT_FALSE(animator->PlayAnimation(nowhere));
    EXPECT_TRUE(log.Contains("PlayAnimatoin of no motion: Lost layer: None"));
    EXPECT_FALSE(anyPlaying());
    EXPECT_FALSE(animator->EverPlay());

    // By name alone nothing plays or stops; the answer says whether it could.
    EXPECT_FALSE(animator->PlayAnimation("", 0));
    EXPECT_FALSE(animator->StopAnimation(""));
    // Both answer true although nothing is playing, so the answer to the stop does not mean that
    // something was stopped.
    EXPECT_TRUE(animator->PlayAnimation("left", 0) && animator->StopAnimation("left"));
    actor->Pause(true);
    EXPECT_FALSE(animator->PlayAnimation("left", 0) || animator->StopAnimation("left"));
    actor->Pause(false);
    EXPECT_FALSE(anyPlaying());

    // The top layer has a motion too, and the first clip marks the animator.
    EXPECT_TRUE(Play("die"));
    EXPECT_TRUE(animator->IsAnimPlaying(DieLayer));
    EXPECT_TRUE(animator->EverPlay());
    // Both ends of the range are tested: None and the first number past the last layer give null
    // rather than a motion.
    EXPECT_FALSE(animator->GetMotion(None) ||
                 animator->GetMotion(static_cast<UEAnimatorLayer>(UEEntityAnimator::kLayerCount)));

    // An actor that is loading something else cannot start animations.
    const std::string path = actor->PathName();
    // The path no longer matches the model that is loaded, which is how an actor looks while it
    // waits for a different one.
    actor->PathName(path + "&Other");
    EXPECT_FALSE(animator->IsAnimValid());
    EXPECT_FALSE(Play("left"));
    EXPECT_FALSE(animator->IsAnimPlaying(AttackLayer));
}

TEST_F(AnimationTest, AStateWithoutEntriesTakesNoSpeedAndADestroyedAnimatorIsNoLongerPaused) {
    ModelFile file = Hero::File();
    file.states.push_back({"empty", Hero::Asset("left.anim"), {}});
    // A bare state has no entry and so no layer whose speed could be set, hence false. For left
    // the answer is true although it is not playing.
    const Ref<UEActorEntity> bare = LoadActor(AddModel("Bare", file));
    EXPECT_FALSE(bare->AnimatorComp->ResetActionAnimSpeed(State("empty").ClipPathNameHash, 2));
    EXPECT_TRUE(bare->AnimatorComp->ResetActionAnimSpeed(State("left").ClipPathNameHash, 2));

    const auto alone = New<UEEntityAnimator>();
    alone->SetAnimator(SceneObject::Create("Alone")->AddComponent<Animator>());
    alone->PauseAnimation(true);
    ASSERT_TRUE(alone->IsPause());
    // The pause is read from the animator, so it goes when the animator is let go.
    alone->OnDestroy();
    EXPECT_FALSE(alone->IsPause());
}

TEST_F(AnimationTest, ALoopTellsItsTimeLeftAndHidingStopsIt) {
    UEAnimationParam run = State("run");
    run.IsLoop = true;
    run.SpeedRatio = 0.5f;
    actor->PlayActionAnimation(run);
    // The clip is 1 s long and runs at half speed. After 2.5 s it has covered 1.25 s, so 0.75 s of
    // the clip are left, which take 1.5 s to play.
    RunSeconds(2.5);
    EXPECT_NEAR(animator->GetMoveLeftTime(), 1.5f, 0.001f);
    RunSeconds(1);
    EXPECT_NEAR(animator->GetMoveLeftTime(), 0.5f, 0.001f) << "three quarters into its second run";
    // Dividing the remaining 0.25 s of clip by a speed of 0 would give no usable time, so a
    // stopped run is counted as if at normal speed.
    ASSERT_TRUE(animator->ResetActionAnimSpeed(run.ClipPathNameHash, 0));
    EXPECT_NEAR(animator->GetMoveLeftTime(), 0.25f, 0.001f) << "a still run counts at speed 1";

    actor->Visible(false);
    RunFrames();
    EXPECT_FALSE(animator->IsAnimPlaying(UEAnimatorLayer::RunLayer));
    EXPECT_FALSE(animator->IsAnimValid());
    EXPECT_FALSE(Play("run"));
}

TEST_F(AnimationTest, TheModelRunsItsActionsInSecondsShowsTheirAnimationAgainAndAPoolResetEndsThem) {
    const auto actions = New<UEActionManData>();
    AddOneClipAction(*actions, "walk", "MOVE_LAYER", 10, "run");
    // The model is held separately because it is asked once more after the actor has gone back to
    // the pool.
    const Ref<UEEntityModel> model = actor->Model();
    model->ActionBarMan->SetData(actions);
    UEActionParam request("walk");
    request.actNameHashCode = RUDavadoUtil::GetStringHashCode("walk");
    ASSERT_TRUE(actor->PlayAction(request));
    RunSeconds(1.5);
    const Ref<UELogicActionBar> bar = model->ActionBarMan->GetAction(request.actNameHashCode);
    ASSERT_TRUE(bar);
    // The action runs on the actor's own frames and counts in seconds, so 1.5 s of frames must
    // show as 1.5. The tolerance leaves room for a frame or two.
    EXPECT_NEAR(bar->LocalTime(), 1.5f, 0.05f);
    EXPECT_TRUE(model->IsMoveActionRun());

    // Shown again, the model plays the current action's animation again.
    actor->Visible(false);
    RunFrames();
    EXPECT_FALSE(animator->IsAnimPlaying(UEAnimatorLayer::RunLayer));
    actor->Visible(true);
    RunFrames();
    EXPECT_TRUE(animator->IsAnimPlaying(UEAnimatorLayer::RunLayer));

    // Back in the pool, the entity runs no action.
    Pool()->CacheEntity(actor);
    EXPECT_FALSE(model->IsMoveActionRun());
}

// Follows a single layer motion through its states. A clip has to be set before it can be started,
// and a stop uses it up. Each layer drives the animator through parameters named after it: the
// plain name is true for a clip that plays once, the one with _Imm is raised by a stop, and the
// one with _Speed holds the speed. Two clip slots take turns, so that a new clip can come in
// beside the old one. BaseLayer is the exception and does not raise its stop flag.
TEST_F(AnimationTest, ALayerMotionPlacesStartsAndStopsItsClips) {
    using enum UEAnimatorLayer;
    using enum ANIM_STOP_STATE;
    const Handle<Animator> anim = animator->Animator();
    const Ref<UEAnimatorMotion> attack = animator->GetMotion(AttackLayer);
    const Ref<UEAnimatorMotion> base = animator->GetMotion(BaseLayer);
    const auto request = [](UEAnimatorLayer layer, const std::string& clip, bool loop = false) {
        UEAnimationParam asked(Hero::Asset(clip + ".anim"));
        asked.Layer = layer;
        asked.ClipPathNameHash = RUDavadoUtil::GetStringHashCode(clip);
        // Without a fade the new state is current at once, so its hash can be checked right after
        // the start.
        asked.FadeLength = 0;
        asked.IsLoop = loop;
        return asked;
    };
    const auto playing = [&] { return anim->GetCurrentState(static_cast<int>(AttackLayer)).nameHash; };

    const ANIM_STOP_STATE fresh = attack->GetState();
    EXPECT_FALSE(attack->SetClip(request(RunLayer, "left")));
    EXPECT_EQ(attack->GetState(), fresh) << "a request for another layer changes nothing";

    UEAnimationParam left = request(AttackLayer, "left");
    left.SpeedRatio = 2;
    ASSERT_TRUE(attack->SetClip(left));
    EXPECT_EQ(attack->GetState(), ANIM_SET_CLIP);
    EXPECT_EQ(attack->GetActiveClipName(), Hero::Asset("left.anim"));
    // This is the length of the clip itself; the speed of 2 does not shorten it to half a second.
    EXPECT_EQ(attack->GetClipTime(), 1);
    const Ref<OverrideController> overrides = As<OverrideController>(anim->controller);
    ASSERT_TRUE(overrides && overrides->Base());
    EXPECT_TRUE(overrides->GetClip("AttackLayer"));
    // The second slot stays empty until a different clip arrives, which is checked again after the
    // repeat of left.
    EXPECT_FALSE(overrides->GetClip("AttackLayer1"));
    ASSERT_TRUE(attack->StartAnimation(left));
    EXPECT_EQ(attack->GetState(), ANIM_PLAY);
    EXPECT_TRUE(anim->GetBool("AttackLayer")) << "plays once";
    EXPECT_FALSE(anim->GetBool("AttackLayer_Imm"));
    EXPECT_EQ(anim->GetFloat("AttackLayer_Speed"), 2);
    EXPECT_EQ(playing(), UEAnimatorDef::ACTIVE_NAME0_HASH);

    // The same clip keeps its slot and takes the new loop flag; the next goes into the other slot.
    const UEAnimationParam looping = request(AttackLayer, "left", true);
    ASSERT_TRUE(attack->SetClip(looping));
    EXPECT_TRUE(attack->IsLoop);
    ASSERT_TRUE(attack->StartAnimation(looping));
    EXPECT_FALSE(anim->GetBool("AttackLayer"));
    EXPECT_EQ(playing(), UEAnimatorDef::ACTIVE_NAME0_HASH);
    EXPECT_FALSE(overrides->GetClip("AttackLayer1"));
    const UEAnimationParam right = request(AttackLayer, "right");
    ASSERT_TRUE(attack->SetClip(right) && attack->StartAnimation(right));
    EXPECT_EQ(playing(), UEAnimatorDef::ACTIVE_NAME1_HASH);
    EXPECT_EQ(attack->GetActiveClipName(), Hero::Asset("right.anim"));
    EXPECT_TRUE(overrides->GetClip("AttackLayer1"));

    // An unchanged speed is not written again.
    anim->SetFloat("AttackLayer_Speed", 5);
    attack->ResetSpeed(attack->GetSpeed());
    EXPECT_EQ(anim->GetFloat("AttackLayer_Speed"), 5);
    attack->ResetSpeed(3);
    EXPECT_EQ(anim->GetFloat("AttackLayer_Speed"), 3);

    // A seek poses and leaves the animator off; the motion goes on as it was.
    ASSERT_TRUE(attack->SetAnimationTime(0.5f));
    EXPECT_FALSE(anim->Enabled());
    EXPECT_TRUE(attack->IsPlaying());
    anim->Enabled(true);
    attack->ResetState(AttackLayer);
    EXPECT_TRUE(attack->IsPlaying()) << "only another layer's reset stops it";

    attack->StopAnimation();
    EXPECT_TRUE(attack->IsStoped());
    EXPECT_TRUE(anim->GetBool("AttackLayer_Imm"));
    // A stop also forgets the speed, so the next clip does not inherit it. The base layer, further
    // down, keeps its 2.
    EXPECT_EQ(attack->GetSpeed(), 1);
    EXPECT_FALSE(attack->StartAnimation(right)) << "not without a new clip";

    // The base layer only counts as stopped, and a reset leaves it alone.
    UEAnimationParam idle = request(BaseLayer, "idle", true);
    idle.SpeedRatio = 2;
    ASSERT_TRUE(base->SetClip(idle) && base->StartAnimation(idle));
    base->StopAnimation();
    EXPECT_TRUE(base->IsStoped());
    EXPECT_FALSE(anim->GetBool("BaseLayer_Imm"));
    EXPECT_EQ(base->GetSpeed(), 2);
    ASSERT_TRUE(base->SetClip(idle) && base->StartAnimation(idle));
    ASSERT_TRUE(attack->SetClip(right) && attack->StartAnimation(right));
    // The flag is lowered by hand so that finding it raised after the reset can only be the work
    // of the reset.
    anim->SetBool("AttackLayer_Imm", false);
    base->OnReset();
    attack->OnReset();
    EXPECT_TRUE(base->IsPlaying());
    EXPECT_TRUE(attack->IsStoped());
    EXPECT_TRUE(anim->GetBool("AttackLayer_Imm"));
    base->OnResetImmParam();
    EXPECT_FALSE(anim->GetBool("BaseLayer_Imm"));
    // A reset on behalf of another layer does stop the base layer, although its own reset just
    // left it running.
    base->ResetState(SkillLayer);
    EXPECT_TRUE(base->IsStoped());
    // Stopped by another layer, a layer's own reset leaves it as it is.
    ASSERT_TRUE(attack->SetClip(right) && attack->StartAnimation(right));
    attack->ResetState(SkillLayer);
    attack->OnReset();
    // The flag stays down because the motion was already stopped when its own reset came. A reset
    // raises it only for a layer that is still playing.
    EXPECT_FALSE(anim->GetBool("AttackLayer_Imm"));

    // Something that is no clip stops the layer.
    UEAnimationParam material = request(AttackLayer, "red");
    material.ClipName = Hero::Asset("Red.mat");
    EXPECT_FALSE(attack->SetClip(material));
    EXPECT_TRUE(attack->IsStoped());
    // The name of the last good clip remains after the failure, so ask for the state, not the
    // name, to learn whether something plays.
    EXPECT_EQ(attack->GetActiveClipName(), Hero::Asset("right.anim"));
}

TEST_F(AnimationTest, AMotionWaitsForItsAnimatorToBeReady) {
    const Ref<AnimatorController> controller = animator->Animator()->controller;
    const Handle<SceneObject> object = SceneObject::Create("Waiting");
    // Without a controller the animator is not ready and has no parameters to write to. Requests
    // for clips are refused in that state, but a speed is remembered.
    const Handle<Animator> waiting = object->AddComponent<Animator>();
    const auto motion = New<UEAnimatorMotion>(UEAnimatorLayer::RunLayer, waiting, New<OverrideController>());
    UEAnimationParam run(Hero::Asset("run.anim"));
    run.Layer = UEAnimatorLayer::RunLayer;
    run.ClipPathNameHash = RUDavadoUtil::GetStringHashCode("run");
    EXPECT_FALSE(motion->SetClip(run));
    EXPECT_TRUE(motion->IsStoped());

    motion->ResetSpeed(2);
    waiting->controller = controller;
    ASSERT_TRUE(waiting->IsInitialized());
    // Getting a controller does not bring the remembered speed along: the parameter shows 1 until
    // the motion is ticked.
    EXPECT_EQ(waiting->GetFloat("RunLayer_Speed"), 1);
    motion->Update();
    EXPECT_EQ(waiting->GetFloat("RunLayer_Speed"), 2) << "applied by the next tick";
}

TEST_F(AnimationTest, TheActorsTickGivesAWaitingSpeedToItsAnimatorOnceReady) {
    const Handle<Animator> anim = animator->Animator();
    const Ref<AnimatorController> controller = anim->controller;
    // Taking the controller away makes a loaded actor's animator wait again. Unlike in the test
    // before, the tick now has to reach the motion through the actor's own frame.
    anim->controller = nullptr;
    animator->GetMotion(UEAnimatorLayer::RunLayer)->ResetSpeed(2);
    anim->controller = controller;
    EXPECT_EQ(anim->GetFloat("RunLayer_Speed"), 1);
    RunFrames();
    EXPECT_EQ(anim->GetFloat("RunLayer_Speed"), 2);
}

TEST_F(AnimationTest, AReusedOrReloadedActorStartsAfresh) {
    Play("skill");
    actor->Pause(true);
    Pool()->CacheEntity(actor);
    // The pool must hand back the very same object, or the checks below would look at a fresh
    // actor and prove nothing about the reset.
    ASSERT_EQ(LoadActor(), actor);
    EXPECT_FALSE(animator->EverPlay());
    // The old skill would hide this clip and the old pause would refuse it, so the pose below
    // shows that both are gone.
    Play("left");
    RunSeconds(0.2);
    EXPECT_THAT(Spine(), IsAt(-0.5f, 0, 0));

    actor->LoadModel(Hero::kModel);
    // The model has to be loaded again before the actor can play, and these frames give it the
    // time.
    RunFrames(20);
    EXPECT_TRUE(Play("left"));
    RunFrames();
    EXPECT_THAT(Spine(), IsAt(-0.5f, 0, 0));
}

TEST_F(AnimationTest, ASteadyTickAllocatesNothing) {
    actor->Model()->EquipAttacher("RightHand", Hero::Asset("Sword.mod.bytes"), "HH_RightHandWeapon", "CC_Weapon");
    Play("skill");
    // Loading the weapon and starting the clip may allocate, so both have to be over before
    // counting starts.
    RunFrames(30);
    const int64_t before = Allocations();
    for (int frame = 0; frame < 10; ++frame) {
        // The pool is ticked directly instead of running frames, which limits the count to the
        // work of the entities.
        Pool()->Update(kFrameSeconds);
        Pool()->LateUpdate();
    }
    EXPECT_EQ(Allocations(), before);
}

TEST_F(AnimationTest, ASteadyFrameOfAnArmedCrowdAllocatesNothing) {
    List<Ref<UEActorEntity>> crowd = {actor};
    for (int i = 1; i < 10; ++i)
        crowd.Add(LoadActor(Hero::kModel, {i * 0.2f, 0, 0}));
    for (const Ref<UEActorEntity>& member : crowd) {
        member->Model()->EquipAttacher("RightHand", Hero::Asset("Sword.mod.bytes"), "HH_RightHandWeapon", "CC_Weapon");
        UEAnimationParam loop = State("skill");
        loop.IsLoop = true;
        ASSERT_TRUE(member->PlayActionAnimation(loop));
    }
    // Two runs of the loop, so that every list has grown to what it needs.
    RunSeconds(4);
    const int64_t before = Allocations();
    // This is longer than one 2 s run, so the moment the loop wraps round is counted too, along
    // with the rest of a frame.
    RunSeconds(2.5);
    EXPECT_EQ(Allocations(), before);
}

TEST_F(AnimationTest, ReplayingHidingAndReHangingAllocateNothing) {
    const Ref<UEEntityModel> model = actor->Model();
    const UEAnimationParam split = State("split");
    // Made once here, because building these strings inside a step would be counted as its
    // allocation.
    const std::string hanger = "RightHand", parent = "HH_RightHandWeapon", child = "CC_Weapon";
    const List<std::pair<const char*, std::function<void()>>> steps = {
        {"play", [&] { EXPECT_TRUE(actor->PlayActionAnimation(split)); }},
        {"hide and show", [&] { model->SetVisibleWithEntity(false), model->SetVisibleWithEntity(true); }},
        {"re-hang where it hangs",
         [&] { model->ChangeAttacherHangPoint(hanger, parent, child, ATTACH_FOLLOW_TYPE::NONE); }}};
    // A scene object, then an entity.
    for (const std::string& sword : {Hero::Asset("Sword.template"), Hero::Asset("Sword.mod.bytes")}) {
        model->EquipAttacher(hanger, sword, parent, child);
        RunFrames(3);
        ASSERT_TRUE(model->GetAttacher(hanger)) << sword;
        // The first round lets every step claim what it keeps. Only the second is counted, one
        // step at a time, so that a failure names its step.
        for (const auto& [what, step] : steps)
            step();
        for (const auto& [what, step] : steps) {
            const int64_t before = Allocations();
            step();
            EXPECT_EQ(Allocations(), before) << what << " " << sword;
        }
    }
}

TEST_F(AnimationTest, OneObjectThatCancelsAClipLeavesItToTheOthers) {
    // Keys are a time followed by x, y and z, so the door moves along x by one unit a second.
    AddContent("Model/Door.anim", R"({"tracks": [{"position": [[0, 0, 0, 0], [10, 10, 0, 0]]}]})");
    ScriptFixture lua;
    // Both objects wait for the same clip, and cancelling for the first must not drop the load for
    // the second. Asked about the clip, an object that is still waiting already counts as playing;
    // asked without one, it does not. The names are globals on purpose, since the second script
    // uses them again.
    ASSERT_TRUE(lua.Run(R"(
        Util, clip = RUDavado.RUDavadoUtil, "Assets&Resources&Model&Door.anim"
        first, second = Host.SceneObject.Create("first"), Host.SceneObject.Create("second")
        assert(Util.PlayAnimByPathName(clip, first) and Util.PlayAnimByPathName(clip, second))
        assert(Util.StopAnimByPathName(clip, first), "it cancelled a load")
        assert(Util.IsAnimationPlay(second, clip) and not Util.IsAnimationPlay(second))
    )"));
    RunSeconds(1);
    // Stopping answers true only if it cancelled a load. Here the clip already plays, so the
    // answer is false, and yet the clip does stop.
    EXPECT_TRUE(lua.Run(R"(
        assert(first:GetTransform().Position.x == 0 and second:GetTransform().Position.x > 0.5)
        assert(Util.IsAnimationPlay(second), "something plays")
        assert(not Util.StopAnimByPathName(clip, second) and not Util.IsAnimationPlay(second, clip))
        assert(not Util.PlayAnimByPathName("Assets&Resources&Model&None.anim", first))
    )"));
}

TEST_F(AnimationTest, AnObjectWaitsForOneClipAtATimeAndARestartBeginsItAgain) {
    // Each clip moves along an axis of its own, so the direction of a movement tells which one is
    // playing.
    const auto rising = [](const char* axis) {
        return fmt::format(R"({{"tracks": [{{"position": [[0, 0, 0, 0], [10, {}]]}}]}})", axis);
    };
    AddContent("Model/Door.anim", rising("10, 0, 0"));
    AddContent("Model/Lift.anim", rising("0, 10, 0"));
    AddContent("Model/Gate.anim", rising("0, 0, 10"));
    const auto path = [](const std::string& name) { return "Assets&Resources&Model&" + name + ".anim"; };
    using Clips = UEObjectAnimation;
    const Handle<SceneObject> object = SceneObject::Create("object");
    EXPECT_FALSE(Clips::PlayAnimByPathName("", object, false));
    EXPECT_FALSE(object->GetComponent<ClipPlayer>()) << "an empty path adds nothing";

    // Asked again, it goes on waiting; asked for another path, it waits for that one alone.
    ASSERT_TRUE(Clips::PlayAnimByPathName(path("Door"), object, false));
    EXPECT_TRUE(Clips::PlayAnimByPathName(path("Door"), object, false));
    // The new path replaces the one waited for, so the door must not turn up later. That is
    // checked after the lift has played for a second, which leaves a late arrival time to show.
    ASSERT_TRUE(Clips::PlayAnimByPathName(path("Lift"), object, false));
    EXPECT_FALSE(Clips::IsAnimationPlay(object, path("Door")));
    const Handle<ClipPlayer> player = object->GetComponent<ClipPlayer>();
    ASSERT_TRUE(RunUntil([&] { return player->IsPlaying("Model/Lift"); }, 100));
    RunSeconds(1);
    EXPECT_FALSE(player->GetClip("Model/Door"));

    // A clip that is on the object goes on, unless it is to begin again.
    const auto height = [&] { return object->GetTransform()->Position().y; };
    // About a second of rising separates this height from 0, enough to tell a clip that goes on
    // from one that begins again.
    const float before = height();
    EXPECT_TRUE(Clips::PlayAnimByPathName(path("Lift"), object, false));
    RunFrames();
    EXPECT_GT(height(), before);
    EXPECT_TRUE(Clips::PlayAnimByPathName(path("Lift"), object, true));
    RunFrames();
    EXPECT_LT(height(), before);
    // Cleared, the object loses its clip player.
    const Handle<SceneObject> cleared = SceneObject::Create("cleared");
    ASSERT_TRUE(Clips::PlayAnimByPathName(path("Lift"), cleared, false));
    ASSERT_TRUE(RunUntil([&] { return cleared->GetComponent<ClipPlayer>()->IsPlaying("Model/Lift"); }, 100));
    Clips::ClearAnimClip(cleared);
    RunFrames();
    EXPECT_FALSE(cleared->GetComponent<ClipPlayer>());

    // A refused path leaves nothing waiting; the teardown withdraws a load on its way, which then answers nobody.
    EXPECT_FALSE(Clips::PlayAnimByPathName(path("None"), object, false));
    EXPECT_TRUE(log.Contains("ObjectAnimation PlayAnim error no obj! " + path("None")));
    EXPECT_FALSE(Clips::IsAnimationPlay(object, path("None")));
    const Handle<SceneObject> late = SceneObject::Create("late");
    // The clip player is added when the clip is asked for and stays after the withdrawal. The last
    // checks therefore look for the clip in it and for a complaint in the log, not for a missing
    // component.
    ASSERT_TRUE(Clips::PlayAnimByPathName(path("Gate"), late, false));
    Clips::Destroy();
    RunFrames(5);
    EXPECT_FALSE(late->GetComponent<ClipPlayer>()->GetClip("Model/Gate"));
    EXPECT_FALSE(log.Contains("cant find animinfo"));
}

} // namespace
