#pragma once

#include "core/Prelude.h"
#include "host/math/Matrix4x4.h"

namespace RUDavado {

/// One letter negates that coordinate; two letters swap the two.
enum class MIRROR_TYPE : int32_t {
    MIRROR_AXIS_X,
    MIRROR_AXIS_Y,
    MIRROR_AXIS_Z,
    MIRROR_AXIS_XY,
    MIRROR_AXIS_YZ,
    MIRROR_AXIS_XZ,
    MIRROR_AXIS_NUM
};

Vector3 Mirrored(const Vector3& v, MIRROR_TYPE type);

/// The plane of all collision code: the points p with `Normal` . p = `Dist`. The normal points to the outside.
/// Faces and brushes share their planes by `Ref`; a passing one may live on the stack. Main thread only, since the
/// tolerance of the side tests is shared and hull building changes it.
class UE_SCRIPT HalfSpace : public Object {
public:
    static constexpr float kDefaultDistThresh = 0.00001f;

    /// The results of `IntersectLineSeg`.
    enum SegmentHit { kMisses, kStartOnPlane, kEndOnPlane, kLiesInPlane, kCrosses };

    HalfSpace() = default;
    HalfSpace(const Vector3& v1, const Vector3& v2, const Vector3& v3);
    HalfSpace(const HalfSpace& other) = default;
    UE_HIDDEN HalfSpace& operator=(const HalfSpace& other) = default;

    UE_PROPERTY Vector3 Normal() const { return mNormal; }
    /// Stored as it is given.
    UE_PROPERTY void Normal(const Vector3& normal) { mNormal = normal; }
    UE_PROPERTY float Dist() const { return mD; }
    UE_PROPERTY void Dist(float dist) { mD = dist; }

    static void SetDistThresh(float treash);

    /// Back to the plane y = 0, facing up.
    virtual void Reset();
    /// The normal runs along (v2 - v1) x (v3 - v1), and is zero for points on one line.
    void Set(const Vector3& v1, const Vector3& v2, const Vector3& v3);
    /// Through `v`; the normal is normalised.
    void SetNV(const Vector3& normal, const Vector3& v);

    float Dist2Plane(const Vector3& pos) const { return Vector3::Dot(mNormal, pos) - mD; }
    bool Inside(const Vector3& pos) const { return Dist2Plane(pos) < -mDistTreash; }
    bool Outside(const Vector3& pos) const { return Dist2Plane(pos) > mDistTreash; }
    bool OnPlane(const Vector3& pos) const { return std::abs(Dist2Plane(pos)) <= mDistTreash; }
    Vector3 GetPorjectPos(const Vector3& pos) const;
    /// A copy of the plane, moved along its normal.
    UE_HIDDEN HalfSpace Translated(float delta) const;

    /// For a matrix of rotation, uniform scale and translation.
    virtual void Transform(const Matrix4x4& matrix);
    virtual void MirrorTransform(MIRROR_TYPE type);
    void Translate(float delta);
    void Inverse();

    /// A `SegmentHit`. `inter` is zero unless the segment crosses.
    int IntersectLineSeg(const Vector3& v1, const Vector3& v2, Out<Vector3> inter) const;
    /// Fits `plane` to the points, and answers whether all lie within `maxDistErr` of it.
    static bool BestFitPlane(const List<Vector3>& verts, HalfSpace& plane, float maxDistErr);

private:
    static inline float mDistTreash = kDefaultDistThresh;

    Vector3 mNormal = Vector3::Up();
    float mD = 0;
};

} // namespace RUDavado
