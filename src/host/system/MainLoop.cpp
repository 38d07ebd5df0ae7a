/*
 * Drives the client frame by frame, with set-up in the constructor and tear-down in the
 * destructor. `Run` alternates `Step` with a wait for the next due time, until `Step` reports that
 * a quit request or the frame limit ends the loop. The request for the first level is held across
 * frames and dropped once it is done.
 */
#include "host/system/MainLoop.h"

#include "host/asset/LevelLoader.h"
#include "host/asset/LoaderThread.h"
#include "host/object/FrameLoop.h"
#include "host/object/Time.h"
#include "host/system/Application.h"
#include "host/system/FileIo.h"
#include "host/system/HeapThresholds.h"
#include "host/system/Screen.h"
#include "host/system/StoredSettings.h"
#include "host/system/Window.h"

namespace Host {

MainLoop::MainLoop(LaunchOptions options) : mOptions(std::move(options)) {
    HeapThresholds::Fix();
    if (!mOptions.appFolder.empty())
        Application::SetAppFolder(mOptions.appFolder);
    if (!mOptions.dataFolder.empty())
        Application::SetDataFolder(mOptions.dataFolder);
    Screen::SetNativeSize(mOptions.width, mOptions.height);
    Window::Open({.headless = mOptions.headless});
    mFirstLevel = LevelLoader::Load(mOptions.firstLevel);
    if (!mFirstLevel)
        throw Error(fmt::format("{} holds no level \"{}\"", Application::AppFolder(), mOptions.firstLevel));
}

MainLoop::~MainLoop() {
    // A load still under way at the end would go on using what the shutdown and the exit tear down.
    LoaderThread::Instance().Stop();
    FrameLoop::NotifyQuit();
    FrameLoop::Shutdown();
    // Comes last, so that values set while the application quits and is torn down still reach the
    // file.
    StoredSettings::Save();
}

bool MainLoop::Step() {
    FrameLoop::RunFrame();
    // The exchange drops the request as soon as it is done, so its result is judged once.
    if (mFirstLevel && mFirstLevel->IsDone() && !std::exchange(mFirstLevel, nullptr)->Result())
        throw Error(fmt::format("The level \"{}\" cannot be loaded", mOptions.firstLevel));
    StoredSettings::Save();
    ++mFramesRun;
    // With a limit of 3 the third frame answers false, so `Run` waits twice.
    return !Application::QuitRequested() && (mOptions.frames <= 0 || mFramesRun < mOptions.frames);
}

void MainLoop::Run() {
    mNextFrameDue = std::chrono::steady_clock::now();
    while (Step())
        WaitForNextFrame();
    if (!mOptions.screenshotPath.empty() && !ReplaceFile(mOptions.screenshotPath, Window::CapturePng()))
        throw Error("Cannot write " + mOptions.screenshotPath);
}

void MainLoop::WaitForNextFrame() {
    const int rate = Application::TargetFrameRate();
    if (rate <= 0 || Time::IsStepped())
        return;
    // A late frame is not made up for by hurrying the next ones.
    const auto period = std::chrono::nanoseconds(std::chrono::seconds(1)) / rate;
    // At 50 frames per second the period is 20 ms. Due at 100 ms and ready at 105, the loop sleeps
    // until 120; ready again only at 150, it goes on at once and counts the next period from 150.
    mNextFrameDue = std::max(mNextFrameDue + period, std::chrono::steady_clock::now());
    std::this_thread::sleep_until(mNextFrameDue);
}

} // namespace Host
