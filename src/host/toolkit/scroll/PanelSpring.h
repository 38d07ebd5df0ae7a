#pragma once

#include "host/math/Vector3.h"
#include "host/object/Basics.h"
#include "host/object/Behaviour.h"

namespace Host {

/// Scrolls the panel on its object until the object has a local position, and disables itself on arrival. It runs on
/// unscaled time and never overshoots. Main thread only.
class UE_SCRIPT PanelSpring : public Behaviour {
public:
    Vector3 target;
    /// The thousandths of the remaining way that it covers in each millisecond.
    float strength = 10;
    Delegate<void()> onFinished;

    /// Gets or adds the spring of `object` and starts it, without a callback. Any momentum ends.
    static Handle<PanelSpring> Begin(const Handle<SceneObject>& object, const Vector3& position, float strength);
    /// Switches off the spring of `object`, if it has one.
    static void Cancel(const Handle<SceneObject>& object);

protected:
    void Update() override;
};

} // namespace Host
