#pragma once

#include "ui/list/view/DlgScrollView.h"

namespace UEDialog {

/// A scroll view whose selected cell slides onto a point, and where a drag selects the cell nearest to that point.
/// Main thread only.
class DlgCenterScrollView : public DlgScrollView {
public:
    UE_SAVED Handle<Transform> CenterTarget;
    /// Whether cells are scaled across the scroll axis too.
    UE_SAVED bool isAllScale = true;
    UE_SAVED float maxCenterScale = 1.5f;
    /// The scale at the view's edge. For 0 it is chosen so that the cells fill the view.
    UE_SAVED float minNormalScale = 0;

    float GetCellNormalMinScale() const;
    /// Half the view's length.
    float GetViewCenterOffset() const;

    bool CheckResourceReference() override;
    void InitSorceCell() override;
    void ChangeView() override;
    void SelectCell(int index, bool invokeCallback, bool isTweenChange) override;
    void ScrollToCell(int index, bool withAnim) override;
    void RecenterCell() override;
};

} // namespace UEDialog
