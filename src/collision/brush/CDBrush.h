#pragma once

#include "collision/brush/RecyclePool.h"
#include "collision/geometry/AABB.h"
#include "collision/geometry/HalfSpace.h"

namespace RUDavado {

class BrushTraceInfo;
class UEBinaryFile;

/// One plane of a brush, with the solid behind it.
class CDSide : public Object {
public:
    CDSide() = default;
    CDSide(const Ref<HalfSpace>& hs, bool bevel);

    /// A new side has none.
    Ref<HalfSpace> Plane;
    /// A bevel touches the solid without cutting it. It keeps swept boxes from catching on the air beside an edge.
    bool Bevel = false;

    void Init(const Ref<HalfSpace>& hs, bool bevel);
    /// Reuses the side's plane object.
    void Init(const Vector3& normal, float dist, bool bevel);
    void Reset();
};

/// A convex volume in the form that traces test. A collision object owns it; the indexes only refer to it.
/// Main thread only.
class CDBrush : public Object {
public:
    CDBrush() = default;
    CDBrush(const CDBrush& src);
    CDBrush& operator=(const CDBrush&) = delete;

    /// Those of the hull it came from.
    uint32_t Flags = 0;
    AABB BoundAABB;
    List<Ref<CDSide>> LstSides;

    static Ref<CDSide> GetCachedCDSide();
    static int CachedSideCount() { return mCachedLstSides.Count(); }
    static Ref<CDBrush> Clone(const CDBrush& src);

    /// Gives the sides back to their pool.
    void Reset();
    /// Empty outside the range.
    Ref<CDSide> GetSide(int i) const;
    /// Appends a side from the pool, with a copy of the plane.
    void AddSide(const HalfSpace& plane, bool bevel);
    /// Moves the planes, and fits the box round the moved box.
    void Transform(const Matrix4x4& matrix);

    /// False, leaving the brush empty, for a side that is not finite. Throws, saying why, when the record is cut short
    /// or its box is not finite or turned inside out.
    bool Load(const Ref<UEBinaryFile>& fs);
    bool Save(const Ref<UEBinaryFile>& fs) const;

    /// `offset` grows the brush along every face normal. A brush that movement skips holds no point.
    bool PointInBrush(const Vector3& p, float offset) const;
    static bool PointInBrush(const Vector3& p, float offset, const List<Ref<CDSide>>& lstSides);

    /// Overwrites the record's result, whatever it holds from other brushes.
    bool Trace(BrushTraceInfo& info);
    /// Ignores the bevels. A ray that starts inside misses.
    static bool RayTraceBrush(BrushTraceInfo& info, const List<Ref<CDSide>>& lstSides);
    /// A box that starts inside hits at 0.
    static bool ClipBrush(BrushTraceInfo& info, const List<Ref<CDSide>>& lstSides);

private:
    static inline RecyclePool<CDSide> mCachedLstSides;
};

} // namespace RUDavado
