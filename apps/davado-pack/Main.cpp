// Turns a game's "Assets" folder into bundles and their map. docs/content.md describes the rules.

#include "host/system/Application.h"
#include "resource/bundle/BundlePublisher.h"

#include <CLI/CLI.hpp>

namespace {

struct Options {
    std::string appFolder;
    std::string outputFolder;
    bool listOnly = false;
    bool quiet = false;
};

void ListBundles(const RUDavado::BundlePublisher& packer) {
    for (const Host::PlannedBundle& bundle : packer.Bundles()) {
        fmt::print("{}{}\n", bundle.name, bundle.shared ? " (shared)" : "");
        for (const std::string& asset : bundle.assets)
            fmt::print("    {}\n", asset);
    }
}

void WriteBundles(RUDavado::BundlePublisher& packer, const Options& options) {
    int written = 0;
    for (const Host::PlannedBundle& bundle : packer.Bundles()) {
        const std::string file = options.outputFolder + "/" + packer.WriteBundle(bundle, options.outputFolder);
        ++written;
        if (!options.quiet) {
            fmt::print("[{}/{}] {}: {} assets, {} bytes\n", written, packer.Bundles().size(), bundle.name,
                       bundle.assets.size(), std::filesystem::file_size(file));
            std::fflush(stdout);
        }
    }
    packer.WriteMap(options.outputFolder);
    // TODO(update): write the version manifests for the bundles and the bundle map
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App command("Packs the Assets folder of a game into bundles.", "davado-pack");
    command.add_option("app", options.appFolder, "The folder that holds Assets/ and, optionally, pack.json")
        ->required()
        ->check(CLI::ExistingDirectory);
    command.add_option("output", options.outputFolder, "Where the bundles go (default: APP/StreamingAssets)");
    command.add_flag("--list", options.listOnly, "Print which asset goes into which bundle, and write nothing");
    command.add_flag("-q,--quiet", options.quiet, "Print only errors");
    CLI11_PARSE(command, argc, argv);
    if (options.outputFolder.empty())
        options.outputFolder = options.appFolder + "/StreamingAssets";

    try {
        RUDavado::BundlePublisher packer(options.appFolder, Host::Application::EngineContentFolder());
        if (options.listOnly)
            ListBundles(packer);
        else
            WriteBundles(packer, options);
    } catch (const std::exception& error) {
        fmt::print(stderr, "davado-pack: {}\n", error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
