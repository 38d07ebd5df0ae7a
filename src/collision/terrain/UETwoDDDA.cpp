/*
 * Clips a segment to the grid's box from both ends, then derives the start and end cells, the step
 * counts and the minor-axis distances that `Walk` uses. An early false leaves the walk's fields
 * unchanged, so `Walk` should follow only a true answer.
 */
#include "collision/terrain/UETwoDDDA.h"

#include "collision/geometry/UECollisionUtil.h"

namespace RUDavado {

bool UETwoDDDA::Init(const UETerrainRaytrace& ray, const Vector3& mins, const Vector3& maxs, float cellSize,
                     int columns, int rows) {
    Vector3 entry, exit, normal;
    float fraction;
    if (columns <= 0 || rows <= 0 ||
        !UECollisionUtil::RayToAABB3(ray.vStart, ray.vDelta, mins, maxs, entry, fraction, normal) ||
        !UECollisionUtil::RayToAABB3(ray.vEnd, -ray.vDelta, mins, maxs, exit, fraction, normal))
        return false;

    // Metres from the top-left corner, in the directions in which columns and rows count.
    const std::array from{entry.x - mins.x, maxs.z - entry.z};
    const std::array to{exit.x - mins.x, maxs.z - exit.z};
    const std::array length{std::abs(ray.vDelta.x), std::abs(ray.vDelta.z)};
    const std::array last{columns - 1, rows - 1};
    const float cellsPerMetre = 1 / cellSize;
    s = {ray.vDelta.x < 0 ? -1 : 1, ray.vDelta.z < 0 ? 1 : -1};

    std::array<float, 2> toBoundary;
    for (const int axis : {0, 1}) {
        // A point on a boundary belongs to the cell that the segment moves into.
        const float cells = from[axis] * cellsPerMetre;
        // A start 4 metres in, with cells of 2, lies on a boundary: counting up it takes cell 2,
        // counting down cell 1. The clamp keeps points on the outer edge inside the grid.
        vStart[axis] = Math::Clamp(Math::ToInt(s[axis] < 0 ? std::ceil(cells) - 1 : std::floor(cells)), 0, last[axis]);
        vEnd[axis] = Math::Clamp(Math::FloorToInt(to[axis] * cellsPerMetre), 0, last[axis]);
        aSteps[axis] = std::abs(vEnd[axis] - vStart[axis]) + 1;
        toBoundary[axis] =
            s[axis] < 0 ? from[axis] - vStart[axis] * cellSize : (vStart[axis] + 1) * cellSize - from[axis];
    }

    iMajor = length[0] > length[1] ? 0 : 1;
    // At most 1, so a major step crosses no more than one minor boundary, as `Walk` assumes. A
    // segment without length in plan gets 0 instead of a division by zero.
    const float ratio = length[iMajor] > 0 ? length[1 - iMajor] / length[iMajor] : 0;
    d = toBoundary[1 - iMajor];
    e = cellSize - d;
    i = ratio * cellSize;
    c = ratio * toBoundary[iMajor];
    return true;
}

} // namespace RUDavado
