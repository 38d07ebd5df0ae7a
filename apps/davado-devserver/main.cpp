// What the sample needs of a publisher, on the loopback interface: a web server for its content, and a game server.

#include "GameServer.h"

#include <CLI/CLI.hpp>
#include <csignal>
#include <httplib.h>
#include <nlohmann/json.hpp>

namespace {

constexpr char kHost[] = "127.0.0.1";

volatile std::sig_atomic_t gStopping = 0;

/// Tells a client's desktop SDK where both servers are. The file appears whole, so that it can be waited for.
void WriteSdkSettings(const std::filesystem::path& folder, int webPort, int gamePort) {
    nlohmann::json settings = {{"cdnAddresses", fmt::format("http://{}:{}/", kHost, webPort)}};
    settings["servers"][0] = {{"id", 1}, {"name", "Village"}, {"host", kHost}, {"port", gamePort}};
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "sdk.json.new") << settings.dump(2) << '\n';
    std::filesystem::rename(folder / "sdk.json.new", folder / "sdk.json");
}

} // namespace

int main(int argc, char** argv) {
    std::string published;
    std::string dataFolder;
    std::string password = "guest";
    int gamePort = 0;
    CLI::App app("Serves the sample's content and its game, to this machine only.", "davado-devserver");
    app.add_option("FOLDER", published, "What davado-pack --publish wrote")->required()->check(CLI::ExistingDirectory);
    app.add_option("--configure", dataFolder, "A client's data folder, which gets the addresses")->option_text("DIR");
    app.add_option("--game-port", gamePort, "By default a free one")->check(CLI::Range(0, 65535));
    app.add_option("--password", password, "Of every player")->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    for (const int signal : {SIGINT, SIGTERM})
        std::signal(signal, [](int) { gStopping = 1; });
    try {
        DevServer::GameServer game(gamePort, password);
        httplib::Server web;
        web.set_mount_point("/", published);
        const int webPort = web.bind_to_any_port(kHost);
        if (webPort < 0)
            throw std::runtime_error("cannot open a port for the web server");
        if (!dataFolder.empty())
            WriteSdkSettings(dataFolder, webPort, game.Port());
        fmt::print(stderr, "davado-devserver: content on port {}, game on port {}\n", webPort, game.Port());

        const std::jthread serving([&web] { web.listen_after_bind(); });
        // A web server that has not begun to listen would miss the request to stop.
        while (!gStopping || !web.is_running())
            game.Step();
        web.stop();
    } catch (const std::exception& error) {
        fmt::print(stderr, "davado-devserver: {}\n", error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
