/*
 * Plays cut-scenes written as JSON templates and checks what they leave behind: the running time,
 * the log, the state of actors and materials, and the pixels on a small screen. A test registers a
 * template, hands its path to the one shared cut-scene manager, and lets frames run until the
 * cut-scene has started or has reached a time. From there it reads state, or takes over by ticking
 * the manager, by setting times on the sequencer, or by running a Lua script against it. The start
 * is not immediate in a normal load, so the current sequencer is fetched only after a wait.
 * Because the manager outlives each test, the fixture releases it at the end.
 */
#include "action/ActionTest.h"
#include "action/items/UERoleEffectAction.h"
#include "attack/effect/UEEffect.h"
#include "attack/effect/UEEffectParam.h"
#include "audio/cutscene/DataComponent.h"
#include "audio/cutscene/KSSequencer.h"
#include "audio/cutscene/PreLoadMod.h"
#include "audio/cutscene/UEKSequencerMan.h"
#include "audio/cutscene/events/KSEventBase.h"
#include "audio/cutscene/events/PlaybackEvents.h"
#include "audio/cutscene/timelines/KSTimelineModAnimation.h"
#include "audio/cutscene/timelines/KSTimelineObjectPath.h"
#include "audio/cutscene/timelines/KSTimelineObserver.h"
#include "audio/cutscene/timelines/KSTimelineProperty.h"
#include "audio/sound/UEAudioMan.h"
#include "core/GOExtensions.h"
#include "host/animation/Animator.h"
#include "host/audio/AudioListener.h"
#include "host/object/Level.h"
#include "host/object/Scene.h"
#include "host/object/Time.h"
#include "host/render/MeshRenderer.h"
#include "host/render/PropertyBlock.h"
#include "render/camera/UECamera.h"
#include "render/material/UEMaterialMan.h"
#include "render/material/kinds/UEMaterialModelDissolve.h"
#include "resource/UEResourceMan.h"
#include "resource/builtin/UEEditAssetMan.h"
#include "support/RenderTest.h"
#include "support/ScriptFixture.h"

#include <filesystem>
#include <fmt/format.h>

namespace {

using namespace RUDavado;
using namespace Testing;

// A single component as JSON, pasted into templates as a format argument, which is why its braces
// are not doubled. One test switches the camera off by replacing the first character with an
// opening brace and a further field, so the text has to begin with the brace.
constexpr char kCamera[] = R"({"class": "Camera", "orthographic": true, "orthographicSize": 1, "clearMode": "Color",
                               "backgroundColor": [0, 0, 0, 1]})";

/// Cut-scenes that are played from C++, with the hero's action "wave" in "Model/Hero/Waving.mod.bytes".
class SequencerTest : public ActionTest {
protected:
    // The log is cleared last, so that lines written while the action is defined and the model
    // published are not counted by tests that compare the errors with an empty string.
    SequencerTest() {
        Define("wave", "SKILL_LAYER", 1, "wave");
        model = Publish("Waving");
        log.Clear();
    }
    // The manager is a single instance shared by the tests, so a cut-scene still running at the
    // end of one would otherwise be there when the next begins. That also covers tests that leave
    // early through a failed ASSERT.
    ~SequencerTest() override { player->ReleaseKSequencerMan(); }

    /// A cut-scene of `duration` seconds, with `root` further fields of its sequencer, and children.
    void Add(const std::string& name, float duration, const std::string& root, const std::string& children) const {
        // `root` is pasted straight after the duration, so it is either empty or begins with a
        // comma: a duration of 1 with `, "canSkip": false` becomes `"duration": 1, "canSkip":
        // false`. `children` is the inside of a JSON array, that is objects separated by commas
        // without the brackets. The template has to be added before Play asks for it by the same
        // name.
        AddContent("KSequencerData/" + name + ".template",
                   fmt::format(R"({{"name": "{}", "components": [{{"class": "KSSequencer", "duration": {}{}}}],
                                    "children": [{}]}})",
                               name, duration, root, children));
    }
    // The path separates its folders with "&" where AddContent uses "/", and it keeps the
    // extension, which the manager checks. After the call the cut-scene may still be loading, so
    // callers wait for IsPlaying or RunTo before they use the sequencer. Tests that need the
    // interface flag, a synchronous load or a parent call PlaySequencer themselves.
    void Play(const std::string& name, const Delegate<void()>& onFinished = nullptr) const {
        player->PlaySequencer("Assets&Resources&KSequencerData&" + name + ".template", 0, false, false, onFinished,
                              false, nullptr);
    }
    // Stops at the first frame at or past `seconds`, so the time reached can be a little later
    // than asked; tests that need exact values compute them from RunningTime. The check for a
    // current sequencer comes first because there is none before the load or after the end. A time
    // the cut-scene never reaches therefore gives false once the limit of 500 is used up.
    bool RunTo(float seconds) const {
        return RunUntil(
            [&] { return player->GetCurSequencer() && player->GetCurSequencer()->RunningTime() >= seconds; }, 500);
    }
    /// The events of one container on "Prop".
    static std::string Events(const std::string& events) {
        // Gives two siblings for the children of a cut-scene: the driven object "Prop" and the
        // container "C". An event named "Go" is then found at "C/Events/Go". An empty argument
        // gives a timeline without events, which is the plainest cut-scene that still has a
        // container.
        return R"({"name": "Prop"}, {"name": "C", "components": [{"class": "KSTimelineContainer", "affectedObject": "Prop"}],
                  "children": [{"name": "Events", "components": [{"class": "KSTimelineEvent"}], "children": [)" +
               events + "]}]}";
    }
    /// An actor under "PreLoad", and events of its container.
    std::string Actor(const std::string& events) const {
        // The actor is found at "PreLoad/Hero" and its events at "Acting/Events/<name>". Its
        // "wave" clip covers 0 to 0.3 s. `model` is read when this is called, so a test that
        // publishes another model has to assign it first. The events go in as an argument and not
        // as part of the format, so their braces stay as they are.
        return fmt::format(R"({{"name": "PreLoad", "children": [
                                 {{"name": "Hero", "components": [{{"class": "PreLoadMod", "ModPath": "{}"}}]}}]}},
                               {{"name": "Acting", "components": [
                                 {{"class": "KSTimelineContainer", "affectedObject": "PreLoad/Hero"}}], "children": [
                                 {{"name": "Actions", "components": [{{"class": "KSTimelineModAnimation",
                                   "animationsTracks": [{{"trackClipList": [
                                     {{"startTime": 0, "stateDuration": 0.3, "stateName": "wave"}}]}}]}}]}},
                                 {{"name": "Events", "components": [{{"class": "KSTimelineEvent"}}], "children": [{}]}}]}})",
                           model, events);
    }
    // Each step of the chain is used without a check, so it may be called only while a cut-scene
    // built with Actor is current. Tests take the entity once and keep it, because after the
    // cut-scene has stopped this way to it is gone.
    Ref<UEActorEntity> Entity() const {
        return player->GetCurSequencer()->FindBelow("PreLoad/Hero")->GetComponent<PreLoadMod>()->GetEntity();
    }

    // The same object in each test, whatever the test before it did with it. Its state, such as a
    // pause that was asked for, belongs to the manager and not to this fixture.
    const Ref<UEKSequencerMan> player = UEKSequencerMan::Instance();
    std::string model;
    // Counts finished callbacks. Where several cut-scenes follow each other their callbacks add 1,
    // 10 and 100, so that the sum tells which of them have ended: 11 means the first two, once
    // each.
    int ends = 0;
};

TEST_F(SequencerTest, ADataComponentIsAddedWithItsEntry) {
    const auto entry = New<Morrow::Data::DataBaseEntry>();
    const auto holder = SceneObject::Create("Holder");
    // The component comes back switched off with its data already in place, so it can be read or
    // set up further before it is enabled.
    const auto component = GOExtensions::AddDisabledComponentWithData<Morrow::Data::DataComponent>(holder, entry);
    EXPECT_EQ(component->Data, entry);
    EXPECT_FALSE(component->Enabled());
}

TEST_F(SequencerTest, AFireAndForgetEventIsProcessedNeitherBeforeNorAfterItsFiring) {
    // The volume curve has one key, 0.3 at time 0, and the event no duration. If the event were
    // processed before its time, the scale would already be 0.3 at one second, where it still has
    // to be 1. By 1.6 s the firing at 1.5 s has set it.
    Add("Volume", 2, "", Events(R"({"name": "Quiet", "components": [{"class": "KSAudioVolumeEvent", "firetime": 1.5,
                    "volume": {"keys": [[0, 0.3]]}}]})"));
    Play("Volume");
    ASSERT_TRUE(RunTo(1));
    EXPECT_FLOAT_EQ(RUDavadoRoot::SoundMan()->GetScaleVolume(UE_SOUND_TYPE::SOUND_BACKGROUND), 1);
    ASSERT_TRUE(RunTo(1.6f));
    EXPECT_FLOAT_EQ(RUDavadoRoot::SoundMan()->GetScaleVolume(UE_SOUND_TYPE::SOUND_BACKGROUND), 0.3f);
}

