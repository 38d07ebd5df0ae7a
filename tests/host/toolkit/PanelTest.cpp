/*
 * Checks how panels sort their widgets into batches, draw them and clip them, and how shaders are
 * found for that. Tests change widgets or panels, let a frame run or draw a picture, and then look
 * at pixels, draw call counts or the vertices in the batch mesh. The first tests guard the fast
 * paths: an idle frame or a moved panel fills no batch, and a moved widget must end up exactly
 * where a full rebuild would put it. The rest covers depth, reparenting, clipping, masks, the
 * moving light and the shader cache.
 */
#include "host/object/Objects.h"
#include "host/object/Scene.h"
#include "host/render/Graphics.h"
#include "host/render/Texture.h"
#include "host/toolkit/ToolkitAssets.h"
#include "host/toolkit/layout/WidgetBounds.h"
#include "host/toolkit/panel/DrawBatch.h"
#include "host/toolkit/panel/UIShaderFinder.h"
#include "host/toolkit/widget/TextureWidget.h"
#include "support/ToolkitTest.h"

#include <bit>

using namespace Host;
using namespace Testing;

namespace {

class PanelTest : public ToolkitTest {
protected:
    // The region holds the centre in its first two numbers and the full size in the last two, so
    // {0, 0, 100, 200} reaches 50 to each side and 100 up and down. The default softness of 0
    // gives a hard edge.
    Handle<Panel> AddClip(const Vector4& region, const Handle<Component>& parent = nullptr, float softness = 0) {
        const auto panel = Add<Panel>({}, parent);
        panel->Clipping(Panel::ClipMode::SoftClip);
        panel->BaseClipRegion(region);
        panel->ClipSoftness({softness, softness});
        return panel;
    }
};

TEST_F(PanelTest, SpritesOfOneAtlasAreOneCallAndAnIdleFrameRebuildsNothing) {
    List<Handle<AtlasSprite>> sprites;
    for (int i = 0; i < 500; ++i) {
        // A grid of 25 columns and 20 rows. Images and depths are mixed on purpose: since both
        // images come from one atlas, neither may split the batch.
        sprites.Add(AddSprite(i % 2 ? "red" : "white", 4, 4, Vector2(i % 25, i / 25) * 4));
        sprites.back()->Depth(i % 7);
    }
    Draw();
    EXPECT_EQ(Graphics::DrawCallCount(), 1);

    // The counter covers every batch and keeps rising, so only the difference counts.
    const uint64_t fills = DrawBatch::FillCount();
    RunFrames(2);
    rootPanel->OwnTransform().Translate({0.5f, 0, 0});
    RunFrames();
    EXPECT_EQ(DrawBatch::FillCount(), fills) << "moving the whole panel moves only its renderer";

    const auto between = Add<TextureWidget>();
    between->MainTexture(Texture::White());
    // Depth 3 falls in the middle of the sprites' depths 0 to 6. The foreign texture cuts the
    // batch into the part below, itself and the part above, which makes three calls; once it is
    // gone the two parts have to join again.
    between->Depth(3);
    RunFrames();
    EXPECT_EQ(rootPanel->DrawCallCount(), 3);
    Objects::DestroyNow(between->GetSceneObject());
    RunFrames();
    EXPECT_EQ(rootPanel->DrawCallCount(), 1);
}

TEST_F(PanelTest, AWidgetThatOnlyMovesKeepsItsLooksAndItsNeighboursInTheBatch) {
    AddSprite("red", 10, 10, {-50, 0});
    const auto moving = AddSprite("white", 10, 10);
    Draw();
    // Each step moves the sprite by 20 units and it is only 10 wide, so the place it left must
    // turn black. The red neighbour shows that the others in the batch were not disturbed.
    for (int step = 1; step <= 3; ++step) {
        moving->OwnTransform().LocalPosition({step * 20.0f, 0, 0});
        const Picture picture = Draw();
        EXPECT_THAT(PixelAt(picture, step * 20, 0), Shows(Color::White())) << step;
        EXPECT_THAT(PixelAt(picture, step * 20 - 20, 0), Shows(Color::Black())) << step;
        EXPECT_THAT(PixelAt(picture, -50, 0), Shows(Color::Red())) << step;
    }

    // Moved and grown in one frame, then moved alone again with its new number of vertices.
    moving->OwnTransform().LocalPosition({0, 40, 0});
    moving->Width(40);
    Picture picture = Draw();
    // At 18 units from the centre only the new width of 40 covers the pixel; the old one ended at
    // 5.
    EXPECT_THAT(PixelAt(picture, 18, 40), Shows(Color::White()));
    EXPECT_THAT(PixelAt(picture, 60, 0), Shows(Color::Black()));
    // A move on its own must use the new vertex count and not the one from before the growth.
    moving->OwnTransform().LocalPosition({0, -40, 0});
    picture = Draw();
    EXPECT_THAT(PixelAt(picture, -18, -40), Shows(Color::White()));
    EXPECT_THAT(PixelAt(picture, 0, 40), Shows(Color::Black()));
    EXPECT_THAT(PixelAt(picture, -50, 0), Shows(Color::Red()));
}

/// A point as bits, so that equal means the same to the last bit.
std::array<uint32_t, 3> Bits(const Vector3& point) {
    // Comparing bits tells 0 from -0, which compare equal as floats, and unlike a Vector3 the
    // array of integers can be sorted.
    return {std::bit_cast<uint32_t>(point.x), std::bit_cast<uint32_t>(point.y), std::bit_cast<uint32_t>(point.z)};
}

TEST_F(PanelTest, ABatchPutsEachVertexWhereTheWidgetsWholeMatrixDoesWhetherItMovedTurnedOrGrew) {
    // Parent of the last three sprites. Its rotation mixes x and y in their matrices, so a plain
    // offset does not describe them.
    const auto turned = Add<Widget>({30, -20});
    turned->OwnTransform().LocalEulerAngles({0, 0, 30});
    List<Handle<AtlasSprite>> sprites;
    // The uneven positions make rounding visible: arithmetic done in another order would differ in
    // the last bits.
    for (int i = 0; i < 6; ++i)
        sprites.Add(
            AddSprite(i % 2 ? "red" : "white", 10 + i, 12, {i * 13.3f - 40, i * 7.1f}, i < 3 ? nullptr : turned));
    // The changes add up: each entry starts from the state the one before it left behind, so their
    // order matters. The first changes nothing and checks the initial fill.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"drawn", [] {}},
        {"one moved",
         [&] {
             sprites[0]->OwnTransform().LocalPosition({-51.7f, 3.3f, 0});
         }},
        {"all moved",
         [&] {
             for (const auto& sprite : sprites)
                 sprite->OwnTransform().Translate({0.37f, -1.9f, 0});
         }},
        {"their parent turned",
         [&] {
             turned->OwnTransform().LocalEulerAngles({0, 0, -47});
         }},
        {"one scaled",
         [&] {
             sprites[4]->OwnTransform().LocalScale({1.7f, 0.6f, 1});
         }},
        {"one grew and moved",
         [&] {
             sprites[1]->Width(31);
             sprites[1]->OwnTransform().Translate({5.1f, 2.2f, 0});
         }},
        {"the turned ones moved",
         [&] {
             turned->OwnTransform().Translate({-3.3f, 8.9f, 0});
         }},
        {"one gone", [&] { sprites[2]->OwnObject().SetActive(false); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        change();
        // The batch is brought up to date while drawing, so the mesh may be read only after this.
        Draw();
        std::vector<std::array<uint32_t, 3>> expected;
        for (const Handle<AtlasSprite>& sprite : sprites) {
            // An inactive sprite must leave no vertices behind, which the last change puts to the
            // test.
            if (!sprite->IsActiveAndEnabled())
                continue;
            // The mesh stores positions in the space of the root panel, so the expected ones go
            // through the widget's full matrix to that panel.
            const Matrix4x4 toPanel = WidgetBounds::Between(sprite->OwnTransform(), &rootPanel->OwnTransform());
            for (const Vector3& vertex : sprite->Geometry().verts)
                expected.push_back(Bits(toPanel.MultiplyPoint3x4(vertex)));
        }
        // The sprites share one atlas and one panel and so end up in a single batch, which is
        // found by its object's name.
        const auto batch = SceneObject::Find("Widget Batch")->GetComponent<BatchRenderer>();
        ASSERT_TRUE(batch);
        std::vector<std::array<uint32_t, 3>> drawn;
        for (const Vector3& position : batch->mesh->Positions())
            drawn.push_back(Bits(position));
        // Sorting makes the comparison independent of the order in the mesh. It checks where
        // vertices are and how many there are, not which sprite comes first.
        std::ranges::sort(expected);
        std::ranges::sort(drawn);
        EXPECT_EQ(drawn, expected);

        // The bounds are worked out anew on a copy, because doing so on the batch's own mesh would
        // overwrite the values under test.
        const Ref<Mesh> copy = batch->mesh->Copy();
        copy->RecalculateBounds();
        EXPECT_EQ(Bits(batch->mesh->LocalBounds().center), Bits(copy->LocalBounds().center));
        EXPECT_EQ(Bits(batch->mesh->LocalBounds().extents), Bits(copy->LocalBounds().extents));
    }
}

TEST_F(PanelTest, PanelDepthOutranksWidgetDepthAndDealsQueues) {
    const auto upper = Add<Panel>();
    upper->Depth(1);
    const auto red = AddSprite("red", 20, 20, {}, upper);
    AddSprite("white", 20, 20)->Depth(100);
    // Red wins with widget depth 0 against 100, because the panels' depths are compared first.
    EXPECT_THAT(PixelAt(Draw(), 0, 0), Shows(Color::Red()));
    // Queues are dealt in panel order: the root panel takes 3000 for its one draw call, and the
    // next panel starts at 3001.
    EXPECT_EQ(upper->startingRenderQueue, 3001);

    upper->Depth(-1);
    EXPECT_THAT(PixelAt(Draw(), 0, 0), Shows(Color::White()));
    upper->queueMode = Panel::QueueMode::Explicit;
    upper->startingRenderQueue = 3100;
    RunFrames();
    EXPECT_EQ(red->DynamicMaterial()->RenderQueue(), 3100);
    // With depth -1 the explicit panel now comes first. It keeps its 3100 for one call, and the
    // root panel goes on from there.
    EXPECT_EQ(rootPanel->startingRenderQueue, 3101);
}

TEST_F(PanelTest, WidgetsFollowReparentingAlphaAndTheEndOfTheirPanel) {
    const auto panel = Add<Panel>();
    const auto sprite = AddSprite("white", 20, 20);
    panel->Alpha(0.5f);
    Draw();
    sprite->OwnTransform().SetParent(panel->GetTransform());
    // White at an alpha of 0.5 over the black background gives gray, so the sprite has taken on
    // the alpha of its new panel.
    EXPECT_THAT(PixelAt(Draw(), 0, 0), Shows(Color::Gray()));
    panel->OwnObject().SetActive(false);
    EXPECT_THAT(PixelAt(Draw(), 0, 0), Shows(Color::Black()));
    panel->OwnObject().SetActive(true);
    EXPECT_THAT(PixelAt(Draw(), 0, 0), Shows(Color::Gray()));
    // Only the panel component goes; its object and the sprite beneath it remain. The sprite then
    // falls to the root panel and is drawn at full alpha again.
    Objects::DestroyNow(panel);
    EXPECT_THAT(PixelAt(Draw(), 0, 0), Shows(Color::White()));
    EXPECT_EQ(sprite->OwnPanel(), rootPanel);
}

TEST_F(PanelTest, NestedRegionsClipSoftlyAndCull) {
    const auto outer = AddClip({0, 0, 100, 200}, nullptr, 20);
    const auto inner = AddClip({0, 0, 200, 60}, outer);
    AddSprite("white", 200, 200, {}, inner);
    const auto away = AddSprite("red", 10, 10, {0, 80}, inner);
    // The inner region ends at y = 30, hard, so 29 is white and 30 is black. The outer one ends at
    // x = 50 and fades over 20 units, so 10 units from the edge half of the white is left.
    const Picture picture = Draw();
    EXPECT_THAT(PixelAt(picture, 0, 29), Shows(Color::White()));
    EXPECT_THAT(PixelAt(picture, 0, 30), Shows(Color::Black()));
    EXPECT_THAT(PixelAt(picture, 40, 0), Shows(Color::Gray(), 10));
    EXPECT_THAT(PixelAt(picture, 51, 0), Shows(Color::Black()));
    // The sprite covers 75 to 85 in height and lies wholly outside the inner region, so it is
    // culled and not merely clipped.
    EXPECT_FALSE(away->IsVisible());

    away->Depth(1);
    // Scrolling by -80 brings the culled sprite to the centre. It must become visible again, and
    // depth 1 puts it above the white one.
    inner->ScrollTo({0, -80, 0});
    EXPECT_THAT(PixelAt(Draw(), 0, 0), Shows(Color::Red()));
}

TEST_F(PanelTest, ATextureMasksThePanel) {
    Picture mask(2, 1);
    // Only the right pixel is made opaque. Stretched over the region, the mask hides x from -50 to
    // 0 and shows 0 to 50; point filtering keeps the border between them sharp.
    mask.At(1, 0) = {255, 255, 255, 255};
    const auto panel = AddClip({0, 0, 100, 100});
    panel->Clipping(Panel::ClipMode::TextureMask);
    panel->ClipTexture(New<Texture>(mask));
    panel->ClipTexture()->filter = TextureFilter::Point;
    AddSprite("white", 200, 200, {}, panel);
    const Picture picture = Draw();
    EXPECT_THAT(PixelAt(picture, -25, 0), Shows(Color::Black()));
    EXPECT_THAT(PixelAt(picture, 25, 0), Shows(Color::White()));
    // The mask does not reach past the region, which ends at y = 50.
    EXPECT_THAT(PixelAt(picture, 25, 60), Shows(Color::Black()));
}

TEST_F(PanelTest, TheLightSweepsInsideAClippedPanel) {
    // The sprite covers -20 to 80, but the region cuts it off at 50.
    const auto sprite = AddSprite("red", 100, 40, {30, 0}, AddClip({0, 0, 100, 100}));
    RunFrames();
    sprite->effectType(UIBasicSprite::EffectType::LightMove);
    EXPECT_THAT(PixelAt(Draw(), 30, 0), Shows(Color::Red()));
    sprite->lightProcess(0.5f);
    const Picture picture = Draw();
    EXPECT_EQ(sprite->DynamicMaterial()->ShaderName(), "Unlit/Additive UVMove 1");
    // Halfway through, the light stands over the sprite's middle. It has not touched x = -15, and
    // at 55 it must be clipped together with the sprite.
    EXPECT_THAT(PixelAt(picture, 30, 0), Shows(Color::White(), 10));
    EXPECT_THAT(PixelAt(picture, -15, 0), Shows(Color::Red()));
    EXPECT_THAT(PixelAt(picture, 55, 0), Shows(Color::Black()));
    sprite->effectType(UIBasicSprite::EffectType::None);
    EXPECT_THAT(PixelAt(Draw(), 30, 0), Shows(Color::Red()));
}

TEST_F(PanelTest, EveryKnownShaderLoadsAndCompiles) {
    // Stops the test if the list changes its size, so an empty list cannot pass the loop
    // unnoticed. Adding a shader means changing this number.
    ASSERT_EQ(UIShaderFinder::KnownNames().Count(), 52);
    for (const std::string& name : UIShaderFinder::KnownNames()) {
        const Ref<Shader> shader = UIShaderFinder::Find(name);
        ASSERT_TRUE(shader) << name;
        EXPECT_EQ(shader->ShaderName(), name);
        EXPECT_TRUE(shader->IsSupported()) << name;
    }
}

TEST_F(PanelTest, ShadersAreAskedForByPathOnce) {
    EXPECT_EQ(UIShaderFinder::GetShaderPathByName("Hidden/Unlit/Transparent Colored 2"),
              "Assets&Resources&shader&UI&VelumShaders&Unlit - Transparent Colored 2.shader");
    // This path does not follow the pattern of the one above: the name's "UI_mask" leads to
    // "UI_Mask", so a path cannot simply be derived from the name.
    EXPECT_EQ(UIShaderFinder::GetShaderPathByName("UE/UI/UI_mask"), "Assets&Resources&shader&UI&UI_Mask.shader");
    EXPECT_FALSE(UIShaderFinder::Find("Hidden/Unlit/Additive UVMove 1"));

    int loads = 0;
    // The loader is shared by the whole toolkit, so it is kept here and put back below for the
    // lookups that need real shaders.
    const auto engineLoader = ToolkitAssets::shaderLoader;
    // Counts the call and answers with no shader. The second lookup must not ask again, so a
    // failed search is remembered too, until the cache is cleared.
    ToolkitAssets::shaderLoader = [&](const std::string&) { return ++loads, Ref<Shader>(); };
    UIShaderFinder::Find("Unlit/Text");
    UIShaderFinder::Find("Unlit/Text");
    EXPECT_EQ(loads, 1);
    UIShaderFinder::ClearCache();
    UIShaderFinder::Find("Unlit/Text");
    EXPECT_EQ(loads, 2);
    ToolkitAssets::shaderLoader = engineLoader;

    // A shader that has been unloaded since is loaded again.
    const Ref<Shader> first = UIShaderFinder::Find("Unlit/Additive UVMove");
    ASSERT_TRUE(first);
    EXPECT_EQ(UIShaderFinder::GetShaderPathByName("Unlit/Additive UVMove"),
              "Assets&Resources&shader&UI&Unlit - Additive UVMove.shader");
    // The cache may still hold this shader, so a lookup has to notice that it was destroyed before
    // handing it out.
    Objects::DestroyNow(first);
    const Ref<Shader> again = UIShaderFinder::Find("Unlit/Additive UVMove");
    ASSERT_TRUE(again);
    EXPECT_NE(again, first);
}

} // namespace
