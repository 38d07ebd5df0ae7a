/*
 * Drives the sound manager, its groups and their clips through simulated frames and checks what
 * comes out, both as state and as the level a mix listener hears. Tests put content under the
 * audio folder, send requests by handle or path, let time run so that assets arrive and fades
 * advance, and then read clips, sources or the mix. Level checks divide by a level measured
 * earlier in the same test, so they don't depend on the tone's absolute loudness. One fixture
 * covers groups and single clips, a derived one adds music channels with tones of different
 * loudness, and a third runs over bundles to count asset references. Several tests go through Lua,
 * so that the script bindings are held to the same behaviour. Some manager settings and the handle
 * counter are static, so a test that changes them affects whatever runs after it in the process.
 */
#include "audio/cutscene/KSSequencer.h"
#include "audio/cutscene/UEKSequencerMan.h"
#include "audio/sound/UEAudio.h"
#include "audio/sound/UEAudioChannel.h"
#include "audio/sound/UEAudioClip.h"
#include "audio/sound/UEAudioMan.h"
#include "audio/sound/UESoundParam.h"
#include "audio/video/UEMovie.h"
#include "host/audio/AudioListener.h"
#include "host/audio/AudioSource.h"
#include "host/input/Input.h"
#include "host/object/Level.h"
#include "host/object/Time.h"
#include "host/reflect/EnumNames.h"
#include "platform/sdk/SDKMan.h"
#include "resource/ResourceTest.h"
#include "support/CutSceneTemplate.h"
#include "support/EngineTest.h"
#include "support/LaidBytes.h"
#include "support/MixListener.h"
#include "support/RenderTest.h"
#include "support/ScriptFixture.h"

#include <tuple>

namespace {

using namespace RUDavado;
using namespace Testing;

// Tone starts scaling at this offset. A smaller value would scale header fields as if they were
// samples and spoil the file.
constexpr size_t kWavHeaderSize = 44;

/// The test tone of `MixListener`, with its samples scaled by `factor`.
std::string Tone(double seconds, float factor = 1) {
    // The bytes are a plain PCM file even where a test stores them under an ".ogg" name. A factor
    // of 0 gives a sound that plays for its full length on a source but adds nothing to the mix.
    std::string file = MixListener::ToneFile(seconds);
    // Walks the 16-bit samples two bytes at a time. The test on `i + 1` keeps the copy inside the
    // string should an odd byte trail at the end.
    for (size_t i = kWavHeaderSize; i + 1 < file.size(); i += 2) {
        int16_t sample = 0;
        // Copied out and back with memcpy, since a char buffer may not be read through an int16_t
        // pointer without breaking aliasing and alignment rules.
        std::memcpy(&sample, &file[i], 2);
        // The product is cut towards zero: 1001 at factor 0.5 becomes 500. The factors used here
        // lie between 0 and 1, so the result fits back into 16 bits.
        sample = static_cast<int16_t>(sample * factor);
        std::memcpy(&file[i], &sample, 2);
    }
    return file;
}

// Content added as "Audio/Long.ogg" is requested as "Assets&Resources&Audio&Long.ogg", with
// ampersands between the folders. An empty name gives the bare prefix, which Sounding uses to know
// how much to cut off.
std::string Path(const std::string& name) {
    return "Assets&Resources&Audio&" + name;
}

// Each call constructs a new request and so draws a new handle. Tests that want two independent
// sounds call it twice; those that want to address the same sound again keep the request in a
// variable.
UEAudioParam Request(int type, const std::string& name) {
    UEAudioParam request(type);
    request.ResPathName = Path(name);
    return request;
}

// Gives a test the default manager, a listener on the mix and two long sounds. Members are
// initialised before the constructor's body runs, so the listener is in place before any content
// is added or played.
class SoundTest : public EngineTest {
protected:
    // Twenty seconds outlast what most tests run, so a sound that falls silent was stopped rather
    // than finished. The silent one lets a quest line duck the others without adding to the level
    // being measured.
    SoundTest() {
        AddContent("Audio/Long.ogg", Tone(20));
        AddContent("Audio/Silent.ogg", Tone(20, 0));
    }

    // The background group is fetched through its own accessor, the other groups by type. Routing
    // both through here lets the helpers below take any of the four types.
    Ref<UEAudio> Group(int type) const {
        return type == UE_SOUND_TYPE::SOUND_BACKGROUND ? sounds->BackGroundSound() : sounds->GetAudioByType(type);
    }
    // True while at least one source in the group still holds audio data. It differs from
    // Sounding: a clip that waits for its turn holds data without playing.
    bool HoldsAClip(int type) const {
        const auto& clips = Group(type)->Clips();
        return std::any_of(clips.begin(), clips.end(),
                           [](const Ref<UEAudioClip>& clip) { return clip->HasClipData(); });
    }
    /// The paths that sound in a group, in the group's order.
    std::string Sounding(int type) const {
        // Each path is followed by a space, the last one too, so expected strings end in a space
        // and silence is the empty string. The order is that of the clip list, not of starting: an
        // idle clip near the front that is taken up again is named before older sounds behind it.
        std::string paths;
        for (const Ref<UEAudioClip>& clip : Group(type)->Clips()) {
            // Asks the source, not the clip's state, so sounds that fade out or are muted are
            // still named. The cut on the next line needs a path at least as long as the prefix;
            // substr would throw on a shorter one.
            if (clip->IsAudioSourcePlaying())
                paths += clip->Param.ResPathName.substr(Path("").size()) + " ";
        }
        return paths;
    }
    // Time runs first and the mix is read afterwards, so calls add up: LevelAfter(1) followed by
    // LevelAfter(1.5) reads the levels 1 s and 2.5 s after the starting point. Moving or repeating
    // a call shifts every later measurement of the test.
    float LevelAfter(double seconds) {
        RunSeconds(seconds);
        return listener.Hear().Total();
    }

