#pragma once

#include "core/Prelude.h"

#include <string>

namespace UEPlatform {

/// Reads the settings files, of "key:value" lines, into `Platform` and `PlatformInternal`. Main thread only.
class PlatformLogic {
public:
    /// Reads both files. What they do not name keeps its current value.
    static void LoadInfo();
    /// Reads the packaged "serverInfo/serverInfo.txt", but only while a server setting is empty.
    static void LoadSLBInfo();
    /// Reads "debugconf.txt" in the data folder.
    static void LoadDebugInfo();

    /// Whether the version server and the out-of-region server list are known. Logs what is missing.
    static bool CheckSLB();
    /// Logs when a developer's file takes over the addresses and leaves one out.
    static void CheckConfig();
    /// Applies one line, and answers whether it had a colon. A value of the wrong kind is logged and skipped.
    static bool SetDebugInfo(const std::string& line);
    /// Has no effect unless a script overrides it.
    static void CheckDebugConfURl();

    static std::string DebugConfigPath();
    static void RestoreDefaults();
};

} // namespace UEPlatform
