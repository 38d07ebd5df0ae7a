/*
 * Links a view setting to the control's script table. A refresh asked for through _TryUpdateView
 * goes to the setting, which calls back into _UpdateView, and that passes it to the script.
 */
#include "ui/control/UEDlgViewBase.h"

#include "ui/dialog/setting/DlgViewBaseSetting.h"

namespace UEDialog {

void UEDlgViewBase::Create(const Ref<UEDlgObjectBase>& parent, const Handle<Component>& component) {
    UEDlgObject::Create(parent, component);
    // Hooked up before OnInit, so that a refresh set off from there already reaches _UpdateView.
    if (const Handle<DlgViewBaseSetting> view = mViewBase())
        view->SetUpdateViewCallback({this, &UEDlgViewBase::_UpdateView});
    OnInit();
}

void UEDlgViewBase::OnCreate() {
    UEDlgObject::OnCreate();
}

void UEDlgViewBase::OnInit() {}

bool UEDlgViewBase::IsInited() const {
    const Handle<DlgViewBaseSetting> view = mViewBase();
    return view && view->IsInited();
}

void UEDlgViewBase::_TryUpdateView() {
    if (const Handle<DlgViewBaseSetting> view = mViewBase())
        view->_TryUpdateView();
}

void UEDlgViewBase::_UpdateView() {
    if (mDlgLuaTable)
        mDlgLuaTable->_UpdateView();
}

Handle<DlgViewBaseSetting> UEDlgViewBase::mViewBase() const {
    return Wrapped<DlgViewBaseSetting>();
}

} // namespace UEDialog
