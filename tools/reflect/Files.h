// File and text helpers shared by the generator's two programs. Failures throw std::runtime_error.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Reflect {

std::optional<std::string> TryReadFile(const std::filesystem::path& path);
std::string ReadFile(const std::filesystem::path& path);

/// Other processes see either the old file or the whole new one. Creates the folder.
void WriteFile(const std::filesystem::path& path, std::string_view text);
/// Leaves an equal file untouched, so that nothing built from it is built again.
void WriteFileIfChanged(const std::filesystem::path& path, std::string_view text);
/// A name beside `path` that no other process uses.
std::filesystem::path TemporaryName(const std::filesystem::path& path);

std::vector<std::string> SplitLines(std::string_view text);
std::string Join(const std::vector<std::string>& pieces, std::string_view separator);
std::string_view Trim(std::string_view text);

} // namespace Reflect
