/*
 * Plays a video over the whole window from two frame hooks. `Play` puts a `Showing` into
 * `gShowing`; the input hook advances its stream and sound, and the end-of-GUI hook draws it. A
 * decoded frame passes from `Update` to `Draw` through `mNewFrame`, and becomes a texture only
 * there. A showing that ends or is replaced leaves through `Replace`, which runs its delegate; at
 * shutdown it is dropped without that call.
 */
#include "host/video/FullScreenVideo.h"

#include "host/audio/AudioDevice.h"
#include "host/audio/AudioListener.h"
#include "host/input/Input.h"
#include "host/object/FrameLoop.h"
#include "host/object/Log.h"
#include "host/object/Time.h"
#include "host/system/OverlayPass.h"
#include "host/system/Screen.h"
#include "host/system/Window.h"
#include "host/video/VideoStream.h"

namespace Host {

namespace {

class Showing {
public:
    Showing(const std::string& address, const FullScreenVideo::Options& options, const Delegate<void()>& onEnd)
        : onEnd(onEnd), mOptions(options), mStream(VideoStream::FileAt(address)) {}
    Showing(const Showing&) = delete;
    ~Showing() { OverlayPass::DeleteTexture(mTexture); }

    /// Answers false when it is over.
    bool Update() {
        if (const std::optional<std::string> failure = mStream.Failure()) {
            Log::Error(*failure);
            return false;
        }
        if (mOptions.skippable && PlayerSkips())
            return false;
        // Until the stream is ready, `Draw` has no texture and paints plain black. Failure and
        // skipping are tested above, so they can end the showing even now.
        if (!mStream.IsReady())
            return true;

        // The first advance takes no time, so the wait for the stream is not counted, and picture
        // and sound start in the same tick.
        const bool first = !std::exchange(mStarted, true);
        UpdateSound(first);
        VideoStream::Progress progress = mStream.Advance(first ? 0 : Time::UnscaledDelta());
        if (progress.frame)
            mNewFrame = std::move(progress.frame);
        return !progress.ended;
    }

    void Draw() {
        OverlayPass pass;
        if (const std::optional<VideoFrame> frame = std::exchange(mNewFrame, std::nullopt)) {
            mTexture = pass.Upload(mTexture, frame->width, frame->height, frame->pixels.data());
            mPictureSize = Vector2(static_cast<float>(frame->width), static_cast<float>(frame->height));
        }
        const Vector2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
        pass.Fill(Rect(Vector2(), screen), Color::Black());
        if (mTexture != 0) {
            // The smaller factor keeps the whole picture on screen. A 1920x1080 video on a
            // 1024x768 screen is scaled by 0.533 to 1024x576, which leaves bars of 96 above and
            // below.
            const Vector2 size = mPictureSize * std::min(screen.x / mPictureSize.x, screen.y / mPictureSize.y);
            pass.Fill(Rect((screen - size) / 2, size), Color::White(), mTexture);
        }
    }

    const Delegate<void()> onEnd;

private:
    static bool PlayerSkips() {
        const List<Touch>& pointers = Input::Pointers();
        return Input::WasKeyPressed(Key::Escape) || std::ranges::count(pointers, TouchPhase::Began, &Touch::phase) > 0;
    }

    /// The voice ends with the stream, which owns the sound.
    void UpdateSound(bool start) {
        const Ref<AudioClip> sound = mStream.Sound();
        if (mOptions.muted || !sound)
            return;
        // Read anew in each tick, so that a change of the listener's volume reaches the running
        // voice.
        const VoiceSettings settings = {.gain = AudioListener::Volume()};
        if (start)
            mVoice = AudioDevice::Get().Start(sound->Buffer(), 0, 0, settings);
        AudioDevice::Get().Adjust(mVoice, settings);
    }

    const FullScreenVideo::Options mOptions;
    VideoStream mStream;
    bool mStarted = false;
    AudioDevice::Voice mVoice = 0;
    std::optional<VideoFrame> mNewFrame;
    uint32_t mTexture = 0;
    Vector2 mPictureSize;
};

std::unique_ptr<Showing> gShowing;

// The next showing is in place before the old delegate runs, so that delegate may itself call
// `Play`. The old showing lives until its delegate returns.
void Replace(std::unique_ptr<Showing> next) {
    if (const std::unique_ptr<Showing> ended = std::exchange(gShowing, std::move(next)))
        Log::Guard("Full-screen video", ended->onEnd);
}

void UpdateShowing() {
    if (!gShowing)
        return;
    const bool goesOn = gShowing->Update();
    // Comes after `Update`, which still has to see the key or touch that skips, and before the end
    // is handled, so the skipping input is swallowed too.
    Input::Swallow();
    if (!goesOn)
        Replace(nullptr);
}

void DrawShowing() {
    if (gShowing && Window::IsOpen())
        gShowing->Draw();
}

const FrameHook kUpdate(FramePhase::Input, &UpdateShowing, 100);
const FrameHook kDraw(FramePhase::EndGui, &DrawShowing, 100);
const FrameHook kReset(FramePhase::Shutdown, [] { gShowing.reset(); });

} // namespace

void FullScreenVideo::Play(const std::string& address, const Options& options, const Delegate<void()>& onEnd) {
    Replace(std::make_unique<Showing>(address, options, onEnd));
}

bool FullScreenVideo::IsPlaying() {
    return gShowing != nullptr;
}

} // namespace Host
