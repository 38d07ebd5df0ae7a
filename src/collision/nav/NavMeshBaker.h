#pragma once

#include "collision/geometry/AABB.h"
#include "collision/nav/UEDetourMan.h"

namespace RUDavado {

/// Bakes a map's "data&navmesh.bytes" from its triangles, for content recipes and tests. Lengths are in metres.
/// One thread at a time.
class NavMeshBaker {
public:
    /// The size of the voxels in which the triangles are sampled.
    float cellSize = 0.25f;
    float cellHeight = 0.1f;
    int cellsPerTile = 64;
    // Of those who will walk on the mesh. It keeps their radius away from every wall.
    float agentRadius = 0.5f;
    float agentHeight = 2;
    float agentStepHeight = 0.5f;
    float agentSlopeDegrees = 45;

    /// It can be walked on when (b - a) x (c - a) points up.
    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c);
    void AddMesh(const List<Vector3>& vertices, const List<int>& indices);
    /// A solid box. A floor that runs on inside a large one stays there as an island.
    void AddBox(const AABB& box);
    /// Gives the polygons within a box this area and these flags, in place of plain walkable ground.
    /// A later zone wins over an earlier one.
    void AddZone(const AABB& box, UEDetourMan::SamplePolyAreas area, uint16_t flags);

    /// The file's bytes. Throws when there are no triangles, more than 61 zones, or too many tiles.
    Bytes Bake() const;

private:
    class TileBuilder;

    struct Zone {
        AABB box;
        uint8_t area;
        uint16_t flags;
    };

    /// Three corners for each triangle, in the mesh's axes.
    List<float> mCoordinates;
    List<Zone> mZones;
};

} // namespace RUDavado
