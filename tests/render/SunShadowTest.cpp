/*
 * Draws the hero's shadow on a floor and reads single pixels to check that it follows the scene's
 * sun, whether that is set from C++, from Lua or by a rotating sky. A world point is projected
 * through the main camera to a pixel, which should be gray in shadow and white elsewhere.
 */
#include "client/RUDavadoUtil.h"
#include "host/render/Environment.h"
#include "render/camera/UECamera.h"
#include "render/shadow/UEShadowManager.h"
#include "scene/UEScene.h"
#include "scene/environment/UELightMan.h"
#include "support/ActorTest.h"
#include "support/RenderTest.h"
#include "support/ScriptFixture.h"

using namespace RUDavado;
using namespace Testing;

namespace {

/// The hero on a white floor under white ambient light, seen from above and behind. Its torso is at height 1.25.
class SunShadowTest : public ActorTest {
protected:
    SunShadowTest() {
        Environment::current.ambientLight = Color::White();
        const auto floor = SceneObject::Create("Floor")->AddComponent<MeshRenderer>();
        floor->mesh = Mesh::Quad();
        floor->SharedMaterial(New<Material>(Shader::Find("Davado/Scene")));
        floor->GetTransform()->EulerAngles({90, 0, 0});
        floor->GetTransform()->LocalScale({40, 40, 1});
        RUDavadoRoot::UECamera()->MainPosition({0, 8, -4});
        RUDavadoRoot::UECamera()->GetCameraMainTransform()->LookAt({0, 0, 1});
        // These Lua globals stay available to the scripts that the test runs later.
        EXPECT_TRUE(lua.Run("light, V = RUDavado.RUDavadoRoot.Scene.LightMan, Host.Vector3"));
    }
    // The environment is static state, so it is reset to keep the white light and the sky out of
    // other tests.
    ~SunShadowTest() override { Environment::current = {}; }

    Ref<UEActorEntity> LoadCaster() {
        const Ref<UEActorEntity> actor = LoadActor(Hero::kModel, {});
        for (const Handle<Renderer>& renderer : actor->GetActiveRenderer(true, true)) {
            for (const Ref<Material>& material : renderer->materials) {
                material->CurrentShader(Shader::Find("Davado/Character"));
                material->SetInt("_Cull", 0);
            }
        }
        actor->HasShadow(true);
        return actor;
    }

    /// Where the sun puts the torso's shadow on the floor.
    static Vector3 TorsoShadow() {
        // Follows the sun's ray from the torso down to height 0, which needs a sun that points
        // downwards. For (1, -1, 1) the factor is 1.25, giving (1.25, 0, 1.25). The length of the
        // direction cancels out.
        const Vector3 sun = RUDavadoRoot::Scene()->LightMan()->SunDir();
        return Vector3(0, 1.25f, 0) + sun * (1.25f / -sun.y);
    }

    static Color32 PixelAt(const Picture& picture, const Vector3& point) {
        const Vector3 pixel = RUDavadoRoot::UECamera()->Camera()->WorldToScreenPoint(point);
        // Projection gives fractional coordinates; flooring picks the pixel that contains the
        // point, which must lie in view.
        return picture.At(Math::FloorToInt(pixel.x), Math::FloorToInt(pixel.y));
    }

    const TestScreen screen{256, 256};
    ScriptFixture lua;
};

TEST_F(SunShadowTest, TheShadowFollowsTheSunOfTheScene) {
    RUDavadoRoot::Scene()->LightMan()->SunDir({1, -1, 1});
    UEShadowManager::GetInstance()->OnEnterScene({1, -1, 1}, true);
    const Ref<UEActorEntity> hero = LoadCaster();
    RunFrames(2);
    EXPECT_THAT(PixelAt(TestScreen::Draw(), {1.25f, 0, 1.25f}), Shows(Color::Gray()));

    // Only the scene's sun moves; the shadow manager is not told.
    ASSERT_TRUE(lua.Run("light.SunDir = V(-1, -1, 1)"));
    RunFrames(2);
    const Picture moved = TestScreen::Draw();
    EXPECT_THAT(PixelAt(moved, {-1.25f, 0, 1.25f}), Shows(Color::Gray()));
    // The old spot must be lit again, which shows that the shadow moved and was not merely added
    // to.
    EXPECT_THAT(PixelAt(moved, {1.25f, 0, 1.25f}), Shows(Color::White()));

    // A turning sky takes the sun round with it, a quarter turn a second.
    Environment::current.sky = New<Material>(Shader::Find(Shader::kSky));
    ASSERT_TRUE(lua.Run("light:SetRotateSky(true, V(0, 1, 0), 90, V(0, 0, 0), 0)"));
    // Turning about the y axis keeps the sun's height, so the shadow circles the hero at a
    // constant distance. After a quarter and a half turn it is away from (-1.25, 0, 1.25), which
    // must be white both times.
    for (int second = 0; second < 2; ++second) {
        RunSeconds(1);
        const Picture turned = TestScreen::Draw();
        EXPECT_THAT(PixelAt(turned, TorsoShadow()), Shows(Color::Gray())) << TorsoShadow().ToString();
        EXPECT_THAT(PixelAt(turned, {-1.25f, 0, 1.25f}), Shows(Color::White()));
    }
    EXPECT_EQ(log.Errors(), "");
}

} // namespace
