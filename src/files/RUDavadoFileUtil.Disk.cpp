#include "files/RUDavadoFileUtil.h"

#include "core/UELogMan.h"
#include "host/stream/DiskStream.h"
#include "host/text/Encoding.h"
#include "host/text/Strings.h"

#include <fnmatch.h>

namespace RUDavado {
namespace {

namespace fs = std::filesystem;

constexpr fs::perms kAnyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;

void CollectFiles(const fs::path& folder, const std::string& pattern, bool recursive, List<std::string>& paths) {
    std::vector<fs::directory_entry> entries(fs::directory_iterator(folder), {});
    std::sort(entries.begin(), entries.end());
    for (const fs::directory_entry& entry : entries) {
        if (entry.is_regular_file() && fnmatch(pattern.c_str(), entry.path().filename().c_str(), FNM_NOESCAPE) == 0)
            paths.Add(entry.path().string());
    }
    for (const fs::directory_entry& entry : entries) {
        // A link could lead back up the tree.
        if (recursive && entry.is_directory() && !entry.is_symlink())
            CollectFiles(entry.path(), pattern, recursive, paths);
    }
}

} // namespace

bool RUDavadoFileUtil::FileExists(const std::string& path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

List<std::string> RUDavadoFileUtil::GetFilesFunc(const std::string& path, const std::string& searchPattern,
                                                 bool includeSubDir) {
    List<std::string> paths;
    // Only "*" and "?" are wildcards, so "[" must not open a character class.
    CollectFiles(path, Text::Replace(searchPattern, "[", "[[]"), includeSubDir, paths);
    return paths;
}

int64_t RUDavadoFileUtil::GetFileLength(const std::string& path) {
    return static_cast<int64_t>(fs::file_size(path));
}

std::optional<List<std::string>> RUDavadoFileUtil::GetAllFileInPath(const std::string& path) {
    std::error_code ignored;
    if (!fs::is_directory(path, ignored))
        return std::nullopt;
    List<std::string> names = GetFilesFunc(path, "*", true);
    for (std::string& name : names)
        name = fs::path(name).filename().string();
    return names;
}

bool RUDavadoFileUtil::DelFile(const std::string& cfile) {
    try {
        if (!cfile.empty() && !DeleteFileSafety(cfile))
            throw Error(fmt::format("Could not find file \"{}\".", cfile));
        return true;
    } catch (const std::exception& error) {
        UELogMan::LogException(error);
        return false;
    }
}

bool RUDavadoFileUtil::DeleteFileSafety(const std::string& FileName) {
    if (!FileExists(FileName))
        return false;
    SetFileAttributes(FileName);
    return fs::remove(FileName);
}

bool RUDavadoFileUtil::SetFileAttributes(const std::string& FileName) {
    if (!FileExists(FileName) || !IsFileReadOnly(FileName))
        return false;
    SetFileReadOnly(FileName, false);
    return true;
}

void RUDavadoFileUtil::SetFileReadOnly(const std::string& FileName, bool isReadOnly) {
    if (isReadOnly)
        fs::permissions(FileName, kAnyWrite, fs::perm_options::remove);
    else
        fs::permissions(FileName, fs::perms::owner_write, fs::perm_options::add);
}

bool RUDavadoFileUtil::IsFileReadOnly(const std::string& FileName) {
    const fs::file_status status = fs::status(FileName);
    if (!fs::exists(status))
        throw Error(fmt::format("Could not find file \"{}\".", FileName));
    return (status.permissions() & fs::perms::owner_write) == fs::perms::none;
}

void RUDavadoFileUtil::SaveText(const std::string& str, const std::string& textFilePath) {
    DiskStream file(textFilePath, FileDisposition::Replace, FileDirection::Write);
    file.Write(Encoding::Utf8().Encode(str));
    file.Close();
}

std::string RUDavadoFileUtil::ReadText(const std::string& textFilePath) {
    return FileExists(textFilePath) ? Encoding::Utf8().DecodeFile(ReadAllBytes(textFilePath)) : std::string();
}

Bytes RUDavadoFileUtil::ReadAllBytes(const std::string& path) {
    if (!FileExists(path))
        throw Error(fmt::format("Could not find file \"{}\".", path));
    DiskStream file(path, FileDisposition::Existing, FileDirection::Read);
    return file.ReadUpTo(file.Length());
}

} // namespace RUDavado
