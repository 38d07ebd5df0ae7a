#pragma once

#include "ui/list/view/DlgDynGridViewBase.h"

namespace Host {
class Widget;
}

namespace UEDialog {

/// Cloned cells in rows and columns, with a background that is fitted around them and a selection marker that slides
/// between them. Main thread only.
class DlgGridView : public DlgDynGridViewBase {
public:
    struct UE_RECORD ViewBackground {
        Handle<Widget> _background;
        /// The margin on each side of the cells.
        Vector2 _gap;
        Vector2 _min;
    };

    UE_SAVED Vector2 _cellSize;
    /// The grid grows upwards.
    UE_SAVED bool _isUpForward = false;
    UE_SAVED bool _isCenterAlign = false;
    UE_SAVED Vector2 _lineOffset;
    UE_SAVED Vector2 _evenLineOffset;
    UE_SAVED bool _directToLeft = false;
    UE_SAVED ViewBackground _viewBackground;

    // The block of cells; zero unless the grid is a `DlgGrid`.
    float GetViewWidth() const;
    float GetViewHeight() const;
    Vector2 GetViewCenterPosition() const;

    /// Docks the marker in the newly selected cell.
    void OnFinishSelectChangeTween();

protected:
    void ChangeCellContainer() override;
    void OnUpdateView() override;
    void OnSelectChange(int lastIndex, int curIndex, bool isTweenChange) override;

private:
    Handle<DlgCellSetting> mLastSelectCell;
    Handle<DlgCellSetting> mNextSelectCell;
};

/// A row or column of titled tabs. Selecting the current one again does nothing.
class DlgTabView : public DlgGridView {
public:
    UE_SAVED List<std::string> _tabNames;

    using DlgGridView::Init;
    void Init(const List<std::string>& tabNames, const DelegateCellEvent& selectCellCallback);
    virtual void OnCreateGridCell(const Handle<DlgCellSetting>& item, int index);
    /// Forces one cell per line, from the next set-up on.
    void ChangeView() override;

protected:
    void OnInit() override;
};

} // namespace UEDialog
