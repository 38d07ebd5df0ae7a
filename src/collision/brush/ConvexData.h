#pragma once

#include "collision/brush/CovFace.h"
#include "collision/geometry/AABB.h"
#include "host/math/Quaternion.h"

namespace RUDavado {

class UEDebugMeshRender;
struct CYLINDER;

/// One convex collision volume as it is authored and stored: vertices and faces. A collision object owns it and turns
/// it into a brush for the traces. Main thread only.
class ConvexData : public Object {
public:
    // A brush carries its hull's flags, and a trace skips the brushes that share a bit with its check flags.
    static constexpr uint32_t CHFLAG_BAD_DETOUR_FIT = 1;
    static constexpr uint32_t CHFLAG_BLOCK_NPC = 2;
    static constexpr uint32_t CHFLAG_SKIP_MOVETRACE = 4;
    static constexpr uint32_t CHFLAG_SKIP_RAYTRACE = 8;
    static constexpr uint32_t CHFLAG_SKIP_CAMTRACE = 16;

    /// The results of `ConvexHullOverlapTest`.
    enum Overlap { kApart, kIntersecting, kInsideOther, kContainsOther };

    static inline float VERT_VALUE_MAX = 100000;

    ConvexData() = default;
    ConvexData(const ConvexData& src);
    ConvexData& operator=(const ConvexData&) = delete;

    static Ref<CovFace> GetCachedCovFace();
    static int CachedFaceCount() { return mCachedLstCovFace.Count(); }

    Ref<ConvexData> Clone() const;
    void Set(const ConvexData& src);
    /// Gives the faces back to their pool. The flags stay.
    void Clear();
    void Reset();

    uint32_t Flags() const { return mFlags; }
    void Flags(uint32_t flags) { mFlags = flags; }
    void SetBadFitFlag(bool badFit);
    bool IsBadFit() const;

    void AddVertex(const Vector3& vertex);
    int GetVertexNum() const { return mLstVertices.Count(); }
    Vector3 GetVertex(int vid) const { return mLstVertices[vid]; }
    /// Keeps a copy.
    void AddFace(const CovFace& face);
    int GetFaceNum() const { return mLstCovFace.Count(); }
    const Ref<CovFace>& GetFace(int fid) const { return mLstCovFace[fid]; }
    bool IsEmpty() const;

    /// Widened by `AABB::Epsilon`, and rebuilt first when the vertices have changed.
    const AABB& GetAABB();
    /// False, with no box, for fewer than two vertices.
    bool GetAABB(Out<std::optional<AABB>> box);
    void BuildAABB();

    /// Calls add up: each applies on top of the last.
    virtual void Transform(const Matrix4x4& matrix);
    virtual void MirrorTransform(MIRROR_TYPE type);
    void ComputeFaceExtraHS();
    /// The first other face with an edge between the two vertices, or none.
    Ref<CovFace> GetNeighborFace(const CovFace& face, int vID1, int vID2) const;
    /// For authoring tools. It also rejects any coordinate of 0, so loading must not use it.
    bool IsValidte() const;

    // Each replaces the hull. One that answers false leaves it alone.
    void Import(const OBB& obb);
    bool Import(const List<Vector3>& triangle, float fThickness);
    /// The prism touches the cylinder from outside.
    bool Import(const CYLINDER& cylinder, int nbFaceInSide);
    /// A prism over pairs of a top vertex and the one below it. The two faces bring only their planes.
    bool CreateConvexHullData(const List<Vector3>& vertBuf, CovFace& faceTop, CovFace& faceBottom);

    /// An `Overlap`.
    int ConvexHullOverlapTest(ConvexData& another);

    /// False, leaving the hull empty, for a number that is not finite or an id that names no vertex. Throws when the
    /// record is cut short. The layout is the same in every version.
    virtual bool Load(const Ref<UEBinaryFile>& file, uint32_t version);
    virtual bool Save(const Ref<UEBinaryFile>& file) const;
    virtual bool EditLoad(const Ref<UEEditTextFile>& file);
    virtual bool EditSave(const Ref<UEEditTextFile>& file) const;
    /// A dump for people; it has no reader.
    virtual bool Save(const Ref<UETextFile>& file) const;

    /// Shows the hull as a mesh with an outline, or takes both away.
    void DebugRender(bool show);
    void Update();
    void ClearDebugRender();
    /// Empty while the hull is not shown.
    const Ref<UEDebugMeshRender>& DebugDrawing() const { return _DebugRender; }

private:
    CovFace& AppendFace();
    bool IsSound() const;
    /// How many of this hull's vertices lie outside the other.
    int CountVerticesOutside(const ConvexData& other) const;
    bool HasEdgeThrough(const ConvexData& other) const;

    static inline RecyclePool<CovFace> mCachedLstCovFace;

    List<Vector3> mLstVertices;
    List<Ref<CovFace>> mLstCovFace;
    uint32_t mFlags = 0;
    AABB mAABB;
    bool mAABBDirty = false;
    Ref<UEDebugMeshRender> _DebugRender;
};

/// The outline of an obstruction on the ground.
class Obstruct2D : public ConvexData {};

/// Where a hull is placed.
struct ConvexTrasformInfo {
    Vector3 Translate;
    Host::Quaternion Quaternion;
    Vector3 Scale;
};

} // namespace RUDavado
