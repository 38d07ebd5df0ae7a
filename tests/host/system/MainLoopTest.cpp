/*
 * Runs the main loop on levels written to temporary folders and checks how it starts, stops and
 * fails. Witness records the application events it receives in the stored settings, which outlive
 * both the object and the loop.
 */
#include "host/system/MainLoop.h"

#include "host/system/Application.h"
#include "host/system/StoredSettings.h"
#include "support/AppFolders.h"
#include "support/HostTest.h"

using namespace Host;

namespace {

class Witness : public Behaviour {
public:
    void OnApplicationPause(bool paused) override { Note(paused ? "paused " : "resumed "); }
    void OnApplicationQuit() override { Note("quit "); }
    void OnDestroy() override { Note("destroyed"); }

private:
    static void Note(const std::string& event) {
        // Appending to one string keeps the order of the events as well as their number.
        StoredSettings::SetString("heard", StoredSettings::GetString("heard") + event);
    }
};

class MainLoopTest : public Testing::HostTest {
protected:
    void WriteLevel(std::string_view json) const { folders.WriteApp("Assets/Resources/First.kelvo3d", json); }

    Testing::AppFolders folders;
    LaunchOptions options = {.width = 64, .height = 48, .headless = true, .firstLevel = "First"};
};

TEST_F(MainLoopTest, RunsTheFirstLevelUntilItQuitsAndSavesWhatTheShutdownStores) {
    WriteLevel(R"({"objects": [{"name": "Root"}]})");
    {
        // The inner scope destroys the loop before the check below, so that "destroyed" has been
        // noted by then.
        MainLoop loop(options);
        EXPECT_TRUE(loop.Step());
        SceneObject::Find("Root")->AddComponent<Witness>();
        // The repeated true must not be heard: only a change of state gives an event.
        for (const bool paused : {true, true, false})
            Application::SetPaused(paused);
        Application::Quit();
        EXPECT_FALSE(loop.Step());
    }
    // Drops the values in memory, so the next read shows what was really saved.
    StoredSettings::Unload();
    EXPECT_EQ(StoredSettings::GetString("heard"), "paused resumed quit destroyed");
}

TEST_F(MainLoopTest, StopsAfterItsFramesWithAScreenshot) {
    WriteLevel("{}");
    options.frames = 3;
    options.screenshotPath = folders.DataPath("last.png");
    MainLoop(options).Run();
    EXPECT_EQ(Time::FrameCount(), 3);
    EXPECT_THAT(Testing::ReadFile(options.screenshotPath), testing::StartsWith("\x89PNG"));
}

TEST_F(MainLoopTest, AMissingOrBadFirstLevelEndsTheRun) {
    // No level has been written yet, so the constructor itself throws.
    EXPECT_THROW(MainLoop{options}, Error);
    options.firstLevel = "Bad";
    options.appFolder = folders.DataPath("other");
    // The level exists this time, but its JSON breaks off after the first brace.
    folders.WriteData("other/Assets/Resources/Bad.kelvo3d", "{");
    EXPECT_THROW(MainLoop(options).Run(), Error);
}

} // namespace
