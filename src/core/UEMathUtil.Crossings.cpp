/*
 * Finds where segments cross in the plane, with two separate solvers. `CrossPoint` accepts
 * crossings at the ends, and the nearest-crossing functions build on it: the rectangle form
 * discards easy misses, then hands its corners to the quadrilateral form, which tries each edge.
 * `UE_2DIntersectSS` solves the full lines and then rejects points at or near an end.
 */
#include "core/UEMathUtil.h"

namespace RUDavado {
namespace {

/// How near to a segment's end a crossing counts as touching, and how short an extent counts as none.
constexpr float EndMargin = 0.01f;

bool NearZero(float value) {
    return UEMathUtil::FloatEqual(value, 0);
}

bool SameSlope(float rise1, float run1, float rise2, float run2) {
    if (NearZero(run1) || NearZero(run2))
        return NearZero(run1) && NearZero(run2);
    return UEMathUtil::FloatEqual(rise1 / run1, rise2 / run2);
}

bool OnSegment(float along) {
    // The slack is a fraction of the segment, not a distance.
    return along > -UEMathUtil::FLOAT_EPSILON && along < 1 + UEMathUtil::FLOAT_EPSILON;
}

bool HasExtent(float from, float to) {
    return std::abs(to - from) > EndMargin;
}

bool WellBetween(float value, float from, float to) {
    // A gap below the margin becomes 0, so the product cannot be negative at an end. For 0..10,
    // the value 5 gives 5 * -5 and passes, while 0.005 gives 0 and fails.
    const auto gap = [&](float end) { return std::abs(value - end) < EndMargin ? 0 : value - end; };
    return gap(from) * gap(to) < 0;
}

/// For a point on the segment's line. An axis along which the segment has no extent says nothing.
bool WellInside(const Vector2& point, const Vector2& from, const Vector2& to) {
    const bool wide = HasExtent(from.x, to.x);
    const bool tall = HasExtent(from.y, to.y);
    return (wide || tall) && (!wide || WellBetween(point.x, from.x, to.x)) &&
           (!tall || WellBetween(point.y, from.y, to.y));
}

} // namespace

bool UEMathUtil::CrossPoint(const Vector2& p0, const Vector2& p1, const Vector2& q0, const Vector2& q1,
                            Out<Vector2> c) {
    const Vector2 d1 = p1 - p0;
    const Vector2 d2 = q1 - q0;
    const float denominator = Vector2::Cross(d1, d2);
    c = Vector2::Zero();
    // Slopes are compared both ways round, since steep lines differ much in y/x but little in x/y:
    // directions (1, 100) and (1, 101) count as parallel only through the second test.
    if (NearZero(d1.SqrMagnitude()) || NearZero(d2.SqrMagnitude()) || SameSlope(d1.y, d1.x, d2.y, d2.x) ||
        SameSlope(d1.x, d1.y, d2.x, d2.y) || NearZero(denominator))
        return false;

    // With p from (0, 0) to (4, 0) and q from (1, -1) to (1, 1), this is 2 / 8 = 0.25, so the
    // point is (1, 0).
    const float alongP = Vector2::Cross(d2, p0 - q0) / denominator;
    const Vector2 point = p0 + d1 * alongP;
    // When `d2.x` is near zero, `d2.y` cannot be, because the length test has passed.
    const float alongQ = NearZero(d2.x) ? (point.y - q0.y) / d2.y : (point.x - q0.x) / d2.x;
    if (!OnSegment(alongP) || !OnSegment(alongQ))
        return false;
    c = point;
    return true;
}

bool UEMathUtil::GetNearestCrossPoint(const Vector2& p0, const Vector2& p1, const Vector2& r0, const Vector2& r1,
                                      const Vector2& r2, const Vector2& r3, Out<Vector2> pos) {
    const Vector2 corners[] = {r0, r1, r2, r3, r0};
    std::optional<Vector2> nearest;
    for (int edge = 0; edge < 4; ++edge) {
        Vector2 crossing;
        if (!CrossPoint(p0, p1, corners[edge], corners[edge + 1], crossing))
            continue;
        // On a tie, as at a corner shared by two edges, the earlier edge's crossing stays.
        if (!nearest || (crossing - p0).SqrMagnitude() < (*nearest - p0).SqrMagnitude())
            nearest = crossing;
    }
    pos = nearest.value_or(Vector2::Zero());
    return nearest.has_value();
}

bool UEMathUtil::GetNearestCrossPoint(const Vector2& src, const Vector2& dst, const Vector2& min, const Vector2& max,
                                      Out<Vector2> cross) {
    const Vector2 low = Vector2::Min(src, dst);
    const Vector2 high = Vector2::Max(src, dst);
    const bool beyondOneSide = high.x < min.x || low.x > max.x || high.y < min.y || low.y > max.y;
    // Strict comparisons leave a segment that touches the border to the full test.
    const bool whollyInside = low.x > min.x && high.x < max.x && low.y > min.y && high.y < max.y;
    if (beyondOneSide || whollyInside) {
        cross = Vector2::Zero();
        return false;
    }
    // The corners must go round the rectangle; another order would test its diagonals.
    return GetNearestCrossPoint(src, dst, min, {max.x, min.y}, max, {min.x, max.y}, cross);
}

int UEMathUtil::UE_2DIntersectSS(InOut<float> Px, InOut<float> Py, float P1x, float P1y, float P2x, float P2y,
                                 float P3x, float P3y, float P4x, float P4y) {
    const Vector2 first(P2x - P1x, P2y - P1y);
    const Vector2 second(P4x - P3x, P4y - P3y);
    const float determinant = Vector2::Cross(first, second);
    if (NearZero(determinant))
        return -1;

    // For (0, 0)-(4, 4) and (0, 4)-(4, 0) this is -64 / -32 = 2, and x also comes out as 2.
    Py = ((P3x - P1x) * first.y * second.y + first.x * second.y * P1y - first.y * second.x * P3y) / determinant;
    // x is read off the second line when the first is nearly level. In the other branch `first.y`
    // is not zero, or the determinant would have been near zero.
    if (NearZero(first.y) && second.y != 0)
        Px = second.x * (Py - P3y) / second.y + P3x;
    else
        Px = first.x * (Py - P1y) / first.y + P1x;
    return WellInside({Px, Py}, {P1x, P1y}, {P2x, P2y}) && WellInside({Px, Py}, {P3x, P3y}, {P4x, P4y}) ? 1 : 0;
}

} // namespace RUDavado
