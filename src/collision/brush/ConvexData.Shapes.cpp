/*
 * Builds hulls from simple shapes and tests two hulls for overlap. A box has a fixed topology and
 * is filled from a table, while a triangle and a cylinder are first turned into pairs of top and
 * bottom vertices that CreateConvexHullData joins into a prism. Each face gets its own plane and,
 * for each of its edges, a plane that bounds the face there. The overlap test goes from cheap to
 * dear: boxes, then vertices, then edges.
 */
#include "collision/brush/ConvexData.h"
#include "collision/geometry/OBB.h"
#include "collision/geometry/RoundShapes.h"
#include "collision/geometry/UECollisionUtil.h"
#include "core/UEMathUtil.h"

namespace RUDavado {
namespace {

HalfSpace PlaneThrough(const Vector3& point, const Vector3& normal) {
    HalfSpace plane;
    plane.SetNV(normal, point);
    return plane;
}

/// The plane through three points, turned so that `inside` lies behind it.
HalfSpace PlaneFacingAway(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& inside) {
    HalfSpace plane(a, b, c);
    // The order of the three points therefore does not matter, as long as the inside point is off
    // the plane. At a distance of 0 the order decides.
    if (plane.Dist2Plane(inside) > 0)
        plane.Inverse();
    return plane;
}

Vector3 MiddleOf(const List<Vector3>& vertices, const List<int>& ids) {
    Vector3 sum;
    for (const int id : ids)
        sum += vertices[id];
    // The list must not be empty, since its count is the divisor.
    return sum / static_cast<float>(ids.Count());
}

/// Gives a face, which has its plane, the polygon of `ids`.
void AddOutline(CovFace& face, const List<Vector3>& vertices, const List<int>& ids) {
    const Vector3 middle = MiddleOf(vertices, ids);
    for (int i = 0; i < ids.Count(); ++i) {
        const Vector3 to = vertices[ids[(i + 1) % ids.Count()]];
        // The third point is the edge's end moved along the face normal, so the plane holds the
        // edge and stands upright on the face. The polygon's middle lies behind it. Each plane is
        // stored with the vertex its edge starts from, and the remainder above closes the last
        // edge back to the first vertex.
        face.AddElement(ids[i], PlaneFacingAway(vertices[ids[i]], to, to + face.Normal(), middle));
    }
}

/// A face on the stack that gives its planes back to the pool.
struct ScratchFace : CovFace {
    explicit ScratchFace(const HalfSpace& plane) { SetHS(plane); }
    // Runs once CreateConvexHullData has answered, when AddFace has already copied what the hull
    // keeps.
    ~ScratchFace() override { CovFace::Reset(); }
};

} // namespace

void ConvexData::Import(const OBB& obb) {
    enum Side { PlusX, MinusX, PlusY, MinusY, PlusZ, MinusZ, SideCount };
    // Each entry is a vertex and the side that meets this one along the edge from that vertex to
    // the next. On PlusX the edge from 2 to 1 borders PlusY, whose own row runs from 1 to 2. The
    // ids rely on the order in which GetVertices lists the corners, and the rows on the order of
    // Side.
    constexpr std::pair<int, Side> kElements[SideCount][4] = {
        {{2, PlusY}, {1, PlusZ}, {5, MinusY}, {6, MinusZ}}, {{0, PlusY}, {3, MinusZ}, {7, MinusY}, {4, PlusZ}},
        {{0, PlusZ}, {1, PlusX}, {2, MinusZ}, {3, MinusX}}, {{6, PlusX}, {5, PlusZ}, {4, MinusX}, {7, MinusZ}},
        {{1, PlusY}, {0, MinusX}, {4, MinusY}, {5, PlusX}}, {{3, PlusY}, {2, PlusX}, {6, MinusY}, {7, MinusX}}};
    const HalfSpace planes[SideCount] = {
        PlaneThrough(obb.Center + obb.ExtX, obb.XAxis), PlaneThrough(obb.Center - obb.ExtX, -obb.XAxis),
        PlaneThrough(obb.Center + obb.ExtY, obb.YAxis), PlaneThrough(obb.Center - obb.ExtY, -obb.YAxis),
        PlaneThrough(obb.Center + obb.ExtZ, obb.ZAxis), PlaneThrough(obb.Center - obb.ExtZ, -obb.ZAxis)};

    Clear();
    obb.GetVertices(&mLstVertices, nullptr, false);
    for (int side = 0; side < SideCount; ++side) {
        CovFace& face = AppendFace();
        face.SetHS(planes[side]);
        for (const auto& [vid, neighbour] : kElements[side])
            face.AddElement(vid, planes[neighbour]);
    }
}

bool ConvexData::Import(const List<Vector3>& triangle, float fThickness) {
    constexpr float kThinnest = 1e-4f;
    constexpr float kShortestNormal = 1e-5f;
    if (triangle.Count() < 3 || std::abs(fThickness) < kThinnest)
        return false;
    Vector3 normal = Vector3::Cross(triangle[1] - triangle[0], triangle[0] - triangle[2]);
    // Three points in a line, or two that coincide, span no area and give no direction to thicken
    // along.
    if (UEMathUtil::Normalize(normal) < kShortestNormal)
        return false;

    // The sign of the thickness is dropped and half goes to either side: 0.2 and -0.2 both move
    // the vertices 0.1 each way.
    const Vector3 half = normal * (std::abs(fThickness) / 2);
    List<Vector3> pairs;
    for (int i = 0; i < 3; ++i)
        pairs.AddRange({triangle[i] + half, triangle[i] - half});
    ScratchFace top(PlaneThrough(triangle[0] + half, normal));
    ScratchFace bottom(PlaneThrough(triangle[1] - half, -normal));
    return CreateConvexHullData(pairs, top, bottom);
}

bool ConvexData::Import(const CYLINDER& cylinder, int nbFaceInSide) {
    if (nbFaceInSide < 3)
        return false;
    // Pushes the corners out until the middles of the sides touch the circle. For four sides and a
    // radius of 1 the corners lie at 1 / cos(45 degrees) = 1.41.
    const float radius = cylinder.Radius / std::cos(Math::Pi / nbFaceInSide);
    const Vector3 half = cylinder.AxisY * cylinder.HalfLen;
    List<Vector3> pairs;
    float angle = 0;
    for (int k = 0; k < nbFaceInSide; ++k, angle += Math::TwoPi / nbFaceInSide) {
        const Vector3 onRing =
            cylinder.Center + cylinder.AxisX * (radius * std::sin(angle)) - cylinder.AxisZ * (radius * std::cos(angle));
        pairs.AddRange({onRing + half, onRing - half});
    }
    ScratchFace top(PlaneThrough(cylinder.Center + half, cylinder.AxisY));
    ScratchFace bottom(PlaneThrough(cylinder.Center - half, -cylinder.AxisY));
    return CreateConvexHullData(pairs, top, bottom);
}

bool ConvexData::CreateConvexHullData(const List<Vector3>& vertBuf, CovFace& faceTop, CovFace& faceBottom) {
    const int count = vertBuf.Count();
    if (count < 2)
        return false;
    List<int> topIds;
    List<int> bottomIds;
    for (int top = 0; top + 1 < count; top += 2) {
        // Inserting at the front reverses the top, so that top and bottom each run the same way
        // round when seen from outside the prism.
        topIds.Insert(0, top);
        bottomIds.Add(top + 1);
    }
    const Vector3 middle = (MiddleOf(vertBuf, topIds) + MiddleOf(vertBuf, bottomIds)) / 2;

    Clear();
    mLstVertices = vertBuf;
    for (int top = 0; top + 1 < count; top += 2) {
        // The remainder joins the last pair to the first, which needs an even count. With six
        // vertices the side at top 4 gets the outline 4, 0, 1, 5.
        const int nextTop = (top + 2) % count;
        CovFace& side = AppendFace();
        side.SetHS(PlaneFacingAway(vertBuf[top], vertBuf[top + 1], vertBuf[nextTop], middle));
        AddOutline(side, vertBuf, {top, nextTop, (top + 3) % count, top + 1});
    }
    // The outlines must be in place before AddFace, which copies the faces.
    AddOutline(faceTop, vertBuf, topIds);
    AddOutline(faceBottom, vertBuf, bottomIds);
    AddFace(faceTop);
    AddFace(faceBottom);
    return true;
}

int ConvexData::ConvexHullOverlapTest(ConvexData& another) {
    const AABB& own = GetAABB();
    const AABB& other = another.GetAABB();
    if (!UECollisionUtil::AABBAABBOverlap(own.Center(), own.Extents(), other.Center(), other.Extents()))
        return kApart;

    const int ownOutside = CountVerticesOutside(another);
    if (ownOutside == 0)
        return kInsideOther;
    if (ownOutside < GetVertexNum())
        return kIntersecting;
    // Here all of this hull's vertices are outside the other, which still leaves room for the
    // other to lie inside this one.
    if (const int otherOutside = another.CountVerticesOutside(*this); otherOutside < another.GetVertexNum())
        return otherOutside == 0 ? kContainsOther : kIntersecting;
    // Hulls can cross with no vertex of either inside the other, as a long bar through a wide
    // plate does. Both directions are needed: the bar's edges pierce the plate, but the plate's
    // edges miss the bar.
    return HasEdgeThrough(another) || another.HasEdgeThrough(*this) ? kIntersecting : kApart;
}

int ConvexData::CountVerticesOutside(const ConvexData& other) const {
    const auto isOutside = [&](const Vector3& v) { return UECollisionUtil::IsVertexOutsideCH(v, other); };
    return static_cast<int>(std::ranges::count_if(mLstVertices, isOutside));
}

bool ConvexData::HasEdgeThrough(const ConvexData& other) const {
    Ref<CovFace> hitFace;
    Vector3 hitPos;
    float fraction = 0;
    for (const Ref<CovFace>& face : mLstCovFace) {
        for (int i = 0; i < face->GetVNum(); ++i) {
            const Vector3 from = GetVertex(face->GetVID(i));
            const Vector3 along = GetVertex(face->GetNextVID(i)) - from;
            // Only the answer counts here; the face, position and fraction are dropped. An edge
            // shared by two faces is tried once from each.
            if (UECollisionUtil::RayIntersectWithCH(from, along, other, hitFace, hitPos, fraction))
                return true;
        }
    }
    return false;
}

} // namespace RUDavado
