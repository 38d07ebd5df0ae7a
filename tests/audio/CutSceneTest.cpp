/*
 * Plays small cut-scenes through the manager that scripts use, and checks what can be seen, heard
 * and read from them while they run and after they end or are stopped. The fixture writes the
 * templates as JSON, starts Lua with a script that logs callbacks and region events as text, and
 * sets up a main camera, an interface camera and two coloured squares. Tests start a cut-scene
 * from Lua or C++, run frames up to a playback time, then compare drawn pixels, sounds, typed text
 * and the call log. Reading the log empties it, so each check covers just the calls since the one
 * before. The manager and Lua are shared instances, which the fixture has to release after each
 * test.
 */
#include "action/ActionTest.h"
#include "audio/cutscene/KSSequencer.h"
#include "audio/cutscene/PreLoadMod.h"
#include "audio/cutscene/UEKSequencerMan.h"
#include "audio/cutscene/timelines/KSTimelineModAnimation.h"
#include "audio/sound/UEAudio.h"
#include "audio/sound/UEAudioClip.h"
#include "audio/sound/UEAudioMan.h"
#include "client/RUDavadoUtil.h"
#include "client/script/UELuaManager.h"
#include "host/object/Scene.h"
#include "host/object/Time.h"
#include "host/script/LuaState.h"
#include "host/system/Application.h"
#include "host/toolkit/text/Label.h"
#include "platform/Platform.h"
#include "render/camera/UECamera.h"
#include "support/MixListener.h"
#include "support/RenderTest.h"

#include <filesystem>
#include <fmt/format.h>

namespace {

using namespace RUDavado;
using namespace Testing;

// Note is a global looked up at each call, so a test can replace it to act in the middle of an
// event. The region handler logs its last two arguments, the region's number and whether it was
// entered, and ignores those before them.
constexpr char kMainScript[] = R"lua(
calls = {}
function Note(text) calls[#calls + 1] = text end
Main = {TrigerRegionEvent = function(...)
    local values = {...}
    Note("Region(" .. tostring(values[#values - 1]) .. "," .. tostring(values[#values]) .. ")")
end}
function GetLuaMain() return Main end
cutscenes = RUDavado.UEKSequencerMan.Instance
)lua";

// An orthographic size of 1 shows two units from top to bottom, and the black background leaves
// the squares as the coloured pixels to be found.
constexpr char kCamera[] = R"({"class": "Camera", "orthographic": true, "orthographicSize": 1, "clearMode": "Color",
                               "backgroundColor": [0, 0, 0, 1]})";

/// "Intro" is two seconds long. It blends in from the main camera to "Near", which sees the red square at x -20 a
/// quarter of the screen to the left, and cuts to "Far" at 0.5 s. From 0.5 s to 1.5 s the green square below "Far"
/// moves from x 9.5 to 10.5, and it grows from 0.2 to 0.6 over the two seconds. The hero waves from 0.2 s to 1.2 s.
/// A sound plays at 0.6 s, a text is typed from 0.8 s for a second, region 7 is entered at 1 s and region 8 is left
/// at 1.9 s, also when the cut-scene is stopped earlier; region 9 is entered at 1.95 s, but not on such a stop.
class CutSceneTest : public ActionTest {
protected:
    CutSceneTest() {
        AddContent("Audio/Line.ogg", MixListener::ToneFile(5));
        AddContent("Config/Language/ksequencer_text.txt", "Line1 = 你好，世界\n");
        Define("wave", "SKILL_LAYER", 1, "wave");
        AddContent("KSequencerData/Intro.template", IntroTemplate(Publish("Waving")));
        AddContent("KSequencerData/Next.template", R"({"components": [{"class": "KSSequencer", "duration": 0.3}]})");
        folders.WriteApp("Assets/Resources/LuaGen64/Lua/UELuaMain.lua", kMainScript);
        // The working directory belongs to the whole process, so the destructor has to put it
        // back.
        std::filesystem::current_path(Application::AppFolder());
        Platform::CurResLoadType = RES_LOAD_TYPE::RESLOAD_FROM_RESOURCES;
        UELuaManager::CreateInstance();
        // The first callback logs the last part of the actor's model path, after the final
        // ampersand, which gives for example Before(Waving.mod.bytes).
        Lua(R"lua(assert(cutscenes:Init(function(actor) Note("Before(" .. actor.ModPath:match("[^&]+$") .. ")") end,
                                        function() Note("Ready") end)))lua");

        main = RUDavadoRoot::UECamera()->Camera();
        main->orthographic = true;
        main->orthographicSize = 1;
        main->clearMode = ClearMode::Color;
        main->backgroundColor = Color::Black();
        // Straight in front of the red square, so a blend that starts from this camera starts with
        // red in the middle of the picture.
        RUDavadoRoot::UECamera()->GetCameraMainTransform()->Position({-20, 1, -10});
        const auto ui = SceneObject::Create("UICamera");
        ui->Layer(16);
        interfaceCamera = ui->AddComponent<Camera>();
        interfaceCamera->clearMode = ClearMode::Depth;
        interfaceCamera->cullingMask = 1 << 16;
        interfaceCamera->depth = 10;
        AddSquare("Red", Color::Red(), {-20, 1, 0}, 0.5f);
        green = AddSquare("Green", Color::Green(), {10, 1, 0}, 0.2f);
        // Drops what the setup logged, so later checks for errors concern the test alone.
        log.Clear();
    }
    ~CutSceneTest() override {
        // The manager goes before Lua, because it may still hold callbacks that live in the Lua
        // state.
        player->ReleaseKSequencerMan();
        UELuaManager::ReleaseInstance();
        std::filesystem::current_path(mFormerFolder);
    }

