// Plays a game by script: the same client, headless and on a stepped clock, with the scenario as a routine inside the
// game's script state. It starts once the game's scripts have.

#include "Scenario.h"
#include "client/UEMainFrame.h"
#include "client/script/UELuaMain.h"
#include "core/log/UIDebugLogConsole.h"
#include "host/object/Scene.h"
#include "host/object/Time.h"
#include "host/script/LuaState.h"
#include "host/system/MainLoop.h"

#include <CLI/CLI.hpp>
#include <csignal>
#include <thread>

using namespace Host;

namespace {

constexpr double kFrameSeconds = 1.0 / 30;
/// What CTest is told to count as skipped.
constexpr int kSkippedExitCode = 77;
/// How long past the time limit a frame may go on before the run is cut off, since a call that never returns cannot
/// be failed from inside.
constexpr double kStuckFrameSeconds = 30;

/// Defines the waits, and turns the scenario's text into a function that plays one frame and answers whether it is
/// over.
constexpr char kPrelude[] = R"(
    local waitingFor

    -- Where the scripts' compiled code lies, for a scenario that is profiled (benchmarks/crowd.lua). The game's scripts
    -- cannot require it, as in the client: only the scenario's own files see it, as `CompiledCode`.
    local compiledCode = require("jit.util")
    package.preload["jit.util"], package.loaded["jit.util"] = nil, nil

    function WaitFrames(count)
        for _ = 1, count do coroutine.yield() end
    end

    function WaitSeconds(seconds)
        WaitFrames(math.ceil(seconds * 30))
    end

    -- Servers run in real time; the scenario's time limit says how long the patience lasts.
    function WaitUntil(what, condition)
        waitingFor = what
        while not condition() do
            coroutine.yield()
        end
        waitingFor = nil
    end

    function Click(x, y)
        Scenario.MoveMouse(x, y)
        Scenario.PressMouse(true)
        WaitFrames(2)
        Scenario.PressMouse(false)
        WaitFrames(2)
    end

    -- Where on the screen the widget at `path` below a dialog's panel stands.
    function ScreenPoint(dialog, path)
        local point = UEDialog.UEUITools.WorldToScreenPoint(UEDialog.UEDlgGameObject.New(dialog.panel, path).position)
        return point.x, point.y
    end

    -- The game's `print` goes to its log, which the runner keeps to itself; the scenario's goes to the terminal.
    local function Print(...)
        local parts = {}
        for i = 1, select("#", ...) do parts[i] = tostring((select(i, ...))) end
        io.stdout:write(table.concat(parts, "\t"), "\n")
        io.stdout:flush()
    end
    local environment = setmetatable({ print = Print, CompiledCode = compiledCode }, { __index = _G, __newindex = _G })

    local function Load(path)
        return setfenv(assert(loadfile(path)), environment)
    end

    local folder = ""
    -- Runs a file of steps that several scenarios share, named from the scenario's own folder, and answers its result.
    function Include(name)
        return Load(folder .. name)()
    end

    return function(path)
        folder = path:match("^.*/") or ""
        local routine = coroutine.create(Load(path))
        return function()
            if Scenario.SecondsLeft() <= 0 then
                error(("the scenario took longer than its time limit of %g seconds%s"):format(Scenario.TimeLimit,
                    waitingFor and ", waiting for " .. waitingFor or ""), 0)
            end
            local ok, problem = coroutine.resume(routine)
            if not ok then error(debug.traceback(routine, problem), 0) end
            return coroutine.status(routine) == "dead"
        end
    end
)";

LuaValue CallOrThrow(const LuaValue& function, LuaArguments arguments = {}) {
    const LuaResults results = LuaFunction(function).TryInvoke(arguments);
    if (results.error)
        throw Error(*results.error);
    return results[0];
}

