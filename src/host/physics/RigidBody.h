#pragma once

#include "host/math/Vector3.h"
#include "host/object/Component.h"

namespace Host {

enum class ForceMode {
    /// Newtons, for the next fixed step.
    Force,
    /// Newton seconds, at once.
    Impulse,
    /// The same two, whatever the mass.
    Acceleration,
    VelocityChange
};

/// Lets the fixed steps move its object, with the colliders on that object as its shape. Main thread only.
class UE_SCRIPT RigidBody : public Component {
public:
    /// Kilograms.
    UE_SAVED float mass = 1;
    UE_SAVED bool useGravity = true;
    /// Moved only through its transform; others still collide with it.
    UE_SAVED bool isKinematic = false;

    /// Metres per second, in the world.
    UE_PROPERTY Vector3 Velocity() const { return mVelocity; }
    UE_PROPERTY void Velocity(const Vector3& velocity);
    /// Wakes it.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

    /// Stops it where it is, until a force, a new velocity, a blow or `WakeUp`.
    void Sleep();
    void WakeUp() { mSleeping = false; }
    UE_PROPERTY bool IsSleeping() const { return mSleeping; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Simulation;

    float UsableMass() const;

    Vector3 mVelocity;
    Vector3 mAngularVelocity;
    bool mSleeping = false;
};

} // namespace Host