TEST_F(SequencerTest, TheEndRulesFinishReverseOrRunOn) {
    // One way to end: the further fields of a sequencer one second long, how many seconds are
    // ticked in all, and the state that has to follow.
    struct Case {
        const char* fields;
        float seconds;
        const char* expected;
        // 0.1 has no exact binary form, so sums of it only come near the end. The cases that have
        // to land exactly on an end use 0.25, which is exact: four steps make precisely 1.
        float step = 0.1f;
    };
    // Worked through for a length of 1: a camera transition of 0.5 s moves the end to 1.5, so 1.3
    // still runs and 1.7 has ended. A ping-pong at 1.3 has gone 0.3 back from the end, which gives
    // 0.7 at rate -1; at 2.3 it has turned again at 0 and stands at 0.3. A loop only drops the
    // whole second. Landing exactly on a bound counts as reaching it, in both directions.
    const Case cases[] = {
        {"", 1.3f, "ended"},
        {R"(, "NeedTrans": true, "CameraTransTime": 0.5)", 1.3f, "at 1.3, rate 1"},
        {R"(, "NeedTrans": true, "CameraTransTime": 0.5)", 1.7f, "ended"},
        {R"(, "isPingPongingSequence": true)", 1.3f, "at 0.7, rate -1"},
        {R"(, "isPingPongingSequence": true)", 2.3f, "at 0.3, rate 1"},
        {R"(, "isLoopingSequence": true)", 1.3f, "at 0.3, rate 1"},
        {R"(, "isNoStopSequence": true)", 1.3f, "at 1.3, rate 1"},
        {R"(, "playbackRate": 0)", 1.3f, "at 0, rate 0"},
        // Steps that land on the very end, or the very start backwards.
        {"", 1, "ended", 0.25f},
        {R"(, "runningTime": 0.5, "playbackRate": -1)", 0.5f, "ended", 0.25f},
        {R"(, "isLoopingSequence": true, "playbackRate": -1)", 0.5f, "at 0.5, rate -1", 0.25f},
        {R"(, "isPingPongingSequence": true, "playbackRate": -1)", 0.5f, "at 0.5, rate 1", 0.25f},
    };
    for (int i = 0; i < std::ssize(cases); ++i) {
        const Case& test = cases[i];
        SCOPED_TRACE(i);
        const std::string name = "Rules" + std::to_string(i);
        Add(name, 1, test.fields, Events(""));
        // Reset before each start, so nothing that the release of the case before may have called
        // is counted for this one.
        ends = 0;
        Play(name, [&] { ++ends; });
        ASSERT_TRUE(RunUntil([&] { return player->IsPlaying(); }));
        const Handle<Morrow::KSSequencer> sequencer = player->GetCurSequencer();
        // Ticks the manager directly and not through frames, so the step is exactly the chosen
        // one. The margin of 0.001 absorbs the rounding in the summed time; without it a sum
        // slightly below 1.3 would add a fourteenth step.
        for (float time = 0; time < test.seconds - 0.001f; time += test.step)
            player->Tick(test.step);
        // The sequencer is read only if the end has not been reported, since it may be gone
        // afterwards. The time is rounded to one decimal, so 0.70000005 reads as 0.7. Adding 0.0f
        // turns a negative zero into a plain one, which would otherwise print as "-0".
        const std::string state =
            ends == 1 ? "ended"
                      : fmt::format("at {:g}, rate {:g}", std::round(sequencer->RunningTime() * 10) / 10 + 0.0f,
                                    sequencer->PlaybackRate());
        EXPECT_EQ(state, test.expected);
        // Releases the case whether it has ended or would run on for ever, and lets frames pass
        // before the next one is loaded.
        player->ReleaseKSequencerMan();
        RunFrames();
    }
}

