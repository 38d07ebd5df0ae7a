/*
 * Draws small scenes and reads pixels back to check what renderers, materials, meshes, lights and
 * cameras show after each kind of change. Many tests run a table of named steps that build on one
 * another: a step makes its change, then two or three Draws check the frame that finds it and the
 * still frames that reuse kept lists. Seeded random runs compare a camera that keeps its lists
 * with one that culls afresh, or with an answer worked out apart. Shader globals, detail level and
 * environment are shared by all materials, so several tests put them back at the end.
 */
#include "host/object/Level.h"
#include "host/object/Objects.h"
#include "host/render/Environment.h"
#include "host/render/Frustum.h"
#include "host/render/Graphics.h"
#include "host/render/Light.h"
#include "host/render/LineRenderer.h"
#include "host/render/Projector.h"
#include "host/render/PropertyBlock.h"
#include "host/render/RenderHooks.h"
#include "host/render/RenderState.h"
#include "host/render/RenderTexture.h"
#include "host/render/SkinnedMeshRenderer.h"
#include "host/render/Texture.h"
#include "host/render/TrailRenderer.h"
#include "host/render/gpu/GpuState.h"
#include "host/system/Gui.h"
#include "host/system/OverlayPass.h"
#include "support/RenderTest.h"
#include "support/ScriptFixture.h"

#include <functional>
#include <random>

using namespace Host;
using namespace Testing;

