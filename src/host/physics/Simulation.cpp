#include "host/physics/Simulation.h"

#include "host/object/FrameLoop.h"
#include "host/object/Scene.h"
#include "host/physics/Physics.h"
#include "host/physics/RigidBody.h"
#include "host/physics/ShapeStore.h"

namespace Host {
namespace {

const FrameHook gStep(FramePhase::Physics, &Simulation::Step);

} // namespace

/// What one scene object brings to the simulation.
struct Simulation::Parts {
    RigidBody* body = nullptr;
    List<Collider*> colliders;
    /// Everything that the proxy's shape and mass were made from; a change rebuilds it.
    List<Vector3> fingerprint;

    bool Moves() const { return body && !body->isKinematic; }
};

struct Simulation::Proxy {
    ~Proxy() { world->removeRigidBody(body.get()); }

    btDiscreteDynamicsWorld* world = nullptr;
    ShapeStore shapes;
    std::unique_ptr<btRigidBody> body;
    List<Vector3> fingerprint;
    uint32_t poseVersion = 0;
};

struct Simulation::State {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    /// By the instance id of the scene object.
    std::map<int, std::unique_ptr<Proxy>> proxies;
};

List<RigidBody*> Simulation::msBodies;
std::unique_ptr<Simulation::State> Simulation::msState;

void Simulation::Add(RigidBody& body) {
    msBodies.Add(&body);
}

void Simulation::Remove(RigidBody& body) {
    msBodies.Remove(&body);
    if (msBodies.empty())
        msState.reset();
}

void Simulation::Step() {
    if (msBodies.empty())
        return;
    if (!msState)
        msState = std::make_unique<State>();

    OrderedMap<SceneObject*, Parts> scene;
    for (RigidBody* body : msBodies)
        scene[&body->OwnObject()].body = body;
    for (Collider* collider : Collider::All()) {
        const Bounds box = collider->WorldBounds();
        if (!collider->isTrigger && box.center.IsFinite() && box.extents.IsFinite())
            scene[&collider->OwnObject()].colliders.Add(collider);
    }

    auto previous = std::exchange(msState->proxies, {});
    for (auto& [object, parts] : scene) {
        parts.fingerprint = {object->OwnTransform().WorldScale(), {parts.Moves() ? parts.body->UsableMass() : 0, 0}};
        for (const Collider* collider : parts.colliders)
            parts.fingerprint.AddRange({collider->LocalBounds().center, collider->LocalBounds().extents});
        auto& proxy = msState->proxies[object->InstanceId()] = std::move(previous[object->InstanceId()]);
        if (!proxy || proxy->fingerprint != parts.fingerprint)
            proxy = MakeProxy(*msState, *object, parts);
        Push(*proxy, *object, parts);
    }
    previous.clear();

    msState->world.stepSimulation(Time::FixedDelta(), 0);
    for (const auto& [object, parts] : scene) {
        if (parts.Moves())
            Pull(*msState->proxies[object->InstanceId()], *parts.body);
    }
}

std::unique_ptr<Simulation::Proxy> Simulation::MakeProxy(State& state, const SceneObject& object, const Parts& parts) {
    auto proxy = std::make_unique<Proxy>();
    proxy->world = &state.world;
    proxy->fingerprint = parts.fingerprint;
    auto* compound = proxy->shapes.Make<btCompoundShape>();
    for (Collider* collider : parts.colliders) {
        Vector3 offset;
        if (auto* shape = collider->MakeShape(proxy->shapes, object.OwnTransform().WorldScale(), parts.Moves(), offset))
            compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBullet(offset)), shape);
    }

    const float mass = parts.Moves() ? parts.body->UsableMass() : 0;
    btVector3 inertia(0, 0, 0);
    if (mass > 0 && compound->getNumChildShapes() > 0)
        compound->calculateLocalInertia(mass, inertia);
    proxy->body = std::make_unique<btRigidBody>(mass, nullptr, compound, inertia);
    state.world.addRigidBody(proxy->body.get());
    return proxy;
}

void Simulation::Push(Proxy& proxy, const SceneObject& object, const Parts& parts) {
    const Transform& transform = object.OwnTransform();
    btRigidBody& simulated = *proxy.body;
    if (std::exchange(proxy.poseVersion, transform.PoseVersion()) != transform.PoseVersion()) {
        const Quaternion q = transform.Rotation();
        simulated.setCenterOfMassTransform(btTransform({q.x, q.y, q.z, q.w}, ToBullet(transform.Position())));
        proxy.world->updateSingleAabb(&simulated);
    }
    if (!parts.Moves())
        return;
    const RigidBody& body = *parts.body;
    simulated.setGravity(ToBullet(body.useGravity && Physics::Gravity.IsFinite() ? Physics::Gravity : Vector3()));
    simulated.setLinearVelocity(ToBullet(body.mVelocity));
    simulated.setAngularVelocity(ToBullet(body.mAngularVelocity));
    if (body.mSleeping)
        simulated.forceActivationState(ISLAND_SLEEPING);
    else if (!simulated.isActive())
        simulated.activate();
}

void Simulation::Pull(Proxy& proxy, RigidBody& body) {
    const btRigidBody& simulated = *proxy.body;
    body.mSleeping = !simulated.isActive();
    body.mVelocity = FromBullet(simulated.getLinearVelocity());
    body.mAngularVelocity = FromBullet(simulated.getAngularVelocity());
    if (body.mSleeping)
        return;
    Transform& transform = body.OwnTransform();
    const btQuaternion q = simulated.getOrientation();
    transform.Position(FromBullet(simulated.getCenterOfMassPosition()));
    transform.Rotation({q.x(), q.y(), q.z(), q.w()});
    proxy.poseVersion = transform.PoseVersion();
}

} // namespace Host
