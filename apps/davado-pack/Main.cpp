// Turns a game's "Assets" folder into bundles and their map, and publishes them.
// docs/content.md describes the rules, and docs/publishing.md the manifests and the web server's folder.

#include "files/RUDavadoFileUtil.h"
#include "files/UERSA.h"
#include "host/system/Application.h"
#include "resource/bundle/BundlePublisher.h"
#include "resource/bundle/UEBundle.h"
#include "resource/bundle/UEBundleInfoMap.h"
#include "update/tools/ReleaseWriter.h"

#include <CLI/CLI.hpp>

namespace {

// What the command line sets. The parser writes straight into these fields, so their initial
// values, and those of the release settings, are the defaults.
struct Options {
    std::string appFolder;
    std::string outputFolder;
    UE::Update::ReleaseSettings release;
    std::string smallPackageRecord;
    // Only the path; main reads the key's text into the release settings, where WriteRelease looks
    // for it.
    std::string signingKeyFile;
    bool listOnly = false;
    bool quiet = false;
};

// Prints the plan alone: each bundle's name, then its assets indented below it.
void ListBundles(const RUDavado::BundlePublisher& packer) {
    for (const Host::PlannedBundle& bundle : packer.Bundles()) {
        fmt::print("{}{}\n", bundle.name, bundle.shared ? " (shared)" : "");
        for (const std::string& asset : bundle.assets)
            fmt::print("    {}\n", asset);
    }
}

// Writes the bundles in planned order and then the map, and returns what the release has to
// contain. An exception from any of them leaves main without a release being written.
Host::List<UE::Update::ReleaseFile> WriteBundles(RUDavado::BundlePublisher& packer, const Options& options) {
    Host::List<UE::Update::ReleaseFile> files;
    for (const Host::PlannedBundle& bundle : packer.Bundles()) {
        const Host::Ref<RUDavado::UEBundle> record = packer.RecordOf(bundle);
        files.Add({record->BundleName, packer.WriteBundle(bundle, options.outputFolder), record->UIBuildType});
        // The size shown is that of the file on disk, so it is looked up under its stored name and
        // not the bundle's.
        const std::string file = options.outputFolder + "/" + files.back().storedName;
        if (!options.quiet) {
            fmt::print("[{}/{}] {}: {} assets, {} bytes\n", files.size(), packer.Bundles().size(), bundle.name,
                       bundle.assets.size(), std::filesystem::file_size(file));
            // Output to a pipe or file is buffered in blocks, so without this the progress would
            // show late.
            std::fflush(stdout);
        }
    }
    // The map is a file of the release like the bundles, and joins the list last. It gets no
    // progress line.
    files.Add({RUDavado::UEBundleInfoMap::BUNDLE_INFO_NAME, packer.WriteMap(options.outputFolder)});
    return files;
}

/// Also when quiet: nothing else tells the publisher.
void WarnUnsigned() {
    fmt::print(stderr,
               "davado-pack: the release is not signed, so whoever is on the network between a player and the web "
               "server can take it over: replace its manifest and bundles, and run his own scripts in the game, "
               "unless every host setting begins with https://. To sign it, make a key pair once, ship its public "
               "half in the game as Assets/Resources/ServerList/public.txt, and publish with --sign KEY "
               "(docs/publishing.md, \"Signing releases\").\n");
}

// Lays the release out for the web server only if a folder was given, but writes the package in
// either case. The warning needs both a published release and no key, so a purely local build
// stays silent.
void WriteRelease(const Host::List<UE::Update::ReleaseFile>& files, const Options& options) {
    const UE::Update::ReleaseWriter release(options.release, options.outputFolder, files);
    const std::string& webRoot = options.release.webRoot;
    if (!webRoot.empty())
        release.Publish();
    release.WritePackage(options.appFolder, options.smallPackageRecord);
    if (!options.quiet)
        fmt::print("Version {}{}\n", release.Version(), webRoot.empty() ? "" : " is published in " + webRoot);
    if (!webRoot.empty() && options.release.signingKey.empty())
        WarnUnsigned();
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App command("Packs the Assets folder of a game into bundles.", "davado-pack");
    command.add_option("app", options.appFolder, "The folder that holds Assets/ and, optionally, pack.json")
        ->required()
        ->check(CLI::ExistingDirectory);
    command.add_option("output", options.outputFolder, "Where the bundles go (default: APP/StreamingAssets)");
    // Kept so that --sign can require it: a key without --publish is an error of the command line.
    CLI::Option* publish = command.add_option("--publish", options.release.webRoot,
                                              "Also lay the release out in this web server's folder");
    command
        .add_option("--sign", options.signingKeyFile,
                    "Sign the published manifests, and a config.txt beside them, with this private key (a key text "
                    "or PEM)")
        ->check(CLI::ExistingFile)
        ->needs(publish);
    // Zero and negative numbers are refused here, so a version given by hand is at least 1.
    command.add_option("--version", options.release.version, "The content version (default: the last, +1 on a change)")
        ->check(CLI::PositiveNumber);
    command.add_option("--game-id", options.release.gameId, "The client's GameID")->capture_default_str();
    command.add_option("--branch", options.release.branch, "The client's BranchVersion")->capture_default_str();
    command.add_option("--product", options.release.product, "The client's WXMFFileName")->capture_default_str();
    command.add_flag("--mandatory", options.release.mandatory, "Tell running clients that they must update");
    command.add_option("--small-package", options.smallPackageRecord, "Ship only the bundles of this bundle record")
        ->check(CLI::ExistingFile);
    command.add_flag("--list", options.listOnly, "Print which asset goes into which bundle, and write nothing");
    command.add_flag("-q,--quiet", options.quiet, "Print only errors");
    // Returns from main by itself on a bad option or after printing the help.
    CLI11_PARSE(command, argc, argv);
    // Possible only after parsing, as it depends on the app folder: for "game" the bundles go to
    // "game/StreamingAssets".
    if (options.outputFolder.empty())
        options.outputFolder = options.appFolder + "/StreamingAssets";

    try {
        if (!options.signingKeyFile.empty()) {
            // The signature made below, of empty content, is thrown away; the call is there to try
            // the key.
            options.release.signingKey = RUDavado::RUDavadoFileUtil::ReadText(options.signingKeyFile);
            // Before the packing, which takes a while.
            RUDavado::UERSA::SignatureFileOf(UE::Update::UEUpdateUtil::VersionName, {}, options.release.signingKey);
        }
        Host::Application::SetAppFolder(options.appFolder);
        RUDavado::BundlePublisher packer(options.appFolder, Host::Application::EngineContentFolder());
        // Listing stops at the plan, so --publish has no effect with it. Otherwise all bundles are
        // written before WriteRelease starts, since its argument is evaluated first.
        if (options.listOnly)
            ListBundles(packer);
        else
            WriteRelease(WriteBundles(packer, options), options);
    } catch (const std::exception& error) {
        // Every failure after parsing ends here with one line and a failing exit code. Files
        // written before it stay in the output folder.
        fmt::print(stderr, "davado-pack: {}\n", error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
