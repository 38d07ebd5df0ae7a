#pragma once

#include "ui/list/control/UEDlgDynGridViewBase.h"

namespace UEDialog {

class DlgGridView;

/// The control over cloned cells in rows and columns.
class UE_SCRIPT UEDlgGridView : public UEDlgDynGridViewBase {
public:
    using UEDlgDynGridViewBase::UEDlgDynGridViewBase;

    // New values take effect at the next `InitView`.
    UE_PROPERTY Vector2 cellSize() const;
    UE_PROPERTY void cellSize(const Vector2& value);
    /// Cells per line.
    UE_PROPERTY int rowCount() const;
    UE_PROPERTY void rowCount(int value);

    // The block of cells.
    Vector2 GetViewCenterPosition() const;
    float GetViewHeight() const;
    float GetViewWidth() const;

private:
    Handle<DlgGridView> mGridView() const;
};

class UE_SCRIPT UEDlgTabView : public UEDlgGridView {
public:
    using UEDlgGridView::UEDlgGridView;

    /// One tab for each name.
    void InitTabView(const std::optional<List<std::string>>& tabNames, const DelegateCellEvent& selectCellCallback);
    /// Gives a tab its title.
    virtual void OnCreateGridCell(const Ref<UEDlgCell>& item);

protected:
    void OnRelease() override;

private:
    List<std::string> _tabNames;
};

} // namespace UEDialog
