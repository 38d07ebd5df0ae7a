/*
 * Recycles cells whose sizes differ, by measuring them instead of using a fixed cell size. The
 * first layout stacks the children in bands, and each later move wraps either columns or rows,
 * depending on the scroll axis. Columns jump by a pool length based on their own width and respect
 * the item range, while rows jump by the summed heights and are not checked against it.
 */
#include "ui/list/grid/DlgGridRecycleFitContent.h"

#include "host/object/Scene.h"

namespace UEDialog {

void DlgGridRecycleFitContent::ResetChildPositions(int firstChildIndex, bool refresh) {
    // An empty list or an index outside it leaves the layout as it is.
    if (!mChildren.HasIndex(firstChildIndex))
        return;
    List<Handle<Transform>> stacked(mChildren.begin() + firstChildIndex, mChildren.end());
    stacked.RemoveAll([](const Handle<Transform>& child) { return !child; });
    RepositionVariableSize(stacked, {}, false);
}

Vector2 DlgGridRecycleFitContent::GetCellSize(const Handle<Transform>& child) const {
    // `GetVariableSize` answers half the size.
    return GetVariableSize(child, false) * 2;
}

void DlgGridRecycleFitContent::WrapContent() {
    if (!mPanel || !mScroll)
        return;
    if (mHorizontal) {
        FinishWrap(!WrapColumns(VisibleWindow()));
    } else {
        WrapRows(VisibleWindow());
        FinishWrap(false);
    }
}

bool DlgGridRecycleFitContent::WrapColumns(const Window& window) {
    bool allWithinRange = true;
    for (int i = 0; i < mChildren.Count(); ++i) {
        const Handle<Transform> cell = mChildren[i];
        if (!cell)
            continue;
        const float width = GetCellWidth(cell);
        const float length = PoolLength(width);
        Vector3 position = cell->LocalPosition();
        if (const float distance = position.x - window.Center(); std::abs(distance) > length / 2) {
            position.x += distance > 0 ? -length : length;
            // The qualified call bypasses the override of `DlgGridRecycle`, so equal limits mean
            // no limit here.
            if (DlgGridEndless::NeedUpdateItem(GetRealIndex(position, cell))) {
                cell->LocalPosition(position);
                UpdateItem(cell, i, true);
            } else {
                allWithinRange = false;
            }
        }
        if (cell)
            Cull(cell, cell->LocalPosition().x - window.Center(), width, window);
    }
    return allWithinRange;
}

void DlgGridRecycleFitContent::WrapRows(const Window& window) {
    float total = 0;
    for (const Handle<Transform>& cell : mChildren)
        total += GetCellHeight(cell);

    for (int i = 0; i < mChildren.Count(); ++i) {
        const Handle<Transform> cell = mChildren[i];
        if (!cell)
            continue;
        const float height = GetCellHeight(cell);
        Vector3 position = cell->LocalPosition();
        const float distance = position.y - window.Center();
        // True once the row lies wholly outside the window: with a window 600 high and a row of
        // 100, beyond 350 from the centre.
        if (std::abs(distance) > (height + window.max - window.min) / 2) {
            // It is refilled first, since how far it jumps depends on its new height.
            UpdateItem(cell, i, true);
            if (!cell)
                continue;
            const float growth = GetCellHeight(cell) - height;
            // Half the growth keeps the row's edge flush with the stack. With a total of 800 and a
            // row growing from 100 to 140, the jump is 820.
            position.y -= Math::Sign(distance) * (total + growth / 2);
            cell->LocalPosition(position);
            // The next row to jump must clear the new height as well.
            total += growth;
        }
        Cull(cell, position.y - window.Center(), height, window);
    }
}

} // namespace UEDialog
