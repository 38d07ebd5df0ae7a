#pragma once

#include "collision/terrain/UECollideHMap.h"
#include "collision/terrain/UETwoDDDA.h"

namespace RUDavado {

class UEBlockCacheData;
class UEDebugMeshRender;
class UERayTrace;
class UETerrainDebugParam;

/// A terrain's grid, for sampling it into a height map.
struct UETerrainConfig {
    int TotalGridRow = 0;
    int TotalGridCol = 0;
    float BlockSize = 0;
    float GridSize = 0;
    float HeightMin = 0;
    float HeightMax = 0;
};

struct VertTerrain {
    Vector3 Pos;
    Vector3 Normal;
};

/// The ground of the loaded map: its height map, and the same heights in square blocks for ray traces. Blocks are
/// numbered row by row from the top-left corner; a strip left over at the right or the bottom has none.
/// The y of a rectangle or of a `Vector2` is the world's z. The scene owns it. Main thread only.
class UETerrain : public Object {
public:
    UETerrain();

    float BlockSize() const { return mBlockSize; }
    float GridSize() const { return mGridSize; }
    /// Cells along one edge of a block.
    uint32_t BlockGrid() const { return mBlockGrid; }
    uint32_t BlockXNum() const { return mBlockXNum; }
    uint32_t BlockZNum() const { return mBlockZNum; }
    const Rect& TerrainRect() const { return mRcTerrain; }
    const Ref<UECollideHMap>& CollideHMap() const { return _CollideMap; }
    UETerrainRaytrace& TerrainRayTrace() { return _RayTraceInfo; }

    /// Reads "data&heightmap.bytes" and fills the blocks from it.
    bool Load(const Ref<UEBinaryFile>& file);
    /// Only lays the terrain out, centred on the origin.
    void Load(float terrainwidth, float terrainlength, float blocksize, float gridsize);
    /// The layout stays, and the emptied blocks wait for the next map.
    void UnLoad();

    /// Makes the block when it is missing, and flattens it.
    Ref<UEBlockCacheData> CreateBlockData(int index);
    Ref<UEBlockCacheData> GetBlockData(int index) const;
    uint32_t GetBlockCount() const { return mBlockZNum * mBlockXNum; }
    /// The block's corner of smallest x and z.
    Vector2 GetBlockOffset(int index) const;
    bool IsBlockValid(int index) const;

    // The edges count as inside.
    bool IsXPosValid(float x) const;
    bool IsZPosValid(float z) const;
    bool IsTerrainPosValid(float x, float z) const;

    float GetPosHeight(const Vector3& pos, Out<Vector3> nor) const;
    /// The vertex of a block at a point of the plane.
    bool GetTerrainPos(const Vector2& pos, Out<int> blockindex, Out<int> vertindex, Out<Vector3> vpos) const;
    UETerrainConfig CreateCurTerrainConfig() const;

    // Ray traces. The ground is hit from above only.

    /// True for any hit within `vVel * fTime`. The result changes only when the hit is nearer than the one it holds.
    bool RayTraceTerrain(const Vector3& vStart, const Vector3& vVel, float fTime, UERayTrace& pTraceRt);
    bool RayTraceInBlocks();
    bool InitBlock2DDA();
    bool RayTraceInBlock(int blockrow, int blockcol, int iblock);

    // Debug lines along the rows and columns of the height map.

    const Ref<UETerrainDebugParam>& DebugParam();
    void DebugParam(const Ref<UETerrainDebugParam>& param) { _DebugParam = param; }
    void DebugColliderLine(bool debug, const Vector3& pos);
    /// Does nothing at the position drawn last.
    void DebugDrawColliderLine(const Vector3& pos, float size);
    void DebugDestroyColliderLine(bool bdestroy);
    /// The line at `index`, or a new last one for an index beyond them. Empty for a negative index.
    Ref<UEDebugMeshRender> GetColTempData(int index);
    void Update();

    // For editors.

    /// The ground within `size` of `pos` along x and z, cut exactly at the edges of that square. False, with no
    /// triangles, when the square reaches past the terrain.
    bool GetTerrainMesh(const Vector3& pos, float size, List<Vector3>& vlist, List<int>& trilist,
                        List<Vector2>& uvlist) const;
    /// Shows that patch in the scene.
    void CreateFilterMesh(const Vector3& pos, float size);
    /// The closed outline of a rectangle on the ground, clockwise from its top-left corner, with a point on every
    /// grid line. `length` and `width` are half sizes along x and z.
    List<Vector3> GetRectPointLstOnTerrain(const Vector3& pos, float length, float width) const;
    /// By x and z alone.
    static bool IsPosInList(const List<Vector3>& list, const Vector3& pos);
    /// -1 when `left` has the larger z, or the same z and the smaller x; otherwise 1.
    static int SortPosRect(const Vector3& left, const Vector3& right);
    /// The vertices under a round brush, listed under every block that holds a copy of them.
    OrderedMap<int, List<Vector2>> GetSelectVertexDic(const Vector3& pos, float radius) const;

private:
    void FillFromHeightMap(UEBlockCacheData& block) const;
    /// The whole coordinates of the grid lines over `span` metres, counted from grid line number `first`.
    List<float> GridLines(float first, float span) const;
    /// Those strictly between two coordinates.
    List<float> GridLinesBetween(float low, float high) const;
    Vector3 OnGround(float x, float z) const;
    /// The blocks along one axis that hold the vertices `distance` metres from the terrain's left or top edge.
    List<int> BlocksHolding(float distance, float terrainSize) const;

    float mTerrainWidth = 0;
    float mTerrainLength = 0;
    float mBlockSize = 0;
    float mGridSize = 0;
    uint32_t mBlockZNum = 0;
    uint32_t mBlockXNum = 0;
    uint32_t mBlockGrid = 0;
    Rect mRcTerrain;
    OrderedMap<int, Ref<UEBlockCacheData>> mBlockDic;
    Ref<UECollideHMap> _CollideMap;
    UETwoDDDA _Block2DDA;
    UETerrainRaytrace _RayTraceInfo;
    List<Ref<UEDebugMeshRender>> _LineData;
    Handle<SceneObject> _DebugMesh;
    Ref<UETerrainDebugParam> _DebugParam;
};

} // namespace RUDavado
