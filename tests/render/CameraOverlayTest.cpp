/*
 * Drives the camera's texture effect from Lua with a red, unlit pane and counts red points on the
 * screen to tell whether the pane fills the view. The fixture registers a template, fills in its
 * pane and leaves two Lua globals, overlay and camera, for the scripts that follow. The test is
 * one long sequence on the same camera, so its steps depend on their order: each starts from the
 * state the step before it left.
 */
#include "attack/effect/UEEffect.h"
#include "attack/effect/UEEffectPool.h"
#include "files/CommonUtility.h"
#include "host/animation/ClipPlayer.h"
#include "host/object/Template.h"
#include "host/system/Screen.h"
#include "render/camera/UECamera.h"
#include "resource/UECachedItemMan.h"
#include "support/ScriptFixture.h"
#include "support/StageTest.h"

using namespace RUDavado;
using namespace Testing;

namespace {

constexpr char kOverlay[] = "Assets&Resources&Effect&Overlay.template";

/// A red pane of one metre, as a screen overlay is made.
class CameraOverlayTest : public StageTest {
protected:
    CameraOverlayTest() {
        AddContent("Effect/Overlay.template",
                   R"({"name": "Overlay", "children": [{"name": "Pane", "components": [{"class": "MeshRenderer"}]}]})");
        const auto overlay = As<Template>(CommonUtility::GetAsset(kOverlay));
        const auto pane = overlay->Root()->GetComponentInChildren<MeshRenderer>(true);
        // The JSON names the component but gives it no mesh or material, so both are set on the
        // template itself, before a script asks for the effect.
        pane->mesh = Mesh::Quad();
        pane->SharedMaterial(New<Material>(Shader::Find(Shader::kUnlit)));
        pane->SharedMaterial()->MainColor(Color::Red());
        lua.Set("overlay", std::string(kOverlay));
        EXPECT_TRUE(lua.Run("camera = RUDavado.RUDavadoRoot.UECamera"));
    }

    /// The corners and the middle of the screen.
    static int RedPoints() {
        const Picture frame = Draw();
        const int right = frame.width - 1, top = frame.height - 1;
        int red = 0;
        // Matches gives 1 or 0 for a point, so the sum runs from 0 to 5: 5 stands for a filled
        // view, 0 for a cleared one.
        for (const auto& [x, y] : {std::pair(0, 0), {right, 0}, {0, top}, {right, top}, {right / 2, top / 2}})
            red += testing::Matches(Shows(Color::Red()))(frame.At(x, y));
        return red;
    }

    ScriptFixture lua;
};

TEST_F(CameraOverlayTest, ATextureEffectFillsTheViewAtAnyFieldOfView) {
    // The view is twice as wide as high, so a pane sized by the height alone would leave the
    // corners bare.
    Screen::SetResolution(2 * kSize, kSize);
    ASSERT_TRUE(lua.Run("camera:SetCameraTextureEffect(true, overlay)"));
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(SceneObject::Find("Pane")); }));
    EXPECT_EQ(RedPoints(), 5);
    EXPECT_EQ(UEEffectPool::Current()->GetCachedItemMan(kOverlay)->GetItemData<UEEffect>()->StayType,
              ASSET_STAY_TYPE::SCENE_LIEF)
        << "the effect pool keeps it for the scene";

    for (const int view : {90, 20, 50}) {
        // At distance d the view is 2 * d * tan(fov / 2) high: 2d at 90 degrees but about 0.35d at
        // 20. A pane that kept its first size would miss the corners at 90.
        ASSERT_TRUE(lua.Run("camera.Fov = " + std::to_string(view)));
        EXPECT_EQ(RedPoints(), 5) << view;
    }
    // It lies just past the near plane, in front of anything a little farther.
    const Handle<Transform> lens = MainCamera()->GetCameraTransform();
    // The green quad covers the middle of the view at 0.3, so a pane lying farther away would lose
    // the middle point.
    Place(Mesh::Quad(), Paint(Color::Green()), lens->Position() + lens->Forward() * 0.3f, 0.2f)
        ->GetTransform()
        ->Rotation(lens->Rotation());
    EXPECT_EQ(RedPoints(), 5) << "something behind the pane showed in front of it";

    // Asked for again it replaces itself, so one removal clears the view.
    ASSERT_TRUE(lua.Run("camera:SetCameraTextureEffect(true, overlay) camera:SetCameraTextureEffect(false, overlay)"));
    EXPECT_EQ(RedPoints(), 0);
    ASSERT_TRUE(lua.Run("camera:SetCameraTextureEffect(true, '')"));

    // Leaving the scene hands it back, and ends the animations of the camera's root.
    ASSERT_TRUE(lua.Run("camera:SetCameraTextureEffect(true, overlay)"));
    ASSERT_EQ(RedPoints(), 5);
    // One player goes on the camera's root and one on the relative object, because leaving the
    // scene has to strip both.
    MainCamera()->CameraMain()->AddComponent<ClipPlayer>();
    MainCamera()->GetEntityRelativeObj()->AddComponent<ClipPlayer>();
    MainCamera()->OnLeaveScene();
    RunFrames();
    EXPECT_EQ(RedPoints(), 0);
    EXPECT_FALSE(MainCamera()->CameraMain()->GetComponent<ClipPlayer>());
    EXPECT_FALSE(MainCamera()->GetEntityRelativeObj()->GetComponent<ClipPlayer>());
    EXPECT_EQ(log.Errors(), "");
}

} // namespace
