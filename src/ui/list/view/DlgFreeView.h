#pragma once

#include "ui/list/view/DlgCellViewBase.h"

namespace UEDialog {

class DlgGrid;

/// A view over cells that the template places by hand: the children of a grid, a list, or objects found by name.
/// Nothing is cloned or destroyed. Main thread only.
class DlgFreeView : public DlgCellViewBase {
public:
    UE_SAVED Handle<DlgGrid> _uiGrid;
    /// Whether the cells come from `_manualCellList` instead of the grid.
    UE_SAVED bool _manualSelectCell = false;
    /// The name search looks for prefix, number and suffix, for `_tabCellCount` numbers from `_FirstCellIndex` on.
    UE_SAVED std::string _cellNamePre = "CellNamePre";
    UE_SAVED std::string _cellNamePost = "CellNamePost";
    UE_SAVED int _tabCellCount = 5;
    UE_SAVED int _FirstCellIndex = 0;
    /// Filled by the name search when it is empty.
    UE_SAVED List<Handle<DlgCellSetting>> _manualCellList;

    using DlgCellViewBase::Init;
    /// Numbers the cells and hides them. The create callback also gets the empty entries.
    void Init(const DelegateCellEvent& createCellCallback, const DelegateCellEvent& selectCellCallback);
    /// A name only has to contain the key.
    CellList FindCellList() const;
    void InitSorceCell() override;
    /// -1 selects the selected cell again.
    void UpdateView(int defaultSelectedIndex) override;
    void ChangeView() override;

protected:
    void OnRelease() override;

private:
    CellList CollectCells();

    DelegateCellEvent mCreateCellCallback;
};

/// A free view of tabs. Selecting the current one again does nothing.
class DlgFreeTabView : public DlgFreeView {
public:
    using DlgFreeView::Init;
    void Init(const DelegateCellEvent& selectCellCallback);

protected:
    void OnInit() override;
};

} // namespace UEDialog
