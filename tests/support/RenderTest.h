#pragma once

#include "host/render/Camera.h"
#include "host/render/Material.h"
#include "host/render/Mesh.h"
#include "host/render/MeshRenderer.h"
#include "host/render/Picture.h"
#include "host/render/Shader.h"
#include "support/HostTest.h"

namespace Testing {

/// Gives a test a small headless screen to draw on, for as long as it lives. Make it a member of any fixture.
/// The device is a software rasteriser, so keep the screen small.
class TestScreen {
public:
    explicit TestScreen(int width = 64, int height = 64);
    ~TestScreen();

    /// Runs one frame and answers the screen. Pixels count from the bottom left.
    static Host::Picture Draw();
    /// Writes `name`.png into the folder "screenshots" of the build, to be looked at. Answers the path.
    static std::string Save(const Host::Picture& picture, const std::string& name);
};

/// A camera on a new object named `name` at `position`, looking along z, that clears to black and sees
/// `halfHeight` metres up and down, orthographically.
Host::Handle<Host::Camera> AddBlackOrthographicCamera(const std::string& name, const Host::Vector3& position,
                                                      float halfHeight);

/// An empty scene with a screen of 64 x 64 pixels.
class RenderTest : public HostTest {
protected:
    static Host::Picture Draw() { return TestScreen::Draw(); }

    /// A main camera at (0, 0, -10) that clears to black and sees -1..1 upwards, orthographically.
    static Host::Handle<Host::Camera> AddCamera();
    static Host::Ref<Host::Material> MakeMaterial(const Host::Color& color, const char* shader = Host::Shader::kUnlit);
    static Host::Handle<Host::MeshRenderer> AddShape(const Host::Ref<Host::Mesh>& mesh,
                                                     const Host::Ref<Host::Material>& material,
                                                     const Host::Vector3& position = {}, float scale = 1);

    TestScreen screen;
};

/// Matches a pixel whose red, green and blue are each within `tolerance` of the colour's, in steps of 1/255.
testing::Matcher<Host::Color32> Shows(const Host::Color& color, int tolerance = 3);

/// How many pixels match.
int CountPixels(const Host::Picture& picture, const testing::Matcher<Host::Color32>& matcher);

/// The pixel that shows a point of the world to that camera.
Host::Color32 PixelShowing(const Host::Picture& picture, const Host::Camera& camera, const Host::Vector3& point);

} // namespace Testing

namespace Host {

inline void PrintTo(const Color32& color, std::ostream* out) {
    *out << color.ToString();
}

} // namespace Host
