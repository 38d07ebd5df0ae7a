/*
 * Sorts brushes into square cells over x and z, kept for a window round a moving centre, and
 * traces against them. AddCollide only queues; UpdateCenter moves the window, files the queued
 * brushes and brings back earlier ones that the window now covers. A brush belongs to the one cell
 * that holds the centre of its box, or else waits in the outside list. Traces look at filed
 * brushes alone, so a new collide cannot be hit before the next UpdateCenter.
 */
#include "collision/brush/UECDBrushMan.h"

#include "collision/brush/BrushTraceInfo.h"
#include "collision/brush/CDBrush.h"
#include "collision/brush/ConvexData.h"
#include "collision/brush/UECollide.h"
#include "collision/geometry/UECollisionUtil.h"

namespace RUDavado {
namespace {

bool Reaches(const BrushTraceInfo& info, const AABB& box) {
    if (!info.IsPoint)
        return UECollisionUtil::AABBAABBOverlap(box.Center(), box.Extents(), info.Bound.Center(), info.Bound.Extents());
    Vector3 point, normal;
    float fraction;
    return UECollisionUtil::RayToAABB3(info.Start, info.Delta, box.Mins(), box.Maxs(), point, fraction, normal);
}

} // namespace

void UECDBrushCell::RebuildAABB() {
    // Merging only ever grows a box, so after a removal it is built anew from the brushes that are
    // left.
    AABB.Clear();
    for (const Ref<CDBrush>& brush : LstCDBrush)
        AABB.Merge(brush->BoundAABB);
}

UECDBrushMan::UECDBrushMan() : mLocalBruTrcInfo(New<BrushTraceInfo>()) {}

bool UECDBrushMan::Init(int cellsize, int numcellrow, int numcellcol) {
    Release();
    _CellSize = cellsize;
    _NumCellRow = numcellrow;
    _NumCellCol = numcellcol;
    // Release has emptied the map. With the old centre kept, an UpdateCell in the same cell would
    // return early and create no cells.
    _CenterX = kNoCenter;
    _CenterZ = kNoCenter;
    return true;
}

void UECDBrushMan::Release() {
    _LstUnProcessedCollide.Clear();
    _MapCDBrushCell.Clear();
    _LstOutSideCDBrush.Clear();
}

bool UECDBrushMan::AddCollide(const Ref<UECollide>& collide) {
    if (!collide)
        return false;
    _LstUnProcessedCollide.Add(collide);
    return true;
}

bool UECDBrushMan::RemoveCollide(const Ref<UECollide>& collide) {
    if (!collide)
        return false;
    // While a collide is still queued none of its brushes has been filed, so there is nothing more
    // to undo.
    if (_LstUnProcessedCollide.Remove(collide))
        return true;
    List<Ref<UECDBrushCell>> changed;
    for (const Ref<CDBrush>& brush : collide->LstBrush) {
        if (!brush)
            continue;
        // The cell is found from the box's centre, as it was at filing, so a brush's BoundAABB
        // must not change while it is held here.
        const Ref<UECDBrushCell> cell = GetCell(GetKey(brush->BoundAABB.Center()));
        if (!cell)
            _LstOutSideCDBrush.Remove(brush);
        else if (cell->LstCDBrush.Remove(brush) && !changed.Contains(cell))
            changed.Add(cell);
    }
    // Collected first, so that a cell that loses several brushes is rebuilt once.
    for (const Ref<UECDBrushCell>& cell : changed)
        cell->RebuildAABB();
    return true;
}

bool UECDBrushMan::AddCDBrush(const Ref<CDBrush>& brush) {
    if (!brush)
        return false;
    const Ref<UECDBrushCell> cell = GetCell(GetKey(brush->BoundAABB.Center()));
    if (!cell || !cell->Used)
        return false;
    cell->LstCDBrush.Add(brush);
    cell->AABB.Merge(brush->BoundAABB);
    return true;
}

void UECDBrushMan::FileOrLeaveOutside(const Ref<CDBrush>& brush) {
    if (!AddCDBrush(brush))
        _LstOutSideCDBrush.Add(brush);
}

bool UECDBrushMan::UpdateCenter(const Vector3& center) {
    // Counted before UpdateCell, which may append the brushes of cells that have left the window.
    const int outsideBefore = _LstOutSideCDBrush.Count();
    bool changed;
    if (!UpdateCell(center, changed))
        return false;

    for (const Ref<UECollide>& collide : _LstUnProcessedCollide) {
        for (const Ref<CDBrush>& brush : collide->LstBrush) {
            if (brush)
                FileOrLeaveOutside(brush);
        }
    }
    _LstUnProcessedCollide.Clear();

    if (changed) {
        // Only the first `outsideBefore` entries can have gained a cell. The rest come from cells
        // just retired, or were tried against the new window a moment ago. With 5 waiting, 2
        // retired and 1 new, indices 0 to 4 are tried and 5 to 7 go straight back.
        const List<Ref<CDBrush>> outside = std::exchange(_LstOutSideCDBrush, {});
        for (int i = 0; i < outside.Count(); ++i) {
            if (i >= outsideBefore || !AddCDBrush(outside[i]))
                _LstOutSideCDBrush.Add(outside[i]);
        }
    }
    return true;
}

bool UECDBrushMan::UpdateCell(const Vector3& center, Out<bool> bchanged) {
    bchanged = false;
    int16_t x, z;
    GetCellPos(center, x, z);
    if (x == _CenterX && z == _CenterZ)
        return true;
    _CenterX = x;
    _CenterZ = z;

    const List<uint32_t> window = KeysOfWindow();
    // The cells to keep are marked before any new one is taken; otherwise TakeFreeCell could hand
    // over a cell that the window still needs.
    for (auto& [key, cell] : _MapCDBrushCell)
        cell->Used = false;
    for (const uint32_t key : window) {
        if (const Ref<UECDBrushCell> cell = GetCell(key))
            cell->Used = true;
    }
    for (const uint32_t key : window) {
        if (_MapCDBrushCell.Contains(key))
            continue;
        const Ref<UECDBrushCell> cell = TakeFreeCell();
        cell->Used = true;
        _MapCDBrushCell[key] = cell;
        bchanged = true;
    }
    return true;
}

List<uint32_t> UECDBrushMan::KeysOfWindow() const {
    // Three columns round centre 5 cover 4, 5 and 6. An even count leans to the low side: four
    // columns cover 3 to 6.
    const int firstX = _CenterX - _NumCellCol / 2;
    const int firstZ = _CenterZ - _NumCellRow / 2;
    List<uint32_t> keys;
    for (int z = firstZ; z < firstZ + _NumCellRow; ++z) {
        for (int x = firstX; x < firstX + _NumCellCol; ++x)
            keys.Add(GetKey(static_cast<int16_t>(x), static_cast<int16_t>(z)));
    }
    return keys;
}

// Reuses a cell that has left the window, moving its brushes to the outside list and clearing its
// box. A new cell is made only when no unused one is left, as for the first window.
Ref<UECDBrushCell> UECDBrushMan::TakeFreeCell() {
    const auto left = std::ranges::find_if(_MapCDBrushCell, [](const auto& entry) { return !entry.second->Used; });
    if (left == _MapCDBrushCell.end())
        return New<UECDBrushCell>();
    const auto [key, cell] = *left;
    _MapCDBrushCell.Remove(key);
    _LstOutSideCDBrush.AddRange(std::exchange(cell->LstCDBrush, {}));
    cell->AABB.Clear();
    return cell;
}

// Truncation drops the fraction: with a cell size of 10, x = -5 and x = 5 both give column 0, and
// x = -15 gives -1. Filing, removal and the window all go through here, so they agree. The cell
// size must not be zero.
void UECDBrushMan::GetCellPos(const Vector3& center, Out<int16_t> x, Out<int16_t> z) const {
    x = Math::Truncate<int16_t>(center.x / static_cast<float>(_CellSize));
    z = Math::Truncate<int16_t>(center.z / static_cast<float>(_CellSize));
}

uint32_t UECDBrushMan::GetKey(const Vector3& center) const {
    int16_t x, z;
    GetCellPos(center, x, z);
    return GetKey(x, z);
}

uint32_t UECDBrushMan::GetKey(int16_t x, int16_t z) {
    // The casts to 16 unsigned bits keep a negative x from spilling into z's half. x = -1 and z =
    // 2 give 0x0002FFFF.
    return uint32_t{static_cast<uint16_t>(z)} << 16 | static_cast<uint16_t>(x);
}

Ref<UECDBrushCell> UECDBrushMan::GetCell(uint32_t key) const {
    return _MapCDBrushCell.ValueOr(key);
}

bool UECDBrushMan::TraceCDBrush(BrushTraceInfo& info) const {
    NearestBrushHit nearest;
    for (const auto& [key, cell] : _MapCDBrushCell) {
        // The test uses the merged box of the brushes and not the grid square, since a brush is
        // filed by its centre and may reach far beyond its cell.
        if (!cell->Used || cell->LstCDBrush.empty() || !Reaches(info, cell->AABB))
            continue;
        for (const Ref<CDBrush>& brush : cell->LstCDBrush) {
            // When Offer returns true the search ends at once, with the remaining brushes and
            // cells untried.
            if (brush->Trace(info) && nearest.Offer(info))
                return nearest.WriteBack(info);
        }
    }
    return nearest.WriteBack(info);
}

bool UECDBrushMan::RayTrace(const Vector3& start, const Vector3& delta, Out<Vector3> hitpos, Out<float> pfraction,
                            Out<Vector3> normal) {
    // The trace record is shared by all calls on this manager, and Init sets it up anew for each
    // ray.
    BrushTraceInfo& ray = *mLocalBruTrcInfo;
    ray.Init(start, delta, {}, ConvexData::CHFLAG_SKIP_RAYTRACE, true);
    if (!TraceCDBrush(ray))
        return false;
    // Fraction is the part of `delta` covered before the hit: a delta of (0, -10, 0) and a
    // fraction of 0.25 put the hit 2.5 below the start. On a miss the three results are not
    // written.
    hitpos = start + delta * ray.Fraction;
    pfraction = ray.Fraction;
    normal = ray.ClipPlane->Normal();
    return true;
}

} // namespace RUDavado
