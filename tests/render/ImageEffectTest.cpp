#include "host/asset/BuiltInStore.h"
#include "host/render/LensFlare.h"
#include "host/render/RenderHooks.h"
#include "host/render/RenderTexture.h"
#include "host/render/Shader.h"
#include "host/system/Screen.h"
#include "render/camera/UECamera.h"
#include "render/post/ImageEffectBase.h"
#include "render/post/UEImageEffect.h"
#include "render/post/UEImageEffect1.h"
#include "render/post/UEImageEffectImplement.h"
#include "support/Content.h"
#include "support/ScriptFixture.h"
#include "support/StageTest.h"

#include <functional>
#include <set>

using namespace RUDavado;
using namespace Testing;

namespace {

/// Tells when a camera is about to draw its object.
struct WhileDrawn : Component, WillRenderListener {
    std::function<void(Camera&)> action;
    void OnWillRender(Camera& camera) override { action(camera); }
};

class ImageEffectTest : public StageTest {
protected:
    /// How many pixels of the middle row, from `first` to before `end`, are neither black nor full in their red.
    static int SoftPixels(const Picture& frame, int first, int end) {
        int count = 0;
        for (int x = first; x < end; ++x)
            count += frame.At(x, frame.height / 2).r > 8 && frame.At(x, frame.height / 2).r < 247;
        return count;
    }

    /// The names of `count` textures of this size that the pool lends now; one made afresh has none.
    static std::multiset<std::string> Pooled(int size, int count) {
        std::multiset<std::string> names;
        List<Ref<RenderTexture>> taken;
        for (int each = 0; each < count; ++each) {
            taken.Add(RenderTexture::GetTemporary(size, size));
            names.insert(taken.back()->Name());
        }
        for (const Ref<RenderTexture>& texture : taken)
            RenderTexture::ReleaseTemporary(texture);
        return names;
    }

    template <class Effect>
    static Handle<Effect> AddToCamera() {
        return MainCamera()->Camera()->OwnObject().AddComponent<Effect>();
    }

