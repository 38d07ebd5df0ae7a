/*
 * Stores each log line with its level through a listener, and answers questions about the stored
 * lines. A mutex guards them, as lines may arrive from other threads while a test reads.
 */
#include "support/LogCapture.h"

#include "core/UELogMan.h"

using RUDavado::LOG_TYPE;
using RUDavado::UELogMan;

namespace Testing {

// Lines may arrive as soon as the listener is added, so the mutex and the list are declared before
// the token.
LogCapture::LogCapture()
    : mToken(Host::Log::AddListener([this](Host::LogLevel level, const std::string& text) {
          std::lock_guard lock(mMutex);
          mLines.emplace_back(level, text);
      })),
      mFormerLogType(static_cast<int>(UELogMan::LogType())) {
    UELogMan::LogType(LOG_TYPE::LOG_FILE_AND_CONSOLE);
}

LogCapture::~LogCapture() {
    UELogMan::LogType(static_cast<LOG_TYPE>(mFormerLogType));
    Host::Log::RemoveListener(mToken);
}

int LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(mMutex);
    int count = 0;
    // A line that holds the text twice still counts once.
    for (const auto& [level, line] : mLines)
        count += line.find(text) != std::string::npos;
    return count;
}

int LogCapture::Count(Host::LogLevel level, std::string_view text) const {
    std::lock_guard lock(mMutex);
    return static_cast<int>(std::ranges::count_if(mLines, [&](const auto& entry) {
        return entry.first == level && entry.second.find(text) != std::string::npos;
    }));
}

std::string LogCapture::Errors() const {
    std::lock_guard lock(mMutex);
    std::string errors;
    for (const auto& [level, line] : mLines) {
        // Relies on the order of the levels: whatever ranks above Error is included.
        if (level >= Host::LogLevel::Error)
            errors += line + "\n";
    }
    return errors;
}

void LogCapture::Clear() {
    std::lock_guard lock(mMutex);
    mLines.clear();
}

} // namespace Testing
