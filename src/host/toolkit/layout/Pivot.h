#pragma once

#include "host/math/Math.h"

#include <array>

namespace Host {

enum class UE_SCRIPT WidgetPivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// Bottom-left, top-left, top-right, bottom-right.
using Corners = std::array<Vector3, 4>;

/// Where a pivot lies in its rectangle, from (0, 0) at the bottom left to (1, 1) at the top right.
constexpr Vector2 PivotOffset(WidgetPivot pivot) {
    const int index = Math::Clamp(static_cast<int>(pivot), 0, 8);
    return {0.5f * static_cast<float>(index % 3), 1 - 0.5f * static_cast<float>(index / 3)};
}

constexpr Corners CornersOf(const Rect& rect) {
    return {Vector3(rect.x, rect.y), Vector3(rect.x, rect.YMax()), Vector3(rect.XMax(), rect.YMax()),
            Vector3(rect.XMax(), rect.y)};
}

constexpr Corners TransformCorners(const Matrix4x4& matrix, Corners corners) {
    for (Vector3& corner : corners)
        corner = matrix.MultiplyPoint3x4(corner);
    return corners;
}

/// The least rectangle around the corners' x and y.
constexpr Rect EnclosingRect(const Corners& corners) {
    Vector2 min = corners[0].XY();
    Vector2 max = min;
    for (const Vector3& corner : corners) {
        min = Vector2::Min(min, corner.XY());
        max = Vector2::Max(max, corner.XY());
    }
    return {min, max - min};
}

} // namespace Host
