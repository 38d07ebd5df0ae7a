#pragma once

#include "host/audio/AudioClip.h"
#include "host/audio/MediaDecoder.h"

#include <condition_variable>
#include <deque>
#include <thread>

namespace Host {

/// One picture of a video: RGBA, top row first.
struct VideoFrame {
    int width = 0;
    int height = 0;
    Bytes pixels;
    int64_t index = 0;
    double seconds = 0;
};

/// A video file that a worker thread decodes a few frames ahead of a clock which the owner moves. Main thread.
class VideoStream {
public:
    /// What one move of the clock brought.
    struct Progress {
        /// The newest frame that became due.
        std::optional<VideoFrame> frame;
        /// Earlier ones became due too, and are never shown.
        bool dropped = false;
        bool ended = false;
    };

    /// A path, or "file://" and a path.
    static MediaFile FileAt(const std::string& address);

    explicit VideoStream(MediaFile file);

    /// The sound and the first frame are decoded.
    bool IsReady() const;
    /// What went wrong, with the file's name. Once set, no further frames come.
    std::optional<std::string> Failure() const;
    /// Null for a silent video, and until it is ready.
    Ref<AudioClip> Sound();

    double Seconds() const { return mSeconds; }
    Progress Advance(double seconds);
    /// The clock jumps at once; the frames follow.
    void Seek(double seconds);

private:
    void StartWorker(double fromSeconds);
    void Decode(const std::stop_token& stop, double fromSeconds);
    void DecodeSound(const std::stop_token& stop);
    void Enqueue(const std::stop_token& stop, VideoFrame frame);

    const MediaFile mFile;
    double mSeconds = 0;
    Ref<AudioClip> mSound;

    mutable std::mutex mMutex;
    std::condition_variable_any mRoomInQueue;
    std::deque<VideoFrame> mQueue;
    std::optional<SoundSamples> mSamples;
    std::optional<std::string> mFailure;
    /// Known once the last frame is decoded.
    std::optional<double> mEndSeconds;
    bool mReady = false;

    /// Last, so that it stops before the rest goes.
    std::jthread mWorker;
};

} // namespace Host