    // The text is a format string, so the template's own braces are doubled. {0} takes the model's
    // path and {1}, used twice, the camera; the braces inside kCamera stay single, since arguments
    // are not parsed again.
    static std::string IntroTemplate(const std::string& model) {
        // "Green" is not part of the template: it names the square that the fixture puts in the
        // scene, whereas "Cameras" and "PreLoad/Hero" are objects below the root. "Leave" has no
        // IsEnter and is logged as false, and "Late" has no TriggerWhenSkip, which is why a stop
        // passes over it.
        return fmt::format(R"({{"name": "Intro", "components": [{{"class": "KSSequencer", "duration": 2}}],
            "children": [
              {{"name": "PreLoad", "children": [
                {{"name": "Hero", "position": [0, -10, 0], "components": [{{"class": "PreLoadMod", "ModPath": "{0}"}}],
                 "children": [{{"name": "Placeholder"}}]}}]}},
              {{"name": "Cameras", "children": [
                {{"name": "Near", "position": [-19.5, 1, -10], "components": [{1}]}},
                {{"name": "Far", "position": [10, 1, -10], "components": [{1}]}}]}},
              {{"name": "Shots", "components": [{{"class": "KSTimelineContainer", "affectedObject": "Cameras"}}],
               "children": [{{"name": "Cuts", "components": [{{"class": "KSTimelineObserver", "observerKeyframes": [
                 {{"fireTime": 0, "cameraPath": "Cameras/Near"}}, {{"fireTime": 0.5, "cameraPath": "Cameras/Far"}}]}}]}}]}},
              {{"name": "Moves", "components": [{{"class": "KSTimelineContainer", "affectedObjectPath": "Green"}}],
               "children": [
                 {{"name": "Path", "components": [{{"class": "KSTimelineObjectPath",
                   "keyframes": [[9.5, 1, 0], [10.5, 1, 0]], "startTime": 0.5, "endTime": 1.5}}]}},
                 {{"name": "Grow", "components": [{{"class": "KSTimelineProperty", "propertyList": [
                   {{"componentType": "Transform", "propertyName": "LocalScale", "curves": [
                     {{"keys": [[0, 0.2], [2, 0.6]]}}, {{"keys": [[0, 0.2], [2, 0.6]]}}, {{"keys": [[0, 1]]}}]}}]}}]}}]}},
              {{"name": "Acting", "components": [{{"class": "KSTimelineContainer", "affectedObject": "PreLoad/Hero"}}],
               "children": [
                 {{"name": "Actions", "components": [{{"class": "KSTimelineModAnimation", "animationsTracks": [
                   {{"layer": "AttackLayer", "trackClipList": [
                     {{"startTime": 0.2, "stateDuration": 1, "stateName": "wave"}}]}}]}}]}},
                 {{"name": "Events", "components": [{{"class": "KSTimelineEvent"}}], "children": [
                   {{"name": "Sound", "components": [{{"class": "KSPlayAudioEvent", "firetime": 0.6,
                     "soundPath": "Assets&Resources&Audio&Line.ogg"}}]}},
                   {{"name": "Text", "components": [{{"class": "KSPrintTextEvent", "firetime": 0.8, "duration": 1,
                     "TextKeyToPrint": "Line1", "TimePerCharacter": 0.1}}]}},
                   {{"name": "Enter", "components": [{{"class": "KSRegionTriggerEvent", "firetime": 1,
                     "RegionId": 7, "IsEnter": true, "TriggerWhenSkip": true}}]}},
                   {{"name": "Leave", "components": [{{"class": "KSRegionTriggerEvent", "firetime": 1.9,
                     "RegionId": 8, "TriggerWhenSkip": true}}]}},
                   {{"name": "Late", "components": [{{"class": "KSRegionTriggerEvent", "firetime": 1.95,
                     "RegionId": 9, "IsEnter": true}}]}}]}}]}}]}})",
                           model, kCamera);
    }

    static Handle<Transform> AddSquare(const std::string& name, const Color& color, const Vector3& position,
                                       float scale) {
        const auto object = SceneObject::Create(name);
        object->GetTransform()->Position(position);
        object->GetTransform()->LocalScale(Vector3::One() * scale);
        const auto renderer = object->AddComponent<MeshRenderer>();
        renderer->mesh = Mesh::Quad();
        // Unlit, so the square is drawn in its plain colour without any light in the scene.
        const auto material = New<Material>(Shader::Find(Shader::kUnlit));
        material->MainColor(color);
        renderer->SharedMaterial(material);
        return object->GetTransform();
    }

    /// How many pixels show that colour, and the middle of their columns; -1 without any.
    struct Patch {
        int count = 0;
        float x = -1;
    };
    // Averages the columns of the matching pixels. A square covering columns 24 to 39 gives 31.5,
    // the middle of a picture 64 pixels wide. The match allows some deviation from the colour, and
    // without a match x stays -1, which avoids a division by zero.
    static Patch Find(const Picture& picture, const Color& color) {
        Patch patch;
        float columns = 0;
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                if (testing::Matches(Shows(color, 40))(picture.At(x, y))) {
                    ++patch.count;
                    columns += static_cast<float>(x);
                }
            }
        }
        if (patch.count > 0)
            patch.x = columns / static_cast<float>(patch.count);
        return patch;
    }

    // Hands back the first result as text, or an empty string when the script returns nothing.
    static std::string Lua(const std::string& source) {
        const List<LuaValue> results = UELuaManager::Get()->GetLuaState()->DoString(source);
        return results.empty() ? "" : results[0].ToString();
    }
    // Replaces the log with a fresh table. Used as a condition in RunUntil it therefore discards
    // what earlier polls have read.
    static std::string TakeCalls() { return Lua("local taken = table.concat(calls, ' ') calls = {} return taken"); }
    /// Plays "Intro" as a script does, with a blend of `blend` seconds. `then` runs in its finished callback.
    static void PlayIntro(float blend, const std::string& then = "") {
        Lua(fmt::format(R"(cutscenes:PlaySequencer("Assets&Resources&KSequencerData&Intro.template", {}, false, false,
                        function() Note("IntroEnded") {} end, false, nil))",
                        blend, then));
    }

    // Null until the template has been loaded; the helpers below that go through it need a
    // cut-scene that is already there.
    Handle<Morrow::KSSequencer> Sequencer() const { return player->GetCurSequencer(); }
    Handle<Transform> Below(const std::string& path) const { return Sequencer()->FindBelow(path); }
    Ref<UEActorEntity> Actor() const { return Below("PreLoad/Hero")->GetComponent<PreLoadMod>()->GetEntity(); }
    /// Runs until the cut-scene has played this far.
    bool RunTo(float seconds) {
        return RunUntil([&] { return Sequencer() && Sequencer()->RunningTime() >= seconds; }, 500);
    }
    // Counts clips that are playing the line at this moment; a clip that has been stopped does not
    // count.
    std::string LineSounds() const {
        int count = 0;
        for (const Ref<UEAudioClip>& clip : RUDavadoRoot::SoundMan()->GetAudioByType(2)->Clips())
            count += clip->IsPlayingClip("Assets&Resources&Audio&Line.ogg");
        return std::to_string(count);
    }
    std::string ScreenText() const { return Sequencer()->ScreenText()->Text(); }

    TestScreen screen;
    MixListener listener;
    // The same instance that scripts reach as `cutscenes`, so tests may mix both ways of calling
    // it.
    const Ref<UEKSequencerMan> player = UEKSequencerMan::Instance();
    Handle<Camera> main;
    Handle<Camera> interfaceCamera;
    Handle<Transform> green;

