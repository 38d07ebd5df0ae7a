/*
 * Turns the current patches of a simplified body into other forms: convex data for export, the
 * flat outline of a cut or slab, a bounding box, and answers about single points. For an outline,
 * the points where patch edges meet the planes are collected, body corners are added for a slab,
 * and the 2D builder flattens and wraps them. The body itself stays unchanged throughout.
 */
#include "collision/hull/ConvexPolytope.h"
#include "collision/brush/ConvexData.h"
#include "collision/hull/GiftWrap.h"

namespace RUDavado {

void ConvexPolytope::ExportCHData(ConvexData& chData) const {
    List<int> exported;
    CovFace face;
    for (const Ref<Patch>& patch : LstPatches) {
        face.SetHS(*patch);
        for (int k = 0; k < patch->GetVNum(); ++k) {
            Vector3 from;
            Vector3 to;
            patch->GetEdge(k, from, to);
            // Several patches share a vertex, and its id may be far above the number of live
            // corners. The position in this list becomes the exported index, so ids 7, 3, 9 are
            // written as 0, 1, 2.
            if (!exported.Contains(patch->GetVID(k))) {
                exported.Add(patch->GetVID(k));
                chData.AddVertex(from);
            }
            // The third point is lifted along the patch normal, which makes this the side plane
            // that stands upright on the edge.
            face.AddElement(FindInArray(patch->GetVID(k), exported), HalfSpace(from, to, to + patch->Normal()));
        }
        chData.AddFace(face);
        face.Reset();
    }
    chData.ComputeFaceExtraHS();
}

bool ConvexPolytope::IntersectPlanesProj2XOZ(const List<Ref<HalfSpace>>& lstPlanes, GiftWrap2D& gw2d,
                                             bool b2ParallelPlanes) const {
    constexpr float kSteepestNormalY = 0.5f;
    const auto isSteep = [](const Ref<HalfSpace>& plane) { return std::abs(plane->Normal().y) < kSteepestNormalY; };
    const auto areOpposite = [&] { return lstPlanes[0]->Normal() == -lstPlanes[1]->Normal(); };
    if (b2ParallelPlanes &&
        (lstPlanes.Count() != 2 || !(lstPlanes[0]->Normal() == lstPlanes[1]->Normal() || areOpposite())))
        return false;
    if (std::ranges::any_of(lstPlanes, isSteep))
        return false;

    List<Vector3> points = CutPoints(lstPlanes);
    if (b2ParallelPlanes) {
        const HalfSpace& first = *lstPlanes[0];
        HalfSpace& second = *lstPlanes[1];
        // Afterwards both normals point the same way, so a vertex between the planes is outside
        // one and inside the other, whichever plane is higher.
        if (areOpposite())
            second.Inverse();
        for (int i = 0; i < CurVNum; ++i) {
            const Vector3& v = LstVertecies[i];
            const bool between = (first.Outside(v) && second.Inside(v)) || (first.Inside(v) && second.Outside(v));
            // The slab may reach further out than either cut, so its corners must join the
            // outline. Vertices with a lower degree belong to removed detail.
            if (between && LstVertexInfo[i].Degree > 2)
                points.Add(v);
        }
    }
    // Fewer than three points enclose no area; the builder is then left untouched.
    if (points.Count() < 3)
        return false;
    gw2d.SetVertexes(points);
    gw2d.ComputeConvexHull();
    return true;
}

List<Vector3> ConvexPolytope::CutPoints(const List<Ref<HalfSpace>>& planes) const {
    List<Vector3> points;
    Vector3 from;
    Vector3 to;
    Vector3 crossing;
    for (const Ref<Patch>& patch : LstPatches) {
        for (int k = 0; k < patch->GetVNum(); ++k) {
            patch->GetEdge(k, from, to);
            for (const Ref<HalfSpace>& plane : planes) {
                const int hit = plane->IntersectLineSeg(from, to, crossing);
                // An edge lying in the plane passes both this test and the next, and so gives both
                // its ends. Neighbouring patches visit the same edge again, and AddDifferentV
                // drops the repeats.
                if (hit == HalfSpace::kStartOnPlane || hit == HalfSpace::kLiesInPlane)
                    AddDifferentV(points, from);
                if (hit == HalfSpace::kEndOnPlane || hit == HalfSpace::kLiesInPlane)
                    AddDifferentV(points, to);
                if (hit == HalfSpace::kCrosses)
                    AddDifferentV(points, crossing);
            }
        }
    }
    return points;
}

AABB ConvexPolytope::GetAABB() const {
    AABB box;
    for (int i = 0; i < LstVertecies.Count(); ++i) {
        if (LstVertexInfo[i].Degree > 2)
            box.AddVertex(LstVertecies[i]);
    }
    box.CompleteCenterExts();
    return box;
}

Ref<Patch> ConvexPolytope::IsVertexOnPatch(const Vector3& v, float fInflateRadius) const {
    for (const Ref<Patch>& patch : LstPatches) {
        // Only the plane is tested, not the outline of the patch, so a point beyond its edges can
        // match as well. The first match in list order is returned.
        if (patch->Translated(fInflateRadius).OnPlane(v))
            return patch;
    }
    return nullptr;
}

bool ConvexPolytope::IsVertexOutside(const Vector3& v, float fInflateRadius) const {
    return std::ranges::any_of(LstPatches,
                               [&](const auto& patch) { return patch->Translated(fInflateRadius).Outside(v); });
}

bool ConvexPolytope::IsVertexInside(const Vector3& v, float fInflateRadius) const {
    // A convex body needs every plane to agree here, while one is enough for being outside.
    // Without patches this answers true.
    return std::ranges::all_of(LstPatches,
                               [&](const auto& patch) { return patch->Translated(fInflateRadius).Inside(v); });
}

void ConvexPolytope::AddDifferentV(List<Vector3>& lstVertices, const Vector3& v) {
    constexpr float kSameSqrDistance = 1e-6f;
    if (std::ranges::none_of(lstVertices, [&](const Vector3& p) { return (p - v).SqrMagnitude() < kSameSqrDistance; }))
        lstVertices.Add(v);
}

int ConvexPolytope::FindInArray(int id, const List<int>& lstArr) {
    return lstArr.IndexOf(id);
}

} // namespace RUDavado