namespace {

// Adds one helper to the common fixture. The tests that need a camera to keep its lists call it
// before they add the shapes that they look at, and most ignore the handles it gives back.
class SceneDrawing : public RenderTest {
protected:
    /// Sixty-four small white shapes in a row at the bottom of the view, enough draws that a still camera keeps its
    /// lists: across the whole view, or, `narrow`, across the middle of a camera that sees half of the screen,
    /// around `x`.
    static std::vector<Host::Handle<Host::MeshRenderer>> AddRowToKeep(bool narrow = false, float x = 0) {
        std::vector<Host::Handle<Host::MeshRenderer>> row;
        for (int i = 0; i < 64; ++i) {
            // The narrow row runs from x - 0.45 to about x + 0.43, inside the half unit to each
            // side that a camera with half of the screen sees; the wide one runs from x - 0.95 to
            // x + 0.94. Both lie near the bottom edge, away from the pixels that the tests read.
            const Host::Vector3 place = narrow ? Host::Vector3(x - 0.45f + 0.014f * i, -0.95f, 0)
                                               : Host::Vector3(x - 0.95f + 0.03f * i, -0.9f, 0);
            // A new material for each shape, so the row is sixty-four materials that look alike
            // and not one shared by all.
            row.push_back(
                AddShape(Host::Mesh::Quad(), MakeMaterial(Host::Color::White()), place, narrow ? 0.01f : 0.02f));
        }
        return row;
    }
};

// A texture of two by two texels with `even` at (0, 0) and (1, 1) and `odd` at the other two.
// Given one colour twice, it serves as a plain texture.
Ref<Texture> Checker(const Color& even, const Color& odd) {
    const auto texture = New<Texture>(2, 2);
    texture->SetPixels({even, odd, odd, even});
    // Without point sampling, the texels would blend into each other and the tests that read one
    // texel's colour would see a mixture.
    texture->filter = TextureFilter::Point;
    return texture;
}

TEST_F(SceneDrawing, ShowsALitTexturedFoggedLevelUnderASky) {
    // Takes the place of the fixture's screen while this test runs; the pixel positions below,
    // such as (128, 143) for the middle of the top row, are for this size.
    const TestScreen larger(256, 144);
    const auto camera = AddCamera();
    camera->orthographic = false;
    camera->clearMode = ClearMode::Sky;
    camera->GetTransform()->Position({0, 2, -5});

    Environment& environment = Environment::current;
    environment.fog = true;
    environment.fogColor = {0.8f, 0.8f, 0.9f};
    // The near points compared below are at most about 5.5 units from the camera, so they show no
    // fog. The point at z = 40 is 45 units in front of it, past the end at 30, and shows the fog's
    // colour alone.
    environment.fogStart = 8;
    environment.fogEnd = 30;
    environment.sky = MakeMaterial({}, Shader::kSky);
    environment.sky->SetColor("_HorizonColor", environment.fogColor);
    environment.sky->SetColor("_ZenithColor", Color::Blue());

    const auto sun = SceneObject::Create("Sun")->AddComponent<Light>();
    sun->intensity = 0.8f;
    // The direction has length 1, as 0.64 + 0.36 = 1, so its components are the cosines used
    // below: 0.8 for faces that look up, 0.6 for those that look to -z, and 0 for the cube's side
    // that looks to -x, which gets the ambient light alone.
    sun->GetTransform()->Forward({0, -0.8f, 0.6f});

    const auto ground = AddShape(Mesh::Quad(), MakeMaterial(Color::White(), Shader::kDiffuse), {}, 200);
    ground->GetTransform()->EulerAngles({90, 0, 0});
    ground->SharedMaterial()->MainTexture(Checker(Color::Green(), Color::White()));
    // Fifty repeats over 200 units make each repeat 4 units and each texel 2. At x = -1 and z = -1
    // both coordinates are 24.75, the upper right texel, green; at x = 0.5 the first is 25.125, in
    // the left column, and the texel is white.
    ground->SharedMaterial()->SetTextureScale("_MainTex", {50, 50});
    AddShape(Mesh::Cube(), MakeMaterial(Color::Red(), Shader::kDiffuse), {2, 0.5f, 0});
    AddShape(Mesh::Sphere(), MakeMaterial(Color::Yellow(), Shader::kDiffuse), {-2, 1, 1}, 2);

    const Picture picture = Draw();
    TestScreen::Save(picture, "level");
    const auto at = [&](const Vector3& point) { return PixelShowing(picture, *camera, point); };
    // The ambient 0.2, and the sun's 0.8 times the cosine of its angle.
    constexpr float kFacingUp = 0.2f + 0.8f * 0.8f;
    EXPECT_THAT(at({2, 1, 0}), Shows({kFacingUp, 0, 0}));
    // The cube's front: 0.2 + 0.8 * 0.6 = 0.68 of its red. The point is on the face at z = -0.5,
    // so the position must be exact for the pixel to be that of the face and not of the top.
    EXPECT_THAT(at({2, 0.5f, -0.5f}), Shows({0.2f + 0.8f * 0.6f, 0, 0}));
    EXPECT_THAT(at({1.5f, 0.5f, 0}), Shows({0.2f, 0, 0}));
    EXPECT_THAT(at({-1, 0, -1}), Shows({0, kFacingUp, 0}));
    EXPECT_THAT(at({0.5f, 0, -1}), Shows(Color::White() * kFacingUp));
    EXPECT_THAT(at({0, 0, 40}), Shows(environment.fogColor));
    EXPECT_THAT(picture.At(128, 143), Shows(Color::Lerp(environment.fogColor, Color::Blue(), 0.5f)));
    EXPECT_GT(camera->WorldToScreenPoint({2, 0, 0}).x, 128) << "+x is to the right";
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(SceneDrawing, BlendsByQueueThenOrderThenFromFarToNear) {
    AddCamera();
    const auto pane = [](const Color& color, float z) {
        return AddShape(Mesh::Quad(), MakeMaterial(color.WithAlpha(0.5f), Shader::kParticleBlended), {0, 0, z});
    };
    const auto nearRed = pane(Color::Red(), 0);
    const auto farGreen = pane(Color::Green(), 1);
    // An opaque quad between the panes. It writes depth, so the white pane behind it, drawn later
    // in a blended queue, fails the depth test and adds nothing to the colours below.
    AddShape(Mesh::Quad(), MakeMaterial(Color::Blue()), {0, 0, 2});
    pane(Color::White(), 3);
    // From far to near over blue: green at half gives (0, 0.5, 0.5), then red at half gives (0.5,
    // 0.25, 0.25). The pane drawn last has the greatest share, which tells the two orders apart.
    EXPECT_THAT(Draw().At(32, 32), Shows({0.5f, 0.25f, 0.25f}));
    // The order outranks the distance, so the far green is now drawn over the near red: (0.5, 0,
    // 0.5) first, then (0.25, 0.5, 0.25).
    farGreen->sortingOrder = 1;
    EXPECT_THAT(Draw().At(32, 32), Shows({0.25f, 0.5f, 0.25f}));
    // The queue outranks the order in turn: red is drawn last again although green has the higher
    // sorting order, and the first result comes back.
    nearRed->SharedMaterial()->RenderQueue(3001);
    EXPECT_THAT(Draw().At(32, 32), Shows({0.5f, 0.25f, 0.25f}));
}

TEST_F(SceneDrawing, OrdersAFullSceneAsAFewItems) {
    // Eight columns of eight opaque panes in the blended queues: the one drawn last shows in each column.
    constexpr int kColumns = 8;
    // As many panes in a column as there are colours in the palette, so that each pane of a column
    // has a colour of its own and the pixel names the pane that was drawn last.
    constexpr int kPanesPerColumn = 8;
    const std::array<Color, kPanesPerColumn> palette{Color::Red(),    Color::Green(),         Color::Blue(),
                                                     Color::Yellow(), Color::Cyan(),          Color::Magenta(),
                                                     Color::White(),  Color(0.5f, 0.5f, 0.5f)};
    struct Pane {
        Handle<MeshRenderer> renderer;
        int column;
        int colour;
    };
    AddCamera();
    std::vector<Pane> panes;
    for (int column = 0; column < kColumns; ++column) {
        for (int colour = 0; colour < kPanesPerColumn; ++colour) {
            // Each pane has a material of its own because the rounds below set the queue on the
            // material; a shared one would move several panes at once. The panes are 0.2 wide in
            // columns 0.25 apart, so neighbouring columns never overlap.
            const auto renderer = AddShape(Mesh::Quad(), MakeMaterial(palette[colour], Shader::kParticleBlended),
                                           {-0.875f + 0.25f * column, 0, 0}, 0.2f);
            panes.push_back({renderer, column, colour});
        }
    }

    std::mt19937 random(36);
    for (int round = 0; round < 6; ++round) {
        std::vector<int> depths(panes.size());
        // A shuffled run of 0 to 63 gives every pane a different depth. No two panes are then
        // equal in queue, order and distance at once, and exactly one answer is right for each
        // column.
        std::iota(depths.begin(), depths.end(), 0);
        std::shuffle(depths.begin(), depths.end(), random);
        std::array<const Pane*, kColumns> last{};
        // The expected order, written as a tuple compared from left to right: queue, then sorting
        // order, then nearness, with z negated so that a smaller z counts as later. A pane in
        // queue 3001 with order -1 is thus later than one in queue 3000 with order 1, whatever
        // their depths.
        const auto drawnLater = [](const Pane& a, const Pane& b) {
            const auto order = [](const Pane& pane) {
                return std::tuple(pane.renderer->SharedMaterial()->RenderQueue(), pane.renderer->sortingOrder,
                                  -pane.renderer->GetTransform()->Position().z);
            };
            return order(a) > order(b);
        };
        for (size_t i = 0; i < panes.size(); ++i) {
            Pane& pane = panes[i];
            Vector3 position = pane.renderer->GetTransform()->Position();
            position.z = 0.25f * depths[i];
            pane.renderer->GetTransform()->Position(position);
            pane.renderer->sortingOrder = static_cast<int>(random() % 3) - 1;
            pane.renderer->SharedMaterial()->RenderQueue(3000 + static_cast<int>(random() % 2));
            // Compared after this pane has got its new values. Those before it in the loop already
            // have theirs, so both sides of the comparison belong to this round. The pointers stay
            // good because `panes` no longer grows.
            const Pane*& shown = last[pane.column];
            if (!shown || drawnLater(pane, *shown))
                shown = &pane;
        }
        const Picture picture = Draw();
        for (int column = 0; column < kColumns; ++column)
            EXPECT_THAT(picture.At(4 + 8 * column, 32), Shows(palette[last[column]->colour]))
                << "round " << round << ", column " << column;
    }
}

TEST_F(SceneDrawing, CullsByLayerDistanceFrustumAndFacing) {
    const auto camera = AddCamera();
    const auto shape = AddShape(Mesh::Quad(), MakeMaterial(Color::Red()));
    const auto drawn = [] { return CountPixels(Draw(), Shows(Color::Red())) > 0; };
    shape->GetSceneObject()->Layer(31);
    // Nothing has been drawn yet, and visibility is what the last drawing found, so a shape right
    // in front of the camera still counts as not visible.
    EXPECT_FALSE(shape->IsVisible());
    // The order of the two matters: `drawn` runs the frame, and the visibility read after it is
    // that frame's. The checks that follow are written the same way.
    EXPECT_TRUE(drawn() && shape->IsVisible());

    camera->cullingMask = 1;
    EXPECT_FALSE(drawn() || shape->IsVisible());
    camera->cullingMask = -1;
    // The camera is 10 away from the shape, so a limit of 9 on each of the 32 layers leaves it
    // out. The 0 set for layer 31 afterwards means no limit, not a distance of nothing.
    camera->layerCullDistances.assign(32, 9);
    EXPECT_FALSE(drawn());
    camera->layerCullDistances[31] = 0;
    // The quad is one unit wide and the view ends at x = 1: at 1.6 its left edge is at 1.1,
    // outside, and at 1.4 it is at 0.9, inside. No draw call may be made for the first.
    shape->GetTransform()->Position({1.6f, 0, 0});
    EXPECT_FALSE(drawn() || Graphics::DrawCallCount() > 0);
    shape->GetTransform()->Position({1.4f, 0, 0});
    EXPECT_TRUE(drawn());

    // A negative scale turns the winding of the triangles, which drawing must make up for. Culling
    // is then inverted, which hides the front, and the turn by 180 degrees shows the back, which
    // inverted culling draws.
    shape->GetTransform()->LocalScale({-1, 1, 1});
    EXPECT_TRUE(drawn()) << "a mirrored object keeps its front";
    Graphics::InvertCulling(true);
    EXPECT_FALSE(drawn());
    shape->GetTransform()->EulerAngles({0, 180, 0});
    EXPECT_TRUE(drawn());
    shape->Enabled(false);
    EXPECT_FALSE(drawn());
}

// Listens for the drawing of the object it sits on. It counts the calls and can run an action in
// the middle of a frame, which the tests use to change, add or destroy things between culling and
// drawing.
struct CountingListener : Component, WillRenderListener {
    int calls = 0;
    std::function<void()> action;
    void OnWillRender(Camera&) override {
        // Counted before the action runs, so an action that reads `calls` sees 1 in its first run.
        // An empty action is allowed and leaves a plain counter.
        ++calls;
        if (action)
            action();
    }
};

/// Culling keeps what it found of each renderer until something that it reads changes; each step changes one thing.
TEST_F(SceneDrawing, CullingSeesEachChangeToWhatItReads) {
    const auto camera = AddCamera();
    camera->cullingMask = 1;
    const auto shape = AddShape(Mesh::Quad(), MakeMaterial(Color::Red()));
    const auto aside = Mesh::Quad()->Copy();
    // The bounds go aside while the vertices stay in view, so whether the quad is drawn depends on
    // the bounds alone. Ten units to the right is far outside a view that ends at 1.
    aside->LocalBounds({{10, 0, 0}, {0.5f, 0.5f, 0}});
    // Each entry has a name, the change and whether the shape is then drawn. The steps build on
    // one another: the first gives the shape a mesh of its own, so that the shared quad keeps its
    // bounds, and the second works out the bounds of that same mesh again.
    const std::vector<std::tuple<const char*, std::function<void()>, bool>> changes{
        {"the mesh's bounds go aside", [&] { shape->OwnMesh()->LocalBounds(aside->LocalBounds()); }, false},
        {"and come back", [&] { shape->mesh->RecalculateBounds(); }, true},
        {"another mesh, aside", [&] { shape->mesh = aside; }, false},
        {"the first again", [&] { shape->mesh = Mesh::Quad(); }, true},
        {"a layer the camera leaves out", [&] { shape->GetSceneObject()->Layer(5); }, false},
        {"a camera that sees it", [&] { camera->cullingMask = 1 << 5; }, true},
        {"back on a layer it leaves out", [&] { shape->GetSceneObject()->Layer(0); }, false},
        {"and on its layer again", [&] { shape->GetSceneObject()->Layer(5); }, true},
        {"its parent, moved aside",
         [&] {
             // The parent is made at the origin and taken without keeping the world position, so
             // the shape stays where it was until the parent moves. The move then changes no value
             // of the shape's own transform, just where it ends up.
             const auto parent = SceneObject::Create("Parent");
             shape->GetTransform()->SetParent(parent->GetTransform(), false);
             parent->GetTransform()->Position({3, 0, 0});
         },
         false},
        {"its parent, back", [&] { shape->GetTransform()->Parent()->Position({}); }, true},
    };
    EXPECT_TRUE(CountPixels(Draw(), Shows(Color::Red())) > 0);
    for (const auto& [change, make, drawn] : changes) {
        make();
        EXPECT_EQ(CountPixels(Draw(), Shows(Color::Red())) > 0, drawn) << change;
        EXPECT_EQ(shape->IsVisible(), drawn) << change;
    }

    // A listener given to an object in view, after it was drawn, hears of the next drawing; and one that a listener
    // gives to an object in view during a drawing hears of it too.
    const auto other = AddShape(Mesh::Quad(), MakeMaterial(Color::Green()));
    // After the steps above, the camera sees layer 5 alone, so the second shape must be put there
    // to be in view and to have its listener called.
    other->GetSceneObject()->Layer(5);
    Draw();
    const auto first = shape->GetSceneObject()->AddComponent<CountingListener>();
    Handle<CountingListener> second;
    // Adds the second listener once, in the middle of a frame; the handle is empty until then. The
    // other object had no listener when the frame began, and the count of 1 below shows that it
    // still hears of that frame.
    first->action = [&] {
        if (!second)
            second = other->GetSceneObject()->AddComponent<CountingListener>();
    };
    Draw();
    EXPECT_EQ(first->calls, 1);
    EXPECT_EQ(second->calls, 1);
    // With the first object gone, the second listener must still be called in the next frame,
    // which brings its count to 2.
    Objects::DestroyNow(first->GetSceneObject());
    Draw();
    EXPECT_EQ(second->calls, 2);
}

/// A camera whose view and scene have not changed takes what it culled and gathered the frame before, once it has
/// checked each renderer; a field of shapes gives it enough draws that it keeps their order. Each step changes one
/// thing that no count of changes covers, and is drawn three times: a camera that finds a change culls afresh for a
/// frame before it takes its lists again.
TEST_F(SceneDrawing, AStillViewSeesEachChangeToItsRenderers) {
    const auto camera = AddCamera();
    AddRowToKeep();
    const auto red = MakeMaterial(Color::Red());
    const auto green = MakeMaterial(Color::Green());
    const auto blue = MakeMaterial(Color::Blue());
    // A copy of the quad, since the last step takes away the sub-meshes of this mesh. On the
    // shared quad, that would empty each shape that draws it, the row included.
    const auto shape = AddShape(Mesh::Quad()->Copy(), red, {0, 0.5f, 0}, 0.5f);
    // Two panes in a blended queue, of which the one drawn last shows: the nearer, unless an order says otherwise.
    const auto front =
        AddShape(Mesh::Quad(), MakeMaterial(Color::Green(), Shader::kParticleBlended), {0, -0.4f, 0}, 0.5f);
    const auto back =
        AddShape(Mesh::Quad(), MakeMaterial(Color::Magenta(), Shader::kParticleBlended), {0, -0.4f, 1}, 0.5f);
    // Off to the side, with a mesh at hand whose vertices lie over the shape.
    const auto aside = AddShape(Mesh::Quad(), MakeMaterial(Color::Cyan()), {10, 0.5f, -1}, 0.5f);
    // Its vertices are 20 to the left, which at the scale of 0.5 is 10 units. For the renderer at
    // x = 10 that puts the picture at x = 0, over the shape and, at z = -1, in front of it.
    const auto over = Mesh::Quad()->Copy();
    List<Vector3> positions = over->Positions();
    for (Vector3& position : positions)
        position.x -= 20;
    over->Positions(positions);
    const auto block = New<PropertyBlock>();
    block->SetColor("_Color", Color::Yellow());
    ScriptFixture lua;
    lua.Set("shape", shape);
    lua.Set("blue", blue);

    // Makes a check for one pixel, (32, 48), which is the middle of the shape at y = 0.5. The
    // colour is captured by value because the check outlives the call that made it.
    const auto shapeShows = [](const Color& color) {
        return [color](const Picture& picture) { return testing::Value(picture.At(32, 48), Shows(color)); };
    };
    // The same for (32, 19), where both panes lie at y = -0.4 and the one drawn last covers the
    // other.
    const auto panesShow = [](const Color& color) {
        return [color](const Picture& picture) { return testing::Value(picture.At(32, 19), Shows(color)); };
    };
    // Each step starts from where the one before left off. Taking the block away shows blue, as
    // that is the material the script had set. The distance of 5 leaves out layer 0, as the camera
    // is 10 away, and the 0 written over it lifts the limit again.
    const std::vector<std::tuple<const char*, std::function<void()>, std::function<bool(const Picture&)>>> changes{
        {"nothing", [] {}, shapeShows(Color::Red())},
        {"a copy of its material in its place, and the first changed",
         [&] {
             // The copy draws just like the first material, so nothing may seem to change here.
             // The first is turned white at once: a camera that still drew with it would show
             // white instead of red.
             shape->materials[0] = red->Copy();
             red->MainColor(Color::White());
         },
         shapeShows(Color::Red())},
        {"another material in its list's place", [&] { shape->materials[0] = green; }, shapeShows(Color::Green())},
        {"another, from a script", [&] { ASSERT_TRUE(lua.Run("shape.materials[0] = blue")); },
         shapeShows(Color::Blue())},
        {"a block", [&] { shape->SetPropertyBlock(block); }, shapeShows(Color::Yellow())},
        {"no block", [&] { shape->SetPropertyBlock(nullptr); }, shapeShows(Color::Blue())},
        {"an order that draws the far pane last", [&] { back->sortingOrder = 1; }, panesShow(Color::Magenta())},
        {"a later queue for the near one", [&] { front->SharedMaterial()->RenderQueue(3001); },
         panesShow(Color::Green())},
        {"a mesh that brings a renderer aside into view", [&] { aside->mesh = over; }, shapeShows(Color::Cyan())},
        {"and its own mesh back", [&] { aside->mesh = Mesh::Quad(); }, shapeShows(Color::Blue())},
        {"a camera that leaves its layer out", [&] { camera->cullingMask = 2; }, shapeShows(Color::Black())},
        {"and one that sees all", [&] { camera->cullingMask = -1; }, shapeShows(Color::Blue())},
        {"a distance set in the camera's list", [&] { camera->layerCullDistances.assign(1, 5); },
         shapeShows(Color::Black())},
        {"and in its place again", [&] { camera->layerCullDistances[0] = 0; }, shapeShows(Color::Blue())},
        {"its material destroyed", [&] { Objects::DestroyNow(blue); }, shapeShows(Color::Black())},
        {"a material again", [&] { shape->materials.Add(green); }, shapeShows(Color::Green())},
        {"no sub-meshes in its mesh", [&] { shape->mesh->SubMeshCount(0); }, shapeShows(Color::Black())},
    };
    for (const auto& [change, make, shows] : changes) {
        make();
        EXPECT_TRUE(shows(Draw())) << change;
        for (int still = 1; still <= 2; ++still)
            EXPECT_TRUE(shows(Draw())) << change << ", still " << still;
    }
    // Visibility goes by bounds and not by pixels: the shape has no sub-mesh left and shows
    // nothing, yet it counts as in view, as do both panes although one covers the other.
    EXPECT_TRUE(shape->IsVisible() && front->IsVisible() && back->IsVisible());
    EXPECT_FALSE(aside->IsVisible());
    EXPECT_EQ(log.Errors(), "");
}

/// Two cameras see the same renderers; the one drawn first finds what changed in them, and the other must find it too,
/// with what it culled and gathered itself. A field of shapes gives each enough draws that it keeps their order.
TEST_F(SceneDrawing, TwoStillViewsOfOneSceneEachSeeItsRenderersNewMesh) {
    // Each camera gets half of the screen. A half is as high as the whole but half as wide, so
    // each sees half a unit to the left and right of its middle, and the same shape shows around
    // pixels 16 and 48.
    const auto left = AddCamera();
    left->viewport = {0, 0, 0.5f, 1};
    const auto right = AddBlackOrthographicCamera("Right", {0, 0, -10}, 1);
    right->viewport = {0.5f, 0, 0.5f, 1};
    right->depth = 1;
    AddRowToKeep(true);
    const auto shape = AddShape(Mesh::Quad(), MakeMaterial(Color::Red()), {0, 0.5f, 0}, 0.25f);
    // The same quad a world unit lower, and one far aside.
    const auto lower = Mesh::Quad()->Copy();
    const auto aside = Mesh::Quad()->Copy();
    // The offsets are in the mesh's own units and the shape is scaled by 0.25: -4 becomes one unit
    // down, from y = 0.5 to -0.5, and 80 becomes 20 units to the right, out of both views.
    for (const auto& [mesh, offset] : {std::pair{lower, Vector3{0, -4, 0}}, std::pair{aside, Vector3{80, 0, 0}}}) {
        List<Vector3> positions = mesh->Positions();
        for (Vector3& position : positions)
            position += offset;
        mesh->Positions(positions);
    }
    ScriptFixture lua;
    lua.Set("shape", shape);
    lua.Set("quad", Mesh::Quad());

    // Where each camera shows the shape: its own half of the screen, high or low.
    const auto seen = [](const Picture& picture) {
        // Sums up the picture in two letters, the left camera's first: H for the shape high, L for
        // low, B for both places and a dash for neither. A camera that drew its old lists would
        // differ from the other, as in HL.
        std::string shown;
        for (const int x : {16, 48}) {
            const bool high = testing::Matches(Shows(Color::Red()))(picture.At(x, 48));
            const bool low = testing::Matches(Shows(Color::Red()))(picture.At(x, 16));
            shown += high ? (low ? 'B' : 'H') : (low ? 'L' : '-');
        }
        return shown;
    };
    const std::vector<std::tuple<const char*, std::function<void()>, const char*>> changes{
        {"nothing", [] {}, "HH"},
        {"a mesh lower down", [&] { shape->mesh = lower; }, "LL"},
        {"its own again, from a script", [&] { ASSERT_TRUE(lua.Run("shape.mesh = quad")); }, "HH"},
        {"a mesh that takes it out of view", [&] { shape->mesh = aside; }, "--"},
        {"and the lower one", [&] { shape->mesh = lower; }, "LL"},
    };
    for (const auto& [change, make, shown] : changes) {
        make();
        EXPECT_EQ(seen(Draw()), shown) << change;
        EXPECT_EQ(seen(Draw()), shown) << change << ", still";
        // Either camera is enough to make the shape visible, and in these steps they agree. The
        // string view makes the comparison one of text and not of pointers.
        EXPECT_EQ(shape->IsVisible(), std::string_view(shown) != "--") << change;
    }
    EXPECT_EQ(log.Errors(), "");
}

/// A camera keeps what it culled and gathered from frame to frame; renderers and cameras that go meanwhile, also one
/// destroyed while it draws, leave nothing that the next frame reads.
TEST_F(SceneDrawing, AStillViewKeepsNothingOfRenderersAndCamerasThatAreGone) {
    AddCamera();
    AddRowToKeep();
    Handle<MeshRenderer> shape = AddShape(Mesh::Quad(), MakeMaterial(Color::Red()), {0, 0.5f, 0}, 0.5f);
    // Draws twice and wants the same colour both times, so both the frame that finds a change and
    // the still one after it count. It stops at the first frame that differs.
    const auto shows = [&](const Color& color) {
        for (int frame = 0; frame < 2; ++frame) {
            if (!testing::Matches(Shows(color))(Draw().At(32, 48)))
                return false;
        }
        return true;
    };
    EXPECT_TRUE(shows(Color::Red()));
    const std::vector<Color> colors{Color::Green(), Color::Blue(), Color::Yellow()};
    for (const Color& color : colors) {
        // The new renderer is made right after the old one is gone and may take over its place in
        // memory and among the records. It has another colour, so a list that took it for the old
        // one would show the wrong picture.
        Objects::DestroyNow(shape->GetSceneObject());
        shape = AddShape(Mesh::Quad(), MakeMaterial(color), {0, 0.5f, 0}, 0.5f);
        EXPECT_TRUE(shows(color)) << "a renderer made in the place of one destroyed";
    }
    for (int round = 0; round < 4; ++round) {
        const auto over = AddBlackOrthographicCamera("Over", {0, 0, -10}, 1);
        over->depth = 1;
        // Leaves out layer 0, where the shapes are. With the greater depth the camera is drawn
        // after the first one and clears the screen to black, which is what must show while it
        // exists and must go with it.
        over->cullingMask = ~1;
        EXPECT_TRUE(shows(Color::Black())) << "a camera over it that leaves it out";
        Objects::DestroyNow(over->GetSceneObject());
        EXPECT_TRUE(shows(Color::Yellow())) << "and that camera gone";
    }
    const auto over = AddBlackOrthographicCamera("Over", {0, 0, -10}, 1);
    over->depth = 1;
    const auto listener = shape->GetSceneObject()->AddComponent<CountingListener>();
    // The action runs again in the second frame, when the camera is already gone; the handle is
    // then empty, and the check keeps it from being followed.
    listener->action = [&] {
        if (over)
            Objects::DestroyNow(over->GetSceneObject());
    };
    EXPECT_TRUE(shows(Color::Yellow())) << "a camera destroyed while it draws";
    EXPECT_FALSE(over);
    // The listener goes before the material changes, so the last frames have neither the extra
    // camera nor a listener, and the first camera can go back to keeping its lists.
    Objects::DestroyNow(listener);
    shape->SharedMaterial(MakeMaterial(Color::Cyan()));
    EXPECT_TRUE(shows(Color::Cyan()));
    EXPECT_EQ(log.Errors(), "");
}

/// A renderer's light map is drawn from what it names in the environment's list each frame, also where nothing else in
/// the view changed; a field of shapes gives the camera enough draws that it keeps their order.
TEST_F(SceneDrawing, AStillViewSeesEachChangeToItsLightMaps) {
    AddCamera();
    AddRowToKeep();
    // With no ambient light and no lamp, the lit shader shows black unless a light map adds
    // something, so each colour below comes from the map alone.
    Environment::current.ambientLight = Color::Black();
    // The first map holds two colours, so that a change of offset alone can be told: with a scale
    // of 0, the offset (0.25, 0.25) takes the red texel and (0.75, 0.25) the green one.
    Environment::current.lightMaps = {Checker(Color::Red(), Color::Green()), Checker(Color::Blue(), Color::Blue())};
    const auto wall = AddShape(Mesh::Quad(), MakeMaterial(Color::White(), Shader::kDiffuse), {0, 0.5f, 0}, 0.5f);
    ScriptFixture lua;
    lua.Set("wall", wall);
    lua.Set("green", Checker(Color::Green(), Color::Green()));
    // A scale of 0 takes one texel of the map, wherever the wall's second UV set lies.
    const std::vector<std::tuple<const char*, std::function<void()>, Color>> changes{
        {"none", [] {}, Color::Black()},
        {"a light map",
         [&] {
             wall->lightMapIndex = 0;
             wall->lightMapScaleOffset = {0, 0, 0.25f, 0.25f};
         },
         Color::Red()},
        {"another texel of it",
         [&] {
             wall->lightMapScaleOffset = {0, 0, 0.75f, 0.25f};
         },
         Color::Green()},
        {"another light map, from a script", [&] { ASSERT_TRUE(lua.Run("wall.lightMapIndex = 1")); }, Color::Blue()},
        {"another texture in its place in the list",
         [&] { Environment::current.lightMaps[1] = Checker(Color::Yellow(), Color::Yellow()); }, Color::Yellow()},
        {"an environment made by a script, not yet in force",
         [&] {
             // Sets a new environment up without putting it in force: the wall must stay yellow
             // until the next step assigns it whole. Its ambient light is set to black too, or the
             // green map would not be the only light then.
             ASSERT_TRUE(lua.Run("environment = Host.Environment(); environment.ambientLight = Host.Color(0, 0, 0, 1); "
                                 "environment.lightMaps = {green, green}"));
         },
         Color::Yellow()},
        {"and put in force whole", [&] { ASSERT_TRUE(lua.Run("Host.Environment.current = environment")); },
         Color::Green()},
        {"a list too short to name it", [&] { Environment::current.lightMaps.resize(1); }, Color::Black()},
    };
    for (const auto& [change, make, color] : changes) {
        // The last step cuts the list to one entry while the wall still names index 1. An index
        // past the end means no light map, not an error, as the check of the log at the end
        // confirms.
        make();
        EXPECT_THAT(Draw().At(32, 48), Shows(color)) << change;
        EXPECT_THAT(Draw().At(32, 48), Shows(color)) << change << ", still";
    }
    EXPECT_EQ(log.Errors(), "");
}

/// A camera whose view, scene and renderers have not changed takes what it culled and gathered the frame before without
/// visiting the renderers; what scripts change in them, and in their materials, shows at once: each change is drawn
/// three times. A field of shapes gives the camera enough draws that it keeps their order.
TEST_F(SceneDrawing, AStillViewSeesWhatScriptsChangeInItsRenderers) {
    AddCamera();
    AddRowToKeep();
    // One sub-mesh and one material at first. The steps that add a second material have the same
    // sub-mesh drawn again over the first, so the colour of the last material in the list is the
    // one that shows.
    const auto shape = AddShape(Mesh::Quad(), MakeMaterial(Color::Red()), {0, 0.5f, 0}, 0.5f);
    const auto front =
        AddShape(Mesh::Quad(), MakeMaterial(Color::Green(), Shader::kParticleBlended), {0, -0.4f, 0}, 0.5f);
    const auto back =
        AddShape(Mesh::Quad(), MakeMaterial(Color::Magenta(), Shader::kParticleBlended), {0, -0.4f, 1}, 0.5f);
    const auto block = New<PropertyBlock>();
    block->SetColor("_Color", Color::Yellow());
    ScriptFixture lua;
    lua.Set("shape", shape);
    lua.Set("front", front);
    lua.Set("back", back);
    lua.Set("red", MakeMaterial(Color::Red()));
    lua.Set("green", MakeMaterial(Color::Green()));
    lua.Set("blue", MakeMaterial(Color::Blue()));
    lua.Set("block", block);

    const auto shapeShows = [](const Color& color) {
        return [color](const Picture& picture) { return testing::Value(picture.At(32, 48), Shows(color)); };
    };
    const auto panesShow = [](const Color& color) {
        return [color](const Picture& picture) { return testing::Value(picture.At(32, 19), Shows(color)); };
    };
    // `held` is a global of the script, so it outlives the run that made it, and writing to it
    // later must still reach the renderer. Near the end, the order decides for magenta, queue 3001
    // for green, then a queue of -1 gives the near pane its shader's queue back and distance
    // decides, and at last queue 3001 puts the far one on top.
    const std::vector<std::tuple<const char*, const char*, std::function<bool(const Picture&)>>> changes{
        {"nothing", "", shapeShows(Color::Red())},
        {"its list of materials, held", "held = shape.materials", shapeShows(Color::Red())},
        {"a material in the list that was held", "held[0] = green", shapeShows(Color::Green())},
        {"a further material, drawn over the first", "shape.materials:Add(blue)", shapeShows(Color::Blue())},
        {"the further one removed", "shape.materials:RemoveAt(1)", shapeShows(Color::Green())},
        {"another after the first", "shape.materials:Insert(1, red)", shapeShows(Color::Red())},
        {"a whole list", "shape.materials = {green}", shapeShows(Color::Green())},
        {"the shared material", "shape.SharedMaterial = blue", shapeShows(Color::Blue())},
        {"a block", "shape:SetPropertyBlock(block)", shapeShows(Color::Yellow())},
        {"no block", "shape:SetPropertyBlock(nil)", shapeShows(Color::Blue())},
        {"an order that draws the far pane last", "back.sortingOrder = 1", panesShow(Color::Magenta())},
        {"a later queue for the near one", "front.SharedMaterial.RenderQueue = 3001", panesShow(Color::Green())},
        {"the far one's own order, and the near one's shader's queue",
         "back.sortingOrder = 0; front.SharedMaterial.RenderQueue = -1", panesShow(Color::Green())},
        {"a later queue for the far one", "back.SharedMaterial.RenderQueue = 3001", panesShow(Color::Magenta())},
    };
    for (const auto& [change, script, shows] : changes) {
        // An assertion, since a script that fails would leave the later steps with another scene
        // than the one that they expect.
        ASSERT_TRUE(lua.Run(script)) << change;
        EXPECT_TRUE(shows(Draw())) << change;
        for (int still = 1; still <= 2; ++still)
            EXPECT_TRUE(shows(Draw())) << change << ", still " << still;
    }
    EXPECT_EQ(log.Errors(), "");
}

/// A camera that takes what it culled and gathered the frame before without visiting the renderers sees the meshes and
/// light maps that they draw destroyed, and no longer finds in view a renderer that has nothing there without its mesh.
TEST_F(SceneDrawing, AStillViewSeesTheAssetsThatItDrawsDestroyed) {
    AddCamera();
    AddRowToKeep();
    Environment::current.ambientLight = Color::Black();
    Environment::current.lightMaps = {Checker(Color::Red(), Color::Red())};
    // The wall and the shape each draw a copy of the quad. The shape's mesh is destroyed below,
    // and the shared quad must live on for the row.
    const auto wall =
        AddShape(Mesh::Quad()->Copy(), MakeMaterial(Color::White(), Shader::kDiffuse), {0, 0.5f, 0}, 0.5f);
    wall->lightMapIndex = 0;
    const auto shape = AddShape(Mesh::Quad()->Copy(), MakeMaterial(Color::Green()), {0, -0.4f, 0}, 0.5f);
    // Three frames, and in each the wall at (32, 48) and the shape at (32, 19) are looked at in
    // one picture: destroying what one of them draws must not change the other.
    const auto shows = [&](const Color& wallColor, const Color& shapeColor) {
        for (int frame = 0; frame < 3; ++frame) {
            const Picture picture = Draw();
            if (!testing::Matches(Shows(wallColor))(picture.At(32, 48)) ||
                !testing::Matches(Shows(shapeColor))(picture.At(32, 19)))
                return false;
        }
        return true;
    };
    EXPECT_TRUE(shows(Color::Red(), Color::Green()));
    // The wall keeps its index and the list its entry, but the texture is gone. The wall is then
    // drawn without a light map and, with no ambient light, is black.
    Objects::DestroyNow(Environment::current.lightMaps.Value()[0]);
    EXPECT_TRUE(shows(Color::Black(), Color::Green())) << "the light map destroyed";
    Objects::DestroyNow(shape->mesh.Value());
    EXPECT_TRUE(shows(Color::Black(), Color::Black())) << "the mesh destroyed";

    // Drawn in view from a place out of view; without its mesh, it has nothing in view.
    const auto over = Mesh::Quad()->Copy();
    List<Vector3> positions = over->Positions();
    for (Vector3& position : positions)
        position.x -= 20;
    over->Positions(positions);
    // The object is at x = 2, outside the view. The vertices are moved by -20 at a scale of 0.1,
    // which is 2 units, and bring it to the middle of the view at y = 0.9, near pixel row 60.
    const auto aside = AddShape(over, MakeMaterial(Color::Blue()), {2, 0.9f, 0}, 0.1f);
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_THAT(Draw().At(32, 60), Shows(Color::Blue()));
        EXPECT_TRUE(aside->IsVisible());
    }
    // With the mesh gone, the renderer has no bounds in view any more, so both the picture and the
    // visibility must change, in the first frame and in the still ones.
    Objects::DestroyNow(over);
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_THAT(Draw().At(32, 60), Shows(Color::Black())) << "the mesh of one out of view destroyed";
        EXPECT_FALSE(aside->IsVisible()) << "the mesh of one out of view destroyed";
    }
    EXPECT_EQ(log.Errors(), "");
}

