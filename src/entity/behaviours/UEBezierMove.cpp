/*
 * OnEnable lays quadratic Bezier segments along the forward direction, and Update places the
 * object on them by the share of time used, as shaped by the curve. Neighbouring segments share an
 * end point.
 */
#include "entity/behaviours/UEBezierMove.h"

#include "host/object/Scene.h"

namespace RUDavado {
namespace {

/// Keeps the end of the flight inside the last segment.
constexpr float kLastShare = 0.999f;

} // namespace

void UEBezierMove::OnEnable() {
    Transform& trans = OwnTransform();
    curTime = totalTime;
    startp = trans.Position();
    if (target) {
        trans.LookAt(target->Position());
        length = Vector3::Distance(startp, target->Position());
    }

    points = {startp};
    // With length 10, offset 4 and 4 segments, the first segment ends 2.5 ahead, and its control
    // point lies 1.25 ahead and 4 to the right.
    for (int i = 1; i <= segCount; ++i) {
        const Vector3 step = trans.Forward() * (length / static_cast<float>(segCount));
        const Vector3 end = startp + step * static_cast<float>(i);
        points.Add(end - step * 0.5f + trans.Right() * offset);
        points.Add(end);
        offset = -offset;
    }
}

void UEBezierMove::Update() {
    if (curTime <= 0 || points.Count() < 3)
        return;
    const float share = curve.Evaluate(1 - curTime / totalTime);
    OwnTransform().Position(PointAt(share < 1 ? std::max(share, 0.0f) : kLastShare));
    curTime -= Time::Delta();
}

Vector3 UEBezierMove::PointAt(float share) const {
    // Nine points make 4 segments. A share of 0.6 gives 2.4 along, so segment 2 with t 0.4, using
    // points 4 to 6.
    const int segments = points.Count() / 2;
    const float along = share * static_cast<float>(segments);
    const int segment = std::min(Math::FloorToInt(along), segments - 1);
    const float t = along - static_cast<float>(segment);
    const int first = 2 * segment;
    return points[first] * Math::Square(1 - t) + points[first + 1] * (2 * t * (1 - t)) + points[first + 2] * (t * t);
}

void UEBezierMove::OnDisable() {
    OwnTransform().Position(startp);
}

} // namespace RUDavado
