#include "host/audio/SoundSamples.h"

#include "host/audio/MediaDecoder.h"

extern "C" {
#include <libavutil/frame.h>
#include <libswresample/swresample.h>
}

namespace Host {

namespace {

/// About 25 minutes of stereo.
constexpr size_t kMostSamples = size_t{1} << 27;
constexpr int kHighestHertz = 192000;

/// Appends frames of one format to a sound.
class Converter {
public:
    Converter(const AVFrame& first, SoundSamples& sound) : mSound(sound), mFormat(FormatOf(first)) {
        sound.channels = std::min(first.ch_layout.nb_channels, 2);
        sound.hertz = first.sample_rate;

        AVChannelLayout from = {};
        AVChannelLayout to = {};
        av_channel_layout_default(&from, first.ch_layout.nb_channels);
        av_channel_layout_default(&to, sound.channels);
        SwrContext* context = nullptr;
        swr_alloc_set_opts2(&context, &to, AV_SAMPLE_FMT_S16, sound.hertz, &from,
                            static_cast<AVSampleFormat>(first.format), sound.hertz, 0, nullptr);
        mContext.reset(context);
        if (!context || sound.hertz > kHighestHertz || swr_init(context) < 0)
            throw Error("the sound's format is not supported");
    }

    void Append(const AVFrame& frame) {
        if (FormatOf(frame) != mFormat)
            throw Error("the sound changes its format midway");
        const size_t start = mSound.samples.size();
        const size_t added = static_cast<size_t>(frame.nb_samples) * mSound.channels;
        if (start + added > kMostSamples)
            throw Error("the sound is too long");

        mSound.samples.resize(start + added);
        auto* target = reinterpret_cast<uint8_t*>(mSound.samples.data() + start);
        swr_convert(mContext.get(), &target, frame.nb_samples, const_cast<const uint8_t**>(frame.extended_data),
                    frame.nb_samples);
    }

private:
    struct Release {
        void operator()(SwrContext* context) const { swr_free(&context); }
    };

    static std::array<int, 3> FormatOf(const AVFrame& frame) {
        return {frame.format, frame.sample_rate, frame.ch_layout.nb_channels};
    }

    SoundSamples& mSound;
    std::array<int, 3> mFormat;
    std::unique_ptr<SwrContext, Release> mContext;
};

} // namespace

SoundSamples SoundSamples::Decode(const MediaFile& file, const std::stop_token& stop) {
    MediaDecoder decoder(file, MediaDecoder::Track::Sound);
    SoundSamples sound;
    std::optional<Converter> converter;
    while (const AVFrame* frame = stop.stop_requested() ? nullptr : decoder.NextFrame()) {
        if (!converter)
            converter.emplace(*frame, sound);
        converter->Append(*frame);
    }
    return sound;
}

} // namespace Host
