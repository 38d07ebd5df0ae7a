#include "audio/sound/UEAudio.h"
#include "audio/sound/UEAudioClip.h"
#include "audio/sound/UEAudioMan.h"
#include "audio/video/UEMovie.h"
#include "support/EngineTest.h"
#include "support/MixListener.h"

namespace {

using namespace RUDavado;
using namespace Testing;

class SoundTest : public EngineTest {
protected:
    SoundTest() {
        AddContent("Audio/Long.ogg", MixListener::ToneFile(20));
        AddContent("Audio/Silent.ogg", SilentFile());
    }

    static std::string SilentFile() {
        constexpr size_t kHeaderSize = 44;
        std::string file = MixListener::ToneFile(20);
        std::fill(file.begin() + kHeaderSize, file.end(), '\0');
        return file;
    }
    static std::string Path(const std::string& name) { return "Assets&Resources&Audio&" + name; }
    static UEAudioParam Request(int type, const std::string& name) {
        UEAudioParam request(type);
        request.ResPathName = Path(name);
        return request;
    }
    bool HoldsAClip(int type) const {
        const auto& clips = sounds->GetAudioByType(type)->Clips();
        return std::any_of(clips.begin(), clips.end(),
                           [](const Ref<UEAudioClip>& clip) { return clip->HasClipData(); });
    }
    float LevelAfter(double seconds) {
        RunSeconds(seconds);
        return listener.Hear().Total();
    }

    MixListener listener;
    const Ref<UEAudioMan> sounds = RUDavadoRoot::SoundMan();
};

TEST_F(SoundTest, CompressedOneShotsSoundAndFreeTheirClips) {
    for (const std::string name : {"tone.mp3", "tone.ogg"}) {
        AddContent("Audio/" + name, ReadFile(SourcePath("tests/host/audio/data/" + name)));
        EXPECT_NE(sounds->PlaySound(Request(UE_SOUND_TYPE::SOUND_UI, name)), 0);
        EXPECT_TRUE(RunUntil([&] { return listener.Hear().Total() > 0.05f; }, 20)) << name;
        EXPECT_TRUE(RunUntil([&] { return !HoldsAClip(UE_SOUND_TYPE::SOUND_UI); })) << name;
    }
}

TEST_F(SoundTest, TheLevelFollowsThePlayersVolumeAndDucksUnderAQuestSound) {
    sounds->PlaySound(Request(UE_SOUND_TYPE::SOUND_UI, "Long.ogg"));
    const float full = LevelAfter(0.3);
    ASSERT_GT(full, 0.05f);

    sounds->SetSoundVolume(0.5f);
    EXPECT_NEAR(LevelAfter(0.3) / full, 0.5f, 0.05f);
    sounds->SetSoundVolume(1);

    const int quest = sounds->PlaySound(Request(UE_SOUND_TYPE::SOUND_QUEST, "Silent.ogg"));
    EXPECT_LT(LevelAfter(1) / full, 0.9f);
    sounds->StopSound(UE_SOUND_TYPE::SOUND_QUEST, quest);
    EXPECT_NEAR(LevelAfter(1.5) / full, 1, 0.05f);
}

TEST_F(SoundTest, MusicStoredUnderAHigherChannelPlaysWhenThatStops) {
    sounds->PlayChannelBackGroundMusic(Path("Silent.ogg"), 0, 0.2f, 0.2f, 0);
    RunSeconds(0.5);
    sounds->PlayChannelBackGroundMusic(Path("Silent.ogg"), 1, 0.2f, 0.2f, 0);
    sounds->PlayChannelBackGroundMusic(Path("Long.ogg"), 0, 0.2f, 0.2f, 0);
    EXPECT_LT(LevelAfter(1), 0.001f);
    EXPECT_EQ(sounds->GetPlayingChannelIndex(), 1);

    sounds->StopChannelMusic(1);
    EXPECT_GT(LevelAfter(1), 0.05f);
    EXPECT_EQ(sounds->GetPlayingChannelIndex(), 0);
}

TEST_F(SoundTest, AFullScreenMovieMutesTheGameAndBringsItsVolumeBack) {
    folders.WritePackaged("Intro.mp4", ReadFile(SourcePath("tests/host/video/data/colors.mp4")));
    sounds->SetSoundVolume(0.5f);
    sounds->PlaySound(Request(UE_SOUND_TYPE::SOUND_UI, "Long.ogg"));
    const float before = LevelAfter(0.3);

    ASSERT_TRUE(UEMovie::GetInstance()->PlayMovieInPC("Intro.mp4"));
    EXPECT_TRUE(sounds->IsSoundSpeech);
    EXPECT_TRUE(RunUntil([&] { return !sounds->IsSoundSpeech; }));
    EXPECT_FALSE(sounds->IsMusicSpeech);
    EXPECT_NEAR(LevelAfter(0.3) / before, 1, 0.05f);
    EXPECT_EQ(log.Count("Intro.mp4"), 0);
}

} // namespace
