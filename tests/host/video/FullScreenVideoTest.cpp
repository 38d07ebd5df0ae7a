/*
 * Plays a small movie over a square window and checks the pixels, the sound, the input and the
 * number of end reports. Every video goes through one helper whose callback counts ends, so a test
 * can tell a video that was skipped, replaced or broken from one that is still running.
 */
#include "host/video/FullScreenVideo.h"

#include "host/input/Input.h"
#include "host/system/Screen.h"
#include "host/system/Window.h"
#include "support/Files.h"
#include "support/HostTest.h"
#include "support/MixListener.h"

using namespace Host;

namespace {

class FullScreenVideoTest : public Testing::HostTest {
protected:
    static constexpr int kSide = 64;

    FullScreenVideoTest() {
        Screen::SetNativeSize(kSide, kSide);
        Window::EnsureOpen();
    }

    void Play(const std::string& address, FullScreenVideo::Options options = {}) {
        FullScreenVideo::Play(address, options, [this] { ++ends; });
    }
    /// Which channels are bright in the middle of a row, counted from the bottom.
    static std::string ColorAt(int row) {
        // Pixels have four bytes and rows start at the bottom: row 40 is read at (40 * 64 + 32) *
        // 4 = 10368.
        const Bytes pixels = Window::ReadPixels();
        std::string bright;
        for (int channel = 0; channel < 3; ++channel) {
            if (pixels[(row * kSide + kSide / 2) * 4 + channel] > 200)
                bright += "rgb"[channel];
        }
        return bright;
    }

    const std::string movie = Testing::SourcePath("tests/host/video/data/colors.mp4");
    int ends = 0;
};

TEST_F(FullScreenVideoTest, PlaysUprightBetweenBarsWithSoundAndReportsItsEnd) {
    Testing::MixListener mix;
    Play("file://" + movie);
    ASSERT_TRUE(RunUntil([] { return ColorAt(40) == "r"; }));
    // Red at row 40 above blue at row 24 proves the picture upright; row 60 lies in the upper bar.
    EXPECT_EQ(ColorAt(24), "b");
    EXPECT_EQ(ColorAt(60), "");
    EXPECT_GT(mix.Hear().Total(), 0.05f);

    EXPECT_TRUE(RunUntil([] { return ColorAt(40) == "g"; }));
    EXPECT_TRUE(RunUntil([&] { return ends == 1; }));
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(FullScreenVideoTest, InputSkipsOnlyASkippableVideoAndNeverReachesTheGame) {
    Play(movie, {.skippable = false});
    Input::InjectKey(Key::Escape, true);
    RunFrames();
    EXPECT_EQ(ends, 0);

    // Starting another video ends the running one and reports that within the call, even though it
    // could not be skipped.
    Play(movie);
    EXPECT_EQ(ends, 1);
    Input::InjectMouseButton(0, true);
    RunFrames();
    EXPECT_EQ(ends, 2);
    EXPECT_TRUE(Input::Pointers().empty());

    // The presses belonged to the videos, so their releases must stay hidden from the game as
    // well, though no video is playing by now.
    Input::InjectKey(Key::Escape, false);
    Input::InjectMouseButton(0, false);
    RunFrames();
    EXPECT_FALSE(Input::WasKeyReleased(Key::Escape) || Input::WasMouseReleased(0));
}

TEST_F(FullScreenVideoTest, ABadFileGivesOneErrorThatNamesItAndEnds) {
    const Testing::TempFolder folder;
    const std::string whole = Testing::ReadFile(movie);
    // In turn: a movie cut late, one cut early, plain garbage, a sound file without a picture, and
    // an empty file.
    for (const std::string& bad : {whole.substr(0, whole.size() * 3 / 4), whole.substr(0, 200), std::string(900, 'x'),
                                   Testing::MixListener::ToneFile(0.1), std::string()}) {
        log.Clear();
        Play(folder.Write("bad.mp4", bad));
        EXPECT_TRUE(RunUntil([] { return !FullScreenVideo::IsPlaying(); }));
        EXPECT_EQ(log.Count("bad.mp4"), 1) << bad.size();
    }
    EXPECT_EQ(ends, 5);
}

} // namespace