private:
    // Initialized before the constructor's body runs, hence still the folder from before the
    // change.
    std::filesystem::path mFormerFolder = std::filesystem::current_path();
};

TEST_F(CutSceneTest, AScriptPlaysACutSceneThroughItsActorsCamerasTracksAndEventsAndStartsTheNextAtItsEnd) {
    PlayIntro(1, R"(cutscenes:PlaySequencer("Assets&Resources&KSequencerData&Next.template", 0, false, false,
                    function() Note("NextEnded") end, false, nil))");
    ASSERT_TRUE(RunUntil([&] { return player->IsPlaying(); }));
    EXPECT_EQ(TakeCalls(), "Before(Waving.mod.bytes) Ready");
    EXPECT_TRUE(Actor() && Below("PreLoad/Hero")->GetComponent<PreLoadMod>()->isLoaded);
    EXPECT_FALSE(Below("PreLoad/Hero/Placeholder"));

    // The blend starts where the main camera is, and ends where "Near" was put.
    EXPECT_FALSE(main->Enabled());
    // The view is two units wide, or 32 columns a unit. From x -20 the red square sits at 31.5;
    // from "Near" at -19.5 it lies half a unit to the left, 16 columns, hence 15.5 at the end and
    // about 24 halfway.
    EXPECT_NEAR(Find(TestScreen::Draw(), Color::Red()).x, 31.5f, 1);
    RunSeconds(0.5);
    const Picture halfway = TestScreen::Draw();
    TestScreen::Save(halfway, "cutscene-blend");
    EXPECT_NEAR(Find(halfway, Color::Red()).x, 24, 2);
    // The blend comes before the playback and uses up none of its time.
    EXPECT_EQ(Sequencer()->RunningTime(), 0);
    ASSERT_TRUE(RunTo(0.02f));
    EXPECT_NEAR(Find(TestScreen::Draw(), Color::Red()).x, 15.5f, 1);
    // The fixed time step is 0.01 s during a cut-scene and must return to 0.05 s when it ends.
    EXPECT_FLOAT_EQ(Time::FixedDelta(), 0.01f);
    EXPECT_TRUE(interfaceCamera->Enabled());

    ASSERT_TRUE(RunTo(0.4f));
    EXPECT_TRUE(Actor()->IsActionPlaying(RUDavadoUtil::GetStringHashCode("wave")));
    EXPECT_EQ(Below("Acting/Actions")
                  ->GetComponent<Morrow::KSTimelineModAnimation>()
                  ->animationsTracks[0]
                  .trackClipList[0]
                  .RunningLayer,
              "AttackLayer");
    EXPECT_EQ(Actor()->Parent(), Below("PreLoad/Hero"));
    // Kept to prove at the end that the pool hands out this very entity again, so the cut-scene
    // gave it back.
    const Ref<UEActorEntity> actor = Actor();

    ASSERT_TRUE(RunTo(0.7f));
    const Patch early = Find(TestScreen::Draw(), Color::Green());
    // "Far" stands at x 10 and sees from 9 to 11, so the red square at -20 is out of view after
    // the cut.
    EXPECT_EQ(Find(TestScreen::Draw(), Color::Red()).count, 0);
    EXPECT_EQ(LineSounds(), "1");
    EXPECT_GT(listener.Hear().Total(), 0.05f);
    ASSERT_TRUE(RunTo(1.05f));
    // Typing started at 0.8 s with 0.1 s a character, so a quarter of a second later two
    // characters are complete.
    EXPECT_EQ(ScreenText(), "你好");
    EXPECT_EQ(TakeCalls(), "Region(7,true)");
    ASSERT_TRUE(RunTo(1.4f));
    const Picture late = TestScreen::Draw();
    TestScreen::Save(late, "cutscene-track");
    // Fifteen columns are a little less than half a unit. The pixel count must more than double as
    // well, which moving alone could not bring about.
    EXPECT_GT(Find(late, Color::Green()).x, early.x + 15);
    EXPECT_GT(Find(late, Color::Green()).count, early.count * 2);
    ASSERT_TRUE(RunTo(1.85f));
    // The text lasts from 0.8 s to 1.8 s and is cleared afterwards.
    EXPECT_EQ(ScreenText(), "");

    // Searches within the log instead of comparing it, since region events near the end may be
    // read in the same poll.
    ASSERT_TRUE(RunUntil([&] { return TakeCalls().find("IntroEnded") != std::string::npos; }, 100));
    // The finished callback has already started the next cut-scene, so its path is the current one
    // as soon as "IntroEnded" can be read.
    EXPECT_EQ(player->GetCurSequencerPath(), "Assets&Resources&KSequencerData&Next.template");
    EXPECT_FLOAT_EQ(Time::FixedDelta(), 0.05f);
    EXPECT_TRUE(main->Enabled() && interfaceCamera->Enabled());
    // An exact match works here because "Ready" is taken out of the log by an earlier poll.
    EXPECT_TRUE(RunUntil([&] { return TakeCalls() == "NextEnded"; }, 100));
    RunSeconds(1);
    EXPECT_EQ(TakeCalls(), "");
    const auto& clips = RUDavadoRoot::SoundMan()->GetAudioByType(UE_SOUND_TYPE::SOUND_ACTION)->Clips();
    // Looks at the path of each clip and not at whether it plays: after a natural end the line
    // must still be listed, and only once.
    EXPECT_EQ(std::count_if(clips.begin(), clips.end(),
                            [](const Ref<UEAudioClip>& clip) {
                                return clip->Param.ResPathName == "Assets&Resources&Audio&Line.ogg";
                            }),
              1);
    EXPECT_FALSE(SceneObject::Find("Intro"));
    EXPECT_FLOAT_EQ(Time::FixedDelta(), 0.05f);
    EXPECT_EQ(Pool()->LoadActorEntity(Request(Hero::Asset("Waving.mod.bytes"))), actor);
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(CutSceneTest, ACutSceneSeesToTheFarPlaneAndPlaysOnceItsBlendTimeHasPassed) {
    // Gives the main camera another distance beforehand, so the 3000 below must come from the
    // cut-scene.
    RUDavadoRoot::UECamera()->SetCullAndDistance(true, 200);
    // The frame in which it becomes ready blends for its own length, so the blend's time is reached exactly.
    PlayIntro(static_cast<float>(kFrameSeconds) + 0.5f);
    ASSERT_TRUE(RunUntil([&] { return player->IsPlaying(); }));
    EXPECT_FLOAT_EQ(RUDavadoRoot::UECamera()->Far(), 3000);
    // This tick brings the blend exactly to its full time, which does not start the playback yet;
    // the next one does.
    player->Tick(0.5f);
    EXPECT_FALSE(Sequencer()->IsPlaying());
    player->Tick(0.5f);
    EXPECT_TRUE(Sequencer()->IsPlaying());
    player->StopCurSequencer();
}

