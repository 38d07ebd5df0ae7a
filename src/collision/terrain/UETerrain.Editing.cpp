/*
 * Builds shapes that lie on the ground for editing: a square patch of mesh, the outline of a
 * rectangle and the grid vertices inside a circle. They all start from the terrain's grid lines
 * within some bounds; the patch and the outline then take heights from the collision map, so that
 * must be loaded first. The preview patch lives in one reused scene object, which the terrain
 * destroys when it unloads.
 */
#include "collision/terrain/UETerrain.h"
#include "core/UEGameObjectUtil.h"
#include "core/UELogMan.h"
#include "host/object/Scene.h"
#include "host/render/Material.h"
#include "host/render/Mesh.h"
#include "host/render/MeshRenderer.h"
#include "host/render/Shader.h"

#include <fmt/format.h>

namespace RUDavado {
namespace {

/// The triangles of a grid of vertices. Logs every cell whose vertices are missing.
List<int> Triangulate(int columns, int rows, int vertexCount) {
    List<int> triangles;
    for (int row = 0; row + 1 < rows; ++row) {
        for (int column = 0; column + 1 < columns; ++column) {
            const int topLeft = column + row * columns;
            for (const int index : CellTriangles(topLeft, columns))
                triangles.Add(index);
            // The bottom-right corner has the cell's highest index. With 3 columns and 8 vertices,
            // the cell at 4 needs index 4 + 3 + 1 = 8 and is logged. Its triangles are in the list
            // all the same, so the caller has to discard them.
            if (topLeft + columns + 1 >= vertexCount) {
                UELogMan::LogError(fmt::format("role: {} self {} next: {} index: {}", columns, topLeft,
                                               topLeft + columns, triangles.Count()));
                UELogMan::LogError(fmt::format("get triangle error: {} * {}verts: {}", columns, rows, vertexCount));
            }
        }
    }
    return triangles;
}

} // namespace

List<float> UETerrain::GridLinesBetween(float low, float high) const {
    List<float> lines = GridLines(std::ceil(low / mGridSize), high - low);
    // Lines on the bounds are dropped because the callers add the edges themselves and would get
    // them twice. Between 3 and 9 with cells of 2 this leaves 4, 6 and 8.
    lines.RemoveAll([&](float line) { return line <= low || line >= high; });
    return lines;
}

Vector3 UETerrain::OnGround(float x, float z) const {
    Vector3 normal;
    return {x, GetPosHeight({x, 0, z}, normal), z};
}

bool UETerrain::GetTerrainMesh(const Vector3& pos, float size, List<Vector3>& vlist, List<int>& trilist,
                               List<Vector2>& uvlist) const {
    const Rect square = Rect::FromMinMax(pos.x - size, pos.z - size, pos.x + size, pos.z + size);
    const auto withEdges = [&](float low, float high) {
        List<float> lines = GridLinesBetween(low, high);
        lines.Insert(0, low);
        lines.Add(high);
        return lines;
    };
    const List<float> xs = withEdges(square.XMin(), square.XMax());
    List<float> zs = withEdges(square.YMin(), square.YMax());
    // Rows must run from the largest z down, the order in which CellTriangles faces upwards.
    std::ranges::reverse(zs);

    vlist.Clear();
    uvlist.Clear();
    for (const float z : zs) {
        for (const float x : xs) {
            if (!IsTerrainPosValid(x, z))
                continue;
            vlist.Add(OnGround(x, z));
            // The texture spans the square once: with x from 5 to 15, a vertex at 8 gets 0.3. The
            // size must not be 0.
            uvlist.Add({(x - square.x) / square.width, (z - square.y) / square.height});
        }
    }
    trilist = Triangulate(xs.Count(), zs.Count(), vlist.Count());
    // One skipped vertex shifts all that follow, so the indices would join the wrong points. A
    // patch that reaches over the terrain's edge thus keeps its vertices but has no triangles, and
    // the answer is false.
    if (vlist.Count() < xs.Count() * zs.Count())
        trilist.Clear();
    return !trilist.empty();
}

void UETerrain::CreateFilterMesh(const Vector3& pos, float size) {
    List<Vector3> vertices;
    List<int> triangles;
    List<Vector2> uvs;
    GetTerrainMesh(pos, size, vertices, triangles, uvs);

    if (!_DebugMesh) {
        _DebugMesh = UEGameObjectUtil::NewGameObject();
        _DebugMesh->AddComponent<MeshRenderer>()->SharedMaterial(New<Material>(Shader::Find("Host/Diffuse")));
    }
    const Handle<MeshRenderer> renderer = _DebugMesh->GetComponent<MeshRenderer>();
    // The earlier mesh goes first, since nothing here could reach it once the handle is
    // overwritten.
    if (renderer->mesh)
        UEGameObjectUtil::Destroy(renderer->mesh.Value());
    renderer->mesh = New<Mesh>();
    renderer->mesh->Positions(vertices);
    renderer->mesh->Triangles(triangles);
    // Normals come from positions and triangles, so both must be set before this.
    renderer->mesh->RecalculateNormals();
}

List<Vector3> UETerrain::GetRectPointLstOnTerrain(const Vector3& pos, float length, float width) const {
    const float left = pos.x - length, right = pos.x + length;
    const float bottom = pos.z - width, top = pos.z + width;
    List<Vector3> outline;
    if (left == right || bottom == top)
        return outline;

    List<float> xs = GridLinesBetween(left, right);
    List<float> zs = GridLinesBetween(bottom, top);
    xs.RemoveAll([&](float x) { return !IsXPosValid(x); });
    zs.RemoveAll([&](float z) { return !IsZPosValid(z); });
    const auto addCorner = [&](float x, float z) {
        if (IsTerrainPosValid(x, z))
            outline.Add(OnGround(x, z));
    };

    // The outline runs clockwise seen from above: top edge, right edge downwards, bottom edge to
    // the left, left edge upwards. `xs` and `zs` ascend, hence the two backward loops.
    addCorner(left, top);
    for (const float x : xs)
        outline.Add(OnGround(x, top));
    addCorner(right, top);
    for (int i = zs.Count() - 1; i >= 0; --i)
        outline.Add(OnGround(right, zs[i]));
    addCorner(right, bottom);
    for (int i = xs.Count() - 1; i >= 0; --i)
        outline.Add(OnGround(xs[i], bottom));
    addCorner(left, bottom);
    for (const float z : zs)
        outline.Add(OnGround(left, z));
    // Closes the outline. This point is added even off the terrain, at height 0, although the
    // first corner is then missing.
    outline.Add(IsTerrainPosValid(left, top) ? OnGround(left, top) : Vector3(left, 0, top));
    return outline;
}

bool UETerrain::IsPosInList(const List<Vector3>& list, const Vector3& pos) {
    return std::ranges::any_of(list, [&](const Vector3& entry) { return entry.XZ().Equals(pos.XZ()); });
}

int UETerrain::SortPosRect(const Vector3& left, const Vector3& right) {
    // Sorts like the vertices of a block, larger z first and then smaller x. Equal positions give
    // 1, not 0.
    return left.z > right.z || (left.z == right.z && left.x < right.x) ? -1 : 1;
}

List<int> UETerrain::BlocksHolding(float distance, float terrainSize) const {
    const int block = Math::ToInt(distance / mBlockSize);
    // A vertex on the line between two blocks is stored in both. With blocks of 32, distance 64
    // gives blocks 2 and 1, but only block 1 if the terrain ends there; distance 0 gives only
    // block 0.
    if (block == 0 || std::fmod(distance, mBlockSize) != 0)
        return {block};
    if (distance == terrainSize)
        return {block - 1};
    return {block, block - 1};
}

OrderedMap<int, List<Vector2>> UETerrain::GetSelectVertexDic(const Vector3& pos, float radius) const {
    OrderedMap<int, List<Vector2>> selected;
    const List<float> xs = GridLines(std::floor((pos.x - radius) / mGridSize), 2 * radius);
    for (const float z : GridLines(std::floor((pos.z - radius) / mGridSize), 2 * radius)) {
        for (const float x : xs) {
            if (Vector2::Distance({x, z}, pos.XZ()) > radius || !IsTerrainPosValid(x, z))
                continue;
            // A vertex where four blocks meet is listed under each of them, so that an edit can
            // move all copies and leave no crack. With 4 blocks a row, rows 2 and 1 and columns 3
            // and 2 give blocks 11, 10, 7 and 6.
            for (const int row : BlocksHolding(mRcTerrain.YMax() - z, mTerrainLength)) {
                for (const int column : BlocksHolding(x - mRcTerrain.XMin(), mTerrainWidth))
                    selected[column + row * static_cast<int>(mBlockXNum)].Add({x, z});
            }
        }
    }
    return selected;
}

} // namespace RUDavado
