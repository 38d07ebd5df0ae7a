/*
 * Links a cell's setting with the script side. Calls go down to the wrapped setting, which is
 * looked up on each use, and they do nothing or give a neutral value when there is none. Clicks,
 * selection changes and the end of the entry tweens come back up through the delegates bound in
 * `Create`. Controls for a cell's parts are made on demand, and `ReleaseForGood` clears the cell
 * and whatever hangs below it out of the container.
 */
#include "ui/list/control/UEDlgCell.h"

#include "host/reflect/Type.h"
#include "host/toolkit/text/Label.h"
#include "ui/control/UEDlgInternalTools.h"
#include "ui/control/UEDlgLabel.h"
#include "ui/dialog/UEUITools.h"
#include "ui/list/cell/DlgFoldingScrollCellSetting.h"
#include "ui/list/control/UEDlgCellViewBase.h"

#include <fmt/format.h>

namespace UEDialog {

Handle<DlgCellSetting> UEDlgCell::mCellSetting() const {
    return Wrapped<DlgCellSetting>();
}

void UEDlgCell::Create(const Ref<UEDlgObjectBase>& parent, const Handle<Component>& component) {
    UEDlgButton::Create(parent, component);
    if (const Handle<DlgCellSetting> cell = mCellSetting()) {
        cell->SetOnClickCellCallback({this, &UEDlgCell::OnClickCell});
        // With this callback set, the setting no longer shows the selection by itself, so
        // `OnSelected` below has to apply the changes.
        cell->SetOnSelectCellCallback({this, &UEDlgCell::OnSelected});
        cell->SetOnDefaultTweenFinishCallback({this, &UEDlgCell::OnDefaultTweenFinish});
    }
}

std::string UEDlgCell::GetLuaFileName() {
    const Handle<DlgCellSetting> cell = mCellSetting();
    if (!cell)
        return UEDlgButton::GetLuaFileName();
    const Type* registered = cell->GetSpecifiedControlType(false);
    if (const Ref<UEDlgCellViewBase> view = As<UEDlgCellViewBase>(mParentDlg)) {
        // An empty name counts as none; then the registered type is used, and the base's answer
        // last.
        if (std::string name = view->GetCellLuaFileName(); !name.empty())
            return name;
    }
    return registered ? registered->name : UEDlgButton::GetLuaFileName();
}

int UEDlgCell::Index() const {
    const Handle<DlgCellSetting> cell = mCellSetting();
    // The 0 for a missing setting looks the same as a real index 0.
    return cell ? cell->Index() : 0;
}

bool UEDlgCell::Selected() const {
    const Handle<DlgCellSetting> cell = mCellSetting();
    return cell && cell->Selected();
}

void UEDlgCell::Selected(bool isSelected) {
    if (const Handle<DlgCellSetting> cell = mCellSetting())
        cell->Selected(isSelected);
}

void UEDlgCell::ApplySelectChange(bool isSelected) {
    if (const Handle<DlgCellSetting> cell = mCellSetting(); cell && cell->IsShowInHierarchy())
        cell->ApplySelectChange(isSelected);
}

bool UEDlgCell::IsVisibleInView() const {
    const Handle<DlgCellSetting> cell = mCellSetting();
    return cell && cell->IsVisibleInView();
}

void UEDlgCell::OnClickCell() {
    // A script that wants the click to select must ask for it itself, as this branch ends here.
    // Without a table, nothing happens once the view is gone.
    if (mDlgLuaTable)
        mDlgLuaTable->OnClickCell();
    else if (const Ref<UEDlgCellViewBase> view = ParentView)
        view->SelectCell(Index(), true, true);
}

void UEDlgCell::OnSelected(bool isSelected) {
    if (mDlgLuaTable)
        mDlgLuaTable->OnSelected(isSelected);
    else
        ApplySelectChange(isSelected);
}

void UEDlgCell::OnDefaultTweenFinish() {
    if (mDlgLuaTable)
        mDlgLuaTable->OnDefaultTweenFinish();
}

void UEDlgCell::ResetCell() {
    OnIsShowChanged(IsShowSelf(false), true);
    OnInit();
    // The table comes last, so the script resets on top of a control that is already initialised.
    if (mDlgLuaTable)
        mDlgLuaTable->ResetCell();
}

void UEDlgCell::LeaveContainer() {
    if (mObjectContainer)
        mObjectContainer->TakeObjects([this](const Ref<UEDlgObjectBase>& control) { return control == this; });
}

void UEDlgCell::ReleaseForGood() {
    // The container may hold the last other reference, and members are still used after
    // `LeaveContainer`.
    const Ref<UEDlgCell> self = this;
    TryRelease();
    LeaveContainer();
    if (!mObjectContainer)
        return;
    // All parts are taken out before the first is released, so a release cannot disturb the
    // container's search.
    for (const Ref<UEDlgObjectBase>& part : mObjectContainer->TakeObjects({this, &UEDlgCell::IsAbove}))
        part->TryRelease();
}

// Climbs from the control's parent. For a label in a button in this cell, depth 0 finds the button
// and depth 1 the cell. Another container on the way ends the climb with false, even if this cell
// stands above it.
bool UEDlgCell::IsAbove(const Ref<UEDlgObjectBase>& control) const {
    // A panel is its own parent, and a script can close the chain into a longer ring.
    constexpr int kDeepestNesting = 32;
    Ref<UEDlgObjectBase> above = control->GetParentDialog();
    for (int depth = 0; above && depth < kDeepestNesting; ++depth) {
        if (above == this)
            return true;
        if (As<UEDlgIObjectContainer>(above))
            break;
        above = above->GetParentDialog();
    }
    return false;
}

Ref<UEDlgObjectBase> UEDlgCell::PartControl(int index, const Type* controlType, bool showErrorLog) {
    const Handle<DlgCellSetting> cell = mCellSetting();
    if (!cell || !cell->_cellComponents.HasIndex(index))
        return nullptr;
    mCellComponents.resize(cell->_cellComponents.size());
    // The first request fixes a slot's control. If slot 2 was made as a label and is then asked
    // for as a button, the label comes back here, and the cast in `GetCellComponent` decides
    // whether the caller gets it.
    if (mCellComponents[index])
        return mCellComponents[index];

    const Handle<SceneObject> part = cell->_cellComponents[index];
    if (!part && showErrorLog) {
        UEUITools::LogException(fmt::format(" Cell cellComponents.Length is {}, but cellComponents[{}] is null,  ({}) ",
                                            mCellComponents.Count(), index, cell->ToString()));
    }
    return mCellComponents[index] = UEDlgInternalTools::CreateControlObject(this, part, controlType);
}

Handle<DlgFoldingScrollCellSetting> UEDlgFoldingScrollCell::mFoldingScrollCell() const {
    return Wrapped<DlgFoldingScrollCellSetting>();
}

bool UEDlgFoldingScrollCell::IsFolding() const {
    const auto cell = mFoldingScrollCell();
    return cell && cell->IsFolding;
}

// Only turns the flag: no tween plays and the view is not told. The next `ChangeFoldState` goes by
// it, unfolding after true and folding after false.
void UEDlgFoldingScrollCell::IsFolding(bool isFolding) {
    if (const auto cell = mFoldingScrollCell())
        cell->IsFolding = isFolding;
}

bool UEDlgFoldingScrollCell::IsFoldingFinished() const {
    const auto cell = mFoldingScrollCell();
    return cell && cell->IsFoldingFinished;
}

// The setting writes this too: false when a fold or unfold starts, true when it ends.
void UEDlgFoldingScrollCell::IsFoldingFinished(bool isFinished) {
    if (const auto cell = mFoldingScrollCell())
        cell->IsFoldingFinished = isFinished;
}

bool UEDlgFoldingScrollCell::EnableFolding() const {
    const auto cell = mFoldingScrollCell();
    return cell && cell->_enableFolding;
}

// While this is off, the setting ignores every fold request, so an open cell stays open even when
// it is deselected.
void UEDlgFoldingScrollCell::EnableFolding(bool isEnable) {
    if (const auto cell = mFoldingScrollCell())
        cell->_enableFolding = isEnable;
}

void UEDlgFoldingScrollCell::SetOnExtendCallback(const Delegate<void(bool isExtend)>& callback) {
    if (const auto cell = mFoldingScrollCell())
        cell->SetOnExtendCallback(callback);
}

void UEDlgFoldingScrollCell::ChangeFoldState() {
    // A folded cell ignores false, while an unfolded one folds either way, so passing true makes
    // this a toggle.
    if (const auto cell = mFoldingScrollCell())
        cell->ChangeFoldState(true);
}

void UEDlgTabCell::OnCreate() {
    UEDlgCell::OnCreate();
    if (const Handle<DlgTabCellSetting> tab = Wrapped<DlgTabCellSetting>())
        _name = New<UEDlgLabel>(Ref<UEDlgObjectBase>(this), Handle<Component>(tab->_name));
}

void UEDlgTabCell::InitTabCell(const std::string& name) {
    if (const Handle<DlgTabCellSetting> tab = Wrapped<DlgTabCellSetting>())
        tab->Init(name);
}

void UEDlgTabCell::OnRelease() {
    UEDlgCell::OnRelease();
    // Dropped after the base's release, so that code running there still finds the title.
    _name.Reset();
}

} // namespace UEDialog
