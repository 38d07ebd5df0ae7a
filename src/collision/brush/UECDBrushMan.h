#pragma once

#include "collision/geometry/AABB.h"

namespace RUDavado {

class BrushTraceInfo;
class CDBrush;
class UECollide;

/// The brushes whose centres lie over one square of the ground.
class UECDBrushCell : public Object {
public:
    /// Around the brushes, which may reach beyond the square.
    RUDavado::AABB AABB;
    List<Ref<CDBrush>> LstCDBrush;
    /// It lies inside the window.
    bool Used = false;

    void RebuildAABB();
};

/// An index of brushes for worlds too large for one tree: only a window of cells around a moving centre is live, and
/// traces do not see the brushes outside it. Collision objects own the brushes. Main thread only.
class UECDBrushMan : public Object {
public:
    UECDBrushMan();

    /// The cell size is in metres; rows run along z and columns along x.
    bool Init(int cellsize, int numcellrow, int numcellcol);
    void Release();

    /// Its brushes are filed at the next `UpdateCenter`.
    bool AddCollide(const Ref<UECollide>& collide);
    bool RemoveCollide(const Ref<UECollide>& collide);
    /// False when the brush's cell is not live.
    bool AddCDBrush(const Ref<CDBrush>& brush);

    /// Moves the window, and files the brushes that wait for it.
    bool UpdateCenter(const Vector3& center);
    /// Only moves the window. `bchanged` tells whether it has taken in a new cell.
    bool UpdateCell(const Vector3& center, Out<bool> bchanged);

    /// Truncates towards zero, so cell 0 is twice as wide as the others.
    void GetCellPos(const Vector3& center, Out<int16_t> x, Out<int16_t> z) const;
    uint32_t GetKey(const Vector3& center) const;
    static uint32_t GetKey(int16_t x, int16_t z);
    Ref<UECDBrushCell> GetCell(uint32_t key) const;

    /// Leaves the nearest hit in the record.
    bool TraceCDBrush(BrushTraceInfo& info) const;
    /// A miss leaves the three results alone.
    bool RayTrace(const Vector3& start, const Vector3& delta, Out<Vector3> hitpos, Out<float> pfraction,
                  Out<Vector3> normal);

private:
    static constexpr int kNoCenter = -9999;

    List<uint32_t> KeysOfWindow() const;
    /// An empty cell: one that has left the window, whose brushes go outside, or else a new one.
    Ref<UECDBrushCell> TakeFreeCell();
    void FileOrLeaveOutside(const Ref<CDBrush>& brush);

    int _CellSize = 0;
    int _NumCellRow = 0;
    int _NumCellCol = 0;
    // In cells.
    int _CenterX = 0;
    int _CenterZ = 0;
    List<Ref<UECollide>> _LstUnProcessedCollide;
    OrderedMap<uint32_t, Ref<UECDBrushCell>> _MapCDBrushCell;
    List<Ref<CDBrush>> _LstOutSideCDBrush;
    Ref<BrushTraceInfo> mLocalBruTrcInfo;
};

} // namespace RUDavado
