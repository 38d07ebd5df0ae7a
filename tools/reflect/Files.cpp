/*
 * Reads and writes whole files, and splits, joins and trims text. A write goes to a temporary file
 * beside the target, which takes the target's name only when it is complete. A failed read comes
 * back as an empty optional from TryReadFile and as an exception from ReadFile.
 */
#include "Files.h"

#include <fstream>
#include <stdexcept>

#include <unistd.h>

namespace Reflect {

std::optional<std::string> TryReadFile(const std::filesystem::path& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error)
        return std::nullopt;
    std::string text(size, '\0');
    // A read that ends early also fails the stream, so a file that shrank after its size was taken
    // counts as unreadable.
    if (!std::ifstream(path, std::ios::binary).read(text.data(), static_cast<std::streamsize>(size)))
        return std::nullopt;
    return text;
}

std::string ReadFile(const std::filesystem::path& path) {
    auto text = TryReadFile(path);
    if (!text)
        throw std::runtime_error("cannot read " + path.string());
    return std::move(*text);
}

std::filesystem::path TemporaryName(const std::filesystem::path& path) {
    return path.string() + ".part" + std::to_string(getpid());
}

void WriteFile(const std::filesystem::path& path, std::string_view text) {
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path());
    const auto temporary = TemporaryName(path);
    std::ofstream stream(temporary, std::ios::binary);
    stream << text;
    // Closing flushes the buffer, so the check that follows also sees a failure of the last write.
    stream.close();
    if (!stream)
        throw std::runtime_error("cannot write " + path.string());
    std::filesystem::rename(temporary, path);
}

void WriteFileIfChanged(const std::filesystem::path& path, std::string_view text) {
    // A missing file gives an empty optional, which differs from every text, even an empty one,
    // and so the file is created.
    if (TryReadFile(path) != text)
        WriteFile(path, text);
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        // The last line needs no newline, and a final newline adds no empty line: "a\n\nb\n" gives
        // "a", "" and "b".
        const size_t end = std::min(text.find('\n'), text.size());
        lines.emplace_back(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string text;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            text += separator;
        text += pieces[i];
    }
    return text;
}

std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace Reflect
