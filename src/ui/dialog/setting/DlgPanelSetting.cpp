/*
 * Keeps the list of settings that belong to a dialog and switches the tick of all of them in one
 * call.
 */
#include "ui/dialog/setting/DlgPanelSetting.h"

namespace UEDialog {

void DlgPanelSetting::AddDlgObjectSetting(const Handle<DlgObjectSetting>& dlgObjectSetting) {
    mDlgObjectSettings.Add(dlgObjectSetting);
}

void DlgPanelSetting::RemoveDlgObjectSetting(const Handle<DlgObjectSetting>& dlgObjectSetting) {
    mDlgObjectSettings.Remove(dlgObjectSetting);
}

void DlgPanelSetting::SetUpdateSetting(bool isUpdate) {
    // The count is read anew in each round, so the list may change length while a setting is
    // switched.
    for (int i = 0; i < mDlgObjectSettings.Count(); ++i) {
        if (const Handle<DlgObjectSetting> setting = mDlgObjectSettings[i])
            setting->EnableSettingTick(isUpdate);
    }
}

} // namespace UEDialog
