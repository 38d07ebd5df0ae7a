#include "host/toolkit/scroll/PositionSpring.h"

#include "host/object/SceneObject.h"
#include "host/object/Time.h"
#include "host/object/Transform.h"
#include "host/toolkit/scroll/ScrollMath.h"

namespace Host {
namespace {

/// It has arrived when this share of the first distance is left.
constexpr float kArrivalShare = 0.001f;

} // namespace

Handle<PositionSpring> PositionSpring::Begin(const Handle<SceneObject>& object, const Vector3& position,
                                             float strength) {
    const Handle<PositionSpring> spring = object->GetOrAddComponent<PositionSpring>();
    spring->target = position;
    spring->strength = strength;
    spring->onFinished = nullptr;
    spring->mTolerance.reset();
    spring->Enabled(true);
    return spring;
}

void PositionSpring::Cancel(const Handle<SceneObject>& object) {
    if (const Handle<PositionSpring> spring = object ? object->GetComponent<PositionSpring>() : nullptr)
        spring->Enabled(false);
}

void PositionSpring::Update() {
    Transform& transform = OwnTransform();
    const Vector3 from = worldSpace ? transform.Position() : transform.LocalPosition();
    if (!mTolerance)
        mTolerance = Vector3::Distance(from, target) * kArrivalShare;
    const float fraction =
        ScrollMath::SpringFraction(strength, ignoreTimeScale ? Time::UnscaledDelta() : Time::Delta());
    Vector3 next = Vector3::Lerp(from, target, fraction);
    // Far from the origin, a step can be too small for a float before the tolerance is reached.
    const bool arrived = !(Vector3::Distance(next, target) > *mTolerance) || (fraction > 0 && next.Equals(from));
    if (arrived)
        next = target;
    if (worldSpace)
        transform.Position(next);
    else
        transform.LocalPosition(next);
    if (arrived) {
        Enabled(false);
        onFinished();
    }
}

} // namespace Host
