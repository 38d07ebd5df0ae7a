#include "host/physics/RigidBody.h"

#include "host/object/Time.h"
#include "host/physics/Simulation.h"

namespace Host {

void RigidBody::Velocity(const Vector3& velocity) {
    constexpr float kTopSpeed = 10000;
    if (!velocity.IsFinite())
        return;
    mVelocity = Vector3::ClampMagnitude(velocity, kTopSpeed);
    WakeUp();
}

void RigidBody::AddForce(const Vector3& force, ForceMode mode) {
    const bool lastsOneStep = mode == ForceMode::Force || mode == ForceMode::Acceleration;
    const bool feelsMass = mode == ForceMode::Force || mode == ForceMode::Impulse;
    Velocity(mVelocity + force * (lastsOneStep ? Time::FixedDelta() : 1) / (feelsMass ? UsableMass() : 1));
}

void RigidBody::Sleep() {
    mVelocity = mAngularVelocity = {};
    mSleeping = true;
}

void RigidBody::OnEnable() {
    Simulation::Add(*this);
}

void RigidBody::OnDisable() {
    Simulation::Remove(*this);
}

float RigidBody::UsableMass() const {
    constexpr float kLightest = 1e-4f;
    constexpr float kHeaviest = 1e9f;
    return mass > kLightest ? Math::Min(mass, kHeaviest) : kLightest;
}

} // namespace Host
