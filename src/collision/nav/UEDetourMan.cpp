/*
 * Answers questions about paths, heights and straight walks on one Detour mesh. A query picks its
 * filter with FilterFor, finds the polygons under its points with NearestPolygon, and then runs
 * navQuery, with coordinates converted on the way in and out. mStaticFilter and mNavPath are
 * shared by the queries and overwritten by the next one. ProcessPolysByBrush changes the polygon
 * flags that the filters test, and so the answers of later queries.
 */
#include "collision/nav/UEDetourMan.h"

#include "collision/LiveMap.h"
#include "collision/brush/UECollisioinMan.h"
#include "collision/nav/NavMeshFile.h"
#include "core/UELogMan.h"

#include <DetourNavMeshQuery.h>

namespace RUDavado {
namespace {

// A polygon holds vertex numbers, and the tile three floats for each vertex: number 5 starts at
// float 15.
List<Vector3> OutlineOf(const dtMeshTile& tile, const dtPoly& polygon) {
    List<Vector3> outline;
    for (int i = 0; i < polygon.vertCount; ++i)
        outline.Add(UEDetourMan::Vector3DetourToKelvo(&tile.verts[polygon.verts[i] * 3]));
    return outline;
}

/// Calls `visit(tile, polygon)` in the order stored.
template <class Visit>
void ForEachPolygon(const dtNavMesh& mesh, Visit visit) {
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        // The tile is const but the polygons it points to are not, which lets ProcessPolysByBrush
        // change them through this loop. An empty slot has no header, so that is tested before the
        // count is read.
        const dtMeshTile& tile = *mesh.getTile(i);
        for (int k = 0; tile.header && k < tile.header->polyCount; ++k)
            visit(tile, tile.polys[k]);
    }
}

} // namespace

/// The working buffers of a query.
struct UEDetourMan::NavPath {
    // A longer corridor is cut off at this length.
    static constexpr int MAX_POLYS = 512;

    std::array<dtPolyRef, MAX_POLYS> corridor;
    int corridorCount;
    std::array<float, MAX_POLYS * 3> straightPath;
    int straightPathCount;
};

// mStaticFilter needs no settings here, as FilterFor overwrites it before each use.
UEDetourMan::UEDetourMan()
    : mFilter(std::make_unique<dtQueryFilter>()), mStaticFilter(std::make_unique<dtQueryFilter>()),
      mNavPath(std::make_unique<NavPath>()) {
    // Every other area costs 1 a metre.
    mFilter->setIncludeFlags(SAMPLE_POLYFLAGS_ALL);
    // Crossing 5 metres of water costs 50, so going 40 metres round over plain ground is cheaper.
    mFilter->setAreaCost(SAMPLE_POLYAREA_WATER, 10);
    mFilter->setAreaCost(SAMPLE_POLYAREA_GRASS, 2);
    mFilter->setAreaCost(SAMPLE_POLYAREA_JUMP, 1.5f);
}

// Defined here because the header only declares NavPath and the Detour classes, and deleting them
// needs their full types.
UEDetourMan::~UEDetourMan() = default;

bool UEDetourMan::LoadNavMesh(const Bytes& bytes) {
    if (bytes.empty()) {
        UELogMan::LogWarning("invalid mesh data");
        return false;
    }
    // This frees the old mesh, even when the new bytes turn out to be damaged.
    navMesh = NavMeshFile::Read(bytes);
    if (!navQuery)
        navQuery = std::make_unique<dtNavMeshQuery>();
    // Whenever navMesh is set, navQuery has been initialised for it. The queries rely on this and
    // test navMesh alone, so a mesh whose query fails to start is dropped.
    if (navMesh && dtStatusFailed(navQuery->init(navMesh.get(), MAX_NODE)))
        navMesh.reset();
    return navMesh != nullptr;
}

void UEDetourMan::UnLoadNavMesh() {
    navMesh.reset();
}

void UEDetourMan::OnLeave() {
    UnLoadNavMesh();
}

