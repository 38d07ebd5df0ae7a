/*
 * Builds a small user interface whose units match the screen's pixels, with an atlas of known
 * colours, so that tests can place widgets and check single pixels. The constructor makes the
 * scaled root and its panel first, then the camera, then the atlas. The helpers add objects below
 * that root unless given another parent, and positions count from the middle of the screen.
 */
#include "support/ToolkitTest.h"

#include "host/object/Scene.h"
#include "host/physics/BoxCollider.h"
#include "host/render/Texture.h"
#include "host/system/Screen.h"
#include "host/toolkit/ToolkitTicker.h"
#include "host/toolkit/event/EventCamera.h"

namespace Testing {

using namespace Host;

ToolkitTest::ToolkitTest(int width, int height) : screen(width, height) {
    const Handle<SceneObject> object = SceneObject::Create("Root");
    object->OwnTransform().Position({0, 1000, 0});
    root = object->AddComponent<RootScaler>();
    // With the manual size equal to the screen's, one unit is one pixel, which `At` and `PixelAt`
    // rely on.
    root->manualWidth = width;
    root->manualHeight = height;
    root->UpdateScale();
    rootPanel = object->AddComponent<Panel>();
    object->AddComponent<ToolkitTicker>();

    camera = Add<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 1;
    camera->nearClip = -10;
    camera->farClip = 10;
    camera->clearMode = ClearMode::Color;
    camera->backgroundColor = Color::Black();
    camera->OwnObject().AddComponent<EventCamera>();

    // Red fills the top right quarter.
    Picture picture(64, 64, {255, 255, 255});
    for (int y = 32; y < 64; ++y)
        std::fill_n(&picture.At(32, y), 32, Color32(255, 0, 0));
    atlas = SceneObject::Create("Atlas")->AddComponent<Atlas>();
    atlas->MainTexture(New<Texture>(std::move(picture)));
    // Counted down from the top, "red" covers rows 8 to 15, which are rows 48 to 55 from the
    // bottom, and x = 40 to 47, well inside the red quarter.
    atlas->Sprites({{"white", 8, 8, 8, 8}, {"red", 40, 8, 8, 8}, {"frame", 0, 32, 32, 32, 3, 4, 2, 2}});
}

Handle<SceneObject> ToolkitTest::AddObject(const Vector2& position, const Handle<Component>& parent) {
    const Handle<SceneObject> object =
        SceneObject::Create("Item", parent ? parent->GetTransform() : root->GetTransform());
    // The position is local, so under another parent it counts from that parent and not from the
    // root.
    object->OwnTransform().LocalPosition(Vector3(position));
    return object;
}

Handle<AtlasSprite> ToolkitTest::AddSprite(const std::string& name, int width, int height, const Vector2& position,
                                           const Handle<Component>& parent) {
    const Handle<AtlasSprite> sprite = Add<AtlasSprite>(position, parent);
    sprite->CurrentAtlas(atlas);
    sprite->SpriteName(name);
    sprite->SetDimensions(width, height);
    return sprite;
}

void ToolkitTest::MakeTouchable(const Handle<Widget>& widget) {
    widget->OwnObject().AddComponent<BoxCollider>();
    widget->autoResizeCollider = true;
    // Fits the collider at once, so the widget can be touched without waiting for a later resize.
    // The collider has to be there by then.
    widget->ResizeCollider();
}

// Moves the origin from the middle of the screen to the bottom left, where pixels count from: on a
// screen 100 wide, x = -20 becomes 30.
Vector2 ToolkitTest::At(float x, float y) {
    return {x + static_cast<float>(Screen::Width()) / 2, y + static_cast<float>(Screen::Height()) / 2};
}

Color32 ToolkitTest::PixelAt(const Picture& picture, float x, float y) {
    return picture.At(Math::FloorToInt(At(x, y).x), Math::FloorToInt(At(x, y).y));
}

} // namespace Testing
