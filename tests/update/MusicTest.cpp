#include "host/audio/AudioListener.h"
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

} // namespace
