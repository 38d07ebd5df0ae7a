/*
 * Turns a wrapped hull into patches, one for each face polygon, then strips them one at a time and
 * records each step. Init builds a solid, or a thin prism from a flat hull, links the patches and
 * reduces at once, so that Goto only has to walk the recorded history. mCurOperator marks the
 * place in it: records up to that index are applied, later ones wait to be redone. The live
 * patches, CurVNum and the neighbours' states must move together with it, so undo and redo mirror
 * each other.
 */
#include "collision/hull/ConvexPolytope.h"

#include "collision/hull/GiftWrap.h"

namespace RUDavado {

ConvexPolytope::ConvexPolytope() {
    HalfSpace::SetDistThresh(HalfSpace::kDefaultDistThresh);
}

void ConvexPolytope::SetHull2DThickness(float fThickness) {
    HULL2D_HALF_THICKNESS = fThickness * 0.5f;
}

bool ConvexPolytope::Init(const GiftWrap& gw) {
    // Checked before the reset, so a failed builder leaves the present body as it was.
    if (gw.ExceptionOccur())
        return false;
    Reset();
    Centroid = gw.Centroid;
    if (gw.HullType == GiftWrap::HULL_TYPE::HULL_3D)
        BuildSolid(gw);
    else if (!BuildPrism(gw))
        return false;

    OriginPatchNum = LstPatches.Count();
    CurVNum = LstVertecies.Count();
    // Indexed directly by patch count, hence one entry more than there are patches.
    mLstRemovedError.assign(OriginPatchNum + 1, Patch::kNotRemovable);
    ExceptionOccur = false;
    ComputePatchNeighbors();
    SearchLeastErrorPatch();
    ReduceAll();
    return true;
}

bool ConvexPolytope::Init(const GiftWrap& gw, float error) {
    // Set first, because the reduction inside Init divides by it. The value also stays in force
    // for later calls without an error argument.
    ErrorBase = error;
    return Init(gw);
}

void ConvexPolytope::BuildSolid(const GiftWrap& gw) {
    List<int> ownIds;
    for (int i = 0; i < gw.LstVertex.Count(); ++i) {
        // Maps a builder id to the id its corner gets here. With corner flags true, false, true
        // the entries are 0, 1, 1; the entry of a point that is no corner is only a filler.
        ownIds.Add(LstVertecies.Count());
        if (gw.LstExtremeVertex[i])
            AddV(gw.LstVertex[i], {});
    }
    const auto addPolygon = [&](List<int> ids) {
        // The plane must be taken while the ids still refer to the builder's points; the loop
        // below overwrites them.
        const HalfSpace plane(gw.LstVertex[ids[0]], gw.LstVertex[ids[1]], gw.LstVertex[ids[2]]);
        for (int& id : ids)
            id = ownIds[id];
        AddPatch(plane, ids);
    };
    for (const Face& face : gw.LstFaces) {
        // Fan triangles are left out because their plane set is added below as one polygon.
        if (!face.InPolygon)
            addPolygon({face.v1, face.v2, face.v3});
    }
    for (const List<int>& set : gw.LstPlanes)
        addPolygon(set);
}

bool ConvexPolytope::BuildPrism(const GiftWrap& gw) {
    const List<int> outline = gw.GetCHVertecies().value_or(List<int>());
    if (outline.Count() < 3)
        return false;
    HalfSpace top(gw.LstVertex[outline[0]], gw.LstVertex[outline[1]], gw.LstVertex[outline[2]]);
    HalfSpace bottom = top;
    bottom.Inverse();
    // Each plane is moved along its own normal, and these are opposite, so the two part by the
    // full thickness.
    top.Translate(HULL2D_HALF_THICKNESS);
    bottom.Translate(HULL2D_HALF_THICKNESS);

    List<int> topIds;
    List<int> bottomIds;
    for (const int id : outline) {
        topIds.Add(LstVertecies.Count());
        AddV(top.GetPorjectPos(gw.LstVertex[id]), {});
        // Top and bottom vertices alternate, giving even ids above and odd ids below. The bottom
        // list is filled from the front because its plane faces the other way and its corners must
        // turn in reverse: four corners give 0 2 4 6 and 7 5 3 1.
        bottomIds.Insert(0, LstVertecies.Count());
        AddV(bottom.GetPorjectPos(gw.LstVertex[id]), {});
    }
    AddPatch(top, topIds);
    AddPatch(bottom, bottomIds);
    for (const int upper : topIds) {
        // The next top corner is two ids on, and the last one wraps round: with eight vertices, 6
        // leads to 0.
        const int next = (upper + 2) % LstVertecies.Count();
        // The three points run in the same cyclic order as the ids, so plane and outline agree on
        // which side is out.
        AddPatch({LstVertecies[next], LstVertecies[upper], LstVertecies[upper + 1]},
                 {upper, upper + 1, next + 1, next});
    }
    return true;
}

void ConvexPolytope::AddPatch(const HalfSpace& plane, const List<int>& vids) {
    const auto patch = New<Patch>(this);
    patch->Normal(plane.Normal());
    patch->Dist(plane.Dist());
    // The patches across the edges are unknown until ComputePatchNeighbors has run.
    for (const int vid : vids)
        patch->LstNeighbors.Add({vid, nullptr});
    patch->IncreVDegree();
    LstPatches.Add(patch);
}

void ConvexPolytope::Reset() {
    LstVertecies.Clear();
    LstVertexInfo.Clear();
    LstPatches.Clear();
    mLstRemoveOperatorRecords.Clear();
    mCurOperator = -1;
}

void ConvexPolytope::AddV(const Vector3& v, const VertexInfo& vInfo) {
    LstVertecies.Add(v);
    LstVertexInfo.Add(vInfo);
}

void ConvexPolytope::ComputePatchNeighbors() {
    for (const Ref<Patch>& patch : LstPatches) {
        for (const Ref<Patch>& other : LstPatches) {
            if (other != patch)
                patch->Neighbor(other);
        }
        patch->UpdateRemovedError();
    }
}

Ref<Patch> ConvexPolytope::SearchLeastErrorPatch() {
    constexpr int kFewestPatches = 6;
    mCurLeastErrorPatch = nullptr;
    // Clearing the choice first makes GetCurLeastError answer -1 when the search stops here.
    if (LstPatches.Count() <= kFewestPatches)
        return nullptr;
    float least = MAX_ERROR;
    for (const Ref<Patch>& patch : LstPatches) {
        // An error of MAX_ERROR or more is never chosen, and of equal errors the earlier patch
        // wins.
        if (patch->RemovedError != Patch::kNotRemovable && patch->RemovedError < least) {
            least = patch->RemovedError;
            mCurLeastErrorPatch = patch;
        }
    }
    return mCurLeastErrorPatch;
}

float ConvexPolytope::GetCurLeastError() const {
    return mCurLeastErrorPatch ? mCurLeastErrorPatch->RemovedError : Patch::kNotRemovable;
}

bool ConvexPolytope::RemoveLeastErrorPatch() {
    // Searches afresh each time, since the previous removal may have changed the errors of the
    // patches around it.
    return SearchLeastErrorPatch() && RemovePatch(mCurLeastErrorPatch);
}

bool ConvexPolytope::RemovePatch(Ref<Patch> pat) {
    if (!LstPatches.Contains(pat))
        return false;
    // A new removal after an undo starts another branch. The waiting records and the vertices they
    // added are cut off, so that the vertex count below measures this removal alone.
    if (!RedoAll()) {
        mLstRemoveOperatorRecords.resize(mCurOperator + 1);
        LstVertecies.resize(CurVNum);
        LstVertexInfo.resize(CurVNum);
        MinPatchNum = LstPatches.Count();
    }

    RemoveOperatorRecord record{.Removed = pat};
    for (const VPNeighbor& edge : pat->LstNeighbors) {
        // The copies must be taken before the removal alters the neighbours.
        if (edge.NeighborPatch)
            record.LstNeighborBak.Add({edge.NeighborPatch, New<Patch>(*edge.NeighborPatch)});
    }
    if (!pat->Removed())
        return false;

    LstPatches.Remove(pat);
    record.VNumAdded = LstVertecies.Count() - CurVNum;
    CurVNum = LstVertecies.Count();
    mLstRemoveOperatorRecords.Add(record);
    ++mCurOperator;
    MinPatchNum = std::min(MinPatchNum, LstPatches.Count());
    return true;
}

void ConvexPolytope::ReduceAll() {
    // The first pass stores the error of the removal about to come. Later passes store that of the
    // patch just removed, which is still the current choice, under the count it left behind.
    do
        mLstRemovedError[LstPatches.Count()] = GetCurLeastError() / ErrorBase;
    while (RemoveLeastErrorPatch());
    MinPatchNum = LstPatches.Count();
    if (MinPatchNum <= 3)
        ExceptionOccur = true;
}

int ConvexPolytope::GetLPNByError(float error) const {
    // With errors 1, 1, 3 recorded for 10, 9 and 8 patches, an error of 2 gives 8.
    int count = OriginPatchNum;
    while (count > MinPatchNum && error > mLstRemovedError[count])
        --count;
    return count;
}

void ConvexPolytope::Goto(float fError) {
    // The argument's type picks the overload: Goto(5.0f) goes by error, Goto(5) by patch count. A
    // negative error is ignored.
    if (fError >= 0)
        Goto(GetLPNByError(fError));
}

bool ConvexPolytope::Goto(int LeftPatchesNum) {
    if (LeftPatchesNum < MinPatchNum || LeftPatchesNum > OriginPatchNum)
        return false;
    // Each applied record took away one patch. From 20 patches with mCurOperator at 4, five are
    // gone and 15 remain; going to 12 then redoes three.
    const int current = OriginPatchNum - (mCurOperator + 1);
    for (int count = current; count > LeftPatchesNum; --count)
        RedoRemove();
    for (int count = current; count < LeftPatchesNum; ++count)
        UndoRemove();
    return true;
}

void ConvexPolytope::UndoRemove() {
    if (UndoAll())
        return;
    const RemoveOperatorRecord& record = mLstRemoveOperatorRecords[mCurOperator--];
    // The patch comes back at the end of the list, so an undo does not restore the order of the
    // patches.
    LstPatches.Add(record.Removed);
    record.Removed->IncreVDegree();
    CurVNum -= record.VNumAdded;
    SwapNeighborStates(record);
    // This is the patch whose removal leads on from the restored state, so no search is needed.
    mCurLeastErrorPatch = record.Removed;
}

void ConvexPolytope::RedoRemove() {
    if (RedoAll())
        return;
    const RemoveOperatorRecord& record = mLstRemoveOperatorRecords[++mCurOperator];
    LstPatches.Remove(record.Removed);
    record.Removed->DecreVDegree();
    CurVNum += record.VNumAdded;
    SwapNeighborStates(record);
    // The next record already names the patch to go; only at the end of the history must it be
    // searched for.
    mCurLeastErrorPatch = RedoAll() ? SearchLeastErrorPatch() : mLstRemoveOperatorRecords[mCurOperator + 1].Removed;
}

void ConvexPolytope::SwapNeighborStates(const RemoveOperatorRecord& record) {
    // Swapping the contents keeps the patch objects themselves, so references held elsewhere stay
    // good. The copy then holds the state on the other side, ready for the opposite move.
    for (const NeighborBak& neighbor : record.LstNeighborBak)
        std::swap(*neighbor.PatchCur, *neighbor.PatchBak);
}

bool ConvexPolytope::UndoAll() const {
    return mCurOperator < 0;
}

bool ConvexPolytope::RedoAll() const {
    return mCurOperator + 1 == mLstRemoveOperatorRecords.Count();
}

} // namespace RUDavado
