/*
 * Gives access to the measures of a grid of cloned cells, and builds a row of tabs on top of it.
 * The tab view keeps a copy of the names, asks for one cell per name, and uses the create callback
 * itself to title each tab as it is reported.
 */
#include "ui/list/control/UEDlgGridView.h"

#include "ui/list/control/UEDlgCell.h"
#include "ui/list/view/DlgGridView.h"

namespace UEDialog {

Handle<DlgGridView> UEDlgGridView::mGridView() const {
    return Wrapped<DlgGridView>();
}

Vector2 UEDlgGridView::cellSize() const {
    const auto view = mGridView();
    return view ? view->_cellSize : Vector2();
}

void UEDlgGridView::cellSize(const Vector2& value) {
    if (const auto view = mGridView())
        view->_cellSize = value;
}

int UEDlgGridView::rowCount() const {
    const auto view = mGridView();
    return view ? view->_rowCount : 0;
}

void UEDlgGridView::rowCount(int value) {
    if (const auto view = mGridView())
        view->_rowCount = value;
}

Vector2 UEDlgGridView::GetViewCenterPosition() const {
    const auto view = mGridView();
    return view ? view->GetViewCenterPosition() : Vector2();
}

float UEDlgGridView::GetViewHeight() const {
    const auto view = mGridView();
    return view ? view->GetViewHeight() : 0;
}

float UEDlgGridView::GetViewWidth() const {
    const auto view = mGridView();
    return view ? view->GetViewWidth() : 0;
}

void UEDlgTabView::InitTabView(const std::optional<List<std::string>>& tabNames,
                               const DelegateCellEvent& selectCellCallback) {
    // The names must be in place before `InitView`, which takes its count from them, and before a
    // report looks one up. No list at all gives 0 tabs.
    _tabNames = tabNames.value_or(List<std::string>());
    InitView(_tabNames.Count(), {this, &UEDlgTabView::OnCreateGridCell}, selectCellCallback);
}

void UEDlgTabView::OnCreateGridCell(const Ref<UEDlgCell>& item) {
    // A tab whose index has no name is left untitled: with 3 names and 5 cells, tabs 3 and 4 are
    // skipped.
    if (const Ref<UEDlgTabCell> tab = As<UEDlgTabCell>(item); tab && _tabNames.HasIndex(tab->Index()))
        tab->InitTabCell(_tabNames[tab->Index()]);
}

void UEDlgTabView::OnRelease() {
    UEDlgGridView::OnRelease();
    _tabNames.Clear();
}

} // namespace UEDialog
