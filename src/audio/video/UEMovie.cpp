/*
 * Starts movies in three ways, two of them full-screen and one looping into a texture. A
 * full-screen movie raises `mMoviesBegun` and mutes the game before it goes to the SDK bridge or
 * to `FullScreenVideo`; `VideoEnd` then runs the stored callback, releases and unmutes. The
 * looping movie has a camera object of its own, leaves the game's sound alone and goes on until
 * `Release`.
 */
#include "audio/video/UEMovie.h"

#include "audio/sound/UEAudioMan.h"
#include "core/UELogMan.h"
#include "host/object/FrameLoop.h"
#include "host/object/Scene.h"
#include "host/reflect/EnumNames.h"
#include "host/render/Camera.h"
#include "host/render/RenderTexture.h"
#include "host/video/FullScreenVideo.h"
#include "platform/sdk/SDKMan.h"
#include "resource/web/UEWWWUtil.h"

#include <fmt/format.h>

namespace RUDavado {
namespace {

/// The start-up movie's camera shows nothing, so it draws before all others.
constexpr float kBackmostDepth = -100;

Ref<UEMovie> mInstance;

const FrameHook forgetAtShutdown(FramePhase::Shutdown, [] { mInstance = nullptr; });

} // namespace

Ref<UEMovie> UEMovie::GetInstance() {
    if (!mInstance)
        mInstance = New<UEMovie>();
    return mInstance;
}

// The callback and the skip flag are stored before the name is checked. `PlayMovieInPC` takes
// neither as an argument and uses what the last call left here.
bool UEMovie::BeginMovie(const std::string& videoname, const Delegate<void()>& playstate, bool isSkipCG) {
    if (playstate)
        mPlayState = playstate;
    mIsSkipCG = isSkipCG;
    if (videoname.empty()) {
        UELogMan::LogError("BeginMovie error: " + videoname);
        return false;
    }
    UELogMan::LogError("BegingMovie0::  " + videoname);
    ++mMoviesBegun;
    // Has to come before the player call: it fills `mMusicSpeed`, the game's own music mute from
    // before the movie, which is passed on below.
    IsOpenOrCloseSound(true);
    SDKMan::GetInstance()->GetVideoPlayer(UEWWWUtil::GetMovieFilePathForLoadFromFile(videoname), mMusicSpeed, isSkipCG);
    return true;
}

bool UEMovie::PlayMovieInPC(const std::string& videoname) {
    if (videoname.empty())
        return false;
    // A movie that is already running counts as success. The new name is dropped, and neither the
    // counter nor the mute changes.
    if (FullScreenVideo::IsPlaying())
        return true;
    ++mMoviesBegun;
    IsOpenOrCloseSound(true);
    FullScreenVideo::Play(UEWWWUtil::GetMovieFilePathForLoadFromFile(videoname), {mMusicSpeed, mIsSkipCG},
                          {this, &UEMovie::VideoEnd});
    return true;
}

bool UEMovie::PlayInitMovie(const std::string& videoname, const Ref<RenderTexture>& renderTexture) {
    if (videoname.empty()) {
        UELogMan::LogError("PlayInitMovie error: " + videoname);
        return false;
    }
    if (!renderTexture) {
        UELogMan::LogError("PlayInitMovie renderTexture :  null    ----");
        return false;
    }
    if (mCameraObj && mVideoPlayer)
        return true;
    UELogMan::LogError("PlayInitMovie::  " + videoname);
    mCameraObj = SceneObject::Create("CameraVideoPlayer");
    mCameraObj->KeepAcrossLevels();
    // `UEVideoPlayer::Awake` looks for a camera on its own object, so the camera must be added
    // before the player.
    const auto camera = mCameraObj->AddComponent<Camera>();
    camera->depth = kBackmostDepth;
    camera->cullingMask = 0;
    mVideoPlayer = mCameraObj->AddComponent<UEVideoPlayer>();
    if (mVideoPlayer->PlayVideoByUrl(UEWWWUtil::GetMovieFilePathForLoadFromFile(videoname),
                                     {this, &UEMovie::PlayInitCallBack}, true, renderTexture))
        return true;
    UELogMan::LogError("playsucced  return  false ");
    // Clears both handles again, otherwise the check above could take the failed attempt for a
    // running movie.
    Release();
    return false;
}

void UEMovie::ReStartMoive() {
    if (mVideoPlayer)
        mVideoPlayer->ReStart();
}

void UEMovie::VideoEnd() {
    // If the count is 1 here and 2 after the callback, the callback has begun another movie.
    // Releasing now would drop that movie's callback, and unmuting would let the game sound over
    // it.
    const uint32_t begun = mMoviesBegun;
    // Emptied before the call, so that a callback stored meanwhile is kept.
    std::exchange(mPlayState, {})();
    if (begun != mMoviesBegun)
        return;
    Release();
    IsOpenOrCloseSound(false);
}

void UEMovie::VideoError(int errorCode, int errorCodeExtra) {
    VideoEnd();
}

void UEMovie::PlayStateChange(UEVideoPlayer::PlayState state, const std::string& msg) {
    if (state == UEVideoPlayer::PlayState::Error || state == UEVideoPlayer::PlayState::End)
        VideoEnd();
}

void UEMovie::PlayInitCallBack(UEVideoPlayer::PlayState state, const std::string& msg) {
    UELogMan::LogError(fmt::format("PlayInitCallBack state   : {} msg  {}", EnumName(state), msg));
    // `End` is ignored because a looping movie reports it at each loop point.
    if (state == UEVideoPlayer::PlayState::Error)
        Release();
}

void UEMovie::IsOpenOrCloseSound(bool isOpen) {
    const Ref<UEAudioMan> audio = UEAudioMan::Current();
    // A repeated request changes nothing. When one movie follows another without unmuting, the
    // saved values therefore stay those of the game and are not overwritten by the muted state.
    if (std::exchange(mHasMutedGame, isOpen) == isOpen || !audio)
        return;
    if (isOpen) {
        mMusicSpeed = audio->IsMusicSpeech;
        mSoundSpeed = audio->IsSoundSpeech;
        mMusicVolume = audio->GetScaleVolume(UE_SOUND_TYPE::SOUND_BACKGROUND);
        mSoundVolume = audio->GetScaleVolume(UE_SOUND_TYPE::SOUND_ACTION);
    }
    // Music that was muted before the movie stays muted after it: with `isOpen` false and
    // `mMusicSpeed` true the result is true.
    audio->SetMusicMute(isOpen || mMusicSpeed);
    audio->SetSoundMute(isOpen || mSoundSpeed);
    // Both are ignored while muted.
    audio->SetMusicVolume(mMusicVolume);
    audio->SetSoundVolume(mSoundVolume);
}

void UEMovie::Release() {
    if (const Handle<UEVideoPlayer> player = std::exchange(mVideoPlayer, {}))
        player->Release();
    Objects::Destroy(std::exchange(mCameraObj, {}));
    mPlayState = nullptr;
}

void UEMovie::Update() {}

} // namespace RUDavado