TEST_F(SequencerTest, TheTimelinesSeeTheTimeWithinTheTotalShiftedByTheReplayOffset) {
    // "Late" lies at 1.2 in a cut-scene of one second, out of reach for timelines that are held at
    // the end. "Early" at 0.5 shows that the timelines do run.
    Add("Shifted", 1, R"(, "isNoStopSequence": true)",
        Events(R"({"name": "Early", "components": [{"class": "KSMessageEvent", "firetime": 0.5, "message": "early"}]},
                  {"name": "Late", "components": [{"class": "KSMessageEvent", "firetime": 1.2, "message": "late"}]})"));
    Play("Shifted");
    ASSERT_TRUE(RunUntil([&] { return player->IsPlaying(); }));
    const Handle<Morrow::KSSequencer> sequencer = player->GetCurSequencer();
    // One that does not stop runs on past its end, while its timelines stay at the end.
    for (int i = 0; i < 15; ++i)
        player->Tick(0.1f);
    EXPECT_GT(sequencer->RunningTime(), 1.4f);
    EXPECT_EQ(log.Count("early"), 1);
    EXPECT_EQ(log.Count("late"), 0);

    // An offset moves what the timelines see, for a time that is set and in each update.
    sequencer->Stop();
    // The time is first kept within the total and then shifted. Set to 0.1, the timelines see 0.7,
    // past "Early" at 0.5, which fires a second time. The update by 0.6 brings the time to 0.7 and
    // the timelines to 1.3, past "Late" at 1.2. If the sum were limited to the length of 1, "Late"
    // could not fire.
    sequencer->replayTimeDelta = 0.6f;
    sequencer->SetPlaybackTime(0.1f);
    // Setting a time after a stop already counts as a start, without a call of Play.
    EXPECT_TRUE(sequencer->HasSequenceBeenStarted());
    EXPECT_EQ(log.Count("early"), 2);
    sequencer->Play();
    sequencer->UpdateSequencer(0.6f);
    EXPECT_EQ(log.Count("late"), 1);
}

TEST_F(SequencerTest, EventsFireOnlyForwardsAndAreUndoneAndEndedFromTheirVeryTimesLatestFirst) {
    // "Prop" is switched off at 0.5 and on again at 1. "Lamp" is switched off at 1 for a quarter
    // of a second, so its state is put back at 1.25. The event of "Idle" lies at 0.2, on the way
    // of several of the jumps below, and tells whether a container that is switched off still
    // drives its events.
    Add("Switches", 2, "", R"({"name": "Prop"}, {"name": "Lamp"},
        {"name": "C", "components": [{"class": "KSTimelineContainer", "affectedObject": "Prop"}], "children": [
          {"name": "Events", "components": [{"class": "KSTimelineEvent"}], "children": [
            {"name": "Off", "components": [{"class": "KSEnableObjectEvent", "firetime": 0.5}]},
            {"name": "On", "components": [{"class": "KSEnableObjectEvent", "firetime": 1, "enable": true}]}]}]},
        {"name": "D", "components": [{"class": "KSTimelineContainer", "affectedObject": "Lamp"}], "children": [
          {"name": "Events", "components": [{"class": "KSTimelineEvent"}], "children": [
            {"name": "Brief", "components": [{"class": "KSEnableObjectEvent", "firetime": 1, "duration": 0.25}]}]}]},
        {"name": "Idle", "components": [{"class": "KSTimelineContainer", "affectedObject": "Lamp"}],
         "children": [{"name": "Events", "components": [{"class": "KSTimelineEvent"}], "children": [
            {"name": "Never", "components": [{"class": "KSMessageEvent", "firetime": 0.2, "message": "idle"}]}]}]})");
    Play("Switches");
    ASSERT_TRUE(RunUntil([&] { return player->IsPlaying(); }));
    const Handle<Morrow::KSSequencer> sequencer = player->GetCurSequencer();
    const Handle<Transform> prop = sequencer->FindBelow("Prop"), lamp = sequencer->FindBelow("Lamp");
    std::string seen;
    // Jumps to a time and notes whether the two objects are active, "Prop" first, so that the
    // whole walk can be compared as one string.
    const auto at = [&](float time) {
        sequencer->SetPlaybackTime(time);
        seen += fmt::format("{} {} | ", prop->OwnObject().ActiveSelf(), lamp->OwnObject().ActiveSelf());
    };
    sequencer->Stop();
    sequencer->FindBelow("Idle")->OwnObject().SetActive(false);
    // Moving at a negative rate fires nothing: at 0.7 the switch at 0.5 has been passed, yet
    // "Prop" is still on.
    sequencer->SetPlaybackRate(-1);
    at(0.7f);
    sequencer->Stop();
    sequencer->SetPlaybackRate(1);
    // The events act at exactly their own times. Arriving at 0.5 switches "Prop" off, and going
    // back to 0.3 undoes it. Arriving at 1.25 passes both switches of "Prop" and is also the very
    // end of the one for "Lamp", so both are on.
    at(0.5f);
    at(0.3f);
    at(1.25f);
    // Going back over both switches shows the order. Undoing "On" first gives back the off state
    // it found, then undoing "Off" gives back on. The other way round "Prop" would be left off.
    at(0.1f);
    EXPECT_EQ(seen, "true true | false true | true true | true true | true true | ");
    EXPECT_EQ(log.Count("idle"), 0) << "an inactive container drives nothing";
}

TEST_F(SequencerTest, WithoutACutSceneNothingCanBeSkippedAndABadPathIsLogged) {
    // The answers while nothing is playing: no skip, data set 0, and no text, since Init fails
    // here and logs that its strings could not be loaded.
    EXPECT_FALSE(player->IsCurSequencerCanSkip());
    EXPECT_EQ(player->GetShowDataSet(), 0);
    EXPECT_FALSE(player->Init(nullptr, nullptr));
    EXPECT_TRUE(log.Contains("ksequencer_text string load error!"));
    EXPECT_FALSE(player->GetString("any"));

    // Both fields are passed through by the manager. The skip stays refused as before, but now
    // because the cut-scene says so, and the data set changes from 0 to 2.
    Add("Shown", 1, R"(, "canSkip": false, "showDataSet": 2)", Events(""));
    Play("Shown", [&] { ++ends; });
    ASSERT_TRUE(RunUntil([&] { return player->IsPlaying(); }));
    EXPECT_FALSE(player->IsCurSequencerCanSkip());
    EXPECT_EQ(player->GetShowDataSet(), 2);

    // A path that does not end in ".template" is refused, but the call still ends the cut-scene
    // that was playing: its callback brings `ends` to 1 at once. The callback given with the bad
    // path would add 10, and the sum is still 1 two seconds later.
    player->PlaySequencer(
        "Assets&Resources&KSequencerData&Shown.prefab", 0, false, false, [&] { ends += 10; }, false, nullptr);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(log.Contains("the path is Error.Assets&Resources&KSequencerData&Shown.prefab"));
    RunSeconds(2);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(player->GetCurSequencer());
}

TEST_F(SequencerTest, AScriptSetsTheTimeOrSkipsAndEventsOnTheWayFireOnce) {
    // Four events lie before 1.6 and differ in one thing each. "Early" and "Quiet" do not ask to
    // fire on a skip, "Skipped" does, and "Deep" does too but sits one level lower, inside
    // "Group".
    Add("Jumps", 2, "",
        Events(R"({"name": "Early", "components": [{"class": "KSMessageEvent", "firetime": 0.5, "message": "early"}]},
                  {"name": "Skipped", "components": [{"class": "KSMessageEvent", "firetime": 1.2, "message": "skipped",
                   "fireOnSkip": true}]},
                  {"name": "Quiet", "components": [{"class": "KSMessageEvent", "firetime": 1.4, "message": "quiet"}]},
                  {"name": "Group", "children": [{"name": "Deep", "components": [{"class": "KSMessageEvent",
                   "firetime": 1.1, "message": "deep", "fireOnSkip": true}]}]})"));
    Play("Jumps");
    ASSERT_TRUE(RunUntil([&] { return player->IsPlaying(); }));
    ScriptFixture lua;
    lua.Set("sequencer", player->GetCurSequencer());
    // A skip fires only what asks for it, directly below the timeline.
    ASSERT_TRUE(lua.Run("sequencer:SkipTimelineTo(1.6)"));
    // A skip is only noted when it is asked for and carried out by the next update, so a frame has
    // to pass first. That frame may also add its own step, hence the tolerance of 0.03.
    RunFrames();
    EXPECT_NEAR(player->GetCurSequencer()->RunningTime(), 1.6f, 0.03f);
    EXPECT_EQ(log.Count("early") + log.Count("quiet") + log.Count("deep"), 0);
    EXPECT_EQ(log.Count("skipped"), 1);

    // A time that is set plays everything on the way there; it stays within the duration.
    ASSERT_TRUE(lua.Run("sequencer:Pause() sequencer.RunningTime = 0.3 sequencer.RunningTime = 5"));
    // From 1.6 the script goes back to 0.3 and then asks for 5, which is limited to the duration
    // of 2. On that way "Early" and "Quiet" fire for the first time and "Skipped" for the second,
    // whether or not they ask to fire on a skip. The sequencer is paused throughout, so no frame
    // adds to the time.
    EXPECT_FLOAT_EQ(player->GetCurSequencer()->RunningTime(), 2);
    EXPECT_EQ(log.Count("early"), 1);
    EXPECT_EQ(log.Count("skipped"), 2);
    EXPECT_EQ(log.Count("quiet"), 1);
    // The lower bound holds as well: -1 becomes 0.
    ASSERT_TRUE(lua.Run("sequencer.RunningTime = -1"));
    EXPECT_FLOAT_EQ(player->GetCurSequencer()->RunningTime(), 0);
}

TEST_F(SequencerTest, ASkipAskedForWhileStoppedStartsPlaybackAndANegativeFrameAdvancesAHundredth) {
    // "Late" is placed at 0.505 so that it falls between the two updates, which stand at 0.500 and
    // 0.510. "Passed" asks to fire on a skip, so only the pause keeps it quiet.
    Add("Steps", 2, "", Events(R"({"name": "Late", "components": [{"class": "KSMessageEvent", "firetime": 0.505,
                                   "message": "late"}]},
                                  {"name": "Passed", "components": [{"class": "KSMessageEvent", "firetime": 1,
                                   "message": "passed", "fireOnSkip": true}]})"));
    Play("Steps");
    ASSERT_TRUE(RunUntil([&] { return player->IsPlaying(); }));
    ScriptFixture lua;
    lua.Set("sequencer", player->GetCurSequencer());
    // The result reads in steps. After the stop nothing plays. The skip starts playback but leaves
    // the time at 0 until the first update, which moves it to 0.5 and adds nothing. The second
    // update has a negative frame, counted as 0.01, and gives 0.510. After a pause the skip to 1.5
    // is still carried out, but playback stays off.
    EXPECT_EQ(lua.Eval<std::string>(R"(
        sequencer:Stop()
        local seen = {tostring(sequencer.IsPlaying)}
        sequencer:SkipTimelineTo(0.5)
        seen[#seen + 1] = tostring(sequencer.IsPlaying) .. " " .. sequencer.RunningTime
        sequencer:UpdateSequencer(-1)
        seen[#seen + 1] = string.format("%.3f", sequencer.RunningTime)
        sequencer:UpdateSequencer(-1)
        seen[#seen + 1] = string.format("%.3f", sequencer.RunningTime)
        -- Away from the start a skip does not play, and what it passes fires only while playing.
        sequencer:Pause()
        sequencer:SkipTimelineTo(1.5)
        sequencer:UpdateSequencer(0)
        seen[#seen + 1] = tostring(sequencer.IsPlaying) .. " " .. sequencer.RunningTime
        return table.concat(seen, " | "))"),
              "false | true 0 | 0.500 | 0.510 | false 1.5");
    EXPECT_EQ(log.Count("late"), 1);
    EXPECT_EQ(log.Count("passed"), 0);
}

TEST_F(SequencerTest, ScriptsDriveAndEditASequencer) {
    // The transition lengthens the cut-scene: the script reads a total of 2 + 0.5 = 2.5, while a
    // time that is set is limited to the duration of 2.
    Add("Driven", 2, R"(, "NeedTrans": true, "CameraTransTime": 0.5, "canSkip": false, "showDataSet": 1)", Events(""));
    Play("Driven");
    ASSERT_TRUE(RunUntil([&] { return player->IsPlaying(); }));
    ScriptFixture lua;
    lua.Set("sequencer", player->GetCurSequencer());
    // Asking for 9 therefore gives 2 and is not complete, because the transition still lies ahead.
    // A skip to 0 is no skip: from 0.5 the update by 1 arrives at 1.5. A new container can be made
    // for "Prop" although "C" already drives it, and it is named after the object. Once it is
    // deleted, only "C" is counted.
    EXPECT_EQ(
        lua.Eval<std::string>(R"(
        local s = sequencer
        local seen = {s.TotalLength, tostring(s.CanSkip), s.ShowDataSet, tostring(s.HasSequenceBeenStarted),
            tostring(s.IsLooping or s.IsPingPonging or s.IsNoStop), tostring(s:GetStartCamera())}
        s:Stop()
        seen[#seen + 1] = tostring(s.HasSequenceBeenStarted) .. s.RunningTime
        s:SetPlaybackTime(9)
        seen[#seen + 1] = s.RunningTime .. " " .. tostring(s.IsComplete)
        s:SetPlaybackTime(0.5) s:Play() s:SkipTimelineTo(0) s:UpdateSequencer(1) s:PreLoadEffect()
        seen[#seen + 1] = tostring(s.IsPlaying and not s.IsComplete) .. " " .. s.RunningTime
        seen[#seen + 1] = s.UIRoot.Name .. " " .. s.Skeletal2DRoot.Name .. " " .. s:FindAnywhere("Prop").Name

        local prop = s:FindBelow("Prop")
        local made = s:CreateNewTimelineContainer(prop)
        seen[#seen + 1] = tostring(s:HasTimelineContainerFor(prop) and s:GetTimelineContainerFor(prop) ~= nil)
        seen[#seen + 1] = made:GetSceneObject().Name
        s:DeleteTimelineContainer(made) s:RemoveObservedObject(prop) s:ResetCachedData()
        seen[#seen + 1] = #s.TimelineContainers
        return table.concat(seen, " | "))"),
        "2.5 | false | 1 | true | false | nil | false0 | 2 false | true 1.5 | UI Root DB Prop | true | Timelines for "
        "Prop | 1");
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(SequencerTest, BadTracksAndEventsWithoutAnObjectAreLoggedOrLeftAlone) {
    // Three faults that must not stop the cut-scene: a property that Transform does not have, a
    // component that "Prop" does not have, and a container whose object is nowhere in the scene.
    Add("Broken", 0.5f, "",
        R"({"name": "Prop"},
           {"name": "C", "components": [{"class": "KSTimelineContainer", "affectedObject": "Prop"}], "children": [
             {"name": "Grow", "components": [{"class": "KSTimelineProperty", "propertyList": [
               {"componentType": "Transform", "propertyName": "Nothing", "curves": [{"keys": [[0, 1]]}]},
               {"componentType": "Camera", "propertyName": "depth", "curves": [{"keys": [[0, 1]]}]}]}]}]},
           {"name": "Lost", "components": [{"class": "KSTimelineContainer", "affectedObjectPath": "Nowhere"}],
            "children": [{"name": "Events", "components": [{"class": "KSTimelineEvent"}], "children": [
              {"name": "Never", "components": [{"class": "KSMessageEvent", "firetime": 0.1, "message": "never"}]}]}]})");
    Play("Broken", [&] { ++ends; });
    ASSERT_TRUE(RunUntil([&] { return ends == 1; }, 100));
    // A track that cannot be driven is reported once, not again in each of the frames that follow.
    // The container without an object gets none of its events fired.
    EXPECT_EQ(log.Count("The cut-scene cannot drive Transform.Nothing of Prop"), 1);
    EXPECT_EQ(log.Count("The cut-scene cannot drive Camera.depth of Prop"), 1);
    EXPECT_EQ(log.Count("never"), 0);
}

/// Cameras that keep what they drew know of changes to a renderer's fields by their count: a track that drives one
/// counts as a change of it in each frame that it writes it.
TEST_F(SequencerTest, ATrackThatDrivesARenderersFieldCountsAsAChangeOfIt) {
    Add("Order", 2, "",
        R"({"name": "Prop", "components": [{"class": "MeshRenderer"}]},
           {"name": "C", "components": [{"class": "KSTimelineContainer", "affectedObject": "Prop"}], "children": [
             {"name": "Sort", "components": [{"class": "KSTimelineProperty", "propertyList": [
               {"componentType": "MeshRenderer", "propertyName": "sortingOrder", "curves": [{"keys": [[0, 3]]}]}]}]}]})");
    Play("Order");
    ASSERT_TRUE(RunTo(0.1f));
    const auto renderer = player->GetCurSequencer()->FindBelow("Prop")->GetComponent<MeshRenderer>();
    EXPECT_EQ(renderer->sortingOrder, 3);
    // The field is changed by hand first and the count is read after it, so the rise seen below
    // cannot come from this assignment. The track writes 3 in each frame, even though its curve
    // has only one key, and so puts the value back.
    renderer->sortingOrder = 0;
    const uint64_t changes = FieldChanges::Count();
    ASSERT_TRUE(RunTo(0.2f));
    EXPECT_EQ(renderer->sortingOrder, 3);
    EXPECT_GT(FieldChanges::Count(), changes);
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(SequencerTest, APathClampsAnyWayAlongItToItsEnds) {
    const auto path = SceneObject::Create("Path")->AddComponent<Morrow::KSTimelineObjectPath>();
    // An L-shaped path, along x and then along z, so that its two ends differ in both coordinates
    // and cannot be mixed up.
    path->keyframes = {{0, 0, 0}, {1, 0, 0}, {1, 0, 2}};
    // A value that is not a number compares as false with everything, so an ordinary clamp would
    // hand it on and the point would be no number either. Here it counts as the start of the path,
    // like negative infinity and -1.
    const float nan = std::numeric_limits<float>::quiet_NaN(), huge = std::numeric_limits<float>::infinity();
    for (const auto& [way, x, z] : {std::tuple{nan, 0, 0}, {-huge, 0, 0}, {-1.0f, 0, 0}, {1.0f, 1, 2}, {huge, 1, 2}}) {
        SCOPED_TRACE(way);
        EXPECT_EQ(path->PointAt(way), Vector3(x, 0, z));
    }
}

TEST_F(SequencerTest, AnEventCanPlayAnotherSequencer) {
    Add("Starter", 1, "",
        Events(R"({"name": "Go", "components": [{"class": "KSPlaySequenceEvent", "firetime": 0.2}]})"));
    // The second sequencer stands in the scene on its own, outside the template, so the event
    // cannot name it in its JSON and gets it from here.
    const Handle<SceneObject> other = Testing::Spawn(R"({"name": "Other", "components": [{"class": "KSSequencer"}]})");
    Play("Starter");
    ASSERT_TRUE(RunUntil([&] { return player->IsPlaying(); }));
    // Set as soon as the cut-scene plays, because the event reads it when it fires at 0.2.
    player->GetCurSequencer()->FindBelow("C/Events/Go")->GetComponent<Morrow::KSPlaySequenceEvent>()->sequence =
        other->GetComponent<Morrow::KSSequencer>();
    EXPECT_FALSE(other->GetComponent<Morrow::KSSequencer>()->IsPlaying());
    ASSERT_TRUE(RunTo(0.3f));
    EXPECT_TRUE(other->GetComponent<Morrow::KSSequencer>()->IsPlaying());
}

TEST_F(SequencerTest, ASequencerOnItsOwnStepsItsPhysicsFinelyOnlyUntilItEnds) {
    // Spawned directly and driven by hand, so the manager has no part in what happens to the
    // physics step.
    const auto alone = Testing::Spawn(R"({"name": "Alone", "components": [{"class": "KSSequencer", "duration": 1}]})")
                           ->GetComponent<Morrow::KSSequencer>();
    alone->Play();
    // The fixed step is global: playing makes it 0.01, and completing makes it 0.05. The update by
    // 2 passes the duration of 1 in one go, so the end has to be handled inside that call.
    EXPECT_FLOAT_EQ(Time::FixedDelta(), 0.01f);
    alone->UpdateSequencer(2);
    EXPECT_TRUE(alone->IsComplete());
    EXPECT_FLOAT_EQ(Time::FixedDelta(), 0.05f);
}

TEST_F(SequencerTest, ALoopOfNoLengthRestartsABoundedNumberOfTimesInAnUpdate) {
    // A pass of no length uses up none of the frame's time, so a loop that went on until the time
    // was spent would never return. The event at 0 fires once in each pass and so counts the
    // restarts.
    Add("Empty", 0, R"(, "isLoopingSequence": true)",
        Events(R"({"name": "Tick", "components": [{"class": "KSMessageEvent", "firetime": 0, "message": "tick"}]})"));
    Play("Empty");
    ASSERT_TRUE(RunUntil([&] { return player->IsPlaying(); }));
    RunFrames(3);
    EXPECT_TRUE(player->GetCurSequencer()->IsPlaying());
    // Three frames give more than three ticks, so one update does restart several times, and fewer
    // than 100, so there is a limit to it.
    EXPECT_GT(log.Count("tick"), 3);
    EXPECT_LT(log.Count("tick"), 100);
}

TEST_F(SequencerTest, ALongFrameAdvancesTheCutSceneByAThirtiethOfASecond) {
    // Five seconds long, so that neither of the large steps below comes near the end, where other
    // rules apply.
    Add("Long", 5, "", Events(""));
    Play("Long");
    ASSERT_TRUE(RunUntil([&] { return player->IsPlaying(); }));
    const float before = player->GetCurSequencer()->RunningTime();
    // A frame of 0.6 s is cut down to 0.033, so that a hitch does not jump over part of the
    // cut-scene. The frame of 0.5 s after it is still taken whole, which gives 0.033 + 0.5 = 0.533
    // in all.
    player->Tick(0.6f);
    EXPECT_NEAR(player->GetCurSequencer()->RunningTime() - before, 0.033f, 1e-5f);
    player->Tick(0.5f);
    EXPECT_NEAR(player->GetCurSequencer()->RunningTime() - before, 0.533f, 1e-5f);
}

TEST_F(SequencerTest, APartDestroyedWhilePlayingIsLoggedAndPassedOver) {
    Add("Torn", 2, "", Events(""));
    Play("Torn");
    ASSERT_TRUE(RunUntil([&] { return player->IsPlaying(); }));
    const auto sequencer = player->GetCurSequencer();
    // Fetched while the cut-scene is whole, since the log lines below begin with this path.
    const std::string path = player->SequencePath();
    // Pausing goes through the containers and their timelines. A part destroyed from outside is
    // met there as an empty entry, which is logged and passed over. First the timeline goes and
    // then its container, because without the container the timeline would not be reached at all.
    Objects::DestroyNow(sequencer->FindBelow("C/Events")->GetSceneObject());
    sequencer->Pause();
    EXPECT_EQ(log.Count(path + " timeline is null"), 1);
    Objects::DestroyNow(sequencer->FindBelow("C")->GetSceneObject());
    sequencer->Pause();
    EXPECT_EQ(log.Count(path + " timelineContainer is null"), 1);
    log.Clear();
}

TEST_F(SequencerTest, APauseAskedForBeforeTheStartHoldsThisAndLaterCutScenesUntilAResume) {
    Add("Short", 0.2f, "", Events(""));
    Play("Short", [&] { ++ends; });
    // Asked for right after Play, before the cut-scene has started, so the manager has to remember
    // it. IsPlaying becomes true all the same; what shows the pause is the time, still 0 after
    // half a second, although the cut-scene lasts only 0.2 s.
    player->PauseCurSequencer();
    ASSERT_TRUE(RunUntil([&] { return player->IsPlaying(); }));
    RunSeconds(0.5);
    EXPECT_EQ(player->GetCurSequencer()->RunningTime(), 0);

    // Starting another cut-scene ends the held one at once, which brings `ends` to 1. The pause is
    // not used up by that and holds the new one too.
    Play("Short", [&] { ends += 10; });
    EXPECT_EQ(ends, 1);
    ASSERT_TRUE(RunUntil([&] { return player->IsPlaying(); }));
    RunSeconds(0.5);
    EXPECT_EQ(player->GetCurSequencer()->RunningTime(), 0);
    // After the resume the second one runs out and adds 10, which makes 11. The third then plays
    // without a further resume and makes 111.
    player->ResumeCurSequencer();
    EXPECT_TRUE(RunUntil([&] { return ends == 11; }, 50));
    Play("Short", [&] { ends += 100; });
    EXPECT_TRUE(RunUntil([&] { return ends == 111; }, 50)) << "the next one plays";
}

TEST_F(SequencerTest, TheManagerKeepsWhatAScriptAskedForOnlyForItsCutScene) {
    // Written out and not made with Add, because the root needs a position of its own, which has
    // to lose against that of the parent below.
    AddContent("KSequencerData/Placed.template",
               R"({"name": "Placed", "position": [1, 2, 3], "components": [{"class": "KSSequencer", "duration": 0.3}],
                   "children": [)" +
                   Actor("") + "]}");
    // The true after the 0 asks for the interface to be shown. With an empty path it must not
    // stick, or the next cut-scene would inherit it.
    player->PlaySequencer(
        "", 0, true, false, [&] { ++ends; }, true, nullptr);
    EXPECT_EQ(log.Errors(), "") << "an empty path asks for nothing";
    EXPECT_FALSE(player->IsShowUI());

    const auto holder = SceneObject::Create("Holder");
    // The template says (1, 2, 3) and the parent stands at (5, 0, 0). The root ends up exactly on
    // the parent, so its own position is dropped and not added, which would give (6, 2, 3).
    holder->GetTransform()->Position({5, 0, 0});
    player->PlaySequencer(
        "Assets&Resources&KSequencerData&Placed.template", 0, true, false, [&] { ++ends; }, false,
        holder->GetTransform());
    ASSERT_TRUE(RunUntil([&] { return player->IsPlaying(); }));
    EXPECT_TRUE(player->IsShowUI());
    EXPECT_FALSE(Entity()->HasShadow());
    const Handle<Transform> root = player->GetCurSequencer()->GetTransform();
    EXPECT_EQ(root->Parent(), holder->GetTransform());
    EXPECT_THAT(root->Position(), IsAt(5, 0, 0));
    EXPECT_EQ(root->GetSceneObject()->Name(), "Placed");
    // With the end of the cut-scene the request for the interface is forgotten too.
    EXPECT_TRUE(RunUntil([&] { return ends == 1; }, 100));
    EXPECT_FALSE(player->IsShowUI());
}

TEST_F(SequencerTest, ACutSceneOutlivesALevelLoad) {
    Add("Lasting", 5, "", Events(""));
    Play("Lasting");
    ASSERT_TRUE(RunUntil([&] { return player->IsPlaying(); }));
    // Entered as a single level, which replaces the one the cut-scene was started in. It lasts 5
    // s, so if it is gone after these frames the level took it along and it did not simply end.
    Level::Enter("Next", {}, LevelLoadMode::Single);
    RunFrames();
    ASSERT_TRUE(player->GetCurSequencer());
    EXPECT_TRUE(player->IsPlaying());
}

TEST_F(SequencerTest, AnActorWithoutThePlayersEntityLoadsItsOwnModelDyedPartByPartAndIsParentedAnewAfterAReload) {
    // An actor built by hand, without a cut-scene around it, so that each step of its life can be
    // called on its own.
    const Handle<SceneObject> holder = SceneObject::Create("Stand-in");
    const Handle<PreLoadMod> actor = holder->AddComponent<PreLoadMod>();
    actor->ModPath = model;
    actor->isHostPlayer = true;
    actor->isNoUsePool = true;
    // The number before each pair of colours says how many of them count: two for the body, one
    // for the head. Since no entity of the player is given, the other model's path is not used and
    // the actor keeps its own ModPath.
    actor->SetHostPlayerInfo("Assets&Resources&Model&Hero&Other.mod.bytes", nullptr, 2, Color::Red(), Color::Green(), 1,
                             Color::Blue(), Color::White());
    EXPECT_EQ(actor->GetModPath(), model);
    actor->LoadModel(true, false);
    const Ref<UEActorEntity> entity = actor->GetEntity();
    ASSERT_TRUE(entity && actor->isLoaded);
    // The colour of a part's first material. A part without materials gives a clear colour, which
    // is none of the dyes, so it cannot pass for a dyed one in the comparisons for equality.
    const auto tint = [&](SkinModelType part, const char* name) {
        const auto materials = entity->GetSkinInstanceMaterials(static_cast<int>(part));
        return materials && !materials->empty() ? (*materials)[0]->GetColor(name) : Color::Clear();
    };
    EXPECT_EQ(tint(SkinModelType::Body, "_tintColor1"), Color::Red());
    EXPECT_EQ(tint(SkinModelType::Body, "_tintColor2"), Color::Green());
    EXPECT_EQ(tint(SkinModelType::Head, "_tintColor1"), Color::Blue());
    EXPECT_NE(tint(SkinModelType::Head, "_tintColor2"), Color::White()) << "a dye of one colour";

    actor->ResetTransform();
    // Taken from its holder by hand, so that only the steps that follow can put it back.
    entity->Parent(nullptr);
    // The message of a finished load: of kind ENTITY, with everything loaded and successful. It
    // stands for a reload, after which ResetTransform has to attach the entity to its holder
    // again.
    UEEntityMessageParam reloaded;
    reloaded.LoadType = UEMODEL_TYPE::ENTITY;
    reloaded.IsAllLoaded = reloaded.LoadSuccess = true;
    actor->OnModelLoaded(reloaded);
    actor->ResetTransform();
    EXPECT_EQ(entity->Parent(), holder->GetTransform());

    actor->DestroyModel();
    // If the entity had gone back to the pool, a request for the same model could return that very
    // one.
    EXPECT_NE(Pool()->LoadActorEntity(Request(model)), entity) << "it was asked for as not reusable";

    // Now an entity of the player is given, so its path wins over the actor's own. Destroying the
    // model drops that entity again, and GetModPath falls back to `model`.
    actor->SetHostPlayerInfo(Hero::kModel, LoadActor(Hero::kModel, {5, 0, 0}), 0, Color(), Color(), 0, Color(),
                             Color());
    EXPECT_EQ(actor->GetModPath(), Hero::kModel);
    actor->LoadModel(true, false);
    actor->DestroyModel();
    EXPECT_EQ(actor->GetModPath(), model) << "the player's entity is forgotten with the model";
}

TEST_F(SequencerTest, AnActorThatFailsToLoadEndsTheCutSceneWithALine) {
    // The path has the usual form, but no such model was published, so only the load itself can
    // fail.
    Add("Missing", 1, "",
        R"({"name": "PreLoad", "children": [{"name": "Ghost", "components": [
              {"class": "PreLoadMod", "ModPath": "Assets&Resources&Model&Hero&Ghost.mod.bytes"}]}]})");
    Play("Missing", [&] { ++ends; });
    // A failed load still calls the finished callback, so a caller that waits for the end is not
    // left hanging. The object made for the cut-scene is gone a frame later.
    EXPECT_TRUE(RunUntil([&] { return ends == 1; }, 100));
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(log.Contains("Ghost.mod.bytes"));
    RunFrames();
    EXPECT_FALSE(SceneObject::Find("Missing"));
}

TEST_F(SequencerTest, ASynchronousCutSceneHasItsActorAndEffectsBeforeItsFirstFrame) {
    AddContent("Effect/Glow.template", R"({"children": [{"name": "Glow"}],
                                           "components": [{"class": "UEEffectSetting", "LifeTime": 5}]})");
    // The actor's action shows an effect of its own.
    AddContent("Effect/Spark.template", R"({"children": [{"name": "Spark"}],
                                            "components": [{"class": "UEEffectSetting", "LifeTime": 1}]})");
    // The base class has to be named, because the fixture's own Add hides the one of ActionTest.
    // The action is defined again with an effect and published as another model, and `model` is
    // set before Actor reads it.
    ActionTest::Add<UEActionRoleEffectData>(Define("wave", "SKILL_LAYER", 1, "wave"))->EffectName =
        "Assets&Resources&Effect&Spark.template";
    model = Publish("Sparking");
    const Ref<UEEditAssetMan> assets = RUDavadoRoot::ResMgr()->EditAssetMan();
    // Neither effect may be loaded yet, or finding them loaded later would say nothing about this
    // cut-scene.
    ASSERT_FALSE(assets->HasAssetLoaded("Assets&Resources&Effect&Spark.template") ||
                 assets->HasAssetLoaded("Assets&Resources&Effect&Glow.template"));
    Add("AtOnce", 1, "", Actor(R"({"name": "Glow", "components": [{"class": "KSSceneEffectEvent", "firetime": 0.1,
                  "EffectPath": "Assets&Resources&Effect&Glow.template"}]})"));
    // The second flag after the 0 asks for a synchronous load. The sequencer and its actor are
    // there when the call returns, while playback itself begins only with the next frames.
    player->PlaySequencer(
        "Assets&Resources&KSequencerData&AtOnce.template", 0, false, true, [&] { ++ends; }, false, nullptr);
    ASSERT_TRUE(player->GetCurSequencer());
    EXPECT_TRUE(player->GetCurSequencer()->FindBelow("PreLoad/Hero")->GetComponent<PreLoadMod>()->isLoaded);
    EXPECT_FALSE(player->IsPlaying());
    RunFrames();
    EXPECT_TRUE(player->IsPlaying());
    // Their assets are there as it starts.
    EXPECT_TRUE(assets->HasAssetLoaded("Assets&Resources&Effect&Glow.template"));
    EXPECT_TRUE(assets->HasAssetLoaded("Assets&Resources&Effect&Spark.template"));
    EXPECT_TRUE(RunUntil([&] { return ends == 1; }, 100));
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(SequencerTest, AHostPlayerActorTakesThePlayersModelUnlessItKeepsItsOwn) {
    const Ref<UEActorEntity> host = LoadActor(Hero::kModel, {5, 0, 0});
    // Scripts give each actor the player's model from the hook that runs before its load.
    ScriptFixture lua;
    lua.Set("host", host);
    lua.Set("model", std::string(Hero::kModel));
    // The function runs for each actor before its model is loaded, so the path it notes after
    // SetHostPlayerInfo is already the one that will be used. The numbers 1 and 0 give the body
    // one colour and the head none. `last` and `pathInUse` are Lua globals, so the checks below
    // can read them.
    ASSERT_TRUE(lua.Run(R"(RUDavado.UEKSequencerMan.Instance:Init(function(actor)
        actor:SetHostPlayerInfo(model, host, 1, Host.Color(0.5, 0.25, 0, 1), Host.Color(), 0, Host.Color(0, 0, 1, 1),
            Host.Color())
        last, pathInUse = actor, actor:GetModPath()
    end, nil))"));
    for (const bool own : {false, true}) {
        SCOPED_TRACE(own);
        const std::string name = own ? "Own" : "Host";
        // "isModOverride" is the opposite of `own`: true makes the actor take the player's model,
        // false lets it keep the one named in ModPath.
        Add(name, 1, "",
            fmt::format(R"({{"name": "PreLoad", "children": [{{"name": "Me", "components": [
                {{"class": "PreLoadMod", "ModPath": "{}", "isHostPlayer": true, "isModOverride": {}}}]}}]}})",
                        model, !own));
        Play(name);
        ASSERT_TRUE(RunUntil([&] { return player->IsPlaying(); }));
        const Ref<UEActorEntity> actor =
            player->GetCurSequencer()->FindBelow("PreLoad/Me")->GetComponent<PreLoadMod>()->GetEntity();
        // Whichever model is used, the actor gets an entity of its own and never the player's, so
        // what the cut-scene does to it leaves the player alone.
        EXPECT_EQ(actor->PathName(), own ? model : Hero::kModel);
        EXPECT_EQ(lua.Eval<std::string>("return pathInUse"), actor->PathName());
        EXPECT_TRUE(lua.Eval<bool>("return last.isLoaded and last:GetEntity() ~= nil"));
        EXPECT_NE(actor, host);
        // The player's body dye, whichever model the actor wears.
        const auto skins = actor->GetSkinInstanceMaterials(0);
        ASSERT_TRUE(skins);
        EXPECT_FLOAT_EQ((*skins)[0]->GetColor("_tintColor1").g, 0.25f);
        // A dye of no colours leaves its part alone.
        const auto heads = actor->GetSkinInstanceMaterials(static_cast<int>(SkinModelType::Head));
        ASSERT_TRUE(heads && !heads->empty());
        EXPECT_NE((*heads)[0]->GetColor("_tintColor1").b, 1);
        // Stopped and given frames to go, so the second round does not find the first one's actor.
        player->StopCurSequencer();
        RunFrames();
    }
}

