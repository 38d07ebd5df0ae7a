/*
 * Decodes one track of a media file, sound or video, through FFmpeg. The constructor opens the
 * stream, the container and the codec in that order, and FFmpeg fetches its bytes through Read and
 * Seek, from memory or from disk alike. NextFrame then pulls packets until a frame is ready, and
 * the frame times refer to the frame it gave last. ReadPacket notes how far the packets reach, so
 * that a file that stops early is reported instead of just ending. Failures are thrown as Error.
 */
#include "host/audio/MediaDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace Host {

namespace {

constexpr int kIoBufferBytes = 1 << 15;
/// Other containers, such as play lists, could make the library open further files or addresses.
constexpr const char* kContainers = "wav,ogg,mp3,mov";
constexpr int64_t kMostPixels = 4096 * 4096;
/// Encoders pad and trim, so a whole file may end this much before the length that it states.
constexpr double kLengthToleranceSeconds = 0.25;
constexpr const char* kCutShort = "the file is cut short";

// FFmpeg reports failure as a negative number; other results pass through.
int Check(int result, const char* failure) {
    if (result >= 0)
        return result;
    std::array<char, AV_ERROR_MAX_STRING_SIZE> reason = {};
    av_strerror(result, reason.data(), reason.size());
    throw Error(fmt::format("{} ({})", failure, reason.data()));
}

std::FILE* OpenStream(const MediaFile& file) {
    if (!file.contents && file.path.empty())
        throw Error("no file is given");
    if (file.contents && file.contents->empty())
        throw Error("the file is empty");
    // Contents win over the path. fmemopen works on the bytes in place, so they must outlive the
    // stream; opened for reading, it does not write to them, which makes the cast acceptable.
    std::FILE* stream = file.contents
                            ? fmemopen(const_cast<uint8_t*>(file.contents->data()), file.contents->size(), "rb")
                            : std::fopen(file.path.c_str(), "rbe");
    if (!stream)
        throw Error("cannot open the file");
    return stream;
}

/// An Ogg file states no length; what shows that it is whole is a complete last page with the end-of-stream flag.
bool EndsWithLastOggPage(const Bytes& file) {
    constexpr size_t kFlagsOffset = 5;
    constexpr size_t kHeaderBytes = 27;
    constexpr uint8_t kEndOfStream = 4;

    bool ended = false;
    size_t page = 0;
    while (page + kHeaderBytes <= file.size() && std::memcmp(&file[page], "OggS", 4) == 0) {
        // The header's last byte counts the entries of the table behind it, and each entry is the
        // length of one piece of the body. A page at 0 with the entries 255 and 10 ends at 27 + 2
        // + 265 = 294.
        const size_t table = page + kHeaderBytes;
        // A table that is cut off is summed only up to the file's end. The sum still starts behind
        // the full table, so the page then ends past the file and the last test fails.
        const size_t body = std::min(table + file[table - 1], file.size());
        ended = file[page + kFlagsOffset] & kEndOfStream;
        page = std::accumulate(file.begin() + table, file.begin() + body, table + file[table - 1]);
    }
    return ended && page <= file.size();
}

} // namespace

void MediaDecoder::Release::operator()(AVIOContext* io) const {
    // The library may have replaced the buffer it was given, so the current one is freed, and
    // avio_context_free does not do that itself.
    av_freep(&io->buffer);
    avio_context_free(&io);
}

void MediaDecoder::Release::operator()(AVFormatContext* format) const {
    avformat_close_input(&format);
}

void MediaDecoder::Release::operator()(AVCodecContext* codec) const {
    avcodec_free_context(&codec);
}

void MediaDecoder::Release::operator()(AVPacket* packet) const {
    av_packet_free(&packet);
}

void MediaDecoder::Release::operator()(AVFrame* frame) const {
    av_frame_free(&frame);
}

MediaDecoder::MediaDecoder(MediaFile file, Track track)
    : mFile(std::move(file)), mStream(OpenStream(mFile), std::fclose), mPacket(av_packet_alloc()),
      mFrame(av_frame_alloc()) {
    static std::once_flag silenced;
    // The log level holds for the whole process, so setting it once is enough.
    std::call_once(silenced, av_log_set_level, AV_LOG_QUIET);
    OpenContainer();
    OpenCodec(track);
}

void MediaDecoder::OpenContainer() {
    auto* buffer = static_cast<uint8_t*>(av_malloc(kIoBufferBytes));
    // The callbacks receive this pointer, so the decoder must stay at its address while the
    // container is open.
    mIo.reset(avio_alloc_context(buffer, kIoBufferBytes, 0, this, Read, nullptr, Seek));

    AVFormatContext* format = avformat_alloc_context();
    format->pb = mIo.get();
    // The format context frees this string itself, so it needs a copy from FFmpeg's allocator.
    format->format_whitelist = av_strdup(kContainers);
    // On failure this call frees the context, so mFormat takes it over only after success;
    // otherwise it would be freed twice.
    Check(avformat_open_input(&format, "", nullptr, nullptr), "not a WAV, Ogg, MP3 or MP4 file, or a damaged one");
    mFormat.reset(format);
    Check(avformat_find_stream_info(format, nullptr), "the file is damaged");

    // Only files in memory are checked this way.
    if (mFile.contents && std::string_view(format->iformat->name) == "ogg" && !EndsWithLastOggPage(*mFile.contents))
        throw Error(kCutShort);
}

