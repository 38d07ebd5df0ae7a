#pragma once

#include "host/object/Basics.h"

namespace Host {

/// Small values that outlast the process, kept in "settings.json" in the data folder. A key holds one value of one
/// kind: asking for another kind answers the fallback. The main loop saves changes after each frame. Any thread.
class UE_SCRIPT StoredSettings {
public:
    static int GetInt(const std::string& key, int fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0);
    static std::string GetString(const std::string& key, const std::string& fallback = "");

    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    /// Writes the file if anything changed. A kill in mid-write leaves the old file whole.
    static void Save();
    /// Drops what is in memory, saved or not, so that the next use reads the file.
    UE_HIDDEN static void Unload();
};

} // namespace Host
