/*
 * Sets up a small screen, builds simple scenes for it and checks the pixels that come out. A test
 * makes a camera and shapes, calls `Draw` for a picture, and then looks at single pixels through
 * `PixelShowing` or counts them with a matcher from `Shows`. The screen's settings are shared by
 * the whole process, so `TestScreen` resets them both when it starts and when it ends.
 */
#include "support/RenderTest.h"

#include "host/object/FrameLoop.h"
#include "host/render/Graphics.h"
#include "host/system/Screen.h"
#include "host/system/Window.h"

using namespace Host;

namespace Testing {

namespace {

// Alpha is not compared, so a pixel matches whatever its alpha is.
MATCHER_P2(IsCloseTo, expected, tolerance, "is close to " + expected.ToString()) {
    return std::abs(arg.r - expected.r) <= tolerance && std::abs(arg.g - expected.g) <= tolerance &&
           std::abs(arg.b - expected.b) <= tolerance;
}

} // namespace

TestScreen::TestScreen(int width, int height) {
    Screen::Reset();
    // The size is set before the window is asked for, so that a window opened here finds it.
    Screen::SetNativeSize(width, height);
    Window::EnsureOpen();
}

TestScreen::~TestScreen() {
    Screen::Reset();
}

Picture TestScreen::Draw() {
    // The frame comes first, since the capture takes what has been drawn.
    FrameLoop::RunFrame();
    return Graphics::CaptureScreen();
}

std::string TestScreen::Save(const Picture& picture, const std::string& name) {
    // The link leads to the running program. Two steps up from build/tests/program is build, so
    // the pictures go to build/screenshots.
    const auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    const std::string path = folder / (name + ".png");
    const Bytes file = picture.EncodePng();
    // The temporary stream is closed at the end of the statement, so the file is complete when its
    // path is returned.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), file.size());
    return path;
}

Handle<Camera> AddBlackOrthographicCamera(const std::string& name, const Vector3& position, float halfHeight) {
    const Handle<Camera> camera = SceneObject::Create(name)->AddComponent<Camera>();
    camera->GetTransform()->Position(position);
    camera->clearMode = ClearMode::Color;
    camera->backgroundColor = Color::Black();
    camera->orthographic = true;
    // This is half of the visible height: with 1 on a screen 64 pixels high, one metre takes up 32
    // pixels.
    camera->orthographicSize = halfHeight;
    return camera;
}

Handle<Camera> RenderTest::AddCamera() {
    const Handle<Camera> camera = AddBlackOrthographicCamera("Camera", {0, 0, -10}, 1);
    camera->GetSceneObject()->Tag("MainCamera");
    return camera;
}

Ref<Material> RenderTest::MakeMaterial(const Color& color, const char* shader) {
    const auto material = New<Material>(Shader::Find(shader));
    material->MainColor(color);
    return material;
}

Handle<MeshRenderer> RenderTest::AddShape(const Ref<Mesh>& mesh, const Ref<Material>& material, const Vector3& position,
                                          float scale) {
    const auto object = SceneObject::Create("Shape");
    object->GetTransform()->Position(position);
    object->GetTransform()->LocalScale(Vector3::One() * scale);
    const auto renderer = object->AddComponent<MeshRenderer>();
    renderer->mesh = mesh;
    renderer->SharedMaterial(material);
    return renderer;
}

testing::Matcher<Color32> Shows(const Color& color, int tolerance) {
    // The colour is turned into whole steps first. With a tolerance of 3, a channel expected at
    // 128 accepts 125 to 131.
    return IsCloseTo(Color32(color), tolerance);
}

int CountPixels(const Picture& picture, const testing::Matcher<Color32>& matcher) {
    return static_cast<int>(std::count_if(picture.pixels.begin(), picture.pixels.end(), testing::Matches(matcher)));
}

Color32 PixelShowing(const Picture& picture, const Camera& camera, const Vector3& point) {
    const Vector3 pixel = camera.WorldToScreenPoint(point);
    // A pixel covers the stretch from its own number up to the next, so 32.7 belongs to pixel 32;
    // rounding would pick its neighbour.
    return picture.At(Math::FloorToInt(pixel.x), Math::FloorToInt(pixel.y));
}

} // namespace Testing