/// A renderer draws sub-mesh i with material i, and the last sub-mesh again with further materials: a camera whose view
/// has not changed draws what the sub-meshes of its renderers' meshes hold now, however many there are, from C++ or
/// from a script. A field of shapes gives the camera enough draws that it keeps their order.
TEST_F(SceneDrawing, AStillViewSeesHowManySubMeshesItsMeshesHave) {
    AddCamera();
    AddRowToKeep();
    // Two squares side by side, each a sub-mesh of its own, the left one red and the right one green.
    const auto squares = New<Mesh>();
    const Ref<Mesh> quad = Mesh::Quad();
    // The last argument keeps the pieces as two sub-meshes. Each is half as wide as the quad and
    // moved by a quarter, so they meet in the middle: at the shape's scale, the left one covers x
    // from -0.25 to 0 and the right one from 0 to 0.25.
    squares->Combine({{quad, 0, Matrix4x4::TRS({-0.25f, 0, 0}, {}, {0.5f, 1, 1})},
                      {quad, 0, Matrix4x4::TRS({0.25f, 0, 0}, {}, {0.5f, 1, 1})}},
                     false);
    // Taken while both sub-meshes are there, because cutting the count to one takes these indices
    // away and later steps put them back.
    const List<int> right = squares->GetIndices(1);
    const auto shape = AddShape(squares, MakeMaterial(Color::Red()), {0, 0.5f, 0}, 0.5f);
    shape->materials.Add(MakeMaterial(Color::Green()));
    ScriptFixture lua;
    lua.Set("squares", squares);
    lua.Set("right", right);
    // Pixels 28 and 36 lie to the left and right of the seam at 32. With one sub-mesh left, the
    // second material has just the left square to draw, so the right pixel goes black while the
    // left shows one of the two colours.
    const auto rightShows = [](const Color& color) {
        return [color](const Picture& picture) {
            // Where there is one, the second material draws the left square again, over the first or under it.
            return testing::Value(picture.At(28, 48), testing::AnyOf(Shows(Color::Red()), Shows(Color::Green()))) &&
                   testing::Value(picture.At(36, 48), Shows(color));
        };
    };
    // Fewer sub-meshes leave the memory of the others, which taking indices again uses.
    const std::vector<std::tuple<const char*, std::function<void()>, std::function<bool(const Picture&)>>> changes{
        {"two", [] {}, rightShows(Color::Green())},
        {"one, the left square", [&] { squares->SubMeshCount(1); }, rightShows(Color::Black())},
        {"the right square's indices again", [&] { squares->SetIndices(1, right); }, rightShows(Color::Green())},
        {"one again", [&] { squares->SubMeshCount(1); }, rightShows(Color::Black())},
        {"the right square's indices from a script", [&] { ASSERT_TRUE(lua.Run("squares:SetIndices(1, right)")); },
         rightShows(Color::Green())},
    };
    for (const auto& [change, make, shows] : changes) {
        make();
        EXPECT_TRUE(shows(Draw())) << change;
        for (int still = 1; still <= 2; ++still)
            EXPECT_TRUE(shows(Draw())) << change << ", still " << still;
    }
    EXPECT_EQ(log.Errors(), "");
}

