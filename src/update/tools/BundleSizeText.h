#pragma once

#include "core/Prelude.h"

namespace UE::Update {

/// How the developer tools show a size: "1.25 MB", "512.0 KB", or "unknown" in Chinese for a negative one.
std::string FormatSize(int64_t size);
/// The same after the words "total size".
std::string FormatTotalSize(int64_t size);

} // namespace UE::Update