TEST_F(CutSceneTest, StoppingMidwayUndoesWhatFiredAndTriggersTheRegionsNotReached) {
    PlayIntro(0);
    ASSERT_TRUE(RunTo(0.1f));
    // Set before the text event at 0.8 s, so the stop has an earlier text to restore.
    Sequencer()->ScreenText()->Text("Earlier");
    ASSERT_TRUE(RunTo(1.2f));
    EXPECT_EQ(TakeCalls(), "Before(Waving.mod.bytes) Ready Region(7,true)");
    // Fetched before the stop, because the lookups go through the current sequencer, which the
    // stop takes away.
    const Handle<Label> text = Sequencer()->ScreenText();
    const Handle<Camera> far = Below("Cameras/Far")->GetComponent<Camera>();
    EXPECT_TRUE(far->Enabled());
    EXPECT_NE(text->Text(), "");
    EXPECT_EQ(LineSounds(), "1");
    EXPECT_GT(green->Position().x, 10);
    const Ref<UEActorEntity> actor = Actor();

    Lua("cutscenes:StopCurSequencer()");
    // Region 7 has fired already and region 9 is not meant for a stop, so region 8 alone is made
    // up for, and that before the finished callback.
    EXPECT_EQ(TakeCalls(), "Region(8,false) IntroEnded");
    EXPECT_EQ(text->Text(), "Earlier");
    EXPECT_EQ(LineSounds(), "0");
    // Back where the fixture placed it, not at the path's first point of 9.5.
    EXPECT_THAT(green->Position(), IsAt(10, 1, 0));
    EXPECT_FALSE(far->Enabled());
    EXPECT_TRUE(main->Enabled() && interfaceCamera->Enabled());
    EXPECT_FLOAT_EQ(Time::FixedDelta(), 0.05f);
    RunSeconds(0.5);
    EXPECT_EQ(TakeCalls(), "");
    EXPECT_FALSE(SceneObject::Find("Intro"));
    EXPECT_EQ(Pool()->LoadActorEntity(Request(Hero::Asset("Waving.mod.bytes"))), actor);
}

