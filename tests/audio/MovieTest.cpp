/*
 * Plays short movies through UEMovie and UEVideoPlayer and judges them by what comes out: pixels
 * read from a render texture or the screen, sound levels from a listener, log lines and callback
 * text. Playback advances only as the tests run frames, so they wait with RunUntil for a condition
 * and a limit rather than for a fixed time. UEMovie and the sound manager are reached as shared
 * instances, so the mute flags, volumes and end callback set by one call are still there for the
 * next. The tests that begin a named full-screen movie create the SDKMan instance first.
 */
#include "audio/sound/UEAudioMan.h"
#include "audio/video/UEMovie.h"
#include "audio/video/UEVideoPlayer.h"
#include "host/audio/AudioSource.h"
#include "host/input/Input.h"
#include "host/object/Level.h"
#include "host/object/Scene.h"
#include "host/reflect/EnumNames.h"
#include "host/render/Camera.h"
#include "host/render/Graphics.h"
#include "host/render/RenderTexture.h"
#include "host/video/FullScreenVideo.h"
#include "host/video/VideoPlayer.h"
#include "platform/sdk/SDKMan.h"
#include "resource/web/UEWWWUtil.h"
#include "support/EngineTest.h"
#include "support/MixListener.h"
#include "support/RenderTest.h"
#include "support/ScriptFixture.h"

namespace {

using namespace RUDavado;
using namespace Testing;

// Side of both the screen and the texture. Samples are taken at x = 16 and at y = 28 or y = 4,
// well inside the upper and lower halves and away from the edge where the colours meet.
constexpr int kSide = 32;

/// The start-up movie: its top half is red for half a second, then green; its bottom half is blue.
class MovieTest : public EngineTest {
protected:
    // The clip must be in the packaged folder before a test asks for it by name. The log is
    // cleared last, so that the exact counts in the tests start from zero.
    MovieTest() {
        folders.WritePackaged("update.mp4", ReadFile(SourcePath("tests/host/video/data/colors.mp4")));
        log.Clear();
    }
    // Runs even when an ASSERT ends a test early, so no movie is left playing in the shared
    // instance for the next test.
    ~MovieTest() override { UEMovie::GetInstance()->Release(); }

    /// Which of red, green and blue are bright in the top half of the texture.
    std::string Top() const {
        // Rows count from the bottom, so y = 28 lies in the top half. Bright channels are added in
        // the order r, g, b: a red frame gives "r", yellow would give "rg", and a dark or
        // untouched texture gives an empty string.
        const Picture picture = Graphics::Read(target);
        std::string bright;
        for (const auto& [name, channel] : {std::pair{'r', &Color32::r}, {'g', &Color32::g}, {'b', &Color32::b}}) {
            if (picture.At(kSide / 2, kSide - 4).*channel > 200)
                bright += name;
        }
        return bright;
    }
    // Looks the object up by name on each call, so the result follows the current state: it is
    // null once the holder has been destroyed.
    static Handle<UEVideoPlayer> Player() {
        const Handle<SceneObject> holder = SceneObject::Find("CameraVideoPlayer");
        return holder ? holder->GetComponent<UEVideoPlayer>() : nullptr;
    }

