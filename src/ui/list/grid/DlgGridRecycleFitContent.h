#pragma once

#include "ui/list/grid/DlgGridRecycle.h"

namespace UEDialog {

/// The recycling grid for cells of varying size, which it measures. Main thread only.
class DlgGridRecycleFitContent : public DlgGridRecycle {
public:
    /// Carried by templates; the layout does not read it.
    UE_SAVED float minCellHeight = 200;

    /// Stacks the child list from that position on.
    void ResetChildPositions(int firstChildIndex, bool refresh) override;
    Vector2 GetCellSize(const Handle<Transform>& child) const override;
    void WrapContent() override;

private:
    /// Answers whether every wrap lay within the range of items.
    bool WrapColumns(const Window& window);
    void WrapRows(const Window& window);
};

} // namespace UEDialog