void WaitForScripts(MainLoop& client) {
    while (!RUDavado::UELuaMain::Get()) {
        if (const std::string& why = RUDavado::UEMainFrame::StartFailure(); !why.empty())
            throw Error("the game cannot start: " + why);
        if (Scenario::SecondsLeft() <= 0)
            throw Error(fmt::format("the game's scripts did not start within the time limit of {} seconds",
                                    Scenario::TimeLimit()));
        if (!client.Step())
            throw Error("the game ended before its scripts started");
    }
    // It comes with the log, and would be in every screenshot.
    for (const auto& console : Objects::FindComponents<RUDavado::UIDebugLogConsole>())
        console->Enabled(false);
}

/// Plays the scenario in the current script state. Answers false when the game closed that state and the scenario
/// asked to be played again in the next one.
bool PlayInState(MainLoop& client, const std::string& file) {
    const Ref<LuaState> state = LuaState::Main();
    // The prelude takes it out of `require` again.
    state->Preload("jit.util", LuaState::CompiledCodeOpener());
    const LuaValue playFrame = CallOrThrow(state->DoString(kPrelude, "scenario")[0], {file});
    while (!CallOrThrow(playFrame).As<bool>()) {
        if (!client.Step())
            throw Error("the game ended before the scenario did");
        if (!state->IsOpen()) {
            if (Scenario::TakePlayAgain())
                return false;
            throw Error("the game closed the script state before the scenario ended");
        }
    }
    return true;
}

void Play(const LaunchOptions& options, const std::string& file) {
    MainLoop client(options);
    Time::UseSteppedClock(kFrameSeconds);
    WaitForScripts(client);
    while (!PlayInState(client, file))
        WaitForScripts(client);
}

/// Cuts the run off when a frame goes on long past the time limit: a call that never returns, or a wait inside one.
void WatchTheTime() {
    std::thread([] {
        while (Scenario::SecondsLeft() > -kStuckFrameSeconds)
            std::this_thread::sleep_for(std::chrono::seconds(1));
        fmt::print(stderr, "The scenario is stuck in a frame, {} seconds past its time limit of {} seconds.\n",
                   kStuckFrameSeconds, Scenario::TimeLimit());
        if (const std::string faults = Scenario::Faults(); !faults.empty())
            fmt::print(stderr, "The log holds faults:\n{}", faults);
        std::_Exit(EXIT_FAILURE);
    }).detach();
}

} // namespace

int main(int argc, char** argv) {
    LaunchOptions options{.width = 960, .height = 540, .headless = true};
    std::string file;
    std::vector<std::string> allowedErrors;
    CLI::App app("Plays a scenario in the client. A failed assert or a logged exception gives a non-zero exit code.",
                 "davado-scenario");
    app.add_option("FILE", file, "The scenario, in Lua")->required()->check(CLI::ExistingFile);
    app.add_option("--app", options.appFolder, "The game's folder")->check(CLI::ExistingDirectory);
    app.add_option("--data", options.dataFolder, "For downloads, settings and logs");
    app.add_option("--allow-errors", allowedErrors,
                   "A file of error lines that are no faults, each by the start of its text, one a line")
        ->allow_extra_args(false)
        ->check(CLI::ExistingFile);
    CLI11_PARSE(app, argc, argv);

    Scenario::WallSeconds();
    WatchTheTime();
    std::signal(SIGPIPE, SIG_IGN);
    Scenario::ListenToLog();
    bool passed = true;
    try {
        for (const std::string& list : allowedErrors)
            Scenario::AllowErrorsListedIn(list);
        Play(options, std::filesystem::absolute(file).string());
    } catch (const std::exception& error) {
        if (Scenario::SkippedBecause().empty()) {
            fmt::print(stderr, "{}: {}\n", file, error.what());
            passed = false;
        }
    }
    if (const std::string faults = Scenario::Faults(); !faults.empty()) {
        fmt::print(stderr, "{}: the log holds faults:\n{}", file, faults);
        passed = false;
    }
    if (passed && !Scenario::SkippedBecause().empty()) {
        fmt::print(stderr, "{}: skipped, since {}\n", file, Scenario::SkippedBecause());
        return kSkippedExitCode;
    }
    return passed ? EXIT_SUCCESS : EXIT_FAILURE;
}
