#include "Scenario.h"

#include "host/object/Log.h"
#include "host/render/Graphics.h"
#include "host/render/Picture.h"
#include "host/system/Window.h"

using namespace Host;

namespace {

std::mutex gErrorsMutex;
std::string gErrors;

} // namespace

void Scenario::MoveMouse(float x, float y) {
    Input::InjectMouseMove({x, y});
}

void Scenario::PressMouse(bool down) {
    Input::InjectMouseButton(0, down);
}

void Scenario::Touch(int finger, TouchPhase phase, float x, float y) {
    Input::InjectTouch(finger, phase, {x, y});
}

void Scenario::PressKey(Key key, bool down) {
    Input::InjectKey(key, down);
}

void Scenario::Type(const std::string& text) {
    Input::InjectText(text);
}

Color Scenario::Pixel(int x, int y) {
    return Graphics::CaptureScreen().At(x, y).ToColor();
}

void Scenario::Screenshot(const std::string& name) {
    const auto folder = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    const Bytes png = Window::CapturePng();
    std::ofstream(folder / (name + ".png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), png.Count());
}

std::string Scenario::Errors() {
    const std::lock_guard lock(gErrorsMutex);
    return gErrors;
}

void Scenario::ListenToLog() {
    Log::AddListener([](LogLevel level, const std::string& text) {
        const std::lock_guard lock(gErrorsMutex);
        if (level >= LogLevel::Error)
            gErrors += text + "\n";
    });
}
