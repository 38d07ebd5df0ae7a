#pragma once

#include "host/object/Ref.h"

#include <chrono>
#include <string>

namespace Host {

class LevelRequest;

struct LaunchOptions {
    /// Empty for the defaults of `Application`.
    std::string appFolder;
    std::string dataFolder;
    int width = 1280;
    int height = 720;
    /// Without a display and without a sound device.
    bool headless = false;
    /// Stops after so many frames; 0 runs until the game quits.
    int frames = 0;
    /// A PNG file that gets the last frame.
    std::string screenshotPath;
    std::string firstLevel = "Start";
};

/// One run of the client, from the first level to the shutdown. The program calls `Run`; a scenario steps it itself.
/// One at a time, on the main thread.
class MainLoop {
public:
    /// Sets the folders, opens the window and asks for the first level. Throws when one of them fails.
    explicit MainLoop(LaunchOptions options);
    MainLoop(const MainLoop&) = delete;
    /// Tells the behaviours that the application quits, destroys everything and saves the stored settings.
    ~MainLoop();

    /// Runs one frame without waiting, and answers whether to go on. Throws when the first level proves bad.
    bool Step();
    /// Steps at the target frame rate until the end, and then takes the screenshot. Throws when it cannot be written.
    void Run();

private:
    void WaitForNextFrame();

    LaunchOptions mOptions;
    /// Until it has entered.
    Ref<LevelRequest> mFirstLevel;
    int mFramesRun = 0;
    std::chrono::steady_clock::time_point mNextFrameDue;
};

} // namespace Host
