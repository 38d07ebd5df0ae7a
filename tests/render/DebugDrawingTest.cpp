/*
 * Tests the debug shapes: boxes drawn as one line, free lines, collision hulls as meshes, and the
 * checksum text for scene data. The shapes keep their points in PosList, and the line renderer
 * made for them puts these on screen. Most tests therefore compare the points first and count
 * coloured pixels after. Destroying a shape takes a frame to clear the screen, so frames are run
 * before the picture is checked again. The last test leaves the ticking to the scene, while the
 * earlier ones call Update themselves where they need it.
 */
#include "files/RUDavadoFileUtil.h"
#include "host/asset/BuiltInStore.h"
#include "host/physics/MeshCollider.h"
#include "host/render/LineRenderer.h"
#include "host/render/Shader.h"
#include "render/debug/UEDebugAABB.h"
#include "render/debug/UEDebugMeshRender.h"
#include "render/debug/UEDebugScnDataMd5.h"
#include "support/MapFiles.h"
#include "support/RenderTest.h"
#include "support/ScriptFixture.h"
#include "support/StageTest.h"

using namespace RUDavado;
using namespace Testing;

namespace {

using DebugDrawing = RenderTest;

TEST_F(DebugDrawing, ABoxIsOutlinedUntilItIsDestroyed) {
    AddCamera();
    UEDebugAABB outline;
    outline.Param = New<UETerrainDebugParam>();
    outline.Param->Width = 0.1f;
    outline.Param->Color = Color::Red();
    outline.Param->ShaderName = Shader::kParticleAdditive;
    // Beginning with an empty box makes the line and its material but adds no points.
    outline.BeginDebug(AABB());
    EXPECT_EQ(outline.LineRender->SharedMaterial()->ShaderName(), Shader::kParticleAdditive);
    EXPECT_TRUE(outline.PosList.empty());

    outline.SetAABB(AABB({-0.5f, -0.75f, -3}, {0.5f, 0.75f, 3}));
    outline.Update();
    // The bottom, the four sides, the top, and three diagonals, as one line.
    const float x[] = {-0.5f, 0.5f}, y[] = {-0.75f, 0.75f}, z[] = {-3, 3};
    // Each triple picks the least (0) or greatest (1) value on x, y and z, so {1, 0, 1} is (0.5,
    // -0.75, 3). The line cannot be lifted, so going from the top of one side to the foot of the
    // next draws a diagonal, as from {0, 1, 0} to {1, 0, 0}. That happens three times.
    const int corners[18][3] = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}, {0, 0, 0}, {0, 0, 0},
                                {0, 1, 0}, {1, 0, 0}, {1, 1, 0}, {1, 0, 1}, {1, 1, 1}, {0, 0, 1},
                                {0, 1, 1}, {1, 1, 1}, {0, 1, 1}, {0, 1, 0}, {1, 1, 0}, {1, 1, 1}};
    ASSERT_EQ(outline.PosList.Count(), 18);
    for (int point = 0; point < 18; ++point) {
        const auto& [i, j, k] = corners[point];
        EXPECT_THAT(outline.PosList[point], IsAt(x[i], y[j], z[k])) << point + 1;
    }
    // A box without size is ignored, and each tick draws the box again over points set by hand.
    outline.SetAABB(AABB());
    // The stray point is set after the empty box. Finding the old corner again at index 0 shows
    // both that the earlier box was kept and that Update rewrote the points.
    outline.SetPoint(0, {9, 9, 9});
    outline.Update();
    ASSERT_EQ(outline.PosList.Count(), 18);
    EXPECT_THAT(outline.PosList[0], IsAt(-0.5f, -0.75f, -3));
    EXPECT_GT(CountPixels(Draw(), Shows(Color::Red())), 100);

    outline.Destroy();
    EXPECT_FALSE(outline.LineRender) << "a line that is going is forgotten at once";
    RunFrames();
    EXPECT_EQ(CountPixels(Draw(), Shows(Color::Red())), 0);
}

