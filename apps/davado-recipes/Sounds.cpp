// The engine plays ".ogg" and ".mp3" files only. These hold FLAC frames that are not compressed, which needs no
// encoder.

#include "Recipes.h"

#include <numbers>
#include <random>

namespace Recipes {
namespace {

constexpr int kSamplesPerSecond = 22050;
constexpr int kBlockSamples = 1024;
constexpr double kTurn = 2 * std::numbers::pi;

/// The pressure, from -1 to 1, at a time in seconds.
using Wave = std::function<double(double)>;

// The lowest `bytes` bytes of `value`, the highest of them first; higher bits are dropped. 1,024
// in two bytes gives 04 00.
std::string BigEndian(uint64_t value, int bytes) {
    std::string text;
    while (bytes-- > 0)
        text += static_cast<char>(value >> 8 * bytes);
    return text;
}

std::string LittleEndian(uint64_t value, int bytes) {
    const std::string text = BigEndian(value, bytes);
    return {text.rbegin(), text.rend()};
}

// A cyclic redundancy check that takes the highest bit first and starts from zero. `polynomial`
// leaves out its top bit, which is the one that the shift pushes out.
template <class Word>
Word Checksum(const std::string& data, Word polynomial) {
    constexpr int kBits = 8 * sizeof(Word);
    Word sum = 0;
    // As `uint8_t`, a byte above 127 is not sign-extended into the upper bits of the sum.
    for (const uint8_t byte : data) {
        sum ^= static_cast<Word>(byte) << (kBits - 8);
        for (int bit = 0; bit < 8; ++bit)
            sum = static_cast<Word>(sum << 1 ^ (sum >> (kBits - 1) ? polynomial : 0));
    }
    return sum;
}

enum class PageKind : char { Middle = 0, First = 2, Last = 4 };

/// An Ogg page that holds one packet.
std::string Page(PageKind kind, int number, int samplesSoFar, const std::string& packet) {
    constexpr size_t kSegmentBytes = 255;
    constexpr size_t kChecksumOffset = 22;
    // A packet's length is a run of 255s and then a smaller byte, which is written even when it is
    // 0, because it ends the packet. A frame of 2,057 bytes gives eight 255s and a 17. The count
    // of these bytes must itself fit in one byte.
    const std::string segments =
        std::string(packet.size() / kSegmentBytes, '\xFF') + BigEndian(packet.size() % kSegmentBytes, 1);
    std::string page = "OggS" + BigEndian(0, 1) + static_cast<char>(kind) + LittleEndian(samplesSoFar, 8) +
                       LittleEndian(1, 4) + LittleEndian(number, 4) + LittleEndian(0, 4) +
                       BigEndian(segments.size(), 1) + segments + packet;
    // The checksum is taken while its own four bytes are still zero, and only then put in their
    // place.
    return page.replace(kChecksumOffset, 4, LittleEndian(Checksum<uint32_t>(page, 0x04C11DB7), 4));
}

std::string StreamHeader(int samples) {
    constexpr uint64_t kSixteenBits = 15;
    // 34 bytes in all. The eight-byte group packs the sample rate from bit 44, the channels less
    // one from bit 41 (0, so one channel), the bits per sample less one from bit 36, and the
    // number of samples below that.
    const std::string info = BigEndian(kBlockSamples, 2) + BigEndian(kBlockSamples, 2) + BigEndian(0, 6) +
                             BigEndian(uint64_t{kSamplesPerSecond} << 44 | kSixteenBits << 36 | samples, 8) +
                             std::string(16, '\0');
    constexpr int kVersionAndOneMoreHeader = 0x01000001;
    return "\177FLAC" + BigEndian(kVersionAndOneMoreHeader, 4) + "fLaC" + BigEndian(info.size(), 4) + info;
}

/// `index` is below 128, so that it takes one byte.
std::string Frame(int index, const Wave& wave) {
    // The sync code, then 1,024 samples at 22,050 a second, and one channel of 16 bits.
    constexpr uint32_t kFormat = 0xFFF8A608;
    constexpr char kVerbatim = 2;
    std::string frame = BigEndian(kFormat, 4) + BigEndian(index, 1);
    // The header's checksum covers the five bytes before it, so it must be taken before anything
    // else is appended.
    frame += BigEndian(Checksum<uint8_t>(frame, 0x07), 1) + kVerbatim;
    for (int sample = index * kBlockSamples; sample < (index + 1) * kBlockSamples; ++sample) {
        const double pressure = std::clamp(wave(static_cast<double>(sample) / kSamplesPerSecond), -1.0, 1.0);
        // The cast keeps the two's complement bits of a negative sample: a pressure of -1 becomes
        // -32767, stored as 80 01.
        frame += BigEndian(static_cast<uint16_t>(std::lround(pressure * 32767)), 2);
    }
    return frame + BigEndian(Checksum<uint16_t>(frame, 0x8005), 2);
}

/// Of at most five seconds.
std::string SoundFile(double seconds, const Wave& wave) {
    constexpr uint32_t kLastHeaderWithNoComments = 0x84000008;
    // Rounded up to whole blocks: half a second is 11,025 samples, which take 11 frames or 11,264
    // samples. A wave is therefore also asked for times slightly past `seconds`. Five seconds take
    // 108 frames, which keeps the index below 128.
    const int frames = static_cast<int>(std::ceil(seconds * kSamplesPerSecond / kBlockSamples));
    std::string file = Page(PageKind::First, 0, 0, StreamHeader(frames * kBlockSamples));
    file += Page(PageKind::Middle, 1, 0, BigEndian(kLastHeaderWithNoComments, 4) + BigEndian(0, 8));
    for (int index = 0; index < frames; ++index) {
        const PageKind kind = index == frames - 1 ? PageKind::Last : PageKind::Middle;
        // The position on a page counts the samples up to its end, so the first frame's page
        // already says 1,024.
        file += Page(kind, index + 2, (index + 1) * kBlockSamples, Frame(index, wave));
    }
    return file;
}

/// Plucked notes, given in semitones above the A of 220 Hz, that fill `seconds`.
std::string Tune(double seconds, const std::vector<int>& notes) {
    const double beat = seconds / static_cast<double>(notes.size());
    return SoundFile(seconds, [&](double time) {
        // The phase starts at zero with each note. The loudness rises within 10 ms and falls to
        // zero at the end of the beat, so that notes join without clicks.
        const double age = std::fmod(time, beat);
        const int note = notes[static_cast<size_t>(time / beat) % notes.size()];
        const double phase = kTurn * 220 * std::exp2(note / 12.0) * age;
        const double loudness = 0.12 * std::min(age * 100, 1.0) * std::pow(1 - age / beat, 2);
        // Silences the rest of the last block, where the note index would wrap round to the first
        // note.
        return time < seconds ? loudness * (std::sin(phase) + 0.3 * std::sin(2 * phase)) : 0;
    });
}

} // namespace

void MakeSkillSounds(const ContentFolder& output) {
    const auto risingChime = [](double time) {
        // The pitch is the slope of the phase, 330 + 1,400 × time, so it climbs from 330 Hz to
        // 1,030 Hz in half a second.
        const double phase = kTurn * (330 + 700 * time) * time;
        // The last factor swells to its peak at 0.25 s and is back at zero at 0.5 s. Without the
        // limit on `time` it would swell again in the rest of the last block.
        return (std::sin(phase) + 0.4 * std::sin(1.5 * phase)) * 0.3 * std::sin(kTurn * std::min(time, 0.5));
    };
    // The generator has its default seed, so the noise does not change from run to run. It
    // advances with each call, which makes the wave depend on being asked for its samples in
    // order.
    const auto thud = [random = std::minstd_rand()](double time) mutable {
        const double noise = std::uniform_real_distribution(-1.0, 1.0)(random);
        return 0.6 * std::sin(kTurn * (130 - 120 * time) * time) * std::exp(-16 * time) +
               0.3 * noise * std::exp(-35 * time);
    };
    output.Write("Audio/Cast.ogg", SoundFile(0.5, risingChime));
    output.Write("Audio/Hit.ogg", SoundFile(0.35, thud));
}

void MakeMusic(const ContentFolder& output) {
    output.Write("Audio/Village.ogg", Tune(4.8, {3, 7, 10, 7, 0, 3, 7, 3, -4, 0, 3, 0, -2, 2, 5, 10}));
    output.Write("Audio/Pond.ogg", Tune(4.8, {12, 19, 15, 17, 12, 22, 19, 17}));
}

} // namespace Recipes
