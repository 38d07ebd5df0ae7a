/*
 * Finds, lists and reads loose files under an ordered list of root folders, comparing path parts
 * by key so that a path in another letter case still leads to its file. Lookups refuse paths
 * outside the assets folder, then go through the roots in order. They work on a copy of the root
 * list made under the mutex, so the list may be replaced from another thread meanwhile. Nothing is
 * cached: a lookup reads the disk anew.
 */
#include "host/asset/FolderSource.h"

#include "host/asset/AssetPath.h"

namespace Host {

namespace {

namespace fs = std::filesystem;

/// The names in a folder, in order; none when it cannot be read.
List<std::string> NamesIn(const fs::path& folder) {
    List<std::string> names;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
        names.Add(entry->path().filename().string());
    std::ranges::sort(names);
    return names;
}

bool IsFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

/// Every way in which `path` is spelt below `root`, letter case aside.
List<fs::path> Spellings(const fs::path& root, const fs::path& path) {
    // Begins with one empty path, the root itself, and goes one part deeper at a time. If "Assets"
    // holds both "Texture" and "texture", then "Assets/TEXTURE" gives two paths. Once a part
    // matches nothing, the list stays empty.
    List<fs::path> found = {fs::path()};
    for (const fs::path& part : path) {
        // A closing "/" yields an empty last part, which no name on disk would match.
        if (part.empty())
            continue;
        const std::string key = AssetPath::Key(part.string());
        List<fs::path> deeper;
        for (const fs::path& folder : found) {
            for (const std::string& name : NamesIn(root / folder)) {
                if (AssetPath::Key(name) == key)
                    deeper.Add(folder / name);
            }
        }
        found = std::move(deeper);
    }
    return found;
}

bool IsAssetName(const std::string& name) {
    // `Find` does not ask this, so a settings file can still be found by its path.
    return !name.starts_with('.') && AssetPath::Extension(name) != AssetExtension::kSettings;
}

bool IsBelowAssets(const std::string& path) {
    return AssetPath::Key(path).starts_with(AssetPath::Key(AssetPath::kRootFolder));
}

} // namespace

void FolderSource::SetRoots(List<std::string> roots) {
    std::lock_guard lock(mRootsMutex);
    mRoots = std::move(roots);
}

List<std::string> FolderSource::Roots() const {
    std::lock_guard lock(mRootsMutex);
    return mRoots;
}

std::optional<SourceFile> FolderSource::Find(const std::string& path) const {
    if (!IsBelowAssets(path))
        return std::nullopt;
    for (const fs::path root : Roots()) {
        // A hit on the exact spelling spares listing a folder for each part of the path.
        if (IsFile(root / path))
            return SourceFile{path, (root / path).string()};
        for (const fs::path& spelling : Spellings(root, path)) {
            if (IsFile(root / spelling))
                return SourceFile{spelling.string(), (root / spelling).string()};
        }
    }
    return std::nullopt;
}

Bytes FolderSource::Read(const SourceFile& file) const {
    std::ifstream stream(file.id, std::ios::binary | std::ios::ate);
    if (!stream)
        throw Error("the file cannot be opened");
    const std::streamoff size = stream.tellg();
    // `tellg` gives -1 on failure, so the sign is tested before the cast.
    if (size < 0 || static_cast<uint64_t>(size) > kLargestAssetFile)
        throw Error("the file is too large");
    Bytes contents(static_cast<size_t>(size));
    if (!stream.seekg(0).read(reinterpret_cast<char*>(contents.data()), size))
        throw Error("the file cannot be read");
    return contents;
}

List<std::string> FolderSource::Paths(const std::string& folder) const {
    if (!IsBelowAssets(folder))
        return {};
    std::map<std::string, std::string> pathsByKey;
    for (const fs::path root : Roots()) {
        for (const fs::path& spelling : Spellings(root, folder)) {
            std::error_code error;
            fs::recursive_directory_iterator entry(root / spelling, fs::directory_options::follow_directory_symlink,
                                                   error);
            for (; !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
                const std::string name = entry->path().filename().string();
                if (!IsAssetName(name)) {
                    // Keeps the walk out of a folder such as ".git"; for a plain file it changes
                    // nothing.
                    entry.disable_recursion_pending();
                } else if (IsFile(entry->path())) {
                    const std::string path = (spelling / entry->path().lexically_relative(root / spelling)).string();
                    // `emplace` keeps the first path of a key, which is how an earlier root wins,
                    // and the map leaves the result in key order.
                    pathsByKey.emplace(AssetPath::Key(path), path);
                }
            }
        }
    }
    List<std::string> paths;
    for (const auto& [key, path] : pathsByKey)
        paths.Add(path);
    return paths;
}

List<std::string> FolderSource::PathsWithAnyExtension(const std::string& path) const {
    if (!IsBelowAssets(path))
        return {};
    const std::string_view folder = AssetPath::Folder(path);
    const std::string stem = AssetPath::Key(path.substr(folder.size()));
    List<std::string> paths;
    for (const fs::path root : Roots()) {
        for (const fs::path& spelling : Spellings(root, folder)) {
            for (const std::string& name : NamesIn(root / spelling)) {
                // Unlike in `Paths`, a file that two roots hold is listed twice, the earlier root
                // first.
                if (AssetPath::Key(AssetPath::Stem(name)) == stem && IsAssetName(name) &&
                    IsFile(root / spelling / name))
                    paths.Add((spelling / name).string());
            }
        }
    }
    return paths;
}

} // namespace Host
