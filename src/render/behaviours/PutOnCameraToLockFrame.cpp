/*
 * Sets the target frame rate once, then measures the real one by counting frames. `Update`
 * refreshes the figure once per interval, and `OnGUI` draws the latest.
 */
#include "render/behaviours/PutOnCameraToLockFrame.h"

#include "host/object/Time.h"
#include "host/system/Application.h"
#include "host/system/Gui.h"

#include <fmt/format.h>

namespace RUDavado {

void PutOnCameraToLockFrame::Awake() {
    Application::TargetFrameRate(frameCount);
}

void PutOnCameraToLockFrame::Update() {
    ++_frameCnt;
    const double now = Time::RealSeconds();
    if (now <= _lastTimeRec + _updateInterval)
        return;
    // Divides by the time that really passed, not by `_updateInterval`: 16 frames in 0.53 seconds
    // give 30.19.
    _fps = static_cast<float>(_frameCnt / (now - _lastTimeRec));
    _frameCnt = 0;
    _lastTimeRec = now;
}

void PutOnCameraToLockFrame::OnGUI() {
    Gui::Label({0, 300, 300, 50}, fmt::format("FPS:{:.2f}", _fps), {.textColor = Color::Yellow()});
}

} // namespace RUDavado
