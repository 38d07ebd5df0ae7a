/*
 * Moves the content to a cell or a relative position, and tells what part of it is visible.
 * `ScrollToCell` chooses the edge and the target point, `AlignItem` reports the item and
 * `mCenterOnPosition` makes the move, with a spring strength that has to be set beforehand. The
 * target points come from the panel's world corners and the cell size. Items and live cells share
 * their numbers here; the virtual index methods let a derived view map them differently. Drag
 * events end in the registered callbacks, after an automatic alignment if that is on.
 */
#include "ui/list/view/DlgScrollView.h"

#include "core/UELogMan.h"
#include "host/object/Scene.h"
#include "host/toolkit/control/ProgressBar.h"
#include "host/toolkit/panel/Panel.h"
#include "host/toolkit/scroll/ScrollView.h"
#include "ui/list/cell/DlgCellSetting.h"
#include "ui/list/grid/UICenterOnPosition.h"

namespace UEDialog {

void DlgScrollView::ScrollToCell(int index, bool withAnim) {
    // Also keeps the division by `_rowCount` below from meeting a zero.
    if (_rowCount < 1 || !mCenterOnPosition)
        return;
    ChangeCellCountPerRow();
    // All lines fit into the view, so there is nothing to scroll.
    if (GetMaxPerRow() >= mCellPerRow)
        return;
    Vector2 first, last;
    GetCellPos(first, last);
    SetSpringFor(withAnim);

    if (index / _rowCount < mCellPerRow - GetMaxPerRow())
        return AlignItem(index, first, withAnim);
    // In the last page a cell that is wholly visible causes no move. The look-up passes `refresh`
    // as false, since this is only a test; `AlignItem` passes true.
    const Handle<DlgCellSetting> cell = GetCell(HandleIndex(index, withAnim, false));
    if (!cell || !cell->IsVisibleInView())
        AlignItem(mCellCount - 1, last, withAnim);
}

void DlgScrollView::AlignItem(int index, const Vector2& worldPosition, bool withAnim) {
    const Handle<DlgCellSetting> cell = GetCell(HandleIndex(index, withAnim, true));
    if (!cell)
        return;
    // The callback gets the item's index as the caller gave it, not the mapped one from
    // `HandleIndex`.
    FinishAutoAlign(index);
    // Tested again, because the callback just run may have destroyed the cell.
    if (cell)
        CenterOnCell(cell->GetTransform(), Vector3(worldPosition), withAnim);
}

// An index outside the list is logged and changes neither position nor selection. The scroll comes
// first, so that a recycling view can deal the item to a live cell before it is selected.
void DlgScrollView::SelectAndScrollToCell(int index, bool withAnim, bool invokeCallback) {
    if (!mHasCellList || index < 0 || index >= mCellCount) {
        return UELogMan::LogError("_cellList == null || nIndex < 0 || nIndex >= mCellCount , index = " +
                                  std::to_string(index));
    }
    ScrollToCell(index, withAnim);
    SelectCell(index, invokeCallback, true);
}

void DlgScrollView::ScrollToTop(bool withAnim) {
    if (withAnim)
        SelectAndScrollToCell(0, true, true);
    else
        SetToPos(0);
}

// With animation, a count of 0 leads to index -1, which `SelectAndScrollToCell` logs and drops.
void DlgScrollView::ScrollToBottom(bool withAnim) {
    if (withAnim)
        SelectAndScrollToCell(GetLogicCellCount() - 1, true, true);
    else
        SetToPos(1);
}

// Picks the cell closest to the leading edge and keeps its real index for `GetLatestCenterIndex`,
// then scrolls to it with animation. Near the end of the list `ScrollToCell` may align the last
// cell instead.
void DlgScrollView::RecenterCell() {
    if (!mCenterOnPosition)
        return;
    Vector2 first, last;
    GetCellPos(first, last);
    mLatestScrollIndex = ObjIndexToRealIndex(mCenterOnPosition->GetClosestToPos(Vector3(first)));
    ScrollToCell(mLatestScrollIndex, true);
}

void DlgScrollView::SetToPos(float pos) {
    // NaN counts as the start, and values outside 0 to 1 go to the nearer end: -0.5 becomes 0 and
    // 1.5 becomes 1.
    pos = std::isnan(pos) ? 0 : Math::Clamp01(pos);
    for (const Handle<ProgressBar>& bar : {_hScrollBar, _vScrollBar}) {
        if (bar)
            bar->SetValue(pos, false);
    }
    if (!_scrollView)
        return;
    // The cells may have changed since the bounds were last measured, and the drag amount is
    // relative to them.
    _scrollView->InvalidateBounds();
    // A bar always runs downwards. Without one, content that grows upwards starts at its bottom.
    _scrollView->SetDragAmount(pos, _isUpForward && !_vScrollBar ? 1 - pos : pos);
}

void DlgScrollView::SetProgress(float progress) {
    SetToPos(progress);
}

// Read from the bar of the scroll direction. Without that bar it is 0 wherever the content stands,
// so `UpdateInternal` then treats the view as being at its start.
float DlgScrollView::GetProgress() const {
    const Handle<ProgressBar>& bar = IsVertical() ? _vScrollBar : _hScrollBar;
    return bar ? bar->Value() : 0;
}

int DlgScrollView::HandleIndex(int index, bool withAnim, bool refresh) {
    return index;
}

// The spring strength is not set here, so callers run `SetSpringFor` first. `withAnim` matters
// only to overrides.
void DlgScrollView::CenterOnCell(const Handle<Transform>& target, const Vector3& worldPosition, bool withAnim) {
    if (mCenterOnPosition)
        mCenterOnPosition->CenterOn(target, worldPosition);
}

// A scroll without animation is a spring too, just a very strong one, so both kinds take the same
// path.
void DlgScrollView::SetSpringFor(bool withAnim) {
    if (mCenterOnPosition)
        mCenterOnPosition->springStrength = withAnim ? _scrollSpeed : MAX_SCROLL_SPEED;
}

void DlgScrollView::SpringCellOnto(int objIndex, const Vector3& worldPosition, bool withAnim) {
    if (const Handle<DlgCellSetting> cell = GetCell(objIndex)) {
        SetSpringFor(withAnim);
        CenterOnCell(cell->GetTransform(), worldPosition, withAnim);
    }
}

void DlgScrollView::SelectCellNearestTo(const Vector3& worldPosition) {
    if (mCenterOnPosition)
        SelectCell(mCenterOnPosition->GetClosestToPos(worldPosition), true, false);
}

void DlgScrollView::FinishAutoAlign(int autoAlignRealIndex) {
    mOnAutoAlignFinishCallback(autoAlignRealIndex);
}

void DlgScrollView::OnCenterFinished() {}

int DlgScrollView::ObjIndexToRealIndex(int objIndex) const {
    return objIndex;
}

int DlgScrollView::RealIndexToObjIndex(int realIndex) const {
    return realIndex;
}

void DlgScrollView::ChangeCellEdgePos(Out<Vector3> left, Out<Vector3> right, Out<Vector3> top,
                                      Out<Vector3> bottom) const {
    left = right = top = bottom = {};
    if (!_scrollView || !mScrollViewPanel)
        return;
    const Rect view = EnclosingRect(mScrollViewPanel->WorldCorners());
    const Vector2 center = view.Center();
    // Half a cell in world units, by which each point is moved inwards from its edge. With cells
    // 100 wide, a ratio of 0.01 and a view from -1 to 1, the left centre is at -0.5 and the right
    // one at 0.5. The ratio is taken along x and used for both axes, so the view needs a uniform
    // scale.
    const Vector2 half = _cellSize * (GetLocalToWorldRatio() / 2);
    left = {view.x + half.x, center.y, 0};
    right = {view.XMax() - half.x, center.y, 0};
    top = {center.x, view.YMax() - half.y, 0};
    bottom = {center.x, view.y + half.y, 0};
}

void DlgScrollView::GetCellPos(Out<Vector2> cellPosFirst, Out<Vector2> cellPosLast) const {
    Vector3 left, right, top, bottom;
    ChangeCellEdgePos(left, right, top, bottom);
    cellPosFirst = (IsVertical() ? top : left).XY();
    cellPosLast = (IsVertical() ? bottom : right).XY();
}

float DlgScrollView::CellsAlong(float length) const {
    const float cell = _cellSize[ScrollAxis()];
    return cell > 0 ? length / cell : 0;
}

int DlgScrollView::LineCount() const {
    // The cast avoids an integer division, which would lose a line that is only partly filled: 7
    // cells in lines of 3 need 3 lines, not 2.
    return _rowCount >= 1 ? Math::CeilToInt(static_cast<double>(mCellCount) / _rowCount) : 0;
}

int DlgScrollView::GetMaxPerRow() const {
    return mCellMaxPerRow;
}

// Rounded up, so a line that is cut off counts: a view of 250 with cells of 100 gives 3.
int DlgScrollView::GetCanShowCellPerRow() const {
    return Math::CeilToInt(CellsAlong(_viewSize[ScrollAxis()]));
}

Vector2 DlgScrollView::GetViewCenter() const {
    return mScrollViewPanel ? mScrollViewPanel->ClipOffset() : Vector2();
}

// The clip offset moves the region along with the scrolling. With the centre at 0, an offset of
// (0, -100) and a size of (200, 300), the corners run from (-100, -250) to (100, 50). These are
// local; the transform of the view's parent takes them to the world.
std::array<Vector2, 4> DlgScrollView::GetViewCorners(bool isLocal) const {
    const Corners local = CornersOf({_viewCenter + GetViewCenter() - _viewSize / 2, _viewSize});
    const Handle<Transform> space = isLocal ? nullptr : mViewParent();
    std::array<Vector2, 4> corners;
    for (size_t i = 0; i < corners.size(); ++i)
        corners[i] = (space ? space->TransformPoint(local[i]) : local[i]).XY();
    return corners;
}

// Compares with the bottom-left and top-right corners only, so it expects a view that is not
// rotated. The small margin lets a point on the edge pass despite rounding.
bool DlgScrollView::IsPointVisibleInView(const Vector2& point, bool isLocal) const {
    const std::array<Vector2, 4> corners = GetViewCorners(isLocal);
    return point.x >= corners[0].x - VIEW_RECT_DIFF && point.x <= corners[2].x + VIEW_RECT_DIFF &&
           point.y >= corners[0].y - VIEW_RECT_DIFF && point.y <= corners[2].y + VIEW_RECT_DIFF;
}

bool DlgScrollView::IsCellVisibleInView(const Handle<DlgCellSetting>& cell) const {
    return cell && std::ranges::all_of(cell->GetCorners(false),
                                       [this](const Vector2& corner) { return IsPointVisibleInView(corner, false); });
}

Vector4 DlgScrollView::GetClipRange() const {
    return {_viewCenter.x, _viewCenter.y, _viewSize.x, _viewSize.y};
}

// World units per local unit, from the top edge of the panel: 2 world units over a `_viewSize.x`
// of 200 give 0.01. A zero width returns 0 instead of dividing by it.
float DlgScrollView::GetLocalToWorldRatio() const {
    if (!_scrollView || !mScrollViewPanel || _viewSize.x == 0)
        return 0;
    const Corners corners = mScrollViewPanel->WorldCorners();
    return (corners[2].x - corners[1].x) / _viewSize.x;
}

// Without a scroll view this is false, so the content counts as not fitting.
bool DlgScrollView::IsFitContent() const {
    return _scrollView && !(IsVertical() ? _scrollView->ShouldMoveVertically() : _scrollView->ShouldMoveHorizontally());
}

void DlgScrollView::UpdateInternal() {
    DlgGridView::UpdateInternal();
    if (!_isShowScrollTip)
        return;
    // Both tips can show together: at 0.5 content lies on either side. At 0.02 only the tail tip
    // shows, at 0.98 only the head tip.
    const bool scrolls = !IsFitContent();
    const float progress = GetProgress();
    ShowScrollTip(scrolls && progress < SCROLL_TIP_PROGRESS, false);
    ShowScrollTip(scrolls && progress > SCROLL_TIP_PROGRESS_HEAD, true);
}

void DlgScrollView::ShowScrollTip(bool isShow, bool isHead) {
    if (const Handle<SceneObject> tip = isHead ? _scrollTipObjHead : _scrollTipObj)
        tip->SetActive(isShow);
}

void DlgScrollView::SetOnDragStartedCallback(const Delegate<void()>& callback) {
    mDragStartedCallback = callback;
}

void DlgScrollView::SetOnDragFinishedCallback(const Delegate<void()>& callback) {
    mDragFinishedCallback = callback;
}

void DlgScrollView::SetOnDraggedToStartPositionCallback(const Delegate<void()>& callback) {
    mDraggedToStartPositionCallback = callback;
}

void DlgScrollView::SetOnDraggedToEndPositionCallback(const Delegate<void()>& callback) {
    mDraggedToEndPositionCallback = callback;
}

void DlgScrollView::SetAutoAlignFinishCallback(const OnAutoAlignFinishDelegate& callback) {
    mOnAutoAlignFinishCallback = callback;
}

void DlgScrollView::OnDragStarted() {
    mDragStartedCallback();
}

void DlgScrollView::OnDragFinished() {
    // Runs before the callback, which can therefore already read the new index from
    // `GetLatestCenterIndex`.
    if (_autoAlign)
        RecenterCell();
    mDragFinishedCallback();
    // Puts the stored drag effect back on the scroll view, in case it was altered there during the
    // drag or by the callback.
    ApplyDragEffect();
}

void DlgScrollView::OnDraggedToStartPosition() {
    mDraggedToStartPositionCallback();
}

void DlgScrollView::OnDraggedToEndPosition() {
    mDraggedToEndPositionCallback();
}

} // namespace UEDialog
