#pragma once

#include "host/asset/AssetSource.h"
#include "host/asset/Importer.h"

#include <map>

namespace Host {

/// What the first step of an import left.
struct DecodedFile {
    AssetBuilder build;
    List<std::string> neededAssets;
    /// Where in the file each of them is named, when the file is JSON.
    std::map<std::string, std::string> neededAt;
    List<std::string> includedFiles;
    /// Why there is no builder.
    std::string error;
};

/// One load: a file and everything that it refers to. `Prepare` may run on any thread; `Load` follows it on the main
/// thread and decodes whatever was not prepared.
class AssetLoader {
public:
    /// `search` has the built-in source last.
    explicit AssetLoader(AssetSearch search) : mSearch(std::move(search)) {}

    /// Reads and decodes one file. Never throws.
    static DecodedFile Decode(const AssetSearch& search, const AssetLocation& location);

    /// Decodes the file and what it needs, less what is loaded already.
    void Prepare(const AssetLocation& location);
    /// Null for a bad file, with one error logged.
    std::shared_ptr<LoadedAsset> Load(const AssetLocation& location);
    /// The file's main asset, or null. `location` may be empty.
    Ref<Asset> LoadAsset(const AssetLocation& location);
    /// Why this load could not build the file, or empty text.
    std::string FailureOf(const AssetLocation& location) const;
    /// Finds `path` on behalf of the file that is being built.
    AssetLocation FindReferenced(const std::string& path) const;

private:
    using FileKey = std::pair<const AssetSource*, std::string>;

    static FileKey KeyOf(const AssetLocation& location) { return {location.source.get(), location.file.id}; }
    DecodedFile TakeDecoded(const AssetLocation& location);
    std::shared_ptr<LoadedAsset> Build(const AssetLocation& location);

    AssetSearch mSearch;
    std::map<FileKey, DecodedFile> mDecoded;
    /// The files that this load has built, or failed to build. The entries are owned by the library.
    std::map<FileKey, std::weak_ptr<LoadedAsset>> mBuilt;
    std::map<FileKey, std::string> mFailures;
    /// The files being built, outermost first.
    List<AssetLocation> mBuilding;
};

} // namespace Host
