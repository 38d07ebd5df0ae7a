/*
 * Keeps a shown flag of its own and sends each refresh through _UpdateView and then the callback,
 * either at once or, for an inactive object, from the next OnEnable.
 */
#include "ui/dialog/setting/DlgViewBaseSetting.h"

namespace UEDialog {

void DlgViewBaseSetting::Init() {
    // Set before OnInit runs, so a nested call returns here.
    if (std::exchange(mIsInited, true))
        return;
    mIsShow = false;
    mIsCalledUpdateWhenInactive = false;
    OnInit();
}

void DlgViewBaseSetting::OnInit() {}

bool DlgViewBaseSetting::Show() {
    DlgObjectSetting::Show();
    mIsShow = true;
    return true;
}

void DlgViewBaseSetting::Hide() {
    DlgObjectSetting::Hide();
    mIsShow = false;
}

void DlgViewBaseSetting::ToggleShow() {
    if (IsShow())
        Hide();
    else
        Show();
}

void DlgViewBaseSetting::_TryUpdateView() {
    if (!IsShowInHierarchy()) {
        // A flag, not a count: several requests made while inactive end in one refresh.
        mIsCalledUpdateWhenInactive = true;
        return;
    }
    _UpdateView();
    FinishUpdateView();
}

void DlgViewBaseSetting::_UpdateView() {}

void DlgViewBaseSetting::FinishUpdateView() {
    mUpdateViewCallback();
}

void DlgViewBaseSetting::SetUpdateViewCallback(const Delegate<void()>& updateViewCallback) {
    mUpdateViewCallback = updateViewCallback;
}

void DlgViewBaseSetting::OnEnable() {
    DlgObjectSetting::OnEnable();
    // Cleared before the refresh, so a request deferred during it is not lost.
    if (std::exchange(mIsCalledUpdateWhenInactive, false)) {
        _UpdateView();
        FinishUpdateView();
    }
}

void DlgViewBaseSetting::OnRelease() {
    DlgObjectSetting::OnRelease();
    mUpdateViewCallback.Reset();
}

} // namespace UEDialog