TEST_F(DebugDrawing, ALineTakesTheWidthAndShaderOfItsSettingsOrTheDefaults) {
    // The first pass leaves Param unset and gets the default width of 0.02. The second sets a
    // width but no shader name, so the default shader is expected in both.
    for (const bool given : {false, true}) {
        SCOPED_TRACE(given);
        UEDebugRender line;
        if (given) {
            // A name left empty is no name.
            line.Param = New<UETerrainDebugParam>();
            line.Param->Width = 0.1f;
        }
        const Handle<LineRenderer> drawn = line.CreateLineRender();
        const float width = given ? 0.1f : 0.02f;
        EXPECT_EQ(drawn->startWidth, width);
        EXPECT_EQ(drawn->endWidth, width);
        EXPECT_EQ(drawn->SharedMaterial()->ShaderName(), Shader::kParticleBlended);
        line.Destroy();
    }
}

TEST_F(DebugDrawing, APointPastTheEndIsAddedAndOneWithinReplaced) {
    UEDebugRender line;
    // Traced on an empty list: index 0 adds the first point, and index 5 is past the end, so its
    // point is appended at index 1 with no gap filled. The second call with 0 replaces the first
    // point, and -1 changes nothing.
    line.SetPoint(0, {9, 9, 9});
    line.SetPoint(5, {1, 1, 1});
    line.SetPoint(0, {-1, -1, -1});
    line.SetPoint(-1, {7, 7, 7});
    EXPECT_EQ(line.PosList, (List<Vector3>{{-1, -1, -1}, {1, 1, 1}}));
}

TEST_F(DebugDrawing, AHullShowsAsAMeshThatGoesWithIt) {
    AddCamera();
    const auto collide = BoxCollide(1, {}, Vector3::One());
    const Handle<Transform> parent = SceneObject::Create("debug")->GetTransform();
    // Once these three calls have run, the hull's mesh is the first child of the parent, which the
    // lookups below rely on.
    collide->DebugRender(true);
    collide->SetDebugParent(parent);
    collide->Update();
    const Ref<Mesh> mesh = parent->GetChild(0)->GetComponent<MeshRenderer>()->mesh;
    // Triangles share no vertices: 6 faces * 2 triangles * 3 corners = 36.
    EXPECT_EQ(mesh->VertexCount(), 36);
    EXPECT_TRUE(SceneObject::Find("tlinerender"));
    const Ref<Material> look = parent->GetChild(0)->GetComponent<MeshRenderer>()->SharedMaterial();
    ASSERT_TRUE(look);
    EXPECT_EQ(look->CurrentShader()->Name(), "Davado/Terrain/Collide Mesh");
    const Picture frame = Draw();
    TestScreen::Save(frame, "collision-hull");
    EXPECT_GT(CountPixels(frame, testing::Truly([](const Color32& pixel) { return pixel.g > 40 && pixel.r < 10; })),
              100);
    EXPECT_EQ(log.Errors(), "");

    collide->UnLoad();
    RunFrames();
    EXPECT_EQ(parent->ChildCount(), 0);
    // The test still holds its reference, yet it reads as empty, because unloading the hull
    // destroys the mesh itself.
    EXPECT_FALSE(mesh);
    EXPECT_FALSE(SceneObject::Find("tlinerender"));
}