TEST_F(SequencerTest, AReloadedActorKeepsItsOwnObject) {
    Add("Acting", 2, "", Actor(""));
    Play("Acting");
    ASSERT_TRUE(RunTo(0.1f));
    const Ref<UEActorEntity> entity = Entity();
    // Makes sure that the entity hangs below the actor before the message arrives; otherwise the
    // reload would have nothing to disturb.
    ASSERT_EQ(entity->Parent(), player->GetCurSequencer()->FindBelow("PreLoad/Hero"));

    UEEntityMessageParam reloaded;
    reloaded.LoadType = UEMODEL_TYPE::ENTITY;
    reloaded.IsAllLoaded = reloaded.LoadSuccess = true;
    // Reports the entity it already has as loaded once more. Taking that for a new model and
    // destroying the old one would destroy the object still in use, so it is looked at again after
    // some frames.
    player->GetCurSequencer()->FindBelow("PreLoad/Hero")->GetComponent<PreLoadMod>()->OnModelLoaded(reloaded);
    RunFrames();
    EXPECT_TRUE(entity->GameObject());
    EXPECT_TRUE(Entity());
}

TEST_F(SequencerTest, AnActorsClipStartsAndStopsAtItsEdgesEitherWayAndAStopEndsItsActions) {
    Add("Edges", 2, "", Actor(""));
    Play("Edges");
    ASSERT_TRUE(RunTo(0.05f));
    const Handle<Morrow::KSSequencer> sequencer = player->GetCurSequencer();
    const auto acting = sequencer->FindBelow("Acting")->GetComponent<Morrow::KSTimelineContainer>();
    const Ref<UEActorEntity> entity = Entity();
    ASSERT_EQ(acting->Entity(), entity);
    // Looks the action up by the hash of its name, the key under which the entity knows its
    // actions.
    const auto waving = [&] { return entity->IsActionPlaying(RUDavadoUtil::GetStringHashCode("wave")); };
    EXPECT_TRUE(waving());
    sequencer->Pause();
    std::string seen;
    // The clip covers 0 to 0.3. At 0.5 it is over. Coming back, 0.3 itself counts as entering it
    // from behind, and 0 as leaving it at the front, so the action stops there. Moving forwards to
    // 0.1 starts it again. The stop that follows therefore finds the action running and has to end
    // it.
    for (const float time : {0.5f, 0.3f, 0.0f, 0.1f}) {
        sequencer->SetPlaybackTime(time);
        seen += fmt::format("{} ", waving());
    }
    EXPECT_EQ(seen, "false true false true ");
    sequencer->Stop();
    EXPECT_FALSE(waving());

    // A model that is still loading has no entity for the timelines.
    const auto actor = sequencer->FindBelow("PreLoad/Hero")->GetComponent<PreLoadMod>();
    actor->isLoaded = false;
    EXPECT_FALSE(acting->Entity());
    // Preloading effects needs the entity, so an actor that is not loaded is logged with its model
    // path and passed over. The flag is put back afterwards, before the fixture releases the
    // cut-scene.
    sequencer->PreLoadEffect();
    EXPECT_THAT(log.Errors(), testing::HasSubstr("TimelineContainer entity is null path: " + model));
    log.Clear();
    actor->isLoaded = true;
}

