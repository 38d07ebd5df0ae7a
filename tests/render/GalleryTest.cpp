/*
 * Renders a small scene with and without visual effects and collects the frames in one contact
 * sheet. The fixture's constructor builds the scene and draws the reference frame; the helpers
 * then switch one effect on at a time, compare its frame with that reference, switch it off and
 * compare again. An effect that is not fully undone would therefore also spoil the tiles after it.
 * A second test needs no scene: it walks the engine's shader folder and loads what it finds there.
 */
#include "client/UEMacroConf.h"
#include "host/asset/BuiltInStore.h"
#include "host/render/Environment.h"
#include "host/render/Light.h"
#include "host/render/Texture.h"
#include "host/system/Application.h"
#include "host/text/Strings.h"
#include "render/camera/UECamera.h"
#include "render/material/UEMaterialMan.h"
#include "render/material/UEMaterialProperty.h"
#include "render/post/ImageEffectBase.h"
#include "render/post/UEImageEffect.h"
#include "support/StageTest.h"

#include <filesystem>

using namespace RUDavado;
using namespace Testing;

namespace {

/// Draws one scene plain and then under each effect. The sheet it saves is the one in docs/render-effects.md.
class GalleryTest : public StageTest {
protected:
    // The grid has 7 * 4 = 28 places, and the test fills them exactly: 1 plain frame, 13 material
    // effects, 11 of the chain and 3 stand-alone. A 29th tile needs another row, since Paste
    // checks no bounds and would get a negative `bottom`.
    static constexpr int kColumns = 7;
    static constexpr int kRows = 4;

    GalleryTest() {
        Environment::current.ambientLight = {0.4f, 0.4f, 0.45f};
        MainCamera()->Camera()->backgroundColor = {0.25f, 0.35f, 0.5f};
        SceneObject::Create("Sun")->AddComponent<Light>()->GetTransform()->Forward({1, -1.5f, 1});
        Look({0, 1.6f, -3.4f}, {0, 1, 0});
        PlaceFloor(Checkered({0.25f, 0.4f, 0.2f}, {0.35f, 0.5f, 0.25f}, 32, "Davado/Scene"), 40);
        Place(Mesh::Cube(), Checkered(Color::White(), {0.5f, 0.3f, 0.2f}, 4, "Davado/Scene"), {-5, 1.5f, 12}, 3);

        const Ref<Material> cloth = Checkered({0.2f, 0.4f, 0.9f}, {0.9f, 0.85f, 0.7f}, 6, "Davado/Character");
        figure = Place(Mesh::Sphere(), cloth, {0, 0.7f, 0}, 1.4f)->GetSceneObject();
        Place(Mesh::Sphere(), Paint({0.9f, 0.6f, 0.45f}), {0, 1.7f, 0}, 0.8f)
            ->GetTransform()
            ->Parent(figure->GetTransform());
        // Drawn once the scene is complete, because Exhibit compares whole frames with it.
        // Anything that moves or changes the scene later makes those comparisons fail.
        plain = Draw();
        Paste(plain);
    }

    static Ref<Material> Checkered(const Color& even, const Color& odd, int squares, const char* shader) {
        const auto texture = New<Texture>(squares, squares);
        texture->filter = TextureFilter::Point;
        // One texel is one square, and the parity of column plus row picks the colour. With 4
        // squares, i = 4 is column 0, row 1, sum 1, so `odd`; i = 5 is column 1, row 1, sum 2, so
        // `even`.
        for (int i = 0; i < squares * squares; ++i)
            texture->SetPixel(i % squares, i / squares, (i % squares + i / squares) % 2 ? odd : even);
        const Ref<Material> material = Paint(even, shader);
        material->MainTexture(texture);
        return material;
    }

    void Paste(const Picture& frame) {
        const int left = tileCount % kColumns * kSize;
        // Tiles run left to right, and the first row gets the largest y. Tile 9 is in column 2,
        // row 1, so it starts at 2 * kSize across and (4 - 1 - 1) * kSize up. The count goes up
        // here, after `left` has used it.
        const int bottom = (kRows - 1 - tileCount++ / kColumns) * kSize;
        for (int i = 0; i < kSize * kSize; ++i)
            sheet.At(left + i % kSize, bottom + i / kSize) = frame.pixels[i];
    }

    /// The effect is on: it must show, and be gone without a trace after `switchOff`.
    void Exhibit(const std::function<void()>& switchOff) {
        const Picture frame = Draw();
        // Compared inside EXPECT_TRUE so that a failure prints the tile's number and not two whole
        // frames of pixels.
        EXPECT_TRUE(frame.pixels != plain.pixels) << "tile " << tileCount << " shows nothing";
        switchOff();
        EXPECT_TRUE(Draw().pixels == plain.pixels) << "tile " << tileCount << " leaves a trace";
        Paste(frame);
    }

    /// Halfway through two seconds.
    void ExhibitMaterial(UEMaterialType type, MaterialParam param = {}) {
        param.MatType = type;
        param.TotalTime = 2;
        // `param` is a copy, so falling back to the figure does not change the caller's settings.
        if (!param.MatObj)
            param.MatObj = figure;
        const auto effects = New<UEMaterialMan>();
        effects->SetMaterial(param);
        RunFrames(5);
        effects->Update(1);
        Exhibit([&] {
            effects->Update(2);
            effects->Destroy();
            // The figure is needed by later tiles and stays. An object that the caller brought
            // must go, or it would still be in the frame that is compared with the plain one.
            if (param.MatObj != figure)
                Objects::Destroy(param.MatObj);
        });
    }

