/*
 * Builds the planes of a collision brush from a convex hull and hands them to a CDBrush.
 * AddBrushBevels clears the builder, copies the hull's faces, brings the six axial planes to the
 * front and then bevels sharp edges; the slanted-edge passes can add more from the same hull.
 * Planes derived from edges must get past HasPlane and CutsHull before AddBevel stores them, so
 * the plane list is both the result and the record of what exists. Export comes last, while CHData
 * still holds the hull.
 */
#include "collision/brush/QBrush.h"

#include "collision/brush/CDBrush.h"
#include "collision/brush/ConvexData.h"
#include "core/UELogMan.h"
#include "core/UEMathUtil.h"
#include "render/debug/UEDebugMeshRender.h"

namespace RUDavado {
namespace {

constexpr int kAxialPlanes = 6;
constexpr char kNoRoomForBevel[] = "add convex brush bevel error: side >= 200!";
/// Planes closer than this are the same.
constexpr float kSamePlane = 0.01f;

Vector3 AlongAxis(int axis, float direction) {
    Vector3 vector;
    vector[axis] = direction;
    return vector;
}

} // namespace

bool QBrush::AddBrushBevels(const Ref<ConvexData>& chData) {
    // FlushCH refuses a list that is not empty, so the planes of the previous hull must go first.
    Reset();
    CHData = chData;
    if (!FlushCH())
        return false;
    const AABB& box = CHData->GetAABB();
    // A plane holds the points with Normal · p = Dist, so the low side negates the box's minimum.
    // With x from -3 to 5, the plane facing -x gets distance 3 and place 0, and the one facing +x
    // gets distance 5 and place 1.
    for (int axis = 0; axis < 3; ++axis) {
        if (!PlaceAxialPlane(axis, -1, -box.Mins()[axis], 2 * axis) ||
            !PlaceAxialPlane(axis, 1, box.Maxs()[axis], 2 * axis + 1))
            return false;
    }
    // Six planes at this point are the axial ones alone. That is a box, whose right-angled edges
    // are not sharp enough for a bisector.
    if (GetSideNum() != kAxialPlanes)
        AddAngleBevel();
    return true;
}

bool QBrush::FlushCH() {
    if (!CHData || CHData->IsEmpty() || !mLstQPlanes.empty())
        return false;
    // Sides change places later, so CHIndex keeps the way back to the face.
    for (int i = 0; i < CHData->GetFaceNum(); ++i)
        mLstQPlanes.Add({.HS = *CHData->GetFace(i), .CHIndex = i});
    return true;
}

// Whether the plane was there or has just been added at the end, `found` is its index when the
// swap comes, and the plane it displaces moves to that index. For a hull of four faces with none
// along -x, the bevel lands at index 4 and trades places with side 0.
bool QBrush::PlaceAxialPlane(int axis, float direction, float dist, int place) {
    // The places before this one are taken by other directions.
    int found = place;
    // The match is exact, so a face tilted slightly off the axis is passed over.
    while (found < GetSideNum() && mLstQPlanes[found].HS.Normal()[axis] != direction)
        ++found;
    if (found == GetSideNum() && !AddBevel(AlongAxis(axis, direction), dist)) {
        UELogMan::LogError(kNoRoomForBevel);
        return false;
    }
    std::swap(mLstQPlanes[place], mLstQPlanes[found]);
    return true;
}

// An edge shared by two faces comes up once from each. The second visit yields the same plane,
// which HasPlane turns away.
void QBrush::AddAngleBevel() {
    for (int i = 0; i < CHData->GetFaceNum(); ++i) {
        const CovFace& face = *CHData->GetFace(i);
        for (int edge = 0; edge < face.GetEdgeNum(); ++edge)
            BevelSharpEdge(face, edge);
    }
}

void QBrush::BevelSharpEdge(const CovFace& face, int edge) {
    constexpr float kSharpCosine = -0.33333f;
    constexpr float kCutTolerance = 1e-4f;
    const Ref<CovFace> neighbour = CHData->GetNeighborFace(face, face.GetVID(edge), face.GetNextVID(edge));
    if (!neighbour || !(Vector3::Dot(face.Normal(), neighbour->Normal()) < kSharpCosine))
        return;

    const Vector3 from = CHData->GetVertex(face.GetVID(edge));
    const Vector3 to = CHData->GetVertex(face.GetNextVID(edge));
    // The cross product is square to the edge and lies on the bisector of the two normals, but may
    // point either way. Normals (0.28, 0.96, 0) and (0.28, -0.96, 0) with an edge along +z give
    // (-1, 0, 0). Their sum, (0.56, 0, 0), points the other way, so the normal is flipped to (1,
    // 0, 0) and faces outward.
    Vector3 normal = Vector3::Cross(neighbour->Normal() - face.Normal(), to - from).Normalized();
    // An edge of no length gives no direction, and every box would count as outside such a plane.
    if (normal.Equals({}))
        return;
    if (Vector3::Dot(normal, neighbour->Normal() + face.Normal()) < 0)
        normal = -normal;
    const float dist = Vector3::Dot(normal, to);
    if (!HasPlane(normal, dist, kSamePlane) && !CutsHull(normal, dist, kCutTolerance) && !AddBevel(normal, dist))
        UELogMan::LogError("add convex angle bevel error: side >= 200!");
}

bool QBrush::AddObseluteAngleBevel() {
    constexpr EdgeBevelRule kRule{
        .leastLength = 0.5f, .leastSine = 0.5f, .snap = true, .cutTolerance = 0.1f, .sameTolerance = kSamePlane};
    // The side count grows inside the loop, but what is added are bevels, and those are skipped. A
    // bevel's CHIndex of 0 names no face of its own; without the skip, face 0 would be worked
    // through again for each one.
    for (int i = 0; i < GetSideNum(); ++i) {
        if (IsBevel(i))
            continue;
        const CovFace& face = *CHData->GetFace(mLstQPlanes[i].CHIndex);
        for (int edge = 0; edge < face.GetEdgeNum(); ++edge) {
            if (!BevelSlantedEdge(face, edge, kRule)) {
                UELogMan::LogError(kNoRoomForBevel);
                return false;
            }
        }
    }
    return true;
}

void QBrush::AddEdgeBevels() {
    // A tenth of a millimetre, as close as the axial bevels stand off the hull. A brush that runs out of room keeps
    // what it has, which errs only towards hits beside its edges.
    constexpr EdgeBevelRule kRule{
        .leastLength = 1e-4f, .leastSine = 1e-4f, .snap = false, .cutTolerance = 1e-4f, .sameTolerance = 1e-4f};
    // Walks the hull's faces and not the sides, so the bevels added on the way do not disturb the
    // loop.
    for (int i = 0; i < CHData->GetFaceNum(); ++i) {
        const CovFace& face = *CHData->GetFace(i);
        for (int edge = 0; edge < face.GetEdgeNum(); ++edge) {
            if (!BevelSlantedEdge(face, edge, kRule))
                return;
        }
    }
}

// Tries planes that contain the edge and run parallel to one axis, at most six for an edge.
// Skipped edges and rejected planes count as success; false means only that AddBevel had no room.
bool QBrush::BevelSlantedEdge(const CovFace& face, int edge, const EdgeBevelRule& rule) {
    const Vector3 from = CHData->GetVertex(face.GetVID(edge));
    Vector3 along = CHData->GetVertex(face.GetNextVID(edge)) - from;
    if (UEMathUtil::Normalize(along) < rule.leastLength)
        return true;
    if (rule.snap)
        UEMathUtil::Snap(along);
    // Crossed with the other axes, such an edge gives only axial normals. Those directions already
    // have their planes among the first six sides.
    if (std::abs(along.x) == 1 || std::abs(along.y) == 1 || std::abs(along.z) == 1)
        return true;

    for (int axis = 0; axis < 3; ++axis) {
        for (const float direction : {-1.0f, 1.0f}) {
            // The length before normalising is the sine of the angle between edge and axis, so a
            // limit of 0.5 leaves out axes within 30 degrees of the edge. An edge along (0.6, 0.8,
            // 0) crossed with +z gives (0.8, -0.6, 0), and with -z the opposite. Both are tried,
            // and CutsHull drops a plane that has hull in front of it.
            Vector3 normal = Vector3::Cross(along, AlongAxis(axis, direction));
            if (UEMathUtil::Normalize(normal) < rule.leastSine)
                continue;
            const float dist = Vector3::Dot(from, normal);
            if (HasPlane(normal, dist, rule.sameTolerance) || CutsHull(normal, dist, rule.cutTolerance))
                continue;
            if (!AddBevel(normal, dist))
                return false;
            mLstQPlanes.back().Vert = from;
        }
    }
    return true;
}

bool QBrush::AddBevel(const Vector3& normal, float dist) {
    if (GetSideNum() >= MAX_FACE_IN_HULL)
        return false;
    QPlane& bevel = mLstQPlanes.emplace_back();
    bevel.HS.Normal(normal);
    bevel.HS.Dist(dist);
    bevel.Bevel = true;
    return true;
}

// The largest difference among the normal's three components and the distance decides. At a
// tolerance of 0.01, a parallel plane 0.02 away counts as new.
bool QBrush::HasPlane(const Vector3& normal, float dist, float tolerance) const {
    return std::ranges::any_of(mLstQPlanes, [&](const QPlane& plane) {
        const Vector3 apart = Vector3::Abs(plane.HS.Normal() - normal);
        return std::max({apart.x, apart.y, apart.z, std::abs(plane.HS.Dist() - dist)}) < tolerance;
    });
}

// Testing the vertices is enough: if none stands in front of the plane, no point of a convex hull
// does. At a tolerance of 0.1, a vertex 0.05 in front is let through.
bool QBrush::CutsHull(const Vector3& normal, float dist, float tolerance) const {
    for (int i = 0; i < CHData->GetVertexNum(); ++i) {
        if (Vector3::Dot(CHData->GetVertex(i), normal) - dist > tolerance)
            return true;
    }
    return false;
}

// Call it between AddBrushBevels and Reset, since it reads the hull as well as the planes. Sides
// go out in list order, so the axial ones stay the first six.
void QBrush::Export(const Ref<CDBrush>& cdBrush) const {
    if (!cdBrush)
        return;
    cdBrush->Reset();
    for (const QPlane& plane : mLstQPlanes)
        cdBrush->AddSide(plane.HS, plane.Bevel);
    if (std::optional<AABB> box; CHData->GetAABB(box))
        cdBrush->BoundAABB = *box;
    cdBrush->Flags = CHData->Flags();
}

void QBrush::Reset() {
    mLstQPlanes.Clear();
    CHData = nullptr;
    ClearDebugRender();
}

const HalfSpace* QBrush::GetSide(int i) const {
    return mLstQPlanes.HasIndex(i) ? &mLstQPlanes[i].HS : nullptr;
}

bool QBrush::IsBevel(int i) const {
    return mLstQPlanes.HasIndex(i) && mLstQPlanes[i].Bevel;
}

void QBrush::DebugRender(bool debug) {
    if (!debug) {
        ClearDebugRender();
        return;
    }
    if (!_DebugRender)
        _DebugRender = New<UEDebugMeshRender>();
    int point = 0;
    for (const QPlane& plane : mLstQPlanes) {
        const CovFace& face = *CHData->GetFace(plane.CHIndex);
        // Element i contributes three successive corners, wrapping at the end. A quad gives twelve
        // points: 0 1 2, 1 2 3, 2 3 0 and 3 0 1.
        for (int i = 0; i < face.GetVNum(); ++i) {
            for (int corner = i; corner < i + 3; ++corner)
                _DebugRender->SetPoint(point++, CHData->GetVertex(face.GetVID(corner % face.GetVNum())));
        }
    }
    _DebugRender->CreateLineRender();
}

void QBrush::Update() {
    if (_DebugRender)
        _DebugRender->Update();
}

// Does nothing without a renderer, so Reset may call it at any time. DebugRender makes a new one
// when it is next switched on.
void QBrush::ClearDebugRender() {
    if (_DebugRender)
        _DebugRender->Destroy();
    _DebugRender = nullptr;
}

} // namespace RUDavado