TEST_F(SequencerTest, ALoopingActionGoesOnFromWhereTheLoopLeftItOnlyInACutSceneThatLoops) {
    // A looping action with a round of 0.4 s. In a cut-scene of one second it makes 1 / 0.4 = 2.5
    // rounds, so it stands half way through a round when the cut-scene loops. This changes the
    // defined action, so the model has to be published after it.
    Define("wave", "SKILL_LAYER", 1, "wave", true)->GetActionData<UEActionAnimationData>()->AnimTime = 0.4f;
    model = Publish("Looping");
    for (const bool loops : {false, true}) {
        SCOPED_TRACE(loops);
        const std::string name = loops ? "Round" : "Once";
        Add(name, 1, loops ? R"(, "isLoopingSequence": true)" : "", Actor(""));
        Play(name);
        // Reached in the first pass already, so the clip holds the point to go on from before any
        // loop has taken place. In a cut-scene that plays once it is 0.
        ASSERT_TRUE(RunTo(0.05f));
        const auto actions = player->GetCurSequencer()->FindBelow("Acting/Actions");
        const auto& clip =
            actions->GetComponent<Morrow::KSTimelineModAnimation>()->animationsTracks[0].trackClipList[0];
        // A second and a half of the action's 0.4 s had passed when the cut-scene of a second looped.
        EXPECT_NEAR(clip.NormalizedTime, loops ? 0.5f : 0, 1e-4f);
        player->StopCurSequencer();
        RunFrames();
    }
}

