/*
 * Builds a camera-facing strip of triangles through a list of world points, anew for the viewpoint
 * of each call. The points come from GatherPoints() by way of DistinctPoints(), each one adds a
 * pair of vertices to a shared strip, and the finished arrays go to a mesh that the ribbon makes
 * once and then refills. The bounds are taken from the same points, so both paths rewrite the same
 * point cache.
 */
#include "host/render/RibbonRenderer.h"

#include "host/object/Transform.h"
#include "host/render/Mesh.h"

namespace Host {

namespace {

/// Shared by all ribbons, for its memory.
struct Strip {
    List<Vector3> positions;
    List<Vector3> normals;
    List<Color> colors;
    List<Vector2> uvs;
    List<int> indices;

    void Clear() {
        positions.clear();
        normals.clear();
        colors.clear();
        uvs.clear();
        indices.clear();
    }

    /// Adds the two vertices across one point, and joins them to the previous two.
    void AddRung(const Vector3& point, const Vector3& halfAcross, const Vector3& normal, const Color& color, float u) {
        // Runs before the new pair is added, so `first` is the previous pair's first vertex. On
        // the first rung it is -2 and nothing is joined; the second rung adds triangles 0, 1, 3
        // and 0, 3, 2.
        if (const int first = positions.Count() - 2; first >= 0) {
            for (const int corner : {0, 1, 3, 0, 3, 2})
                indices.Add(first + corner);
        }
        for (const float v : {0.0f, 1.0f}) {
            positions.Add(point + halfAcross * (2 * v - 1));
            normals.Add(normal);
            colors.Add(color);
            uvs.Add({u, v});
        }
    }
};

} // namespace

const List<Vector3>& RibbonRenderer::DistinctPoints() const {
    mPoints.clear();
    GatherPoints(mPoints);
    // Merges only equal neighbours, so a loop that ends where it began keeps its last point.
    mPoints.erase(std::unique(mPoints.begin(), mPoints.end()), mPoints.end());
    return mPoints;
}

Bounds RibbonRenderer::WorldBounds() const {
    const List<Vector3>& points = DistinctPoints();
    Bounds bounds(points.empty() ? OwnTransform().Position() : points[0], {});
    for (const Vector3& point : points)
        bounds.Encapsulate(point);
    bounds.Expand(std::max(std::abs(startWidth), std::abs(endWidth)));
    return bounds;
}

Geometry RibbonRenderer::PrepareGeometry(const Viewpoint& viewpoint) {
    const List<Vector3>& points = DistinctPoints();
    const int last = points.Count() - 1;
    if (last < 1)
        return {};
    float length = 0;
    for (int i = 0; i < last; ++i)
        length += Vector3::Distance(points[i], points[i + 1]);

    static Strip strip;
    strip.Clear();
    float travelled = 0;
    Vector3 across = viewpoint.up;
    for (int i = 0; i <= last; ++i) {
        // Zero at the first point, as `outgoing` is at the last, so each end follows its one
        // segment.
        const Vector3 incoming = points[i] - points[std::max(i - 1, 0)];
        const Vector3 outgoing = points[std::min(i + 1, last)] - points[i];
        const Vector3 sight = viewpoint.DirectionTo(points[i]);
        // Where the strip points at the camera or doubles back, it keeps the direction it had.
        const Vector3 side = Vector3::Cross(sight, incoming.Normalized() + outgoing.Normalized()).Normalized();
        across = side == Vector3::Zero() ? across : side;

        // Points at 0, 1 and 4 along a line give u = 0, 0.25 and 1, and widths from 1 to 3 become
        // 1, 1.5 and 3.
        travelled += incoming.Magnitude();
        const float u = travelled / length;
        const float width = std::lerp(startWidth, endWidth, u);
        strip.AddRung(points[i], across * (width / 2), -sight, Color::Lerp(startColor, endColor, u), u);
    }

    if (!mMesh)
        mMesh = New<Mesh>();
    mMesh->Positions(strip.positions);
    mMesh->Normals(strip.normals);
    mMesh->Colors(strip.colors);
    mMesh->SetUvs(0, strip.uvs);
    mMesh->Triangles(strip.indices);
    return {mMesh.Get()};
}

} // namespace Host
