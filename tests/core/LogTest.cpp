/*
 * Checks the engine's log from the call that writes a line to the file, the host's console and the
 * in-game log window. The first fixture freezes the clock, so file names and line heads can be
 * compared as exact text, and closes the log files around each case because the logger's state is
 * static. The second builds on it, opens the on-screen console and drives it through injected
 * mouse and touch input, reading back the items that were drawn. Frames and seconds must be run
 * between an action and its check, as the window changes only while frames run.
 */
#include "client/RUDavadoRoot.h"
#include "client/script/UELuaManager.h"
#include "core/TransformExtensions.h"
#include "core/log/MonoLog.h"
#include "core/log/UEDebugDataControl.h"
#include "core/log/UEDebugTime.h"
#include "core/log/UELog.h"
#include "core/log/UIDebugLogConsole.h"
#include "host/input/Input.h"
#include "host/object/FrameLoop.h"
#include "host/object/Level.h"
#include "host/system/Application.h"
#include "host/system/Clipboard.h"
#include "host/system/Screen.h"
#include "host/system/Window.h"
#include "host/text/DateTime.h"
#include "host/text/Strings.h"
#include "platform/Platform.h"
#include "support/AppFolders.h"
#include "support/Content.h"
#include "support/HostTest.h"
#include "support/RenderTest.h"

using namespace RUDavado;
using testing::HasSubstr;
using testing::Not;

namespace {

// Gives each case its own data folder and a fixed time. Logger settings are static and outlive a
// case, so the destructor puts them back.
class LogTest : public Testing::HostTest {
protected:
    LogTest() {
        // The file's name is fixed when it is opened. A file still open from an earlier case would
        // go on taking lines, and nothing would appear under the name expected here.
        UELogMan::CloseLogFiles();
        DateTime::FreezeClock(DateTime(2027, 1, 9, 8, 5, 3));
    }
    ~LogTest() override {
        DateTime::FreezeClock(std::nullopt);
        UELogMan::ControlType(UEControlLogType::ALL);
        UELogMan::LogStackTrace(false);
        // This runs before the folders member is destroyed, so no open file is left in a folder
        // that is going away.
        UELogMan::CloseLogFiles();
    }

    // The name holds the frozen time with padded parts, 20270109_080503, while the line heads show
    // it unpadded as 1/9 8:5:3.
    std::string LogText() const { return Testing::ReadFile(folders.DataPath("UELog/UELog_20270109_080503.txt")); }