TEST_F(SequencerTest, TheActorEventsHideShowDissolveFadeAndBlendTheActor) {
    // The events follow each other without overlapping until the last two, so each check falls
    // into the time of its own event. "Off" leaves out "enable", which makes it a switch off. The
    // times of "Melt" are in milliseconds.
    Add("Hiding", 3, "",
        Actor(R"({"name": "Hide", "components": [{"class": "KSHideModEvent", "firetime": 0.4, "duration": 0.2}]},
                 {"name": "Fade", "components": [{"class": "KSEntityFadeEvent", "firetime": 1, "duration": 0.5}]},
                 {"name": "Off", "components": [{"class": "KSEnableObjectEvent", "firetime": 1.6}]},
                 {"name": "Melt", "components": [{"class": "KSEntityDissolveEvent", "firetime": 2,
                  "Randtime": 800, "Updowntime": 300}]},
                 {"name": "Blend", "components": [{"class": "KSEntityBlendTexEvent", "firetime": 2.1, "enable": true,
                  "BlendTexPath": "Assets&Resources&Texture&Blend.png", "BlendTexValue": 1, "BlendTexAlpha": 0.5}]})"));
    // A small white picture, encoded here so that the path named by the blend event leads to a
    // real texture. It has to be there before the cut-scene is played.
    const Bytes white = Picture(4, 4, Color32(255, 255, 255)).EncodePng();
    AddContent("Texture/Blend.png", std::string(white.begin(), white.end()));
    Play("Hiding");
    ASSERT_TRUE(RunTo(0.45f));
    const Ref<UEActorEntity> entity = Entity();
    EXPECT_THAT(entity->LocalPosition(), IsAt(0, 0, -10000));
    // Its undo, at the end of its duration, leaves it where it is and switches it off.
    ASSERT_TRUE(RunTo(0.65f));
    EXPECT_THAT(entity->LocalPosition(), IsAt(0, 0, -10000));
    EXPECT_FALSE(entity->GameObject()->ActiveSelf());

    // Undoes the hiding by hand, because the events after it need an actor that can be seen.
    entity->SetVisible(true);
    ASSERT_TRUE(RunTo(1.1f));
    EXPECT_TRUE(entity->MaterialMan()->GetMaterial(static_cast<int>(UEMaterialType::Fade)));
    ASSERT_TRUE(RunTo(1.7f));
    EXPECT_FALSE(entity->Visible());
    ASSERT_TRUE(RunTo(2.05f));
    EXPECT_TRUE(entity->MaterialMan()->GetMaterial(static_cast<int>(UEMaterialType::ModelDissolve)));
    const auto melt = player->GetCurSequencer()->FindBelow("Acting/Events/Melt")->GetComponent<Morrow::KSEventBase>();
    // The event takes its duration from the shorter of its two times: 300 ms against 800 ms gives
    // 0.3 s.
    EXPECT_FLOAT_EQ(melt->duration, 0.3f);
    ASSERT_TRUE(RunTo(2.2f));
    EXPECT_TRUE(entity->MaterialMan()->GetMaterial(static_cast<int>(UEMaterialType::BlendTex)));

    player->StopCurSequencer();
    // "Off" had hidden the actor at 1.6 and no later event showed it, so it is the stop that makes
    // it visible again.
    EXPECT_TRUE(entity->Visible());
    EXPECT_EQ(log.Errors(), "");
}

/// The actor's renderers that a material effect has given values of their own, and the value of `name` in each.
List<float> Overridden(const Ref<UEActorEntity>& entity, const std::string& name) {
    List<float> values;
    for (const Handle<Renderer>& renderer : entity->GetKelvoComponentsInChildren<Renderer>(true)) {
        // Renderers without values of their own give none and are left out, so the list can be
        // shorter than the number of renderers, and it is empty if no effect is at work. Callers
        // check for that before they read the first value.
        if (const PropertyBlock* overrides = renderer->Overrides())
            values.Add(overrides->GetFloat(name));
    }
    return values;
}

TEST_F(SequencerTest, AHideUndoSetsTheRenderersObjectAndEffectsByThePreviousStateAndLeavesTheActorInPlace) {
    AddContent("Effect/Glow.template", R"({"children": [{"name": "Glow"}],
                                           "components": [{"class": "UEEffectSetting", "LifeTime": 5}]})");
    // A variant of the hide event: its further fields, where the actor stands while it is hidden
    // and after, and what the undo leaves.
    struct Case {
        const char* fields;
        Vector3 place;
        const char* undone;
    };
    // The state before, "prevHide", decides what the undo does; "isHide" does not. Without it the
    // actor's object is switched off and its effects are hidden, with the renderers on; with it
    // all three are the other way round. The place is the default far down the z axis unless
    // "LocalPosition" names another.
    const Case cases[] = {
        {"", {0, 0, -10000}, "renderers on, inactive, effects hidden"},
        {R"(, "prevHide": true)", {0, 0, -10000}, "renderers off, active, effects shown"},
        {R"(, "isHide": false, "LocalPosition": [1, 2, 3])", {1, 2, 3}, "renderers on, inactive, effects hidden"},
    };
    for (int i = 0; i < std::ssize(cases); ++i) {
        const Case& test = cases[i];
        SCOPED_TRACE(i);
        const std::string name = "Hide" + std::to_string(i);
        Add(name, 1, "",
            Actor(fmt::format(R"({{"name": "Hide", "components": [{{"class": "KSHideModEvent", "firetime": 0.2,
                                  "duration": 0.2{}}}]}})",
                              test.fields)));
        Play(name);
        ASSERT_TRUE(RunTo(0.1f));
        const Ref<UEActorEntity> entity = Entity();
        // Attached at 0.1, before the event at 0.2, so that the event finds an effect to hide. It
        // lives for 5 s, so it cannot run out by itself before the check at 0.5.
        const Ref<UEEffect> glow =
            entity->GetEffectByID(entity->AddEffect(UEEffectParam("Assets&Resources&Effect&Glow.template")));
        ASSERT_TRUE(glow);
        ASSERT_TRUE(RunTo(0.3f));
        EXPECT_THAT(entity->LocalPosition(), IsNear(test.place, 0.001f));
        ASSERT_TRUE(RunTo(0.5f));
        // The event ended at 0.4. Its undo changes what is shown but does not bring the actor back
        // to where it stood before.
        EXPECT_THAT(entity->LocalPosition(), IsNear(test.place, 0.001f));
        // Counts both states, so a renderer that was left out shows up as "mixed". That at least
        // one was found is checked as well, because with none `off` would be 0 and the result
        // would read "on".
        int on = 0, off = 0;
        for (const Handle<Renderer>& renderer : entity->GetKelvoComponentsInChildren<Renderer>(true))
            ++(renderer->Enabled() ? on : off);
        EXPECT_GT(on + off, 0);
        const std::string renderers = off == 0 ? "on" : on == 0 ? "off" : "mixed";
        EXPECT_EQ(fmt::format("renderers {}, {}, effects {}", renderers,
                              entity->GameObject()->ActiveSelf() ? "active" : "inactive",
                              glow->Visible() ? "shown" : "hidden"),
                  test.undone);
        player->StopCurSequencer();
        RunFrames();
    }
}

TEST_F(SequencerTest, ADissolveCarriesItsTimesPatternAndColoursAndItsUndoShowsOrHidesTheActor) {
    for (const bool hide : {false, true}) {
        SCOPED_TRACE(hide);
        const std::string name = hide ? "Gone" : "Back";
        // It lasts the shorter of its times, the up-down one, which is the effect's own time.
        Add(name, 2, "",
            Actor(fmt::format(R"({{"name": "Melt", "components": [{{"class": "KSEntityDissolveEvent", "firetime": 0.2,
                                  "Randtime": 1000, "Updowntime": 400, "Revert": true, "Hide": {},
                                  "DissolveType": "BOTTOM_2_TOP", "ElementType": "ELEMENT_FIRE",
                                  "BlendColor": [0, 0, 1, 1]}}]}})",
                              hide)));
        Play(name);
        ASSERT_TRUE(RunTo(0.35f));
        const Ref<UEActorEntity> entity = Entity();
        const auto dissolve = As<UEMaterialModelDissolve>(
            entity->MaterialMan()->GetMaterial(static_cast<int>(UEMaterialType::ModelDissolve)));
        ASSERT_TRUE(dissolve);
        EXPECT_EQ(dissolve->Hide, hide);
        // Both parts count back from 1, the random one in a second and the up-down one in 0.4 s.
        const List<float> random = Overridden(entity, "_DissolveRandFactor");
        const List<float> upDown = Overridden(entity, "_DissolveUpDownFactor");
        ASSERT_FALSE(random.empty());
        EXPECT_GT(upDown[0], 0.5f);
        EXPECT_NEAR((1 - upDown[0]) / (1 - random[0]), 2.5f, 0.1f);
        // The first renderer that the effect has touched. Its material carries the pattern as a
        // keyword and the colours, while the progress is kept per renderer.
        Handle<Renderer> burning;
        for (const Handle<Renderer>& renderer : entity->GetKelvoComponentsInChildren<Renderer>(true)) {
            if (renderer->Overrides() && !burning)
                burning = renderer;
        }
        const Ref<Material> look = burning->SharedMaterial();
        EXPECT_TRUE(look->IsKeywordEnabled("BOTTOM_2_TOP"));
        EXPECT_FALSE(look->IsKeywordEnabled("TOP_2_BOTTOM"));
        // The element chooses the colour of the edge. The comparison with ELEMENT_NONE shows that
        // the fire colour is a different one, so the check before it could not pass with the
        // default.
        EXPECT_EQ(look->GetColor("_DissolveColor"), ModelDissolveParam(MODEL_ELEMENT_TYPE::ELEMENT_FIRE).DissolveColor);
        EXPECT_NE(look->GetColor("_DissolveColor"), ModelDissolveParam(MODEL_ELEMENT_TYPE::ELEMENT_NONE).DissolveColor);
        EXPECT_EQ(look->GetColor("_BlendColor"), Color::Blue());

        // Past the end at 0.2 + 0.4 = 0.6, so the undo has run: with "Hide" the actor's object is
        // off, without it on.
        ASSERT_TRUE(RunTo(0.8f));
        EXPECT_EQ(entity->GameObject()->ActiveSelf(), !hide);
        player->StopCurSequencer();
        RunFrames();
    }
}

