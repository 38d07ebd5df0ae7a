/*
 * Starts material effects on flat quads in a drawn stage and checks what shows: pixels, the values
 * in a renderer's property block, and the materials and keywords that come back afterwards.
 * Requests mostly go through a model's effect manager with SetMaterial; time moves when Update is
 * called with seconds, while RunFrames gives textures and destructions the frames they need
 * without advancing the effects. Several tests drive one effect by hand instead, through Begin,
 * Play, Pause and OnDestroy. Models in a test may share one red material, so a change that an
 * effect left on it would reach the others too. Some tests need no drawing and check request
 * records, a setting's bytes and the script bindings.
 */
#include "core/UEMonoHelperUtil.h"
#include "files/CommonUtility.h"
#include "files/UEBinaryFile.h"
#include "host/render/LineRenderer.h"
#include "host/render/PropertyBlock.h"
#include "host/render/ShaderNames.h"
#include "host/render/SkinnedMeshRenderer.h"
#include "host/render/Texture.h"
#include "host/stream/SharedBytes.h"
#include "render/material/RenderMatinfo.h"
#include "render/material/UEMaterialMan.h"
#include "render/material/UEMaterialProperty.h"
#include "render/material/kinds/UEMaterialChangeProperty.h"
#include "render/material/kinds/UEMaterialSceneDissolve.h"
#include "support/Content.h"
#include "support/ScriptFixture.h"
#include "support/StageTest.h"

#include <numbers>

using namespace RUDavado;
using namespace Testing;

namespace {

using enum UEMaterialType;

// Marks a request as lasting. It is compared for exact equality in Request, which works because
// the same constant is passed through unchanged.
constexpr float kLasting = -1;

/// An object that shows red, with a manager of its own.
struct Model {
    Handle<MeshRenderer> renderer;
    // Each model steps its own effects, so a test with two models has to call Update on both
    // managers.
    Ref<UEMaterialMan> effects = New<UEMaterialMan>();

    // Turns one number into two fields: kLasting gives Continued true and, as -1 is raised to 0, a
    // TotalTime of 0; 4 gives Continued false and a TotalTime of 4. A lasting request that also
    // has a time has to be put together by the caller.
    MaterialParam Request(UEMaterialType type, float seconds = kLasting) const {
        MaterialParam param;
        param.MatType = type;
        param.MatObj = renderer->GetSceneObject();
        param.Continued = seconds == kLasting;
        param.TotalTime = std::max(seconds, 0.0f);
        return param;
    }
    void Stop(UEMaterialType type) const { effects->StopMaterial(static_cast<int>(type)); }
    // Reads the renderer's own property block, not its material. A float in the block comes back
    // in x, which is why callers compare .x for single values. Overrides() is null while the
    // renderer has no block, so a block must exist by the time this is called.
    Vector4 Value(const std::string& name) const { return renderer->Overrides()->GetVector(name); }
};

class MaterialEffectTest : public StageTest {
protected:
    // Runs before the members are destroyed, so the manager lets go of its effects while the model
    // and the red material still exist.
    ~MaterialEffectTest() override { model.effects->Destroy(); }

    // Draws a new picture at each call, so the result reflects the state at that moment. To
    // compare several places in one state, keep a Picture from Draw() instead.
    static Color32 Middle() { return Draw().At(kMiddle, kMiddle); }

    /// Hangs a red quad under the model, beside it at x 1.5, and darkens the model to half its colour.
    Handle<MeshRenderer> DarkenWithAPart() const {
        const auto part = Place(Mesh::Quad(), red, {1.5f, 0, 0});
        // The part hangs under the model before the request is made, so that the darkening finds
        // it among the model's renderers when it starts.
        part->GetTransform()->Parent(model.renderer->GetTransform());
        MaterialParam dark = model.Request(Ambient);
        dark.globalDark = 0.5f;
        // EXPECT and not ASSERT, because the fatal assertions return without a value and do not
        // compile in a function that returns one.
        EXPECT_TRUE(model.effects->SetMaterial(dark));
        return part;
    }

