#include "Scenario.h"

#include "host/audio/AudioSource.h"
#include "host/object/Log.h"
#include "host/object/Scene.h"
#include "host/render/Graphics.h"
#include "host/render/Picture.h"
#include "host/system/Window.h"
#include "host/text/Strings.h"
#include "platform/Platform.h"

using namespace Host;

namespace {

std::mutex gErrorsMutex;
std::string gErrors;
std::string gFaults;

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

bool Scenario::IsSoundPlaying(const std::string& name) {
    return std::ranges::any_of(Objects::FindComponents<AudioSource>(), [&](const Handle<AudioSource>& source) {
        return source->IsPlaying() && source->clip && Text::Contains(source->clip->Name(), name);
    });
}

std::string Scenario::Errors() {
    const std::lock_guard lock(gErrorsMutex);
    return gErrors;
}

std::string Scenario::Faults() {
    const std::lock_guard lock(gErrorsMutex);
    return gFaults;
}

void Scenario::ListenToLog() {
    RUDavado::Platform::LogType = RUDavado::LOG_TYPE::LOG_FILE_AND_CONSOLE;
    Log::EchoToConsole(false);
    Log::AddListener([](LogLevel level, const std::string& text) {
        const std::lock_guard lock(gErrorsMutex);
        if (level < LogLevel::Error)
            return;
        gErrors += text + "\n";
        if (!Text::Contains(text, "--Error: "))
            gFaults += text + "\n";
    });
}
