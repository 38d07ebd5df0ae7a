#pragma once

#include "core/Prelude.h"
#include "host/math/Vector3.h"

namespace RUDavado {

/// A hull triangle, by vertex index. (v2 - v1) x (v3 - v1) points out of the hull.
struct Face {
    int v1 = 0;
    int v2 = 0;
    int v3 = 0;
    /// One of the fan of triangles that covers a plane set.
    bool InPolygon = false;

    bool Has(int v) const { return v == v1 || v == v2 || v == v3; }
    bool Equals(const Face& other) const { return other.Has(v1) && other.Has(v2) && other.Has(v3); }
};

/// A directed pair of vertex indices.
struct Edge {
    int start = 0;
    int end = 0;

    void Set(int v1, int v2) { *this = {v1, v2}; }
    bool InFace(const Face& f) const { return f.Has(start) && f.Has(end); }
    /// In either direction.
    bool Equals(const Edge& other) const { return std::minmax(start, end) == std::minmax(other.start, other.end); }
};

/// The frontier of a hull being wrapped: the edges of which only one face is known.
class EdgeStack {
public:
    int Count() const { return mEdgeStack.Count(); }
    bool IsEmpty() const { return mEdgeStack.empty(); }
    void Clear() { mEdgeStack.Clear(); }
    void Push(const Edge& edge) { mEdgeStack.Add(edge); }
    Edge Pop() { return mEdgeStack.TakeLast(); }
    /// An edge that is waiting already has found its second face: it is taken out, and the answer is false.
    bool CheckPush(const Edge& edge);

private:
    List<Edge> mEdgeStack;
};

/// Base of the hull builders, which authoring tools use: the points, and the hull found so far. Main thread only.
class ConvexAlgorithm : public Object {
public:
    /// What `SetVertexes` subtracted from the points.
    Vector3 Centroid;
    List<Vector3> LstVertex;
    /// For each point, whether it is a corner of the hull.
    List<bool> LstExtremeVertex;
    List<Face> LstFaces;
    /// The plane sets: hull faces with more than three corners, turning like the triangles.
    List<List<int>> LstPlanes;

    virtual void ComputeConvexHull();
    /// The points and the centroid stay.
    virtual void Reset();
    /// With `trans` the caller's points are first moved so that their mean is the origin.
    virtual void SetVertexes(List<Vector3>& vertexes, bool trans);

    bool IsEdgeInCH(const Edge& edge) const;
    /// Looks only at the plane sets.
    bool IsFaceInCH(const Face& face) const;
    static bool IsVInVSets(int vid, const List<int>& verts);
    const List<Face>& GetCHFaces() const { return LstFaces; }
    /// True for a point that was dropped as lying inside an edge or a plane set.
    bool IsInvalid(int vid) const { return mLstVInvalid[vid]; }

protected:
    void OnConstructed() override;
    void ClearVertexFlags();

    List<bool> mLstVInvalid;
};

} // namespace RUDavado