    // The caller switches the effect on while evaluating the argument, so it already runs when the
    // body starts. `seconds` lets effects that change with time get far enough to show.
    void ExhibitChain(bool switchedOn, double seconds = 0) {
        EXPECT_TRUE(switchedOn);
        RunSeconds(seconds);
        Exhibit([] { MainCamera()->ImageEffect()->ResetAllEffect(); });
    }

    // `Effect` has to be named at the call, as it cannot be deduced from a lambda.
    template <class Effect>
    void ExhibitAlone(const std::function<void(Effect&)>& prepare) {
        const auto effect = MainCamera()->Camera()->OwnObject().AddComponent<Effect>();
        prepare(*effect);
        RunFrames(5);
        Exhibit([&] { Objects::Destroy(effect); });
    }

    Handle<SceneObject> figure;
    Picture plain;
    Picture sheet{kColumns * kSize, kRows* kSize, {0, 0, 0, 255}};
    int tileCount = 0;
};

TEST_F(GalleryTest, EveryEffectShowsAndLeavesNoTrace) {
    using enum UEMaterialType;
    MaterialParam param;
    param.globalDark = 0.5f;
    param.ChangePropParam = ChangePropertyParam({New<UEMaterialProperty>("_Color", 1, Color::White())});
    param.HighLightParam = {HIT_ELEMENT_TYPE::FIRE, 1.5f};
    param.TransparentBlinkParam = {1, 0.1f, 0.3f};
    param.BlendTexParam = BlendTexParam(MODEL_ELEMENT_TYPE::ELEMENT_ICE);
    param.BlendTexParam.BlendTex = HighLightParam::BingTexPath;
    param.ModelDissParam = ModelDissolveParam(MODEL_ELEMENT_TYPE::ELEMENT_FIRE);
    param.ModelDissParam.RandTotalTime = 2;
    for (const UEMaterialType type : {Gray, Ambient, ChangeProperty, HighLight, Fade, TransparentBlink, BlendTex,
                                      NoMaterialFade, Invincible, Transparent, ModelDissolve})
        ExhibitMaterial(type, param);
    param.ModelDissParam.DissolveType = DISSOLVE_TYPE::TOP_2_BOTTOM;
    ExhibitMaterial(ModelDissolve, param);
    // This object replaces the figure for one tile, and ExhibitMaterial destroys it, so `param`
    // must not be used again afterwards without a new MatObj.
    param.MatObj = BuiltInStore::Load<Template>("Effect/Program/Prefabs/ScreenDark")->Instantiate();
    param.MatObj->GetTransform()->Position({0, 1, 0});
    param.ScreenParam = {.EffectType = 1, .BiggestSize = 3, .BiggestAlpha = 0.8f, .SmallestAlpha = 0.8f};
    ExhibitMaterial(ScreenDarkening, param);

    const Handle<UEImageEffect> chain = MainCamera()->ImageEffect();
    ExhibitChain(chain->SetBlendColor(true, {1, 0.5f, 0, 0.4f}));
    ExhibitChain(chain->TimeWalk(true), 0.5);
    ExhibitChain(chain->LoadingDungeon(), 0.5);
    ExhibitChain(chain->SetBadHurt(true));
    ExhibitChain(chain->SetBloom(true));
    ExhibitChain(chain->SetDeadEffect(true, 0));
    ExhibitChain(chain->SetBlur(true));
    // Caught at 0.1 of its 0.2 seconds, the fade is half done, so the scene still shows through.
    ExhibitChain(chain->SetBlackFade(true, 0.2f), 0.1);
    ExhibitChain(chain->DepthOfField(true, 3.4f, false));
    ExhibitChain(chain->SetCameraEffect(true, 120, 0.3f, 0, 1.2f, 0, false, false));
    // The temperature of 1 counts only because the last flag switches it on.
    ExhibitChain(chain->SetCameraEffect(true, 0, 0, 0, 1, 1, false, true));
    ExhibitAlone<SepiaTone>([](SepiaTone& sepia) { sepia.SetGlass(1); });
    ExhibitAlone<MotionBlur>([](MotionBlur& blur) { blur.Offset({0.25f, 0.25f}); });
    ExhibitAlone<HeatDistortion>([](HeatDistortion& heat) {
        heat.LoadResources();
        heat.HeatForce(0.05f);
    });

    EXPECT_EQ(log.Errors(), "");
    // The checks above do not stop the test when they fail, so the sheet is saved then too and
    // shows the faulty tile.
    TestScreen::Save(sheet, "render-effects");
}

using ContentShaders = StageTest;

TEST_F(ContentShaders, EveryShaderOfTheEnginesContentLoadsAndCompiles) {
    const std::filesystem::path root = std::filesystem::path(Application::EngineContentFolder()) / "Assets/Resources";
    int count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "shader")) {
        if (entry.path().extension() != ".shader")
            continue;
        // The name is relative to the engine's content folder, with & between its parts, such as
        // Assets&Resources&shader&ImageEffect&BlendColor.shader. generic_string gives forward
        // slashes on every platform, so the replacement finds them.
        const std::string path = Text::Replace(
            std::filesystem::relative(entry.path(), root.parent_path().parent_path()).generic_string(), "/", "&");
        const Ref<Shader> shader = UEMacroConf::GetShader(path);
        // A shader that is not found ends the test, as the next line uses it; one that is not
        // supported is reported and the walk goes on.
        ASSERT_TRUE(shader) << path;
        EXPECT_TRUE(shader->IsSupported()) << path;
        ++count;
    }
    // Without a lower bound, a folder with no shaders in it would pass.
    EXPECT_GT(count, 60);
    EXPECT_EQ(log.Errors(), "");
}

} // namespace