    MixListener listener;
    const Ref<UEAudioMan> sounds = RUDavadoRoot::SoundMan();
};

// Checks the bookkeeping of a request by itself: the handle counter, the changed flag, the time
// limit and the product of its volumes. The script part then checks how the manager treats a
// request that has no handle.
TEST_F(SoundTest, ARequestDrawsItsOwnHandleAndMarksItselfChanged) {
    // One below the largest int. The next request gets 2147483647 and the one after it wraps to 1,
    // passing over 0 and the negative numbers, because 0 is the answer PlaySound gives for a
    // refused sound. The counter is static, so it goes on from here for later requests.
    UEAudioParam::mCount = 2147483646;
    EXPECT_EQ(UEAudioParam(UE_SOUND_TYPE::SOUND_UI).HashCode, 2147483647);
    EXPECT_EQ(UEAudioParam(UE_SOUND_TYPE::SOUND_UI).HashCode, 1);
    EXPECT_EQ(UEAudioParam(UE_SOUND_TYPE::SOUND_UI).HashCode, 2);

    UEAudioParam request(UE_SOUND_TYPE::SOUND_UI);
    // A new request already has this volume, so setting it marks nothing. The step to 0.5 and back
    // does mark it, and the Reset after that leaves the mark in place.
    request.Volume(1);
    EXPECT_FALSE(request.Dirty);
    request.Volume(0.5f);
    request.Volume(1);
    request.Reset();
    EXPECT_TRUE(request.Dirty);
    // No limit duration has been set at this point, and such a request counts as timed out. With a
    // duration of 2, a timer of exactly 2 is out and one of 1.5 isn't, so the comparison includes
    // the end itself.
    EXPECT_TRUE(request.IsTimeOut());
    request.LimitDuration(2);
    request.Timer(2);
    EXPECT_TRUE(request.IsTimeOut()) << "a request stops counting on the second its time ends";
    request.Timer(1.5f);
    EXPECT_FALSE(request.IsTimeOut());
    // The last call leaves a volume of 0.25. RealVolume multiplies it by both scales: 0.25 * 0.8 *
    // 0.5 = 0.1.
    request.ResetPlayVolume(30);
    request.ResetPlayVolume(30.5f);
    request.VolumeScale(0.8f);
    request.VolumeScaleOuter(0.5f);
    EXPECT_FLOAT_EQ(request.RealVolume(), 0.25f * 0.8f * 0.5f);

    // A request made without a type starts with handle 0, and the manager numbers its own copy.
    // The next number drawn must be `handle + 1`, which proves that playing took exactly one.
    // `stop` is a global that closes over two local requests, so a later script run can still
    // reach them.
    ScriptFixture lua;
    EXPECT_TRUE(lua.Run(R"(
        local blank = RUDavado.UEAudioParam.New()
        assert(blank.HashCode == 0 and blank.Volume == 0 and blank.LimitNum == 0)
        blank.ResPathName = "Assets&Resources&Audio&Long.ogg"
        blank.SoundType = RUDavado.UE_SOUND_TYPE.SOUND_UI
        local handle = RUDavado.RUDavadoRoot.SoundMan:PlaySound(blank)
        assert(handle ~= 0 and blank.HashCode == 0, "the manager draws the handle on its own copy")
        assert(blank:GetParamHashCode() == handle + 1)
        local loop = RUDavado.UEAudioParam.New(1)
        loop.ResPathName = blank.ResPathName
        loop.Loop = true
        RUDavado.RUDavadoRoot.SoundMan:PlaySound(loop)
        local once = RUDavado.UEAudioParam.New(1)
        once.ResPathName = blank.ResPathName
        RUDavado.RUDavadoRoot.SoundMan:PlaySound(once)
        stop = function() loop:StopSound() once:StopSound() end)"));
    RunSeconds(0.2);
    EXPECT_EQ(Sounding(UE_SOUND_TYPE::SOUND_UI), "Long.ogg Long.ogg Long.ogg ");
    // Three copies of one path sound here: the blank request's, the loop and the one-shot. A
    // request's own StopSound acts on the looping one alone, so two remain.
    EXPECT_TRUE(lua.Run("stop()"));
    RunFrames();
    EXPECT_EQ(Sounding(UE_SOUND_TYPE::SOUND_UI), "Long.ogg Long.ogg ") << "only the looping sound stops";
}

// Uses real compressed files, unlike the tones, so decoding is covered as well. After the sound
// ends, the source must let go of its data without anybody asking it to.
TEST_F(SoundTest, CompressedOneShotsSoundAndFreeTheirClips) {
    for (const std::string name : {"tone.mp3", "tone.ogg"}) {
        AddContent("Audio/" + name, ReadFile(SourcePath("tests/host/audio/data/" + name)));
        EXPECT_NE(sounds->PlaySound(Request(UE_SOUND_TYPE::SOUND_UI, name)), 0);
        EXPECT_TRUE(RunUntil([&] { return listener.Hear().Total() > 0.05f; }, 20)) << name;
        EXPECT_TRUE(RunUntil([&] { return !HoldsAClip(UE_SOUND_TYPE::SOUND_UI); })) << name;
    }
}

// Measures one loud loop as the reference, stops it, and then plays the same file with three
// reductions at once. Without the stop the reference would still be in the mix and spoil the
// ratios.
TEST_F(SoundTest, TheLevelIsTheProductOfTheOwnVolumeTheFadeAndThePlayersVolume) {
    AddContent("Audio/tone.ogg", ReadFile(SourcePath("tests/host/audio/data/tone.ogg")));
    UEAudioParam loud = Request(UE_SOUND_TYPE::SOUND_UI, "tone.ogg");
    loud.Loop(true);
    sounds->PlaySound(loud);
    const float full = LevelAfter(0.3);
    ASSERT_GT(full, 0.05f);
    sounds->StopSoundByName(Path("tone.ogg"), UE_SOUND_TYPE::SOUND_UI);

    // The volume is halved after the reference was taken, so it enters the second measurement
    // alone. One second into the two-second fade the expected ratio is 0.5 * 0.5 * 0.5 = 0.125; at
    // 2.5 s the fade is over and 0.25 remains.
    sounds->SetSoundVolume(0.5f);
    UEAudioParam quiet = Request(UE_SOUND_TYPE::SOUND_UI, "tone.ogg");
    quiet.Loop(true);
    quiet.Volume(0.5f);
    quiet.FadeTime = 2;
    quiet.FadeEndVolum = 1;
    sounds->PlaySound(quiet);
    // One second into the fade-in, which starts with the asset one frame later.
    EXPECT_NEAR(LevelAfter(1) / full, 0.5f * 0.5f * 0.5f, 0.02f);
    EXPECT_NEAR(LevelAfter(1.5) / full, 0.5f * 0.5f, 0.02f);
}

// Between 10 and 30 units the expected share is (30 - d) / 20: 1 at 10, 0.5 at 20, 0.25 at 25 and
// 0 from 30 on. The sound at 5 units lies inside the near bound and serves as the reference.
TEST_F(SoundTest, APositionalSoundFallsLinearlyToSilenceFromTenToThirtyUnits) {
    AddContent("Audio/tone.mp3", ReadFile(SourcePath("tests/host/audio/data/tone.mp3")));
    SceneObject::Create("Ears")->AddComponent<AudioListener>();
    // Each distance is played, measured and stopped before the next one starts, so that the mix
    // holds a single sound. The request loops, since the file might otherwise end before the
    // measurement.
    const auto levelAt = [&](float distance) {
        UEAudioParam request = Request(UE_SOUND_TYPE::SOUND_ACTION, "tone.mp3");
        request.Level3D(1);
        request.Loop(true);
        request.Position = {0, 0, distance};
        const int handle = sounds->PlaySound(request);
        const float level = LevelAfter(0.2);
        sounds->StopSound(UE_SOUND_TYPE::SOUND_ACTION, handle);
        return level;
    };

    const float near = levelAt(5);
    ASSERT_GT(near, 0.05f);
    EXPECT_NEAR(levelAt(10) / near, 1, 0.03f);
    EXPECT_NEAR(levelAt(20) / near, 0.5f, 0.03f);
    EXPECT_NEAR(levelAt(25) / near, 0.25f, 0.03f);
    EXPECT_LT(levelAt(30), 0.001f);
    EXPECT_LT(levelAt(40), 0.001f);
}

// Both requests arrive before the asset does, so one load has to serve two clips. Stopping by the
// first handle must leave the second sound running, which shows as half the level.
TEST_F(SoundTest, TwoPlaysOfASoundThatIsStillLoadingBothSound) {
    const int first = sounds->PlaySound(Request(UE_SOUND_TYPE::SOUND_UI, "Long.ogg"));
    const int second = sounds->PlaySound(Request(UE_SOUND_TYPE::SOUND_UI, "Long.ogg"));
    const float both = LevelAfter(0.2);
    EXPECT_EQ(Sounding(UE_SOUND_TYPE::SOUND_UI), "Long.ogg Long.ogg ");

    // They started in the same frame, so their waves add up.
    sounds->StopSound(UE_SOUND_TYPE::SOUND_UI, first);
    EXPECT_NEAR(LevelAfter(0.1) / both, 0.5f, 0.03f);
    sounds->StopSound(UE_SOUND_TYPE::SOUND_UI, second);
    EXPECT_LT(LevelAfter(0.1), 0.001f);
}

// Stops three kinds of request in the very frame in which they were made. An asset that arrives
// afterwards must neither start a sound nor stay on a source.
TEST_F(SoundTest, ALoopStoppedWhileItsSoundLoadsNeverStarts) {
    UEAudioParam loop = Request(UE_SOUND_TYPE::SOUND_UI, "Long.ogg");
    loop.Loop(true);
    // The inner call runs first and its handle goes straight to the stop, with no frame in
    // between. The same request is then sent again and stopped by path.
    sounds->StopSound(UE_SOUND_TYPE::SOUND_UI, sounds->PlaySound(loop));
    sounds->PlaySound(loop);
    sounds->StopSoundByName(Path("Long.ogg"), UE_SOUND_TYPE::SOUND_UI);
    sounds->PlayMusic(Path("Long.ogg"));
    // A fade of one second is asked for, but music that is still loading has nothing to fade, so
    // it ends at once. Half a second later the mix is silent and no source in either group holds
    // data.
    sounds->StopMusic(Path("Long.ogg"), 1);
    EXPECT_LT(LevelAfter(0.5), 0.001f);
    EXPECT_FALSE(HoldsAClip(UE_SOUND_TYPE::SOUND_UI) || HoldsAClip(UE_SOUND_TYPE::SOUND_BACKGROUND));
}

// The limit belongs to one path in the action group: the fourth request answers 0, while the same
// path as an interface sound and another path as an action sound are taken.
TEST_F(SoundTest, OnlyThreeActionSoundsOfOnePathStartWithinASecond) {
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(sounds->PlaySound(Request(UE_SOUND_TYPE::SOUND_ACTION, "Long.ogg")), 0) << i;
    EXPECT_EQ(sounds->PlaySound(Request(UE_SOUND_TYPE::SOUND_ACTION, "Long.ogg")), 0);
    EXPECT_NE(sounds->PlaySound(Request(UE_SOUND_TYPE::SOUND_UI, "Long.ogg")), 0);
    EXPECT_NE(sounds->PlaySound(Request(UE_SOUND_TYPE::SOUND_ACTION, "Silent.ogg")), 0);

    // The three long sounds still play after 1.1 s, yet a further one is accepted. What counts is
    // how recently they began, not how many sound.
    RunSeconds(1.1);
    EXPECT_EQ(Sounding(UE_SOUND_TYPE::SOUND_ACTION), "Long.ogg Long.ogg Long.ogg Silent.ogg ");
    EXPECT_NE(sounds->PlaySound(Request(UE_SOUND_TYPE::SOUND_ACTION, "Long.ogg")), 0);

    // Sounds that fade in do not count, once they have begun.
    AddContent("Audio/Rising.ogg", Tone(20));
    // One request object is sent three times, then once more. The two frames in between let the
    // fades begin; after that the fourth passes well within the second.
    UEAudioParam rising = Request(UE_SOUND_TYPE::SOUND_ACTION, "Rising.ogg");
    rising.FadeTime = 1;
    rising.FadeEndVolum = 1;
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(sounds->PlaySound(rising), 0) << i;
    RunFrames(2);
    EXPECT_NE(sounds->PlaySound(rising), 0);

    // Quest lines have no such limit.
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(sounds->PlaySound(Request(UE_SOUND_TYPE::SOUND_QUEST, "Silent.ogg")), 0) << i;
}

// A clip taken up again counts its time from its new request.
TEST_F(SoundTest, TheSameSoundLimitCountsAReusedClipFromItsNewRequest) {
    // The sounds last 0.1 s, so after 1.5 s three idle clips are left. Three new requests take
    // those same clips, and the fourth must be refused. If a reused clip kept the age of its first
    // request, 1.5 s, it would fall outside the window and the fourth would slip through.
    AddContent("Audio/Short.ogg", Tone(0.1));
    for (int i = 0; i < 3; ++i)
        sounds->PlaySound(Request(UE_SOUND_TYPE::SOUND_ACTION, "Short.ogg"));
    RunSeconds(1.5);
    ASSERT_EQ(Group(UE_SOUND_TYPE::SOUND_ACTION)->Clips().Count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(sounds->PlaySound(Request(UE_SOUND_TYPE::SOUND_ACTION, "Long.ogg")), 0) << i;
    EXPECT_EQ(Group(UE_SOUND_TYPE::SOUND_ACTION)->Clips().Count(), 3) << "the idle clips were taken up";
    EXPECT_EQ(sounds->PlaySound(Request(UE_SOUND_TYPE::SOUND_ACTION, "Long.ogg")), 0);
}

// Traces a limit of two places, each held for one second, and then the trimming of idle clips. A
// request turned away by this limit still gets a handle other than 0, so the count of clips, not
// the answer, shows what happened.
TEST_F(SoundTest, APathLimitHoldsEachRequestForItsDurationAndLeavingASceneKeepsFourIdleClips) {
    AddContent("Audio/Short.ogg", Tone(0.1));
    // Builds a new request on every call, so that all of them have handles of their own and
    // compete for the two places of the path.
    const auto limited = [] {
        UEAudioParam request = Request(UE_SOUND_TYPE::SOUND_UI, "Short.ogg");
        request.LimitNum(2);
        request.LimitDuration(1);
        return request;
    };
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(sounds->PlaySound(limited()), 0);
    RunFrames(2);
    EXPECT_EQ(Group(UE_SOUND_TYPE::SOUND_UI)->Clips().Count(), 2);
    RunSeconds(0.5);
    // At about 0.5 s both places are still held, although the sounds themselves lasted only 0.1 s,
    // so this request makes no sound. After 0.6 s more the places are free and the next two play.
    // With the four unlimited ones that makes the six expected below.
    sounds->PlaySound(limited());
    RunSeconds(0.6);
    sounds->PlaySound(limited());
    sounds->PlaySound(limited());
    for (int i = 0; i < 4; ++i)
        sounds->PlaySound(Request(UE_SOUND_TYPE::SOUND_UI, "Short.ogg"));
    RunFrames(2);
    EXPECT_EQ(Sounding(UE_SOUND_TYPE::SOUND_UI), "Short.ogg Short.ogg Short.ogg Short.ogg Short.ogg Short.ogg ");

    RunSeconds(0.5);
    // All six have ended by now. Leaving the scene cuts the idle clips down to four.
    sounds->OnLeaveScene();
    EXPECT_EQ(Group(UE_SOUND_TYPE::SOUND_UI)->Clips().Count(), 4);
}

// Runs through a table of start states and fade calls, then follows one whole fade-out by the
// clock. Most refused fades end the clip at once instead of leaving it as it was.
TEST_F(SoundTest, AFadeAsksForTimeAndAPlayingClipAndEndsATenthOfASecondAfterItsLength) {
    using enum AUDIO_PLAY_TYPE;
    using Step = std::function<bool(UEAudioClip&)>;
    const Step fadeOut2 = [](UEAudioClip& clip) { return clip.FadeOut(2); };
    const Step fadeIn1 = [](UEAudioClip& clip) { return clip.FadeIn(1); };
    // A fade without length, called directly. BeginFade gives no answer to compare, so the step
    // returns false to fit the table's column.
    const Step cutOut = [](UEAudioClip& clip) {
        clip.BeginFade(0, 1, 0);
        return false;
    };
    // Reads as: from this state, this call answers `began` and leaves the clip in `to`. A fade
    // begins from PLAYING with a time above zero. A refusal ends in FINISHED, except that a clip
    // in NONE stays in NONE and the zero-length fade leaves a playing clip playing.
    const struct {
        AUDIO_PLAY_TYPE from;
        Step step;
        bool began;
        AUDIO_PLAY_TYPE to;
    } cases[] = {
        {PLAYING, fadeOut2, true, FADINGOUT},
        {PLAYING, [](UEAudioClip& clip) { return clip.FadeOut(0); }, false, FINISHED},
        {FADINGIN, fadeOut2, false, FINISHED},
        {LOADING_CLIP, fadeOut2, false, FINISHED},
        {FINISHED, fadeOut2, false, FINISHED},
        {NONE, fadeOut2, false, NONE},
        {PLAYING, fadeIn1, true, FADINGIN},
        {FADINGOUT, fadeIn1, false, FINISHED},
        {NONE, fadeIn1, false, NONE},
        {FADINGOUT, cutOut, false, FINISHED},
        {PLAYING, cutOut, false, PLAYING},
    };
    // Each case first plays a real sound, so that the source holds data, and then writes the start
    // state over the clip's own. The state is set by hand because some of them last too briefly to
    // catch.
    for (const auto& c : cases) {
        UEAudioParam request = Request(UE_SOUND_TYPE::SOUND_UI, "Long.ogg");
        sounds->PlaySound(request);
        ASSERT_TRUE(
            RunUntil([&] { return static_cast<bool>(Group(UE_SOUND_TYPE::SOUND_UI)->GetPlayingClipInLst(request)); }));
        UEAudioClip& clip = *Group(UE_SOUND_TYPE::SOUND_UI)->GetPlayingClipInLst(request);
        clip.PlayType = c.from;
        EXPECT_EQ(c.step(clip), c.began) << EnumName(c.from);
        EXPECT_EQ(clip.PlayType, c.to) << EnumName(c.from);
        // Only a stop empties the source.
        EXPECT_EQ(clip.HasClipData(), c.to != FINISHED || c.from == FINISHED) << EnumName(c.from);
        if (c.to == FADINGIN)
            EXPECT_FLOAT_EQ(clip.GetVolumeScale(), 0);
        // Ends the clip before the next case, which sends a new request of the same path and must
        // not meet the old one still playing.
        clip.Stop();
    }

    // A two-second fade-out holds its end for a tenth of a second, then stops and empties the source.
    const int handle = sounds->PlaySound(Request(UE_SOUND_TYPE::SOUND_UI, "Long.ogg"));
    ASSERT_TRUE(
        RunUntil([&] { return static_cast<bool>(Group(UE_SOUND_TYPE::SOUND_UI)->GetPlayingClipInLst(handle)); }));
    const Ref<UEAudioClip> clip = Group(UE_SOUND_TYPE::SOUND_UI)->GetPlayingClipInLst(handle);
    ASSERT_TRUE(clip->FadeOut(2));
    // The fade is over at 2 s and is held until about 2.1 s. At 2.04 s the scale is already 0
    // while the state is still FADINGOUT; another 0.1 s passes the hold and the clip stops.
    RunSeconds(2.04);
    EXPECT_EQ(clip->PlayType, FADINGOUT);
    EXPECT_FLOAT_EQ(clip->GetVolumeScale(), 0);
    RunSeconds(0.1);
    EXPECT_EQ(clip->PlayType, FINISHED);
    EXPECT_FALSE(clip->HasClipData() || clip->IsAudioSourcePlaying());
}

// Asks a clip the same six questions in each state, then checks pausing and the bounds of the
// start position. Handing out a clip in the wrong state would cut off a sound or leave one
// unreachable.
TEST_F(SoundTest, AClipsQueriesFollowItsStateAndItsClipBoundsTheBeginTime) {
    using enum AUDIO_PLAY_TYPE;
    AddContent("Audio/Three.ogg", Tone(3));
    const int handle = sounds->PlaySound(Request(UE_SOUND_TYPE::SOUND_UI, "Three.ogg"));
    ASSERT_TRUE(
        RunUntil([&] { return static_cast<bool>(Group(UE_SOUND_TYPE::SOUND_UI)->GetPlayingClipInLst(handle)); }));
    UEAudioClip& clip = *Group(UE_SOUND_TYPE::SOUND_UI)->GetPlayingClipInLst(handle);
    const std::string name = Path("Three.ogg");

    // Playing, playing by handle, playing by name, in use, loading, free.
    const struct {
        // A letter means yes, a dash no, in the order given above. PLAYING answers "PHNU--": found
        // by handle and by name and in use. A fade-in, "P-N---", is found by name but not by
        // handle, and a fade-out answers no to everything.
        AUDIO_PLAY_TYPE state;
        std::string answers;
    } cases[] = {
        {NONE, "------"},     {LOADING_CLIP, "P--UL-"}, {PLAYING, "PHNU--"},
        {FINISHED, "-----F"}, {FADINGIN, "P-N---"},     {FADINGOUT, "------"},
    };
    for (const auto& c : cases) {
        clip.PlayType = c.state;
        const std::string answers = {clip.IsClipPlaying() ? 'P' : '-',          clip.IsPlayingClip(handle) ? 'H' : '-',
                                     clip.IsPlayingClip(name) ? 'N' : '-',      clip.IsClipInUse(name) ? 'U' : '-',
                                     clip.IsLoadingAudioClip(name) ? 'L' : '-', clip.InCache() ? 'F' : '-'};
        EXPECT_EQ(answers, c.answers) << EnumName(c.state);
        // A handle one too high, a name with a letter more and a name without its first letter
        // must all miss, so names match whole and not by a part of them.
        EXPECT_FALSE(clip.IsPlayingClip(handle + 1) || clip.IsPlayingClip(name + "x") || clip.IsClipInUse("x") ||
                     clip.IsLoadingAudioClip(name.substr(1)))
            << EnumName(c.state);
        // The clip's own path is emptied too, so a bare comparison would find two equal empty
        // names and answer yes. The name is put back afterwards, since the next state is asked
        // about it again.
        clip.Param.ResPathName.clear();
        EXPECT_FALSE(clip.IsPlayingClip("") || clip.IsClipInUse("") || clip.IsLoadingAudioClip(""))
            << "an empty name is no sound's, " << EnumName(c.state);
        clip.Param.ResPathName = name;
    }

    // Only a playing clip pauses.
    clip.PlayType = FADINGIN;
    clip.Pause(true);
    EXPECT_TRUE(clip.IsAudioSourcePlaying());
    clip.PlayType = PLAYING;
    clip.Pause(true);
    EXPECT_FALSE(clip.IsAudioSourcePlaying());
    clip.Pause(false);
    EXPECT_TRUE(clip.IsAudioSourcePlaying());

    // The begin time is kept within the clip: 3 s long here.
    const Ref<AudioClip> three = clip.AudioSource->clip;
    for (const auto& [asked, kept] : {std::pair{5.0f, 3.0f}, {-1.0f, 0.0f}, {2.5f, 2.5f}}) {
        clip.Param.BeginTimeOfClip = asked;
        EXPECT_TRUE(clip.SetClip(three));
        EXPECT_FLOAT_EQ(clip.Param.BeginTimeOfClip, kept) << asked;
    }
    // Setting no asset answers false and also finishes the clip, so the last state isn't the one
    // written by hand above.
    EXPECT_FALSE(clip.SetClip(nullptr));
    EXPECT_EQ(clip.PlayType, FINISHED);
}

// Fades run on real time, so a slowed game does not slow them.
TEST_F(SoundTest, AFadeTakesItsTimeWhateverTheGamesTimeScale) {
    // At half speed, a one-second fade on game time would have covered a quarter after 0.5 s and
    // stand at 0.75. The expected 0.5 shows that it followed real time.
    const int handle = sounds->PlaySound(Request(UE_SOUND_TYPE::SOUND_UI, "Long.ogg"));
    ASSERT_TRUE(
        RunUntil([&] { return static_cast<bool>(Group(UE_SOUND_TYPE::SOUND_UI)->GetPlayingClipInLst(handle)); }));
    const Ref<UEAudioClip> clip = Group(UE_SOUND_TYPE::SOUND_UI)->GetPlayingClipInLst(handle);
    Time::Scale(0.5f);
    ASSERT_TRUE(clip->FadeOut(1));
    RunSeconds(0.5);
    const float half = clip->GetVolumeScale();
    // The time scale is global, so it is put back before the check; a failing check would
    // otherwise leave it changed for the code that follows.
    Time::Scale(1);
    EXPECT_NEAR(half, 0.5f, 0.1f);
}

// A request sent again to the clip that fades it in begins the fade again; one that plays stays as it is.
TEST_F(SoundTest, AReplayBeginsAFadeInAgainAndTheClipsTickCountsItsMilliseconds) {
    using enum AUDIO_PLAY_TYPE;
    // The fade takes 1.5 s from 0 to 1, so it stands near 0.5 after 0.75 s. RePlay puts it back to
    // 0 and it climbs again, this time with the state PLAYING rather than FADINGIN. The 1.7 s that
    // follow cover the whole climb.
    UEAudioParam request = Request(UE_SOUND_TYPE::SOUND_UI, "Long.ogg");
    request.FadeTime = 1.5f;
    request.FadeBeginVolum = 0;
    request.FadeEndVolum = 1;
    sounds->PlaySound(request);
    const auto& clips = Group(UE_SOUND_TYPE::SOUND_UI)->Clips();
    ASSERT_TRUE(RunUntil([&] { return !clips.empty() && clips[0]->PlayType == FADINGIN; }));
    UEAudioClip& clip = *clips[0];
    EXPECT_LT(clip.GetVolumeScale(), 0.2f) << "from the fade's begin";
    RunSeconds(0.75);
    EXPECT_NEAR(clip.GetVolumeScale(), 0.5f, 0.1f);
    clip.RePlay();
    EXPECT_EQ(clip.PlayType, PLAYING);
    EXPECT_FLOAT_EQ(clip.GetVolumeScale(), 0) << "from the fade's begin again";
    RunSeconds(1.7);
    EXPECT_FLOAT_EQ(clip.GetVolumeScale(), 1);

    // The clip's clock is read just before a direct call, as frames have already advanced it.
    // Update adds exactly the 250 it is given, and Stop sets the clock back to 0 for the next
    // sound on this clip.
    const uint32_t before = clip.LocalTime;
    clip.Update(250);
    EXPECT_EQ(clip.LocalTime, before + 250);
    clip.Stop();
    EXPECT_EQ(clip.LocalTime, 0u);
}

// Ducking and fades run from and to the clip's own levels, and a fade that is cut short leaves its end value; a mute
// reaches the source at the next tick, and a stop takes it and the duck off again.
TEST_F(SoundTest, DucksAndFadesRunFromTheClipsOwnLevelsAndAStopUnmutesAndUnducks) {
    using enum AUDIO_PLAY_TYPE;
    // A volume of 0.5 rather than 1 shows that ducking works relative to the clip: at the default
    // level of 0.8 it goes down to 0.4 and comes back to 0.5, not to 1.
    UEAudioParam request = Request(UE_SOUND_TYPE::SOUND_UI, "Long.ogg");
    request.Volume(0.5f);
    const int handle = sounds->PlaySound(request);
    ASSERT_TRUE(
        RunUntil([&] { return static_cast<bool>(Group(UE_SOUND_TYPE::SOUND_UI)->GetPlayingClipInLst(handle)); }));
    UEAudioClip& clip = *Group(UE_SOUND_TYPE::SOUND_UI)->GetPlayingClipInLst(handle);

    // Unducked, an end of ducking changes nothing; a duck falls to the suppress volume, and its end rises back to the
    // clip's own volume.
    clip.EndSurrpress(0.5f);
    EXPECT_FLOAT_EQ(clip.Param.Volume(), 0.5f);
    clip.BeginSurrpress(0.5f);
    // Ducking is asked to take 0.5 s. The 0.7 s leave room for its end, so the exact comparison
    // below sees the final value.
    RunSeconds(0.7);
    EXPECT_FLOAT_EQ(clip.Param.Volume(), 0.5f * UEAudioMan::GetSuppressVolum());
    clip.EndSurrpress(0.5f);
    RunSeconds(0.7);
    EXPECT_FLOAT_EQ(clip.Param.Volume(), 0.5f);
    // One ducking fade at a time.
    clip.BeginSuppressFade(0.5f, 1, 0.5f);
    // Refused while the first fade runs. The volume ends at 0.5 * 0.5 = 0.25; had this call taken
    // over, it would have ended at 0.1.
    clip.BeginSuppressFade(0.5f, 1, 0.2f);
    RunSeconds(0.7);
    EXPECT_FLOAT_EQ(clip.Param.Volume(), 0.25f);

    // Sets the scale a later fade has to respect. The fade-in starts from 0 and stops at 0.5, and
    // the fade-out starts at 0.5, so neither jumps to full volume.
    clip.SetVolumeScale(0.5f, false);
    ASSERT_TRUE(clip.FadeIn(1));
    RunSeconds(1.2);
    EXPECT_EQ(clip.PlayType, PLAYING);
    EXPECT_FLOAT_EQ(clip.GetVolumeScale(), 0.5f) << "risen to the scale it had";
    ASSERT_TRUE(clip.FadeOut(2));
    EXPECT_FLOAT_EQ(clip.GetVolumeScale(), 0.5f) << "falling from the scale it had";
    // A duck on a clip that is fading out is refused and logged, because both would pull at the
    // level of a sound that is about to end.
    clip.BeginSurrpress(0.5f);
    EXPECT_FALSE(clip.Suppress) << "what fades out is not ducked";
    EXPECT_EQ(log.Count("clip begin surrpress is surrpress or is fadeout: " + Path("Long.ogg") +
                        " Surrpress: False playtype: FADINGOUT"),
              1);
    // Halfway through the two-second fade the scale would be about 0.25. StopFade doesn't freeze
    // it there but puts it at the fade's end value, 0.
    RunSeconds(1);
    clip.StopFade();
    EXPECT_FLOAT_EQ(clip.GetVolumeScale(), 0) << "cut short, at its end";

    // The clip is put back into PLAYING by hand, since a clip that fades out would refuse the duck
    // that follows. The frame after KelvoMute is needed because the mute reaches the source in the
    // clip's tick.
    clip.PlayType = PLAYING;
    clip.KelvoMute(true);
    RunFrames();
    EXPECT_TRUE(clip.AudioSource->mute);
    clip.BeginSurrpress(0.5f);
    EXPECT_TRUE(clip.Suppress);
    // A stopped clip goes back to be taken up by another sound, so a mute or a duck left on it
    // would silence or lower something unrelated.
    clip.Stop();
    EXPECT_FALSE(clip.AudioSource->mute || clip.Suppress);
}

// Covers the two special cases of a path limit: a duration of -1, which holds places for the
// current frame alone, and a limit of 0. The counts returned are totals of what plays by then, not
// what the last call added.
TEST_F(SoundTest, APathLimitWithoutDurationAllowsItsNumberEachFrameAndALimitOfNoneOnlyTheFirstOfAPath) {
    // Sends the request `times` times within one frame, then runs a frame and counts the clips of
    // that path that play. A held request still answers with a handle, hence the check for
    // something other than 0.
    const auto play = [&](const std::string& name, int limit, float duration, int times) {
        for (int i = 0; i < times; ++i) {
            UEAudioParam request = Request(UE_SOUND_TYPE::SOUND_UI, name);
            request.LimitNum(limit);
            request.LimitDuration(duration);
            EXPECT_NE(sounds->PlaySound(request), 0);
        }
        RunFrames();
        const auto& clips = Group(UE_SOUND_TYPE::SOUND_UI)->Clips();
        return std::count_if(clips.begin(), clips.end(), [&](const Ref<UEAudioClip>& clip) {
            return clip->IsClipPlaying() && clip->Param.ResPathName == Path(name);
        });
    };
    // Three are asked for and two play. In the next frame the places are free again, so two more
    // join and the total is four.
    EXPECT_EQ(play("Long.ogg", 2, -1, 3), 2);
    EXPECT_EQ(play("Long.ogg", 2, -1, 3), 4);
    // The path's list stays once made, so a limit of none refuses it even when empty.
    EXPECT_EQ(play("Long.ogg", 0, -1, 1), 4);
    // The first request of a path with a limit of 0 passes, since no list exists for the path yet.
    // The second finds the list and is refused, so the count stays at 1. A duration of 5 s, after
    // a pause, changes nothing.
    EXPECT_EQ(play("Silent.ogg", 0, -1, 1), 1);
    EXPECT_EQ(play("Silent.ogg", 0, -1, 1), 1);
    RunSeconds(1);
    EXPECT_EQ(play("Silent.ogg", 0, 5, 2), 1);
}

// Interface sounds sit on child objects of their group, while music sources sit directly on the
// group's object. Trimming therefore has to destroy a whole child in one case and a single
// component in the other, without harming the group.
TEST_F(SoundTest, TrimmingDestroysASoundsOwnObjectButOnlyTheSourceOfMusic) {
    AddContent("Audio/Short.ogg", Tone(0.1));
    for (int i = 0; i < 6; ++i) {
        sounds->PlaySound(Request(UE_SOUND_TYPE::SOUND_UI, "Short.ogg"));
        sounds->PlayMusic(Path("Short.ogg"));
    }
    RunSeconds(0.5);
    // The group objects are found by name and kept as handles. Destroyed objects are counted after
    // a frame has run.
    const Handle<SceneObject> ui = SceneObject::Find("UISound");
    const Handle<SceneObject> music = SceneObject::Find("BackGroundSound");
    ASSERT_EQ(ui->OwnTransform().ChildCount(), 6);
    ASSERT_EQ(music->GetComponents<AudioSource>().Count(), 6);
    // As a scene does when it is left: music loops, so it is stopped first.
    sounds->StopAllMusic(0);
    sounds->OnLeaveScene();
    RunFrames();
    // Six idle clips exceed the bound of five and are cut to one below it, four. Five clips, as
    // further down, don't exceed it and all stay. With the bound set to 2, five are cut to one by
    // the same rule.
    EXPECT_EQ(ui->OwnTransform().ChildCount(), 4);
    EXPECT_EQ(ui->GetComponentsInChildren<AudioSource>().Count(), 4);
    EXPECT_EQ(music->GetComponents<AudioSource>().Count(), 4);
    EXPECT_EQ(music->OwnTransform().ChildCount(), 0);

    // No more clips than the bound: none is trimmed.
    for (int i = 0; i < 5; ++i)
        sounds->PlaySound(Request(UE_SOUND_TYPE::SOUND_UI, "Short.ogg"));
    RunSeconds(0.5);
    ASSERT_EQ(ui->OwnTransform().ChildCount(), 5);
    sounds->OnLeaveScene();
    RunFrames();
    EXPECT_EQ(ui->OwnTransform().ChildCount(), 5);

    // A bound of two keeps one.
    Group(UE_SOUND_TYPE::SOUND_UI)->MaxClipCount = 2;
    sounds->OnLeaveScene();
    RunFrames();
    EXPECT_EQ(ui->OwnTransform().ChildCount(), 1);
}

// A group's object outlives a level load with the sounds on it; each sound has an object of its own, named for its
// path, and a source that plays only when asked. Music plays at the group's volume from its start.
TEST_F(SoundTest, AGroupAndItsSoundsOutliveALevelLoadAndNewMusicTakesTheGroupsVolume) {
    // The sound loops and is started before the level changes, so it must be the same sound that
    // goes on afterwards, without a new request.
    UEAudioParam loop = Request(UE_SOUND_TYPE::SOUND_UI, "Long.ogg");
    loop.Loop(true);
    const int handle = sounds->PlaySound(loop);
    RunSeconds(0.2);
    const Handle<SceneObject> ui = SceneObject::Find("UISound");
    ASSERT_TRUE(ui && ui->OwnTransform().ChildCount() == 1);
    EXPECT_EQ(ui->OwnTransform().GetChild(0)->OwnObject().Name(), "sound_" + Path("Long.ogg"));
    // A source that started when its object wakes would sound without the manager having asked for
    // it.
    EXPECT_FALSE(Group(UE_SOUND_TYPE::SOUND_UI)->Clips()[0]->AudioSource->playOnAwake);
    // Single mode replaces the current level, which would take ordinary scene objects along with
    // it.
    Level::Enter("Next", {}, LevelLoadMode::Single);
    RunFrames();
    EXPECT_TRUE(SceneObject::Find("UISound"));
    EXPECT_EQ(Sounding(UE_SOUND_TYPE::SOUND_UI), "Long.ogg ");
    const float full = LevelAfter(0.2);
    ASSERT_GT(full, 0.05f);
    sounds->StopSound(UE_SOUND_TYPE::SOUND_UI, handle);

    // The music volume is lowered while no music plays, so the music must pick it up at its start.
    // The interface sound was stopped just above so that the ratio measures the music alone.
    sounds->SetMusicVolume(0.5f);
    sounds->PlayMusic(Path("Long.ogg"));
    EXPECT_NEAR(LevelAfter(0.3) / full, 0.5f, 0.03f);
}

// The group's own cross-fade: new music rises from silence over the fade-in time, and music asked for while the old
// one falls, over the fade-out time, waits until it has fallen. So does music asked for after the current one was
// stopped by name; after all music was faded out, nothing is waited for.
TEST_F(SoundTest, TheGroupsCrossFadeLetsTheOldMusicFallBeforeTheNewRisesFromSilence) {
    using enum AUDIO_PLAY_TYPE;
    using Host::LogLevel;
    // Follows one group through a chain of cross-fades in which each step depends on the state
    // left by the one before, so the order and the waiting times belong together.
    const Ref<UEAudio> music = Group(UE_SOUND_TYPE::SOUND_BACKGROUND);
    // The clip that plays the music, or waits for it.
    const auto clipOf = [&](const std::string& name) {
        // An idle clip keeps the path it played last, so the name alone isn't enough; clips in the
        // cache are passed over. A clip that is fading out still counts, and an empty reference
        // means that nothing has the music.
        for (const Ref<UEAudioClip>& clip : music->Clips()) {
            if (clip->Param.ResPathName == Path(name) && !clip->InCache())
                return clip;
        }
        return Ref<UEAudioClip>();
    };
    const auto fadeTo = [&](const std::string& name) {
        // The rise takes 1 s and the fall 2 s. Different lengths let the checks below tell which
        // of the two times was applied.
        music->PlayMusicInFade(Request(UE_SOUND_TYPE::SOUND_BACKGROUND, name), 1, 2);
    };

    fadeTo("Long.ogg");
    EXPECT_EQ(log.Count(LogLevel::Warning, "PlayMusicInFade, mPlayingClip:" + Path("Long.ogg")), 1);
    ASSERT_TRUE(RunUntil([&] { return clipOf("Long.ogg") && clipOf("Long.ogg")->PlayType == FADINGIN; }));
    const Ref<UEAudioClip> first = clipOf("Long.ogg");
    RunSeconds(0.5);
    EXPECT_NEAR(first->GetVolumeScale(), 0.5f, 0.1f) << "half way up";
    RunSeconds(0.7);
    EXPECT_EQ(first->PlayType, PLAYING);

    // From here the old music needs 2 s to fall. One second later it stands near half, and the new
    // music has its data but stays in LOADING_CLIP, the state in which it waits.
    fadeTo("Silent.ogg");
    EXPECT_EQ(log.Count(LogLevel::Warning, "PlayMusicInFade, mFadingOutClip:" + Path("Long.ogg")), 1);
    RunSeconds(1);
    EXPECT_EQ(first->PlayType, FADINGOUT);
    EXPECT_NEAR(first->GetVolumeScale(), 0.5f, 0.1f) << "half way down";
    const Ref<UEAudioClip> second = clipOf("Silent.ogg");
    ASSERT_TRUE(second && second->HasClipData());
    EXPECT_EQ(second->PlayType, LOADING_CLIP) << "arrived, and waits";
    // The new music may begin once the old clip has finished. Its scale is read straight away,
    // close to the start of the rise; a later read would show it well on its way.
    ASSERT_TRUE(RunUntil([&] { return second->PlayType == FADINGIN; }));
    EXPECT_EQ(first->PlayType, FINISHED);
    EXPECT_LT(second->GetVolumeScale(), 0.1f);

    RunSeconds(1.2);
    ASSERT_EQ(second->PlayType, PLAYING);
    // Stopped by name with a fade of one second, not through the cross-fade. The group must still
    // remember this clip as one to wait for, so half a second later the next music is still
    // waiting.
    music->StopMusic(Path("Silent.ogg"), 1);
    fadeTo("Long.ogg");
    RunSeconds(0.5);
    const Ref<UEAudioClip> third = clipOf("Long.ogg");
    ASSERT_TRUE(third);
    EXPECT_EQ(third->PlayType, LOADING_CLIP) << "waits for the music stopped by name";
    ASSERT_TRUE(RunUntil([&] { return third->PlayType == FADINGIN; }));
    EXPECT_EQ(second->PlayType, FINISHED);

    RunSeconds(1.2);
    // The first request makes the current music fall and would wait for it. FadeOutAllMusic clears
    // that wait, so the same request sent again is already rising after 0.3 s while the old music
    // still has most of its 2 s to go.
    fadeTo("Silent.ogg");
    music->FadeOutAllMusic(2);
    EXPECT_EQ(third->PlayType, FADINGOUT);
    fadeTo("Silent.ogg");
    RunSeconds(0.3);
    ASSERT_TRUE(clipOf("Silent.ogg"));
    EXPECT_EQ(clipOf("Silent.ogg")->PlayType, FADINGIN) << "nothing to wait for";

    // An old clip that has ended meanwhile is neither waited for nor named.
    RunSeconds(2.5);
    fadeTo("Long.ogg");
    ASSERT_TRUE(
        RunUntil([&] { return clipOf("Silent.ogg")->PlayType == FADINGOUT && clipOf("Long.ogg")->HasClipData(); }));
    // Ends the old clip by hand in the middle of its fall, so the group's note of it points at a
    // finished clip. The log is cleared next, so that the count below covers this last call alone.
    clipOf("Silent.ogg")->Stop();
    log.Clear();
    fadeTo("Silent.ogg");
    EXPECT_EQ(log.Count("PlayMusicInFade, mFadingOutClip:"), 0);

    // No content has this name, so no clip comes to play it and the log says so instead of naming
    // one.
    fadeTo("Nothing.ogg");
    EXPECT_EQ(log.Count(LogLevel::Message, "PlayMusicInFade, mPlayingClip is NULL!!!"), 1);
}

// Ducking reaches only the clips in use: a clip that was idle meanwhile plays its next sound at full volume.
TEST_F(SoundTest, AClipThatWasIdleWhileAQuestLineDuckedTheOthersPlaysItsNextSoundAtFullVolume) {
    // Leaves exactly one idle clip behind, ducks the others, and then gives that clip a new sound.
    // A duck applied to the idle clip would carry over and make the new sound start too quietly.
    AddContent("Audio/Short.ogg", Tone(0.1));
    sounds->PlaySound(Request(UE_SOUND_TYPE::SOUND_UI, "Short.ogg"));
    RunSeconds(0.5);
    ASSERT_EQ(Group(UE_SOUND_TYPE::SOUND_UI)->Clips().Count(), 1);
    const Ref<UEAudioClip> idle = Group(UE_SOUND_TYPE::SOUND_UI)->Clips()[0];
    ASSERT_TRUE(idle->InCache());
    const int line = sounds->PlaySound(Request(UE_SOUND_TYPE::SOUND_QUEST, "Silent.ogg"));
    ASSERT_TRUE(RunUntil([&] { return sounds->Surrpress(); }));
    EXPECT_FALSE(idle->Suppress);
    sounds->StopSound(UE_SOUND_TYPE::SOUND_QUEST, line);
    // The duck must be over before the next request, because a sound that starts during a duck is
    // meant to start at the ducked level.
    ASSERT_TRUE(RunUntil([&] { return !sounds->Surrpress(); }));

    // Whoever switched its object or its source off meanwhile, playing switches them on.
    idle->AudioSource->OwnObject().SetActive(false);
    idle->AudioSource->Enabled(false);
    sounds->PlaySound(Request(UE_SOUND_TYPE::SOUND_UI, "Long.ogg"));
    RunSeconds(0.3);
    // Still one clip, so the idle one was taken up and the checks below look at the same object
    // that sat out the duck.
    ASSERT_EQ(Group(UE_SOUND_TYPE::SOUND_UI)->Clips().Count(), 1);
    EXPECT_EQ(Sounding(UE_SOUND_TYPE::SOUND_UI), "Long.ogg ");
    EXPECT_EQ(idle->PlayType, AUDIO_PLAY_TYPE::PLAYING);
    EXPECT_FALSE(idle->Suppress);
    EXPECT_FLOAT_EQ(idle->Param.Volume(), 1);

    // A line that fades in ducks the others while it rises.
    UEAudioParam rising = Request(UE_SOUND_TYPE::SOUND_QUEST, "Silent.ogg");
    // The line is checked twice, when the duck begins and again half a second later in the middle
    // of its one-second rise, so the duck isn't dropped while the state is still a fade-in.
    rising.FadeTime = 1;
    rising.FadeEndVolum = 1;
    sounds->PlaySound(rising);
    ASSERT_TRUE(RunUntil([&] { return sounds->Surrpress(); }));
    RunSeconds(0.5);
    EXPECT_TRUE(sounds->Surrpress());
}

// The cross-fade forgets a current clip that has ended by itself, so that the music its clip plays next is left alone.
TEST_F(SoundTest, TheGroupsCrossFadeLeavesAloneWhatTheClipOfMusicThatEndedPlaysNext) {
    // The first music doesn't loop and ends by itself after 0.1 s. PlayMusic, which isn't part of
    // the cross-fade, then takes the same clip for other music.
    AddContent("Audio/Short.ogg", Tone(0.1));
    const Ref<UEAudio> music = Group(UE_SOUND_TYPE::SOUND_BACKGROUND);
    music->PlayMusicInFade(Request(UE_SOUND_TYPE::SOUND_BACKGROUND, "Short.ogg"), 0, 0);
    RunSeconds(0.5);
    ASSERT_EQ(music->Clips().Count(), 1);
    const Ref<UEAudioClip> clip = music->Clips()[0];
    ASSERT_TRUE(clip->InCache());
    music->PlayMusic(Request(UE_SOUND_TYPE::SOUND_BACKGROUND, "Long.ogg"));
    ASSERT_TRUE(RunUntil([&] { return clip->PlayType == AUDIO_PLAY_TYPE::PLAYING; }));
    // If the cross-fade still regarded that clip as its current one, this call would fade out
    // music it had not started. The clip must keep both its state and its path.
    music->PlayMusicInFade(Request(UE_SOUND_TYPE::SOUND_BACKGROUND, "Silent.ogg"), 1, 2);
    EXPECT_EQ(clip->PlayType, AUDIO_PLAY_TYPE::PLAYING);
    EXPECT_EQ(clip->Param.ResPathName, Path("Long.ogg"));
}

// A quest line brings what plays down to 0.8 of its own level, and new sounds join at the lowered
// level. The line itself is silent, so the measured level belongs to the other sounds alone.
TEST_F(SoundTest, AQuestSoundDucksTheOthersAndEachReturnsToItsOwnLevel) {
    UEAudioParam quiet = Request(UE_SOUND_TYPE::SOUND_UI, "Long.ogg");
    quiet.Volume(0.5f);
    const int ui = sounds->PlaySound(quiet);
    const float own = LevelAfter(0.3);
    ASSERT_GT(own, 0.05f);

    const int quest = sounds->PlaySound(Request(UE_SOUND_TYPE::SOUND_QUEST, "Silent.ogg"));
    EXPECT_NEAR(LevelAfter(1) / own, 0.8f, 0.03f);
    // Stopped so that the late sound is measured alone. It has the same file and the same volume,
    // so the same reference `own` applies to it.
    sounds->StopSound(UE_SOUND_TYPE::SOUND_UI, ui);

    // One that starts while the others are ducked starts at their level.
    UEAudioParam late = Request(UE_SOUND_TYPE::SOUND_ACTION, "Long.ogg");
    late.Volume(0.5f);
    sounds->PlaySound(late);
    EXPECT_NEAR(LevelAfter(0.3) / own, 0.8f, 0.03f);
    // So does music, silent here.
    sounds->PlayMusic(Path("Silent.ogg"));
    RunFrames(2);
    const Ref<UEAudioClip> tune = Group(UE_SOUND_TYPE::SOUND_BACKGROUND)->GetPlayingClipInLst(Path("Silent.ogg"));
    ASSERT_TRUE(tune);
    EXPECT_TRUE(tune->Suppress);
    // The music was asked for at volume 1, so its ducked volume is the factor itself: 1 * 0.8.
    EXPECT_FLOAT_EQ(tune->Param.Volume(), 0.8f);

    // The action sound and the music are both still playing. The level comes back to `own` because
    // the music is silent.
    sounds->StopSound(UE_SOUND_TYPE::SOUND_QUEST, quest);
    EXPECT_NEAR(LevelAfter(1) / own, 1, 0.03f);
    EXPECT_FALSE(sounds->Surrpress());
}

// Covers a sound record from its bytes to the clip it plays. The limits follow the older fields,
// so a record of version 6 has to stop reading before them.
TEST_F(SoundTest, AnAttacksSoundReadsItsLimitsFromVersionSevenOnAndPlaysWhereItIsAsked) {
    // In order: the path, a byte for Loop, the volume 0.5 and the pitch 2, and a byte for
    // Is3DLevel. The newer layout is these same bytes with a 32-bit limit of 2 and a duration of
    // 1.5 after them.
    const LaidBytes old = LaidBytes().Text(u"Assets&Resources&Audio&Long.ogg").Byte(1).F32(0.5f, 2).Byte(0);
    const LaidBytes current = LaidBytes().Append(old).I32(2).F32(1.5f);
    const auto record = New<UESoundParam>();
    const Ref<UEBinaryFile> oldFile = old.Open();
    ASSERT_TRUE(record->Load(oldFile, 6));
    // No bytes may be left over or read too far, as records can follow one another in a file. The
    // limit stays at -1, which stands for no limit.
    EXPECT_EQ(LaidBytes::BytesLeft(oldFile), 0);
    EXPECT_EQ(record->LimitNum, -1);
    const Ref<UEBinaryFile> currentFile = current.Open();
    ASSERT_TRUE(record->Load(currentFile, 7));
    EXPECT_EQ(LaidBytes::BytesLeft(currentFile), 0);
    EXPECT_EQ(record->SoundPath, "Assets&Resources&Audio&Long.ogg");
    EXPECT_TRUE(record->Loop && !record->Is3DLevel);
    EXPECT_EQ(record->Pitch, 2);
    EXPECT_EQ(record->LimitNum, 2);
    EXPECT_EQ(record->LimitDuration, 1.5f);
    // Saving writes the newer layout, byte for byte what was loaded, so a record survives a round
    // trip.
    EXPECT_EQ(LaidBytes::WrittenBy([&](const auto& file) { record->Save(file); }).Contents(), current.Contents());

    // During a cut-scene the manager's distances go with the request.
    sounds->ForSequncer = true;
    sounds->MinDistance = 3;
    sounds->MaxDistance = 7;
    ASSERT_TRUE(record->PlaySound(0, 0, 5));
    // The flag is taken off in the same frame, before the sound has started. The clip still gets
    // the distances 3 and 7, so they were put on the request when it was made.
    sounds->ForSequncer = false;
    RunFrames(2);
    const Ref<UEAudioClip> clip = sounds->GetAudioByType(UE_SOUND_TYPE::SOUND_ACTION)->Clips()[0];
    EXPECT_EQ(clip->PlayType, AUDIO_PLAY_TYPE::PLAYING);
    EXPECT_THAT(clip->AudioSource->OwnTransform().Position(), IsAt(0, 0, 5));
    EXPECT_TRUE(clip->Param.Loop() && clip->Param.Level3D() == 0 && clip->Param.Volume() == 0.5f);
    EXPECT_EQ(clip->Param.LimitNum(), 2);
    EXPECT_EQ(clip->Param.LimitDuration(), 1.5f);
    EXPECT_EQ(clip->Param.MinDistance(), 3);
    EXPECT_EQ(clip->Param.MaxDistance(), 7);
    // The record loops, so its StopSound applies and fades over 2 s, which leaves about half the
    // scale after one second.
    record->StopSound();
    EXPECT_EQ(clip->PlayType, AUDIO_PLAY_TYPE::FADINGOUT);
    RunSeconds(1);
    EXPECT_NEAR(clip->GetVolumeScale(), 0.5f, 0.1f) << "half way through a fade of 2 s";

    record->SoundPath = "Assets&Resources&Audio&Nothing.ogg";
    EXPECT_FALSE(record->PlaySound(0, 0, 0));
    EXPECT_TRUE(log.Contains("hit comp play sound error: Assets&Resources&Audio&Nothing.ogg"));
}

// A record without a path answers true without taking a clip, so an attack that has no sound
// doesn't count as a failure.
TEST_F(SoundTest, AnAttacksSoundIsClonedAndResetWholeAndAOneShotIsNotStopped) {
    const auto empty = New<UESoundParam>();
    EXPECT_TRUE(empty->PlaySound(0, 0, 0));
    RunFrames(2);
    EXPECT_TRUE(sounds->GetAudioByType(UE_SOUND_TYPE::SOUND_ACTION)->Clips().empty());

    const auto source = New<UESoundParam>();
    source->SoundPath = "Assets&Resources&Audio&Long.ogg";
    source->Volume = 0.5f;
    source->Pitch = 2;
    source->Is3DLevel = false;
    source->LimitDuration = 1.5f;
    source->LimitNum = 2;
    const auto record = New<UESoundParam>();
    EXPECT_FALSE(record->CloneData(nullptr));
    ASSERT_TRUE(record->CloneData(source));
    // Puts all seven fields into one tuple, so that cloning and resetting are compared whole. A
    // field added to the record has to be added here as well, or a forgotten copy of it goes
    // unnoticed.
    const auto fields = [](const UESoundParam& r) {
        return std::tuple(r.SoundPath, r.Volume, r.Pitch, r.Loop, r.Is3DLevel, r.LimitDuration, r.LimitNum);
    };
    EXPECT_EQ(fields(*record), fields(*source));

    // A one-shot plays to its end.
    ASSERT_TRUE(record->PlaySound(0, 0, 0));
    RunFrames(2);
    const Ref<UEAudioClip> clip = sounds->GetAudioByType(UE_SOUND_TYPE::SOUND_ACTION)->Clips()[0];
    // The record was cloned with Loop off, so this stop leaves the clip playing.
    record->StopSound();
    EXPECT_EQ(clip->PlayType, AUDIO_PLAY_TYPE::PLAYING);

    // After the reset the record must equal a newly made one. The line after next states those
    // defaults outright, so that a changed default shows even though both sides of this comparison
    // would change with it.
    record->OnResetClass();
    EXPECT_EQ(fields(*record), fields(UESoundParam()));
    EXPECT_EQ(fields(UESoundParam()), std::tuple(std::string(), 1.f, 1.f, false, true, -1.f, -1));

    // By default a record plays in 3D.
    record->SoundPath = Path("Silent.ogg");
    ASSERT_TRUE(record->PlaySound(0, 0, 0));
    const Ref<UEAudio> action = sounds->GetAudioByType(UE_SOUND_TYPE::SOUND_ACTION);
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(action->GetPlayingClipInLst(Path("Silent.ogg"))); }));
    EXPECT_EQ(action->GetPlayingClipInLst(Path("Silent.ogg"))->Param.Level3D(), 1);
}

