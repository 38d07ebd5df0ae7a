/*
 * Holds what the list grids have in common: when a layout runs, which children take part, and how
 * lines of measured cells are stacked. A request made on an inactive object is remembered in flags
 * and served by `OnEnable`, while `repositionNow` leaves `mReposition` for a subclass to serve in
 * its frame update. `Reposition` and `UpdateItem` are empty here, so a subclass supplies the
 * layout and the reporting.
 */
#include "ui/list/grid/DlgGridBase.h"

#include "host/object/Scene.h"
#include "host/text/Strings.h"
#include "host/toolkit/layout/WidgetBounds.h"

namespace UEDialog {
namespace {

template <class T>
int Compare(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

void DlgGridBase::TryReposition() {
    mIsCalledUpdateWhenInactive = !OwnObject().ActiveInHierarchy();
    if (!mIsCalledUpdateWhenInactive) {
        Reposition();
    } else if (!Enabled()) {
        // A disabled component would miss the activation, so it is enabled for that purpose alone,
        // and this flag lets `OnEnable` switch it off again.
        mEnabledToHearActivation = true;
        Enabled(true);
    }
}

void DlgGridBase::repositionNow(bool requested) {
    if (!requested)
        return;
    mReposition = true;
    Enabled(true);
}

void DlgGridBase::OnEnable() {
    if (std::exchange(mIsCalledUpdateWhenInactive, false))
        Reposition();
    // A pending `mReposition` keeps the component enabled, since the frame update still has to
    // serve it.
    if (std::exchange(mEnabledToHearActivation, false) && !mReposition)
        Enabled(false);
}

void DlgGridBase::OnDestroy() {
    mChildren.Clear();
}

void DlgGridBase::Reposition() {}

Vector3 DlgGridBase::GetNextPos(float z) {
    return {};
}

void DlgGridBase::UpdateItem(const Handle<Transform>& child, int index, bool isScroll) {}

void DlgGridBase::CollectChildren() {
    mChildren.Clear();
    for (Transform* child : OwnTransform().ChildPointers()) {
        // The child's own switch decides, so an inactive parent of the grid does not empty the
        // list.
        if (!hideInactive || child->OwnObject().ActiveSelf())
            mChildren.Add(child);
    }
}

// Two passes are needed, because a child's place depends on the thickest member of its line and of
// the lines before. Take the vertical arrangement with one centred child per line, heights 100 and
// 60 and no padding: the first band starts at 50 and puts its child at 0, the second starts at -50
// and puts its child at -80.
void DlgGridBase::RepositionVariableSize(const List<Handle<Transform>>& children, const Vector2& padding,
                                         bool useCache) {
    struct Measured {
        Handle<Transform> child;
        Bounds bounds;
        int line;
    };
    List<Measured> cells;
    // Every band, and the first column, also holds the origin.
    List<Bounds> bands;
    Bounds firstColumn;
    Slot slot;
    for (const Handle<Transform>& child : children) {
        const Bounds own = WidgetBounds::Relative(child, child, !hideInactive);
        const Vector3 scale = child->LocalScale();
        const Bounds bounds = Bounds::FromMinMax(Vector3::Scale(own.Min(), scale), Vector3::Scale(own.Max(), scale));
        cells.Add({child, bounds, slot.line});
        bands.resize(slot.line + 1);
        bands[slot.line].Encapsulate(bounds);
        if ((IsVertical() ? slot.place : slot.line) == 0)
            firstColumn.Encapsulate(bounds);
        slot.Advance(maxPerLine);
    }

    const int axis = IsVertical() ? 1 : 0;
    const float direction = IsVertical() ? -1 : 1;
    const auto thickness = [&](int line) { return bands[line].Size()[axis] + 2 * padding[axis]; };
    float bandStart = IsVertical() ? firstColumn.Max().y : firstColumn.Min().x;
    for (int i = 0; i < cells.Count(); ++i) {
        const Measured& cell = cells[i];
        if (i > 0 && cell.line != cells[i - 1].line)
            bandStart += direction * thickness(cell.line - 1);
        // `UpdateItem` of an earlier cell may have destroyed this one.
        if (!cell.child)
            continue;
        Vector3 position = cell.child->LocalPosition();
        position[axis] = bandStart + direction * thickness(cell.line) / 2 - cell.bounds.center[axis];
        cell.child->LocalPosition(position);
        UpdateItem(cell.child, i, false);
    }
}

Vector2 DlgGridBase::GetVariableSize(const Handle<Transform>& child, bool useCache) const {
    return WidgetBounds::Relative(child, child, !hideInactive).extents.XY();
}

int DlgGridBase::SortByName(const Handle<Transform>& a, const Handle<Transform>& b) {
    // As in a dictionary: case only breaks ties, and lower case comes first.
    const int order = Compare(Text::ToLower(a->Name()), Text::ToLower(b->Name()));
    return order != 0 ? order : Compare(b->Name(), a->Name());
}

int DlgGridBase::SortHorizontal(const Handle<Transform>& a, const Handle<Transform>& b) {
    return Compare(a->LocalPosition().x, b->LocalPosition().x);
}

int DlgGridBase::SortVertical(const Handle<Transform>& a, const Handle<Transform>& b) {
    // The operands are swapped so that the higher child comes first.
    return Compare(b->LocalPosition().y, a->LocalPosition().y);
}

} // namespace UEDialog
