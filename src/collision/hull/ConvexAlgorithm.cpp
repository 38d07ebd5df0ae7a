/*
 * Holds the state that hull builders share and answers whether an edge or a face is already
 * covered by it. SetVertexes sizes both flag lists to the points, while Reset empties them, so
 * ClearVertexFlags must run before a flag is read by index again.
 */
#include "collision/hull/ConvexAlgorithm.h"

namespace RUDavado {

bool EdgeStack::CheckPush(const Edge& edge) {
    for (int i = mEdgeStack.Count() - 1; i >= 0; --i) {
        // Direction is ignored, so a waiting edge from 2 to 5 is cancelled by one from 5 to 2.
        if (mEdgeStack[i].Equals(edge)) {
            mEdgeStack.RemoveAt(i);
            return false;
        }
    }
    Push(edge);
    return true;
}

void ConvexAlgorithm::OnConstructed() {
    Reset();
    ClearVertexFlags();
}

void ConvexAlgorithm::ComputeConvexHull() {
    LstFaces.Clear();
}

void ConvexAlgorithm::Reset() {
    LstFaces.Clear();
    LstPlanes.Clear();
    LstExtremeVertex.Clear();
    mLstVInvalid.Clear();
}

void ConvexAlgorithm::SetVertexes(List<Vector3>& vertexes, bool trans) {
    Centroid = {};
    if (trans && !vertexes.empty()) {
        for (const Vector3& vertex : vertexes)
            Centroid += vertex;
        Centroid /= static_cast<float>(vertexes.Count());
        for (Vector3& vertex : vertexes)
            vertex -= Centroid;
    }
    LstVertex = vertexes;
    ClearVertexFlags();
}

void ConvexAlgorithm::ClearVertexFlags() {
    mLstVInvalid.assign(LstVertex.size(), false);
    LstExtremeVertex.assign(LstVertex.size(), false);
}

bool ConvexAlgorithm::IsEdgeInCH(const Edge& edge) const {
    return std::ranges::any_of(LstFaces, [&](const Face& face) { return edge.InFace(face); }) ||
           IsFaceInCH({edge.start, edge.end, edge.end});
}

bool ConvexAlgorithm::IsFaceInCH(const Face& face) const {
    return std::ranges::any_of(LstPlanes, [&](const List<int>& set) {
        return IsVInVSets(face.v1, set) && IsVInVSets(face.v2, set) && IsVInVSets(face.v3, set);
    });
}

bool ConvexAlgorithm::IsVInVSets(int vid, const List<int>& verts) {
    return verts.Contains(vid);
}

} // namespace RUDavado
