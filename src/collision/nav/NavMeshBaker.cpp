/*
 * Turns collected triangles and boxed zones into a serialised Detour navigation mesh. Triangles
 * are converted to Detour's axes as they arrive; baking then measures their bounds, cuts these
 * into square tiles and runs Recast once for each tile. A tile's finished polygons go straight
 * into the common mesh, which is written out at the end. A failed requirement throws and ends the
 * whole bake, and the collected input stays unchanged, so it can be baked again with other
 * settings.
 */
#include "collision/nav/NavMeshBaker.h"

#include "collision/nav/NavMeshFile.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <bit>
#include <numeric>

namespace RUDavado {
namespace {

/// While baking, zone i is Recast's area i + 1, which must stay below the area of plain ground.
constexpr int kMostZones = RC_WALKABLE_AREA - 2;

void Require(bool done, const char* failure) {
    if (!done)
        throw Error(std::string("Cannot bake the navigation mesh: ") + failure);
}

// Recast's objects need their own release functions. Holding them this way also frees them when a
// later `Require` throws.
template <class T>
std::unique_ptr<T, void (*)(T*)> Own(T* object, void (*release)(T*)) {
    Require(object != nullptr, "out of memory");
    return {object, release};
}

} // namespace

/// Takes one tile through Recast's steps: voxels, regions, outlines, polygons and their heights.
class NavMeshBaker::TileBuilder {
public:
    // Neighbouring tiles overlap by the border, so that both see the same ground near their common
    // edge. With tiles 12 wide and a border of 1.25, tile 1 of a map starting at 0 covers 10.75 to
    // 25.25 instead of 12 to 24. The height range stays that of the whole map.
    TileBuilder(const NavMeshBaker& baker, const rcConfig& whole, int x, int y)
        : mBaker(baker), mConfig(whole), mX(x), mY(y) {
        const float size = whole.tileSize * whole.cs;
        const float border = whole.borderSize * whole.cs;
        mConfig.bmin[0] = whole.bmin[0] + x * size - border;
        mConfig.bmin[2] = whole.bmin[2] + y * size - border;
        mConfig.bmax[0] = whole.bmin[0] + (x + 1) * size + border;
        mConfig.bmax[2] = whole.bmin[2] + (y + 1) * size + border;
    }

    /// Adds nothing for a tile without walkable ground.
    void AddTo(dtNavMesh& mesh) {
        const auto ground = Own(rcAllocCompactHeightfield(), rcFreeCompactHeightfield);
        const auto outlines = Own(rcAllocContourSet(), rcFreeContourSet);
        const auto polygons = Own(rcAllocPolyMesh(), rcFreePolyMesh);
        const auto detail = Own(rcAllocPolyMeshDetail(), rcFreePolyMeshDetail);
        const rcConfig& config = mConfig;

        // The zones are marked in here, before the regions are built, because Recast keeps
        // different areas in separate regions and so no polygon mixes two zones.
        FindWalkableGround(*ground);
        Require(
            rcBuildDistanceField(&mContext, *ground) &&
                rcBuildRegions(&mContext, *ground, config.borderSize, config.minRegionArea, config.mergeRegionArea) &&
                rcBuildContours(&mContext, *ground, config.maxSimplificationError, config.maxEdgeLen, *outlines),
            "no outlines");
        if (outlines->nconts == 0)
            return;
        Require(rcBuildPolyMesh(&mContext, *outlines, config.maxVertsPerPoly, *polygons) &&
                    rcBuildPolyMeshDetail(&mContext, *polygons, *ground, config.detailSampleDist,
                                          config.detailSampleMaxError, *detail),
                "no polygons");
        if (polygons->npolys == 0)
            return;
        LabelPolygons(*polygons);
        Pack(*polygons, *detail, mesh);
    }

private:
    void FindWalkableGround(rcCompactHeightfield& ground) {
        const rcConfig& config = mConfig;
        const float* coordinates = mBaker.mCoordinates.data();
        const int vertexCount = mBaker.mCoordinates.Count() / 3;
        const int triangleCount = vertexCount / 3;
        // Corners are not shared, so the indices simply count up: 18 coordinates make 6 corners
        // and 2 triangles.
        List<int> indices(vertexCount);
        std::iota(indices.begin(), indices.end(), 0);
        // Recast marks just the walkable triangles, so the others depend on starting at zero, its
        // unwalkable area.
        Bytes areas(triangleCount);
        rcMarkWalkableTriangles(&mContext, config.walkableSlopeAngle, coordinates, vertexCount, indices.data(),
                                triangleCount, areas.data());

        const auto solid = Own(rcAllocHeightfield(), rcFreeHeightField);
        Require(
            rcCreateHeightfield(&mContext, *solid, config.width, config.height, config.bmin, config.bmax, config.cs,
                                config.ch) &&
                rcRasterizeTriangles(&mContext, coordinates, areas.data(), triangleCount, *solid, config.walkableClimb),
            "no voxels");
        // The order matters: the first filter makes low obstacles walkable, and the ledge and
        // headroom filters must then be able to rule out what it let in.
        rcFilterLowHangingWalkableObstacles(&mContext, config.walkableClimb, *solid);
        rcFilterLedgeSpans(&mContext, config.walkableHeight, config.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&mContext, config.walkableHeight, *solid);
        Require(rcBuildCompactHeightfield(&mContext, config.walkableHeight, config.walkableClimb, *solid, ground) &&
                    rcErodeWalkableArea(&mContext, config.walkableRadius, ground),
                "no ground");

        // Marking after erosion keeps the ground near walls unwalkable even inside a zone, since
        // Recast leaves spans that are already ruled out alone. Where zones overlap, the one added
        // last wins.
        for (int i = 0; i < mBaker.mZones.Count(); ++i) {
            const AABB& box = mBaker.mZones[i].box;
            rcMarkBoxArea(&mContext, UEDetourMan::Vector3KelvoToDetour(box.Mins()).data(),
                          UEDetourMan::Vector3KelvoToDetour(box.Maxs()).data(), static_cast<uint8_t>(i + 1), ground);
        }
    }

