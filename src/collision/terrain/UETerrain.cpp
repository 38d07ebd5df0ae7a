/*
 * Lays the ground out as blocks in rows from the top-left, centred on the origin, and finds where
 * a ray meets it. Loading reads the height map first, derives the layout from it and then copies
 * the heights into the blocks. A ray is traced in two stages, over the blocks and then over the
 * cells of each block reached. Both stages share the single record _RayTraceInfo, so one trace
 * must end before the next begins.
 */
#include "collision/terrain/UETerrain.h"

#include "client/UEMacroConf.h"
#include "collision/move/UERayTrace.h"
#include "collision/terrain/UEBlockCacheData.h"
#include "core/UEGameObjectUtil.h"
#include "host/object/Scene.h"

namespace RUDavado {

UETerrain::UETerrain() : _CollideMap(New<UECollideHMap>(this)) {}

bool UETerrain::Load(const Ref<UEBinaryFile>& file) {
    constexpr uint32_t kHeightMapVersion = 1;
    UECollideHMap& map = *_CollideMap;
    // If reading fails, the map is already unloaded while the layout and the blocks stay as they
    // were.
    if (!map.Load(file, kHeightMapVersion))
        return false;
    // The boxes of another layout would misplace the walk through a block's cells.
    for (const auto& [index, block] : mBlockDic)
        block->UnLoad();
    // The layout must be set before the loop, since both the number of blocks and the size of each
    // come from it.
    Load(map.NumTotalGridCol * map.GridSize, map.NumTotalGridRow * map.GridSize, map.BlockSize, map.GridSize);
    for (int index = 0; IsBlockValid(index); ++index)
        FillFromHeightMap(*CreateBlockData(index));
    return true;
}

void UETerrain::FillFromHeightMap(UEBlockCacheData& block) const {
    Vector3 pos;
    // Ends at the first index without a height, so it relies on CreateBlockData having just sized
    // the list.
    for (int vertex = 0; block.GetPosByIndex(vertex, pos); ++vertex)
        block.SetHeight(vertex, pos.WithY(_CollideMap->GetMapHeight(pos.x, pos.z)));
}

void UETerrain::Load(float terrainwidth, float terrainlength, float blocksize, float gridsize) {
    mTerrainWidth = terrainwidth;
    mTerrainLength = terrainlength;
    mBlockSize = blocksize;
    mGridSize = gridsize;
    // Only whole blocks count. A width of 100 with blocks of 32 gives 3, and the last 4 m lie
    // inside the rectangle but in no block.
    mBlockXNum = Math::Truncate<int32_t>(Math::Max(terrainwidth / blocksize, 0));
    mBlockZNum = Math::Truncate<int32_t>(Math::Max(terrainlength / blocksize, 0));
    mBlockGrid = Math::Truncate<int32_t>(Math::Max(blocksize / gridsize, 0));
    mRcTerrain = {-terrainwidth * 0.5f, -terrainlength * 0.5f, terrainwidth, terrainlength};
}

void UETerrain::UnLoad() {
    _CollideMap->UnLoad();
    // The emptied blocks stay in the dictionary, and CreateBlockData uses the same objects again.
    for (const auto& [index, block] : mBlockDic)
        block->UnLoad();
    DebugDestroyColliderLine(true);
    if (_DebugMesh)
        UEGameObjectUtil::Destroy(_DebugMesh);
    _DebugMesh = nullptr;
}

Ref<UEBlockCacheData> UETerrain::CreateBlockData(int index) {
    Ref<UEBlockCacheData>& block = mBlockDic[index];
    if (!block)
        block = New<UEBlockCacheData>(index, this);
    block->Init(mGridSize, static_cast<int>(mBlockGrid), Rect(GetBlockOffset(index), {mBlockSize, mBlockSize}));
    return block;
}

Ref<UEBlockCacheData> UETerrain::GetBlockData(int index) const {
    return mBlockDic.ValueOr(index);
}

Vector2 UETerrain::GetBlockOffset(int index) const {
    // At least 1, so that a layout without columns does not divide by zero.
    const int columns = std::max(static_cast<int>(mBlockXNum), 1);
    const int column = index % columns;
    const int row = index / columns;
    // This is the corner with the smallest x and z, hence the extra row. On a map of 128 by 128
    // with blocks of 32, index 5 is column 1, row 1 and starts at (-32, 0).
    return {column * mBlockSize - mTerrainWidth * 0.5f, mTerrainLength * 0.5f - mBlockSize * (row + 1.0f)};
}

bool UETerrain::IsBlockValid(int index) const {
    return index >= 0 && static_cast<uint32_t>(index) < GetBlockCount();
}

bool UETerrain::IsXPosValid(float x) const {
    return x >= mRcTerrain.XMin() && x <= mRcTerrain.XMax();
}

bool UETerrain::IsZPosValid(float z) const {
    return z >= mRcTerrain.YMin() && z <= mRcTerrain.YMax();
}

bool UETerrain::IsTerrainPosValid(float x, float z) const {
    return IsXPosValid(x) && IsZPosValid(z);
}

float UETerrain::GetPosHeight(const Vector3& pos, Out<Vector3> nor) const {
    return _CollideMap->GetPosHeight(pos, nor);
}

bool UETerrain::GetTerrainPos(const Vector2& pos, Out<int> blockindex, Out<int> vertindex, Out<Vector3> vpos) const {
    // The right and bottom edges belong to the last blocks.
    const double column = std::trunc((pos.x - mRcTerrain.XMin()) / mBlockSize) - (pos.x == mRcTerrain.XMax());
    const double row = std::trunc((mRcTerrain.YMax() - pos.y) / mBlockSize) - (pos.y == mRcTerrain.YMin());
    // With x from -64 to 64 and blocks of 32, x = 64 gives 4 - 1 = column 3. A position on an
    // inner line goes to the block to its right or below.
    blockindex = Math::ToInt(column + row * mBlockXNum);
    const Ref<UEBlockCacheData> block = GetBlockData(blockindex);
    // `vpos` keeps its value whenever the answer is false, and InitByTerrain depends on that for
    // its height of 0.
    return IsBlockValid(blockindex) && block && block->GetVertPos(pos, vertindex, vpos);
}

UETerrainConfig UETerrain::CreateCurTerrainConfig() const {
    return {.TotalGridRow = Math::FloorToInt(mRcTerrain.height / mGridSize),
            .TotalGridCol = Math::FloorToInt(mRcTerrain.width / mGridSize),
            .BlockSize = mBlockSize,
            .GridSize = mGridSize};
}

bool UETerrain::RayTraceTerrain(const Vector3& vStart, const Vector3& vVel, float fTime, UERayTrace& pTraceRt) {
    const Vector3 delta = vVel * fTime;
    // A fresh record for each trace, so no fraction or normal is left from the last one.
    _RayTraceInfo = {.vStart = vStart, .vEnd = vStart + delta, .vDelta = delta};
    if (!RayTraceInBlocks())
        return false;
    const Vector3 travelled = delta * _RayTraceInfo.fFraction;
    // The result may already hold a nearer hit, which is kept. The fraction is a share of the
    // whole movement: 10 m/s for 0.5 s and a fraction of 0.4 make 2 m.
    if (UETraceRt& result = *pTraceRt.traceRt; travelled.Magnitude() < result.hitDist) {
        result.hitPos = vStart + travelled;
        result.hitDist = travelled.Magnitude();
        result.hitNormal = _RayTraceInfo.vNormal;
        UEMacroConf::RayTraceTerrainHitUV(result.hitPos, mRcTerrain, pTraceRt);
    }
    // True means that the ray meets the terrain, even if the result was left as it was.
    return true;
}

bool UETerrain::RayTraceInBlocks() {
    return InitBlock2DDA() && _Block2DDA.Walk(mBlockSize, [&](int row, int column) {
        return RayTraceInBlock(row, column, column + row * static_cast<int>(mBlockXNum));
    });
}

bool UETerrain::InitBlock2DDA() {
    // Keeps this stage from judging by height within that reach; the blocks' own boxes do so
    // later.
    constexpr float kVerticalReach = 9999;
    const Vector3 mins(mRcTerrain.XMin(), -kVerticalReach, mRcTerrain.YMin());
    const Vector3 maxs(mRcTerrain.XMax(), kVerticalReach, mRcTerrain.YMax());
    return _Block2DDA.Init(_RayTraceInfo, mins, maxs, mBlockSize, static_cast<int>(mBlockXNum),
                           static_cast<int>(mBlockZNum));
}

bool UETerrain::RayTraceInBlock(int blockrow, int blockcol, int iblock) {
    // As unsigned numbers, negative rows and columns become huge and fail too. The column needs
    // its own test: column 4 in a row of 4 blocks would name the first block of the next row.
    if (static_cast<uint32_t>(blockcol) >= mBlockXNum || static_cast<uint32_t>(blockrow) >= mBlockZNum ||
        !IsBlockValid(iblock))
        return false;
    const Ref<UEBlockCacheData> block = GetBlockData(iblock);
    return block && block->RayTraceInGridArea(Rect(0, 0, mBlockGrid, mBlockGrid));
}

List<float> UETerrain::GridLines(float first, float span) const {
    // More than any map has, so that a wild size cannot exhaust the memory.
    constexpr int kMostLines = 1 << 13;
    // `first` counts grid steps while `span` is in metres. A grid size of 0 or a negative span
    // gives no lines.
    const int last = mGridSize > 0 ? std::min(Math::FloorToInt(span / mGridSize), kMostLines) : -1;
    List<float> lines;
    // The lines ascend, so comparing with the last one finds every repeat. Steps of 0.5 from 3
    // give 3, 3.5 and 4, which leave 3 and 4.
    for (int i = 0; i <= last; ++i) {
        // Cells narrower than a metre share their whole coordinate.
        if (const float line = std::floor(first * mGridSize + i * mGridSize); lines.empty() || line != lines.back())
            lines.Add(line);
    }
    return lines;
}

} // namespace RUDavado
