#pragma once

#include "host/object/Behaviour.h"

#include <memory>

namespace Host {

class AudioClip;
class AudioSource;
class Camera;
class RenderTexture;
class Texture;
class VideoClip;
class VideoCurtain;
class VideoStream;
struct VideoFrame;

enum class VideoSource { Clip, Url };

enum class VideoRenderMode {
    /// Covers all that `targetCamera` draws.
    CameraNearPlane,
    RenderTexture
};

/// Plays an MP4 video, opaque and stretched over its target, in real time whatever the time scale. Its events come
/// on the main thread, in a later tick than the call that causes them. Disabling it stops it.
class UE_SCRIPT VideoPlayer : public Behaviour {
public:
    // What to play is read when it is prepared.
    UE_SAVED VideoSource source = VideoSource::Url;
    /// A path, or "file://" and a path.
    UE_SAVED std::string url;
    UE_SAVED Ref<VideoClip> clip;

    UE_SAVED VideoRenderMode renderMode = VideoRenderMode::CameraNearPlane;
    UE_SAVED Handle<Camera> targetCamera;
    UE_SAVED Ref<RenderTexture> targetTexture;
    /// The sound becomes this source's clip, so its volume and mute apply. Without one the video is silent.
    UE_SAVED Handle<AudioSource> audioSource;

    /// Plays when it starts, if it has something to play by then.
    UE_SAVED bool playOnAwake = true;
    UE_SAVED bool loop = false;
    UE_SAVED float speed = 1;
    UE_SAVED bool sendFrameReadyEvents = false;

    Event<void()> prepareCompleted;
    /// Once after each `Play`, with the first frame shown.
    Event<void()> started;
    /// With the frame's number; only while `sendFrameReadyEvents` is set.
    Event<void(int64_t)> frameReady;
    /// At most once in each pass through the video.
    Event<void()> frameDropped;
    Event<void()> seekCompleted;
    /// At the end of each pass, looping or not.
    Event<void()> loopPointReached;
    /// The player has stopped by then. The text names the file; it is logged when nobody listens.
    Event<void(const std::string&)> errorReceived;

    VideoPlayer();
    ~VideoPlayer() override;

    /// Opens the video in the background, dropping the one that was open.
    void Prepare();
    /// Prepares first when needed. After the end it starts over.
    void Play();
    void Pause();
    /// Closes the video. A render texture keeps the last frame.
    void Stop();
    /// Does nothing until it is prepared.
    void Seek(double seconds);

    UE_PROPERTY bool IsPrepared() const { return mPrepared; }
    UE_PROPERTY bool IsPlaying() const { return mPrepared && mWantsToPlay; }
    UE_PROPERTY double PlayTime() const;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Fail(const std::string& message);
    void Advance();
    void ReachEnd();
    void Show(const VideoFrame& frame);
    void StartSound();
    /// The audio source, as long as it holds this video's sound.
    AudioSource* SoundOutput() const;

    std::unique_ptr<VideoStream> mStream;
    Ref<AudioClip> mSound;
    Ref<Texture> mPicture;
    Handle<VideoCurtain> mCurtain;
    bool mPrepared = false;
    bool mWantsToPlay = false;
    /// The clock runs, and `started` is sent.
    bool mRunning = false;
    bool mAtEnd = false;
    bool mSeeking = false;
    bool mDropReported = false;
};

} // namespace Host