/// A camera that keeps what it culled and gathered draws what a camera that culls and gathers afresh draws of the same
/// view, frame after frame, while renderers, their materials, textures, meshes and light maps, and the objects that
/// carry them change in the ways that C++ and scripts change them, come and go, or stay as they are, and other cameras
/// come and go; and each renderer is visible where it lies in view. The kept camera draws the left half, and the other
/// the right half after it, from the same place. A field of shapes gives the kept one enough draws to keep their order.
TEST_F(SceneDrawing, AStillViewDrawsWhatAFreshViewDrawsWhileItsRenderersChange) {
    // Both cameras stand at the same place with the same size, and each has half of the screen. A
    // pixel at x in the left half must then equal the one at x + 32 in the right half, and no
    // expected picture has to be worked out.
    const auto kept = AddBlackOrthographicCamera("Kept", {0, 0, -10}, 1);
    kept->viewport = {0, 0, 0.5f, 1};
    kept->cullingMask = 1;
    const auto fresh = AddBlackOrthographicCamera("Fresh", {0, 0, -10}, 1);
    fresh->viewport = {0.5f, 0, 0.5f, 1};
    fresh->cullingMask = 1;
    fresh->depth = 1;
    AddRowToKeep(true);
    std::mt19937 random(3);
    // One generator feeds all choices, so the steps follow from the seed. `pick` gives 0 to count
    // - 1, which fits the indices below; its bounds are inclusive, and a count of 0 is not
    // allowed.
    const auto pick = [&](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
    // Up to 0.4 from the middle on each axis, and the shapes are 0.3 in size, so many overlap and
    // some reach over the edge of the view at 0.5. Their differing z gives the sorting and the
    // depth test something to do.
    const auto place = [&] { return std::uniform_real_distribution<float>(-0.4f, 0.4f)(random); };
    std::vector<Ref<Material>> materials;
    const std::vector<Color> colors{Color::Red(), Color::Green(), Color::Blue(), Color::Yellow(), Color::Cyan()};
    const char* const shaders[] = {Shader::kUnlit, Shader::kUnlit, Shader::kParticleBlended, Shader::kDiffuse};
    // The plain shader stands twice in the list, which makes it as likely as the blended and the
    // lit one together. Opaque and blended draws thus mix in most scenes.
    const auto makeMaterial = [&] { return MakeMaterial(colors[pick(5)], shaders[pick(4)]); };
    Environment::current.ambientLight = Color::Black();
    std::vector<Ref<Texture>> textures;
    for (int i = 0; i < 3; ++i)
        textures.push_back(Checker(colors[pick(5)], colors[pick(5)]));
    Environment::current.lightMaps = {textures[0], textures[1]};
    for (int i = 0; i < 6; ++i)
        materials.push_back(makeMaterial());
    // Two squares side by side, each a sub-mesh of its own.
    const auto makeSquares = [] {
        const auto squares = New<Mesh>();
        squares->Combine({{Mesh::Quad(), 0, Matrix4x4::TRS({-0.25f, 0, 0}, {}, {0.5f, 1, 1})},
                          {Mesh::Quad(), 0, Matrix4x4::TRS({0.25f, 0, 0}, {}, {0.5f, 1, 1})}},
                         false);
        return squares;
    };
    // The entries have fixed roles. The first is the shared quad, which no step edits; the second
    // gains and loses a sub-mesh; the last has its vertices moved; the last two can be destroyed
    // and replaced. `right` therefore always belongs to the second, which is never replaced.
    std::vector<Ref<Mesh>> meshes{Mesh::Quad(), makeSquares(), makeSquares(), Mesh::Quad()->Copy()};
    const List<int> right = meshes[1]->GetIndices(1);
    std::vector<Handle<MeshRenderer>> shapes;
    const auto addShape = [&] {
        const auto shape = AddShape(meshes[pick(4)], materials[pick(6)], {place(), place(), place()}, 0.3f);
        if (pick(2) == 0)
            shape->materials.Add(materials[pick(6)]);
        return shape;
    };
    for (int i = 0; i < 10; ++i)
        shapes.push_back(addShape());
    const auto block = New<PropertyBlock>();
    block->SetColor("_Color", Color::Magenta());
    ScriptFixture lua;

    using Change = std::pair<const char*, std::function<void(MeshRenderer&, int)>>;
    const std::vector<Change> changes{
        {"nothing", [](MeshRenderer&, int) {}},
        {"a material in its list", [&](MeshRenderer& shape, int) { shape.materials[0] = materials[pick(6)]; }},
        {"a material added or removed",
         [&](MeshRenderer& shape, int) {
             // Adds while there are fewer than three and the choice falls so, and otherwise
             // removes one if more than one is there. This step alone never empties the list, so
             // the one that writes to entry 0 finds an entry.
             if (shape.materials.Count() < 3 && pick(2) == 0)
                 shape.materials.Add(materials[pick(6)]);
             else if (shape.materials.Count() > 1)
                 shape.materials.RemoveAt(pick(shape.materials.Count()));
         }},
        {"an order", [&](MeshRenderer& shape, int) { shape.sortingOrder = pick(5) - 2; }},
        {"a mesh", [&](MeshRenderer& shape, int) { shape.mesh = meshes[pick(4)]; }},
        {"switched off or on", [&](MeshRenderer& shape, int) { shape.Enabled(!shape.Enabled()); }},
        {"its object switched off or on",
         [&](MeshRenderer& shape, int) { shape.GetSceneObject()->SetActive(!shape.GetSceneObject()->ActiveSelf()); }},
        {"its object in and out of the camera's layers",
         [&](MeshRenderer& shape, int) { shape.GetSceneObject()->Layer(pick(2)); }},
        {"destroyed and made anew",
         [&](MeshRenderer& shape, int index) {
             // The reference is dead after this line, so the new shape is stored by index. Leaving
             // the old handle in the list would make a later step follow a renderer that is gone.
             Objects::DestroyNow(shape.GetSceneObject());
             shapes[index] = addShape();
         }},
        {"a colour of some material", [&](MeshRenderer&, int) { materials[pick(6)]->MainColor(colors[pick(5)]); }},
        {"a queue of some material", [&](MeshRenderer&, int) { materials[pick(6)]->RenderQueue(pick(2) ? -1 : 3001); }},
        {"some material destroyed, and another in its place",
         [&](MeshRenderer&, int) {
             // The replacement goes into the table alone. Shapes that drew the old material still
             // name it, and both cameras must agree on what they show then; later steps may hand
             // those shapes a new one.
             Ref<Material>& material = materials[pick(6)];
             Objects::DestroyNow(material);
             material = makeMaterial();
         }},
        {"a block, or none", [&](MeshRenderer& shape, int) { shape.SetPropertyBlock(pick(2) ? block : nullptr); }},
        {"switched off and on again",
         [&](MeshRenderer& shape, int) {
             // Twice in a row, so that the renderer ends as it began. What is kept of it may have
             // moved all the same, which a comparison of its state before and after would not
             // tell.
             shape.Enabled(!shape.Enabled());
             shape.Enabled(!shape.Enabled());
         }},
        {"a copy made of its object",
         [&](MeshRenderer& shape, int) {
             // The copy joins the list, so the scene grows over the run. It is moved at once, as
             // it would otherwise lie exactly over the original, with nothing but the order to
             // tell them apart.
             const auto copy = Objects::CloneAs<SceneObject>(shape.GetSceneObject().Get());
             copy->GetTransform()->Position({place(), place(), place()});
             shapes.push_back(copy->GetComponent<MeshRenderer>());
         }},
        {"its own material, changed",
         [&](MeshRenderer& shape, int) {
             // The material may have been destroyed by an earlier step, and then there is nothing
             // to make an own one from.
             if (const auto own = shape.OwnMaterial())
                 own->MainColor(colors[pick(5)]);
         }},
        {"its own mesh, moved",
         [&](MeshRenderer& shape, int) {
             // `OwnMesh` gives the shape a mesh that no other renderer draws, so this moves one
             // shape. Each corner goes up or down by itself, which bends the quad and changes its
             // bounds.
             List<Vector3> positions = shape.OwnMesh()->Positions();
             for (Vector3& position : positions)
                 position.y += pick(2) ? 0.2f : -0.2f;
             shape.mesh->Positions(positions);
         }},
        {"its object moved",
         [&](MeshRenderer& shape, int) {
             shape.GetSceneObject()->GetTransform()->Position({place(), place(), place()});
         }},
        {"some material's shader",
         [&](MeshRenderer&, int) { materials[pick(6)]->CurrentShader(Shader::Find(shaders[pick(4)])); }},
        {"some material's values from another",
         [&](MeshRenderer&, int) { materials[pick(6)]->CopyPropertiesFrom(*materials[pick(6)]); }},
        {"some material's texture",
         [&](MeshRenderer&, int) { materials[pick(6)]->MainTexture(pick(3) ? textures[pick(3)] : nullptr); }},
        {"a texture's pixels",
         [&](MeshRenderer&, int) {
             textures[pick(3)]->SetPixels({colors[pick(5)], colors[pick(5)], colors[pick(5)], colors[pick(5)]});
         }},
        {"a texture destroyed, and another in its place",
         [&](MeshRenderer&, int) {
             // Materials and light maps that hold the old texture keep naming it. This checks that
             // a destroyed texture looks the same to kept lists as to fresh ones.
             Ref<Texture>& texture = textures[pick(3)];
             Objects::DestroyNow(texture);
             texture = Checker(colors[pick(5)], colors[pick(5)]);
         }},
        {"a light map, or none", [&](MeshRenderer& shape, int) { shape.lightMapIndex = pick(4) - 1; }},
        {"the light maps",
         [&](MeshRenderer&, int) {
             // The list has at least one entry at all times, since the other branch sizes it from
             // one to three, so the pick never gets a count of 0. Growing it adds entries without
             // a texture, which shapes may name as well.
             if (pick(2) == 0)
                 Environment::current.lightMaps[pick(Environment::current.lightMaps.Count())] = textures[pick(3)];
             else
                 Environment::current.lightMaps.resize(1 + pick(3));
         }},
        {"a mesh destroyed, and another in its place",
         [&](MeshRenderer&, int) {
             Ref<Mesh>& mesh = meshes[2 + pick(2)];
             Objects::DestroyNow(mesh);
             mesh = pick(2) ? makeSquares() : Mesh::Quad()->Copy();
         }},
        {"the kept camera off for a frame",
         [&](MeshRenderer&, int) {
             // The kept camera misses a frame and then comes back with lists that are older than
             // the last frame, while the other camera went on drawing.
             kept->Enabled(false);
             Draw();
             kept->Enabled(true);
         }},
        {"another camera for a frame",
         [&](MeshRenderer&, int) {
             // A camera drawn before the two, for one frame. It covers the same place, so whatever
             // it finds changed in the renderers must still reach the kept camera after it.
             const auto other = AddBlackOrthographicCamera("Other", {0, 0, -10}, 1);
             other->depth = -1;
             Draw();
             Objects::DestroyNow(other->GetSceneObject());
         }},
        {"its list of materials from a script",
         [&](MeshRenderer&, int index) {
             lua.Set("shape", shapes[index]);
             lua.Set("material", materials[pick(6)]);
             lua.Set("held", nullptr);
             // Different ways to write to the list from a script: inserting, removing, assigning
             // whole, writing while walking it, clearing through a held list, the shared material,
             // and from inside a function. Each leaves at least one material in the list.
             const char* const scripts[] = {
                 "shape.materials:Insert(0, material)",
                 "if #shape.materials > 1 then shape.materials:Remove(shape.materials[0]) end",
                 "shape.materials = {material, material}",
                 "for i, m in shape.materials:Items() do if i % 2 == 0 then shape.materials[i] = material end end",
                 "local held = shape.materials; held:Clear(); held:Add(material)",
                 "shape.SharedMaterial = material",
                 "local function set(list, m) list[0] = m end; set(shape.materials, material)",
             };
             ASSERT_TRUE(lua.Run(scripts[pick(std::ssize(scripts))]));
         }},
        {"a light map and the light maps from a script",
         [&](MeshRenderer&, int index) {
             // Index 1 may or may not be in the list at that time, and both cases are allowed;
             // entry 0 always is.
             lua.Set("shape", shapes[index]);
             lua.Set("texture", textures[pick(3)]);
             ASSERT_TRUE(lua.Run("shape.lightMapIndex = 1; Host.Environment.current.lightMaps[0] = texture"));
         }},
        {"the squares one sub-mesh, or two",
         [&](MeshRenderer&, int) {
             // Turns the second mesh from two sub-meshes to one and back. Shapes with two
             // materials draw the left square twice while it has one.
             if (meshes[1]->SubMeshCount() == 2)
                 meshes[1]->SubMeshCount(1);
             else
                 meshes[1]->SetIndices(1, right);
         }},
        {"the vertices of a mesh moved",
         [&](MeshRenderer&, int) {
             List<Vector3> positions = meshes[3]->Positions();
             for (Vector3& position : positions)
                 position.x += pick(2) ? 0.2f : -0.2f;
             meshes[3]->Positions(positions);
         }},
        {"a material, an order and a mesh from a script",
         [&](MeshRenderer&, int index) {
             lua.Set("shape", shapes[index]);
             lua.Set("material", materials[pick(6)]);
             lua.Set("mesh", meshes[pick(4)]);
             ASSERT_TRUE(lua.Run("local held = shape.materials; held[#held - 1] = material; shape.sortingOrder = 1; "
                                 "shape.mesh = mesh"));
         }},
    };
    // Every step so far, since a failure may come from something that happened many steps before
    // the picture went wrong. The whole list is printed with the failure.
    std::string history;
    for (int step = 0; step < 600 && !HasFailure(); ++step) {
        const int index = pick(static_cast<int>(shapes.size()));
        // A third of the steps do nothing on purpose, and the same entry can come up among the
        // others too. Without enough still steps, the kept camera would rarely reach the state in
        // which it reuses its lists.
        const auto& [name, change] = changes[pick(3) == 0 ? 0 : pick(static_cast<int>(changes.size()))];
        history += fmt::format("{}: {} of shape {}\n", step, name, index);
        change(*shapes[index], index);
        for (int frame = 0; frame < 2; ++frame) {
            // A layer that holds nothing, in and out of its mask, has it cull and gather afresh.
            fresh->cullingMask ^= 1 << 5;
            const Picture picture = Draw();
            int differ = 0;
            for (int y = 0; y < picture.height; ++y) {
                for (int x = 0; x < picture.width / 2; ++x) {
                    const Color32 left = picture.At(x, y);
                    const Color32 right = picture.At(x + picture.width / 2, y);
                    // The comparison binds before the addition to `differ`, so this counts pixels
                    // and does not sum differences. A total of up to 3 over the three channels is
                    // let pass as rounding.
                    differ += std::abs(left.r - right.r) + std::abs(left.g - right.g) + std::abs(left.b - right.b) > 3;
                }
            }
            EXPECT_EQ(differ, 0) << "frame " << frame << " after\n" << history;
            // Worked out from the camera's own matrices and not from what culling kept, which
            // makes it an independent answer for the visibility of each shape. Both cameras see
            // the same place, so one frustum is enough.
            const Frustum seen(kept->ProjectionMatrix() * kept->ViewMatrix());
            for (const auto& shape : shapes) {
                // Layer 0 is the one that both masks have; the layer switched in the fresh
                // camera's mask holds no shape. Bounds that touch the frustum are enough, so a
                // shape hidden behind another is visible as well.
                EXPECT_EQ(shape->IsVisible(), shape->IsActiveAndEnabled() && shape->GetSceneObject()->Layer() == 0 &&
                                                  seen.Touches(shape->WorldBounds()))
                    << "frame " << frame << " after\n"
                    << history;
            }
        }
    }
    EXPECT_EQ(log.Errors(), "");
}

/// Two cameras that each take what they found the frame before see different places. A renderer is visible after a
/// frame in which some camera had it in view, and until the next, while others, the cameras among them, stop running
/// or start, come and go, or move from one place to another. A field of shapes in each view gives each camera enough
/// draws that it keeps their order.
TEST_F(SceneDrawing, RenderersInViewOfEitherOfTwoStillViewsAreVisibleWhileTheyAndTheCamerasComeAndGo) {
    // The cameras stand 40 units apart and each sees half a unit to either side, so no renderer is
    // in both views. What one camera finds must not be wiped out by the other, which does not see
    // it.
    const std::array<Handle<Camera>, 2> cameras{AddBlackOrthographicCamera("Left", {-20, 0, -10}, 1),
                                                AddBlackOrthographicCamera("Right", {20, 0, -10}, 1)};
    cameras[0]->viewport = {0, 0, 0.5f, 1};
    // The left camera sees layer 0 alone and the right one keeps its default mask, so moving a
    // shape to layer 1 can hide it from the left while one on the right stays in view.
    cameras[0]->cullingMask = 1;
    cameras[1]->viewport = {0.5f, 0, 0.5f, 1};
    for (const float x : {-20.0f, 20.0f})
        AddRowToKeep(true, x);
    std::mt19937 random(9);
    const auto pick = [&](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
    // In the left view, in the right one, or in neither.
    const auto place = [&] { return Vector3{std::array{-20.0f, 20.0f, 0.0f}[pick(3)] + 0.1f * (pick(5) - 2), 0, 0}; };
    // Places are at most 0.2 from a view's middle, and the shapes are 0.2 in size, so each lies
    // wholly inside a view or far outside. Rounding at the edges then cannot change the answer.
    const auto addShape = [&] { return AddShape(Mesh::Quad(), MakeMaterial(Color::Red()), place(), 0.2f); };
    std::vector<Handle<MeshRenderer>> shapes;
    for (int i = 0; i < 12; ++i)
        shapes.push_back(addShape());
    // The expected answer, from the state of the renderer and both cameras as they are now. It
    // takes any enabled camera whose mask has the shape's layer and whose frustum touches its
    // bounds; a camera switched off makes nothing visible.
    const auto inView = [&](const MeshRenderer& shape) {
        if (!shape.IsActiveAndEnabled())
            return false;
        return std::ranges::any_of(cameras, [&](const Handle<Camera>& camera) {
            return camera->Enabled() && (camera->cullingMask & 1 << shape.GetSceneObject()->Layer()) != 0 &&
                   Frustum(camera->ProjectionMatrix() * camera->ViewMatrix()).Touches(shape.WorldBounds());
        });
    };
    const std::vector<std::pair<const char*, std::function<void(int)>>> changes{
        {"nothing", [](int) {}},
        {"moved", [&](int index) { shapes[index]->GetSceneObject()->GetTransform()->Position(place()); }},
        {"switched off or on", [&](int index) { shapes[index]->Enabled(!shapes[index]->Enabled()); }},
        {"its object switched off or on",
         [&](int index) {
             const auto object = shapes[index]->GetSceneObject();
             object->SetActive(!object->ActiveSelf());
         }},
        {"in and out of the left camera's layers", [&](int index) { shapes[index]->GetSceneObject()->Layer(pick(2)); }},
        {"destroyed and made anew",
         [&](int index) {
             Objects::DestroyNow(shapes[index]->GetSceneObject());
             shapes[index] = addShape();
         }},
        {"another made", [&](int) { shapes.push_back(addShape()); }},
        {"a camera switched off or on",
         [&](int) {
             const Handle<Camera>& camera = cameras[pick(2)];
             camera->Enabled(!camera->Enabled());
         }},
    };
    std::string history;
    for (int step = 0; step < 400 && !HasFailure(); ++step) {
        const int index = pick(static_cast<int>(shapes.size()));
        const auto& [name, change] = changes[pick(3) == 0 ? 0 : pick(static_cast<int>(changes.size()))];
        history += fmt::format("{}: {} of shape {}\n", step, name, index);
        // Taken before the change, to compare with straight after it and before any frame is
        // drawn. It has one entry for each shape that existed then, so the loop below leaves out
        // one that the change adds.
        std::vector<bool> visible;
        for (const auto& shape : shapes)
            visible.push_back(shape->IsVisible());
        change(index);
        // What the others were found in last holds until the next frame, wherever their records went meanwhile.
        for (size_t i = 0; i < visible.size(); ++i) {
            // The changed shape is skipped, as its answer may rightly differ now. The others must
            // keep theirs: a shape that stops running or goes can have another's record moved into
            // its place, and the flag must move along with it.
            if (static_cast<int>(i) != index)
                EXPECT_EQ(shapes[i]->IsVisible(), visible[i] && shapes[i]->IsActiveAndEnabled())
                    << "shape " << i << " before the frame after\n"
                    << history;
        }
        // The first frame finds the change and the second may take the kept lists; the visibility
        // must be right after both.
        for (int frame = 0; frame < 2; ++frame) {
            Draw();
            for (size_t i = 0; i < shapes.size(); ++i)
                EXPECT_EQ(shapes[i]->IsVisible(), inView(*shapes[i]))
                    << "shape " << i << ", frame " << frame << " after\n"
                    << history;
        }
    }
    EXPECT_EQ(log.Errors(), "");
}

/// Scripts see a renderer's list of materials as any list: by index, with a length, walked, and assigned whole.
TEST_F(SceneDrawing, ScriptsSeeARenderersMaterialsAsAList) {
    // One material at the start, which the script compares with the shared material: entry 0 and
    // `SharedMaterial` are the same thing.
    const auto shape = AddShape(Mesh::Quad(), MakeMaterial(Color::Red()), {}, 1);
    ScriptFixture lua;
    lua.Set("shape", shape);
    lua.Set("green", MakeMaterial(Color::Green()));
    // Indices run from 0, unlike those of a Lua table, and reading past the end raises an error,
    // which `pcall` catches. `materials` is taken once and still shows three entries after the
    // whole list is assigned, so it stands for the renderer's list and not for a copy of it.
    EXPECT_TRUE(lua.Run(R"(
        local materials = shape.materials
        assert(#materials == 1 and materials.Count == 1 and materials[0] == shape.SharedMaterial)
        materials:Add(green)
        assert(#shape.materials == 2 and shape.materials[1] == green and materials:IndexOf(green) == 1)
        local seen = {}
        for i, material in shape.materials:Items() do seen[#seen + 1] = i .. ":" .. tostring(material == green) end
        assert(table.concat(seen, " ") == "0:false 1:true", table.concat(seen, " "))
        shape.materials = {green, green, green}
        assert(#materials == 3 and materials:Contains(green))
        assert(not pcall(function() return materials[3] end))
        materials:Clear()
        assert(#shape.materials == 0 and shape.SharedMaterial == nil)
    )"));
    EXPECT_EQ(shape->materials.Count(), 0);
}

/// The renderers that a camera finds in view are visible in that frame, also where it took what it found the frame
/// before without visiting them, and also after other renderers stop running or start, which moves their records.
TEST_F(SceneDrawing, RenderersThatAStillViewFindsAreVisibleWhileOthersComeAndGo) {
    AddCamera();
    std::vector<Handle<MeshRenderer>> shapes = AddRowToKeep();
    const auto aside = AddShape(Mesh::Quad(), MakeMaterial(Color::Cyan()), {10, 0.5f, -1}, 0.5f);
    const auto last = AddShape(Mesh::Quad(), MakeMaterial(Color::Red()), {0, 0.5f, 0}, 0.5f);
    // Shapes that are switched off are passed over, so the same check serves while the first of
    // them is off.
    const auto allVisible = [&] {
        return std::ranges::all_of(shapes, [](const auto& shape) { return !shape->Enabled() || shape->IsVisible(); });
    };
    for (int frame = 0; frame < 3; ++frame) {
        Draw();
        EXPECT_TRUE(allVisible() && last->IsVisible() && !aside->IsVisible()) << "frame " << frame;
    }
    // The last renderer enabled takes the place of the first among the records.
    shapes[0]->Enabled(false);
    // No frame is drawn in between: switching a renderer off takes its visibility away at once.
    EXPECT_FALSE(shapes[0]->IsVisible());
    EXPECT_TRUE(allVisible() && last->IsVisible() && !aside->IsVisible()) << "after a renderer stopped";
    shapes[0]->Enabled(true);
    const auto added = AddShape(Mesh::Quad(), MakeMaterial(Color::Green()), {0.5f, 0.5f, 0}, 0.2f);
    // Switched off and on again between frames, it gets back what the last frame found. The shape
    // made just now has not been found by any frame, so it is not visible yet although it lies in
    // view.
    EXPECT_TRUE(shapes[0]->IsVisible()) << "found in view earlier in the frame";
    EXPECT_FALSE(added->IsVisible() || aside->IsVisible());
    EXPECT_TRUE(allVisible() && last->IsVisible());
    for (int frame = 0; frame < 3; ++frame) {
        Draw();
        EXPECT_TRUE(allVisible() && last->IsVisible() && added->IsVisible() && !aside->IsVisible())
            << "frame " << frame << " after";
    }
    EXPECT_EQ(log.Errors(), "");
}

/// A camera that takes what it culled and gathered last time gathers what projectors cast again in each frame: one that
/// comes, goes or moves shows at once, also after frames in which the camera drew nothing. Each change is drawn three
/// times, so that some frame after it takes the kept lists.
TEST_F(SceneDrawing, AStillViewShowsWhatProjectorsCastOnItNow) {
    const auto camera = AddCamera();
    // Fixed by hand, so that the view keeps its proportions while the steps set the viewport to
    // nothing and back.
    camera->Aspect(1);
    AddRowToKeep();
    const auto shape = AddShape(Mesh::Quad(), MakeMaterial(Color::Yellow()), {0, 0.5f, 0}, 0.5f);
    const auto projector = SceneObject::Create("Projector")->AddComponent<Projector>();
    projector->GetTransform()->Position({0, 0.5f, -5});
    // Half the height of what it covers: 0.3 to each side of y = 0.5, where the shape reaches
    // 0.25. It stands 5 units in front and so covers the shape whole.
    projector->orthographicSize = 0.3f;
    // It halves what it falls on.
    projector->material = New<Material>(Shader::FromText(R"(shader "Halves"
        pass {
            blend DstColor Zero
            depthWrite Off
            vertex { void main() { gl_Position = ReadVertex().clipPosition; } }
            fragment { void main() { outColor = vec4(0.5); } }
        })",
                                                         "Halves.shader"));
    // Starts switched off, so the camera first builds and keeps its lists without a projector.
    // Switching it on is then a change to a view that is still otherwise.
    projector->Enabled(false);
    // The blend multiplies what is on the screen by the shader's 0.5 and adds nothing, which makes
    // (0.5, 0.5, 0) of yellow.
    const Color half{0.5f, 0.5f, 0};
    // Both helpers give back a change to be made later. They capture the value by copy, as the
    // argument is gone by then, and the camera or projector by reference, as it lives to the end
    // of the test.
    const auto viewport = [&](const Rect& area) { return [&camera, area] { camera->viewport = area; }; };
    const auto projectorAt = [&](const Vector3& place) {
        return [&projector, place] { projector->GetTransform()->Position(place); };
    };
    const Rect nothing{0, 0, 0, 0};
    const Rect whole{0, 0, 1, 1};
    const std::vector<std::tuple<const char*, std::function<void()>, Color>> changes{
        {"none", [] {}, Color::Yellow()},
        {"a projector", [&] { projector->Enabled(true); }, half},
        {"nothing drawn", viewport(nothing), Color::Black()},
        {"drawn again", viewport(whole), half},
        {"nothing drawn again", viewport(nothing), Color::Black()},
        {"drawn without the projector",
         [&] {
             // Both at once, after frames that drew nothing: the camera must not show the
             // projector that its last real frame had gathered.
             camera->viewport = whole;
             projector->Enabled(false);
         },
         Color::Yellow()},
        {"the projector back", [&] { projector->Enabled(true); }, half},
        {"moved away", projectorAt({5, 0.5f, -5}), Color::Yellow()},
        {"back", projectorAt({0, 0.5f, -5}), half},
        {"not received", [&] { shape->receiveShadows = false; }, Color::Yellow()},
        {"received", [&] { shape->receiveShadows = true; }, half},
    };
    for (const auto& [change, make, color] : changes) {
        make();
        for (int frame = 0; frame < 3; ++frame)
            EXPECT_THAT(Draw().At(32, 48), Shows(color)) << change << ", frame " << frame;
    }
    EXPECT_EQ(log.Errors(), "");
}

/// The draws take a still mesh renderer's pose from where culling keeps it; a listener that switches renderers on or
/// off moves and adds what culling keeps, and then each renderer in view is still drawn at its own pose.
TEST_F(SceneDrawing, ListenersThatSwitchRenderersLeaveTheOthersWhereTheyAre) {
    AddCamera();
    const auto red = AddShape(Mesh::Quad(), MakeMaterial(Color::Red()), {-0.5f, 0.5f, 0}, 0.5f);
    const auto green = AddShape(Mesh::Quad(), MakeMaterial(Color::Green()), {0.5f, 0.5f, 0}, 0.5f);
    const auto blue = AddShape(Mesh::Quad(), MakeMaterial(Color::Blue()), {0.5f, -0.5f, 0}, 0.5f);
    // A first frame, so that the renderers' records exist and are settled before a listener
    // disturbs them.
    Draw();
    const auto listener = red->GetSceneObject()->AddComponent<CountingListener>();
    Handle<MeshRenderer> yellow;
    listener->action = [&] {
        // The listener hears of every frame, but the renderers are to be switched just once; the
        // handle tells whether that has happened.
        if (yellow)
            return;
        // The last renderer's record takes the place of the one switched off, and a new one takes the last place.
        green->Enabled(false);
        yellow = AddShape(Mesh::Quad(), MakeMaterial(Color::Yellow()), {-0.5f, -0.5f, 0}, 0.5f);
        // Enough more that the records move to memory of their own.
        for (int i = 0; i < 16; ++i)
            AddShape(Mesh::Quad(), MakeMaterial(Color::Yellow()), {10.0f + i, 0, 0});
    };
    // The frame in which the listener acts. Culling was done before it, so green goes, as it is
    // off when its turn to be drawn comes, while yellow is not there yet. Red and blue must not
    // move, although the records that hold their poses did.
    Picture picture = Draw();
    EXPECT_THAT(picture.At(16, 48), Shows(Color::Red()));
    EXPECT_THAT(picture.At(48, 16), Shows(Color::Blue()));
    EXPECT_THAT(picture.At(48, 48), Shows(Color::Black())) << "switched off before it was drawn";
    EXPECT_THAT(picture.At(16, 16), Shows(Color::Black())) << "switched on after culling";
    EXPECT_THAT(picture.At(32, 32), Shows(Color::Black())) << "where no renderer stands";

    // The next frame culls the new set of renderers, so yellow appears in the lower left and the
    // others stay.
    picture = Draw();
    EXPECT_THAT(picture.At(16, 48), Shows(Color::Red()));
    EXPECT_THAT(picture.At(48, 16), Shows(Color::Blue()));
    EXPECT_THAT(picture.At(16, 16), Shows(Color::Yellow()));
    EXPECT_THAT(picture.At(48, 48), Shows(Color::Black()));
}

/// Where no renderer in view may have a listener, culling gathers what it finds; one that may have a listener makes
/// gathering wait for the listeners, so that what they change shows in the frame that they hear of, and in the
/// frames after, also once the listener is gone.
TEST_F(SceneDrawing, WhatAListenerChangesShowsInTheFrameThatItHearsOf) {
    AddCamera();
    const auto left = AddShape(Mesh::Quad(), MakeMaterial(Color::Red()), {-0.5f, 0, 0}, 0.5f);
    const auto right = AddShape(Mesh::Quad(), MakeMaterial(Color::Green()), {0.5f, 0, 0}, 0.5f);
    EXPECT_THAT(Draw().At(16, 32), Shows(Color::Red()));
    const auto listener = right->GetSceneObject()->AddComponent<CountingListener>();
    const std::vector<Color> colors{Color::Blue(), Color::Yellow(), Color::White()};
    // `calls` has been raised before the action runs, so the first call takes colour 0, blue, then
    // come yellow and white. The listener sits on the right shape and changes the left one, which
    // was culled before it.
    listener->action = [&] { left->SharedMaterial(MakeMaterial(colors[(listener->calls - 1) % colors.size()])); };
    for (const Color& color : colors) {
        const Picture picture = Draw();
        EXPECT_THAT(picture.At(16, 32), Shows(color)) << "the renderer culled before the listening one";
        EXPECT_THAT(picture.At(48, 32), Shows(Color::Green()));
    }
    Objects::DestroyNow(listener);
    // Changed again without a listener, which takes the camera back to gathering while it culls.
    // The white that the last call had set must not stay.
    left->SharedMaterial(MakeMaterial(Color::Red()));
    for (int frame = 0; frame < 2; ++frame)
        EXPECT_THAT(Draw().At(16, 32), Shows(Color::Red())) << "without a listener, frame " << frame;
}

/// Draws of one material after the first take each renderer's facing from what culling found of its pose, or, where
/// a listener has moved something since, from the pose that gathering asks for.
TEST_F(SceneDrawing, MirroredRenderersAmongDrawsOfOneMaterialKeepTheirFronts) {
    AddCamera();
    const auto red = MakeMaterial(Color::Red());
    std::vector<Handle<MeshRenderer>> shapes;
    for (int i = 0; i < 3; ++i)
        shapes.push_back(AddShape(Mesh::Quad(), red, {0.6f * static_cast<float>(i - 1), 0, 0}, 0.5f));
    // Turns the sign of the x scale, so a second flip of the same shape undoes the first. That
    // lets the listener below mirror a shape in one frame and turn it back in the next.
    const auto flip = [&](int i) {
        const Vector3 scale = shapes[i]->GetTransform()->LocalScale();
        shapes[i]->GetTransform()->LocalScale({-scale.x, scale.y, scale.z});
    };
    // Looks at the middles of the three shapes, at x = -0.6, 0 and 0.6, or pixels 13, 32 and 51. A
    // dash means that the shape was culled as if it showed its back.
    const auto shown = [&] {
        const Picture picture = Draw();
        std::string seen;
        for (const int x : {13, 32, 51})
            seen += testing::Matches(Shows(Color::Red()))(picture.At(x, 32)) ? 'R' : '-';
        return seen;
    };

    flip(1);
    EXPECT_EQ(shown(), "RRR");
    EXPECT_EQ(shown(), "RRR") << "still";
    flip(2);
    EXPECT_EQ(shown(), "RRR") << "mirrored after a still frame";

    const auto listener = shapes[0]->GetSceneObject()->AddComponent<CountingListener>();
    // The middle shape is mirrored when culling sees it and turned back before it is drawn, so the
    // facing that culling found is out of date. The next frame is the other way round.
    listener->action = [&] { flip(1); };
    EXPECT_EQ(shown(), "RRR") << "mirrored back after culling";
    EXPECT_EQ(shown(), "RRR") << "and mirrored again";
    EXPECT_EQ(listener->calls, 2);

    Objects::DestroyNow(listener);
    // The counterproof: with culling inverted, all three must vanish, mirrored or not, which shows
    // that the shapes above were drawn by their facing and not for want of culling.
    Graphics::InvertCulling(true);
    EXPECT_EQ(shown(), "---");
}

/// A view takes what it drew last time as it stands where nothing in it changed; a frame in which it found a change
/// but drew nothing must not leave it what it drew before that.
TEST_F(SceneDrawing, AViewShowsWhatChangedInAFrameInWhichItDrewNothing) {
    const auto camera = AddCamera();
    camera->Aspect(1);
    const auto red = MakeMaterial(Color::Red());
    const auto green = MakeMaterial(Color::Green());
    // Enough of them that the order of their draws is kept from frame to frame.
    constexpr int kSide = 8;
    std::vector<Handle<MeshRenderer>> shapes;
    for (int i = 0; i < kSide * kSide; ++i) {
        // Places lie 0.25 apart, which is exactly 8 pixels, so each quad falls on the pixel grid
        // in the same way and covers the same number of pixels.
        const Vector3 place{-0.875f + 0.25f * static_cast<float>(i % kSide),
                            -0.875f + 0.25f * static_cast<float>(i / kSide), 0};
        shapes.push_back(AddShape(Mesh::Quad(), red, place, 0.2f));
    }
    // And one among them that is not a plain draw.
    const auto block = New<PropertyBlock>();
    block->SetColor("_Color", Color::Blue());
    shapes[40]->SetPropertyBlock(block);
    const auto shows = [&](const Color& color) { return CountPixels(Draw(), Shows(color)); };
    // The blue shape serves as the measure: its count of pixels is that of one shape, whatever it
    // is, and the other counts are multiples of it. The assertion keeps 0 from making them all
    // true.
    const int one = shows(Color::Blue());
    ASSERT_GT(one, 0);
    EXPECT_EQ(shows(Color::Red()), one * (kSide * kSide - 1)) << "still";
    EXPECT_EQ(shows(Color::Blue()), one) << "still";

    camera->viewport = {0, 0, 0, 0};
    // Changed while the viewport is empty. The camera may find the change in that frame and draws
    // nothing, so the next frame must not take the change as dealt with and show the old red.
    shapes[9]->SharedMaterial(green);
    EXPECT_EQ(shows(Color::Green()), 0) << "nothing drawn";
    camera->viewport = {0, 0, 1, 1};
    EXPECT_EQ(shows(Color::Green()), one);
    EXPECT_EQ(shows(Color::Green()), one) << "still";
    // Of the 64 shapes one is blue by its block and one is green now, so 62 are left red.
    EXPECT_EQ(shows(Color::Red()), one * (kSide * kSide - 2));
}

TEST_F(SceneDrawing, AMeshShowsWhatItHoldsWhetherItsPositionsAloneChangedOrMoreWithThem) {
    const auto camera = AddCamera();
    const Ref<Mesh> mesh = Mesh::Quad()->Copy();
    const Ref<Material> material = MakeMaterial(Color::White());
    // Without this keyword, the shader would not show the mesh's colours. The quad has none at
    // first and is white.
    material->SetKeyword("VERTEX_COLOR", true);
    AddShape(mesh, material, {}, 0.5f);
    // Starts from the shared quad each time, so the shifts do not add up. A shift of 1.2 at the
    // shape's scale of 0.5 moves it by 0.6 on the screen, more than its width of 0.5, and so clear
    // of where it was.
    const auto shifted = [](float x) {
        List<Vector3> positions = Mesh::Quad()->Positions();
        for (Vector3& position : positions)
            position.x += x;
        return positions;
    };
    struct Step {
        const char* name;
        std::function<void()> change;
        float x;
        Color color;
    };
    const Step steps[] = {
        {"drawn", [] {}, 0, Color::White()},
        {"positions alone, swapped in",
         [&] {
             // The caller gives the new bounds along with the positions: the quad reaches 0.5 to
             // each side, so a shift of 1.2 puts it from 0.7 to 1.7.
             List<Vector3> positions = shifted(1.2f);
             mesh->SwapPositions(positions, Bounds::FromMinMax({0.7f, -0.5f, 0}, {1.7f, 0.5f, 0}));
         },
         0.6f, Color::White()},
        {"positions and colours",
         [&] {
             mesh->Positions(shifted(-1.2f));
             mesh->Colors(List<Color>(4, Color::Red()));
         },
         -0.6f, Color::Red()},
        {"positions alone again", [&] { mesh->Positions(shifted(0)); }, 0, Color::Red()},
        {"colours, then positions alone in the same frame",
         [&] {
             // Two changes in one frame, with the positions last. If just the last one counted,
             // the quad would move but keep its red.
             mesh->Colors(List<Color>(4, Color::Blue()));
             mesh->Positions(shifted(1.2f));
         },
         0.6f, Color::Blue()},
    };
    float before = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        const Picture picture = Draw();
        EXPECT_THAT(PixelShowing(picture, *camera, {step.x, 0, 0}), Shows(step.color));
        // The place where the quad was must be empty now. The first step does not move it, and
        // there the old place and the new one are the same.
        if (step.x != before)
            EXPECT_THAT(PixelShowing(picture, *camera, {before, 0, 0}), Shows(Color::Black()));
        before = step.x;
    }
}

TEST_F(SceneDrawing, LeavesOutMeshRenderersWithoutAMeshAmongMany) {
    // Culling asks for the memory of renderers further on; one without a mesh was asked for at a null address.
    AddCamera();
    const auto shown = AddShape(Mesh::Quad(), MakeMaterial(Color::Red()));
    // Enough of them to come within reach of what culling looks at ahead of the renderer at hand.
    // Their green must show nowhere.
    for (int i = 0; i < 16; ++i)
        AddShape(nullptr, MakeMaterial(Color::Green()));
    for (int frame = 0; frame < 2; ++frame) {
        const Picture picture = Draw();
        EXPECT_GT(CountPixels(picture, Shows(Color::Red())), 0);
        EXPECT_EQ(CountPixels(picture, Shows(Color::Green())), 0);
        // Moves the one real shape between the frames, so that the second frame has a change to
        // find and does not just repeat the first.
        shown->GetTransform()->Position({0.1f, 0, 0});
    }
}

TEST_F(SceneDrawing, LeavesOutWhatLiesWhollyOutsideTheCullingArea) {
    const auto camera = AddCamera();
    // Three shapes that are told apart by where they lie to the middle line: red left of it, green
    // across it and blue right of it.
    AddShape(Mesh::Quad(), MakeMaterial(Color::Red()), {-0.6f, 0, 0}, 0.3f);
    AddShape(Mesh::Quad(), MakeMaterial(Color::Green()), {0, 0.3f, 0}, 0.3f);
    const auto right = AddShape(Mesh::Quad(), MakeMaterial(Color::Blue()), {0.6f, 0, 0}, 0.3f);
    const Picture whole = Draw();

    camera->CullingArea(Rect(0, 0, 0.5f, 1));
    const Picture left = Draw();
    // Red and green. The green one lies across the edge of the area and is drawn whole: pixel 34
    // is right of the middle and still shows what it did before. The area decides what is drawn
    // and does not cut it off.
    EXPECT_EQ(Graphics::DrawCallCount(), 2);
    for (const auto& [x, y] : {std::pair{13, 32}, {30, 42}, {34, 42}})
        EXPECT_EQ(left.At(x, y), whole.At(x, y)) << x << ", " << y;
    EXPECT_THAT(whole.At(51, 32), Shows(Color::Blue()));
    EXPECT_THAT(left.At(51, 32), Shows(Color::Black()));
    EXPECT_FALSE(right->IsVisible());

    // A small corner where no shape lies, and after it an area without any width: both must leave
    // the screen black. Taking the area away again brings everything back.
    camera->CullingArea(Rect(0.9f, 0.9f, 0.1f, 0.1f));
    EXPECT_EQ(CountPixels(Draw(), Shows(Color::Black())), 64 * 64);
    camera->CullingArea(Rect(0.5f, 0.5f, 0, 0.5f));
    EXPECT_EQ(CountPixels(Draw(), Shows(Color::Black())), 64 * 64);
    camera->CullingArea(std::nullopt);
    EXPECT_EQ(Draw().At(51, 32), whole.At(51, 32));
}

TEST_F(SceneDrawing, BlocksAndOwnMaterialsChangeOneRendererOnly) {
    AddCamera();
    const auto shared = MakeMaterial(Color::Red());
    const auto left = AddShape(Mesh::Quad(), shared, {-0.7f, 0, 0}, 0.5f);
    AddShape(Mesh::Quad(), shared, {0, 0, 1}, 0.5f);
    const auto right = AddShape(Mesh::Quad(), shared, {0.7f, 0, 0}, 0.5f);

    const auto block = New<PropertyBlock>();
    block->SetColor("_Color", Color::Green());
    // The renderer keeps the values that the block has now. The block is set to white right after,
    // and the shape must still be green.
    left->SetPropertyBlock(block);
    block->SetColor("_Color", Color::White());
    // The first call gives the renderer a material of its own and the second must give that same
    // one and not make another, so changes collect in one place. The middle shape goes on drawing
    // the shared red.
    right->OwnMaterial()->MainColor(Color::Blue());
    EXPECT_EQ(right->OwnMaterial(), right->SharedMaterial());
    const Picture picture = Draw();
    EXPECT_THAT(picture.At(10, 32), Shows(Color::Green()));
    EXPECT_THAT(picture.At(32, 32), Shows(Color::Red()));
    EXPECT_THAT(picture.At(54, 32), Shows(Color::Blue()));

    // Writes the renderer's values into the block, over the white that it had, and so shows what
    // the renderer kept.
    left->GetPropertyBlock(*block);
    EXPECT_EQ(block->GetColor("_Color"), Color::Green());
    left->SetPropertyBlock(nullptr);
    // The right shape's own material goes, and it is drawn no more. The left one is back to the
    // shared material, which must be untouched by this.
    Objects::DestroyNow(right->SharedMaterial());
    EXPECT_THAT(Draw().At(10, 32), Shows(Color::Red()));
    EXPECT_THAT(Draw().At(54, 32), Shows(Color::Black()));
    EXPECT_EQ(log.Errors(), "");
}

/// Draws of one material one after another each keep their own pose, facing, mesh, values and bones.
TEST_F(SceneDrawing, DrawsOfOneMaterialKeepWhatIsTheirOwn) {
    AddCamera();
    const auto red = MakeMaterial(Color::Red());
    AddShape(Mesh::Quad(), red, {-0.75f, 0.5f, 0}, 0.4f);
    // The second shape is mirrored and otherwise like the first, so the device's facing has to
    // change between two draws of one material.
    AddShape(Mesh::Quad(), red, {-0.25f, 0.5f, 0}, 0.4f)->GetTransform()->LocalScale({-0.4f, 0.4f, 0.4f});
    AddShape(Mesh::Sphere(), red, {0.25f, 0.5f, 0}, 0.4f);
    const auto block = New<PropertyBlock>();
    block->SetColor("_Color", Color::Green());
    AddShape(Mesh::Quad(), red, {0.75f, 0.5f, 0}, 0.4f)->SetPropertyBlock(block);
    AddShape(Mesh::Quad(), red, {0.75f, -0.5f, 0}, 0.4f);
    // Skins of the material, and of a copy that draws alike, each at its own bone.
    const auto piece = Mesh::Quad()->Copy();
    piece->BindPoses({Matrix4x4::Identity()});
    // All four vertices hang on bone 0 with full weight, so the quad goes where that bone is and
    // takes its scale.
    piece->BoneWeights(List<BoneWeight>(4, {{0}, {1}}));
    const std::array<float, 3> places{-0.75f, -0.25f, 0.25f};
    for (size_t i = 0; i < places.size(); ++i) {
        const auto skin = SceneObject::Create("Skin")->AddComponent<SkinnedMeshRenderer>();
        skin->mesh = piece;
        // The last skin has a copy of the material and not the material itself; both draw alike,
        // so they may be drawn as one run, and each must still find its own bone.
        skin->materials = {i < 2 ? red : red->Copy()};
        const auto bone = SceneObject::Create("Bone")->GetTransform();
        bone->Position({places[i], -0.5f, 0});
        bone->LocalScale(Vector3::One() * 0.4f);
        skin->bones = {bone};
    }

    const Picture picture = Draw();
    // Five shapes and three skins: none may be left out, and none drawn twice.
    EXPECT_EQ(Graphics::DrawCallCount(), 8);
    for (const int x : {8, 24, 40})
        EXPECT_THAT(picture.At(x, 16), Shows(Color::Red())) << "a skin at " << x;
    EXPECT_THAT(picture.At(8, 48), Shows(Color::Red()));
    EXPECT_THAT(picture.At(24, 48), Shows(Color::Red())) << "mirrored";
    EXPECT_THAT(picture.At(40, 48), Shows(Color::Red()));
    // The pixel is about 0.17 from the middle on both axes, which is 0.24 away and outside the
    // sphere's radius of 0.2, but inside a square of that half width. The same corner of the quad,
    // below, is filled, so a mesh taken from the draw before would show.
    EXPECT_THAT(picture.At(34, 42), Shows(Color::Black())) << "a sphere's corner";
    EXPECT_THAT(picture.At(2, 42), Shows(Color::Red())) << "a quad's corner";
    EXPECT_THAT(picture.At(56, 48), Shows(Color::Green())) << "its own block";
    EXPECT_THAT(picture.At(56, 16), Shows(Color::Red())) << "after a block";
}

/// Draws of one material and mesh one after another, in a frame that culls and in frames that keep their lists: each
/// sub-mesh is drawn, and a skin drawn after a shape of its mesh takes its bones.
TEST_F(SceneDrawing, DrawsOfOneMaterialAndMeshKeepTheirSubMeshesAndBones) {
    const auto camera = AddCamera();
    AddRowToKeep();
    const auto red = MakeMaterial(Color::Red());
    // Two squares side by side, each a sub-mesh, both of the one material.
    const auto squares = New<Mesh>();
    const Ref<Mesh> quad = Mesh::Quad();
    squares->Combine({{quad, 0, Matrix4x4::TRS({-0.25f, 0, 0}, {}, {0.5f, 1, 1})},
                      {quad, 0, Matrix4x4::TRS({0.25f, 0, 0}, {}, {0.5f, 1, 1})}},
                     false);
    // Two materials, both the same, give each square one draw. At half scale around x = -0.5, the
    // squares' middles are at -0.625 and -0.375.
    AddShape(squares, red, {-0.5f, 0.5f, 0}, 0.5f)->materials.Add(red);
    // The nearest, so that the squares follow a draw of the material.
    AddShape(Mesh::Quad(), red, {0, 0.5f, -0.5f}, 0.2f);
    // The farthest shape of the material, so that the skin, drawn after the others, follows it.
    const auto piece = Mesh::Quad()->Copy();
    piece->BindPoses({Matrix4x4::Identity()});
    piece->BoneWeights(List<BoneWeight>(4, {{0}, {1}}));
    AddShape(piece, red, {0.5f, 0.5f, 0.5f}, 0.3f);
    const auto skin = SceneObject::Create("Skin")->AddComponent<SkinnedMeshRenderer>();
    skin->mesh = piece;
    skin->materials = {red};
    const auto bone = SceneObject::Create("Bone")->GetTransform();
    // Well away from the shape that draws the same mesh at (0.5, 0.5), so that a skin drawn with
    // that shape's pose would leave this place empty.
    bone->Position({0.5f, -0.3f, 0});
    bone->LocalScale(Vector3::One() * 0.3f);
    skin->bones = {bone};
    for (int frame = 0; frame < 3; ++frame) {
        const Picture picture = Draw();
        const auto at = [&](float x, float y) { return PixelShowing(picture, *camera, {x, y, 0}); };
        EXPECT_THAT(at(-0.625f, 0.5f), Shows(Color::Red())) << "the left square, frame " << frame;
        EXPECT_THAT(at(-0.375f, 0.5f), Shows(Color::Red())) << "the right square, frame " << frame;
        EXPECT_THAT(at(0, 0.5f), Shows(Color::Red())) << "the nearest, frame " << frame;
        EXPECT_THAT(at(0.5f, 0.5f), Shows(Color::Red())) << "the farthest, frame " << frame;
        EXPECT_THAT(at(0.5f, -0.3f), Shows(Color::Red())) << "the skin at its bone, frame " << frame;
        // The skin's object stands at the origin, and a quad drawn there would be one drawn
        // without its bone.
        EXPECT_THAT(at(0, 0), Shows(Color::Black())) << "the skin without its bone, frame " << frame;
    }
    EXPECT_EQ(log.Errors(), "");
}

/// Draws of one material, one after another, where each renderer's block sets something else or nothing: each shows
/// its own block over the material, whatever the draw before it set.
TEST_F(SceneDrawing, DrawsOfOneMaterialEachShowTheirOwnBlockWhateverTheOneBefore) {
    AddCamera();
    const auto white = MakeMaterial(Color::White());
    // Fills a new block, so that two rows with the same values still hold two blocks: what counts
    // is then what they hold and not which block it is.
    const auto blocked = [](std::function<void(PropertyBlock&)> fill) {
        const auto block = New<PropertyBlock>();
        fill(*block);
        return block;
    };
    const auto green = [](PropertyBlock& block) { block.SetColor("_Color", Color::Green()); };
    // Each row is set against the one before it. Red after a texture must not be red times that
    // blue texture, which would be black; white after a block must not keep its colour; and the
    // row that culls the front must not take the next one along.
    const std::vector<std::tuple<const char*, Ref<PropertyBlock>, Color>> rows{
        {"none", nullptr, Color::White()},
        {"a colour", blocked(green), Color::Green()},
        {"the same colour in a block of its own", blocked(green), Color::Green()},
        {"the same colour, set after another value", blocked([](PropertyBlock& block) {
             block.SetFloat("_Cutoff", 0.5f);
             block.SetColor("_Color", Color::Green());
         }),
         Color::Green()},
        {"none after blocks", nullptr, Color::White()},
        {"a texture",
         blocked([](PropertyBlock& block) { block.SetTexture("_MainTex", Checker(Color::Blue(), Color::Blue())); }),
         Color::Blue()},
        {"a colour after a texture", blocked([](PropertyBlock& block) { block.SetColor("_Color", Color::Red()); }),
         Color::Red()},
        {"the state: culling the front", blocked([](PropertyBlock& block) { block.SetFloat("_Cull", 1); }),
         Color::Black()},
        {"none after a change of state", nullptr, Color::White()},
        {"what the shader does not read", blocked([](PropertyBlock& block) { block.SetFloat("_Unread", 1); }),
         Color::White()},
    };
    // At one depth, they are drawn in the order they came in.
    for (size_t i = 0; i < rows.size(); ++i) {
        // Columns 0.2 apart from -0.9 on, which is 6.4 pixels each from pixel 3.2 on; the check
        // below reads the same places. One material and one depth keep the draws next to each
        // other.
        const auto shape = AddShape(Mesh::Quad(), white, {-0.9f + 0.2f * static_cast<float>(i), 0, 0}, 0.15f);
        if (const Ref<PropertyBlock>& block = std::get<1>(rows[i]))
            shape->SetPropertyBlock(block);
    }
    for (int frame = 0; frame < 2; ++frame) {
        const Picture picture = Draw();
        for (size_t i = 0; i < rows.size(); ++i) {
            const auto& [what, block, color] = rows[i];
            EXPECT_THAT(picture.At(static_cast<int>(3.2f + 6.4f * static_cast<float>(i)), 32), Shows(color))
                << what << ", frame " << frame;
        }
    }
    EXPECT_EQ(log.Errors(), "");
}

/// Materials drawn one after another, each differing from the one before in one part of its state or keywords alone.
TEST_F(SceneDrawing, EachDrawHasItsOwnStateAndProgramWhateverTheOneBeforeChanged) {
    AddCamera();
    // A red ground behind everything, in the first queue, so that a quad that is culled or cut out
    // shows red rather than black, and adding green to it gives yellow.
    AddShape(Mesh::Quad(), MakeMaterial(Color::Red()), {0, 0, 1}, 2)->SharedMaterial()->RenderQueue(2000);
    const auto plain = [](Material&) {};
    const auto behind = [](Material& m) { m.MainColor(Color::Blue()); };
    struct Row {
        const char* what;
        std::function<void(Material&)> change;
        int place;
        // What its place shows in the end, where a later draw lies behind it.
        Color shown = Color::Green();
        float z = 0;
    };
    // Where two rows share a place, the second lies behind the first at z = 0.5 and is drawn after
    // it. Behind the one that wrote no depth, it passes the test and covers it in blue; behind the
    // plain one, it fails and green stays.
    const std::vector<Row> rows{
        {"plain", plain, 0},
        {"added to what is there",
         [](Material& m) {
             m.SetFloat("_SrcBlend", static_cast<float>(BlendFactor::One));
             m.SetFloat("_DstBlend", static_cast<float>(BlendFactor::One));
         },
         1, Color::Yellow()},
        {"plain after blending", plain, 2},
        {"its front culled", [](Material& m) { m.SetFloat("_Cull", static_cast<float>(FaceCulling::Front)); }, 3,
         Color::Red()},
        {"plain after culling", plain, 4},
        {"writing no depth", [](Material& m) { m.SetFloat("_DepthWrite", 0); }, 5, Color::Blue()},
        {"behind one that wrote no depth", behind, 5, Color::Blue(), 0.5f},
        {"plain in front", plain, 6},
        {"behind one that wrote its depth", behind, 6, Color::Green(), 0.5f},
        {"cut out by a keyword",
         [](Material& m) {
             // An alpha of 0.2 is cut out with the keyword, and the red ground shows. The next row
             // has the same alpha without the keyword and stays green, so the program must change
             // back between them.
             m.EnableKeyword("CUTOUT");
             m.MainColor(Color::Green().WithAlpha(0.2f));
         },
         7, Color::Red()},
        {"as clear, without the keyword", [](Material& m) { m.MainColor(Color::Green().WithAlpha(0.2f)); }, 8},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto material = MakeMaterial(Color::Green());
        rows[i].change(*material);
        // A queue for each row, so that the rows are drawn in the order of the list and each
        // follows the one it is meant to follow.
        material->RenderQueue(2001 + static_cast<int>(i));
        AddShape(Mesh::Quad(), material, {-0.9f + 0.2f * static_cast<float>(rows[i].place), 0, rows[i].z}, 0.2f);
    }
    const Picture picture = Draw();
    for (const Row& row : rows) {
        EXPECT_THAT(picture.At(static_cast<int>(3.2f + 6.4f * static_cast<float>(row.place)), 32), Shows(row.shown))
            << row.what;
    }
    EXPECT_EQ(log.Errors(), "");
}

/// Materials of one shader, drawn one after another in frames that keep their lists, each changed between two frames
/// in something that its set-up is made of: each shows its change in the next frame and the ones after, and the others
/// stay as they were.
TEST_F(SceneDrawing, MaterialsThatShareAProgramShowEachChangeToWhatTheyAreMadeOfFromTheNextFrame) {
    const auto camera = AddCamera();
    AddRowToKeep();
    const auto red = Shader::FromText(R"(shader "Red"
        pass {
            vertex { void main() { gl_Position = ReadVertex().clipPosition; } }
            fragment { void main() { outColor = vec4(1.0, 0.0, 0.0, 1.0); } }
        })",
                                      "Red.shader");
    const auto painted = Shader::FromText(R"(shader "Painted"
        pass {
            vertex { void main() { gl_Position = ReadVertex().clipPosition; } }
            fragment { uniform mat4 _Paint; void main() { outColor = _Paint * vec4(1.0); } }
        })",
                                          "Painted.shader");
    // Paints white as the colour given.
    const auto paint = [](const Color& color) {
        // With the colour on the diagonal and 1 for alpha, the matrix times a vector of ones gives
        // the colour itself.
        Matrix4x4 matrix = Matrix4x4::Zero();
        matrix.m00 = color.r;
        matrix.m11 = color.g;
        matrix.m22 = color.b;
        matrix.m33 = 1;
        return matrix;
    };
    const auto blue = Checker(Color::Blue(), Color::Blue());
    // One texture to be destroyed and one to be repainted, each with a material to itself, so that
    // the row that swaps its texture for another is not touched by either.
    const auto doomed = Checker(Color::Blue(), Color::Blue());
    const auto repainted = Checker(Color::Blue(), Color::Blue());
    struct Row {
        const char* what;
        Ref<Material> material;
        std::function<void(Material&, MeshRenderer&)> change;
        Color before;
        Color after;
        // Changes of what all materials see come later, so that they do not hide the others.
        int frame = 2;
    };
    const auto textured = [](const Ref<Texture>& texture) {
        const auto material = MakeMaterial(Color::White());
        material->MainTexture(texture);
        return material;
    };
    const auto seeThrough = MakeMaterial(Color::Green().WithAlpha(0.2f));
    // Made without setting a colour, so it shows the shader's default, white, until a global value
    // of that name is there. Materials that set their own colour must not follow the global one.
    const auto unset = New<Material>(Shader::Find(Shader::kUnlit));
    const auto paintedGreen = New<Material>(painted);
    paintedGreen->SetMatrix("_Paint", paint(Color::Green()));
    const auto paintedBlue = New<Material>(painted);
    paintedBlue->SetMatrix("_Paint", paint(Color::Blue()));
    // Two rows share this material. In the first, the renderer gets a changed copy, and in the
    // second nothing is done: it must stay green, so the copy must not reach back.
    const auto original = MakeMaterial(Color::Green());
    const std::vector<Row> rows{
        {"a colour", MakeMaterial(Color::Green()), [](Material& m, MeshRenderer&) { m.MainColor(Color::Red()); },
         Color::Green(), Color::Red()},
        {"unchanged", MakeMaterial(Color::Green()), [](Material&, MeshRenderer&) {}, Color::Green(), Color::Green()},
        {"a texture", textured(blue),
         [](Material& m, MeshRenderer&) { m.MainTexture(Checker(Color::Red(), Color::Red())); }, Color::Blue(),
         Color::Red()},
        {"its texture's pixels", textured(repainted),
         [&](Material&, MeshRenderer&) {
             repainted->SetPixels({Color::Red(), Color::Red(), Color::Red(), Color::Red()});
         },
         Color::Blue(), Color::Red()},
        {"its texture destroyed", textured(doomed), [&](Material&, MeshRenderer&) { Objects::DestroyNow(doomed); },
         Color::Blue(), Color::White()},
        {"a keyword", seeThrough, [](Material& m, MeshRenderer&) { m.EnableKeyword("CUTOUT"); }, Color::Green(),
         Color::Black()},
        {"a state", MakeMaterial(Color::Green()),
         [](Material& m, MeshRenderer&) { m.SetFloat("_Cull", static_cast<float>(FaceCulling::Front)); },
         Color::Green(), Color::Black()},
        {"a keyword of all materials", MakeMaterial(Color::Green().WithAlpha(0.2f)),
         [](Material&, MeshRenderer&) { Shader::SetGlobalKeyword("CUTOUT", true); }, Color::Green(), Color::Black(), 4},
        {"a global value that it does not set", unset,
         [](Material&, MeshRenderer&) { Shader::Globals()->SetColor("_Color", Color::Red()); }, Color::White(),
         Color::Red(), 6},
        {"its shader", MakeMaterial(Color::Green()), [&](Material& m, MeshRenderer&) { m.CurrentShader(red); },
         Color::Green(), Color::Red()},
        {"another's values", MakeMaterial(Color::Green()),
         [](Material& m, MeshRenderer&) { m.CopyPropertiesFrom(*MakeMaterial(Color::Red())); }, Color::Green(),
         Color::Red()},
        {"a property block", MakeMaterial(Color::Green()),
         [](Material&, MeshRenderer& r) {
             const auto block = New<PropertyBlock>();
             block->SetColor("_Color", Color::Red());
             r.SetPropertyBlock(block);
         },
         Color::Green(), Color::Red()},
        {"a copy of it, changed", original,
         [](Material& m, MeshRenderer& r) {
             // Copied in the frame of the change, after the original has been drawn, so the copy
             // may start from a set-up that was already worked out for the original and must part
             // from it at once.
             const Ref<Material> copy = m.Copy();
             copy->MainColor(Color::Red());
             r.SharedMaterial(copy);
         },
         Color::Green(), Color::Red()},
        {"the original of that copy", original, [](Material&, MeshRenderer&) {}, Color::Green(), Color::Green()},
        {"a matrix", paintedGreen, [&](Material& m, MeshRenderer&) { m.SetMatrix("_Paint", paint(Color::Red())); },
         Color::Green(), Color::Red()},
        {"another matrix of that program", paintedBlue, [](Material&, MeshRenderer&) {}, Color::Blue(), Color::Blue()},
    };
    std::vector<Handle<MeshRenderer>> shapes;
    std::vector<Vector3> places;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Each draws unlike the others, so that each is set up by itself before it changes.
        rows[i].material->SetFloat("_Row", static_cast<float>(i));
        const Vector3 place(-0.875f + 0.25f * static_cast<float>(i % 8), 0.5f - 0.35f * static_cast<float>(i / 8), 0);
        places.push_back(place);
        shapes.push_back(AddShape(Mesh::Quad(), rows[i].material, place, 0.2f));
    }
    // The first two frames show the state before. Most rows change at frame 2, the keyword of all
    // materials comes at 4 and the global colour at 6, and the frames after that show that the
    // changes last.
    for (int frame = 0; frame < 8; ++frame) {
        for (size_t i = 0; i < rows.size(); ++i) {
            // The material is asked of the renderer and not taken from the row, so a change works
            // on what is drawn at that time.
            if (rows[i].frame == frame)
                rows[i].change(*shapes[i]->SharedMaterial(), *shapes[i]);
        }
        const Picture picture = Draw();
        for (size_t i = 0; i < rows.size(); ++i) {
            const Color shown = frame < rows[i].frame ? rows[i].before : rows[i].after;
            EXPECT_THAT(PixelShowing(picture, *camera, places[i]), Shows(shown)) << rows[i].what << ", frame " << frame;
        }
    }
    // Both are shared by all materials and outlive this test's objects, so they are put back here.
    Shader::Globals()->Clear();
    Shader::SetGlobalKeyword("CUTOUT", false);
    EXPECT_EQ(log.Errors(), "");
}

// Runs a given drawing when the GUI is drawn. The function must be set before the first frame, as
// calling an empty one throws.
class Painter : public Behaviour {
public:
    std::function<void()> paint;
    void OnGUI() override { paint(); }
};

TEST_F(SceneDrawing, WhatTheOverlayAndTheGuiDrawBetweenFramesLeavesNoStateBehindInTheNext) {
    const auto camera = AddCamera();
    camera->Aspect(1);
    // Left to right: a near quad before a far one, a quad turned away, an opaque quad over a blue one, a quad seen
    // only in the first frame, and last a quad that writes red alone.
    AddShape(Mesh::Quad(), MakeMaterial(Color::Red()), {-0.8f, 0, 0}, 0.3f)->SharedMaterial()->RenderQueue(2000);
    // Farther away but drawn later: the depth test alone keeps green from covering the red. If the
    // overlay's drawing without that test carried over into the next frame, green would show.
    AddShape(Mesh::Quad(), MakeMaterial(Color::Green()), {-0.8f, 0, 1}, 0.3f)->SharedMaterial()->RenderQueue(2001);
    const auto away = AddShape(Mesh::Quad(), MakeMaterial(Color::Red()), {-0.4f, 0, 0}, 0.3f);
    // Turned by half a circle, it shows its back and is culled. If culling stayed off after the
    // overlay, its red would appear.
    away->GetTransform()->LocalEulerAngles({0, 180, 0});
    away->SharedMaterial()->RenderQueue(2002);
    AddShape(Mesh::Quad(), MakeMaterial(Color::Blue()), {0, 0, 1}, 0.3f)->SharedMaterial()->RenderQueue(2000);
    // Drawn after the blue one and opaque: blending left on or a wrong depth state would let blue
    // have a share in it.
    AddShape(Mesh::Quad(), MakeMaterial(Color::Green()), {0, 0, 0}, 0.3f)->SharedMaterial()->RenderQueue(2003);
    // In view in the first frame alone. Its green must be gone in the second, which needs a clear
    // that writes all channels.
    const auto once = AddShape(Mesh::Quad(), MakeMaterial(Color::Green()), {0.4f, 0, 0}, 0.3f);
    const auto redOnly = New<Material>(Shader::FromText(R"(shader "Red only"
        pass {
            colorMask R
            vertex { void main() { gl_Position = ReadVertex().clipPosition; } }
            fragment { void main() { outColor = vec4(1.0); } }
        })",
                                                        "RedOnly.shader"));
    // In the last queue, so its mask of red alone is the last state that the scene sets before the
    // overlay. Left in force, it would keep the next clear from wiping the green and blue of the
    // frame before.
    AddShape(Mesh::Quad(), redOnly, {0.8f, 0, 0}, 0.3f)->SharedMaterial()->RenderQueue(3000);

    // Between frames the overlay blends, clips to a box, and tests neither depth nor faces.
    SceneObject::Create("Painter")->AddComponent<Painter>()->paint = [] {
        // Different kinds of drawing between the frames: a half-clear box through the overlay pass
        // and then a text through the GUI.
        OverlayPass().Fill({0, 0, 20, 6}, Color(1, 1, 1, 0.5f));
        Gui::Label({30, 0, 30, 8}, "a", {.textColor = Color::White(), .fontSize = 8});
    };
    const auto at = [&](const Picture& picture, float x) { return PixelShowing(picture, *camera, {x, 0, 0}); };
    for (int frame = 0; frame < 3; ++frame) {
        once->Enabled(frame == 0);
        const Picture picture = Draw();
        EXPECT_THAT(at(picture, -0.8f), Shows(Color::Red())) << frame;
        EXPECT_THAT(at(picture, -0.4f), Shows(Color::Black())) << frame;
        EXPECT_THAT(at(picture, 0), Shows(Color::Green())) << frame;
        EXPECT_THAT(at(picture, 0.4f), Shows(frame == 0 ? Color::Green() : Color::Black())) << frame;
        EXPECT_THAT(at(picture, 0.8f), Shows(Color::Red())) << frame;
        EXPECT_THAT(picture.At(32, 4), Shows(Color::Black())) << frame;
    }
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(SceneDrawing, AMeshEditedAmongDrawsOfOneMaterialChangesOnlyItself) {
    AddCamera();
    const auto red = MakeMaterial(Color::Red());
    AddShape(Mesh::Quad(), red, {-0.5f, 0, 0}, 0.8f);
    AddShape(Mesh::Quad(), red, {-0.5f, 0.75f, 0}, 0.4f);
    const auto edited = AddShape(Mesh::Quad(), red, {0.5f, 0, 0}, 0.8f);
    // Puts the meshes on the device before the edit, so that the edit is to one that has been
    // drawn already.
    Draw();
    // Its device copy is brought up to date between the other draws of the material.
    List<Vector3> positions = edited->OwnMesh()->Positions();
    for (Vector3& position : positions)
        position = position / 4;
    // A quarter of the size: the edited quad reached from x = 0.1 to 0.9 and now from 0.4 to 0.6.
    // Pixel 48 is still inside, while pixel 57, at about 0.8, is not.
    edited->mesh->Positions(positions);

    const Picture picture = Draw();
    // Three quads, three draws. The edge pixels of the first two show that they kept their size,
    // and thus that the edit went to the edited shape's own mesh and not to the shared quad.
    EXPECT_EQ(Graphics::DrawCallCount(), 3);
    EXPECT_THAT(picture.At(6, 32), Shows(Color::Red())) << "the first quad's edge";
    EXPECT_THAT(picture.At(10, 56), Shows(Color::Red())) << "the second quad's edge";
    EXPECT_THAT(picture.At(48, 32), Shows(Color::Red())) << "the edited quad's middle";
    EXPECT_THAT(picture.At(57, 32), Shows(Color::Black())) << "where the edited quad was";
}

/// A shader whose picture shows each kind of thing that a draw's set-up reads: a colour and a texture of the material,
/// the texture's size, a keyword, the detail level, a global value and a matrix. Its one colour is the texture's middle
/// times `_Tint`, halved by `HALF` and below full detail; then the global `_World` is added, the matrix's x offset to
/// red, and a quarter of the texture's width beyond one to green.
Ref<Shader> SetupProbe() {
    // A texture one pixel wide adds nothing to green, as (1 - 1) * 0.25 = 0, and one three wide
    // adds 0.5. A matrix that moves by 0.5 along x adds 0.5 to red. So one pixel tells which of
    // the values was out of date.
    return Shader::FromText(R"(shader "Set-up probe"
        keywords HALF
        texture _MainTex = white
        color _Tint = 1 1 1 1
        float _Cull = 2
        pass {
            cull [_Cull]
            common { uniform vec4 _World; uniform mat4 _Extra; }
            vertex { void main() { gl_Position = ReadVertex().clipPosition; } }
            fragment { void main() {
                vec3 color = texture(_MainTex, vec2(0.5)).rgb * _Tint.rgb;
            #ifdef HALF
                color *= 0.5;
            #endif
            #if DETAIL_LEVEL < 300
                color *= 0.5;
            #endif
                color += _World.rgb + vec3(_Extra[3][0], (_MainTex_Texel.z - 1.0) * 0.25, 0.0);
                outColor = vec4(color, 1.0);
            } }
        })",
                            "SetupProbe.shader");
}

/// Two materials of one program, each drawn by a renderer of its own, drawn for two frames; then one thing changes
/// between frames, and the next two frames show it, whatever the first two left behind.
TEST_F(SceneDrawing, MaterialsOfOneProgramShowEachChangeBetweenFramesOfWhatTheirSetupsRead) {
    AddCamera();
    ScriptFixture lua;
    // What a row may change: the left shape draws `a` with the red texture and the right one `b`
    // with the green. It is built anew for each row, so a row can destroy parts of it.
    struct Scene {
        Ref<Shader> shader;
        Ref<Material> a, b;
        Ref<Texture> red, green;
        Handle<MeshRenderer> left, right;
    };
    // One row of pixels of a single colour. The width is given, since the shader shows it in
    // green; the default of 1 leaves the colour as it is.
    const auto solid = [](const Color& color, int width = 1) {
        return New<Texture>(Picture(width, 1, Color32(color)));
    };
    // Halves the colour but not the alpha. The tint of gray, the keyword and the lower detail
    // level all come to this in the probe shader.
    const auto half = [](const Color& color) { return Color(color.r * 0.5f, color.g * 0.5f, color.b * 0.5f); };
    const Color red = Color::Red(), green = Color::Green(), blue = Color::Blue();
    struct Row {
        const char* what;
        std::function<void(Scene&)> change;
        Color left, right;
        // Before the first two frames.
        std::function<void(Scene&)> prepare = [](Scene&) {};
    };
    // Each row has the change, then the colours of the left and right shape after it. Rows that
    // change one material expect the other one's colour unchanged, as both use one program, and a
    // value left in it by the first would show in the second.
    const std::vector<Row> rows{
        {"nothing", [](Scene&) {}, red, green},
        {"the first one's colour", [&](Scene& s) { s.a->SetColor("_Tint", Color::Gray()); }, half(red), green},
        {"the second one's colour", [&](Scene& s) { s.b->SetColor("_Tint", Color::Gray()); }, red, half(green)},
        {"the first drawn alone", [](Scene& s) { s.right->Enabled(false); }, red, Color::Black()},
        {"the second drawn alone", [](Scene& s) { s.left->Enabled(false); }, Color::Black(), green},
        {"the second drawn alone, the first with a matrix", [](Scene& s) { s.left->Enabled(false); }, Color::Black(),
         green,
         [](Scene& s) {
             // Set before the first frames, so the first material leaves its matrix in the
             // program. The second sets none and, drawn alone later, must not take on the 0.5 of
             // red.
             s.a->SetMatrix("_Extra", Matrix4x4::Translate({0.5f, 0, 0}));
         }},
        {"the second one's matrix",
         [](Scene& s) {
             s.b->SetMatrix("_Extra", Matrix4x4::Translate({0.5f, 0, 0}));
         },
         red, Color(0.5f, 1, 0)},
        {"their order", [](Scene& s) { s.a->RenderQueue(2002); }, red, green},
        {"both drawn with the first", [](Scene& s) { s.right->SharedMaterial(s.a); }, red, red},
        {"the first given the second's values", [](Scene& s) { s.a->CopyPropertiesFrom(*s.b); }, green, green},
        {"the first one's texture replaced", [&](Scene& s) { s.a->MainTexture(solid(blue)); }, blue, green},
        {"the first one's texture painted", [&](Scene& s) { s.red->SetPixels({blue}); }, blue, green},
        {"the first one's texture made wider", [&](Scene& s) { s.red->SetPicture(Picture(3, 1, Color32(red))); },
         Color(1, 0.5f, 0), green},
        {"the first one's texture destroyed", [](Scene& s) { Objects::DestroyNow(s.red); }, Color::White(), green},
        {"a global value", [](Scene&) { Shader::Globals()->SetColor("_World", Color(0, 0, 0.5f)); }, Color(1, 0, 0.5f),
         Color(0, 1, 0.5f)},
        {"a global keyword", [](Scene&) { Shader::SetGlobalKeyword("HALF", true); }, half(red), half(green)},
        {"the detail level", [](Scene&) { Shader::DetailLevel(200); }, half(red), half(green)},
        {"the first one's keyword", [](Scene& s) { s.a->EnableKeyword("HALF"); }, half(red), green},
        {"the first one's keyword taken away", [](Scene& s) { s.a->DisableKeyword("HALF"); }, red, green,
         [](Scene& s) { s.a->EnableKeyword("HALF"); }},
        {"the first one's culling", [](Scene& s) { s.a->SetFloat("_Cull", 1); }, Color::Black(), green},
        {"a block on the first",
         [](Scene& s) {
             const auto block = New<PropertyBlock>();
             block->SetColor("_Tint", Color::Gray());
             s.left->SetPropertyBlock(block);
         },
         half(red), green},
        {"the first one's block taken away", [](Scene& s) { s.left->SetPropertyBlock(nullptr); }, red, green,
         [](Scene& s) {
             // A block with a blue texture for the first two frames. Once it is taken away, the
             // material's own red texture must be in force again, though the material itself never
             // changed.
             const auto block = New<PropertyBlock>();
             block->SetTexture("_MainTex", New<Texture>(Picture(1, 1, {0, 0, 255})));
             s.left->SetPropertyBlock(block);
         }},
        {"the shader made again",
         [](Scene& s) {
             // The new shader has the same name and text as the one destroyed, but it is another
             // object with a program of its own, so nothing kept for the old one may be used for
             // it.
             Objects::DestroyNow(s.shader);
             s.shader = SetupProbe();
             s.a->CurrentShader(s.shader);
             s.b->CurrentShader(s.shader);
         },
         red, green},
        {"the first blitted with between frames",
         [&](Scene& s) { Graphics::Blit(solid(blue), RenderTexture::GetTemporary(4, 4), s.a); }, red, green},
        {"the first one's colour, its texture's pixel and a global value from a script",
         [&](Scene& s) {
             // Three kinds of change in one script. Left: the pixel is blue now, the tint halves
             // it and the global value adds half of red, giving (0.5, 0, 0.5). Right: green and
             // the same half of red.
             lua.Set("material", s.a);
             lua.Set("texture", s.red);
             EXPECT_TRUE(lua.Run(R"(
                 material:SetColor(Host.Shader.PropertyId("_Tint"), Host.Color(0.5, 0.5, 0.5, 1))
                 texture:SetPixel(0, 0, Host.Color(0, 0, 1, 1))
                 Host.Shader.Globals:SetColor(Host.Shader.PropertyId("_World"), Host.Color(0.5, 0, 0, 1)))"));
         },
         Color(0.5f, 0, 0.5f), Color(0.5f, 1, 0)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Scene scene{.shader = SetupProbe(), .red = solid(red), .green = solid(green)};
        scene.a = New<Material>(scene.shader);
        scene.a->MainTexture(scene.red);
        // The queues 2000 and 2001 fix which of the two is drawn first, so the rows that speak of
        // the first and the second can rely on it. One row turns the order round by giving `a`
        // 2002.
        scene.a->RenderQueue(2000);
        scene.b = New<Material>(scene.shader);
        scene.b->MainTexture(scene.green);
        scene.b->RenderQueue(2001);
        scene.left = AddShape(Mesh::Quad(), scene.a, {-0.5f, 0, 0}, 0.8f);
        scene.right = AddShape(Mesh::Quad(), scene.b, {0.5f, 0, 0}, 0.8f);
        row.prepare(scene);
        // Two frames before the change: the first works out the set-ups and the second can draw
        // with what was kept of them.
        Draw();
        Draw();
        row.change(scene);
        for (int frame = 0; frame < 2; ++frame) {
            const Picture picture = Draw();
            EXPECT_THAT(picture.At(16, 32), Shows(row.left)) << "left, frame " << frame;
            EXPECT_THAT(picture.At(48, 32), Shows(row.right)) << "right, frame " << frame;
        }
        Objects::DestroyNow(scene.left->GetSceneObject());
        Objects::DestroyNow(scene.right->GetSceneObject());
        // Global values, keyword and detail level do not belong to the scene and would change the
        // colours of the next row.
        Shader::Globals()->Clear();
        Shader::SetGlobalKeyword("HALF", false);
        Shader::DetailLevel(300);
    }
    EXPECT_EQ(log.Errors(), "");
}

/// Listeners in view of two cameras, one after the other in a frame, change what the first drew before the second
/// draws it: a material's colour, a global value, and a keyword.
TEST_F(SceneDrawing, WhatAListenerChangesBetweenTwoCamerasShowsInTheSecondAlone) {
    const auto shader = SetupProbe();
    const auto material = New<Material>(shader);
    material->MainTexture(New<Texture>(Picture(1, 1, {255, 0, 0})));
    // In layer 0, which both cameras see, and large enough to fill each view. The listeners'
    // shapes lie behind it at z = 5, so they are culled and heard but not seen.
    AddShape(Mesh::Quad(), material, {0, 0, 0}, 2);
    struct Turn {
        const char* what;
        std::function<void(bool second)> set;
        Color first, second;
    };
    const std::vector<Turn> turns{
        {"a colour", [&](bool second) { material->SetColor("_Tint", second ? Color::Gray() : Color::White()); },
         Color::Red(), Color(0.5f, 0, 0)},
        {"a global value",
         [](bool second) { Shader::Globals()->SetColor("_World", second ? Color(0, 0, 0.5f) : Color::Clear()); },
         Color::Red(), Color(1, 0, 0.5f)},
        {"a keyword", [&](bool second) { material->SetKeyword("HALF", second); }, Color::Red(), Color(0.5f, 0, 0)},
        {"a global keyword", [](bool second) { Shader::SetGlobalKeyword("HALF", second); }, Color::Red(),
         Color(0.5f, 0, 0)},
    };
    // Stands for the change of the turn at hand. The listeners hold a reference to it, so
    // assigning it once per turn is enough to give both of them the new one.
    std::function<void(bool)> set = [](bool) {};
    for (const int side : {0, 1}) {
        const auto camera = AddCamera();
        camera->depth = static_cast<float>(side);
        camera->viewport = {0.5f * static_cast<float>(side), 0, 0.5f, 1};
        // Each camera sees the common layer and one of its own, 3 or 4, where its listener is.
        // Each listener is thus called by one camera alone, and its call says which camera is
        // about to draw.
        camera->cullingMask = 1 | 1 << (3 + side);
        const auto ear = AddShape(Mesh::Quad(), MakeMaterial(Color::White()), {0, 0, 5}, 0.1f);
        ear->GetSceneObject()->Layer(3 + side);
        // The side is captured by value, since the loop variable is gone when a frame is drawn;
        // `set` outlives the loop and is taken by reference.
        ear->GetSceneObject()->AddComponent<CountingListener>()->action = [&set, side] { set(side == 1); };
    }
    for (const Turn& turn : turns) {
        set = turn.set;
        // Several frames, because the value goes back for the first camera in each: it must see
        // neither the second camera's value of the frame before nor keep it out of the second
        // view.
        for (int frame = 0; frame < 3; ++frame) {
            const Picture picture = Draw();
            EXPECT_THAT(picture.At(16, 32), Shows(turn.first)) << turn.what << ", frame " << frame;
            EXPECT_THAT(picture.At(48, 32), Shows(turn.second)) << turn.what << ", frame " << frame;
        }
        // Puts the value back to that of the first camera, so the next turn starts from plain red.
        turn.set(false);
    }
    EXPECT_EQ(log.Errors(), "");
}

/// A seeded run of changes to materials, textures, renderers, blocks and global values, each frame drawn once with
/// whatever the set-ups kept, and once more with nothing kept: the device's record forgotten and every set-up worked
/// out again.
TEST_F(SceneDrawing, MaterialsDrawWhatTheyWouldWithNothingKeptWhileTheyAndWhatTheyReadChange) {
    AddCamera();
    const auto probe = SetupProbe();
    const std::vector<Ref<Shader>> shaders{Shader::Find(Shader::kUnlit), Shader::Find(Shader::kDiffuse),
                                           Shader::Find(Shader::kParticleBlended), probe};
    const std::vector<Color> colors{Color::Red(),   Color::Green(), Color::Blue(),
                                    Color::White(), Color::Gray(),  Color(0.2f, 0.6f, 0.9f, 0.4f)};
    // Three separate runs, each with textures, materials and shapes of its own. The trace names
    // the seed, which with the step is what it takes to find a failure again.
    for (const int seed : {1, 2, 3}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        const auto pick = [&](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
        const auto place = [&] { return std::uniform_real_distribution<float>(-0.85f, 0.85f)(random); };
        // Widths from 1 to 3, as the probe shader shows the width. A texture swapped for one of
        // another size must then change the colour even where the pixels are the same.
        const auto texture = [&] {
            const int width = 1 + pick(3);
            return New<Texture>(Picture(width, 1, Color32(colors[pick(6)])));
        };
        std::vector<Ref<Texture>> textures;
        for (int i = 0; i < 4; ++i)
            textures.push_back(texture());
        // Sets both colour names whichever shader was picked, since a later step may give the
        // material another shader that reads the other one.
        const auto makeMaterial = [&] {
            const auto material = New<Material>(shaders[pick(4)]);
            material->MainColor(colors[pick(6)]);
            material->SetColor("_Tint", colors[pick(6)]);
            material->MainTexture(textures[pick(4)]);
            return material;
        };
        std::vector<Ref<Material>> materials;
        for (int i = 0; i < 6; ++i)
            materials.push_back(makeMaterial());
        std::vector<Handle<MeshRenderer>> shapes;
        // Enough that the camera keeps what it culled and drew from frame to frame.
        const int kShapes = 60;
        for (int i = 0; i < kShapes; ++i)
            shapes.push_back(
                AddShape(pick(2) ? Mesh::Quad() : Mesh::Cube(), materials[pick(6)], {place(), place(), place()}, 0.2f));
        const auto someMaterial = [&]() -> Material& { return *materials[pick(6)]; };
        const std::vector<std::function<void()>> changes{
            [&] { someMaterial().MainColor(colors[pick(6)]); },
            [&] { someMaterial().SetColor("_Tint", colors[pick(6)]); },
            [&] { someMaterial().MainTexture(pick(4) ? textures[pick(4)] : nullptr); },
            [&] {
                // The textures are one pixel high, so a row of `Width()` colours is the whole
                // picture.
                Texture& painted = *textures[pick(4)];
                painted.SetPixels(List<Color>(painted.Width(), colors[pick(6)]));
            },
            [&] { textures[pick(4)]->SetPicture(Picture(1 + pick(3), 1, Color32(colors[pick(6)]))); },
            [&] {
                Ref<Texture>& gone = textures[pick(4)];
                Objects::DestroyNow(gone);
                gone = texture();
            },
            [&] {
                const char* keyword = pick(2) ? "CUTOUT" : "HALF";
                Material& material = someMaterial();
                // Turns the keyword over by asking whether the material has it now, so repeated
                // picks switch it on and off.
                material.SetKeyword(keyword, !material.KeywordIds().Contains(Shader::PropertyId(keyword)));
            },
            [&] { someMaterial().SetFloat("_Cull", static_cast<float>(pick(3))); },
            // Blending, or writing no depth, only where the order of the draws is that of their distance.
            [&] {
                // Adds or mixes, and with or without writing depth. The queue goes to 3000 or
                // above together with this, for such draws depend on which comes first.
                Material& material = someMaterial();
                const bool added = pick(2) == 0;
                material.SetFloat("_SrcBlend", static_cast<float>(added ? BlendFactor::One : BlendFactor::SrcAlpha));
                material.SetFloat("_DstBlend",
                                  static_cast<float>(added ? BlendFactor::One : BlendFactor::OneMinusSrcAlpha));
                material.SetFloat("_DepthWrite", static_cast<float>(pick(2)));
                material.RenderQueue(3000 + pick(3));
            },
            [&] {
                Material& material = someMaterial();
                // A material may go to the opaque queues just if it replaces what is there and
                // writes depth. There the order of the draws can differ between the two pictures
                // without showing; for one that blends it could show.
                const bool opaque = material.GetFloat("_SrcBlend") == 1 && material.GetFloat("_DstBlend") == 0 &&
                                    material.GetFloat("_DepthWrite") == 1;
                material.RenderQueue(opaque && pick(2) ? 2000 + pick(3) : 3000 + pick(3));
            },
            [&] {
                someMaterial().SetMatrix("_Extra", Matrix4x4::Translate({0.25f * pick(4), 0, 0}));
            },
            [&] { someMaterial().CopyPropertiesFrom(someMaterial()); },
            [&] { someMaterial().CurrentShader(shaders[pick(4)]); },
            [&] {
                Ref<Material>& gone = materials[pick(6)];
                Objects::DestroyNow(gone);
                gone = makeMaterial();
            },
            [&] { shapes[pick(kShapes)]->SharedMaterial(materials[pick(6)]); },
            [&] {
                // The x scale is set to plus or minus 0.2, which mirrors the shape or turns it
                // back and leaves its size alone.
                shapes[pick(kShapes)]->GetTransform()->LocalScale({pick(2) ? -0.2f : 0.2f, 0.2f, 0.2f});
            },
            [&] {
                shapes[pick(kShapes)]->GetTransform()->Position({place(), place(), place()});
            },
            [&] { shapes[pick(kShapes)]->mesh = pick(2) ? Mesh::Quad() : Mesh::Cube(); },
            // Nothing, so that the kept lists stand.
            [] {},
            [&] {
                const auto block = New<PropertyBlock>();
                if (pick(2))
                    block->SetColor(pick(2) ? "_Color" : "_Tint", colors[pick(6)]);
                else
                    block->SetTexture("_MainTex", textures[pick(4)]);
                // Two times in three the block is set, otherwise the renderer's block is taken
                // away. A block that was made and not used simply goes.
                shapes[pick(kShapes)]->SetPropertyBlock(pick(3) ? block : nullptr);
            },
            [&] {
                Handle<MeshRenderer>& shape = shapes[pick(kShapes)];
                shape->Enabled(!shape->Enabled());
            },
            [&] { Shader::Globals()->SetColor("_World", colors[pick(6)] * 0.25f); },
            [&] { Shader::SetGlobalKeyword("HALF", pick(2) == 0); },
            [&] { Shader::DetailLevel(pick(2) ? 300 : 200); },
            [&] {
                // Draws with a material of the scene outside of the cameras, into a small target,
                // so that the set-up and the device's state are left as a blit leaves them when
                // the next frame begins.
                const Ref<RenderTexture> target = RenderTexture::GetTemporary(4, 4);
                Graphics::Blit(textures[pick(4)], target, materials[pick(6)], 0);
                RenderTexture::ReleaseTemporary(target);
            },
        };
        for (int step = 0; step < 150; ++step) {
            const size_t change = static_cast<size_t>(pick(static_cast<int>(changes.size())));
            changes[change]();
            // Drawn first, with all that was kept from before the change. The picture made after
            // it comes from the same scene, so the two must be equal.
            const Picture drawn = Draw();
            // Nothing the device is known to hold, and every set-up worked out again, since the global values and
            // each material changed, though not what they hold.
            GpuState::Forget();
            Shader::Globals()->SetFloat("_Anew", static_cast<float>(step));
            // Writes each colour back as it was: the value stays, but the material counts as
            // changed. A set-up that was right before is worked out to the same result.
            for (const Ref<Material>& material : materials)
                material->MainColor(material->MainColor());
            const Picture anew = Draw();
            // Compared pixel for pixel, with no tolerance, as both pictures come from the same
            // draws on the same device. The assertion ends the test at the first difference, since
            // later steps would repeat it.
            ASSERT_TRUE(drawn.pixels == anew.pixels) << "step " << step << ", change " << change;
        }
        // The shapes of one seed would otherwise stay in view of the camera, which all the runs
        // share.
        for (const Handle<MeshRenderer>& shape : shapes)
            Objects::DestroyNow(shape->GetSceneObject());
        Shader::Globals()->Clear();
        Shader::SetGlobalKeyword("HALF", false);
        Shader::DetailLevel(300);
    }
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(SceneDrawing, CopiesDrawAlikeUntilOneChanges) {
    AddCamera();
    const auto original = MakeMaterial(Color::Red(), Shader::kDiffuse);
    original->MainTexture(Checker(Color::White(), Color::White()));
    // Each change alone must make a copy draw unlike its original, also one that might seem to
    // matter little, such as a value that the shader does not show. The last one destroys the
    // copy.
    const std::vector<std::pair<const char*, std::function<void(Material&)>>> changes{
        {"colour", [](Material& m) { m.MainColor(Color::Blue()); }},
        {"float", [](Material& m) { m.SetFloat("_Cutoff", 0.5f); }},
        {"matrix", [](Material& m) { m.SetMatrix("_Extra", Matrix4x4::Identity()); }},
        {"texture", [](Material& m) { m.MainTexture(Checker(Color::Green(), Color::Green())); }},
        {"no texture", [](Material& m) { m.MainTexture(nullptr); }},
        {"tiling",
         [](Material& m) {
             m.SetTextureScale("_MainTex", {2, 2});
         }},
        {"keyword", [](Material& m) { m.EnableKeyword("FOG"); }},
        {"keywords", [](Material& m) { m.Keywords({"FOG"}); }},
        {"queue", [](Material& m) { m.RenderQueue(2001); }},
        {"shader", [](Material& m) { m.CurrentShader(Shader::Find(Shader::kUnlit)); }},
        {"another's values", [](Material& m) { m.CopyPropertiesFrom(*MakeMaterial(Color::Green())); }},
        {"unloading", [](Material& m) { Objects::DestroyNow(Ref<Material>(&m)); }},
    };
    for (const auto& [what, change] : changes) {
        const Ref<Material> held = original->Copy();
        // Still readable once destroyed: memory is given back between frames.
        Material* copy = held.Get();
        // Materials that draw alike must have the same hash. The reverse is not asked for below:
        // after a change the hash is not compared, because different looks may share one.
        EXPECT_TRUE(copy->DrawsLike(*original) && copy->LookHash() == original->LookHash()) << what;
        change(*copy);
        EXPECT_FALSE(copy->DrawsLike(*original)) << what;
        // Asked from both sides, as the answer must not depend on which of the two is asked; with
        // the destroyed copy, this also has the living one compared with it.
        EXPECT_FALSE(original->DrawsLike(*copy)) << what;
    }
    const auto same = original->Copy();
    same->MainColor(Color::Red());
    EXPECT_TRUE(same->DrawsLike(*original)) << "setting a value to what it was";

    // Alike copies that lie between each other's draws, and one that then changes while the others are drawn.
    std::vector<Ref<Material>> copies{original, original->Copy(), original->Copy(), original->Copy()};
    std::vector<Handle<MeshRenderer>> shapes;
    // The depth goes 0, 1, 0, 1, so in order of distance the copies do not come one after another
    // as they were made: the first and third share a depth, and so do the second and fourth.
    for (int i = 0; i < std::ssize(copies); ++i)
        shapes.push_back(AddShape(Mesh::Quad(), copies[i], {-0.75f + 0.5f * i, 0, static_cast<float>(i % 2)}, 0.4f));
    const auto shows = [&](const Picture& picture, int i) { return picture.At(8 + 16 * i, 32); };
    const Picture alike = Draw();
    // The lit shader without a lamp shows the colour times the ambient 0.2.
    for (int i = 0; i < std::ssize(copies); ++i)
        EXPECT_THAT(shows(alike, i), Shows(Color::Red() * 0.2f)) << i;
    // Now one of four that drew alike differs. It must leave the run that the others form, and
    // they must go on drawing as before without it.
    copies[2]->MainColor(Color::Green());
    const Picture changed = Draw();
    EXPECT_THAT(shows(changed, 2), Shows(Color::Green() * 0.2f));
    for (const int i : {0, 1, 3})
        EXPECT_THAT(shows(changed, i), Shows(Color::Red() * 0.2f)) << i;
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(SceneDrawing, UsesLightMapsAndPointLights) {
    AddCamera();
    Environment::current.ambientLight = Color::Black();
    // The map is doubled when it is drawn: its blue of 0.5 shows as a full 1 below, which leaves
    // room for light brighter than white.
    Environment::current.lightMaps = {Checker({0.25f, 0, 0}, {0, 0, 0.5f})};
    const auto wall = AddShape(Mesh::Quad(), MakeMaterial(Color::White(), Shader::kDiffuse), {}, 2);
    wall->lightMapIndex = 0;
    // The second UV set, from 0 to 1, comes to 0.55 to 0.95 across and 0.05 to 0.45 up. That stays
    // inside the lower right texel, so the whole wall gets one colour from the map.
    wall->lightMapScaleOffset = {0.4f, 0.4f, 0.55f, 0.05f};
    const auto lamp = SceneObject::Create("Lamp")->AddComponent<Light>();
    lamp->kind = LightKind::Point;
    lamp->color = Color::Green();
    lamp->range = 0.8f;
    lamp->GetTransform()->Position({0, 0, -0.4f});

    // The corner is about 1.3 from the middle and out of the lamp's range of 0.8, so it shows the
    // map alone. The middle, 0.4 from the lamp, has green added to it.
    EXPECT_THAT(Draw().At(2, 2), Shows(Color::Blue()));
    EXPECT_THAT(Draw().At(32, 32), Shows({0, 0.56f, 1}));
    // No map has this index, so the wall gets none, and the lower detail level leaves the point
    // light out. With no ambient light either, nothing is left to light it.
    wall->lightMapIndex = 7;
    Shader::DetailLevel(200);
    EXPECT_THAT(Draw().At(32, 32), Shows(Color::Black()));
}

TEST_F(SceneDrawing, SkinsACombinedMeshOfManyBones) {
    constexpr int kBonesPerPiece = 300;
    AddCamera();
    const auto piece = Mesh::Quad()->Copy();
    piece->BindPoses(List<Matrix4x4>(kBonesPerPiece, Matrix4x4::Scale(Vector3::One() / 2)));
    // Each vertex hangs half on the last bone of its piece and half on the first. Combining moves
    // the second piece's bones behind those of the first: 299 and 0 become 599 and 300, too many
    // for indices of one byte.
    piece->BoneWeights(List<BoneWeight>(4, {{kBonesPerPiece - 1, 0}, {0.5f, 0.5f}}));

    // The object itself is far out of view: only the bones count.
    const auto skin = SceneObject::Create("Skin")->AddComponent<SkinnedMeshRenderer>();
    skin->GetTransform()->Position({50, 0, 0});
    skin->GetTransform()->LocalScale({2, 2, 2});
    skin->mesh = New<Mesh>();
    skin->mesh->Combine({{piece}, {piece}}, false, false);
    skin->materials = {MakeMaterial(Color::Red()), MakeMaterial(Color::Green())};
    const auto rest = SceneObject::Create("Rest")->GetTransform();
    const auto moving = SceneObject::Create("Moving")->GetTransform();
    // All 600 entries name the resting bone and just the last one the moving bone. So the red
    // piece stays in the middle, and the green one follows with half of its weight.
    skin->bones.assign(2 * kBonesPerPiece, rest);
    skin->bones.back() = moving;

    for (const int side : {1, -1}) {
        // Half the weight gives half the way: 1.4 moves the piece by 0.7, which is about 22 pixels
        // from the middle. The bind pose halves the quad, so it reaches 0.25 to each side and does
        // not touch the middle.
        moving->Position({1.4f * side, 0, 0});
        const Picture picture = Draw();
        EXPECT_THAT(picture.At(32, 32), Shows(Color::Red()));
        EXPECT_THAT(picture.At(32 + 22 * side, 32), Shows(Color::Green()));
        EXPECT_THAT(picture.At(32 - 22 * side, 32), Shows(Color::Black()));
    }

    const auto baked = New<Mesh>();
    skin->BakeMesh(*baked);
    // The first corner of the second piece, with the moving bone at -1.4: -0.7 for half the way
    // and -0.25 for the corner make -0.95, and 50 less makes it relative to the object. The
    // object's scale of 2 is not taken out of it.
    EXPECT_THAT(baked->Positions()[4], IsAt(-50.95f, -0.25f, 0));
    // Bounds set by hand take the place of those from the bones. They lie around the object, 50
    // units away, so the skin is culled although its bones are still in view.
    skin->LocalBounds({{}, Vector3::One()});
    EXPECT_EQ(CountPixels(Draw(), Shows(Color::Red())), 0);
    EXPECT_EQ(log.Errors(), "");
}

// Each camera asks for the pose anew; whatever changed it since shows, in every camera.
TEST_F(SceneDrawing, SkinFollowsParentsBonesAndBindPosesInEachCamera) {
    AddCamera();
    // A second camera over the first, which clears depth and keeps the colours. The picture then
    // has what both drew, and a pose that was out of date in either would leave a quad in the
    // wrong place.
    AddCamera()->clearMode = ClearMode::Depth;
    const auto skin = SceneObject::Create("Skin")->AddComponent<SkinnedMeshRenderer>();
    skin->mesh = Mesh::Quad()->Copy();
    skin->mesh->BindPoses({Matrix4x4()});
    skin->mesh->BoneWeights(List<BoneWeight>(4, {{0}, {1}}));
    skin->SharedMaterial(MakeMaterial(Color::Green()));
    const auto parent = SceneObject::Create("Parent")->GetTransform();
    const auto bone = SceneObject::Create("Bone")->GetTransform();
    bone->SetParent(parent, false);
    const auto other = SceneObject::Create("Other")->GetTransform();
    other->Position({-0.5f, 0, 0});
    const auto left = SceneObject::Create("Left")->GetTransform();
    left->Position({-1, 0, 0});
    skin->bones = {bone};

    // `moved` gives the side to which the quad has gone: one unit wide, it moves by half a unit,
    // so on one side the pixel 12 from the middle stays covered and on the other it is laid bare.
    const struct {
        const char* change;
        std::function<void()> make;
        int moved; ///< to which side of the screen's middle the quad has gone, by half its width
    } cases[] = {
        {"at rest", [] {}, 0},
        {"the bone's parent moves",
         [&] {
             parent->Position({0.5f, 0, 0});
         },
         1},
        {"another bone", [&] { skin->bones = {other}; }, -1},
        {"another bind pose",
         [&] {
             // The bone in use is at -0.5 and this pose moves the vertices by 0.5 before the bone
             // does, which cancels out and puts the quad back in the middle.
             skin->mesh->BindPoses({Matrix4x4::Translate({0.5f, 0, 0})});
         },
         0},
        // The pose is relative to the object, which the bones alone place.
        {"the object moves",
         [&] {
             // The bones place the vertices in the world, so the object's own move must not show.
             // It matters later: once the bone is destroyed, the quad falls back to the object,
             // half a unit to the right.
             skin->GetTransform()->Position({0.5f, 0, 0});
         },
         0},
        {"the bone's parent moves again, with its bone no longer used", [&] { parent->Position({}); }, 0},
        // Neither of these moves a transform.
        {"a bone swapped in place", [&] { skin->bones[0] = left; }, -1},
        // Its vertices stay where the mesh has them, at the object.
        {"the bone destroyed", [&] { Objects::DestroyNow(Ref<HostObject>(&left->OwnObject())); }, 1},
    };
    for (const auto& [change, make, moved] : cases) {
        SCOPED_TRACE(change);
        make();
        const Picture picture = Draw();
        // Both sides of the middle are looked at. At rest both are covered; after a move, the one
        // on the side it went to is green and the other black.
        for (const int side : {-1, 1})
            EXPECT_THAT(picture.At(32 + 12 * side, 32),
                        Shows(moved == 0 || moved == side ? Color::Green() : Color::Black()));
    }
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(SceneDrawing, DrawsALineAndATrail) {
    AddCamera();
    const auto material = MakeMaterial(Color::White());
    material->EnableKeyword("VERTEX_COLOR");
    const auto line = SceneObject::Create("Line")->AddComponent<LineRenderer>();
    line->SharedMaterial(material);
    line->GetTransform()->Position({0, 0.5f, 0});
    line->useWorldSpace = false;
    // Points relative to the line's object, which puts them at y = 0.5. The second point comes
    // twice: that stretch has no length and no direction, and the line must be drawn through it
    // without a gap or stray corners.
    line->positions = {{-1, 0, 0}, {-0.5f, 0, 0}, {-0.5f, 0, 0}, {1, 0, 0}};
    line->startWidth = 0.1f;
    // From 0.1 wide on the left to 0.6 on the right. Pixel row 54 is about 0.2 above the line:
    // outside the half width of 0.05 at the left end and inside that of 0.3 at the right one.
    line->endWidth = 0.6f;
    line->startColor = Color::Red();
    line->endColor = Color::Blue();

    const auto trail = SceneObject::Create("Trail")->AddComponent<TrailRenderer>();
    trail->SharedMaterial(material);
    trail->startWidth = trail->endWidth = 0.2f;
    // Half a frame more than ten, so that no point is just at its end of life, where rounding
    // would decide. After the last step, at x = 0.88, the trail reaches back about ten steps of
    // 0.11, to around -0.22.
    trail->time = 10.5f * kFrameSeconds;
    // One frame for each move, as the trail takes its points over time. Pixel 40, at x = 0.27,
    // lies in the part still there, and pixel 20, at -0.36, in the part that has expired.
    for (int step = -8; step <= 8; ++step) {
        trail->GetTransform()->Position({step * 0.11f, -0.5f, 0});
        RunFrames();
    }

    const Picture picture = Draw();
    TestScreen::Save(picture, "ribbons");
    // The middle of the line by its length: half red and half blue. Counted by points, the
    // repeated one would have shifted the colours.
    EXPECT_THAT(picture.At(32, 48), Shows({0.5f, 0, 0.5f}));
    EXPECT_THAT(picture.At(2, 54), Shows(Color::Black()));
    EXPECT_THAT(picture.At(63, 54), Shows(Color::Blue()));
    EXPECT_THAT(picture.At(40, 16), Shows(Color::White()));
    EXPECT_THAT(picture.At(20, 16), Shows(Color::Black())) << "the old end has expired";

    // A line without points and a trail just cleared must draw nothing at all, and the screen is
    // black.
    line->PositionCount(0);
    trail->Clear();
    EXPECT_EQ(CountPixels(Draw(), Shows(Color::Black())), 64 * 64);
}

TEST_F(SceneDrawing, ShowsEditsAndRefusesBadIndices) {
    AddCamera();
    const auto shape = AddShape(Mesh::Quad(), MakeMaterial(Color::White()), {}, 2);
    const auto texture = New<Texture>(3, 2, TextureFormat::R8);
    texture->filter = TextureFilter::Point;
    shape->SharedMaterial()->MainTexture(texture);
    // Drawn once, so that the texture is on the device before it is edited. The edit must then be
    // brought there, not just be part of the first upload.
    Draw();
    // The upper left of the six pixels. The texture holds red alone, so white is shown as red.
    texture->SetPixel(0, 1, Color::White());
    EXPECT_THAT(Draw().At(5, 60), Shows(Color::Red()));
    EXPECT_THAT(Draw().At(5, 5), Shows(Color::Black()));

    // All four corners take the same point of the texture, inside the pixel set above, so the
    // whole quad turns red. The shape gets a mesh of its own for this, and the shared quad keeps
    // its coordinates.
    shape->OwnMesh()->SetUvs(0, List<Vector2>(4, {0.1f, 0.9f}));
    EXPECT_THAT(Draw().At(5, 5), Shows(Color::Red()));
    EXPECT_NE(Mesh::Quad()->GetUvs(0), shape->mesh->GetUvs(0));
    // The quad has four vertices, 0 to 3, so index 4 names none. The mesh must not be drawn at
    // all, and the two frames that follow must log the error once between them.
    shape->mesh->Triangles({0, 2, 4});
    RunFrames(2);
    EXPECT_EQ(Graphics::DrawCallCount(), 0);
    EXPECT_EQ(log.Count("names a vertex that is not there"), 1);
}

TEST_F(SceneDrawing, TheEnvironmentComesAndGoesWithItsLevel) {
    // Made dormant, so that its environment does not come into force before the level that owns it
    // is entered.
    const auto root = SceneObject::CreateDormant("Settings");
    root->AddComponent<LevelEnvironment>()->environment.fog = true;
    Level::Enter("foggy", {root}, LevelLoadMode::Single);
    // A level without an environment that comes in beside the first and goes again must leave the
    // first one's fog alone.
    Level::Enter("extra", {}, LevelLoadMode::Additive)->Unload();
    EXPECT_TRUE(Environment::current.fog);
    // Entered in place of the others, so the foggy level goes and takes its environment with it;
    // the new one brings none, and the fog is off.
    Level::Enter("clear", {}, LevelLoadMode::Single);
    EXPECT_FALSE(Environment::current.fog);
}

} // namespace
