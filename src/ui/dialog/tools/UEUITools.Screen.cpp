/*
 * Answers questions about the screen for dialogs: its size, shape and safe area, and how screen
 * points map to the 2D UI. The four sizes at the top are asked for on first use and then kept
 * until shutdown; the safe ones can also be reset earlier. Point conversions go through the camera
 * that DlgRoot gives for the UI_2D layer, and yield a zero vector when there is none.
 */
#include "ui/dialog/UEUITools.h"
#include "core/UELogMan.h"
#include "host/input/Input.h"
#include "host/object/FrameLoop.h"
#include "host/render/Camera.h"
#include "host/system/Screen.h"
#include "host/toolkit/layout/LayoutRect.h"
#include "platform/UEPlatformUtil.h"
#include "ui/control/UEDlgObjectBase.h"
#include "ui/dialog/DlgRoot.h"

#include <fmt/format.h>

namespace UEDialog {

namespace {

// Negative until known.
int msScreenOriWidth = -1;
int msScreenOriHeight = -1;
int mScreenSafeWidth = -1;
int mScreenSafeHeight = -1;

// Forgets all four sizes at shutdown, so that a later start in the same process asks the platform
// again.
const FrameHook kForget(FramePhase::Shutdown,
                        [] { msScreenOriWidth = msScreenOriHeight = mScreenSafeWidth = mScreenSafeHeight = -1; });

Handle<Camera> Camera2D() {
    return DlgRoot::Instance()->GetCameraByLayer(DlgCamLayer::UI_2D);
}

} // namespace

void UEUITools::InitScreenWidthAndHeight() {
    GetScreenOriWidth();
    GetScreenOriHeight();
}

// Takes the shorter device side, so the result doesn't depend on how the device is held: 1080 by
// 2400 and 2400 by 1080 both give 1080.
int UEUITools::GetScreenOriHeight() {
    if (msScreenOriHeight < 0) {
        const int height = UEPlatformUtil::Get()->GetDeviceScreenHeight();
        const int width = UEPlatformUtil::Get()->GetDeviceScreenWidth();
        msScreenOriHeight = std::min(height, width);
        const char* side = height < width ? "GetScreenOriHeight < android " : "GetScreenOriHeight > android ";
        UELogMan::LogError(side + std::to_string(msScreenOriHeight));
    }
    return msScreenOriHeight;
}

// Derived from the kept height and the window's aspect ratio at the first call. With a height of
// 1080 and a window of 1600 by 900 it is 1080 * 1.778, rounded to 1920. Later changes of the
// window don't alter it.
int UEUITools::GetScreenOriWidth() {
    if (msScreenOriWidth < 0)
        msScreenOriWidth = Math::RoundToInt(static_cast<float>(GetScreenOriHeight()) * GetScreenRate());
    return msScreenOriWidth;
}

float UEUITools::GetScreenRate() {
    return GetScreenOrAspectRatio(Screen::Width(), Screen::Height());
}

float UEUITools::GetScreenOrAspectRatio(int width, int height) {
    // Both sides are cast first, since an integer division would turn 1920 / 1080 into 1.
    return static_cast<float>(width) / static_cast<float>(height);
}

// The diagonal in inches, or -1 when the density is reported as 0, which would otherwise be a
// division by zero. 1920 by 1080 at 96 dpi gives about 22.9.
float UEUITools::GetScreenSize() {
    if (Screen::Dpi() == 0)
        return -1;
    return std::hypot(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())) / Screen::Dpi();
}

int UEUITools::GetScreenSafeWidth() {
    if (mScreenSafeWidth < 0)
        mScreenSafeWidth = UEPlatformUtil::Get()->GetScreenSafeWidth();
    // A negative answer from the platform falls back to the window's width. It also leaves the
    // field negative, so the next call asks again.
    return mScreenSafeWidth < 0 ? Screen::Width() : mScreenSafeWidth;
}

int UEUITools::GetScreenSafeHeight() {
    if (mScreenSafeHeight < 0)
        mScreenSafeHeight = UEPlatformUtil::Get()->GetScreenSafeHeight();
    return mScreenSafeHeight < 0 ? Screen::Height() : mScreenSafeHeight;
}

void UEUITools::ResetScreenSafeWidthHeight() {
    if (mScreenSafeWidth > 0 || mScreenSafeHeight > 0)
        mScreenSafeWidth = mScreenSafeHeight = -1;
}

Vector3 UEUITools::ScreenToWorldPoint(const Vector2& screenPos) {
    const Handle<Camera> camera = Camera2D();
    return camera ? camera->ScreenToWorldPoint(Vector3(screenPos)) : Vector3();
}

Vector2 UEUITools::WorldToScreenPoint(const Vector3& worldPos) {
    const Handle<Camera> camera = Camera2D();
    return camera ? camera->WorldToScreenPoint(worldPos).XY() : Vector2();
}

// Compares in world space and ignores z. The tests are strict, so a point exactly on an edge is
// outside. Two opposite corners suffice for a rect whose sides lie along the world axes.
bool UEUITools::IsScreenPosOnUIRect(const Vector2& screenPos, const Handle<LayoutRect>& uiRect) {
    if (!uiRect)
        return false;
    const Vector3 point = ScreenToWorldPoint(screenPos);
    const auto [bottomLeft, topLeft, topRight, bottomRight] = uiRect->WorldCorners();
    return bottomLeft.x < point.x && point.x < topRight.x && bottomLeft.y < point.y && point.y < topRight.y;
}

// When several pointers are lifted, the last one in the list wins; with none, the result is the
// default vector.
Vector2 UEUITools::GetTouchScreenPosition() {
    Vector2 position;
    for (const Touch& touch : Input::Pointers()) {
        if (touch.IsLifted())
            position = touch.position;
    }
    return position;
}

void UEUITools::ExchangePosition(const Ref<UEDlgObjectBase>& a, const Ref<UEDlgObjectBase>& b) {
    if (!a || !b)
        return;
    const Vector3 first = a->position();
    a->position(b->position());
    b->position(first);
}

} // namespace UEDialog
