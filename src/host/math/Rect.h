#pragma once

#include "host/math/Vector2.h"

namespace Host {

/// An axis-parallel rectangle, given by its least corner and its size.
struct UE_SCRIPT UE_RECORD Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    constexpr Rect(const Vector2& position, const Vector2& size) : Rect(position.x, position.y, size.x, size.y) {}

    UE_PROPERTY static constexpr Rect Zero() { return {}; }
    static constexpr Rect FromMinMax(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    /// Setting an edge leaves the opposite edge where it is.
    UE_PROPERTY constexpr float XMin() const { return x; }
    UE_PROPERTY constexpr void XMin(float value) {
        width = XMax() - value;
        x = value;
    }
    UE_PROPERTY constexpr float YMin() const { return y; }
    UE_PROPERTY constexpr void YMin(float value) {
        height = YMax() - value;
        y = value;
    }
    UE_PROPERTY constexpr float XMax() const { return x + width; }
    UE_PROPERTY constexpr void XMax(float value) { width = value - x; }
    UE_PROPERTY constexpr float YMax() const { return y + height; }
    UE_PROPERTY constexpr void YMax(float value) { height = value - y; }

    UE_PROPERTY constexpr Vector2 Min() const { return {x, y}; }
    UE_PROPERTY constexpr Vector2 Max() const { return {XMax(), YMax()}; }
    UE_PROPERTY constexpr Vector2 Position() const { return {x, y}; }
    UE_PROPERTY constexpr void Position(const Vector2& value) { *this = {value, Size()}; }
    UE_PROPERTY constexpr Vector2 Size() const { return {width, height}; }
    UE_PROPERTY constexpr void Size(const Vector2& value) { *this = {Position(), value}; }
    UE_PROPERTY constexpr Vector2 Center() const { return Position() + Size() / 2; }
    UE_PROPERTY constexpr void Center(const Vector2& value) { Position(value - Size() / 2); }

    /// The least edges are inside, the greatest are not.
    constexpr bool Contains(const Vector2& point) const {
        return point.x >= x && point.x < XMax() && point.y >= y && point.y < YMax();
    }
    /// Touching is not overlapping.
    constexpr bool Overlaps(const Rect& other) const {
        return other.XMax() > x && other.x < XMax() && other.YMax() > y && other.y < YMax();
    }
    /// The shared area, which has no width or no height when there is none.
    static Rect Intersection(const Rect& a, const Rect& b);
    /// As in "(x:0.00, y:0.00, width:4.00, height:3.00)".
    std::string ToString() const;

    constexpr bool operator==(const Rect& other) const {
        return x == other.x && y == other.y && width == other.width && height == other.height;
    }
};

} // namespace Host
