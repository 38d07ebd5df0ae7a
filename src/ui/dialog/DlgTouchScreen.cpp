/*
 * Marks a point on the screen with one shared dialog. The dialog is made at the first call and
 * held weakly, so once it has been released the next call makes another. A call moves the marker,
 * rewinds its tween and plays it, and the end of the tween hides the dialog again.
 */
#include "ui/dialog/DlgTouchScreen.h"

#include "ui/control/UEDlgGameObject.h"
#include "ui/dialog/UEUITools.h"

namespace RUDavado {

using namespace UEDialog;

namespace {
constexpr int kMarkerLayer = 21;
constexpr int kTweenGroup = 0;
} // namespace

void DlgTouchScreen::ShowTouchPos(const Vector3& screenPos) {
    if (!msDlgTouchScreen)
        msDlgTouchScreen = CreateFromResource<DlgTouchScreen>("Assets/Resources/Update/DlgTouchScreen");
    if (msDlgTouchScreen)
        msDlgTouchScreen->SetPos(screenPos);
}

void DlgTouchScreen::SetPos(const Vector3& screenPos) {
    if (Offset)
        Offset->position(UEUITools::ScreenToWorldPoint(screenPos.XY()));
    ResetTween(kTweenGroup, true, true);
    Show();
    PlayTween(kTweenGroup, true, {this, &DlgTouchScreen::Hide}, false, true);
}

void DlgTouchScreen::ShowPadObj(bool isPhone) {
    if (PhoneObj)
        PhoneObj->Show(isPhone);
    if (PadObj)
        PadObj->Show(!isPhone);
}

void DlgTouchScreen::OnCreate() {
    UEDlgResourcePanel::OnCreate();
    if (const auto setting = Wrapped<DlgTouchScreenSetting>()) {
        Offset = New<UEDlgGameObject>(this, setting->Offset);
        PadObj = New<UEDlgGameObject>(this, setting->PadObj);
        PhoneObj = New<UEDlgGameObject>(this, setting->PhoneObj);
    }
}

// Replaces the panel's choice among the camera layers with a fixed object layer. No DlgCamLayer is
// recorded here, so GetCameraLayer does not follow this one.
void DlgTouchScreen::ResetCameraLayer() {
    SetLayer(kMarkerLayer);
}

} // namespace RUDavado
