#pragma once

#include "host/object/List.h"

#include <memory>
#include <string>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVIOContext;
struct AVPacket;

namespace Host {

/// Where a sound or video file is: in memory when `contents` is set, else on disk. `path` names it in errors.
struct MediaFile {
    std::string path;
    std::shared_ptr<const Bytes> contents;
};

/// Decodes the sound or the pictures of a WAV, Ogg, MP3 or MP4 file, in order. For the audio and video folders only.
/// Any one thread. Throws on a file that is missing, damaged or cut short.
class MediaDecoder {
public:
    enum class Track { Sound, Pictures };

    MediaDecoder(MediaFile file, Track track);
    MediaDecoder(const MediaDecoder&) = delete;

    /// False when the file has no such track; it then gives no frames.
    bool HasTrack() const { return mCodec != nullptr; }
    /// What the file says of the track; 0 when it does not say.
    double DurationSeconds() const;

    /// The next frame, good until the next call, or null at the end.
    const AVFrame* NextFrame();
    /// When the latest frame is due, from the start of the track.
    double FrameSeconds() const;
    double FrameLengthSeconds() const;
    /// Reads to the end without decoding, to learn early whether the file is whole. No frames follow.
    void CheckRest();

private:
    struct Release {
        void operator()(AVIOContext* io) const;
        void operator()(AVFormatContext* format) const;
        void operator()(AVCodecContext* codec) const;
        void operator()(AVPacket* packet) const;
        void operator()(AVFrame* frame) const;
    };

    void OpenContainer();
    void OpenCodec(Track track);
    /// Answers false at the end.
    bool ReadPacket();
    void CheckComplete() const;
    double ToSeconds(int64_t timestamp) const;

    static int Read(void* self, uint8_t* buffer, int size);
    static int64_t Seek(void* self, int64_t offset, int whence);

    MediaFile mFile;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> mStream;
    std::unique_ptr<AVIOContext, Release> mIo;
    std::unique_ptr<AVFormatContext, Release> mFormat;
    std::unique_ptr<AVCodecContext, Release> mCodec;
    std::unique_ptr<AVPacket, Release> mPacket;
    std::unique_ptr<AVFrame, Release> mFrame;
    int mTrackIndex = -1;
    /// Where the packets read so far end.
    double mReachedSeconds = 0;
};

} // namespace Host
