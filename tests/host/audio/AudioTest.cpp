/*
 * Plays decoded clips through a source and judges them by what a mix listener hears, or by the
 * source's own play time where the sound is muted. Each test gets a fresh fixture with one tone
 * and one source that already holds it. A test then sets the properties it is about, calls Play
 * and compares loudness, often against a reference it measured itself, so the steps within a test
 * build on each other.
 */
#include "host/audio/AudioDevice.h"
#include "host/audio/AudioListener.h"
#include "host/audio/AudioSource.h"
#include "host/audio/MediaDecoder.h"
#include "support/Files.h"
#include "support/HostTest.h"
#include "support/MixListener.h"

using namespace Host;

namespace {

// A bad file throws from the inner decode, before any clip is made.
Ref<AudioClip> Decode(const std::string& file) {
    return New<AudioClip>(SoundSamples::Decode({"sound", std::make_shared<Bytes>(file.begin(), file.end())}));
}

std::string Fixture(const std::string& extension) {
    return Testing::ReadFile(Testing::SourcePath("tests/host/audio/data/tone" + extension));
}

class AudioTest : public Testing::HostTest {
protected:
    Handle<AudioSource> MakeSource() const {
        const Handle<AudioSource> made = SceneObject::Create("sound")->AddComponent<AudioSource>();
        made->clip = tone;
        return made;
    }

    // Members are built in this order: MakeSource reads `tone`, so `tone` must stay above
    // `source`.
    Testing::MixListener mix;
    Ref<AudioClip> tone = Decode(Testing::MixListener::ToneFile(1));
    Handle<AudioSource> source = MakeSource();
};

TEST_F(AudioTest, EachFormatIsHeardAndRefusedWhenCutOrCorrupt) {
    for (const char* extension : {".wav", ".ogg", ".mp3"}) {
        SCOPED_TRACE(extension);
        const std::string file = Fixture(extension);
        source->clip = Decode(file);
        source->Play();
        EXPECT_NEAR(source->clip->Length(), 1, 0.05);
        EXPECT_GT(mix.Hear().Total(), 0.05f);

        // A cut file has to throw as well, not decode to a shorter sound. The clip already on the
        // source is left alone.
        for (const std::string& bad : {file.substr(0, file.size() / 2), file.substr(0, file.size() * 2 / 3),
                                       file.substr(0, 20), std::string(500, 'x'), std::string()})
            EXPECT_THROW(Decode(bad), Error) << bad.size();
    }
}

TEST_F(AudioTest, APositionalSoundFallsOffWithDistanceAndComesFromItsSide) {
    const Handle<AudioListener> ears = SceneObject::Create("ears")->AddComponent<AudioListener>();
    // Away from the origin, so that only the distance to the listener gives the expected results,
    // not the position in the world.
    ears->OwnTransform().Position({100, 0, 0});
    source->loop = true;
    source->spatialBlend = 1;
    source->rolloff = AudioRolloff::Linear;
    source->minDistance = 2;
    source->maxDistance = 12;
    source->Play();
    const auto hearAt = [&](float x, float z) {
        source->OwnTransform().Position({100 + x, 0, z});
        return mix.Hear();
    };

    const float full = hearAt(0, 1).Total();
    EXPECT_GT(full, 0.1f);
    // Linear falloff from 2 to 12: at 7 it leaves (12 - 7) / (12 - 2) = 0.5. The reference at
    // distance 1 lies inside the minimum, so it is undiminished, and 13 lies past the maximum.
    EXPECT_NEAR(hearAt(0, 7).Total() / full, 0.5, 0.03);
    EXPECT_LT(hearAt(0, 13).Total(), 0.001f);
    EXPECT_GT(hearAt(3, 0).right, 2 * hearAt(3, 0).left);
    // With the listener turned round, the same place on the x axis is now at its left.
    ears->OwnTransform().Rotation(Quaternion::Euler(0, 180, 0));
    EXPECT_GT(hearAt(3, 0).left, 2 * hearAt(3, 0).right);

    // Without spatial blend the distance no longer counts: 50 is far past the maximum of 12.
    source->spatialBlend = 0;
    EXPECT_GT(hearAt(0, 50).Total(), 0.1f);
    AudioListener::Volume(0);
    EXPECT_LT(mix.Hear().Total(), 0.001f);
}

TEST_F(AudioTest, AMutedSoundKeepsTimeThroughOffsetPauseAndPitchWhateverTheTimeScale) {
    // Stops scaled time altogether, so the play time can only advance if it ignores the scale.
    Time::Scale(0);
    source->mute = true;
    source->PlayTime(0.5f);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    RunSeconds(0.2);
    EXPECT_NEAR(source->PlayTime(), 0.7, 0.03);

    // At double pitch two seconds would run far past the end, so the sound survives them only if
    // the pause holds it near 0.7.
    source->Pause();
    source->pitch = 2;
    RunSeconds(2);
    EXPECT_FALSE(source->IsPlaying());
    source->Resume();
    // From 0.7, 0.1 seconds at pitch 2 lead to 0.9, still playing. The next 0.1 would lead to 1.1,
    // past the end, which stops the source and sets its play time back to 0.
    RunSeconds(0.1);
    EXPECT_TRUE(source->IsPlaying());
    RunSeconds(0.1);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->PlayTime(), 0);
}

TEST_F(AudioTest, DeactivatingOrUnloadingSilencesIt) {
    source->playOnAwake = false;
    source->PlayOneShot(tone);
    EXPECT_GT(mix.Hear().Total(), 0.1f);
    source->OwnObject().SetActive(false);
    EXPECT_LT(mix.Hear().Total(), 0.001f);

    source->OwnObject().SetActive(true);
    source->Play();
    // The clip goes while the source is still playing it, and the source has to report that at
    // once, before more is mixed.
    Objects::DestroyNow(tone);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_LT(mix.Hear().Total(), 0.001f);
}

TEST_F(AudioTest, WhenVoicesRunOutTheLeastImportantGivesWay) {
    source->priority = 0;
    source->Play();
    // Together with `source` these ask for one voice more than there are, so the device is full
    // before `trifle` asks. A lower priority number is more important: 0 keeps its voice and 256
    // gets none.
    for (int i = 0; i < AudioDevice::kMostVoices; ++i)
        MakeSource()->Play();
    const Handle<AudioSource> trifle = MakeSource();
    trifle->priority = 256;
    trifle->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FALSE(trifle->IsPlaying());
}

} // namespace
