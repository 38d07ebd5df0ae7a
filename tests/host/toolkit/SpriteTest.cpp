/*
 * Checks sprites by the geometry, colours and materials they end up with, and beside them anchors,
 * bounds, the pool of geometry lists and script access. The fixture spawns sprites from saved
 * fields and reads their vertices back as text after a frame has run, so that changed properties
 * have reached the geometry. Many expected numbers follow from the "frame" picture: 32 by 32
 * pixels with borders of 3 left, 4 right and 2 above and below, spread over 100 by 60 units. The
 * texture loader and the safe inset are static and outlive a test, so the test that sets one puts
 * it back.
 */
#include "host/object/Scene.h"
#include "host/render/Texture.h"
#include "host/toolkit/ToolkitAssets.h"
#include "host/toolkit/layout/ScreenAnchor.h"
#include "host/toolkit/layout/WidgetBounds.h"
#include "host/toolkit/panel/UIShaderFinder.h"
#include "host/toolkit/widget/ImageSprite.h"
#include "support/Content.h"
#include "support/ScriptFixture.h"
#include "support/ToolkitTest.h"

#include <fmt/format.h>
#include <functional>
#include <set>

using namespace Host;
using namespace Testing;

namespace {

using Kind = UIBasicSprite::Type;
using Fill = UIBasicSprite::FillDirection;

class SpriteTest : public ToolkitTest {
protected:
    /// A "frame" sprite from (0, 0) to (100, 60), with further saved fields.
    Handle<AtlasSprite> Make(Kind kind, const std::string& fields = "") {
        // The fields are pasted into the JSON right after the pivot, so they must start with a
        // comma. They may repeat a key that is already there, such as mHeight or mSpriteName; the
        // tests count on the later value winning. The atlas and the kind are set on the live
        // sprite afterwards.
        const auto sprite = Spawn(R"({"components": [{"class": "AtlasSprite", "mSpriteName": "frame", "mHeight": 60,
                                      "mPivot": "BottomLeft")" +
                                      fields + "}]}",
                                  root->GetTransform())
                                ->GetComponent<AtlasSprite>();
        sprite->CurrentAtlas(atlas);
        sprite->type(kind);
        return sprite;
    }

    /// The quad's corners as "x,y x,y x,y x,y"; for UVs, in pixels of the atlas.
    static std::string Quad(const Handle<AtlasSprite>& sprite, int index, bool uvs = false) {
        RunFrames();
        std::string text;
        // Each quad is four consecutive vertices, which run bottom left, top left, top right,
        // bottom right in a plain sprite.
        for (int i = index * 4; i < index * 4 + 4; ++i) {
            const Vector2 corner = uvs ? sprite->Geometry().uvs[i] * 64 : sprite->Geometry().verts[i].XY();
            // Rounding to hundredths hides float noise, and adding 0.0f turns a negative zero into
            // a plain one, which would otherwise print as "-0" and spoil the comparison.
            text += fmt::format("{}{:.3g},{:.3g}", text.empty() ? "" : " ", Math::Round(corner.x * 100) / 100 + 0.0f,
                                Math::Round(corner.y * 100) / 100 + 0.0f);
        }
        return text;
    }

    /// Adds sprites over the picture of "frame" with other borders: "ledge" (left 5, right 4, top 6, bottom 1),
    /// "rim" (4 on each side, nothing inside) and "bar" (8 by 3, one pixel high inside).
    void AddOddBorders() {
        // The setter is given the whole list, so a copy is extended and handed back; "frame" must
        // stay in it.
        List<SpriteRecord> sprites = atlas->Sprites();
        sprites.Add({"ledge", 0, 32, 32, 32, 5, 4, 6, 1});
        sprites.Add({"rim", 0, 32, 8, 8, 4, 4, 4, 4});
        sprites.Add({"bar", 0, 32, 8, 3, 0, 0, 1, 1});
        atlas->Sprites(sprites);
    }

    static int QuadCount(const Handle<AtlasSprite>& sprite) {
        RunFrames();
        // Every count also checks that each vertex has its colour.
        EXPECT_EQ(sprite->Geometry().cols.size(), sprite->Geometry().verts.size());
        return sprite->Geometry().verts.Count() / 4;
    }
};

