/*
 * Keeps one selection over a list of cells and passes changes of it to the cells, to a hook for
 * derived views and to a callback. Init stores the list and the callback, and UpdateView then
 * notes a default index and asks for a refresh, which makes the selection and may play the entry
 * tweens. SelectCell searches by the number that a cell carries, while GetCell and LongPressCell
 * use list positions, so the two agree only while cells are numbered in list order.
 */
#include "ui/list/view/DlgCellViewBase.h"

#include "host/object/Scene.h"
#include "ui/dialog/UEUITools.h"
#include "ui/list/cell/DlgCellSetting.h"

namespace UEDialog {

void DlgCellViewBase::Init(const CellList& cellList, const DelegateCellEvent& selectCellCallback) {
    // Reset before the check, so that a failed set-up still leaves no selection behind.
    mDefaultSelectedIndex = CurSelectIndex = -1;
    if (!CheckResourceReference())
        return;
    mCellList = cellList;
    mHasCellList = true;
    mCellCount = mCellList.Count();
    InitSorceCell();
    mSelectCellCallback = selectCellCallback;
    Init();
}

void DlgCellViewBase::InitSorceCell() {}

bool DlgCellViewBase::CheckResourceReference() {
    return true;
}

void DlgCellViewBase::ChangeView() {}

void DlgCellViewBase::SetCellCount(int count) {
    mCellCount = count;
}

Handle<DlgCellSetting> DlgCellViewBase::GetCell(int index) const {
    return mCellList.HasIndex(index) ? mCellList[index] : nullptr;
}

Handle<DlgCellSetting> DlgCellViewBase::GetSelectedCell() const {
    return GetCell(CurSelectIndex);
}

int DlgCellViewBase::PositionOfIndex(int index) const {
    for (int i = 0; i < mCellList.Count(); ++i) {
        if (mCellList[i] && mCellList[i]->Index() == index)
            return i;
    }
    return -1;
}

// A number beyond the count still works if a cell carries it: with cells numbered 1 and 2 left and
// a count of 2, index 2 passes because PositionOfIndex finds it at position 1. The callback does
// not run when the selection is cleared.
void DlgCellViewBase::SelectCell(int index, bool invokeCallback, bool isTweenChange) {
    if (mCellList.empty())
        return;
    // A removal does not renumber, so a cell may carry an index beyond the count.
    if (index < 0 || (index >= mCellCount && PositionOfIndex(index) < 0)) {
        UnSelectAll();
        CurSelectIndex = -1;
        return;
    }
    if (index == CurSelectIndex && NotSelectIfIndexSame)
        return;

    // Read before the loop, which overwrites CurSelectIndex.
    const int lastIndex = CurSelectIndex;
    Handle<DlgCellSetting> chosen;
    ForEachCell([&](const Handle<DlgCellSetting>& cell) {
        if (cell->Index() != index)
            return cell->Selected(false);
        CurSelectIndex = index;
        // Only noted here and switched on after the loop, so that the other cells have been
        // deselected by then.
        chosen = cell;
    });
    if (chosen)
        chosen->Selected(true);
    OnSelectChange(lastIndex, index, isTweenChange);
    if (invokeCallback && chosen)
        mSelectCellCallback(chosen, index);
}

void DlgCellViewBase::ForceSelectCell(int index, bool invokeCallback) {
    // The flag stays off for the whole call, so a selection made from within the callback is not
    // skipped either.
    const bool notSelectIfSame = std::exchange(NotSelectIfIndexSame, false);
    SelectCell(index, invokeCallback, false);
    NotSelectIfIndexSame = notSelectIfSame;
}

void DlgCellViewBase::ReselectCurCell(bool invokeCallback) {
    ForceSelectCell(CurSelectIndex, invokeCallback);
}

void DlgCellViewBase::UnSelectCell(int index) {
    const int target = index == -1 ? CurSelectIndex : index;
    if (!mCellList.HasIndex(target))
        return;
    if (const Handle<DlgCellSetting> cell = mCellList[target])
        cell->Selected(false);
    if (target == CurSelectIndex)
        CurSelectIndex = -1;
}

void DlgCellViewBase::UnSelectAll() {
    ForEachCell([](const Handle<DlgCellSetting>& cell) { cell->UnSelectAllActiveObjOrOthers(false); });
}

void DlgCellViewBase::LongPressCell(int index, bool invokeCallback) {
    // The entry at a valid position may be empty, so the receiver can be given a null cell.
    if (invokeCallback && mCellList.HasIndex(index))
        mLongPressCellCallback(GetCell(index), index);
}

void DlgCellViewBase::SetOnLongPressCallback(const DelegateCellEvent& callback) {
    mLongPressCellCallback = callback;
}

void DlgCellViewBase::ClearAllChanges() {
    ForEachCell([](const Handle<DlgCellSetting>& cell) { cell->ClearAllChanges(); });
}

void DlgCellViewBase::UpdateView(int defaultSelectedIndex) {
    mDefaultSelectedIndex = defaultSelectedIndex;
    _TryUpdateView();
}

void DlgCellViewBase::_UpdateView() {
    DlgViewBaseSetting::_UpdateView();
    // A default of 2 wins over a current 5, and a default of -1 keeps the 5. The default is not
    // used up, so a later refresh applies it again.
    if (const int index = mDefaultSelectedIndex >= 0 ? mDefaultSelectedIndex : CurSelectIndex; index >= 0)
        SelectCell(index, true, true);
    OnUpdateView();
}

void DlgCellViewBase::OnUpdateView() {
    if (PlayTweenOnUpdateView)
        PlayCellTween();
}

void DlgCellViewBase::PlayCellTween() {
    if (UEUITools::PlayTween(GetSceneObject(), DlgCellSetting::kEntryTweenGroup, true,
                             {this, &DlgCellViewBase::OnCellTweenFinish}, false, false))
        OnCellTweenPlay();
}

bool DlgCellViewBase::PlayViewTween(int tweenGroupID, bool playForward, const Delegate<void()>& callback) {
    ForEachCell([&](const Handle<DlgCellSetting>& cell) { cell->ProcessAllTween(tweenGroupID); });
    return UEUITools::PlayTween(GetSceneObject(), tweenGroupID, playForward, callback, false, false);
}

void DlgCellViewBase::OnSelectChange(int lastIndex, int curIndex, bool isTweenChange) {}

void DlgCellViewBase::OnCellTweenPlay() {}

void DlgCellViewBase::OnCellTweenFinish() {}

void DlgCellViewBase::OnEnable() {
    DlgViewBaseSetting::OnEnable();
    // An object enabled before its set-up plays nothing.
    if (IsInited() && PlayTweenOnEnable)
        PlayCellTween();
}

void DlgCellViewBase::OnRelease() {
    DlgViewBaseSetting::OnRelease();
    mSelectCellCallback.Reset();
    mLongPressCellCallback.Reset();
}

} // namespace UEDialog
