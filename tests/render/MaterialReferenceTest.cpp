/*
 * Starts material effects on a drawn hero and counts the asset references they hold, to check that
 * each reference goes back when an effect ends, its actor is pooled or it is destroyed. Each test
 * packs its content first, then takes a snapshot of the loaded assets, loads the actor and starts
 * effects from `Request`. `EffectReferences` reads what the effects hold at that moment, and the
 * snapshots serve as the baseline once everything is released.
 */
#include "render/material/MaterialParam.h"
#include "render/material/UEMaterialMan.h"
#include "render/material/kinds/UEMaterialSceneDissolve.h"
#include "support/ActorTest.h"
#include "support/PackedContent.h"
#include "support/RenderTest.h"

namespace {

using namespace RUDavado;
using namespace Testing;
using enum UEMaterialType;

/// The hero, drawn, with the engine's material effects over packed content in bundle mode.
class MaterialReferenceTest : public Packed<ActorTest> {
protected:
    // The path under which the packed "Texture/Blend.png" is loaded: the content root comes first
    // and '&' stands in for '/'.
    static inline const std::string kBlend = "Assets&Resources&Texture&Blend.png";

    MaterialReferenceTest() {
        const Bytes white = Picture(4, 4, Color32(255, 255, 255)).EncodePng();
        AddContent("Texture/Blend.png", std::string(white.begin(), white.end()));
        AddHeroCamera();
    }

    // A negative time asks for an effect without an end: -1 gives `Continued` true and `TotalTime`
    // 0, while 1 gives false and 1. `RandTotalTime` receives the raw value, so it can be negative.
    static MaterialParam Request(const Ref<UEActorEntity>& actor, UEMaterialType type, float seconds) {
        MaterialParam param(actor);
        param.MatType = type;
        param.Continued = seconds < 0;
        param.TotalTime = std::max(seconds, 0.0f);
        param.HighLightParam.highLightType = HIT_ELEMENT_TYPE::FIRE;
        param.HighLightParam.intensity = 1;
        param.ModelDissParam = ModelDissolveParam(MODEL_ELEMENT_TYPE::ELEMENT_FIRE);
        param.ModelDissParam.RandTotalTime = seconds;
        param.BlendTexParam = BlendTexParam(MODEL_ELEMENT_TYPE::ELEMENT_FIRE);
        param.BlendTexParam.BlendTex = kBlend;
        return param;
    }

    /// The references that the effects hold: those outside the hero's folder, as in "Huo.tga=1".
    static std::string EffectReferences() {
        // Entries come in the iteration order of `references`, and the expected strings rely on
        // that order. Only the part after the last '&' is kept, so two assets with the same file
        // name in different folders would look alike.
        std::string held;
        for (const auto& [name, count] : LoadedAssets::Now().references) {
            if (name.find("&Hero&") == std::string::npos)
                held += fmt::format("{}{}={}", held.empty() ? "" : " ", name.substr(name.rfind('&') + 1), count);
        }
        return held;
    }

    // The order matters: the actor goes to the pool, the pool then lets go of what it keeps, and
    // only after that can unused assets be freed.
    static void ReleaseAll(const Ref<UEActorEntity>& actor) {
        Pool()->CacheEntity(actor);
        Pool()->ReleaseInfo();
        FreeUnused();
    }

