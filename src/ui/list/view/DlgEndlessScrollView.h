#pragma once

#include "ui/list/view/DlgScrollView.h"

namespace UEDialog {

/// The view over an endless grid, whose cells come round again. It has no bars and no end. Main thread only.
class DlgEndlessScrollView : public DlgScrollView {
public:
    void ChangeView() override;
    /// Springs the cell at that list position to the leading edge, unless all cells fit.
    void ScrollToCell(int index, bool withAnim) override;
};

/// An endless view that keeps its selected cell on a point, as the centre view does, but scales no cells.
class DlgEndlessCenterScrollView : public DlgEndlessScrollView {
public:
    UE_SAVED Handle<Transform> CenterTarget;

    bool CheckResourceReference() override;
    void ChangeView() override;
    void SelectCell(int index, bool invokeCallback, bool isTweenChange) override;
    void ScrollToCell(int index, bool withAnim) override;
    void RecenterCell() override;
};

} // namespace UEDialog
