// The debug views of the ground, as the camera sees them from above.

#include "SceneTest.h"

#include "collision/terrain/UETerrain.h"
#include "collision/terrain/UETerrainDebugParam.h"

using namespace RUDavado;
using namespace Testing;

namespace {

class DebugViewTest : public SceneTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(Enter(TestMap("Vale")));
        // The camera is 6 m up and half a metre back from the origin, which keeps its line of
        // sight just off the vertical.
        Look({0, 6, -0.5f}, {});
    }

    /// Those of the middle half of the screen.
    static int CountPixels(const Picture& picture, bool (*counts)(Color32)) {
        int found = 0;
        for (int y = kSize / 4; y < kSize * 3 / 4; ++y) {
            for (int x = kSize / 4; x < kSize * 3 / 4; ++x)
                found += counts(picture.At(x, y));
        }
        return found;
    }
    // Pure green passes here but fails IsLit, which wants all three channels; white passes IsLit
    // and fails here on its red.
    static bool IsGreen(Color32 c) { return c.g > 128 && c.r < 64 && c.b < 64; }
    static bool IsLit(Color32 c) { return c.r > 64 && c.g > 64 && c.b > 64; }
};

TEST_F(DebugViewTest, TheGroundsGridIsDrawnAroundThePlayerUntilItIsSwitchedOff) {
    scene->Terrain()->DebugParam()->Width = 0.1f;
    // The call is a toggle: this first one returns true and switches the grid on, and the same
    // call at the end returns false and switches it off.
    EXPECT_TRUE(scene->DebugTerrainColliderLine(2));
    RunFrames(2);
    EXPECT_EQ(CountPixels(Draw(), IsGreen), 0) << "nothing before the first position";
    UEScene::IsDebug = false;
    scene->UpdateDebugColliderLine({0.5f, 0, 0.5f});
    RunFrames(2);
    EXPECT_EQ(CountPixels(Draw(), IsGreen), 0) << "nothing while the scene's switch is off";
    // The switch is static and outlives this scene. Only EXPECTs stand between clearing and
    // setting it, so no failed check can return early and leave it off for later tests.
    UEScene::IsDebug = true;
    RunFrames(2);
    EXPECT_EQ(CountPixels(Draw(), IsGreen), 0) << "nor afterwards, for what was asked while it was off";

    scene->UpdateDebugColliderLine({0.5f, 0, 0.5f});
    RunFrames(2);
    const Picture grid = Draw();
    TestScreen::Save(grid, "ground-grid");
    // Five lines each way, 1 m apart, from x and z = -2 to 2.
    const int green = CountPixels(grid, IsGreen);
    EXPECT_GT(green, 200);
    EXPECT_TRUE(IsGreen(PixelAt(grid, {1, 0, 2}))) << "a crossing of the grid";
    EXPECT_FALSE(IsGreen(PixelAt(grid, {1.5f, 0, 1.5f}))) << "the middle of a cell";

    EXPECT_FALSE(scene->DebugTerrainColliderLine(2));
    RunFrames(2);
    EXPECT_EQ(CountPixels(Draw(), IsGreen), 0);
}

TEST_F(DebugViewTest, ThePatchOfGroundIsShownCutToItsSquare) {
    RunFrames(2);
    EXPECT_EQ(CountPixels(Draw(), IsLit), 0);
    // Reaching 1.5 m each way from 0.5, the square runs from -1 to 2 in x and z. The point (1.8,
    // -0.8) is inside it near a corner, but about 1.84 m from the centre, so a round patch would
    // miss it; x = 2.3 is outside.
    scene->Terrain()->CreateFilterMesh({0.5f, 0, 0.5f}, 1.5f);
    RunFrames(2);
    const Picture patch = Draw();
    TestScreen::Save(patch, "ground-patch");
    EXPECT_TRUE(IsLit(PixelAt(patch, {0.5f, 0, 0.5f})));
    EXPECT_TRUE(IsLit(PixelAt(patch, {1.8f, 0, -0.8f})));
    EXPECT_FALSE(IsLit(PixelAt(patch, {2.3f, 0, 0.5f}))) << "beyond the square";
}

} // namespace
