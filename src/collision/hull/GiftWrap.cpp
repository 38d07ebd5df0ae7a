/*
 * Wraps a convex hull round a point set by turning planes about known edges. A first edge is found
 * from the lowest points and put on the edge stack; each step pops an edge, finds the outermost
 * plane through it, adds a triangle or a whole coplanar polygon, and pushes the new outer edges
 * until none is left. Points found inside an edge or a polygon are flagged invalid and skipped
 * from then on. Failures set a flag, and the outer loops try again with finer tolerances. The 2D
 * builder flattens its points and needs just one such step.
 */
#include "collision/hull/GiftWrap.h"

#include "core/UELogMan.h"

#include <numeric>

namespace RUDavado {
namespace {

/// Keeps the plane of `planeThrough(id)` that no other id lies outside, and answers the ids that lie on it.
template <class PlaneThrough>
List<int> Outermost(const List<Vector3>& points, const List<int>& ids, HalfSpace& plane, PlaneThrough planeThrough) {
    List<int> onPlane;
    for (const int id : ids) {
        // One pass is enough when the planes turn about the border of the hull: a point inside an
        // earlier plane stays inside one that has turned further out. For the same reason the list
        // can start afresh whenever a point lies outside.
        if (!onPlane.empty() && plane.Inside(points[id]))
            continue;
        if (onPlane.empty() || !plane.OnPlane(points[id])) {
            plane = planeThrough(points[id]);
            onPlane.Clear();
        }
        onPlane.Add(id);
    }
    return onPlane;
}

} // namespace

GiftWrap::GiftWrap(const List<Vector3>& lstVert) {
    LstVertex = lstVert;
}

void GiftWrap::Reset() {
    ConvexAlgorithm::Reset();
    mEdgeStack.Clear();
    mExceptionOccur = false;
}

void GiftWrap::ResetSameVertices() {
    Reset();
    ClearVertexFlags();
}

void GiftWrap::ComputeConvexHull() {
    constexpr int kAttempts = 4;
    mIdenticalPosErr = CH_IDENTICAL_POS_ERROR;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        InternalComputeConvexHull();
        if (!ExceptionOccur())
            return;
        // Fewer points count as level with each other on the next attempt. The value that succeeds
        // stays in force for later searches.
        mIdenticalPosErr *= 0.1f;
    }
}

void GiftWrap::InternalComputeConvexHull() {
    HalfSpace fit;
    HalfSpace::BestFitPlane(LstVertex, fit, mIdenticalPosErr);
    // Without a usable fit the normal is zero and gives no direction to turn planes about, so up
    // is taken.
    const Vector3 refNormal = fit.Normal() == Vector3::Zero() ? Vector3::Up() : fit.Normal();

    float base = 10 * HSDistThresh;
    do {
        float tolerance = base;
        do {
            // The first round tries HSDistThresh itself and then a tenth of it each time. The next
            // round starts at 0.9 of it, which gives a different series of tolerances.
            tolerance *= 0.1f;
            HalfSpace::SetDistThresh(tolerance);
            WrapOnce(refNormal);
        } while (ExceptionOccur() && tolerance > CH_FLT_EPSILON);
        base -= HSDistThresh;
    } while (ExceptionOccur() && base > 0);

    if (base <= 0) {
        UELogMan::LogError("gift wrap ExceptionOccur: hsDistThreshBase <= 0.0f", false, UEControlLogType::ALL);
        mExceptionOccur = true;
    }
    // The threshold is shared by all plane tests, so the value used while wrapping must not
    // outlive it.
    HalfSpace::SetDistThresh(HalfSpace::kDefaultDistThresh);
}

