/*
 * Turns asset files into loaded assets in two steps: decoding reads a file into a builder plus the
 * paths it needs, and building runs that builder with a linker. `Prepare` fills `mDecoded` by
 * following references, and `Load` then consumes those entries, decoding on the spot whatever is
 * absent. `mBuilding` is the stack of files under construction; it exposes circular references and
 * tells `FindReferenced` whose view of the sources applies.
 */
#include "host/asset/AssetLoader.h"

#include "host/asset/AssetLibrary.h"
#include "host/asset/AssetPath.h"
#include "host/object/Log.h"

namespace Host {

namespace {

// The depth at which `Load` refuses to nest further: 32 files may be under construction at once,
// and a 33rd throws.
constexpr int kLongestReferenceChain = 32;

std::string ReadSettings(const AssetLocation& location) {
    const std::optional<SourceFile> file = location.source->Find(location.file.path + AssetExtension::kSettings);
    const Bytes contents = file ? location.source->Read(*file) : Bytes();
    return std::string(contents.begin(), contents.end());
}

} // namespace

DecodedFile AssetLoader::Decode(const AssetSearch& search, const AssetLocation& location) {
    DecodedFile decoded;
    // When reading or decoding throws, `build` stays empty and `error` holds the text; `Build`
    // later turns that back into an exception.
    try {
        const AssetSearch ownSearch = search.From(location.source);
        const std::string& path = location.file.path;
        AssetFile file(ownSearch, path, location.source->Read(location.file),
                       Importer::Knows(path) ? ReadSettings(location) : "");
        decoded.build = Importer::Decode(file);
        decoded.neededAssets = file.NeededAssets();
        decoded.neededAt = file.NeededAt();
        decoded.includedFiles = file.IncludedFiles();
    } catch (const std::exception& error) {
        decoded.error = error.what();
    }
    return decoded;
}

void AssetLoader::Prepare(const AssetLocation& location) {
    List<AssetLocation> pending = {location};
    while (!pending.empty()) {
        const AssetLocation next = pending.TakeLast();
        // Skipping what is already in `mDecoded` ends circles: if A needs B and B needs A, the
        // second A is dropped here. So is a reference that was not found, which tests false.
        if (!next || next.source->IsLoaded(next.file) || mDecoded.contains(KeyOf(next)))
            continue;
        // A failed decode is stored too, so that `Load` can report it without reading the file
        // again.
        const DecodedFile& decoded = mDecoded[KeyOf(next)] = Decode(mSearch, next);
        const AssetSearch search = mSearch.From(next.source);
        for (const std::string& path : decoded.neededAssets)
            pending.Add(search.Find(path));
    }
}

std::shared_ptr<LoadedAsset> AssetLoader::Load(const AssetLocation& location) {
    if (std::shared_ptr<LoadedAsset> loaded = location.source->FindLoaded(location.file))
        return loaded;
    // A file that failed earlier in this load has a null entry, so it gives null again without a
    // second attempt or a second log line.
    if (const auto built = mBuilt.find(KeyOf(location)); built != mBuilt.end())
        return built->second.lock();
    // This check and the next throw before the `try` below, so the error reaches the caller and is
    // not recorded against this file.
    if (std::ranges::any_of(mBuilding, [&](const AssetLocation& outer) { return KeyOf(outer) == KeyOf(location); }))
        throw Error(fmt::format("\"{}\" refers back to itself", location.file.path));
    if (mBuilding.Count() >= kLongestReferenceChain)
        throw Error(fmt::format("the chain of references to \"{}\" is too long", location.file.path));

    std::shared_ptr<LoadedAsset> loaded;
    mBuilding.Add(location);
    try {
        loaded = Build(location);
        AssetLibrary::Instance().AddLoaded(location, loaded);
    } catch (const std::exception& error) {
        mFailures[KeyOf(location)] = error.what();
        Log::Error(fmt::format("Cannot load {}: {}", location.file.path, error.what()));
    }
    // Runs after success and after a caught failure alike, which keeps the stack matched to the
    // builds in progress.
    mBuilding.TakeLast();
    mBuilt[KeyOf(location)] = loaded;
    return loaded;
}

Ref<Asset> AssetLoader::LoadAsset(const AssetLocation& location) {
    const std::shared_ptr<LoadedAsset> loaded = location ? Load(location) : nullptr;
    return loaded ? loaded->asset : nullptr;
}

std::string AssetLoader::FailureOf(const AssetLocation& location) const {
    const auto found = location ? mFailures.find(KeyOf(location)) : mFailures.end();
    return found == mFailures.end() ? std::string() : found->second;
}

// Needs a build in progress, since it takes the innermost entry of `mBuilding`.
AssetLocation AssetLoader::FindReferenced(const std::string& path) const {
    // Bundles may have been opened or closed since the request began.
    return AssetLibrary::Instance().Search().From(mBuilding.back().source).Find(path);
}

DecodedFile AssetLoader::TakeDecoded(const AssetLocation& location) {
    // Moves the entry out of the map, so each prepared result serves one build.
    auto prepared = mDecoded.extract(KeyOf(location));
    return prepared ? std::move(prepared.mapped()) : Decode(mSearch, location);
}

std::shared_ptr<LoadedAsset> AssetLoader::Build(const AssetLocation& location) {
    const DecodedFile decoded = TakeDecoded(location);
    if (!decoded.build)
        throw Error(decoded.error);
    const auto loaded = std::make_shared<LoadedAsset>();
    loaded->path = location.file.path;
    AssetLinker linker(*this, *loaded);
    loaded->asset = decoded.build(linker);
    if (!loaded->asset)
        throw Error("its importer made nothing of it");
    if (loaded->asset->Name().empty())
        loaded->asset->Name(std::string(AssetPath::Stem(loaded->path)));
    // Must come before the record is handed on: an outside handle counted here would pass for one
    // of the tree's own.
    loaded->CountOwnHandles();
    return loaded;
}

} // namespace Host
