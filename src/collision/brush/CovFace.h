#pragma once

#include "collision/brush/RecyclePool.h"
#include "collision/geometry/HalfSpace.h"

namespace RUDavado {

class ConvexData;
class UEBinaryFile;
class UEEditTextFile;
class UETextFile;

/// One face of a convex hull, which owns it: an outward plane and a polygon. Element i pairs a vertex id with the
/// plane that stands on the edge from that vertex to the next and faces away from the polygon. Main thread only.
class CovFace : public HalfSpace {
public:
    CovFace() = default;
    CovFace(const CovFace& face);
    CovFace& operator=(const CovFace&) = delete;

    /// A corner gets an extra plane when the normals of its two edges have a dot product below this.
    static void SetAngleAcuteThresh(float thresh);
    static Ref<HalfSpace> GetCachedHalfSpace();
    static int CachedHalfSpaceCount() { return mCachedLstHSs.Count(); }

    /// The hull whose vertices the ids name.
    Weak<ConvexData> CHData;

    /// Copies everything but the owner, with planes of its own.
    void Set(const CovFace& face);
    using HalfSpace::Set;
    void SetHS(const HalfSpace& hs);

    /// Keeps a copy of the plane.
    void AddElement(int vid, const HalfSpace& hs);
    int GetVNum() const { return mLstVIDs.Count(); }
    int GetEdgeNum() const { return mLstVIDs.Count(); }
    int GetVID(int i) const { return mLstVIDs[i]; }
    /// The id that follows element i round the polygon.
    int GetNextVID(int i) const { return mLstVIDs[i + 1 == GetVNum() ? 0 : i + 1]; }
    const Ref<HalfSpace>& GetEdgeHalfSpace(int eid) const { return mLstEdgeHSs[eid]; }

    /// Extra planes cap acute corners. Files do not store them.
    void AddExtraHS(const HalfSpace& hs);
    /// The cap of corner i. Needs the owner.
    void AddExtraHS(int i);
    void ComputeExtraHS();
    int GetExtraHSNum() const { return mLstExtraHSs.Count(); }
    const Ref<HalfSpace>& GetExtraHalfSpace(int id) const { return mLstExtraHSs[id]; }

    // Each empties its list; the number only reserves room.
    void SetVIDNum(int num);
    void SetEdgeHSNum(int num);
    void SetExtraHSNum(int num);

    /// The edge or extra plane nearest to `pos`. Empty when none is nearer than 1000.
    Ref<HalfSpace> GetNearestHS(const Vector3& pos) const;

    void Reset() override;
    void Transform(const Matrix4x4& matrix) override;
    void MirrorTransform(MIRROR_TYPE type) override;

    /// False when the record holds a number that is not finite. Throws when it is cut short.
    virtual bool Load(const Ref<UEBinaryFile>& file, uint32_t version);
    virtual bool Save(const Ref<UEBinaryFile>& file) const;
    /// The dump has no reader: this reads nothing.
    virtual bool Load(const Ref<UETextFile>& file, uint32_t version);
    virtual bool Save(const Ref<UETextFile>& file) const;
    bool EditLoad(const Ref<UEEditTextFile>& file);
    bool EditSave(const Ref<UEEditTextFile>& file) const;

private:
    static Ref<HalfSpace> PooledCopy(const HalfSpace& hs);

    static inline float ANGLE_ACUTE_THRESH = 0;
    static inline RecyclePool<HalfSpace> mCachedLstHSs;

    List<int> mLstVIDs;
    List<Ref<HalfSpace>> mLstEdgeHSs;
    List<Ref<HalfSpace>> mLstExtraHSs;
};

/// The point in which three planes meet. False when there is no single one.
bool IntersectThreePlanes(const HalfSpace& a, const HalfSpace& b, const HalfSpace& c, Out<Vector3> point);

/// A plane as the collision files store it: the normal, then the distance. False when a number is not finite.
bool ReadPlane(const Ref<UEBinaryFile>& file, HalfSpace& plane);
void WritePlane(const Ref<UEBinaryFile>& file, const HalfSpace& plane);

} // namespace RUDavado