void GiftWrap::WrapOnce(const Vector3& refNormal) {
    HullType = HULL_TYPE::HULL_3D;
    ResetSameVertices();
    const std::optional<Edge> first = ChooseFirstEdge(refNormal);
    if (!first)
        return;
    mFirstEdge = *first;
    // The lower copy stands for the face on the edge's other side, and closes when that face is found.
    mEdgeStack.Push(mFirstEdge);
    mEdgeStack.Push(mFirstEdge);
    // A flat set ends the loop early, because the step that finds it has already added the whole
    // outline.
    while (!IsOver() && !mExceptionOccur && HullType == HULL_TYPE::HULL_3D)
        GoOneStep();
}

std::optional<Edge> GiftWrap::ChooseFirstEdge(const Vector3& refNormal) {
    constexpr float kNearlyParallel = 0.9f;
    const auto bordersHull = [this](const Edge& edge, const Vector3& direction) {
        // The edge borders the hull in this direction if no point lies outside the plane that
        // holds both.
        return ValidateCHPlane({LstVertex[edge.start], LstVertex[edge.end], LstVertex[edge.start] + direction});
    };
    const std::optional<Edge> first = SearchFirstEdge(refNormal);
    if (!first || bordersHull(*first, refNormal))
        return first;
    for (const Vector3& axis : {Vector3::Right(), Vector3::Up(), Vector3::Forward()}) {
        // The cross product with an almost parallel axis would be too short to give a dependable
        // direction.
        if (std::abs(Vector3::Dot(refNormal, axis)) > kNearlyParallel)
            continue;
        const Vector3 direction = Vector3::Cross(refNormal, axis);
        // The result is used unchecked: the search comes back empty only for fewer than two
        // points, which the first call has ruled out.
        if (const std::optional<Edge> edge = SearchFirstEdge(direction); bordersHull(*edge, direction))
            return edge;
    }
    return first;
}

std::optional<Edge> GiftWrap::SearchFirstEdge(const Vector3& refNormal) {
    if (LstVertex.Count() < 2) {
        mExceptionOccur = true;
        return std::nullopt;
    }
    List<int> others = AllIds();
    const List<int> lowest = Lowest(others, 1);
    // Two points that alone share the lowest height already form an edge of the hull.
    if (lowest.Count() == 2)
        return Edge{lowest[0], lowest[1]};
    if (lowest.Count() > 2)
        return EdgeAmongLowest(lowest);

    const int start = lowest[0];
    others.Remove(start);
    HalfSpace plane;
    List<int> ends = TurnAbout(start, refNormal, others, plane);
    // Several ends mean that a whole face was met. Turning once more, now within that face, leaves
    // the points along one of its border lines.
    if (ends.Count() > 1)
        ends = TurnAbout(start, plane.Normal(), ends, plane);
    return Edge{start, FarthestDroppingOthers(start, ends)};
}

Edge GiftWrap::EdgeAmongLowest(const List<int>& lowest) {
    const List<int> front = Lowest(lowest, 2);
    if (front.Count() == 1) {
        List<int> others = lowest;
        others.Remove(front[0]);
        HalfSpace plane;
        // The front point and the others share the lowest level, so upright planes through it find
        // the border of that bottom face.
        return {front[0], FarthestDroppingOthers(front[0], TurnAbout(front[0], Vector3::Down(), others, plane))};
    }

    // These points agree in height and depth and so form a row along x. Its two extremes become
    // the edge: for x values 1, 4, 2 it runs from 1 to 4, and the point at 2 is dropped.
    Edge edge{front[0], front[0]};
    for (const int id : front) {
        if (LstVertex[edge.start].x - LstVertex[id].x > mIdenticalPosErr)
            edge.start = id;
        if (LstVertex[id].x - LstVertex[edge.end].x > mIdenticalPosErr)
            edge.end = id;
        mLstVInvalid[id] = true;
    }
    for (const int id : {edge.start, edge.end}) {
        mLstVInvalid[id] = false;
        LstExtremeVertex[id] = true;
    }
    return edge;
}

