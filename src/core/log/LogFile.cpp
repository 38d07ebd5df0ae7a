/*
 * Appends texts to a file opened on demand, holding one lock across opening, writing and flushing.
 */
#include "core/log/LogFile.h"

#include "host/object/Log.h"

#include <system_error>

namespace RUDavado {

LogFile::~LogFile() {
    Close();
}

void LogFile::Append(const std::string& text, std::string (*choosePath)()) {
    Log::Guard("writing the log file", [&] {
        const std::lock_guard lock(mMutex);
        if (!mFile)
            Open(choosePath());
        if (std::fwrite(text.data(), 1, text.size(), mFile) != text.size() || std::fflush(mFile) != 0)
            throw std::system_error(errno, std::generic_category());
    });
}

void LogFile::Close() {
    const std::lock_guard lock(mMutex);
    if (mFile)
        std::fclose(std::exchange(mFile, nullptr));
}

void LogFile::Open(const std::string& path) {
    // Closing first keeps an earlier handle from leaking. If a later step throws, `mFile` stays
    // null and the next `Append` asks for a path again.
    Close();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    mFile = std::fopen(path.c_str(), "abe");
    if (!mFile)
        throw std::system_error(errno, std::generic_category(), path);
}

} // namespace RUDavado
