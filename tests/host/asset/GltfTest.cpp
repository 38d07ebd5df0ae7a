/*
 * Loads glTF models through the same store and packer as other assets and checks the meshes,
 * materials, skins and clips that come out. Some tests read the samples in place through a link,
 * while others copy a sample's bytes under a new name, so that settings can lie beside it or the
 * data can be cut short. Meshes are checked by the side their triangles face, since the import
 * mirrors x and the winding has to follow.
 */
#include "host/animation/ClipPlayer.h"
#include "host/asset/BundlePacker.h"
#include "host/render/Material.h"
#include "host/render/Mesh.h"
#include "host/render/MeshRenderer.h"
#include "host/render/SkinnedMeshRenderer.h"
#include "host/render/Texture.h"
#include "support/Content.h"
#include "support/HostTest.h"

using namespace Host;
using namespace Testing;
using testing::HasSubstr;

namespace {

/// Serves Debian's sample models, which other tools wrote, as "Assets/Resources/Samples/".
class GltfTest : public HostTest {
protected:
    // Ends in a slash because paths are appended to it directly.
    static constexpr char kSamples[] = "/usr/share/assimp/models/glTF2/";

    GltfTest() {
        std::filesystem::create_directories(content.Folder() + "/Assets/Resources");
        // A link, so that a model finds its buffers and pictures beside it as usual. The parent
        // folder must exist before the link is made.
        std::filesystem::create_directory_symlink(kSamples, content.Folder() + "/Assets/Resources/Samples");
    }

    static std::string Sample(const std::string& path) { return ReadFile(kSamples + path); }
    // Gives null for a model that cannot be loaded, which the test of bad models relies on.
    static Ref<Template> Load(const std::string& path) {
        return As<Template>(BuiltInStore::LoadFile("Assets/Resources/Samples/" + path));
    }

    /// Points out of the side from which the triangle's corners run clockwise.
    static Vector3 FrontOf(const Mesh& mesh, int triangle) {
        // The cross product of the two edges from the first corner gives the side. For corners (0,
        // 0, 0), (0, 1, 0), (1, 0, 0) the edges are (0, 1, 0) and (1, 0, 0), and the result is (0,
        // 0, -1).
        const auto corner = [&](int i) { return mesh.Positions()[mesh.GetIndices(0)[3 * triangle + i]]; };
        return Vector3::Cross(corner(1) - corner(0), corner(2) - corner(0)).Normalized();
    }

