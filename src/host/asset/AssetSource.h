#pragma once

#include "host/object/Asset.h"
#include "host/object/Basics.h"

#include <memory>
#include <mutex>

namespace Host {

/// No asset file may be larger, whatever an archive claims.
inline constexpr uint64_t kLargestAssetFile = 1ull << 30;

/// What one file was imported as. Main thread only.
struct LoadedAsset {
    std::string path;
    Ref<Asset> asset;
    /// Several parts of different kinds may share a name.
    List<std::pair<std::string, Ref<Asset>>> parts;

    /// For a template, its objects and components, with how many handles led to each when it was built.
    List<std::pair<Weak<Object>, uint32_t>> ownHandles;
    /// The order of loading.
    int64_t serial = 0;

    /// Call once, when nothing but the template itself points into its tree.
    void CountOwnHandles();
    /// Whether anything besides this record holds the asset or has a handle into its tree.
    bool IsInUse() const;
    void Destroy();
};

/// A file that a source holds.
struct SourceFile {
    /// The asset path, spelt as it is stored.
    std::string path;
    /// Tells the file from every other of its source.
    std::string id;
};

/// A place that asset files are read from, and the table of those that are loaded.
/// Files may be looked up and read on any thread; loaded assets are touched on the main thread only.
class AssetSource {
public:
    virtual ~AssetSource() = default;

    /// `path` is normalized.
    virtual std::optional<SourceFile> Find(const std::string& path) const = 0;
    /// Throws when the file cannot be read.
    virtual Bytes Read(const SourceFile& file) const = 0;
    /// The asset paths in and below `folder`, which ends with "/", in name order. Settings files are left out.
    virtual List<std::string> Paths(const std::string& folder) const = 0;

    /// Any thread.
    bool IsLoaded(const SourceFile& file) const;
    /// Null when the file is not loaded or its asset was destroyed.
    std::shared_ptr<LoadedAsset> FindLoaded(const SourceFile& file);
    void AddLoaded(const SourceFile& file, std::shared_ptr<LoadedAsset> loaded);
    /// Takes the chosen entries out of the table. `choose` gets each entry with the id of its file.
    List<std::shared_ptr<LoadedAsset>>
    TakeLoaded(const std::function<bool(const std::string&, const LoadedAsset&)>& choose);
    int LoadedCount() const;
    /// The entries whose asset is not destroyed.
    List<std::shared_ptr<LoadedAsset>> LoadedEntries() const;

private:
    mutable std::mutex mLoadedMutex;
    OrderedMap<std::string, std::shared_ptr<LoadedAsset>> mLoaded;
};

/// A file together with its source. Tests false when it was not found.
struct AssetLocation {
    std::shared_ptr<AssetSource> source;
    SourceFile file;

    explicit operator bool() const { return source != nullptr; }
};

/// The sources that a path is looked for in, in order. A value, usable on any thread.
class AssetSearch {
public:
    AssetSearch() = default;
    explicit AssetSearch(List<std::shared_ptr<AssetSource>> sources) : mSources(std::move(sources)) {}

    /// A path that leaves the assets folder is not found.
    AssetLocation Find(const std::string& path) const;
    /// The search for what a file of `origin` refers to: its own source first, and a built-in file sees no bundle.
    /// The built-in source is the last one.
    AssetSearch From(const std::shared_ptr<AssetSource>& origin) const;
    const List<std::shared_ptr<AssetSource>>& Sources() const { return mSources; }

private:
    List<std::shared_ptr<AssetSource>> mSources;
};

} // namespace Host
