#pragma once

#include "core/Prelude.h"
#include "host/math/Curve.h"
#include "host/math/Vector3.h"
#include "host/object/Behaviour.h"

namespace RUDavado {

/// Flies its object forward in a zigzag of curves each time it is enabled, and puts it back when it is disabled.
class UEBezierMove : public Behaviour {
public:
    /// Optional: where the path ends. It replaces `length`.
    UE_SAVED Handle<Transform> target;
    UE_SAVED float length = 10;
    /// How far to the right the first control point lies. It changes sides with every segment, and stays changed.
    UE_SAVED float offset = 4;
    /// Seconds.
    UE_SAVED float totalTime = 5;
    UE_SAVED int segCount = 4;
    /// From the share of the time to the share of the path.
    UE_SAVED Curve curve;

    /// The start, and then each segment's control point and end.
    const List<Vector3>& Points() const { return points; }

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    Vector3 PointAt(float share) const;

    List<Vector3> points;
    /// Seconds of flight left.
    float curTime = 0;
    Vector3 startp;
};

} // namespace RUDavado
