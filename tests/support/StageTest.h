#pragma once

#include "support/EngineTest.h"
#include "support/RenderTest.h"

namespace RUDavado {
class UECamera;
}

namespace Testing {

/// A running engine that draws on a screen of 128 x 128 pixels. Its main camera stands at (0, 0, -5), looks along +z
/// and clears to black. The ambient light is white and there is no sun, so surfaces show their own colours.
class StageTest : public EngineTest {
protected:
    static constexpr int kSize = 128;
    static constexpr int kMiddle = kSize / 2;

    StageTest();
    ~StageTest() override;

    static Host::Picture Draw() { return TestScreen::Draw(); }
    static Host::Ref<RUDavado::UECamera> MainCamera();
    /// Puts the camera at `from`, facing `to`.
    static void Look(const Host::Vector3& from, const Host::Vector3& to);
    /// What the picture shows at a point of the world.
    static Host::Color32 PixelAt(const Host::Picture& picture, const Host::Vector3& point);

    /// With one of the engine's shaders, and a main texture of one colour.
    static Host::Ref<Host::Material> Paint(const Host::Color& color, const char* shader = "Davado/Character");
    static Host::Handle<Host::MeshRenderer> Place(const Host::Ref<Host::Mesh>& mesh,
                                                  const Host::Ref<Host::Material>& material,
                                                  const Host::Vector3& position = {}, float scale = 1);
    /// A square of that size, facing up.
    static Host::Handle<Host::MeshRenderer> PlaceFloor(const Host::Ref<Host::Material>& material, float size);

    TestScreen screen{kSize, kSize};
};

} // namespace Testing
