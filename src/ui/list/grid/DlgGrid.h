#pragma once

#include "host/toolkit/layout/Pivot.h"
#include "ui/list/grid/DlgFixedCellGrid.h"

namespace UEDialog {

/// Lays its children out in rows and columns. Main thread only.
class DlgGrid : public DlgFixedCellGrid {
public:
    /// Which cell of the block lies on the grid's origin.
    UE_SAVED WidgetPivot pivot = WidgetPivot::TopLeft;
    UE_SAVED bool centerAlign = false;
    /// In the horizontal arrangement, columns follow to the left.
    UE_SAVED bool directToLeft = false;
    /// A shear: x for each row, y for each column.
    UE_SAVED Vector2 lineOffset;
    /// Added to the second, fourth, ... line.
    UE_SAVED Vector2 evenlineOffset;

    /// Places the child list as it stands, from the line of item `firstChildIndex` on. With `refresh` each child gets
    /// `UpdateItem`, before the pivot shifts it.
    virtual void ResetChildPositions(int firstChildIndex, bool refresh);
    void CaluelateBorder(const Vector3& position);

protected:
    void PlaceChildren() override;

    /// Where `child` belongs in `slot`, with centring and shear.
    Vector3 SlotPosition(const Handle<Transform>& child, const Slot& slot) const;
    void PlaceChild(int listIndex, const Vector3& position, bool refresh);
    /// `farthest` holds the greatest line and the greatest place of the layout.
    void ShiftToPivot(const Slot& farthest);
};

} // namespace UEDialog
