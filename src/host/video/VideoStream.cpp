/*
 * Decodes a video on a worker thread and hands its pictures to a clock that the owner moves. The
 * worker decodes the whole sound first, then converts pictures to RGBA and queues them, waiting
 * while the queue is full; Advance takes out the frames that are due and wakes it. The mutex
 * covers what both threads touch. The clock itself belongs to the owner, since the worker gets its
 * start time by value.
 */
#include "host/video/VideoStream.h"

extern "C" {
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

namespace Host {

namespace {

constexpr size_t kFramesAhead = 6;
constexpr int kBytesPerPixel = 4;
/// The converter writes whole vectors, and may run past the last pixel.
constexpr size_t kPaddingBytes = 128;

class PixelConverter {
public:
    VideoFrame Convert(const AVFrame& source) {
        // sws_getCachedContext keeps the context while size and format stay the same, and
        // otherwise frees it and makes another, so ownership is released to it first.
        mContext.reset(sws_getCachedContext(mContext.release(), source.width, source.height,
                                            static_cast<AVPixelFormat>(source.format), source.width, source.height,
                                            AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
        if (!mContext)
            throw Error("the pictures' format is not supported");
        const int* matrix = sws_getCoefficients(source.colorspace);
        constexpr int kUnchanged = 1 << 16;
        sws_setColorspaceDetails(mContext.get(), matrix, source.color_range == AVCOL_RANGE_JPEG, matrix, true, 0,
                                 kUnchanged, kUnchanged);

        const std::array<int, 4> strides = {source.width * kBytesPerPixel};
        const size_t size = static_cast<size_t>(strides[0]) * source.height;
        VideoFrame frame = {source.width, source.height, Bytes(size + kPaddingBytes)};
        const std::array<uint8_t*, 4> planes = {frame.pixels.data()};
        sws_scale(mContext.get(), source.data, source.linesize, 0, source.height, planes.data(), strides.data());
        frame.pixels.resize(size);
        return frame;
    }

private:
    std::unique_ptr<SwsContext, decltype(&sws_freeContext)> mContext{nullptr, sws_freeContext};
};

} // namespace

MediaFile VideoStream::FileAt(const std::string& address) {
    constexpr std::string_view kFileScheme = "file://";
    return {address.starts_with(kFileScheme) ? address.substr(kFileScheme.size()) : address};
}

VideoStream::VideoStream(MediaFile file) : mFile(std::move(file)) {
    StartWorker(0);
}

bool VideoStream::IsReady() const {
    std::lock_guard lock(mMutex);
    return mReady;
}

std::optional<std::string> VideoStream::Failure() const {
    std::lock_guard lock(mMutex);
    return mFailure;
}

Ref<AudioClip> VideoStream::Sound() {
    std::lock_guard lock(mMutex);
    // The exchange leaves mSamples set but empty. A later call then keeps the clip already made,
    // and DecodeSound after a seek sees that the sound is done.
    if (mSamples && !mSamples->samples.empty())
        mSound = New<AudioClip>(std::exchange(*mSamples, {}));
    return mSound;
}

VideoStream::Progress VideoStream::Advance(double seconds) {
    mSeconds += seconds;
    Progress progress;
    std::lock_guard lock(mMutex);
    while (!mQueue.empty() && mQueue.front().seconds <= mSeconds) {
        // True from the second due frame on: with frames at 0.00 and 0.04 and the clock at 0.05,
        // the second replaces the first and dropped is set.
        progress.dropped = progress.frame.has_value();
        progress.frame = std::move(mQueue.front());
        mQueue.pop_front();
    }
    progress.ended = mQueue.empty() && mEndSeconds && mSeconds >= *mEndSeconds;
    mRoomInQueue.notify_one();
    return progress;
}

void VideoStream::Seek(double seconds) {
    // Assigning an empty jthread requests a stop and joins, so the lines below need no lock.
    mWorker = {};
    mQueue.clear();
    mEndSeconds.reset();
    mSeconds = seconds;
    StartWorker(seconds);
}

void VideoStream::StartWorker(double fromSeconds) {
    mWorker = std::jthread([this, fromSeconds](const std::stop_token& stop) {
        try {
            DecodeSound(stop);
            Decode(stop, fromSeconds);
        } catch (const std::exception& error) {
            std::lock_guard lock(mMutex);
            mFailure = mFile.path + ": " + error.what();
        }
    });
}

void VideoStream::DecodeSound(const std::stop_token& stop) {
    if (mSamples)
        return;
    SoundSamples samples = SoundSamples::Decode(mFile, stop);
    std::lock_guard lock(mMutex);
    // Samples cut short by a stop are not kept, or the next worker would take them for the whole
    // sound.
    if (!stop.stop_requested())
        mSamples = std::move(samples);
}

void VideoStream::Decode(const std::stop_token& stop, double fromSeconds) {
    MediaDecoder decoder(mFile, MediaDecoder::Track::Pictures);
    PixelConverter converter;
    int64_t count = 0;
    while (const AVFrame* source = stop.stop_requested() ? nullptr : decoder.NextFrame()) {
        const int64_t index = count++;
        // A frame's time is not trusted beyond the stated end, or a bad one would hold the video for ever.
        const double seconds = std::clamp(decoder.FrameSeconds(), 0.0, decoder.DurationSeconds());
        // With frames 0.25 long and a seek to 1.0, the frame at 0.75 ends at 1.0 and is skipped.
        // The second test keeps a frame of no length that starts exactly at 1.0.
        if (seconds + decoder.FrameLengthSeconds() <= fromSeconds && seconds < fromSeconds)
            continue;
        VideoFrame frame = converter.Convert(*source);
        frame.index = index;
        frame.seconds = seconds;
        Enqueue(stop, std::move(frame));
    }
    if (stop.stop_requested())
        return;
    if (count == 0)
        throw Error("the file holds no pictures");
    std::lock_guard lock(mMutex);
    mEndSeconds = decoder.DurationSeconds();
    // Needed when the seek went past the last frame and nothing was queued.
    mReady = true;
}

void VideoStream::Enqueue(const std::stop_token& stop, VideoFrame frame) {
    std::unique_lock lock(mMutex);
    // The wait answers false if a stop comes while the queue is full, and the frame is let go.
    if (mRoomInQueue.wait(lock, stop, [this] { return mQueue.size() < kFramesAhead; })) {
        mQueue.push_back(std::move(frame));
        mReady = true;
    }
}

} // namespace Host
