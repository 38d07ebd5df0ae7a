/*
 * Builds one scene with many toolkit controls from a template and an atlas painted in code, then
 * checks it as a whole. The fixture fills in the parts that need live state, such as chat lines, a
 * scrolled list and a focused input field. One test draws it on a wide and on a squarer screen and
 * saves both pictures; the other checks that a tick without changes allocates no memory.
 */
#include "host/asset/BuiltInStore.h"
#include "host/object/Scene.h"
#include "host/object/Template.h"
#include "host/toolkit/ToolkitTicker.h"
#include "host/toolkit/control/InputField.h"
#include "host/toolkit/layout/ScreenAnchor.h"
#include "host/toolkit/scroll/ScrollView.h"
#include "host/toolkit/text/TextList.h"
#include "support/Content.h"
#include "support/CountAllocations.h"
#include "support/ToolkitTest.h"

using namespace Host;
using namespace Testing;

namespace {

/// Paints the pictures that data/Gallery.template lists.
std::string PaintAtlas() {
    Picture picture(128, 128, {255, 255, 255, 0});
    // `shade` gets the position from the cell's centre, y up, and answers a colour whose alpha is the coverage.
    const auto paint = [&](int left, int top, int width, int height, const std::function<Color(Vector2)>& shade) {
        // Starts one pixel before the cell and ends one after it. Clamping repeats the edge pixel
        // there, so texture filtering at a cell's border does not pick up its surroundings. Cells
        // therefore need a free pixel on each side.
        for (int y = -1; y <= height; ++y) {
            for (int x = -1; x <= width; ++x) {
                const Vector2 inside(Math::Clamp(x, 0, width - 1) + 0.5f, Math::Clamp(y, 0, height - 1) + 0.5f);
                // Cells are given from the top, while the picture's rows count from the bottom:
                // with top 2, the first row of a cell lands in row 125.
                picture.At(left + x, 127 - top - y) =
                    Color32(shade({inside.x - width / 2.0f, height / 2.0f - inside.y}));
            }
        }
    };
    // Distance to the edge of a rounded box, positive inside. For half size 14 and radius 10, the
    // centre gives beyond = (-4, -4) and a depth of 10 + 4 = 14; the point (14, 0) gives beyond =
    // (10, -4) and a depth of 0.
    const auto depthIn = [](Vector2 p, Vector2 half, float radius) {
        const Vector2 beyond = Vector2::Abs(p) - half + Vector2::One() * radius;
        return radius - Vector2::Max(beyond, {}).Magnitude() - Math::Min(Math::Max(beyond.x, beyond.y), 0);
    };
    // Adding a half puts the edge in the middle of a one-pixel ramp: depth -0.5 is clear, 0 is
    // half covered and 0.5 is solid.
    const auto white = [](float depth) { return Color::White().WithAlpha(depth + 0.5f); };
    paint(2, 2, 60, 60, [](Vector2 p) {
        // The two signs split the diamond into four facets with offsets 0, 0.15, 0.25 and 0.4. The
        // factor 0.7 is about 1 / √2, because |x| + |y| grows by √2 per pixel across a slanted
        // edge.
        const float facet = (p.x < 0 ? 0.15f : 0) + (p.y > 0 ? 0.25f : 0);
        return Color(0.35f + facet, 0.15f + facet, 0.7f + facet * 0.7f, (29 - std::abs(p.x) - std::abs(p.y)) * 0.7f);
    });
    paint(66, 2, 60, 60, [&](Vector2 p) { return white(29 - p.Magnitude()); });
    paint(2, 66, 28, 28, [&](Vector2 p) { return white(depthIn(p, {14, 14}, 10)); });
    paint(34, 66, 28, 28, [&](Vector2 p) {
        const float depth = depthIn(p, {14, 14}, 8);
        return Color::Lerp({1, 0.8f, 0.36f}, {0.3f, 0.22f, 0.15f}, depth - 2.5f).WithAlpha(depth + 0.5f);
    });
    // A quarter ring around the cell's lower right corner, with radius 22 and about 5 pixels of
    // thickness to either side.
    paint(66, 66, 28, 28, [&](Vector2 p) { return white(5 - std::abs((p - Vector2(14, -14)).Magnitude() - 22)); });
    paint(100, 68, 16, 16,
          [](Vector2 p) { return p.x * p.y > 0 ? Color(0.3f, 0.78f, 0.5f) : Color(0.15f, 0.4f, 0.3f); });
    paint(2, 98, 12, 12, [&](Vector2 p) { return white(depthIn(p, {6, 6}, 5)); });
    paint(34, 98, 16, 24, [&](Vector2 p) { return white(2 - std::abs(depthIn(p, {6, 10}, 5))); });
    paint(66, 98, 16, 24, [&](Vector2 p) { return white(depthIn(p, {2, 12}, 2)); });
    const Bytes file = picture.EncodePng();
    return {file.begin(), file.end()};
}

class GalleryTest : public ToolkitTest {
protected:
    GalleryTest() : ToolkitTest(1280, 720) {
        root->fitWidth = true;
        gallery = BuiltInStore::Load<Template>("Gallery")->Instantiate(root->GetTransform())->GetTransform();
        Part<Widget>("Sprites/Gray")->SetGray(true);
        Part<Widget>("Sprites/Highlight")->SetHighlight(true);
        Part<Widget>("Sprites/Lowlight")->SetLowlight(true);
        for (const char* line : {"This line has scrolled away.", "[6ab8ff]Aria:[-] anyone for the caves tonight?",
                                 "[ffcc5c]系统：[-]你获得了[4dc780]水晶 x3，已经放入背包，请及时查收。",
                                 "[6ab8ff]Bram:[-] count me in!", "[6ab8ff]Aria:[-] meet at the gate."})
            Part<TextList>("Text/Chat")->Add(line);
        // The controls get two frames to start and lay themselves out before the list is scrolled
        // and the field takes the focus.
        RunFrames(2);
        Part<ScrollView>("Controls/List")->SetDragAmount(0, 0.3f);
        Part<InputField>("Controls/Input")->IsSelected(true);
    }

