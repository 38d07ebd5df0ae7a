#pragma once

#include "host/math/Vector3.h"
#include "host/object/Behaviour.h"
#include "host/toolkit/tween/Tween.h"

namespace Host {

/// Moves its object along a smooth curve through world points, on scaled time and without turning it. It ticks
/// itself, so it also serves outside the interface. Main thread only.
class UE_SCRIPT PathMotion : public Behaviour {
public:
    /// The path starts where the object is when the delay is over. It replaces any earlier motion of the object.
    /// Answers an empty handle without an object or without points.
    static Handle<PathMotion> Begin(const Handle<SceneObject>& object, const List<Vector3>& points, float duration,
                                    float delay = 0, Easing easing = Easing::Linear);

protected:
    void Update() override;

private:
    Vector3 PointAt(float share) const;

    List<Vector3> mPoints;
    Easing mEasing = Easing::Linear;
    float mDuration = 0;
    /// Negative during the delay.
    float mElapsed = 0;
    bool mUnderWay = false;
};

} // namespace Host
