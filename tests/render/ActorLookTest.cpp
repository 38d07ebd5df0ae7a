#include "client/RUDavadoUtil.h"
#include "host/render/Environment.h"
#include "host/render/RenderTexture.h"
#include "model/UEEntityModel.h"
#include "model/animation/UEAnimationParam.h"
#include "render/camera/UECamera.h"
#include "render/material/MaterialParam.h"
#include "render/shadow/UEShadowManager.h"
#include "resource/UEAsset.h"
#include "resource/UEResourceMan.h"
#include "resource/builtin/UEEditAssetMan.h"
#include "scene/UEScene.h"
#include "scene/environment/UELightMan.h"
#include "support/ActorTest.h"
#include "support/RenderTest.h"
#include "support/ScriptFixture.h"

using namespace RUDavado;
using namespace Testing;

namespace {

/// Heroes on a white floor, under white ambient light.
class ActorLookTest : public ActorTest {
protected:
    ActorLookTest() {
        Environment::current.ambientLight = Color::White();
        const auto floor = SceneObject::Create("Floor")->AddComponent<MeshRenderer>();
        floor->mesh = Mesh::Quad();
        floor->SharedMaterial(New<Material>(Shader::Find("Davado/Scene")));
        floor->GetTransform()->EulerAngles({90, 0, 0});
        floor->GetTransform()->LocalScale({40, 40, 1});
    }
    ~ActorLookTest() override { Environment::current = {}; }

    static void UseCharacterShader(UEActorEntity& actor) {
        for (const Handle<Renderer>& renderer : actor.GetActiveRenderer(true, true)) {
            for (const Ref<Material>& material : renderer->materials) {
                material->CurrentShader(Shader::Find("Davado/Character"));
                // The hero is flat, and seen from behind.
                material->SetInt("_Cull", 0);
            }
        }
    }

    Ref<UEActorEntity> LoadCaster(const Vector3& position) {
        const Ref<UEActorEntity> actor = LoadActor(Hero::kModel, position);
        UseCharacterShader(*actor);
        actor->HasShadow(true);
        return actor;
    }

    /// At the low level, eleven casters seen from above, under a sun: the farthest come first (-7, 6, -5 and so on
    /// down to -1 along x), then four on the axis; the nearest of all is the seventh.
    List<Ref<UEActorEntity>> EnterWithElevenCasters() {
        LookFrom({0, 20, -4});
        RUDavadoUtil::SetShadowLvBySetting(1);
        List<Ref<UEActorEntity>> crowd;
        for (int distance = 7; distance > 0; --distance)
            crowd.Add(LoadCaster({static_cast<float>(distance % 2 ? -distance : distance), 0, 0}));
        for (const float z : {-3.0f, 3.0f, -1.5f, 6.0f})
            crowd.Add(LoadCaster({0, 0, z}));
        EnterUnderSun({0, -1, 1});
        return crowd;
    }

    /// Shadows follow the scene's sun from frame to frame.
    void EnterUnderSun(const Vector3& direction) const {
        RUDavadoRoot::Scene()->LightMan()->SunDir(direction);
        shadows->OnEnterScene(direction, true);
    }

    /// A flat receiver of half a metre, facing up.
    static void PlaceTile(const Vector3& position) {
        const auto plate = SceneObject::Create("Tile")->AddComponent<MeshRenderer>();
        plate->mesh = Mesh::Quad();
        plate->SharedMaterial(New<Material>(Shader::Find("Davado/Scene")));
        plate->GetTransform()->Position(position);
        plate->GetTransform()->EulerAngles({90, 0, 0});
        plate->GetTransform()->LocalScale({0.5f, 0.5f, 1});
    }

    static void LookFrom(const Vector3& eye) {
        RUDavadoRoot::UECamera()->MainPosition(eye);
        RUDavadoRoot::UECamera()->GetCameraMainTransform()->LookAt({0, 0, 1});
    }