TEST_F(SoundTest, ADuckAskedForByAScriptWithoutAQuestSoundEndsAtTheNextFrame) {
    ScriptFixture lua;
    // The second call asks for 0.5 while the duck to 0.3 still stands, and is ignored. The volume
    // is compared within a small margin because a float that crosses into Lua becomes a double.
    EXPECT_TRUE(lua.Run(R"(
        local sounds = RUDavado.RUDavadoRoot.SoundMan
        sounds:BeginSuppress(0.3)
        assert(math.abs(sounds.GetSuppressVolum() - 0.3) < 1e-6 and not RUDavado.UEAudioMan.UseDefault)
        sounds:BeginSuppress(0.5)
        assert(math.abs(RUDavado.UEAudioMan.UserVolum - 0.3) < 1e-6))"));
    RunFrames();
    EXPECT_FALSE(sounds->Surrpress());
    EXPECT_TRUE(lua.Eval<bool>("RUDavado.UEAudioMan.UseDefault"));
    EXPECT_FLOAT_EQ(lua.Eval<float>("RUDavado.RUDavadoRoot.SoundMan.GetSuppressVolum()"), 0.8f);
}

// Changes each setting to something other than its default before the reset, so a field the reset
// leaves out shows up. The handle, the path, the limits and the timer must survive it.
TEST_F(SoundTest, AResetRequestTakesThePlayDefaultsAndKeepsWhatNamesAndLimitsItsSound) {
    UEAudioParam request = Request(UE_SOUND_TYPE::SOUND_ACTION, "Long.ogg");
    EXPECT_EQ(request.LimitNum(), -1);
    EXPECT_EQ(request.LimitDuration(), -1);
    request.Loop(true);
    request.Mute(true);
    request.ResetClip = true;
    request.BeginTimeOfClip = 3;
    request.Pitch(2);
    request.Volume(0.5f);
    request.VolumeScale(0.5f);
    request.VolumeScaleOuter(0.5f);
    request.Level3D(1);
    request.MinDistance(1);
    request.MaxDistance(2);
    request.Priority(7);
    request.LimitNum(2);
    request.LimitDuration(4);
    request.Timer(1);
    const int handle = request.HashCode;
    request.Reset();
    EXPECT_FALSE(request.Loop() || request.Mute() || request.ResetClip);
    EXPECT_EQ(request.BeginTimeOfClip, 0);
    EXPECT_EQ(std::tuple(request.Pitch(), request.Volume(), request.VolumeScale(), request.VolumeScaleOuter()),
              std::tuple(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(std::tuple(request.Level3D(), request.MinDistance(), request.MaxDistance(), request.Priority()),
              std::tuple(0.0f, 10.0f, 30.0f, 128));
    EXPECT_EQ(std::tuple(request.HashCode, request.ResPathName, request.LimitNum(), request.LimitDuration(),
                         request.Timer(), request.Dirty),
              std::tuple(handle, Path("Long.ogg"), 2, 4.0f, 1.0f, true));

    // Only a request that names a sound asks the manager to stop it.
    request.Loop(true);
    // The manager now holds a looping sound under this request. Clearing the path on the caller's
    // side doesn't touch the clip, but it makes the request's own StopSound do nothing, so the
    // test ends the sound by its handle.
    const int playing = sounds->PlaySound(request);
    RunSeconds(0.1);
    request.ResPathName.clear();
    request.StopSound();
    RunFrames();
    EXPECT_EQ(Sounding(UE_SOUND_TYPE::SOUND_ACTION), "Long.ogg ");
    sounds->StopSound(UE_SOUND_TYPE::SOUND_ACTION, playing);
}

// The second half destroys a manager of its own rather than the shared one, which the fixture
// still needs afterwards.
TEST_F(SoundTest, LeavingASceneForgetsTheFootstepAndDestroyingEndsDuckingAndTheCutScenesDistances) {
    sounds->SpecialFootStepId = 5;
    sounds->OnLeaveScene();
    EXPECT_EQ(sounds->SpecialFootStepId, 0);

    const Ref<UEAudioMan> other = New<UEAudioMan>();
    UEAudioParam loop = Request(UE_SOUND_TYPE::SOUND_UI, "Long.ogg");
    loop.Loop(true);
    other->PlaySound(loop);
    RunSeconds(0.2);
    ASSERT_EQ(other->GetAudioByType(UE_SOUND_TYPE::SOUND_UI)->Clips().Count(), 1);
    const Ref<UEAudioClip> clip = other->GetAudioByType(UE_SOUND_TYPE::SOUND_UI)->Clips()[0];
    // The sound's object is a child of its group's object, so the parent is reached through the
    // clip. It has to be fetched before Destroy; the handle then tests false once the object is
    // gone.
    const Handle<SceneObject> group = clip->AudioSource->GetTransform()->Parent()->GetSceneObject();
    other->ForSequncer = true;
    other->BeginSuppress(0.3f);
    other->Destroy();
    EXPECT_EQ(clip->PlayType, AUDIO_PLAY_TYPE::FINISHED);
    RunFrames();
    EXPECT_FALSE(group) << "the group's object and its sounds' objects go";
    EXPECT_EQ(Sounding(UE_SOUND_TYPE::SOUND_UI), "");
    EXPECT_FALSE(other->Surrpress());
    EXPECT_FALSE(other->ForSequncer);
    EXPECT_FALSE(UEAudioMan::UseDefault) << "the next manager ducks to the level asked for last";
    // The shared manager isn't ducked, so its EndSuppress returns without resetting the level. The
    // user level of 0.3 is static and outlives the manager that set it.
    sounds->EndSuppress();
    EXPECT_FLOAT_EQ(UEAudioMan::GetSuppressVolum(), 0.3f) << "nothing was ducked, so nothing ends";
    // The flag is static too, so it is put back by hand. Left at false, it would make later tests
    // duck to 0.3 instead of 0.8.
    UEAudioMan::UseDefault = true;
}

// Measures the two fade lengths in the mix: about half a second for a duck, and whatever the
// caller asks for a stop. A check in the middle of a stop's fade tells a real fade from a cut.
TEST_F(SoundTest, StoppingEverySoundFadesOverTheTimeAskedForAndADuckTakesHalfASecond) {
    // A quest line ducks what plays to 0.8 of its level, measured `after` seconds, and lets it go once it stops.
    const auto duckedByAQuestLine = [&](float level, double after) {
        // The measurement falls when the duck should have just arrived. The second after the stop
        // lets the level rise again, so that the caller's reference holds for its next step.
        const int line = sounds->PlaySound(Request(UE_SOUND_TYPE::SOUND_QUEST, "Silent.ogg"));
        EXPECT_NEAR(LevelAfter(after) / level, 0.8f, 0.03f);
        sounds->StopSound(UE_SOUND_TYPE::SOUND_QUEST, line);
        RunSeconds(1);
    };
    sounds->PlaySound(Request(UE_SOUND_TYPE::SOUND_UI, "Long.ogg"));
    const float own = LevelAfter(0.3);
    ASSERT_GT(own, 0.05f);
    duckedByAQuestLine(own, 0.5);
    // After 1 s of the 2 s the level is near half; 1.5 s later, at 2.5 s, it is silent.
    sounds->StopAllSound(2);
    EXPECT_NEAR(LevelAfter(1) / own, 0.5f, 0.1f);
    EXPECT_LT(LevelAfter(1.5), 0.001f);

    // Music is ducked too, and stopping it by name fades it as asked.
    sounds->PlayMusic(Path("Long.ogg"));
    const float music = LevelAfter(0.3);
    ASSERT_GT(music, 0.05f);
    duckedByAQuestLine(music, 0.6);
    sounds->StopMusic(Path("Long.ogg"), 2);
    EXPECT_NEAR(LevelAfter(1) / music, 0.5f, 0.1f);
}

TEST_F(SoundTest, StoppingEverySoundStopsTheMusicAndTheQuestLinesToo) {
    // Lists the four groups with bars between them, so that an expected string also tells which
    // group a sound belongs to. Four silent groups read as "| | | ".
    const auto everything = [&] {
        return Sounding(UE_SOUND_TYPE::SOUND_BACKGROUND) + "| " + Sounding(UE_SOUND_TYPE::SOUND_UI) + "| " +
               Sounding(UE_SOUND_TYPE::SOUND_ACTION) + "| " + Sounding(UE_SOUND_TYPE::SOUND_QUEST);
    };
    sounds->PlayMusic(Path("Long.ogg"));
    for (const int type : {UE_SOUND_TYPE::SOUND_UI, UE_SOUND_TYPE::SOUND_ACTION, UE_SOUND_TYPE::SOUND_QUEST})
        sounds->PlaySound(Request(type, "Long.ogg"));
    RunSeconds(0.2);
    ASSERT_EQ(everything(), "Long.ogg | Long.ogg | Long.ogg | Long.ogg ");
    sounds->StopAllSound(0);
    RunFrames();
    EXPECT_EQ(everything(), "| | | ");
}

// Nobody stops this line; its sound runs out after half a second. The manager has to notice the
// end by itself and lift the duck, and the 0.7 s after that cover the half-second rise.
TEST_F(SoundTest, AQuestLineThatEndsByItselfLetsTheOthersBackToTheirLevel) {
    AddContent("Audio/Line.ogg", Tone(0.5, 0));
    sounds->PlaySound(Request(UE_SOUND_TYPE::SOUND_UI, "Long.ogg"));
    const float own = LevelAfter(0.3);
    ASSERT_GT(own, 0.05f);
    sounds->PlaySound(Request(UE_SOUND_TYPE::SOUND_QUEST, "Line.ogg"));
    ASSERT_TRUE(RunUntil([&] { return sounds->Surrpress(); }));
    EXPECT_TRUE(RunUntil([&] { return !sounds->Surrpress(); }, 100));
    EXPECT_NEAR(LevelAfter(0.7) / own, 1, 0.03f);
}

// The three tunes differ in loudness, 0.25, 0.5 and 1, so a measured ratio tells which of them
// plays even where the list of paths isn't asked for.
class MusicTest : public SoundTest {
protected:
    MusicTest() {
        AddContent("Audio/Scene.ogg", Tone(20, 0.25f));
        AddContent("Audio/Boss.ogg", Tone(20, 0.5f));
        AddContent("Audio/Town.ogg", Tone(20, 1));
    }
    std::string Music() const { return Sounding(UE_SOUND_TYPE::SOUND_BACKGROUND); }
    /// Plays the music on the channel, fading it out over `fadeOut` when another takes over, for 0.2 s.
    void PlayAWhile(const std::string& name, int channel, float fadeOut = 0) const {
        // The last three arguments are the fade-in, the fade-out and the start offset. With no
        // fade-in, the music is at full level by the end of the 0.2 s.
        sounds->PlayChannelBackGroundMusic(Path(name), channel, 0, fadeOut, 0);
        RunSeconds(0.2);
    }
};

// A higher channel takes over from a lower one, and what the lower one is asked for meanwhile is
// kept for later. Town is measured first and then stopped, as the reference for all ratios below.
TEST_F(MusicTest, ABossTakesOverAndTheSceneMusicStoredMeanwhilePlaysAfterIt) {
    sounds->PlayChannelBackGroundMusic(Path("Town.ogg"), UE_SOUND_CHANNEL_TYPE::BACKGROUND, 0, 0, 0);
    const float town = LevelAfter(0.3);
    sounds->StopAllMusic(0);
    ASSERT_GT(town, 0.05f);

    sounds->PlayChannelBackGroundMusic(Path("Scene.ogg"), UE_SOUND_CHANNEL_TYPE::BACKGROUND, 0.5f, 1, 0);
    EXPECT_NEAR(LevelAfter(1) / town, 0.25f, 0.02f);

    sounds->PlayChannelBackGroundMusic(Path("Boss.ogg"), UE_SOUND_CHANNEL_TYPE::BOSS, 1, 1, 0);
    // Half a second in, the old and the new music overlap in their one-second fades. A second
    // later only the boss music is left, at its ratio of 0.5.
    RunSeconds(0.5);
    EXPECT_EQ(Music(), "Scene.ogg Boss.ogg ");
    EXPECT_NEAR(LevelAfter(1) / town, 0.5f, 0.02f);
    EXPECT_EQ(Music(), "Boss.ogg ");

    // Asked for on a channel below the playing one, so it is stored in place of the scene music
    // and nothing changes in the mix.
    sounds->PlayChannelBackGroundMusic(Path("Town.ogg"), UE_SOUND_CHANNEL_TYPE::BACKGROUND, 1, 1, 0);
    EXPECT_NEAR(LevelAfter(1) / town, 0.5f, 0.02f);
    EXPECT_EQ(sounds->GetPlayingChannelIndex(), UE_SOUND_CHANNEL_TYPE::BOSS);

    sounds->StopChannelMusic(UE_SOUND_CHANNEL_TYPE::BOSS);
    RunSeconds(1);
    // The town music is named first although it began last: it took up the idle clip at the front
    // of the list that the scene music had left.
    EXPECT_EQ(Music(), "Town.ogg Boss.ogg ");
    EXPECT_NEAR(LevelAfter(1.5) / town, 1, 0.02f);
    EXPECT_EQ(Music(), "Town.ogg ");
    EXPECT_EQ(sounds->GetPlayingChannelIndex(), UE_SOUND_CHANNEL_TYPE::BACKGROUND);
}

// The cut-scene plays its music on the camera channel by an event at 0.2 s, and its end must give
// the background channel its music back without another request.
TEST_F(MusicTest, ACutScenesMusicTakesOverAndTheSceneMusicComesBackAtItsEnd) {
    AddContent("KSequencerData/Tune.template", Testing::CutSceneTemplate(1.5, R"({"name": "Music", "components": [
                 {"class": "KSPlayBackGroundMusicEvent", "firetime": 0.2,
                 "musicPath": "Assets&Resources&Audio&Boss.ogg", "fadeIn": 0.2, "fadeOut": 0.2}]})"));
    sounds->PlayChannelBackGroundMusic(Path("Scene.ogg"), UE_SOUND_CHANNEL_TYPE::BACKGROUND, 0, 0, 0);
    RunSeconds(0.3);
    const Ref<UEKSequencerMan> player = UEKSequencerMan::Instance();
    // The callback captures this flag by reference, so the flag has to live until the cut-scene
    // has ended, which the test waits for below.
    bool ended = false;
    player->PlaySequencer(
        "Assets&Resources&KSequencerData&Tune.template", 0, false, false, [&] { ended = true; }, false, nullptr);
    // Past one second of the 1.5 s, the event and its 0.2 s fades are over, so the boss music
    // should sound alone.
    ASSERT_TRUE(RunUntil([&] { return player->IsPlaying() && player->GetCurSequencer()->RunningTime() > 1; }));
    EXPECT_EQ(Music(), "Boss.ogg ");
    EXPECT_EQ(sounds->GetPlayingChannelIndex(), UE_SOUND_CHANNEL_TYPE::CAMERA);
    ASSERT_TRUE(RunUntil([&] { return ended; }));
    RunSeconds(2.5);
    EXPECT_EQ(Music(), "Scene.ogg ");
    EXPECT_EQ(sounds->GetPlayingChannelIndex(), UE_SOUND_CHANNEL_TYPE::BACKGROUND);
    player->ReleaseKSequencerMan();
}

// Once all music is told to stop, no channel counts as playing, even while the sound is still
// falling. That is why the same music may start anew instead of being taken for already playing.
TEST_F(MusicTest, AfterAllMusicStopsNoChannelPlaysAndTheSameMusicStartsBesideTheOneFadingOut) {
    PlayAWhile("Scene.ogg", UE_SOUND_CHANNEL_TYPE::BACKGROUND);
    sounds->StopAllMusic(1);
    EXPECT_EQ(sounds->GetPlayingChannelIndex(), -1);
    PlayAWhile("Scene.ogg", UE_SOUND_CHANNEL_TYPE::BACKGROUND, 1);
    // The old source is in its one-second fade and the new one has started beside it. After
    // another second, 1.2 s from the stop, only the new one is left.
    EXPECT_EQ(Music(), "Scene.ogg Scene.ogg ");
    EXPECT_EQ(sounds->GetPlayingChannelIndex(), UE_SOUND_CHANNEL_TYPE::BACKGROUND);
    RunSeconds(1);
    EXPECT_EQ(Music(), "Scene.ogg ");
}

// Stopping a channel that is covered by a higher one changes nothing audible, but it takes that
// channel out of the order. When the top one stops later, the scene music returns, not the boss
// music.
TEST_F(MusicTest, StoppingAChannelBelowThePlayingOneResumesNothing) {
    PlayAWhile("Scene.ogg", UE_SOUND_CHANNEL_TYPE::BACKGROUND);
    PlayAWhile("Boss.ogg", UE_SOUND_CHANNEL_TYPE::BOSS);
    PlayAWhile("Town.ogg", UE_SOUND_CHANNEL_TYPE::TALK);

    sounds->StopChannelMusic(UE_SOUND_CHANNEL_TYPE::BOSS);
    RunSeconds(0.5);
    EXPECT_EQ(Music(), "Town.ogg ");
    sounds->StopChannelMusic(UE_SOUND_CHANNEL_TYPE::TALK);
    RunSeconds(2.5);
    EXPECT_EQ(Music(), "Scene.ogg ");
}

// A mute has to hold for sources that start after it, both when a channel takes over and when a
// lower one resumes. Sounding still names the music, since a muted source goes on playing.
TEST_F(MusicTest, MusicThatTakesOverWhileEverythingIsMutedStaysSilent) {
    PlayAWhile("Scene.ogg", UE_SOUND_CHANNEL_TYPE::BACKGROUND);
    sounds->KelvoMute(true);
    sounds->PlayChannelBackGroundMusic(Path("Boss.ogg"), UE_SOUND_CHANNEL_TYPE::BOSS, 0, 0, 0);
    EXPECT_LT(LevelAfter(0.3), 0.001f);

    sounds->KelvoMute(false);
    EXPECT_GT(LevelAfter(0.1), 0.05f);
    sounds->KelvoMute(true);
    sounds->StopChannelMusic(UE_SOUND_CHANNEL_TYPE::BOSS);
    RunSeconds(2.5);
    EXPECT_EQ(Music(), "Scene.ogg ");
    EXPECT_LT(listener.Hear().Total(), 0.001f);
}

// The channel remembers a source that has gone idle and was then given to music outside the
// channels. It must no longer treat that source as its own, or its next request would cut off the
// other music.
TEST_F(MusicTest, AChannelLetsGoOfASourceThatOtherMusicHasTaken) {
    PlayAWhile("Scene.ogg", UE_SOUND_CHANNEL_TYPE::BACKGROUND);
    sounds->StopAllMusic(0);
    // The idle source of the channel now plays other music.
    sounds->PlayMusic(Path("Town.ogg"));
    RunSeconds(0.2);
    EXPECT_EQ(Music(), "Town.ogg ");
    EXPECT_EQ(sounds->GetPlayingChannelIndex(), -1);

    PlayAWhile("Boss.ogg", UE_SOUND_CHANNEL_TYPE::BACKGROUND);
    EXPECT_EQ(Music(), "Town.ogg Boss.ogg ");
}

TEST_F(MusicTest, MusicThatAlreadySoundsIsNeitherStartedAgainNorRestartedOnItsChannel) {
    // The same music asked twice of one channel while it still loads keeps its first request: no new fade-in.
    sounds->PlayChannelBackGroundMusic(Path("Scene.ogg"), UE_SOUND_CHANNEL_TYPE::BACKGROUND, 0, 0, 0);
    sounds->PlayChannelBackGroundMusic(Path("Scene.ogg"), UE_SOUND_CHANNEL_TYPE::BACKGROUND, 4, 0, 0);
    // Had the second request's 4 s fade-in been applied, the level after 0.3 s would be under a
    // tenth of full. The ratio to the town music shows the full 0.25 instead.
    const float scene = LevelAfter(0.3);
    EXPECT_EQ(Music(), "Scene.ogg ");
    sounds->StopAllMusic(0);
    sounds->PlayChannelBackGroundMusic(Path("Town.ogg"), UE_SOUND_CHANNEL_TYPE::BACKGROUND, 0, 0, 0);
    EXPECT_NEAR(scene / LevelAfter(0.3), 0.25f, 0.02f);

    // Music the background group plays outside the channels is not started a second time by a channel.
    sounds->StopAllMusic(0);
    sounds->PlayMusic(Path("Boss.ogg"));
    RunSeconds(0.2);
    // The request finds its music already sounding in the group, so no second source starts and no
    // channel counts as playing.
    PlayAWhile("Boss.ogg", UE_SOUND_CHANNEL_TYPE::BOSS);
    EXPECT_EQ(Music(), "Boss.ogg ");
    EXPECT_EQ(sounds->GetPlayingChannelIndex(), -1);
}

// The stored request has to survive although it started no sound. After the boss channel stops,
// the background channel plays it on a source of its own, so the same music sounds twice: once
// from PlayMusic and once from the channel.
TEST_F(MusicTest, AChannelThatFindsItsMusicSoundingElsewhereStillStoresItAndResumesIt) {
    PlayAWhile("Scene.ogg", UE_SOUND_CHANNEL_TYPE::BACKGROUND);
    // The three-second fade keeps the scene's source busy, so the PlayMusic that follows can't
    // take it over.
    sounds->StopAllMusic(3);
    sounds->PlayMusic(Path("Boss.ogg"));
    RunSeconds(0.2);
    // No channel plays: the request is stored, though the boss music sounds already.
    sounds->PlayChannelBackGroundMusic(Path("Boss.ogg"), UE_SOUND_CHANNEL_TYPE::BACKGROUND, 0, 0, 0);
    PlayAWhile("Town.ogg", UE_SOUND_CHANNEL_TYPE::BOSS);
    sounds->StopChannelMusic(UE_SOUND_CHANNEL_TYPE::BOSS);
    RunSeconds(3.5);
    EXPECT_EQ(Music(), "Boss.ogg Boss.ogg ");
}

TEST_F(MusicTest, ChannelMusicStartsAtItsOffsetAlsoWhenItTakesOverAndChannelsOutOfRangeAreIgnored) {
    // Answers -1 if no clip plays the name, so a sound that never started fails the comparison
    // below instead of looking like one at its beginning.
    const auto playedOf = [&](const std::string& name) {
        float played = -1;
        for (const Ref<UEAudioClip>& clip : Group(UE_SOUND_TYPE::SOUND_BACKGROUND)->Clips()) {
            if (clip->IsPlayingClip(Path(name)))
                played = clip->AudioSource->PlayTime();
        }
        return played;
    };
    sounds->PlayChannelBackGroundMusic(Path("Scene.ogg"), UE_SOUND_CHANNEL_TYPE::BACKGROUND, 0, 0, 4);
    RunSeconds(0.2);
    EXPECT_GE(playedOf("Scene.ogg"), 4);
    sounds->PlayChannelBackGroundMusic(Path("Boss.ogg"), UE_SOUND_CHANNEL_TYPE::BOSS, 0, 0, 5);
    RunSeconds(0.2);
    EXPECT_GE(playedOf("Boss.ogg"), 5);

    // One number below the channels and one above them. Neither call may throw or disturb the boss
    // music that is playing.
    for (const int outside : {-1, 5}) {
        EXPECT_NO_THROW(sounds->StopChannelMusic(outside));
        EXPECT_NO_THROW(sounds->SkipChannel(outside));
    }
    RunSeconds(0.2);
    EXPECT_EQ(Music(), "Boss.ogg ");
}

// Three channels hold music when the top one stops. The nearest one below it, the boss channel,
// comes back, and the scene music two steps down stays quiet. The 3.5 s outlast the three-second
// fades.
TEST_F(MusicTest, StoppingAChannelResumesOnlyTheNearestLowerOneThatHasASource) {
    PlayAWhile("Scene.ogg", UE_SOUND_CHANNEL_TYPE::BACKGROUND);
    // Long fades keep each lower channel's source its own.
    PlayAWhile("Boss.ogg", UE_SOUND_CHANNEL_TYPE::BOSS, 3);
    PlayAWhile("Town.ogg", UE_SOUND_CHANNEL_TYPE::CAMERA, 3);
    sounds->StopChannelMusic(UE_SOUND_CHANNEL_TYPE::CAMERA);
    RunSeconds(3.5);
    EXPECT_EQ(Music(), "Boss.ogg ");
    EXPECT_EQ(sounds->GetPlayingChannelIndex(), UE_SOUND_CHANNEL_TYPE::BOSS);
}

// Only ".mp3" and ".ogg" names play as music, whatever the file holds.
TEST_F(MusicTest, MusicWhoseNameEndsOtherwiseIsNotPlayed) {
    // The content is the same kind of tone that plays elsewhere under an ".ogg" name, so the name
    // alone decides. No clip is made at all, which shows that the request is turned away before a
    // source is looked for.
    AddContent("Audio/Town.wav", Tone(20));
    sounds->PlayMusic(Path("Town.wav"));
    sounds->PlayChannelBackGroundMusic(Path("Town.wav"), UE_SOUND_CHANNEL_TYPE::BACKGROUND, 0, 0, 0);
    RunSeconds(0.2);
    EXPECT_EQ(Music(), "");
    EXPECT_TRUE(Group(UE_SOUND_TYPE::SOUND_BACKGROUND)->Clips().empty());
    EXPECT_EQ(sounds->GetPlayingChannelIndex(), -1);
}

// Silence alone could also mean that nothing was started, so the path is checked along with the
// level. Lifting the mute then makes the channel's music audible without a new request.
TEST_F(MusicTest, MusicStartedWhileEverythingIsMutedStartsSilentOutsideTheChannelsAndOnThem) {
    sounds->KelvoMute(true);
    sounds->PlayMusic(Path("Town.ogg"));
    EXPECT_LT(LevelAfter(0.3), 0.001f);
    EXPECT_EQ(Music(), "Town.ogg ");
    sounds->StopAllMusic(0);
    PlayAWhile("Town.ogg", UE_SOUND_CHANNEL_TYPE::BACKGROUND);
    EXPECT_LT(LevelAfter(0.1), 0.001f);
    EXPECT_EQ(Music(), "Town.ogg ");
    sounds->KelvoMute(false);
    EXPECT_GT(LevelAfter(0.1), 0.05f);
}

TEST_F(MusicTest, NewMusicOnThePlayingChannelRisesOverItsFadeIn) {
    PlayAWhile("Town.ogg", UE_SOUND_CHANNEL_TYPE::BACKGROUND);
    const float town = LevelAfter(0.3);
    ASSERT_GT(town, 0.05f);
    // The scene music has to come in between, since a request for music that already plays on its
    // channel is ignored and no fade-in would be seen.
    PlayAWhile("Scene.ogg", UE_SOUND_CHANNEL_TYPE::BACKGROUND);
    sounds->PlayChannelBackGroundMusic(Path("Town.ogg"), UE_SOUND_CHANNEL_TYPE::BACKGROUND, 2, 0, 0);
    EXPECT_NEAR(LevelAfter(1) / town, 0.5f, 0.1f);
    EXPECT_NEAR(LevelAfter(1.5) / town, 1, 0.03f);
    EXPECT_EQ(Music(), "Town.ogg ");
}

// A movie mutes the game through the same switches a player uses, so it has to remember what was
// set before. The music is muted beforehand and must stay so, while the sounds must come back.
TEST_F(SoundTest, AFullScreenMovieMutesTheGameUntilItsEndOrSkipAndLeavesVolumesAndMutesAsBefore) {
    TestScreen screen;
    SDKMan::CreateInstance();
    folders.WritePackaged("Intro.mp4", ReadFile(SourcePath("tests/host/video/data/colors.mp4")));
    // Unmuting by itself gives a volume of 1, so values other than 1 are needed to see that the
    // movie puts the old ones back.
    sounds->SetSoundVolume(0.5f);
    sounds->SetMusicVolume(0.3f);
    sounds->SetMusicMute(true);
    sounds->PlaySound(Request(UE_SOUND_TYPE::SOUND_UI, "Long.ogg"));
    const float before = LevelAfter(0.3);
    ASSERT_GT(before, 0.05f);

    // The first ending adds 1 and the second adds 10, so 11 means that both ran exactly once, and
    // 1 marks the time between them.
    int ends = 0;
    const Ref<UEMovie> movie = UEMovie::GetInstance();
    // The second movie begins from the end of the first, and the game stays muted until it ends too.
    ASSERT_TRUE(movie->BeginMovie(
        "Intro.mp4",
        [&] {
            // Counted before the next movie begins, so the wait below sees 1 as soon as the first
            // has ended. The callback uses `movie` and `ends` by reference; both outlive the two
            // movies.
            ++ends;
            movie->BeginMovie(
                "Intro.mp4", [&] { ends += 10; }, true);
        },
        true));
    EXPECT_TRUE(sounds->IsSoundSpeech && sounds->IsMusicSpeech);
    EXPECT_LT(listener.Hear().Total(), 0.001f);
    ASSERT_TRUE(RunUntil([&] { return ends == 1; }));
    RunFrames(2);
    EXPECT_TRUE(sounds->IsSoundSpeech);
    EXPECT_LT(listener.Hear().Total(), 0.001f);

    // The key is released again after the skip, as an injected key would otherwise count as held
    // for the rest of the test.
    Input::InjectKey(Key::Escape, true);
    EXPECT_TRUE(RunUntil([&] { return ends == 11; }, 5));
    Input::InjectKey(Key::Escape, false);
    EXPECT_FALSE(sounds->IsSoundSpeech);
    EXPECT_TRUE(sounds->IsMusicSpeech);
    EXPECT_FLOAT_EQ(sounds->GetScaleVolume(UE_SOUND_TYPE::SOUND_ACTION), 0.5f);
    EXPECT_NEAR(LevelAfter(0.3) / before, 1, 0.05f);
    // Counted once more after 0.3 s of further frames, so a second call of the ending would show.
    EXPECT_EQ(ends, 11);
    EXPECT_EQ(log.Count("GoToVideoPlayer"), 0);
}

TEST_F(SoundTest, AVolumeFromZeroToOneReachesEveryGroupOfItsKindAndUnmutingGivesFullVolume) {
    // A new manager keeps a volume of 1 for every group, which a movie puts back at its end; other types have none.
    const Ref<UEAudioMan> fresh = New<UEAudioMan>();
    // Asks a manager that nothing has been set on, so the values are its own defaults. A type that
    // belongs to no group answers 0.
    for (const int type : {UE_SOUND_TYPE::SOUND_BACKGROUND, UE_SOUND_TYPE::SOUND_UI, UE_SOUND_TYPE::SOUND_ACTION,
                           UE_SOUND_TYPE::SOUND_QUEST})
        EXPECT_FLOAT_EQ(fresh->GetScaleVolume(type), 1) << type;
    EXPECT_FLOAT_EQ(fresh->GetScaleVolume(7), 0);
    fresh->Destroy();

    // Cuts each volume to four characters, "0.500000" to "0.50", so that a whole state can be
    // compared as one string: music, interface, action and quest.
    const auto scales = [&] {
        std::string text;
        for (const int type : {UE_SOUND_TYPE::SOUND_BACKGROUND, UE_SOUND_TYPE::SOUND_UI, UE_SOUND_TYPE::SOUND_ACTION,
                               UE_SOUND_TYPE::SOUND_QUEST})
            text += std::to_string(Group(type)->VolumeScale()).substr(0, 4) + " ";
        return text;
    };
    // The steps build on one another. A volume of 1.5 is ignored rather than cut to 1, which is
    // why the music stays at 0. A volume set during a mute isn't kept either: after 0.4, a mute
    // and 0.3, unmuting gives 1.
    const struct {
        std::function<void()> step;
        std::string scales;
    } steps[] = {
        {[&] { sounds->SetMusicVolume(0); }, "0.00 1.00 1.00 1.00 "},
        {[&] { sounds->SetSoundVolume(0.5f); }, "0.00 0.50 0.50 0.50 "},
        {[&] { sounds->SetSoundVolume(0); }, "0.00 0.00 0.00 0.00 "},
        {[&] { sounds->SetMusicVolume(1.5f); }, "0.00 0.00 0.00 0.00 "},
        {[&] { sounds->SetMusicVolume(0.4f); }, "0.40 0.00 0.00 0.00 "},
        {[&] { sounds->SetMusicMute(true); }, "0.00 0.00 0.00 0.00 "},
        {[&] { sounds->SetMusicVolume(0.3f); }, "0.00 0.00 0.00 0.00 "},
        {[&] { sounds->SetMusicMute(false); }, "1.00 0.00 0.00 0.00 "},
        {[&] { sounds->SetSoundMute(true); }, "1.00 0.00 0.00 0.00 "},
        {[&] { sounds->SetSoundVolume(0.2f); }, "1.00 0.00 0.00 0.00 "},
        {[&] { sounds->SetSoundMute(false); }, "1.00 1.00 1.00 1.00 "},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        steps[i].step();
        EXPECT_EQ(scales(), steps[i].scales) << "step " << i;
    }
    EXPECT_FLOAT_EQ(sounds->GetScaleVolume(UE_SOUND_TYPE::SOUND_QUEST), 1);
}

// A request made with a type has its handle from the start, and PlaySound answers with that same
// one. Type 0 and a path that ends in ".OGG" are both refused with 0. `handle` is a global, so
// that the later script can stop the sound.
TEST_F(SoundTest, ScriptsPlayStopAndDuckSounds) {
    ScriptFixture lua;
    EXPECT_TRUE(lua.Run(R"(
        local sounds = RUDavado.RUDavadoRoot.SoundMan
        local request = RUDavado.UEAudioParam.New(RUDavado.UE_SOUND_TYPE.SOUND_UI)
        request.ResPathName = "Assets&Resources&Audio&Long.ogg"
        request.Loop = true
        request.Volume = 0.5
        handle = sounds:PlaySound(request)
        assert(handle == request.HashCode and handle ~= 0)
        assert(sounds:PlaySound(0, request.ResPathName) == 0)
        assert(sounds:PlaySound(1, "Assets&Resources&Audio&Long.OGG") == 0)
        sounds:SetSoundVolume(0.5)
        sounds:PlayChannelBackGroundMusic("Assets&Resources&Audio&Silent.ogg", 4, 0, 0, 0))"));
    // Measured at half the player's volume. The channel music is silent and so leaves the
    // reference alone, and raising the volume to 1 must then double the level.
    const float quiet = LevelAfter(0.3);
    EXPECT_GT(quiet, 0.05f);
    EXPECT_EQ(Sounding(UE_SOUND_TYPE::SOUND_BACKGROUND), "Silent.ogg ");

    EXPECT_TRUE(lua.Run("RUDavado.RUDavadoRoot.SoundMan:SetSoundVolume(1)"));
    EXPECT_NEAR(LevelAfter(0.1) / quiet, 2, 0.05f);
    EXPECT_TRUE(lua.Run("RUDavado.RUDavadoRoot.SoundMan:StopSound(1, handle)"));
    EXPECT_LT(LevelAfter(0.1), 0.001f);
}

// The script's variables are globals because later runs in the same Lua state go on using them.
// Between the scripts the test checks from outside what each batch of calls did.
TEST_F(SoundTest, ScriptsMuteAndStopByEveryRoad) {
    ScriptFixture lua;
    EXPECT_TRUE(lua.Run(R"(
        sounds = RUDavado.RUDavadoRoot.SoundMan
        long, silent = "Assets&Resources&Audio&Long.ogg", "Assets&Resources&Audio&Silent.ogg"
        local request = RUDavado.UEAudioParam.New(RUDavado.UE_SOUND_TYPE.SOUND_ACTION)
        request.ResPathName = long
        request.Loop = true
        request:ResetPlayVolume(30)
        assert(request.Volume == 0.25 and request:HasAudioClip() and request:IsTimeOut())
        request:Reset()
        assert(request.Volume == 1 and not request.Loop and request.ResPathName == long)
        request.Loop = true
        looping = request
        sounds:PlaySound(looping)
        sounds:PlaySound(RUDavado.UE_SOUND_TYPE.SOUND_UI, long)
        sounds:PlayMusic(silent))"));
    RunSeconds(0.2);
    EXPECT_EQ(Sounding(UE_SOUND_TYPE::SOUND_ACTION) + Sounding(UE_SOUND_TYPE::SOUND_UI) +
                  Sounding(UE_SOUND_TYPE::SOUND_BACKGROUND),
              "Long.ogg Long.ogg Silent.ogg ");

    // The mutes: flags that scripts read, refusals, and silence without a stop.
    EXPECT_TRUE(lua.Run(R"(
        sounds:SetSoundMute(true)
        assert(sounds.IsSoundSpeech and sounds:PlaySound(RUDavado.UE_SOUND_TYPE.SOUND_UI, long) == 0)
        sounds:SetSoundMute(false)
        sounds:SetMusicMute(true)
        sounds:SetMusicVolume(0.5)
        assert(sounds.IsMusicSpeech)
        sounds:SetMusicMute(false)
        sounds:KelvoMute(true))"));
    // KelvoMute silences the mix but leaves the sources running, so the looping sound is still
    // named. SetSoundMute goes further and makes new requests answer 0.
    EXPECT_LT(LevelAfter(0.2), 0.001f);
    EXPECT_EQ(Sounding(UE_SOUND_TYPE::SOUND_ACTION), "Long.ogg ");
    EXPECT_TRUE(lua.Run("sounds:KelvoMute(false)"));
    EXPECT_GT(LevelAfter(0.2), 0.05f);

    // Stopping by request, by name, music by name, and then everything.
    EXPECT_TRUE(lua.Run(R"(
        sounds:StopSound(looping)
        sounds:StopSoundByName(long, RUDavado.UE_SOUND_TYPE.SOUND_UI)
        sounds:StopMusic(silent, 0))"));
    RunFrames();
    EXPECT_EQ(Sounding(UE_SOUND_TYPE::SOUND_ACTION) + Sounding(UE_SOUND_TYPE::SOUND_UI) +
                  Sounding(UE_SOUND_TYPE::SOUND_BACKGROUND),
              "");
    EXPECT_TRUE(lua.Run(R"(
        sounds:PlaySound(RUDavado.UE_SOUND_TYPE.SOUND_UI, long)
        sounds:PlayMusic(silent)
        sounds:PlayChannelBackGroundMusic(long, 1, 0, 0, 0)
        sounds:SkipChannel(1))"));
    // The interface group is listed first, then the background: the music from PlayMusic, then the
    // channel's. SkipChannel has not ended the channel's music; the stop after it does, with a
    // fade that the 2.2 s cover.
    RunSeconds(0.2);
    EXPECT_EQ(Sounding(UE_SOUND_TYPE::SOUND_UI) + Sounding(UE_SOUND_TYPE::SOUND_BACKGROUND),
              "Long.ogg Silent.ogg Long.ogg ");
    EXPECT_TRUE(lua.Run("sounds:StopChannelMusic(1)"));
    RunSeconds(2.2);
    EXPECT_EQ(Sounding(UE_SOUND_TYPE::SOUND_BACKGROUND), "Silent.ogg ");
    EXPECT_TRUE(lua.Run("sounds:StopAllMusic(0) sounds:StopAllSound(0)"));
    RunFrames();
    EXPECT_EQ(Sounding(UE_SOUND_TYPE::SOUND_UI) + Sounding(UE_SOUND_TYPE::SOUND_BACKGROUND), "");

    // A duck that a script ends.
    EXPECT_TRUE(lua.Run("sounds:BeginSuppress() sounds:EndSuppress()"));
    EXPECT_FALSE(sounds->Surrpress());
}

// Carries each field a script can set through to the source. The limit of one place for 10 s holds
// the second request back, and PlaySound answers it with the same handle.
TEST_F(SoundTest, ARequestBuiltByAScriptReachesItsSourceAndCanBeStoppedByAHandleWrittenIntoAnother) {
    ScriptFixture lua;
    EXPECT_TRUE(lua.Run(R"(
        sounds = RUDavado.RUDavadoRoot.SoundMan
        local request = RUDavado.UEAudioParam.New(RUDavado.UE_SOUND_TYPE.SOUND_ACTION)
        request.ResPathName = "Assets&Resources&Audio&Long.ogg"
        request.Pitch, request.Level3D, request.Priority = 1.5, 1, 7
        request.MinDistance, request.MaxDistance = 2, 4
        request.VolumeScale, request.VolumeScaleOuter = 0.5, 0.1
        request.Mute = true
        request.Position = Host.Vector3(3, 0, 0)
        request.BeginTimeOfClip = 5
        request.LimitNum, request.LimitDuration, request.Timer = 1, 10, 0
        handle = sounds:PlaySound(request)
        assert(sounds:PlaySound(request) == handle, "held against its path limit, and still answered")
        assert(not request:IsTimeOut() and request.Timer == 0 and request.LimitDuration == 10))"));
    RunSeconds(0.2);
    ASSERT_EQ(Sounding(UE_SOUND_TYPE::SOUND_ACTION), "Long.ogg ");
    const Ref<UEAudioClip> clip = Group(UE_SOUND_TYPE::SOUND_ACTION)->Clips()[0];
    // The volume expected below is 1 * 0.5 with the group's outer scale of 1. With the script's
    // own outer scale of 0.1 it would have been 0.05.
    const AudioSource& source = *clip->AudioSource;
    EXPECT_FLOAT_EQ(source.pitch, 1.5f);
    EXPECT_FLOAT_EQ(source.spatialBlend, 1);
    EXPECT_EQ(source.priority, 7);
    EXPECT_FLOAT_EQ(source.minDistance, 2);
    EXPECT_FLOAT_EQ(source.maxDistance, 4);
    // The group's own scale replaces the script's, and the manager's mute the script's mute.
    EXPECT_FLOAT_EQ(source.volume, 0.5f);
    EXPECT_FALSE(source.mute);
    EXPECT_EQ(source.OwnTransform().Position(), Vector3(3, 0, 0));
    EXPECT_GE(source.PlayTime(), 5);

    // The new request has no path, so the handle alone has to find the sound.
    EXPECT_TRUE(lua.Run(R"(
        local other = RUDavado.UEAudioParam.New(RUDavado.UE_SOUND_TYPE.SOUND_ACTION)
        other.HashCode = handle
        sounds:StopSound(other))"));
    RunFrames();
    EXPECT_EQ(Sounding(UE_SOUND_TYPE::SOUND_ACTION), "");
}

// Sending a request again whose handle is already playing leaves the sound alone unless ResetClip
// is set. Comparing the play time tells the two apart: it passes `before` in the first case and
// falls back below 0.5 s in the second.
TEST_F(SoundTest, AScriptRequestWithResetClipRestartsItsPlayingSoundAndWithoutItLeavesIt) {
    ScriptFixture lua;
    EXPECT_TRUE(lua.Run(R"(
        sounds = RUDavado.RUDavadoRoot.SoundMan
        request = RUDavado.UEAudioParam.New(RUDavado.UE_SOUND_TYPE.SOUND_UI)
        request.ResPathName = "Assets&Resources&Audio&Long.ogg"
        sounds:PlaySound(request))"));
    RunSeconds(1);
    const Ref<UEAudioClip> clip = Group(UE_SOUND_TYPE::SOUND_UI)->Clips()[0];
    const float before = clip->AudioSource->PlayTime();
    ASSERT_GT(before, 0.5f);
    EXPECT_TRUE(lua.Run("sounds:PlaySound(request)"));
    RunFrames();
    EXPECT_GT(clip->AudioSource->PlayTime(), before);
    EXPECT_TRUE(lua.Run("request.ResetClip = true sounds:PlaySound(request)"));
    RunFrames();
    EXPECT_LT(clip->AudioSource->PlayTime(), 0.5f);
    // The restart used the same clip; a second one would have made the sound play twice.
    EXPECT_EQ(Group(UE_SOUND_TYPE::SOUND_UI)->Clips().Count(), 1);
}

/// Over bundles, where the resource manager counts references to each asset.
class BundledSoundTest : public BundleModeTest {
protected:
    // There is no `sounds` member as in SoundTest. The tests add their bundles first and then call
    // Start, and ask for the manager after that.
    MixListener listener;
};

TEST_F(BundledSoundTest, FinishedOneShotsGiveTheirClipsAndAssetReferencesBack) {
    // The bundle is added before Start, and the group is fetched after it. The tone is short
    // because the test waits for it to end by itself.
    AddBundle("sounds", {{"Audio/Short.ogg", Tone(0.3)}});
    ASSERT_TRUE(Start());
    const Ref<UEAudio> ui = RUDavadoRoot::SoundMan()->GetAudioByType(UE_SOUND_TYPE::SOUND_UI);

    // Two plays in one frame, while the asset is not loaded yet: each clip holds a reference of its own.
    RUDavadoRoot::SoundMan()->PlaySound(Request(UE_SOUND_TYPE::SOUND_UI, "Short.ogg"));
    RUDavadoRoot::SoundMan()->PlaySound(Request(UE_SOUND_TYPE::SOUND_UI, "Short.ogg"));
    ASSERT_TRUE(RunUntil([&] { return listener.Hear().Total() > 0.05f; }, 50));
    ASSERT_EQ(ui->Clips().Count(), 2);
    EXPECT_TRUE(ui->Clips()[0]->IsAudioSourcePlaying() && ui->Clips()[1]->IsAudioSourcePlaying());
    // One asset serves both clips but is counted twice, so the end of one sound can't take the
    // data away from the other.
    EXPECT_EQ(References("Audio/Short.ogg"), 2);
    EXPECT_TRUE(RunUntil([&] { return ui->Clips()[0]->InCache() && ui->Clips()[1]->InCache(); }, 50));
    EXPECT_FALSE(ui->Clips()[0]->HasClipData() || ui->Clips()[1]->HasClipData());
    // Compared with "at most 0", since the count can also be negative for an asset that isn't
    // loaded, as the wait for 0 or more in the preload test shows.
    EXPECT_LE(References("Audio/Short.ogg"), 0);
}

// The request is withdrawn while its asset is on the way. The clip goes idle at once, and the
// reference that comes with the late arrival has to be given back, though no sound is left to do
// so at its end.
TEST_F(BundledSoundTest, ASoundStoppedWhileItsAssetLoadsGivesTheAssetBackWhenItArrives) {
    AddBundle("sounds", {{"Audio/Short.ogg", Tone(5)}});
    ASSERT_TRUE(Start());
    const Ref<UEAudioMan> sounds = RUDavadoRoot::SoundMan();
    const Ref<UEAudio> ui = sounds->GetAudioByType(UE_SOUND_TYPE::SOUND_UI);
    sounds->PlaySound(Request(UE_SOUND_TYPE::SOUND_UI, "Short.ogg"));
    ASSERT_EQ(ui->Clips().Count(), 1);
    ASSERT_EQ(ui->Clips()[0]->PlayType, AUDIO_PLAY_TYPE::LOADING_CLIP);
    // A fade is asked for, but a clip that is still loading has nothing to fade and goes straight
    // to the cache, ready for the next request.
    sounds->StopAllSound(1);
    EXPECT_TRUE(ui->Clips()[0]->InCache());

    // A later request of that path sounds once; then nothing holds the asset.
    const int later = sounds->PlaySound(Request(UE_SOUND_TYPE::SOUND_UI, "Short.ogg"));
    ASSERT_TRUE(RunUntil([&] { return listener.Hear().Total() > 0.05f; }, 50));
    EXPECT_EQ(ui->Clips().Count(), 1);
    // A count of 2 here would mean that the stopped request had kept its reference; the asset
    // would then stay loaded after the later sound ends.
    EXPECT_EQ(References("Audio/Short.ogg"), 1);
    sounds->StopSound(UE_SOUND_TYPE::SOUND_UI, later);
    RunFrames();
    EXPECT_LE(References("Audio/Short.ogg"), 0);
}

// An attack's sound is preloaded to live as long as it is used, whatever the caller asks for.
TEST_F(BundledSoundTest, AnAttacksSoundPreloadsItsAssetToLiveAsLongAsItIsUsed) {
    AddBundle("sounds", {{"Audio/Short.ogg", Tone(0.3)}});
    ASSERT_TRUE(Start());
    const auto record = New<UESoundParam>();
    // Called once before the record has a path, which has to pass quietly, and again with one.
    // Both calls ask for GAME_LIFE, so that the USE_LIFE found below can't have come from the
    // caller.
    record->PreLoad(LOADPRIORITY::HIGHEST, ASSET_STAY_TYPE::GAME_LIFE);
    record->SoundPath = Path("Short.ogg");
    record->PreLoad(LOADPRIORITY::HIGHEST, ASSET_STAY_TYPE::GAME_LIFE);
    ASSERT_TRUE(RunUntil([&] { return References("Audio/Short.ogg") >= 0; }, 50));
    EXPECT_EQ(Resources()->DLCMan()->CompressedAssetMan()->GetLoadedAsset(Named("Audio/Short.ogg"))->AssetStayType,
              ASSET_STAY_TYPE::USE_LIFE);
}

} // namespace
