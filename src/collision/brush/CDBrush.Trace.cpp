#include "collision/brush/CDBrush.h"
#include "collision/brush/BrushTraceInfo.h"
#include "collision/geometry/UECollisionUtil.h"

namespace RUDavado {
namespace {

/// A movement that ends this many metres in front of a plane stays clear of it, however it approaches.
constexpr float kPlaneClamp = 0.1f;

/// The part of a movement that lies behind all the planes seen so far. Distances are those of its start and its end.
class InsideSpan {
public:
    explicit InsideSpan(BrushTraceInfo& info) : mInfo(info) { mInfo.ClipPlaneIdx = -1; }

    /// The movement starts or ends outside this side.
    void Cut(int side, float d1, float d2, bool startsOut, bool endsOut) {
        mStartsOut |= startsOut;
        mEndsOut |= endsOut;
        if (d1 > d2) {
            if (const float enter = Math::Max((d1 - mInfo.Epsilon) / (d1 - d2), 0); enter > mEnter) {
                mEnter = enter;
                mInfo.ClipPlaneIdx = side;
            }
        } else {
            mLeave = Math::Min((d1 + mInfo.Epsilon) / (d1 - d2), mLeave);
        }
    }

    /// Answers whether the movement starts inside, and records it if so.
    bool ReportStartInside() const {
        if (mStartsOut)
            return false;
        mInfo.StartSolid = true;
        mInfo.AllSolid |= !mEndsOut;
        mInfo.Fraction = 0;
        return true;
    }

    /// Answers whether the movement enters the brush, and records where.
    bool ReportEntry(const List<Ref<CDSide>>& sides) const {
        if (mEnter < 0 || mEnter >= mLeave)
            return false;
        mInfo.ClipPlane = sides[mInfo.ClipPlaneIdx]->Plane;
        mInfo.Fraction = mEnter;
        return true;
    }

private:
    BrushTraceInfo& mInfo;
    float mEnter = -1;
    float mLeave = 1;
    bool mStartsOut = false;
    bool mEndsOut = false;
};

bool DoesNotApproach(float d1, float d2) {
    return d2 >= Math::Min(d1, kPlaneClamp);
}

/// From a box's centre to its corner that lies deepest behind a plane.
Vector3 DeepestCorner(const Vector3& normal, const Vector3& extents) {
    return {normal.x < 0 ? extents.x : -extents.x, normal.y < 0 ? extents.y : -extents.y,
            normal.z < 0 ? extents.z : -extents.z};
}

} // namespace

bool CDBrush::Trace(BrushTraceInfo& info) {
    if (Flags & info.ChkFlags)
        return false;
    bool hit;
    if (info.IsPoint) {
        Vector3 point, normal;
        float fraction;
        hit = UECollisionUtil::RayToAABB3(info.Start, info.Delta, BoundAABB.Mins(), BoundAABB.Maxs(), point, fraction,
                                          normal) &&
              RayTraceBrush(info, LstSides);
    } else {
        hit = UECollisionUtil::AABBAABBOverlap(BoundAABB.Center(), BoundAABB.Extents(), info.Bound.Center(),
                                               info.Bound.Extents()) &&
              ClipBrush(info, LstSides);
    }
    if (hit) {
        info.HitObject = this;
        info.HitFlags = Flags;
    }
    return hit;
}

bool CDBrush::RayTraceBrush(BrushTraceInfo& info, const List<Ref<CDSide>>& lstSides) {
    if (lstSides.empty() || !info.IsPoint)
        return false;
    const Vector3 end = info.Start + info.Delta;
    InsideSpan span(info);
    for (int i = 0; i < lstSides.Count(); ++i) {
        const CDSide& side = *lstSides[i];
        if (side.Bevel)
            continue;
        const float d1 = side.Plane->Dist2Plane(info.Start);
        const float d2 = side.Plane->Dist2Plane(end);
        if (d1 > 0 && DoesNotApproach(d1, d2))
            return false;
        if (d1 > 0 || d2 > 0)
            span.Cut(i, d1, d2, d1 > 0, d2 > 0);
    }
    return !span.ReportStartInside() && span.ReportEntry(lstSides);
}

bool CDBrush::ClipBrush(BrushTraceInfo& info, const List<Ref<CDSide>>& lstSides) {
    if (lstSides.empty() || info.IsPoint)
        return false;
    const Vector3 end = info.Start + info.Delta;
    InsideSpan span(info);
    for (int i = 0; i < lstSides.Count(); ++i) {
        const HalfSpace& plane = *lstSides[i]->Plane;
        const Vector3 corner = DeepestCorner(plane.Normal(), info.Extents);
        const float d1 = plane.Dist2Plane(info.Start + corner);
        const float d2 = plane.Dist2Plane(end + corner);
        // Unlike a ray, a box that touches a plane is outside it.
        const bool glidesAlong = d2 >= 0 && std::abs(d1 - d2) < std::abs(info.Epsilon);
        if (d1 >= 0 && (DoesNotApproach(d1, d2) || glidesAlong))
            return false;
        if (d1 >= 0 || d2 >= 0)
            span.Cut(i, d1, d2, d1 >= 0, d2 >= 0);
    }
    return span.ReportStartInside() || span.ReportEntry(lstSides);
}

} // namespace RUDavado