// Without its times a dissolve takes a second, and its random part 1.8 s.
TEST_F(SequencerTest, ADissolveWithoutItsTimesLastsASecondAndItsRandomPartLonger) {
    // Neither time is given, so the defaults apply, and neither is "Revert", so the factors count
    // up from 0 and not down from 1.
    Add("Melt", 3, "",
        Actor(R"({"name": "Melt", "components": [{"class": "KSEntityDissolveEvent", "firetime": 0.2}]})"));
    Play("Melt");
    ASSERT_TRUE(RunTo(0.5f));
    const auto melt = player->GetCurSequencer()->FindBelow("Acting/Events/Melt")->GetComponent<Morrow::KSEventBase>();
    EXPECT_FLOAT_EQ(melt->duration, 1);
    const List<float> random = Overridden(Entity(), "_DissolveRandFactor");
    const List<float> upDown = Overridden(Entity(), "_DissolveUpDownFactor");
    // At 0.5 the effect has run for 0.3 s: 0.3 for the up-down part and 0.3 / 1.8, about 0.167,
    // for the random one, a ratio of 1.8.
    ASSERT_FALSE(random.empty());
    // Both parts rise from 0, the random one over 1.8 s and the up-down one over a second.
    EXPECT_GT(random[0], 0);
    EXPECT_NEAR(upDown[0] / random[0], 1.8f, 0.1f);
}

TEST_F(SequencerTest, AFadeLastsItsDurationOrASecondAndItsUndoFadesTheOtherWay) {
    // "Out" runs from 0.2 to 0.7 and is then undone over another 0.5 s, up to 1.2, where "In"
    // begins. The three fades thus follow each other without a gap.
    Add("Fading", 3, "",
        Actor(R"({"name": "Out", "components": [{"class": "KSEntityFadeEvent", "firetime": 0.2, "duration": 0.5,
                   "Restart": true}]},
                 {"name": "In", "components": [{"class": "KSEntityFadeEvent", "firetime": 1.2, "Fadein": true,
                   "Restart": true}]})"));
    Play("Fading");
    ASSERT_TRUE(RunTo(0.1f));
    const Ref<UEActorEntity> entity = Entity();
    // How much of the actor is to be seen, from 0 to 1, taken from the first renderer being faded.
    // The -1 stands for no fade at all, a value that a running one does not take.
    const auto strength = [&] {
        const List<float> values = Overridden(entity, "_BlendFactor");
        return values.empty() ? -1 : values[0];
    };
    ASSERT_TRUE(RunTo(0.35f));
    // Out over half a second.
    EXPECT_NEAR(strength(), 1 - (player->GetCurSequencer()->RunningTime() - 0.2f) / 0.5f, 0.05f);
    // The model's own parts only: its attachments are left alone.
    int fading = 0;
    for (const float value : Overridden(entity, "_BlendFactor"))
        fading += value > 0.5f;
    // At 0.35 the fade stands at 1 - 0.15 / 0.5 = 0.7, so a renderer that takes part is above 0.5.
    // There have to be some, but fewer than all, because those of the attachments do not fade.
    EXPECT_GT(fading, 0);
    EXPECT_LT(fading, std::ssize(entity->GetKelvoComponentsInChildren<Renderer>(true)));
    // Rewound before it while it runs, it fades back in at once, over the fade out.
    player->GetCurSequencer()->SetPlaybackTime(0.1f);
    RunFrames();
    EXPECT_LT(strength(), 0.2f);
    // Its end fades back in, over the same time.
    ASSERT_TRUE(RunTo(0.85f));
    EXPECT_NEAR(strength(), (player->GetCurSequencer()->RunningTime() - 0.7f) / 0.5f, 0.05f);
    // One without a duration takes a second.
    ASSERT_TRUE(RunTo(1.7f));
    EXPECT_NEAR(strength(), (player->GetCurSequencer()->RunningTime() - 1.2f) / 1, 0.05f);
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(SequencerTest, ABlendCoatsTheActorWithItsValuesOverItsTransitionUntilABlendWithoutEnableStopsIt) {
    const Bytes white = Picture(4, 4, Color32(255, 255, 255)).EncodePng();
    AddContent("Texture/Blend.png", std::string(white.begin(), white.end()));
    // The coat is put on from 0.2 to 0.7. "Off" has no "enable" and so removes it at 0.8.
    Add("Coat", 2, "",
        Actor(R"({"name": "On", "components": [{"class": "KSEntityBlendTexEvent", "firetime": 0.2, "enable": true,
                   "BlendTexPath": "Assets&Resources&Texture&Blend.png", "BlendTexValue": 1.5, "BlendTexAlpha": 0.25,
                   "TransTime": 0.5}]},
                 {"name": "Off", "components": [{"class": "KSEntityBlendTexEvent", "firetime": 0.8}]})"));
    Play("Coat");
    ASSERT_TRUE(RunTo(0.45f));
    const Ref<UEActorEntity> entity = Entity();
    const auto blend = static_cast<int>(UEMaterialType::BlendTex);
    ASSERT_TRUE(entity->MaterialMan()->GetMaterial(blend));
    Handle<Renderer> coated;
    for (const Handle<Renderer>& renderer : entity->GetKelvoComponentsInChildren<Renderer>(true)) {
        if (renderer->Overrides() && !coated)
            coated = renderer;
    }
    ASSERT_TRUE(coated);
    // The value and the alpha are the same for the whole actor and sit in the material. How far
    // the transition has come is set on the renderer: at 0.45 it is 0.25 / 0.5 = 0.5.
    EXPECT_FLOAT_EQ(coated->SharedMaterial()->GetFloat("_BlendTexValue"), 1.5f);
    EXPECT_FLOAT_EQ(coated->SharedMaterial()->GetFloat("_BlendTexAlpha"), 0.25f);
    EXPECT_NEAR(coated->Overrides()->GetFloat("_Process"), (player->GetCurSequencer()->RunningTime() - 0.2f) / 0.5f,
                0.05f);
    ASSERT_TRUE(RunTo(0.85f));
    EXPECT_FALSE(entity->MaterialMan()->GetMaterial(blend));
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(SequencerTest, AnActionTimelineSwitchesItsAnimatorOn) {
    // The animator is off in the template, and the timeline names it directly by its path, without
    // an actor or a model. Only the timeline can have switched it on.
    Add("Puppet", 1, "", R"({"name": "Puppet", "components": [{"class": "Animator", "enabled": false}]},
        {"name": "C", "components": [{"class": "KSTimelineContainer", "affectedObject": "Puppet"}], "children": [
          {"name": "Actions", "components": [{"class": "KSTimelineModAnimation", "animator": "Puppet"}]}]})");
    Play("Puppet");
    ASSERT_TRUE(RunTo(0.1f));
    EXPECT_TRUE(player->GetCurSequencer()->FindBelow("Puppet")->GetComponent<Animator>()->Enabled());
}

TEST_F(SequencerTest, AnEnableEventPutsBackTheActorsOwnVisibility) {
    Add("Shown", 1, "",
        Actor(R"({"name": "On", "components": [{"class": "KSEnableObjectEvent", "firetime": 0.2, "duration": 0.2,
                   "enable": true}]})"));
    Play("Shown");
    ASSERT_TRUE(RunTo(0.1f));
    const Ref<UEActorEntity> entity = Entity();
    // Hidden by hand before the event fires at 0.2, so hidden is the state the event finds. It
    // shows the actor until 0.4 and then puts that state back.
    entity->Visible(false);
    ASSERT_TRUE(RunTo(0.3f));
    EXPECT_TRUE(entity->Visible());
    ASSERT_TRUE(RunTo(0.5f));
    EXPECT_FALSE(entity->Visible());
}

/// "Red" and "Green" each see a square of their colour that fills the view.
class CameraCutTest : public SequencerTest {
protected:
    // The cameras stand 40 units apart, so neither sees the other's square. The cuts are red from
    // 0, a dissolve to green from 0.5 to 1.5, and a wipe to red from 2 to 3. The camera text is
    // used twice through the same format argument.
    CameraCutTest() {
        AddSquare(Color::Red(), {-20, 0, 0});
        AddSquare(Color::Green(), {20, 0, 0});
        Add("Cuts", 4, "",
            fmt::format(R"({{"name": "Cameras", "children": [
                {{"name": "Red", "position": [-20, 0, -10], "components": [{0}]}},
                {{"name": "Green", "position": [20, 0, -10], "components": [{0}]}}]}},
              {{"name": "Shots", "components": [{{"class": "KSTimelineContainer", "affectedObject": "Cameras"}}],
               "children": [{{"name": "Cuts", "components": [{{"class": "KSTimelineObserver", "observerKeyframes": [
                 {{"fireTime": 0, "cameraPath": "Cameras/Red"}},
                 {{"fireTime": 0.5, "cameraPath": "Cameras/Green", "transitionType": "Dissolve",
                   "transitionDuration": 1}},
                 {{"fireTime": 2, "cameraPath": "Cameras/Red", "transitionType": "WipeLeft",
                   "transitionDuration": 1}}]}}]}}]}})",
                        kCamera));
    }
    static void AddSquare(const Color& color, const Vector3& position) {
        const auto object = SceneObject::Create("Square");
        object->GetTransform()->Position(position);
        object->GetTransform()->LocalScale(Vector3::One() * 3);
        // Drawn with an unlit shader, so that the colour on the screen is the material's own and
        // needs no light in the scene.
        const auto renderer = object->AddComponent<MeshRenderer>();
        renderer->mesh = Mesh::Quad();
        const auto material = New<Material>(Shader::Find(Shader::kUnlit));
        material->MainColor(color);
        renderer->SharedMaterial(material);
    }

    // Square and small: (16, 16) is its middle, and columns 4 and 28 lie well to the left and
    // right of it.
    TestScreen screen{32, 32};
};

