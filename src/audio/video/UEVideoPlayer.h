#pragma once

#include "core/Prelude.h"
#include "host/object/Behaviour.h"
#include "host/video/VideoPlayer.h"

namespace RUDavado {

/// Plays one video over the camera beside it, or into a texture, and reports each event to one callback.
/// Main thread only.
class UEVideoPlayer : public Behaviour {
public:
    enum class PlayState {
        Init,
        Prepareed,
        Started,
        Playing,
        Pause,
        End,
        ReStart,
        FrameReady,
        FrameDropped,
        SeekCompleted,
        Error
    };
    using PlayStateChange = Delegate<void(PlayState, const std::string&)>;

    /// Only a looping video goes into the texture. It starts when it is prepared.
    bool PlayVideoByUrl(const std::string& path, const PlayStateChange& delegte, bool isLoop,
                        const Ref<RenderTexture>& renderTexture);
    bool PlayVideoByName(const std::string& videoName, const PlayStateChange& delegte);
    void SetIsLooping(bool isLooping);
    void SetPlayMode(const Ref<RenderTexture>& renderTexture);
    void SetUrl(const std::string& videopath);
    void SetVideoPath(const std::string& path);
    void SetCallBack(const PlayStateChange& callback);
    void SetOtherAudioSource(const Handle<AudioSource>& source);
    /// 0 mutes.
    void SetVolum(float size);
    void Prepare();
    void Stop();
    void Pause();
    void ReStart();
    void Release();
    /// Stops listening to the player.
    void Destory();
    PlayState State() const { return state; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void Report(PlayState reached, const std::string& message);

    PlayStateChange stateChangeCallBack;
    std::string videoPath;
    PlayState state = PlayState::Init;
    Handle<VideoPlayer> player;
    Handle<AudioSource> _audio;
};

} // namespace RUDavado
