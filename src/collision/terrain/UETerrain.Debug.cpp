/*
 * Draws the collision grid around a position as debug lines, one for each row and column of grid
 * lines on the map. A new position throws away the whole set in _LineData and builds it again, and
 * Update then has to run for the lines to be updated. All lines share the settings in the lazily
 * made debug parameters.
 */
#include "collision/terrain/UETerrain.h"
#include "collision/terrain/UETerrainDebugParam.h"
#include "render/debug/UEDebugMeshRender.h"

namespace RUDavado {

const Ref<UETerrainDebugParam>& UETerrain::DebugParam() {
    if (!_DebugParam)
        _DebugParam = New<UETerrainDebugParam>();
    return _DebugParam;
}

void UETerrain::DebugColliderLine(bool debug, const Vector3& pos) {
    if (debug) {
        DebugDrawColliderLine(pos, DebugParam()->Size);
        return;
    }
    DebugDestroyColliderLine(true);
    // Without this, switching on again at the same spot would count as unchanged and draw nothing.
    DebugParam()->_DebugOldPos = {};
}

void UETerrain::DebugDrawColliderLine(const Vector3& pos, float size) {
    if (pos.Equals(DebugParam()->_DebugOldPos))
        return;
    DebugParam()->_DebugOldPos = pos;
    DebugDestroyColliderLine(true);

    List<float> xs = GridLines(std::floor((pos.x - size) / mGridSize), 2 * size);
    List<float> zs = GridLines(std::floor((pos.z - size) / mGridSize), 2 * size);
    xs.RemoveAll([&](float x) { return !IsXPosValid(x); });
    zs.RemoveAll([&](float z) { return !IsZPosValid(z); });
    const auto extend = [&](UEDebugRender& line, float x, float z) {
        // Points for which the height list has no entry are left out, so a line may be shorter
        // than its row.
        if (const std::optional<float> height = _CollideMap->GetCellCornerHeight(x, z))
            line.PosList.Add({x, *height, z});
    };
    for (const float z : zs) {
        // The count is one past the last line, which makes GetColTempData append a new one.
        const Ref<UEDebugMeshRender> row = GetColTempData(_LineData.Count());
        for (const float x : xs)
            extend(*row, x, z);
    }
    for (const float x : xs) {
        const Ref<UEDebugMeshRender> column = GetColTempData(_LineData.Count());
        for (const float z : zs)
            extend(*column, x, z);
    }
}

void UETerrain::DebugDestroyColliderLine(bool bdestroy) {
    if (!bdestroy)
        return;
    for (const Ref<UEDebugMeshRender>& line : std::exchange(_LineData, {}))
        line->Destroy();
}

Ref<UEDebugMeshRender> UETerrain::GetColTempData(int index) {
    // A negative index gives null. One beyond the end appends a single line, whatever the gap.
    if (index < _LineData.Count())
        return index < 0 ? nullptr : _LineData[index];
    const auto line = New<UEDebugMeshRender>();
    line->Param = DebugParam();
    line->Color = line->Param->Color;
    line->Width = line->Param->Width;
    line->CreateLineRender();
    _LineData.Add(line);
    return line;
}

void UETerrain::Update() {
    for (int i = 0; i < _LineData.Count(); ++i)
        _LineData[i]->Update();
}

} // namespace RUDavado
