#include "host/object/Scene.h"
#include "host/render/Camera.h"
#include "host/render/RenderTexture.h"
#include "host/system/Screen.h"
#include "host/toolkit/widget/TextureWidget.h"
#include "support/DialogTest.h"
#include "ui/control/UEDlgGameObject.h"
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
    const auto view = AddView("View", {-320, -180}, {320, 180});
    EXPECT_EQ(view->bottomLeft->GetGameObject(false)->Name(), "Low");
    EXPECT_EQ(view->topRight->GetGameObject(false)->Name(), "High");
    RunFrames(2);
    EXPECT_TRUE(CameraRuns());
    // Inside the markers either half, outside them nothing: left, right, above and below.
    EXPECT_EQ(Shown({{-200, 0}, {200, 0}, {-500, 0}, {500, 0}, {-200, 280}, {200, -280}}), "RG----");
    TestScreen::Save(TestScreen::Draw(), "view3d-cropped");
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(View3DTest, TheMarkersStayOnScreenAndInOrderAndTheTextureFollowsTheAreaOnEachSide) {
    // Markers beside the view, so that the texture moves alone. In the root's units, the screen spans +-640 by +-360.
    const auto marker = [&](const char* name, const Vector3& at) {
        const Handle<SceneObject> object = SceneObject::Create(name, space);
        object->OwnTransform().LocalPosition(at);
        return object;
    };
    const Handle<SceneObject> view = SceneObject::Create("View", space);
    const auto setting = view->AddComponent<Dlg3DTextureViewSetting>();
    setting->texture = view->AddComponent<TextureWidget>();
    setting->bottomLeft = marker("Low", {-500, -100, 5});
    setting->topRight = marker("High", {500, 100, 5});
    New<UEDlg3DTextureView>(bag, Handle<Component>(setting));
    ASSERT_EQ(setting->texture->Width(), 1280);
    const auto local = [&](const Handle<SceneObject>& object) { return object->OwnTransform().LocalPosition(); };
    const auto fill = [&] {
        const Handle<TextureWidget> texture = setting->texture;
        return std::vector{texture->fillAmountXMin(), texture->fillAmountXMax(), texture->fillAmountYMin(),
                           texture->fillAmountYMax()};
    };
    const auto crops = [](const std::vector<float>& crop) {
        return testing::Pointwise(testing::FloatNear(1e-4f), crop);
    };
    EXPECT_THAT(fill(), crops({140 / 1280.0f, 1140 / 1280.0f, 260 / 720.0f, 460 / 720.0f}));

    // The texture crosses the area on one side: it moves so that its edge is the area's, and the crop follows it.
    struct Case {
        Vector2 texture, size;
        Vector3 moved;
        std::vector<float> crop;
    };
    const Case cases[] = {
        {{400, 0}, {1280, 720}, {140, 0, 0}, {0, 1000 / 1280.0f, 260 / 720.0f, 460 / 720.0f}},
        {{-400, 0}, {1280, 720}, {-140, 0, 0}, {280 / 1280.0f, 1, 260 / 720.0f, 460 / 720.0f}},
        {{0, 300}, {1280, 720}, {0, 260, 0}, {140 / 1280.0f, 1140 / 1280.0f, 0, 200 / 720.0f}},
        {{0, -300}, {1280, 720}, {0, -260, 0}, {140 / 1280.0f, 1140 / 1280.0f, 520 / 720.0f, 1}},
        // Wider and taller than the texture: its right and top edges win, and the crop is all of it.
        {{0, 0}, {400, 100}, {300, 50, 0}, {0, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        view->OwnTransform().LocalPosition(Vector3(c.texture));
        setting->texture->SetDimensions(static_cast<int>(c.size.x), static_cast<int>(c.size.y));
        RunFrames();
        EXPECT_THAT(local(view), IsNear(c.moved, 0.05f)) << c.texture.ToString() << c.size.ToString();
        EXPECT_THAT(fill(), crops(c.crop)) << c.texture.ToString() << c.size.ToString();
    }

    // Inside, it stays and says so; moved, it says not, and hands back the corners where it is now.
    const auto corners = setting->texture->WorldCorners();
    Vector3 low = corners[0], high = corners[2];
    const Vector3 size = high - low;
    EXPECT_TRUE(setting->KeepViewInTexture(low, high, low, high, size.x, size.y));
    const Vector3 beyond = high + Vector3(size.x, 0, 0);
    EXPECT_FALSE(setting->KeepViewInTexture(low, high, beyond - size, beyond, size.x, size.y));
    EXPECT_THAT(low, IsNear(beyond - size, 1e-3f));
    EXPECT_THAT(high, IsNear(beyond, 1e-3f));

    // The markers are kept first, and the texture then follows them in the same tick.
    view->OwnTransform().LocalPosition({});
    setting->texture->SetDimensions(1280, 720);
    setting->bottomLeft->OwnTransform().LocalPosition({-100, -100, 5});
    setting->topRight->OwnTransform().LocalPosition({900, 100, 5});
    RunFrames();
    EXPECT_EQ(local(view), Vector3());
    EXPECT_THAT(fill(), crops({540 / 1280.0f, 1, 260 / 720.0f, 460 / 720.0f}));

    // A marker off screen comes back to its edge, a lower-left one past the other comes back onto it, and neither
    // changes its depth.
    setting->bottomLeft->OwnTransform().LocalPosition({300, -500, 5});
    setting->topRight->OwnTransform().LocalPosition({900, 100, 5});
    RunFrames();
    EXPECT_THAT(local(setting->bottomLeft), IsNear(Vector3(300, -360, 5), 0.01f));
    EXPECT_THAT(local(setting->topRight), IsNear(Vector3(640, 100, 5), 0.01f));
    setting->bottomLeft->OwnTransform().LocalPosition({300, 0, 5});
    setting->topRight->OwnTransform().LocalPosition({100, 50, 5});
    RunFrames();
    EXPECT_THAT(local(setting->bottomLeft), IsNear(Vector3(100, 0, 5), 0.01f));
    // An upper-right marker left of the screen comes back to its edge, not to the other marker; that one takes the
    // upper one's x as it was before.
    setting->bottomLeft->OwnTransform().LocalPosition({-500, -100, 5});
    setting->topRight->OwnTransform().LocalPosition({-700, 100, 5});
    RunFrames();
    EXPECT_THAT(local(setting->topRight), IsNear(Vector3(-640, 100, 5), 0.01f));
    EXPECT_THAT(local(setting->bottomLeft), IsNear(Vector3(-700, -100, 5), 0.01f));

    // In free mode nothing more is kept.
    setting->freeMode = true;
    const Vector3 placed = local(view);
    const std::vector<float> cropped = fill();
    view->OwnTransform().LocalPosition({600, 0, 0});
    setting->topRight->OwnTransform().LocalPosition({900, 100, 5});
    RunFrames();
    EXPECT_EQ(local(setting->topRight), Vector3(900, 100, 5));
    EXPECT_EQ(local(view), Vector3(600, 0, 0)) << placed.ToString();
    EXPECT_EQ(fill(), cropped);
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(View3DTest, AFreeViewIsOnlySizedAndAViewWithoutTextureStillKeepsItsMarkers) {
    const Handle<SceneObject> free = SceneObject::Create("Free", space);
    const auto setting = free->AddComponent<Dlg3DTextureViewSetting>();
    setting->texture = free->AddComponent<TextureWidget>();
    setting->freeMode = true;
    setting->bottomLeft = SceneObject::Create("Low", space);
    setting->bottomLeft->OwnTransform().LocalPosition({-100, -100, 0});
    setting->topRight = SceneObject::Create("High", space);
    setting->topRight->OwnTransform().LocalPosition({100, 100, 0});
    New<UEDlg3DTextureView>(bag, Handle<Component>(setting));
    EXPECT_EQ(setting->texture->Width(), 1280);
    EXPECT_EQ(setting->texture->type(), UIBasicSprite::Type::Rect);
    EXPECT_EQ(setting->texture->fillAmountXMin(), 0);
    EXPECT_EQ(setting->texture->fillAmountXMax(), 1);

    const Handle<SceneObject> bare = SceneObject::Create("Bare", space);
    const auto alone = bare->AddComponent<Dlg3DTextureViewSetting>();
    alone->bottomLeft = SceneObject::Create("Low", space);
    alone->bottomLeft->OwnTransform().LocalPosition({-900, 0, 0});
    alone->topRight = SceneObject::Create("High", space);
    New<UEDlg3DTextureView>(bag, Handle<Component>(alone));
    Vector3 low, high;
    EXPECT_FALSE(alone->KeepViewInTexture(low, high, low, high, 1, 1));
    RunFrames();
    EXPECT_EQ(alone->bottomLeft->OwnTransform().LocalPosition().x, -640);

    // With one marker, neither is kept, and the missing corner is the zero point.
    const Handle<SceneObject> lone = SceneObject::Create("Lone", space);
    const auto single = lone->AddComponent<Dlg3DTextureViewSetting>();
    single->bottomLeft = SceneObject::Create("Low", space);
    single->bottomLeft->OwnTransform().LocalPosition({-900, 0, 0});
    New<UEDlg3DTextureView>(bag, Handle<Component>(single));
    RunFrames();
    EXPECT_EQ(single->bottomLeft->OwnTransform().LocalPosition().x, -900);
    single->topRight = std::exchange(single->bottomLeft, nullptr);
    low = high = Vector3::One();
    single->GetViewPoint(low, high);
    EXPECT_EQ(low, Vector3());
    EXPECT_EQ(high, single->topRight->OwnTransform().Position());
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
    EXPECT_EQ(target->DepthBits(), 24) << "so that nearer models hide farther ones";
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
