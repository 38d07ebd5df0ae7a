// The opening movie: the sun comes up over the hills, and a star rises with the chime of the hero's skill. The frames
// are drawn here, and ffmpeg encodes them.

#include "Recipes.h"
#include "host/math/Color32.h"
#include "host/math/Math.h"
#include "host/render/Picture.h"

#include <fmt/format.h>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>

// Handed to the child, so that ffmpeg runs with this program's environment.
extern char** environ;

using namespace Host;

namespace Recipes {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;
constexpr int kFramesPerSecond = 30;
// At 30 frames a second, 75 frames last 2.5 seconds, and each fade of 12 frames lasts 0.4.
constexpr int kFrames = 75;
constexpr int kFadeFrames = 12;

constexpr Color32 kInk(0x27, 0x2b, 0x36, 255);
constexpr Color32 kHighSky(0x3f, 0x6f, 0xb5, 255);
constexpr Color32 kLowSky(0xf2, 0xc3, 0x9b, 255);
constexpr Color32 kGold(0xe8, 0xb8, 0x4a, 255);
constexpr Color32 kFarHills(0x6c, 0xa2, 0x4f, 255);
constexpr Color32 kNearHills(0x3f, 0x8a, 0x55, 255);

// Clamps the share, so callers may pass values outside 0 to 1, as the star does. The result is
// always opaque.
Color32 Mix(Color32 a, Color32 b, float share) {
    const auto channel = [share](uint8_t from, uint8_t to) {
        return static_cast<uint8_t>(std::lround(from + (to - from) * std::clamp(share, 0.0f, 1.0f)));
    };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), 255};
}

/// Rows count from the top, in pixels.
float HillTop(float x, float height, float phase) {
    // The two waves add at most 18 + 9 = 27 pixels either way: a height of 120 puts the ridge
    // between rows 213 and 267.
    return kHeight - height - 18 * std::sin(x / 70 + phase) - 9 * std::sin(x / 23 + phase * 3);
}

/// Opacity of a four-pointed star of `size` pixels, at an offset from its middle.
float Star(float dx, float dy, float size) {
    const float unit = size / 60;
    // The roots make the sides curve inwards between four points. At size 60 the middle gives 7.6
    // * 6 / 8 = 5.7, which Mix cuts to 1, and along an axis the value reaches 0 at 7.6 squared,
    // about 58 pixels.
    return (7.6f - std::sqrt(std::abs(dx / unit)) - std::sqrt(std::abs(dy / unit))) * 6 / 8;
}

Picture DrawFrame(int frame) {
    const float time = static_cast<float>(frame) / (kFrames - 1);
    // The sun climbs from row 342 to row 162, as rows are counted from the top here.
    const Vector2 sun(kWidth * 0.5f, Math::Lerp(kHeight * 0.95f, kHeight * 0.45f, Math::SmoothStep(0, 1, time)));
    const float starSize = Math::SmoothStep(0.35f, 0.8f, time) * 90;
    // The smallest of the three wins: frames 0 and 74 are plain ink, frame 6 is half faded, and
    // frames 12 to 62 show in full.
    const float fade = std::min(
        {1.0f, static_cast<float>(frame) / kFadeFrames, static_cast<float>(kFrames - 1 - frame) / kFadeFrames});

    Picture picture(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const auto fx = static_cast<float>(x);
            const auto fy = static_cast<float>(y);
            Color32 color = Mix(kHighSky, kLowSky, fy / kHeight);
            // The disc has a radius of 38 pixels, and its last pixel is blended to smooth the
            // edge: at a distance of 37.5 the share is 0.5.
            const float sunEdge = 38 - Vector2::Distance({fx, fy}, sun);
            color = Mix(color, kGold, std::clamp(sunEdge, 0.0f, 1.0f));
            // Painted from back to front, so the hills hide the low sun and the near ones cover
            // the far ones.
            if (fy > HillTop(fx, 120, 0.5f))
                color = kFarHills;
            if (fy > HillTop(fx, 70, 2))
                color = kNearHills;
            // Star divides by its size, so a size of zero must not reach it.
            if (starSize > 0)
                color =
                    Mix(color, Color32(255, 246, 214, 255), Star(fx - kWidth / 2.0f, fy - kHeight * 0.3f, starSize));
            // A picture's first row is its bottom one.
            picture.At(x, kHeight - 1 - y) = Mix(kInk, color, fade);
        }
    }
    return picture;
}

// Starts the program without a shell, so spaces in paths need no quoting. The pointers refer to
// the strings in the command, which outlive the call.
void Run(const std::vector<std::string>& command) {
    std::vector<char*> arguments;
    for (const std::string& argument : command)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, arguments[0], nullptr, nullptr, arguments.data(), environ) != 0)
        throw Error("cannot start " + command[0]);
    int status = 0;
    // An end by a signal counts as a failure, just like an exit code other than 0.
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw Error(command[0] + " failed");
}

} // namespace

void MakeMovie(const ContentFolder& output) {
    const std::filesystem::path frames = output.PackagedPath("IntroFrames");
    std::filesystem::create_directories(frames);
    for (int frame = 0; frame < kFrames; ++frame) {
        const Bytes png = DrawFrame(frame).EncodePng();
        // Gives 000.png to 074.png, which the %03d pattern below has to match.
        const std::filesystem::path path = frames / fmt::format("{:03}.png", frame);
        std::ofstream file(path, std::ios::binary);
        // Flushed here so that a full disk is noticed now and not lost when the stream is
        // destroyed.
        if (!file.write(reinterpret_cast<const char*>(png.data()), png.Count()).flush())
            throw Error("cannot write " + path.string());
    }
    // Baseline H.264 and AAC, which every player decodes.
    Run({"ffmpeg",
         "-nostdin",
         "-loglevel",
         "error",
         "-y",
         "-framerate",
         std::to_string(kFramesPerSecond),
         "-i",
         (frames / "%03d.png").string(),
         "-i",
         output.ResourcePath("Audio/Cast.ogg").string(),
         "-c:v",
         "libx264",
         "-profile:v",
         "baseline",
         "-pix_fmt",
         "yuv420p",
         "-c:a",
         "aac",
         "-movflags",
         "+faststart",
         output.PackagedPath("Intro.mp4").string()});
    // The frames were needed only by ffmpeg, which has succeeded once this line is reached.
    std::filesystem::remove_all(frames);
}

} // namespace Recipes