TEST_F(CutSceneTest, ARegionEnteredBeforeARewindIsNotTriggeredAgainWhenTheCutSceneIsStopped) {
    PlayIntro(0);
    ASSERT_TRUE(RunTo(1.2f));
    EXPECT_EQ(TakeCalls(), "Before(Waving.mod.bytes) Ready Region(7,true)");
    // At 0.5 s the entry at 1 s lies ahead again. Judging by time alone, the stop would trigger
    // region 7 a second time.
    Sequencer()->SetPlaybackTime(0.5f);
    Lua("cutscenes:StopCurSequencer()");
    EXPECT_EQ(TakeCalls(), "Region(8,false) IntroEnded");
}

TEST_F(CutSceneTest, ATextIsTypedAtItsOwnPaceOrATenthOfASecondACharacter) {
    // The fields begin with a comma, since they are pasted behind the last one of the text event.
    // The empty string leaves the pace out, which makes the event use its default.
    for (const auto& [fields, typed] : {std::pair{R"(, "TimePerCharacter": 0.25)", "你好"}, {"", "你好，世界"}}) {
        SCOPED_TRACE(fields);
        const std::string name = *fields ? "Paced" : "Typed";
        AddContent("KSequencerData/" + name + ".template",
                   fmt::format(R"({{"components": [{{"class": "KSSequencer", "duration": 2}}], "children": [
                       {{"name": "Prop"}}, {{"name": "C", "components": [{{"class": "KSTimelineContainer",
                        "affectedObject": "Prop"}}], "children": [{{"name": "Events", "components": [
                        {{"class": "KSTimelineEvent"}}], "children": [{{"name": "Text", "components": [
                        {{"class": "KSPrintTextEvent", "firetime": 0.2, "duration": 1.5, "TextKeyToPrint": "Line1"{}}}]}}]}}]}}]}})",
                               fields));
        player->PlaySequencer("Assets&Resources&KSequencerData&" + name + ".template", 0, false, false, nullptr, false,
                              nullptr);
        // Six tenths of a second in.
        ASSERT_TRUE(RunTo(0.8f));
        // Typing begins at 0.2 s. At 0.25 s a character the third would be complete at 0.95 s, so
        // below 0.84 s there are still two; at a tenth of a second the five characters are
        // complete by 0.7 s.
        ASSERT_LT(Sequencer()->RunningTime(), 0.84f);
        EXPECT_EQ(ScreenText(), typed);
        // Ends this round's cut-scene well before its two seconds are over, so the next round
        // starts with none.
        player->ReleaseKSequencerMan();
        RunFrames();
    }
}

