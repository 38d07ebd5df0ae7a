#pragma once

#include "host/asset/AssetSource.h"

#include <map>

struct zip;

namespace Host {

/// The bundle format, read and written: a zip archive whose entry names are asset paths.
/// The file stays open for as long as the source lives.
class ZipSource final : public AssetSource {
public:
    /// Throws when the file is no readable archive.
    explicit ZipSource(const std::string& file);
    ~ZipSource() override;

    /// Writes a bundle of `files`, by asset path. The same files always give the same bytes. Throws on failure,
    /// leaving an existing file as it was.
    static void Write(const std::string& file, const std::map<std::string, Bytes>& files);

    const std::string& File() const { return mFile; }
    std::optional<SourceFile> Find(const std::string& path) const override;
    Bytes Read(const SourceFile& file) const override;
    List<std::string> Paths(const std::string& folder) const override;

private:
    struct Entry {
        std::string path;
        uint64_t index;
    };

    std::string mFile;
    /// An archive serves one reader at a time.
    mutable std::mutex mArchiveMutex;
    std::unique_ptr<zip, void (*)(zip*)> mArchive;
    std::map<std::string, Entry> mEntriesByKey;
};

} // namespace Host
