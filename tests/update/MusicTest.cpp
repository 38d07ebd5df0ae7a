/*
 * Drives the updater's music player and judges it both by its own maps of running music and by the
 * loudness that reaches a listener in the scene. The player is one shared instance, which the
 * fixture destroys after each test so that no music is carried over into the next. A start is
 * heard at once, but fades, a changed volume scale and the end of a replaced music take effect in
 * the player's Update. The tests therefore step it by hand, after letting time pass where a fade
 * needs it, before they look again.
 */
#include "host/audio/AudioListener.h"
#include "host/audio/AudioSource.h"
#include "host/object/Level.h"
#include "host/object/Scene.h"
#include "support/EngineTest.h"
#include "support/MixListener.h"
#include "update/UEUpdateAudio.h"

using namespace Testing;
using namespace UE::Update;

namespace {

class MusicTest : public EngineTest {
protected:
    MusicTest() {
        // The members are initialised before this body runs, so the player exists before its
        // sounds and the scene's listener do. They need to be in place when a test first plays
        // something.
        AddContent(std::string(UEUpdateAudio::UPDATE_AUDIO_PATHNAME) + ".ogg", MixListener::ToneFile(20));
        AddContent("Update/Other.ogg", MixListener::ToneFile(20));
        SceneObject::Create("Ears")->AddComponent<AudioListener>();
    }
    ~MusicTest() override { UEUpdateAudio::Get()->Destroy(); }

