/*
 * Controls a view whose cells are cloned, and keeps the inherited control list in step with the
 * view as cells are added, removed, moved or cleared. `InitView` stores the script's callbacks and
 * gives the view the reporters; from then on the list is filled by reports, not by this class.
 * Removing and moving change the list first and the view second. The circle variant adds access to
 * the values of its arc.
 */
#include "ui/list/control/UEDlgDynGridViewBase.h"

#include "ui/list/cell/DlgCellSetting.h"
#include "ui/list/control/UEDlgCell.h"
#include "ui/list/grid/DlgGridBase.h"
#include "ui/list/view/DlgDynGridViewBase.h"

namespace UEDialog {

Handle<DlgDynGridViewBase> UEDlgDynGridViewBase::mDynView() const {
    return Wrapped<DlgDynGridViewBase>();
}

void UEDlgDynGridViewBase::InitView(int cellCount, const DelegateCellEvent& createCellCallback,
                                    const DelegateCellEvent& selectCellCallback) {
    mCreateCellCallback = createCellCallback;
    mSelectCellCallback = selectCellCallback;
    if (const auto view = mDynView())
        view->Init(cellCount, CreateReporter(), SelectReporter());
}

bool UEDlgDynGridViewBase::hideInactive() const {
    const auto view = mDynView();
    return view && view->_uiGridBase && view->_uiGridBase->hideInactive;
}

void UEDlgDynGridViewBase::hideInactive(bool value) {
    if (const auto view = mDynView(); view && view->_uiGridBase)
        view->_uiGridBase->hideInactive = value;
}

void UEDlgDynGridViewBase::ClearCellList() {
    // The list is emptied before the first control is released, so code that runs during a release
    // cannot find a half-released list. An empty list also makes the next report count as the
    // first.
    for (const Ref<UEDlgCell>& cell : std::exchange(mCellList, {}))
        ReleaseLogicCell(cell);
    if (const auto view = mDynView())
        view->Clear();
}

// The control is not made here. It has to be in the list by the time the view's `AddCell` returns,
// put there by the create reporter; otherwise the result is empty.
Ref<UEDlgCell> UEDlgDynGridViewBase::AddCell() {
    const auto view = mDynView();
    const Handle<DlgCellSetting> added = view ? view->AddCell() : nullptr;
    return added ? UEDlgCellViewBase::GetCell(added->Index()) : nullptr;
}

void UEDlgDynGridViewBase::RemoveCell(const Ref<UEDlgCell>& cell) {
    // `cell` may be the list's own entry.
    const Ref<UEDlgCell> removed = cell;
    const Handle<DlgCellSetting> setting = removed ? removed->mCellSetting() : nullptr;
    const auto view = mDynView();
    if (!setting || !view)
        return;
    // A removal does not renumber, so only in a recycling view is a cell's `Index` its place in the list.
    const int position = IsReuseLogicCell() ? view->GetCellList().IndexOf(setting) : setting->Index();
    // `position` is worked out before anything is removed, and serves both list and view. With
    // indexes 0, 2, 3 left after an earlier removal, the cell numbered 3 is at position 2, and
    // that is what both must be given.
    if (mCellList.HasIndex(position))
        ReleaseLogicCell(mCellList.TakeAt(position));
    if (view)
        view->RemoveCell(position);
}

// The control list follows the view's new order: A, B, C becomes B, C, A. Only the first `count`
// entries turn, and the checks keep the range inside the list when it is empty or shorter than the
// view's count.
void UEDlgDynGridViewBase::MoveFirstCellToEnd() {
    const auto view = mDynView();
    if (!view)
        return;
    // A recycling view refuses, and its controls must stay at their indexes.
    if (const int count = view->GetCellCount(); IsReuseLogicCell() && count > 1 && count <= mCellList.Count())
        std::rotate(mCellList.begin(), mCellList.begin() + 1, mCellList.begin() + count);
    view->MoveFirstCellToEnd();
}

void UEDlgDynGridViewBase::Reposition() {
    if (const auto view = mDynView())
        view->Reposition();
}

// The callback goes straight to the view and is not kept here, so one that is set without a view
// is lost.
void UEDlgDynGridViewBase::SetOnUpdateViewCallback(const Delegate<void()>& callback) {
    if (const auto view = mDynView())
        view->SetOnUpdateViewCallback(callback);
}

void UEDlgDynGridViewBase::UpdateViewOnly(int defaultSelectedIndex) {
    if (const auto view = mDynView())
        view->UpdateViewOnly(defaultSelectedIndex);
}

Vector3 UEDlgDynGridViewBase::GetNextPos(bool isLocal) const {
    const auto view = mDynView();
    return view ? view->GetNextPos(isLocal) : Vector3();
}

std::string UEDlgDynGridViewBase::GetSourceCellName() const {
    const auto view = mDynView();
    return view ? view->GetSourceCellName() : std::string();
}

Handle<DlgCircleView> UEDlgCircleView::mGridView() const {
    return Wrapped<DlgCircleView>();
}

int UEDlgCircleView::rowCount() const {
    const auto view = mGridView();
    return view ? view->_rowCount : 0;
}

void UEDlgCircleView::rowCount(int value) {
    if (const auto view = mGridView())
        view->_rowCount = value;
}

float UEDlgCircleView::startAngle() const {
    const auto view = mGridView();
    // Unlike the other values of the arc, which fall back to 0, this one falls back to the view's
    // own default.
    return view ? view->startAngle : DlgCircleView::kDefaultStartAngle;
}

void UEDlgCircleView::startAngle(float value) {
    if (const auto view = mGridView())
        view->startAngle = value;
}

float UEDlgCircleView::deltaAngle() const {
    const auto view = mGridView();
    return view ? view->deltaAngle : 0;
}

void UEDlgCircleView::deltaAngle(float value) {
    if (const auto view = mGridView())
        view->deltaAngle = value;
}

float UEDlgCircleView::radius() const {
    const auto view = mGridView();
    return view ? view->radius : 0;
}

void UEDlgCircleView::radius(float value) {
    if (const auto view = mGridView())
        view->radius = value;
}

} // namespace UEDialog
