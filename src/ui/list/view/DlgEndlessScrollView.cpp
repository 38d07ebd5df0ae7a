/*
 * Adapts the scroll view to content without an end: no scroll bar is shown, and a cell is sprung
 * to the leading edge or, in the centred variant, onto CenterTarget. In that variant selecting a
 * cell also scrolls to it, and recentering selects the nearest one.
 */
#include "ui/list/view/DlgEndlessScrollView.h"

#include "core/UELogMan.h"
#include "host/object/Scene.h"

namespace UEDialog {

void DlgEndlessScrollView::ChangeView() {
    DlgScrollView::ChangeView();
    _scrollBarType = ScrollBarShowType::NotDisplay;
}

void DlgEndlessScrollView::ScrollToCell(int index, bool withAnim) {
    // With 4 cells and a GetMaxPerRow of 5 all cells fit, so nothing moves.
    if (GetMaxPerRow() >= mCellCount)
        return;
    Vector2 first, last;
    GetCellPos(first, last);
    FinishAutoAlign(index);
    SpringCellOnto(index, Vector3(first), withAnim);
}

bool DlgEndlessCenterScrollView::CheckResourceReference() {
    if (!CenterTarget)
        UELogMan::LogError("CenterTarget == null");
    return CenterTarget && DlgEndlessScrollView::CheckResourceReference();
}

void DlgEndlessCenterScrollView::ChangeView() {
    DlgEndlessScrollView::ChangeView();
    _autoAlign = true;
}

void DlgEndlessCenterScrollView::SelectCell(int index, bool invokeCallback, bool isTweenChange) {
    DlgEndlessScrollView::SelectCell(index, invokeCallback, isTweenChange);
    ScrollToCell(index, true);
}

void DlgEndlessCenterScrollView::ScrollToCell(int index, bool withAnim) {
    // Springs even when all cells fit, since the chosen one must still reach the point.
    if (CenterTarget)
        SpringCellOnto(index, CenterTarget->Position(), withAnim);
}

void DlgEndlessCenterScrollView::RecenterCell() {
    if (CenterTarget)
        SelectCellNearestTo(CenterTarget->Position());
}

} // namespace UEDialog
