/*
 * Draws small scenes that hold reflecting surfaces, then checks the mirrored image by pixel, by
 * draw-call count and by the settings of the mirror cameras. The fixture aims the view and makes
 * one fully reflective material for the surfaces to share; a test adds water, places coloured
 * quads and draws. Mirror cameras and reflection textures are looked up after a draw, because
 * drawing is what brings them up to date. One test needs no scene and checks the reflection matrix
 * by arithmetic.
 */
#include "host/render/Graphics.h"
#include "host/render/RenderTexture.h"
#include "host/render/Texture.h"
#include "render/camera/UECamera.h"
#include "render/shadow/UEReflectionObj.h"
#include "support/StageTest.h"

using namespace RUDavado;
using namespace Testing;

namespace {

class WaterTest : public StageTest {
protected:
    WaterTest() {
        Look({0, 3, -8}, {0, 0, 0});
        // Full reflectivity and zero ripples leave the mirrored colour unmixed and undisplaced, so
        // a pixel can be compared with the plain colour of the quad above it.
        mirrorLike->SetFloat("_Reflectivity", 1);
        mirrorLike->SetVector("_Ripples", {});
    }

    Handle<UEReflectionObj> AddWater(float x, const Vector2& size = {10, 20}) const {
        const auto surface = SceneObject::Create("Water");
        surface->GetTransform()->Position({x, 0, 0});
        const auto renderer = surface->AddComponent<MeshRenderer>();
        renderer->mesh = New<Mesh>();
        // The quad stands upright, so a quarter turn about x lays it flat and size.y becomes its
        // extent along z. The turn is baked into the mesh, which leaves the object's own rotation
        // free for tests that turn the surface.
        renderer->mesh->Combine(
            {{Mesh::Quad(), 0, Matrix4x4::TRS({}, Quaternion::Euler(90, 0, 0), {size.x, size.y, 1})}});
        renderer->SharedMaterial(mirrorLike);
        const auto water = surface->AddComponent<UEReflectionObj>();
        // Without an offset the mirror plane lies at the surface's height, 0, so something at y =
        // 1.5 shows at y = -1.5.
        water->m_ClipPlaneOffset = 0;
        return water;
    }

