#include "client/RUDavadoUtil.h"
#include "collision/geometry/AABB.h"
#include "host/render/Environment.h"
#include "host/render/PropertyBlock.h"
#include "render/camera/UECamera.h"
#include "support/ScriptFixture.h"
#include "support/StageTest.h"

using namespace RUDavado;
using namespace Testing;

namespace {

using MainCameraTest = StageTest;

TEST_F(MainCameraTest, OrnamentsVanishBeyondTheirDistanceWhileOtherLayersStay) {
    EXPECT_EQ(MainCamera()->Camera()->cullingMask, 0x6FE0FF7F);
    const Vector3 ornament(-4, 0, 20), house(4, 0, 20);
    Place(Mesh::Cube(), Paint(Color::Red()), ornament, 2)->GetSceneObject()->Layer(25);
    Place(Mesh::Cube(), Paint(Color::Green()), house, 2)->GetSceneObject()->Layer(26);

    for (const auto& [distance, shown] : {std::pair{30.0f, true}, {10.0f, false}, {120.0f, true}, {0.0f, false}}) {
        RUDavadoUtil::SetCullBySetting(false, 0, distance, 0, 0);
        const Picture frame = Draw();
        EXPECT_THAT(PixelAt(frame, ornament), Shows(shown ? Color::Red() : Color::Black())) << distance;
        EXPECT_THAT(PixelAt(frame, house), Shows(Color::Green()));
    }
    EXPECT_EQ(MainCamera()->GetLayerCullDistances()[25], 120);
}

TEST_F(MainCameraTest, FarGeometryFadesIntoTheSky) {
    Environment::current.sky = Paint(Color::Blue(), Shader::kSky);
    const Vector3 far(-10, 0, 75), near(10, 0, 45);
    Place(Mesh::Quad(), Paint(Color::Red(), "Davado/Scene"), far, 10);
    Place(Mesh::Quad(), Paint(Color::Red(), "Davado/Scene"), near, 10);

    RUDavadoUtil::SetCameraCullAndDistance(true, 100);
    const Picture blended = Draw();
    EXPECT_THAT(PixelAt(blended, far), Shows({0.5f, 0, 0.5f}));
    EXPECT_THAT(PixelAt(blended, near), Shows(Color::Red()));

    RUDavadoUtil::SetCameraCullAndDistance(false, 100);
    EXPECT_THAT(PixelAt(Draw(), far), Shows(Color::Red()));
    EXPECT_EQ(MainCamera()->Far(), 3000);
    EXPECT_FALSE(SceneObject::Find("skyCam"));
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(MainCameraTest, BoxesAreVisibleUnlessFlatOrWhollyBeyondOneSide) {
    const std::pair<AABB, bool> cases[] = {
        {{{-1, -1, -1}, {1, 1, 1}}, true},     {{{-30, -1, -1}, {0, 1, 1}}, true}, {{{-30, -1, 0}, {30, 1, 1}}, true},
        {{{-30, -1, -1}, {-20, 1, 1}}, false}, {{{-1, 0, -1}, {1, 0, 1}}, false},  {{{-1, -1, -9}, {1, 1, -7}}, false},
    };
    for (const auto& [box, visible] : cases)
        EXPECT_EQ(MainCamera()->IsAABBVisible(box), visible) << box.Mins().ToString() << box.Maxs().ToString();
}

TEST_F(MainCameraTest, EnteringASceneDeactivatesItsOwnMainCamera) {
    const auto foreign = SceneObject::Create("LevelCamera");
    foreign->Tag("MainCamera");
    RUDavadoRoot::Root()->OnLevelWasLoaded();
    EXPECT_FALSE(foreign->ActiveSelf());
    EXPECT_EQ(Camera::Main(), MainCamera()->Camera());
}

TEST_F(MainCameraTest, ScriptsDriveTheCameraItsChainAndTheShadowLevel) {
    ScriptFixture lua;
    EXPECT_TRUE(lua.Run(R"(
        local camera = RUDavado.RUDavadoRoot.UECamera
        camera:SetMainCameraPositionFloat3(1, 2, 3)
        local x, y, z = camera:GetCameraPositionFloat3()
        assert(x == 1 and y == 2 and z == 3 and camera.Fov == 50)

        local cutScene = Host.SceneObject.New("Cut"):AddComponent("Camera")
        camera.CameraForSeq = cutScene
        assert(camera:GetPositionIncludeSeq().y == 0)
        cutScene.Enabled = false
        assert(camera:GetPositionIncludeSeq().y == 2)

        RUDavado.RUDavadoUtil.SetBloomBySetting(true)
        assert(camera.ImageEffect.isShowBloomNew and not camera.ImageEffect:SetBloom(false))

        RUDavado.RUDavadoUtil.SetShadowLvBySetting(1)
        RUDavado.RUDavadoUtil.SetShadowLvBySetting(3)
        local shadows = RUDavado.UEShadowManager.GetInstance()
        assert(RUDavado.UEShadowManager.ShowShadowRadius == 10 and shadows:GetShadowRT().Width == 1024)
    )"));
}

} // namespace