const dtQueryFilter& UEDetourMan::FilterFor(const Ref<IDetourSender>& sender) {
    if (!sender)
        return *mFilter;
    // A polygon passes when it shares a flag with the included ones and has none of the excluded.
    // As the two sets are complements, the sender needs every flag of the polygon: with flags 1 it
    // may enter a polygon of 1, but not one of 3. Area costs are those of mFilter. The result
    // holds until the next call with a sender.
    const int flags = sender->GetMotionAilityFlags();
    *mStaticFilter = *mFilter;
    mStaticFilter->setIncludeFlags(static_cast<uint16_t>(flags));
    mStaticFilter->setExcludeFlags(static_cast<uint16_t>(~flags));
    return *mStaticFilter;
}

// The comparison is negated so that a NaN in the point is refused as well. Finding nothing within
// the extents is no failure to Detour, which then leaves the polygon 0.
uint32_t UEDetourMan::NearestPolygon(const Vector3& point, const Vector3& extents, const dtQueryFilter& filter) const {
    if (!navMesh || !(point.Magnitude() <= NavMeshFile::kReach))
        return 0;
    dtPolyRef polygon = 0;
    const dtStatus status = navQuery->findNearestPoly(Vector3KelvoToDetour(point).data(),
                                                      Vector3KelvoToDetour(extents).data(), &filter, &polygon, nullptr);
    return dtStatusFailed(status) ? 0 : polygon;
}

int UEDetourMan::FindStraightPath(const Ref<IDetourSender>& sender, const Vector3& start, const Vector3& end,
                                  Out<List<Vector3>> nodeList, const Vector3& extents) {
    const dtQueryFilter& filter = FilterFor(sender);
    nodeList.Clear();
    if (!navMesh)
        return DT_ERR_NO_MESH;
    const dtPolyRef startPolygon = NearestPolygon(start, extents, filter);
    if (!startPolygon)
        return DT_ERR_NO_NEAR_START;
    const dtPolyRef endPolygon = NearestPolygon(end, extents, filter);
    if (!endPolygon)
        return DT_ERR_NO_NEAR_END;

    NavPath& path = *mNavPath;
    const std::array from = Vector3KelvoToDetour(start);
    const std::array to = Vector3KelvoToDetour(end);
    navQuery->findPath(startPolygon, endPolygon, from.data(), to.data(), &filter, path.corridor.data(),
                       &path.corridorCount, NavPath::MAX_POLYS);
    // A corridor that stops short of the end is accepted; only an empty one means that there is no
    // path.
    if (path.corridorCount == 0)
        return DT_ERR_NO_PATH;

    // When the corridor stops short, the path aims at the point of its last polygon closest to the
    // end.
    std::array target = to;
    if (const dtPolyRef last = path.corridor[path.corridorCount - 1]; last != endPolygon)
        navQuery->closestPointOnPoly(last, to.data(), target.data(), nullptr);
    if (dtStatusFailed(navQuery->findStraightPath(from.data(), target.data(), path.corridor.data(), path.corridorCount,
                                                  path.straightPath.data(), nullptr, nullptr, &path.straightPathCount,
                                                  NavPath::MAX_POLYS)))
        return DT_ERR_NO_PATH;

    nodeList.reserve(path.straightPathCount);
    for (int i = 0; i < path.straightPathCount; ++i) {
        // Detour's first corner is the start itself, which is left out. A start beside the mesh is
        // moved onto the polygon's edge, and that corner stays. If start and end coincide on the
        // mesh, the list is empty and the result still DT_SUCCESS.
        if (const Vector3 corner = Vector3DetourToKelvo(&path.straightPath[i * 3]); !corner.Equals(start))
            nodeList.Add(corner);
    }
    return DT_SUCCESS;
}

bool UEDetourMan::CheckPass(const Ref<IDetourSender>& sender, const Vector3& start, const Vector3& end,
                            const Vector3& extents) {
    const dtQueryFilter& filter = FilterFor(sender);
    const dtPolyRef startPolygon = NearestPolygon(start, extents, filter);
    const dtPolyRef endPolygon = NearestPolygon(end, extents, filter);
    if (!startPolygon || !endPolygon)
        return false;
    const dtStatus status = navQuery->findPath(startPolygon, endPolygon, Vector3KelvoToDetour(start).data(),
                                               Vector3KelvoToDetour(end).data(), &filter, mNavPath->corridor.data(),
                                               &mNavPath->corridorCount, NavPath::MAX_POLYS);
    // Detour also reports success for a path that only comes near, and marks it as partial. A
    // search that uses up MAX_NODE before the end is marked so too, and counts as no pass.
    return dtStatusSucceed(status) && !dtStatusDetail(status, DT_PARTIAL_RESULT);
}