TEST_F(DebugDrawing, AMeshOutlinesItsBoxEvenWithoutSizeHasNormalsAndTakesOneCollider) {
    const auto hull = New<UEDebugMeshRender>();
    // Unlike SetAABB on an outline, which ignores a box without size, this one still yields the 18
    // points of an outline.
    hull->AABB = AABB();
    // The last list is empty, yet the mesh ends up with three normals and three default texture
    // coordinates, one for each vertex.
    hull->Create({{-1, -1, 0}, {0, 1, 0}, {1, -1, 0}}, {0, 1, 2}, {});
    EXPECT_EQ(hull->PosList.Count(), 18);
    const Ref<Mesh> mesh = hull->MeshObj()->GetComponent<MeshRenderer>()->mesh;
    EXPECT_EQ(mesh->Normals().Count(), 3);
    EXPECT_EQ(mesh->GetUvs(0), List<Vector2>(3));
    // Without an engine, as in the tools, the stored material is taken, and the mesh can be picked.
    EXPECT_EQ(hull->MeshObj()->GetComponent<MeshRenderer>()->SharedMaterial(),
              BuiltInStore::Load<Material>(RUDavadoFileUtil::GetResourcesLoadPathByName(UEDebugMeshRender::MatPath)));
    EXPECT_EQ(hull->MeshObj()->Layer(), 28);
    EXPECT_EQ(hull->MeshObj()->GetComponents<MeshCollider>().Count(), 1);
    // Create has already added a collider, so these two calls must leave the count at one.
    hull->AddCollider();
    hull->AddCollider();
    EXPECT_EQ(hull->MeshObj()->GetComponents<MeshCollider>().Count(), 1);
    hull->Destroy();
}

TEST_F(DebugDrawing, ScriptsReadTheChecksumsInOrder) {
    ScriptFixture lua;
    // A text is listed as its label with the MD5 sum on the next line, while nil leaves the bare
    // label. Entries keep the order in which they were set and are parted by a line break.
    EXPECT_EQ(lua.Eval<std::string>(R"(
        local sums = RUDavado.UEDebugScnDataMd5.New()
        assert(not sums:HasInfo())
        sums:SetScnDataMd5("abc", "first")
        sums:SetScnDataMd5(nil, "second")
        return sums:GetScnDataMd5()
    )"),
              "first md5: \n900150983cd24fb0d6963f7d28e17f72\nsecond");
}

using DebugDrawingInTheScene = StageTest;

TEST_F(DebugDrawingInTheScene, AScriptsLineIsTickedByTheSceneWhileItHoldsIt) {
    ScriptFixture lua;
    // Index -1 adds nothing and 10 is appended, so the line has two points. The script never calls
    // Update: setting DebugRect hands the line to the scene, whose tick keeps it drawn.
    ASSERT_TRUE(lua.Run(R"(
        assert(RUDavado.UEDebugRender.IsDebug(6, RUDavado.DEBUG_FLAG.CONVEX_DATA))
        assert(not RUDavado.UEDebugRender.IsDebug(5, RUDavado.DEBUG_FLAG.CONVEX_DATA))
        line = RUDavado.UEDebugRender.New()
        line:SetPoint(-1, Host.Vector3(9, 9, 0))
        line:SetPoint(0, Host.Vector3(-1, -1, 0))
        line:SetPoint(10, Host.Vector3(1, 1, 0))
        assert(line.PosList.Count == 2)
        line:CreateLineRender()
        RUDavado.RUDavadoRoot.Scene.DebugRect = line
    )"));
    // No colour has been chosen for the line, and it comes up green by default.
    const auto green = [] { return CountPixels(Draw(), Shows(Color::Green())); };
    EXPECT_GT(green(), 10);

    // Moved by the script, drawn where the scene's tick put it.
    ASSERT_TRUE(lua.Run("line:SetPoint(1, Host.Vector3(-1, 1, 0)); line:ChangeColor(Host.Color(1, 0, 0, 1))"));
    const Picture moved = Draw();
    TestScreen::Save(moved, "script-debug-line");
    EXPECT_EQ(CountPixels(moved, Shows(Color::Green())), 0);
    // The points are now (-1, -1) and (-1, 1), so (-1, 0) is the middle of the moved line.
    EXPECT_THAT(PixelAt(moved, {-1, 0, 0}), Shows(Color::Red()));

    // The scene lets go of the line before it is destroyed, so its tick does not meet a line that
    // is going.
    ASSERT_TRUE(lua.Run("RUDavado.RUDavadoRoot.Scene.DebugRect = nil; line:Destroy()"));
    RunFrames();
    EXPECT_EQ(CountPixels(Draw(), testing::Not(Shows(Color::Black()))), 0);
    EXPECT_EQ(log.Errors(), "");
}

} // namespace
