#include "host/physics/Physics.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/MeshCollider.h"
#include "host/physics/RigidBody.h"
#include "host/render/Mesh.h"
#include "support/HostTest.h"

using namespace Host;
using namespace Testing;

namespace {

struct PhysicsTest : HostTest {
    static Handle<BoxCollider> Box(const Vector3& position, const Vector3& size) {
        const auto box = SceneObject::Create("box")->AddComponent<BoxCollider>();
        box->OwnTransform().Position(position);
        box->size = size;
        return box;
    }
};

TEST_F(PhysicsTest, RaysHitEnabledBoxesNearestFirst) {
    const auto far = Box({0, 0, 10}, {1, 1, 4});
    far->OwnTransform().EulerAngles({0, 90, 0});
    far->OwnTransform().LocalScale({2, 1, 1});
    far->OwnObject().Layer(31);
    const auto flat = Box({0, 0, 5}, {4, 4, 0});
    Box({0, 0, 0}, {4, 4, 4});

    const Ray ray({1.5f, 0, 0}, Vector3::Forward());
    const List<RayHit> hits = Physics::RaycastAll(ray);
    ASSERT_EQ(hits.Count(), 2);
    EXPECT_TRUE(hits[0].collider == flat);
    EXPECT_THAT(hits[1].point, IsAt(1.5f, 0, 9));
    EXPECT_THAT(hits[1].normal, IsAt(0, 0, -1));

    EXPECT_EQ(Physics::RaycastAll(ray, 6).Count(), 1);
    EXPECT_TRUE(Physics::RaycastAll(ray, 100, 1 << 31)[0].collider == far);
    EXPECT_TRUE(Physics::RaycastAll(Ray({2.01f, 0, 0}, Vector3::Forward())).empty());
    EXPECT_TRUE(Physics::RaycastAll(Ray({NAN, 0, 0}, Vector3::Forward())).empty());
    flat->Enabled(false);
    EXPECT_EQ(Physics::RaycastAll(ray).Count(), 1);
}

TEST_F(PhysicsTest, AMeshColliderFollowsItsMeshAndTransform) {
    const auto collider = SceneObject::Create("rock")->AddComponent<MeshCollider>();
    collider->OwnTransform().LocalScale({4, 4, 4});
    const Ray ray({0.5f, 10, 0.2f}, Vector3::Down());
    RayHit hit;
    EXPECT_FALSE(Physics::Raycast(ray, hit));
    collider->mesh = Mesh::Cube();
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_THAT(hit.point, IsAt(0.5f, 2, 0.2f));
    EXPECT_THAT(hit.normal, IsAt(0, 1, 0));
}

TEST_F(PhysicsTest, ABodySleepsIsPushedAndComesToRest) {
    Box({0, -0.5f, 0}, {100, 1, 100});
    const auto body = Box({0, 3, 0}, {1, 1, 1})->OwnObject().AddComponent<RigidBody>();
    body->mass = 2;
    body->Sleep();
    RunSeconds(1);
    EXPECT_THAT(body->OwnTransform().Position(), IsAt(0, 3, 0));

    body->AddForce({2, 0, 0}, ForceMode::Impulse);
    EXPECT_THAT(body->Velocity(), IsAt(1, 0, 0));
    RunSeconds(6);
    EXPECT_NEAR(body->OwnTransform().Position().y, 0.5f, 0.05f);
    EXPECT_GT(body->OwnTransform().Position().x, 0.6f);
    EXPECT_TRUE(body->IsSleeping());
}

} // namespace
