// The client: runs the game that lies in a folder.

#include "client/UEMainFrame.h"
#include "host/system/Application.h"
#include "host/system/CrashLog.h"
#include "host/system/MainLoop.h"

#include <CLI/CLI.hpp>
#include <csignal>

namespace {

constexpr int kLargestSide = 8192;

void ParseSize(const std::string& text, Host::LaunchOptions& options) {
    std::istringstream stream(text);
    char separator = 0;
    stream >> options.width >> separator >> options.height;
    const auto fits = [](int side) { return side > 0 && side <= kLargestSide; };
    if (!stream || !stream.eof() || separator != 'x' || !fits(options.width) || !fits(options.height))
        throw CLI::ValidationError("--size", "expected WIDTHxHEIGHT, such as 1280x720");
}

void DescribeOptions(CLI::App& app, Host::LaunchOptions& options) {
    app.add_option("--app", options.appFolder, "The game's folder (default: the current one)")
        ->check(CLI::ExistingDirectory)
        ->option_text("DIR");
    app.add_option("--data", options.dataFolder, "For downloads, settings and logs (default: $XDG_DATA_HOME/davado)")
        ->option_text("DIR");
    app.add_option_function<std::string>(
           "--size", [&options](const std::string& text) { ParseSize(text, options); },
           "The window's size (default: 1280x720)")
        ->option_text("WxH");
    app.add_flag("--headless", options.headless, "Run without a display and without a sound device");
    app.add_option("--frames", options.frames, "Quit after so many frames")
        ->check(CLI::PositiveNumber)
        ->option_text("N");
    app.add_option("--screenshot", options.screenshotPath, "Write the last frame as a PNG file")->option_text("FILE");
}

/// The first interrupt quits in good order; a second one kills.
void QuitOnInterrupt() {
    struct sigaction action = {};
    action.sa_handler = [](int) { Host::Application::Quit(); };
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
}

/// The update screen's error box stays until its button is pressed. The reason goes to the terminal at once, and
/// a run that nobody can end by that button, headless and without a count of frames, ends with it.
void TellWhenTheStartFails(const Host::LaunchOptions& options) {
    RUDavado::UEMainFrame::startFailed = [quit = options.headless && options.frames == 0](const std::string& why) {
        fmt::print(stderr, "davado: the game cannot start: {}\n", why);
        if (quit)
            Host::Application::Quit();
    };
}

} // namespace

int main(int argc, char** argv) {
    Host::LaunchOptions options;
    CLI::App app("The Davado client.", "davado");
    DescribeOptions(app, options);
    CLI11_PARSE(app, argc, argv);

    try {
        QuitOnInterrupt();
        Host::Application::SetDataFolder(options.dataFolder);
        Host::CrashLog::Start("davado");
        TellWhenTheStartFails(options);
        Host::MainLoop(options).Run();
    } catch (const std::exception& error) {
        fmt::print(stderr, "davado: {}\n", error.what());
        return EXIT_FAILURE;
    }
    return RUDavado::UEMainFrame::StartFailure().empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}
