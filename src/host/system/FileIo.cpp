/*
 * Reads a file into memory in one go, and replaces one by writing a draft beside it and renaming
 * that over the target.
 */
#include "host/system/FileIo.h"

#include <cstdio>
#include <unistd.h>

namespace Host {

namespace fs = std::filesystem;

std::optional<Bytes> ReadWholeFile(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    if (error)
        return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    Bytes bytes(size);
    // An empty file gives empty bytes; one that shrank since it was measured gives nullopt.
    if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        return std::nullopt;
    return bytes;
}

bool ReplaceFile(const std::string& path, std::string_view contents) {
    std::error_code ignored;
    fs::create_directories(fs::path(path).parent_path(), ignored);

    // The thread id keeps two threads that replace the same file from sharing a draft. Staying in
    // the target's folder lets the rename be a single step.
    const std::string draft = fmt::format("{}.{}.new", path, gettid());
    std::FILE* file = std::fopen(draft.c_str(), "wbe");
    if (!file)
        return false;
    // fwrite returns 0 for a size of 0, so empty contents must skip it.
    bool written = contents.empty() || std::fwrite(contents.data(), contents.size(), 1, file) == 1;
    // The data must reach the disk before the rename, or a power cut could leave the final name on
    // incomplete contents.
    written = written && std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    written = std::fclose(file) == 0 && written;
    if (written && std::rename(draft.c_str(), path.c_str()) == 0)
        return true;
    std::remove(draft.c_str());
    return false;
}

bool ReplaceFile(const std::string& path, const Bytes& contents) {
    return ReplaceFile(path, std::string_view(reinterpret_cast<const char*>(contents.data()), contents.size()));
}

} // namespace Host
