/*
 * Takes one face off a convex polytope by letting the faces round it grow until they meet above
 * it. `UpdateRemovedError` tries the neighbours' planes three at a time and keeps the greatest
 * height of a corner they form. `Removed` finds such corners as a cap, adds them to the owner's
 * vertices and splices them into the neighbours' outlines. Both rest on `CornerOf` and need a
 * neighbour on every edge. Three kinds of index are in play: records of this outline, which also
 * stand for the planes across them, corners of the cap, and vertices of the polytope.
 */
#include "collision/hull/Patch.h"

#include "collision/brush/CovFace.h"
#include "collision/hull/CombGenerator.h"
#include "collision/hull/ConvexPolytope.h"

namespace RUDavado {
namespace {

bool ContainsAll(const List<int>& whole, const List<int>& part) {
    return std::ranges::all_of(part, [&](int item) { return whole.Contains(item); });
}

template <class Visit>
void ForEachTriple(int count, Visit visit) {
    // One list serves all the visits, so a visitor must copy what it wants to keep.
    List<int> triple;
    for (CombGenerator triples(3, count); triples.Solvable && !triples.Over;) {
        triples.GetNextComb(triple);
        visit(triple);
    }
}

} // namespace

/// The roof that the neighbours would form over a removed patch.
struct Patch::Cap {
    List<Corner> corners;
    /// For each record, the corners on its neighbour's plane.
    List<List<int>> cornersOfPlane;
};

void Patch::Set(const Patch& pat) {
    *this = pat;
}

// Drops the owner as well as the outline, so another patch must be assigned before the polytope's
// vertices can be reached again.
void Patch::Reset() {
    *this = Patch(nullptr);
}

// An edge is shared when both its ends are corners of `pat`. This links one side only; `pat` needs
// its own call.
void Patch::Neighbor(const Ref<Patch>& pat) {
    for (int i = 0; i < GetVNum(); ++i) {
        if (pat->VInPatch(GetVID(i)) && pat->VInPatch(GetNextV(i)))
            LstNeighbors[i].NeighborPatch = pat;
    }
}

bool Patch::HasAllNeighbors() const {
    return std::ranges::all_of(LstNeighbors, [](const VPNeighbor& record) { return record.NeighborPatch != nullptr; });
}

bool Patch::Solve3NPIntersection(const List<int>& lstN, Out<Vector3> intersection) const {
    const auto planeOf = [&](int i) {
        return lstN.HasIndex(i) && LstNeighbors.HasIndex(lstN[i]) ? LstNeighbors[lstN[i]].NeighborPatch.Get() : nullptr;
    };
    return planeOf(0) && planeOf(1) && planeOf(2) &&
           IntersectThreePlanes(*planeOf(0), *planeOf(1), *planeOf(2), intersection);
}

std::optional<Patch::Corner> Patch::CornerOf(const List<int>& triple) const {
    Corner corner;
    if (!Solve3NPIntersection(triple, corner.position) || Inside(corner.position))
        return std::nullopt;
    for (int record = 0; record < GetVNum(); ++record) {
        const Patch& neighbor = *LstNeighbors[record].NeighborPatch;
        // The corner lies on these three by construction, and rounding must not get it rejected by
        // one of them.
        if (InArray(record, triple))
            continue;
        if (neighbor.Outside(corner.position))
            return std::nullopt;
        if (neighbor.OnPlane(corner.position))
            corner.planes.Add(record);
    }
    // Three planes in all make a plain corner; the tip over a four-sided patch can have four.
    corner.planes.AddRange(triple);
    return corner;
}

void Patch::UpdateRemovedError() {
    RemovedError = kNotRemovable;
    if (!HasAllNeighbors())
        return;
    List<bool> covered(LstNeighbors.size(), false);
    ForEachTriple(GetVNum(), [&](const List<int>& triple) {
        const std::optional<Corner> corner = CornerOf(triple);
        if (!corner)
            return;
        // Heights of 0.2 and 0.5 leave 0.5. A corner within tolerance of this plane counts as 0,
        // so that rounding cannot yield a negative height.
        RemovedError = std::max(RemovedError, OnPlane(corner->position) ? 0 : Dist2Plane(corner->position));
        for (const int record : triple)
            covered[record] = true;
    });
    // A neighbour without a corner would leave the roof open. On a cube's top, any three of the
    // four sides include a parallel pair, so no corner is found and the face stays.
    if (covered.Contains(false))
        RemovedError = kNotRemovable;
}

// Four planes through one point give four triples. Once the corner is stored with all four, the
// remaining triples are skipped. Corners of three planes need no test, as each triple comes up
// once.
bool Patch::Processed(const List<Corner>& corners, const List<int>& triple) {
    return std::ranges::any_of(
        corners, [&](const Corner& corner) { return corner.planes.Count() > 3 && ContainsAll(corner.planes, triple); });
}

int Patch::HasPIntersectVExist(const List<Corner>& corners, const List<int>& planes) {
    for (int i = 0; i < corners.Count(); ++i) {
        if (ContainsAll(planes, corners[i].planes))
            return i;
    }
    return -1;
}

Patch::Cap Patch::FindCap() const {
    Cap cap;
    cap.cornersOfPlane.resize(LstNeighbors.size());
    ForEachTriple(GetVNum(), [&](const List<int>& triple) {
        const std::optional<Corner> found = Processed(cap.corners, triple) ? std::nullopt : CornerOf(triple);
        if (!found)
            return;
        // Rounding can make one triple see three planes where a later one sees four. Finding 0 1 2
        // 3 after 0 1 2 then widens the stored corner instead of adding a second one beside it.
        int index = found->planes.Count() == 3 ? -1 : HasPIntersectVExist(cap.corners, found->planes);
        if (index < 0) {
            index = cap.corners.Count();
            cap.corners.Add({found->position, {}});
        }
        // This must come before the corner's planes are replaced: the old list tells which planes
        // already hold the index.
        for (const int plane : found->planes) {
            if (!InArray(plane, cap.corners[index].planes))
                cap.cornersOfPlane[plane].Add(index);
        }
        cap.corners[index].planes = found->planes;
    });
    return cap;
}

// The neighbour's outline runs against this one, so the chain starts on the next record's
// neighbour and ends on the previous one's. Each step goes to a corner that shares two planes with
// the last. All corners on the plane must be used, or the result is empty.
List<int> Patch::ChainOf(const Cap& cap, int record) const {
    const List<int>& onPlane = cap.cornersOfPlane[record];
    const auto isOn = [&](int corner, int plane) { return InArray(plane, cap.corners[corner].planes); };
    const auto continues = [&](const List<int>& chain, int corner) {
        if (chain.empty())
            return isOn(corner, GetNext(record));
        const bool goesBack = corner == chain.back() || (chain.Count() > 1 && corner == chain[chain.Count() - 2]);
        return !goesBack && IsVAdjacent(cap.corners[corner].planes, cap.corners[chain.back()].planes);
    };

    List<int> chain;
    while (chain.Count() < onPlane.Count()) {
        const auto next = std::ranges::find_if(onPlane, [&](int corner) { return continues(chain, corner); });
        if (next == onPlane.end())
            return {};
        chain.Add(*next);
    }
    return !chain.empty() && isOn(chain.back(), GetPre(record)) ? chain : List<int>();
}

bool Patch::GrowNeighbor(const Cap& cap, int record, int firstVid) {
    const List<int> chain = ChainOf(cap, record);
    Patch& neighbor = *LstNeighbors[record].NeighborPatch;
    const int u = GetVID(record);
    const int w = GetNextV(record);
    // The neighbour runs along the shared edge the other way, from w to u.
    int at = neighbor.RecordOf(w);
    if (chain.empty() || at < 0 || neighbor.GetNextV(at) != u)
        return false;

    // A vertex that only three patches met in is no corner any more.
    const List<VertexInfo>& infos = mConvexPolytope->LstVertexInfo;
    if (infos[u].Degree == 3) {
        neighbor.LstNeighbors.RemoveAt(neighbor.GetNext(at));
        // Removing u moves w down by one place if u stood at the front of the list.
        at = neighbor.RecordOf(w);
    }
    if (infos[w].Degree == 3) {
        neighbor.LstNeighbors.RemoveAt(at);
    } else {
        // Here w remains a corner. Its edge now leads to the first new corner and borders the next
        // record's neighbour instead of this patch.
        neighbor.LstNeighbors[at].NeighborPatch = LstNeighbors[GetNext(record)].NeighborPatch;
        at = neighbor.GetNext(at);
    }

    List<VPNeighbor> added;
    for (int i = 0; i < chain.Count(); ++i) {
        // The last new corner leads back along the previous record's neighbour. Setting that here
        // also keeps the loop below from reading past the end of the chain.
        int across = i + 1 == chain.Count() ? GetPre(record) : -1;
        for (int plane = GetVNum() - 1; across < 0 && plane >= 0; --plane) {
            if (plane != record && ContainsAll(cap.cornersOfPlane[plane], {chain[i], chain[i + 1]}))
                across = plane;
        }
        if (across < 0)
            return false;
        added.Add({firstVid + chain[i], LstNeighbors[across].NeighborPatch});
    }
    neighbor.LstNeighbors.insert(neighbor.LstNeighbors.begin() + at, added.begin(), added.end());
    // This reads the planes of the surrounding patches and not their outlines, so it does not
    // matter which of them have grown yet.
    neighbor.UpdateRemovedError();
    return true;
}

// For a triangle that cuts off a cube's corner, the cap is a single point, and each of the three
// neighbours swaps two vertices for that one.
bool Patch::Removed() {
    if (GetVNum() <= 2 || !HasAllNeighbors())
        return false;
    const Cap cap = FindCap();
    // Corner i of the cap becomes vertex `firstVid + i`: with 8 vertices present, corner 2 is
    // vertex 10. Nothing else may add vertices in between.
    const int firstVid = mConvexPolytope->LstVertecies.Count();
    for (const Corner& corner : cap.corners)
        mConvexPolytope->AddV(corner.position, {.Degree = static_cast<uint8_t>(corner.planes.Count())});

    for (int record = 0; record < GetVNum(); ++record) {
        if (!GrowNeighbor(cap, record, firstVid)) {
            RemovedError = kNotRemovable;
            mConvexPolytope->ExceptionOccur = true;
            return false;
        }
    }
    // This comes last because the test for degree 3 in `GrowNeighbor` still counts this patch.
    DecreVDegree();
    return true;
}

void Patch::IncreVDegree() {
    for (const VPNeighbor& record : LstNeighbors)
        ++mConvexPolytope->LstVertexInfo[record.Vid].Degree;
}

void Patch::DecreVDegree() {
    for (const VPNeighbor& record : LstNeighbors)
        --mConvexPolytope->LstVertexInfo[record.Vid].Degree;
}

int Patch::GetVID(int idx) const {
    return LstNeighbors.HasIndex(idx) ? LstNeighbors[idx].Vid : -1;
}

Vector3 Patch::GetVertex(int vid) const {
    return LstNeighbors.HasIndex(vid) ? mConvexPolytope->LstVertecies[GetVID(vid)] : Vector3();
}

void Patch::GetEdge(int id, Out<Vector3> v1, Out<Vector3> v2) const {
    v1 = GetVertex(id);
    v2 = GetVertex(GetNext(id));
}

int Patch::RecordOf(int vid) const {
    const auto found = std::ranges::find(LstNeighbors, vid, &VPNeighbor::Vid);
    return found == LstNeighbors.end() ? -1 : static_cast<int>(found - LstNeighbors.begin());
}

bool Patch::VInPatch(int vid) const {
    return RecordOf(vid) >= 0;
}

bool Patch::InNeighbors(const Ref<Patch>& pat) const {
    return std::ranges::any_of(LstNeighbors, [&](const VPNeighbor& record) { return pat == record.NeighborPatch; });
}

bool Patch::InArray(int pid, const List<int>& lst) {
    return lst.Contains(pid);
}

bool Patch::IsVAdjacent(const List<int>& lst1, const List<int>& lst2) {
    return std::ranges::count_if(lst1, [&](int plane) { return lst2.Contains(plane); }) >= 2;
}

} // namespace RUDavado