List<int> GiftWrap::Lowest(const List<int>& ids, int axis) const {
    List<int> lowest = {ids[0]};
    for (int i = 1; i < ids.Count(); ++i) {
        // Measured against the first member of the group, so two members may differ by almost
        // twice the tolerance. The list of ids must not be empty.
        const float drop = LstVertex[lowest[0]][axis] - LstVertex[ids[i]][axis];
        if (drop > mIdenticalPosErr)
            lowest = {ids[i]};
        else if (std::abs(drop) < mIdenticalPosErr)
            lowest.Add(ids[i]);
    }
    return lowest;
}

List<int> GiftWrap::TurnAbout(int pivot, const Vector3& direction, const List<int>& ids, Out<HalfSpace> plane) const {
    const Vector3 origin = LstVertex[pivot];
    // Each plane holds the pivot, the point and the direction, so the planes swing about one axis
    // like a door.
    return Outermost(LstVertex, ids, plane,
                     [&](const Vector3& point) { return HalfSpace(origin, point, origin + direction); });
}

int GiftWrap::FarthestDroppingOthers(int from, List<int> ids) {
    // Sorted nearest first, so the last is the far end and the others lie between. The list must
    // hold at least one id.
    SortByDist(from, ids);
    const int farthest = ids.TakeLast();
    for (const int id : ids)
        mLstVInvalid[id] = true;
    return farthest;
}

void GiftWrap::DealEdge(const Edge& edge) {
    const int s = edge.start;
    const int e = edge.end;
    List<int> usable = AllIds();
    usable.RemoveAll([&](int id) { return id == s || id == e || IsInvalid(id); });
    List<int> open = usable;
    // Drops points whose plane set already holds this edge; otherwise the step would find the
    // known polygon again rather than the face across the edge.
    open.RemoveAll([&](int id) { return IsFaceInCH({s, e, id}); });
    // A convex surface has fewer than two triangles for each point; more means that the wrap runs in circles.
    if (open.empty() || LstFaces.Count() > 4 * LstVertex.Count()) {
        mExceptionOccur = true;
        return;
    }

    HalfSpace plane;
    List<int> candidates = Outermost(
        LstVertex, open, plane, [&](const Vector3& point) { return HalfSpace(LstVertex[s], LstVertex[e], point); });
    // Assumes a flat set until one usable point is found off the plane. Points on it that were
    // left out above can still join the polygon.
    HullType = HULL_TYPE::HULL_2D;
    for (const int id : usable) {
        if (candidates.Contains(id))
            continue;
        if (!plane.OnPlane(LstVertex[id])) {
            HullType = HULL_TYPE::HULL_3D;
            break;
        }
        candidates.Add(id);
    }
    if (candidates.Count() > 1) {
        DealCoPlanarV(edge, candidates);
        return;
    }

    const int c = candidates[0];
    // The face runs s, e, c. Its new edges are pushed the other way round, as the face on their
    // far side will run them, which keeps all faces turning outwards.
    SelectivePushStack({s, c});
    SelectivePushStack({c, e});
    LstFaces.Add({s, e, c, false});
    for (const int id : {s, e, c})
        LstExtremeVertex[id] = true;
    // A lone triangle is the entire hull, and GetCHVertecies reads its outline from the plane
    // sets.
    if (HullType == HULL_TYPE::HULL_2D)
        LstPlanes.Add({c, s, e});
}

