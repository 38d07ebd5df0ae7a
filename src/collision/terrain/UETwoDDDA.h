#pragma once

#include "core/Prelude.h"
#include "host/math/Vector3.h"

#include <array>

namespace RUDavado {

/// The segment of a terrain trace, which the terrain shares with its blocks, and the hit found on it.
struct UETerrainRaytrace {
    Vector3 vStart;
    Vector3 vEnd;
    Vector3 vDelta;
    Vector3 vNormal;
    /// Of `vDelta`.
    float fFraction = 1;
};

/// Walks, in order, the squares of a grid that a segment crosses as seen from above. It takes one step along the
/// major axis, on which the segment is longer, at a time. Pairs are (column, row); rows count down from the largest z.
struct UETwoDDDA {
    /// 0 for x, 1 for z.
    int iMajor = 0;
    /// How many columns and rows to visit.
    std::array<int, 2> aSteps{};
    std::array<int, 2> vStart{};
    std::array<int, 2> vEnd{};
    /// The direction of a step: 1 or -1.
    std::array<int, 2> s{};
    // Metres along the minor axis.
    /// From the boundary behind the entry point to that point.
    float e = 0;
    /// The advance during one major step.
    float i = 0;
    /// From the walk's place to the next boundary.
    float d = 0;
    /// The advance from the start of a major step to the major boundary that it crosses.
    float c = 0;

    void Clear() { *this = {}; }

    /// Sets the walk up for the part of the segment inside a box, whose top-left corner is the grid's.
    /// False when the segment misses the box.
    bool Init(const UETerrainRaytrace& ray, const Vector3& mins, const Vector3& maxs, float cellSize, int columns,
              int rows);

    /// Calls `test(row, column)` until it answers true, and answers whether it did. The last steps may leave the grid.
    template <class Test>
    bool Walk(float cellSize, Test test) {
        const int major = iMajor;
        const int minor = 1 - iMajor;
        std::array<int, 2> cell = vStart;
        const auto hitsAfterStep = [&](int axis) {
            cell[axis] += s[axis];
            return test(cell[1], cell[0]);
        };
        if (test(cell[1], cell[0]))
            return true;

        float advance = e;
        int minorVisited = 1;
        for (int majorVisited = 1; majorVisited < aSteps[major]; ++majorVisited) {
            advance += i;
            if (advance > cellSize) {
                const int crossedFirst = c > d ? minor : major;
                if (hitsAfterStep(crossedFirst) || hitsAfterStep(1 - crossedFirst))
                    return true;
                advance -= cellSize;
                ++minorVisited;
            } else if (hitsAfterStep(major)) {
                return true;
            }
            d = cellSize - advance;
        }
        for (; minorVisited < aSteps[minor]; ++minorVisited) {
            if (hitsAfterStep(minor))
                return true;
        }
        return false;
    }
};

} // namespace RUDavado
