/*
 * Takes assets along their whole path: files handed to a TestContent are loaded through
 * BuiltInStore, drawn with the fixture's camera and read back as pixels. Bad files must give null
 * and a single logged error, pictures must survive encoding, and meshes must combine without
 * losing colours or normals. Scripts change materials and fog that the next Draw shows, and
 * textures that they drop must be collected. The expected colours are worked out from the file
 * contents, so a change to one of these texts changes the numbers below it.
 */
#include "host/render/PropertyBlock.h"
#include "host/render/ShaderVariants.h"
#include "host/render/Texture.h"
#include "support/Content.h"
#include "support/RenderTest.h"
#include "support/ScriptFixture.h"

using namespace Host;
using namespace Testing;
using namespace std::string_literals;

namespace {

using RenderAssets = RenderTest;

/// One pixel wide, red above blue: a plain true-colour TGA whose rows run from the top.
const std::string kTga = "\0\0\2\0\0\0\0\0\0\0\0\0\1\0\2\0\x18\x20"s + "\0\0\xFF\xFF\0\0"s;

// Built from the range, so zero bytes inside an encoded picture are copied like any others; the
// table of bad files needs strings that it can cut short.
std::string Text(const Bytes& bytes) {
    return {bytes.begin(), bytes.end()};
}

TEST_F(RenderAssets, AMaterialFileBringsItsShaderIncludeAndTexture) {
    const TestContent content({
        {"Look/Stripe.tga", kTga},
        {"Look/Stripe.tga.meta", R"({"filter": "Point"})"},
        // As an editor that starts files with a byte-order mark writes it.
        {"Look/Shared.glsl", "\xEF\xBB\xBF"
                             "keywords TINT DIM\nfloat _Gain = 0.5\ncolor _Tint = 0 0 0 0"},
        {"Look/Stripe.shader", R"(shader "Test/Stripe" // a comment with a } in it
            #include "Shared.glsl"
            texture _MainTex = black
            pass {
                colorMask RGB
                common { varying vec2 vUv; /* } */ uniform float _Global; }
                vertex { void main() { gl_Position = ReadVertex().clipPosition; vUv = Tiled(aUv0, _MainTex_Tiling); } }
                fragment { void main() {
                    outColor = texture(_MainTex, vUv) * _Gain * _MainTex_Texel.w;
                #ifdef TINT
                    outColor += _Tint;
                #endif
                #ifdef DIM
                    outColor *= _Global;
                #endif
                } }
            }
            #include "ShadowCasterPass.glsl")"},
        {"Look/Wall.mat", R"({"shader": "Stripe.shader", "queue": 2100, "keywords": ["TINT"], "properties": {
            "_Tint": "#008000", "_MainTex": {"texture": "Stripe.tga", "scale": [1, 2]}}})"},
        {"Look/All.variants", R"({"variants": [{"shader": "Stripe.shader", "keywords": ["DIM"], "skinned": true}]})"},
    });
    // The path has no extension, and the material names its shader and texture by names that are
    // found beside it in `Look`.
    const auto material = BuiltInStore::Load<Material>("Look/Wall");
    ASSERT_TRUE(material);
    EXPECT_EQ(material->CurrentShader(), Shader::Find("Test/Stripe"));
    // One pass is written out in the shader; the second comes with the include at its end.
    EXPECT_EQ(material->PassCount(), 2);
    EXPECT_EQ(material->RenderQueue(), 2100);
    // `_Gain` is declared in the included file and still becomes a property with its default,
    // while `_Global` is a plain uniform of the pass and so is none.
    EXPECT_EQ(material->GetFloat("_Gain"), 0.5f);
    EXPECT_FALSE(material->HasProperty("_Global"));
    BuiltInStore::Load<ShaderVariants>("Look/All")->WarmUp();