    static Color32 PixelAt(const Picture& picture, const Vector3& point) {
        return PixelShowing(picture, *RUDavadoRoot::UECamera()->Camera(), point);
    }

    /// Casters count from the frame after they were first seen.
    static Picture Settle() {
        RunFrames(2);
        return TestScreen::Draw();
    }

    const TestScreen screen{256, 256};
    const Ref<UEShadowManager> shadows = UEShadowManager::GetInstance();
};

TEST_F(ActorLookTest, AShadowFallsAwayFromTheSunFollowsThePoseAndGoesWithItsCaster) {
    LookFrom({0, 8, -4});
    EnterUnderSun({1, -1, 1});
    const Ref<UEActorEntity> hero = LoadCaster({});
    const Vector3 torsoShadow(1.25f, 0, 1.25f);
    const Picture standing = Settle();
    EXPECT_THAT(PixelAt(standing, torsoShadow), Shows(Color::Gray()));
    EXPECT_THAT(PixelAt(standing, {-1.25f, 0, -1.25f}), Shows(Color::White()));
    EXPECT_THAT(PixelAt(standing, {0, 1.25f, 0}), Shows(Color::Red())) << "the caster is in its own shadow";

    UEAnimationParam lean("right");
    lean.ClipPathNameHash = RUDavadoUtil::GetStringHashCode("right");
    ASSERT_TRUE(hero->PlayActionAnimation(lean));
    RunSeconds(0.3);
    const Picture leaning = Settle();
    EXPECT_THAT(PixelAt(leaning, torsoShadow), Shows(Color::White()));
    EXPECT_THAT(PixelAt(leaning, {1.75f, 0, 1.25f}), Shows(Color::Gray()));

    EnterUnderSun({-1, -1, 1});
    EXPECT_THAT(PixelAt(Settle(), {-0.75f, 0, 1.25f}), Shows(Color::Gray()));

    // A dissolve that has ended no longer marks its actor.
    hero->ModelDissolve(1, 0, 100, 100, true);
    ASSERT_TRUE(hero->IsDissolving);
    ASSERT_TRUE(RunUntil([&] { return !hero->IsDissolving; }, 30));
    hero->ModelDissolve(1, 0, 9000, 9000, false);
    EXPECT_EQ(CountPixels(Settle(), Shows(Color::Gray(), 1)), 0);
    RUDavadoUtil::CacheEntity(hero);
    EXPECT_FALSE(hero->IsDissolving);
    EXPECT_EQ(CountPixels(Settle(), Shows(Color::Gray(), 1)), 0);
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(ActorLookTest, ATileJustOnTheSunsSideOfTheCasterTakesItsShadowToo) {
    LookFrom({0, 8, -4});
    EnterUnderSun({1, -1, 1});
    const Ref<UEActorEntity> hero = LoadCaster({});
    // Between the sun and the torso, past the hero's own reach but within the projection's margin towards the sun.
    const Vector3 tile = Vector3(0, 1.25f, 0) - Vector3(1, -1, 1).Normalized() * 3.5f;
    PlaceTile(tile);
    EXPECT_THAT(PixelAt(Settle(), tile), Shows(Color::Gray()));
}

// With small tiles in place of the floor, the projection is seen to reach three metres past the casters' box away from
// the sun; the box reaches as far along the light as each part's largest half size.
TEST_F(ActorLookTest, ATileJustInsideTheFarSideOfTheProjectionTakesTheShadow) {
    SceneObject::Find("Floor")->SetActive(false);
    LookFrom({0, 8, -4});
    const Vector3 sun = Vector3(1, -1, 1).Normalized();
    EnterUnderSun(sun);
    const Ref<UEActorEntity> hero = LoadCaster({});
    Settle();
    float farthest = -Math::MaxFloat;
    for (const Handle<Renderer>& part : hero->GetActiveRenderer(true, false)) {
        const Bounds bounds = part->WorldBounds();
        const float reach = std::max({bounds.extents.x, bounds.extents.y, bounds.extents.z});
        farthest = std::max(farthest, Vector3::Dot(bounds.center, sun) + reach);
    }
    // Behind the torso, as seen from the sun, with its nearest edge 0.4 m within the far side.
    const Vector3 torso(0, 1.25f, 0);
    const Vector3 tile = torso + sun * (farthest + 2.6f - Vector3::Dot(torso, sun));
    PlaceTile(tile);
    EXPECT_THAT(PixelAt(Settle(), tile), Shows(Color::Gray())) << tile.ToString();
}

// The projection is as wide as the casters' box: two casters apart across the light each shadow a small tile.
TEST_F(ActorLookTest, TilesUnderTwoCastersApartAcrossTheLightBothTakeTheirShadows) {
    SceneObject::Find("Floor")->SetActive(false);
    LookFrom({0, 8, -4});
    EnterUnderSun({1, -1, 1});
    const Ref<UEActorEntity> left = LoadCaster({-2, 0, 0});
    const Ref<UEActorEntity> right = LoadCaster({2, 0, 0});
    // Where each torso's shadow falls on the ground.
    const Vector3 onLeft(-0.75f, 0, 1.25f), onRight(3.25f, 0, 1.25f);
    PlaceTile(onLeft);
    PlaceTile(onRight);
    const Picture frame = Settle();
    EXPECT_THAT(PixelAt(frame, onLeft), Shows(Color::Gray()));
    EXPECT_THAT(PixelAt(frame, onRight), Shows(Color::Gray()));
}

TEST_F(ActorLookTest, ACasterThatNoCameraDrawsCastsNothing) {
    LookFrom({0, 8, -4});
    EnterUnderSun({-1.5f, -1, 1.5f});
    // Beyond the right of the camera's view, with its shadow falling into it.
    const Ref<UEActorEntity> hero = LoadCaster({5.5f, 0, 0});
    const Picture unseen = Settle();
    EXPECT_THAT(PixelAt(unseen, {3.625f, 0, 1.875f}), Shows(Color::White()));
    hero->Position({1, 0, 0});
    const Picture seen = Settle();
    TestScreen::Save(seen, "shadow-caster-seen");
    EXPECT_THAT(PixelAt(seen, {-0.875f, 0, 1.875f}), Shows(Color::Gray())) << "seen, it casts";
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(ActorLookTest, AtTheLowLevelTheNearestTenCastOnceSorted) {
    const List<Ref<UEActorEntity>> crowd = EnterWithElevenCasters();
    const auto casts = [&](int index) {
        return PixelAt(Settle(), crowd[index]->Position() + Vector3(0, 0, 1.3f)).g < 200;
    };

    EXPECT_TRUE(casts(0));
    EXPECT_FALSE(casts(10));
    RunSeconds(1);
    EXPECT_FALSE(casts(0));
    EXPECT_TRUE(casts(10));
}

TEST_F(ActorLookTest, AtTheHighLevelTheNearestTwentyCastOnceSorted) {
    LookFrom({0, 20, -4});
    // The farthest comes first; the others stand in three rows.
    List<Ref<UEActorEntity>> crowd = {LoadCaster({7.5f, 0, 5})};
    for (const float z : {-3.0f, 1.5f, 5.0f}) {
        for (int x = -6; x <= (z == 5 ? 4 : 6); x += 2)
            crowd.Add(LoadCaster({static_cast<float>(x), 0, z}));
    }
    ASSERT_EQ(crowd.Count(), 21);
    shadows->SetShadowLv(ShadowLv::REALTIME_HIGH);
    EnterUnderSun({0, -1, 1});
    // How many cast, and whether the farthest is among them.
    const auto casting = [&] {
        const Picture picture = Settle();
        const auto casts = [&](const Ref<UEActorEntity>& actor) {
            return PixelAt(picture, actor->Position() + Vector3(0, 0, 1.3f)).g < 200;
        };
        return std::pair(static_cast<int>(std::ranges::count_if(crowd, casts)), casts(crowd[0]));
    };
    EXPECT_EQ(casting(), std::pair(20, true));
    RunSeconds(1);
    EXPECT_EQ(casting(), std::pair(20, false));
}

TEST_F(ActorLookTest, ARecordLeftEmptySortsAfterTheCasters) {
    const List<Ref<UEActorEntity>> crowd = EnterWithElevenCasters();
    const auto casts = [&](int index) {
        return PixelAt(TestScreen::Draw(), crowd[index]->Position() + Vector3(0, 0, 1.3f)).g < 200;
    };
    RunFrames(2);
    ASSERT_TRUE(casts(0));

    // Each look is a frame. The first that no longer shows the farthest is the frame of the sort.
    Time::UseSteppedClock(0.3);
    for (int frame = 0; frame < 8 && casts(0); ++frame) {
    }
    ASSERT_FALSE(casts(0));
    // Pooled just before the next sort, the nearest leaves an empty record that takes none of the ten places.
    RunFrames(2);
    RUDavadoUtil::CacheEntity(crowd[6]);
    EXPECT_TRUE(casts(0));
}

/// One of the nearest ten stops showing its shadow, after the sort that left the farthest out.
class CasterThatStopsShowingTest : public ActorLookTest, public testing::WithParamInterface<const char*> {};

TEST_P(CasterThatStopsShowingTest, GivesItsPlaceToTheNextNearest) {
    const List<Ref<UEActorEntity>> crowd = EnterWithElevenCasters();
    const auto casts = [&](int index) {
        return PixelAt(Settle(), crowd[index]->Position() + Vector3(0, 0, 1.3f)).g < 200;
    };
    RunSeconds(1);
    ASSERT_FALSE(casts(0));

    const std::string how = GetParam();
    if (how == "hidden")
        crowd[6]->Visible(false); // the flag alone: its model is still drawn
    else
        crowd[6]->ModelDissolve(1, 0, 9000, 9000, false);
    EXPECT_FALSE(casts(6));
    EXPECT_TRUE(casts(0));
}

INSTANTIATE_TEST_SUITE_P(Ways, CasterThatStopsShowingTest, testing::Values("hidden", "dissolving"));

TEST_F(ActorLookTest, ACasterCastsNoMoreOnceThePlayerIsOutOfReach) {
    LookFrom({0, 8, -4});
    EnterUnderSun({1, -1, 1});
    const Ref<UEActorEntity> hero = LoadCaster({});
    const Vector3 torsoShadow(1.25f, 0, 1.25f);
    ASSERT_THAT(PixelAt(Settle(), torsoShadow), Shows(Color::Gray()));

    // Just beyond the high level's 15.
    const Vector3 before = std::exchange(RUDavadoRoot::HostPlayerPos, {15.1f, 0, 0});
    const Picture away = Settle();
    RUDavadoRoot::HostPlayerPos = before;
    EXPECT_THAT(PixelAt(away, torsoShadow), Shows(Color::White()));
    EXPECT_THAT(PixelAt(away, {0, 1.25f, 0}), Shows(Color::Red()));
}

TEST_F(ActorLookTest, LevelsOutsideTheTableTakeTheNearestRow) {
    shadows->SetShadowLv(static_cast<ShadowLv>(3));
    ASSERT_TRUE(shadows->GetShadowRT());
    EXPECT_EQ(shadows->GetShadowRT()->Width(), 2048);
    EXPECT_EQ(UEShadowManager::CurShowShadowRadiusSqr, 225);
    shadows->SetShadowLv(static_cast<ShadowLv>(-1));
    EXPECT_FALSE(shadows->GetShadowRT());
}

TEST_F(ActorLookTest, ScriptsDriveTheShadowsOfACaster) {
    LookFrom({0, 8, -4});
    RUDavadoRoot::Scene()->LightMan()->SunDir({1, -1, 1});
    const Ref<UEActorEntity> hero = LoadCaster({});
    const Vector3 torsoShadow(1.25f, 0, 1.25f);
    ScriptFixture lua;
    lua.Set("hero", hero);
    ASSERT_TRUE(lua.Run(R"(
        shadows = RUDavado.UEShadowManager.GetInstance()
        shadows:SetShadowLv(RUDavado.ShadowLv.REALTIME_LOW)
        assert(shadows:GetShadowLv() == RUDavado.ShadowLv.REALTIME_LOW and shadows:GetShadowRT().Width == 1024)
        assert(shadows:GetShadowRT().DepthBits == 0)
        shadows:SetShadowLv(RUDavado.ShadowLv.REALTIME_HIGH)
        assert(shadows:GetShadowRT().Width == 2048)
        shadows:SetShadowLv(RUDavado.ShadowLv.REALTIME_LOW)
        assert(shadows:GetShadowRT().Width == 1024)
        assert(RUDavado.UEShadowManager.CurShowShadowRadiusSqr == 100)
        RUDavado.UEShadowManager.ShowShadowRadius = 12
        assert(math.abs(RUDavado.UEShadowManager.CurShowShadowRadiusSqr - 144) < 1e-3)
        assert(shadows.BiasMatrix.m00 == 0.5 and shadows.BiasMatrix.m03 == 0.5)
        shadows:OnEnterScene(Host.Vector3(1, -1, 1), false)
        assert(not shadows:IsShowShadow())
        shadows:OnEnterScene(Host.Vector3(1, -1, 1), true)
        assert(shadows:IsShowShadow() and shadows.ProjectorMaterial)
        shadows:SetShadowReceiverMaterials({shadows.ProjectorMaterial})
        assert(shadows:GetShadowReceiverMaterials().Count == 1)
        shadows:SetShadowReceiverObjMaterial()
        shadows:LoadShadowPlaneRes("Assets&Resources&Effect&Program&Prefabs&Shadow.template")
    )"));
    const Picture cast = Settle();
    EXPECT_THAT(PixelAt(cast, torsoShadow), Shows(Color::Gray()));
    // What it holds casts too: the sword's middle.
    EXPECT_THAT(PixelAt(cast, {2, 0, 1.5f}), Shows(Color::Gray()));

    // Registered while shadows are off, it does not cast once they are on again.
    hero->HasShadow(false);
    ASSERT_TRUE(lua.Run(R"(
        shadows:RemoveShadowCaster(hero)
        shadows:SetShadowEnable(false)
        assert(not shadows:IsShowShadow())
        shadows:AddShadowCaster(hero)
    )"));
    EXPECT_THAT(PixelAt(Settle(), torsoShadow), Shows(Color::White()));
    ASSERT_TRUE(lua.Run("shadows:SetShadowEnable(true)"));
    EXPECT_THAT(PixelAt(Settle(), torsoShadow), Shows(Color::White()));
    hero->HasShadow(true);

    ASSERT_TRUE(lua.Run(R"(
        shadows:SetShadowEnable(true)
        shadows:AddShadowCaster(hero)
        shadows:OnLeaveScene()
        assert(not shadows:IsShowShadow())
        local emptied = shadows:DestroyShadowRt(shadows:GetShadowRT())
        assert(emptied == nil)
        shadows:SetShadowLv(RUDavado.ShadowLv.NONE)
        assert(shadows:GetShadowRT() == nil)
    )"));
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(ActorLookTest, EffectsCoverANewSkinAndAPooledActorTakesNoReference) {
    LookFrom({0, 1, -4});
    const auto references = [](const std::string& path) {
        const Ref<UEAsset> record = RUDavadoRoot::ResMgr()->EditAssetMan()->GetLoadedAsset(path);
        return record ? record->GetReference() : 0;
    };
    const auto shown = [](const Color& color) { return CountPixels(TestScreen::Draw(), Shows(color)); };

    // Pooled before its texture has come.
    Ref<UEActorEntity> hero = LoadCaster({});
    hero->Highlight(5, static_cast<int>(HIT_ELEMENT_TYPE::FIRE));
    RUDavadoUtil::CacheEntity(hero);
    RunFrames(5);
    EXPECT_EQ(references(HighLightParam::HuoTexPath), 0);

    hero = LoadCaster({});
    hero->Highlight(0.2f, static_cast<int>(HIT_ELEMENT_TYPE::FIRE));
    RunFrames(5);
    EXPECT_EQ(references(HighLightParam::HuoTexPath), 1);
    // A hit flashes the body, not what it holds.
    const List<Handle<Renderer>> body = hero->GetActiveRenderer(false, true);
    for (const Handle<Renderer>& part : List<Handle<Renderer>>(hero->GetActiveRenderer(true, true)))
        EXPECT_EQ(part->SharedMaterial()->IsKeywordEnabled("FLASH"), body.Contains(part)) << part->Name();
    RunSeconds(0.2);

    hero->ChangeToGray(true, false);
    hero->SetModelSkin(Hero::Asset("LongHair.template"), static_cast<int>(SkinModelType::Hair));
    RunFrames(10);
    EXPECT_EQ(shown(Color::Magenta()) + shown(Color::Red()), 0);
    hero->ChangeToGray(false, false);
    EXPECT_GT(shown(Color::Magenta()), 0);

    hero->Fade(100, false, false, true, false);
    RunSeconds(0.2);
    EXPECT_FALSE(hero->Visible());
    // Fading out what is hidden does not show it.
    hero->Fade(100, false, false, true, false);
    RunFrames(2);
    EXPECT_FALSE(hero->Visible());
    RunSeconds(0.2);
    hero->Fade(100, true, false, true, false);
    RunSeconds(0.2);
    EXPECT_GT(shown(Color::Red()), 0);
}

/// The hero seen from above and behind. Its torso is at height 1.25.
class SunShadowTest : public ActorLookTest {
protected:
    SunShadowTest() {
        LookFrom({0, 8, -4});
        EXPECT_TRUE(lua.Run("light, V = RUDavado.RUDavadoRoot.Scene.LightMan, Host.Vector3"));
    }

    /// Where the sun puts the torso's shadow on the floor.
    static Vector3 TorsoShadow() {
        const Vector3 sun = RUDavadoRoot::Scene()->LightMan()->SunDir();
        return Vector3(0, 1.25f, 0) + sun * (1.25f / -sun.y);
    }

    ScriptFixture lua;
};

TEST_F(SunShadowTest, TheShadowFollowsTheSunOfTheScene) {
    EnterUnderSun({1, -1, 1});
    const Ref<UEActorEntity> hero = LoadCaster({});
    RunFrames(2);
    EXPECT_THAT(PixelAt(TestScreen::Draw(), {1.25f, 0, 1.25f}), Shows(Color::Gray()));

    // Only the scene's sun moves; the shadow manager is not told.
    ASSERT_TRUE(lua.Run("light.SunDir = V(-1, -1, 1)"));
    RunFrames(2);
    const Picture moved = TestScreen::Draw();
    EXPECT_THAT(PixelAt(moved, {-1.25f, 0, 1.25f}), Shows(Color::Gray()));
    EXPECT_THAT(PixelAt(moved, {1.25f, 0, 1.25f}), Shows(Color::White()));

    // A turning sky takes the sun round with it, a quarter turn a second.
    Environment::current.sky = New<Material>(Shader::Find(Shader::kSky));
    ASSERT_TRUE(lua.Run("light:SetRotateSky(true, V(0, 1, 0), 90, V(0, 0, 0), 0)"));
    for (int second = 0; second < 2; ++second) {
        RunSeconds(1);
        const Picture turned = TestScreen::Draw();
        EXPECT_THAT(PixelAt(turned, TorsoShadow()), Shows(Color::Gray())) << TorsoShadow().ToString();
        EXPECT_THAT(PixelAt(turned, {-1.25f, 0, 1.25f}), Shows(Color::White()));
    }
    EXPECT_EQ(log.Errors(), "");
}

} // namespace
