/*
 * Plays a `VideoStream` into a texture and an audio source. `Play` leaves the actual start to the
 * ticks: `Update` looks for failure and readiness, then `Advance` takes a frame, shows it, starts
 * the sound and sends the events. Frames go through `Show` to a render texture or to a curtain on
 * the camera. `Stop` undoes all of it and clears the flags, which is how the code after an event
 * can tell that a handler stopped the player.
 */
#include "host/video/VideoPlayer.h"

#include "host/audio/AudioSource.h"
#include "host/object/Log.h"
#include "host/object/Scene.h"
#include "host/render/Camera.h"
#include "host/render/Graphics.h"
#include "host/render/RenderTexture.h"
#include "host/video/VideoClip.h"
#include "host/video/VideoCurtain.h"
#include "host/video/VideoStream.h"

namespace Host {

namespace {

// Turns the rows upside down: with a height of 4, the frame's row 0 goes to row 3 of the picture.
Picture ToPicture(const VideoFrame& frame) {
    Picture picture(frame.width, frame.height);
    const int rowBytes = frame.width * static_cast<int>(sizeof(Color32));
    for (int row = 0; row < frame.height; ++row)
        std::memcpy(&picture.At(0, frame.height - 1 - row), &frame.pixels[row * rowBytes], rowBytes);
    return picture;
}

} // namespace

VideoPlayer::VideoPlayer() = default;

VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::Prepare() {
    Stop();
    if (source == VideoSource::Url)
        mStream = std::make_unique<VideoStream>(VideoStream::FileAt(url));
    else
        mStream = std::make_unique<VideoStream>(clip ? clip->File() : MediaFile());
}

void VideoPlayer::Play() {
    if (!mStream)
        Prepare();
    if (std::exchange(mAtEnd, false))
        mStream->Seek(0);
    mWantsToPlay = true;
}

void VideoPlayer::Pause() {
    mWantsToPlay = mRunning = false;
    if (AudioSource* output = SoundOutput())
        output->Pause();
}

void VideoPlayer::Stop() {
    // Must come before `mSound` is cleared, because `SoundOutput` recognises the source by it.
    if (AudioSource* output = SoundOutput()) {
        output->Stop();
        output->clip = nullptr;
    }
    Objects::DestroyNow(std::exchange(mCurtain, nullptr));
    mStream.reset();
    mSound = nullptr;
    mPicture = nullptr;
    mPrepared = mWantsToPlay = mRunning = mAtEnd = mSeeking = mDropReported = false;
}

void VideoPlayer::Seek(double seconds) {
    if (!mPrepared)
        return;
    // A negative time or NaN fails the comparison and becomes 0.
    mStream->Seek(seconds > 0 ? seconds : 0);
    // Lets `Update` advance a paused player too, until the frame at the new place is shown.
    mSeeking = true;
    mAtEnd = false;
    if (mRunning)
        StartSound();
}

double VideoPlayer::PlayTime() const {
    return mStream ? mStream->Seconds() : 0;
}

void VideoPlayer::Start() {
    if (playOnAwake && (source == VideoSource::Url ? !url.empty() : static_cast<bool>(clip)))
        Play();
}

void VideoPlayer::OnDisable() {
    Stop();
}

void VideoPlayer::Update() {
    if (!mStream)
        return;
    if (const std::optional<std::string> failure = mStream->Failure()) {
        Fail(*failure);
        return;
    }
    if (!mPrepared && mStream->IsReady()) {
        mPrepared = true;
        mSound = mStream->Sound();
        // A handler may call `Stop`, which drops the stream. The test below is then false, so
        // `Advance` does not run without one.
        prepareCompleted();
    }
    if (IsPlaying() || mSeeking)
        Advance();
}

void VideoPlayer::Fail(const std::string& message) {
    Stop();
    if (errorReceived)
        errorReceived(message);
    else
        Log::Error(message);
}

void VideoPlayer::Advance() {
    const bool starts = mWantsToPlay && !mRunning;
    // Time counts only from the tick after the start, so the first frame is not skipped. At speed
    // 2, a tick of 0.02 s moves the video by 0.04 s.
    const VideoStream::Progress progress = mStream->Advance(mRunning && speed > 0 ? Time::UnscaledDelta() * speed : 0);
    const bool seekEnds = mSeeking && (progress.frame || progress.ended);
    if (progress.frame)
        Show(*progress.frame);
    if (seekEnds)
        mSeeking = false;
    if (starts) {
        // Set before `started` is sent, so that a handler's `Pause` is not overwritten.
        mRunning = true;
        StartSound();
    }

    // Any handler may stop the player, after which the remaining events are not for it to send.
    if (starts)
        started();
    if (mPrepared && seekEnds)
        seekCompleted();
    if (mPrepared && progress.dropped && !std::exchange(mDropReported, true))
        frameDropped();
    if (mPrepared && progress.frame && sendFrameReadyEvents)
        frameReady(progress.frame->index);
    if (mRunning && progress.ended)
        ReachEnd();
}

void VideoPlayer::ReachEnd() {
    mDropReported = false;
    if (loop) {
        mStream->Seek(0);
        StartSound();
    } else {
        mAtEnd = true;
        mWantsToPlay = mRunning = false;
    }
    // Sent last, with the state settled: a handler that calls `Play` after the end finds `mAtEnd`
    // set and starts over.
    loopPointReached();
}

void VideoPlayer::Show(const VideoFrame& frame) {
    if (!mPicture) {
        mPicture = New<Texture>();
        mPicture->wrap = TextureWrap::Clamp;
    }
    mPicture->SetPicture(ToPicture(frame));

    if (renderMode == VideoRenderMode::RenderTexture) {
        // Removes the curtain left over when the mode is changed during playback.
        Objects::DestroyNow(std::exchange(mCurtain, nullptr));
        if (targetTexture)
            Graphics::Blit(mPicture, targetTexture);
    } else if (targetCamera && !mCurtain) {
        mCurtain = targetCamera->OwnObject().AddComponent<VideoCurtain>();
        // Needed only once, since later frames are written into the same texture.
        mCurtain->picture = mPicture;
    }
}

void VideoPlayer::StartSound() {
    if (!audioSource || !mSound)
        return;
    audioSource->Stop();
    audioSource->clip = mSound;
    audioSource->pitch = speed;
    audioSource->PlayTime(static_cast<float>(mStream->Seconds()));
    audioSource->Play();
}

AudioSource* VideoPlayer::SoundOutput() const {
    // If the source was given another clip meanwhile, it counts as no longer ours, and `Pause` and
    // `Stop` leave it alone.
    return audioSource && mSound && audioSource->clip == mSound ? audioSource.Get() : nullptr;
}

} // namespace Host