void GiftWrap::DealCoPlanarV(const Edge& edge, List<int> lstCoPlanarVertexes) {
    const int s = edge.start;
    // An end may have been dropped since the edge was pushed, as a point inside a longer edge.
    // Such an edge borders nothing and is passed over.
    const int e = edge.end;
    if (IsInvalid(s) || IsInvalid(e))
        return;
    lstCoPlanarVertexes.AddRange({s, e});
    // The walk leaves e and ends with s. For a square with s = 0 and e = 1 it gives 2, 3, 0, which
    // makes the fan 0 1 2 and 0 2 3.
    List<int> outline = WalkOutline(edge, lstCoPlanarVertexes);
    if (outline.Count() < 2) {
        mExceptionOccur = true;
        return;
    }

    // Each outer edge is pushed before the fan triangle that holds it exists, or it would seem to have two faces.
    int previous = e;
    for (int i = 0; i + 1 < outline.Count(); ++i) {
        SelectivePushStack({outline[i], previous});
        LstFaces.Add({s, previous, outline[i], true});
        previous = outline[i];
    }
    // The last fan triangle already holds this closing edge, so SelectivePushStack would take it
    // for one with two faces and report a failure.
    mEdgeStack.CheckPush({s, previous});

    outline.Add(e);
    // Flags all points of the plane first and then clears the corners, so just those inside the
    // polygon or its sides stay dropped.
    for (const int id : lstCoPlanarVertexes)
        mLstVInvalid[id] = true;
    for (const int id : outline) {
        mLstVInvalid[id] = false;
        LstExtremeVertex[id] = true;
    }
    LstPlanes.Add(outline);
}

List<int> GiftWrap::WalkOutline(const Edge& edge, const List<int>& coplanar) const {
    const Vector3 origin = LstVertex[edge.start];
    // The caller appends s and e at the end, so the first entry is a third point and spans the
    // plane with them.
    const Vector3 normal = Vector3::Cross(LstVertex[edge.end] - origin, LstVertex[coplanar[0]] - origin).Normalized();
    List<int> outline;
    int corner = edge.end;
    while (corner != edge.start) {
        // A walk that has taken as many steps as there are points without reaching the start is
        // going in circles; the empty answer makes the caller fail.
        if (outline.Count() == coplanar.Count())
            return {};
        List<int> others = coplanar;
        others.Remove(corner);
        HalfSpace side;
        List<int> onSide = TurnAbout(corner, normal, others, side);
        SortByDist(corner, onSide);
        // Taking the farthest point on a side skips those that lie between two corners.
        corner = onSide.back();
        outline.Add(corner);
    }
    return outline;
}

void GiftWrap::SelectivePushStack(const Edge& edge) {
    // An edge that is not waiting but is already part of the hull has both its faces. A third
    // cannot exist, so the edge is taken off again and the wrap fails.
    if (mEdgeStack.CheckPush(edge) && IsEdgeInCH(edge)) {
        mExceptionOccur = true;
        mEdgeStack.Pop();
    }
}

List<int> GiftWrap::AllIds() const {
    List<int> ids(LstVertex.size());
    std::iota(ids.begin(), ids.end(), 0);
    return ids;
}

std::optional<List<int>> GiftWrap::GetCHVertecies() const {
    // A solid hull with a single plane set gets an answer too, so HullType must tell whether it is
    // the outline of a flat hull.
    return LstPlanes.Count() == 1 ? std::optional(LstPlanes[0]) : std::nullopt;
}

bool GiftWrap::ExceptionOccur() const {
    // Besides the flag this measures the finished plane sets on every call, so a wrap that ran to
    // its end can still count as failed.
    return mExceptionOccur || !ValidConvexHull();
}

bool GiftWrap::ValidConvexHull() const {
    for (const List<int>& set : LstPlanes) {
        // The first three corners define the plane, so only the fourth and later ones can stray
        // from it.
        for (int i = 3; i < set.Count(); ++i) {
            const HalfSpace plane(LstVertex[set[0]], LstVertex[set[1]], LstVertex[set[2]]);
            if (std::abs(plane.Dist2Plane(LstVertex[set[i]])) > CH_VALID_TOLERANCE)
                return false;
        }
    }
    return true;
}

bool GiftWrap::ValidateCHPlane(const HalfSpace& hs) const {
    return std::ranges::none_of(LstVertex, [&](const Vector3& vertex) { return hs.Outside(vertex); });
}

