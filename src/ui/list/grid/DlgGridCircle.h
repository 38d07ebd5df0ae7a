#pragma once

#include "ui/list/grid/DlgFixedCellGrid.h"

namespace UEDialog {

/// Spreads its children over an arc around its origin. Angles are degrees, counter-clockwise from the right.
/// Main thread only.
class DlgGridCircle : public DlgFixedCellGrid {
public:
    /// The middle of the arc.
    UE_SAVED float startAngle = 270;
    UE_SAVED float deltaAngle = 30;
    UE_SAVED float radius = 100;

    /// An arc has no first line, so the index changes nothing.
    virtual void ResetChildPositions(int firstChildIndex);
    void CaculateBorder(const Vector3& position);

protected:
    void PlaceChildren() override;
};

} // namespace UEDialog
