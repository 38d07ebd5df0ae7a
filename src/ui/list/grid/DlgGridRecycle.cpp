/*
 * Lays the pool out from a given item on, and puts the children that would pass the end of the
 * list in front of that item instead.
 */
#include "ui/list/grid/DlgGridRecycle.h"

#include "host/object/Scene.h"

namespace UEDialog {

void DlgGridRecycle::ResetChildPositions(int firstChildIndex, bool refresh) {
    BeginLayout();
    Slot next;
    Slot nextWrapped;
    if (firstChildIndex != 0 && maxPerLine != 0) {
        next.line = firstChildIndex / maxPerLine;
        if (const int surplus = firstChildIndex + mChildren.Count() - 1 - maxIndex; surplus > 0) {
            nextWrapped.line = next.line - Math::CeilToInt(static_cast<double>(surplus) / maxPerLine);
            nextWrapped.place = (maxPerLine - surplus % maxPerLine) % maxPerLine;
        }
    }

    Slot farthest;
    for (int i = 0; i < mChildren.Count(); ++i) {
        const bool wraps = firstChildIndex + i > maxIndex;
        Slot& slot = wraps ? nextWrapped : next;
        if (!wraps)
            farthest = {Math::Max(farthest.line, slot.line), Math::Max(farthest.place, slot.place)};
        if (mChildren[i])
            PlaceChild(i, SlotPosition(mChildren[i], slot), refresh);
        slot.Advance(maxPerLine);
    }
    ShiftToPivot(farthest);
}

bool DlgGridRecycle::NeedUpdateItem(int realIndex) const {
    // When both limits are equal, that single index still passes.
    return minIndex <= realIndex && realIndex <= maxIndex;
}

} // namespace UEDialog