    TestScreen screen;
};

TEST_F(MaterialReferenceTest, EffectsThatEndGiveBackTheirTexturesAndThePicture) {
    ASSERT_TRUE(Pack());
    const LoadedAssets start = LoadedAssets::Now();
    const Ref<UEActorEntity> actor = LoadActor();
    const LoadedAssets loaded = LoadedAssets::Now();
    const Picture before = TestScreen::Draw();

    ASSERT_TRUE(actor->SetMaterial(Request(actor, Gray, -1)));
    ASSERT_TRUE(actor->SetMaterial(Request(actor, Fade, 1)));
    ASSERT_TRUE(actor->SetMaterial(Request(actor, Invincible, 1)));
    // These two take their textures as they begin.
    ASSERT_TRUE(actor->SetMaterial(Request(actor, HighLight, 1)));
    ASSERT_TRUE(actor->SetMaterial(Request(actor, ModelDissolve, 1)));
    RunFrames(5);
    EXPECT_EQ(EffectReferences(), "dissolvePatternUniform.png=1 Huo.tga=1");
    EXPECT_NE(TestScreen::Draw().pixels, before.pixels);

    // Together with the five frames above, this outlasts the one-second effects. Gray was started
    // with -1, so it runs on until it is stopped by hand.
    RunSeconds(1.5);
    EXPECT_EQ(EffectReferences(), "") << "the timed effects have ended";
    actor->StopMaterial(Gray);
    RunFrames(2);
    EXPECT_EQ(TestScreen::Draw().pixels, before.pixels);
    // The actor is still in use and holds its own assets, so the baseline is the snapshot taken
    // after loading, not `start`.
    EXPECT_EQ(LoadedAssets::Now().references, loaded.references);

    ReleaseAll(actor);
    EXPECT_EQ(LoadedAssets::Now().Without("Shader"), start) << "the pooled effects keep their shaders";
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(MaterialReferenceTest, AnActorPooledBeforeItsTexturesArriveHoldsNoneOfThem) {
    ASSERT_TRUE(Pack());
    const LoadedAssets start = LoadedAssets::Now();
    const Ref<UEActorEntity> actor = LoadActor();
    const LoadedAssets loaded = LoadedAssets::Now();
    // The blend texture shows above the highlight, and asks for its textures when it shows.
    const auto startBoth = [&] {
        for (const UEMaterialType type : {HighLight, BlendTex})
            EXPECT_TRUE(actor->SetMaterial(Request(actor, type, -1))) << static_cast<int>(type);
    };
    startBoth();
    // No frame has run since the effects began, so their textures are still on the way. The ten
    // frames that follow let them arrive for an actor that is already pooled.
    Pool()->CacheEntity(actor);
    RunFrames(10);
    EXPECT_EQ(EffectReferences(), "");
    EXPECT_EQ(LoadedAssets::Now().references, loaded.references);

    // Its next user starts them again, and they arrive.
    ASSERT_EQ(LoadActor(), actor);
    startBoth();
    RunFrames(10);
    EXPECT_EQ(EffectReferences(), "armorreflect.tga=1 Blend.png=1 Huo.tga=1");
    Pool()->CacheEntity(actor);
    // No frame runs in between, so pooling itself must drop the references at once.
    EXPECT_EQ(EffectReferences(), "");
    ReleaseAll(actor);
    EXPECT_EQ(LoadedAssets::Now().Without("Shader"), start) << "the pooled effects keep their shaders";
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(MaterialReferenceTest, ASceneDissolveHoldsOneMaterialAndTheLastEndTexture) {
    AddContent("Effect/Burn.mat", R"({"shader": "Davado/Model/Dissolve"})");
    ASSERT_TRUE(Pack());
    const LoadedAssets start = LoadedAssets::Now();
    const Ref<UEActorEntity> actor = LoadActor();
    const auto effect = New<UEMaterialSceneDissolve>();
    MaterialParam param = Request(actor, Dissolve, 1);
    // The same effect begins twice without being destroyed in between. The second round must not
    // count the material again and must give up the first texture, which leaves one Burn.mat and
    // Du.tga alone.
    for (const std::string& texture : {HighLightParam::BingTexPath, HighLightParam::DuTexPath}) {
        param.SceneDissParam = {"Assets&Resources&Effect&Burn.mat", texture};
        ASSERT_TRUE(effect->Begin(param));
        effect->Update(0.5f);
        effect->Update(1);
    }
    EXPECT_EQ(EffectReferences(), "Burn.mat=1 Du.tga=1");
    // The test created this effect itself rather than through `SetMaterial`, so it also ends it
    // itself.
    effect->OnDestroy();
    EXPECT_EQ(EffectReferences(), "");
    ReleaseAll(actor);
    EXPECT_EQ(LoadedAssets::Now().Without("Shader"), start.Without("Shader"));
}

} // namespace