void MediaDecoder::OpenCodec(Track track) {
    const AVCodec* codec = nullptr;
    const AVMediaType type = track == Track::Sound ? AVMEDIA_TYPE_AUDIO : AVMEDIA_TYPE_VIDEO;
    mTrackIndex = av_find_best_stream(mFormat.get(), type, -1, -1, &codec, 0);
    // A missing track is no error: there is just no codec, and NextFrame answers null. Other
    // failures, such as a track without a decoder, do throw.
    if (mTrackIndex == AVERROR_STREAM_NOT_FOUND)
        return;
    Check(mTrackIndex, "the file's encoding is not supported");

    const AVStream& stream = *mFormat->streams[mTrackIndex];
    mCodec.reset(avcodec_alloc_context3(codec));
    Check(avcodec_parameters_to_context(mCodec.get(), stream.codecpar), "the file is damaged");
    mCodec->pkt_timebase = stream.time_base;
    // This limits width times height, not each side, so 8192 by 1024 passes.
    mCodec->max_pixels = kMostPixels;
    Check(avcodec_open2(mCodec.get(), codec, nullptr), "the file's encoding is not supported");
}

double MediaDecoder::DurationSeconds() const {
    const int64_t duration = HasTrack() ? mFormat->streams[mTrackIndex]->duration : 0;
    // An unknown duration is a negative number in FFmpeg, so 0 means unknown or no track.
    return duration > 0 ? ToSeconds(duration) : 0;
}

// Asks the codec for a frame first and feeds it a packet only when it wants more. The frame is
// overwritten by the next call.
const AVFrame* MediaDecoder::NextFrame() {
    while (HasTrack()) {
        const int result = avcodec_receive_frame(mCodec.get(), mFrame.get());
        if (result == AVERROR_EOF)
            break;
        if (result != AVERROR(EAGAIN)) {
            Check(result, "the file is damaged");
            return mFrame.get();
        }
        // The null packet at the end of the file tells the codec to hand out the frames it still
        // holds back, after which it reports the end.
        Check(avcodec_send_packet(mCodec.get(), ReadPacket() ? mPacket.get() : nullptr), "the file is damaged");
    }
    return nullptr;
}

double MediaDecoder::FrameSeconds() const {
    if (mFrame->best_effort_timestamp == AV_NOPTS_VALUE)
        return 0;
    const int64_t start = mFormat->streams[mTrackIndex]->start_time;
    // Counts from the track's start: with a time base of 1/1000, timestamp 1500 and start 500 give
    // 1 second.
    return ToSeconds(mFrame->best_effort_timestamp) - (start == AV_NOPTS_VALUE ? 0 : ToSeconds(start));
}

double MediaDecoder::FrameLengthSeconds() const {
    return ToSeconds(mFrame->pkt_duration);
}

// Reads on without decoding, for the checks in ReadPacket alone. It uses up the packets, so it
// belongs after the last frame that is wanted.
void MediaDecoder::CheckRest() {
    while (HasTrack() && ReadPacket())
        continue;
}

bool MediaDecoder::ReadPacket() {
    do {
        // Lets go of the previous packet, also when it belonged to another track and is skipped.
        av_packet_unref(mPacket.get());
        const int result = av_read_frame(mFormat.get(), mPacket.get());
        if (result == AVERROR_EOF) {
            CheckComplete();
            return false;
        }
        Check(result, "the file is damaged");
    } while (mPacket->stream_index != mTrackIndex);

    if (mPacket->flags & AV_PKT_FLAG_CORRUPT)
        throw Error(kCutShort);
    // Video packets come in decoding order, where times can step back, so the furthest one is
    // kept.
    if (mPacket->pts != AV_NOPTS_VALUE)
        mReachedSeconds = std::max(mReachedSeconds, ToSeconds(mPacket->pts) + ToSeconds(mPacket->duration));
    return true;
}

void MediaDecoder::CheckComplete() const {
    // A length estimated from the bit rate is only a guess and proves nothing. With a stated 10
    // seconds, reaching 9.8 passes and 9.7 throws; an unknown length of 0 always passes.
    const bool lengthIsStated = mFormat->duration_estimation_method != AVFMT_DURATION_FROM_BITRATE;
    if (lengthIsStated && mReachedSeconds + kLengthToleranceSeconds < DurationSeconds())
        throw Error(kCutShort);
}

double MediaDecoder::ToSeconds(int64_t timestamp) const {
    return static_cast<double>(timestamp) * av_q2d(mFormat->streams[mTrackIndex]->time_base);
}

int MediaDecoder::Read(void* self, uint8_t* buffer, int size) {
    const size_t count = std::fread(buffer, 1, size, static_cast<MediaDecoder*>(self)->mStream.get());
    // FFmpeg expects the end as AVERROR_EOF, not as a count of 0.
    return count > 0 ? static_cast<int>(count) : AVERROR_EOF;
}

int64_t MediaDecoder::Seek(void* self, int64_t offset, int whence) {
    // Refusing the size query makes the library measure the file by seeking.
    std::FILE* stream = static_cast<MediaDecoder*>(self)->mStream.get();
    // AVSEEK_FORCE is FFmpeg's own flag, which fseeko does not know, so it is masked out.
    if (whence == AVSEEK_SIZE || fseeko(stream, offset, whence & ~AVSEEK_FORCE) != 0)
        return -1;
    return ftello(stream);
}

} // namespace Host
