/*
 * Keeps the program's global state: folders, run flags and frame rate. The folders are guarded by
 * a mutex and resolved when asked for, while most other state is plain variables for the main
 * thread. Changes of pause and focus are passed on to the frame loop, and a shutdown hook puts the
 * flags back to their defaults.
 */
#include "host/system/Application.h"

#include "host/object/FrameLoop.h"
#include "host/object/Log.h"
#include "host/object/SceneObject.h"
#include "host/system/Device.h"
#include "host/system/Screen.h"
#include "host/system/Window.h"

#include <SDL.h>

namespace Host {

namespace {

namespace fs = std::filesystem;

constexpr int kDefaultFrameRate = 60;

// Guards both folder strings. It is not recursive, so code that holds it must not call `AppFolder`
// or `DataFolder`.
std::mutex gFolderMutex;
std::string gAppFolder;
std::string gDataFolder;

bool gPlaying = true;
bool gPaused = false;
bool gFocused = true;
int gTargetFrameRate = kDefaultFrameRate;
// Also set from a signal handler.
std::atomic<bool> gQuitRequested = false;

std::string AsFolder(const fs::path& path) {
    // An empty result stands for "not set", so an empty path must not become the current folder.
    if (path.empty())
        return {};
    std::string text = fs::absolute(path).lexically_normal().string();
    // Normalizing keeps a trailing slash, and callers append "/name". The size test leaves the
    // root folder as "/".
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

fs::path UserDataHome() {
    // A relative `XDG_DATA_HOME` is passed over, as the XDG rules demand, and `HOME` is tried
    // next.
    if (const char* home = std::getenv("XDG_DATA_HOME"); home && *home == '/')
        return home;
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local/share";
    return fs::current_path();
}

void MakeFolder(const std::string& path) {
    std::error_code ignored; // Whoever writes there first reports it, with the file's name.
    fs::create_directories(path, ignored);
}

// The folders keep their values; only the run state, the URL opener, the device and the screen are
// reset.
void ResetApplication() {
    gPlaying = true;
    gPaused = false;
    gFocused = true;
    gTargetFrameRate = kDefaultFrameRate;
    gQuitRequested = false;
    Application::urlOpener = nullptr;
    Device::Reset();
    Screen::Reset();
}

const FrameHook kReset(FramePhase::Shutdown, &ResetApplication, 100);

} // namespace

std::string Application::AppFolder() {
    std::lock_guard lock(gFolderMutex);
    // The default is not stored, so it follows a later change of the current folder.
    return gAppFolder.empty() ? AsFolder(fs::current_path()) : gAppFolder;
}

std::string Application::PackagedFolder() {
    return AppFolder() + "/StreamingAssets";
}

std::string Application::DataFolder() {
    std::lock_guard lock(gFolderMutex);
    // The first call fixes the default, and later changes to the environment have no effect until
    // the folder is set to empty.
    if (gDataFolder.empty()) {
        gDataFolder = AsFolder(UserDataHome() / "davado");
        MakeFolder(gDataFolder);
    }
    return gDataFolder;
}

std::string Application::EngineContentFolder() {
    // Resolved once. A program at /opt/game/bin/run gives /opt/game/content, whatever the current
    // folder is.
    static const std::string folder = AsFolder(fs::read_symlink("/proc/self/exe").parent_path() / "../content");
    return folder;
}

void Application::SetAppFolder(const std::string& path) {
    std::lock_guard lock(gFolderMutex);
    gAppFolder = AsFolder(path);
}

void Application::SetDataFolder(const std::string& path) {
    std::lock_guard lock(gFolderMutex);
    gDataFolder = AsFolder(path);
    // An empty path leaves the folder unset, and the next `DataFolder` call works out and makes
    // the default.
    if (!gDataFolder.empty())
        MakeFolder(gDataFolder);
}

bool Application::IsPlaying() {
    return gPlaying;
}

void Application::SetPlaying(bool playing) {
    gPlaying = playing;
}

bool Application::IsMobile() {
    return Device::Facts().mobile;
}

int Application::TargetFrameRate() {
    return gTargetFrameRate;
}

void Application::TargetFrameRate(int framesPerSecond) {
    gTargetFrameRate = framesPerSecond;
}

void Application::Quit() {
    gQuitRequested = true;
}

bool Application::QuitRequested() {
    return gQuitRequested;
}

bool Application::IsPaused() {
    return gPaused;
}

void Application::SetPaused(bool paused) {
    // Repeating the same state notifies nobody. The flag changes first, so listeners that ask
    // `IsPaused` see the new value.
    if (std::exchange(gPaused, paused) != paused)
        FrameLoop::NotifyPause(paused);
}

bool Application::IsFocused() {
    return gFocused;
}

void Application::SetFocused(bool focused) {
    if (std::exchange(gFocused, focused) != focused)
        FrameLoop::NotifyFocus(focused);
}

void Application::NotifyLowMemory() {
    for (const Handle<SceneObject>& root : SceneObject::Roots()) {
        if (root)
            root->BroadcastMessage("OnReceiveLowMemoryWarning");
    }
}

bool Application::OpenUrl(const std::string& url) {
    // Links come from chat and from servers; other schemes could start local programs.
    const auto hasScheme = [&](std::string_view scheme) {
        return SDL_strncasecmp(url.c_str(), scheme.data(), scheme.size()) == 0;
    };
    if (!hasScheme("http://") && !hasScheme("https://") && !hasScheme("mailto:")) {
        Log::Warning("Not a web address: " + url);
        return false;
    }
    // Comes before the window test, so an opener also works without a visible window, but after
    // the scheme test, which binds it too.
    if (urlOpener) {
        urlOpener(url);
        return true;
    }
    return Window::IsVisible() && SDL_OpenURL(url.c_str()) == 0;
}

} // namespace Host
