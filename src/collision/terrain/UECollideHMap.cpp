/*
 * Stores the collision ground as one row-by-row list of heights and turns world positions into
 * rows and columns to read it. The list is filled either from a file or from the terrain's blocks,
 * and both ways also set the sizes and the top-left corner on which each conversion rests. Since a
 * file may hold fewer heights than its grid, lookups check the index against the list itself. The
 * face queries cut a window out of the same grid as vertices and triangles.
 */
#include "collision/terrain/UECollideHMap.h"

#include "collision/terrain/UETerrain.h"
#include "core/UELogMan.h"
#include "files/UEBinaryFile.h"
#include "files/UETextFile.h"
#include "host/text/Numbers.h"

namespace RUDavado {
namespace {

constexpr uint32_t kFileVersion = 1;

// The terrain allocates for the whole grid, however few heights a file holds.
constexpr double kMostVertices = 1 << 25;
constexpr double kMostBlocks = 1 << 18;

} // namespace

UECollideHMap::UECollideHMap(const Weak<UETerrain>& parent) : mParent(parent) {}

bool UECollideHMap::Load(const Ref<UEBinaryFile>& file, uint32_t version) {
    if (!file || !file->Reader)
        return false;
    try {
        ReadGrid(file);
        return true;
    } catch (const std::exception& error) {
        UELogMan::LogError(std::string("load height map error: ") + error.what());
        // ReadGrid writes straight into the members, so a failure halfway would leave new sizes
        // beside old or partial heights. An earlier map is therefore lost as well.
        UnLoad();
        return false;
    }
}

void UECollideHMap::ReadGrid(const Ref<UEBinaryFile>& file) {
    ByteReader& reader = *file->Reader;
    // Every version has this layout.
    reader.ReadUInt32();
    NumTotalGridRow = reader.ReadInt32();
    NumTotalGridCol = reader.ReadInt32();
    BlockSize = reader.ReadSingle();
    GridSize = reader.ReadSingle();
    const int count = reader.ReadInt32();
    // This has to come before the division by the grid size and before any height is stored.
    // HasUsableGrid judges the members just read.
    if (count < 0 || !HasUsableGrid())
        throw Error("a count or size is out of range");

    GridSizeInv = 1 / GridSize;
    // The file holds no origin. 100 columns of 2 m put the left edge at -100, and 100 rows put the
    // top edge at z = 100.
    _LeftTopX = -(NumTotalGridCol * GridSize) * 0.5f;
    _LeftTopZ = NumTotalGridRow * GridSize * 0.5f;
    _CollideHMap.Clear();
    for (int i = 0; i < count; ++i)
        _CollideHMap.Add(reader.ReadSingle());
}

bool UECollideHMap::HasUsableGrid() const {
    // Besides zero and negative sizes this turns down NaN, infinity and values so tiny that their
    // inverse could overflow.
    const auto isSize = [](float size) { return size > 0 && std::isnormal(size); };
    if (NumTotalGridRow < 0 || NumTotalGridCol < 0 || !isSize(BlockSize) || !isSize(GridSize))
        return false;
    const float blockColumns = std::floor(NumTotalGridCol * GridSize / BlockSize);
    const float blockRows = std::floor(NumTotalGridRow * GridSize / BlockSize);
    // Adding 1.0 moves the sums to double, so neither they nor the product can overflow an int.
    // For blocks, 511 by 511 just passes: 512 * 512 = 262144.
    return (NumTotalGridRow + 1.0) * (NumTotalGridCol + 1.0) <= kMostVertices &&
           (blockColumns + 1.0) * (blockRows + 1.0) <= kMostBlocks;
}

bool UECollideHMap::Save(const Ref<UEBinaryFile>& file) {
    if (!file || !file->Writer)
        return false;
    // This replaces the whole list, so a height set only through SetPosHeight and not in the
    // terrain's blocks does not reach the file.
    InitByTerrain();
    ByteWriter& writer = *file->Writer;
    // The order and widths must stay in step with ReadGrid.
    writer.WriteUInt32(kFileVersion);
    writer.WriteInt32(NumTotalGridRow);
    writer.WriteInt32(NumTotalGridCol);
    writer.WriteSingle(BlockSize);
    writer.WriteSingle(GridSize);
    writer.WriteInt32(_CollideHMap.Count());
    for (const float height : _CollideHMap)
        writer.WriteSingle(height);
    return true;
}

// Unlike the binary form, this writes the heights as the map holds them now, without asking the
// terrain.
bool UECollideHMap::Save(const Ref<UETextFile>& file) const {
    if (!file || !file->Writer)
        return false;
    const auto write = [&](auto number) { file->Writer->Write(Text::ToString(number) + "\n"); };
    write(kFileVersion);
    write(NumTotalGridRow);
    write(NumTotalGridCol);
    write(BlockSize);
    write(GridSize);
    write(_CollideHMap.Count());
    std::ranges::for_each(_CollideHMap, write);
    return true;
}

void UECollideHMap::UnLoad() {
    NumTotalGridRow = 0;
    NumTotalGridCol = 0;
    BlockSize = 0;
    GridSize = 0;
    GridSizeInv = 0;
    _LeftTopX = 0;
    _LeftTopZ = 0;
    _CollideHMap.Clear();
}

Vector2 UECollideHMap::ToGrid(float x, float z) const {
    // Rows grow as z falls. With the corner at (-100, 100) and cells of 2 m, the point (-95, 97)
    // becomes column 2.5, row 1.5.
    return {(x - _LeftTopX) * GridSizeInv, (_LeftTopZ - z) * GridSizeInv};
}

float UECollideHMap::HeightAt(int row, int column) const {
    const int64_t index = IndexOf(row, column);
    // The check covers the flat index, not the column: with 101 vertices a row, column 101 of row
    // 0 is the first vertex of row 1. Callers have to keep the column within its row.
    return _CollideHMap.HasIndex(index) ? _CollideHMap[index] : 0;
}

Vector3 UECollideHMap::VertexAt(int row, int column) const {
    return {_LeftTopX + column * GridSize, HeightAt(row, column), _LeftTopZ - row * GridSize};
}

float UECollideHMap::GetPosHeight(const Vector3& pos, Out<Vector3> normal) const {
    normal = Vector3::Up();
    const Vector2 grid = ToGrid(pos.x, pos.z);
    // Truncation lets the first row and column reach one cell beyond the map.
    if (!(grid.x > -1 && grid.x < NumTotalGridCol && grid.y > -1 && grid.y < NumTotalGridRow))
        return 0;
    // The casts are in range here, because the negated test above also turns away NaN.
    const int column = static_cast<int>(grid.x);
    const int row = static_cast<int>(grid.y);
    // The bottom-right corner has the highest index of the four, so the other three exist if it
    // does.
    if (!_CollideHMap.HasIndex(IndexOf(row + 1, column + 1)))
        return 0;

    // The fractions pick the triangle. With fx 0.25 and fz 0.75 the point is in the lower-left
    // one; heights of 10 top left, 14 bottom left and 18 bottom right give 14 + 0.25 * 4 + 0.25 *
    // -4 = 14. On the diagonal both triangles agree.
    const float fx = grid.x - column;
    const float fz = grid.y - row;
    const Vector3 topLeft = VertexAt(row, column);
    const Vector3 bottomRight = VertexAt(row + 1, column + 1);
    if (fz > fx) {
        const Vector3 bottomLeft = VertexAt(row + 1, column);
        // The order of the factors makes the normal point up; swapping them would turn it down.
        normal = Vector3::Cross(bottomRight - topLeft, bottomLeft - topLeft).Normalized();
        return bottomLeft.y + fx * (bottomRight.y - bottomLeft.y) + (1 - fz) * (topLeft.y - bottomLeft.y);
    }
    const Vector3 topRight = VertexAt(row, column + 1);
    normal = Vector3::Cross(topRight - topLeft, bottomRight - topLeft).Normalized();
    return topRight.y + (1 - fx) * (topLeft.y - topRight.y) + fz * (bottomRight.y - topRight.y);
}

float UECollideHMap::GetMapHeight(float x, float z) const {
    const Vector2 grid = ToGrid(x, z);
    return HeightAt(Math::RoundToInt(grid.y), Math::RoundToInt(grid.x));
}

int64_t UECollideHMap::CellCornerIndex(float x, float z) const {
    // Divides instead of using the stored inverse: a product with a rounded inverse can fall just
    // below a whole number, and the floor would then pick the cell before.
    return IndexOf(Math::FloorToInt((_LeftTopZ - z) / GridSize), Math::FloorToInt((x - _LeftTopX) / GridSize));
}

std::optional<float> UECollideHMap::GetCellCornerHeight(float x, float z) const {
    const int64_t index = CellCornerIndex(x, z);
    return _CollideHMap.HasIndex(index) ? std::optional(_CollideHMap[index]) : std::nullopt;
}

void UECollideHMap::SetPosHeight(const Vector3& pos) {
    if (const int64_t index = CellCornerIndex(pos.x, pos.z); _CollideHMap.HasIndex(index))
        _CollideHMap[index] = pos.y;
}

void UECollideHMap::InitByTerrain() {
    const UETerrainConfig config = mParent->CreateCurTerrainConfig();
    NumTotalGridRow = config.TotalGridRow;
    NumTotalGridCol = config.TotalGridCol;
    GridSize = config.GridSize;
    GridSizeInv = 1 / GridSize;
    BlockSize = config.BlockSize;
    // The sizes and the corner must be in place before the loop, as VertexAt computes from them.
    _LeftTopX = mParent->TerrainRect().XMin();
    _LeftTopZ = mParent->TerrainRect().YMax();

    _CollideHMap.Clear();
    for (int row = 0; row <= NumTotalGridRow; ++row) {
        for (int column = 0; column <= NumTotalGridCol; ++column) {
            // Only x and z are wanted. The list is still being rebuilt, so the height that
            // VertexAt finds means nothing yet.
            const Vector2 pos = VertexAt(row, column).XZ();
            int block, vertex;
            Vector3 placed;
            if (!mParent->GetTerrainPos(pos, block, vertex, placed))
                UELogMan::LogMsg("pos: " + pos.ToString());
            // A missing vertex still adds an entry below; skipping it would shift all later
            // heights by one place.
            _CollideHMap.Add(placed.y);
        }
    }
}

Rect UECollideHMap::CutToMap(const Rect& grid) const {
    const auto column = [&](float value) { return Math::Clamp(Math::ToInt(value), 0, NumTotalGridCol); };
    const auto row = [&](float value) { return Math::Clamp(Math::ToInt(value), 0, NumTotalGridRow); };
    return Rect::FromMinMax(column(grid.XMin()), row(grid.YMin()), column(grid.XMax()), row(grid.YMax()));
}

Rect UECollideHMap::GetCellsAround(const Vector3& from, const Vector3& to) const {
    const Vector2 size(NumTotalGridCol, NumTotalGridRow);
    const Vector2 a = ToGrid(from.x, from.z);
    const Vector2 b = ToGrid(to.x, to.z);
    // Limited first, so that a very long segment does not round the rectangle's width.
    const Vector2 low = Vector2::Min(Vector2::Max(Vector2::Min(a, b) - Vector2::One(), {}), size);
    // One of the two added cells is the margin, the other makes up for the floor and the exclusive
    // upper edge. Columns 2.5 to 4.2 give 1 to 6, that is cells 1 to 5. Using `low` as the lower
    // limit keeps the size from going negative.
    const Vector2 high = Vector2::Min(Vector2::Max(Vector2::Max(a, b) + Vector2::One() * 2, low), size);
    return Rect::FromMinMax(std::floor(low.x), std::floor(low.y), std::floor(high.x), std::floor(high.y));
}

bool UECollideHMap::GetFacesOfArea(const Rect& grid, std::span<Vector3> vertices, std::span<int> indices) const {
    const Rect window = CutToMap(grid);
    const int columns = static_cast<int>(window.width);
    const int rows = static_cast<int>(window.height);
    // A window with only one side empty passes and yields a line of vertices without triangles.
    // Since the room for indices is checked before anything is written, the copy below cannot run
    // past the end.
    if (!IsLoaded() || columns < 0 || rows < 0 || (columns == 0 && rows == 0) ||
        std::ssize(indices) < columns * rows * kIndicesPerCell)
        return false;

    int vertex = 0;
    auto nextIndex = indices.begin();
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column, ++vertex) {
            // Triangles still name vertices that were left out, so a caller who draws them needs
            // room for (columns + 1) * (rows + 1).
            if (vertex < std::ssize(vertices))
                vertices[vertex] = VertexAt(static_cast<int>(window.y) + row, static_cast<int>(window.x) + column);
            // Indices count within the window, not the map. In a window 2 cells wide the first
            // cell gives 0, 1, 4 and 0, 4, 3.
            if (row < rows && column < columns)
                nextIndex = std::ranges::copy(CellTriangles(vertex, columns + 1), nextIndex).out;
        }
    }
    return true;
}

bool UECollideHMap::GetFacesOfArea(const Vector3& center, int numgridH, int numgridV, std::span<Vector3> vertices,
                                   std::span<int> indices) const {
    const Vector2 grid = ToGrid(center.x, center.z);
    // An odd size centres on the cell of the point: column 10.4 with 5 cells covers 8 to 12. An
    // even size reaches one cell further to the left and top.
    const Rect window(std::trunc(grid.x) - (numgridH >> 1), std::trunc(grid.y) - (numgridV >> 1), numgridH, numgridV);
    return GetFacesOfArea(window, vertices, indices);
}

bool UECollideHMap::GetFacesOfArea(const Vector3& center, int numgridH, int numgridV, std::span<Vector3> vertices,
                                   List<int>& indices) const {
    // Where the map's edge cuts the window, the unused tail stays 0 and forms triangles without
    // area. A negative count gives an empty list.
    indices.assign(std::max<int64_t>(int64_t{numgridH} * numgridV * kIndicesPerCell, 0), 0);
    return GetFacesOfArea(center, numgridH, numgridV, vertices, std::span<int>(indices));
}

} // namespace RUDavado
