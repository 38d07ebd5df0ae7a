/*
 * Sets up the engine's own main camera and neutral light, and places plain shapes before it. A
 * test paints a material, places meshes, draws, and asks for the colour at a point of the world.
 * Positions are turned into pixels through the same main camera that draws the picture.
 */
#include "support/StageTest.h"

#include "host/render/Environment.h"
#include "host/render/Texture.h"
#include "render/camera/UECamera.h"

using namespace RUDavado;

namespace Testing {

StageTest::StageTest() {
    Environment::current.ambientLight = Color::White();
    MainCamera()->Camera()->backgroundColor = Color::Black();
    MainCamera()->MainPosition({0, 0, -5});
}

StageTest::~StageTest() {
    // The environment is global, so without this the white light would carry over into the next
    // test.
    Environment::current = {};
}

Ref<UECamera> StageTest::MainCamera() {
    return RUDavadoRoot::UECamera();
}

void StageTest::Look(const Vector3& from, const Vector3& to) {
    MainCamera()->MainPosition(from);
    MainCamera()->GetCameraMainTransform()->LookAt(to);
}

Color32 StageTest::PixelAt(const Picture& picture, const Vector3& point) {
    // The point is projected with the camera as it stands now, so a picture drawn before the last
    // `Look` would be read at the wrong place.
    return PixelShowing(picture, *MainCamera()->Camera(), point);
}

Ref<Material> StageTest::Paint(const Color& color, const char* shader) {
    // With a single pixel, every texture coordinate gives the same colour, whatever the mesh's
    // mapping.
    const auto texture = New<Texture>(1, 1);
    texture->SetPixel(0, 0, color);
    const auto material = New<Material>(Shader::Find(shader));
    material->MainTexture(texture);
    return material;
}

Handle<MeshRenderer> StageTest::Place(const Ref<Mesh>& mesh, const Ref<Material>& material, const Vector3& position,
                                      float scale) {
    const auto renderer = SceneObject::Create("Shape")->AddComponent<MeshRenderer>();
    renderer->mesh = mesh;
    renderer->SharedMaterial(material);
    renderer->GetTransform()->Position(position);
    renderer->GetTransform()->LocalScale(Vector3::One() * scale);
    return renderer;
}

Handle<MeshRenderer> StageTest::PlaceFloor(const Ref<Material>& material, float size) {
    const auto floor = Place(Mesh::Quad(), material, {}, size);
    // The quad stands upright as it is made; a quarter turn about x lays it flat, at height 0.
    floor->GetTransform()->EulerAngles({90, 0, 0});
    return floor;
}

} // namespace Testing
