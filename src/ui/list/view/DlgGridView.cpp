/*
 * Copies the template's layout settings into a `DlgGrid`, fits the background to the block of
 * cells and slides the selection marker from the old cell to the new one. OnSelectChange stores
 * both cells and lets the old one play the tween; OnFinishSelectChangeTween docks the marker, as
 * the tween's callback or directly when nothing can slide. The tab view adds a stored list of
 * titles.
 */
#include "ui/list/view/DlgGridView.h"

#include "host/object/Scene.h"
#include "host/toolkit/widget/Widget.h"
#include "ui/list/cell/DlgCellSetting.h"
#include "ui/list/grid/DlgGrid.h"

namespace UEDialog {

float DlgGridView::GetViewWidth() const {
    const Handle<DlgGrid> grid = As<DlgGrid>(_uiGridBase);
    return grid ? grid->GetViewWidth() : 0;
}

float DlgGridView::GetViewHeight() const {
    const Handle<DlgGrid> grid = As<DlgGrid>(_uiGridBase);
    return grid ? grid->GetViewHeight() : 0;
}

Vector2 DlgGridView::GetViewCenterPosition() const {
    const Handle<DlgGrid> grid = As<DlgGrid>(_uiGridBase);
    return grid ? grid->GetViewCenterPosition() : Vector2();
}

void DlgGridView::ChangeCellContainer() {
    DlgDynGridViewBase::ChangeCellContainer();
    const Handle<DlgGrid> grid = As<DlgGrid>(_uiGridBase);
    if (!grid)
        return;
    grid->pivot = _isUpForward ? WidgetPivot::BottomLeft : WidgetPivot::TopLeft;
    grid->cellWidth = _cellSize.x;
    grid->cellHeight = _cellSize.y;
    grid->directToLeft = _directToLeft;
    grid->centerAlign = _isCenterAlign;
    grid->lineOffset = _lineOffset;
    grid->evenlineOffset = _evenLineOffset;
}

void DlgGridView::OnUpdateView() {
    DlgDynGridViewBase::OnUpdateView();
    const auto& [background, gap, least] = _viewBackground;
    if (!background)
        return;
    // Each axis takes the larger of padded block and minimum: a block of 300 x 80 with a gap of 10
    // and a minimum of 200 x 120 gives 320 x 120.
    const Vector2 size = Vector2::Max(Vector2(GetViewWidth(), GetViewHeight()) + gap * 2, least);
    background->SetDimensions(Math::ToInt(size.x), Math::ToInt(size.y));
    background->OwnTransform().LocalPosition(Vector3(GetViewCenterPosition()));
}

void DlgGridView::OnSelectChange(int lastIndex, int curIndex, bool isTweenChange) {
    if (lastIndex == curIndex || !mHasChangeSelectTween)
        return;
    mLastSelectCell = GetCell(PositionOfIndex(lastIndex));
    mNextSelectCell = GetCell(PositionOfIndex(curIndex));
    const Handle<DlgCellSetting> last = mLastSelectCell;
    if (!mNextSelectCell)
        return;
    // Without a visible old cell there is nothing to slide from, so the marker docks in the new
    // cell at once.
    if (!last || !last->IsShowInHierarchy() || !last->CanSlideMarker())
        return OnFinishSelectChangeTween();

    // The old cell takes the marker first, since the slide starts there. It covers the distance
    // between the centres on the list's axis alone: from y -100 to y -250 it is -150.
    last->ApplySelectTweenChange(true);
    const Vector2 way = mNextSelectCell->GetCenterPos() - last->GetCenterPos();
    last->PlaySelectChangeTween(IsVertical() ? Vector3(0, way.y, 0) : Vector3(way.x, 0, 0),
                                {this, &DlgGridView::OnFinishSelectChangeTween}, isTweenChange);
}

void DlgGridView::OnFinishSelectChangeTween() {
    const Handle<DlgCellSetting> next = mNextSelectCell;
    // By now a recycled cell may show another item, or the selection may have been cleared.
    if (!next || next->Index() != CurSelectIndex)
        return;
    // Stopping moves the marker to the tween's start, so docking comes last.
    (mLastSelectCell ? mLastSelectCell : next)->StopAllSelectChangeTween();
    next->ApplySelectTweenChange(true);
}

void DlgTabView::Init(const List<std::string>& tabNames, const DelegateCellEvent& selectCellCallback) {
    // The names are stored before Init, because OnCreateGridCell reads them when cells are
    // announced.
    _tabNames = tabNames;
    Init(_tabNames.Count(), {this, &DlgTabView::OnCreateGridCell}, selectCellCallback);
}

void DlgTabView::OnCreateGridCell(const Handle<DlgCellSetting>& item, int index) {
    // Cells of another kind, and indexes beyond the names, are left untouched.
    if (const Handle<DlgTabCellSetting> tab = As<DlgTabCellSetting>(item); tab && _tabNames.HasIndex(index))
        tab->Init(_tabNames[index]);
}

void DlgTabView::ChangeView() {
    DlgGridView::ChangeView();
    _rowCount = 1;
}

void DlgTabView::OnInit() {
    DlgGridView::OnInit();
    NotSelectIfIndexSame = true;
}

} // namespace UEDialog
