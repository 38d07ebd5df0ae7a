/*
 * Keeps the selected cell on CenterTarget. A selection is made by the base class first and then
 * scrolled to, and RecenterCell goes the other way, from the point to the nearest cell. Without a
 * target the set-up check fails.
 */
#include "ui/list/view/DlgCenterScrollView.h"

#include "core/UELogMan.h"
#include "host/object/Scene.h"
#include "ui/list/cell/DlgScrollCellSetting.h"

namespace UEDialog {

float DlgCenterScrollView::GetCellNormalMinScale() const {
    if (minNormalScale != 0)
        return minNormalScale;
    const float cells = CellsAlong(_viewSize[ScrollAxis()]);
    // Solves max + (cells - 1) * scale = cells: for 5 cells and a maximum of 1.5 the others get
    // 3.5 / 4 = 0.875, and 1.5 + 4 * 0.875 is 5 again. A single cell would divide by zero.
    return cells != 1 ? (cells - maxCenterScale) / (cells - 1) : maxCenterScale;
}

float DlgCenterScrollView::GetViewCenterOffset() const {
    return _viewSize[ScrollAxis()] / 2;
}

bool DlgCenterScrollView::CheckResourceReference() {
    if (!CenterTarget)
        UELogMan::LogError("CenterTarget == null");
    return CenterTarget && DlgScrollView::CheckResourceReference();
}

void DlgCenterScrollView::InitSorceCell() {
    DlgScrollView::InitSorceCell();
    if (const Handle<DlgCenterScrollCell> cell = As<DlgCenterScrollCell>(mSourceCell))
        cell->InitCenterCellScale();
}

void DlgCenterScrollView::ChangeView() {
    DlgScrollView::ChangeView();
    _autoAlign = true;
}

void DlgCenterScrollView::SelectCell(int index, bool invokeCallback, bool isTweenChange) {
    DlgScrollView::SelectCell(index, invokeCallback, isTweenChange);
    ScrollToCell(index, true);
}

void DlgCenterScrollView::ScrollToCell(int index, bool withAnim) {
    if (CenterTarget)
        SpringCellOnto(index, CenterTarget->Position(), withAnim);
}

void DlgCenterScrollView::RecenterCell() {
    if (CenterTarget)
        SelectCellNearestTo(CenterTarget->Position());
}

} // namespace UEDialog
