/*
 * Decides whether a position lies in a circle, rectangle or polygon on the ground, and keeps a
 * bounding box beside the outline. The box is derived from the other fields, so code that writes
 * them directly must call BuildBound before the next Contains. A height band is tested through
 * that box alone; the outline test after it looks only at x and z, except that a circle uses the
 * full distance.
 */
#include "scenedata/GroundShape.h"

#include "core/UEMathUtil.h"

namespace RUDavado {

bool GroundShape::IsFlat() const {
    return UEMathUtil::FloatEqual(minHeight, 0) && UEMathUtil::FloatEqual(maxHeight, 0);
}

void GroundShape::BuildBound() {
    box = {};
    if (IsFlat())
        return;
    if (kind == REGION_SHAPE::SHAPE_CIRCLE || kind == REGION_SHAPE::SHAPE_RECT) {
        const Vector3 half =
            kind == REGION_SHAPE::SHAPE_CIRCLE ? Vector3(radius, 0, radius) : Vector3(length, 0, width) / 2;
        box.SetMinMax((position - half).WithY(minHeight), (position + half).WithY(maxHeight));
    } else if (kind == REGION_SHAPE::SHAPE_POLYGON && !points.empty()) {
        // Starting at the first corner keeps the origin out of the box, which would otherwise be
        // stretched to reach it.
        box.center = {points[0].x, (minHeight + maxHeight) / 2, points[0].y};
        for (const Vector2& point : points) {
            box.Encapsulate(Vector3(point.x, minHeight, point.y));
            box.Encapsulate(Vector3(point.x, maxHeight, point.y));
        }
    }
}

void GroundShape::Clear() {
    *this = {.box = box};
}

void GroundShape::SetScale(const Vector3& scale) {
    length = scale.x;
    width = scale.z;
    // A flat shape stays flat whatever scale.y is, and its box is empty, so there is nothing to
    // rebuild.
    if (IsFlat())
        return;
    // The band is centred on the position: at height 10 a scale.y of 4 gives 8 to 12.
    maxHeight = position.y + scale.y / 2;
    minHeight = position.y - scale.y / 2;
    BuildBound();
}

bool GroundShape::Contains(const Vector3& point) const {
    if (!IsFlat() && !box.Contains(point))
        return false;
    switch (kind) {
    case REGION_SHAPE::SHAPE_CIRCLE: return Vector3::Distance(position, point) <= radius;
    case REGION_SHAPE::SHAPE_RECT: {
        const float x0 = position.x - length / 2;
        const float z0 = position.z - width / 2;
        return point.x >= x0 && point.x < x0 + length && point.z >= z0 && point.z < z0 + width;
    }
    case REGION_SHAPE::SHAPE_POLYGON: {
        bool inside = false;
        // An odd number of edges crossed on the way towards +x means inside, which holds for
        // concave outlines too.
        for (int i = 0; i < points.Count(); ++i)
            inside ^= IsCrossLine(point.x, point.z, i);
        return inside;
    }
    default: return false;
    }
}

bool GroundShape::IsCrossLine(float x, float z, int index) const {
    const int count = points.Count();
    if (count < 2 || !points.HasIndex(index))
        return false;
    const Vector2 a = points[index];
    const Vector2 b = points[(index + 1) % count];
    if (a.y == b.y || (a.x < x && b.x < x) || (a.y < z && b.y < z) || (a.y > z && b.y > z))
        return false;

    // Both edges at a corner touch the ray's line, and a corner that is passed through must count
    // once. With z = 0, a previous corner at -5 and the next at 5, only the earlier edge counts.
    // If both neighbours lie on one side, both edges count and cancel out. The loop steps back
    // over corners that lie on the line themselves.
    if (a.y == z) {
        // Where the outline passes through the ray's line at this corner, the edge before it has counted that.
        float before = z;
        for (int back = 1; back < count && before == z; ++back)
            before = points[(index - back + count) % count].y;
        if ((b.y > z && before < z) || (b.y < z && before > z))
            return false;
    }
    return a.x + (z - a.y) * ((b.x - a.x) / (b.y - a.y)) > x;
}

} // namespace RUDavado
