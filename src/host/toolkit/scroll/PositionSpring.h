#pragma once

#include "host/math/Vector3.h"
#include "host/object/Basics.h"
#include "host/object/Behaviour.h"

namespace Host {

/// Eases its object towards a position, which may be moved meanwhile, and disables itself on arrival.
/// Main thread only.
class UE_SCRIPT PositionSpring : public Behaviour {
public:
    UE_SAVED Vector3 target;
    /// The thousandths of the remaining way that it covers in each millisecond.
    UE_SAVED float strength = 10;
    UE_SAVED bool worldSpace = false;
    UE_SAVED bool ignoreTimeScale = false;
    Delegate<void()> onFinished;

    /// Gets or adds the spring of `object` and starts it, without a callback.
    static Handle<PositionSpring> Begin(const Handle<SceneObject>& object, const Vector3& position, float strength);
    /// Switches off the spring of `object`, if it has one.
    static void Cancel(const Handle<SceneObject>& object);

protected:
    void OnEnable() override { mTolerance.reset(); }
    void Update() override;

private:
    std::optional<float> mTolerance;
};

} // namespace Host
