#pragma once

#include "ui/dialog/UEDlgPanel.h"
#include "ui/dialog/setting/DlgPanelSetting.h"

namespace RUDavado {

class DlgTouchScreenSetting : public UEDialog::DlgPanelSetting {
public:
    /// What moves to the touched point.
    UE_SAVED Handle<SceneObject> Offset;
    UE_SAVED Handle<SceneObject> PadObj;
    UE_SAVED Handle<SceneObject> PhoneObj;
};

/// Marks where the screen was last touched, while logging is on. There is one, made at the first touch.
class DlgTouchScreen : public UEDialog::UEDlgResourcePanel {
public:
    static void ShowTouchPos(const Vector3& screenPos);
    /// Restarts its tween there. The tween's end hides it.
    void SetPos(const Vector3& screenPos);
    void ShowPadObj(bool isPhone);
    void OnCreate() override;
    void ResetCameraLayer() override;

private:
    static inline Weak<DlgTouchScreen> msDlgTouchScreen;

    Ref<UEDialog::UEDlgGameObject> Offset;
    Ref<UEDialog::UEDlgGameObject> PadObj;
    Ref<UEDialog::UEDlgGameObject> PhoneObj;
};

} // namespace RUDavado
