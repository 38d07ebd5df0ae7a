/*
 * Keeps a small pool of cells around the visible window of a scroll view. `Reposition` finds the
 * panel and scroll view, lays the pool out from the start and subscribes `OnMove` to the panel's
 * clip movement. Each move then collects the children again, lets cells jump by the length of the
 * whole pool and culls those out of view. An item's index is not stored but worked out from the
 * cell's position, so positions and `GetRealIndex` must agree. `mCulled` carries the cells
 * switched off here from one move to the next.
 */
#include "ui/list/grid/DlgGridEndless.h"

#include "host/object/Scene.h"
#include "host/text/Numbers.h"
#include "host/toolkit/event/EventCamera.h"
#include "host/toolkit/layout/WidgetBounds.h"
#include "host/toolkit/panel/Panel.h"
#include "host/toolkit/scroll/ScrollView.h"

namespace UEDialog {

void DlgGridEndless::Reposition() {
    SortBasedOnScrollMovement();
    if (mScroll && mPanel)
        mPanel->onClipMoved = {this, &DlgGridEndless::OnMove};
}

void DlgGridEndless::SortBasedOnScrollMovement() {
    if (!CacheScrollView())
        return;
    // This must come before `mCulled` is emptied: with `hideInactive`, a cell that is switched off
    // counts as a child only while it is listed there.
    CacheAllChildren();
    // Their new places may be in view; the next move culls afresh.
    for (const Handle<Transform>& cell : std::exchange(mCulled, {})) {
        if (cell)
            cell->OwnObject().SetActive(true);
    }
    ResetChildPositions(0, true);
}

bool DlgGridEndless::CacheScrollView() {
    mPanel = GetComponentInParent<Panel>(true);
    mScroll = mPanel ? mPanel->GetComponent<ScrollView>() : nullptr;
    if (!mScroll || mScroll->movement == ScrollView::Movement::Unrestricted)
        return false;
    // Any movement left other than horizontal is treated as vertical.
    mHorizontal = mScroll->movement == ScrollView::Movement::Horizontal;
    return true;
}

void DlgGridEndless::CacheAllChildren() {
    // Forgets cells that were destroyed, switched on again or moved to another parent, so that the
    // list names just those still hidden by culling.
    mCulled.RemoveAll([this](const Handle<Transform>& cell) {
        return !cell || cell->OwnObject().ActiveSelf() || cell->ParentPointer() != &OwnTransform();
    });
    mChildren.Clear();
    for (Transform* child : OwnTransform().ChildPointers()) {
        // Without the last test, culled cells would drop out of the pool, which would shorten it
        // and keep them from coming back.
        if (!hideInactive || child->OwnObject().ActiveInHierarchy() || mCulled.Contains(child))
            mChildren.Add(child);
    }
}

void DlgGridEndless::OnMove() {
    CacheAllChildren();
    WrapContent();
}

void DlgGridEndless::UpdateItem(const Handle<Transform>& child, int index, bool isScroll) {
    if (onInitializeItem)
        onInitializeItem(child->GetSceneObject(), index, GetRealIndex(child->LocalPosition(), child), isScroll);
}

bool DlgGridEndless::NeedUpdateItem(int realIndex) const {
    return minIndex == maxIndex || (minIndex <= realIndex && realIndex <= maxIndex);
}

// Rounds the position to whole cells, then counts along the scroll direction. Scrolling vertically
// with `maxPerLine` 3 and cells of 200 by 200, (400, -400) is column 2 of row 2 and gives 8, while
// (0, 200) lies one row above the start and gives -3.
int DlgGridEndless::GetRealIndex(const Vector3& localPosition, const Handle<Transform>& cell) const {
    const Vector2 size = GetCellSize(cell);
    const Vector3 position =
        localPosition - (centerAlign ? CalculatePositionOffset(size, mChildren.Count()) : Vector3());
    const double column = size.x != 0 ? Math::Round(position.x / size.x) : 0;
    const double row = size.y != 0 ? -Math::Round(position.y / size.y) : 0;
    return Math::ToInt(mHorizontal ? maxPerLine * column + row : maxPerLine * row + column);
}

void DlgGridEndless::WrapContent() {
    if (!mPanel || !mScroll)
        return;
    const Window window = VisibleWindow();
    const int axis = ScrollAxis();
    const int count = mChildren.Count();
    bool allWithinRange = true;
    // `UpdateItem` runs foreign code that may shrink or extend the list, so both counts limit the
    // loop, and `cell` is tested again after the call.
    for (int i = 0; i < count && i < mChildren.Count(); ++i) {
        const Handle<Transform> cell = mChildren[i];
        if (!cell)
            continue;
        const float size = GetCellSize(cell)[axis];
        const float length = PoolLength(size);
        Vector3 position = cell->LocalPosition();
        float distance = position[axis] - window.Center();
        // Four lines of 200 make a pool of 800, so a cell at 450 from the centre jumps to -350.
        // Just one of the two limits is inclusive: a cell at -400 jumps to 400 and stays there,
        // instead of jumping back on the next call.
        if (distance <= -length / 2 || distance > length / 2) {
            position[axis] += distance > 0 ? -length : length;
            // A refused cell stays where it is, but is culled by the place that it was refused.
            distance = position[axis] - window.Center();
            const int realIndex = GetRealIndex(position, cell);
            if (NeedUpdateItem(realIndex)) {
                cell->LocalPosition(position);
                UpdateItem(cell, i, true);
            } else {
                allWithinRange = false;
            }
            // A cell whose name already gives the item after `maxIndex` is reported again, and
            // this clears the refusals noted so far in the pass.
            if (cell && realIndex > maxIndex && ShowsItemPastTheEnd(cell)) {
                UpdateItem(cell, i, true);
                allWithinRange = true;
            }
        }
        if (cell)
            Cull(cell, distance, size, window);
    }
    // A refused jump means that an end of the list is near, so the scroll view is held to its
    // content. Otherwise it may scroll on.
    FinishWrap(!allWithinRange || canShowAllCell);
}

bool DlgGridEndless::ShowsItemPastTheEnd(const Handle<Transform>& cell) const {
    // A recycled cell is named "<slot>_<real index>_<source name>".
    std::string_view name = cell->Name();
    const size_t separator = name.find('_');
    if (separator == std::string_view::npos)
        return false;
    name.remove_prefix(separator + 1);
    const std::optional<int> shown = Text::ParseInt(name.substr(0, name.find('_')));
    // The sum is taken in 64 bits, so the greatest `maxIndex` does not overflow. With `maxIndex`
    // 9, the name "2_10_Item" matches.
    return shown && *shown == int64_t{maxIndex} + 1;
}

DlgGridEndless::Window DlgGridEndless::VisibleWindow() const {
    const Corners corners =
        TransformCorners(WidgetBounds::Between(mPanel->OwnTransform(), &OwnTransform()), mPanel->LocalCorners());
    return {corners[0][ScrollAxis()], corners[2][ScrollAxis()]};
}

float DlgGridEndless::PoolLength(float cellSize) const {
    // A partly filled line counts in full: 10 children with `maxPerLine` 3 make 4 lines. Zero
    // means a single line.
    const int lines = maxPerLine != 0 ? Math::CeilToInt(static_cast<double>(mChildren.Count()) / maxPerLine) : 1;
    return static_cast<float>(lines) * cellSize;
}

void DlgGridEndless::Cull(const Handle<Transform>& cell, float distance, float cellSize, const Window& window) {
    if (!cullContent || !cell || !mPanel || EventCamera::IsPressed(cell->GetSceneObject()))
        return;
    const float place = distance + mPanel->ClipOffset()[ScrollAxis()] - OwnTransform().LocalPosition()[ScrollAxis()];
    // One cell size of margin on each side switches a cell on before it scrolls into view. For a
    // window from -300 to 300 and cells of 200, places between -500 and 500 count as in view.
    const bool inView = window.min - cellSize < place && place < window.max + cellSize;
    // This must be tested before the switch below, and a cell that is already off is not listed
    // again.
    if (!inView && cell->OwnObject().ActiveSelf())
        mCulled.Add(cell);
    cell->OwnObject().SetActive(inView);
}

void DlgGridEndless::FinishWrap(bool restrict) {
    if (!mScroll)
        return;
    mScroll->restrictWithinPanel = restrict;
    mScroll->InvalidateBounds();
}

} // namespace UEDialog
