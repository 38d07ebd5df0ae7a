#pragma once

#include "collision/geometry/HalfSpace.h"

namespace RUDavado {

class ConvexPolytope;
class Patch;

/// One corner of a patch's outline.
struct VPNeighbor {
    /// An index into the polytope's vertices.
    int Vid = 0;
    /// The patch across the edge from this corner to the next.
    Weak<Patch> NeighborPatch;
};

/// One flat face of a polytope, which owns it. Main thread only.
class Patch : public HalfSpace {
public:
    static constexpr float kNotRemovable = -1;

    explicit Patch(const Weak<ConvexPolytope>& owner) : mConvexPolytope(owner) {}
    Patch(const Patch& pat) = default;
    Patch& operator=(const Patch& pat) = default;

    /// The outline: a convex polygon that turns like a hull triangle.
    List<VPNeighbor> LstNeighbors;
    /// How far the body would grow without this patch, or `kNotRemovable`.
    float RemovedError = 0;

    void Set(const Patch& pat);
    using HalfSpace::Set;
    void Reset() override;

    /// Makes `pat` the neighbour of every edge that it shares.
    void Neighbor(const Ref<Patch>& pat);
    void UpdateRemovedError();
    /// Grows the neighbours over this patch. A failure may leave them half changed, and sets the owner's exception.
    bool Removed();
    /// Where the neighbours of the first three records in `lstN` meet.
    bool Solve3NPIntersection(const List<int>& lstN, Out<Vector3> intersection) const;
    void IncreVDegree();
    void DecreVDegree();

    int GetVNum() const { return LstNeighbors.Count(); }
    /// -1 out of range.
    int GetVID(int idx) const;
    /// The position of record `vid`; zero out of range.
    Vector3 GetVertex(int vid) const;
    void GetEdge(int id, Out<Vector3> v1, Out<Vector3> v2) const;
    int GetNext(int i) const { return i + 1 == GetVNum() ? 0 : i + 1; }
    int GetPre(int i) const { return (i == 0 ? GetVNum() : i) - 1; }
    int GetNextV(int i) const { return GetVID(GetNext(i)); }

    bool VInPatch(int vid) const;
    bool InNeighbors(const Ref<Patch>& pat) const;
    static bool InArray(int pid, const List<int>& lst);
    /// Whether two corners share an edge, that is, at least two planes.
    static bool IsVAdjacent(const List<int>& lst1, const List<int>& lst2);

private:
    /// A corner that the neighbours form above this patch, with the records whose neighbours pass through it.
    struct Corner {
        Vector3 position;
        List<int> planes;
    };
    struct Cap;

    bool HasAllNeighbors() const;
    int RecordOf(int vid) const;
    /// The corner of three neighbours, unless it lies under this patch or outside another neighbour.
    std::optional<Corner> CornerOf(const List<int>& triple) const;
    static bool Processed(const List<Corner>& corners, const List<int>& triple);
    /// The first corner all of whose planes are among `planes`, or -1.
    static int HasPIntersectVExist(const List<Corner>& corners, const List<int>& planes);
    Cap FindCap() const;
    /// The cap's corners on the neighbour of a record, in the order of that neighbour's outline. Empty on failure.
    List<int> ChainOf(const Cap& cap, int record) const;
    bool GrowNeighbor(const Cap& cap, int record, int firstVid);

    Weak<ConvexPolytope> mConvexPolytope;
};

} // namespace RUDavado
