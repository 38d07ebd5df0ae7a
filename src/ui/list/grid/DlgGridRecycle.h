#pragma once

#include "ui/list/grid/DlgGridEndless.h"

namespace UEDialog {

/// The endless grid of a recycling list, which can lay its pool out from any item on. Main thread only.
class DlgGridRecycle : public DlgGridEndless {
public:
    /// Children that would lie past `maxIndex` take the slots just before the first one.
    void ResetChildPositions(int firstChildIndex, bool refresh) override;
    /// Its range is always a limit.
    bool NeedUpdateItem(int realIndex) const override;
};

} // namespace UEDialog