    void LabelPolygons(rcPolyMesh& polygons) const {
        const Zone plain{{}, UEDetourMan::SAMPLE_POLYAREA_GROUND, UEDetourMan::SAMPLE_POLYFLAGS_WALK};
        for (int i = 0; i < polygons.npolys; ++i) {
            // Area 3 is zone 2. Plain ground gives index 62, beyond the last zone that
            // `kMostZones` allows, and falls back to `plain`. The areas are overwritten in place,
            // so a mesh must pass through here just once.
            const int index = polygons.areas[i] - 1;
            const Zone& zone = mBaker.mZones.HasIndex(index) ? mBaker.mZones[index] : plain;
            polygons.areas[i] = zone.area;
            polygons.flags[i] = zone.flags;
        }
    }

    void Pack(const rcPolyMesh& polygons, const rcPolyMeshDetail& detail, dtNavMesh& mesh) const {
        dtNavMeshCreateParams tile{};
        tile.verts = polygons.verts;
        tile.vertCount = polygons.nverts;
        tile.polys = polygons.polys;
        tile.polyAreas = polygons.areas;
        tile.polyFlags = polygons.flags;
        tile.polyCount = polygons.npolys;
        tile.nvp = polygons.nvp;
        tile.detailMeshes = detail.meshes;
        tile.detailVerts = detail.verts;
        tile.detailVertsCount = detail.nverts;
        tile.detailTris = detail.tris;
        tile.detailTriCount = detail.ntris;
        tile.walkableHeight = mBaker.agentHeight;
        tile.walkableRadius = mBaker.agentRadius;
        tile.walkableClimb = mBaker.agentStepHeight;
        tile.tileX = mX;
        tile.tileY = mY;
        rcVcopy(tile.bmin, polygons.bmin);
        rcVcopy(tile.bmax, polygons.bmax);
        tile.cs = mConfig.cs;
        tile.ch = mConfig.ch;
        tile.buildBvTree = true;

        uint8_t* data = nullptr;
        int size = 0;
        // The polygon count must fit the bits that the mesh gives it in a reference. Once
        // `addTile` succeeds the mesh owns `data`; until then it is still ours to free, and after
        // a failed creation it is null.
        const bool added = polygons.npolys <= mesh.getParams()->maxPolys && dtCreateNavMeshData(&tile, &data, &size) &&
                           dtStatusSucceed(mesh.addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr));
        if (!added)
            dtFree(data);
        Require(added, "a tile holds too much");
    }

