/*
 * Adapts the scroll view to cells that grow along the scroll axis when unfolded. Set-up measures
 * the extra length and flattens the source cell's tween child; the length then feeds the count of
 * cells that fit and the resting place of the last cell. NotifyStartExtend locks dragging and
 * starts a routine that unlocks it after `_foldingTime`, and the delayed scrolls wait for the same
 * span, so that they aim at the settled layout.
 */
#include "ui/list/view/DlgFoldingScrollView.h"

#include "core/UEMonoTools.h"
#include "host/object/Scene.h"
#include "ui/list/cell/DlgFoldingScrollCellSetting.h"

namespace UEDialog {
namespace {

// A null cell, or one of another kind, counts as folded.
bool IsUnfolded(const Handle<DlgCellSetting>& cell) {
    const Handle<DlgFoldingScrollCellSetting> folding = As<DlgFoldingScrollCellSetting>(cell);
    return folding && !folding->IsFolding;
}

} // namespace

void DlgFoldingScrollView::OnInit() {
    DlgScrollView::OnInit();
    NotSelectIfIndexSame = false;
}

void DlgFoldingScrollView::InitSorceCell() {
    CalcuExtendSize();
    DlgScrollView::InitSorceCell();
    const Handle<DlgFoldingScrollCellSetting> cell = As<DlgFoldingScrollCellSetting>(mSourceCell);
    if (!cell)
        return;
    if (!cell->_tweenTrans)
        cell->_tweenTrans = UEMonoTools::GetComponentInChildrenByName<Transform>(_sourceCellObj, "Tween", true, false);
    // Zero scale along the scroll axis starts the content folded flat; the other axes keep full
    // size.
    if (cell->_tweenTrans)
        cell->_tweenTrans->LocalScale(IsVertical() ? Vector3(1, 0, 1) : Vector3(0, 1, 1));
    cell->Init();
}

void DlgFoldingScrollView::ChangeView() {
    DlgScrollView::ChangeView();
    ChangeFoldingTime();
}

void DlgFoldingScrollView::ChangeFoldingTime() {
    if (const Handle<DlgFoldingScrollCellSetting> cell = As<DlgFoldingScrollCellSetting>(mSourceCell))
        cell->SetFoldingTime(_foldingTime);
}

void DlgFoldingScrollView::CalcuExtendSize() {
    if (!_sourceCellObj)
        return;
    const Vector2 reach = _foldingCellEndPos - _firstCellPos;
    // `_firstCellPos` is the cell's centre, so half a cell comes off. Vertical, with the first
    // cell at y 0, the end at y -250 and cells 100 high, the extra length is 250 - 50 = 200.
    mLocalExtendSize = IsVertical() ? -reach.y - _cellSize.y / 2 : reach.x - _cellSize.x / 2;
}

void DlgFoldingScrollView::ChangeCellMaxPerRow() {
    DlgScrollView::ChangeCellMaxPerRow();
    // An unfolded cell that fills the view leaves no room, and the former count stays. With a view
    // of 600 and 200 extra, the count is taken from 400.
    if (const float room = _viewSize[ScrollAxis()] - mLocalExtendSize; room > 0)
        mCellMaxPerRowExtend = Math::ToInt(CellsAlong(room));
}

void DlgFoldingScrollView::SelectAndScrollToCell(int index, bool withAnim, bool invokeCallback) {
    if (!mCellList.HasIndex(index)) {
        return UELogMan::LogError("_cellList == null || nIndex < 0 || nIndex >= _cellList.Count , index = " +
                                  std::to_string(index));
    }
    SelectCell(index, invokeCallback, true);
    DelayScrollToCell(index, withAnim);
}

int DlgFoldingScrollView::GetMaxPerRow() const {
    return ExistUnfoldingCell() ? mCellMaxPerRowExtend : mCellMaxPerRow;
}

void DlgFoldingScrollView::GetCellPos(Out<Vector2> cellPosFirst, Out<Vector2> cellPosLast) const {
    DlgScrollView::GetCellPos(cellPosFirst, cellPosLast);
    // The last cell must rest higher, or further left, by its unfolded length, or that part would
    // lie beyond the view's end. The ratio turns the local length into the world units of the
    // positions.
    if (IsLastCellUnfolding())
        cellPosLast += (IsVertical() ? Vector2::Up() : Vector2::Left()) * (mLocalExtendSize * GetLocalToWorldRatio());
}

bool DlgFoldingScrollView::IsLastCellUnfolding() const {
    return !mCellList.empty() && IsUnfolded(mCellList.back());
}

bool DlgFoldingScrollView::ExistUnfoldingCell() const {
    return std::ranges::any_of(mCellList, IsUnfolded);
}

bool DlgFoldingScrollView::NeedResetToEnd(int index) const {
    // With 10 cells and 4 to a view, this holds for indexes 6 to 9 while some cell is unfolded.
    return ExistUnfoldingCell() && index >= mCellList.Count() - mCellMaxPerRow;
}

void DlgFoldingScrollView::NotifyStartExtend(bool isExtend) {
    if (!IsShowInHierarchy())
        return;
    EnableDrag(false);
    StartRoutine(DelayFinishExtend(isExtend));
    mOnStartExtendCallback(isExtend);
}

void DlgFoldingScrollView::DelayScrollToCell(int index, bool withAnim) {
    if (IsShowInHierarchy())
        StartRoutine(DelayScrollToIndex(index, withAnim, _foldingTime));
}

void DlgFoldingScrollView::DelayScrollToEnd() {
    if (IsShowInHierarchy())
        StartRoutine(DelayScrollToBottom(_foldingTime));
}

Routine DlgFoldingScrollView::DelayFinishExtend(bool isExtend) {
    co_await Wait::Seconds(_foldingTime);
    OnExtendFinished(isExtend);
    EnableDrag(true);
}

Routine DlgFoldingScrollView::DelayScrollToIndex(int index, bool withAnim, float delayTime) {
    co_await Wait::Seconds(delayTime);
    co_await Wait::NextFrame();
    ScrollToCell(index, withAnim);
}

Routine DlgFoldingScrollView::DelayScrollToBottom(float delayTime) {
    co_await Wait::Seconds(delayTime);
    co_await Wait::NextFrame();
    Vector2 first, last;
    GetCellPos(first, last);
    // A list longer than the view ends with its last cell at the view's end; a shorter one goes
    // back to its start.
    if (mCellList.Count() > mCellMaxPerRow)
        SpringCellOnto(mCellList.Count() - 1, Vector3(last), true);
    else
        SpringCellOnto(0, Vector3(first), true);
}

void DlgFoldingScrollView::OnExtendFinished(bool isExtend) {
    ForEachCell([](const Handle<DlgCellSetting>& cell) {
        if (As<DlgFoldingScrollCellSetting>(cell))
            cell->ProcessAllDefaultTween();
    });
}

void DlgFoldingScrollView::SetOnStartExtendCallback(const OnStartExtendDelegate& callback) {
    if (callback)
        mOnStartExtendCallback = callback;
}

void DlgFoldingScrollView::OnDisable() {
    DlgScrollView::OnDisable();
    // A view disabled in mid-fold must not stay locked if its routine does not get to the unlock.
    EnableDrag(true);
}

void DlgFoldingScrollView::OnRelease() {
    DlgScrollView::OnRelease();
    mOnStartExtendCallback.Reset();
}

} // namespace UEDialog
