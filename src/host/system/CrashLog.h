#pragma once

#include <string>

namespace Host {

/// Appends the cause and the native call stack to "crash.log" in the data folder when the process dies of a fault or
/// of an uncaught exception. Main thread.
class CrashLog {
public:
    /// `applicationId` heads each report. Calling it again only changes the id and the folder.
    static void Start(const std::string& applicationId);
    /// Adds a line to the next report. The oldest lines give way.
    static void Note(const std::string& line);
    static std::string Path();
};

} // namespace Host