// A floor at height 0 gives the same answer as no floor. A point beside the mesh may have a
// nearest polygon and still give 0, because the height is only known over the polygon.
float UEDetourMan::GetHeight(const Ref<IDetourSender>& sender, const Vector3& point) {
    const dtPolyRef polygon = NearestPolygon(point, DT_EXTEND, FilterFor(sender));
    float height = 0;
    if (!polygon || dtStatusFailed(navQuery->getPolyHeight(polygon, Vector3KelvoToDetour(point).data(), &height)))
        return 0;
    return height;
}

// True also for a point near the mesh: 1.5 metres beside the edge of an open polygon is within
// DT_EXTEND.
bool UEDetourMan::IsPositionWalkable(const Ref<IDetourSender>& sender, const Vector3& point) {
    return NearestPolygon(point, DT_EXTEND, FilterFor(sender)) != 0;
}

int UEDetourMan::Raycast(const Ref<IDetourSender>& sender, const Vector3& start, const Vector3& end,
                         Out<Vector3> hitpoint) {
    const dtQueryFilter& filter = FilterFor(sender);
    hitpoint = {};
    const dtPolyRef startPolygon = NearestPolygon(start, DT_EXTEND, filter);
    if (!startPolygon)
        return kRayNoStart;

    NavPath& path = *mNavPath;
    float fraction;
    std::array<float, 3> wallNormal;
    if (dtStatusFailed(navQuery->raycast(startPolygon, Vector3KelvoToDetour(start).data(),
                                         Vector3KelvoToDetour(end).data(), &filter, &fraction, wallNormal.data(),
                                         path.corridor.data(), &path.corridorCount, NavPath::MAX_POLYS)))
        return kRayFailed;
    // Detour gives a huge fraction when nothing is hit, and one from 0 to 1 for a wall.
    if (fraction > 1) {
        hitpoint = end;
        return kRayClear;
    }

    // From x 0 to x 10, a fraction of 0.25 puts the hit at 2.5. The height found this way follows
    // the line between the two points, so it is replaced by that of the last polygon crossed.
    hitpoint = Vector3::LerpUnclamped(start, end, fraction);
    // The hit lies on the polygon's rim, where rounding may put it just outside.
    std::array<float, 3> onPolygon;
    if (path.corridorCount > 0 &&
        dtStatusSucceed(navQuery->closestPointOnPoly(path.corridor[path.corridorCount - 1],
                                                     Vector3KelvoToDetour(hitpoint).data(), onPolygon.data(), nullptr)))
        hitpoint.y = onPolygon[1];
    return kRayBlocked;
}

float UEDetourMan::RaycastDistance(const Ref<IDetourSender>& sender, const Vector3& start, const Vector3& dir) {
    constexpr float kProbeLength = 10;
    Vector3 hit;
    // The hit is on the surface, so a start above it adds to the distance: 3 metres along and 4 up
    // give 5.
    return Raycast(sender, start, start + dir * kProbeLength, hit) < 0 ? 0 : Vector3::Distance(hit, start);
}

// Without a mesh the list keeps its old contents.
void UEDetourMan::GetNavPoints(List<List<Vector3>>& points, bool flag) const {
    if (!navMesh)
        return;
    points.Clear();
    ForEachPolygon(*navMesh, [&](const dtMeshTile& tile, const dtPoly& polygon) {
        if (!flag || polygon.flags != 0)
            points.Add(OutlineOf(tile, polygon));
    });
}

void UEDetourMan::ProcessPolysByBrush(float offset) {
    if (!navMesh)
        return;
    const auto isInBrush = [&](const Vector3& corner) {
        return LiveMap::CollisioinMan && LiveMap::CollisioinMan->PointInBrush(corner, offset);
    };
    ForEachPolygon(*navMesh, [&](const dtMeshTile& tile, dtPoly& polygon) {
        // No filter passes a polygon without flags. Earlier flags such as SAMPLE_POLYFLAGS_SWIM
        // are lost until the mesh is loaded again, while the area and its cost stay.
        polygon.flags = std::ranges::any_of(OutlineOf(tile, polygon), isInBrush) ? 0 : SAMPLE_POLYFLAGS_WALK;
    });
}

} // namespace RUDavado
