/*
 * Draws imported glTF models and checks single pixels, so that mirroring, texture coordinates,
 * skinning and animation layers are tested together as they appear on screen. LookAt takes
 * positions in the file's own axes and sets up camera and light, after which Draw gives the
 * picture. Each picture is also saved before it is checked.
 */
#include "host/animation/Animator.h"
#include "host/render/Environment.h"
#include "host/render/Texture.h"
#include "support/Content.h"
#include "support/RenderTest.h"

using namespace Host;
using namespace Testing;

namespace {

class ModelDrawingTest : public RenderTest {
protected:
    /// Looks at the models' fronts, as a glTF viewer does: the file's x runs to the right.
    static void LookAt(float fileX, float fileY, float halfHeight) {
        const auto camera = AddCamera();
        camera->orthographicSize = halfHeight;
        // The import negates x, so the file's x is negated here too. The camera stands at z = 10
        // and is turned by 180 degrees to look back at the front.
        camera->GetTransform()->Position({-fileX, fileY, 10});
        camera->GetTransform()->EulerAngles({0, 180, 0});
        // Full white light from all sides, so that colours come out as they are in the material.
        Environment::current.ambientLight = Color::White();
    }

    static std::string Sample(const std::string& path) { return ReadFile("/usr/share/assimp/models/glTF2/" + path); }

    const TestContent content;
};

TEST_F(ModelDrawingTest, ATexturedModelShowsItsPictureTheRightWayRound) {
    // On the face that the file's root matrix turns to +z, its coordinates and mirroring sampler show the picture
    // upright.
    Picture quarters(64, 64, Color32(0, 0, 255, 255));
    // y runs upwards, so rows 32 to 63 are the upper half: red on the left, green on the right,
    // blue below.
    for (int y = 32; y < 64; ++y) {
        for (int x = 0; x < 64; ++x)
            quarters.At(x, y) = x < 32 ? Color32(255, 0, 0, 255) : Color32(0, 255, 0, 255);
    }
    const Bytes png = quarters.EncodePng();
    content.Add("Box.gltf", Sample("BoxTextured-glTF/BoxTextured.gltf"));
    content.Add("BoxTextured0.bin", Sample("BoxTextured-glTF/BoxTextured0.bin"));
    // Takes the name of the picture that the model asks for, so the model's file needs no change.
    content.Add("CesiumLogoFlat.png", std::string(png.begin(), png.end()));
    BuiltInStore::Load<Template>("Box")->Instantiate();
    LookAt(0, 0, 0.5f);

    const Picture picture = Draw();
    TestScreen::Save(picture, "gltf-box");
    // The three points are the middles of the upper left quarter, the upper right quarter and the
    // lower half. A flip or a quarter turn would change at least one of them.
    EXPECT_THAT(picture.At(16, 48), Shows(Color(1, 0, 0)));
    EXPECT_THAT(picture.At(48, 48), Shows(Color(0, 1, 0)));
    EXPECT_THAT(picture.At(32, 16), Shows(Color(0, 0, 1)));
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(ModelDrawingTest, ASkinnedModelShowsACrossFadeUnderAnUpperBodyLayer) {
    // A bar 1 wide and 2 high. Node1 carries all of it; after a second Clip0 has bent Node2, its top, to the left.
    content.Add("Bar.gltf", Sample("simple_skin/simple_skin.gltf"));
    // A key is its time followed by the value, so [0, 0, 1, 0] puts Node1 at (0, 1, 0) from the
    // start.
    content.Add("stand.anim", R"({"tracks": [{"path": "Node1", "position": [[0, 0, 1, 0]]}]})");
    content.Add("step.anim", R"({"tracks": [{"path": "Node1", "position": [[0, -2, 1, 0]]},
                                            {"path": "Node2", "rotation": [[0, 0, 0, 90]]}]})");
    content.Add("upper.mask", R"({"include": ["Node2"]})");
    content.Add("bar.controller", R"({"layers": [
        {"states": [{"name": "stand", "clip": "stand.anim"}, {"name": "step", "clip": "step.anim"}]},
        {"mask": "upper.mask", "states": [{"name": "bend", "clip": "Bar.gltf#Clip0"}]}]})");
    const auto bar =
        Spawn(R"({"from": "Bar.gltf", "components": [{"class": "Animator", "controller": "bar.controller"}]})");
    const auto animator = bar->GetComponent<Animator>();
    animator->CrossFade("step", 2);
    // One second of a fade that takes two is halfway: Node1 lies between x = 0 and x = -2, at -1,
    // which is 1 in the file's axes. The same second bends the top through Clip0.
    animator->Update(1);
    // Stops the animation, so that drawing shows exactly this pose.
    animator->Enabled(false);
    LookAt(1, 1, 2);

    const Picture picture = Draw();
    TestScreen::Save(picture, "gltf-skinned");
    // The view is 4 high on 64 pixels, so a unit is 16 pixels, centred on (1, 1). For example, (0,
    // 1) is pixel (16, 32).
    const auto at = [&](float x, float y) { return picture.At(32 + (x - 1) * 16, 32 + (y - 1) * 16); };
    EXPECT_THAT(at(1, 0.15f), Shows(Color::White()));
    // The foot would be here if the fade had not begun, and at x = 2 if it were complete.
    EXPECT_THAT(at(0, 0.15f), Shows(Color::Black()));
    EXPECT_THAT(at(2, 0.15f), Shows(Color::Black()));
    EXPECT_THAT(at(0.15f, 1), Shows(Color::White()));
    // The "step" clip would turn Node2 to this side. Black shows that the masked layer above has
    // replaced it.
    EXPECT_THAT(at(1.85f, 1), Shows(Color::Black()));
    EXPECT_THAT(at(1, 1.85f), Shows(Color::Black()));
    EXPECT_EQ(log.Errors(), "");
}

} // namespace