    const Ref<Material> mirrorLike = Paint(Color::White(), "Davado/Water");
};

TEST_F(WaterTest, TwoSurfacesMirrorFrontFacesWithoutEffectsAndWorkAgainAfterAPause) {
    // Both surfaces are 10 wide and meet at x = 0. Red at -2 is above the left one, green at 2.5
    // and blue at 1 above the right one.
    const auto left = AddWater(-5);
    AddWater(5);
    // A quad has no back, so with the wrong faces nothing would show.
    Place(Mesh::Quad(), Paint(Color::Red()), {-2, 1.5f, 0});
    Place(Mesh::Quad(), Paint(Color::Green()), {2.5f, 1.5f, 0});
    const auto hidden = Place(Mesh::Quad(), Paint(Color::Blue()), {1, 1.5f, 0})->GetSceneObject();

    // On each of these layers the blue quad must stay in the direct view at y = 1.5 and be missing
    // from the mirror at y = -1.5.
    for (const int layer : {4, 8, 11}) {
        hidden->Layer(layer);
        const Picture frame = Draw();
        EXPECT_THAT(PixelAt(frame, {-2, -1.5f, 0}), Shows(Color::Red()));
        EXPECT_THAT(PixelAt(frame, {2.5f, -1.5f, 0}), Shows(Color::Green()));
        EXPECT_THAT(PixelAt(frame, {1, -1.5f, 0}), Shows(Color::Black()));
        EXPECT_THAT(PixelAt(frame, {1, 1.5f, 0}), Shows(Color::Blue()));
    }

    left->Enabled(false);
    EXPECT_THAT(PixelAt(Draw(), {-2, -1.5f, 0}), Shows(Color::Black()));
    EXPECT_EQ(left->GetComponent<Renderer>()->SharedMaterial(), mirrorLike);
    left->Enabled(true);
    EXPECT_THAT(PixelAt(Draw(), {-2, -1.5f, 0}), Shows(Color::Red()));
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(WaterTest, MirrorsOnlyWhatCanShowInTheSurface) {
    Place(Mesh::Quad(), Paint(Color::Red()), {-4, 1.5f, 0});
    const auto aside = Place(Mesh::Quad(), Paint(Color::Green()), {3, 1.5f, 0});
    // Subtracting two such counts cancels the draws that both frames share and leaves those of the
    // green quad. The check on red makes sure that the mirror was really drawn.
    const auto drawsOf = [&](bool withAside) {
        aside->Enabled(withAside);
        const Picture frame = Draw();
        EXPECT_THAT(PixelAt(frame, {-4, -1.5f, 0}), Shows(Color::Red()));
        return Graphics::DrawCallCount();
    };
    // The longer one reaches behind the camera.
    for (const float length : {6.0f, 30.0f}) {
        // The surface spans x from -7 to -1, so the green quad at 3 is beyond its edge. At length
        // 30 it spans z from -15 to 15, past the camera at -8.
        const auto water = AddWater(-4, {6, length});
        EXPECT_EQ(drawsOf(true) - drawsOf(false), 1) << "only the view draws what the surface cannot show";
        // A camera that the game places itself sees what the surface's outline does not tell.
        water->m_CustomCamera = true;
        EXPECT_EQ(drawsOf(true) - drawsOf(false), 2);
        // Destroyed at once, so that the next length is measured with a single surface.
        Objects::DestroyNow(water->GetSceneObject());
    }
    EXPECT_EQ(log.Errors(), "");
}

TEST(WaterMirror, ThePlanesMatrixMirrorsPointsThroughItWhateverItsSlope) {
    // A plane through (0, 2.5, 0) that faces up and to the left: n = (-0.6, 0.8, 0), n.p + d = 0.
    const Vector4 plane(-0.6f, 0.8f, 0, -2);
    Matrix4x4 mirror;
    UEReflectionObj::CalculateReflectionMatrix(mirror, plane);
    for (const Vector3& point : {Vector3(0, 0, 0), Vector3(3, 1, -2), Vector3(-1, 5, 4)}) {
        const Vector3 normal(plane.x, plane.y, plane.z);
        // For the origin the distance is -2, so the expected image is (-2.4, 3.2, 0). The points
        // lie on both sides of the plane, at distances -2, -3 and 2.6.
        const float side = Vector3::Dot(normal, point) + plane.w;
        const Vector3 expected = point - normal * (2 * side);
        EXPECT_THAT(mirror.MultiplyPoint3x4(point), IsAt(expected.x, expected.y, expected.z));
    }
    EXPECT_EQ(mirror.GetRow(3), Vector4(0, 0, 0, 1));
}

TEST_F(WaterTest, AMirrorCameraThatTheGamePlacesStartsAtTheSurfaceAndStaysWhereItIsPut) {
    const auto water = AddWater(3);
    water->m_CustomCamera = true;
    water->OwnTransform().EulerAngles({0, 30, 0});
    Draw();
    const auto object = SceneObject::Find("Water Refl Camera id" + std::to_string(water->InstanceId()) + " for " +
                                          std::to_string(MainCamera()->Camera()->InstanceId()));
    ASSERT_TRUE(object);
    EXPECT_THAT(object->OwnTransform().Position(), IsAt(3, 0, 0));
    // A turn of 30 degrees about y points forward to (sin 30, 0, cos 30), which is (0.5, 0,
    // 0.866).
    EXPECT_THAT(object->OwnTransform().Forward(), IsAt(0.5f, 0, 0.866f));
    object->OwnTransform().Position({1, 2, 3});
    Draw();
    EXPECT_THAT(object->OwnTransform().Position(), IsAt(1, 2, 3));
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(WaterTest, EachViewerHasAMirrorCameraThroughThePlaneAboveTheSurfaceUntilTheWaterIsSwitchedOff) {
    const auto water = AddWater(0);
    water->m_ClipPlaneOffset = 0.07f;
    const Handle<Camera> viewer = MainCamera()->Camera();
    Look({0, 10, 0}, {0, 0, 6});
    viewer->farClip = 80;
    viewer->nearClip = 0.5f;
    viewer->Aspect(2);
    viewer->clearMode = ClearMode::Sky;
    const auto mirrorOf = [&](const Handle<Camera>& camera) {
        const auto object = SceneObject::Find("Water Refl Camera id" + std::to_string(water->InstanceId()) + " for " +
                                              std::to_string(camera->InstanceId()));
        return object ? object->GetComponent<Camera>() : nullptr;
    };
    const auto reflection = [&] {
        return water->GetComponent<Renderer>()->SharedMaterial()->GetTexture("_ReflectionTex");
    };
    Draw();
    const Handle<Camera> mirror = mirrorOf(viewer);
    ASSERT_TRUE(mirror);
    // The plane lies 0.07 above the surface.
    EXPECT_THAT(mirror->OwnTransform().Position(), IsAt(0, -9.86f, 0));
    const Vector3 ahead = viewer->OwnTransform().Forward();
    EXPECT_THAT(mirror->OwnTransform().Forward(), IsAt(ahead.x, -ahead.y, ahead.z));
    EXPECT_EQ(mirror->farClip, 80);
    EXPECT_EQ(mirror->nearClip, 0.5f);
    EXPECT_EQ(mirror->Aspect(), 2);
    EXPECT_EQ(mirror->clearMode, ClearMode::Sky);
    const Ref<Texture> first = reflection();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Width(), 256);
    EXPECT_EQ(As<RenderTexture>(first)->DepthBits(), 16);
    EXPECT_EQ(first->Name(), "__WaterReflection" + std::to_string(water->InstanceId()));

    viewer->orthographic = true;
    viewer->orthographicSize = 3;
    water->m_ReflectSkybox = false;
    Draw();
    EXPECT_TRUE(mirror->orthographic);
    EXPECT_EQ(mirror->orthographicSize, 3);
    EXPECT_EQ(mirror->clearMode, ClearMode::Color);
    EXPECT_EQ(reflection(), first) << "made again for the same size";
    water->m_TextureSize = 512;
    Draw();
    EXPECT_EQ(reflection()->Width(), 512);
    // The reference still held here tests false once the old texture has been destroyed, so a
    // change of size must not leave it behind.
    EXPECT_FALSE(first);

    const auto cut = SceneObject::Create("Cut")->AddComponent<Camera>();
    cut->OwnTransform().Position({0, 3, -8});
    // A second viewer takes over the view. It must get a mirror camera of its own while the first
    // viewer's stays alive.
    MainCamera()->CameraForSeq(cut);
    Draw();
    const Handle<Camera> cutMirror = mirrorOf(cut);
    EXPECT_TRUE(cutMirror && cutMirror != mirror);
    EXPECT_TRUE(mirror);
    MainCamera()->CameraForSeq(nullptr);

    water->Enabled(false);
    RunFrames();
    EXPECT_FALSE(mirror || cutMirror);
    EXPECT_EQ(log.Errors(), "");
}

} // namespace
