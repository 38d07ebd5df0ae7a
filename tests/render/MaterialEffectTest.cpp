#include "files/UEBinaryFile.h"
#include "host/render/PropertyBlock.h"
#include "host/render/ShaderNames.h"
#include "host/render/Texture.h"
#include "host/stream/SharedBytes.h"
#include "render/material/UEMaterialMan.h"
#include "render/material/UEMaterialProperty.h"
#include "render/material/kinds/UEMaterialSceneDissolve.h"
#include "support/ScriptFixture.h"
#include "support/StageTest.h"

using namespace RUDavado;
using namespace Testing;

namespace {

using enum UEMaterialType;

constexpr float kLasting = -1;

/// An object that shows red, with a manager of its own.
struct Model {
    Handle<MeshRenderer> renderer;
    Ref<UEMaterialMan> effects = New<UEMaterialMan>();

    MaterialParam Request(UEMaterialType type, float seconds = kLasting) const {
        MaterialParam param;
        param.MatType = type;
        param.MatObj = renderer->GetSceneObject();
        param.Continued = seconds == kLasting;
        param.TotalTime = std::max(seconds, 0.0f);
        return param;
    }
    void Stop(UEMaterialType type) const { effects->StopMaterial(static_cast<int>(type)); }
    Vector4 Value(const std::string& name) const { return renderer->Overrides()->GetVector(name); }
};

class MaterialEffectTest : public StageTest {
protected:
    ~MaterialEffectTest() override { model.effects->Destroy(); }

    static Color32 Middle() { return Draw().At(kMiddle, kMiddle); }

