/*
 * Reads and presses the update screen's message box much as a player would, by its texts, its
 * pixels and a tap. Everything starts from Box, which is null while there is no update dialog. The
 * title, message and button helpers need the box to be there, so a test checks IsShown first.
 */
#include "support/ErrorBox.h"

#include "host/render/Camera.h"
#include "host/toolkit/text/Label.h"
#include "support/Pointer.h"
#include "support/RenderTest.h"
#include "ui/text/button/DlgButton.h"
#include "update/UEUpdate.h"
#include "update/screens/DlgUpdate.h"
#include "update/screens/DlgUpdateMsgBox.h"

using namespace Host;
using namespace UE::Update;

namespace Testing {
namespace {

bool IsActive(const Handle<Component>& widget) {
    return widget && widget->OwnObject().ActiveInHierarchy();
}

Vector2 OnScreen(const Handle<Component>& widget) {
    // The place is worked out with the camera found under the widget's own root object.
    const Handle<Camera> camera = widget->OwnTransform().Root()->GetSceneObject()->GetComponentInChildren<Camera>();
    const Vector3 place = camera->WorldToScreenPoint(widget->OwnTransform().Position());
    return {place.x, place.y};
}

} // namespace

Handle<DlgUpdateMsgBoxSetting> ErrorBox::Box() {
    const Handle<DlgUpdate> dialog = UEUpdate::Get()->UpdateDialog();
    return dialog ? dialog->Wrapped<DlgUpdateSetting>()->MessageBox : nullptr;
}

bool ErrorBox::IsShown() {
    return IsActive(Box());
}

std::string ErrorBox::Title() {
    return Box()->_title->Text();
}

std::string ErrorBox::Message() {
    return Box()->_text->Text();
}

// Looks at 41 by 7 pixels around the button's centre, so the result is at most 287; pixels beyond
// the picture's edge are left out.
int ErrorBox::GoldOfTheButton(const Picture& picture) {
    constexpr int kHalfWidth = 20, kHalfHeight = 3;
    const Vector2 centre = OnScreen(Box()->_btnOKCenter);
    const auto isGold = Shows(Color(0.95f, 0.77f, 0.44f), 24);
    int count = 0;
    for (int y = static_cast<int>(centre.y) - kHalfHeight; y <= static_cast<int>(centre.y) + kHalfHeight; ++y) {
        for (int x = static_cast<int>(centre.x) - kHalfWidth; x <= static_cast<int>(centre.x) + kHalfWidth; ++x) {
            if (x >= 0 && y >= 0 && x < picture.width && y < picture.height)
                count += isGold.Matches(picture.At(x, y));
        }
    }
    return count;
}

void ErrorBox::ClickOk() {
    const Handle<UEDialog::DlgButton> button = Box()->_btnOKCenter;
    // A tap at the place of a hidden button could hit something else, so this throws instead.
    if (!IsActive(button))
        throw Error("The error box has no Ok button to click.");
    Finger::Tap(OnScreen(button));
}

} // namespace Testing