    const TestContent content;
};

TEST_F(GltfTest, EveryPackagingOfATexturedBoxGivesTheSameModel) {
    const Picture expected = BuiltInStore::Load<Texture>("Samples/BoxTextured-glTF/CesiumLogoFlat")->GetPicture();
    for (const char* path : {"BoxTextured-glTF/BoxTextured.gltf", "BoxTextured-glTF-Embedded/BoxTextured.gltf",
                             "BoxTextured-glTF-Binary/BoxTextured.glb"}) {
        SCOPED_TRACE(path);
        const auto renderer = Load(path)->Instantiate()->GetComponentInChildren<MeshRenderer>();
        const Mesh& mesh = *renderer->mesh;
        // Six faces of two triangles with three corners each make 36 indices.
        ASSERT_EQ(mesh.GetIndices(0).Count(), 36);
        // The winding must agree with the stored normals. Mirroring an axis without reversing the
        // corners would make every triangle face against its normal.
        for (int triangle = 0; triangle < 12; ++triangle)
            EXPECT_THAT(FrontOf(mesh, triangle), IsNear(mesh.Normals()[mesh.GetIndices(0)[3 * triangle]], 0.001f));
        // The file's root matrix turns its z up.
        EXPECT_THAT(renderer->GetTransform()->Forward(), IsAt(0, 1, 0));
        EXPECT_EQ(renderer->SharedMaterial()->MainTexture()->Width(), expected.width);
    }
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(GltfTest, StripsAndFansFaceTheSameWayAsLists) {
    for (const char* number : {"04", "05", "06", "11", "12", "13", "14", "15"}) {
        SCOPED_TRACE(number);
        const auto model =
            Load(fmt::format("glTF-Asset-Generator/Mesh_PrimitiveMode/Mesh_PrimitiveMode_{}.gltf", number));
        const Mesh& mesh = *model->Root()->GetComponentInChildren<MeshRenderer>()->mesh;
        // Whatever way the sample lists its corners, the mesh must hold two plain triangles.
        ASSERT_EQ(mesh.GetIndices(0).Count(), 6);
        EXPECT_THAT(FrontOf(mesh, 0), IsAt(0, 0, 1));
        // In a strip, every second triangle runs the other way round: corners 0 1 2 3 give 0 1 2
        // and then 1 2 3, which has to be turned. A converter that forgot this would pass on the
        // first triangle and fail here.
        EXPECT_THAT(FrontOf(mesh, 1), IsAt(0, 0, 1));
        EXPECT_THAT(mesh.Normals()[0], IsAt(0, 0, 1));
    }
}

TEST_F(GltfTest, ASkinFollowsItsClipInsideAnotherTemplate) {
    // Copied out of the samples so that a settings file can lie beside it.
    content.Add("Arm.gltf", Sample("simple_skin/simple_skin.gltf"));
    content.Add("Arm.gltf.meta", R"({"loop": "Clip0"})");
    // The player sits on the parent while the animated nodes come from the nested model, so the
    // clip has to find its nodes inside the child.
    const auto holder = Spawn(R"({"components": [{"class": "ClipPlayer", "clip": "Arm.gltf#Clip0"}],
                                  "children": [{"from": "Arm.gltf"}]})");
    EXPECT_TRUE(holder->GetComponent<ClipPlayer>()->clip->IsLooping());
    RunSeconds(1);

    // In the file, the corner (1, 2) has swung a quarter turn anticlockwise to (-1, 1.5).
    const auto posed = New<Mesh>();
    holder->GetComponentInChildren<SkinnedMeshRenderer>()->BakeMesh(*posed);
    // The import negates x, so the file's (-1, 1.5) becomes (1, 1.5).
    EXPECT_THAT(posed->Positions()[9], IsAt(1, 1.5f, 0));
    // A corner at the foot of the bar, which the bend must leave where it was.
    EXPECT_THAT(posed->Positions()[1], IsAt(-0.5f, 0, 0));
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(GltfTest, APackedModelBringsItsBuffersPicturesAndMaterials) {
    const TempFolder app;
    for (const std::string file : {"BoxTextured.gltf", "BoxTextured0.bin", "CesiumLogoFlat.png"})
        app.Write("Assets/Art/" + file, Sample("BoxTextured-glTF/" + file));
    // Replaces the model's own material, named "Texture", by an asset of the application.
    app.Write("Assets/Art/BoxTextured.gltf.meta", R"({"materials": {"Texture": "Crate.mat"}})");
    app.Write("Assets/Art/Crate.mat", R"({"shader": "Host/Unlit", "properties": {"_MainTex": "CesiumLogoFlat.png"}})");
    // The only asset in Resources. The rest must be found by following references: template to
    // model, model to buffer and material, material to picture.
    app.Write("Assets/Resources/Props/Crate.template", R"({"from": "Assets/Art/BoxTextured.gltf"})");
    BundlePacker packer(app.Path(), content.Folder());
    packer.Write(packer.Bundles().front(), app.Path("Props.bundle"));

    const auto bundle = Bundle::Open(app.Path("Props.bundle"));
    const auto request = bundle->LoadAsync("Assets/Resources/Props/Crate.template");
    RunFrames();
    const auto material = As<Template>(request->Result())->Root()->GetComponentInChildren<Renderer>()->SharedMaterial();
    // The name shows that the replacement from the settings file was applied after packing, and
    // not the model's own material.
    EXPECT_EQ(material->Name(), "Crate");
    EXPECT_TRUE(material->MainTexture());
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(GltfTest, ABadModelGivesNullAndOneErrorThatNamesIt) {
    // Each model is paired with words that its error must contain. The empty hint accepts any
    // wording, so there only the path is checked.
    const std::pair<std::string, const char*> cases[] = {
        {"IndexOutOfRange/IndexOutOfRange.gltf", "an index names vertex"},
        {"MissingBin/BoxTextured.gltf", "BoxTextured0.bin"},
        {"RecursiveNodes/RecursiveNodes.gltf", "reached twice"},
        {"BoxWithInfinites-glTF-Binary/BoxWithInfinites.glb", "not finite"},
        {"TestNoRootNode/SceneWithoutNodes.gltf", "no nodes"},
        {"draco/2CylinderEngine.gltf", ""},
    };
    for (const auto& [path, hint] : cases) {
        log.Clear();
        EXPECT_FALSE(Load(path)) << path;
        EXPECT_EQ(log.Count(""), 1) << path;
        EXPECT_THAT(log.Errors(), testing::AllOf(HasSubstr(path), HasSubstr(hint)));
    }

    const std::string whole = Sample("BoxTextured-glTF-Binary/BoxTextured.glb");
    // Starts with an empty file and stops short of the whole one. As 97 leaves 1 when divided by
    // 4, the cuts fall at every offset within a four-byte word: 97, 194 and 291 leave 1, 2 and 3.
    for (size_t size = 0; size < whole.size(); size += 97) {
        log.Clear();
        // Written again under the same name each time, so a failed load must not be remembered for
        // the next round.
        content.Add("Cut.glb", whole.substr(0, size));
        EXPECT_FALSE(BuiltInStore::Load("Cut")) << size;
        EXPECT_EQ(log.Count("Cut.glb"), 1) << size;
    }
}

TEST_F(GltfTest, NoSampleBringsTheProcessDown) {
    for (const std::string& path : BuiltInStore::AssetPaths("Assets/Resources/Samples")) {
        // Either outcome will do, a model or a logged message with its path. What counts is that
        // every load returns.
        if (path.ends_with(".gltf") || path.ends_with(".glb"))
            EXPECT_TRUE(BuiltInStore::LoadFile(path) || log.Contains(path)) << path;
    }
}

} // namespace
