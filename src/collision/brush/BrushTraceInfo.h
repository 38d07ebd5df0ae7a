#pragma once

#include "collision/geometry/AABB.h"
#include "collision/geometry/HalfSpace.h"

namespace RUDavado {

class CDBrush;

/// A ray or a box sweep against brushes, and its result. `Init` prepares it for one query. Main thread only.
class UE_SCRIPT BrushTraceInfo : public Object {
public:
    static constexpr float kDefaultEpsilon = 1e-5f;

    /// Of the ray, or of the box's centre.
    Vector3 Start;
    Vector3 Delta;
    Vector3 Extents;
    /// Around the whole sweep.
    AABB Bound;
    /// Brushes whose flags share a bit with them are skipped.
    uint32_t ChkFlags = 0;
    /// Metres by which a contact is kept off the surface.
    float Epsilon = kDefaultEpsilon;
    /// A ray, not a box.
    bool IsPoint = true;

    /// A ray that starts inside a brush misses it, and sets this all the same.
    bool StartSolid = false;
    bool AllSolid = false;
    /// The brush's own plane of first contact. A box that starts inside may have none.
    Ref<HalfSpace> ClipPlane;
    int ClipPlaneIdx = -1;
    float Fraction = 1;
    /// The brush hit.
    Ref<Object> HitObject;
    uint32_t HitFlags = 0;

    void Init(const Vector3& start, const Vector3& delta, const Vector3& extents, uint32_t flags, bool ray);

    bool HasClipPlane() const;
    // Both give zeros without a clip plane.
    void GetPorjectPos(const Vector3& pos, Out<float> x, Out<float> y, Out<float> z) const;
    void ClipPlaneNormal(Out<float> x, Out<float> y, Out<float> z) const;

    /// A quick rejection: false only when both ends of the ray lie beyond one face of the box.
    static bool RayAABBCollision(const BrushTraceInfo& pInfo, const AABB& aabb);
};

/// A trace that carries the brushes it is meant for.
class AABBBrushTraceInfo : public BrushTraceInfo {
public:
    List<Ref<CDBrush>> LstBrush;

    using BrushTraceInfo::Init;
    void Init(const Vector3& start, const Vector3& delta, const Vector3& ext, const List<Ref<CDBrush>>& lstBrush,
              uint32_t flags, bool ray);
};

/// Keeps the nearest result while one record is traced against one brush after another, each of which overwrites it.
/// It lives within one query, during which the brushes stay.
class NearestBrushHit {
public:
    /// Takes the record's hit when it is nearer than all before it. True when nothing can be nearer.
    bool Offer(const BrushTraceInfo& info) {
        if (info.Fraction < mFraction) {
            mFraction = info.Fraction;
            mStartSolid = info.StartSolid;
            mAllSolid = info.AllSolid;
            mClipPlane = info.ClipPlane.Get();
            mClipPlaneIdx = info.ClipPlaneIdx;
            mBrush = info.HitObject.Get();
            mFlags = info.HitFlags;
        }
        return mFraction == 0;
    }

    /// False, leaving the record alone, when nothing was hit.
    bool WriteBack(BrushTraceInfo& info) const {
        if (mFraction == kNoHit)
            return false;
        info.Fraction = mFraction;
        info.StartSolid = mStartSolid;
        info.AllSolid = mAllSolid;
        info.ClipPlaneIdx = mClipPlaneIdx;
        info.HitFlags = mFlags;
        // Most often they are in place, and counting references is the dearest step here.
        if (info.ClipPlane != mClipPlane)
            info.ClipPlane = mClipPlane;
        if (info.HitObject != mBrush)
            info.HitObject = mBrush;
        return true;
    }

private:
    static constexpr float kNoHit = 100;

    float mFraction = kNoHit;
    bool mStartSolid = false;
    bool mAllSolid = false;
    HalfSpace* mClipPlane = nullptr;
    int mClipPlaneIdx = -1;
    Object* mBrush = nullptr;
    uint32_t mFlags = 0;
};

} // namespace RUDavado