    AddCamera();
    AddShape(Mesh::Quad(), material, {}, 2);
    // The tiling repeats the two texels twice up the view, so row 8 falls on blue and row 24 on
    // red. The gain of 0.5 times the texture's height of 2 leaves them whole, and the tint adds
    // half green.
    EXPECT_THAT(Draw().At(32, 8), Shows({0, 0.5f, 1}));
    EXPECT_THAT(Draw().At(32, 24), Shows({1, 0.5f, 0}));
    Shader::SetGlobalKeyword("DIM", true);
    Shader::Globals()->SetFloat("_Global", 0.5f);
    material->DisableKeyword("TINT");
    // Row 40 is in the second repeat, on blue again. Without `TINT` no green is added, and `DIM`
    // halves the blue through the global value.
    EXPECT_THAT(Draw().At(32, 40), Shows({0, 0, 0.5f}));
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(RenderAssets, ABadFileGivesOneErrorThatNamesItAndNull) {
    const std::string head = "shader \"Bad\"\n";
    const std::string vertex = "vertex { void main() { gl_Position = vec4(0); } }\n";
    const Picture picture(64, 64, {10, 200, 30});
    const std::string png = Text(picture.EncodePng());
    const std::string jpeg = Text(picture.EncodeJpeg());
    const struct {
        std::string file, contents, complaint;
    } cases[] = {
        {"a.shader", head + "pass {\n" + vertex + "fragment {\nvoid main() { outColor = nonsense; } } }", "a.shader:5"},
        {"b.shader", head + "pass {\nblend One Sideways\n}", "b.shader:3: `Sideways`"},
        {"c.shader", head + "pass {\nvertex { {\n", "never closed"},
        {"d.shader", head + "#include \"Nowhere.glsl\"", "Nowhere.glsl"},
        {"e.shader", head + "#include \"e.shader\"", "no pass"},
        {"f.shader", head + "pass {" + vertex + "fragment { in vec4 lost; void main() { outColor = lost; } } }",
         "lost"},
        {"a.mat", R"({"shader": "No/Such"})", "No/Such"},
        {"b.mat", R"({"shader": "Host/Unlit", "properties": {"_Color": [1]}})", "_Color"},
        {"a.png", png.substr(0, png.size() / 2), "cut short"},
        {"a.jpg", jpeg.substr(0, jpeg.size() - 20), "cut short"},
        {"a.tga", kTga.substr(0, kTga.size() - 3), "cut short"},
        {"b.tga", "\0\0\2\0\0\0\0\0\0\0\0\0\xFF\x7F\xFF\x7F\x18\x20"s, "32767 x 32767"},
        {"c.tga", "", "not a PNG"},
    };
    const TestContent content;
    for (const auto& [file, contents, complaint] : cases)
        content.Add(file, contents);
    for (const auto& [file, contents, complaint] : cases) {
        // Cleared for each file, so that the count below is of this file's error alone.
        log.Clear();
        EXPECT_FALSE(BuiltInStore::LoadFile("Assets/Resources/" + file)) << file;
        EXPECT_EQ(log.Count(file), 1) << file;
        EXPECT_THAT(log.Errors(), testing::HasSubstr(complaint)) << file;
    }
}

TEST_F(RenderAssets, PicturesSurviveEncoding) {
    Picture picture(16, 16, {0, 0, 255});
    // The first eight rows, with an alpha that PNG must bring back exactly; JPEG is lossy, hence
    // the tolerance further down.
    std::fill_n(picture.pixels.begin(), 16 * 8, Color32(255, 0, 0, 100));
    EXPECT_EQ(Picture::Decode(picture.EncodePng()).pixels, picture.pixels);
    const auto texture = New<Texture>();
    ASSERT_TRUE(texture->Decode(picture.EncodeJpeg(95)));
    // Comes before the picture is read, which shows that a failed decode leaves the texture what
    // it held.
    EXPECT_FALSE(texture->Decode({1, 2, 3}));
    EXPECT_THAT(texture->GetPicture().At(8, 1), Shows(Color::Red(), 10));
}

TEST_F(RenderAssets, CombiningPlacesPiecesAndFillsWhatSomeLack) {
    const auto colored = Mesh::Quad()->Copy();
    colored->Colors(List<Color>(4, Color::Red()));
    colored->SetIndices(1, {0, 2, 3});
    const auto mesh = Mesh::Quad()->Copy();
    // The mesh is a piece of itself, the null piece adds nothing, and the third gives just the
    // three vertices that its sub-mesh 1 uses: 4 + 3 makes the 7 colours below.
    mesh->Combine({{mesh}, {nullptr}, {colored, 1, Matrix4x4::TRS({4, 0, 0}, {}, {1, 1, -1})}});

    EXPECT_EQ(mesh->SubMeshCount(), 1);
    ASSERT_EQ(mesh->Colors().Count(), 7);
    EXPECT_EQ(mesh->Colors()[3], Color::White());
    EXPECT_EQ(mesh->Colors()[4], Color::Red());
    EXPECT_THAT(mesh->LocalBounds().Max(), IsAt(4.5f, 0.5f, 0));
    const List<Vector3> carried = mesh->Normals();
    mesh->RecalculateNormals();
    EXPECT_EQ(mesh->Normals(), carried) << "the mirrored piece's faces agree with its normals";
    // The quad's normal points to -z, and the piece's scale of -1 turns it to +z.
    EXPECT_THAT(carried[6], IsAt(0, 0, 1));
}

TEST_F(RenderAssets, TemplatesAndScriptsDriveTheRenderers) {
    const TestContent content(
        {{"Red.mat", R"({"shader": "Host/Unlit", "properties": {"_Color": [1, 0, 0]}})"}, {"Empty.txt", ""}});
    AddCamera();
    const auto line = Spawn(R"({"components": [{"class": "LineRenderer", "materials": ["Red.mat"],
                                                "positions": [[-1, 0, 0], [1, 0, 0]]}]})");
    EXPECT_THAT(Draw().At(32, 32), Shows(Color::Red()));

    ScriptFixture lua;
    lua.Set("line", line->GetComponent<Renderer>());
    EXPECT_TRUE(lua.Run(R"(
        local material = line:OwnMaterial()
        assert(material.ShaderName == "Host/Unlit" and material:HasProperty("_Color"))
        material:SetColor(Host.Shader.PropertyId("_Color"), Host.Color(0, 1, 0, 1))
        assert(material:GetFloat("_Cutoff") == 0.5)
        Host.Environment.current.fog = true
        Host.Environment.current.fogColor = Host.Color(0, 0, 1, 1)
        Host.Environment.current.fogEnd = 20
        assert(Host.Camera.Main:WorldToViewportPoint(Host.Vector3(0, 0, 0)).z == 10)
    )"));
    // The line is 10 from the camera and the fog ends at 20, which mixes the script's green and
    // the fog's blue half and half.
    EXPECT_THAT(Draw().At(32, 32), Shows({0, 0.5f, 0.5f}));
}

} // namespace

namespace {

TEST_F(RenderAssets, TexturesThatScriptsDropComeBackWhatTheyHoldOnTheDeviceCounted) {
    // A render texture has no pixels in memory; its box is small and the script heap hardly grows, so only what it
    // holds on the device can make the collector run.
    ScriptFixture lua;
    // Clears what earlier scripts left, so that `before` does not count objects about to go.
    lua.State().CollectGarbage();
    const int64_t before = Object::LiveObjectCount();
    int64_t most = 0;
    for (int call = 0; call < 300; ++call) {
        ASSERT_TRUE(lua.Run("kept = Host.RenderTexture(512, 512) Host.Graphics.Clear(kept, Host.Color(1, 0, 0, 1))"));
        // The peak matters, not the final count: each call overwrites `kept`, and the texture it
        // held waits for the collector.
        most = std::max(most, Object::LiveObjectCount() - before);
    }
    // 300 MiB in all, of which the collector lets at most 32 MiB wait.
    EXPECT_LE(most, 32);
}

} // namespace