    Testing::AppFolders folders;
};

TEST_F(LogTest, ThreadsShareOneFileAndOnlyTheMainOneHasFrameNumbers) {
    constexpr int threadCount = 4;
    constexpr int linesEach = 200;
    // Three frames give the main thread's lines the number <3>; lines from workers must have none.
    RunFrames(3);
    {
        // Leaving this block joins the workers, so their lines all carry the first date before the
        // clock is moved.
        std::vector<std::jthread> workers;
        // Half of the workers wrongly claim to be the main thread, as shared helpers do.
        for (int worker = 0; worker < threadCount; ++worker) {
            workers.emplace_back([worker] {
                for (int i = 0; i < linesEach; ++i)
                    UELogMan::LogError("from afar", worker % 2 == 0);
            });
        }
        for (int i = 0; i < linesEach; ++i)
            UELogMan::LogWarning("disk full");
    }
    // The new day shows in the next line's head, but the open file keeps its name, so the text is
    // still read from the file of the 9th.
    DateTime::FreezeClock(DateTime(2027, 1, 10));
    // The step counts from zero and is printed from one: 4 of 10 becomes 5/10.
    UELogMan::LogProgress("load", 4, 10);

    // Threads may interleave in any order, so entries are counted and not compared in sequence. A
    // torn line would be a key of its own, and a lost one would lower the 800 or the 200.
    std::map<std::string, int> entries;
    for (const std::string& entry : Text::Split(LogText(), "\r\n\r\n", Text::EmptyPieces::Drop))
        ++entries[entry];
    const std::map<std::string, int> expected = {
        {"[1/9 8:5:3] Default--Error: \nfrom afar", threadCount * linesEach},
        {"[1/9 8:5:3] <3> Default--Warning: \ndisk full", linesEach},
        {"[1/10 0:0:0] <3> Default--Msg: \nload5/10", 1},
    };
    EXPECT_EQ(entries, expected);
}

TEST_F(LogTest, TheLogTypeAndTheCategoryDecideWhereLinesGo) {
    UELogMan::LogType(LOG_TYPE::LOG_NO);
    UELogMan::LogError("unheard");
    // With logging off not even the folder is made.
    EXPECT_FALSE(std::filesystem::exists(folders.DataPath("UELog")));

    UELogMan::LogType(LOG_TYPE::LOG_FILE);
    // The filter lets the entity exception through, while the general error and the audio lines
    // are dropped.
    UELogMan::ControlType(UEControlLogType::ENTITY_LOAD);
    UELogMan::LogError("general");
    UELogMan::LogProgress("step", 0, 1, UEControlLogType::ENTITY_LOAD);
    UELogMan::LogException(std::out_of_range("entity"), false, UEControlLogType::ENTITY_LOAD);
    UELogMan::LogWarning("other", false, UEControlLogType::AUDIO_PLAY);
    UELogMan::LogErrorInEitorPack("other", false, UEControlLogType::AUDIO_PLAY);
    UELogMan::LogException("other", false, UEControlLogType::AUDIO_PLAY);
    // Without a filter every category passes.
    UELogMan::ControlType(UEControlLogType::ALL);
    UELogMan::LogWarning("sound", false, UEControlLogType::AUDIO_PLAY);
    EXPECT_EQ(LogText(), "[1/9 8:5:3] <0> Default--Exception: \nstd::out_of_range: entity\r\n\r\n"
                         "[1/9 8:5:3] <0> Default--Warning: \nsound\r\n\r\n");
    // LOG_FILE writes to the file alone, so the host's console has no errors.
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(LogTest, EachLoggerHasItsHead) {
    const std::pair<LoggerFile, const char*> heads[] = {
        {LoggerFile::LF_DEFAULT, "Default--"}, {LoggerFile::LF_GUI, "Gui--"},
        {LoggerFile::LF_ANIMATION, "Anim--"},  {LoggerFile::LF_ENTITY, "Entity--"},
        {LoggerFile::LF_EFFECT, "Effect--"},   {LoggerFile::LF_RES, "Resource--"}};
    for (const auto& [file, head] : heads)
        EXPECT_EQ(UELogMan::GetLoggerFile(file)->GetHeadByType(LoggerType::LT_MSG), std::string(head) + "Msg: \n");
    // The end marker of the enum is no logger and gives null.
    EXPECT_EQ(UELogMan::GetLoggerFile(LoggerFile::LF_Count), nullptr);
    // A logger made for a file without a head of its own has the default one, and a line type without a kind word
    // gives the head alone.
    EXPECT_EQ(UELog(30, static_cast<LoggerFile>(9)).GetHeadByType(LoggerType::LT_WARNING), "Default--Warning: \n");
    EXPECT_EQ(UELogMan::GetLoggerFile(LoggerFile::LF_GUI)->GetHeadByType(static_cast<LoggerType>(0)), "Gui--");
}

TEST_F(LogTest, TheStackTraceGoesToTheFileButNotToTheConsole) {
    UELogMan::LogStackTrace(true);
    UELogMan::LogErrorInEitorPack("odd");
    EXPECT_THAT(LogText(), HasSubstr("$PackLog : odd\r\nRUDavado.UELogMan:"));
    EXPECT_THAT(LogText(), testing::EndsWith(" (at :0)\r\n"));
    EXPECT_THAT(LogText(), HasSubstr("$PackLog : odd\r\nRUDavado.UELogMan:Log("))
        << "the trace starts at its caller, leaving out its own frame";
    // The same line did reach the console, so what is checked is that its trace was left out
    // there.
    EXPECT_THAT(log.Errors(), Not(HasSubstr("(at ")));
}

TEST_F(LogTest, AFileThatCannotBeOpenedLosesOnlyThatLine) {
    // A plain file takes the name of the log folder, so neither the folder nor the log file can be
    // made.
    const std::string obstacle = folders.WriteData("UELog", "not a folder");
    UELogMan::LogMsg("lost");
    EXPECT_THAT(log.Errors(), HasSubstr("log file"));

    std::filesystem::remove(obstacle);
    UELogMan::LogMsg("kept");
    // The lost line is not saved up for the next successful opening, and the logger recovers
    // without being reset.
    EXPECT_THAT(LogText(), testing::AllOf(HasSubstr("kept"), Not(HasSubstr("lost"))));
    // A file of the same name that is there already is written on, not anew.
    UELogMan::CloseLogFiles();
    UELogMan::LogMsg("again");
    EXPECT_THAT(LogText(), testing::AllOf(HasSubstr("kept"), HasSubstr("again")));

    // A snapshot that cannot be made is logged as from any thread, without a frame number.
    std::filesystem::create_directories(folders.DataPath("UELog/UELog.txt/in the way"));
    UELogMan::CreateOutLog();
    EXPECT_THAT(LogText(), HasSubstr("[1/9 8:5:3] Default--Exception: \nHost::Error: cannot create "));
}

TEST_F(LogTest, WritesTheSnapshotAndTheBundleLog) {
    // The message stores are the loggers' own, and only their clearing empties them.
    UELogMan::GetLoggerFile(LoggerFile::LF_GUI)->Msg("gui note");
    // Six loggers each add their text and a line end. The default one is empty and comes first,
    // the GUI one is second, and four empty ones follow.
    EXPECT_EQ(UELogMan::GetAllMsgs(), "\r\ngui note\r\n\r\n\r\n\r\n\r\n");
    UELogMan::ClearMsgs();
    UELogMan::CreateOutLog();
    // After the UTF-8 byte order mark and the begin line come six bare line ends, one for each
    // logger, since the stores were cleared just before.
    EXPECT_EQ(
        Testing::ReadFile(folders.DataPath("UELog/UELog.txt")),
        "\xEF\xBB\xBF"
        "begin log ---------------------------\r\n\r\n\r\n\r\n\r\n\r\n\r\nend log ---------------------------\r\n");

    const std::filesystem::path former = std::filesystem::current_path();
    // The bundle log goes to a folder relative to the working directory, so that is switched to
    // the data folder for the writing and put back afterwards.
    std::filesystem::current_path(Application::DataFolder());
    UELogMan::WriteBundleLog("off");
    UELogMan::mbBundle = true;
    // Line breaks within the text are dropped, both kinds, and one line feed is added: the file
    // holds abc. The earlier line is absent because the switch was still off.
    UELogMan::WriteBundleLog("a\r\nb\nc");
    UELogMan::mbBundle = false;
    std::filesystem::current_path(former);
    EXPECT_EQ(Testing::ReadFile(folders.DataPath("BundleLog/UEBundleLog_20270109_080503.txt")), "abc\n");

    // Asked for one file, the bundle log has a name without the time.
    UELogMan::CloseLogFiles();
    std::filesystem::current_path(Application::DataFolder());
    UELogMan::ShouldBundleLogOneFile = true;
    UELogMan::mbBundle = true;
    UELogMan::WriteBundleLog("d");
    // With the stack trace asked for, each line carries it after a line feed of its own.
    UELogMan::LogStackTrace(true);
    UELogMan::WriteBundleLog("e");
    UELogMan::LogStackTrace(false);
    UELogMan::mbBundle = false;
    UELogMan::ShouldBundleLogOneFile = false;
    UELogMan::CloseLogFiles();
    std::filesystem::current_path(former);
    const std::string oneFile = Testing::ReadFile(folders.DataPath("BundleLog/UEBundleLog.txt"));
    EXPECT_THAT(oneFile, testing::StartsWith("d\ne\nRUDavado.UELogMan:"));
    EXPECT_THAT(oneFile, testing::EndsWith(" (at :0)\n\n"));
}

TEST_F(LogTest, AnExceptionReachesTheHostsConsoleAsAnError) {
    UELogMan::LogWarning("w-line");
    UELogMan::LogException("x-line");
    // The host has no separate level for an exception here: it arrives as an error, and the
    // warning keeps its level.
    EXPECT_EQ(std::pair(log.Count(Host::LogLevel::Warning, "w-line"), log.Count(Host::LogLevel::Error, "x-line")),
              std::pair(1, 1));
    // Without a text or an exception there is nothing to describe.
    UELogMan::LogException(std::string());
    EXPECT_THAT(LogText(), testing::EndsWith("\r\n[1/9 8:5:3] <0> Default--Exception: \n\r\n\r\n"));
    log.Clear();
}

TEST_F(LogTest, OnlyALineWithoutAnExceptionObjectCarriesTheScriptTraceback) {
    // The script manager needs a main script to start from, and a running script state is what
    // supplies the traceback.
    folders.WriteApp("Assets/Resources/LuaGen64/Lua/UELuaMain.lua", "function GetLuaMain() return {} end");
    const std::filesystem::path former = std::filesystem::current_path();
    std::filesystem::current_path(Application::AppFolder());
    const RES_LOAD_TYPE formerLoadType = UEPlatform::Platform::CurResLoadType;
    UEPlatform::Platform::CurResLoadType = RES_LOAD_TYPE::RESLOAD_FROM_RESOURCES;
    UELuaManager::CreateInstance();
    UELogMan::LogException(std::out_of_range("thrown"));
    UELogMan::LogException("described");
    UELogMan::LogException("from afar", true);
    // The manager is released before the load type and working directory it was created with are
    // put back.
    UELuaManager::ReleaseInstance();
    UEPlatform::Platform::CurResLoadType = formerLoadType;
    std::filesystem::current_path(former);

    const std::vector<std::string> entries = Text::Split(LogText(), "\r\n\r\n", Text::EmptyPieces::Drop);
    ASSERT_EQ(entries.size(), 3) << LogText();
    // A thrown object is described by its type and text alone. A plain string is reported as a
    // Host::Error followed by the traceback, and the same from any thread has neither traceback
    // nor frame number.
    EXPECT_EQ(entries[0], "[1/9 8:5:3] <0> Default--Exception: \nstd::out_of_range: thrown");
    EXPECT_THAT(entries[1], testing::StartsWith("[1/9 8:5:3] <0> Default--Exception: \nHost::Error: described\n"));
    EXPECT_THAT(entries[1], HasSubstr("stack traceback"));
    EXPECT_EQ(entries[2], "[1/9 8:5:3] Default--Exception: \nHost::Error: from afar");
}

TEST_F(LogTest, WhatTheHostReportsJoinsTheFileOnceAndIsPrintedOnce) {
    RunFrames(2);
    Log::Warning("host warning");
    Log::Error("host error");
    Log::Exception("host exception");
    // This one goes the other way, from the engine to the host's console. It must not come back
    // from there as a host report and be written a second time.
    UELogMan::LogError("engine error");
    EXPECT_THAT(LogText(), testing::AllOf(HasSubstr("<2> Default--Warning: \nhost warning\r\n"),
                                          HasSubstr("<2> Default--Error: \nhost error\r\n"),
                                          HasSubstr("<2> Default--Exception: \nHost::Error: host exception\r\n"),
                                          HasSubstr("<2> Default--Error: \nengine error\r\n")));
    for (const char* line : {"host warning", "host error", "host exception", "engine error"}) {
        // Splitting at the text gives two pieces exactly when it occurs once.
        EXPECT_EQ(Text::Split(LogText(), std::string_view(line)).size(), 2) << line;
        EXPECT_EQ(log.Count(line), 1) << line;
    }
    UELogMan::LogType(LOG_TYPE::LOG_NO);
    Log::Error("host error while the log is off");
    UELogMan::LogType(LOG_TYPE::LOG_FILE_AND_CONSOLE);
    EXPECT_THAT(LogText(), Not(HasSubstr("while the log is off")));
}

TEST_F(LogTest, MonoLogFollowsAnObjectsLifeAndMoves) {
    const Handle<SceneObject> arrow = SceneObject::Create("Arrow", SceneObject::Create("Bow")->GetTransform());
    // The component logs its Awake while it is being added, before the flag is set on the returned
    // handle.
    arrow->AddComponent<MonoLog>()->showPositionLog = true;
    EXPECT_TRUE(log.Contains(
        fmt::format("Arrow --> Awake , ID : {}\nlocalPosition : (0.0, 0.0, 0.0)\nBow\\Arrow", arrow->InstanceId())));

    TransformExtensions::IS_SHOW_LOG = true;
    TransformExtensions::SetPosition(arrow->GetTransform(), {1, 2, 3});
    TransformExtensions::IS_SHOW_LOG = false;
    EXPECT_TRUE(log.Contains("Arrow : (0.0, 0.0, 0.0) position = (1.0, 2.0, 3.0)"));

    RunFrames(2);
    // A new parent is logged only when asked for.
    arrow->GetTransform()->SetParent(nullptr);
    Objects::DestroyNow(arrow);
    EXPECT_EQ(log.Count("Arrow --> OnDisable"), 1);
    // Two frames ran after the move, and one line is logged: the second frame compares with the
    // position already reported.
    EXPECT_EQ(log.Count("-(0.0, 0.0, 0.0)-->(1.0, 2.0, 3.0)"), 1);
    EXPECT_TRUE(log.Contains("Arrow localPosition Changed -----------------------------Update"
                             "-------------------------------(0.0, 0.0, 0.0)-->(1.0, 2.0, 3.0)"));
    // Awake and OnDisable are among these five lines. Taking the parent away in between adds none.
    EXPECT_EQ(log.Count("Arrow --> "), 5);
}

TEST_F(LogTest, TheTransformTraceShowsTheValueEachSetterFindsBeforeItChangesIt) {
    const Handle<SceneObject> bow = SceneObject::Create("Bow");
    bow->OwnTransform().Position({10, 0, 0});
    const Handle<Transform> arrow = SceneObject::Create("Arrow", bow->GetTransform())->GetTransform();
    TransformExtensions::IS_SHOW_LOG = true;
    TransformExtensions::SetPosition(arrow, {1, 2, 3});
    TransformExtensions::AddPosition(arrow, {1, 0, 0});
    // The world position is (2, 2, 3) by now, and with the parent at x = 10 the local x is -8; the
    // setter logs that and leaves -9.
    TransformExtensions::SubLocalPosition(arrow, {1, 0, 0});
    TransformExtensions::MulLocalScale(arrow, 2);
    TransformExtensions::MulLocalScale(arrow, 0.1f);
    TransformExtensions::IS_SHOW_LOG = false;
    for (const char* line :
         {"Arrow : (10.0, 0.0, 0.0) position = (1.0, 2.0, 3.0)", "Arrow : (1.0, 2.0, 3.0) position += (1.0, 0.0, 0.0)",
          "Arrow : (-8.0, 2.0, 3.0) localPosition -= (1.0, 0.0, 0.0)", "Arrow : (1.0, 1.0, 1.0) localScale *= 2",
          "Arrow : (2.0, 2.0, 2.0) localScale *= 0.1\r\n"})
        EXPECT_TRUE(log.Contains(line)) << line << " in\n" << log.Errors();
    EXPECT_THAT(arrow->LocalPosition(), Testing::IsAt(-9, 2, 3));
    EXPECT_THAT(arrow->LocalScale(), Testing::IsAt(0.2f, 0.2f, 0.2f));

    // Each of the other setters has its own operator text.
    const Handle<Transform> bolt = SceneObject::Create("Bolt")->GetTransform();
    // The order of the rows matters. SetLocalScale finds the initial scale of 1 and sets it to
    // zero, so the two scale rows after it find zero.
    const std::pair<void (*)(const Handle<Transform>&, const Vector3&), const char*> setters[] = {
        {&TransformExtensions::SubPosition, "Bolt : (0.0, 0.0, 0.0) position -= (0.0, 0.0, 0.0)"},
        {&TransformExtensions::SetLocalPosition, "Bolt : (0.0, 0.0, 0.0) localPosition = (0.0, 0.0, 0.0)"},
        {&TransformExtensions::AddLocalPosition, "Bolt : (0.0, 0.0, 0.0) localPosition += (0.0, 0.0, 0.0)"},
        {&TransformExtensions::SetLocalScale, "Bolt : (1.0, 1.0, 1.0) localScale = (0.0, 0.0, 0.0)"},
        {&TransformExtensions::AddLocalScale, "Bolt : (0.0, 0.0, 0.0) localScale += (0.0, 0.0, 0.0)"},
        {&TransformExtensions::SubLocalScale, "Bolt : (0.0, 0.0, 0.0) localScale -= (0.0, 0.0, 0.0)"},
    };
    for (const auto& [setter, line] : setters) {
        TransformExtensions::IS_SHOW_LOG = true;
        setter(bolt, Vector3::Zero());
        // The switch is static, so it is turned off before the check and does not trace calls
        // elsewhere.
        TransformExtensions::IS_SHOW_LOG = false;
        EXPECT_TRUE(log.Contains(line)) << line << " in\n" << log.Errors();
    }
}

/// Moves its object in its tick, after the ticks of the behaviours enabled before it.
class LateMover : public Behaviour {
public:
    void Update() override { GetTransform()->LocalPosition(to); }
    Vector3 to;
};

TEST_F(LogTest, MonoLogLogsAMoveFromItsThresholdOnceInTheFirstTickThatSeesIt) {
    const Handle<SceneObject> arrow = SceneObject::Create("Arrow");
    arrow->AddComponent<MonoLog>()->showPositionLog = true;
    const auto moves = [&] { return log.Count("Arrow localPosition Changed"); };
    // A move under the threshold is not seen, and the next one is measured from where the object was before it.
    for (const auto& [x, logged] : {std::pair(9e-6f, 0), {1e-5f, 1}}) {
        arrow->GetTransform()->LocalPosition({x, 0, 0});
        RunFrames(1);
        EXPECT_EQ(moves(), logged) << x;
    }

    // This is enabled after MonoLog, so the move comes after MonoLog's Update and is first seen in
    // its LateUpdate. The following frame finds nothing new, which makes two lines in all.
    arrow->AddComponent<LateMover>()->to = {1, 2, 3};
    RunFrames(2);
    EXPECT_EQ(moves(), 2);
    EXPECT_TRUE(log.Contains("Arrow localPosition Changed -----------------------------LateUpdate"
                             "-------------------------------(0.0, 0.0, 0.0)-->(1.0, 2.0, 3.0)"));
}

TEST_F(LogTest, TheStopwatchCountsEveryLapAndLogsTheSlowOnes) {
    UEDebugTime watch;
    watch.LogTimeBegin("load", 0.5f);
    // A lap of exactly the limit, 0.5, is not logged, but it counts: the next line is number 2,
    // with 0.5 + 0.75 = 1.25 as the total.
    for (const double lap : {0.5, 0.75}) {
        Time::Advance(lap);
        watch.LogTime();
    }
    EXPECT_EQ(log.Count("LogTime"), 1);
    EXPECT_TRUE(log.Contains("LogTime load [2] --- totalTime : 1.25, useTime : 0.75"));
    // A new run counts its laps from one.
    watch.LogTimeBegin("again", 0);
    Time::Advance(0.25);
    watch.LogTime();
    EXPECT_TRUE(log.Contains("LogTime again [1] --- totalTime : 0.25, useTime : 0.25"));
}

// Opens the on-screen console on top of the log fixture and offers helpers to find drawn items and
// to click them. The data control is a shared instance, so its lines and flags are reset after
// each case.
class ConsoleTest : public LogTest {
protected:
    ConsoleTest() {
        Window::EnsureOpen();
        RUDavadoRoot::InitRoot(RES_LOAD_TYPE::RESLOAD_FROM_RESOURCES, LOG_TYPE::LOG_FILE_AND_CONSOLE, false);
        // Set after the root is initialised, so that the texts compared in these cases carry no
        // trace.
        UELogMan::LogStackTrace(false);
        // The control was fetched before this body ran, and so before the log type was set above;
        // the console is therefore opened explicitly.
        control->OpenOrCloseConsole(true);
        console = Objects::FindComponent<UIDebugLogConsole>();
        RunFrames(2);
    }
    ~ConsoleTest() override {
        control->OpenOrCloseConsole(false);
        control->CleanLogs();
        control->hasException = false;
        // A case may press the button that stops exceptions from opening the window, and the next
        // case needs that turned back on.
        control->isPopupException = true;
    }

    // Searches what was last drawn and returns a copy of the first item containing the text, so
    // run frames after a change. Callers that take the value directly fail with an exception if
    // nothing matches.
    static std::optional<GuiItem> Shown(std::string_view text) {
        for (const GuiItem& item : Gui::Items()) {
            if (Text::Contains(item.text, text))
                return item;
        }
        return std::nullopt;
    }

    static void Press(std::string_view caption) {
        const Vector2 center = Shown(caption).value().rect.Center();
        // Mouse y runs up from the bottom and GUI y down from the top: on a screen 720 high, a
        // centre at 685 is pressed at 35.
        Input::InjectMouseMove({center.x, Screen::Height() - center.y});
        RunFrames(2);
        Input::InjectMouseButton(0, true);
        Input::InjectMouseButton(0, false);
        // Both button events are queued above, and the frames here let the click be handled and
        // its result drawn.
        RunFrames(3);
    }

    const Ref<UEDebugDataControl> control = UEDebugDataControl::ShareInstance();
    // The window's rectangle while it is closed, on the 1280 by 720 screen that these cases
    // assume.
    const Rect smallBox{0, 670, 80, 30};
    const Rect fullScreen{0, 0, 1280, 720};
    Handle<UIDebugLogConsole> console;
};

// The log type counts only at the console's first use, so each case runs in a new process.
TEST(ConsoleDeathTest, OnlyTheConsoleLogTypeSwitchesItOn) {
    // In this style the child process runs the test from its start, so the shared control has not
    // been created yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto exitWithIsOpen = [](LOG_TYPE type) {
        UEPlatform::Platform::LogType = type;
        // Leaves at once without running destructors. The codes 10 and 11 tell the two answers
        // apart from an ordinary exit.
        std::_Exit(UEDebugDataControl::ShareInstance()->isOpen ? 10 : 11);
    };
    EXPECT_EXIT(exitWithIsOpen(LOG_TYPE::LOG_FILE_AND_CONSOLE), testing::ExitedWithCode(10), "");
    EXPECT_EXIT(exitWithIsOpen(LOG_TYPE::LOG_NO), testing::ExitedWithCode(11), "");
}

TEST_F(ConsoleTest, AnExceptionOpensTheWindowWhichListsAndCopiesOnlyExceptions) {
    UELogMan::LogError("plain trouble");
    RunFrames(2);
    EXPECT_TRUE(Shown("显示Log"));

    // Sent as an ordinary message, this counts as an exception because its text contains the word,
    // in whatever case.
    UELogMan::LogMsg("a NullEXCEPTION: deep trouble");
    // The opening takes less than half a second, so 0.6 leaves the window at its final size.
    RunSeconds(0.6);
    EXPECT_EQ(console->WindowRect(), fullScreen);
    EXPECT_TRUE(Shown("deep trouble"));
    EXPECT_FALSE(Shown("plain trouble"));

    Press("复制到粘贴板");
    // Two frames in the fixture and two above make the number <4>. The copy leaves out the plain
    // error, which the current filter hides.
    EXPECT_EQ(Clipboard::Text(), "[1/9 8:5:3] <4> Default--Msg: \na NullEXCEPTION: deep trouble\r\n\r\n\n");
    Press("Error");
    EXPECT_EQ(Shown("plain trouble").value().color, Color::Red());

    Press("本次运行不再弹出Log");
    UELogMan::LogException("more trouble");
    RunSeconds(0.6);
    // The button has also closed the window, and the new exception does not open it again; opening
    // by hand still works.
    EXPECT_EQ(console->WindowRect(), smallBox);
    Press("显示Log");
    RunSeconds(0.6);
    EXPECT_TRUE(Shown("more trouble"));
}

TEST_F(ConsoleTest, PlusAndMinusChangeTheLinesFontSizeUpTo64) {
    UELogMan::LogError("plain trouble");
    Press("显示Log");
    RunSeconds(0.6);
    const auto lineHeight = [] { return Shown("plain trouble").value().rect.height; };
    // The size that the buttons change starts at 28 on a screen of 1280 by 720.
    Press("+");
    const float at29 = lineHeight();
    for (int size = 30; size <= 64; ++size)
        Press("+");
    const float at64 = lineHeight();
    // 64 is more than twice 29, so the line must be more than twice as high.
    EXPECT_GT(at64, 2 * at29);
    Press("+");
    EXPECT_EQ(lineHeight(), at64);
    Press("-");
    // This shows that the size itself stopped at 64. Had it silently gone on to 65, one press back
    // would give 64 and the same height.
    EXPECT_LT(lineHeight(), at64);
}

TEST_F(ConsoleTest, InTheEditorAnExceptionDoesNotOpenTheWindow) {
    // The last argument marks the run as one in the editor. The trace is switched off again
    // because the root is initialised anew.
    RUDavadoRoot::InitRoot(RES_LOAD_TYPE::RESLOAD_FROM_RESOURCES, LOG_TYPE::LOG_FILE_AND_CONSOLE, true);
    UELogMan::LogStackTrace(false);
    UELogMan::LogException("editor trouble");
    RunSeconds(0.6);
    EXPECT_EQ(console->WindowRect(), smallBox);
    EXPECT_FALSE(Shown("editor trouble"));
}

TEST_F(ConsoleTest, TheConsoleOutlivesALevelLoadAndStaysWhileTheGameIsNotRunning) {
    Level::Enter("next", {}, LevelLoadMode::Single);
    RunFrames(2);
    ASSERT_TRUE(console);
    Application::SetPlaying(false);
    // While the game is not running, the request to close is ignored, so both the component and
    // the open flag remain once it runs again.
    control->OpenOrCloseConsole(false);
    Application::SetPlaying(true);
    RunFrames(2);
    EXPECT_TRUE(console);
    EXPECT_TRUE(control->isOpen);
}

TEST_F(ConsoleTest, MinusStopsAtOne) {
    UELogMan::LogError("plain trouble");
    Press("显示Log");
    RunSeconds(0.6);
    const auto lineHeight = [] { return Shown("plain trouble").value().rect.height; };
    // From 28 on this screen down to 2, then 1, where it stays.
    for (int size = 27; size >= 2; --size)
        Press("-");
    // Twenty-six presses lead from 28 to 2, so the next one gives 1 and the one after that must
    // change nothing.
    const float at2 = lineHeight();
    Press("-");
    const float at1 = lineHeight();
    Press("-");
    EXPECT_LT(at1, at2);
    EXPECT_EQ(lineHeight(), at1);
}

TEST_F(ConsoleTest, TheWindowGrowsInBothSizesAndIsWholeWhenTheTimeIsUp) {
    // Calling the window directly avoids the extra frames of a click, which would blur the timing
    // below.
    console->ShowLog(true);
    RunSeconds(0.2);
    const Rect half = console->WindowRect();
    EXPECT_GT(half.width, smallBox.width);
    EXPECT_LT(half.width, fullScreen.width);
    EXPECT_GT(half.height, smallBox.height);
    EXPECT_LT(half.height, fullScreen.height);
    // 0.46 seconds in all: the window must then match the full rectangle exactly and not merely
    // come close to it.
    RunSeconds(0.26);
    EXPECT_EQ(console->WindowRect(), fullScreen);
}

TEST_F(ConsoleTest, EachKindOfLineHasItsFilterColourAndFirstSize) {
    UELogMan::LogMsg("m-line");
    UELogMan::LogWarning("w-line");
    UELogMan::LogError("e-line");
    Press("显示Log");
    RunSeconds(0.6);
    // At first errors are listed while messages and warnings are filtered out.
    EXPECT_FALSE(Shown("m-line") || Shown("w-line"));
    EXPECT_EQ(Shown("e-line").value().color, Color::Red());
    // A filter that is on is drawn red; a button is 3 % of the screen high.
    EXPECT_EQ(std::pair(Shown("Error").value().color, Shown("Warning").value().color),
              std::pair(Color::Red(), Color::White()));
    EXPECT_FLOAT_EQ(Shown("Clear").value().rect.height, 720 * 0.03f);

    Press("Warning");
    EXPECT_EQ(Shown("w-line").value().color, Color(1, 0.92156863f, 0.015686275f));
    // An exception runs the opening again.
    UELogMan::LogException("x-line");
    RunSeconds(0.6);
    EXPECT_EQ(Shown("x-line").value().color, Color(0.2784314f, 1, 0.95686275f));

    // The lines start at 20 points; the first press sets the adjustable size, 28 - 1 on this screen.
    const float at20 = Shown("x-line").value().rect.height;
    Press("-");
    // 27 / 20 is 1.35, so the first press on minus makes the lines larger. The tolerance allows
    // for rounding in the font's line height.
    EXPECT_NEAR(Shown("x-line").value().rect.height / at20, 27.0f / 20, 0.1f);

    Press("Clear");
    EXPECT_FALSE(Shown("x-line"));
    // The quit notice removes the console object.
    FrameLoop::NotifyQuit();
    RunFrames();
    EXPECT_FALSE(console);
}

TEST_F(ConsoleTest, AnExceptionWithItsFilterOffWaitsForTheWindowToOpenOrClose) {
    Press("显示Log");
    RunSeconds(0.6);
    // The exception filter is on at first, so this press turns it off.
    Press("Exception");
    UELogMan::LogException("hidden trouble");
    RunFrames(3);
    // The window is open but may not show the line, so the flag stays up. Pressing the close
    // button takes it down, and the window then stays small.
    EXPECT_TRUE(control->hasException);
    Press("关闭Log");
    EXPECT_FALSE(control->hasException);
    RunSeconds(0.6);
    EXPECT_EQ(console->WindowRect(), smallBox);
}

TEST_F(ConsoleTest, OpeningScrollsToTheLastLineAndATouchDragScrollsBack) {
    for (int i = 0; i < 60; ++i)
        UELogMan::LogError(fmt::format("line {}", i));
    Press("显示Log");
    RunSeconds(0.6);
    // Sixty lines do not fit on the screen: the last must end within the 720 pixels, which pushes
    // the first above the top edge.
    const Rect last = Shown("line 59").value().rect;
    EXPECT_LE(last.y + last.height, 720);
    EXPECT_LT(Shown("line 0").value().rect.y, 0);

    const float top = Shown("line 0").value().rect.y;
    Input::InjectTouch(1, TouchPhase::Began, {600, 300});
    RunFrames(2);
    Input::InjectTouch(1, TouchPhase::Moved, {600, 260});
    RunFrames(2);
    Input::InjectTouch(1, TouchPhase::Ended, {600, 260});
    RunFrames(3);
    // The touch y fell by 40 and the lines moved 40 down the screen with it. The touch ends where
    // it last moved to, so nothing is added.
    EXPECT_NEAR(Shown("line 0").value().rect.y, top + 40, 1);
}

TEST_F(ConsoleTest, EachNewLineScrollsTheOpenWindowToTheEnd) {
    Press("显示Log");
    RunSeconds(0.6);
    // These lines arrive after the opening has finished, so its own scroll to the end cannot
    // account for the last one being visible.
    for (int i = 0; i < 60; ++i)
        UELogMan::LogError(fmt::format("later {}", i));
    RunFrames(2);
    const std::optional<GuiItem> last = Shown("later 59");
    ASSERT_TRUE(last);
    EXPECT_LE(last->rect.y + last->rect.height, 720);
}

TEST_F(ConsoleTest, AMissingTextureOfATemplateIsInTheFileAndOnTheConsole) {
    const Testing::TestContent content(
        {{"Things/Crate.mat", R"({"shader": "Host/Unlit", "properties": {"_MainTex": "Crate.png"}})"},
         {"Things/Crate.template", R"({"components": [{"class": "MeshRenderer", "materials": ["Crate.mat"]}]})"}});
    // The template loads in spite of the missing picture, and the problem shows up as an error
    // line alone.
    ASSERT_TRUE(BuiltInStore::Load<Template>("Things/Crate"));
    const std::string error = R"(Assets/Resources/Things/Crate.mat: property _MainTex: there is no asset "Crate.png")";
    EXPECT_THAT(LogText(), HasSubstr("Default--Error: \n" + error));
    Press("显示Log");
    RunSeconds(0.6);
    EXPECT_EQ(Shown(error).value().color, Color::Red());
    Testing::TestScreen::Save(Testing::TestScreen::Draw(), "console-missing-texture");
}

TEST_F(ConsoleTest, ALogFileThatCannotBeWrittenIsReportedOnlyOnTheHostsConsole) {
    UELogMan::CloseLogFiles();
    std::filesystem::remove_all(folders.DataPath("UELog"));
    folders.WriteData("UELog", "not a folder");
    // Empties the buffer, so that the count below covers just what the next message causes.
    control->CleanLogs();
    UELogMan::LogMsg("lost");
    EXPECT_THAT(log.Errors(), HasSubstr("writing the log file"));
    const auto lines = control->GetOutputLog();
    // The one entry is the message itself. The report about the failed writing goes to the host's
    // console and is not fed back into this buffer.
    ASSERT_EQ(lines.Count(), 1);
    EXPECT_THAT(lines[0].content, HasSubstr("lost"));
}

TEST_F(ConsoleTest, AFullBufferDropsOnlyOrdinaryLines) {
    UELogMan::LogException("first");
    for (int i = 0; i < 100; ++i)
        UELogMan::LogMsg("filler");
    // The hundredth filler still finds 100 entries and trims nothing.
    EXPECT_EQ(control->GetOutputLog().Count(), 101);
    // An exception joins a full buffer without trimming it.
    UELogMan::LogException("second");
    EXPECT_EQ(control->GetOutputLog().Count(), 102);

    UELogMan::LogWarning("last");
    const auto lines = control->GetOutputLog();
    // The warning finds 102 entries, so the 100 fillers go, the two exceptions stay, and the
    // warning is added behind them.
    ASSERT_EQ(lines.Count(), 3);
    EXPECT_THAT(lines[0].content, HasSubstr("first"));
    EXPECT_THAT(lines[1].content, HasSubstr("second"));
    EXPECT_THAT(lines[2].content, HasSubstr("last"));
    // The kind word's line feed, the line's and the tail's.
    EXPECT_EQ(lines[2].lineCount, 3);
}

TEST_F(ConsoleTest, TurningRoundInMidAnimationEndsAtTheRightSize) {
    // The runs share one window, so each starts from the size where the one before it ended. The
    // last asks twice for closing.
    for (const std::vector<bool>& requests :
         {std::vector{true, false, true}, {false, true, false}, {true}, {false, false}}) {
        for (const bool show : requests) {
            console->ShowLog(show);
            // Five frames are too few to finish the animation, so the next request meets the
            // window halfway.
            RunFrames(5);
        }
        RunSeconds(0.5);
        EXPECT_EQ(console->WindowRect(), requests.back() ? fullScreen : smallBox);
    }
}

TEST_F(ConsoleTest, AWorkerMayOpenItAndFillItWhileItIsDrawn) {
    control->OpenOrCloseConsole(false);
    RunFrames();
    ASSERT_FALSE(console);

    // Declared before the worker, so it is destroyed after the worker has been joined.
    std::atomic<bool> done = false;
    const std::jthread worker([&] {
        // The request comes from the worker, while the frames that draw the console run on this
        // thread.
        control->OpenOrCloseConsole(true);
        for (int i = 0; i < 300; ++i)
            UELogMan::LogMsg("filler", true);
        UELogMan::LogException("from afar", true);
        done = true;
    });
    // The close button is drawn once the window has opened, which the worker's exception brings
    // about.
    EXPECT_TRUE(RunUntil([&] { return done && Shown("关闭Log"); }));
}

} // namespace
