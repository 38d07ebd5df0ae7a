/*
 * Finds script files by filling a name into each search pattern in order and taking the first that
 * exists, and holds the one installed loader. Names lose their ".lua" before the search, so "ui"
 * and "ui.lua" find the same file.
 */
#include "host/script/LuaFileLoader.h"

#include "host/system/FileIo.h"

#include <filesystem>

namespace Host {
namespace {

constexpr std::string_view kExtension = ".lua";

Ref<LuaFileLoader> gInstalled;

std::string_view WithoutExtension(std::string_view name) {
    if (name.ends_with(kExtension))
        name.remove_suffix(kExtension.size());
    return name;
}

} // namespace

Ref<LuaFileLoader> LuaFileLoader::Current() {
    return gInstalled;
}

void LuaFileLoader::Install(const Ref<LuaFileLoader>& loader) {
    gInstalled = loader;
}

void LuaFileLoader::Dispose() {
    mSearchPatterns.Clear();
    // Another loader installed since then stays in place.
    if (gInstalled == this)
        gInstalled.Reset();
}

std::optional<Bytes> LuaFileLoader::ReadFile(const std::string& fileName) {
    return ReadWholeFile(FindFile(fileName));
}

std::string LuaFileLoader::PlacesTried(const std::string& fileName) const {
    if (readsArchives)
        return "\n\tno script '" + fileName + "' in the content archives";
    std::string places;
    for (const std::string& pattern : mSearchPatterns)
        places += "\n\tno file '" + ApplyPattern(pattern, WithoutExtension(fileName)) + "'";
    return places;
}

void LuaFileLoader::AddSearchPattern(const std::string& pattern) {
    if (!mSearchPatterns.Contains(pattern))
        mSearchPatterns.Add(pattern);
}

void LuaFileLoader::AddSearchFolder(const std::string& folder) {
    std::string pattern = folder;
    std::replace(pattern.begin(), pattern.end(), '\\', '/');
    if (!pattern.empty() && !pattern.ends_with('/'))
        pattern += '/';
    AddSearchPattern(pattern + "?.lua");
}

std::string LuaFileLoader::FindFile(const std::string& fileName) const {
    if (fileName.empty())
        return {};
    const std::string_view name = WithoutExtension(fileName);
    if (name.starts_with('/'))
        return std::string(name).append(kExtension);
    // The order of adding decides: an earlier pattern hides files of the same name under later
    // ones.
    for (const std::string& pattern : mSearchPatterns) {
        std::string path = ApplyPattern(pattern, name);
        if (FileExists(path))
            return path;
    }
    return {};
}

// Replaces each "?", so "lib/?/?.lua" with "net" gives "lib/net/net.lua". Dots in a name are kept
// as they are.
std::string LuaFileLoader::ApplyPattern(const std::string& pattern, std::string_view name) {
    std::string path;
    for (const char character : pattern) {
        if (character == '?')
            path += name;
        else
            path += character;
    }
    return path;
}

bool LuaFileLoader::FileExists(const std::string& path) {
    // With an error code the test does not throw: a path that cannot be examined counts as
    // missing, as does a folder.
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

} // namespace Host
