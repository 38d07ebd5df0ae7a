/*
 * Adapts the control list to a view that moves few cells over many items. The list is sized by
 * items, not by live cells, and each report replaces the control instead of reusing it.
 */
#include "ui/list/control/UEDlgRecycleScrollView.h"

#include "ui/list/control/UEDlgCell.h"
#include "ui/list/view/DlgRecycleScrollView.h"

namespace UEDialog {

Handle<DlgRecycleScrollView> UEDlgRecycleScrollView::mRecycleScrollView() const {
    return Wrapped<DlgRecycleScrollView>();
}

void UEDlgRecycleScrollView::InitView(int cellCount, const DelegateCellEvent& createCellCallback,
                                      const DelegateCellEvent& selectCellCallback) {
    // The empty entries also make the list non-empty for a positive count, so the first report
    // does not skip the release of a control left on a setting.
    mCellList.assign(Math::Max(cellCount, 0), nullptr);
    UEDlgScrollView::InitView(cellCount, createCellCallback, selectCellCallback);
}

void UEDlgRecycleScrollView::SetCellCount(int cellCount) {
    mCellList.resize(Math::Max(cellCount, 0));
    UEDlgScrollView::SetCellCount(cellCount);
}

Ref<UEDlgCell> UEDlgRecycleScrollView::GetCell(int index) const {
    // An entry can outlast its cell's stay on the item, so the view is asked first.
    return IsCellExist(index) ? UEDlgScrollView::GetCell(index) : nullptr;
}

void UEDlgRecycleScrollView::RemoveCell(int index) {
    // Later entries move down with their items: after item 2 goes, entry 3 becomes entry 2. Their
    // `mReportedIndex` keeps the old number, which is why it is checked against the list before
    // use.
    if (mCellList.HasIndex(index))
        mCellList.RemoveAt(index);
    if (const auto view = mRecycleScrollView())
        view->RemoveCell(index);
}

// Declaring the overload by index hides the inherited one, so this one is declared again and just
// forwards.
void UEDlgRecycleScrollView::RemoveCell(const Ref<UEDlgCell>& cell) {
    UEDlgScrollView::RemoveCell(cell);
}

int UEDlgRecycleScrollView::GetCreateCellCount() const {
    const auto view = mRecycleScrollView();
    return view ? view->GetCreateCellCount() : 0;
}

bool UEDlgRecycleScrollView::IsCellExist(int index) const {
    const auto view = mRecycleScrollView();
    return view && view->IsCellExist(index);
}

bool UEDlgRecycleScrollView::IsReuseLogicCell() const {
    return false;
}

} // namespace UEDialog
