/*
 * Shows a long list through a small set of live cells, where a slot (the position in `mCellList`)
 * and a real index (the item) are different numbers. A scroll makes the grid wrap cells and report
 * through OnInitializeItem, while jumps and long moves deal the cells anew with
 * RefreshOutsideCells; both ways meet in InitCell, which skips removed items. Jumps mute the
 * grid's reaction to the move, so the code that jumps has to see to the cells itself.
 */
#include "ui/list/view/DlgRecycleScrollView.h"

#include "core/UEMonoTools.h"
#include "host/object/Scene.h"
#include "host/toolkit/layout/WidgetBounds.h"
#include "host/toolkit/panel/Panel.h"
#include "host/toolkit/scroll/PanelSpring.h"
#include "host/toolkit/scroll/ScrollView.h"
#include "host/toolkit/widget/Widget.h"
#include "ui/list/cell/DlgCellSetting.h"
#include "ui/list/grid/DlgGridRecycleFitContent.h"
#include "ui/list/grid/UICenterOnPosition.h"

#include <fmt/format.h>

namespace UEDialog {
namespace {

constexpr char kOnlyForShortLists[] =
    "Error : Only use for cell not full fill view, other invoke could cause terrible error !";

} // namespace

void DlgRecycleScrollView::Init(int cellCount, DelegateCellEvent createCellCallback,
                                DelegateCellEvent selectCellCallback) {
    if (_scrollView && !mScrollViewPanel)
        mScrollViewPanel = _scrollView->OwnPanel();
    MuteNextClipMove(true);
    mIsInited = false;
    DlgScrollView::Init(cellCount, std::move(createCellCallback), std::move(selectCellCallback));
}

void DlgRecycleScrollView::OnInit() {
    DlgScrollView::OnInit();
    if (const Handle<DlgGridRecycle> grid = RecycleGrid()) {
        grid->onInitializeItem = {this, &DlgRecycleScrollView::OnInitializeItem};
        grid->minIndex = 0;
        grid->maxIndex = mCellCount - 1;
        grid->canShowAllCell = GetCanShowCellCount() >= mCellCount;
        grid->cullContent = false;
    }
    mRemoveIndexList.Clear();
}

bool DlgRecycleScrollView::CheckResourceReference() {
    if (!DlgScrollView::CheckResourceReference())
        return false;
    if (!_scrollBound) {
        UELogMan::LogError("_scrollBound == null");
        return false;
    }
    InitScrollBound();
    return true;
}

Handle<DlgGridRecycle> DlgRecycleScrollView::RecycleGrid() const {
    return As<DlgGridRecycle>(_uiGridBase);
}

bool DlgRecycleScrollView::RecyclesEvenCells() const {
    // Callers lean on this before they divide by `_rowCount`, read `mCellList[0]` or use the panel
    // and the grid.
    return _rowCount >= 1 && _scrollView && mScrollViewPanel && !mCellList.empty() && mCellList.Count() < mCellCount &&
           RecycleGrid() && !As<DlgGridRecycleFitContent>(_uiGridBase);
}

void DlgRecycleScrollView::MuteNextClipMove(bool mute) {
    if (mScrollViewPanel)
        mScrollViewPanel->skipNextClipMoved = mute;
}

void DlgRecycleScrollView::UpdateView(int defaultSelectedIndex) {
    DlgScrollView::UpdateView(defaultSelectedIndex);
    MuteNextClipMove(false);
    mRemoveIndexList.Clear();
}

void DlgRecycleScrollView::UpdateViewOnly(int defaultSelectedIndex) {
    DlgScrollView::UpdateViewOnly(defaultSelectedIndex);
    mRemoveIndexList.Clear();
}

void DlgRecycleScrollView::_UpdateCells() {
    const bool full = !mIsUpdateOnly;
    const int selected = mDefaultSelectedIndex;
    // A jump needs at least one cell per line, because RefreshOutsideCells returns early without
    // it and the cells would go undealt.
    const bool jump = full && selected >= 0 && _rowCount >= 1;
    HandleScrollBarBounds();
    for (int i = 0; i < mCellList.Count(); ++i) {
        const Handle<DlgCellSetting> cell = mCellList[i];
        if (!cell)
            continue;
        if (full)
            cell->SetLocalPos({});
        // Before a jump the cells are merely shown; JumpToItem deals them, and filling them here
        // as well would announce them twice.
        if (jump)
            cell->Show(true);
        else
            UpdateCell(cell, i);
    }
    if (!full)
        return;
    Reposition();
    if (jump)
        JumpToItem(selected);
    else
        DlgScrollView::SetToPos(0);
}

void DlgRecycleScrollView::JumpToItem(int index) {
    RefreshOutsideCells(index);
    if (const int wholeLines = Math::FloorToInt(CellsAlong(_viewSize[ScrollAxis()])); wholeLines < LineCount()) {
        Vector2 first, last;
        GetCellPos(first, last);
        const bool inLastPage = index / Math::Max(_rowCount, 1) >= LineCount() - wholeLines;
        if (const Handle<DlgCellSetting> cell = GetCell(RealIndexToObjIndex(inLastPage ? mCellCount - 1 : index)))
            CenterOnCell(cell->GetTransform(), Vector3(inLastPage ? last : first), false);
    } else {
        DlgScrollView::SetToPos(0);
    }
    FinishAutoAlign(index);
}

void DlgRecycleScrollView::UpdateCell(const Handle<DlgCellSetting>& cell, int index) {
    // An update keeps the scroll place, so the cell is filled again with the item it shows; a full
    // set-up gives slot i item i.
    InitCell(index, mIsUpdateOnly ? cell->Index() : index, false);
}

void DlgRecycleScrollView::InitCell(int index, int realIndex, bool checkCurSelect) {
    // The list must be ascending, since each step works on the index already shifted. With 2 and 5
    // removed, index 4 becomes 5 and then 6, while 1 stays.
    for (const int removed : mRemoveIndexList) {
        if (realIndex >= removed)
            ++realIndex;
    }
    // The marker belongs to the selected item, not to the cell that showed it.
    if (const Handle<DlgCellSetting> cell = GetCell(index); cell && realIndex >= 0 && mHasChangeSelectTween)
        cell->ApplySelectTweenChange(realIndex == CurSelectIndex);
    DlgScrollView::InitCell(index, realIndex, checkCurSelect);
}

std::string DlgRecycleScrollView::GetCellObjName(int index, int realIndex, const Handle<DlgCellSetting>& cell) const {
    return _sourceCellObj ? fmt::format("{}_{}_{}", index, realIndex, _sourceCellObj->Name()) : std::string();
}

void DlgRecycleScrollView::OnInitializeItem(const Handle<SceneObject>& cell, int wrapIndex, int realIndex,
                                            bool isScroll) {
    // RefreshOutsideCells fills the cells itself after it has had the grid place them, so just the
    // wraps caused by scrolling are filled here.
    if (isScroll)
        InitCell(wrapIndex, realIndex, true);
}

void DlgRecycleScrollView::RefreshOutsideCells(int index) {
    if (!mHasCellList || _rowCount < 1)
        return;
    const bool inLastPage = index > mCellCount - GetCanShowCellCount();
    const int start = Math::Max(inLastPage ? mCellCount - 1 : index, 0) / _rowCount * _rowCount;
    if (const Handle<DlgGridRecycle> grid = RecycleGrid())
        grid->ResetChildPositions(start, true);
    const int createCount = GetCreateCellCount();
    // Slots that run past the last item wrap to the ones before `start`. With 100 items, 4 per
    // line, 28 cells and a start of 96, slots 0 to 3 get 96 to 99 and slots 4 to 27 get 72 to 95.
    // When more cells are made than there are items, the result can be negative.
    for (int i = 0; i < mCellList.Count(); ++i)
        InitCell(i, start + i < mCellCount ? start + i : start + i - createCount, true);
}

int DlgRecycleScrollView::GetCreateCellCount() const {
    // Doubles keep the products from overflowing before the cap applies. With 4 per line and 6
    // lines in view, 4 * 7 = 28 cells are made, or 10 for 10 items; a `customCreateRow` of 5
    // raises those 10 to 20.
    const double perLine = _rowCount;
    const double covering = Math::Min(perLine * (GetCanShowCellPerRow() + 1.0), mCellCount);
    return Math::ToInt(Math::Max(covering, customCreateRow * perLine));
}

int DlgRecycleScrollView::GetCanShowCellCount() const {
    return Math::ToInt(Math::Min(static_cast<double>(GetCanShowCellPerRow()) * _rowCount, mCellCount));
}

void DlgRecycleScrollView::SetLogicCellCount(int count) {
    mCellCount = count;
}

bool DlgRecycleScrollView::IsCellExist(int realIndex) const {
    // Asks whether a live cell shows the item now, not whether the list has it.
    return RealIndexToObjIndex(realIndex) >= 0;
}

int DlgRecycleScrollView::ObjIndexToRealIndex(int objIndex) const {
    const Handle<DlgCellSetting> cell = GetCell(objIndex);
    return cell ? cell->Index() : -1;
}

int DlgRecycleScrollView::RealIndexToObjIndex(int realIndex) const {
    return PositionOfIndex(realIndex);
}

void DlgRecycleScrollView::UnSelectCell(int index) {
    const int target = index == -1 ? CurSelectIndex : index;
    // The selection may have scrolled away; it must not come back with its cell.
    if (const Handle<DlgCellSetting> cell = GetCell(RealIndexToObjIndex(target)))
        cell->Selected(false);
    if (target == CurSelectIndex)
        CurSelectIndex = -1;
}

Handle<DlgCellSetting> DlgRecycleScrollView::AddCell() {
    UELogMan::LogWarning(kOnlyForShortLists);
    return DlgScrollView::AddCell();
}

void DlgRecycleScrollView::RemoveCell(const Handle<DlgCellSetting>& cell) {
    UELogMan::LogWarning(kOnlyForShortLists);
    DlgScrollView::RemoveCell(cell);
}

void DlgRecycleScrollView::RemoveCell(int index) {
    if (index < 0 || index >= mCellCount)
        return;
    // While items outnumber cells, no cell is given up: the index goes into the skip list, in the
    // ascending order that InitCell relies on, and the count drops.
    if (GetCreateCellCount() < mCellCount) {
        if (!mRemoveIndexList.Contains(index))
            mRemoveIndexList.insert(std::ranges::lower_bound(mRemoveIndexList, index), index);
        --mCellCount;
    } else {
        DlgScrollView::RemoveCell(index);
    }
    if (const Handle<DlgGridRecycle> grid = RecycleGrid()) {
        grid->maxIndex = mCellCount - 1;
        if (GetCreateCellCount() < mCellCount)
            grid->TryReposition();
    }
}

void DlgRecycleScrollView::MoveFirstCellToEnd() {
    UELogMan::LogWarning("Error : Don't invoke this, Recycle shuold not support this function !!! Gross error invoke "
                         "could cause terrible error !");
}

void DlgRecycleScrollView::Reposition() {
    DlgScrollView::Reposition();
    // A mute left from Init would make the grid miss the next real scroll.
    MuteNextClipMove(false);
}

void DlgRecycleScrollView::ScrollToCell(int index, bool withAnim) {
    if (index >= 0 && index < mCellCount)
        DlgScrollView::ScrollToCell(index, withAnim);
}

void DlgRecycleScrollView::SelectAndScrollToCell(int index, bool withAnim, bool invokeCallback) {
    if (!mHasCellList || index < 0 || index >= mCellCount) {
        return UELogMan::LogError("_cellList == null || nIndex < 0 || nIndex >= logicCellCount , index = " +
                                  std::to_string(index));
    }
    DlgScrollView::SelectAndScrollToCell(index, withAnim, invokeCallback);
}

int DlgRecycleScrollView::HandleIndex(int index, bool withAnim, bool refresh) {
    // An instant move deals the cells anew; an animated one does so just when no live cell shows
    // the item, so that visible cells stay in place. The slot returned is negative if there is
    // still none.
    if (refresh && (!withAnim || !IsCellExist(index)))
        RefreshOutsideCells(index);
    return RealIndexToObjIndex(index);
}

void DlgRecycleScrollView::CenterOnCell(const Handle<Transform>& target, const Vector3& worldPosition, bool withAnim) {
    if (withAnim)
        DlgScrollView::CenterOnCell(target, worldPosition, true);
    else if (_scrollView && mScrollViewPanel && target)
        JumpTo(UICenterOnPosition::ScrollPositionFor(*_scrollView, *target, worldPosition));
}

void DlgRecycleScrollView::JumpTo(const Vector3& scrollPosition) {
    // A running spring or leftover momentum would pull the content away from the new place.
    // Callers make sure that the scroll view and the panel exist.
    PanelSpring::Cancel(_scrollView->GetSceneObject());
    _scrollView->Momentum({});
    MuteNextClipMove(true);
    mScrollViewPanel->ScrollTo(scrollPosition);
    MuteNextClipMove(false);
    _scrollView->UpdateScrollBars(true);
}

float DlgRecycleScrollView::StartPosition() const {
    const int axis = ScrollAxis();
    // The first line sits above the centre in a vertical view and left of it in a horizontal one,
    // hence the two signs: a view of 600 with cells of 100 gives +250 or -250.
    const float toLeadingSlot = (_viewSize[axis] - _cellSize[axis]) / (IsVertical() ? 2.0f : -2.0f);
    return _viewCenter[axis] + toLeadingSlot - _firstCellPos[axis];
}

void DlgRecycleScrollView::SetToPos(float pos) {
    if (!RecyclesEvenCells() || std::isnan(pos))
        return DlgScrollView::SetToPos(pos);
    // The live cells are only a part of the content, so it cannot be measured.
    const int axis = ScrollAxis();
    // 25 lines of 100 in a view of 600 leave 1900 to travel, so 0.5 lies 950 from the start.
    // Content moves up or left to reveal later lines.
    const float way = Math::Max(static_cast<float>(LineCount()) * _cellSize[axis] - _viewSize[axis], 0);
    Vector3 position = _scrollView->OwnTransform().LocalPosition();
    position[axis] = StartPosition() + Math::Clamp01(pos) * (IsVertical() ? way : -way);
    JumpTo(position);
    CatchUpWithView();
    // JumpTo muted the grid, so it is told of the move here.
    if (const Handle<DlgGridRecycle> grid = RecycleGrid())
        grid->OnMove();
}

float DlgRecycleScrollView::GetProgress() const {
    const int hiddenLines = LineCount() - GetCanShowCellPerRow();
    if (!_scrollView || !mScrollViewPanel || hiddenLines <= 0)
        return 0;
    const float moved = _scrollView->OwnTransform().LocalPosition()[ScrollAxis()] - StartPosition();
    // The inverse of SetToPos: 950 moved over cells of 100 is 9.5 lines, and 9.5 of 19 hidden
    // lines is 0.5.
    return CellsAlong(IsVertical() ? moved : -moved) / static_cast<float>(hiddenLines);
}

void DlgRecycleScrollView::Tick() {
    DlgScrollView::Tick();
    HandleScrollBarBounds();
    if (std::exchange(mCaughtUpOffset, GetViewCenter()) != GetViewCenter())
        CatchUpWithView();
}

void DlgRecycleScrollView::CatchUpWithView() {
    if (!RecyclesEvenCells() || !mCellList[0])
        return;
    const Handle<DlgGridRecycle> grid = RecycleGrid();
    const Handle<Transform> sample = mCellList[0]->GetTransform();
    const int axis = ScrollAxis();
    const auto lineAt = [&](float gridPosition) {
        Vector3 position = sample->LocalPosition();
        position[axis] = gridPosition;
        // Content stretched past an end would give lines outside the list; the clamp maps them to
        // the first or last one.
        return Math::Clamp(grid->GetRealIndex(position, sample) / _rowCount, 0, LineCount() - 1);
    };
    const auto lineInWorld = [&](const Vector2& point) {
        return lineAt(grid->OwnTransform().InverseTransformPoint(Vector3(point))[axis]);
    };
    const auto hasCell = [&](int line) {
        return std::ranges::any_of(mCellList, [&](const Handle<DlgCellSetting>& cell) {
            return cell && lineAt(cell->GetCenterPos()[axis]) == line;
        });
    };

    Vector2 first, last;
    GetCellPos(first, last);
    // If both ends of the view have a cell, the grid's wrapping has kept up.
    if (hasCell(lineInWorld(first)) && hasCell(lineInWorld(last)))
        return;
    RefreshOutsideCells(lineInWorld(first) * _rowCount);
    if (grid)
        grid->OnMove();
}

void DlgRecycleScrollView::ChangeScrollbarShowType() {
    DlgScrollView::ChangeScrollbarShowType();
    if (_scrollBound)
        _scrollBound->OwnObject().SetActive(_scrollBarType != ScrollBarShowType::NotDisplay);
}

void DlgRecycleScrollView::InitScrollBound() {
    UEMonoTools::SetChildIdentity(_scrollView->GetSceneObject(), _scrollBound->GetSceneObject(), true);
    WidgetBounds::Mark(_scrollBound->GetSceneObject(), ContentIgnore::Self);
    _scrollBound->Pivot(WidgetPivot::TopLeft);
    // `_firstCellPos` is a cell's centre; half a cell left and up gives its corner: (0, 0) with
    // cells of 200 x 100 becomes (-100, 50).
    _scrollBound->OwnTransform().LocalPosition(Vector3(_firstCellPos + Vector2(-_cellSize.x, _cellSize.y) / 2));
    // Cells of varying size do not add up to a length that is known beforehand.
    if (!As<DlgGridRecycleFitContent>(_uiGridBase))
        _scrollView->contentFrame = _scrollBound;
}

void DlgRecycleScrollView::HandleScrollBarBounds() {
    if (!_scrollBound || _scrollBarType == ScrollBarShowType::NotDisplay || _rowCount < 1)
        return;
    // `_rowCount` counts cells across the scroll axis, so it is the width of a vertical list and
    // the height of a horizontal one. 25 lines of 4 cells of 200 x 100 give 800 x 2500 when
    // vertical.
    const double columns = IsVertical() ? _rowCount : LineCount();
    const double rows = IsVertical() ? LineCount() : _rowCount;
    _scrollBound->SetDimensions(Math::ToInt(columns * Math::Round(_cellSize.x)),
                                Math::ToInt(rows * Math::Round(_cellSize.y)));
}

void DlgRecycleFitContentScrollView::ChangeView() {
    DlgRecycleScrollView::ChangeView();
    // Set after the base call, so that these values win over whatever the template or the base
    // chose.
    _scrollBarType = ScrollBarShowType::NotDisplay;
    _rowCount = 1;
}

} // namespace UEDialog