// Sliced quads come column by column from the left, each from the bottom up, so index 4 is the
// centre: 3 to 96 across and 2 to 58 up. A tile is the picture without its borders, 25 by 28
// pixels, so 100 by 60 units take 4 columns and 3 rows. The last row has 60 - 56 = 4 units left
// and shows 4 pixels of the tile instead of squeezing it.
TEST_F(SpriteTest, EachKindBuildsItsQuads) {
    // The default fill turns about the centre: half of it gives two quarters on the left, or on
    // the right when inverted, while a full one is a single quad. A partial Radial90 or Radial180
    // quad can collapse to a triangle by giving two corners the same point, as with (100, 60) in
    // the half-filled Radial90.
    const struct {
        Kind kind;
        const char* fields;
        // Counts add up by part. With the left side invisible and the top tiled, the left column
        // goes, the middle one has 1 + 1 + 4 quads, as 93 units take four tiles of 25, and the
        // right one has 3: 9 in all. The last top tile is 18 units wide, so its UVs stop at 3 + 18
        // = 21.
        int count;
        // Mirrored kinds repeat the whole set for each half or quarter. MirroredSliced has 2 * 9
        // quads, and index 13 is the centre of the right half, where the borders change sides: 4
        // on the left, 3 on the right. Index 31 of MirroredCrossSliced is the centre of its fourth
        // quarter, 27 + 4.
        int index;
        const char* corners;
        // A flip keeps the corner order and runs the UVs backwards. In a sliced sprite the borders
        // change sides too, so the first column is 4 wide instead of 3. MirroredSliced gives the
        // same quad 13 with and without a vertical flip.
        const char* uvs;
    } cases[] = {
        {Kind::Simple, R"(, "mFlip": "Vertically")", 1, 0, "0,0 0,60 100,60 100,0", "0,32 0,0 32,0 32,32"},
        {Kind::Sliced, "", 9, 4, "3,2 3,58 96,58 96,2", "3,2 3,30 28,30 28,2"},
        {Kind::Sliced, R"(, "mFlip": "Horizontally", "centerType": "Invisible")", 8, 0, "0,0 0,2 4,2 4,0",
         "32,0 32,2 28,2 28,0"},
        {Kind::Tiled, "", 12, 11, "75,56 75,60 100,60 100,56", "3,2 3,6 28,6 28,2"},
        {Kind::Tiled, R"(, "mFlip": "Horizontally")", 12, 11, "75,56 75,60 100,60 100,56", "28,2 28,6 3,6 3,2"},
        {Kind::Tiled, R"(, "mFlip": "Vertically")", 12, 11, "75,56 75,60 100,60 100,56", "3,30 3,26 28,26 28,30"},
        {Kind::Rect, R"(, "mFillAmountXMin": 0.25, "mFillAmountXMax": 0.75)", 1, 0, "25,0 25,60 75,60 75,0",
         "8,0 8,32 24,32 24,0"},
        {Kind::Rect, R"(, "mFillAmountXMax": 0.5, "mFillAmountYMin": 0.5)", 1, 0, "0,30 0,60 50,60 50,30",
         "0,16 0,32 16,32 16,16"},
        {Kind::Filled, R"(, "mFillDirection": "Horizontal", "mFillAmount": 0.25, "mInvert": true)", 1, 0,
         "75,0 75,60 100,60 100,0", "24,0 24,32 32,32 32,0"},
        {Kind::Filled, "", 1, 0, "0,0 0,60 100,60 100,0", "0,0 0,32 32,32 32,0"},
        {Kind::Filled, R"(, "mFillDirection": "Vertical", "mFillAmount": 0.25)", 1, 0, "0,0 0,15 100,15 100,0",
         "0,0 0,8 32,8 32,0"},
        {Kind::Filled, R"(, "mFillAmount": 0.5)", 2, 1, "0,30 0,60 50,60 50,30", "0,16 0,32 16,32 16,16"},
        {Kind::Filled, R"(, "mFillAmount": 0.5, "mInvert": true)", 2, 0, "50,30 50,60 100,60 100,30",
         "16,16 16,32 32,32 32,16"},
        {Kind::Filled, R"(, "mFillAmount": 0.5, "mInvert": true)", 2, 1, "50,0 50,30 100,30 100,0",
         "16,0 16,16 32,16 32,0"},
        {Kind::Filled, R"(, "mFillDirection": "Radial90", "mFillAmount": 0.5)", 1, 0, "0,0 100,60 100,60 100,0",
         "0,0 32,32 32,32 32,0"},
        {Kind::Filled, R"(, "mFillDirection": "Radial180", "mFillAmount": 0.25)", 1, 0, "0,0 0,60 0,60 50,0",
         "0,0 0,32 0,32 16,0"},
        {Kind::Filled, R"(, "mFillDirection": "Radial180", "mFillAmount": 0.25, "mInvert": true)", 1, 0,
         "50,0 100,60 100,60 100,0", "16,0 32,32 32,32 32,0"},
        {Kind::Advanced, R"(, "leftType": "Invisible", "topType": "Tiled")", 9, 5, "78,58 78,60 96,60 96,58",
         "3,30 3,32 21,32 21,30"},
        {Kind::Advanced, R"(, "bottomType": "Invisible")", 6, 0, "0,2 0,58 3,58 3,2", "0,2 0,30 3,30 3,2"},
        {Kind::Advanced, R"(, "leftType": "Tiled")", 10, 2, "0,30 0,58 3,58 3,30", "0,2 0,30 3,30 3,2"},
        {Kind::Advanced, R"(, "mFlip": "Vertically")", 9, 0, "0,0 0,2 3,2 3,0", "0,32 0,30 3,30 3,32"},
        {Kind::MirroredSimple, "", 2, 1, "50,0 50,60 100,60 100,0", "32,0 32,32 0,32 0,0"},
        {Kind::MirroredSliced, "", 18, 13, "54,2 54,58 97,58 97,2", "28,2 28,30 3,30 3,2"},
        {Kind::MirroredSliced, R"(, "mFlip": "Vertically")", 18, 13, "54,2 54,58 97,58 97,2", "28,2 28,30 3,30 3,2"},
        {Kind::MirroredCrossSimple, "", 4, 1, "0,30 0,0 50,0 50,30", "0,0 0,32 32,32 32,0"},
        {Kind::MirroredCrossSliced, "", 36, 31, "54,2 54,28 97,28 97,2", "28,30 28,2 3,2 3,30"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(fmt::format("kind {}{}", static_cast<int>(test.kind), test.fields));
        const auto sprite = Make(test.kind, test.fields);
        EXPECT_EQ(QuadCount(sprite), test.count);
        EXPECT_EQ(Quad(sprite, test.index), test.corners);
        EXPECT_EQ(Quad(sprite, test.index, true), test.uvs);
    }

    const auto bar = Make(Kind::Filled, R"(, "mFillDirection": "Horizontal", "mFillAmount": 0.25)");
    EXPECT_EQ(Quad(bar, 0), "0,0 0,60 25,60 25,0");
    bar->invert(true);
    EXPECT_EQ(Quad(bar, 0), "75,0 75,60 100,60 100,0") << "turning the fill's end around rebuilds it";
}

// Fills crop the picture and do not squeeze it: going from a half to a quarter moves the right
// edge from 50 to 25 and its UV from 16 to 8.
TEST_F(SpriteTest, AChangedPropertyRebuildsADrawnSprite) {
    const struct {
        const char* change;
        std::function<void(AtlasSprite&)> apply;
        const char* corners;
        const char* uvs;
    } cases[] = {
        {"kind", [](AtlasSprite& sprite) { sprite.type(Kind::Simple); }, "0,0 0,60 100,60 100,0",
         "0,0 0,32 32,32 32,0"},
        {"flip", [](AtlasSprite& sprite) { sprite.flip(UIBasicSprite::Flip::Horizontally); }, "0,0 0,60 50,60 50,0",
         "32,0 32,32 16,32 16,0"},
        {"direction", [](AtlasSprite& sprite) { sprite.fillDirection(Fill::Vertical); }, "0,0 0,30 100,30 100,0",
         "0,0 0,16 32,16 32,0"},
        {"amount", [](AtlasSprite& sprite) { sprite.fillAmount(0.25f); }, "0,0 0,60 25,60 25,0", "0,0 0,32 8,32 8,0"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.change);
        const auto sprite = Make(Kind::Filled, R"(, "mFillDirection": "Horizontal", "mFillAmount": 0.5)");
        // This forces a first build before the change. Without it, a setter that asks for no
        // rebuild would still pass, because the first build would already use the new value.
        ASSERT_EQ(Quad(sprite, 0), "0,0 0,60 50,60 50,0");
        test.apply(*sprite);
        EXPECT_EQ(Quad(sprite, 0), test.corners);
        EXPECT_EQ(Quad(sprite, 0, true), test.uvs);
    }
}

TEST_F(SpriteTest, OddBordersAndTilesKeepTheirSides) {
    AddOddBorders();
    // The four borders all differ, so a mixed-up side shows. Flipped, the 6 units lie at the
    // bottom and the 1 unit at the top, from 59 to 60.
    const auto sliced = Make(Kind::Sliced, R"(, "mSpriteName": "ledge", "mFlip": "Vertically")");
    EXPECT_EQ(Quad(sliced, 0), "0,0 0,6 5,6 5,0") << "the top border comes first once flipped";
    EXPECT_EQ(Quad(sliced, 2), "0,59 0,60 5,60 5,59");

    // Borders of 4 leave 12 by 4 units inside 20 by 12. The centre tile has no size and counts as
    // 1 by 1, which gives 48 tiles beside the 8 border quads.
    const auto rim = Make(Kind::Advanced, R"(, "mSpriteName": "rim", "mWidth": 20, "mHeight": 12,
                                            "centerType": "Tiled")");
    EXPECT_EQ(QuadCount(rim), 8 + 12 * 4) << "tiles of nothing are one pixel";
    EXPECT_EQ(QuadCount(Make(Kind::Tiled, R"(, "mSpriteName": "bar")")), 0) << "tiles one pixel high";

    const auto picture = New<SpriteImage>();
    picture->texture = atlas->MainTexture();
    picture->area = {0, 0, 8, 8};
    // Eight pixels at this size make 16 units, so 100 units need 7 columns and 60 units need 4
    // rows, both rounded up.
    picture->pixelSize = 2;
    const auto image = Add<ImageSprite>();
    image->Image(picture);
    image->Pivot(WidgetPivot::BottomLeft);
    image->SetDimensions(100, 60);
    image->type(Kind::Tiled);
    RunFrames();
    EXPECT_EQ(image->Geometry().verts.Count(), 4 * 7 * 4) << "tiles of 16 units";
}

TEST_F(SpriteTest, TheLightMaterialTakesTheSpritesLightFields) {
    const auto glow = New<Texture>(Picture(2, 2));
    // The loader captures a local texture by reference, so it has to be cleared before this test
    // returns.
    ToolkitAssets::textureLoader = [&](const std::string& path) { return path == "Glow" ? glow : nullptr; };
    const auto sprite = Make(Kind::Simple, R"(, "mEffectType": "LightMove", "mLightIntensity": 2,
                                             "mLightColor": [0.5, 0.25, 1, 1])");
    RunFrames();
    // The reference is kept across the changes below: the setters must update this same material,
    // not replace it.
    Ref<Material> material = sprite->CurrentMaterial();
    ASSERT_TRUE(material);
    EXPECT_EQ(material->ShaderName(), "Unlit/Additive UVMove");
    EXPECT_EQ(material->GetVector("_LightParam"), Vector4(0, 0.3f, 0.5f, 0));
    // The intensity scales all four channels, alpha included: 2 * (0.5, 0.25, 1, 1).
    EXPECT_EQ(material->GetColor("_tintColor"), Color(1, 0.5f, 2, 2));

    sprite->lightUse01Alpha(true);
    sprite->lightIntensity(0.5f);
    sprite->moveLightTexPath("Glow");
    RunFrames();
    // The last component follows lightUse01Alpha; the other three stay as they were.
    EXPECT_EQ(material->GetVector("_LightParam"), Vector4(0, 0.3f, 0.5f, 1));
    EXPECT_EQ(material->GetColor("_tintColor"), Color(0.25f, 0.125f, 0.5f, 0.5f));
    EXPECT_EQ(material->GetTexture("_LightTex"), glow);
    const auto lit = Make(Kind::Simple, R"(, "mEffectType": "LightMove", "mMoveLightTexPath": "Glow")");
    RunFrames();
    ASSERT_TRUE(lit->CurrentMaterial());
    EXPECT_EQ(lit->CurrentMaterial()->GetTexture("_LightTex"), glow) << "a new light material takes its texture";
    ToolkitAssets::textureLoader = nullptr;

    sprite->effectType(UIBasicSprite::EffectType::LightMoveZwrite);
    RunFrames();
    ASSERT_TRUE(sprite->CurrentMaterial());
    EXPECT_EQ(sprite->CurrentMaterial()->ShaderName(), "Unlit/Additive UVMove ZWrite");
    sprite->effectType(UIBasicSprite::EffectType::None);
    RunFrames();
    EXPECT_FALSE(sprite->CurrentMaterial()) << "a light material of its own goes";

    // Turning the effect off takes away a material that the sprite made for it, but not one it was
    // given, even though this one has the very shader of the effect.
    const auto given = New<Material>(UIShaderFinder::Find("Unlit/Additive UVMove ZWrite"));
    const auto other = Make(Kind::Simple);
    other->CurrentMaterial(given);
    other->effectType(UIBasicSprite::EffectType::LightMoveZwrite);
    RunFrames();
    other->effectType(UIBasicSprite::EffectType::None);
    RunFrames();
    EXPECT_EQ(other->CurrentMaterial(), given) << "a given one stays";
    const auto moving = New<Material>(UIShaderFinder::Find("Unlit/Additive UVMove"));
    const auto unlit = Make(Kind::Simple);
    unlit->CurrentMaterial(moving);
    RunFrames();
    EXPECT_NE(unlit->CurrentMaterial(), moving) << "a given moving light goes from a sprite without the effect";
}

TEST_F(SpriteTest, VertexColoursFollowTheGradientsAndAPremultipliedAlpha) {
    enum Runs { Upward, Across, MirroredUpward };
    const struct {
        Kind kind;
        const char* fields;
        Runs runs;
    } cases[] = {
        {Kind::Simple, "", Upward},
        {Kind::Sliced, "", Upward},
        {Kind::Simple, R"(, "mGradientHorizontal": true)", Across},
        {Kind::MirroredSimple, "", Upward},
        {Kind::MirroredCrossSimple, "", Upward},
        {Kind::MirroredCrossSliced, "", Upward},
        {Kind::MirroredCrossSimple, R"(, "mIsSigleGradient": true)", MirroredUpward},
        {Kind::MirroredCrossSliced, R"(, "mIsSigleGradient": true)", MirroredUpward},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(fmt::format("kind {}{}", static_cast<int>(test.kind), test.fields));
        // The bottom is black and the top keeps its default white, so the red channel alone tells
        // how far along the gradient a vertex lies.
        const auto sprite =
            Make(test.kind, std::string(R"(, "mApplyGradient": true, "mGradientBottom": [0, 0, 0, 1])") + test.fields);
        for (int i = 0; i < 4 * QuadCount(sprite); ++i) {
            const Vector3 at = sprite->Geometry().verts[i];
            // Across runs from white at the left to black at the right. MirroredUpward is darkest
            // in the middle and white at both ends: y = 15 gives |15 - 30| / 30 = 0.5. The
            // cross-mirrored kinds without the single gradient flag still run once over the full
            // height.
            const float top = test.runs == Across           ? 1 - at.x / 100
                              : test.runs == MirroredUpward ? std::abs(at.y - 30) / 30
                                                            : at.y / 60;
            EXPECT_NEAR(sprite->Geometry().cols[i].r, top, 0.07f) << at.x << "," << at.y;
            EXPECT_FLOAT_EQ(sprite->Geometry().cols[i].a, 1) << at.x << "," << at.y;
        }
    }

    // By default the gradient runs from 0.7 gray at the bottom to white at the top.
    const auto shaded = Make(Kind::Simple, R"(, "mApplyGradient": true)");
    ASSERT_EQ(QuadCount(shaded), 1);
    EXPECT_EQ(shaded->Geometry().cols[0], Color(0.7f, 0.7f, 0.7f, 1));
    EXPECT_EQ(shaded->Geometry().cols[1], Color::White());

    const auto faint = Make(Kind::Simple, R"(, "mColor": [1, 1, 1, 0.5])");
    // With this shader the vertex colour is already multiplied by its alpha, so white at alpha 0.5
    // gives a red of 0.5.
    faint->CurrentShader(UIShaderFinder::Find("Unlit/Premultiplied Colored"));
    ASSERT_EQ(QuadCount(faint), 1);
    EXPECT_FLOAT_EQ(faint->Geometry().cols[0].r, 0.5f);

    const auto dim = Make(Kind::Simple);
    // Intensity scales the colour but, unlike the light intensity, leaves alpha at 1.
    dim->Intensity(0.5f);
    ASSERT_EQ(QuadCount(dim), 1);
    EXPECT_EQ(dim->Geometry().cols[0], Color(0.5f, 0.5f, 0.5f, 1));
}

TEST_F(SpriteTest, SizesKeepToTheBordersAndTheCrop) {
    const auto sprite = Make(Kind::Sliced);
    sprite->SetDimensions(0, -5);
    // Sizes of zero or less stop at the borders, made even: 3 + 4 = 7 becomes 8, and 2 + 2 = 4
    // stays.
    EXPECT_EQ(sprite->LocalSize(), Vector2(8, 4));
    sprite->type(Kind::Rect);
    sprite->Width(101);
    sprite->fillAmountXMin(0.5f);
    // The value is held to 1, so half of 101 is shown: 50.5, cut to 50.
    sprite->fillAmountXMax(1.5f);
    EXPECT_EQ(sprite->curWidth(), 50);
    sprite->fillAmountYMin(0.25f);
    // The height is still 4 from above, and three quarters of it is 3.
    EXPECT_EQ(sprite->curHeight(), 3);
    sprite->MakePixelPerfect();
    EXPECT_EQ(sprite->LocalSize(), Vector2(32, 32));
    sprite->Height(10);
    sprite->fillAmountYMin(0.125f);
    EXPECT_EQ(sprite->curHeight(), 8) << "8.75, cut toward zero";

    AddOddBorders();
    const auto ledge = Make(Kind::Simple, R"(, "mSpriteName": "ledge")");
    // The minimum size as Simple is the yardstick. Kinds that slice need 5 + 4 = 9, made even to
    // 10, by 6 + 1 = 7, made 8; the kinds in the second loop take no account of the borders.
    const int baseWidth = ledge->minWidth();
    const int baseHeight = ledge->minHeight();
    for (const Kind kind : {Kind::Sliced, Kind::Advanced, Kind::MirroredSliced, Kind::MirroredCrossSliced}) {
        ledge->type(kind);
        EXPECT_EQ(ledge->minWidth(), 10) << static_cast<int>(kind);
        EXPECT_EQ(ledge->minHeight(), 8) << static_cast<int>(kind);
    }
    for (const Kind kind : {Kind::Tiled, Kind::Filled, Kind::MirroredCrossSimple}) {
        ledge->type(kind);
        EXPECT_EQ(ledge->minWidth(), baseWidth) << static_cast<int>(kind);
        EXPECT_EQ(ledge->minHeight(), baseHeight) << static_cast<int>(kind);
    }

    // Snapping gives a sliced sprite its picture's size only when the picture has no borders.
    List<SpriteRecord> sprites = atlas->Sprites();
    sprites.Add({"flat", 0, 32, 8, 6});
    atlas->Sprites(sprites);
    const auto flat = Make(Kind::Sliced, R"(, "mSpriteName": "flat")");
    flat->MakePixelPerfect();
    EXPECT_EQ(flat->LocalSize(), Vector2(8, 6));
    ledge->type(Kind::Sliced);
    ledge->SetDimensions(50, 50);
    ledge->MakePixelPerfect();
    EXPECT_EQ(ledge->LocalSize(), Vector2(50, 50));
}

TEST_F(SpriteTest, BadValuesDrawNothingOrSomethingBounded) {
    const float nan = std::nanf("");
    EXPECT_EQ(QuadCount(AddSprite("missing", 10, 10)), 0);
    EXPECT_EQ(QuadCount(Make(static_cast<Kind>(10))), 0);
    // Saved data can bring in a fill that the setter would ignore, so the build itself has to cope
    // with NaN. A fill of 0.0005 is too thin to be drawn.
    EXPECT_EQ(QuadCount(Make(Kind::Filled, R"(, "mFillAmount": "NaN")")), 0);
    EXPECT_EQ(QuadCount(Make(Kind::Filled, R"(, "mFillDirection": "Horizontal", "mFillAmount": 0.0005)")), 0);
    EXPECT_EQ(QuadCount(Make(Kind::Tiled, R"(, "mWidth": -3)")), 0);
    // At 25 units a tile this width would take 80 million columns. The build has to stop at 513 or
    // fewer, times the 3 rows that a height of 60 needs.
    EXPECT_LE(QuadCount(Make(Kind::Tiled, R"(, "mWidth": 2000000000)")), 513 * 3);
    List<SpriteRecord> sprites = atlas->Sprites();
    sprites.Add({"dot", 0, 0, 3, 3, 1, 1, 1, 1});
    atlas->Sprites(sprites);
    EXPECT_EQ(QuadCount(Make(Kind::Tiled, R"(, "mSpriteName": "dot")")), 0) << "tiles under two pixels";
    const auto sprite = Make(Kind::Sliced);
    // NaN goes into the position, the width and the alpha; the sprite has to drop out instead of
    // passing on such vertices.
    sprite->SetRect(nan, 0, nan, 1);
    sprite->Alpha(nan);
    EXPECT_EQ(QuadCount(sprite), 0);
    // A fraction that is not a number is ignored, and the others are kept within 0 and 1.
    const auto bar = Make(Kind::Filled);
    bar->fillAmount(0.5f);
    bar->fillAmount(nan);
    EXPECT_EQ(bar->fillAmount(), 0.5f);
    bar->fillAmount(-1);
    EXPECT_EQ(bar->fillAmount(), 0);
    // The texture goes while sprites still use it. Drawing then leaves black, and nothing in this
    // test may have logged an error.
    Objects::DestroyNow(atlas->MainTexture());
    EXPECT_THAT(PixelAt(Draw(), 10, 10), Shows(Color::Black()));
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(SpriteTest, StatesShowAndGiveTheColourBackInAnyOrder) {
    const auto sprite = AddSprite("red", 20, 20);
    sprite->Intensity(0.5f);
    // Red has a luminance of about 0.3, and it shows whole although the intensity is 0.5: gray
    // does not take the intensity into account.
    sprite->SetGray(true);
    EXPECT_THAT(PixelAt(Draw(), 0, 0), Shows({0.3f, 0.3f, 0.3f}));
    sprite->SetGray(false);
    sprite->SetLowlight(true);
    EXPECT_THAT(PixelAt(Draw(), 0, 0), Shows({0.5f, 0, 0}));
    sprite->SetLowlight(false);

    const Color tint(0.2f, 0.4f, 0.6f, 0.5f);
    const std::array states = {&Widget::SetGray, &Widget::SetHighlight, &Widget::SetLowlight};
    for (const Handle<Widget>& widget : {Handle<Widget>(sprite), Handle<Widget>(Add<Label>())}) {
        widget->Tint(tint);
        // order / 3 picks the state that goes on first and order % 3 the one that goes off first,
        // which pairs every rotation with every other. For order 5 they go on as highlight,
        // lowlight, gray and off as lowlight, gray, highlight.
        for (int order = 0; order < 9; ++order) {
            // Switching on twice checks that a state already on does not take its own marker for
            // the widget's colour.
            for (const bool on : {true, true, false}) {
                for (int i = 0; i < 3; ++i)
                    (*widget.*states[(i + (on ? order / 3 : order)) % 3])(on);
                EXPECT_EQ(widget->Alpha(), 0.5f);
            }
            EXPECT_EQ(widget->Tint(), tint) << order;
        }
        widget->SetGray(true);
        // A colour set during gray is held back and appears once gray ends.
        widget->Tint(Color::Green());
        widget->SetGray(false);
        EXPECT_EQ(widget->Tint(), Color::Green());
        EXPECT_EQ(widget->StartingColor(), Color::White());
        // Gray outranks highlight when another state ends; a marker given back is no colour of the widget's own;
        // lowlight gives back what it covered.
        widget->Tint(tint);
        widget->SetGray(true);
        const Color gray = widget->Tint();
        widget->SetHighlight(true);
        widget->SetLowlight(true);
        widget->SetLowlight(false);
        EXPECT_EQ(widget->Tint(), gray);
        widget->Tint(widget->Tint());
        widget->SetHighlight(false);
        widget->SetGray(false);
        EXPECT_EQ(widget->Tint(), tint);
        // Lowlight differs from gray here: a colour set while it is on is lost, and the one it
        // covered comes back.
        widget->SetLowlight(true);
        widget->Tint(Color::Green());
        widget->SetLowlight(false);
        EXPECT_EQ(widget->Tint(), tint);
    }
    // The markers that the shaders know.
    sprite->Tint(Color::White());
    sprite->SetGray(true);
    EXPECT_EQ(sprite->Tint(), Color32(2, 2, 2).ToColor());
    const auto label = Add<Label>();
    label->SetGray(true);
    EXPECT_EQ(label->Tint(), Color32(89, 89, 89).ToColor());
    sprite->SetGray(false);
    sprite->SetHighlight(true);
    label->SetGray(false);
    label->SetHighlight(true);
    EXPECT_EQ(std::pair(sprite->Tint(), label->Tint()), std::pair(Color32(1, 1, 1).ToColor(), Color::White()));
    // A colour that differs from the marker in blue alone is a colour of the widget's own.
    sprite->SetHighlight(false);
    sprite->SetGray(true);
    const Color own = Color32(2, 2, 200).ToColor();
    sprite->Tint(own);
    sprite->SetGray(false);
    EXPECT_EQ(sprite->Tint(), own);
}

// A list is recognised by the address of its storage, so the pool must hand over the vector
// itself, not a copy. A request for one element more than was stored must get a larger list; one
// for fewer gets the stored list, emptied but with its capacity kept.
TEST_F(SpriteTest, ThePoolHandsOutListsThatAreLargeEnough) {
    constexpr int kLarge = 1 << 20;
    WidgetGeometry spare;
    spare.verts.resize(kLarge);
    const Vector3* storage = spare.verts.data();
    CachedGeometries::PushToCachedGeometries(spare);
    WidgetGeometry larger;
    CachedGeometries::PullFromCachedGeometries(kLarge + 1, larger);
    EXPECT_GT(larger.verts.capacity(), kLarge);
    CachedGeometries::PullFromCachedGeometries(kLarge - 1, spare);
    EXPECT_EQ(spare.verts.data(), storage);
    EXPECT_TRUE(spare.verts.empty());
    // A vector may reserve more than resize asks for, so the exact fit is measured, not taken to
    // be kLarge.
    const int capacity = static_cast<int>(spare.verts.capacity());
    CachedGeometries::PushToCachedGeometries(spare);
    WidgetGeometry exact;
    CachedGeometries::PullFromCachedGeometries(capacity, exact);
    EXPECT_EQ(exact.verts.data(), storage) << "a list of just the size asked for";
}

TEST_F(SpriteTest, AWidgetTakesBackAllTheListsThatAnEndedOneGaveThePool) {
    // Each widget that ends gives its lists to the pool, its panel-space one too; the next that is drawn takes all
    // of them, so that the pool does not grow by one list with every widget that comes and goes.
    const auto storage = [](const Handle<AtlasSprite>& sprite) {
        return std::set<const void*>{sprite->Geometry().verts.data(), sprite->Geometry().panelVerts.data()};
    };
    const Handle<AtlasSprite> ended = AddSprite("white", 40, 40);
    RunFrames();
    const std::set<const void*> given = storage(ended);
    // Two different addresses show that both lists have storage, since two null ones would make a
    // set of one. Comparing sets lets either list come back in either role.
    ASSERT_EQ(given.size(), 2u);
    // Destroying at once returns the lists before the next sprite asks the pool for its own.
    Objects::DestroyNow(ended->GetSceneObject());
    const Handle<AtlasSprite> next = AddSprite("white", 40, 40);
    RunFrames();
    EXPECT_EQ(storage(next), given);
}

TEST_F(SpriteTest, AnchorsFollowTheirTargetsWithinOneFrame) {
    const auto inner = Add<Widget>();
    const auto outer = Add<Widget>({10, 0});
    const auto base = Add<Widget>({20, 20});
    // inner is created before its target, so updates have to follow the anchors and not the order
    // of creation. base becomes 61 by 100, outer fills it, and inner, 5 in from each side, is 51
    // by 90.
    inner->SetAnchor(outer->GetTransform(), 5, 5, -5, -5);
    outer->SetAnchor(base->GetTransform());
    base->Width(61);
    RunFrames();
    EXPECT_EQ(inner->LocalSize(), Vector2(51, 90));
    // The move has to carry over into the anchors, or the next frame would pull the widget back
    // from 23 to 20.
    inner->MoveKeepingAnchors(3, 0);
    RunFrames();
    EXPECT_THAT(inner->OwnTransform().LocalPosition(), IsAt(23, 20, 0));

    // This closes the ring: base follows inner, inner follows outer, and outer follows base.
    base->SetAnchor(inner->GetTransform());
    RunFrames();
    EXPECT_EQ(log.Errors(), "") << "a cycle must end";
}

TEST_F(SpriteTest, ScreenAnchorsKeepToTheSafeAreaAndRunOnce) {
    const auto anchor = Add<ScreenAnchor>();
    int runs = 0;
    anchor->onUpdated = [&] { ++runs; };
    anchor->side = WidgetPivot::TopLeft;
    // The left edge lies at -100 without an inset, so 20 moves the anchor to -80, while the top
    // stays at 100.
    ScreenAnchor::safeInset = {20, 0};
    RunFrames(2);
    EXPECT_THAT(anchor->OwnTransform().LocalPosition(), IsAt(-80, 100, 0));
    anchor->adaptation = ScreenAnchor::Adaptation::WholeScreen;
    // The anchor runs once and then rests, so it has to be enabled again to take up the new
    // adaptation. That makes two runs over four frames.
    anchor->Enabled(true);
    RunFrames(2);
    EXPECT_THAT(anchor->OwnTransform().LocalPosition(), IsAt(-100, 100, 0));
    EXPECT_EQ(runs, 2);
    ScreenAnchor::safeInset = {};
}

TEST_F(SpriteTest, BoundsHonourInactiveObjectsAndMarks) {
    const auto top = AddSprite("white", 10, 10, {5, 0});
    const auto marked = AddSprite("white", 100, 10, {}, top);
    AddSprite("white", 10, 40, {}, marked);
    AddSprite("white", 300, 10, {}, top)->OwnObject().SetActive(false);
    const Handle<Transform> space = root->GetTransform();
    // Self leaves out the marked widget but keeps its child, so the content is 10 by 40; All
    // leaves out the child too, and the 10 by 10 of top remains. Relative takes no notice of marks
    // and still reports 100 by 40.
    WidgetBounds::Mark(marked->GetSceneObject(), ContentIgnore::Self);
    EXPECT_EQ(WidgetBounds::Relative(space, top->GetTransform()), Bounds({5, 0, 0}, {100, 40, 0}));
    // The last argument lets inactive objects count, which brings in the sprite 300 wide.
    EXPECT_EQ(WidgetBounds::Relative(space, top->GetTransform(), true).Size().x, 300);
    EXPECT_THAT(WidgetBounds::OfContent(space, top->GetTransform()).Size(), IsAt(10, 40, 0));
    WidgetBounds::Mark(marked->GetSceneObject(), ContentIgnore::All);
    EXPECT_THAT(WidgetBounds::OfContent(marked->GetTransform(), top->GetTransform()).Size(), IsAt(10, 10, 0));
}

TEST_F(SpriteTest, ScriptsReachSpritesAndLabels) {
    ScriptFixture lua;
    lua.Set("sprite", Make(Kind::Rect));
    lua.Set("label", Add<Label>());
    // Scripts read and assign as plain fields what C++ reaches through methods. Half of 100 is 50,
    // and the sliced minimum below is again 7 made even.
    EXPECT_EQ(lua.Eval<int>("sprite.fillAmountXMax = 0.5; return sprite.curWidth"), 50);
    EXPECT_TRUE(lua.Run("sprite.type = Host.UIBasicSprite.Type.Sliced; assert(sprite.minWidth == 8)"));
    EXPECT_TRUE(lua.Run("label.Text = 'abc'; assert(label.PrintedSize.y == 16)"));
}

} // namespace
