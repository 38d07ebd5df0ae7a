/*
 * Checks the items of an action that play sounds, hide the actor, move its weapon or drive an
 * attached actor, and how an action resumes its animation clip. Each test defines actions, loads
 * an actor, plays them and steps time; the result is read from drawn pixels, from the sound that a
 * listener picks up, from the clips of the action sounds, or from the weapon's attachment. Most
 * expectations are points in time: a frame is 0.02 s, and items at 0 s act within the play itself,
 * before any frame has run. Actions on different layers may play together, and which of them is
 * current decides who may move the weapon.
 */
#include "action/ActionTest.h"
#include "action/items/HangActions.h"
#include "action/items/UEEntityAttachActionAction.h"
#include "action/items/UEHideAction.h"
#include "action/items/UESoundCompAction.h"
#include "attack/effect/UEEffectPool.h"
#include "audio/sound/UEAudio.h"
#include "audio/sound/UEAudioMan.h"
#include "host/audio/AudioSource.h"
#include "host/object/Scene.h"
#include "host/render/SkinnedMeshRenderer.h"
#include "model/part/UEModelAttachImplement.h"
#include "model/part/UEModelSkeleImplement.h"
#include "support/MixListener.h"
#include "support/RenderTest.h"
#include "support/ScriptFixture.h"

namespace {

using namespace Testing;

// Sounds are judged in two ways: SoundCount and Sounding look at the clips the sound manager
// holds, while Loudness measures what really comes out of the mix.
class ActionItemsTest : public ActionTest {
protected:
    Ref<UEActionSoundCompData> AddSound(const Ref<UEEntityActionData>& action, float triggerTime,
                                        double seconds = 0.3) {
        // All calls write to the same path, so sounds added within one test should be given the
        // same length.
        AddContent("Audio/Tone.ogg", MixListener::ToneFile(seconds));
        const auto sound = Add<UEActionSoundCompData>(action, triggerTime);
        sound->SoundPath = {"Assets&Resources&Audio&Tone.ogg"};
        // A flat sound keeps the loudness independent of where the actor stands.
        sound->Is3DLevel = false;
        return sound;
    }
    /// A hiding item of an action of its own, from `begin` to `end` seconds of it.
    Ref<UEActionHideData> Hide(const std::string& action, float begin, float end, float life = 1) {
        const auto hide = Add<UEActionHideData>(Define(action, "BUFF_LAYER", life), begin);
        hide->EndTime = end;
        return hide;
    }
    static int SoundCount() {
        return RUDavadoRoot::SoundMan()->GetAudioByType(UE_SOUND_TYPE::SOUND_ACTION)->Clips().Count();
    }
    /// The one action sound that plays.
    static Ref<UEAudioClip> Sounding() {
        Ref<UEAudioClip> sounding;
        for (const Ref<UEAudioClip>& clip :
             RUDavadoRoot::SoundMan()->GetAudioByType(UE_SOUND_TYPE::SOUND_ACTION)->Clips()) {
            // A clip may be listed without playing, so the list's count alone does not tell that a
            // sound is heard. With no playing clip the result is null.
            if (clip->IsClipPlaying()) {
                EXPECT_FALSE(sounding) << "two sounds play";
                sounding = clip;
            }
        }
        return sounding;
    }
    Ref<UEModelAttachImplement> Weapon() const { return actor->Model()->GetAttachImplementByHangerName("RightHand"); }
    float Loudness() { return listener.Hear().Total(); }

