#pragma once

#include "core/Prelude.h"
#include "host/math/Rect.h"
#include "host/math/Vector3.h"

#include <array>
#include <span>

namespace RUDavado {

class UEBinaryFile;
class UETerrain;
class UETextFile;

/// The upper-right and the lower-left triangle of a cell, facing up, in a grid of vertices listed row by row.
constexpr std::array<int, 6> CellTriangles(int topLeft, int verticesPerRow) {
    const int bottomLeft = topLeft + verticesPerRow;
    return {topLeft, topLeft + 1, bottomLeft + 1, topLeft, bottomLeft + 1, bottomLeft};
}

/// The ground as collision sees it: a grid of heights, centred on the origin. Rows count down from the largest z and
/// columns up from the smallest x; each cell is split from its top-left to its bottom-right corner. Off the map the
/// ground is flat at height 0. The terrain owns it. Main thread only.
class UECollideHMap : public Object {
public:
    static constexpr int kIndicesPerCell = 6;

    /// Loading and the height and face queries work without a terrain.
    explicit UECollideHMap(const Weak<UETerrain>& parent = nullptr);

    // In cells.
    int NumTotalGridRow = 0;
    int NumTotalGridCol = 0;
    // In metres. The block size is stored for the terrain.
    float BlockSize = 0;
    float GridSize = 0;
    float GridSizeInv = 0;

    /// Row by row. It may be shorter than the grid.
    const List<float>& HeightMap() const { return _CollideHMap; }
    bool IsLoaded() const { return !_CollideHMap.empty(); }
    int GetRowVertNum() const { return NumTotalGridRow + 1; }
    int GetColVertNum() const { return NumTotalGridCol + 1; }

    /// Reads "data&heightmap.bytes". One that is cut short or describes no usable grid is logged, gives false and
    /// leaves the map unloaded.
    bool Load(const Ref<UEBinaryFile>& file, uint32_t version);
    /// First takes the heights from the terrain.
    bool Save(const Ref<UEBinaryFile>& file);
    /// One number a line.
    bool Save(const Ref<UETextFile>& file) const;
    void UnLoad();

    /// The ground under `pos`, whose y does not matter.
    float GetPosHeight(const Vector3& pos, Out<Vector3> normal) const;
    /// The height of the nearest vertex.
    float GetMapHeight(float x, float z) const;
    /// The height of the top-left vertex of the cell over which the point lies, if the list has it.
    std::optional<float> GetCellCornerHeight(float x, float z) const;
    /// Gives that same vertex the height of `pos`.
    void SetPosHeight(const Vector3& pos);
    /// Takes the grid and every height from the terrain's blocks. A vertex that they lack is logged and gets 0.
    void InitByTerrain();

    /// The cells between two points and one more all round, within the map. Its x counts columns and its y rows.
    Rect GetCellsAround(const Vector3& from, const Vector3& to) const;
    /// The vertices and triangles of a window of cells, cut to the map. Vertices that do not fit are left out. False
    /// when the map is unloaded, the window has neither width nor height, or the indices do not fit.
    bool GetFacesOfArea(const Rect& grid, std::span<Vector3> vertices, std::span<int> indices) const;
    bool GetFacesOfArea(const Vector3& center, int numgridH, int numgridV, std::span<Vector3> vertices,
                        std::span<int> indices) const;
    /// First makes the list as long as the uncut window needs, and all zero.
    bool GetFacesOfArea(const Vector3& center, int numgridH, int numgridV, std::span<Vector3> vertices,
                        List<int>& indices) const;

private:
    void ReadGrid(const Ref<UEBinaryFile>& file);
    bool HasUsableGrid() const;
    /// The column (x) and row (y), with their fractions.
    Vector2 ToGrid(float x, float z) const;
    int64_t IndexOf(int row, int column) const { return column + int64_t{row} * GetColVertNum(); }
    int64_t CellCornerIndex(float x, float z) const;
    float HeightAt(int row, int column) const;
    Vector3 VertexAt(int row, int column) const;
    Rect CutToMap(const Rect& grid) const;

    float _LeftTopX = 0;
    float _LeftTopZ = 0;
    List<float> _CollideHMap;
    Weak<UETerrain> mParent;
};

} // namespace RUDavado
