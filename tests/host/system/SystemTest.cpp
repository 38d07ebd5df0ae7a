/*
 * Checks stored settings, opening of addresses, the crash log and call stacks. Tests that must die
 * run their fatal part inside EXPECT_EXIT, in a child process, and the parent then examines the
 * files the child left.
 */
#include "host/system/Application.h"
#include "host/system/CallStack.h"
#include "host/system/CrashLog.h"
#include "host/system/StoredSettings.h"
#include "support/AppFolders.h"
#include "support/HostTest.h"

#include <csignal>
#include <sys/resource.h>

using namespace Host;
using testing::HasSubstr;

namespace {

class SystemTest : public Testing::HostTest {
protected:
    Testing::AppFolders folders;
};

TEST_F(SystemTest, StoredSettingsKeepTheirKindsAcrossRuns) {
    StoredSettings::SetInt("level", 2);
    StoredSettings::SetFloat("scale", 1.2f);
    // A float without a fraction must still come back as a float.
    StoredSettings::SetFloat("whole", 3);
    StoredSettings::SetString("language", "中文");
    StoredSettings::Save();
    // Set after Save, so Unload discards it and the key is gone on the next read.
    StoredSettings::SetInt("unsaved", 1);
    StoredSettings::Unload();

    EXPECT_EQ(StoredSettings::GetInt("level"), 2);
    EXPECT_EQ(StoredSettings::GetFloat("scale"), 1.2f);
    EXPECT_EQ(StoredSettings::GetFloat("whole"), 3);
    EXPECT_EQ(StoredSettings::GetString("language"), "中文");
    // A value of another kind counts as absent: the stored text gives the fallback.
    EXPECT_EQ(StoredSettings::GetInt("language", -1), -1);
    EXPECT_FALSE(StoredSettings::HasKey("unsaved"));
}

TEST_F(SystemTest, StoredSettingsSurviveAKillInMidWrite) {
    StoredSettings::SetInt("level", 2);
    StoredSettings::Save();
    const auto dieWhileWriting = [] {
        // Files may not grow past 16 bytes, so writing the 1000 characters raises SIGXFSZ, which
        // kills the process by default. The limit applies only to the child.
        const rlimit sixteenBytes = {16, 16};
        setrlimit(RLIMIT_FSIZE, &sixteenBytes);
        StoredSettings::SetString("long", std::string(1000, 'x'));
        StoredSettings::Save();
    };
    EXPECT_EXIT(dieWhileWriting(), testing::KilledBySignal(SIGXFSZ), "");

    // The parent still holds its own copy in memory; unloading forces a read of the file the child
    // was writing.
    StoredSettings::Unload();
    EXPECT_EQ(StoredSettings::GetInt("level"), 2);
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(SystemTest, DamagedSettingsAreReportedAndGiveTheFallbacks) {
    // The JSON ends before its value, so the read gives the fallback of 7 and logs an error.
    folders.WriteData("settings.json", R"({"level": )");
    EXPECT_EQ(StoredSettings::GetInt("level", 7), 7);
    EXPECT_THAT(log.Errors(), HasSubstr("settings.json"));
}

TEST_F(SystemTest, OnlyWebAddressesAreOpened) {
    List<std::string> opened;
    Application::urlOpener = [&](const std::string& url) { opened.Add(url); };
    // The scheme is matched without regard to case; a file address, an option-like word and an
    // empty string never reach the opener.
    for (const char* url : {"HTTPS://example.org/a", "file:///bin/sh", "--help", ""})
        Application::OpenUrl(url);
    EXPECT_THAT(opened, testing::ElementsAre("HTTPS://example.org/a"));
}

TEST_F(SystemTest, ACrashLeavesItsCauseNotesAndStack) {
    const auto crash = [] {
        CrashLog::Start("sample");
        CrashLog::Note("entered the forest");
        std::raise(SIGSEGV);
    };
    EXPECT_EXIT(crash(), testing::KilledBySignal(SIGSEGV), "");
    // The pattern also fixes the order: name, cause, note, then stack.
    EXPECT_THAT(Testing::ReadFile(folders.DataPath("crash.log")),
                testing::ContainsRegex("sample.*invalid memory access.*forest.*libdavado"));
}

TEST_F(SystemTest, TheCallStackNamesItsCallers) {
    class Witness : public Behaviour {
    public:
        std::string stack;
        // Captured inside Update, so the frame loop that called it is still on the stack.
        void Update() override { stack = CaptureCallStack(); }
    };
    const Handle<Witness> witness = SceneObject::Create("witness")->AddComponent<Witness>();
    RunFrames();
    EXPECT_THAT(witness->stack, HasSubstr("Host::FrameLoop::RunFrame()"));
}

} // namespace
