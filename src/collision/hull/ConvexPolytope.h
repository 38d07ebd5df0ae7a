#pragma once

#include "collision/geometry/AABB.h"
#include "collision/hull/Patch.h"

namespace RUDavado {

class ConvexData;
class GiftWrap;
class GiftWrap2D;

struct VertexInfo {
    bool Invalid = false;
    /// How many live patches pass through the vertex. It is a corner of the body while this is above 2.
    uint8_t Degree = 0;
};

/// A neighbour of a removed patch, and its state on the other side of that removal.
struct NeighborBak {
    Ref<Patch> PatchCur;
    Ref<Patch> PatchBak;
};

struct RemoveOperatorRecord {
    Ref<Patch> Removed;
    List<NeighborBak> LstNeighborBak;
    int VNumAdded = 0;
};

/// Simplifies a hull for authoring tools, by removing again and again the patch whose loss enlarges the body least.
/// The body stays convex and always holds the one before. Every removal is recorded, so that a tool can move to any
/// level of detail and export it. Main thread only.
class ConvexPolytope : public Object {
public:
    static constexpr float MAX_ERROR = 1e8f;

    ConvexPolytope();

    /// The builder's centroid, which all positions are relative to.
    Vector3 Centroid;
    /// A removal failed; the body must not be exported.
    bool ExceptionOccur = false;
    /// The divisor of the recorded errors.
    float ErrorBase = 1;
    int OriginPatchNum = 0;
    int MinPatchNum = 4;
    /// How many of `LstVertecies` exist at this point of the history. An undo leaves the later ones in the list.
    int CurVNum = 0;
    List<Vector3> LstVertecies;
    List<VertexInfo> LstVertexInfo;
    /// The live patches.
    List<Ref<Patch>> LstPatches;

    /// The thickness that flat hulls are given.
    static void SetHull2DThickness(float fThickness);

    /// Builds the patches and reduces them as far as they go. False for a builder that failed.
    bool Init(const GiftWrap& gw);
    bool Init(const GiftWrap& gw, float error);
    void Reset();
    void AddV(const Vector3& v, const VertexInfo& vInfo);
    void ComputePatchNeighbors();

    /// None once only six patches are left.
    Ref<Patch> SearchLeastErrorPatch();
    /// -1 when there is no such patch.
    float GetCurLeastError() const;
    bool RemoveLeastErrorPatch();
    /// Drops the removals that wait to be redone.
    bool RemovePatch(Ref<Patch> pat);
    void ReduceAll();

    /// The patch count at which the recorded error first reaches `error`.
    int GetLPNByError(float error) const;
    /// Moves along the history: by error, or to a number of patches.
    void Goto(float fError);
    bool Goto(int LeftPatchesNum);
    void UndoRemove();
    void RedoRemove();
    /// These only ask: whether no removal is applied, and whether all are.
    bool UndoAll() const;
    bool RedoAll() const;

    /// `chData` must be empty.
    void ExportCHData(ConvexData& chData) const;
    /// Builds in `gw2d` the outline, seen from above, of the cut by planes within 60 degrees of horizontal. With
    /// `b2ParallelPlanes` it is that of the slab between two planes, of which the second may come back inverted.
    bool IntersectPlanesProj2XOZ(const List<Ref<HalfSpace>>& lstPlanes, GiftWrap2D& gw2d, bool b2ParallelPlanes) const;
    AABB GetAABB() const;

    // Against the patches' planes, moved outwards by the radius.
    Ref<Patch> IsVertexOnPatch(const Vector3& v, float fInflateRadius) const;
    bool IsVertexOutside(const Vector3& v, float fInflateRadius) const;
    /// Strictly.
    bool IsVertexInside(const Vector3& v, float fInflateRadius) const;

    /// Appends `v` unless a point of the list lies within 0.001 of it.
    static void AddDifferentV(List<Vector3>& lstVertices, const Vector3& v);
    static int FindInArray(int id, const List<int>& lstArr);

private:
    void BuildSolid(const GiftWrap& gw);
    bool BuildPrism(const GiftWrap& gw);
    void AddPatch(const HalfSpace& plane, const List<int>& vids);
    static void SwapNeighborStates(const RemoveOperatorRecord& record);
    List<Vector3> CutPoints(const List<Ref<HalfSpace>>& planes) const;

    static inline float HULL2D_HALF_THICKNESS = 0.05f;

    Ref<Patch> mCurLeastErrorPatch;
    /// By patch count: the error of the removal that leads to it.
    List<float> mLstRemovedError;
    List<RemoveOperatorRecord> mLstRemoveOperatorRecords;
    /// The last removal that is applied, or -1.
    int mCurOperator = -1;
};

} // namespace RUDavado
