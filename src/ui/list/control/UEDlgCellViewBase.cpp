/*
 * Turns a list view's reports about cells into control objects for the script. The view is set up
 * with two reporters instead of the script's own callbacks; a create report finds or makes the
 * control, stores it in `mCellList` and then calls the script, while a select report passes on the
 * control that its setting already holds. `IsReuseLogicCell` decides whether a control survives a
 * new report or is replaced. The remaining operations look up the wrapped view on each call and
 * forward to it, with a neutral result when there is none.
 */
#include "ui/list/control/UEDlgCellViewBase.h"

#include "ui/control/UEDlgInternalTools.h"
#include "ui/list/cell/DlgCellSetting.h"
#include "ui/list/control/UEDlgCell.h"
#include "ui/list/view/DlgFreeView.h"

namespace UEDialog {

Handle<DlgCellViewBase> UEDlgCellViewBase::mGridViewBase() const {
    return Wrapped<DlgCellViewBase>();
}

UEDlgCellViewBase::SettingCallback UEDlgCellViewBase::CreateReporter() {
    return {this, &UEDlgCellViewBase::OnCreateCellCallback};
}

UEDlgCellViewBase::SettingCallback UEDlgCellViewBase::SelectReporter() {
    return {this, &UEDlgCellViewBase::OnSelectCellCallback};
}

// Both the view's update and single added cells can arrive here. The index is where the control is
// stored, so a negative one is refused before it can reach the list.
void UEDlgCellViewBase::OnCreateCellCallback(const Handle<DlgCellSetting>& cellSetting, int index) {
    if (!cellSetting || index < 0)
        return;
    const Ref<UEDlgCell> cell = CreateOrReuseLogicCell(cellSetting, index);
    if (!cell)
        return;
    // Parent, index and list entry are set before either callback runs, so a script that calls
    // `GetCell(index)` from inside its callback already finds this control.
    cell->ParentView = this;
    cell->mReportedIndex = index;
    // Reports may skip ahead: with 2 entries, index 4 grows the list to 5 and leaves entries 2 and
    // 3 empty.
    if (index >= mCellList.Count())
        mCellList.resize(index + 1);
    mCellList[index] = cell;
    if (cellSetting)
        cellSetting->InvokeBeforeCreateCellCallback();
    mCreateCellCallback(cell);
}

void UEDlgCellViewBase::OnSelectCellCallback(const Handle<DlgCellSetting>& cell, int index) {
    // Not the entry at `index`: after a removal, list positions and indexes differ.
    mSelectCellCallback(As<UEDlgCell>(cell->GetObject()));
}

Ref<UEDlgCell> UEDlgCellViewBase::CreateOrReuseLogicCell(const Handle<DlgCellSetting>& cellSetting, int index) {
    // An empty list means that nothing has been reported since set-up or a clear, so a control
    // left on the setting is not looked at.
    if (IsFirstCreateCell())
        return CreateNewLogicCell(cellSetting);
    const Ref<UEDlgCell> former = As<UEDlgCell>(cellSetting->GetObject());
    if (IsReuseLogicCell()) {
        if (const Ref<UEDlgCell> reused = ReuseLogicCell(cellSetting, index))
            return reused;
        // The former control could not be reused. One without a script table is detached before
        // its successor is made on the same setting.
        if (former && !former->GetLuaTable())
            former->LeaveContainer();
    } else if (former) {
        // Suppose a cell showed item 2 and is now reported for item 9. Entry 2 is emptied if it
        // still holds the former control, but is left alone if another control has taken that
        // place since.
        if (mCellList.HasIndex(former->mReportedIndex) && mCellList[former->mReportedIndex] == former)
            mCellList[former->mReportedIndex].Reset();
        ReleaseLogicCell(former);
    }
    return CreateNewLogicCell(cellSetting);
}

Ref<UEDlgCell> UEDlgCellViewBase::ReuseLogicCell(const Handle<DlgCellSetting>& cellSetting, int index) {
    // The qualified call reads the list directly and avoids an override of `GetCell` that filters
    // by what the view shows. The entry counts only if it is alive, belongs to this very setting
    // and still has its script table.
    const Ref<UEDlgCell> cell = UEDlgCellViewBase::GetCell(index);
    if (!cell || cell->IsNull() || !cell->IsReferenceSetting(cellSetting) || !cell->GetLuaTable())
        return nullptr;
    cell->ResetCell();
    return cell;
}

Ref<UEDlgCell> UEDlgCellViewBase::CreateNewLogicCell(const Handle<DlgCellSetting>& cellSetting) {
    if (!cellSetting)
        return nullptr;
    return As<UEDlgCell>(UEDlgInternalTools::CreateControlObject(this, cellSetting, IsFromLua()));
}

void UEDlgCellViewBase::ReleaseLogicCell(const Ref<UEDlgCell>& cell) {
    if (cell)
        cell->ReleaseForGood();
}

bool UEDlgCellViewBase::IsReuseLogicCell() const {
    return true;
}

Ref<UEDlgCell> UEDlgCellViewBase::GetCell(int index) const {
    return mCellList.HasIndex(index) ? mCellList[index] : nullptr;
}

// Usually the entry at the selected index is the answer. After entry 1 of indexes 0 to 3 is
// removed, the list holds 0, 2, 3; for selected index 2, place 2 holds the cell numbered 3, so the
// search returns the entry at place 1.
Ref<UEDlgCell> UEDlgCellViewBase::GetSelectedCell() const {
    const int index = CurSelectIndex();
    const Ref<UEDlgCell> entry = UEDlgCellViewBase::GetCell(index);
    if (index < 0 || !IsReuseLogicCell() || (entry && entry->Index() == index))
        return entry;
    // A removal has shifted the entries.
    const auto moved =
        std::ranges::find_if(mCellList, [index](const Ref<UEDlgCell>& cell) { return cell && cell->Index() == index; });
    return moved != mCellList.end() ? *moved : nullptr;
}

std::string UEDlgCellViewBase::GetCellLuaFileName() {
    return mDlgLuaTable ? mDlgLuaTable->GetCellLuaFileName() : std::string();
}

void UEDlgCellViewBase::UpdateView(int defaultSelectedIndex) {
    if (const auto view = mGridViewBase())
        view->UpdateView(defaultSelectedIndex);
}

void UEDlgCellViewBase::ClearAllChanges() {
    if (const auto view = mGridViewBase())
        view->ClearAllChanges();
}

int UEDlgCellViewBase::GetCellCount() const {
    const auto view = mGridViewBase();
    return view ? view->GetCellCount() : 0;
}

void UEDlgCellViewBase::SetCellCount(int cellCount) {
    if (const auto view = mGridViewBase())
        view->SetCellCount(cellCount);
}

void UEDlgCellViewBase::SelectCell(int index, bool invokeCallback, bool isTweenChange) {
    if (const auto view = mGridViewBase())
        view->SelectCell(index, invokeCallback, isTweenChange);
}

void UEDlgCellViewBase::ForceSelectCell(int index) {
    if (const auto view = mGridViewBase())
        view->ForceSelectCell(index, true);
}

void UEDlgCellViewBase::ReselectCurCell() {
    if (const auto view = mGridViewBase())
        view->ReselectCurCell(true);
}

void UEDlgCellViewBase::UnSelectCell(int index) {
    if (const auto view = mGridViewBase())
        view->UnSelectCell(index);
}

int UEDlgCellViewBase::CurSelectIndex() const {
    const auto view = mGridViewBase();
    return view ? view->CurSelectIndex : -1;
}

bool UEDlgCellViewBase::NotSelectIfIndexSame() const {
    const auto view = mGridViewBase();
    return view && view->NotSelectIfIndexSame;
}

void UEDlgCellViewBase::NotSelectIfIndexSame(bool value) {
    if (const auto view = mGridViewBase())
        view->NotSelectIfIndexSame = value;
}

// Without a view the result is false and `callback` is not run, so a caller must not wait for it
// in that case.
bool UEDlgCellViewBase::PlayViewTween(int tweenGroupID, bool playForward, const Delegate<void()>& callback) {
    const auto view = mGridViewBase();
    return view && view->PlayViewTween(tweenGroupID, playForward, callback);
}

void UEDlgCellViewBase::PlayCellTween() {
    if (const auto view = mGridViewBase())
        view->PlayCellTween();
}

bool UEDlgCellViewBase::PlayTweenOnEnable() const {
    const auto view = mGridViewBase();
    return view && view->PlayTweenOnEnable;
}

void UEDlgCellViewBase::PlayTweenOnEnable(bool value) {
    if (const auto view = mGridViewBase())
        view->PlayTweenOnEnable = value;
}

bool UEDlgCellViewBase::PlayTweenOnUpdateView() const {
    const auto view = mGridViewBase();
    return view && view->PlayTweenOnUpdateView;
}

void UEDlgCellViewBase::PlayTweenOnUpdateView(bool value) {
    if (const auto view = mGridViewBase())
        view->PlayTweenOnUpdateView = value;
}

// The list only drops its references here; it does not call `ReleaseLogicCell` for each entry.
void UEDlgCellViewBase::OnRelease() {
    UEDlgViewBase::OnRelease();
    mCreateCellCallback.Reset();
    mSelectCellCallback.Reset();
    mCellList.Clear();
}

void UEDlgFreeView::InitFreeView(const DelegateCellEvent& createCellCallback,
                                 const DelegateCellEvent& selectCellCallback) {
    // Stored before `Init`, so that a report made during `Init` already reaches the script.
    mCreateCellCallback = createCellCallback;
    mSelectCellCallback = selectCellCallback;
    if (const Handle<DlgFreeView> view = Wrapped<DlgFreeView>())
        view->Init(CreateReporter(), SelectReporter());
}

void UEDlgFreeTabView::InitFreeTabView(const DelegateCellEvent& selectCellCallback) {
    InitFreeView(nullptr, selectCellCallback);
}

} // namespace UEDialog
