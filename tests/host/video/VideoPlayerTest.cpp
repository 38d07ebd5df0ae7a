/*
 * Drives a video player into a render texture and onto a camera, and checks the picture, the sound
 * and the events it raises. The fixture writes each event into one list, error messages included,
 * so the tests can compare the whole sequence and would notice a doubled or misplaced event. The
 * movie has a blue lower half and an upper half that turns from red to green, which tells both the
 * playing time and which way up it is.
 */
#include "host/video/VideoPlayer.h"

#include "host/asset/BuiltInStore.h"
#include "host/audio/AudioSource.h"
#include "host/render/Camera.h"
#include "host/render/Graphics.h"
#include "host/render/RenderTexture.h"
#include "host/system/Screen.h"
#include "host/system/Window.h"
#include "host/video/VideoClip.h"
#include "support/AppFolders.h"
#include "support/HostTest.h"
#include "support/MixListener.h"

using namespace Host;
using testing::ElementsAre;

namespace {

constexpr int kSide = 32;

class VideoPlayerTest : public Testing::HostTest {
protected:
    VideoPlayerTest() {
        Screen::SetNativeSize(kSide, kSide);
        Window::EnsureOpen();
        player->playOnAwake = false;
        player->url = Testing::SourcePath("tests/host/video/data/colors.mp4");
        player->prepareCompleted.Add([this] { events.Add("prepared"); });
        player->started.Add([this] { events.Add("started"); });
        player->seekCompleted.Add([this] { events.Add("sought"); });
        player->loopPointReached.Add([this] { events.Add("end"); });
        player->errorReceived.Add([this](const std::string& message) { events.Add(message); });
    }

    /// Runs frames until the target's top half has one channel bright, above the blue bottom half.
    static bool WaitForTop(const Ref<RenderTexture>& target, uint8_t Color32::*channel) {
        return RunUntil([&] {
            const Picture picture = Graphics::Read(target);
            return picture.At(kSide / 2, kSide - 4).*channel > 200 && picture.At(kSide / 2, 4).b > 200;
        });
    }

    Testing::AppFolders folders;
    Handle<SceneObject> object = SceneObject::Create("video");
    Handle<VideoPlayer> player = object->AddComponent<VideoPlayer>();
    List<std::string> events;
};

TEST_F(VideoPlayerTest, LoopsIntoARenderTextureWithSoundAndRestarts) {
    Testing::MixListener mix;
    const Ref<RenderTexture> target = New<RenderTexture>(kSide, kSide, 24);
    player->renderMode = VideoRenderMode::RenderTexture;
    player->targetTexture = target;
    player->audioSource = object->AddComponent<AudioSource>();
    player->loop = true;
    // Playing from within the handler is part of the test: the player must take a call back into
    // itself while it reports.
    player->prepareCompleted.Add([this] { player->Play(); });
    player->Prepare();

    // The second red can only come from a second round. The events then hold one end and no second
    // start, so a loop reports its end but does not count as starting anew.
    for (const auto channel : {&Color32::r, &Color32::g, &Color32::r})
        ASSERT_TRUE(WaitForTop(target, channel));
    EXPECT_THAT(events, ElementsAre("prepared", "started", "end"));
    EXPECT_GT(mix.Hear().Total(), 0.05f);

    player->Stop();
    EXPECT_LT(mix.Hear().Total(), 0.001f);
    player->Play();
    // The list last ended with "end", so an earlier start cannot satisfy this wait.
    EXPECT_TRUE(RunUntil([&] { return events.back() == "started"; }));
}

TEST_F(VideoPlayerTest, AClipCoversItsCameraSeeksWhilePausedAndEndsOnce) {
    folders.WriteApp("Assets/Resources/intro.mp4", Testing::ReadFile(player->url));
    player->source = VideoSource::Clip;
    player->clip = BuiltInStore::Load<VideoClip>("intro");
    player->targetCamera = object->AddComponent<Camera>();
    // There is no call to prepare here; the player does it by itself and still reports it before
    // the start.
    player->Play();
    ASSERT_TRUE(WaitForTop(nullptr, &Color32::r));

    player->Pause();
    // The green top at 0.75 s has to appear while the player is paused, so a seek must show its
    // frame without playing on.
    player->Seek(0.75);
    ASSERT_TRUE(WaitForTop(nullptr, &Color32::g));
    player->Play();
    ASSERT_TRUE(RunUntil([&] { return !player->IsPlaying(); }));
    // These extra frames give a second end the chance to show up.
    RunFrames(3);
    EXPECT_THAT(events, ElementsAre("prepared", "started", "sought", "started", "end"));
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(VideoPlayerTest, AMissingFileIsReportedLaterAndTheHandlerMayDestroyThePlayer) {
    // The fixture's own handler was added before this one and has noted the message by the time
    // the object goes. The player must not touch itself once its handlers have run.
    player->errorReceived.Add([this](const std::string&) { Objects::DestroyNow(object); });
    player->url = "/no/such.mp4";
    player->Play();
    // The error must not come out of the call itself, so that a caller can finish its own work
    // first.
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(RunUntil([&] { return !player; }));
    EXPECT_THAT(events, ElementsAre(testing::HasSubstr("such.mp4")));
}

TEST_F(VideoPlayerTest, ACutVideoOrSoundAssetIsNullWithOneErrorThatNamesIt) {
    const std::string movie = Testing::ReadFile(player->url);
    const std::string tone = Testing::MixListener::ToneFile(1);
    folders.WriteApp("Assets/Resources/cutMovie.mp4", movie.substr(0, movie.size() * 3 / 4));
    folders.WriteApp("Assets/Resources/cutTone.wav", tone.substr(0, tone.size() / 2));
    folders.WriteApp("Assets/Resources/tone.wav", tone);

    EXPECT_EQ(BuiltInStore::Load<AudioClip>("tone")->Length(), 1);
    // The first load has to answer null for the second to be tried at all, and the two counts
    // below depend on both having run.
    EXPECT_FALSE(BuiltInStore::Load("cutMovie") || BuiltInStore::Load("cutTone"));
    EXPECT_EQ(log.Count("cutMovie.mp4"), 1);
    EXPECT_EQ(log.Count("cutTone.wav"), 1);
}

} // namespace
