/*
 * Holds the input and the result of one trace against brushes. `Init` stores the movement, resets
 * the result to no hit and derives a box around the whole sweep. The plane queries answer a zero
 * vector as long as no clip plane is set.
 */
#include "collision/brush/BrushTraceInfo.h"

#include "core/math/SplitVector.h"

namespace RUDavado {

void BrushTraceInfo::Init(const Vector3& start, const Vector3& delta, const Vector3& extents, uint32_t flags,
                          bool ray) {
    Start = start;
    Delta = delta;
    Extents = ray ? Vector3() : extents;
    IsPoint = ray;
    ChkFlags = flags;
    StartSolid = false;
    AllSolid = false;
    ClipPlane = nullptr;
    ClipPlaneIdx = -1;
    Fraction = 1;
    HitObject = nullptr;
    HitFlags = 0;
    // A ray goes back to the default tolerance. A sweep with a volume keeps the current `Epsilon`,
    // which also widens its bound below.
    if (ray)
        Epsilon = kDefaultEpsilon;

    const Vector3 end = Start + Delta;
    const Vector3 reach = Vector3::Abs(Extents);
    const Vector3 margin = Vector3::One() * (ray ? 0 : Epsilon);
    // The movement can be negative, hence the minimum and maximum. From x = 10 with a delta of -4
    // and an extent of 1, the box runs from 5 to 11, plus the margin on both sides.
    Bound = AABB(Vector3::Min(Start, end) - reach - margin, Vector3::Max(Start, end) + reach + margin);
}

bool BrushTraceInfo::HasClipPlane() const {
    return static_cast<bool>(ClipPlane);
}

void BrushTraceInfo::GetPorjectPos(const Vector3& pos, Out<float> x, Out<float> y, Out<float> z) const {
    SplitVector(ClipPlane ? ClipPlane->GetPorjectPos(pos) : Vector3(), x, y, z);
}

void BrushTraceInfo::ClipPlaneNormal(Out<float> x, Out<float> y, Out<float> z) const {
    SplitVector(ClipPlane ? ClipPlane->Normal() : Vector3(), x, y, z);
}

// Compares the box around the path with the widened `aabb`, so true means only that a hit is
// possible. A diagonal path from (0, 0, 0) to (10, 10, 0) passes for a small box around (9, 1, 0)
// that it does not touch. `Extents` play no part, and boxes that just touch count as overlapping.
bool BrushTraceInfo::RayAABBCollision(const BrushTraceInfo& pInfo, const AABB& aabb) {
    const Vector3 end = pInfo.Start + pInfo.Delta;
    const Vector3 low = Vector3::Min(pInfo.Start, end);
    const Vector3 high = Vector3::Max(pInfo.Start, end);
    const Vector3 mins = aabb.Mins() - Vector3::One() * pInfo.Epsilon;
    const Vector3 maxs = aabb.Maxs() + Vector3::One() * pInfo.Epsilon;
    return !(low.x > maxs.x || high.x < mins.x || low.y > maxs.y || high.y < mins.y || low.z > maxs.z ||
             high.z < mins.z);
}

void AABBBrushTraceInfo::Init(const Vector3& start, const Vector3& delta, const Vector3& ext,
                              const List<Ref<CDBrush>>& lstBrush, uint32_t flags, bool ray) {
    Init(start, delta, ext, flags, ray);
    LstBrush = lstBrush;
}

} // namespace RUDavado