    template <class T>
    Handle<T> Part(std::string_view path) const {
        return gallery->Find(path)->GetComponent<T>();
    }

    // As a member, this is ready before the constructor's body loads the template from it. The
    // gem's area counts y from the bottom: 128 - 2 - 60 = 66 for the cell painted at top 2.
    TestContent content{
        {{"Gallery.template", ReadFile(SourcePath("tests/host/toolkit/data/Gallery.template"))},
         {"Gallery.png", PaintAtlas()},
         {"Gem.asset", R"({"class": "SpriteImage", "texture": "Gallery.png", "area": [2, 66, 60, 60]})"}}};
    Handle<Transform> gallery;
};

TEST_F(GalleryTest, FillsScreensOfEitherShape) {
    const Color backdrop(0.06f, 0.08f, 0.13f);
    const Picture wide = Draw();
    TestScreen::Save(wide, "toolkit-1280x720");
    EXPECT_THAT(wide.At(0, 0), Shows(backdrop));
    EXPECT_THAT(wide.At(40, 300), Shows({0.13f, 0.16f, 0.24f}));

    const TestScreen tablet(1024, 768);
    // Enabling the anchor makes it place the title again for the new screen. With 1280 units
    // across, 768 pixels are 960 units high, so the top edge is at 480 and the title sits 50 units
    // below it.
    Part<ScreenAnchor>("Title")->Enabled(true);
    const Picture square = Draw();
    TestScreen::Save(square, "toolkit-1024x768");
    EXPECT_THAT(square.At(1023, 767), Shows(backdrop));
    EXPECT_THAT(gallery->Find("Title")->LocalPosition(), IsAt(0, 430, 0));
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(GalleryTest, AnIdleTickAllocatesNothing) {
    camera->Enabled(false);
    // These frames let buffers and caches reach their final size, so that the count covers just
    // the two ticks called by hand.
    RunFrames(30);
    const int64_t before = Allocations();
    ToolkitTicker::Tick();
    ToolkitTicker::LateTick();
    EXPECT_EQ(Allocations(), before);
}

} // namespace
