#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Testing {

/// A path in the checkout, such as `SourcePath("tests/files/data/table.txt")`.
std::string SourcePath(std::string_view relative);

/// The whole file. Throws when it cannot be read.
std::string ReadFile(const std::string& path);

/// A fresh folder that is removed with all it holds.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    ~TempFolder();

    std::string Path() const { return mPath.string(); }
    std::string Path(std::string_view relative) const { return (mPath / relative).string(); }
    /// Writes a file, making the folders on its way, and answers its full path.
    std::string Write(std::string_view relative, std::string_view contents) const;

private:
    std::filesystem::path mPath;
};

} // namespace Testing
