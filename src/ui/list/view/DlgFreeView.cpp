/*
 * Runs a list over cells that already exist in the scene. Init gathers them from the grid's
 * children or the manual list, numbers them and hands them to the base; UpdateView then shows them
 * and announces each slot before the base applies the selection. Empty entries keep their slot, so
 * an index means the same cell in both steps.
 */
#include "ui/list/view/DlgFreeView.h"

#include "core/UELogMan.h"
#include "host/object/Scene.h"
#include "ui/list/cell/DlgCellSetting.h"
#include "ui/list/grid/DlgGrid.h"

#include <fmt/format.h>

namespace UEDialog {

void DlgFreeView::Init(const DelegateCellEvent& createCellCallback, const DelegateCellEvent& selectCellCallback) {
    const CellList cells = CollectCells();
    for (int i = 0; i < cells.Count(); ++i) {
        if (!cells[i]) {
            UELogMan::LogError(
                fmt::format("DlgFreeView : Init : cellList[i] is null. 第{}个cell, DlgCellSetting is "
                            "missing !!!(是不是把不相关的东西拖进Freeview里了, 那个子节点下只允许放Cell)",
                            i + 1));
            continue;
        }
        cells[i]->Index(i);
        cells[i]->ParentView = this;
        cells[i]->InitCell(false);
    }
    DlgCellViewBase::Init(cells, selectCellCallback);
    mCreateCellCallback = createCellCallback;
}

DlgCellViewBase::CellList DlgFreeView::CollectCells() {
    if (_manualSelectCell) {
        // The search result is kept in the field, so a later Init reuses it.
        if (_manualCellList.empty())
            _manualCellList = FindCellList();
        if (_manualCellList.empty())
            UELogMan::LogError("_manualCellList == null");
        return _manualCellList;
    }
    CellList cells;
    if (_uiGrid) {
        // InitSorceCell hides the cells, so inactive children have to count, or the next Init
        // would miss them.
        _uiGrid->hideInactive = false;
        for (const Handle<Transform>& child : _uiGrid->GetChildList()) {
            if (!child)
                UELogMan::LogError("DlgFreeView : Init : childList[i] is null");
            cells.Add(child ? child->GetComponent<DlgCellSetting>() : nullptr);
        }
    }
    return cells;
}

DlgCellViewBase::CellList DlgFreeView::FindCellList() const {
    const CellList candidates = GetComponentsInChildren<DlgCellSetting>(true);
    CellList found;
    for (int64_t i = 0; i < _tabCellCount; ++i) {
        // The number is a 64-bit sum and cannot overflow. Prefix "Tab", an empty suffix and number
        // 1 give "Tab1", which "Tab10" contains too; the first match among the candidates wins.
        const std::string key = fmt::format("{}{}{}", _cellNamePre, _FirstCellIndex + i, _cellNamePost);
        const auto match = std::ranges::find_if(candidates, [&](const Handle<DlgCellSetting>& cell) {
            return cell->Name().find(key) != std::string::npos;
        });
        // A number without a match is left out and the cells after it move up: if 0 and 2 are
        // found, they get indexes 0 and 1.
        if (match != candidates.end())
            found.Add(*match);
    }
    return found;
}

void DlgFreeView::InitSorceCell() {
    ForEachCell([](const Handle<DlgCellSetting>& cell) { cell->Show(false); });
}

void DlgFreeView::UpdateView(int defaultSelectedIndex) {
    if (!mHasCellList)
        return;
    for (int i = 0; i < mCellList.Count(); ++i) {
        const Handle<DlgCellSetting> cell = mCellList[i];
        if (cell)
            cell->Show(true);
        mCreateCellCallback(cell, i);
    }
    DlgCellViewBase::UpdateView(defaultSelectedIndex);
}

void DlgFreeView::ChangeView() {
    // A grid assigned in the template wins; the search through the children, inactive ones
    // included, is the fallback.
    if (!_uiGrid)
        _uiGrid = GetComponentInChildren<DlgGrid>(true);
    if (!_uiGrid)
        UELogMan::LogError("_uiGrid == null");
}

void DlgFreeView::OnRelease() {
    DlgCellViewBase::OnRelease();
    mCreateCellCallback.Reset();
}

void DlgFreeTabView::Init(const DelegateCellEvent& selectCellCallback) {
    DlgFreeView::Init(DelegateCellEvent(), selectCellCallback);
}

void DlgFreeTabView::OnInit() {
    DlgFreeView::OnInit();
    NotSelectIfIndexSame = true;
}

} // namespace UEDialog
