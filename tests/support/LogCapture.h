#pragma once

#include "host/object/Log.h"

#include <mutex>
#include <vector>

namespace Testing {

/// Collects what reaches the host's console, from any thread, for as long as it lives.
/// It switches the engine layer's log on meanwhile, so that those lines reach the console too.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();

    /// How many lines contain `text`.
    int Count(std::string_view text) const;
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    /// How many lines of that level contain `text`.
    int Count(Host::LogLevel level, std::string_view text) const;
    /// The errors and exceptions, one a line. Empty in a healthy run.
    std::string Errors() const;
    void Clear();

private:
    mutable std::mutex mMutex;
    std::vector<std::pair<Host::LogLevel, std::string>> mLines;
    int mToken;
    int mFormerLogType;
};

} // namespace Testing
