/*
 * Runs the life of a control over a setting: creation, show and hide, release, and the script
 * table that hears of these events. `CreateInternal` sets up the script table before `OnCreate`,
 * so the script is told of its own creation. Requests come in through the `Try` methods, which
 * count them; `LateUpdate` then delivers a pending show and resets the counters. `Release` hides
 * the control first and drops the script table only after the base class has finished.
 */
#include "ui/control/UEDlgObject.h"

#include "client/script/UELuaMain.h"
#include "host/reflect/Type.h"
#include "host/text/Strings.h"
#include "ui/dialog/UEDlgPanel.h"
#include "ui/dialog/setting/DlgCache.h"
#include "ui/dialog/setting/DlgObjectSetting.h"

#include <fmt/format.h>

namespace UEDialog {

// Creation

void UEDlgObject::Create(const Ref<UEDlgObjectBase>& parent, const Handle<Component>& component) {
    const Handle<DlgObjectSetting> setting = As<DlgObjectSetting>(component);
    // The setting learns of its control before the creation sequence runs, so code called from
    // there can already find it.
    if (setting)
        setting->SetObject(this);
    SetComponent(component);
    if (setting)
        CreateInternal(parent);
}

void UEDlgObject::CreateInternal(const Ref<UEDlgObjectBase>& parent) {
    // Keeps the control alive to the end of the sequence, even if the script drops the last other
    // reference.
    const Ref<UEDlgObject> self = this;
    SetParentDlg(parent);
    HandleLuaTable();
    OnCreateInternal();
    OnCreate();
    // The script may have released it already.
    if (mTryReleaseCount > 0)
        return;
    OnPostCreateInternal();
    HandleOnShowInCreate();
}

void UEDlgObject::OnCreateInternal() {
    InitGameObjectState();
    // A show that was pending when the control was released must not reach the new script.
    ClearOnShowCount(false);
    if (const Handle<DlgObjectSetting> setting = mObjSetting())
        setting->EnableSettingTick(true);
    // Zeroes the release count as well. A control brought back to life could otherwise not be
    // released, as `TryRelease` acts only at a count of 0.
    ClearAllCount(false);
}

void UEDlgObject::InitGameObjectState() {}

void UEDlgObject::OnCreate() {
    UEDlgObjectBase::OnCreate();
    if (mDlgLuaTable)
        mDlgLuaTable->OnCreate();
}

void UEDlgObject::OnPostCreateInternal() {}

// Only counts a show; `OnShow` itself follows in the next `LateUpdate`, after creation is over.
void UEDlgObject::HandleOnShowInCreate() {
    if (IsShowInHierarchy(false))
        TryOnShow();
}

Handle<DlgObjectSetting> UEDlgObject::mObjSetting() const {
    return Wrapped<DlgObjectSetting>();
}

bool UEDlgObject::IsReferenceSetting(const Handle<DlgObjectSetting>& dlgObjectSetting) const {
    // The first test keeps a control without a component from matching a null setting.
    return mComponent && mComponent == dlgObjectSetting;
}

Handle<DlgCache> UEDlgObject::GetDlgCache() {
    const Handle<DlgObjectSetting> setting = mObjSetting();
    return setting ? setting->GetDlgCache() : nullptr;
}

// The script table

void UEDlgObject::SetLuaTable(const LuaTable& table) {
    // A null table leaves the present one in place; `ReleaseLuaTable` is the way to remove it.
    if (IsNull() || !table)
        return;
    // The running index keeps names apart: "UEDialog::UEDlgObject" at index 4 gives
    // "UEDialog.UEDlgObject_4".
    table.Name(fmt::format("{}_{}", Text::Replace(GetType().fullName, "::", "."), msNameIndex++));
    const Ref<UEDlgLuaTable> holder = New<UEDlgLuaTable>();
    holder->SetTable(table);
    ReleaseLuaTable();
    mDlgLuaTable = holder;
}

LuaTable UEDlgObject::GetLuaTable() {
    return mDlgLuaTable ? mDlgLuaTable->GetTable() : nullptr;
}

// A table set beforehand is kept. After a release there is none, so a revived control gets a new
// one.
void UEDlgObject::HandleLuaTable() {
    if (!GetLuaTable() && NeedSetTableInCSharp())
        SetLuaTable(NewLuaTable());
}

bool UEDlgObject::NeedSetTableInCSharp() {
    return IsFromLua() && !GetLuaFileName().empty();
}

LuaTable UEDlgObject::NewLuaTable() {
    const Ref<UELuaMain> main = UELuaMain::Get();
    const bool isPanel = dynamic_cast<UEDlgPanel*>(this) != nullptr;
    return main ? main->NewDlgObjectBase(GetLuaFileName(), this, isPanel) : nullptr;
}

void UEDlgObject::ReleaseLuaTable() {
    if (const Ref<UEDlgLuaTable> holder = std::exchange(mDlgLuaTable, nullptr))
        holder->Release();
}

// True without a script table. With one the script decides, and a script lacking the function
// gives false.
bool UEDlgObject::IsShowOnCreateError() {
    return !mDlgLuaTable || mDlgLuaTable->IsShowOnCreateError();
}

// Requests

void UEDlgObject::TryOnShow() {
    ++mTryOnShowCount;
}

void UEDlgObject::TryOnHide() {
    // The count rises before the call, so a hide asked for inside `OnHide` does not start another.
    if (mTryOnHideCount++ == 0)
        OnHide();
}

void UEDlgObject::TryRelease(bool isOnDestory) {
    if (mTryReleaseCount++ == 0)
        UEDlgObjectBase::TryRelease(isOnDestory);
}

void UEDlgObject::ClearOnShowCount(bool callOnShow) {
    // Zeroed before the call: a show asked for inside `OnShow` counts as 1 again and is delivered
    // in the next late tick.
    if (std::exchange(mTryOnShowCount, 0) > 0 && callOnShow)
        RealCallOnShow();
}

void UEDlgObject::ClearAllCount(bool callOnShow) {
    // If `OnShow` calls `TryRelease`, the count goes from 0 to 1, the two values differ, and the 1
    // stays to block a second release.
    const int releasesBefore = mTryReleaseCount;
    ClearOnShowCount(callOnShow);
    // Released by its own `OnShow`: forgetting that would release it again.
    if (mTryReleaseCount != releasesBefore)
        return;
    mTryOnHideCount = 0;
    mTryReleaseCount = 0;
}

void UEDlgObject::Update() {}

void UEDlgObject::LateUpdate() {
    ClearAllCount(true);
}

void UEDlgObject::RealCallOnShow() {
    OnShow();
}

void UEDlgObject::OnShow() {
    if (mDlgLuaTable)
        mDlgLuaTable->OnShow();
}

void UEDlgObject::OnHide() {
    if (mDlgLuaTable)
        mDlgLuaTable->OnHide();
}

void UEDlgObject::OnIsShowChanged(bool isShow, bool isActiveShowOrHide) {
    if (mDlgLuaTable)
        mDlgLuaTable->OnIsShowChanged(isShow, isActiveShowOrHide);
}

void UEDlgObject::OnIsShowInHierarchyChanged(bool isShow) {
    if (mDlgLuaTable)
        mDlgLuaTable->OnIsShowInHierarchyChanged(isShow);
}

// Release

void UEDlgObject::Release() {
    const Ref<UEDlgObject> self = this;
    // Must come before `ReleaseLuaTable`, or the script would miss its `OnHide`. A control already
    // hidden in this tick is not told twice.
    HandleOnHideInRelease();
    UEDlgObjectBase::Release();
    ReleaseLuaTable();
    // A setting that has taken another control meanwhile goes on serving that one.
    if (const Handle<DlgObjectSetting> setting = mObjSetting(); setting && setting->IsReference(self))
        setting->Release();
}

void UEDlgObject::HandleOnHideInRelease() {
    if (IsShowInHierarchy(false))
        TryOnHide();
}

void UEDlgObject::OnRelease() {
    UEDlgObjectBase::OnRelease();
    if (mDlgLuaTable)
        mDlgLuaTable->OnRelease();
}

} // namespace UEDialog
