/*
 * Injects input from C++, runs a frame, then lets a Lua script use settings, screen, clipboard,
 * input and quitting through the Host table.
 */
#include "host/input/Input.h"
#include "host/system/Application.h"
#include "support/AppFolders.h"
#include "support/HostTest.h"
#include "support/ScriptFixture.h"

using namespace Host;

namespace {

using SystemScriptTest = Testing::HostTest;

TEST_F(SystemScriptTest, ScriptsReachSettingsScreenInputAndQuit) {
    const Testing::AppFolders folders;
    Testing::ScriptFixture lua;
    Input::InjectTouch(1, TouchPhase::Began, {30, 40});
    Input::InjectKey(Key::Escape, true);
    RunFrames();

    // The one touch has id 1 but is found at index 0, so index 1 must raise an error, which pcall
    // turns into false. Setting the resolution leaves NativeWidth at 1280.
    EXPECT_TRUE(lua.Run(R"(
        Host.StoredSettings.SetInt("ScreenLevel", 2)
        assert(Host.StoredSettings.GetInt("ScreenLevel") == 2 and Host.StoredSettings.GetString("none") == "")
        Host.Screen.SetResolution(640, 360)
        assert(Host.Screen.Width == 640 and Host.Screen.NativeWidth == 1280)
        Host.Clipboard.Text = "copied"
        assert(Host.Clipboard.Text == "copied")
        assert(Host.Input.GetTouch(0).position.y == 40 and Host.Input.WasKeyPressed(Host.Key.Escape))
        assert(not pcall(Host.Input.GetTouch, 1))
        Host.Application.Quit()
    )"));
    // The script's Quit is seen here as a request.
    EXPECT_TRUE(Application::QuitRequested());
}

} // namespace
