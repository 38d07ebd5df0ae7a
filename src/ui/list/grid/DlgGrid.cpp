/*
 * Lays the child list out in rows and columns, then moves the finished block so that its pivot
 * lies on the origin. One running slot gives each child its place, and the farthest line and place
 * reached on the way size the final shift. The shift must therefore come last, and it measures the
 * borders anew.
 */
#include "ui/list/grid/DlgGrid.h"

#include "host/object/Scene.h"
#include "host/toolkit/scroll/PositionSpring.h"

namespace UEDialog {

void DlgGrid::PlaceChildren() {
    ResetChildPositions(0, true);
}

void DlgGrid::ResetChildPositions(int firstChildIndex, bool refresh) {
    BeginLayout();
    Slot slot{maxPerLine != 0 ? firstChildIndex / maxPerLine : 0, 0};
    Slot farthest;
    for (int i = 0; i < mChildren.Count(); ++i, slot.Advance(maxPerLine)) {
        if (!mChildren[i])
            continue;
        const Vector2 stagger = slot.line % 2 != 0 ? evenlineOffset : Vector2();
        PlaceChild(i, SlotPosition(mChildren[i], slot) + Vector3(stagger), refresh);
        farthest = {Math::Max(farthest.line, slot.line), Math::Max(farthest.place, slot.place)};
    }
    ShiftToPivot(farthest);
}

void DlgGrid::CaluelateBorder(const Vector3& position) {
    WidenBorders(position);
}

Vector3 DlgGrid::SlotPosition(const Handle<Transform>& child, const Slot& slot) const {
    const Vector2 size = GetCellSize(child);
    const auto column = static_cast<float>(IsVertical() ? slot.place : slot.line);
    const auto row = static_cast<float>(IsVertical() ? slot.line : slot.place);
    const float side = directToLeft && !IsVertical() ? -1 : 1;
    Vector3 position(column * size.x * side, -row * size.y, child->LocalPosition().z);
    if (centerAlign)
        position += CalculatePositionOffset(size, mChildren.Count());
    return position + Vector3(lineOffset.x * row, lineOffset.y * column, 0);
}

void DlgGrid::PlaceChild(int listIndex, const Vector3& position, bool refresh) {
    const Handle<Transform> child = mChildren[listIndex];
    child->LocalPosition(position);
    CaluelateBorder(position);
    if (refresh)
        UpdateItem(child, listIndex, false);
}

void DlgGrid::ShiftToPivot(const Slot& farthest) {
    if (pivot == WidgetPivot::TopLeft)
        return;
    const Vector2 share = PivotOffset(pivot);
    const auto columns = static_cast<float>(IsVertical() ? farthest.place : farthest.line);
    const auto rows = static_cast<float>(IsVertical() ? farthest.line : farthest.place);
    ResetBorders();
    for (const Handle<Transform>& child : OwnTransform().Children()) {
        // With a share of 0.5, a farthest column of 2 and a width of 200, x shifts by -200, which
        // puts column 1 on 0.
        const Vector3 shift(-columns * GetCellWidth(child) * share.x, rows * GetCellHeight(child) * (1 - share.y), 0);
        const Handle<PositionSpring> spring = child->GetComponent<PositionSpring>();
        if (spring)
            spring->target += shift;
        else
            child->LocalPosition(child->LocalPosition() + shift);
        // Children outside the list are shifted too, but must not widen the borders.
        if (mChildren.Contains(child))
            CaluelateBorder(spring ? spring->target : child->LocalPosition());
    }
}

} // namespace UEDialog
