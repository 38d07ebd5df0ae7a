#pragma once

#include "core/Prelude.h"

#include <cstdio>
#include <mutex>

namespace RUDavado {

/// A file that opens with the first text and is flushed after each. Texts from several threads never mingle.
class UE_NO_HOOK LogFile {
public:
    LogFile() = default;
    LogFile(const LogFile&) = delete;
    ~LogFile();

    /// `choosePath` is asked only when the file is not open; its folder is made. A failure loses the text and goes to
    /// the host's console, never to the engine layer's log.
    void Append(const std::string& text, std::string (*choosePath)());
    void Close();

private:
    void Open(const std::string& path);

    /// Recursive because `choosePath` may run a script override that logs.
    std::recursive_mutex mMutex;
    std::FILE* mFile = nullptr;
};

} // namespace RUDavado