    const Ref<UEUpdateAudio> music = UEUpdateAudio::Get();
    MixListener ears;
};

TEST_F(MusicTest, TheUpdateMusicStartsOnceAndFollowsOnlyTheScaleThatIsSet) {
    music->PlayMusic();
    const Ref<UEAudioClip> playing = music->GetMusicInMap(UEUpdateAudio::UPDATE_AUDIO_PATHNAME);
    ASSERT_TRUE(playing);
    music->PlayMusic();
    EXPECT_EQ(music->GetMusicInMap(UEUpdateAudio::UPDATE_AUDIO_PATHNAME), playing);
    EXPECT_TRUE(music->HasClipInPlay());
    EXPECT_GT(ears.Hear().Total(), 0);

    // The channels take their settings in the player's own step.
    music->VolumeScale = 0;
    music->Update();
    // One step has moved the clip to 16, so the step did run, and yet the scale written straight
    // to the field has not silenced it.
    EXPECT_EQ(playing->LocalTime, 16u);
    EXPECT_GT(ears.Hear().Total(), 0);
    music->SetVolumeScale(0);
    music->Update();
    EXPECT_EQ(ears.Hear().Total(), 0);
    music->SetVolumeScale(1);
    music->StopMusic();
    EXPECT_FALSE(music->HasClipInPlay());
    EXPECT_EQ(ears.Hear().Total(), 0);
}

TEST_F(MusicTest, AFadeWithoutFadeOutEndsTheFormerMusicAtTheNextStep) {
    music->PlayMusicInFade(UEUpdateAudio::UPDATE_AUDIO_PATHNAME, 0, 0);
    ASSERT_TRUE(music->GetMusicInMap(UEUpdateAudio::UPDATE_AUDIO_PATHNAME));
    music->PlayMusicInFade("Update/Other", 0, 0);
    EXPECT_TRUE(music->GetClipInMap("Update/Other"));
    music->Update();
    EXPECT_FALSE(music->GetMusicInMap(UEUpdateAudio::UPDATE_AUDIO_PATHNAME));
    EXPECT_TRUE(music->GetMusicInMap("Update/Other"));
    EXPECT_GT(ears.Hear().Total(), 0);

    music->StopAllSound();
    EXPECT_FALSE(music->GetMusicInMap("Update/Other"));
}

TEST_F(MusicTest, AFadeInEndsAtTheFullVolumeAndIsReplacedByAPlainStart) {
    music->PlayMusic();
    const float full = ears.Hear().Total();
    ASSERT_GT(full, 0);
    music->StopMusic();

    // A music still fading in is not yet playing: it is found, but a plain start replaces it.
    music->PlayMusicInFade(UEUpdateAudio::UPDATE_AUDIO_PATHNAME, 0.2f, 0);
    const Ref<UEAudioClip> fading = music->GetMusicInMap(UEUpdateAudio::UPDATE_AUDIO_PATHNAME);
    ASSERT_TRUE(fading);
    EXPECT_EQ(fading->PlayType, AUDIO_PLAY_TYPE::FADINGIN);
    EXPECT_FALSE(music->HasClipInPlay());
    EXPECT_LT(ears.Hear().Total(), full / 2);
    music->PlayMusic();
    EXPECT_NE(music->GetMusicInMap(UEUpdateAudio::UPDATE_AUDIO_PATHNAME), fading);
    music->StopMusic();

    music->PlayMusicInFade("Update/Other", 0.2f, 0);
    RunSeconds(0.5);
    music->Update();
    EXPECT_TRUE(music->HasClipInPlay());
    EXPECT_NEAR(ears.Hear().Total(), full, full / 10);
}

TEST_F(MusicTest, AShortMusicLoopsAndAStartTakesTheScaleThatWasSet) {
    AddContent(std::string(UEUpdateAudio::UPDATE_AUDIO_PATHNAME) + ".ogg", MixListener::ToneFile(0.05));
    music->PlayMusic();
    // Six lengths of the 0.05 second tone pass, so sound at this point means that it was started
    // over.
    RunSeconds(0.3);
    music->Update();
    EXPECT_GT(ears.Hear().Total(), 0);
    EXPECT_TRUE(music->HasClipInPlay());

    music->SetVolumeScale(0);
    music->StopMusic();
    music->PlayMusic();
    // No Update has run since the start, so the scale must be in force from the channel's first
    // moment.
    EXPECT_EQ(ears.Hear().Total(), 0);
}

TEST_F(MusicTest, AFadeOutStartsFromWhereTheFadeInHadGot) {
    music->PlayMusicInFade("Update/Other", 1, 0);
    const Ref<UEAudioClip> other = music->GetMusicInMap("Update/Other");
    ASSERT_TRUE(other);
    RunSeconds(0.5);
    music->Update();
    const float half = other->GetVolumeScale();
    ASSERT_GT(half, 0.2f);
    ASSERT_LT(half, 0.8f);
    music->PlayMusicInFade(UEUpdateAudio::UPDATE_AUDIO_PATHNAME, 0, 1);
    EXPECT_EQ(other->PlayType, AUDIO_PLAY_TYPE::FADINGOUT);
    RunFrames();
    music->Update();
    // A fade-out that began at full volume would still be near 1 this early in its second; the
    // bound shows that it goes down from about 0.5.
    EXPECT_LE(other->GetVolumeScale(), half);
}

TEST_F(MusicTest, EachChannelHasASourceOnOneKeptObjectUntilItEnds) {
    // A music without a clip keeps loading, and is not found.
    music->PlayMusicInFade("Update/Missing", 0, 0);
    EXPECT_FALSE(music->GetMusicInMap("Update/Missing"));
    music->StopAllSound();

    music->PlayMusicInFade("Update/Other", 0, 0);
    music->PlayMusicInFade(UEUpdateAudio::UPDATE_AUDIO_PATHNAME, 0, 0.2f);
    EXPECT_FALSE(music->GetMusicInMap("Update/Other"));
    // Entering a level in Single mode clears away objects that are not kept, and without the
    // listener nothing could be heard afterwards.
    SceneObject::Find("Ears")->KeepAcrossLevels();
    Level::Enter("next", {}, LevelLoadMode::Single);
    RunSeconds(0.5);
    music->Update();
    RunFrames(1);
    const Handle<SceneObject> holder = SceneObject::Find("UpdateAudio");
    ASSERT_TRUE(holder);
    const List<Handle<AudioSource>> sources = holder->GetComponents<AudioSource>();
    // The 0.2 second fade-out is over after 0.5 seconds, so of the two sources that of the former
    // music is gone.
    ASSERT_EQ(sources.Count(), 1);
    EXPECT_FALSE(sources[0]->playOnAwake);
    EXPECT_GT(ears.Hear().Total(), 0);

    music->Destroy();
    RunFrames(1);
    EXPECT_FALSE(holder);
}

} // namespace
