#pragma once

#include "core/Prelude.h"
#include "host/math/Bounds.h"

namespace RUDavado {

enum class REGION_SHAPE : int32_t { SHAPE_CIRCLE, SHAPE_RECT, SHAPE_POLYGON };

/// The geometry that regions and areas share: an outline on the ground, with an optional band of heights. A value.
struct GroundShape {
    REGION_SHAPE kind = REGION_SHAPE::SHAPE_CIRCLE;
    /// The centre of a circle or rectangle.
    Vector3 position;
    float radius = 0;
    /// A rectangle's sizes along x and z.
    float length = 0;
    float width = 0;
    float minHeight = 0;
    float maxHeight = 0;
    /// A polygon's corners, as (x, z).
    List<Vector2> points;
    /// As of the last `BuildBound`. A flat shape has the empty box at the origin.
    Bounds box;

    /// Both heights are about 0: there is no band.
    bool IsFlat() const;
    void BuildBound();
    /// Sets one of the fields above and rebuilds the box.
    template <class T>
    void Change(T GroundShape::*field, const T& value) {
        this->*field = value;
        BuildBound();
    }
    /// Zeroes everything but the box.
    void Clear();
    void SetScale(const Vector3& scale);

    /// A circle counts the height difference even when it is flat; a rectangle owns only its lower edges.
    bool Contains(const Vector3& point) const;
    /// Whether the ray from (x, z) towards +x crosses the polygon's edge that starts at corner `index`.
    bool IsCrossLine(float x, float z, int index) const;
};

} // namespace RUDavado