TEST_F(CutSceneTest, ScriptsReachEveryOperationOfTheManagerAndTheSequencer) {
    // The first calls run while no cut-scene exists and must pass without an error. The one
    // started afterwards can be fetched within the same script, not yet initialized. Playback
    // rates are limited to the range from -100 to 100, so 500 reads back as 100, and the three
    // containers are "Shots", "Moves" and "Acting".
    EXPECT_EQ(Lua(R"(
        local seen = {}
        cutscenes:PauseCurSequencer() cutscenes:ResumeCurSequencer() cutscenes:Tick(0.1)
        cutscenes:ResetModTransform() cutscenes:ReleaseModRes() cutscenes:ReleaseSequencerInstanceRes()
        cutscenes.bEditor = false
        seen[#seen + 1] = tostring(cutscenes:IsPlaying()) .. tostring(cutscenes:IsShowUI())
        seen[#seen + 1] = tostring(cutscenes:IsCurSequencerCanSkip()) .. cutscenes:GetShowDataSet()
        seen[#seen + 1] = cutscenes:GetString("Line1")
        seen[#seen + 1] = tostring(cutscenes:GetString("none")) .. tostring(cutscenes:GetCurSequencer())
        cutscenes:PlaySequencer("Assets&Resources&KSequencerData&Intro.template", 0, true, true, nil, false, nil)
        local sequencer = cutscenes:GetCurSequencer()
        seen[#seen + 1] = cutscenes:GetCurSequencerPath() == cutscenes.SequencePath and sequencer.SequencePath
        seen[#seen + 1] = tostring(cutscenes:IsShowUI()) .. tostring(sequencer.IsInit) .. sequencer.Duration
        sequencer:SetPlaybackRate(500)
        local most = sequencer.PlaybackRate
        sequencer:SetPlaybackRate(-500)
        seen[#seen + 1] = most .. " " .. sequencer.PlaybackRate .. " " .. #sequencer.TimelineContainers
        sequencer:SetPlaybackRate(1)
        sequencer:SetCameraIgnore(true, 16) sequencer:CloseAllCameras() sequencer:TogglePlayback()
        seen[#seen + 1] = tostring(sequencer.IsPlaying)
        cutscenes:ReleaseKSequencerMan()
        return table.concat(seen, " | "))"),
              "falsefalse | false0 | 你好，世界 | nilnil | Assets&Resources&KSequencerData&Intro.template | "
              "truefalse2 | 100 -100 3 | true");
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(CutSceneTest, AnInstanceMadeByAScriptIsTakenOverAndReportsOnceItsSequencerAndActorsAreReady) {
    // Renamed so that the lookup by name below can tell this instance from one the manager would
    // create as "Intro".
    Lua(R"(local Bind = RUDavado.LuaBindUtil
        local intro = Bind.Instantiate(Bind.GetAsset("Assets&Resources&KSequencerData&Intro.template", false))
        intro.Name = "Made"
        cutscenes:PreloadProcess(intro, function() Note("AllReady") end))");
    // The actor's callback comes during the call itself, the report that everything is ready only
    // in a later frame.
    EXPECT_EQ(TakeCalls(), "Before(Waving.mod.bytes)");
    // Asks for the length of the log, because TakeCalls would empty it before the comparison.
    ASSERT_TRUE(RunUntil([&] { return Lua("return #calls") != "0"; }));
    EXPECT_EQ(TakeCalls(), "AllReady");
    EXPECT_EQ(Sequencer()->GetSceneObject(), SceneObject::Find("Made"));
    EXPECT_TRUE(Below("PreLoad/Hero")->GetComponent<PreLoadMod>()->isLoaded);
    // More frames bring neither a second report nor the manager's own "Ready", and preparing an
    // instance does not play it.
    RunSeconds(0.5);
    EXPECT_EQ(TakeCalls(), "");
    EXPECT_FALSE(player->IsPlaying());
    Lua(R"(RUDavado.LuaBindUtil.ReleaseAsset("Assets&Resources&KSequencerData&Intro.template"))");
}

TEST_F(CutSceneTest, AScriptLoadsAnActorAtOnceParentsItOnceAndGivesItBackToThePool) {
    // After the load the holder has no children: the placeholder is gone and the entity is not
    // attached yet. The first ResetTransform attaches it; the second, after the script has
    // detached it, leaves it alone. `actor` is global in Lua because a later call uses it again.
    EXPECT_EQ(Lua(fmt::format(R"(local holder = Host.SceneObject.New("Stand-in")
        Host.SceneObject.New("Placeholder"):GetTransform():SetParent(holder:GetTransform())
        actor = holder:AddComponent("RUDavado.PreLoadMod")
        actor.ModPath = "{}"
        actor.isHideInit = true
        actor:LoadModel(true, false)
        local entity = actor:GetEntity()
        local seen = tostring(actor.isLoaded) .. " " .. holder:GetTransform().ChildCount
        actor:ResetTransform()
        seen = seen .. " " .. tostring(entity.Parent == holder:GetTransform())
        entity.Parent = nil
        actor:ResetTransform()
        return seen .. " " .. tostring(entity.Parent == nil))",
                              Hero::Asset("Waving.mod.bytes"))),
              "true 0 true true");
    const Handle<PreLoadMod> actor = SceneObject::Find("Stand-in")->GetComponent<PreLoadMod>();
    const Ref<UEActorEntity> entity = actor->GetEntity();
    ASSERT_TRUE(entity);
    EXPECT_FALSE(entity->Visible());
    // Follows from the second argument of LoadModel, which is false here and true in the load at
    // the end.
    EXPECT_FALSE(entity->HasShadow());
    EXPECT_EQ(entity->StayType, ASSET_STAY_TYPE::SCENE_LIEF) << "its model stays for the scene";

    // The second call finds no model any more and must do nothing, so the entity is not given back
    // twice.
    Lua("actor:DestroyModel() actor:DestroyModel()");
    EXPECT_FALSE(actor->GetEntity() || actor->isLoaded);
    EXPECT_EQ(Pool()->LoadActorEntity(Request(Hero::Asset("Waving.mod.bytes"))), entity);
    actor->LoadModel(true, true);
    EXPECT_TRUE(actor->GetEntity()->HasShadow());
    actor->DestroyModel();
}

TEST_F(CutSceneTest, InEditorModeTheActorsLoadAsNotReusable) {
    Lua("cutscenes.bEditor = true");
    PlayIntro(0);
    ASSERT_TRUE(RunUntil([&] { return player->IsPlaying(); }));
    const Ref<UEActorEntity> actor = Actor();
    ASSERT_TRUE(actor);
    // Editor mode is a setting of the shared manager, so it is switched off again once the stop is
    // done.
    Lua("cutscenes:StopCurSequencer() cutscenes.bEditor = false");
    RunFrames();
    // Stopped right at the start, both regions are still to come, and they are made up for from
    // the last to the first: 8 before 7.
    EXPECT_EQ(TakeCalls(), "Before(Waving.mod.bytes) Ready Region(8,false) Region(7,true) IntroEnded");
    // `actor` still holds the first entity, so a different result really means that the pool did
    // not take it back for reuse.
    EXPECT_NE(Pool()->LoadActorEntity(Request(Hero::Asset("Waving.mod.bytes"))), actor);
}

TEST_F(CutSceneTest, ABlendAskedForWithoutACameraAtTheStartIsDroppedAndPlaybackStartsAtOnce) {
    const Vector3 before = RUDavadoRoot::UECamera()->GetCameraMainTransform()->Position();
    // "Next" contains no cameras, so there is nothing to blend to, and with no actors either the
    // log shows "Ready" alone.
    Lua(R"(cutscenes:PlaySequencer("Assets&Resources&KSequencerData&Next.template", 1, false, false,
           function() Note("NextEnded") end, false, nil))");
    ASSERT_TRUE(RunUntil([&] { return player->IsPlaying(); }));
    EXPECT_EQ(TakeCalls(), "Ready");
    RunFrames(2);
    EXPECT_GT(Sequencer()->RunningTime(), 0);
    EXPECT_EQ(RUDavadoRoot::UECamera()->GetCameraMainTransform()->Position(), before);
    EXPECT_TRUE(RunUntil([&] { return TakeCalls() == "NextEnded"; }, 30));
}

TEST_F(CutSceneTest, StoppingDuringTheLoadMakesNothingAndCallsNothingBack) {
    PlayIntro(0);
    // No frame has run since the start, so the load is still under way. Not even the finished
    // callback is called for a cut-scene that never came into being.
    Lua("cutscenes:StopCurSequencer()");
    RunSeconds(0.5);
    EXPECT_FALSE(player->GetCurSequencer());
    EXPECT_FALSE(SceneObject::Find("Intro"));
    EXPECT_EQ(TakeCalls(), "");
}

// A script that starts a cut-scene while the current one is being stopped has it played.
TEST_F(CutSceneTest, ACutSceneThatAScriptStartsWhileTheLastOneStopsIsPlayed) {
    // Wraps Note and keeps the former one in a local. Region 8 is left at 1.9 s, so with a stop at
    // 1.2 s the new cut-scene starts from inside the stop, before the finished callback of the old
    // one.
    Lua(R"lua(local note = Note
        function Note(text)
            note(text)
            if text == "Region(8,false)" then
                cutscenes:PlaySequencer("Assets&Resources&KSequencerData&Next.template", 0, false, false,
                                        function() note("NextEnded") end, false, nil)
            end
        end)lua");
    PlayIntro(0);
    ASSERT_TRUE(RunTo(1.2f));
    Lua("cutscenes:StopCurSequencer()");
    EXPECT_EQ(TakeCalls(), "Before(Waving.mod.bytes) Ready Region(7,true) Region(8,false) IntroEnded");
    // The path is compared too, so that playback of the old cut-scene could not satisfy the wait.
    EXPECT_TRUE(RunUntil([&] {
        return player->IsPlaying() && player->GetCurSequencerPath() == "Assets&Resources&KSequencerData&Next.template";
    }));
    EXPECT_TRUE(RunUntil([&] { return !player->GetCurSequencer(); }, 100));
    EXPECT_EQ(TakeCalls(), "Ready NextEnded");
}

TEST_F(CutSceneTest, ABlendTurnsTheStartCameraAndAPauseAskedForMeanwhileHoldsThePlaybackAfterIt) {
    // "Near" has no rotation of its own, so the blend has 90 degrees to cover.
    RUDavadoRoot::UECamera()->GetCameraMainTransform()->Rotation(Quaternion::Euler(0, 90, 0));
    PlayIntro(1);
    ASSERT_TRUE(RunUntil([&] { return player->IsPlaying(); }));
    player->PauseCurSequencer();
    RunSeconds(0.5);
    // The blend turns the cut-scene's own camera, from the main camera's pose to the one it was
    // given. Halfway it should be about 45 degrees from its goal, and the bounds leave room for
    // easing.
    const float turned = Quaternion::Angle(Below("Cameras/Near")->Rotation(), Quaternion::Identity());
    EXPECT_GT(turned, 20);
    EXPECT_LT(turned, 70);
    // Goes past the end of the blend: the pause does not stop the blend, but keeps the playback at
    // 0 until it is resumed.
    RunSeconds(1);
    EXPECT_FALSE(Sequencer()->IsPlaying());
    EXPECT_EQ(Sequencer()->RunningTime(), 0);
    player->ResumeCurSequencer();
    EXPECT_TRUE(RunTo(0.05f));
}

} // namespace