    const Handle<UEImageEffect> chain = MainCamera()->ImageEffect();
    const Handle<MeshRenderer> spot = Place(Mesh::Quad(), Paint(Color::Red()));
    /// Three pixels off the spot's edge.
    const Vector3 beside{0.6f, 0, 0};
};

TEST_F(ImageEffectTest, BloomSpreadsAndDeadGrayGraysTheGlow) {
    const Picture plain = Draw();
    EXPECT_THAT(PixelAt(plain, beside), Shows(Color::Black()));
    EXPECT_FALSE(chain->Enabled());
    EXPECT_FALSE(chain->SetDeadEffect(false, 0) || chain->Enabled()) << "a switch that answered false enabled it";

    // The settings are handed over at each switch: a threshold as high as the red leaves no glow.
    chain->bloomThreshhold = 1;
    ASSERT_TRUE(chain->SetBloom(true));
    EXPECT_THAT(PixelAt(Draw(), beside), Shows(Color::Black()));

    // Black fade has the higher index, and waits.
    chain->bloomThreshhold = 0.5f;
    chain->bloomIntensity = 1;
    ASSERT_TRUE(chain->SetBloom(true) && chain->SetBlackFade(true, 0));
    const Color32 glow = PixelAt(Draw(), beside);
    EXPECT_GT(glow.r, 15);
    EXPECT_EQ(glow.g, 0);

    ASSERT_TRUE(chain->SetBadHurt(true) && chain->SetDeadEffect(true, 0));
    const float gray = glow.r / 255.0f * 0.299f;
    EXPECT_THAT(PixelAt(Draw(), beside), Shows({gray, gray, gray}, 1));
    EXPECT_TRUE(chain->isBadHurt);

    chain->ResetAllEffect();
    EXPECT_EQ(Draw().pixels, plain.pixels);
    EXPECT_FALSE(chain->Enabled() || chain->isBadHurt);
    EXPECT_EQ(log.Errors(), "");
}

// The blend colour covers the frame by its alpha.
TEST_F(ImageEffectTest, TheBlendColourCoversTheFrameByItsAlpha) {
    ASSERT_TRUE(chain->SetBlendColor(true, {0, 0, 1, 0.5f}));
    EXPECT_THAT(PixelAt(Draw(), {}), Shows({0.5f, 0, 0.5f}));
}

// Of two kinds next to each other in the order, the second waits while the first is on.
TEST_F(ImageEffectTest, AKindWaitsForTheOneJustBeforeIt) {
    ASSERT_TRUE(chain->SetBlur(true));
    const Picture blurred = Draw();
    ASSERT_TRUE(chain->SetBlackFade(true, 0));
    EXPECT_EQ(Draw().pixels, blurred.pixels) << "black fade drew over the blur";
    chain->ResetAllEffect();

    ASSERT_TRUE(chain->SetDeadEffect(true, 0));
    const Picture gray = Draw();
    ASSERT_TRUE(chain->SetBlur(true));
    EXPECT_EQ(Draw().pixels, gray.pixels) << "the blur drew over dead gray";
}

TEST_F(ImageEffectTest, ScriptsSwitchEveryKindAndReadTheirFlags) {
    ScriptFixture lua;
    ASSERT_TRUE(lua.Run(R"(
        chain = RUDavado.RUDavadoRoot.UECamera.ImageEffect
        assert(chain.bloomIntensity == 0.5 and chain.bloomThreshhold == 0.5 and not chain.BloomForUI)
        assert(chain:GetCamera() == RUDavado.RUDavadoRoot.UECamera.Camera)
        assert(chain:SetBlendColor(true, Host.Color(0, 0, 1, 1)) and chain.isBlendColor)
        assert(chain:SetBlur(true) and chain:SetBadHurt(true) and chain:SetBlackFade(true, 2))
        assert(chain:SetDeadEffect(true, -1) and chain.isDeadGray and chain.isBadHurt)
        assert(chain:SetCameraEffect(true, 0, 0, 0, 1, 0, false, false) and chain.isCameraEffect)
        assert(chain:DepthOfField(false, 5, false) == false and not chain.isDepthOfField)
        assert(chain:LoadingDungeon() and chain.isLoadingDungeon and chain:TimeWalk(false) == false)
        chain.bloomIntensity, chain.isresetall = 2, true
        chain:ResetBloomValue()
    )"));
    EXPECT_THAT(PixelAt(Draw(), {}), Shows(Color::Blue()));

    ASSERT_TRUE(lua.Run(R"(
        chain:ResetAllEffect()
        assert(not (chain.isBlendColor or chain.isBlur or chain.isBadHurt or chain.isBlackFade or chain.isDeadGray))
        assert(not (chain.isCameraEffect or chain.isLoadingDungeon) and chain.isresetall)
    )"));
    EXPECT_THAT(PixelAt(Draw(), {}), Shows(Color::Red()));
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(ImageEffectTest, DepthOfFieldKeepsTheFocusSharpIsGradedAndFollowsTheScreenSize) {
    spot->GetTransform()->Position({-1, 0, 0});
    Place(Mesh::Quad(), Paint(Color::Red()), {6, 0, 25}, 6);
    // The blur comes after depth of field in the chain, and still waits for it.
    ASSERT_TRUE(chain->DepthOfField(true, 5, false));
    const Picture alone = Draw();
    ASSERT_TRUE(chain->SetBlur(true));
    EXPECT_EQ(Draw().pixels, alone.pixels) << "the blur drew over the focus";
    chain->SetBlur(false);
    ASSERT_TRUE(chain->DepthOfField(true, 5, false) && chain->SetBlendColor(true, Color::Green()));
    const Picture focused = Draw();
    EXPECT_THAT(PixelAt(focused, {-0.55f, 0, 0}), Shows(Color::Red()));
    EXPECT_GT(SoftPixels(focused, kMiddle + 5, kSize), 10);

    ASSERT_TRUE(chain->SetCameraEffect(true, 120, 0, 0, 1, 0, false, false));
    EXPECT_THAT(PixelAt(Draw(), {-1, 0, 0}), Shows(Color::Green(), 2));
    ASSERT_TRUE(chain->SetCameraEffect(true, 0, 0, 0, 1, 0, true, false));
    const Picture graded = Draw();
    EXPECT_THAT(PixelAt(graded, {-1, 0, 0}), Shows(Color::Cyan()));
    EXPECT_GT(SoftPixels(graded, kMiddle + 5, kSize), 10) << "graded the frame before its blur";

    // The capture must leave the camera drawing into the focus textures.
    ASSERT_TRUE(chain->TimeWalk(true));
    Screen::SetResolution(96, 64);
    spot->SharedMaterial(Paint(Color::Blue()));
    Draw();
    EXPECT_THAT(PixelAt(Draw(), {-1, 0, 0}), Shows(Color::Yellow()));
    EXPECT_EQ(MainCamera()->Camera()->ColorBuffer()->Width(), 96);
    Screen::SetResolution(96, 48);
    Draw();
    const Weak<RenderTexture> target = MainCamera()->Camera()->ColorBuffer();
    EXPECT_EQ(target->Height(), 48) << "a new height alone kept the old targets";
    EXPECT_EQ(MainCamera()->Camera()->DepthBuffer()->DepthBits(), 24);

    chain->Enabled(false);
    EXPECT_THAT(PixelAt(Draw(), {-1, 0, 0}), Shows(Color::Blue()));
    RunFrames(60);
    EXPECT_FALSE(target) << "the chain still holds a texture";
}

// Each grading value reaches the red spot: saturation, value and temperature as offsets, contrast as a factor about
// the middle gray, and temperature and inversion only when switched on.
TEST_F(ImageEffectTest, GradingTakesEachOfItsValues) {
    struct Grading {
        float saturation, value, contrast, temperature;
        bool invertOn, temperOn;
        Color shown;
    };
    const Grading cases[] = {
        {-1, 0, 1, 0, false, false, {0.299f, 0.299f, 0.299f}}, {0, -0.5f, 1, 0, false, false, {0.5f, 0, 0}},
        {0, 0, 0.5f, 0, false, false, {0.75f, 0.25f, 0.25f}},  {0, -0.5f, 1, 1, false, true, {0.65f, 0, 0}},
        {0, -0.5f, 1, 1, false, false, {0.5f, 0, 0}},          {0, -0.5f, 1, 0, true, false, {0.5f, 1, 1}},
    };
    for (const Grading& grading : cases) {
        ASSERT_TRUE(chain->SetCameraEffect(true, 0, grading.saturation, grading.value, grading.contrast,
                                           grading.temperature, grading.invertOn, grading.temperOn));
        EXPECT_THAT(PixelAt(Draw(), {}), Shows(grading.shown))
            << grading.saturation << " " << grading.value << " " << grading.contrast << " " << grading.temperature;
    }
}

// Laid over a dialog by its alpha, the chain's bloom for the interface covers where the glow is.
TEST_F(ImageEffectTest, TheChainsBloomForTheInterfaceCoversWhereItGlows) {
    const Handle<Camera> camera = MainCamera()->Camera();
    camera->backgroundColor = {0, 0, 0, 0};
    camera->targetTexture = New<RenderTexture>(kSize, kSize, 24);
    chain->bloomIntensity = 1;
    const auto drawn = [&](bool forUi) {
        chain->BloomForUI = forUi;
        chain->SetBloom(true);
        Draw();
        return PixelShowing(camera->targetTexture->GetPicture(), *camera, beside);
    };
    EXPECT_EQ(drawn(false).a, 0);
    EXPECT_GT(drawn(true).a, 15);
}

// The glow's strength along the middle row, from the spot's edge outwards.
TEST_F(ImageEffectTest, TheBloomsGlowFadesOutwardsAsItsLevelsAddUp) {
    chain->bloomIntensity = 1;
    ASSERT_TRUE(chain->SetBloom(true));
    const Picture frame = Draw();
    const std::pair<float, int> expected[] = {{0.6f, 31}, {0.8f, 16}, {1.0f, 8}, {1.3f, 4}, {1.6f, 2}};
    for (const auto& [x, red] : expected)
        EXPECT_NEAR(PixelAt(frame, {x, 0, 0}).r, red, 2) << "at " << x;
    EXPECT_EQ(log.Errors(), "");
}

// The levels are square: on a wide frame the glow reaches as far across as up.
TEST_F(ImageEffectTest, TheBloomsGlowIsRoundOnAWideFrame) {
    Screen::SetResolution(192, 128);
    chain->bloomIntensity = 1;
    ASSERT_TRUE(chain->SetBloom(true));
    const Picture frame = Draw();
    for (const float reach : {0.7f, 0.9f, 1.1f})
        EXPECT_NEAR(PixelAt(frame, {reach, 0, 0}).r, PixelAt(frame, {0, reach, 0}).r, 3) << "at " << reach;
}

// Disabled, the chain gives the pool back the textures that its bloom drew with.
TEST_F(ImageEffectTest, TheChainGivesThePoolBackWhatItsBloomDrewWithWhenItIsDisabled) {
    const std::multiset<std::string> bloomLarge{"bloomDown", "blur0_0", "blur1_0"}, bloomSmall{"blur0_1", "blur1_1"};
    chain->bloomIntensity = 1;
    ASSERT_TRUE(chain->SetBloom(true));
    Draw();
    EXPECT_NE(Pooled(32, 3), bloomLarge);
    chain->Enabled(false);
    EXPECT_EQ(Pooled(32, 3), bloomLarge);
    EXPECT_EQ(Pooled(16, 2), bloomSmall);

    // The square levels take their size from the frame's height: a quarter of 64 is 16.
    Screen::SetResolution(96, 64);
    ASSERT_TRUE(chain->SetBloom(true));
    Draw();
    chain->Enabled(false);
    EXPECT_EQ(Pooled(16, 2), (std::multiset<std::string>{"blur0_0", "blur1_0"}));
    EXPECT_EQ(Pooled(8, 2), (std::multiset<std::string>{"blur0_1", "blur1_1"}));

    // Switched off by itself, bloom gives them back too; with dead gray, it hands over through a frame-sized texture
    // that it keeps only while dead gray is on.
    Screen::SetResolution(kSize, kSize);
    ASSERT_TRUE(chain->SetBloom(true) && chain->SetDeadEffect(true, 0));
    Draw();
    EXPECT_EQ(Pooled(kSize, 3).count("DeadGrayRT"), 0);
    ASSERT_FALSE(chain->SetDeadEffect(false, 0));
    Draw();
    EXPECT_EQ(Pooled(kSize, 3).count("DeadGrayRT"), 1) << "the hand-over texture was kept";
    ASSERT_FALSE(chain->SetBloom(false));
    EXPECT_EQ(Pooled(16, 2), bloomSmall);
}

// A kind whose shader the device cannot run refuses to switch on, and the frame stays as it is.
TEST_F(ImageEffectTest, AKindWhoseShaderDoesNotCompileStaysOffAndTheFormatsAreThoseAsked) {
    AddContent("shader/ImageEffect/BlendColor.shader",
               OnePassShader("Test/Broken", "void main() { outColor = undeclared; }"));
    EXPECT_FALSE(chain->SetBlendColor(true, Color::Blue()));
    EXPECT_FALSE(chain->isBlendColor);
    EXPECT_THAT(PixelAt(Draw(), {}), Shows(Color::Red()));

    // Grading warms or cools the frame only when asked to.
    ASSERT_TRUE(chain->SetCameraEffect(true, 0, 0, 0, 1, -1, false, false));
    EXPECT_THAT(PixelAt(Draw(), {}), Shows(Color::Red()));
    ASSERT_TRUE(chain->SetCameraEffect(true, 0, 0, 0, 1, -1, false, true));
    EXPECT_THAT(PixelAt(Draw(), {}), testing::Not(Shows(Color::Red())));

    EXPECT_EQ(UEImageEffectImplement::GetHighFormat(), TextureFormat::Rgba8);
    EXPECT_EQ(UEImageEffectImplement::GetLowFormat(), TextureFormat::Rgba4);
}

TEST_F(ImageEffectTest, AFocusInFrontOfTheNearPlaneIsTakenAtThatPlane) {
    const auto drawnAt = [&](float distance) {
        chain->DepthOfField(true, distance, false);
        return Draw().pixels;
    };
    const auto atTheNearPlane = drawnAt(MainCamera()->Camera()->nearClip);
    EXPECT_EQ(drawnAt(-100), atTheNearPlane);
    EXPECT_NE(drawnAt(5), atTheNearPlane) << "the spot in focus is drawn otherwise";
}

TEST_F(ImageEffectTest, TimeWalkShowsTheFrozenFrameAndEndsByItself) {
    ASSERT_TRUE(chain->TimeWalk(true));
    spot->SharedMaterial(Paint(Color::Green()));
    EXPECT_THAT(Draw().At(kMiddle, kMiddle), Shows(Color::Red()));
    RunSeconds(1.96);
    EXPECT_TRUE(chain->isTimeWalking);
    RunSeconds(0.04);
    EXPECT_THAT(Draw().At(kMiddle, kMiddle), Shows(Color::Green()));
    EXPECT_FALSE(chain->isTimeWalking || chain->Enabled());
    // Its end gives the frozen frame back to the pool.
    const Ref<RenderTexture> lent = RenderTexture::GetTemporary(kSize, kSize, 24);
    EXPECT_EQ(lent->Name(), "timeWalk");
    RenderTexture::ReleaseTemporary(lent);

    // Started again while it runs, it freezes the frame of that moment and runs its whole length anew.
    ASSERT_TRUE(chain->TimeWalk(true));
    spot->SharedMaterial(Paint(Color::Yellow()));
    RunSeconds(1);
    ASSERT_TRUE(chain->TimeWalk(true));
    spot->SharedMaterial(Paint(Color::Blue()));
    EXPECT_THAT(Draw().At(kMiddle, kMiddle), Shows(Color::Yellow()));
    RunSeconds(1.9);
    EXPECT_TRUE(chain->isTimeWalking);
    RunSeconds(0.1);
    EXPECT_THAT(Draw().At(kMiddle, kMiddle), Shows(Color::Blue()));
}

TEST_F(ImageEffectTest, TheFrozenFrameHasTheScreensShape) {
    Screen::SetResolution(96, 64);
    ASSERT_TRUE(chain->TimeWalk(true));
    spot->SharedMaterial(Paint(Color::Green()));
    const Picture frozen = Draw();
    EXPECT_THAT(PixelAt(frozen, {}), Shows(Color::Red()));
    EXPECT_THAT(PixelAt(frozen, beside), Shows(Color::Black()));
    EXPECT_THAT(PixelAt(frozen, {0, 0.6f, 0}), Shows(Color::Black()));
}

TEST_F(ImageEffectTest, DeadGrayWaitsWhileDepthOfFieldDraws) {
    ASSERT_TRUE(chain->DepthOfField(true, 5, false) && chain->SetDeadEffect(true, 0));
    EXPECT_THAT(Draw().At(kMiddle, kMiddle), Shows(Color::Red()));
    chain->DepthOfField(false, 5, false);
    EXPECT_THAT(Draw().At(kMiddle, kMiddle), Shows({0.299f, 0.299f, 0.299f}, 1));
}

TEST_F(ImageEffectTest, FadesRampAndHoldAndSlowFramesStretchTheDungeonTransition) {
    ASSERT_TRUE(chain->SetBlackFade(true, -5));
    RunSeconds(0.48);
    EXPECT_THAT(Draw().At(kMiddle, kMiddle), Shows({0.5f, 0, 0}));
    RunSeconds(0.6);
    EXPECT_THAT(Draw().At(kMiddle, kMiddle), Shows(Color::Black()));
    EXPECT_FALSE(chain->SetBlackFade(false, 3));

    // Dead gray holds full gray once its time is over, and goes no further.
    ASSERT_TRUE(chain->SetDeadEffect(true, 0.5f));
    RunSeconds(1);
    EXPECT_THAT(Draw().At(kMiddle, kMiddle), Shows({0.299f, 0.299f, 0.299f}, 1));
    chain->SetDeadEffect(false, 0);

    Time::UseSteppedClock(0.05);
    ASSERT_TRUE(chain->LoadingDungeon());
    // A third of the way, the transition has not begun to darken the middle.
    RunFrames(10);
    EXPECT_THAT(Draw().At(kMiddle, kMiddle), Shows(Color::Red()));
    RunFrames(22);
    EXPECT_TRUE(chain->isLoadingDungeon);
    RunFrames();
    EXPECT_FALSE(chain->isLoadingDungeon);
}

TEST_F(ImageEffectTest, LowMemoryDevicesRefuseTheBlurringKindsUnlessForced) {
    // Those that were on before the memory ran low can still be switched off.
    const Picture plain = Draw();
    ASSERT_TRUE(chain->SetBloom(true) && chain->SetBlur(true));
    RUDavadoRoot::MemoryLevel(MEMORY_LEVEL::MEMORY_LOW);
    chain->SetBloom(false);
    chain->SetBlur(false);
    EXPECT_EQ(Draw().pixels, plain.pixels);
    EXPECT_FALSE(chain->SetBloom(true) || chain->SetBlur(true) || chain->DepthOfField(true, 5, false));
    EXPECT_TRUE(chain->DepthOfField(true, 5, true));
    const auto single = AddToCamera<UEImageEffect1>();
    EXPECT_FALSE(single->DepthOfField(true, 5, false));
    EXPECT_TRUE(single->DepthOfField(true, 5, true));
}

// The chain going off takes back only a camera output that its own depth of field took.
TEST_F(ImageEffectTest, TheChainGoingOffLeavesACameraTargetThatItDidNotSet) {
    const auto single = AddToCamera<UEImageEffect1>();
    ASSERT_TRUE(single->DepthOfField(true, 5, false));
    ASSERT_TRUE(chain->SetBlur(true));
    Draw();
    chain->SetBlur(false);
    RunFrames(2);
    ASSERT_FALSE(chain->Enabled());
    EXPECT_TRUE(MainCamera()->Camera()->ColorBuffer()) << "the chain cleared the single behaviour's target";
}

TEST_F(ImageEffectTest, TheSingleBehaviourFadesBackAndGivesTheCameraItsOutputBack) {
    const auto effects = AddToCamera<UEImageEffect1>();
    EXPECT_FALSE(effects->SetDeadEffect(false, 1));
    // Dead gray switches bad hurt off, and ends once it has faded back.
    ASSERT_TRUE(effects->SetBadHurt(true) && effects->SetDeadEffect(true, 0));
    EXPECT_FALSE(effects->isBadHurt);
    ASSERT_TRUE(effects->SetDeadEffect(false, 0.2f));
    RunSeconds(0.3);
    EXPECT_FALSE(effects->isDeadGray);
    effects->SetCameraEffect(true, 0, 0, 0, 1, 0, true, false);
    effects->SetBlackFade(false, 0.2f);
    EXPECT_THAT(Draw().At(kMiddle, kMiddle), Shows(Color::Cyan()));
    effects->SetCameraEffect(false, 0, 0, 0, 1, 0, false, false);
    EXPECT_THAT(Draw().At(kMiddle, kMiddle), Shows({0.2f, 0, 0}));
    RunSeconds(0.3);
    EXPECT_FALSE(effects->Enabled());

    effects->DepthOfField(true, 5, false);
    effects->SetBlur(false);
    EXPECT_TRUE(MainCamera()->Camera()->ColorBuffer());
    effects->Enabled(false);
    spot->SharedMaterial(Paint(Color::Blue()));
    EXPECT_THAT(Draw().At(kMiddle, kMiddle), Shows(Color::Blue()));
}

TEST_F(ImageEffectTest, TheSingleBehaviourRunsOnlyForAnEffectAndKeepsTheFirstLensFlareItFinds) {
    const auto effects = AddToCamera<UEImageEffect1>();
    // As a template may set them: the bloom's variant alone is no effect.
    for (const auto& [flag, runs] : {std::pair(&UEImageEffect1::BloomForUI, false),
                                     {&UEImageEffect1::isBlur, true},
                                     {&UEImageEffect1::isBadHurt, true},
                                     {&UEImageEffect1::isBlendColor, true},
                                     {&UEImageEffect1::isCameraEffect, true},
                                     {&UEImageEffect1::isDeadGray, true},
                                     {&UEImageEffect1::isBlackFade, true},
                                     {&UEImageEffect1::isShowBloomNew, true},
                                     {&UEImageEffect1::isTimeWalking, true},
                                     {&UEImageEffect1::isLoadingDungeon, true},
                                     {&UEImageEffect1::isDepthOfField, true}}) {
        (*effects).*flag = true;
        effects->Enabled(true);
        RunFrames();
        EXPECT_EQ(effects->Enabled(), runs);
        (*effects).*flag = false;
    }

    EXPECT_FALSE(effects->LensFlareTrans());
    const Handle<Transform> sun = SceneObject::Create("Sun")->AddComponent<LensFlare>()->GetTransform();
    EXPECT_EQ(effects->LensFlareTrans(), sun);
    sun->OwnObject().SetActive(false);
    AddContent("Effect/Moon.template",
               R"({"name": "Moon", "components": [{"class": "LensFlare", "brightness": 0.5}]})");
    const Handle<Transform> moon = BuiltInStore::Load<Template>("Effect/Moon")->Instantiate()->GetTransform();
    EXPECT_EQ(moon->GetComponent<LensFlare>()->brightness, 0.5f);
    EXPECT_EQ(effects->LensFlareTrans(), sun) << "kept";
    const auto cameraless = SceneObject::Create("Other")->AddComponent<UEImageEffect1>();
    EXPECT_EQ(cameraless->LensFlareTrans(), moon);
    EXPECT_FALSE(cameraless->TimeWalk(true)) << "has no camera";
    EXPECT_EQ(effects->CameraTrans(), MainCamera()->Camera()->GetTransform());
    EXPECT_FALSE(cameraless->CameraTrans());
    EXPECT_EQ(cameraless->FocalDistance01(5), 0);
    const Handle<Camera> camera = MainCamera()->Camera();
    EXPECT_FLOAT_EQ(effects->FocalDistance01(5), (5 - camera->nearClip) / (camera->farClip - camera->nearClip));
}

TEST_F(ImageEffectTest, TheSingleBehavioursBloomForTheInterfaceCoversWhereItGlows) {
    // Laid over a dialog by its alpha, the picture must cover where the glow is.
    const Handle<Camera> camera = MainCamera()->Camera();
    camera->backgroundColor = {0, 0, 0, 0};
    camera->targetTexture = New<RenderTexture>(kSize, kSize, 24);
    const auto effects = AddToCamera<UEImageEffect1>();
    effects->bloomIntensity = 1;
    ASSERT_TRUE(effects->SetBloom(true));
    const auto drawn = [&] {
        Draw();
        return PixelShowing(camera->targetTexture->GetPicture(), *camera, beside);
    };
    const Color32 plain = drawn();
    effects->BloomForUI = true;
    const Color32 covered = drawn();
    EXPECT_GT(plain.r, 15);
    EXPECT_EQ(plain.a, 0);
    EXPECT_GT(covered.a, 15);
}

TEST_F(ImageEffectTest, TheSingleBehaviourDrawsOnlyTheFirstEffectInItsOrder) {
    const Picture plain = Draw();
    const auto effects = AddToCamera<UEImageEffect1>();
    effects->bloomIntensity = 1;
    ASSERT_TRUE(effects->SetBloom(true));
    EXPECT_GT(PixelAt(Draw(), beside).r, 15);

    // Each of these comes before the bloom, which would show beside the spot.
    effects->blendColor = {0, 0, 1, 0.5f};
    effects->isBlendColor = true;
    const Picture blended = Draw();
    TestScreen::Save(blended, "single-effect-blend");
    EXPECT_THAT(PixelAt(blended, {}), Shows({0.5f, 0, 0.5f}, 2));
    EXPECT_THAT(PixelAt(blended, beside), Shows({0, 0, 0.5f}, 2));
    effects->isBlendColor = false;
    ASSERT_TRUE(effects->SetDeadEffect(true, 0));
    RunFrames();
    EXPECT_THAT(PixelAt(Draw(), beside), Shows(Color::Black()));
    effects->isDeadGray = false;
    // The blood comes when it has loaded.
    ASSERT_TRUE(effects->SetBadHurt(true));
    EXPECT_TRUE(RunUntil([&] { return Draw().pixels != plain.pixels; }, 100));
    ASSERT_TRUE(effects->SetBadHurt(false));
    EXPECT_FALSE(effects->isBadHurt);

    // Grading, also of the focused frame; its temperature only when asked.
    ASSERT_TRUE(effects->SetCameraEffect(true, 0, 0, 0, 1, -1, false, true));
    EXPECT_NE(PixelAt(Draw(), {}), PixelAt(plain, {}));
    ASSERT_TRUE(effects->SetCameraEffect(true, 0, 0, 0, 1, 0, true, false) && effects->DepthOfField(true, 5, true));
    RunFrames();
    EXPECT_THAT(PixelAt(Draw(), {}), Shows(Color::Cyan()));

    // Everything but the dungeon's transition goes, and the camera draws as before.
    effects->isBlendColor = true;
    ASSERT_TRUE(effects->SetBadHurt(true) && effects->LoadingDungeon());
    effects->ResetAllEffect();
    EXPECT_FALSE(effects->isBlendColor || effects->isBadHurt || effects->isShowBloomNew || effects->isDepthOfField ||
                 effects->isCameraEffect);
    EXPECT_TRUE(effects->isLoadingDungeon);
    EXPECT_FALSE(MainCamera()->Camera()->ColorBuffer());
    // Asked again while it runs, the transition starts over.
    RunSeconds(0.8);
    ASSERT_TRUE(effects->LoadingDungeon());
    RunSeconds(0.5);
    EXPECT_TRUE(effects->isLoadingDungeon);
    RunSeconds(0.6);
    EXPECT_FALSE(effects->isLoadingDungeon);
    EXPECT_EQ(Draw().pixels, plain.pixels);

    // Backwards, the walk starts from the live frame.
    ASSERT_TRUE(effects->TimeWalk(false));
    spot->SharedMaterial(Paint(Color::Green()));
    EXPECT_THAT(Draw().At(kMiddle, kMiddle), Shows(Color::Green()));
}

TEST_F(ImageEffectTest, TheSingleBehaviourGivesThePoolBackWhatAnEffectDrewWithWhenItGoes) {
    const auto effects = AddToCamera<UEImageEffect1>();
    using Names = std::multiset<std::string>;
    const Names blurs{"blur1", "blur2"}, bloomLarge{"bloomDown", "blur0_0", "blur1_0"},
        bloomSmall{"blur0_1", "blur1_1"};
    const auto bloomGone = [&] { return Pooled(32, 3) == bloomLarge && Pooled(16, 2) == bloomSmall; };
    // On a screen of 128: the blur draws at half the size, the bloom at a quarter and an eighth.
    ASSERT_TRUE(effects->SetBlur(true));
    EXPECT_GT(SoftPixels(Draw(), kMiddle, kSize), 2) << "the spot's edge is blurred";
    EXPECT_NE(Pooled(64, 2), blurs);
    effects->SetBlur(false);
    EXPECT_EQ(Pooled(64, 2), blurs);
    ASSERT_TRUE(effects->SetBloom(true));
    Draw();
    EXPECT_FALSE(bloomGone());
    effects->SetBloom(false);
    EXPECT_TRUE(bloomGone());

    // Disabled, it gives back all of them.
    ASSERT_TRUE(effects->SetBlur(true));
    Draw();
    effects->isBlur = false;
    ASSERT_TRUE(effects->SetBloom(true));
    Draw();
    effects->Enabled(false);
    EXPECT_EQ(Pooled(64, 2), blurs);
    EXPECT_TRUE(bloomGone());
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(ImageEffectTest, TheSingleBehaviourDestroysTheFrameThatItFrozeWhenItIsDisabled) {
    const auto effects = AddToCamera<UEImageEffect1>();
    Ref<RenderTexture> frozen;
    spot->OwnObject().AddComponent<WhileDrawn>()->action = [&](Camera& camera) {
        if (camera.targetTexture)
            frozen = camera.targetTexture;
    };
    ASSERT_TRUE(effects->TimeWalk(true));
    ASSERT_TRUE(frozen);
    EXPECT_EQ(frozen->Name(), "timeWalk");
    effects->Enabled(false);
    RunFrames();
    EXPECT_FALSE(frozen);
}

TEST_F(ImageEffectTest, TheSingleBehaviourResetsEveryEffectAndItsRecords) {
    const auto effects = AddToCamera<UEImageEffect1>();
    RunSeconds(1.5);
    effects->isDeadGray = effects->isBlackFade = effects->BloomForUI = effects->isTimeWalking = true;
    ASSERT_TRUE(effects->SetBlur(true));
    effects->ResetAllEffect();
    EXPECT_FALSE(effects->isDeadGray || effects->isBlackFade || effects->BloomForUI || effects->isTimeWalking ||
                 effects->isBlur);

    // A ramp that a reset interrupts starts over as a full one from the start of time, as a template's would.
    for (const auto& [flag, start] : {std::pair<bool UEImageEffect1::*, bool (UEImageEffect1::*)(bool, float)>(
                                          &UEImageEffect1::isDeadGray, &UEImageEffect1::SetDeadEffect),
                                      {&UEImageEffect1::isBlackFade, &UEImageEffect1::SetBlackFade}}) {
        ASSERT_TRUE(((*effects).*start)(true, 100));
        EXPECT_THAT(Draw().At(kMiddle, kMiddle), Shows(Color::Red()));
        effects->ResetAllEffect();
        (*effects).*flag = true;
        effects->Enabled(true);
        RunFrames();
        EXPECT_THAT(Draw().At(kMiddle, kMiddle), testing::Not(Shows(Color::Red(), 20)));
        effects->ResetAllEffect();
    }
}

TEST_F(ImageEffectTest, TheSingleBehavioursRampsAndWalkRunTheirTime) {
    const auto effects = AddToCamera<UEImageEffect1>();
    const Picture plain = Draw();
    ASSERT_TRUE(effects->SetBadHurt(true));
    EXPECT_TRUE(RunUntil([&] { return Draw().pixels != plain.pixels; }, 100)) << "the blood shows once it has come";
    ASSERT_TRUE(effects->SetBadHurt(false));

    // The dungeon's transition winds the frame in and darkens it as its time runs.
    ASSERT_TRUE(effects->LoadingDungeon());
    RunSeconds(0.9);
    const Picture late = Draw();
    TestScreen::Save(late, "single-effect-dungeon");
    EXPECT_LT(late.At(kMiddle, kMiddle).r, 128);
    RunSeconds(0.2);
    ASSERT_FALSE(effects->isLoadingDungeon);

    ASSERT_TRUE(effects->SetDeadEffect(true, 1));
    RunSeconds(0.5);
    EXPECT_THAT(Draw().At(kMiddle, kMiddle), Shows({0.65f, 0.15f, 0.15f}, 8)) << "halfway to gray";
    effects->ResetAllEffect();
    // Grown to black, the fade stays.
    ASSERT_TRUE(effects->SetBlackFade(true, 0.2f));
    RunSeconds(0.5);
    EXPECT_TRUE(effects->isBlackFade);
    EXPECT_THAT(Draw().At(kMiddle, kMiddle), Shows(Color::Black()));
    effects->ResetAllEffect();

    // The walk shows the frame that it froze, and ends by itself after two seconds, saying so.
    RunFrames();
    ASSERT_FALSE(effects->Enabled());
    ASSERT_TRUE(effects->TimeWalk(true));
    EXPECT_TRUE(effects->Enabled());
    spot->SharedMaterial(Paint(Color::Green()));
    EXPECT_THAT(Draw().At(kMiddle, kMiddle), Shows(Color::Red()));
    RunSeconds(1.9);
    EXPECT_TRUE(effects->isTimeWalking);
    RunSeconds(0.2);
    EXPECT_FALSE(effects->isTimeWalking);
    EXPECT_THAT(log.Errors(), testing::HasSubstr("TimeWalk end "));

    // The focus is where it is asked for.
    ASSERT_TRUE(effects->DepthOfField(true, 12, true));
    EXPECT_EQ(effects->_depthOfFieldParam.focusDistance, 12);
    Screen::SetResolution(96, 64);
    RunFrames();
    ASSERT_TRUE(MainCamera()->Camera()->ColorBuffer());
    EXPECT_EQ(MainCamera()->Camera()->ColorBuffer()->Width(), 96) << "the targets follow the camera's size";
    const Ref<RenderTexture> depth = MainCamera()->Camera()->DepthBuffer();
    ASSERT_TRUE(depth);
    EXPECT_EQ(depth->DepthBits(), 16);
    EXPECT_EQ(depth->Format(), TextureFormat::Depth);
}

TEST_F(ImageEffectTest, TheStandAloneEffectsSetTheirOwnPropertiesAndTakeTheNoiseTexture) {
    const auto blur = AddToCamera<MotionBlur>();
    blur->Offset({1, 2, 0, 0});
    blur->Center({3, 4, 0, 0});
    EXPECT_EQ(blur->Mat()->GetVector("_Offset"), Vector4(1, 2, 0, 0));
    EXPECT_EQ(blur->Mat()->GetVector("_Center"), Vector4(3, 4, 0, 0));
    EXPECT_TRUE(blur->Mat()->HasProperty("_Offset") && blur->Mat()->HasProperty("_Center")) << "its own shader";

    const auto heat = AddToCamera<HeatDistortion>();
    heat->HeatTime(1);
    heat->HeatForce(2);
    heat->HeatScale(3);
    heat->RealTime(4);
    const Ref<Material> look = heat->Mat();
    List<float> values;
    for (const char* name : {"_HeatTime", "_HeatForce", "_HeatScale", "_RealTime"})
        values.Add(look->GetFloat(name));
    EXPECT_EQ(values, (List<float>{1, 2, 3, 4}));
    heat->LoadResources();
    EXPECT_TRUE(RunUntil([&] { return static_cast<bool>(look->GetTexture("_NoiseTex")); }, 100));

    // Sepia sets its gloss only where its material's shader has one.
    const auto sepia = AddToCamera<SepiaTone>();
    sepia->SetGlass(0.7f);
    EXPECT_EQ(sepia->Mat()->GetFloat("_Gloss"), 0.7f);
    sepia->Mat()->CurrentShader(Shader::Find(Shader::kUnlit));
    sepia->SetGlass(0.3f);
    EXPECT_EQ(sepia->Mat()->GetFloat("_Gloss"), 0.7f);
}

// Without its shader, a stand-alone effect makes no material and passes the frame on as it is.
TEST_F(ImageEffectTest, AStandAloneEffectWithoutItsShaderPassesTheFrameOn) {
    AddContent("shader/ImageEffect/SepiaToneEffect.shader",
               OnePassShader("Test/Broken", "void main() { outColor = undeclared; }"));
    const auto sepia = AddToCamera<SepiaTone>();
    EXPECT_THAT(PixelAt(Draw(), {}), Shows(Color::Red()));
    EXPECT_FALSE(sepia->Mat());
}

TEST_F(ImageEffectTest, ALateNoiseTextureDoesNotReachADestroyedEffect) {
    const auto heat = AddToCamera<HeatDistortion>();
    heat->LoadResources();
    Objects::DestroyNow(heat);
    RunFrames(5);
    EXPECT_EQ(log.Errors(), "");
}

} // namespace
