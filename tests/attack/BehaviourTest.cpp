#include "AttackTest.h"

#include "attack/behaviours/EffectHelpers.h"
#include "attack/behaviours/Flipbooks.h"
#include "attack/behaviours/UELineRendererAnimator.h"
#include "attack/effect/UEEffectSetting.h"
#include "attack/shake/MonoCameraShakeComponent.h"
#include "attack/shake/UEShakeAlgorithmNew.h"
#include "host/object/FrameLoop.h"
#include "host/object/Objects.h"
#include "host/render/Mesh.h"
#include "host/render/MeshRenderer.h"
#include "host/render/Shader.h"
#include "host/render/Texture.h"
#include "support/RenderTest.h"
#include "support/ScriptFixture.h"

using namespace RUDavado;
using namespace Testing;

namespace {

using BehaviourTest = AttackTest;

TEST_F(BehaviourTest, AReusedEffectReplaysItsAnimationShowsItsLateParts) {
    AddContent("Effect/Rise.anim", R"({"tracks": [{"path": "Tip", "position": [[0, 0, 0, 0], [1, 0, 1, 0]]}]})");
    AddContent("Effect/Rise.controller", R"({"layers": [{"states": [{"name": "rise", "clip": "Rise.anim"}]}]})");
    AddContent("Effect/Pulse.template", R"({"name": "Pulse", "children": [{"name": "Tip"}, {"name": "Detail"},
        {"name": "Late"}], "components": [{"class": "Animator", "controller": "Rise.controller"},
        {"class": "DelayPlayEffect", "time": 0.2, "effects": ["Late"]},
        {"class": "UEEffectSetting", "AutoDestory": false, "lowLevel": ["Detail"]}]})");
    const std::string pulse = "Assets&Resources&Effect&Pulse.template";
    UEEffectParam request(pulse);
    const Ref<UEEffect> effect = request.AddSceneEffect();
    ASSERT_TRUE(RunUntil([&] { return effect->IsLoaded(); }));
    const Handle<Transform> tip = effect->GetTransform("Tip");
    const Handle<SceneObject> late = effect->GetTransform("Late")->GetSceneObject();
    for (const EffectLV level : {EffectLV::NORMAL, EffectLV::LESS, EffectLV::NO_PLAY, EffectLV::NONE}) {
        SCOPED_TRACE(static_cast<int>(level));
        if (level != EffectLV::NORMAL) {
            request.Destroy();
            request = UEEffectParam(pulse);
            request.EffectLv = level;
            ASSERT_EQ(request.AddSceneEffect(), effect);
        }
        RunFrames();
        EXPECT_LT(tip->LocalPosition().y, 0.05f);
        EXPECT_FALSE(late->ActiveSelf());
        EXPECT_EQ(Shown("Detail").Count(), level == EffectLV::LESS ? 0 : 1);
        RunSeconds(0.5);
        EXPECT_NEAR(tip->LocalPosition().y, 0.5f, 0.05f);
        EXPECT_TRUE(late->ActiveInHierarchy());
    }
}

TEST_F(BehaviourTest, AnEnabledSettingReplaysAlsoTheAnimationOfAPartThatStartedHidden) {
    AddContent("Effect/Rise.anim", R"({"tracks": [{"path": "Tip", "position": [[0, 0, 0, 0], [1, 0, 1, 0]]}]})");
    AddContent("Effect/Rise.controller", R"({"layers": [{"states": [{"name": "rise", "clip": "Rise.anim"}]}]})");
    AddContent("Effect/Beat.template", R"({"name": "Beat", "children": [{"name": "Arm", "active": false,
        "children": [{"name": "Tip"}], "components": [{"class": "Animator", "controller": "Rise.controller"}]}],
        "components": [{"class": "UEEffectSetting", "AutoDestory": false}]})");
    const Ref<UEEffect> effect = UEEffectParam("Assets&Resources&Effect&Beat.template").AddSceneEffect();
    ASSERT_TRUE(RunUntil([&] { return effect->IsLoaded(); }));
    effect->GetTransform("Arm")->GetSceneObject()->SetActive(true);
    RunSeconds(0.5);
    const Handle<Transform> tip = effect->GetTransform("Tip");
    ASSERT_NEAR(tip->LocalPosition().y, 0.5f, 0.05f);
    const Handle<UEEffectSetting> setting = effect->EffectSetting();
    setting->Enabled(false);
    setting->Init(EffectLV::NORMAL);
    RunFrames();
    EXPECT_LT(tip->LocalPosition().y, 0.05f);
}

