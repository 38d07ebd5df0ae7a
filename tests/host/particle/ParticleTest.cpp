#include "host/particle/ParticleSystem.h"
#include "host/render/Mesh.h"
#include "host/render/MeshRenderer.h"
#include "support/RenderTest.h"

using namespace Host;
using namespace Testing;

namespace {

struct ParticleTest : RenderTest {
    Handle<ParticleSystem> system = SceneObject::Create("sparks")->AddComponent<ParticleSystem>();
};

TEST_F(ParticleTest, OneCycleEmitsItsRateAndBurstsAndRestartsOnActivation) {
    system->loop = false;
    system->rate = 20.5f;
    system->bursts = {{0, 5}, {0.5f, 7}};
    system->lifetime = {2, 2};
    RunSeconds(1.5);
    EXPECT_EQ(system->ParticleCount(), 32);
    EXPECT_FALSE(system->IsEmitting());

    system->OwnObject().SetActive(false);
    EXPECT_FALSE(system->IsAlive());
    system->OwnObject().SetActive(true);
    RunFrames();
    EXPECT_EQ(system->ParticleCount(), 5);
    RunSeconds(3.1);
    EXPECT_FALSE(system->IsAlive());
}

TEST_F(ParticleTest, OnlyLocalParticlesFollowTheObject) {
    system->Stop();
    system->shape.kind = EmitterKind::Point;
    system->lifetime = {9, 9};
    for (const bool world : {false, true}) {
        system->Clear();
        system->worldSpace = world;
        system->OwnTransform().Position({});
        system->Emit(1);
        system->OwnTransform().Position({5, 0, 0});
        RunSeconds(1);
        EXPECT_THAT(system->ParticlePosition(0), IsAt(world ? 0 : 5, 0, 1));
    }
}

TEST_F(ParticleTest, ABoundMeshEmitsFromItsSurfaceAndAnUnboundOneNothing) {
    const auto body = SceneObject::Create("body")->AddComponent<MeshRenderer>();
    body->mesh = Mesh::Cube();
    body->OwnTransform().Position({10, 0, 0});
    system->shape.kind = EmitterKind::MeshRenderer;
    system->Emit(50);
    EXPECT_EQ(system->ParticleCount(), 0);

    system->shape.meshRenderer = body;
    system->Emit(50);
    ASSERT_EQ(system->ParticleCount(), 50);
    for (int i = 0; i < 50; ++i) {
        const Vector3 reach = Vector3::Abs(system->ParticlePosition(i) - Vector3(10, 0, 0));
        EXPECT_NEAR(std::max({reach.x, reach.y, reach.z}), 0.5f, 1e-4f);
    }
}

TEST_F(ParticleTest, ParticlesAreDrawnWithTheirSizeAndColourOverLife) {
    AddCamera();
    system->SharedMaterial(MakeMaterial(Color::White(), Shader::kParticleBlended));
    system->Stop();
    system->shape.kind = EmitterKind::Point;
    system->colorOverLife = Gradient::Between(Color::Red(), Color::Blue());
    system->sizeOverLife = Curve::Linear(0, 0, 1, 2);
    system->Emit(1);
    RunSeconds(0.5 - kFrameSeconds);
    EXPECT_EQ(CountPixels(Draw(), Shows({0.5f, 0, 0.5f})), 32 * 32);
}

TEST_F(ParticleTest, TheQuadsAndTheirBoundsFollowTheParticlesAsTheyComeAndGo) {
    system->Stop();
    system->shape.kind = EmitterKind::Sphere;
    system->lifetime = {0.2f, 0.6f};
    const auto agrees = [&](const std::string& when) {
        const Mesh* mesh = system->PrepareGeometry({}).mesh;
        ASSERT_TRUE(mesh) << when;
        const int quads = system->ParticleCount();
        ASSERT_EQ(mesh->VertexCount(), quads * 4) << when;
        List<int> expected;
        for (int quad = 0; quad < quads; ++quad) {
            for (const int corner : {0, 1, 2, 0, 2, 3})
                expected.Add(quad * 4 + corner);
        }
        EXPECT_EQ(mesh->GetIndices(0), expected) << when;
        const auto fresh = New<Mesh>();
        fresh->Positions(mesh->Positions());
        EXPECT_EQ(mesh->LocalBounds().center, fresh->LocalBounds().center) << when;
        EXPECT_EQ(mesh->LocalBounds().extents, fresh->LocalBounds().extents) << when;
    };
    system->Emit(5);
    RunFrames();
    agrees("five");
    RunFrames();
    agrees("five again, moved");
    system->Emit(3);
    RunFrames();
    agrees("eight");
    RunSeconds(0.4);
    ASSERT_GT(system->ParticleCount(), 0);
    ASSERT_LT(system->ParticleCount(), 8);
    agrees("some gone");
    RunSeconds(0.4);
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_FALSE(system->PrepareGeometry({}).mesh);
}

TEST_F(ParticleTest, NonsenseSettingsNeitherHangNorGrowWithoutBound) {
    system->duration = 0;
    system->rate = Math::Infinity;
    system->playbackSpeed = 1e30f;
    system->lifetime = {NAN, NAN};
    system->sheetRows = 0;
    RunFrames(3);
    system->PrepareGeometry({});
    EXPECT_LE(system->ParticleCount(), system->maxParticles);
}

} // namespace
