#include "host/object/Scene.h"
#include "host/render/Camera.h"
#include "host/render/RenderTexture.h"
#include "host/system/Screen.h"
#include "host/toolkit/widget/TextureWidget.h"
#include "support/DialogTest.h"
#include "ui/effect/view3d/Dlg3DTextureViewSetting.h"
#include "ui/effect/view3d/UEDlg3DTextureView.h"

using namespace UEDialog;
using namespace Testing;

namespace {

/// Before the 3D-texture camera, a model whose left half is red and right half green fills the view.
class View3DTest : public DialogTest {
protected:
    View3DTest() {
        AddDialog("Bag", "", R"({"name": "Space"})");
        bag = Open("Bag");
        space = bag->Find("Space", false);
        const Transform& eye = DlgRoot::Instance()->Camera3DTexture->OwnTransform();
        constexpr float kAhead = 10;
        constexpr float kSide = 10;
        for (const auto& [color, side] : {std::pair(Color::Red(), -1.0f), std::pair(Color::Green(), 1.0f)}) {
            const auto renderer = SceneObject::Create("Model")->AddComponent<MeshRenderer>();
            renderer->mesh = Mesh::Quad();
            const auto material = New<Material>(Shader::Find(Shader::kUnlit));
            material->MainColor(color);
            renderer->SharedMaterial(material);
            renderer->GetTransform()->Position(eye.Position() + eye.Forward() * kAhead +
                                               eye.Right() * (side * kSide / 2));
            renderer->GetTransform()->LocalScale(Vector3::One() * kSide);
        }
    }

    /// A view whose texture covers the screen, cropped to the markers (in the root's units).
    Ref<UEDlg3DTextureView> AddView(const std::string& name, const Vector2& low, const Vector2& high) {
        const Handle<SceneObject> object = SceneObject::Create(name, space);
        const auto setting = object->AddComponent<Dlg3DTextureViewSetting>();
        setting->texture = object->AddComponent<TextureWidget>();
        setting->bottomLeft = SceneObject::Create("Low", setting->GetTransform());
        setting->bottomLeft->OwnTransform().LocalPosition(Vector3(low));
        setting->topRight = SceneObject::Create("High", setting->GetTransform());
        setting->topRight->OwnTransform().LocalPosition(Vector3(high));
        return New<UEDlg3DTextureView>(bag, Handle<Component>(setting));
    }

    static bool CameraRuns() { return DlgRoot::Instance()->Camera3DTexture->IsActiveAndEnabled(); }

    /// What shows at points of the root's space, as "R", "G" or "-" for anything else.
    static std::string Shown(std::initializer_list<Vector2> points) {
        const Picture picture = TestScreen::Draw();
        std::string shown;
        for (const Vector2& point : points) {
            const Color32 pixel =
                picture.At(Math::FloorToInt(At(point.x, point.y).x), Math::FloorToInt(At(point.x, point.y).y));
            shown += testing::Matches(Shows(Color::Red(), 40))(pixel)     ? "R"
                     : testing::Matches(Shows(Color::Green(), 40))(pixel) ? "G"
                                                                          : "-";
        }
        return shown;
    }

    Ref<UEDlgPanel> bag;
    Handle<Transform> space;
};

TEST_F(View3DTest, AViewShowsTheCamerasImageCroppedToItsMarkers) {
    AddView("View", {-320, -180}, {320, 180});
    RunFrames(2);
    EXPECT_TRUE(CameraRuns());
    // Inside the markers either half, outside them nothing: left, right, above and below.
    EXPECT_EQ(Shown({{-200, 0}, {200, 0}, {-500, 0}, {500, 0}, {-200, 280}, {200, -280}}), "RG----");
    TestScreen::Save(TestScreen::Draw(), "view3d-cropped");
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(View3DTest, ASmallTextureIsShownInWholeTexels) {
    UEDlg3DTextureView::SetTextureSizeScale(0.125f);
    AddView("View", {-320, -180}, {320, 180});
    UEDlg3DTextureView::SetTextureSizeScale(1);
    RunFrames(2);
    // Each texel covers eight pixels, and none of the middle row mixes the two halves.
    const Picture picture = TestScreen::Draw();
    const int row = Math::FloorToInt(At(0, 0).y);
    int red = 0, green = 0, mixed = 0;
    for (int x = Math::CeilToInt(At(-300, 0).x); x < At(300, 0).x; ++x) {
        const bool isRed = testing::Matches(Shows(Color::Red(), 4))(picture.At(x, row));
        const bool isGreen = testing::Matches(Shows(Color::Green(), 4))(picture.At(x, row));
        red += isRed;
        green += isGreen;
        mixed += !isRed && !isGreen;
    }
    EXPECT_GT(red, 0);
    EXPECT_GT(green, 0);
    EXPECT_EQ(mixed, 0);
    TestScreen::Save(picture, "view3d-texels");
}

TEST_F(View3DTest, TwoViewsShowTheImageAcrossAResizeAndTheCameraStopsWithTheLast) {
    const auto left = AddView("Left", {-560, -100}, {-80, 100});
    const auto right = AddView("Right", {80, -100}, {560, 100});
    RunFrames(2);
    const std::initializer_list<Vector2> points = {{-320, 0}, {320, 0}, {0, 0}, {-320, 200}};
    EXPECT_EQ(Shown(points), "RG--");

    Screen::SetNativeSize(400, 180);
    RunFrames(3);
    EXPECT_EQ(Shown(points), "RG--");
    // Both draw what the camera draws now, at the new size.
    const Ref<RenderTexture> target = DlgRoot::Instance()->Camera3DTexture->targetTexture;
    ASSERT_TRUE(target);
    EXPECT_EQ(target->Width(), 400);
    for (const char* view : {"Left", "Right"})
        EXPECT_EQ(space->Find(view)->GetComponent<TextureWidget>()->MainTexture(), target) << view;
    TestScreen::Save(TestScreen::Draw(), "view3d-resized");

    left->TryRelease();
    RunFrames();
    EXPECT_TRUE(CameraRuns());
    EXPECT_EQ(Shown(points), "-G--");
    right->TryRelease();
    RunFrames();
    EXPECT_FALSE(CameraRuns());
    EXPECT_EQ(log.Errors(), "");
}

} // namespace
