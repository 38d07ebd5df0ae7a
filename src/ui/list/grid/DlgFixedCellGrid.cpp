/*
 * Lays out child transforms in a grid of equal cells and records the area they cover. Queries and
 * changes first collect the children again, so they work on the current hierarchy rather than on
 * an old list. A pending layout runs once from `Update`, which then switches the component off;
 * `Reposition` can also be called directly. The borders are reset when a layout begins and widened
 * by positions, and the view's centre and size are derived from them.
 */
#include "ui/list/grid/DlgFixedCellGrid.h"

#include "host/object/Scene.h"
#include "host/toolkit/panel/Panel.h"
#include "host/toolkit/scroll/ScrollView.h"

namespace UEDialog {

const List<Handle<Transform>>& DlgFixedCellGrid::GetChildList() {
    CollectChildren();
    return mChildren;
}

Handle<Transform> DlgFixedCellGrid::GetChild(int index) {
    // `GetChildList` refreshes `mChildren` in the condition, before the element is read.
    return GetChildList().HasIndex(index) ? mChildren[index] : nullptr;
}

int DlgFixedCellGrid::GetIndex(const Handle<Transform>& child) {
    return GetChildList().IndexOf(child);
}

void DlgFixedCellGrid::AddChild(const Handle<Transform>& child, bool sort) {
    if (!child)
        return;
    // Parented first, so that the collection that follows can find the new child.
    child->SetParent(GetTransform());
    CollectChildren();
    PlaceChildren();
}

// Only the list loses the child and the others are placed without it; its parent is not changed
// here.
bool DlgFixedCellGrid::RemoveChild(const Handle<Transform>& child) {
    CollectChildren();
    if (!mChildren.Remove(child))
        return false;
    PlaceChildren();
    return true;
}

void DlgFixedCellGrid::Init() {
    mInitDone = true;
    mPanel = GetComponentInParent<Panel>(true);
}

void DlgFixedCellGrid::Start() {
    if (!mInitDone)
        Init();
    // Stays enabled only while a layout is pending. One that ran before `Start` has cleared the
    // flag, so `Update` need not repeat it.
    Enabled(mReposition);
}

void DlgFixedCellGrid::Update() {
    Reposition();
    Enabled(false);
}

void DlgFixedCellGrid::Reposition() {
    // A direct call may come before `Start`, and the panel must be known for the constraint below.
    if (!mInitDone && OwnObject().ActiveInHierarchy())
        Init();
    CollectChildren();
    PlaceChildren();
    if (keepWithinPanel)
        ConstrainWithinPanel();
    // Comes last, so listeners see the final positions.
    onReposition();
}

void DlgFixedCellGrid::ConstrainWithinPanel() {
    if (!mPanel)
        return;
    mPanel->ConstrainTargetToBounds(GetTransform(), true);
    if (const Handle<ScrollView> scrollView = mPanel->GetComponent<ScrollView>())
        scrollView->UpdateScrollBars(true);
}

void DlgFixedCellGrid::Sort(List<Handle<Transform>>& children) {}

// Shifts the first cell so that the block is centred on the origin. Seven cells of 100 by 50,
// three per line and vertical, fill 2 lines and start a third; 3 columns and 3 rows give (-100,
// 50, 0).
Vector3 DlgFixedCellGrid::CalculatePositionOffset(const Vector2& cellSize, int cellCount) const {
    const int fullLines = maxPerLine != 0 ? cellCount / maxPerLine : 0;
    const int lines = fullLines + (cellCount > fullLines * maxPerLine ? 1 : 0);
    const auto columns = static_cast<float>(IsVertical() ? maxPerLine : lines);
    const auto rows = static_cast<float>(IsVertical() ? lines : maxPerLine);
    return {cellSize.x * (columns - 1) * -0.5f, cellSize.y * (rows - 1) * 0.5f, 0};
}

Vector3 DlgFixedCellGrid::GetNextPos(float z) {
    if (GetChildList().empty())
        return {};
    Slot slot;
    for (int i = 1; i < mChildren.Count(); ++i)
        slot.Advance(maxPerLine);
    const auto column = static_cast<float>(IsVertical() ? slot.place : slot.line);
    const auto row = static_cast<float>(IsVertical() ? slot.line : slot.place);
    return {column * GetCellWidth(mChildren.back()), -row * GetCellHeight(mChildren.back()), z};
}

Vector2 DlgFixedCellGrid::GetCellSize(const Handle<Transform>& child) const {
    return {cellWidth, cellHeight};
}

float DlgFixedCellGrid::GetCellHeight(const Handle<Transform>& child) const {
    return GetCellSize(child).y;
}

float DlgFixedCellGrid::GetCellWidth(const Handle<Transform>& child) const {
    return GetCellSize(child).x;
}

Vector2 DlgFixedCellGrid::GetViewCenterPosition() const {
    return (mMin + mMax) * 0.5f;
}

float DlgFixedCellGrid::GetViewWidth() const {
    // The borders hold cell positions, so one cell size is added for the outer halves: positions x
    // 0 to 200 with width 100 give 300. At least one position must have been recorded since the
    // reset.
    return mMax.x - mMin.x + cellWidth;
}

float DlgFixedCellGrid::GetViewHeight() const {
    return mMax.y - mMin.y + cellHeight;
}

void DlgFixedCellGrid::BeginLayout() {
    mReposition = false;
    ResetBorders();
}

void DlgFixedCellGrid::ResetBorders() {
    // Starting inverted makes the first position become both minimum and maximum.
    mMin = {Math::MaxFloat, Math::MaxFloat};
    mMax = -mMin;
}

void DlgFixedCellGrid::WidenBorders(const Vector3& position) {
    mMin = Vector2::Min(mMin, position.XY());
    mMax = Vector2::Max(mMax, position.XY());
}

} // namespace UEDialog
