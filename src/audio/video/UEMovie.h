#pragma once

#include "audio/video/UEVideoPlayer.h"

namespace RUDavado {

/// Plays full-screen movies, during which the game is muted, and the looping movie of the update screen. Movies are
/// files of the packaged folder. One for the process; main thread only.
class UEMovie : public Object {
public:
    static Ref<UEMovie> GetInstance();

    /// Through the SDK bridge. Without `playstate`, that of an earlier call runs at the end.
    bool BeginMovie(const std::string& videoname, const Delegate<void()>& playstate, bool isSkipCG);
    /// The same without the bridge.
    bool PlayMovieInPC(const std::string& videoname);
    /// Loops into the texture until `Release`.
    bool PlayInitMovie(const std::string& videoname, const Ref<RenderTexture>& renderTexture);
    void ReStartMoive();
    /// Runs the caller's callback and unmutes the game, unless the callback has begun the next movie.
    void VideoEnd();
    void VideoError(int errorCode, int errorCodeExtra);
    void PlayStateChange(UEVideoPlayer::PlayState state, const std::string& msg);
    void PlayInitCallBack(UEVideoPlayer::PlayState state, const std::string& msg);
    /// Mutes the game for a movie, or brings its mutes and volumes back.
    void IsOpenOrCloseSound(bool isOpen);
    void Release();
    /// Runs each frame and does nothing: a place for a script override to act.
    void Update();

private:
    Handle<UEVideoPlayer> mVideoPlayer;
    Handle<SceneObject> mCameraObj;
    Delegate<void()> mPlayState;
    bool mIsSkipCG = false;
    uint32_t mMoviesBegun = 0;

    // The game's mutes and volumes from before the movie.
    bool mHasMutedGame = false;
    bool mMusicSpeed = false;
    bool mSoundSpeed = false;
    float mMusicVolume = 1;
    float mSoundVolume = 1;
};

} // namespace RUDavado
