#include "host/render/Environment.h"
#include "host/render/Graphics.h"
#include "host/render/Light.h"
#include "host/render/Texture.h"
#include "support/RenderTest.h"

using namespace Host;
using namespace Testing;

namespace {

using SceneDrawing = RenderTest;

Ref<Texture> Checker(const Color& even, const Color& odd) {
    const auto texture = New<Texture>(2, 2);
    texture->SetPixels({even, odd, odd, even});
    texture->filter = TextureFilter::Point;
    return texture;
}

TEST_F(SceneDrawing, ShowsALitTexturedFoggedLevelUnderASky) {
    const TestScreen larger(256, 144);
    const auto camera = AddCamera();
    camera->orthographic = false;
    camera->clearMode = ClearMode::Sky;
    camera->GetTransform()->Position({0, 2, -5});

    Environment& environment = Environment::current;
    environment.fog = true;
    environment.fogColor = {0.8f, 0.8f, 0.9f};
    environment.fogStart = 8;
    environment.fogEnd = 30;
    environment.sky = MakeMaterial({}, Shader::kSky);
    environment.sky->SetColor("_HorizonColor", environment.fogColor);
    environment.sky->SetColor("_ZenithColor", Color::Blue());

    const auto sun = SceneObject::Create("Sun")->AddComponent<Light>();
    sun->intensity = 0.8f;
    sun->GetTransform()->Forward({0, -0.8f, 0.6f});

    const auto ground = AddShape(Mesh::Quad(), MakeMaterial(Color::White(), Shader::kDiffuse), {}, 200);
    ground->GetTransform()->EulerAngles({90, 0, 0});
    ground->SharedMaterial()->MainTexture(Checker(Color::Green(), Color::White()));
    ground->SharedMaterial()->SetTextureScale("_MainTex", {50, 50});
    AddShape(Mesh::Cube(), MakeMaterial(Color::Red(), Shader::kDiffuse), {2, 0.5f, 0});
    AddShape(Mesh::Sphere(), MakeMaterial(Color::Yellow(), Shader::kDiffuse), {-2, 1, 1}, 2);

    const Picture picture = Draw();
    TestScreen::Save(picture, "level");
    const auto at = [&](const Vector3& point) {
        const Vector3 pixel = camera->WorldToScreenPoint(point);
        return picture.At(pixel.x, pixel.y);
    };
    // The ambient 0.2, and the sun's 0.8 times the cosine of its angle.
    constexpr float kFacingUp = 0.2f + 0.8f * 0.8f;
    EXPECT_THAT(at({2, 1, 0}), Shows({kFacingUp, 0, 0}));
    EXPECT_THAT(at({2, 0.5f, -0.5f}), Shows({0.2f + 0.8f * 0.6f, 0, 0}));
    EXPECT_THAT(at({1.5f, 0.5f, 0}), Shows({0.2f, 0, 0}));
    EXPECT_THAT(at({-1, 0, -1}), Shows({0, kFacingUp, 0}));
    EXPECT_THAT(at({0.5f, 0, -1}), Shows(Color::White() * kFacingUp));
    EXPECT_THAT(at({0, 0, 40}), Shows(environment.fogColor));
    EXPECT_THAT(picture.At(128, 143), Shows(Color::Lerp(environment.fogColor, Color::Blue(), 0.5f)));
    EXPECT_GT(camera->WorldToScreenPoint({2, 0, 0}).x, 128) << "+x is to the right";
    EXPECT_EQ(log.Errors(), "");
}

} // namespace
