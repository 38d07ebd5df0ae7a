#pragma once

#include "ui/list/control/UEDlgScrollView.h"

namespace UEDialog {

class DlgRecycleScrollView;

/// The control over a recycling list. Each time a cell is given another item, its control and script table are
/// released and new ones are made, so a script must not keep them. The cell list has one entry for each item.
class UE_SCRIPT UEDlgRecycleScrollView : public UEDlgScrollView {
public:
    using UEDlgScrollView::UEDlgScrollView;

    void InitView(int cellCount, const DelegateCellEvent& createCellCallback,
                  const DelegateCellEvent& selectCellCallback) override;
    void SetCellCount(int cellCount) override;
    /// Empty for an item that has no cell now.
    Ref<UEDlgCell> GetCell(int index) const override;
    void RemoveCell(int index);
    void RemoveCell(const Ref<UEDlgCell>& cell) override;
    int GetCreateCellCount() const;
    bool IsCellExist(int index) const;

protected:
    bool IsReuseLogicCell() const override;

private:
    Handle<DlgRecycleScrollView> mRecycleScrollView() const;
};

} // namespace UEDialog
