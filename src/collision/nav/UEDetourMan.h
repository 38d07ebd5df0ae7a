#pragma once

#include "collision/nav/IDetourSender.h"
#include "host/math/Vector3.h"

#include <array>
#include <memory>

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace RUDavado {

/// Finds paths over the map's navigation mesh. All positions are the engine's; only the mesh has x and z swapped.
/// Without a sender, every polygon that has a flag is open. The scene owns it. Main thread only.
class UEDetourMan : public Object {
public:
    enum SamplePolyAreas : uint8_t {
        SAMPLE_POLYAREA_GROUND,
        SAMPLE_POLYAREA_WATER,
        SAMPLE_POLYAREA_ROAD,
        SAMPLE_POLYAREA_DOOR,
        SAMPLE_POLYAREA_GRASS,
        SAMPLE_POLYAREA_JUMP,
    };

    enum SamplePolyFlags : uint16_t {
        SAMPLE_POLYFLAGS_WALK = 1,
        SAMPLE_POLYFLAGS_SWIM = 2,
        SAMPLE_POLYFLAGS_DOOR = 4,
        SAMPLE_POLYFLAGS_JUMP = 8,
        SAMPLE_POLYFLAGS_DISABLED = 16,
        SAMPLE_POLYFLAGS_BLOCK1 = 32,
        SAMPLE_POLYFLAGS_BLOCK2 = 64,
        SAMPLE_POLYFLAGS_BLOCK3 = 128,
        SAMPLE_POLYFLAGS_BLOCK4 = 256,
        SAMPLE_POLYFLAGS_BLOCK5 = 512,
        SAMPLE_POLYFLAGS_ALL = 0xFFFF,
    };

    // The results of `FindStraightPath`.
    static constexpr int DT_SUCCESS = 0;
    static constexpr int DT_ERR_NO_NEAR_START = -1;
    static constexpr int DT_ERR_NO_NEAR_END = -2;
    static constexpr int DT_ERR_NO_PATH = -3;
    static constexpr int DT_ERR_NO_MESH = -4;

    enum RaycastResult { kRayFailed = -2, kRayNoStart = -1, kRayBlocked = 0, kRayClear = 1 };

    /// The nodes that one search may visit.
    static constexpr int MAX_NODE = 4096;
    /// The half sizes of the box in which the polygon nearest to a point is looked for.
    static constexpr Vector3 DT_EXTEND{2, 4, 2};

    UEDetourMan();
    ~UEDetourMan() override;

    static std::array<float, 3> Vector3KelvoToDetour(const Vector3& v) { return {v.z, v.y, v.x}; }
    static Vector3 Vector3DetourToKelvo(const float* p) { return {p[2], p[1], p[0]}; }

    /// Reads "data&navmesh.bytes". A damaged file gives false and leaves no mesh; no bytes at all leave the old one.
    bool LoadNavMesh(const Bytes& bytes);
    void UnLoadNavMesh();
    void OnLeave();

    /// The corners after `start`. When `end` cannot be reached they lead as near as possible, which is a success too.
    int FindStraightPath(const Ref<IDetourSender>& sender, const Vector3& start, const Vector3& end,
                         Out<List<Vector3>> nodeList, const Vector3& extents = DT_EXTEND);
    /// Whether a path leads all the way.
    bool CheckPass(const Ref<IDetourSender>& sender, const Vector3& start, const Vector3& end,
                   const Vector3& extents = DT_EXTEND);
    /// 0 off the mesh.
    float GetHeight(const Ref<IDetourSender>& sender, const Vector3& point);
    bool IsPositionWalkable(const Ref<IDetourSender>& sender, const Vector3& point);
    /// Walks straight along the surface. A `RaycastResult`; `hitpoint` is zero for a negative one.
    int Raycast(const Ref<IDetourSender>& sender, const Vector3& start, const Vector3& end, Out<Vector3> hitpoint);
    /// How far the way is free, up to ten lengths of `dir`.
    float RaycastDistance(const Ref<IDetourSender>& sender, const Vector3& start, const Vector3& dir);

    /// Refills `points` with the outline of every polygon, or with `flag` of those that have flags.
    void GetNavPoints(List<List<Vector3>>& points, bool flag) const;
    /// Closes each polygon with a corner in a brush of the `LiveMap`, grown by `offset`; all others are just walkable.
    void ProcessPolysByBrush(float offset);

private:
    struct NavPath;

    const dtQueryFilter& FilterFor(const Ref<IDetourSender>& sender);
    /// 0 when there is none, or no mesh.
    uint32_t NearestPolygon(const Vector3& point, const Vector3& extents, const dtQueryFilter& filter) const;

    std::unique_ptr<dtNavMesh> navMesh;
    /// It points at a freed mesh while there is none.
    std::unique_ptr<dtNavMeshQuery> navQuery;
    std::unique_ptr<dtQueryFilter> mFilter;
    /// That of the latest sender.
    std::unique_ptr<dtQueryFilter> mStaticFilter;
    std::unique_ptr<NavPath> mNavPath;
};

} // namespace RUDavado