TEST_F(BehaviourTest, AnEffectEndsItselfOncePerStart) {
    ScriptFixture lua;
    ASSERT_TRUE(lua.Run("ends = 0 Hooks.After('RUDavado.UEEffect.OnDestroyEffect', function() ends = ends + 1 end)"));
    Ref<UEEffect> first;
    for (int use = 1; use <= 2; ++use) {
        const Ref<UEEffect> effect = UEEffectParam(kSpark).AddSceneEffect();
        ASSERT_TRUE(effect);
        EXPECT_EQ(effect, first ? first : (first = effect));
        RunSeconds(1);
        EXPECT_EQ(lua.Eval<int>("ends"), use);
        EXPECT_TRUE(Shown("Spark").empty());
    }
}

TEST_F(BehaviourTest, AWeaponEffectHangsOnItsObjectAndGoesWithIt) {
    AddContent("Effect/Edge.template", R"({"name": "Edge", "rotation": [0, 90, 0], "children": [{"name": "Glint"}]})");
    for (const bool loaded : {false, true}) {
        SCOPED_TRACE(loaded);
        const Handle<SceneObject> blade = SceneObject::Create("Blade");
        blade->GetTransform()->Position({1, 2, 3});
        blade->AddComponent<UEWeaponEffectConfig>()->EffectPath = "Assets&Resources&Effect&Edge.template";
        RunFrames();
        if (!loaded)
            EXPECT_EQ(blade->GetTransform()->ChildCount(), 0) << "it loads in the background";
        if (loaded) {
            ASSERT_TRUE(RunUntil([&] { return blade->GetTransform()->ChildCount() == 1; }));
            const Handle<Transform> edge = blade->GetTransform()->GetChild(0);
            EXPECT_THAT(edge->Position(), IsAt(1, 2, 3));
            EXPECT_EQ(edge->LocalRotation(), Quaternion::Identity());
            EXPECT_EQ(edge->GetSceneObject()->Layer(), 9);
            EXPECT_EQ(edge->GetChild(0)->GetSceneObject()->Layer(), 9);
        }
        Objects::Destroy(blade);
        RunFrames(10);
        EXPECT_TRUE(Shown("Edge").empty());
    }
    // Without a path it asks for nothing.
    const Handle<SceneObject> bare = SceneObject::Create("Bare");
    bare->AddComponent<UEWeaponEffectConfig>();
    RunFrames(2);
    EXPECT_EQ(bare->GetTransform()->ChildCount(), 0);
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(BehaviourTest, AGroundTextureShrinksAndTurnsAboutItsMiddle) {
    const TestScreen screen;
    AddHeroCamera();
    const auto halves = New<Texture>(2, 1);
    halves->filter = TextureFilter::Point;
    halves->wrap = TextureWrap::Clamp;
    halves->SetPixel(0, 0, Color::Red());
    halves->SetPixel(1, 0, Color::Green());
    const auto material = New<Material>(Shader::Find(Shader::kUnlit));
    material->MainTexture(halves);
    const Handle<SceneObject> ground = SceneObject::Create("Ground");
    const auto renderer = ground->AddComponent<MeshRenderer>();
    renderer->mesh = Mesh::Quad();
    renderer->SharedMaterial(material);
    ground->GetTransform()->Position({0, 1, 0});
    ground->GetTransform()->LocalScale({2, 2, 1});
    const auto uvs = ground->AddComponent<UEEffectMatchGroundUVAni>();
    const List<Vector2> templateUvs = Mesh::Quad()->GetUvs(0);

    // Red on the left, green on the right; turned a quarter, red below and green above.
    Picture picture = TestScreen::Draw();
    EXPECT_THAT(picture.At(16, 32), Shows(Color::Red()));
    EXPECT_THAT(picture.At(48, 32), Shows(Color::Green()));
    uvs->isRotate = true;
    uvs->rotationY = 90;
    picture = TestScreen::Draw();
    TestScreen::Save(picture, "ground-turned");
    EXPECT_THAT(picture.At(32, 16), Shows(Color::Red()));
    EXPECT_THAT(picture.At(32, 48), Shows(Color::Green()));

    // A quarter of the area: the texture spans the middle half of each side, and its edges stretch beyond.
    uvs->isRotate = false;
    uvs->scale = 0.25f;
    TestScreen::Draw();
    const List<Vector2>& scaled = renderer->mesh->GetUvs(0);
    for (int i = 0; i < scaled.Count(); ++i)
        EXPECT_EQ(scaled[i], (templateUvs[i] - Vector2(0.5f, 0.5f)) * 2 + Vector2(0.5f, 0.5f)) << i;
    EXPECT_EQ(Mesh::Quad()->GetUvs(0), templateUvs);
    for (const float nonsense : {0.f, -3.f}) {
        uvs->scale = nonsense;
        TestScreen::Draw();
        for (const Vector2& uv : renderer->mesh->GetUvs(0))
            EXPECT_TRUE(std::isfinite(uv.x) && std::isfinite(uv.y)) << nonsense;
    }
    // More than the whole area is the whole area, and is kept so.
    uvs->scale = 3;
    TestScreen::Draw();
    EXPECT_EQ(uvs->scale, 1);
    EXPECT_EQ(renderer->mesh->GetUvs(0), templateUvs);

    // Once an animation has taken over, it changes nothing more.
    uvs->AlreadyPlayedByUEEffect();
    uvs->scale = 0.25f;
    TestScreen::Draw();
    EXPECT_EQ(renderer->mesh->GetUvs(0), templateUvs);
}

TEST_F(BehaviourTest, AnInterfaceShakeLoopsAndLeavesItsObjectAtRestWhenDisabledOrDestroyed) {
    const Handle<SceneObject> lens = SceneObject::Create("Lens");
    lens->GetTransform()->LocalPosition({1, 2, 3});
    const auto shake = lens->AddComponent<MonoCameraShakeComponent>();
    UEShakeParam request;
    request.MaxTime = 100;
    request.PeriodTime = 10;
    request.ShakeMode = CameraShakeType::UpAndDown;
    request.Amplitude = 0.5f;
    request.Loop = true;
    shake->BeginShake(request);
    bool moved = false;
    for (int frame = 0; frame < 20; ++frame) {
        RunFrames();
        moved |= !lens->GetTransform()->LocalPosition().Equals({1, 2, 3});
    }
    EXPECT_TRUE(moved);
    EXPECT_TRUE(shake->Enable) << "it loops";

    shake->Enabled(false);
    EXPECT_TRUE(lens->GetTransform()->LocalPosition().Equals({1, 2, 3}));
    shake->Enabled(true);
    shake->BeginShake(request);
    RunFrames(3);
    Objects::DestroyNow(shake);
    EXPECT_TRUE(lens->GetTransform()->LocalPosition().Equals({1, 2, 3}));

    // Without a loop it ends by itself, at rest.
    const auto once = lens->AddComponent<MonoCameraShakeComponent>();
    request.Loop = false;
    once->BeginShake(request);
    EXPECT_TRUE(RunUntil([&] { return !once->Enable; }, 50));
    EXPECT_TRUE(lens->GetTransform()->LocalPosition().Equals({1, 2, 3}));
}

// The shake runs on the real-time clock; what it is handed each frame is the scaled frame time in whole milliseconds,
// which a hot fix that hooks the step sees.
TEST_F(BehaviourTest, AnInterfaceShakeHandsOnTheFrameTimeCutToWholeMilliseconds) {
    ScriptFixture lua;
    ASSERT_TRUE(
        lua.Run("given = -1 Hooks.Before('RUDavado.UEShakeAlgorithmNew.Update', function(_, ms) given = ms end)"));
    const Handle<SceneObject> lens = SceneObject::Create("Lens");
    const auto shake = lens->AddComponent<MonoCameraShakeComponent>();
    shake->BeginShake({.MaxTime = 100000, .PeriodTime = 10, .ShakeMode = CameraShakeType::UpAndDown, .Amplitude = 1});
    // Frames of 16.7 ms and of 0.4 ms.
    for (const auto& [scale, milliseconds] : {std::pair(0.835f, 16), {0.02f, 0}}) {
        Time::Scale(scale);
        RunFrames(2);
        EXPECT_EQ(lua.Eval<double>("given"), milliseconds) << Time::Delta();
    }
    Time::Scale(1);
}

TEST_F(BehaviourTest, AnInterfaceShakeSwitchedOffLeavesItsObjectWhereItIs) {
    const Handle<SceneObject> lens = SceneObject::Create("Lens");
    lens->GetTransform()->LocalPosition({1, 2, 3});
    const auto shake = lens->AddComponent<MonoCameraShakeComponent>();
    RunFrames();
    shake->BeginShake({.MaxTime = 1000, .PeriodTime = 100, .ShakeMode = CameraShakeType::UpAndDown, .Amplitude = 0.5f});
    RunFrames();
    ASSERT_THAT(lens->GetTransform()->LocalPosition(), IsAt(1, 2.5f, 3));
    // Switched off, it leaves its object where it is.
    shake->Enable = false;
    RunFrames(8);
    EXPECT_THAT(lens->GetTransform()->LocalPosition(), IsAt(1, 2.5f, 3));
    EXPECT_FALSE(shake->Enable);
}

TEST_F(BehaviourTest, TheLineAnimatorTurnsAndSwingsOnlyWhatItAnimates) {
    const Handle<SceneObject> line = SceneObject::Create("Line");
    line->GetTransform()->LocalPosition({1, 2, 3});
    const auto animator = line->AddComponent<UELineRendererAnimator>();
    animator->rotationAni.y.animate = true;
    animator->scaleAni.x = {.animate = true, .playMode = aPlayMode::PingPong, .valMin = 1, .valMax = 3, .speed = 5};
    // A swing that sets nothing else goes from 0 to 90 at 5 radians a second.
    animator->scaleAni.z = {.animate = true, .playMode = aPlayMode::PingPong};
    RunFrames();
    const float before = line->GetTransform()->EulerAngles().y;
    RunFrames(10);
    // Five units of 50 degrees a second, for a fifth of a second.
    EXPECT_NEAR(Math::DeltaAngle(before, line->GetTransform()->EulerAngles().y), 50, 0.01f);
    const auto swing = static_cast<float>(std::sin(Time::GameSeconds() * 5) + 1);
    EXPECT_NEAR(line->GetTransform()->LocalScale().x, 1 + swing, 1e-4f);
    EXPECT_EQ(line->GetTransform()->LocalScale().y, 1);
    EXPECT_NEAR(line->GetTransform()->LocalScale().z, swing * 45, 1e-3f);

    // Nothing animates the position, so others may move it.
    line->GetTransform()->LocalPosition({4, 5, 6});
    RunFrames();
    EXPECT_THAT(line->GetTransform()->LocalPosition(), IsAt(4, 5, 6));
}

TEST_F(BehaviourTest, TheLineAnimatorMovesUnderItsParentAndTurnsInTheWorldFromWhereItStood) {
    const Handle<Transform> holder = SceneObject::Create("Holder")->GetTransform();
    holder->Position({10, 0, 0});
    holder->EulerAngles({0, 90, 0});
    const Handle<Transform> line = SceneObject::Create("Line")->GetTransform();
    line->SetParent(holder);
    line->LocalPosition({1, 2, 3});
    line->EulerAngles({20, 0, 0});
    const auto animator = line->GetSceneObject()->AddComponent<UELineRendererAnimator>();
    // Only along z: two metres a second. About y: a unit of 50 degrees a second.
    animator->positionAni.z = {.animate = true, .speed = 2};
    animator->rotationAni.y = {.animate = true, .speed = 1};
    for (const int frames : {1, 10}) {
        SCOPED_TRACE(frames);
        RunFrames(frames == 1 ? 1 : 9);
        const auto seconds = static_cast<float>(frames * kFrameSeconds);
        EXPECT_THAT(line->LocalPosition(), IsNear(Vector3(1, 2, 3 + 2 * seconds), 1e-4f));
        EXPECT_NEAR(line->EulerAngles().x, 20, 1e-3f);
        EXPECT_NEAR(Math::DeltaAngle(0, line->EulerAngles().y), 50 * seconds, 1e-2f);
    }
}

TEST_F(BehaviourTest, AnEffectWithoutALifetimeOfItsOwnEndsAfterTwoSeconds) {
    AddContent("Effect/Glow.template", R"({"name": "Glow", "components": [{"class": "UEEffectSetting"}]})");
    const Ref<UEEffect> effect = UEEffectParam("Assets&Resources&Effect&Glow.template").AddSceneEffect();
    ASSERT_TRUE(RunUntil([&] { return effect->IsLoaded(); }));
    RunSeconds(1.8);
    EXPECT_EQ(Shown("Glow").Count(), 1);
    RunSeconds(0.4);
    EXPECT_TRUE(Shown("Glow").empty());
}

TEST_F(BehaviourTest, AFlipbookKeepsItsStylesOrderAndItsPace) {
    const auto material = New<Material>(Shader::Find(Shader::kUnlit));
    const auto sheet = SceneObject::Create("Sheet");
    sheet->AddComponent<MeshRenderer>()->SharedMaterial(material);
    const auto flipbook = sheet->AddComponent<ChangeSpriteUVAnim>();
    flipbook->countX = 4;
    flipbook->countY = 1;
    const auto cell = [&] { return Math::RoundToInt(material->GetTextureOffset("_MainTex").x * 4); };
    const auto cells = [&](int frames) {
        List<int> shown;
        for (int frame = 0; frame < frames; ++frame) {
            RunFrames();
            shown.Add(cell());
        }
        return shown;
    };

    // By default a cell shows for a little over half a second.
    EXPECT_THAT(cells(24), testing::Each(0));
    EXPECT_EQ(cells(3).back(), 1);

    // A frame time of 0 shows a new cell in every frame.
    flipbook->_ainmDeltaTime = 0;
    flipbook->_style = SpriteFrameAnimationBase::Style::PingPong;
    RunFrames();
    flipbook->Play();
    EXPECT_THAT(cells(13), testing::ElementsAre(0, 1, 2, 3, 3, 1, 0, 0, 2, 3, 3, 1, 0));
    flipbook->_style = SpriteFrameAnimationBase::Style::Once;
    flipbook->Play();
    EXPECT_THAT(cells(6), testing::ElementsAre(0, 1, 2, 3, 3, 3));

    // A cell waits for more than its time, and what is left over is dropped.
    flipbook->_style = SpriteFrameAnimationBase::Style::Loop;
    for (const auto& [seconds, shown] : {std::pair{kFrameSeconds, List<int>{0, 0, 1, 1, 2, 2}},
                                         std::pair{1.5 * kFrameSeconds, List<int>{0, 1, 1, 2, 2, 3}}}) {
        flipbook->_ainmDeltaTime = static_cast<float>(seconds);
        flipbook->Play();
        RunFrames();
        EXPECT_THAT(cells(6), testing::ElementsAreArray(shown)) << seconds;
    }

    // The frame time is of the game's time.
    Time::Scale(0.5f);
    flipbook->_ainmDeltaTime = static_cast<float>(kFrameSeconds / 2);
    flipbook->Play();
    RunFrames();
    EXPECT_THAT(cells(6), testing::ElementsAre(0, 0, 1, 1, 2, 2));
    Time::Scale(1);

    // Stopped, it keeps its cell in every frame.
    flipbook->Stop();
    const int kept = cell();
    EXPECT_THAT(cells(4), testing::Each(kept));

    // Enabled again, it goes on from the first cell.
    flipbook->_ainmDeltaTime = 0;
    flipbook->Play();
    EXPECT_THAT(cells(3), testing::ElementsAre(0, 1, 2));
    sheet->SetActive(false);
    sheet->SetActive(true);
    EXPECT_THAT(cells(1), testing::ElementsAre(1));
}

TEST_F(BehaviourTest, AFlipbookThatWaitsHidesOnlyTheFirstTimeAndOneNotToPlayWaitsForPlay) {
    // Well into the game, the wait counts from the enable.
    RunSeconds(0.5);
    for (const bool waits : {true, false}) {
        SCOPED_TRACE(waits);
        const auto material = New<Material>(Shader::Find(Shader::kUnlit));
        const auto sheet = SceneObject::Create("Sheet");
        sheet->SetActive(false);
        const auto renderer = sheet->AddComponent<MeshRenderer>();
        renderer->SharedMaterial(material);
        const auto flipbook = sheet->AddComponent<ChangeSpriteUVAnim>();
        flipbook->_ainmDeltaTime = 0;
        flipbook->_isDelay = waits;
        flipbook->_aniDelayTime = 0.1f;
        flipbook->playAutomatically = waits;
        sheet->SetActive(true);
        RunFrames(2);
        EXPECT_EQ(renderer->Enabled(), !waits);
        RunSeconds(0.1);
        EXPECT_TRUE(renderer->Enabled());
        // Without playing by itself, the sheet shows its first cell until it is played.
        EXPECT_EQ(material->GetTextureOffset("_MainTex") != Vector2(0, 0.5f), waits);
        sheet->SetActive(false);
        sheet->SetActive(true);
        EXPECT_TRUE(renderer->Enabled()) << "only once";
    }
}

TEST_F(BehaviourTest, AFlipbookNeverPlayedTurnsAtOnceAndOneWithoutASheetSaysSo) {
    // A ping-pong that was never played starts backwards: it turns at once and holds its first cell.
    const auto material = New<Material>(Shader::Find(Shader::kUnlit));
    const auto sheet = SceneObject::Create("Sheet");
    const auto renderer = sheet->AddComponent<MeshRenderer>();
    renderer->SharedMaterial(material);
    const auto flipbook = sheet->AddComponent<ChangeSpriteUVAnim>();
    flipbook->countX = 4;
    flipbook->countY = 1;
    flipbook->_ainmDeltaTime = 0;
    flipbook->_style = SpriteFrameAnimationBase::Style::PingPong;
    List<int> shown;
    for (int frame = 0; frame < 5; ++frame) {
        RunFrames();
        shown.Add(Math::RoundToInt(material->GetTextureOffset("_MainTex").x * 4));
    }
    EXPECT_THAT(shown, testing::ElementsAre(0, 2, 3, 3, 1));

    // Without its material, a step says so and changes nothing.
    renderer->SharedMaterial(nullptr);
    RunFrames();
    EXPECT_EQ(log.Count("renderer == null || renderer.sharedMaterial == null"), 1);
    log.Clear();

    // Without a renderer, it says so once, and then every frame that it has no frames.
    SceneObject::Create("Bare")->AddComponent<ChangeSpriteUVAnim>();
    RunFrames(3);
    EXPECT_EQ(log.Count("renderer == null || renderer.sharedMaterial == null || "
                        "renderer.sharedMaterial.mainTextureScale == null"),
              1);
    EXPECT_EQ(log.Count("Method Init() hasn't called !"), 3);
    log.Clear();
}

/// A holder, still inactive, whose delay of `seconds` shows its child "Late", after an empty entry if asked.
struct DelayedChild {
    explicit DelayedChild(float seconds, bool emptyEntryFirst = false) {
        late->GetTransform()->SetParent(holder->GetTransform());
        holder->SetActive(false);
        const auto delay = holder->AddComponent<DelayPlayEffect>();
        delay->time = seconds;
        delay->effects =
            emptyEntryFirst ? List<Handle<SceneObject>>{Handle<SceneObject>(), late} : List<Handle<SceneObject>>{late};
    }

    const Handle<SceneObject> holder = SceneObject::Create("Holder");
    const Handle<SceneObject> late = SceneObject::Create("Late");
};

TEST_F(BehaviourTest, ADelayOfOneFrameShowsItsObjectsOnTheFirstFrame) {
    const auto [holder, late] = DelayedChild(static_cast<float>(kFrameSeconds));
    holder->SetActive(true);
    EXPECT_FALSE(late->ActiveSelf());
    RunFrames();
    EXPECT_TRUE(late->ActiveSelf());
}

TEST_F(BehaviourTest, ADelayCountsGameTimeSkipsEmptyEntriesAndThenLeavesItsObjectsAlone) {
    const auto [holder, late] = DelayedChild(0.2f, true);
    // At half speed, a delay of 0.2 s takes 0.4 s.
    Time::Scale(0.5f);
    holder->SetActive(true);
    RunSeconds(0.3);
    EXPECT_FALSE(late->ActiveSelf());
    RunSeconds(0.2);
    EXPECT_TRUE(late->ActiveSelf());
    Time::Scale(1);
    // Once they are on, switching them is up to others.
    late->SetActive(false);
    RunFrames();
    EXPECT_FALSE(late->ActiveSelf());
    EXPECT_EQ(log.Errors(), "");

    // A particle scaler only holds settings; a template that sets none gets these.
    const auto scaler = holder->AddComponent<ParticleScaler>();
    EXPECT_EQ(scaler->particleScale, 1.f);
    EXPECT_TRUE(scaler->alsoScaleGameobject);
}

/// Steps `shake` a frame at a time and answers how far its lens, at rest at (1, 2, 3), is off along `axis`.
List<float> ShakeOffsets(UEShakeAlgorithmNew& shake, const Handle<SceneObject>& lens, int axis, int frames) {
    List<float> seen;
    for (int frame = 0; frame < frames; ++frame) {
        FrameLoop::RunFrame();
        shake.Update(0);
        seen.Add(lens->GetTransform()->LocalPosition()[axis] - Vector3(1, 2, 3)[axis]);
    }
    return seen;
}

TEST_F(BehaviourTest, AShakeStepsBySquaresWeakensAndEndsAtItsRest) {
    const Handle<SceneObject> lens = SceneObject::Create("Lens");
    lens->GetTransform()->LocalPosition({1, 2, 3});
    const auto shake = New<UEShakeAlgorithmNew>();
    shake->SetShakeObj(lens);
    // Frames are 20 ms apart, so a period of 30 ms holds each step for two frames.
    const auto offsets = [&](int axis, int frames) { return ShakeOffsets(*shake, lens, axis, frames); };
    const struct {
        CameraShakeType mode;
        int axis;
        float amplitude;
        float weakening;
        uint32_t milliseconds;
        List<float> seen;
    } cases[] = {
        {CameraShakeType::UpAndDown, 1, 0.75f, 0.25f, 1000, {0.75f, 0.75f, -0.5f, -0.5f, 0.25f, 0.25f, 0, 0}},
        {CameraShakeType::LeftAndRight, 0, 0.5f, 0, 90, {0.5f, 0.5f, -0.5f, -0.5f, 0, 0}},
        {CameraShakeType::ForwordAndBack, 2, 0.5f, 0, 90, {0.5f, 0.5f, -0.5f, -0.5f, 0, 0}},
    };
    for (const auto& [mode, axis, amplitude, weakening, milliseconds, seen] : cases) {
        SCOPED_TRACE(static_cast<int>(mode));
        shake->OnResetClass();
        shake->SetShakeObj(lens);
        shake->BeginShake({.MaxTime = milliseconds,
                           .PeriodTime = 30,
                           .ShakeMode = mode,
                           .Amplitude = amplitude,
                           .WeakValue = weakening});
        EXPECT_THAT(offsets(axis, seen.Count()), testing::Pointwise(testing::FloatEq(), seen));
        EXPECT_FALSE(shake->Enable());
        EXPECT_THAT(lens->GetTransform()->LocalPosition(), IsAt(1, 2, 3));
    }

    // Started again midway, it starts from its rest at full strength, and goes on the way it was to go.
    const UEShakeParam upAndDown = {.MaxTime = 1000,
                                    .PeriodTime = 30,
                                    .ShakeMode = CameraShakeType::UpAndDown,
                                    .Amplitude = 0.75f,
                                    .WeakValue = 0.25f};
    shake->OnResetClass();
    shake->SetShakeObj(lens);
    shake->BeginShake(upAndDown);
    offsets(1, 1);
    shake->BeginShake(upAndDown);
    EXPECT_THAT(offsets(1, 3), testing::Pointwise(testing::FloatEq(), List<float>{-0.75f, -0.75f, 0.5f}));
    // Given back to the pool, it starts upwards again.
    shake->StopShake();
    shake->OnResetClass();
    shake->SetShakeObj(lens);
    shake->BeginShake(upAndDown);
    EXPECT_THAT(offsets(1, 1), testing::ElementsAre(0.75f));
    // Switched on again after its end, it is at full strength.
    EXPECT_THAT(offsets(1, 6),
                testing::Pointwise(testing::FloatEq(), List<float>{0.75f, -0.5f, -0.5f, 0.25f, 0.25f, 0}));
    EXPECT_FALSE(shake->Enable());
    shake->Enable(true);
    EXPECT_THAT(offsets(1, 1), testing::ElementsAre(0.75f));
    // It keeps to real time, also once the game has been paused for a second.
    Time::Scale(0);
    RunFrames(50);
    shake->BeginShake(upAndDown);
    EXPECT_THAT(offsets(1, 2), testing::Each(testing::FloatEq(-0.75f)));
    Time::Scale(1);

    // At random, each axis moves either way within the amplitude.
    shake->StopShake();
    shake->OnResetClass();
    shake->SetShakeObj(lens);
    shake->BeginShake({.MaxTime = 1000, .PeriodTime = 30, .ShakeMode = CameraShakeType::Random, .Amplitude = 0.5f});
    float least = 1;
    for (const int axis : {0, 1, 2}) {
        for (int step = 0; step < 4; ++step) {
            const float offset = offsets(axis, 1)[0];
            EXPECT_LE(std::abs(offset), 0.5f);
            least = std::min(least, offset);
        }
    }
    EXPECT_LT(least, 0);
}

/// A clock of exact eighths of a second, so that a shake's times meet its bounds to the millisecond.
class ShakeTest : public HostTest {
protected:
    ShakeTest() {
        Time::Reset();
        Time::UseSteppedClock(0.125);
        lens->GetTransform()->LocalPosition({1, 2, 3});
        shake->SetShakeObj(lens);
    }

    /// The offsets from (1, 2, 3) along `axis` in the next frames.
    List<float> Offsets(int axis, int frames) { return ShakeOffsets(*shake, lens, axis, frames); }

    const Handle<SceneObject> lens = SceneObject::Create("Lens");
    const Ref<UEShakeAlgorithmNew> shake = New<UEShakeAlgorithmNew>();
};

TEST_F(ShakeTest, AStepWaitsForMoreThanItsPeriodAndTheShakeEndsOnceItsTimeIsReached) {
    // Frames are 125 ms apart.
    const struct {
        uint32_t period;
        uint32_t milliseconds;
        List<float> seen;
    } cases[] = {
        {125, 500, {0.5f, 0.5f, -0.5f, 0, 0}},
        {124, 500, {0.5f, -0.5f, 0.5f, 0, 0}},
        {125, 501, {0.5f, 0.5f, -0.5f, -0.5f, 0}},
    };
    for (const auto& [period, milliseconds, seen] : cases) {
        SCOPED_TRACE(testing::Message() << period << " ms steps for " << milliseconds << " ms");
        shake->OnResetClass();
        shake->SetShakeObj(lens);
        shake->BeginShake({.MaxTime = milliseconds,
                           .PeriodTime = period,
                           .ShakeMode = CameraShakeType::UpAndDown,
                           .Amplitude = 0.5f});
        EXPECT_THAT(Offsets(1, seen.Count()), testing::Pointwise(testing::FloatEq(), seen));
        EXPECT_FALSE(shake->Enable());
    }
}

TEST_F(ShakeTest, ARandomStepAlsoTurnsTheNextWayAndANewShakeStartsFromNoOffset) {
    const UEShakeParam upAndDown = {
        .MaxTime = 10000, .PeriodTime = 100, .ShakeMode = CameraShakeType::UpAndDown, .Amplitude = 0.5f};
    shake->BeginShake({.MaxTime = 10000, .PeriodTime = 100, .ShakeMode = CameraShakeType::Random, .Amplitude = 0.5f});
    Offsets(0, 1);
    ASSERT_FALSE(lens->GetTransform()->LocalPosition().Equals({1, 2, 3}));
    // One random step went first, so this one starts downwards, and only up and down.
    shake->BeginShake(upAndDown);
    Offsets(1, 1);
    EXPECT_THAT(lens->GetTransform()->LocalPosition(), IsAt(1, 1.5f, 3));
}

TEST_F(ShakeTest, AShakeThatWasStoppedPooledOrSwitchedOffMovesNothing) {
    const UEShakeParam upAndDown = {
        .MaxTime = 10000, .PeriodTime = 100, .ShakeMode = CameraShakeType::UpAndDown, .Amplitude = 0.5f};
    // Switched off, it is ticked in vain.
    shake->BeginShake(upAndDown);
    Offsets(1, 1);
    shake->Enable(false);
    EXPECT_THAT(Offsets(1, 3), testing::Each(0.f));

    // Stopped, it has forgotten its object.
    shake->BeginShake(upAndDown);
    Offsets(1, 1);
    shake->StopShake();
    shake->Enable(true);
    EXPECT_THAT(Offsets(1, 3), testing::Each(0.f));
    EXPECT_TRUE(shake->Enable());

    // Pooled while it shook, it leaves that object as it is and shakes the next one about its own place.
    shake->OnResetClass();
    shake->SetShakeObj(lens);
    shake->BeginShake(upAndDown);
    Offsets(1, 1);
    shake->OnResetClass();
    EXPECT_FALSE(shake->Enable());
    EXPECT_THAT(lens->GetTransform()->LocalPosition(), IsAt(1, 2.5f, 3));
    const Handle<SceneObject> other = SceneObject::Create("Other");
    other->GetTransform()->LocalPosition({5, 5, 5});
    shake->SetShakeObj(other);
    shake->BeginShake(upAndDown);
    RunFrames();
    shake->Update(0);
    EXPECT_THAT(other->GetTransform()->LocalPosition(), IsAt(5, 5.5f, 5));
    EXPECT_THAT(lens->GetTransform()->LocalPosition(), IsAt(1, 2.5f, 3));

    // Without an object it runs its course and touches nothing.
    const auto unbound = New<UEShakeAlgorithmNew>();
    unbound->BeginShake({.MaxTime = 300, .PeriodTime = 100, .ShakeMode = CameraShakeType::Random, .Amplitude = 1});
    for (int frame = 0; frame < 4; ++frame) {
        RunFrames();
        unbound->Update(0);
    }
    EXPECT_FALSE(unbound->Enable());
    unbound->StopShake();
    EXPECT_THAT(lens->GetTransform()->LocalPosition(), IsAt(1, 2.5f, 3));
}

} // namespace
