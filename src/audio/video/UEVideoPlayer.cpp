/*
 * Wraps a host video player and turns its events into a stored state and one callback. `Awake`
 * creates the player and its audio source beside an existing camera, and `Subscribe` connects the
 * events. A play call then sets the source and the callback and only prepares; playback starts
 * from the prepared event. Without a camera `player` stays empty, and the methods that drive it do
 * nothing.
 */
#include "audio/video/UEVideoPlayer.h"

#include "core/UELogMan.h"
#include "host/audio/AudioSource.h"
#include "host/object/Scene.h"
#include "host/render/Camera.h"
#include "host/render/RenderTexture.h"

namespace RUDavado {

// True means that the path was not empty, not that playback has begun. Later failures arrive as
// `PlayState::Error` through the callback.
bool UEVideoPlayer::PlayVideoByUrl(const std::string& path, const PlayStateChange& delegte, bool isLoop,
                                   const Ref<RenderTexture>& renderTexture) {
    if (path.empty())
        return false;
    if (isLoop) {
        SetIsLooping(true);
        SetPlayMode(renderTexture);
    }
    SetUrl(path);
    // Set before `Prepare`, so that the prepared event already reaches this caller.
    SetCallBack(delegte);
    Prepare();
    return true;
}

bool UEVideoPlayer::PlayVideoByName(const std::string& videoName, const PlayStateChange& delegte) {
    if (videoName.empty())
        return false;
    SetCallBack(delegte);
    Prepare();
    SetVideoPath(videoName);
    return true;
}

void UEVideoPlayer::SetIsLooping(bool isLooping) {
    if (player)
        player->loop = isLooping;
}

void UEVideoPlayer::SetPlayMode(const Ref<RenderTexture>& renderTexture) {
    if (!player)
        return;
    player->renderMode = VideoRenderMode::RenderTexture;
    player->targetTexture = renderTexture;
}

void UEVideoPlayer::SetUrl(const std::string& videopath) {
    if (!player)
        return;
    player->source = VideoSource::Url;
    player->url = videopath;
}

void UEVideoPlayer::SetVideoPath(const std::string& path) {
    videoPath = path;
    if (player)
        player->source = VideoSource::Clip;
}

void UEVideoPlayer::SetCallBack(const PlayStateChange& callback) {
    stateChangeCallBack = callback;
}

void UEVideoPlayer::SetOtherAudioSource(const Handle<AudioSource>& source) {
    if (player)
        player->audioSource = source;
}

void UEVideoPlayer::SetVolum(float size) {
    if (!_audio)
        return;
    // Muting leaves the volume as it was: after 0.5 and then 0, the source is muted and its volume
    // is still 0.5. The next non-zero size unmutes it.
    _audio->mute = size == 0;
    if (size != 0)
        _audio->volume = size;
}

void UEVideoPlayer::Prepare() {
    if (player)
        player->Prepare();
}

void UEVideoPlayer::Stop() {
    if (player)
        player->Stop();
}

void UEVideoPlayer::Pause() {
    if (player)
        player->Pause();
}

void UEVideoPlayer::ReStart() {
    state = PlayState::ReStart;
    if (!player)
        return;
    if (player->IsPlaying())
        player->Stop();
    player->Play();
}

// Stops first and then disconnects, so events raised while stopping can still be reported.
void UEVideoPlayer::Release() {
    Stop();
    Destory();
}

void UEVideoPlayer::Destory() {
    if (!player)
        return;
    // The handlers capture `this`, so they must be gone before this object is. The player
    // component itself stays, and an empty `prepareCompleted` also tells the handler in
    // `Subscribe` not to start playback.
    player->prepareCompleted = player->started = player->seekCompleted = nullptr;
    player->frameDropped = player->loopPointReached = nullptr;
    player->frameReady = nullptr;
    player->errorReceived = nullptr;
}

void UEVideoPlayer::Awake() {
    const auto camera = GetComponent<Camera>();
    if (!camera) {
        UELogMan::LogError("current cam  no exit!!!!!!!");
        // Leaves `player` and `_audio` empty, which the other methods check for.
        return;
    }
    camera->clearMode = ClearMode::Color;
    _audio = OwnObject().AddComponent<AudioSource>();
    _audio->playOnAwake = false;
    player = OwnObject().AddComponent<VideoPlayer>();
    player->targetCamera = camera;
    player->playOnAwake = false;
    player->audioSource = _audio;
    // Comes last because it uses `player` without a check.
    Subscribe();
}

void UEVideoPlayer::OnEnable() {
    state = PlayState::Init;
    videoPath.clear();
}

void UEVideoPlayer::OnDestroy() {
    Destory();
}

void UEVideoPlayer::Subscribe() {
    player->prepareCompleted.Set([this] {
        Report(PlayState::Prepareed, "PrepareCompleted");
        // The callback may have released the player.
        if (player && player->prepareCompleted)
            player->Play();
    });
    player->started.Set([this] { Report(PlayState::Started, "DoStarted"); });
    player->frameReady.Set(
        [this](int64_t frame) { Report(PlayState::FrameReady, "FrameReadyEventHandler " + std::to_string(frame)); });
    player->seekCompleted.Set([this] { Report(PlayState::SeekCompleted, "SeekCompleted"); });
    player->frameDropped.Set([this] { Report(PlayState::FrameDropped, "FrameDropped"); });
    // A looping video passes this point in every round, so `End` does not mean that it has
    // stopped.
    player->loopPointReached.Set([this] { Report(PlayState::End, "LoopPointReached"); });
    player->errorReceived.Set([this](const std::string& message) { Report(PlayState::Error, message); });
}

void UEVideoPlayer::Report(PlayState reached, const std::string& message) {
    // Stored before the call, so a callback that asks `State` sees the event it is being told
    // about.
    state = reached;
    try {
        stateChangeCallBack(reached, message);
    } catch (const std::exception& error) {
        // An exception from the callback ends here. It does not reach the player that raised the
        // event, and after `Prepareed` the handler still goes on to `Play`.
        UELogMan::LogException(std::string(error.what()), true);
    }
}

} // namespace RUDavado
