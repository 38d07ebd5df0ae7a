#pragma once

#include "host/asset/AssetSource.h"

namespace Host {

/// Loose asset files below some folders that each hold an "Assets" folder. An earlier folder hides a later one.
/// A file's id is its path on disk.
class FolderSource final : public AssetSource {
public:
    explicit FolderSource(List<std::string> roots = {}) : mRoots(std::move(roots)) {}

    void SetRoots(List<std::string> roots);

    std::optional<SourceFile> Find(const std::string& path) const override;
    Bytes Read(const SourceFile& file) const override;
    List<std::string> Paths(const std::string& folder) const override;
    /// The paths of the files that are `path` plus one extension: by root, then in name order.
    List<std::string> PathsWithAnyExtension(const std::string& path) const;

private:
    List<std::string> Roots() const;

    mutable std::mutex mRootsMutex;
    List<std::string> mRoots;
};

} // namespace Host
