/*
 * Begin stores the path and timing on the object's component and enables it. Update then counts
 * mElapsed up from minus the delay and places the object at the eased share of the path. On
 * arrival it drops the points and disables itself.
 */
#include "host/toolkit/tween/PathMotion.h"

#include "host/object/Time.h"
#include "host/object/Transform.h"

namespace Host {

Handle<PathMotion> PathMotion::Begin(const Handle<SceneObject>& object, const List<Vector3>& points, float duration,
                                     float delay, Easing easing) {
    if (!object || points.empty())
        return nullptr;
    const Handle<PathMotion> motion = object->GetOrAddComponent<PathMotion>();
    motion->mPoints = points;
    motion->mEasing = easing;
    motion->mDuration = duration;
    motion->mElapsed = delay > 0 ? -delay : 0;
    motion->mUnderWay = false;
    motion->Enabled(true);
    return motion;
}

Vector3 PathMotion::PointAt(float share) const {
    const int last = mPoints.Count() - 1;
    const float along = share * static_cast<float>(last);
    // At share 1 this keeps index + 1 within the list. Four points at share 0.5 give along 1.5, so
    // index 1 and t 0.5. At least two points are needed.
    const int index = Math::Min(Math::ToInt(along), last - 1);
    const float t = along - static_cast<float>(index);
    // A cubic whose slope at each point follows the line between the point's neighbours.
    const auto slope = [&](int at) {
        const int before = Math::Max(at - 1, 0);
        const int after = Math::Min(at + 1, last);
        return (mPoints[after] - mPoints[before]) / static_cast<float>(after - before);
    };
    const Vector3 chord = mPoints[index + 1] - mPoints[index];
    const Vector3 bend = (slope(index) - chord) * (1 - t) - (slope(index + 1) - chord) * t;
    // The bend's factor is 0 at t 0 and t 1, so the curve passes through every point.
    return mPoints[index] + chord * t + bend * (t * (1 - t));
}

void PathMotion::Update() {
    mElapsed += Time::Delta();
    if (mElapsed < 0)
        return;
    if (mPoints.empty())
        return Enabled(false);
    // Done once, when the delay is over. It also gives PointAt its second point if only one was
    // passed.
    if (!std::exchange(mUnderWay, true))
        mPoints.Insert(0, OwnTransform().Position());
    // Written as a negation so that a duration of 0 or NaN arrives at once, without the division
    // below.
    const bool arrived = !(mElapsed < mDuration);
    OwnTransform().Position(arrived ? mPoints.back() : PointAt(Ease(mEasing, mElapsed / mDuration)));
    if (arrived) {
        mPoints.clear();
        Enabled(false);
    }
}

} // namespace Host