void GiftWrap::Start() {
    ComputeConvexHull();
    if (const std::optional<Edge> first = SearchFirstEdge(Vector3::Up())) {
        mFirstEdge = *first;
        mEdgeStack.Push(mFirstEdge);
        mEdgeStack.Push(mFirstEdge);
    }
}

void GiftWrap::GoOneStep() {
    if (!IsOver())
        DealEdge(mEdgeStack.Pop());
}

bool GiftWrap::IsOver() const {
    return mEdgeStack.IsEmpty();
}

void GiftWrap::SortByDist(int v, List<int>& lst) const {
    std::ranges::stable_sort(lst, {}, [&](int id) { return (LstVertex[id] - LstVertex[v]).SqrMagnitude(); });
}

bool GiftWrap::IsTriVsCoLinear(int v1, int v2, int v3) const {
    constexpr float kCosineSlack = 6e-5f;
    const Vector3 a = (LstVertex[v2] - LstVertex[v1]).Normalized();
    const Vector3 b = (LstVertex[v3] - LstVertex[v1]).Normalized();
    // The absolute value accepts opposite directions as well. The slack allows an angle of about
    // 0.6 degrees.
    return 1 - std::abs(Vector3::Dot(a, b)) < kCosineSlack;
}

int GiftWrap::EVRelation(const Edge& edge, int v) const {
    if (v == edge.start)
        return -1;
    if (v == edge.end)
        return -2;
    if (!IsTriVsCoLinear(edge.start, edge.end, v))
        return 0;
    const Vector3 fromStart = LstVertex[v] - LstVertex[edge.start];
    // The vectors from both ends to the point oppose each other only between them. On an edge from
    // x = 0 to 10, 4 gives 3, 12 gives 2 and -3 gives 1; a point off the line gives 0.
    if (Vector3::Dot(fromStart, LstVertex[v] - LstVertex[edge.end]) < 0)
        return 3;
    return Vector3::Dot(fromStart, LstVertex[edge.end] - LstVertex[edge.start]) > 0 ? 2 : 1;
}

bool GiftWrap::SaveVerticesToFile(const std::string& filepath) const {
    return true;
}

void GiftWrap2D::SetVertexes(const List<Vector3>& vertexes) {
    List<Vector3> flattened;
    for (const Vector3& vertex : vertexes)
        flattened.Add(vertex.WithY(0));
    // Passing false keeps the caller's x and z, with the centroid at zero.
    SetVertexes(flattened, false);
}

void GiftWrap2D::SetVertexes(const List<float>& lstX, const List<float>& lstZ) {
    List<Vector3> points;
    // The second list must be at least as long as the first.
    for (int i = 0; i < lstX.Count(); ++i)
        points.Add({lstX[i], 0, lstZ[i]});
    SetVertexes(points, false);
}

void GiftWrap2D::ComputeConvexHull() {
    constexpr float kTightestTolerance = 5e-7f;
    float tolerance = 0.1f;
    do {
        tolerance *= 0.1f;
        HalfSpace::SetDistThresh(tolerance);
        GiftWrap::ComputeConvexHull();
        ResetSameVertices();
        if (const std::optional<Edge> first = SearchFirstEdge(Vector3::Up())) {
            mFirstEdge = *first;
            // All points lie in one plane, so handling a single edge yields the complete outline.
            DealEdge(mFirstEdge);
        }
    } while (tolerance > kTightestTolerance && mExceptionOccur);

    // The tolerances run from 0.01 down in tenths; the sixth, 1e-7, is below the limit and counts
    // as failure.
    if (tolerance < kTightestTolerance)
        mExceptionOccur = true;
    // The outline's edges were pushed to await faces that a flat hull does not have.
    mEdgeStack.Clear();
    HalfSpace::SetDistThresh(HalfSpace::kDefaultDistThresh);
}

void GiftWrap2D::Export2DObstruct(Obstruct2D& obstruct) const {
    throw Error("GiftWrap2D.Export2DObstruct is not implemented");
}

} // namespace RUDavado
