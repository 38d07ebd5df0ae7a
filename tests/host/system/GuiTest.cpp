/*
 * Draws immediate-mode GUI from a component's OnGUI and judges it by the pixels read back, the
 * list of laid-out items and the clicks counted. Show installs the paint function and runs three
 * frames. The tests then change variables which that function captured by reference and run more
 * frames to see the effect.
 */
#include "host/system/Gui.h"

#include "host/input/Input.h"
#include "host/system/OverlayPass.h"
#include "host/system/Screen.h"
#include "host/system/Window.h"
#include "support/HostTest.h"

using namespace Host;

namespace {

class Painter : public Behaviour {
public:
    std::function<void()> paint;
    void OnGUI() override { paint(); }
};

class GuiTest : public Testing::HostTest {
protected:
    GuiTest() { Screen::SetNativeSize(320, 200); }

    static void Show(std::function<void()> paint) {
        SceneObject::Create("painter")->AddComponent<Painter>()->paint = [paint = std::move(paint)] {
            // Repaints the whole screen blue before each paint, so red left by an earlier frame is
            // not counted again.
            OverlayPass().Fill({0, 0, 320, 200}, Color::Blue());
            paint();
        };
        RunFrames(3);
    }

    /// How many pixels of the screen's top half are plainly red.
    static int RedPixels() {
        const Bytes pixels = Window::ReadPixels();
        int count = 0;
        // Rows come bottom first, so the top half is the second half of the buffer: at 320 by 200
        // with 4 bytes a pixel, it starts at byte 128000 of 256000.
        for (int i = pixels.Count() / 2; i < pixels.Count(); i += 4)
            count += pixels[i] > 128 && pixels[i + 2] < 128;
        return count;
    }
};

TEST_F(GuiTest, ALabelDrawsChineseGlyphsAtTheTopLeft) {
    std::string text = "一";
    Show([&] { Gui::Label({10, 10, 200, 50}, text, {.textColor = Color::Red(), .fontSize = 40}); });
    const int oneStroke = RedPixels();
    // The paint function holds text by reference, so the next frames draw three strokes instead of
    // one.
    text = "三";
    RunFrames(2);
    EXPECT_GT(oneStroke, 20);
    EXPECT_GT(RedPixels(), 2 * oneStroke);
}

TEST_F(GuiTest, AWindowSharesARowTakesClicksScrollsAndSurvivesFailingContent) {
    int clicks = 0;
    Vector2 scroll;
    Show([&] {
        Gui::Window(0, {0, 0, 320, 200}, "Log Window", {.background = Color(0, 0, 0, 0.5f)}, [&] {
            Gui::Row([&] {
                Gui::LayoutButton("关闭Log", 22);
                clicks += Gui::LayoutButton("+", 22);
            });
            scroll = Gui::ScrollView(scroll, {}, [] {
                for (int line = 0; line < 30; ++line)
                    Gui::LayoutLabel(fmt::format("line {} 日志", line), {.fontSize = 20});
                // Thrown only after all 30 labels, so they are already laid out when the content
                // fails.
                throw Error("broken content");
            });
        });
    });
    const Rect second = Gui::Items()[1].rect;
    EXPECT_EQ(Gui::Items()[0].rect.width, second.width);
    EXPECT_NEAR(second.XMax(), 320, 6);

    // Injected mouse positions count y from the bottom and item rectangles from the top, hence the
    // 200 - y.
    Input::InjectMouseMove({second.Center().x, 200 - second.Center().y});
    Input::InjectMouseButton(0, true);
    Input::InjectMouseButton(0, false);
    // Far beyond the 30 lines, so the view has to stop with the last one near the bottom edge.
    scroll.y = 1e6;
    RunFrames(3);
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(Gui::Items().back().rect.YMax(), 200, 10);
    EXPECT_TRUE(log.Contains("broken content"));
}

TEST_F(GuiTest, TheScreenFollowsTheResolutionWhichKeepsItsRatioToTheWindow) {
    Screen::SetResolution(160, 100);
    Screen::SetNativeSize(640, 200);
    // The resolution was half the native width of 320, so a native width of 640 gives 320; the
    // height stays 100.
    EXPECT_EQ(Screen::Width(), 320);
    EXPECT_EQ(Window::ReadPixels().Count(), 320 * 100 * 4);
}

} // namespace
