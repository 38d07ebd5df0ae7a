/*
 * Exercises the main camera on a stage: culling by layer, the blend of far geometry into the sky,
 * box visibility, lifetime, scripting and shaking. The tests change settings through RUDavadoUtil,
 * the camera or Lua, then look at drawn pixels or read the state back. The far blend is shared
 * state, reached through UECameraCullBlend::GetInstance and global shader keywords, so the tests
 * that use it step through its modes in a fixed order. A second fixture rebuilds the engine root
 * in editor mode, where the camera comes from the scene instead.
 */
#include "client/RUDavadoUtil.h"
#include "collision/geometry/AABB.h"
#include "host/audio/AudioListener.h"
#include "host/object/Level.h"
#include "host/render/Environment.h"
#include "host/render/PropertyBlock.h"
#include "host/render/RenderTexture.h"
#include "host/render/Shader.h"
#include "render/camera/UECamera.h"
#include "render/camera/UECameraCullBlend.h"
#include "resource/UEResourceMan.h"
#include "support/EngineTest.h"
#include "support/ScriptFixture.h"
#include "support/StageTest.h"

using namespace RUDavado;
using namespace Testing;

namespace {

using MainCameraTest = StageTest;

TEST_F(MainCameraTest, OrnamentsVanishBeyondTheirDistanceWhileOtherLayersStay) {
    // Bits 25 and 26 are both set in this mask, so the two cubes placed below start out on layers
    // the camera draws.
    EXPECT_EQ(MainCamera()->Camera()->cullingMask, 0x6FE0FF7F);
    EXPECT_FLOAT_EQ(MainCamera()->Near(), 0.1f);
    EXPECT_EQ(MainCamera()->Camera()->depth, -1);
    // The lens stands at about z -5, which puts both cubes some 25 units ahead of it: a distance
    // of 30 shows the ornament and 10 hides it.
    const Vector3 ornament(-4, 0, 20), house(4, 0, 20);
    Place(Mesh::Cube(), Paint(Color::Red()), ornament, 2)->GetSceneObject()->Layer(25);
    Place(Mesh::Cube(), Paint(Color::Green()), house, 2)->GetSceneObject()->Layer(26);

    // The distances go up and down so that showing is tested after hiding. The last 30 follows a
    // 0, which proves that a layer switched off by 0 comes back.
    for (const auto& [distance, shown] :
         {std::pair{30.0f, true}, {10.0f, false}, {120.0f, true}, {0.0f, false}, {30.0f, true}}) {
        RUDavadoUtil::SetCullBySetting(false, 0, distance, 0, 0);
        const Picture frame = Draw();
        EXPECT_THAT(PixelAt(frame, ornament), Shows(shown ? Color::Red() : Color::Black())) << distance;
        EXPECT_THAT(PixelAt(frame, house), Shows(Color::Green()));
    }
    EXPECT_EQ(MainCamera()->GetLayerCullDistances()[25], 30);
}

TEST_F(MainCameraTest, FarGeometryFadesIntoTheSky) {
    Environment::current.sky = Paint(Color::Blue(), Shader::kSky);
    // The far quad is about 80 ahead of the lens. With the far plane at 100 and a blend 40 deep,
    // it is (80 - 60) / 40 = 0.5 into the blend, hence half red and half blue. The near quad, at
    // about 50, lies before the blend begins and stays pure red.
    const Vector3 far(-10, 0, 75), near(10, 0, 45);
    Place(Mesh::Quad(), Paint(Color::Red(), "Davado/Scene"), far, 10);
    Place(Mesh::Quad(), Paint(Color::Red(), "Davado/Scene"), near, 10);

    RUDavadoUtil::SetCameraCullAndDistance(true, 100);
    const Picture blended = Draw();
    EXPECT_THAT(PixelAt(blended, far), Shows({0.5f, 0, 0.5f}));
    EXPECT_THAT(PixelAt(blended, near), Shows(Color::Red()));
    EXPECT_THAT(blended.At(0, 0), Shows(Color::Blue())) << "not cleared to the sky";

    // Switched off, the distance argument no longer sets the far plane: it returns to 3000 and not
    // to 100, and the sky camera goes too.
    RUDavadoUtil::SetCameraCullAndDistance(false, 100);
    EXPECT_THAT(PixelAt(Draw(), far), Shows(Color::Red()));
    EXPECT_EQ(MainCamera()->Far(), 3000);
    EXPECT_FALSE(SceneObject::Find("skyCam"));
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(MainCameraTest, TheSkyBlendFollowsTheFarPlaneAndTheLensAndIsBuiltOnce) {
    using Type = UECameraCullBlend::CullBlendType;
    const Ref<UECameraCullBlend> blend = UECameraCullBlend::GetInstance();
    // The keyword is turned on beforehand so that finding it off later proves the sky blend
    // cleared it.
    Shader::SetGlobalKeyword("CULL_LIGHT_ON", true);
    MainCamera()->SetCullAndDistance(true, 500);
    // The range holds the start, the end and the inverse of the depth: 500 - 40 = 460, 500, and 1
    // / 40 = 0.025.
    EXPECT_EQ(Shader::Globals()->GetVector("_cullBlendRange"), Vector4(460, 500, 0.025f, 0));
    // SetCullAndDistance has already chosen the sky blend, so this asks for it a second time. The
    // single child counted under the camera shows that no second sky camera was made.
    blend->SetCullType(Type::Sky);
    const Handle<Camera> sky = SceneObject::Find("skyCam")->GetComponent<Camera>();
    EXPECT_TRUE(sky->GetTransform()->IsChildOf(MainCamera()->GetCameraTransform()));
    EXPECT_EQ(MainCamera()->GetCameraTransform()->ChildCount(), 1);
    EXPECT_EQ(sky->targetTexture->Width(), kSize / 2);
    EXPECT_TRUE(Shader::IsGlobalKeywordEnabled("CULL_BLEND_ON"));
    EXPECT_FALSE(Shader::IsGlobalKeywordEnabled("CULL_LIGHT_ON")) << "the sky blend lights nothing";

    MainCamera()->Fov(70);
    // The sky camera picks up the new field of view when frames run, so its value is read after
    // them.
    RunFrames();
    EXPECT_EQ(sky->fieldOfView, 70);

    blend->SetCullType(Type::Noise);
    // The frames let the sky camera disappear before it is looked up by name.
    RunFrames();
    EXPECT_FALSE(SceneObject::Find("skyCam"));
    EXPECT_FALSE(Shader::IsGlobalKeywordEnabled("CULL_BLEND_ON") || Shader::IsGlobalKeywordEnabled("CULL_LIGHT_ON"));
    EXPECT_EQ(blend->BlendType(), Type::Noise);
    EXPECT_EQ(blend->GetFarClipPlane(), 100);

    // The noise blend removed the sky camera, so the next switch to the sky makes a new one. Under
    // the low memory level its texture is kSize / 16 high, where the first one was kSize / 2 wide.
    RUDavadoRoot::MemoryLevel(MEMORY_LEVEL::MEMORY_LOW);
    blend->SetCullType(Type::Sky);
    EXPECT_EQ(SceneObject::Find("skyCam")->GetComponent<Camera>()->targetTexture->Height(), kSize / 16);
    MainCamera()->SetCullAndDistance(false, 500);
    EXPECT_EQ(blend->GetFarClipPlane(), 0);
}

TEST_F(MainCameraTest, BoxesAreVisibleUnlessFlatOrWhollyBeyondOneSide) {
    // Each box is given as its least and greatest corner, seen by a lens at about z -5 looking
    // along +z. The third box has no corner inside the view, since its ends at x -30 and 30 are
    // far out on both sides, yet it crosses the middle and counts as visible. A test that asked
    // for a corner in view would lose it. The fifth has no height, and the sixth ends at z -7,
    // behind the lens.
    const std::pair<AABB, bool> cases[] = {
        {{{-1, -1, -1}, {1, 1, 1}}, true},
        {{{-30, -1, -1}, {0, 1, 1}}, true},
        {{{-30, -1, 0}, {30, 1, 1}}, true},
        {{{-30, -1, -1}, {-20, 1, 1}}, false},
        {{{-1, 0, -1}, {1, 0, 1}}, false},
        {{{-1, -1, -9}, {1, 1, -7}}, false},
        // Between the lens and the near plane.
        {{{-0.02f, -0.02f, -4.97f}, {0.02f, 0.02f, -4.93f}}, false},
    };
    for (const auto& [box, visible] : cases)
        EXPECT_EQ(MainCamera()->IsAABBVisible(box), visible) << box.Mins().ToString() << box.Maxs().ToString();

    // Looking along the diagonal, only the farthest corner lies beyond the near plane: each corner counts.
    Look({}, {1, 1, 1});
    MainCamera()->Camera()->nearClip = 0.3f;
    // The depth of a corner (a, a, a) along the diagonal is a * sqrt(3). For 0.3 that is about
    // 0.52, past the near plane at 0.3; for 0.1 it is about 0.17, short of it.
    EXPECT_TRUE(MainCamera()->IsAABBVisible({{-1, -1, -1}, {0.3f, 0.3f, 0.3f}}));
    EXPECT_FALSE(MainCamera()->IsAABBVisible({{-1, -1, -1}, {0.1f, 0.1f, 0.1f}}));
}

// The camera hears and draws lens flares, without HDR or multi-sampling; its objects outlive a level load, and the
// scene-effect switch is layer 8 alone. Released, it takes the far blend back to none.
TEST_F(MainCameraTest, TheCameraIsBuiltToLastAndReleasedWithItsFarBlend) {
    const Handle<Camera> lens = MainCamera()->Camera();
    EXPECT_TRUE(lens->OwnObject().GetComponent<AudioListener>());
    EXPECT_TRUE(lens->lensFlares);
    EXPECT_FALSE(lens->allowHdr || lens->allowMultisampling);

    MainCamera()->SetScnEffectCullLayer(false);
    EXPECT_EQ(lens->cullingMask, 0x6FE0FF7F & ~0x100);
    MainCamera()->SetScnEffectCullLayer(true);
    EXPECT_EQ(lens->cullingMask, 0x6FE0FF7F);
    // Layer numbers count modulo 32.
    MainCamera()->SetCullLayer(33, false);
    EXPECT_EQ(lens->cullingMask, 0x6FE0FF7F & ~0x2);
    MainCamera()->SetCullLayer(33, true);
    EXPECT_EQ(lens->cullingMask, 0x6FE0FF7F);

    // A handle tests false once its object is gone, which lets the same variable show survival
    // after the level load and destruction after the release.
    const Handle<SceneObject> relative = MainCamera()->GetEntityRelativeObj();
    Level::Enter("Next", {}, LevelLoadMode::Single);
    EXPECT_TRUE(MainCamera()->CameraMain() && lens && relative);

    MainCamera()->SetCullAndDistance(true, 500);
    // This has to hold first: if the blend were already None, the check after Release would prove
    // nothing.
    ASSERT_EQ(UECameraCullBlend::GetInstance()->BlendType(), UECameraCullBlend::CullBlendType::Sky);
    MainCamera()->Release();
    EXPECT_EQ(UECameraCullBlend::GetInstance()->BlendType(), UECameraCullBlend::CullBlendType::None);
    RunFrames();
    EXPECT_FALSE(relative);
}

TEST_F(MainCameraTest, EnteringASceneDeactivatesItsOwnMainCamera) {
    const auto foreign = SceneObject::Create("LevelCamera");
    // The tag is enough to mark the object. It has no Camera component, yet scene entry switches
    // it off, so that the engine's camera stays the main one.
    foreign->Tag("MainCamera");
    RUDavadoRoot::Root()->OnLevelWasLoaded();
    EXPECT_FALSE(foreign->ActiveSelf());
    EXPECT_EQ(Camera::Main(), MainCamera()->Camera());
}

TEST_F(MainCameraTest, ScriptsDriveTheCameraItsChainAndTheShadowLevel) {
    ScriptFixture lua;
    // An enabled camera in CameraForSeq answers the IncludeSeq getters. It stands at y 0 and the
    // main camera at y 2, so y tells which one replied. Disabling it hands the answer back to the
    // main camera without clearing the field. The shadow level is set twice, and the radius and
    // texture width belong to the later call.
    EXPECT_TRUE(lua.Run(R"(
        local camera = RUDavado.RUDavadoRoot.UECamera
        camera:SetMainCameraPositionFloat3(1, 2, 3)
        local x, y, z = camera:GetCameraPositionFloat3()
        assert(x == 1 and y == 2 and z == 3 and camera.Fov == 50)

        local cutScene = Host.SceneObject.New("Cut"):AddComponent("Camera")
        camera.CameraForSeq = cutScene
        assert(camera:GetPositionIncludeSeq().y == 0 and camera:GetCameraIncludeSeq() == cutScene)
        cutScene.Enabled = false
        assert(camera:GetPositionIncludeSeq().y == 2 and camera:GetCameraIncludeSeq() == camera.Camera)

        RUDavado.RUDavadoUtil.SetBloomBySetting(true)
        assert(camera.ImageEffect.isShowBloomNew and not camera.ImageEffect:SetBloom(false))

        RUDavado.RUDavadoUtil.SetShadowLvBySetting(1)
        RUDavado.RUDavadoUtil.SetShadowLvBySetting(3)
        local shadows = RUDavado.UEShadowManager.GetInstance()
        assert(RUDavado.UEShadowManager.ShowShadowRadius == 10 and shadows:GetShadowRT().Width == 1024)
    )"));
}

TEST_F(MainCameraTest, ScriptsPlaceTheCameraAskItAndShakeIt) {
    ScriptFixture lua;
    // The quaternion (0, 0.7071, 0, 0.7071) is a quarter turn about y, since sin(45°) is 0.7071.
    // It is undone before the direction and projection checks, which need the camera looking along
    // +z from z -10; the origin then has depth 10. A cull distance of 0 does not overwrite the
    // stored 120 but changes the culling mask, and InitCamLayers restores that mask. The shake is
    // stopped before the camera's position is set and read back.
    EXPECT_TRUE(lua.Run(R"(
        local camera = RUDavado.RUDavadoRoot.UECamera
        assert(camera.CodeVersion == 1 and camera.CameraMain and camera:GetCameraMainTransform())
        camera.Near, camera.Far = 0.5, 800
        assert(math.abs(camera.Near - 0.5) < 1e-6 and camera.Far == 800)
        camera.MainPosition = Host.Vector3(0, 0, -10)
        camera:SetMainCameraForwardFloat3(0, 0, 1)
        local _, _, z = camera:GetMainCameraPositionFloat3()
        assert(z == -10)
        camera:SetMainCameraRotationFloat3(0, 0.70710678, 0, 0.70710678)
        local _, turned = camera:GetMainCameraEulerFloat3()
        assert(math.abs(turned - 90) < 0.01, turned)
        camera:SetMainCameraRotationFloat3(0, 0, 0, 1)
        local _, _, ahead = camera:InverseTransformDirectionFloat3(Host.Vector3(0, 0, 1))
        assert(math.abs(ahead - 1) < 1e-5)
        local _, _, depth = camera:WorldToScreenPointFloat3(Host.Vector3(0, 0, 0))
        assert(math.abs(depth - 10) < 1e-3, depth)
        local seen = camera:WorldToViewportPoint(Host.Vector3(0, 0, 0))
        assert(math.abs(seen.x - 0.5) < 1e-4 and math.abs(seen.y - 0.5) < 1e-4)
        assert(camera:IsAABBVisible(RUDavado.AABB(Host.Vector3(-1, -1, -1), Host.Vector3(1, 1, 1))))
        assert(not camera:IsAABBVisible(RUDavado.AABB(Host.Vector3(-1, 0, -1), Host.Vector3(1, 0, 1))))

        camera:SetLayerCullDistances(25, 120)
        camera:SetLayerCullDistances(25, 0)
        assert(camera:GetLayerCullDistances()[25] == 120)
        assert(camera.Camera.cullingMask ~= 0x6FE0FF7F)
        camera:InitCamLayers()
        assert(camera.Camera.cullingMask == 0x6FE0FF7F)
        camera:SetCullAndDistance(true, 500)
        assert(camera.Far == 500)
        camera:SetCullAndDistance(false, 500)
        assert(camera.Far == 3000)
        camera:AllowMSAA(true)
        assert(camera.Camera.allowMultisampling)
        camera:AllowBloom(true)
        assert(camera.ImageEffect.isShowBloomNew)
        camera:AllowBloom(false)

        local relative = camera:GetEntityRelativeObj()
        assert(relative == camera:GetEntityRelativeObj() and relative.Name == "cam_anim_relative_obj")
        assert(not camera:IsCameraShakeEnable())
        camera:CameraShake(500, 50, 1, 0.5, 0, false, true)
        assert(camera:IsCameraShakeEnable())
        camera:StopCameraShake()
        camera:SetCameraPosition(Host.Vector3(1, 2, -10))
        local lens = camera:GetCameraPosition()
        assert(lens.x == 1 and lens.y == 2)
        assert(camera:GetCameraIncludeSeq() == camera.Camera and not camera:IsSequenserCamera())
        RUDavado.UECamera.RemoveCameraEffect(nil)
    )"));
    // Half a second of shaking, in steps of 50 milliseconds.
    MainCamera()->CameraShake(500, 50, 1, 0.5f, 0, false, true);
    RunSeconds(0.2);
    // After 200 of its 500 milliseconds the shake still runs; after 200 + 400 = 600 it has ended
    // by itself.
    EXPECT_TRUE(MainCamera()->IsCameraShakeEnable());
    RunSeconds(0.4);
    EXPECT_FALSE(MainCamera()->IsCameraShakeEnable());
    MainCamera()->CameraShake(500, 50, 1, 0.5f, 0, true, true);
    // A call with zeros and false flags ends the running shake at once, with no frame in between.
    MainCamera()->CameraShake(0, 0, 0, 0, 0, false, false);
    EXPECT_FALSE(MainCamera()->IsCameraShakeEnable());
    EXPECT_EQ(log.Errors(), "");
}

/// An engine root made in editor mode.
class EditorCameraTest : public EngineTest {
protected:
    EditorCameraTest() {
        // The base fixture comes with a root of its own, which has to go before InitRoot can set
        // up another. The last argument of InitRoot turns editor mode on.
        RUDavadoRoot::DestroyRoot();
        RUDavadoRoot::InitRoot(RES_LOAD_TYPE::RESLOAD_FROM_RESOURCES, LOG_TYPE::LOG_FILE_AND_CONSOLE, true);
        RUDavadoRoot::ResMgr()->InitResourceMan();
        // The camera of the root before goes at the end of the frame.
        RunFrames();
        // Whatever was logged while the roots were exchanged is dropped, so a test starts with an
        // empty log.
        log.Clear();
    }
};

// In editor mode only the camera's root is made. The camera is the scene's own, taken at scene entry with
// multi-sampling off, and there are no per-layer distances.
TEST_F(EditorCameraTest, TheScenesOwnCameraIsTakenAtSceneEntry) {
    const Ref<UECamera> camera = RUDavadoRoot::UECamera();
    EXPECT_TRUE(camera->CameraMain());
    EXPECT_FALSE(camera->Camera());
    const auto own = SceneObject::Create("LevelCamera");
    own->Tag("MainCamera");
    const Handle<Camera> lens = own->AddComponent<Camera>();
    // Multi-sampling is turned on first so that finding it off afterwards shows that scene entry
    // did it.
    lens->allowMultisampling = true;
    // This call is the scene entry: before it the engine has a camera root but no camera. Unlike
    // outside editor mode, the tagged object stays active, because its camera is the one taken
    // over.
    RUDavadoRoot::Root()->OnLevelWasLoaded();
    EXPECT_EQ(camera->Camera(), lens);
    EXPECT_FALSE(lens->allowMultisampling);
    EXPECT_TRUE(own->ActiveSelf());
    // The distance is ignored here without an error, and the list stays empty, so in editor mode
    // it must not be indexed by layer.
    camera->SetLayerCullDistances(25, 120);
    EXPECT_TRUE(camera->GetLayerCullDistances().empty());
}

} // namespace