TEST_F(CameraCutTest, ADissolveMixesTheTwoCamerasAndAWipeSplitsTheScreen) {
    Play("Cuts");
    ASSERT_TRUE(RunTo(0.2f));
    EXPECT_THAT(TestScreen::Draw().At(16, 16), Shows(Color::Red()));
    // Half way through the dissolve, (1 - 0.5) / 1 = 0.5, so red and green each give half. The run
    // can stop up to a frame late, which the tolerance of 20 allows for.
    ASSERT_TRUE(RunTo(1));
    const Picture mixed = TestScreen::Draw();
    TestScreen::Save(mixed, "cutscene-dissolve");
    EXPECT_THAT(mixed.At(16, 16), Shows(Color(0.5f, 0.5f, 0), 20));
    ASSERT_TRUE(RunTo(1.6f));
    EXPECT_THAT(TestScreen::Draw().At(16, 16), Shows(Color::Green()));

    // Half way through the wipe the right side already shows the new camera and the left side
    // still the old one, so the new picture comes in from the right. At 3.1 the left side has
    // changed too.
    ASSERT_TRUE(RunTo(2.5f));
    const Picture wiped = TestScreen::Draw();
    TestScreen::Save(wiped, "cutscene-wipe");
    EXPECT_THAT(wiped.At(4, 16), Shows(Color::Green()));
    EXPECT_THAT(wiped.At(28, 16), Shows(Color::Red()));
    ASSERT_TRUE(RunTo(3.1f));
    EXPECT_THAT(TestScreen::Draw().At(4, 16), Shows(Color::Red()));
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(CameraCutTest, OnlyTheCamerasOfTheObserverHolderCloseAndALayerIsLeftAloneOnlyWhenAsked) {
    Play("Cuts");
    ASSERT_TRUE(RunTo(0.1f));
    const Handle<Morrow::KSSequencer> sequencer = player->GetCurSequencer();
    const auto observer = sequencer->FindBelow("Shots/Cuts")->GetComponent<Morrow::KSTimelineObserver>();
    // The layer is turned into a bit: 3 gives 1 << 3 = 8. Asking with false takes that bit out
    // again.
    sequencer->SetCameraIgnore(true, 3);
    EXPECT_EQ(observer->layersToIgnore, 8);
    sequencer->SetCameraIgnore(false, 3);
    EXPECT_EQ(observer->layersToIgnore, 0);

    // The cameras to close are looked for below an object of exactly this name. The cut-scene's
    // own camera stands elsewhere and stays on.
    const auto holder = SceneObject::Create("_Timelines for Observer");
    const auto spare = SceneObject::Create("Spare", holder->GetTransform())->AddComponent<Camera>();
    sequencer->CloseAllCameras();
    EXPECT_FALSE(spare->Enabled());
    EXPECT_TRUE(sequencer->FindBelow("Cameras/Red")->GetComponent<Camera>()->Enabled());
}

TEST_F(CameraCutTest, TheCutsCameraIsTheSequenceCameraHearsCullsLayerElevenAndDrawsWithoutHdr) {
    // One distance for each of the 32 layers, with a value that stands out at layer 5, so that a
    // copy can be told from the default. Set on the main camera before the cut-scene is played,
    // which takes them from there.
    List<float> distances(32, 0.0f);
    distances[5] = 50;
    RUDavadoRoot::UECamera()->GetLayerCullDistances() = distances;
    // Two components in one string, as it is pasted between the brackets of a component list. HDR
    // starts on and the listener off, so both have to be changed by the cut-scene.
    const char* camera = R"({"class": "Camera", "allowHdr": true}, {"class": "AudioListener", "enabled": false})";
    Add("Heard", 2, "",
        fmt::format(R"({{"name": "Cameras", "children": [
                {{"name": "Red", "components": [{0}]}}, {{"name": "Green", "components": [{0}]}}]}},
              {{"name": "Shots", "components": [{{"class": "KSTimelineContainer", "affectedObject": "Cameras"}}],
               "children": [{{"name": "Cuts", "components": [{{"class": "KSTimelineObserver", "observerKeyframes": [
                 {{"fireTime": 0.25, "cameraPath": "Cameras/Red", "cameraCull": true, "transitionType": "Dissolve",
                   "transitionDuration": 0.1}},
                 {{"fireTime": 0.5, "cameraPath": "Cameras/Green"}}]}}]}}]}})",
                    camera));
    Play("Heard");
    ASSERT_TRUE(RunUntil([&] { return player->IsPlaying(); }));
    const Handle<Morrow::KSSequencer> sequencer = player->GetCurSequencer();
    EXPECT_FALSE(sequencer->GetStartCamera()) << "no cut at 0";
    ASSERT_TRUE(RunTo(0.3f));
    const auto red = sequencer->FindBelow("Cameras/Red")->GetComponent<Camera>();
    const auto green = sequencer->FindBelow("Cameras/Green")->GetComponent<Camera>();
    // HDR is off on both cameras, although only the red one has been cut to so far. The culling
    // reaches just the shot that asks for it: red loses layer 11 and takes over the distances,
    // while green keeps -1, which is every layer.
    EXPECT_FALSE(red->allowHdr || green->allowHdr);
    EXPECT_EQ(red->cullingMask, ~(1 << 11));
    EXPECT_EQ(red->layerCullDistances, distances);
    EXPECT_EQ(green->cullingMask, -1);
    EXPECT_EQ(RUDavadoRoot::UECamera()->CameraForSeq(), red);
    EXPECT_TRUE(red->GetComponent<AudioListener>()->Enabled());
    // The first shot asks for a dissolve, but there is no camera before it to dissolve from. It is
    // logged, and the camera is used all the same.
    EXPECT_TRUE(log.Contains("Cannot use a transition as the first cut in a sequence."));
    ASSERT_TRUE(RunTo(0.6f));
    // The next cut moves both roles together: green becomes the camera of the sequence and the one
    // that hears, and red stops hearing, so two listeners are not on at once.
    EXPECT_EQ(RUDavadoRoot::UECamera()->CameraForSeq(), green);
    EXPECT_FALSE(red->GetComponent<AudioListener>()->Enabled());
    EXPECT_TRUE(green->GetComponent<AudioListener>()->Enabled());
    log.Clear();
}

TEST_F(CameraCutTest, ADissolveEventFadesFromOneCameraToTheOther) {
    // The target camera starts switched off: the opening brace is replaced by a brace with an
    // "enabled" field. So green can only be seen once the event has brought it in.
    const std::string green = std::string(kCamera).replace(0, 1, R"({"enabled": false, )");
    Add("Fade", 2, "",
        fmt::format(R"({{"name": "Red", "position": [-20, 0, -10], "components": [{0}]}},
                       {{"name": "Green", "position": [20, 0, -10], "components": [{1}]}},
                       {{"name": "C", "components": [{{"class": "KSTimelineContainer", "affectedObject": "Red"}}],
                        "children": [{{"name": "Events", "components": [{{"class": "KSTimelineEvent"}}], "children": [
                          {{"name": "Fade", "components": [{{"class": "KSCameraDissolveTransition", "firetime": 0.2,
                            "duration": 1, "sourceCamera": "Red", "destinationCamera": "Green"}}]}}]}}]}})",
                    kCamera, green));
    Play("Fade");
    ASSERT_TRUE(RunTo(0.1f));
    EXPECT_THAT(TestScreen::Draw().At(16, 16), Shows(Color::Red()));
    // The event runs from 0.2 to 1.2, so 0.7 is its middle and both colours give half. By 1.3 it
    // is over and only green is left.
    ASSERT_TRUE(RunTo(0.7f));
    EXPECT_THAT(TestScreen::Draw().At(16, 16), Shows(Color(0.5f, 0.5f, 0), 20));
    ASSERT_TRUE(RunTo(1.3f));
    EXPECT_THAT(TestScreen::Draw().At(16, 16), Shows(Color::Green()));
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(CameraCutTest, ARecordingSavesFramesUntilItIsStopped) {
    // The recording would last 3 s, longer than the cut-scene itself, so only the stop event at
    // 0.3 can end it early. About 0.2 s are recorded.
    Add("Record", 2, "",
        Events(R"({"name": "Start", "components": [{"class": "KSStartRecordingEvent", "firetime": 0.1, "duration": 3}]},
                  {"name": "Stop", "components": [{"class": "KSStopRecordingEvent", "firetime": 0.3}]})"));
    const std::string folder = RUDavadoRoot::PersistentDataPath() + "/Recording";
    // Counts the saved pictures. With an error code the iterator does not throw if the folder
    // cannot be opened but becomes the end iterator, so the count is then 0.
    const auto frames = [&] {
        std::error_code ignored;
        const auto files = std::filesystem::directory_iterator(folder, ignored);
        return std::distance(begin(files), end(files));
    };
    Play("Record");
    ASSERT_TRUE(RunTo(0.5f));
    const auto saved = frames();
    EXPECT_GE(saved, 5);
    EXPECT_LE(saved, 15);
    ASSERT_TRUE(RunTo(1));
    // Half a second later no picture has been added, so the stop really ended the recording. The
    // first file is numbered from 0 and is as wide as the screen, 32.
    EXPECT_EQ(frames(), saved);
    const std::string first = ReadFile(folder + "/00000.png");
    EXPECT_EQ(Picture::Decode(std::span(reinterpret_cast<const uint8_t*>(first.data()), first.size())).width, 32);
}

using TimelineDrawing = RenderTest;

/// A cut-scene that drives a renderer's fields shows what it sets in the frames after, also where the view is
/// otherwise still: a field of shapes gives the camera enough draws that it keeps what it found.
TEST_F(TimelineDrawing, WhatATrackSetsInARendererShowsInAStillView) {
    AddCamera();
    // A row of 64 small squares along the lower edge, from x = -0.95 to 0.94, clear of the two
    // panes in the middle, where the colour is read.
    for (int i = 0; i < 64; ++i)
        AddShape(Mesh::Quad(), MakeMaterial(Color::White()), {-0.95f + 0.03f * i, -0.9f, 0}, 0.02f);
    // Two panes in a blended queue, of which the one drawn last shows: the nearer, unless an order says otherwise.
    AddShape(Mesh::Quad(), MakeMaterial(Color::Green(), Shader::kParticleBlended), {0, 0, 0}, 0.5f);
    const auto back = AddShape(Mesh::Quad(), MakeMaterial(Color::Magenta(), Shader::kParticleBlended), {0, 0, 1}, 0.5f);
    // Built by hand, without a sequencer: the container names the object to drive, and the track
    // has to be its child to find it there.
    const auto container = SceneObject::Create("Container")->AddComponent<Morrow::KSTimelineContainer>();
    container->affectedObject = back->GetSceneObject()->GetTransform();
    const auto track = SceneObject::Create("Order", container->GetSceneObject()->GetTransform())
                           ->AddComponent<Morrow::KSTimelineProperty>();
    // The curve runs from 0 at time 0 to 1 at time 1, so the two times used below give exactly the
    // orders 0 and 1.
    track->propertyList = {
        {.componentType = "MeshRenderer", .propertyName = "sortingOrder", .curves = {Curve::Linear(0, 0, 1, 1)}}};
    for (const auto& [time, order, color] : {std::tuple{0.0f, 0, Color::Green()}, {1.0f, 1, Color::Magenta()}}) {
        // With equal orders the nearer green pane is drawn last and shows. Order 1 puts the
        // magenta one after it. The track is processed once and then several frames are drawn,
        // since a camera that kept its earlier draws might show the old order in any of them.
        track->Process(time, 1);
        EXPECT_EQ(back->sortingOrder, order);
        for (int frame = 0; frame < 3; ++frame)
            EXPECT_THAT(Draw().At(32, 32), Shows(color)) << "at " << time << ", frame " << frame;
    }
    EXPECT_EQ(log.Errors(), "");
}

} // namespace