    const Ref<Material> red = Paint(Color::Red());
    const Model model{Place(Mesh::Quad(), red)};
    const Color gray{0.299f, 0.299f, 0.299f};
};

TEST_F(MaterialEffectTest, TheHighestEffectShowsAndAllIsPutBackAfterASkinReload) {
    const Picture start = Draw();
    ASSERT_TRUE(model.effects->SetMaterial(model.Request(Gray)));
    EXPECT_THAT(Middle(), Shows(gray));
    EXPECT_FALSE(model.effects->SetMaterial(model.Request(Gray)));

    MaterialParam fade = model.Request(Fade, 4);
    fade.FadeParam.IsFadeIn = true;
    ASSERT_TRUE(model.effects->SetMaterial(fade));
    model.effects->Update(1);
    EXPECT_THAT(Middle(), Shows({0.25f, 0, 0}));

    ASSERT_TRUE(model.effects->SetMaterial(model.Request(Invincible, 1)));
    EXPECT_GT(Middle().g, 10);
    EXPECT_EQ(red->RenderQueue(), 2000);

    // One part comes and another leaves.
    const auto arrived = Place(Mesh::Quad(), red, {1.5f, 0, 0});
    const auto leaving = Place(Mesh::Quad(), red, {-1.5f, 0, 0});
    for (const auto& part : {arrived, leaving})
        part->GetTransform()->Parent(model.renderer->GetTransform());
    model.effects->ResetAllMaterial();
    leaving->GetTransform()->Parent(nullptr);
    model.effects->ResetAllMaterial();
    EXPECT_GT(PixelAt(Draw(), {1.5f, 0, 0}).g, 10);
    EXPECT_EQ(leaving->SharedMaterial(), red);

    model.effects->Update(1.5f);
    model.effects->Update(0.5f);
    EXPECT_THAT(PixelAt(Draw(), {1.5f, 0, 0}), Shows({0.75f, 0, 0}));
    model.effects->Update(1.5f);
    EXPECT_THAT(Middle(), Shows(gray));
    model.Stop(Gray);

    EXPECT_EQ(arrived->SharedMaterial(), red);
    EXPECT_TRUE(red->Keywords().empty());
    Objects::Destroy(arrived);
    Objects::Destroy(leaving);
    EXPECT_EQ(Draw().pixels, start.pixels);
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(MaterialEffectTest, ALowerEffectWaitsUnseenAndShowsInTheCallThatStopsTheHigherOne) {
    MaterialParam dark = model.Request(Ambient);
    dark.globalDark = 0.5f;
    ASSERT_TRUE(model.effects->SetMaterial(dark));
    ASSERT_TRUE(model.effects->SetMaterial(model.Request(Gray)));
    EXPECT_THAT(Middle(), Shows({0.5f, 0, 0}));
    EXPECT_TRUE(model.effects->GetMaterial(static_cast<int>(Gray))->Enable());

    model.Stop(Ambient);
    EXPECT_FALSE(model.effects->GetMaterial(static_cast<int>(Ambient)));
    EXPECT_THAT(Middle(), Shows(gray));
}

TEST_F(MaterialEffectTest, ASharedMaterialGetsItsOwnStateBackFromTheLastFade) {
    red->RenderQueue(2450);
    red->SetInt("_UESrcBlend", 5);
    red->SetInt("_UEDstBlend", 1);
    const Model twin{Place(Mesh::Quad(), red, {1.5f, 0, 0})};
    model.effects->SetMaterial(model.Request(Fade, 1));
    twin.effects->SetMaterial(twin.Request(Fade, 4));

    model.effects->Update(2);
    twin.effects->Update(2);
    EXPECT_THAT(PixelAt(Draw(), {1.5f, 0, 0}), Shows({0.5f, 0, 0}));
    twin.effects->Update(3);
    EXPECT_EQ(red->RenderQueue(), 2450);
    EXPECT_EQ(red->GetInt("_UEDstBlend"), 1);

    EXPECT_THAT(Middle(), Shows(Color::Black()));
    model.effects->OnResetClass();
    EXPECT_THAT(Middle(), Shows(Color::Red())) << "a pooled model stayed faded out";
}

TEST_F(MaterialEffectTest, AHighlightShowsAgainAfterAPauseAndItsLateTextureFindsNobody) {
    MaterialParam flash = model.Request(HighLight, 2);
    flash.HighLightParam = {HIT_ELEMENT_TYPE::ICE, 1};
    model.effects->SetMaterial(flash);
    model.effects->OnResetClass();
    RunFrames(5);
    EXPECT_TRUE(red->Keywords().empty());

    model.effects->SetMaterial(flash);
    RunFrames(5);
    model.effects->SetMaterial(model.Request(Transparent));
    EXPECT_TRUE(red->Keywords().empty());
    model.Stop(Transparent);
    model.effects->Update(1);
    EXPECT_NEAR(Middle().b, 64, 4);
    model.effects->Update(1.5f);
    EXPECT_THAT(Middle(), Shows(Color::Red()));
}

TEST_F(MaterialEffectTest, AHighlightWhoseTextureIsNoPictureLogsAndEnds) {
    AddContent("Texture/Flash/Bing.tga", "not a picture");
    MaterialParam flash = model.Request(HighLight, 2);
    flash.HighLightParam = {HIT_ELEMENT_TYPE::ICE, 1};
    ASSERT_TRUE(model.effects->SetMaterial(flash));
    RunFrames(5);
    EXPECT_TRUE(log.Contains("Load HighLight Texture error! Assets&Resources&Texture&Flash&Bing.tga"));
    model.effects->Update(0.1f);
    EXPECT_FALSE(model.effects->GetMaterial(static_cast<int>(HighLight)));
    EXPECT_TRUE(red->Keywords().empty());
}

TEST_F(MaterialEffectTest, AnEffectThatCannotShowMakesWayForTheNext) {
    MaterialParam coat = model.Request(BlendTex);
    coat.BlendTexParam.BlendTex = "Assets&Resources&Texture&Missing.png";
    EXPECT_TRUE(model.effects->SetMaterial(coat));
    EXPECT_TRUE(log.Contains("Load Blend Texture error! Assets&Resources&Texture&Missing.png"));
    EXPECT_EQ(model.renderer->SharedMaterial(), red);

    // The first has not been collected yet.
    coat.BlendTexParam = {};
    coat.BlendTexParam.BlendTex = HighLightParam::BingTexPath;
    EXPECT_TRUE(model.effects->SetMaterial(coat));
    model.effects->Update(0.1f);
    EXPECT_EQ(model.Value("_Process").x, 1);

    for (const UEMaterialType classless : {None, ModelRim, Dissolve, MAX})
        EXPECT_FALSE(model.effects->SetMaterial(model.Request(classless)));
}

TEST_F(MaterialEffectTest, PropertiesRampFromZeroAndEndOnTheirTargets) {
    MaterialParam change = model.Request(ChangeProperty, 2);
    change.ChangePropParam = ChangePropertyParam({New<UEMaterialProperty>("_Color", 1, Color(1, 0.5f, 0, 1))});
    model.effects->SetMaterial(change);
    model.effects->Update(0.5f);
    EXPECT_EQ(model.Value("_Color"), Vector4(0.25f, 0.125f, 0, 0.25f));
    model.effects->Update(5);
    EXPECT_EQ(model.Value("_Color"), Vector4(1, 0.5f, 0, 1));
}

TEST_F(MaterialEffectTest, DarkeningReachesRenderersOnTheEffectLayer) {
    model.renderer->GetSceneObject()->Layer(9);
    MaterialParam dark = model.Request(ScreenDarkening, 2);
    dark.ScreenParam = {
        .EffectType = 1, .BiggestSize = 3, .SmallestSize = 1, .BiggestAlpha = 0.2f, .SmallestAlpha = 0.8f};
    model.effects->SetMaterial(dark);
    model.effects->Update(0.5f);
    EXPECT_FLOAT_EQ(model.Value("_Process").x, 2.5f);
    EXPECT_FLOAT_EQ(model.Value("_TintColor").w, 0.35f);
}

TEST_F(MaterialEffectTest, ADissolveEatsTheModelFromTheTopAndHidesIt) {
    MaterialParam dissolve = model.Request(ModelDissolve, 2);
    dissolve.ModelDissParam = ModelDissolveParam(MODEL_ELEMENT_TYPE::ELEMENT_ICE);
    dissolve.ModelDissParam.DissolveType = DISSOLVE_TYPE::TOP_2_BOTTOM;
    dissolve.ModelDissParam.Hide = true;
    model.effects->SetMaterial(dissolve);
    RunFrames(5);
    model.effects->Update(1);
    const Picture half = Draw();
    EXPECT_THAT(PixelAt(half, {0, 0.45f, 0}), Shows(Color::Black()));
    EXPECT_THAT(PixelAt(half, {0, -0.45f, 0}), Shows(Color::Red()));
    EXPECT_EQ(model.Value("_DissolveRandFactor").x, 1);

    model.effects->Update(1.1f);
    EXPECT_FALSE(model.renderer->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(model.renderer->Overrides());
}

TEST_F(MaterialEffectTest, ASceneDissolveLeavesItsEndTextureUntilItIsDestroyed) {
    AddContent("Effect/Burn.mat", R"({"shader": "Davado/Model/Dissolve"})");
    const auto effect = New<UEMaterialSceneDissolve>();
    MaterialParam param = model.Request(Dissolve, 4);
    EXPECT_FALSE(effect->Begin(param));

    for (const std::string& texture : {HighLightParam::BingTexPath, HighLightParam::DuTexPath}) {
        param.SceneDissParam = {"Assets&Resources&Effect&Burn.mat", texture};
        ASSERT_TRUE(effect->Begin(param));
        effect->Update(1);
        EXPECT_EQ(model.Value("_DissolveRandFactor").x, 0.75f);
        effect->Update(4);
    }
    EXPECT_EQ(model.renderer->SharedMaterial(), red);
    EXPECT_GT(Middle().g, 100);
    effect->OnDestroy();
    EXPECT_THAT(Middle(), Shows(Color::Red()));
}

TEST_F(MaterialEffectTest, ScriptsStartAndStopEffects) {
    ScriptFixture lua;
    lua.Set("effects", model.effects);
    lua.Set("object", model.renderer->GetSceneObject());
    ASSERT_TRUE(lua.Run(R"(
        local param = RUDavado.MaterialParam.New()
        param.MatType, param.MatObj, param.Continued = RUDavado.UEMaterialType.Ambient, object, true
        param.globalDark = 0.5
        assert(effects:SetMaterial(param) and not effects:CanSetMaterial(2, false))
    )"));
    EXPECT_THAT(Middle(), Shows({0.5f, 0, 0}));
    ASSERT_TRUE(lua.Run(R"(
        assert(effects:GetMaterial(2) and not effects:GetMaterial(5) and not effects:IsInMaterialActive())
        effects.MaterialChanged = true
        effects:ResetAllMaterial()
        effects:StopMaterial(2)

        local dark = RUDavado.ScreenDarkParam.New()
        dark.EffectPathName, dark.EffectType, dark.BiggestSize = "Effect/Dark", 2, 3
        dark:SetInUse(true)
        assert(dark.IsUseEffect)
        dark:Reset()
        assert(not dark.IsUseEffect and dark.EffectType == 0 and dark.BiggestSize == 3)

        local reused = RUDavado.MaterialParam.New()
        reused.MatType, reused.TotalTime, reused.globalDark = RUDavado.UEMaterialType.Fade, 2, 0.5
        local fade = reused.FadeParam
        fade.Hide = true
        reused.FadeParam = fade
        reused:Reset()
        assert(reused.MatType == RUDavado.UEMaterialType.None and reused.TotalTime == 0 and reused.globalDark == 0.5)
        assert(reused:CanHideEntity())
    )"));
    EXPECT_THAT(Middle(), Shows(Color::Red()));
}

TEST(MaterialPropertyRecord, ReadsAHandLaidRecordAndKeepsAnUnknownKind) {
    const Bytes laid{6, 0, 0, 0,    '_', 'C', 'o',  'l',  'o', 'r', 5, 0, 0, 0, // name, kind 5
                     0, 0, 0, 0x3F, 0,   0,   0x80, 0x3F,                       // 0.5, 1
                     0, 0, 0, 0,    0,   0,   0,    0x40};                      // 0, 2
    const auto file = New<UEBinaryFile>();
    ASSERT_TRUE(file->OpenRead(laid));
    const auto setting = New<UEMaterialProperty>();
    ASSERT_TRUE(setting->Load(file, 0));
    EXPECT_EQ(setting->propertyString, "_Color");
    EXPECT_EQ(setting->propertyID, ShaderNames::IdOf("_Color"));
    EXPECT_EQ(setting->type, 5);
    EXPECT_EQ(setting->value, Vector4(0.5f, 1, 0, 2));

    const auto block = New<PropertyBlock>();
    setting->ApplyToPropertyBlock(block);
    setting->ApplyToPropertyBlockTrans(block, nullptr, 0.5f);
    EXPECT_FALSE(block->FindVector(setting->propertyID));

    const auto written = New<SharedBytes>(laid.Count());
    const auto out = New<UEBinaryFile>();
    ASSERT_TRUE(out->OpenWriter(written) && setting->Save(out));
    out->Close();
    EXPECT_EQ(written->ToBytes(), laid);
}

TEST_F(MaterialEffectTest, ScriptsMoveASettingIntoABlockAndBack) {
    ScriptFixture lua;
    EXPECT_TRUE(lua.Run(R"(
        local id = Host.Shader.PropertyId("_Glow")
        local block = Host.PropertyBlock.New()
        local float = RUDavado.UEMaterialProperty.New("_Glow", 0, 0.5, 7, 7, 7)
        float:ApplyToPropertyBlock(block)
        assert(block:GetFloat(id) == 0.5)
        local colour = RUDavado.UEMaterialProperty.New("_Glow", 1, Host.Color(1, 0.5, 0, 1))
        colour:ApplyToPropertyBlockTrans(block, nil, 1.7)
        local zero = block:GetVector(id)
        assert(zero.x == 0 and zero.w == 0)
        colour:ApplyToPropertyBlockTrans(block, nil, -0.3)
        assert(block:GetVector(id).y == 0.5)
        float:LoadFromPropertyBlock(block)
        assert(float.value.x == 1 and float.value.y == 7)

        colour.propertyID = 12345
        local copy = colour:Clone()
        assert(copy.propertyID == id and copy.propertyString == "_Glow" and copy.type == 1)
    )"));
}

} // namespace
