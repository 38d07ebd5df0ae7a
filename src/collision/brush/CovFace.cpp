/*
 * Holds one polygonal hull face as a plane plus parallel lists of vertex ids and edge planes, and
 * copies, transforms and serialises it. AddElement grows both lists together, so index i names a
 * vertex and the edge that leaves it. Edge and extra planes are objects from one static pool
 * shared by the faces, and they return to it when their list is emptied. ComputeExtraHS works from
 * the edge planes and the hull's vertices, so the elements and CHData must be in place first. The
 * binary and edit loaders append elements, so they expect an empty face.
 */
#include "collision/brush/CovFace.h"

#include "collision/brush/ConvexData.h"
#include "core/math/LEquations.h"
#include "files/EditSLBinary.h"
#include "files/UEBinaryFile.h"
#include "files/UEEditTextFile.h"
#include "host/text/Numbers.h"

namespace RUDavado {
namespace {

void DumpPlane(UETextFile& file, const HalfSpace& plane) {
    const Vector3 n = plane.Normal();
    file.WriteLine(Text::ToString(n.x) + " " + Text::ToString(n.y) + " " + Text::ToString(n.z));
    file.WriteLine(Text::ToString(plane.Dist()));
}

} // namespace

// Solves Normal · p = Dist for the three planes together by Gaussian elimination. The planes x =
// 1, y = 2 and z = 3 give (1, 2, 3). The sums run in doubles, and the last check rejects a root
// that is not finite once narrowed to float; `point` has been written by then.
bool IntersectThreePlanes(const HalfSpace& a, const HalfSpace& b, const HalfSpace& c, Out<Vector3> point) {
    List<double> normals;
    List<double> distances;
    for (const HalfSpace* plane : {&a, &b, &c}) {
        normals.AddRange({plane->Normal().x, plane->Normal().y, plane->Normal().z});
        distances.Add(plane->Dist());
    }
    Ref<Matrix> root;
    if (!LEquations(New<Matrix>(3, 3, normals), New<Matrix>(3, 1, distances)).GetRootsetGauss(root))
        return false;
    for (int axis = 0; axis < 3; ++axis)
        point[axis] = static_cast<float>(root->GetElement(axis, 0));
    return point.IsFinite();
}

bool ReadPlane(const Ref<UEBinaryFile>& file, HalfSpace& plane) {
    plane.Normal(EditSLBinary::LoadVector3(file));
    plane.Dist(file->Reader->ReadSingle());
    return plane.Normal().IsFinite() && std::isfinite(plane.Dist());
}

void WritePlane(const Ref<UEBinaryFile>& file, const HalfSpace& plane) {
    EditSLBinary::SaveVector3(file, plane.Normal());
    file->Writer->WriteSingle(plane.Dist());
}

CovFace::CovFace(const CovFace& face) : HalfSpace() {
    Set(face);
}

void CovFace::SetAngleAcuteThresh(float thresh) {
    ANGLE_ACUTE_THRESH = thresh;
}

Ref<HalfSpace> CovFace::GetCachedHalfSpace() {
    return mCachedLstHSs.Take();
}

// Every plane in the two lists is made here, so a list can be released to the pool without
// touching a plane of the caller's.
Ref<HalfSpace> CovFace::PooledCopy(const HalfSpace& hs) {
    const Ref<HalfSpace> copy = GetCachedHalfSpace();
    *copy = hs;
    return copy;
}

void CovFace::Set(const CovFace& face) {
    // Copying a face onto itself would empty the lists before they were read.
    if (&face == this)
        return;
    SetHS(face);
    SetVIDNum(face.GetVNum());
    SetEdgeHSNum(face.GetVNum());
    SetExtraHSNum(face.GetExtraHSNum());
    for (int i = 0; i < face.GetVNum(); ++i)
        AddElement(face.GetVID(i), *face.GetEdgeHalfSpace(i));
    for (const Ref<HalfSpace>& extra : face.mLstExtraHSs)
        AddExtraHS(*extra);
}

void CovFace::SetHS(const HalfSpace& hs) {
    HalfSpace::operator=(hs);
}

void CovFace::AddElement(int vid, const HalfSpace& hs) {
    mLstVIDs.Add(vid);
    mLstEdgeHSs.Add(PooledCopy(hs));
}

void CovFace::AddExtraHS(const HalfSpace& hs) {
    mLstExtraHSs.Add(PooledCopy(hs));
}

// Edges i - 1 and i share vertex i, and corner 0 pairs with the last edge. The shifted edges and
// the face's own plane meet in a point of the face; the direction from the corner to that point
// becomes the cap's normal.
void CovFace::AddExtraHS(int i) {
    const Vector3 corner = CHData->GetVertex(GetVID(i));
    const HalfSpace& before = *GetEdgeHalfSpace(i == 0 ? GetEdgeNum() - 1 : i - 1);
    // The two edges, pushed out by the same amount, meet on the bisector of the corner.
    Vector3 onBisector;
    // Parallel edges have no single meeting point, and the corner then goes without a cap.
    if (!IntersectThreePlanes(before.Translated(1), GetEdgeHalfSpace(i)->Translated(1), *this, onBisector))
        return;
    HalfSpace cap;
    cap.SetNV(onBisector - corner, corner);
    AddExtraHS(cap);
}

// Edges i and `next` meet at vertex `next`, so that is the corner to cap. At the default threshold
// of 0 an equilateral triangle gets three caps, its edge normals having a dot product of -0.5,
// while a square with 0 gets none. Caps are added to those already there, so a second call repeats
// them.
void CovFace::ComputeExtraHS() {
    const int count = mLstEdgeHSs.Count();
    for (int i = 0; i < count; ++i) {
        const int next = (i + 1) % count;
        if (Vector3::Dot(mLstEdgeHSs[i]->Normal(), mLstEdgeHSs[next]->Normal()) < ANGLE_ACUTE_THRESH)
            AddExtraHS(next);
    }
}

void CovFace::SetVIDNum(int num) {
    mLstVIDs.Clear();
}

void CovFace::SetEdgeHSNum(int num) {
    mCachedLstHSs.ReleaseAll(mLstEdgeHSs);
    mLstEdgeHSs.reserve(std::max(num, 0));
}

void CovFace::SetExtraHSNum(int num) {
    mCachedLstHSs.ReleaseAll(mLstExtraHSs);
    mLstExtraHSs.reserve(std::max(num, 0));
}

// Distance counts the same on both sides of a plane. Edge planes come first and the comparison is
// strict, so a tie goes to the edge. The result is the face's own plane, not a copy: once its list
// is emptied it is back in the pool and may serve another face.
Ref<HalfSpace> CovFace::GetNearestHS(const Vector3& pos) const {
    float best = 1000;
    Ref<HalfSpace> nearest;
    for (const auto* planes : {&mLstEdgeHSs, &mLstExtraHSs}) {
        for (const Ref<HalfSpace>& plane : *planes) {
            if (const float distance = std::abs(plane->Dist2Plane(pos)); distance < best) {
                best = distance;
                nearest = plane;
            }
        }
    }
    return nearest;
}

void CovFace::Reset() {
    HalfSpace::Reset();
    CHData = nullptr;
    mLstVIDs.Clear();
    mCachedLstHSs.ReleaseAll(mLstEdgeHSs);
    mCachedLstHSs.ReleaseAll(mLstExtraHSs);
}

// The ids still refer to the hull's vertices, so those must go through the same matrix for corners
// and planes to agree.
void CovFace::Transform(const Matrix4x4& matrix) {
    HalfSpace::Transform(matrix);
    for (const auto* planes : {&mLstEdgeHSs, &mLstExtraHSs}) {
        for (const Ref<HalfSpace>& plane : *planes)
            plane->Transform(matrix);
    }
}

void CovFace::MirrorTransform(MIRROR_TYPE type) {
    HalfSpace::MirrorTransform(type);
    for (const auto* planes : {&mLstEdgeHSs, &mLstExtraHSs}) {
        for (const Ref<HalfSpace>& plane : *planes)
            plane->MirrorTransform(type);
    }
    // Mirroring turns the winding round. Ids 0 1 2 3 with edges 01 12 23 30 become 3 2 1 0 with 23
    // 12 01 30, so element i again pairs a vertex with the edge that leaves it.
    std::ranges::reverse(mLstVIDs);
    // The closing edge still joins the last vertex to the first; all others come in the opposite order.
    if (!mLstEdgeHSs.empty())
        std::reverse(mLstEdgeHSs.begin(), mLstEdgeHSs.end() - 1);
}

// Elements are appended as they are read, so after a failure the face keeps those before the bad
// plane. A count of zero or less adds none.
bool CovFace::Load(const Ref<UEBinaryFile>& file, uint32_t version) {
    if (!ReadPlane(file, *this))
        return false;
    for (int left = file->Reader->ReadInt32(); left > 0; --left) {
        const int vid = file->Reader->ReadInt32();
        HalfSpace edge;
        if (!ReadPlane(file, edge))
            return false;
        AddElement(vid, edge);
    }
    return true;
}

bool CovFace::Save(const Ref<UEBinaryFile>& file) const {
    WritePlane(file, *this);
    // One count serves both lists, since ids and edge planes come in pairs.
    file->Writer->WriteInt32(GetVNum());
    for (int i = 0; i < GetVNum(); ++i) {
        file->Writer->WriteInt32(GetVID(i));
        WritePlane(file, *GetEdgeHalfSpace(i));
    }
    return true;
}

bool CovFace::Load(const Ref<UETextFile>& file, uint32_t version) {
    return true;
}

bool CovFace::Save(const Ref<UETextFile>& file) const {
    DumpPlane(*file, *this);
    file->WriteLine(Text::ToString(GetVNum()));
    for (int i = 0; i < GetVNum(); ++i) {
        file->WriteLine(Text::ToString(GetVID(i)));
        DumpPlane(*file, *GetEdgeHalfSpace(i));
    }
    return true;
}

// Expects the lines in the order in which EditSave writes them, so the two must change together.
bool CovFace::EditLoad(const Ref<UEEditTextFile>& file) {
    Normal(file->LoadVector3Line("FaceNormal"));
    Dist(file->LoadValueLine<float>("FaceDist"));
    for (int left = file->LoadValueLine<int>("FaceEleNum"); left > 0; --left) {
        const int vid = file->LoadValueLine<int>("FaceEleVid");
        HalfSpace edge;
        edge.Normal(file->LoadVector3Line("FaceEleNormal"));
        edge.Dist(file->LoadValueLine<float>("FaceEleDist"));
        AddElement(vid, edge);
    }
    return true;
}

bool CovFace::EditSave(const Ref<UEEditTextFile>& file) const {
    file->SaveVector3Line("FaceNormal", Normal());
    file->SaveValueLine("FaceDist", Dist());
    file->SaveValueLine("FaceEleNum", GetVNum());
    for (int i = 0; i < GetVNum(); ++i) {
        file->SaveValueLine("FaceEleVid", GetVID(i));
        file->SaveVector3Line("FaceEleNormal", GetEdgeHalfSpace(i)->Normal());
        file->SaveValueLine("FaceEleDist", GetEdgeHalfSpace(i)->Dist());
    }
    return true;
}

} // namespace RUDavado
