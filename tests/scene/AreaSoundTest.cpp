#include "SceneTest.h"

#include "audio/sound/UEAudio.h"
#include "audio/sound/UEAudioMan.h"
#include "host/object/Time.h"
#include "host/script/LuaLooper.h"
#include "support/MixListener.h"
#include "support/ScriptFixture.h"

using namespace RUDavado;
using namespace Testing;

namespace {

constexpr float kHeard = 0.02f;

std::string SoundPath(const std::string& name) {
    return "Assets&Resources&Audio&" + name + ".ogg";
}

Ref<UEScnData> SoundArea(uint32_t id, const Vector3& center, const List<uint32_t>& dataSets, const std::string& sound,
                         float loopInterval, const std::string& soundIds = "0") {
    const Ref<UEScnDataArea> area = MakeArea(id, AREA_TYPE::TYPE_AUDIO, center, dataSets);
    const Ref<UESAEAudio> audio = As<UESAEAudio>(area->CurEvent);
    audio->AudioPath = SoundPath(sound);
    audio->Loop = true;
    audio->LoopInterval = loopInterval;
    audio->Is3DLevel = false;
    audio->Volume = 0.8f;
    audio->DataSet(soundIds);
    return area;
}

/// A chime of 0.3 s every second at the origin in both data sets. Six metres along z a hum that loops unbroken in
/// data set 0 and for sound ids 0 and 1, and a brook in its place in data set 1.
TestMap Dell() {
    TestMap map("Dell");
    map.AddRecords("areas", {SoundArea(1, {}, {0, 1}, "Chime", 1), SoundArea(2, {0, 0, 6}, {0}, "Hum", 0, "0|1"),
                             SoundArea(3, {0, 0, 6}, {1}, "Brook", 0)});
    return map;
}

/// A script walks a point through the map, and asks about the areas at it in every frame, as the player's would.
class AreaSoundTest : public SceneTest {
protected:
    AreaSoundTest() {
        AddContent("Audio/Chime.ogg", MixListener::ToneFile(0.3));
        AddContent("Audio/Hum.ogg", MixListener::ToneFile(20));
        AddContent("Audio/Brook.ogg", MixListener::ToneFile(20));
        const Handle<SceneObject> scripts = SceneObject::Create("Scripts");
        scripts->KeepAcrossLevels();
        scripts->AddComponent<LuaLooper>()->luaState = &lua.State();
        EXPECT_TRUE(lua.Run(R"(
            scene, V = RUDavado.RUDavadoRoot.Scene, Host.Vector3
            UpdateBeat:Add(function(_, frame)
                if at then scene:GetAreaTraceInfoByPos(at, math.floor(frame * 1000 + 0.5)) end
            end))"));
    }

    void WalkTo(float x, float z) {
        EXPECT_TRUE(lua.Run("at = V(" + std::to_string(x) + ", 0, " + std::to_string(z) + ")"));
    }

    bool Heard() { return listener.Hear().Total() > kHeard; }

    /// Goes into the unbroken loop's area and stays there for a second, long enough for it to start.
    void StandInTheHum() {
        WalkTo(0, 6);
        RunSeconds(1);
    }

    /// The moments, in seconds from `start`, at which the mix goes from silence to sound, until `seconds` from then.
    List<double> Onsets(double seconds, double start = Time::GameSeconds()) {
        List<double> onsets;
        bool before = false;
        while (Time::GameSeconds() - start < seconds) {
            const bool now = Heard();
            if (now && !before)
                onsets.Add(Time::GameSeconds() - start);
            before = now;
        }
        return onsets;
    }

    bool Playing(const std::string& sound) const {
        return static_cast<bool>(RUDavadoRoot::SoundMan()
                                     ->GetAudioByType(UE_SOUND_TYPE::SOUND_ACTION)
                                     ->GetPlayingClipInLst(SoundPath(sound)));
    }

    ScriptFixture lua;
    MixListener listener;
};

TEST_F(AreaSoundTest, AnAreaIsSilentInTheFirstSecondAndThenRepeatsAtItsInterval) {
    // Standing in it from before the load, which comes a while after the start: the second counts from the level.
    RunSeconds(1.5);
    WalkTo(0, 0);
    const double start = Time::GameSeconds();
    ASSERT_TRUE(Enter(Dell()));
    const List<double> onsets = Onsets(3.5, start);
    ASSERT_EQ(onsets.Count(), 3) << testing::PrintToString(onsets);
    EXPECT_GE(onsets[0], 1);
    EXPECT_NEAR(onsets[1] - onsets[0], 1, 0.1);
    EXPECT_NEAR(onsets[2] - onsets[1], 1, 0.1);

    // Out and back in half-way through an interval: it plays at once, and counts its interval from there.
    RunSeconds(0.4);
    WalkTo(0, 3);
    RunSeconds(0.2);
    WalkTo(0, 0);
    const List<double> again = Onsets(1.5);
    ASSERT_EQ(again.Count(), 2) << testing::PrintToString(again);
    EXPECT_LT(again[0], 0.15);
    EXPECT_NEAR(again[1] - again[0], 1, 0.1);
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(AreaSoundTest, ARepeatPlaysOnTheQueryThatReachesTheInterval) {
    ASSERT_TRUE(Enter(Dell()));
    RunSeconds(1.1);
    scene->GetAreaTraceInfo({}, 0);
    ASSERT_TRUE(RunUntil([&] { return Playing("Chime"); }, 30));
    ASSERT_TRUE(RunUntil([&] { return !Playing("Chime"); }, 30));
    scene->GetAreaTraceInfo({}, 500);
    RunFrames(3);
    EXPECT_FALSE(Playing("Chime")) << "half the interval";
    scene->GetAreaTraceInfo({}, 500);
    EXPECT_TRUE(RunUntil([&] { return Playing("Chime"); }, 30)) << "the whole interval";
}

TEST_F(AreaSoundTest, AnAudioAreaThatFailsIsLoggedAndTheOthersStillPlay) {
    TestMap map("Dell");
    map.AddRecords("areas", {SoundArea(4, {}, {0}, "Hum", 0), SoundArea(1, {}, {0}, "Chime", 1)});
    ASSERT_TRUE(Enter(map));
    // An audio area whose event has lost its sound.
    const Ref<UEScnDataArea> broken = As<UEScnDataArea>(scene->GetScnData(ScnDataType::SDT_AREA, 4));
    const Ref<UEScnAreaEvent> shade = UEScnAreaEvent::CreateEvent(AREA_TYPE::TYPE_SHADOW);
    shade->CloneData(broken->CurEvent);
    broken->CurEvent = shade;
    WalkTo(0, 0);
    EXPECT_TRUE(RunUntil([&] { return Playing("Chime"); }));
    EXPECT_TRUE(log.Contains("UEScene.GetAreaTraceInfo() audio dataset id error!!"));
}

TEST_F(AreaSoundTest, AnUnbrokenLoopStopsOnLeavingAndForAnotherSoundId) {
    ASSERT_TRUE(Enter(Dell()));
    StandInTheHum();
    EXPECT_TRUE(Heard());
    EXPECT_TRUE(Playing("Hum"));
    const auto hum =
        RUDavadoRoot::SoundMan()->GetAudioByType(UE_SOUND_TYPE::SOUND_ACTION)->GetPlayingClipInLst(SoundPath("Hum"));
    EXPECT_EQ(hum->Param.MaxDistance(), 2) << "an area's radius is how far its sound is heard";
    EXPECT_EQ(hum->Param.Volume(), 0.8f);
    EXPECT_EQ(hum->Param.Position, Vector3(0, 0, 6));
    EXPECT_TRUE(hum->Param.ResetClip);

    // Between the areas, and then away from all of them.
    for (const float x : {0.0f, 12.0f}) {
        WalkTo(x, 3);
        EXPECT_FALSE(Heard()) << x;
        EXPECT_FALSE(Playing("Hum")) << x;
        RunSeconds(1);
        WalkTo(0, 6);
        EXPECT_TRUE(Heard()) << x;
    }

    EXPECT_TRUE(lua.Run("scene:SetEnvSoundID(2)"));
    EXPECT_FALSE(Heard());
    EXPECT_FALSE(Playing("Hum"));
    RunSeconds(1);
    EXPECT_TRUE(lua.Run("scene:SetEnvSoundID(1)"));
    EXPECT_TRUE(Heard());
    EXPECT_TRUE(Playing("Hum"));
    // The id 0 too is heard only in the areas that list it.
    EXPECT_TRUE(lua.Run("scene:GetScnData(RUDavado.ScnDataType.SDT_AREA, 2).CurEvent.DataSet = '1' "
                        "scene:SetEnvSoundID(0)"));
    EXPECT_FALSE(Heard());
    EXPECT_FALSE(Playing("Hum"));
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(AreaSoundTest, ASwitchOfTheDataSetChangesTheAreaSounds) {
    ASSERT_TRUE(Enter(Dell()));
    StandInTheHum();
    ASSERT_TRUE(Heard());

    for (const uint32_t dataSet : {1, 0}) {
        SwitchTo(dataSet);
        // Stopped by the switch itself, before any query.
        EXPECT_FALSE(Playing(dataSet == 1 ? "Hum" : "Brook"));
        EXPECT_TRUE(Heard()) << dataSet;
        EXPECT_EQ(Playing("Hum"), dataSet == 0);
        EXPECT_EQ(Playing("Brook"), dataSet == 1);
        RunSeconds(1);
    }

    scene->OnLeave();
    EXPECT_FALSE(Playing("Hum"));
    RunSeconds(1);
    EXPECT_FALSE(Heard());
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(AreaSoundTest, LeavingTheMapFadesTheOtherSoundsOutOverTwoSeconds) {
    AddContent("Audio/Bell.ogg", MixListener::ToneFile(20));
    ASSERT_TRUE(Enter(Dell()));
    UEAudioParam bell(UE_SOUND_TYPE::SOUND_ACTION);
    bell.ResPathName = SoundPath("Bell");
    bell.Level3D(0);
    RUDavadoRoot::SoundMan()->PlaySound(bell);
    ASSERT_TRUE(RunUntil([&] { return Playing("Bell"); }));
    RunSeconds(0.2);
    ASSERT_TRUE(Heard());

    scene->OnLeave();
    RunSeconds(1.5);
    EXPECT_TRUE(Heard()) << "still fading";
    RunSeconds(1);
    EXPECT_FALSE(Heard());

    // The music too.
    ASSERT_TRUE(Enter(Dell()));
    RUDavadoRoot::SoundMan()->PlayMusic(SoundPath("Bell"));
    ASSERT_TRUE(RunUntil([&] { return Heard(); }));
    RunSeconds(0.2);
    scene->OnLeave();
    RunSeconds(1.5);
    EXPECT_TRUE(Heard()) << "the music still fading";
    RunSeconds(1);
    EXPECT_FALSE(Heard());
}

} // namespace
