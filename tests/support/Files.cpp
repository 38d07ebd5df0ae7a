/*
 * Finds source files and gives tests a temporary folder that goes away with its object. Failing to
 * read a file or to make the folder throws, while errors in removing it are ignored, because a
 * destructor must not throw.
 */
#include "support/Files.h"

#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

namespace Testing {

std::string SourcePath(std::string_view relative) {
    // For a program at build/tests/run this gives build, whose `source` entry leads to the source
    // tree.
    const fs::path buildFolder = fs::canonical("/proc/self/exe").parent_path().parent_path();
    return (fs::canonical(buildFolder / "source") / relative).string();
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(file), {}};
}

TempFolder::TempFolder() {
    // mkdtemp writes the chosen letters over the six X, so the text must be writable.
    std::string pattern = (fs::temp_directory_path() / "davado-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    mPath = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    fs::remove_all(mPath, ignored);
}

std::string TempFolder::Write(std::string_view relative, std::string_view contents) const {
    const fs::path path = mPath / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << contents;
    return path.string();
}

} // namespace Testing