    // Declared before the model, whose initializer uses it: members are initialized in the order
    // of their declaration.
    const Ref<Material> red = Paint(Color::Red());
    const Model model{Place(Mesh::Quad(), red)};
    // What the pure red quad is expected to look like under the Gray effect: the same value in the
    // three channels, so it cannot be mistaken for a darkened red.
    const Color gray{0.299f, 0.299f, 0.299f};
};

TEST_F(MaterialEffectTest, TheHighestEffectShowsAndAllIsPutBackAfterASkinReload) {
    // Kept for the comparison at the end, where the whole picture has to match pixel for pixel.
    const Picture start = Draw();
    ASSERT_TRUE(model.effects->SetMaterial(model.Request(Gray)));
    EXPECT_THAT(Middle(), Shows(gray));
    // A second request for a type that is already running is refused unless it asks for a restart
    // with ReStart.
    EXPECT_FALSE(model.effects->SetMaterial(model.Request(Gray)));

    MaterialParam fade = model.Request(Fade, 4);
    fade.FadeParam.IsFadeIn = true;
    ASSERT_TRUE(model.effects->SetMaterial(fade));
    EXPECT_THAT(Middle(), Shows(Color::Black())) << "a fade in did not begin unseen";
    model.effects->Update(1);
    // One of four seconds gives a strength of 1 / 4, hence a red of 0.25. The fade covers the gray
    // look and does not mix with it, or green and blue would not be 0.
    EXPECT_THAT(Middle(), Shows({0.25f, 0, 0}));

    ASSERT_TRUE(model.effects->SetMaterial(model.Request(Invincible, 1)));
    // The red quad has no green of its own, so any clear amount of it shows that the rim look now
    // covers the fade.
    EXPECT_GT(Middle().g, 10);
    EXPECT_EQ(model.renderer->SharedMaterial()->GetColor("_RimColor"), Color(1, 121 / 255.0f, 0));
    const Ref<Material> rim = model.renderer->SharedMaterial();
    EXPECT_EQ(std::tuple(rim->GetFloat("_RimPower"), rim->GetColor("_RimColor1"), rim->GetFloat("_RimPower1")),
              std::tuple(2.03214f, Color(1, 200 / 255.0f, 60 / 255.0f), 2.55178f));
    // A fade that shows raises the queue of the shared material itself. Covered by the higher
    // effect, it has to have given the queue back.
    EXPECT_EQ(red->RenderQueue(), 2000);

    // One part comes and another leaves.
    const auto arrived = Place(Mesh::Quad(), red, {1.5f, 0, 0});
    // Both parts are taken under the look by the first reset below. The second reset finds this
    // one gone from the model and has to return its own material to it.
    const auto leaving = Place(Mesh::Quad(), red, {-1.5f, 0, 0});
    for (const auto& part : {arrived, leaving})
        part->GetTransform()->Parent(model.renderer->GetTransform());
    model.effects->ResetAllMaterial();
    leaving->GetTransform()->Parent(nullptr);
    model.effects->ResetAllMaterial();
    EXPECT_GT(PixelAt(Draw(), {1.5f, 0, 0}).g, 10);
    EXPECT_EQ(leaving->SharedMaterial(), red);

    // The covered effects keep counting. This step ends the rim look, which had 1 second, and
    // brings the fade to 1 + 1.5 = 2.5; the next brings it to 3 of 4 seconds, hence 0.75. The step
    // after that passes 4, the fade ends and the gray look below it shows.
    model.effects->Update(1.5f);
    model.effects->Update(0.5f);
    EXPECT_THAT(PixelAt(Draw(), {1.5f, 0, 0}), Shows({0.75f, 0, 0}));
    model.effects->Update(1.5f);
    EXPECT_THAT(Middle(), Shows(gray));
    model.Stop(Gray);

    EXPECT_EQ(arrived->SharedMaterial(), red);
    EXPECT_TRUE(red->Keywords().empty());
    // The first picture was taken with the model alone, so both parts have to go before the two
    // can be equal.
    Objects::Destroy(arrived);
    Objects::Destroy(leaving);
    EXPECT_EQ(Draw().pixels, start.pixels);
    EXPECT_EQ(log.Errors(), "");
}

// The model gets back the values its renderer held before the effect, also when a part was destroyed meanwhile; an
// effect that has ended does not show again when asked to play.
TEST_F(MaterialEffectTest, AnEffectPutsBackTheRenderersOwnValuesAndAnEndedOneDoesNotPlayAgain) {
    const auto block = New<PropertyBlock>();
    block->SetFloat("_Glow", 0.5f);
    model.renderer->SetPropertyBlock(block);
    const auto part = Place(Mesh::Quad(), red, {1.5f, 0, 0});
    part->GetTransform()->Parent(model.renderer->GetTransform());
    // Only mesh renderers, skinned or not, take the effect's look.
    const Handle<LineRenderer> trace =
        SceneObject::Create("Trace", model.renderer->GetTransform())->AddComponent<LineRenderer>();
    // Given the same material as the model, so that a look laid on the line renderer by mistake
    // would show as a different material.
    trace->SharedMaterial(red);
    const auto skin = SceneObject::Create("Skin", model.renderer->GetTransform())->AddComponent<SkinnedMeshRenderer>();
    skin->SharedMaterial(red);
    ASSERT_TRUE(model.effects->SetMaterial(model.Request(Gray)));
    EXPECT_THAT(Middle(), Shows(gray));
    EXPECT_EQ(trace->SharedMaterial(), red);
    EXPECT_NE(skin->SharedMaterial(), red);
    // The part goes between the start and the stop, so giving the look back has to pass over a
    // renderer that it recorded at the start.
    Objects::Destroy(part->GetSceneObject());
    RunFrames();
    model.Stop(Gray);
    EXPECT_THAT(Middle(), Shows(Color::Red()));
    // Checked before Value, which needs a block to read from.
    ASSERT_TRUE(model.renderer->Overrides());
    EXPECT_EQ(model.Value("_Glow").x, 0.5f);

    // Driven without a manager. Stepping 2 seconds over a time of 1 ends it, and Play after that
    // must leave the model red.
    const Ref<UEMaterial> effect = UEMaterial::CreateMat(Gray);
    ASSERT_TRUE(effect->Begin(model.Request(Gray, 1)));
    EXPECT_THAT(Middle(), Shows(gray));
    effect->Update(2);
    EXPECT_THAT(Middle(), Shows(Color::Red()));
    effect->Play();
    EXPECT_THAT(Middle(), Shows(Color::Red()));
    effect->OnDestroy();
}

TEST_F(MaterialEffectTest, ALowerEffectWaitsUnseenAndShowsInTheCallThatStopsTheHigherOne) {
    MaterialParam dark = model.Request(Ambient);
    dark.globalDark = 0.5f;
    ASSERT_TRUE(model.effects->SetMaterial(dark));
    MaterialParam heard;
    // The lambda holds a reference to the local record above, so that record has to live for as
    // long as the effect may call back.
    model.effects->GetMaterial(static_cast<int>(Ambient))->OnRecoverCallBack = [&](MaterialParam param) {
        heard = param;
    };
    ASSERT_TRUE(model.effects->SetMaterial(model.Request(Gray)));
    EXPECT_THAT(Middle(), Shows({0.5f, 0, 0}));
    // Enable() without an argument reads the state: an effect that waits behind a higher one
    // counts as switched on although it is not seen.
    EXPECT_TRUE(model.effects->GetMaterial(static_cast<int>(Gray))->Enable());

    model.Stop(Ambient);
    EXPECT_EQ(heard.globalDark, 0.5f) << "the end was not heard of";
    EXPECT_FALSE(model.effects->GetMaterial(static_cast<int>(Ambient)));
    // Drawn without an Update in between, since the waiting look has to appear within the call
    // that stops the higher one.
    EXPECT_THAT(Middle(), Shows(gray));

    // Taken up again from its free list, it calls nobody.
    dark.globalDark = 0.25f;
    ASSERT_TRUE(model.effects->SetMaterial(dark));
    EXPECT_THAT(Middle(), Shows({0.25f, 0, 0}));
    model.Stop(Ambient);
    // The second request asked for 0.25. Had the callback stayed on the effect while it was in the
    // free list, the record would now hold 0.25 instead of the 0.5 from the first stop.
    EXPECT_EQ(heard.globalDark, 0.5f);
}

TEST_F(MaterialEffectTest, APartThatLeavesADarkenedModelIsLitAgain) {
    const auto part = DarkenWithAPart();
    EXPECT_THAT(PixelAt(Draw(), {1.5f, 0, 0}), Shows({0.5f, 0, 0}));

    part->GetTransform()->Parent(nullptr);
    // Taking the part off the model does not go through the manager; the reset is what makes the
    // effects compare the model's renderers with those they recorded.
    model.effects->ResetAllMaterial();
    const Picture after = Draw();
    EXPECT_THAT(PixelAt(after, {1.5f, 0, 0}), Shows(Color::Red()));
    EXPECT_THAT(after.At(kMiddle, kMiddle), Shows({0.5f, 0, 0}));
}

TEST_F(MaterialEffectTest, ASharedMaterialGetsItsOwnStateBackFromTheLastFade) {
    // Differs from the 3000 that a running fade sets, so the test can tell the material's own
    // queue from the fade's.
    red->RenderQueue(2450);
    red->SetInt("_UESrcBlend", 5);
    red->SetInt("_UEDstBlend", 1);
    // Uses the same material object as the fixture's model, so two fades with different times hold
    // it at once.
    const Model twin{Place(Mesh::Quad(), red, {1.5f, 0, 0})};
    // Behind the twin, for its blend to show.
    Place(Mesh::Quad(), Paint(Color::Green()), {1.5f, 0, 1});
    model.effects->SetMaterial(model.Request(Fade, 1));
    twin.effects->SetMaterial(twin.Request(Fade, 4));

    // The first fade is over after 2 of 1 seconds, the twin's is half done after 2 of 4. The
    // shared material must keep its fading state for the twin, and the finished model must stay
    // unseen meanwhile.
    model.effects->Update(2);
    twin.effects->Update(2);
    const Picture half = Draw();
    // Half of the red twin over the green quad behind it: 0.5 * (1, 0, 0) + 0.5 * (0, 1, 0).
    EXPECT_THAT(PixelAt(half, {1.5f, 0, 0}), Shows({0.5f, 0.5f, 0}));
    EXPECT_THAT(PixelAt(half, {}), Shows(Color::Black())) << "the twin's fade showed the model again";
    EXPECT_EQ(red->RenderQueue(), 3000);
    // 2 + 3 seconds passes the twin's 4. With the last fade over, the material gets back the queue
    // and blend it had before the first one, not those it had when the twin began.
    twin.effects->Update(3);
    EXPECT_EQ(red->RenderQueue(), 2450);
    EXPECT_EQ(red->GetInt("_UEDstBlend"), 1);

    EXPECT_THAT(Middle(), Shows(Color::Black()));
    // A fade out that has ended leaves the model unseen on purpose. The reset for reuse is what
    // shows it again.
    model.effects->OnResetClass();
    EXPECT_THAT(Middle(), Shows(Color::Red())) << "a pooled model stayed faded out";
}

TEST_F(MaterialEffectTest, AFadeDeactivatesItsObjectAtItsEndUnlessTheModelChangedMeanwhile) {
    MaterialParam fade = model.Request(Fade, 1);
    fade.FadeParam.HideWhenEnd = true;
    const Handle<SceneObject> object = model.renderer->GetSceneObject();
    for (const bool reloaded : {false, true}) {
        // Undoes the deactivation of the round before, which ended with the object switched off.
        object->SetActive(true);
        ASSERT_TRUE(model.effects->SetMaterial(fade));
        if (reloaded)
            model.effects->ResetAllMaterial();
        model.effects->Update(2);
        // Expected active exactly when the model was reset during the fade: without a reset the
        // end at 2 of 1 seconds switches the object off, with one it stays on.
        EXPECT_EQ(object->ActiveSelf(), reloaded) << reloaded;
    }
}

TEST_F(MaterialEffectTest, AFadeGivesItsStrengthAtOnceToTheRenderersOfAChangedModel) {
    ASSERT_TRUE(model.effects->SetMaterial(model.Request(Fade, 2)));
    model.effects->Update(1);
    EXPECT_FLOAT_EQ(model.Value("_BlendFactor").x, 0.5f);
    model.effects->ResetAllMaterial();
    // No Update lies between the reset and this check. The reset itself has to write the strength,
    // 1 of 2 seconds giving 0.5, or the model would show at the wrong strength until the next
    // step.
    EXPECT_FLOAT_EQ(model.Value("_BlendFactor").x, 0.5f);
}

// The transparent look lets the black background through the red model, without graying it.
TEST_F(MaterialEffectTest, TheTransparentLookIsSeeThrough) {
    ASSERT_TRUE(model.effects->SetMaterial(model.Request(Transparent)));
    const Color32 seen = Middle();
    EXPECT_EQ(seen.g, 0);
    // The bounds are loose by intent of the check: above 20 the model still shows, below 160 of
    // 255 it is not opaque.
    EXPECT_GT(seen.r, 20);
    EXPECT_LT(seen.r, 160);
    model.Stop(Transparent);
    EXPECT_THAT(Middle(), Shows(Color::Red()));
}

TEST_F(MaterialEffectTest, AHighlightShowsAgainAfterAPauseAndItsLateTextureFindsNobody) {
    MaterialParam flash = model.Request(HighLight, 2);
    flash.HighLightParam = {HIT_ELEMENT_TYPE::ICE, 1};
    model.effects->SetMaterial(flash);
    // The flash is given up before the frames that bring its texture. When the load completes,
    // nothing may be switched on for it, so the shared material must have no keywords after the
    // frames.
    model.effects->OnResetClass();
    RunFrames(5);
    EXPECT_TRUE(red->Keywords().empty());

    model.effects->SetMaterial(flash);
    RunFrames(5);
    // The higher look covers the flash, which has to take its keyword off the shared material
    // while it waits.
    model.effects->SetMaterial(model.Request(Transparent));
    EXPECT_TRUE(red->Keywords().empty());
    model.Stop(Transparent);
    model.effects->Update(1);
    EXPECT_NEAR(Middle().b, 64, 4);
    // The strength follows time over total time, here with an intensity of 1: 1 + 0.5 of 2 seconds
    // gives 0.75. The frames run in between add nothing to it.
    model.effects->Update(0.5f);
    EXPECT_FLOAT_EQ(model.Value("_flash").x, 0.75f);
    model.effects->Update(1.5f);
    EXPECT_THAT(Middle(), Shows(Color::Red()));
    // After 3 of 2 seconds the flash is over, and the strength left in the block is 0.
    EXPECT_EQ(model.Value("_flash").x, 0);
}

// Each element flashes with its own texture, and the strength rises to the intensity asked for.
TEST_F(MaterialEffectTest, AFlashTakesItsElementsTextureAndRisesToItsIntensity) {
    // The last entry is a number that none of the other four entries uses; it stands for any
    // unlisted element and is expected to get the Bai texture.
    const std::pair<HIT_ELEMENT_TYPE, std::string> cases[] = {
        {HIT_ELEMENT_TYPE::ICE, HighLightParam::BingTexPath},
        {HIT_ELEMENT_TYPE::FIRE, HighLightParam::HuoTexPath},
        {HIT_ELEMENT_TYPE::POISON, HighLightParam::DuTexPath},
        {HIT_ELEMENT_TYPE::THUNDER, HighLightParam::DianTexPath},
        {static_cast<HIT_ELEMENT_TYPE>(7), HighLightParam::BaiTexPath},
    };
    for (const auto& [element, path] : cases) {
        MaterialParam flash = model.Request(HighLight, 2);
        flash.HighLightParam = {element, 0.5f};
        ASSERT_TRUE(model.effects->SetMaterial(flash));
        RunFrames(5);
        ASSERT_TRUE(model.renderer->Overrides()) << path;
        const Ref<Texture> shown = model.renderer->Overrides()->GetTexture("_FlashMap");
        // Checks for a texture first, because two nulls would compare equal if the asset did not
        // load. The comparison is by object, so the effect and GetAsset have to yield the same
        // loaded texture.
        EXPECT_TRUE(shown && shown == As<Texture>(CommonUtility::GetAsset(path, true))) << path;
        model.effects->Update(1);
        // Half the time times the intensity: 1 / 2 * 0.5 = 0.25.
        EXPECT_FLOAT_EQ(model.Value("_flash").x, 0.25f) << path;
        // The next round requests the same type without ReStart and would be refused while this
        // one runs.
        model.Stop(HighLight);
    }
}

TEST_F(MaterialEffectTest, AMaterialThatFlashedBeforeAHighlightStillFlashesAfterIt) {
    // The keyword belongs to the material before the flash starts. The effect may remove it at its
    // end only where it switched it on itself.
    red->EnableKeyword("FLASH");
    MaterialParam flash = model.Request(HighLight, 1);
    flash.HighLightParam = {HIT_ELEMENT_TYPE::ICE, 1};
    model.effects->SetMaterial(flash);
    RunFrames(5);
    model.effects->Update(2);
    EXPECT_FALSE(model.effects->GetMaterial(static_cast<int>(HighLight)));
    EXPECT_TRUE(red->IsKeywordEnabled("FLASH"));
}

// A flash has no material of its own to lay over a reloaded skin: it ends, and leaves the model's materials.
TEST_F(MaterialEffectTest, AFlashEndsWhenTheModelsSkinReloads) {
    MaterialParam flash = model.Request(HighLight, 2);
    flash.HighLightParam = {HIT_ELEMENT_TYPE::ICE, 1};
    ASSERT_TRUE(model.effects->SetMaterial(flash));
    RunFrames(5);
    // The keyword is on the shared material itself, which shows that a flash works on the model's
    // own material and not on a copy.
    EXPECT_TRUE(red->IsKeywordEnabled("FLASH"));
    model.effects->ResetAllMaterial();
    // 0.1 of 2 seconds is far from the end, so it is the reset that ended the flash and not its
    // time.
    model.effects->Update(0.1f);
    EXPECT_FALSE(model.effects->GetMaterial(static_cast<int>(HighLight)));
    EXPECT_EQ(model.renderer->SharedMaterial(), red);
    EXPECT_TRUE(red->Keywords().empty());
    EXPECT_THAT(Middle(), Shows(Color::Red()));
}

TEST_F(MaterialEffectTest, AnEffectWhoseTextureIsNoPictureLogsAndEnds) {
    // Content is added under a path with slashes below the resources folder, while effects name
    // the same asset in full with & as separator, as in the log line checked below.
    AddContent("Texture/Flash/Bing.tga", "not a picture");
    MaterialParam flash = model.Request(HighLight, 2);
    flash.HighLightParam = {HIT_ELEMENT_TYPE::ICE, 1};
    // Answers true although the texture is bad: the start is accepted first, and the failure shows
    // when the load has had its frames. The next Update then removes the effect.
    ASSERT_TRUE(model.effects->SetMaterial(flash));
    RunFrames(5);
    EXPECT_TRUE(log.Contains("Load HighLight Texture error! Assets&Resources&Texture&Flash&Bing.tga"));
    model.effects->Update(0.1f);
    EXPECT_FALSE(model.effects->GetMaterial(static_cast<int>(HighLight)));
    EXPECT_TRUE(red->Keywords().empty());

    AddContent("Model/TexForReflect/dissolvePatternUniform.png", "not a picture");
    MaterialParam dissolve = model.Request(ModelDissolve, 2);
    dissolve.ModelDissParam = ModelDissolveParam(MODEL_ELEMENT_TYPE::ELEMENT_ICE);
    ASSERT_TRUE(model.effects->SetMaterial(dissolve));
    RunFrames(5);
    EXPECT_TRUE(log.Contains("Load Dissolve Texture error!"));
    model.effects->Update(0.1f);
    EXPECT_FALSE(model.effects->GetMaterial(static_cast<int>(ModelDissolve)));
    EXPECT_EQ(model.renderer->SharedMaterial(), red);
}

TEST_F(MaterialEffectTest, AnEffectThatCannotShowMakesWayForTheNext) {
    MaterialParam coat = model.Request(BlendTex);
    coat.BlendTexParam.BlendTex = "Assets&Resources&Texture&Missing.png";
    EXPECT_TRUE(model.effects->SetMaterial(coat));
    // A texture that is not there at all is reported within SetMaterial, with no frames run, and
    // the call still answers true.
    EXPECT_TRUE(log.Contains("Load Blend Texture error! Assets&Resources&Texture&Missing.png"));
    EXPECT_EQ(model.renderer->SharedMaterial(), red);

    // The first has not been collected yet.
    coat.BlendTexParam = {};
    coat.BlendTexParam.BlendTex = HighLightParam::BingTexPath;
    coat.BlendTexParam.BlendTexValue = 3;
    coat.BlendTexParam.BlendTexAlpha = 0.25f;
    coat.BlendTexParam.TransTime = 0.5f;
    // The type is still listed in the manager, yet no ReStart is needed, because the effect listed
    // there is switched off.
    EXPECT_TRUE(model.effects->SetMaterial(coat));
    RunFrames(5);
    model.effects->Update(0.1f);
    // Time over TransTime: 0.1 / 0.5 = 0.2. After 0.9 more it is 1 / 0.5 = 2, so the value is not
    // held at 1.
    EXPECT_FLOAT_EQ(model.Value("_Process").x, 0.2f);
    // The transition goes on past its time.
    model.effects->Update(0.9f);
    EXPECT_FLOAT_EQ(model.Value("_Process").x, 2);
    EXPECT_EQ(model.renderer->SharedMaterial()->GetFloat("_BlendTexValue"), 3);
    EXPECT_EQ(model.renderer->SharedMaterial()->GetFloat("_BlendTexAlpha"), 0.25f);
    ASSERT_TRUE(model.renderer->Overrides());
    EXPECT_TRUE(model.renderer->Overrides()->GetTexture("_BlendTex"));
    // A skin that reloads comes without the blend texture; the look gives it again.
    model.renderer->materials = {Paint(Color::Blue())};
    // Stands in for a reloaded skin, which brings new materials and no property block. The reset
    // then has to write the texture into a new block.
    model.renderer->SetPropertyBlock(nullptr);
    model.effects->ResetAllMaterial();
    ASSERT_TRUE(model.renderer->Overrides());
    EXPECT_TRUE(model.renderer->Overrides()->GetTexture("_BlendTex")) << "lost at the reapply";
    model.Stop(BlendTex);
    EXPECT_EQ(model.Value("_Process").x, 0);

    // The manager starts nothing for these types and answers false, unlike an effect that starts
    // and then cannot show.
    for (const UEMaterialType classless : {None, ModelRim, Dissolve, MAX})
        EXPECT_FALSE(model.effects->SetMaterial(model.Request(classless)));
}

TEST_F(MaterialEffectTest, PropertiesRampFromZeroAndEndOnTheirTargets) {
    MaterialParam change = model.Request(ChangeProperty, 2);
    // The second argument is the kind of the setting; kind 1 takes a colour and writes four
    // components.
    change.ChangePropParam = ChangePropertyParam({New<UEMaterialProperty>("_Color", 1, Color(1, 0.5f, 0, 1))});
    model.effects->SetMaterial(change);
    EXPECT_FALSE(model.renderer->Overrides()) << "written before the first step";
    model.effects->Update(0.5f);
    // 0.5 of 2 seconds is a quarter, applied to the four components, alpha included: 1, 0.5, 0, 1
    // become 0.25, 0.125, 0, 0.25.
    EXPECT_EQ(model.Value("_Color"), Vector4(0.25f, 0.125f, 0, 0.25f));
    // It still runs when its time is up to the second, and ends on the next step.
    model.effects->Update(1.5f);
    EXPECT_EQ(model.Value("_Color"), Vector4(1, 0.5f, 0, 1));
    EXPECT_TRUE(model.effects->GetMaterial(static_cast<int>(ChangeProperty)));
    model.effects->Update(5);
    // The step overshoots by 5 seconds, but the values are held at the targets and not carried
    // beyond them.
    EXPECT_EQ(model.Value("_Color"), Vector4(1, 0.5f, 0, 1));
    EXPECT_FALSE(model.effects->GetMaterial(static_cast<int>(ChangeProperty)));

    // A building's own animation, used again on another object after it ended, leaves the first alone.
    const Model twin{Place(Mesh::Quad(), red, {1.5f, 0, 0})};
    const auto reused = New<UEMaterialChangeProperty>();
    ASSERT_TRUE(reused->Begin(change));
    reused->Update(3);
    // Lasting and without a time, so Begin writes the targets at once and no Update is needed
    // before the check.
    MaterialParam blue = twin.Request(ChangeProperty);
    blue.ChangePropParam = ChangePropertyParam({New<UEMaterialProperty>("_Color", 1, Color::Blue())});
    ASSERT_TRUE(reused->Begin(blue));
    EXPECT_EQ(twin.Value("_Color"), Vector4(0, 0, 1, 1));
    EXPECT_EQ(model.Value("_Color"), Vector4(1, 0.5f, 0, 1));
    reused->OnDestroy();
}

// A lasting request never counts down: with a time it holds zero, without one its targets. A timed request on one that
// is shown ramps again from zero, starting from what the one before left.
TEST_F(MaterialEffectTest, ALastingChangeHoldsItsStartAndANewTimedOneRampsAgain) {
    const auto change = New<UEMaterialChangeProperty>();
    MaterialParam lasting = model.Request(ChangeProperty, 2);
    // Request gives either a lasting flag or a time; this sets both, to get a request that has a
    // ramp but does not move along it.
    lasting.Continued = true;
    lasting.ChangePropParam = ChangePropertyParam({New<UEMaterialProperty>("_Color", 1, Color(1, 0.5f, 0, 1))});
    ASSERT_TRUE(change->Begin(lasting));
    change->Update(0.5f);
    change->Update(0.5f);
    EXPECT_EQ(model.Value("_Color"), Vector4(0, 0, 0, 0));
    lasting.TotalTime = 0;
    ASSERT_TRUE(change->Begin(lasting));
    EXPECT_EQ(model.Value("_Color"), Vector4(1, 0.5f, 0, 1)) << "a request without a time waited for a step";
    change->Update(0.5f);
    EXPECT_EQ(model.Value("_Color"), Vector4(1, 0.5f, 0, 1));

    MaterialParam blue = model.Request(ChangeProperty, 2);
    blue.ChangePropParam = ChangePropertyParam({New<UEMaterialProperty>("_Color", 1, Color::Blue())});
    ASSERT_TRUE(change->Begin(blue));
    EXPECT_EQ(model.Value("_Color"), Vector4(1, 0.5f, 0, 1)) << "a timed request wrote before its first step";
    change->Update(0.5f);
    // A quarter of blue with its alpha. Red and green are 0 at once, so the ramp starts from zero
    // and does not blend from the colour that stood in the block.
    EXPECT_EQ(model.Value("_Color"), Vector4(0, 0, 0.25f, 0.25f));
    // Hidden, it forgets the renderers and is no longer shown; the values stay.
    change->Pause();
    EXPECT_FALSE(change->MaterialSeted());
    EXPECT_EQ(model.Value("_Color"), Vector4(0, 0, 0.25f, 0.25f));
    change->OnDestroy();
}

// A part destroyed while a change runs is passed over; a waiting change whose object is gone by the time it may play
// switches itself off.
TEST_F(MaterialEffectTest, AChangePassesOverADestroyedPartAndEndsWhenItsObjectIsGone) {
    const auto part = Place(Mesh::Quad(), red, {1.5f, 0, 0});
    part->GetTransform()->Parent(model.renderer->GetTransform());
    MaterialParam change = model.Request(ChangeProperty, 2);
    change.ChangePropParam = ChangePropertyParam({New<UEMaterialProperty>("_Color", 1, Color::Blue())});
    ASSERT_TRUE(model.effects->SetMaterial(change));
    model.effects->Update(0.5f);
    // Destroyed at once, between two steps, while the effect still has the part in its list. The
    // next step has to go on to the model, which reaches 1 of 2 seconds.
    Objects::DestroyNow(part->GetSceneObject());
    model.effects->Update(0.5f);
    EXPECT_EQ(model.Value("_Color"), Vector4(0, 0, 0.5f, 0.5f));

    // Without a list of settings it runs its time and writes nothing.
    model.Stop(ChangeProperty);
    ASSERT_TRUE(model.effects->SetMaterial(model.Request(ChangeProperty, 1)));
    model.effects->Update(0.5f);
    // The values are those the stopped change left: stopping a change does not undo what it wrote,
    // and the empty one adds nothing.
    EXPECT_EQ(model.Value("_Color"), Vector4(0, 0, 0.5f, 0.5f));

    const Model gone{Place(Mesh::Quad(), red, {-1.5f, 0, 0})};
    const auto waiting = New<UEMaterialChangeProperty>();
    MaterialParam later = gone.Request(ChangeProperty, 2);
    // With CanPlay off, Begin accepts the request and switches the effect on but leaves the
    // playing to a later call to Play.
    later.CanPlay = false;
    ASSERT_TRUE(waiting->Begin(later) && waiting->Enable());
    Objects::DestroyNow(gone.renderer->GetSceneObject());
    waiting->Play();
    EXPECT_FALSE(waiting->Enable());
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(MaterialEffectTest, DarkeningReachesRenderersOnTheEffectLayer) {
    model.renderer->GetSceneObject()->Layer(9);
    MaterialParam dark = model.Request(ScreenDarkening, 2);
    // Lets the loop request the same type again while the one before is still running.
    dark.ReStart = true;
    // Shrinking, growing, or neither.
    for (const auto& [type, size] : {std::pair(1, 2.5f), std::pair(2, 1.5f), std::pair(0, 1.0f)}) {
        dark.ScreenParam = {
            .EffectType = type, .BiggestSize = 3, .SmallestSize = 1, .BiggestAlpha = 0.2f, .SmallestAlpha = 0.8f};
        model.effects->SetMaterial(dark);
        model.effects->Update(0.5f);
        // A quarter of the 2 seconds has passed between sizes 3 and 1: type 1 gives 3 - 0.25 * 2 =
        // 2.5, type 2 gives 1 + 0.25 * 2 = 1.5, and type 0 stays at 1. The alpha does not depend
        // on the type: 0.2 + 0.25 * 0.6 = 0.35.
        EXPECT_FLOAT_EQ(model.Value("_Process").x, size) << type;
        EXPECT_FLOAT_EQ(model.Value("_TintColor").w, 0.35f) << type;
    }
    // Without a time it shows its end at once.
    model.Stop(ScreenDarkening);
    dark.TotalTime = 0;
    dark.ScreenParam.EffectType = 1;
    model.effects->SetMaterial(dark);
    EXPECT_EQ(model.Value("_Process").x, 1);
    EXPECT_FLOAT_EQ(model.Value("_TintColor").w, 0.2f);
}

TEST_F(MaterialEffectTest, ADissolveEatsTheModelFromTheTopAndHidesIt) {
    MaterialParam dissolve = model.Request(ModelDissolve, 2);
    dissolve.ModelDissParam = ModelDissolveParam(MODEL_ELEMENT_TYPE::ELEMENT_ICE);
    dissolve.ModelDissParam.DissolveType = DISSOLVE_TYPE::TOP_2_BOTTOM;
    dissolve.ModelDissParam.Hide = true;
    // A part above, for the dissolve to run over the whole model.
    Place(Mesh::Quad(), red, {0, 1, 0})->GetTransform()->Parent(model.renderer->GetTransform());
    model.effects->SetMaterial(dissolve);
    RunFrames(5);
    EXPECT_EQ(model.renderer->SharedMaterial()->GetColor("_DissolveColor"),
              Color(51 / 255.0f, 116 / 255.0f, 129 / 255.0f));
    model.effects->Update(1);
    const Picture half = Draw();
    // Half-way, the edge of the dissolve lies between these two heights. Both points are on the
    // lower quad, so its top is already eaten while the rest is still untouched.
    EXPECT_THAT(PixelAt(half, {0, 0.7f, 0}), Shows(Color::Black()));
    EXPECT_THAT(PixelAt(half, {0, 0.2f, 0}), Shows(Color::Red()));
    EXPECT_EQ(model.Value("_DissolveRandFactor").x, 1);

    // 2.1 seconds passes the 2 asked for. Hide then switches the object off, and as the renderer
    // had no block before the effect, it must have none afterwards.
    model.effects->Update(1.1f);
    EXPECT_FALSE(model.renderer->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(model.renderer->Overrides());
}

TEST_F(MaterialEffectTest, ARevertedDissolveBuildsTheModelUpItsRandomPartInItsOwnTime) {
    MaterialParam dissolve = model.Request(ModelDissolve, 2);
    dissolve.ModelDissParam = ModelDissolveParam(MODEL_ELEMENT_TYPE::ELEMENT_ICE);
    dissolve.ModelDissParam.DissolveType = DISSOLVE_TYPE::TOP_2_BOTTOM;
    dissolve.ModelDissParam.Revert = true;
    dissolve.ModelDissParam.RandTotalTime = 1;
    model.effects->SetMaterial(dissolve);
    RunFrames(5);
    // Reverted, it starts from the fully dissolved state, so the model is unseen before the first
    // step.
    EXPECT_THAT(Middle(), Shows(Color::Black()));
    model.effects->Update(0.25f);
    // Two clocks run down from 1: the random part in its own second, 1 - 0.25 / 1 = 0.75, and the
    // downward part in the total of 2, 1 - 0.25 / 2 = 0.875.
    EXPECT_EQ(model.Value("_DissolveRandFactor").x, 0.75f);
    EXPECT_EQ(model.Value("_DissolveUpDownFactor").x, 0.875f);
}

// A paused dissolve does not keep its copies of the model's materials; shown again, it makes new ones and goes on
// from where its time has got to.
TEST_F(MaterialEffectTest, APausedDissolveDropsItsCopiesAndGoesOnWithNewOnes) {
    MaterialParam dissolve = model.Request(ModelDissolve, 2);
    dissolve.ModelDissParam = ModelDissolveParam(MODEL_ELEMENT_TYPE::ELEMENT_ICE);
    dissolve.ModelDissParam.RandTotalTime = 1;
    model.effects->SetMaterial(dissolve);
    RunFrames(5);
    const Ref<UEMaterial> effect = model.effects->GetMaterial(static_cast<int>(ModelDissolve));
    ASSERT_TRUE(effect);
    // Holding this reference does not keep the material in being: once the material is destroyed,
    // the reference tests as false, and that is how the check after the pause works.
    const Ref<Material> copy = model.renderer->SharedMaterial();
    ASSERT_NE(copy, red);

    effect->Pause();
    // The copies are gone once frames have run after the pause.
    RunFrames();
    EXPECT_FALSE(copy) << "a paused dissolve kept its copies";
    EXPECT_EQ(model.renderer->SharedMaterial(), red);

    // The effect is paused here, but the manager still advances its time. With the later step it
    // has 0.5 seconds: 0.5 / 1 for the random part and 0.5 / 2 = 0.25 for the other.
    model.effects->Update(0.25f);
    effect->Play();
    RunFrames(5);
    ASSERT_TRUE(model.renderer->SharedMaterial());
    EXPECT_NE(model.renderer->SharedMaterial(), red);
    model.effects->Update(0.25f);
    EXPECT_EQ(model.Value("_DissolveRandFactor").x, 0.5f);
    EXPECT_EQ(model.Value("_DissolveUpDownFactor").x, 0.25f);
}

TEST_F(MaterialEffectTest, ADissolvesKeywordsFollowItsType) {
    // COUNT is not a real direction and must leave the three keywords off; the empty string
    // matches none of the names compared below.
    const std::pair<DISSOLVE_TYPE, std::string> cases[] = {
        {DISSOLVE_TYPE::RANDOM, "RANDOM"}, {DISSOLVE_TYPE::BOTTOM_2_TOP, "BOTTOM_2_TOP"}, {DISSOLVE_TYPE::COUNT, ""}};
    for (const auto& [type, keyword] : cases) {
        MaterialParam dissolve = model.Request(ModelDissolve, 2);
        dissolve.ModelDissParam = ModelDissolveParam(MODEL_ELEMENT_TYPE::ELEMENT_ICE);
        dissolve.ModelDissParam.DissolveType = type;
        // A reference into the request, so the settings below reach it. A copy would leave the
        // request with its defaults.
        ModelDissolveParam& look = dissolve.ModelDissParam;
        look.StartFactor = 0.3f;
        look.DownFactor = 0.4f;
        look.BeginRange = 0.5f;
        look.BlackSize = 0.6f;
        look.Illuminate = 0.7f;
        look.TintColor = {0.1f, 0.2f, 0.3f};
        look.BlendColor = {0.4f, 0.5f, 0.6f};
        model.effects->SetMaterial(dissolve);
        RunFrames(2);
        const Ref<Material> substitute = model.renderer->SharedMaterial();
        // The factors under the blocks, and the look, come from the request.
        const std::pair<const char*, float> values[] = {{"_DissolveRandFactor", 0.3f},
                                                        {"_DissolveUpDownFactor", 0.4f},
                                                        {"_StartFactor", 0.5f},
                                                        {"_ParamFactor", 0.6f},
                                                        {"_Illuminate", 0.7f}};
        // Request fields and shader values do not pair by name: StartFactor goes to
        // _DissolveRandFactor and BeginRange to _StartFactor. The distinct numbers from 0.3 to 0.7
        // make a swapped pair show up.
        for (const auto& [name, value] : values)
            EXPECT_FLOAT_EQ(substitute->GetFloat(name), value) << name;
        EXPECT_EQ(substitute->GetColor("_DissolveBackColor"), look.TintColor);
        EXPECT_EQ(substitute->GetColor("_BlendColor"), look.BlendColor);
        for (const std::string name : {"RANDOM", "TOP_2_BOTTOM", "BOTTOM_2_TOP"})
            EXPECT_EQ(substitute->IsKeywordEnabled(name), name == keyword) << keyword << " " << name;
        model.effects->StopMaterial(static_cast<int>(ModelDissolve));
        RunFrames(2);
    }
}

TEST_F(MaterialEffectTest, ABlinkSwingsFromItsStartEachTimeItBegins) {
    MaterialParam blink = model.Request(TransparentBlink);
    // A third of a turn each quarter of a second.
    blink.TransparentBlinkParam = {4 * std::numbers::pi_v<float> / 3, 0.2f, 0.6f};
    // Two rounds with the same expected numbers: a blink that kept the time of its earlier run
    // would begin the second one in the middle of the swing.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(model.effects->SetMaterial(blink));
        model.effects->Update(0.25f);
        EXPECT_FLOAT_EQ(model.Value("_BlinkA_Alpha").x, 0.8f) << round;
        model.effects->Update(0.25f);
        // The expected alphas are those of the time before each step. The first is the start, 0.2
        // + 0.6 = 0.8. The second belongs to 0.25 seconds: the angle is 2 * 4π/3 * 0.25 = 2π/3,
        // whose cosine has the size 0.5, giving 0.2 + 0.6 * 0.5 = 0.5.
        EXPECT_NEAR(model.Value("_BlinkA_Alpha").x, 0.5f, 1e-5f) << round;
        model.Stop(TransparentBlink);
    }

    // From 1 at its start to 0.2 once twice its time at speed 1 reaches a quarter turn.
    blink.TransparentBlinkParam = {1, 0.2f, 0.8f};
    ASSERT_TRUE(model.effects->SetMaterial(blink));
    model.effects->Update(std::numbers::pi_v<float> / 4);
    EXPECT_FLOAT_EQ(model.Value("_BlinkA_Alpha").x, 1);
    // The step before brought the time to π/4 but still wrote the value of time 0. This one writes
    // that of π/4, where the angle is a quarter turn and the swing is 0, leaving 0.2.
    model.effects->Update(0.1f);
    EXPECT_NEAR(model.Value("_BlinkA_Alpha").x, 0.2f, 1e-5f);
}

// A blink whose shader has no alpha to swing shows its look and writes nothing.
TEST_F(MaterialEffectTest, ABlinkWhoseShaderHasNoAlphaShowsButNeverSwings) {
    // Takes the place of the blink's shader for this test and declares no property for the alpha.
    AddContent("shader/Skin/Skin_transparent_blink.shader",
               OnePassShader("Test/White", "void main() { outColor = vec4(1.0); }"));
    MaterialParam blink = model.Request(TransparentBlink);
    blink.TransparentBlinkParam = {1, 0.2f, 0.8f};
    ASSERT_TRUE(model.effects->SetMaterial(blink));
    ASSERT_NE(model.renderer->SharedMaterial(), red);
    EXPECT_EQ(model.renderer->SharedMaterial()->CurrentShader()->ShaderName(), "Test/White");
    model.effects->Update(0.25f);
    const PropertyBlock* values = model.renderer->Overrides();
    // Passes both when there is no block and when the block lacks the entry. GetVector would not
    // do here, as a missing value and a written zero could look alike.
    EXPECT_FALSE(values && values->FindVector(ShaderNames::IdOf("_BlinkA_Alpha")));
}

TEST_F(MaterialEffectTest, ASceneDissolveLeavesItsEndTextureUntilItIsDestroyed) {
    AddContent("Effect/Burn.mat", R"({"shader": "Davado/Model/Dissolve"})");
    const auto effect = New<UEMaterialSceneDissolve>();
    MaterialParam param = model.Request(Dissolve, 4);
    // Without the paths in SceneDissParam this kind answers false from Begin, where others answer
    // true and switch themselves off.
    EXPECT_FALSE(effect->Begin(param));

    for (const std::string& texture : {HighLightParam::BingTexPath, HighLightParam::DuTexPath}) {
        param.SceneDissParam = {"Assets&Resources&Effect&Burn.mat", texture};
        ASSERT_TRUE(effect->Begin(param));
        effect->Update(1);
        // One of four seconds, counted down from 1: 1 - 1 / 4 = 0.75.
        EXPECT_EQ(model.Value("_DissolveRandFactor").x, 0.75f);
        // What the renderer is given meanwhile stays with it, beside the end texture.
        const auto block = New<PropertyBlock>();
        // Setting a block replaces the one the renderer has, so the current values are read first
        // and the mark is added to them.
        model.renderer->GetPropertyBlock(*block);
        block->SetFloat("_Mark", 0.5f);
        model.renderer->SetPropertyBlock(block);
        effect->Update(4);
        EXPECT_EQ(model.Value("_Mark").x, 0.5f);
    }
    EXPECT_EQ(model.renderer->SharedMaterial(), red);
    // The material is the red one again, so the green comes from the end texture that the effect
    // left in the renderer's block. The second round began with the first round's texture still
    // there, and the release must still bring back plain red.
    EXPECT_GT(Middle().g, 100);
    effect->OnDestroy();
    EXPECT_THAT(Middle(), Shows(Color::Red()));
}

TEST_F(MaterialEffectTest, ScriptsStartAndStopEffects) {
    ScriptFixture lua;
    lua.Set("effects", model.effects);
    lua.Set("object", model.renderer->GetSceneObject());
    // Scripts name a running effect by the number of its type; 2 is Ambient here. While it runs it
    // can be set again only with the restart flag, and the restart takes the darkness from 0.5 to
    // 0.25.
    ASSERT_TRUE(lua.Run(R"(
        local param = RUDavado.MaterialParam.New()
        param.MatType, param.MatObj, param.Continued = RUDavado.UEMaterialType.Ambient, object, true
        param.globalDark = 0.5
        assert(effects:SetMaterial(param) and not effects:CanSetMaterial(2, false))
        param.ReStart, param.globalDark = true, 0.25
        assert(effects:CanSetMaterial(2, true) and effects:SetMaterial(param))
    )"));
    EXPECT_THAT(Middle(), Shows({0.25f, 0, 0}));
    // FadeParam is taken out, changed and assigned back, so the script works whether the getter
    // hands over a copy or the record itself. The resets clear the type and the time but keep
    // sizes and darkness, and they return CanPlay and ContainsAttach to true.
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
        reused.CanPlay, reused.ContainsAttach = false, false
        reused:Reset()
        assert(reused.MatType == RUDavado.UEMaterialType.None and reused.TotalTime == 0 and reused.globalDark == 0.5)
        assert(reused.CanPlay and reused.ContainsAttach)
        assert(reused:CanHideEntity())
    )"));
    EXPECT_THAT(Middle(), Shows(Color::Red()));
}

TEST(MaterialRequestRecords, ResetsKeepWhatTheySayAndTheElementGivesTheDissolveItsColours) {
    HighLightParam flash{HIT_ELEMENT_TYPE::FIRE, 0.5f};
    flash.Reset();
    EXPECT_TRUE(flash.highLightType == HIT_ELEMENT_TYPE::NONE && flash.intensity == 1);

    const auto bytes = [](float red, float green, float blue) { return Color(red / 255, green / 255, blue / 255); };
    // The last entry is an element with no colours of its own, for which both colours are expected
    // to be red.
    const std::tuple<MODEL_ELEMENT_TYPE, Color, Color> cases[] = {
        {MODEL_ELEMENT_TYPE::ELEMENT_FIRE, bytes(60, 20, 20), bytes(255, 70, 0)},
        {MODEL_ELEMENT_TYPE::ELEMENT_NATURE, bytes(136, 255, 0), bytes(60, 255, 0)},
        {static_cast<MODEL_ELEMENT_TYPE>(9), Color::Red(), Color::Red()},
    };
    for (const auto& [element, tint, edge] : cases) {
        ModelDissolveParam look(element);
        EXPECT_EQ(look.TintColor, tint) << static_cast<int>(element);
        EXPECT_EQ(look.DissolveColor, edge) << static_cast<int>(element);
        // Moved away from the reset values on purpose, so that the check sees Reset put back Hide
        // and the edge colour. The tint is the one the element chose, and Reset leaves it.
        look.DissolveColor = Color::Blue();
        look.Hide = false;
        look.Reset();
        EXPECT_TRUE(look.Hide && look.DissolveColor == Color::Red() && look.TintColor == tint);
    }
    const BlendTexParam usual(MODEL_ELEMENT_TYPE::ELEMENT_ICE);
    EXPECT_TRUE(usual.BlendTex.empty() && usual.BlendTexValue == 2 && usual.BlendTexAlpha == 0.6f);
    EXPECT_EQ(usual.TransTime, 0.5f);
}

// A reused request forgets what it asked for and whom, and keeps its settings; the sub-records reset their own parts.
TEST_F(MaterialEffectTest, AResetRequestForgetsItsTargetAndKeepsItsSettings) {
    MaterialParam request = model.Request(Fade, 2);
    request.ReStart = true;
    request.FadeParam.Hide = true;
    request.SceneDissParam = {"Material", "Texture"};
    request.Reset();
    EXPECT_FALSE(request.ReStart || request.Continued || request.MatObj || request.Entity);
    EXPECT_TRUE(request.MatType == None && request.TotalTime == 0 && request.FadeParam.Hide);
    request.SceneDissParam.Reset();
    // The two paths are joined so that one comparison fails if either of them is left.
    EXPECT_EQ(request.SceneDissParam.DissolveMaterialPath + request.SceneDissParam.DissolveEndTexturePath, "");
}

// Played again while shown, an effect first puts the model back, so that it is the model's own look that returns.
TEST_F(MaterialEffectTest, AnEffectPlayedAgainWhileShownStillGivesTheModelItsOwnLookBack) {
    const Ref<UEMaterial> look = UEMaterial::CreateMat(Gray);
    ASSERT_TRUE(look->Begin(model.Request(Gray)));
    ASSERT_NE(model.renderer->SharedMaterial(), red);
    // If this took the materials now on the renderer for the model's own, it would record its gray
    // copies, and switching off would bring back gray instead of red.
    look->Play();
    EXPECT_THAT(Middle(), Shows(gray));
    // Switched on again while on, it changes nothing.
    look->Enable(true);
    const Ref<Material> copy = model.renderer->SharedMaterial();
    // Switching off gives the model its materials but keeps the copies for a later switch on; they
    // go with OnDestroy.
    look->Enable(false);
    EXPECT_EQ(model.renderer->SharedMaterial(), red);
    RunFrames();
    EXPECT_TRUE(copy) << "an effect that is off but not given back lost its copies";
    look->OnDestroy();
    RunFrames();
    EXPECT_FALSE(copy) << "a copy outlived the final release";
}

/// A kind whose shader is nowhere to be found.
class Unshaded : public UEMaterial {
public:
    Unshaded() : UEMaterial(Gray, "Assets&Resources&shader&Model&Nowhere.shader") {}
};

// A request without a target, or a kind whose shader is missing, starts and is off at once, with the model untouched.
TEST_F(MaterialEffectTest, AStartThatCannotShowAnswersTrueAndLeavesTheModelAlone) {
    const Ref<UEMaterial> aimless = UEMaterial::CreateMat(Gray);
    MaterialParam request = model.Request(Gray);
    request.MatObj = nullptr;
    // True from Begin means that the request was taken, not that it shows. A caller that needs to
    // know has to ask Enable() afterwards.
    EXPECT_TRUE(aimless->Begin(request));
    EXPECT_FALSE(aimless->Enable());
    aimless->OnDestroy();

    const Ref<UEMaterial> unshaded = New<Unshaded>();
    EXPECT_TRUE(unshaded->Begin(model.Request(Gray)));
    EXPECT_FALSE(unshaded->Enable());
    EXPECT_FALSE(unshaded->MaterialSeted());
    EXPECT_EQ(model.renderer->SharedMaterial(), red);
    unshaded->OnDestroy();
}

// A part that leaves the model while the darkening waits behind another look is not darkened when it shows again.
TEST_F(MaterialEffectTest, APartThatLeftWhileTheDarkeningWaitedStaysLit) {
    const auto part = DarkenWithAPart();
    const Ref<UEMaterial> effect = model.effects->GetMaterial(static_cast<int>(Ambient));
    // Paused directly on the effect, without a higher look. No reset follows the part's departure,
    // so Play itself has to gather the model's renderers again.
    effect->Pause();
    part->GetTransform()->Parent(nullptr);
    effect->Play();
    const Picture shown = Draw();
    EXPECT_THAT(PixelAt(shown, {1.5f, 0, 0}), Shows(Color::Red()));
    EXPECT_THAT(shown.At(kMiddle, kMiddle), Shows({0.5f, 0, 0}));
}

// The record of a renderer: a missing texture is not written, and keywords reach every material it holds.
TEST_F(MaterialEffectTest, ARenderersRecordWritesOnlyATextureAndSwitchesKeywordsOfItsMaterials) {
    RenderMatinfo record;
    // The empty slot is there for the keyword calls below, which have to pass over it.
    record.Mats = {red, nullptr};
    record.SetPropertyBlock(model.renderer);
    ASSERT_TRUE(record.MatsProBlock);
    const int id = ShaderNames::IdOf("_Mark");
    record.SetTexture(id, red->MainTexture());
    // A null texture must leave the entry as it is, so the one written just before is still
    // expected.
    record.SetTexture(id, nullptr);
    EXPECT_EQ(record.MatsProBlock->GetTexture(id), red->MainTexture());
    record.EnableKeyword("MARKED");
    EXPECT_TRUE(red->IsKeywordEnabled("MARKED"));
    record.DisableKeyword("MARKED");
    EXPECT_FALSE(red->IsKeywordEnabled("MARKED"));
}

// An empty material slot stays empty under the look, and the copies that the look made are destroyed once it is
// given back.
TEST_F(MaterialEffectTest, AnEmptySlotStaysEmptyAndTheCopiesGoWithTheLook) {
    model.renderer->materials = {red, nullptr};
    ASSERT_TRUE(model.effects->SetMaterial(model.Request(Gray)));
    EXPECT_THAT(Middle(), Shows(gray));
    EXPECT_FALSE(model.renderer->materials[1]);
    // Taken before the stop, as the slot holds the red material again afterwards and the copy
    // could no longer be reached.
    const Ref<Material> copy = model.renderer->materials[0];
    model.Stop(Gray);
    RunFrames();
    EXPECT_FALSE(copy) << "a copy outlived its look";
    EXPECT_EQ(model.renderer->materials[0], red);
    EXPECT_EQ(log.Errors(), "");
}

// A restart of the shown type shows the new effect and gives the one it replaces back to the free list.
TEST_F(MaterialEffectTest, ARestartGivesTheReplacedEffectBackToTheFreeList) {
    ASSERT_TRUE(model.effects->SetMaterial(model.Request(Gray)));
    const Ref<UEMaterial> first = model.effects->GetMaterial(static_cast<int>(Gray));
    MaterialParam again = model.Request(Gray);
    again.ReStart = true;
    ASSERT_TRUE(model.effects->SetMaterial(again));
    EXPECT_NE(model.effects->GetMaterial(static_cast<int>(Gray)), first);
    EXPECT_THAT(Middle(), Shows(gray));
    model.Stop(Gray);
    EXPECT_THAT(Middle(), Shows(Color::Red()));
    List<Ref<UEMaterial>> pooled;
    // Ten are taken, so the check does not depend on which effect the free list hands out first.
    // They are put back afterwards, because the list is reached through static calls and outlives
    // this test.
    for (int taken = 0; taken < 10; ++taken)
        pooled.Add(UEMonoHelperUtil::GetMaterialClass(Gray));
    EXPECT_TRUE(pooled.Contains(first)) << "the replaced effect did not go back";
    for (const Ref<UEMaterial>& effect : pooled)
        UEMonoHelperUtil::AddMaterialClass(effect);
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
    // The record holds the name and not the id, so Load has to look the id up from the name.
    EXPECT_EQ(setting->propertyID, ShaderNames::IdOf("_Color"));
    EXPECT_EQ(setting->type, 5);
    EXPECT_EQ(setting->value, Vector4(0.5f, 1, 0, 2));

    const auto block = New<PropertyBlock>();
    // Neither call may write for a kind it does not know. FindVector tells an entry that is
    // missing from one that holds zeros.
    setting->ApplyToPropertyBlock(block);
    setting->ApplyToPropertyBlockTrans(block, nullptr, 0.5f);
    EXPECT_FALSE(block->FindVector(setting->propertyID));

    const auto written = New<SharedBytes>(laid.Count());
    const auto out = New<UEBinaryFile>();
    ASSERT_TRUE(out->OpenWriter(written) && setting->Save(out));
    out->Close();
    // Saving has to reproduce the bytes that were loaded, the unknown kind 5 included, so that a
    // record passes through unchanged.
    EXPECT_EQ(written->ToBytes(), laid);
}

// The second constructor argument picks the kind: 0 a single float, 1 a colour, 2 a vector, and
// components left out become 0. A float setting moves just x in both directions, so its 7s neither
// reach the block nor are overwritten when it loads.
TEST_F(MaterialEffectTest, ScriptsMoveASettingIntoABlockAndBack) {
    ScriptFixture lua;
    // The transition runs from the setting itself at 0 to the other one at 1: z goes from 0 to 3,
    // so 0.5 gives 1.5. Without another setting the goal is zero. The ratio is held within 0 and
    // 1, so 1.7 writes zeros and -0.3 the setting's own colour, whose x of 1 the float then loads.
    // A clone takes its id from the name, not from the 12345 put in by hand.
    EXPECT_TRUE(lua.Run(R"(
        local id = Host.Shader.PropertyId("_Glow")
        local block = Host.PropertyBlock.New()
        local float = RUDavado.UEMaterialProperty.New("_Glow", 0, 0.5, 7, 7, 7)
        float:ApplyToPropertyBlock(block)
        assert(block:GetFloat(id) == 0.5 and block:GetVector(id).y == 0)
        local vector = RUDavado.UEMaterialProperty.New("_Glow", 2, 1, 2)
        assert(vector.value.z == 0 and vector.value.w == 0)
        local short = RUDavado.UEMaterialProperty.New("_Glow", 2, 1)
        assert(short.value.y == 0 and short.value.z == 0 and short.value.w == 0)
        local fresh = RUDavado.UEMaterialProperty.New()
        assert(fresh.type == 0 and fresh.propertyID == 0 and fresh.propertyString == "" and fresh.value.x == 0)
        vector.value = Host.Vector4(1, 2, 3, 4)
        vector:ApplyToPropertyBlock(block)
        assert(block:GetVector(id).w == 4)
        local clear = RUDavado.UEMaterialProperty.New("_Glow", 1, Host.Color(1, 0.5, 0, 0.25))
        assert(clear.value.w == 0.25)
        -- Halfway to another setting's value.
        clear:ApplyToPropertyBlockTrans(block, vector, 0.5)
        assert(block:GetVector(id).z == 1.5)
        -- Without a block nothing happens.
        vector:ApplyToPropertyBlock(nil)
        vector:LoadFromPropertyBlock(nil)
        float:LoadFromPropertyBlock(nil)
        float:ApplyToPropertyBlockTrans(nil, nil, 0.5)
        assert(vector.value.w == 4 and float.value.x == 0.5)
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