    MixListener listener;
};

TEST_F(ActionItemsTest, AScriptPlaysASkillOverARunWhichThenReturnsWithItsClipAndHangPoint) {
    Add<UEActionStartOprationData>(Define("run", "MOVE_LAYER", 1, "run", true))->AttachedNode = "HH_Spine";
    const auto slash = Define("slash", "SKILL_LAYER", 0.49f, "skill");
    // The node is left at its default, which the loop below shows to be "HH_RightHandWeapon". The
    // item thus takes the weapon from the spine back to the hand.
    Add<UEActionStartOprationData>(slash, 0.09f);
    AddSound(slash, 0.19f);
    Spawn();
    ScriptFixture lua;
    lua.Set("actor", actor);
    ASSERT_TRUE(lua.Run(R"(
        local RUDavadoUtil = RUDavado.RUDavadoUtil
        function play(who, name)
            return RUDavadoUtil.PlayOrQueueAction(who, RUDavadoUtil.GetStringHashCode(name), 0, 0, 0, 0, 1, false, 0,
                Host.Vector3(0, 0, 0), false, 0, nil, 1000, RUDavado.EffectLV.NORMAL, true, false, false, 0.2, false)
        end
        assert(not play(nil, "run") and not play(actor, "fly") and play(actor, "run"))
    )"));
    // No frame has run yet: the run's item lies at 0 s and acts within the play.
    EXPECT_EQ(Weapon()->ParentHangPoint, "HH_Spine");
    RunFrames(3);

    ASSERT_TRUE(lua.Eval<bool>("play(actor, 'slash')"));
    EXPECT_TRUE(Motion(UEAnimatorLayer::SkillLayer)->IsPlaying());
    // The skill lasts 0.49 s, so frame 24 (0.48 s) is the last in which it must still be current.
    // Its items come at 0.09 s and 0.19 s, which fall in frames 5 and 10.
    for (int frame = 1; frame < 25; ++frame) {
        RunFrames();
        EXPECT_EQ(Current(), "slash");
        EXPECT_EQ(Weapon()->ParentHangPoint, frame < 5 ? "HH_Spine" : "HH_RightHandWeapon") << frame;
        EXPECT_EQ(SoundCount(), frame < 10 ? 0 : 1) << frame;
    }
    // Stops the run's clip beneath the skill. If it plays again afterwards, the returning action
    // has restarted it and it did not merely run on.
    actor->AnimatorComp->StopMotion(UEAnimatorLayer::RunLayer);
    RunFrames();
    EXPECT_EQ(Current(), "run");
    EXPECT_EQ(Weapon()->ParentHangPoint, "HH_Spine");
    EXPECT_TRUE(Motion(UEAnimatorLayer::RunLayer)->IsPlaying());
    EXPECT_FALSE(Motion(UEAnimatorLayer::SkillLayer)->IsPlaying());
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(ActionItemsTest, HidingEndsAtItsEndTimeOrWithTheActionAndShowsNothingBeforeItBegins) {
    Hide("vanish", 0.1f, 0.3f, 2);
    Spawn();
    const TestScreen screen;
    AddHeroCamera();
    const auto shows = [](const Color& color) { return CountPixels(TestScreen::Draw(), Shows(color)) > 0; };
    const Color torso(1, 0, 0);
    const Color sword(1, 1, 0);

    // This hides the sword but not the torso. The play alone must leave that as it is at 0.06 s;
    // only the end of the hiding, seen at 0.34 s, shows both again.
    actor->Model()->SetVisibleWithEntity(false);
    Play("vanish");
    RunFrames(3);
    EXPECT_TRUE(shows(torso) && !shows(sword));
    RunFrames(4);
    EXPECT_FALSE(shows(torso));
    RunFrames(10);
    EXPECT_TRUE(shows(torso) && shows(sword));

    actor->StopActionByName("vanish");
    Play("vanish");
    RunFrames(7);
    EXPECT_FALSE(shows(torso) || shows(sword));
    actor->StopActionByName("vanish");
    // Drawn without running a frame: the stop itself has to bring everything back.
    EXPECT_TRUE(shows(torso) && shows(sword));
}

TEST_F(ActionItemsTest, HidingTheNameOnlyOrForGoodOrForNoTimeAtAll) {
    Hide("name", 0.1f, 0.3f)->HideNameBind = true;
    Hide("keep", 0.1f, 0.2f)->Recover = false;
    Hide("blink", 0.5f, 0.2f);
    Hide("sword", 0.1f, 0.3f)->HideSelf = false;
    Hide("torso", 0.1f, 0.3f)->HideAttach = false;
    Spawn();
    const TestScreen screen;
    AddHeroCamera();
    // Gives one digit each for torso and sword, so "10" means that only the torso is drawn.
    const auto shown = [] {
        const Picture picture = TestScreen::Draw();
        return std::to_string(CountPixels(picture, Shows(Color(1, 0, 0))) > 0) +
               std::to_string(CountPixels(picture, Shows(Color(1, 1, 0))) > 0);
    };
    std::string names;
    actor->OnNameCallBack.Add([&](bool visible) { names += visible ? "+" : "-"; });
    // Rows with the same action continue one play, so their times add up: "blink" is looked at
    // after 0.4 s and 0.6 s, before and after its trigger at 0.5 s. The heard signs pile up from
    // the start of that play, which is why the second "name" row expects "-+" and not "+".
    const struct {
        const char* action;
        double after;
        const char* body;
        const char* heard;
    } steps[] = {{"name", 0.2, "11", "-"},  {"name", 0.2, "11", "-+"}, {"blink", 0.4, "11", ""},
                 {"blink", 0.2, "11", "+"}, {"sword", 0.2, "10", ""},  {"sword", 0.2, "11", "+"},
                 {"torso", 0.2, "01", ""},  {"torso", 0.2, "11", "+"}, {"keep", 0.6, "00", ""}};
    for (const auto& [action, after, body, heard] : steps) {
        SCOPED_TRACE(action);
        if (!Bar(action)) {
            names.clear();
            Play(action);
        }
        RunSeconds(after);
        EXPECT_EQ(shown(), body) << "torso, sword";
        EXPECT_EQ(names, heard);
    }
    actor->StopActionByName("keep");
    EXPECT_EQ(shown(), "00");
    EXPECT_EQ(names, "");
    // The tick that reaches an item whose end lies before its trigger hides and shows again.
    Play("blink");
    // A single tick goes from 0 to the trigger at 0.5 s. The body was still hidden by "keep",
    // which does not recover, so finding it enabled proves that the tick got as far as showing it.
    actor->ActionMan()->Update(0.5f);
    const Handle<SkinnedMeshRenderer> body = actor->Model()->Skeleton()->SkeletonRender;
    EXPECT_TRUE(body->Enabled());
    Play("torso");
    actor->ActionMan()->Update(0.3f);
    EXPECT_FALSE(body->Enabled()) << "it hides until its end time has passed";
    actor->ActionMan()->Update(0.02f);
    EXPECT_TRUE(body->Enabled());
}

TEST_F(ActionItemsTest, ALoopingSoundStopsWithItsActionAndIsQuieterNearby) {
    AddSound(Define("hum", "BUFF_LAYER", 0), 0)->Loop = true;
    Spawn();
    RUDavadoRoot::SoundMan()->SpecialFootStepId = 4;
    Play("hum");
    RunSeconds(0.5);
    const float far = Loudness();
    ASSERT_GT(far, 0.01f);
    actor->StopActionByName("hum");
    EXPECT_LT(Loudness(), 0.001f);

    UEActionParam near = Ask("hum");
    near.soundplaydistance = 30;
    actor->PlayAction(near);
    RunSeconds(0.5);
    // A ratio of two measurements, so that the level of the tone itself cancels out.
    EXPECT_NEAR(Loudness() / far, 0.25f, 0.05f);

    actor->StopActionByName("hum");
    // The sound is due at 0 s, so being hidden during the play is enough to lose it; becoming
    // visible right after does not make up for it.
    actor->Visible(false);
    Play("hum");
    actor->Visible(true);
    RunSeconds(0.5);
    EXPECT_LT(Loudness(), 0.001f) << "it was hidden when its time came";

    actor->StopActionByName("hum");
    RUDavadoRoot::EffectPool()->SetEffectAndSoundLv(actor->EntityType, EffectLV::NO_PLAY);
    Play("hum");
    RunSeconds(0.5);
    EXPECT_LT(Loudness(), 0.001f) << "sounds of its kind are off";
}

TEST_F(ActionItemsTest, FootstepsRepeatOnTheirOwnGroundAlsoWhenTheFirstPassWasSkipped) {
    const auto step = AddSound(Define("walk", "MOVE_LAYER", 1, "", true), 0.1f);
    step->LoopWithLogicBar = true;
    step->SpecialFootstepId = 5;
    Spawn();
    UEActionParam late = Ask("walk");
    // Starts at 0.9 s, past the step at 0.1 s, so the first pass never plays it.
    late.cliptimeInNormalize = 0.9f;
    actor->PlayAction(late);
    // Brings the walk to 1.16 s, beyond the step of its second pass. Nothing may sound, as the
    // ground does not yet match the item's footstep id of 5. A second later, at 2.16 s, the third
    // pass's step is 0.06 s old and its tone of 0.3 s can still be heard.
    RunSeconds(0.26);
    EXPECT_EQ(SoundCount(), 0);
    RUDavadoRoot::SoundMan()->SpecialFootStepId = 5;
    RunSeconds(1);
    EXPECT_GT(Loudness(), 0.01f);

    // A roll from 1 to 10 goes to the first path whose running sum reaches it, and what is left over to the first.
    const std::pair<List<int>, int> draws[] = {{{2, 2}, 800}, {{0, 10}, 0}, {{9, 1}, 900}};
    for (const auto& [weights, expectedFirsts] : draws) {
        int firsts = 0;
        for (int i = 0; i < 1000; ++i)
            firsts += UESoundCompAction::GetRandomIdx(weights) == 0;
        EXPECT_NEAR(firsts, expectedFirsts, 40) << weights[0] << ", " << weights[1];
    }
}

TEST_F(ActionItemsTest, OnlyASoundThatLoopsWithItsBarStartsOverAtEachPassWhereTheActorStandsAndAOneShotOutlivesIt) {
    AddSound(Define("chant", "BUFF_LAYER", 0.5f, "", true), 0.1f, 1)->LoopWithLogicBar = true;
    AddSound(Define("drone", "BUFF_LAYER", 0.5f, "", true), 0.1f, 1);
    Spawn();
    // The sound starts at 0.1 s; the second pass reaches it at 0.6 s, after the actor has moved.
    const std::tuple<std::string, float, Vector3> cases[] = {{"chant", 0.1f, {4, 0, 1}}, {"drone", 0.6f, {0, 0, 1}}};
    for (const auto& [name, clipTime, where] : cases) {
        SCOPED_TRACE(name);
        actor->Position({0, 0, 1});
        Play(name);
        RunSeconds(0.3);
        actor->Position({4, 0, 1});
        RunSeconds(0.4);
        const Ref<UEAudioClip> clip = Sounding();
        ASSERT_TRUE(clip);
        // The clock stands at 0.7 s. "chant" started over at 0.6 s and has played for 0.1 s at the
        // new place; "drone" has played on since 0.1 s, so for 0.6 s, at the old one.
        EXPECT_NEAR(clip->AudioSource->PlayTime(), clipTime, 0.05f);
        EXPECT_THAT(clip->Param.Position, IsNear(where, 0.001f));
        actor->StopActionByName(name);
        EXPECT_GT(Loudness(), 0.01f) << "a sound that does not loop plays out";
        // Waits for silence, as a tone still playing would be taken for a second sound in the next
        // case.
        RunUntil([] { return !Sounding(); });
    }
}

TEST_F(ActionItemsTest, ASoundThatLoopsWithItsBarStaysOutOfAPassInWhichItsActorIsHidden) {
    AddSound(Define("chant", "BUFF_LAYER", 0.5f, "", true), 0.1f, 1)->LoopWithLogicBar = true;
    Spawn();
    Play("chant");
    RunSeconds(0.3);
    actor->Visible(false);
    RunSeconds(0.4);
    const Ref<UEAudioClip> clip = Sounding();
    ASSERT_TRUE(clip);
    // At 0.7 s the first sound is 0.6 s old. Had the hidden pass started it over at 0.6 s, it
    // would be only 0.1 s old.
    EXPECT_GT(clip->AudioSource->PlayTime(), 0.5f) << "the first pass's sound plays on";
}

TEST_F(ActionItemsTest, AStoppedItemBeginsAfreshAndAPooledOneHoldsNothing) {
    AddSound(Define("hum", "BUFF_LAYER", 0.3f, "", true), 0.1f);
    Spawn();
    Play("hum");
    RunSeconds(0.4);
    const Ref<UELogicActionBar> bar = Bar("hum");
    // Holding the item here keeps it alive, so its fields can still be looked at after the bar has
    // let go of it.
    const Ref<UEActionBase> item = bar->GetActionBaseByType(bar->GetActionData(0));
    ASSERT_TRUE(item && item->Enable && item->IsNewActionData);
    actor->StopActionByName("hum");
    EXPECT_TRUE(!item->Enable && item->LocalTime == 0 && !item->IsNewActionData);
    RunUntil([] { return SoundCount() == 0 || !Sounding(); });
    // The loop's later passes would not sound: this one is a first pass again.
    Play("hum");
    RunSeconds(0.2);
    EXPECT_GT(Loudness(), 0.01f);

    actor->ActionMan()->Destroy();
    EXPECT_TRUE(!item->ActionData && !item->ActionBar && item->PlayTriggerTime == 0);
}

TEST_F(ActionItemsTest, AStoppedClipResumesAtTheShareOfTheActionPlayedOrNearTheEndOfALoop) {
    Define("slash", "SKILL_LAYER", 1, "skill");
    Define("walk", "MOVE_LAYER", 1, "run", true);
    Spawn();
    ScriptFixture lua;
    // Counts how often the actor asks for an action's clip. The hook stays for the whole test, so
    // each case sets the counter back first.
    ASSERT_TRUE(lua.Run("plays = 0 Hooks.After('RUDavado.UEActorEntity.PlayActionAnimation', "
                        "function() plays = plays + 1 end)"));
    const struct {
        const char* action;
        UEAnimatorLayer layer;
        const char* clip;
        double seconds;
        float resumesAt;
    } cases[] = {
        {"slash", UEAnimatorLayer::SkillLayer, "skill", 0.25, 0.25f},
        {"walk", UEAnimatorLayer::RunLayer, "run", 1.3, 0.99f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        ASSERT_TRUE(lua.Run("plays = 0"));
        ASSERT_TRUE(Play(c.action));
        RunSeconds(c.seconds);
        EXPECT_EQ(lua.Eval<int>("plays"), 1) << "a loop's later passes keep the clip it asked for";
        ASSERT_TRUE(actor->AnimatorComp->StopActionAnimation(Hash(c.clip)));
        actor->CheckAnimation();
        ASSERT_TRUE(Motion(c.layer)->IsPlaying());
        // After 0.25 s of a 1 s action the clip resumes at 0.25. The walk has passed its full
        // length at 1.3 s, so it resumes near the end, at 0.99, and not at the 0.3 it has reached
        // in its second pass.
        EXPECT_NEAR(Motion(c.layer)->NormalizedTime(), c.resumesAt, 0.03f);
        actor->StopActionByName(c.action);
    }
}

TEST_F(ActionItemsTest, AnActionDrivesItsWeaponWhichOpensByItselfOnLoad) {
    Define("open", "STANDBY_LAYER", 0, "idle")->GetActionData<UEActionAnimationData>()->isOpenAtEnd = true;
    // A length of 0 gives an action no end of its own: "open" still plays after more than a second
    // below, and "spin" needs the stop item to end it.
    Define("spin", "SKILL_LAYER", 0);
    ModelFile file = Hero::File();
    file.attachments[0].path = Publish("Fan", {.skeletons = {Hero::Asset("Sword.template")}, .nodes = {"Guard"}});

    const auto throwing = Define("throw", "SKILL_LAYER", 1);
    Add<UEActionEntityAttachActionData>(throwing)->LogicBar("spin");
    Add<UEActionAttachSurroundData>(throwing);
    Add<UEActionAttachHomingData>(throwing, 0.5f);
    const auto stop = Add<UEActionEntityAttachActionData>(throwing, 0.5f);
    stop->PlayOrStop = false;
    // The stop is limited to one layer, so it ends "spin" and spares "open", which plays on the
    // standby layer.
    stop->Layer("SKILL_LAYER");
    actor = LoadActor(Publish("Dancer", file));
    RunFrames(3);
    const Ref<UEActorEntity> fan = As<UEActorEntity>(Weapon()->ChildEntity());
    EXPECT_TRUE(fan->IsActionPlaying(Hash("open")));

    Play("throw");
    EXPECT_TRUE(fan->IsActionPlaying(Hash("spin")));
    EXPECT_TRUE(Weapon()->FollowType == ATTACH_FOLLOW_TYPE::SURROUND && Weapon()->ParentHangPoint == "CC_Stand");
    // Past both the items at 0.5 s and the action's end at 1 s, so the follow type seen below is
    // what the homing item left behind.
    RunSeconds(1.1);
    EXPECT_FALSE(fan->IsActionPlaying(Hash("spin")));
    EXPECT_TRUE(fan->IsActionPlaying(Hash("open"))) << "the stop was for another layer";
    EXPECT_EQ(Weapon()->FollowType, ATTACH_FOLLOW_TYPE::FLOAT) << "it stays after the action";
}

TEST_F(ActionItemsTest, ASoundIsAskedForWithTheItemsPitchLevelAndLimits) {
    const auto shout = AddSound(Define("shout", "SKILL_LAYER", 1), 0);
    shout->Volume = 0.5f;
    shout->Pitch = 1.5f;
    shout->LimitNum = 2;
    shout->LimitDuration = 3;
    Spawn();
    Play("shout");
    RunFrames();
    const auto& clips = RUDavadoRoot::SoundMan()->GetAudioByType(UE_SOUND_TYPE::SOUND_ACTION)->Clips();
    ASSERT_FALSE(clips.empty());
    const UEAudioParam param = clips.back()->Param;
    EXPECT_EQ(std::pair(param.Volume(), param.Pitch()), std::pair(0.5f, 1.5f));
    EXPECT_EQ(param.Level3D(), 0) << "a flat sound";
    EXPECT_EQ(std::pair(param.LimitNum(), param.LimitDuration()), std::pair(2, 3.0f));
}

TEST_F(ActionItemsTest, ACutSceneGivesActionSoundsItsDistances) {
    AddSound(Define("shout", "SKILL_LAYER", 1), 0)->Is3DLevel = true;
    Spawn();
    const Ref<UEAudioMan> audio = RUDavadoRoot::SoundMan();
    // Gives the distances of the newest action sound. The play is stopped before returning, so
    // that the next call begins the action anew and asks for a fresh sound.
    const auto heard = [&] {
        Play("shout");
        RunFrames();
        const UEAudioParam param = audio->GetAudioByType(UE_SOUND_TYPE::SOUND_ACTION)->Clips().back()->Param;
        EXPECT_EQ(param.Level3D(), 1);
        actor->StopActionByName("shout");
        return std::pair(param.MinDistance(), param.MaxDistance());
    };
    const auto plain = heard();
    audio->ForSequncer = true;
    audio->MinDistance = 2;
    audio->MaxDistance = 7;
    EXPECT_EQ(heard(), std::pair(2.0f, 7.0f));
    audio->ForSequncer = false;
    // The manager still holds the distances 2 and 7, so it is the flag that decides whether they
    // are used. The check after it rules out that the plain distances were 2 and 7 all along.
    EXPECT_EQ(heard(), plain);
    EXPECT_NE(plain, std::pair(2.0f, 7.0f));
}

TEST_F(ActionItemsTest, AHangItemWaitsUntilItsActionIsTheCurrentOne) {
    const auto throwing = Define("throw", "SKILL_LAYER", 2);
    Add<UEActionAttachHomingData>(throwing, 0.5f)->AttachedNode = "HH_Spine";
    const auto sheathe = Define("sheathe", "SKILL_LAYER", 2);
    Add<UEActionStartOprationData>(sheathe, 0.5f)->AttachedNode = "HH_Spine";
    Define("aim", "BUFF_LAYER", 0.8f);
    Spawn();
    for (const char* action : {"throw", "sheathe"}) {
        SCOPED_TRACE(action);
        // Played alone, the item may move the weapon at its time; after a stop it waits again.
        Play(action);
        RunSeconds(0.6);
        actor->StopAllChannelAction();
        // Puts the weapon back in the hand, since the first play has moved it to the spine and a
        // second move could not be seen otherwise.
        actor->Model()->ChangeAttacherHangPoint("RightHand", "HH_RightHandWeapon", "CC_Weapon",
                                                ATTACH_FOLLOW_TYPE::NONE);
        Play("aim");
        Play(action);
        // The item's time of 0.5 s has passed, but "aim" lasts until 0.8 s and is the current
        // action. At 0.85 s it is over, and the item must catch up though its time is long gone.
        RunSeconds(0.7);
        EXPECT_EQ(Weapon()->ParentHangPoint, "HH_RightHandWeapon") << "a higher action plays";
        RunSeconds(0.15);
        EXPECT_EQ(Current(), action);
        EXPECT_EQ(Weapon()->ParentHangPoint, "HH_Spine");
        actor->StopAllChannelAction();
    }
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(ActionItemsTest, AHiddenCarrierStillDrivesItsAttachedActor) {
    Define("open", "STANDBY_LAYER", 1, "idle");
    ModelFile file = Hero::File();
    file.attachments[0].path = Publish("Fan", {.skeletons = {Hero::Asset("Sword.template")}, .nodes = {"Guard"}});
    Add<UEActionEntityAttachActionData>(Define("wave", "SKILL_LAYER", 0.5f))->LogicBar("open");
    actor = LoadActor(Publish("Dancer", file));
    RunFrames(3);
    const Ref<UEActorEntity> fan = As<UEActorEntity>(Weapon()->ChildEntity());
    ASSERT_TRUE(fan);

    actor->Visible(false);
    Play("wave");
    EXPECT_TRUE(fan->IsActionPlaying(Hash("open")));
    // The carrier's action ends at 0.5 s, while "open" lasts 1 s and is at about 0.7 s, so it can
    // still be running only if the carrier's end did not stop it.
    RunSeconds(0.7);
    EXPECT_FALSE(actor->IsActionPlaying(Hash("wave")));
    EXPECT_TRUE(fan->IsActionPlaying(Hash("open"))) << "it outlives the carrier's action";
    // Asked for again while it plays, it goes on from where it is.
    const Ref<UELogicActionBar> open = fan->ActionMan()->GetAction(Hash("open"));
    // A play runs no time by itself, so an equal time on the same bar shows that the action was
    // neither replaced nor set back to 0.
    const float into = open->LocalTime();
    Play("wave");
    EXPECT_EQ(fan->ActionMan()->GetAction(Hash("open")), open);
    EXPECT_EQ(open->LocalTime(), into);
}

} // namespace