    const NavMeshBaker& mBaker;
    rcContext mContext{false};
    rcConfig mConfig;
    int mX;
    int mY;
};

// Corner order matters because Recast takes the slope from the side the triangle faces; one facing
// down is not walkable.
void NavMeshBaker::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c) {
    // Swapping x and z mirrors the triangle, so its corners swap too.
    for (const Vector3& corner : {a, c, b}) {
        for (const float coordinate : UEDetourMan::Vector3KelvoToDetour(corner))
            mCoordinates.Add(coordinate);
    }
}

void NavMeshBaker::AddMesh(const List<Vector3>& vertices, const List<int>& indices) {
    // Indices left over after the last full triple are ignored.
    for (int i = 0; i + 2 < indices.Count(); i += 3)
        AddTriangle(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]);
}

void NavMeshBaker::AddBox(const AABB& box) {
    List<Vector3> vertices;
    List<int16_t> indices;
    box.GetVertices(vertices, indices, false);
    AddMesh(vertices, List<int>(indices.begin(), indices.end()));
}

void NavMeshBaker::AddZone(const AABB& box, UEDetourMan::SamplePolyAreas area, uint16_t flags) {
    mZones.Add({box, area, flags});
}

Bytes NavMeshBaker::Bake() const {
    constexpr int kReferenceBits = 22;
    constexpr int kMostTileBits = 14;
    constexpr float kLongestEdge = 12;
    Require(!mCoordinates.empty(), "there are no triangles");
    Require(mZones.Count() <= kMostZones, "there are too many zones");

    rcConfig config{};
    config.cs = cellSize;
    config.ch = cellHeight;
    config.walkableSlopeAngle = agentSlopeDegrees;
    // Rounded against the agent: headroom and radius up, climb down. A step of 0.5 with cells 0.2
    // high counts as 2 cells, not 3.
    config.walkableHeight = Math::CeilToInt(agentHeight / cellHeight);
    config.walkableClimb = Math::FloorToInt(agentStepHeight / cellHeight);
    config.walkableRadius = Math::CeilToInt(agentRadius / cellSize);
    config.tileSize = cellsPerTile;
    // Erosion can reach into the border by the radius; the three extra cells keep that away from
    // the tile itself.
    config.borderSize = config.walkableRadius + 3;
    config.width = config.height = config.tileSize + 2 * config.borderSize;
    config.maxEdgeLen = Math::ToInt(kLongestEdge / cellSize);
    config.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    // Recast's usual quality, in cells.
    config.maxSimplificationError = 1.3f;
    config.minRegionArea = 8 * 8;
    config.mergeRegionArea = 20 * 20;
    config.detailSampleDist = 6 * cellSize;
    config.detailSampleMaxError = cellHeight;
    rcCalcBounds(mCoordinates.data(), mCoordinates.Count() / 3, config.bmin, config.bmax);
    // A flat floor would otherwise give bounds without height.
    config.bmax[1] += agentHeight;

    dtNavMeshParams params{};
    rcVcopy(params.orig, config.bmin);
    params.tileWidth = params.tileHeight = cellsPerTile * cellSize;
    const int columns = Math::CeilToInt((config.bmax[0] - config.bmin[0]) / params.tileWidth);
    const int rows = Math::CeilToInt((config.bmax[2] - config.bmin[2]) / params.tileHeight);
    // Tile and polygon numbers share 22 bits, so more tiles leave fewer polygons for each: 100
    // tiles take 7 bits, which leaves 15, or 32768 polygons a tile. The product is taken in 64
    // bits so that a huge map fails the check instead of overflowing.
    const int tileBits = std::bit_width(static_cast<uint64_t>(int64_t{columns} * rows));
    Require(tileBits <= kMostTileBits, "there are too many tiles");
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << (kReferenceBits - tileBits);

    dtNavMesh mesh;
    Require(dtStatusSucceed(mesh.init(&params)), "out of memory");
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x)
            TileBuilder(*this, config, x, y).AddTo(mesh);
    }
    return NavMeshFile::Write(mesh);
}

} // namespace RUDavado
