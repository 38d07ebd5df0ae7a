#pragma once

// Whole files at once. Usable from any thread.

#include "host/object/List.h"

#include <optional>
#include <string>
#include <string_view>

namespace Host {

/// Nothing when the path is not a regular file or cannot be read.
std::optional<Bytes> ReadWholeFile(const std::string& path);

/// Puts `contents` at `path` in one step, making the folders on its way: after a crash or a power cut the file is
/// either the old one or the new one. Answers whether it worked.
bool ReplaceFile(const std::string& path, std::string_view contents);
bool ReplaceFile(const std::string& path, const Bytes& contents);

} // namespace Host