    TestScreen screen{kSide, kSide};
    MixListener listener;
    const Ref<RenderTexture> target = New<RenderTexture>(kSide, kSide, 24);
};

TEST_F(MovieTest, TheStartUpMovieLoopsIntoARenderTextureWithItsSound) {
    ScriptFixture lua;
    lua.Set("target", target);
    ASSERT_TRUE(lua.Eval<bool>(R"(RUDavado.RUDavadoUtil.PlayTextureMovie("update.mp4", target))"));
    const Handle<UEVideoPlayer> player = Player();
    ASSERT_TRUE(player);
    // The clip turns from red to green once, so the second "r" can only appear if the movie has
    // looped.
    for (const char* colour : {"r", "g", "r", "g"})
        ASSERT_TRUE(RunUntil([&] { return Top() == colour; }, 200)) << colour;
    // The number of passes by now is not fixed, so the loop point has a lower bound only.
    // Preparing and starting must each be logged exactly once, since looping does not open the
    // video again.
    EXPECT_GE(log.Count("PlayInitCallBack state   : End msg  LoopPointReached"), 1);
    EXPECT_EQ(log.Count("PlayInitCallBack state   : Prepareed msg  PrepareCompleted"), 1);
    EXPECT_EQ(log.Count("PlayInitCallBack state   : Started msg  DoStarted"), 1);
    EXPECT_EQ(log.Count("FrameReady"), 0);
    EXPECT_GT(listener.Hear().Total(), 0.05f);
    // Asking for the movie again while it plays succeeds and keeps the same player instead of
    // making a second one.
    EXPECT_TRUE(UEMovie::GetInstance()->PlayInitMovie("update.mp4", target));
    EXPECT_EQ(Player(), player);

    player->SetVolum(0);
    EXPECT_LT(listener.Hear().Total(), 0.001f);
    player->SetVolum(0.5f);
    EXPECT_GT(listener.Hear().Total(), 0.05f);

    // Taken before the release and read again right after it, before another frame runs. The
    // holder is expected to be gone only after RunFrames.
    const Handle<VideoPlayer> video = player->OwnObject().GetComponent<VideoPlayer>();
    EXPECT_EQ(player->OwnObject().GetComponent<Camera>()->clearMode, ClearMode::Color);
    UEMovie::GetInstance()->Release();
    // Each of these is a callback slot that converts to true while it is set, so the check passes
    // only if all seven are empty.
    EXPECT_FALSE(video->prepareCompleted || video->started || video->frameReady || video->seekCompleted ||
                 video->frameDropped || video->loopPointReached || video->errorReceived)
        << "a released player reports nothing more";
    RunFrames();
    EXPECT_FALSE(Player());
    EXPECT_LT(listener.Hear().Total(), 0.001f);
}

TEST_F(MovieTest, TheUpdateScreenRestartsTheStartUpMovieFromItsBeginning) {
    ASSERT_TRUE(UEMovie::GetInstance()->PlayInitMovie("update.mp4", target));
    // Waiting for green first gives the final check its meaning: red can then come only from a new
    // start.
    ASSERT_TRUE(RunUntil([&] { return Top() == "g"; }, 200));
    UEMovie::GetInstance()->ReStartMoive();
    EXPECT_EQ(Player()->State(), UEVideoPlayer::PlayState::ReStart);
    // The video is opened again and starts over: its first frame is red.
    const std::string started = "PlayInitCallBack state   : Started msg  DoStarted";
    // One start comes from the first play and the second from the restart, so a count of two marks
    // the moment when the reopened video runs.
    ASSERT_TRUE(RunUntil([&] { return log.Count(started) == 2; }, 200));
    EXPECT_EQ(log.Count("PlayInitCallBack state   : Prepareed msg  PrepareCompleted"), 2);
    EXPECT_EQ(Top(), "r");
}

// The target is passed in but must go unused: with looping off, the player draws on the camera's
// near plane and leaves targetTexture empty.
TEST_F(MovieTest, AVideoThatDoesNotLoopShowsOnItsCameraAndLeavesTheTextureAlone) {
    const Handle<SceneObject> holder = SceneObject::Create("Screen");
    holder->AddComponent<Camera>();
    const Handle<UEVideoPlayer> player = holder->AddComponent<UEVideoPlayer>();
    std::string states;
    EXPECT_TRUE(player->PlayVideoByUrl(
        UEWWWUtil::GetMovieFilePathForLoadFromFile("update.mp4"),
        [&](UEVideoPlayer::PlayState, const std::string& msg) { states += msg + " "; }, false, target));
    const Handle<VideoPlayer> video = holder->GetComponent<VideoPlayer>();
    EXPECT_EQ(video->renderMode, VideoRenderMode::CameraNearPlane);
    EXPECT_FALSE(video->targetTexture || video->loop);
    ASSERT_TRUE(RunUntil([&] { return states.find("LoopPointReached") != std::string::npos; }, 200));
    // The whole string is compared, so each message must come once, in this order, with no frame
    // reports between them.
    EXPECT_EQ(states, "PrepareCompleted DoStarted LoopPointReached ");
    EXPECT_EQ(Top(), "");
    // The last frame stays on the camera: green above, blue below.
    const Picture screenShot = TestScreen::Draw();
    TestScreen::Save(screenShot, "movie-camera");
    EXPECT_GT(screenShot.At(kSide / 2, kSide - 4).g, 200);
    EXPECT_GT(screenShot.At(kSide / 2, 4).b, 200);
    Objects::Destroy(holder);
}

TEST_F(MovieTest, AMissingMovieReportsItsErrorAndLetsGoOfItsPlayer) {
    // A null target and an empty name are both refused at once, each with its own log line, which
    // makes the count two.
    EXPECT_FALSE(UEMovie::GetInstance()->PlayInitMovie("update.mp4", nullptr));
    EXPECT_FALSE(UEMovie::GetInstance()->PlayInitMovie("", target));
    EXPECT_EQ(log.Count("PlayInitMovie"), 2);

    // A missing file is not noticed by the call itself, which still returns true. The error
    // arrives while frames run, and the player is then let go.
    ASSERT_TRUE(UEMovie::GetInstance()->PlayInitMovie("missing.mp4", target));
    EXPECT_TRUE(RunUntil([&] { return !Player(); }, 100));
    EXPECT_EQ(log.Count("PlayInitCallBack state   : Error"), 1);
}

TEST_F(MovieTest, AFullScreenMovieNeedsANameAndKeepsAnEarlierEndCallback) {
    int ends = 0;
    // The request is refused for its empty name and mutes nothing, yet its callback is kept and
    // runs when the next movie ends.
    EXPECT_FALSE(UEMovie::GetInstance()->BeginMovie(
        "", [&] { ++ends; }, true));
    EXPECT_TRUE(log.Contains("BeginMovie error: "));
    EXPECT_FALSE(RUDavadoRoot::SoundMan()->IsSoundSpeech);
    // The next movie, begun without one, ends with it. What was muted before stays muted after, and the music comes
    // back at its volume.
    SDKMan::CreateInstance();
    const Ref<UEAudioMan> audio = RUDavadoRoot::SoundMan();
    // Only sound is muted beforehand. The movie raises both flags, and its end must put back the
    // earlier pair: music off, sound still on.
    audio->SetSoundMute(true);
    audio->SetMusicVolume(0.4f);
    ASSERT_TRUE(UEMovie::GetInstance()->BeginMovie("intro.mp4", nullptr, false));
    EXPECT_TRUE(audio->IsMusicSpeech && audio->IsSoundSpeech);
    // Called directly in place of waiting for playback to finish. The null callback given to
    // BeginMovie did not replace the earlier one, so ends goes from 0 to 1.
    UEMovie::GetInstance()->VideoEnd();
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(!audio->IsMusicSpeech && audio->IsSoundSpeech);
    EXPECT_FLOAT_EQ(audio->GetScaleVolume(UE_SOUND_TYPE::SOUND_BACKGROUND), 0.4f);

    // This object has no camera. That is logged when the player is added, but playing, muting,
    // restarting and releasing must still work, here without a callback too.
    const Handle<SceneObject> bare = SceneObject::Create("Bare");
    const Handle<UEVideoPlayer> player = bare->AddComponent<UEVideoPlayer>();
    EXPECT_TRUE(log.Contains("current cam  no exit!!!!!!!"));
    EXPECT_FALSE(player->PlayVideoByUrl("", nullptr, true, target));
    EXPECT_TRUE(player->PlayVideoByUrl("update.mp4", nullptr, true, target));
    player->SetVolum(0);
    player->ReStart();
    player->Release();
}

TEST_F(MovieTest, ADesktopMovieAskedForAgainWhileItPlaysGoesOnWithTheGameMuted) {
    const Ref<UEAudioMan> audio = RUDavadoRoot::SoundMan();
    ASSERT_TRUE(UEMovie::GetInstance()->PlayMovieInPC("update.mp4"));
    ASSERT_TRUE(FullScreenVideo::IsPlaying());
    // The repeated request reports success while the first showing goes on. Both flags must still
    // clear after that showing ends, so the repeat must not take the muted state for the one to
    // restore.
    EXPECT_TRUE(UEMovie::GetInstance()->PlayMovieInPC("update.mp4"));
    EXPECT_TRUE(audio->IsMusicSpeech && audio->IsSoundSpeech);
    ASSERT_TRUE(RunUntil([] { return !FullScreenVideo::IsPlaying(); }, 300));
    RunFrames();
    EXPECT_FALSE(audio->IsMusicSpeech || audio->IsSoundSpeech);
}

TEST_F(MovieTest, AVideoByNameNeedsANameAMuteKeepsTheVolumeAndAReleaseStopsThePlayer) {
    const Handle<SceneObject> holder = SceneObject::Create("Screen");
    holder->AddComponent<Camera>();
    const Handle<UEVideoPlayer> player = holder->AddComponent<UEVideoPlayer>();
    const Handle<VideoPlayer> video = holder->GetComponent<VideoPlayer>();
    const Handle<AudioSource> sound = holder->GetComponent<AudioSource>();
    // A refused name leaves the source at Url; a usable one switches it to Clip.
    EXPECT_FALSE(player->PlayVideoByName("", nullptr));
    EXPECT_EQ(video->source, VideoSource::Url);
    EXPECT_TRUE(player->PlayVideoByName("intro", nullptr));
    EXPECT_EQ(video->source, VideoSource::Clip);

    player->SetVolum(0.5f);
    // Zero sets the mute switch and does not overwrite the volume, which stays at 0.5.
    player->SetVolum(0);
    EXPECT_TRUE(sound->mute);
    EXPECT_FLOAT_EQ(sound->volume, 0.5f);

    ASSERT_TRUE(
        player->PlayVideoByUrl(UEWWWUtil::GetMovieFilePathForLoadFromFile("update.mp4"), nullptr, true, target));
    ASSERT_TRUE(RunUntil([&] { return video->IsPlaying(); }, 200));
    player->Release();
    // Checked with no frame in between, so the release itself has to stop playback.
    EXPECT_FALSE(video->IsPlaying());
    player->Enabled(false);
    player->Enabled(true);
    EXPECT_EQ(player->State(), UEVideoPlayer::PlayState::Init);
    Objects::Destroy(holder);
}

TEST_F(MovieTest, APlayerReportsEachFramesNumberAndThePlayersOwnErrorAndLogsWhatItsCallbackThrows) {
    const Handle<SceneObject> holder = SceneObject::Create("Screen");
    holder->AddComponent<Camera>();
    const Handle<UEVideoPlayer> player = holder->AddComponent<UEVideoPlayer>();
    // Frame reports come only with this switch on; the looping test leaves it alone and expects
    // none.
    holder->GetComponent<VideoPlayer>()->sendFrameReadyEvents = true;
    std::string states;
    // Throws on Started, after noting the message. Later frame numbers still arriving show that
    // the exception was caught and logged without ending the reports.
    const auto note = [&](UEVideoPlayer::PlayState state, const std::string& msg) {
        states += msg + "|";
        if (state == UEVideoPlayer::PlayState::Started)
            throw std::runtime_error("thrown by the callback");
    };
    ASSERT_TRUE(player->PlayVideoByUrl(UEWWWUtil::GetMovieFilePathForLoadFromFile("update.mp4"), note, false, nullptr));
    // The closing bar keeps the match exact: "2|" is not found in "20|".
    ASSERT_TRUE(RunUntil([&] { return states.find("FrameReadyEventHandler 2|") != std::string::npos; }, 200));
    EXPECT_TRUE(log.Contains("thrown by the callback"));
    EXPECT_EQ(player->State(), UEVideoPlayer::PlayState::FrameReady);

    states.clear();
    ASSERT_TRUE(
        player->PlayVideoByUrl(UEWWWUtil::GetMovieFilePathForLoadFromFile("missing.mp4"), note, false, nullptr));
    ASSERT_TRUE(RunUntil([&] { return player->State() == UEVideoPlayer::PlayState::Error; }, 200));
    EXPECT_THAT(states, testing::HasSubstr("missing.mp4"));
    Objects::Destroy(holder);
}

TEST_F(MovieTest, APlayerSendsItsSoundWhereItIsToldAndReportsASeekAndADroppedFrameWithTheirOwnStates) {
    const Handle<SceneObject> holder = SceneObject::Create("Screen");
    holder->AddComponent<Camera>();
    const Handle<UEVideoPlayer> player = holder->AddComponent<UEVideoPlayer>();
    const Handle<VideoPlayer> video = holder->GetComponent<VideoPlayer>();
    const Handle<AudioSource> speaker = SceneObject::Create("Speaker")->AddComponent<AudioSource>();
    // Set before playback begins, so that the sound goes to the speaker and the holder's own
    // source stays silent.
    player->SetOtherAudioSource(speaker);
    std::string states;
    const auto note = [&](UEVideoPlayer::PlayState state, const std::string& msg) {
        // State and message are joined so that a right message sent with a wrong state fails the
        // comparison.
        states += std::string(EnumName(state)) + " " + msg + "|";
    };
    ASSERT_TRUE(player->PlayVideoByUrl(UEWWWUtil::GetMovieFilePathForLoadFromFile("update.mp4"), note, false, nullptr));
    ASSERT_TRUE(RunUntil([&] { return states.find("DoStarted") != std::string::npos; }, 200));
    EXPECT_TRUE(speaker->IsPlaying());
    EXPECT_FALSE(holder->GetComponent<AudioSource>()->IsPlaying());
    video->Seek(0.5);
    ASSERT_TRUE(RunUntil([&] { return states.find("SeekCompleted") != std::string::npos; }, 200));
    EXPECT_THAT(states, testing::HasSubstr("|SeekCompleted SeekCompleted|"));
    // Whether a frame is dropped depends on how far the decoding thread is ahead, so the player's notice is raised
    // here.
    video->frameDropped();
    // No frame runs after the notice is raised, so the report must be passed on within that call.
    EXPECT_THAT(states, testing::EndsWith("|FrameDropped FrameDropped|"));
    EXPECT_EQ(player->State(), UEVideoPlayer::PlayState::FrameDropped);
    Objects::Destroy(holder);
    Objects::Destroy(speaker->GetSceneObject());
}

TEST_F(MovieTest, ADesktopMovieCanBeSkippedWhenTheLastFullScreenRequestSaidSo) {
    // Refused for its empty name, but its last argument is still remembered and lets the desktop
    // movie be skipped.
    EXPECT_FALSE(UEMovie::GetInstance()->BeginMovie("", nullptr, true));
    ASSERT_TRUE(UEMovie::GetInstance()->PlayMovieInPC("update.mp4"));
    RunFrames(2);
    Input::InjectKey(Key::Escape, true);
    // The limit of 5 is far below the 300 allowed elsewhere for playing the clip out, so the key
    // must have ended it.
    EXPECT_TRUE(RunUntil([] { return !FullScreenVideo::IsPlaying(); }, 5));
    // Lets the key up again so that it does not stay pressed for later tests.
    Input::InjectKey(Key::Escape, false);
}

TEST_F(MovieTest, AMoviesEndOrTheEndStateReleasesEveryMovieAndAReleaseForgetsTheEndCallback) {
    SDKMan::CreateInstance();
    const Ref<UEMovie> movie = UEMovie::GetInstance();
    int ends = 0;
    ASSERT_TRUE(movie->PlayInitMovie("update.mp4", target));
    Level::Enter("Next", {}, LevelLoadMode::Single);
    RunFrames();
    ASSERT_TRUE(Player()) << "the start-up movie outlives a level load";
    ASSERT_TRUE(movie->BeginMovie(
        "intro.mp4", [&] { ++ends; }, false));
    movie->PlayStateChange(UEVideoPlayer::PlayState::Started, "");
    EXPECT_EQ(ends, 0);
    // The End state runs the callback and also releases the start-up movie, whose player is gone
    // once frames have run.
    movie->PlayStateChange(UEVideoPlayer::PlayState::End, "");
    EXPECT_EQ(ends, 1);
    RunFrames();
    EXPECT_FALSE(Player());
    EXPECT_FALSE(RUDavadoRoot::SoundMan()->IsSoundSpeech);

    // The callbacks add 1, 10 and 100, so the total shows which ones ran. It stays at 1 after this
    // release and reaches 101 after the error, so the 10 was never added.
    ASSERT_TRUE(movie->BeginMovie(
        "intro.mp4", [&] { ends += 10; }, false));
    movie->Release();
    movie->VideoEnd();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(RUDavadoRoot::SoundMan()->IsSoundSpeech);

    // An error of the player ends the movie as its end does.
    ASSERT_TRUE(movie->BeginMovie(
        "intro.mp4", [&] { ends += 100; }, false));
    EXPECT_TRUE(RUDavadoRoot::SoundMan()->IsSoundSpeech);
    movie->VideoError(1, 0);
    EXPECT_EQ(ends, 101);
    EXPECT_FALSE(RUDavadoRoot::SoundMan()->IsSoundSpeech);
}

} // namespace
