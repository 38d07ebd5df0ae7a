/*
 * Holds the heights of one terrain square and answers vertex lookups and ray tests against them.
 * Init lays out a flat grid, SetHeight then fills it and stretches the box, and UnLoad empties
 * both. A ray test reads the ray from the record kept by the parent terrain, walks the cells
 * inside the box and writes a hit back into that same record, so the parent must be alive and have
 * set up its ray first.
 */
#include "collision/terrain/UEBlockCacheData.h"

#include "collision/geometry/UECollisionUtil.h"
#include "collision/terrain/UETerrain.h"

namespace RUDavado {

UEBlockCacheData::UEBlockCacheData(int index, const Weak<UETerrain>& parent) : mIndex(index), mParent(parent) {}

void UEBlockCacheData::Init(float gridsize, int blockgrid, const Rect& blockrect) {
    mGridSize = gridsize;
    mBlockGrid = blockgrid;
    mBlockRect = blockrect;
    mHeightData.assign(static_cast<size_t>(VerticesPerRow()) * VerticesPerRow(), 0);
    // The box starts flat at height 0 and is merged into what it already holds, so a block that
    // gets a new layout has to pass through UnLoad first.
    mAABB.Merge({blockrect.XMin(), 0, blockrect.YMin()}, {blockrect.XMax(), 0, blockrect.YMax()});
}

void UEBlockCacheData::SetHeight(int vertindex, const Vector3& pos) {
    // The index is not checked here. The box only grows: lowering a vertex later does not shrink
    // it.
    mHeightData[vertindex] = pos.y;
    mAABB.AddVertex(pos);
}

void UEBlockCacheData::UnLoad() {
    mHeightData = List<float>();
    mAABB.Clear();
    _Grid2DDA.Clear();
}

bool UEBlockCacheData::IsVertIndexValid(int vertindex) const {
    return mHeightData.HasIndex(vertindex);
}

bool UEBlockCacheData::IsInBlock(float x, float z) const {
    return x >= mBlockRect.XMin() && x <= mBlockRect.XMax() && z >= mBlockRect.YMin() && z <= mBlockRect.YMax();
}

int UEBlockCacheData::GetVertIndexInBlock(float vx, float vz) const {
    // At least 1, since a grid finer than a metre could otherwise lead to a remainder by zero.
    const int spacing = std::max(Math::ToInt(mGridSize), 1);
    if (Math::FloorToInt(vx) % spacing != 0 || Math::FloorToInt(vz) % spacing != 0)
        return -1;
    // Distances are absolute, so the position must already belong to this block. With the left
    // edge at -100, the top at 100, cells of 2 and 50 cells a side, (-94, 96) gives column 3, row
    // 2 and index 3 + 2 * 51 = 105.
    const double column = std::floor(std::abs(vx - mBlockRect.XMin()) / mGridSize);
    const double row = std::floor(std::abs(mBlockRect.YMax() - vz) / mGridSize);
    // A column past the right edge would name a vertex of the next row.
    return column <= mBlockGrid ? Math::ToInt(column + row * VerticesPerRow()) : -1;
}

bool UEBlockCacheData::GetVertPos(const Vector2& pos, Out<int> vertindex, Out<Vector3> vpos) const {
    vertindex = GetVertIndexInBlock(pos.x, pos.y);
    if (!IsVertIndexValid(vertindex))
        return false;
    vpos = {pos.x, mHeightData[vertindex], pos.y};
    return true;
}

bool UEBlockCacheData::GetPosByIndex(int index, Out<Vector3> pos) const {
    if (!IsVertIndexValid(index))
        return false;
    const int column = index % VerticesPerRow();
    const int row = index / VerticesPerRow();
    pos = {mBlockRect.XMin() + column * mGridSize, mHeightData[index], mBlockRect.YMax() - row * mGridSize};
    return true;
}

bool UEBlockCacheData::GetVertPosByIndex(int vertindex, Out<Vector3> vpos) const {
    return GetPosByIndex(vertindex, vpos);
}

bool UEBlockCacheData::RayTraceInGridArea(const Rect& rcGridArea) {
    Rect area = rcGridArea;
    return InitGrid2DDA(area) && _Grid2DDA.Walk(mGridSize, [&](int row, int column) {
        return RayTraceInGrid(column + static_cast<int>(area.x), row + static_cast<int>(area.y));
    });
}

bool UEBlockCacheData::InitGrid2DDA(InOut<Rect> rcGrid) {
    const auto limit = [&](float edge) { return Math::Clamp(edge, 0, mBlockGrid); };
    // The cut area goes back to the caller, which adds its corner to the rows and columns of the
    // walk.
    rcGrid = Rect::FromMinMax(limit(rcGrid.XMin()), limit(rcGrid.YMin()), limit(rcGrid.XMax()), limit(rcGrid.YMax()));
    return _Grid2DDA.Init(mParent->TerrainRayTrace(), mAABB.Mins(), mAABB.Maxs(), mGridSize, mBlockGrid, mBlockGrid);
}

bool UEBlockCacheData::RayTraceInGrid(int nx, int nz) {
    // Metres by which neighbouring triangles overlap, so that no ray slips through between them.
    constexpr float kOverlap = 0.001f;
    // The last vertex of a row or column starts no cell, hence the strict upper limits.
    if (nx < 0 || nx >= mBlockGrid || nz < 0 || nz >= mBlockGrid)
        return false;
    UETerrainRaytrace& ray = mParent->TerrainRayTrace();
    const float growth = kOverlap / mGridSize;
    const std::array indices = CellTriangles(nx + nz * VerticesPerRow(), VerticesPerRow());
    for (size_t first = 0; first < indices.size(); first += 3) {
        Vector3 v0, v1, v2;
        GetPosByIndex(indices[first], v0);
        GetPosByIndex(indices[first + 1], v1);
        GetPosByIndex(indices[first + 2], v2);
        const Vector3 e1 = v1 - v0;
        const Vector3 e2 = v2 - v0;
        Vector3 point;
        float fraction;
        // The corners move outwards within the triangle's own plane, so the plain edges still give
        // the right normal.
        if (UECollisionUtil::RayToTriangle(ray.vStart, ray.vDelta, v0 - (e1 + e2) * growth, v1 + e1 * growth,
                                           v2 + e2 * growth, point, false, fraction)) {
            ray.fFraction = fraction;
            ray.vNormal = Vector3::Cross(e1, e2).Normalized();
            return true;
        }
    }
    return false;
}

} // namespace RUDavado
